// Measurement: each kind on boxes, cylinders and spheres with known answers, the ruler's titles,
// stored records following their geometry, and the texts.
#include "zerka/belge/olcum.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_ortak.h"
#include "vek_yakin.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::test {
namespace {

using deneme::vekYakin;

bool yakin(const Vec3<double>& a, const Vec3<double>& b) { return (a - b).uzunluk() < 1e-6; }

// Sub-element numbers found by geometry (node frame), so the tests do not depend on the kernel's
// numbering.
int yuzBul(const Dugum& d, Vec3<double> normal) {
  geometri::YuzBilgisi y;
  for (int j = 1; d.govde->yuzBilgisi(j, y = {}); ++j)
    if (y.duzlem && yakin(y.normal, normal)) return j;
  return 0;
}
int egriYuzBul(const Dugum& d) {
  geometri::YuzBilgisi y;
  for (int j = 1; d.govde->yuzBilgisi(j, y = {}); ++j)
    if (!y.duzlem) return j;
  return 0;
}
int kenarBul(const Dugum& d, Vec3<double> orta) {
  geometri::KenarBilgisi k;
  for (int j = 1; d.govde->kenarBilgisi(j, k = {}); ++j)
    if (yakin(k.orta, orta)) return j;
  return 0;
}
int cemberBul(const Dugum& d) {
  geometri::KenarBilgisi k;
  for (int j = 1; d.govde->kenarBilgisi(j, k = {}); ++j)
    if (k.cember) return j;
  return 0;
}
int noktaBul(const Dugum& d, Vec3<double> p) {
  Vec3<double> q;
  for (int j = 1; d.govde->noktaKonumu(j, q); ++j)
    if (yakin(q, p)) return j;
  return 0;
}

class OlcumTest : public SahneTest {
 protected:
  OlcumSistemi olcum{sahne, cekirdek.olaylar()};
  std::vector<uint32_t> eklenen, silinen;

  void SetUp() override {
    SahneTest::SetUp();
    cekirdek.olaylar().abone<OlcumEklendi>([this](const OlcumEklendi& e) { eklenen.push_back(e.varlik); });
    cekirdek.olaylar().abone<OlcumSilindi>([this](const OlcumSilindi& e) { silinen.push_back(e.varlik); });
  }

  // A box of side `a` centred on (x, y, z).
  VarlikId kutu(float a, float x = 0, float y = 0, float z = 0) {
    Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
    d->boyut[0] = d->boyut[1] = d->boyut[2] = a;
    sahne.geometriGuncelle(*d);
    d->donusum.konum = {x, y, z};
    return d->varlik;
  }
  VarlikId silindir(float r, float h, float x = 0, float y = 0) {
    Dugum* d = sahne.primitifEkle(dugum_tip::Silindir);
    d->boyut[0] = r;
    d->boyut[2] = h;
    sahne.geometriGuncelle(*d);
    d->donusum.konum = {x, y, 0};
    return d->varlik;
  }
  const Dugum& dg(VarlikId v) { return *sahne.dugum(v); }

