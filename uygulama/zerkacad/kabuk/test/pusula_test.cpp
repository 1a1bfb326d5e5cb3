// The compass: surface frames, the re-attach rule, one undo step per drag that moved something, and
// the corner tripod's view clicks against orbiting.
#include "zerka/kabuk/pusula.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_ortak.h"
#include "vek_yakin.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/kutu.h"

namespace zerka::test {
namespace {

using deneme::vekYakin;

constexpr float X = 0, Y = 0, W = 1600, H = 900, ORAN = W / H;

class PusulaTest : public SahneTest {
 protected:
  Kamera kamera;
  PusulaDurumu d;

  // One frame of the compass with the pointer at p.
  bool kare(ImVec2 p, bool basili, bool tiklandi = false, ImVec2 hareket = {0, 0}) {
    PusulaGirdisi g;
    g.fare = p;
    g.solBasili = basili;
    g.solTiklandi = tiklandi;
    g.hareket = hareket;
    bool ustunde = false;
    pusulaCiz(d, sahne, kamera, nullptr, g, true, X, Y, W, H, ORAN, &ustunde);
    return ustunde;
  }
  ImVec2 ekran(const Vec3<float>& p) const {
    return ekranaIzdusum(kamera.izdusum(ORAN) * kamera.gorunumMatrisi(), p, X, Y, W, H);
  }
  void ustGorunum() { kamera.durumAyarla(standartGorunumDonusu(4), {0, 0, 0}, 9.0f, 45.0f, false); }
};

TEST_F(PusulaTest, YuzeyCercevesiUstVeYanYuz) {
  const VarlikId k = kutuEkle();  // 2 x 2 x 2 about the origin
  const struct {
    Vec3<float> nokta, normal, u, v;
  } durumlar[] = {{{0, 0, 1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}}, {{1, 0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  for (const auto& c : durumlar) {
    pusulayiYuzeyeBagla(d, sahne, k, c.nokta, c.normal);
    EXPECT_TRUE(d.bagli && d.yerelCerceve);
    vekYakin(d.yerelEksenler[0], c.u);
    vekYakin(d.yerelEksenler[1], c.v);
    vekYakin(d.yerelEksenler[2], c.normal);
    vekYakin(d.yerelOrijin, sahne.dugum(k)->donusum.ters().noktaDonustur(c.nokta));
    EXPECT_EQ(sahne.seciliVarliklar(), std::vector<VarlikId>{k});
  }
  // The frame is fixed on the body: the compass follows the node's turn.
  Dugum* n = sahne.dugum(k);
  n->donusum.donus = Quat<double>::eksenAci({0, 0, 1}, 3.14159265358979 / 2);
  kare({0, 0}, false);
  vekYakin(d.eksenler[2], Vec3<float>{0, 1, 0});
  // No node: nothing changes.
  PusulaDurumu bos;
  pusulayiYuzeyeBagla(bos, sahne, 9999, {0, 0, 0}, {0, 0, 1});
  EXPECT_FALSE(bos.bagli);
}

TEST_F(PusulaTest, KirmiziKareUstYuzeBirakilinca) {
  ustGorunum();
  const VarlikId k = kutuEkle();
  const ImVec2 c = tripodMerkezi(X, Y, W);
  EXPECT_TRUE(kare(c, true, true));
  EXPECT_TRUE(d.yuzeySurukleme);
  const ImVec2 ust = ekran({0.3f, 0.2f, 1.0f});
  kare(ust, true);
  kare(ust, false);
  ASSERT_TRUE(d.bagli);
  EXPECT_EQ(d.varlik, k);
  EXPECT_TRUE(d.yerelCerceve);
  vekYakin(d.yerelEksenler[2], Vec3<float>{0, 0, 1});
  vekYakin(d.yerelEksenler[0], Vec3<float>{0, -1, 0});
  vekYakin(d.yerelEksenler[1], Vec3<float>{1, 0, 0});

  // Dropped from the attached compass into empty space: back to the corner.
  kare({0, 0}, false);
  const ImVec2 c0 = ekran(d.orijin);
  kare(c0, true, true);
  EXPECT_TRUE(d.yuzeySurukleme);
  kare({20, 880}, false);
  EXPECT_FALSE(d.bagli);
}

TEST_F(PusulaTest, BaskaVarligaYapistirmaEskiCerceveyiTasimaz) {
  const VarlikId a = kutuEkle(), b = kutuEkle(5);
  pusulayiYuzeyeBagla(d, sahne, a, {0, 0, 1}, {0, 0, 1});
  pusulayiBirak(d);
  pusulayiSecilene(d, a);
  EXPECT_TRUE(d.yerelCerceve) << "same entity: its frame comes back";
  pusulayiSecilene(d, b);
  EXPECT_EQ(d.varlik, b);
  EXPECT_FALSE(d.yerelCerceve);
  EXPECT_EQ(d.yerelOrijin, (Vec3<float>{0, 0, 0}));
  // On b the compass sits at b's origin with the world axes, not at a's top face.
  sahne.sec({b, 0}, false);
  kare({0, 0}, false);
  vekYakin(d.orijin, Vec3<float>{5, 0, 0});
  vekYakin(d.eksenler[0], Vec3<float>{1, 0, 0});
}

TEST_F(PusulaTest, YerindeBitenSurukleGeriAlmaAdimiEklemez) {
  ustGorunum();
  const VarlikId k = kutuEkle();
  pusulayiVarligaBagla(d, sahne, k);
  kare({0, 0}, false);
  const float L = std::max(0.14f * kamera.mesafe(), 0.05f);
  const ImVec2 eksen = ekran(d.orijin + Vec3<float>{1, 0, 0} * (0.7f * L));
  const size_t once = cekirdek.geriAlYigini().boyut();
  EXPECT_TRUE(kare(eksen, true, true));
  EXPECT_EQ(d.aktifTutamac, 0);
  kare(eksen, true);
  kare(eksen, false);
  EXPECT_FALSE(pusulaKaydet(d, sahne, cekirdek));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), once);

  // An axis move that goes somewhere is one step; undo puts the body back.
  kare(eksen, true, true);
  const ImVec2 ileri = ekran(d.orijin + Vec3<float>{1, 0, 0} * (0.7f * L + 0.5f));
  kare(ileri, true);
  kare(ileri, true);
  kare(ileri, false);
  EXPECT_TRUE(pusulaKaydet(d, sahne, cekirdek));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), once + 1);
  EXPECT_NEAR(sahne.dugum(k)->donusum.konum.x, 0.5, 1e-3);
  cekirdek.geriAl();
  EXPECT_NEAR(sahne.dugum(k)->donusum.konum.x, 0.0, 1e-9);
}

TEST_F(PusulaTest, HalkaSurukleTekDonusumIslemi) {
  ustGorunum();
  const VarlikId k = kutuEkle();
  pusulayiVarligaBagla(d, sahne, k);
  kare({0, 0}, false);
  const float r = 0.82f * std::max(0.14f * kamera.mesafe(), 0.05f);
  auto halka = [&](float derece) {
    const float t = derece * 3.14159265f / 180.0f;
    return ekran(d.orijin + Vec3<float>{std::cos(t), std::sin(t), 0} * r);
  };
  const size_t once = cekirdek.geriAlYigini().boyut();
  EXPECT_TRUE(kare(halka(45), true, true));
  EXPECT_EQ(d.aktifTutamac, 8);
  kare(halka(60), true);
  kare(halka(80), true);
  EXPECT_EQ(d.etiket, "Rw: 35.0°");
  kare(halka(80), false);
  EXPECT_TRUE(pusulaKaydet(d, sahne, cekirdek));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), once + 1);
  const Quat<double> q = sahne.dugum(k)->donusum.donus;
  const Quat<double> beklenen = Quat<double>::eksenAci({0, 0, 1}, 35.0 * 3.14159265358979 / 180.0);
  EXPECT_NEAR(std::fabs(q.nokta(beklenen)), 1.0, 1e-5);
  vekYakin(sahne.dugum(k)->donusum.konum, Vec3<double>{0, 0, 0}, 1e-4);  // turned about its own origin
  cekirdek.geriAl();
  EXPECT_EQ(sahne.dugum(k)->donusum.donus, Quat<double>{});
  // The commit is consumed: a second call records nothing.
  EXPECT_FALSE(pusulaKaydet(d, sahne, cekirdek));
}

