#pragma once
// Bit-for-bit comparison of two solidification runs: everything a run leaves, its result fields
// and the final state of its lattice.
#include <gtest/gtest.h>

#include <string>

#include "zerka/dokum/katilasma_sonuc.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum::test {

inline void ayniKatilasma(const KatilasmaSonuc& a, const VoxelKafes& ka, const KatilasmaSonuc& b,
                          const VoxelKafes& kb, const std::string& ad) {
  EXPECT_EQ(a.toplamSure, b.toplamSure) << ad;
  EXPECT_EQ(a.katilasmaZamani, b.katilasmaZamani) << ad;
  EXPECT_EQ(a.niyama, b.niyama) << ad;
  EXPECT_EQ(a.sdas, b.sdas) << ad;
  EXPECT_EQ(a.sonSicaklik, b.sonSicaklik) << ad;
  EXPECT_EQ(a.sicakNoktaHucre, b.sicakNoktaHucre) << ad;
  EXPECT_EQ(a.sicakNoktaSuresi, b.sicakNoktaSuresi) << ad;
  EXPECT_EQ(ka.sicaklik, kb.sicaklik) << ad;
  EXPECT_EQ(ka.entalpi, kb.entalpi) << ad;
  EXPECT_EQ(ka.katiOran, kb.katiOran) << ad;
}

}  // namespace zerka::dokum::test