  const OlcumKaydi& kumpas(VarlikId v, int alt, int tur) {
    olcum.kip = 0;
    olcum.sifirla();
    olcum.elemanSec(v, alt, tur);
    return olcum.bekleyen;
  }
  const OlcumKaydi& cetvel(VarlikId v1, int alt1, int tur1, VarlikId v2, int alt2, int tur2) {
    olcum.kip = 1;
    olcum.sifirla();
    olcum.elemanSec(v1, alt1, tur1);
    olcum.elemanSec(v2, alt2, tur2);
    return olcum.bekleyen;
  }
};

TEST_F(OlcumTest, KumpasTekliOgeler) {
  const VarlikId k = kutu(2, 0, 0, 1);  // x, y in -1..1, z in 0..2
  const Dugum& d = dg(k);

  const OlcumKaydi& n = kumpas(k, noktaBul(d, {1, 1, 1}), 3);
  ASSERT_TRUE(olcum.sonucVar);
  EXPECT_EQ(n.tur, olcum_turu::Koordinat);
  EXPECT_EQ(n.baslik, "Nokta");
  EXPECT_EQ(n.metin, "X 1.000\nY 1.000\nZ 2.000");

  const OlcumKaydi& e = kumpas(k, kenarBul(d, {1, 1, 0}), 2);
  EXPECT_EQ(e.tur, olcum_turu::Uzunluk);
  EXPECT_EQ(e.baslik, "Doğru Uzunluk");
  EXPECT_EQ(e.metin, "2.000 mm");
  EXPECT_NEAR((e.nokta2 - e.nokta1).uzunluk(), 2.0f, 1e-4f);
  EXPECT_NEAR(e.ofset, 0.36f, 1e-5f);
  EXPECT_NEAR(e.yon.uzunluk(), 1.0f, 1e-5f);

  const OlcumKaydi& f = kumpas(k, yuzBul(d, {0, 0, 1}), 1);
  EXPECT_EQ(f.tur, olcum_turu::Alan);
  EXPECT_EQ(f.baslik, "Yüzey Alanı");
  EXPECT_EQ(f.metin, "4.000 mm²");
  vekYakin(f.etiket, {0, 0, 2});

  const OlcumKaydi& g = kumpas(k, 0, 0);
  EXPECT_EQ(g.tur, olcum_turu::Koordinat);
  EXPECT_EQ(g.baslik, "Gövde Merkezi");
  EXPECT_EQ(g.metin, "X 0.000\nY 0.000\nZ 1.000");
}

TEST_F(OlcumTest, KumpasSilindirKureVeCember) {
  const VarlikId s = silindir(5, 4);
  const OlcumKaydi& c = kumpas(s, egriYuzBul(dg(s)), 1);
  EXPECT_EQ(c.tur, olcum_turu::Cap);
  EXPECT_EQ(c.baslik, "Çap");
  EXPECT_EQ(c.metin, "⌀ 10.000 mm");
  // End points 10 apart across the vertical axis, perpendicular to it and to +X (axis x +Z
  // vanishes), so along Y.
  EXPECT_NEAR((c.nokta2 - c.nokta1).uzunluk(), 10.0f, 1e-4f);
  EXPECT_NEAR(std::fabs((c.nokta2 - c.nokta1).y), 10.0f, 1e-4f);

  const OlcumKaydi& r = kumpas(s, cemberBul(dg(s)), 2);
  EXPECT_EQ(r.tur, olcum_turu::Yaricap);
  EXPECT_EQ(r.baslik, "Yarıçap");
  EXPECT_EQ(r.metin, "R 5.000 mm");

  Dugum* k = sahne.primitifEkle(dugum_tip::Kure);
  k->boyut[0] = 3;
  sahne.geometriGuncelle(*k);
  const VarlikId kv = k->varlik;
  const OlcumKaydi& sr = kumpas(kv, egriYuzBul(dg(kv)), 1);
  EXPECT_EQ(sr.tur, olcum_turu::Yaricap);
  EXPECT_EQ(sr.baslik, "Küre Yarıçapı");
  EXPECT_EQ(sr.metin, "R 3.000 mm");
}

TEST_F(OlcumTest, CetvelBasliklari) {
  const VarlikId k = kutu(20, 0, 0, 0);
  const Dugum& d = dg(k);
  const int ust = yuzBul(d, {0, 0, 1}), alt = yuzBul(d, {0, 0, -1}), yan = yuzBul(d, {1, 0, 0});

  const OlcumKaydi& p = cetvel(k, ust, 1, k, alt, 1);
  EXPECT_EQ(p.tur, olcum_turu::Mesafe);
  EXPECT_EQ(p.baslik, "Paralel Yüzeyler Arası Mesafe");
  EXPECT_NEAR(p.deger, 20.0, 1e-4);
  EXPECT_EQ(p.metin, "20.000 mm");

  const OlcumKaydi& a = cetvel(k, ust, 1, k, yan, 1);
  EXPECT_EQ(a.tur, olcum_turu::Aci);
  EXPECT_NEAR(a.deger, 90.0, 1e-4);
  EXPECT_EQ(a.baslik, "90.0° Açılı Yüzeyler Arası Mesafe");
  EXPECT_EQ(a.metin, "90.000°");

  // An explicit mode on two planes at 90 degrees measures a distance, and its title says so
  // without calling the planes parallel.
  olcum.mod1 = olcum.mod2 = olcum_modu::EnKisa;
  const OlcumKaydi& m = cetvel(k, ust, 1, k, yan, 1);
  EXPECT_EQ(m.tur, olcum_turu::Mesafe);
  EXPECT_EQ(m.baslik, "Yüzeyler Arası Mesafe");
  EXPECT_NEAR(m.deger, 0.0, 1e-3);  // the faces share an edge
  olcum.mod1 = olcum.mod2 = olcum_modu::Akilli;

  const int n1 = noktaBul(d, {10, 10, 10}), n2 = noktaBul(d, {-10, 10, 10});
  EXPECT_EQ(cetvel(k, n1, 3, k, n2, 3).baslik, "Nokta-Nokta Mesafesi");
  olcum.mod1 = olcum.mod2 = olcum_modu::Merkez;
  const OlcumKaydi& nn = cetvel(k, n1, 3, k, n2, 3);
  EXPECT_EQ(nn.baslik, "Merkez-Merkez Mesafesi");
  EXPECT_NEAR(nn.deger, 20.0, 1e-4);

  olcum.mod1 = olcum.mod2 = olcum_modu::EnKisa;
  struct Durum {
    int alt1, tur1, alt2, tur2;
    const char* baslik;
  };
  const int kenar = kenarBul(d, {-10, 0, -10});
  const Durum durumlar[] = {
      {ust, 1, n2, 3, "Yüzey-Nokta Mesafesi"},    {n1, 3, n2, 3, "Nokta-Nokta Mesafesi"},
      {kenar, 2, n1, 3, "Çizgi-Nokta Mesafesi"},  {kenar, 2, kenar, 2, "Çizgi-Çizgi Mesafesi"},
      {ust, 1, kenar, 2, "Yüzey-Çizgi Mesafesi"}, {0, 0, n1, 3, "Mesafe"},
  };
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.baslik);
    EXPECT_EQ(cetvel(k, c.alt1, c.tur1, k, c.alt2, c.tur2).baslik, c.baslik);
  }
  // Nearest samples of the top face and the bottom-left edge: 20 apart in Z.
  EXPECT_NEAR(cetvel(k, ust, 1, k, kenar, 2).deger, 20.0, 1e-3);
}

