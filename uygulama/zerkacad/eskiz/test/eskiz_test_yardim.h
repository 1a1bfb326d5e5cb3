#pragma once
// Small helpers shared by the sketch tests.
#include <gtest/gtest.h>

#include <string>

#include "zerka/eskiz/eskiz_veri.h"

namespace zerka::eskiz {

inline V2 nokta(const EskizVeri& e, uint32_t id, int rol) { return {e.noktaX(id, rol), e.noktaY(id, rol)}; }

inline void yakin(V2 a, V2 b, const std::string& ne) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << ne;
  EXPECT_NEAR(a.y, b.y, 1e-9) << ne;
}

}  // namespace zerka::eskiz
