/*
 * Checks how the pointer drives the camera and the selection in an extra document's window, along
 * with the button table and the window id. The fixture turns absolute positions and button masks
 * into one frame's input and hands it to ekBelgeFareIsle. The document and camera live on between
 * frames, so each test is an ordered sequence in which a later frame depends on the earlier ones.
 */
#include <gtest/gtest.h>

#include "zerka/belge/kamera.h"
#include "zerka/kabuk/ek_belge.h"

namespace zerka {
namespace {

TEST(EkBelge, DugmeKipleri) {
  // Bit 0 is left, bit 1 right and bit 2 middle, so 6 is middle plus right. The rows cover all
  // eight masks; -1 means no drag.
  const std::pair<int32_t, int32_t> tablo[] = {{6, 0}, {3, 1}, {4, 2}, {1, -1}, {2, -1}, {7, -1}, {0, -1}, {5, -1}};
  for (auto [maske, kip] : tablo) EXPECT_EQ(dugmeKipi(maske), kip) << maske;
}

TEST(EkBelge, PencereKimligiNumarasindan) {
  EkBelge e;
  e.numara = 3;
  e.ad = "Belge 3";
  // In Dear ImGui only the part from ### on forms the id, so a changed title keeps the same
  // window.
  EXPECT_EQ(ekBelgePencereKimligi(e), "Belge 3###belge_3");
}

bool ayni(const Quat<float>& a, const Quat<float>& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// The pointer over an extra document's image, frame by frame.
class EkBelgeFareTest : public ::testing::Test {
 protected:
  EkBelge e;
  Kamera kamera;

  EkBelgeFareSonucu kare(float x, float y, int32_t basili, int32_t basilan = 0, bool solBirakildi = false,
                         float tekerlek = 0.0f) {
    EkBelgeFare f;
    f.uzerinde = true;
    // The step is taken before sonX and sonY are overwritten; a first frame at (100, 100)
    // therefore has zero motion.
    f.dx = x - sonX;
    f.dy = y - sonY;
    sonX = x;
    sonY = y;
    f.x = x;
    f.y = y;
    f.basili = basili;
    for (int i = 0; i < 3; ++i) f.basildi[i] = (basilan >> i) & 1;
    f.solBirakildi = solBirakildi;
    f.tekerlek = tekerlek;
    return ekBelgeFareIsle(e, kamera, f);
  }
  float sonX = 100.0f, sonY = 100.0f;
};

TEST_F(EkBelgeFareTest, OrtaKaydirirSagEklenincDondururBirakincaSurer) {
  kare(100, 100, 4, 4);
  EXPECT_EQ(e.surukleKipi, 2);
  const Vec3<float> merkez = kamera.merkez();
  kare(110, 100, 4);
  EXPECT_NE(kamera.merkez(), merkez);
  EXPECT_TRUE(e.suruklendi);
  kare(110, 100, 6, 2);  // right pressed while the middle is held
  EXPECT_EQ(e.surukleKipi, 0);
  // Mask 4 alone maps to 2 in the table, but a running orbit keeps mode 0 until no button is held.
  kare(110, 100, 4);  // right released: still orbiting
  EXPECT_EQ(e.surukleKipi, 0);
  const Quat<float> yon = kamera.yon();
  kare(120, 105, 4);
  EXPECT_FALSE(ayni(kamera.yon(), yon));
  kare(120, 105, 0);
  EXPECT_EQ(e.surukleKipi, -1);
}

TEST_F(EkBelgeFareTest, SolTikHareketEsigiVeTekerlek) {
  struct Satir {
    float hareket;  // total pointer motion between press and release
    bool teker;
    bool secer;
  };
  const Satir tablo[] = {{0, false, true}, {5, false, true}, {6, false, false}, {0, true, true}};
  for (const Satir& r : tablo) {
    kare(100, 100, 1, 1);
    const float mesafe = kamera.hedefMesafe();
    if (r.teker) {
      kare(100, 100, 1, 0, false, 1.0f);
      EXPECT_NE(kamera.hedefMesafe(), mesafe);
    }
    // The release frame itself carries the motion: 5 still selects, 6 does not. Turning the wheel
    // during the press does not spoil the click.
    const EkBelgeFareSonucu s = kare(100 + r.hareket, 100, 0, 0, true);
    EXPECT_EQ(s.sec, r.secer) << r.hareket;
    EXPECT_FALSE(s.ekle);
    kare(100, 100, 0);
  }
}

TEST_F(EkBelgeFareTest, YalnizSagTikHicbirSeyYapmaz) {
  const Quat<float> yon = kamera.yon();
  const Vec3<float> merkez = kamera.merkez();
  const float mesafe = kamera.hedefMesafe();
  kare(100, 100, 2, 2);
  EXPECT_EQ(e.surukleKipi, -1);
  kare(130, 120, 2);
  const EkBelgeFareSonucu s = kare(130, 120, 0);
  EXPECT_FALSE(s.sec);
  EXPECT_TRUE(ayni(kamera.yon(), yon));
  EXPECT_EQ(kamera.merkez(), merkez);
  EXPECT_EQ(kamera.hedefMesafe(), mesafe);
}

}  // namespace
}  // namespace zerka
