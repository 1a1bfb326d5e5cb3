#pragma once
// A GPU test suite whose tests share one windowless context, made before the first test and freed
// after the last. Used by the renderer's tests and by the modules above it.
#include <gtest/gtest.h>

#include "zerka/render/vulkan_baglam.h"

namespace zerka::test {

class OrtakBaglamTesti : public testing::Test {
 protected:
  // Lavapipe on a loaded two-core machine can take seconds for one submission: the shared
  // context waits longer than the program's default. Tests of the time-out path set their own.
  static void SetUpTestSuite() {
    vb_ = new VulkanBaglam();
    vb_->beklemeSiniriAyarla(30'000'000'000ull);
  }
  static void TearDownTestSuite() {
    delete vb_;
    vb_ = nullptr;
  }
  static inline VulkanBaglam* vb_ = nullptr;
};

}  // namespace zerka::test
