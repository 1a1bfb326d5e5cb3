#include <cmath>

#include "ui_fikstur.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka::ui {
namespace {

using AnimTest = UiFikstur;

void bekleyenSifirla() {
  while (bekleyenKare() > 0) kareTuket();
}

TEST_F(AnimTest, YaklasIlkKullanimdaHedefteBaslar) {
  float v = -1;
  ciplakKare([&] { v = animYaklas(11, 1.0f, 14.0f); });
  EXPECT_EQ(v, 1.0f);
  ciplakKare([&] {
    animSifirla(11, 0.0f);
    v = animYaklas(11, 1.0f, 14.0f);
  });
  EXPECT_GT(v, 0.0f);
  EXPECT_LT(v, 1.0f);
  EXPECT_NEAR(v, 1.0f - std::exp(-14.0f / 60.0f), 1e-6);
}

TEST_F(AnimTest, YaklasKareIsteyipYakindaOturur) {
  struct Durum {
    float baslangic, hedef, oran, dt;
    float beklenen;
    bool kareIster;
  };
  const Durum durumlar[] = {
      {0.0f, 1.0f, 14.0f, 0.0f, 0.0f, true},        // dt 0: unchanged, still asks for frames
      {0.9996f, 1.0f, 14.0f, 0.0f, 1.0f, false},    // 0.0004 away snaps without asking
      {0.0f, 1.0f, 1e6f, 1.0f / 60.0f, 1.0f, false},  // a huge rate lands in one frame
  };
  for (const Durum& d : durumlar) {
    float v = -1;
    ciplakKare([&] {
      animSifirla(22, d.baslangic);
      bekleyenSifirla();
      v = animYaklas(22, d.hedef, d.oran);
    }, d.dt);
    EXPECT_EQ(v, d.beklenen) << d.baslangic << " " << d.oran;
    EXPECT_EQ(bekleyenKare() >= 2, d.kareIster) << d.baslangic << " " << d.oran;
  }
}

TEST_F(AnimTest, YayAdimiEnFazlaElliMilisaniye) {
  float v = 0;
  ciplakKare([&] {
    animSifirla(33, 0.0f);
    bekleyenSifirla();
    v = animYay(33, 1.0f, 200.0f, 26.0f);
  }, 1.0f);
  // h = 0.05: velocity 200 * 1 * 0.05 = 10, position 10 * 0.05 = 0.5.
  EXPECT_NEAR(v, 0.5f, 1e-6);
  EXPECT_NEAR(animBul(33)->hiz, 10.0f, 1e-5);
  EXPECT_GE(bekleyenKare(), 2);
  // At rest the spring asks for nothing.
  ciplakKare([&] {
    animSifirla(33, 1.0f);
    bekleyenSifirla();
    v = animYay(33, 1.0f, 200.0f, 26.0f);
  });
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(bekleyenKare(), 0);
}

TEST_F(AnimTest, NabizSaatleIlerler) {
  // The clock advances by dt at every new frame: 0.25 s, then 0.75 s.
  float v = -1;
  ciplakKare([&] { v = animNabiz(1.0f, 0.0f); }, 0.25f);
  EXPECT_NEAR(animZaman(), 0.25f, 1e-6);
  EXPECT_NEAR(v, 1.0f, 1e-6);
  ciplakKare([&] { v = animNabiz(1.0f, 0.0f); }, 0.5f);
  EXPECT_NEAR(v, 0.0f, 1e-6);
  EXPECT_GE(bekleyenKare(), 2);
}

TEST_F(AnimTest, KullanilmayanDurumlarYuzYirmiSekizKaredeBudanir) {
  // Ids touched at different times; pruning at the next frame number that is a multiple of 128.
  ciplakKare([&] {
    animSifirla(1001, 0.0f);  // 3 s old at the pruning frame
    animSifirla(1002, 0.0f);  // refreshed later
  }, 0.01f);
  ciplakKare(nullptr, 1.5f);
  ciplakKare([&] { animYaklas(1002, 0.0f, 1.0f); }, 1.0f);  // 2 s before pruning
  ciplakKare(nullptr, 0.5f);
  ASSERT_NE(animBul(1001), nullptr);
  while ((ImGui::GetFrameCount() + 1) % 128 != 0) {
    ciplakKare(nullptr, 0.0f);
    ASSERT_NE(animBul(1001), nullptr);  // no pruning between multiples of 128
  }
  ciplakKare(nullptr, 1.0f);  // frame 128k: 1001 is 3 s old, 1002 is 2 s old
  EXPECT_EQ(animBul(1001), nullptr);
  EXPECT_NE(animBul(1002), nullptr);
}

}  // namespace
}  // namespace zerka::ui