TEST_F(OlcumTest, IkiSilindirMerkezdenMerkeze) {
  const VarlikId a = silindir(2, 4, 0, 0), b = silindir(3, 4, 10, 0);
  const OlcumKaydi& r = cetvel(a, egriYuzBul(dg(a)), 1, b, egriYuzBul(dg(b)), 1);
  EXPECT_EQ(r.tur, olcum_turu::Mesafe);
  EXPECT_EQ(r.baslik, "Merkez-Merkez Mesafesi");
  EXPECT_NEAR(r.deger, 10.0, 1e-3);
}

TEST_F(OlcumTest, UcuncuSecimYeniCiftBaslatir) {
  const VarlikId k = kutu(2);
  const int y = yuzBul(dg(k), {0, 0, 1});
  olcum.elemanSec(k, y, 1);
  EXPECT_FALSE(olcum.sonucVar);
  EXPECT_EQ(olcum.beklenenFiltre(), olcum.filtre2);
  olcum.filtre2 = 3;
  EXPECT_EQ(olcum.beklenenFiltre(), 3);
  olcum.elemanSec(k, yuzBul(dg(k), {0, 0, -1}), 1);
  EXPECT_TRUE(olcum.sonucVar);
  EXPECT_EQ(olcum.beklenenFiltre(), olcum.filtre1);
  olcum.elemanSec(k, y, 1);  // third pick
  EXPECT_FALSE(olcum.sonucVar);
  EXPECT_FALSE(olcum.bekleyen.hedef2.gecerli);
  EXPECT_TRUE(olcum.secim1.gecerli);
  EXPECT_FALSE(olcum.secim2.gecerli);
  olcum.elemanSec(k, yuzBul(dg(k), {1, 0, 0}), 1);  // fourth
  EXPECT_TRUE(olcum.sonucVar);
  EXPECT_EQ(olcum.bekleyen.tur, olcum_turu::Aci);
}

