// Each window-test process keeps the per-user state (logs, recovery copies) in a folder of its own
// under the run's state folder: a test that ends abruptly leaves its recovery copy there, where the
// windows of later tests, which offer to open copies of ended processes, do not see it.
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

const bool surecKlasoruAyrildi = [] {
  const char* kok = std::getenv("XDG_STATE_HOME");
  if (!kok || !*kok) return false;
  const std::string yol = std::string(kok) + "/surec-" + std::to_string(getpid());
  return setenv("XDG_STATE_HOME", yol.c_str(), 1) == 0;
}();

}  // namespace
