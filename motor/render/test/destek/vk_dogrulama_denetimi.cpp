// Linked into every GPU and windowed test program: a test (or a suite's shared set-up and
// tear-down) fails when the Vulkan validation layer reported an error or a misuse meanwhile.
#include <gtest/gtest.h>

#include <cstdint>

#include "zerka/render/vk_dogrulama.h"

namespace zerka::test {
namespace {

class VkDogrulamaDenetimi : public testing::EmptyTestEventListener {
 public:
  void OnTestSuiteStart(const testing::TestSuite&) override { oncekiSayi_ = vkDogrulamaHataSayisi(); }
  void OnTestStart(const testing::TestInfo&) override { denetle("before the test"); }
  void OnTestEnd(const testing::TestInfo&) override { denetle("in the test"); }
  void OnTestSuiteEnd(const testing::TestSuite&) override { denetle("in the suite's tear-down"); }

 private:
  void denetle(const char* nerede) {
    const uint64_t sayi = vkDogrulamaHataSayisi();
    if (sayi != oncekiSayi_) {
      ADD_FAILURE() << (sayi - oncekiSayi_) << " Vulkan validation report(s) " << nerede
                    << "; the last: " << vkSonDogrulamaHatasi();
    }
    oncekiSayi_ = sayi;
  }
  uint64_t oncekiSayi_ = 0;
};

// Registered before main runs. The default printer goes after this listener, so a failure found
// at the end of a test is printed before the test's result line.
const bool g_kayitli = [] {
  testing::TestEventListeners& dinleyiciler = testing::UnitTest::GetInstance()->listeners();
  testing::TestEventListener* yazici = dinleyiciler.Release(dinleyiciler.default_result_printer());
  dinleyiciler.Append(new VkDogrulamaDenetimi);
  if (yazici) dinleyiciler.Append(yazici);
  return true;
}();

}  // namespace
}  // namespace zerka::test