TEST_F(OlcumTest, SerbestNoktaYerelCerceveyeAlinir) {
  const VarlikId k = kutu(2, 5, 0, 0);
  sahne.dugum(k)->donusum.donus = Quat<double>::eksenAci({0, 0, 1}, 1.0);
  olcum.kip = 0;
  olcum.noktaEkle(k, {6, 0.25f, 0.5f});
  ASSERT_TRUE(olcum.sonucVar);
  EXPECT_EQ(olcum.secim1.altTur, "Serbest");
  EXPECT_TRUE(olcum.bekleyen.hedef1.serbest);
  vekYakin(olcum.secim1.konum, {6, 0.25f, 0.5f});
  EXPECT_EQ(olcum.bekleyen.metin, "X 6.000\nY 0.250\nZ 0.500");

  olcum.noktaEkle(999, {0, 0, 0});  // no such entity: nothing happens
  EXPECT_EQ(olcum.bekleyen.hedef1.varlik, k);
}

// A node moved, turned about a slanted axis and scaled unevenly: every reading is the world one.
TEST_F(OlcumTest, TumDonusumleOlcer) {
  const VarlikId k = kutu(2);  // -1..1 on each axis in its own frame
  DonusumBilesen& T = sahne.dugum(k)->donusum;
  T.konum = {4, -2, 7};
  T.donus = Quat<double>::eksenAci({1, 1, 0}, 0.7);
  T.olcek = {1, 2, 3};
  const Dugum& d = dg(k);

  struct Durum {
    const char* ad;
    int alt, tur;
    const char* metin;
  };
  const Durum durumlar[] = {
      {"kenar y", kenarBul(d, {1, 0, 1}), 2, "4.000 mm"},
      {"kenar z", kenarBul(d, {1, 1, 0}), 2, "6.000 mm"},
      {"ust yuz", yuzBul(d, {0, 0, 1}), 1, "8.000 mm²"},
      {"yan yuz", yuzBul(d, {1, 0, 0}), 1, "24.000 mm²"},
      {"on yuz", yuzBul(d, {0, 1, 0}), 1, "12.000 mm²"},
  };
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.ad);
    ASSERT_GT(c.alt, 0);
    EXPECT_EQ(kumpas(k, c.alt, c.tur).metin, c.metin);
  }

  // The corner reads where the transform puts it, and the top face's normal is the world one.
  const Vec3<double> kose = T.noktaDonustur(Vec3<double>{1, 1, 1});
  const OlcumKaydi& n = kumpas(k, noktaBul(d, {1, 1, 1}), 3);
  vekYakin(n.nokta1, {float(kose.x), float(kose.y), float(kose.z)});
  const int ust = yuzBul(d, {0, 0, 1}), alt = yuzBul(d, {0, 0, -1}), yan = yuzBul(d, {1, 0, 0});
  kumpas(k, ust, 1);
  const Vec3<double> a = T.noktaDonustur(Vec3<double>{1, 1, 1}) - T.noktaDonustur(Vec3<double>{-1, 1, 1});
  const Vec3<double> b = T.noktaDonustur(Vec3<double>{1, 1, 1}) - T.noktaDonustur(Vec3<double>{1, -1, 1});
  const Vec3<double> normal = a.capraz(b).birim();
  vekYakin(olcum.secim1.eksen, {float(normal.x), float(normal.y), float(normal.z)});

  // Ruler: the slab between top and bottom is 2 x 3 thick; the box's corners stay square.
  const OlcumKaydi& p = cetvel(k, ust, 1, k, alt, 1);
  EXPECT_EQ(p.baslik, "Paralel Yüzeyler Arası Mesafe");
  EXPECT_NEAR(p.deger, 6.0, 1e-4);
  EXPECT_NEAR(cetvel(k, ust, 1, k, yan, 1).deger, 90.0, 1e-3);

  // A free point lands back on the world point picked.
  olcum.kip = 0;
  olcum.noktaEkle(k, {float(kose.x), float(kose.y), float(kose.z)});
  vekYakin(olcum.bekleyen.hedef1.nokta, {1, 1, 1});
  vekYakin(olcum.secim1.konum, {float(kose.x), float(kose.y), float(kose.z)});
}