TEST_F(PusulaTest, TripodUcuTiklamaGorunumSeckiHareketDondurur) {
  const Mat4<float> g = kamera.gorunumMatrisi();
  const ImVec2 c = tripodMerkezi(X, Y, W);
  auto uc = [&](Vec3<float> eksen) {
    const Vec3<float> v = g.yonDonustur(eksen);
    return ImVec2(c.x + v.x * 44.0f, c.y - v.y * 44.0f);
  };
  const struct {
    Vec3<float> eksen;
    int gorunum;
  } durumlar[] = {{{0, 0, 1}, 4}, {{0, -1, 0}, 0}, {{1, 0, 0}, 3}};
  for (const auto& du : durumlar) {
    Kamera yeni;
    kamera = yeni;
    const ImVec2 p = uc(du.eksen);
    EXPECT_TRUE(kare(p, true, true));
    EXPECT_TRUE(d.koseDondurme);
    kare(p, false);
    EXPECT_FALSE(d.koseDondurme);
    EXPECT_EQ(kamera.hedefYon(), standartGorunumDonusu(du.gorunum)) << du.gorunum;
  }

  // Moving 5 px before the release only orbits.
  Kamera yeni;
  kamera = yeni;
  const Quat<float> y0 = kamera.yon();
  const ImVec2 p = uc({0, 0, 1});
  kare(p, true, true);
  kare(ImVec2(p.x + 3, p.y + 2), true, false, {3, 2});
  EXPECT_NE(kamera.yon(), y0);
  kare(ImVec2(p.x + 3, p.y + 2), false);
  EXPECT_NE(kamera.hedefYon(), standartGorunumDonusu(4));
}

