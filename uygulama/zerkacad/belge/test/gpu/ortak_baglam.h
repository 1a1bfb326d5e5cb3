#pragma once
// A suite of the document's GPU tests whose tests share one windowless context, made before the
// first test and freed after the last.
#include <gtest/gtest.h>

#include "zerka/render/vulkan_baglam.h"

namespace zerka::test {

class OrtakBaglamTesti : public testing::Test {
 protected:
  static void SetUpTestSuite() { vb_ = new VulkanBaglam(); }
  static void TearDownTestSuite() {
    delete vb_;
    vb_ = nullptr;
  }
  static inline VulkanBaglam* vb_ = nullptr;
};

}  // namespace zerka::test
