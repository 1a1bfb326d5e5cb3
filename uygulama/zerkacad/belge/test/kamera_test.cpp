/*
 * Checks a camera that keeps a current state and a target state side by side. Turning and panning
 * change both at once, while zooming moves only the target, and guncelle then closes the gap over
 * the elapsed time. That is why the tests read either a plain getter or its hedef twin, depending
 * on which state a call should touch. The projection tests work backwards from the matrix to the
 * clipping distances and the visible extent, and the last one drives a camera through the settings
 * registry.
 */
#include "zerka/belge/kamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "vek_yakin.h"
#include "zerka/cekirdek/ayar.h"

using namespace zerka;
using deneme::vekYakin;

TEST(Kamera, BaslangicIzometrik) {
  Kamera k;
  EXPECT_NEAR(k.mesafe(), 9.0f, 1e-6f);
  EXPECT_NEAR(k.fovDerece(), 45.0f, 1e-3f);
  EXPECT_FALSE(k.ortografik());
  vekYakin(k.merkez(), {0, 0, 0});
  // The camera starts 9 away along (1, -1, 1), so each axis gets 9 / sqrt(3), about 5.196.
  const float s = 9.0f / std::sqrt(3.0f);
  vekYakin(k.konum(), {s, -s, s});
  EXPECT_EQ(k.yon(), k.hedefYon());
}

TEST(Kamera, DondurmeYatay100PikselYarimRadyan) {
  Kamera k;
  const Kamera bos = k;
  k.dondur(0, 0);
  // A movement this small must leave the rotation exactly as it was, hence the exact comparison
  // below.
  k.dondur(1e-7f, 0);
  EXPECT_EQ(k.yon(), bos.yon());
  const Vec3<float> once = k.gozYonu();
  const Vec3<float> yukari = k.yukari();
  k.dondur(100, 0);
  const Vec3<float> sonra = k.gozYonu();
  // The dot product of two unit vectors can come out slightly above 1 in float, and acos would
  // then give NaN; the clamp prevents that. The 100 pixels make 0.5 radians, or 0.005 per pixel.
  EXPECT_NEAR(std::acos(std::clamp(once.nokta(sonra), -1.0f, 1.0f)), 0.5f, 1e-4f);
  vekYakin(k.yukari(), yukari);  // turned about the screen up axis
  EXPECT_EQ(k.yon(), k.hedefYon());
  EXPECT_NEAR(k.mesafe(), 9.0f, 1e-6f);
}

TEST(Kamera, Kaydirma) {
  Kamera k;
  k.durumAyarla(standartGorunumDonusu(0), {0, 0, 0}, 100, 45, false);
  const Vec3<float> sag = k.yon().dondur(Vec3<float>{1, 0, 0});
  // The step grows with the distance: 10 pixels * 0.0016 * 100 = 1.6, against the screen's right
  // so that the scene follows the pointer.
  k.kaydir(10, 0, false);
  vekYakin(k.merkez(), sag * -1.6f);
  vekYakin(k.hedefMerkez(), sag * -1.6f);
  // With the flag set the same 10 pixels move a quarter as far, 0.4, and back the other way: -1.6
  // + 0.4 = -1.2.
  k.kaydir(-10, 0, true);
  vekYakin(k.merkez(), sag * -1.2f);
}

TEST(Kamera, YakinlasmaVeSinirlar) {
  Kamera k;
  k.yakinlas(1);
  // One step multiplies the distance by 0.82: 9 * 0.82 = 7.38.
  EXPECT_NEAR(k.hedefMesafe(), 7.38f, 1e-4f);
  EXPECT_NEAR(k.mesafe(), 9.0f, 1e-6f);  // only the target moves
  for (int i = 0; i < 200; ++i) k.yakinlas(5);
  EXPECT_FLOAT_EQ(k.hedefMesafe(), 0.01f);
  for (int i = 0; i < 400; ++i) k.yakinlas(-10);
  EXPECT_FLOAT_EQ(k.hedefMesafe(), 1e9f);
}

TEST(Kamera, ImleceYakinlas) {
  Kamera k;
  k.imleceYakinlas({10, 0, 0}, 1);
  // The centre moves toward the point by 1.62, the same amount the distance loses: 9 - 7.38.
  EXPECT_NEAR(k.hedefMerkez().x, 1.62f, 1e-4f);
  Kamera u;
  u.imleceYakinlas({10, 0, 0}, -1);
  EXPECT_LT(u.hedefMerkez().x, 0.0f);  // zooming out moves away from the point
}