TEST_F(PusulaTest, TripodEkseniSeciliyiTasirBosSecimdeDondurur) {
  const Mat4<float> g = kamera.gorunumMatrisi();
  const ImVec2 c = tripodMerkezi(X, Y, W);
  const Vec3<float> vx = g.yonDonustur(Vec3<float>{1, 0, 0});
  // A point on the X segment clear of the centre square and of every end.
  ImVec2 orta(0, 0);
  bool bulundu = false;
  for (float t = 0.3f; t < 0.8f && !bulundu; t += 0.01f) {
    orta = ImVec2(c.x + vx.x * 44.0f * t, c.y - vx.y * 44.0f * t);
    bulundu = std::max(std::fabs(orta.x - c.x), std::fabs(orta.y - c.y)) >= 16.0f;
    for (int i = 0; i < 3 && bulundu; ++i) {
      const Vec3<float> v = g.yonDonustur(Vec3<float>{i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f});
      for (float s : {1.0f, -1.0f})
        if (manhattanMesafe2(orta, ImVec2(c.x + v.x * 44.0f * s, c.y - v.y * 44.0f * s)) < 16.0f) bulundu = false;
    }
  }
  ASSERT_TRUE(bulundu);
  // Empty selection: the segment offers no drag; inside the disc the press orbits.
  kare(orta, true, true);
  EXPECT_EQ(d.koseEksen, -1);
  EXPECT_TRUE(d.koseDondurme);
  kare(orta, false);

  const VarlikId k = kutuEkle();
  sahne.sec({k, 0}, false);
  const size_t once = cekirdek.geriAlYigini().boyut();
  kare(orta, true, true);
  ASSERT_EQ(d.koseEksen, 0);
  const ImVec2 ileri(orta.x + vx.x * 30.0f, orta.y - vx.y * 30.0f);
  kare(ileri, true);
  EXPECT_GT(sahne.dugum(k)->donusum.konum.x, 0.0);
  kare(ileri, false);
  EXPECT_EQ(d.koseEksen, -1);
  EXPECT_TRUE(pusulaKaydet(d, sahne, cekirdek));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), once + 1);
}

TEST(UcgenIcinde, KenarlarIcerde) {
  const ImVec2 a(0, 0), b(10, 0), c(0, 10);
  EXPECT_TRUE(ucgenIcinde({2, 2}, a, b, c));
  EXPECT_TRUE(ucgenIcinde({5, 0}, a, b, c));
  EXPECT_FALSE(ucgenIcinde({8, 8}, a, b, c));
  EXPECT_TRUE(dortgenIcinde({8, 8}, a, b, {10, 10}, c));
  EXPECT_FALSE(dortgenIcinde({11, 5}, a, b, {10, 10}, c));
  // A square seen edge-on (a plane square in a view along its plane) does not take the line.
  EXPECT_FALSE(ucgenIcinde({30, 0}, a, a, b));
  EXPECT_FALSE(dortgenIcinde({30, 0}, a, a, b, b));
}

}  // namespace
}  // namespace zerka::test