// Round kinds stay round only where the scale leaves them round; otherwise the true length and
// area of the stretched curve or surface is read.
TEST_F(OlcumTest, DuzgunOlmayanOlcekteYuvarlaklar) {
  constexpr double kPi = 3.141592653589793;
  const VarlikId s = silindir(1, 2);
  DonusumBilesen& T = sahne.dugum(s)->donusum;
  T.donus = Quat<double>::eksenAci({0, 1, 0}, 0.4);
  T.olcek = {2, 2, 3};  // round across the axis
  EXPECT_EQ(kumpas(s, egriYuzBul(dg(s)), 1).metin, "⌀ 4.000 mm");
  EXPECT_EQ(kumpas(s, cemberBul(dg(s)), 2).metin, "R 2.000 mm");

  T.olcek = {2, 1, 1};  // an elliptic cylinder with semi-axes 2 and 1, 2 high
  const double cevre = 9.688448220547675;
  const OlcumKaydi& y = kumpas(s, egriYuzBul(dg(s)), 1);
  EXPECT_EQ(y.tur, olcum_turu::Alan);
  EXPECT_EQ(olcum.secim1.altTur, "Eğri");
  EXPECT_NEAR(y.deger, 2.0 * cevre, 1e-3);
  const OlcumKaydi& e = kumpas(s, cemberBul(dg(s)), 2);
  EXPECT_EQ(e.tur, olcum_turu::Uzunluk);
  EXPECT_EQ(e.baslik, "Eğri Uzunluk");
  EXPECT_NEAR(e.deger, cevre, 1e-6);

  Dugum* k = sahne.primitifEkle(dugum_tip::Kure);
  k->boyut[0] = 3;
  sahne.geometriGuncelle(*k);
  const VarlikId kv = k->varlik;
  k->donusum.olcek = {-2, 2, 2};  // mirrored, still a sphere
  EXPECT_EQ(kumpas(kv, egriYuzBul(dg(kv)), 1).metin, "R 6.000 mm");
  sahne.dugum(kv)->donusum.olcek = {1, 1, 2};  // a prolate spheroid, 3 across and 6 along z
  const double ea = 3.0, ec = 6.0, ek = std::sqrt(1.0 - ea * ea / (ec * ec));
  const double alan = 2.0 * kPi * ea * ea * (1.0 + ec / (ea * ek) * std::asin(ek));
  const OlcumKaydi& sf = kumpas(kv, egriYuzBul(dg(kv)), 1);
  EXPECT_EQ(sf.tur, olcum_turu::Alan);
  EXPECT_NEAR(sf.deger, alan, 1e-3 * alan);

  // A zero scale axis has no world answer: the pick is not valid.
  sahne.dugum(kv)->donusum.olcek = {1, 0, 1};
  kumpas(kv, egriYuzBul(dg(kv)), 1);
  EXPECT_FALSE(olcum.sonucVar);
}

TEST_F(OlcumTest, BasarisizSorguGecersizSayilir) {
  const VarlikId k = kutu(2);
  olcum.kip = 1;
  olcum.filtre1 = 1;
  olcum.filtre2 = 2;
  olcum.elemanSec(k, 99, 1);  // the box has no face 99
  EXPECT_FALSE(olcum.secim1.gecerli);
  EXPECT_FALSE(olcum.sonucVar);
  EXPECT_EQ(olcum.beklenenFiltre(), 1);  // the failed first pick is still wanted
  EXPECT_TRUE(olcum.secim1.tur.empty());

  olcum.kip = 0;
  olcum.elemanSec(77, 1, 1);  // no node at all
  EXPECT_FALSE(olcum.sonucVar);
  EXPECT_FALSE(olcum.kayitEkle());
  EXPECT_TRUE(eklenen.empty());
}

