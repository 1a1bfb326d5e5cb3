#pragma once
// Component-wise closeness of two vectors for the core tests.
#include <gtest/gtest.h>

#include "zerka/cekirdek/matematik.h"

namespace zerka::deneme {

template <typename T>
void vekYakin(const Vec3<T>& a, const Vec3<T>& b, T tol = T(1e-4)) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace zerka::deneme