TEST(Kamera, StandartGorunumlerVeSuzulme) {
  Kamera k;
  k.gorunumAyarla(4);
  // Ten seconds in small steps, long enough for the easing to settle on the target view.
  for (int i = 0; i < 200; ++i) k.guncelle(0.05f);
  vekYakin(k.gozYonu(), {0, 0, 1});
  vekYakin(k.yukari(), {0, 1, 0});
  struct Durum {
    int indeks;
    Vec3<float> yon;
  };
  const float r = 1.0f / std::sqrt(3.0f);
  // Turning the local +Z axis gives the direction from the centre to the eye. Indices outside the
  // list, here -1 and 7, fall back to the isometric view of index 6.
  for (const Durum& d :
       {Durum{0, {0, -1, 0}}, Durum{1, {0, 1, 0}}, Durum{2, {-1, 0, 0}}, Durum{3, {1, 0, 0}},
        Durum{5, {0, 0, -1}}, Durum{6, {r, -r, r}}, Durum{-1, {r, -r, r}}, Durum{7, {r, -r, r}}})
    vekYakin(standartGorunumDonusu(d.indeks).dondur(Vec3<float>{0, 0, 1}), d.yon);
}

TEST(Kamera, GuncelleSifirVeOnda) {
  Kamera k;
  k.yakinlas(-5);
  const float hedef = k.hedefMesafe();
  k.guncelle(0);
  EXPECT_FLOAT_EQ(k.mesafe(), 9.0f);
  k.guncelle(0.1f);
  const float oran = (k.mesafe() - 9.0f) / (hedef - 9.0f);
  // The gap shrinks by exp(-14 * dt) at the default smoothing, so 0.1 seconds give an exponent of
  // -1.4.
  EXPECT_NEAR(oran, 1.0f - std::exp(-1.4f), 1e-4f);  // about 75 %
}

TEST(Kamera, Sigdir) {
  Kamera k;
  k.sigdir({1, 2, 3}, 0);
  // A radius of 0 would put the eye on the centre, so the distance stops at 0.1.
  EXPECT_FLOAT_EQ(k.hedefMesafe(), 0.1f);
  k.sigdir({1, 2, 3}, 10);
  // The sphere just touches the 45 degree view cone: 10 / sin(22.5°) = 26.131.
  EXPECT_NEAR(k.hedefMesafe(), 26.131f, 1e-2f);
  vekYakin(k.hedefMerkez(), {1, 2, 3});
}

TEST(Kamera, IzdusumYakinUzak) {
  Kamera k;
  // near = -m[3][2] / (m[2][2])... recover near and far from the perspective matrix.
  auto yakinUzak = [](const Mat4<float>& m) {
    // With a = f / (n - f) and b = n * f / (n - f), b / a gives near and b / (a + 1) gives far. As
    // a is very close to -1, the sum a + 1 keeps few digits, so far needs a wide tolerance.
    const float a = m.m[2][2], b = m.m[3][2];
    return std::pair<float, float>{b / a, b / (a + 1.0f)};
  };
  auto [n, f] = yakinUzak(k.izdusum(1.5f));
  // Near follows the distance, 9 * 0.004 = 0.036. At distance 0.5 that rule would give 0.002, and
  // the check below shows the floor of 0.004 instead.
  EXPECT_NEAR(n, 0.036f, 1e-5f);
  EXPECT_NEAR(f, 550.0f, 1.0f);  // recovered through float cancellation
  Kamera y;
  y.durumAyarla(y.yon(), {0, 0, 0}, 0.5f, 45, false);
  EXPECT_NEAR(yakinUzak(y.izdusum(1)).first, 0.004f, 1e-6f);
  k.derinlikIpuclariAyarla(0.01f, -1);
  EXPECT_NEAR(yakinUzak(k.izdusum(1)).first, 0.005f, 1e-6f);
  k.derinlikIpuclariAyarla(-1, 1000);
  auto [n2, f2] = yakinUzak(k.izdusum(1));
  EXPECT_NEAR(f2, 1050.0f + n2, 3.0f);
}