TEST_F(OlcumTest, KaliciOlcumGeometriyiIzler) {
  const VarlikId k = kutu(2);
  const int y1 = yuzBul(dg(k), {0, 0, 1});
  const VarlikId z = kutu(2, 0, 0, -5);
  olcum.kip = 1;
  olcum.elemanSec(k, y1, 1);
  olcum.elemanSec(z, yuzBul(dg(z), {0, 0, 1}), 1);
  ASSERT_TRUE(olcum.sonucVar);
  EXPECT_NEAR(olcum.bekleyen.deger, 5.0, 1e-4);
  ASSERT_TRUE(olcum.kayitEkle());
  EXPECT_EQ(eklenen, std::vector<uint32_t>{1});
  ASSERT_EQ(olcum.kaliciOlcumler().size(), 1u);
  const float ofset = olcum.kaliciOlcumler()[0].ofset;

  // Moving a body recomputes the stored value and text; the drawing offset stays.
  sahne.dugum(z)->donusum.konum = {0, 0, -9};
  cekirdek.olaylar().yayinla(DonusumDegisti{z});
  EXPECT_NEAR(olcum.kaliciOlcumler()[0].deger, 9.0, 1e-4);
  EXPECT_EQ(olcum.kaliciOlcumler()[0].metin, "9.000 mm");
  EXPECT_EQ(olcum.kaliciOlcumler()[0].ofset, ofset);
  EXPECT_NEAR(olcum.bekleyen.deger, 9.0, 1e-4);

  // Deleting it leaves the record in the list, invalid, with its last value.
  sahne.sil(z);
  ASSERT_EQ(olcum.kaliciOlcumler().size(), 1u);
  EXPECT_FALSE(olcum.kaliciOlcumler()[0].gecerli);
  EXPECT_EQ(olcum.kaliciOlcumler()[0].metin, "9.000 mm");
  EXPECT_FALSE(olcum.sonucVar);
}

TEST_F(OlcumTest, YenidenKurulanGovdeKaydiGunceller) {
  const VarlikId k = kutu(2);
  olcum.kip = 0;
  olcum.elemanSec(k, kenarBul(dg(k), {1, 1, 0}), 2);
  ASSERT_TRUE(olcum.kayitEkle());
  // The rebuilt body (BrepDegisti) has the same edge numbering with twice the length.
  Dugum* d = sahne.dugum(k);
  d->boyut[0] = d->boyut[1] = d->boyut[2] = 4;
  sahne.geometriGuncelle(*d);
  EXPECT_TRUE(olcum.kaliciOlcumler()[0].gecerli);
  EXPECT_EQ(olcum.kaliciOlcumler()[0].metin, "4.000 mm");
}

TEST_F(OlcumTest, OtomatikKaliciSilmeVeSayac) {
  const VarlikId k = kutu(2);
  olcum.kip = 0;
  olcum.otomatikKalici = true;
  for (int i = 0; i < 3; ++i) olcum.elemanSec(k, 0, 0);
  EXPECT_EQ(eklenen, (std::vector<uint32_t>{1, 2, 3}));
  olcum.olcumSil(2);
  olcum.olcumSil(2);  // gone already: no second event
  EXPECT_EQ(silinen, std::vector<uint32_t>{2});
  olcum.elemanSec(k, 0, 0);
  EXPECT_EQ(olcum.kaliciOlcumler().back().kimlik, 4u);  // ids are never reused
  silinen.clear();
  olcum.hepsiniSil();
  EXPECT_EQ(silinen, (std::vector<uint32_t>{1, 3, 4}));
  EXPECT_TRUE(olcum.kaliciOlcumler().empty());
}

TEST_F(OlcumTest, OndalikSinirlanir) {
  const VarlikId k = kutu(2);
  const int kenar = kenarBul(dg(k), {1, 1, 0});
  struct Durum {
    int ondalik;
    const char* metin;
  } const durumlar[] = {{3, "2.000 mm"}, {0, "2 mm"}, {-1, "2 mm"}, {6, "2.000000 mm"}, {7, "2.000000 mm"}};
  olcum.kip = 0;
  olcum.elemanSec(k, kenar, 2);
  for (const Durum& c : durumlar) {
    olcum.ondalik = c.ondalik;
    olcum.metinleriYenile();
    EXPECT_EQ(olcum.bekleyen.metin, c.metin) << c.ondalik;
  }
}

TEST(OlcumModu, AdlarVeSimgeler) {
  EXPECT_STREQ(olcumModuAdi(0), "Akıllı");
  EXPECT_STREQ(olcumModuAdi(5), "Uzak Düz");
  EXPECT_STREQ(olcumModuAdi(6), "");
  EXPECT_STREQ(olcumModuSimgesi(3), "⊙");
  EXPECT_STREQ(olcumModuSimgesi(-1), "");
}

}  // namespace
}  // namespace zerka::test
