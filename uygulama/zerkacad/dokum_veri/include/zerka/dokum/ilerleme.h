#pragma once
// Progress callback of the casting solvers: a fraction 0..1 and a step text; returning false asks
// the solver to stop. An empty callback means no reporting and no cancelling.
#include <functional>

namespace zerka::dokum {

using Ilerleme = std::function<bool(double kesir, const char* metin)>;

}  // namespace zerka::dokum