TEST(Kamera, Ortografik) {
  Kamera k;
  k.ortografikAyarla(true);
  const Mat4<float> m = k.izdusum(2.0f);
  // Half the visible height at the centre is the same as in perspective, 9 * tan(22.5°), about
  // 3.73, so switching the projection keeps the apparent size. The sign in the check below comes
  // from the flipped y axis.
  const float h = 9.0f * std::tan(0.5f * 45.0f * 3.14159265f / 180.0f);
  EXPECT_NEAR(-2.0f / m.m[1][1], 2 * h, 1e-3f);
  EXPECT_NEAR(2.0f / m.m[0][0], 2 * h * 2.0f, 1e-3f);
}

TEST(Kamera, AyarSinirlari) {
  Kamera k;
  struct Durum {
    void (Kamera::*ayarla)(float);
    float (Kamera::*al)() const;
    float deger, beklenen;
  };
  // Each row names a setter, its getter, a value outside the allowed range and the limit it must
  // be pulled back to.
  const Durum durumlar[] = {
      {&Kamera::fovAyarla, &Kamera::fovDerece, 150, 100},
      {&Kamera::fovAyarla, &Kamera::fovDerece, 5, 20},
      {&Kamera::zoomOranAyarla, &Kamera::zoomOran, 1, 0.98f},
      {&Kamera::zoomOranAyarla, &Kamera::zoomOran, 0.1f, 0.5f},
      {&Kamera::yumusatmaAyarla, &Kamera::yumusatma, 0, 1},
      {&Kamera::yumusatmaAyarla, &Kamera::yumusatma, 99, 40},
      {&Kamera::orbitHassasiyetAyarla, &Kamera::orbitHassasiyet, 0, 0.1f},
      {&Kamera::panHassasiyetAyarla, &Kamera::panHassasiyet, 9, 5},
  };
  for (const Durum& d : durumlar) {
    (k.*d.ayarla)(d.deger);
    EXPECT_NEAR((k.*d.al)(), d.beklenen, 1e-3f) << d.deger;
  }
}

TEST(Kamera, DurumAyarlaSifirMesafe) {
  Kamera k;
  // A zero quaternion has no direction and cannot be normalised, so the default rotation takes its
  // place, and a distance of 0 is raised to 0.01.
  k.durumAyarla(Quat<float>{0, 0, 0, 0}, {1, 1, 1}, 0, 45, true);
  EXPECT_FLOAT_EQ(k.mesafe(), 0.01f);
  EXPECT_FLOAT_EQ(k.hedefMesafe(), 0.01f);
  EXPECT_EQ(k.yon(), (Quat<float>{}));
  // Both states were set together, so an update has no gap to close and must not move anything.
  k.guncelle(0.1f);
  EXPECT_FLOAT_EQ(k.mesafe(), 0.01f);
  vekYakin(k.merkez(), {1, 1, 1});
}

TEST(Kamera, AyarKayitlari) {
  ayar::AyarSistemi sistem;
  Kamera k;
  kameraAyarlariniKaydet(sistem, k);
  ASSERT_EQ(sistem.tanimlar().size(), 6u);
  EXPECT_EQ(sistem.kategoriler(), (std::vector<std::string>{"Kamera"}));
  const ayar::AyarTanim* fov = sistem.bul("kamera.fov");
  ASSERT_NE(fov, nullptr);
  EXPECT_EQ(fov->etiket, "Görüş açısı (°)");
  EXPECT_NEAR(fov->al().d, 45.0, 1e-3);
  // Assigning succeeds even though 150 is out of range; the camera's own setter then limits it to
  // 100. The registry writes into k itself, so k must stay alive while the settings are used.
  EXPECT_TRUE(sistem.ata("kamera.fov", ayar::AyarDeger(150.0)));
  EXPECT_NEAR(k.fovDerece(), 100.0f, 1e-3f);
  EXPECT_TRUE(sistem.ata("kamera.ortografik", ayar::AyarDeger(true)));
  EXPECT_TRUE(k.ortografik());
  EXPECT_TRUE(sistem.ata("kamera.zoomOran", ayar::AyarDeger(1.0)));
  EXPECT_FLOAT_EQ(k.zoomOran(), 0.98f);
  EXPECT_FALSE(sistem.degistiMi(*sistem.bul("kamera.yumusatma")));
}
