// A plate with two holes built by a macro and the same plate built through the window's commands:
// which bodies stay, where they stand and their volumes, measured on the kernel's bodies.
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>

#include <algorithm>
#include <numbers>

#include "makro_test_ortak.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/geometri/islemler.h"

namespace zerka::test {
namespace {

// 100 x 60 x 10 plate with two through holes of radius 5, figured by hand.
constexpr double PLAKA = 100.0 * 60.0 * 10.0;
constexpr double DELIK = std::numbers::pi * 5.0 * 5.0 * 10.0;
constexpr double HACIM_TOLERANSI = 1e-6;

// The plate as a person writes it: the box made and sized, each hole a cylinder as high as the
// plate moved sideways to its place (its height left as it stands), then cut out.
constexpr const char* PLAKA_MAKROSU = R"(
  plaka = zerka.sahne.ekle('kutu')
  zerka.sahne.parametreAyarla(plaka, 100, 60, 10)
  for _, x in ipairs({-30, 30}) do
    local delik = zerka.sahne.ekle('silindir')
    zerka.sahne.parametreAyarla(delik, 5, nil, 10)
    local _, y, z = zerka.sahne.konum(delik)
    zerka.sahne.konumAyarla(delik, x, y, z)
    zerka.secim.temizle()
    zerka.secim.sec(plaka)
    zerka.secim.sec(delik)
    plaka = zerka.sahne.boolean('cikarma')
  end
)";
// The build's undo steps: the box, then a cylinder and a cut for each hole.
constexpr int ADIM_SAYISI = 5;

struct Govde {
  double hacim;
  double zAlt, zUst;
  double xMerkez;
};

std::ostream& operator<<(std::ostream& os, const Govde& g) {
  return os << "{hacim " << g.hacim << ", z " << g.zAlt << ".." << g.zUst << ", x " << g.xMerkez << "}";
}

// Every solid of the scene in world space: its volume by the kernel's mass properties and its exact
// bounds, smallest volume first.
std::vector<Govde> govdeler(Sahne& s) {
  std::vector<Govde> v;
  for (const Dugum& d : s.dugumler()) {
    if (!d.govde || !d.govde->gecerli()) continue;
    const geometri::BrepGovde g = geometri::donustur(*d.govde, d.donusum);
    GProp_GProps p;
    BRepGProp::VolumeProperties(g.sekil(), p);
    Bnd_Box k;
    BRepBndLib::AddOptimal(g.sekil(), k, false, false);
    double x0, y0, z0, x1, y1, z1;
    k.Get(x0, y0, z0, x1, y1, z1);
    v.push_back({p.Mass(), z0, z1, 0.5 * (x0 + x1)});
  }
  std::sort(v.begin(), v.end(), [](const Govde& a, const Govde& b) { return a.hacim < b.hacim; });
  return v;
}

void govdelerBeklenen(const std::vector<Govde>& olculen, const std::vector<Govde>& beklenen,
                      const std::string& durum) {
  ASSERT_EQ(olculen.size(), beklenen.size()) << durum << ": " << ::testing::PrintToString(olculen);
  for (size_t i = 0; i < olculen.size(); ++i) {
    EXPECT_NEAR(olculen[i].hacim, beklenen[i].hacim, HACIM_TOLERANSI * PLAKA) << durum << " " << olculen[i];
    EXPECT_NEAR(olculen[i].zAlt, beklenen[i].zAlt, 1e-6) << durum << " " << olculen[i];
    EXPECT_NEAR(olculen[i].zUst, beklenen[i].zUst, 1e-6) << durum << " " << olculen[i];
    EXPECT_NEAR(olculen[i].xMerkez, beklenen[i].xMerkez, 1e-6) << durum << " " << olculen[i];
  }
}

std::string geriVeYinele(int geri, int ileri) {
  return "for i = 1, " + std::to_string(geri) + " do zerka.geriAl() end for i = 1, " + std::to_string(ileri) +
         " do zerka.yinele() end";
}

// One edit in the "Özellikler" panel as the panel makes it: the state before, the row's setter,
// one undo step ending in the state after; the next frame rebuilds what the setter marked.
void satirDuzenle(Cekirdek& c, Sahne& s, VarlikId id, const std::string& satir, double deger) {
  const AnlikGoruntu once = s.anlikGoruntu(id);
  bool bulundu = false;
  for (Ozellik& o : nesneBul(c.dunya(), id)->ozellikler(c.dunya()))
    if (o.ad == satir) {
      o.sayiAyarla(deger);
      bulundu = true;
    }
  ASSERT_TRUE(bulundu) << satir;
  c.islemUygula(std::make_unique<DuzenleIslem>(&s, once, s.anlikGoruntu(id)));
  s.kirlileriYenile();
}

// The "Konum" row with a new x, y and z as it shows.
void xDuzenle(Cekirdek& c, Sahne& s, VarlikId id, float x) {
  const AnlikGoruntu once = s.anlikGoruntu(id);
  for (Ozellik& o : nesneBul(c.dunya(), id)->ozellikler(c.dunya()))
    if (o.ad == "Konum") {
      Vec3<float> v = o.vecAl();
      v.x = x;
      o.vecAyarla(v);
    }
  c.islemUygula(std::make_unique<DuzenleIslem>(&s, once, s.anlikGoruntu(id)));
  s.kirlileriYenile();
}

// The plate through the window: "Geometri" > "Kutu" and "Silindir", sizes and place in the
// "Özellikler" panel, both bodies picked and "Boolean" > "Çıkar (A−B)".
void pencereIleKur(Cekirdek& c, Sahne& s) {
  auto ekle = [&](DugumTip tip) {
    auto islem = std::make_unique<EkleIslem>(&s, tip);
    EkleIslem* e = islem.get();
    c.islemUygula(std::move(islem));
    return e->anlik.varlik;
  };
  VarlikId plaka = ekle(dugum_tip::Kutu);
  satirDuzenle(c, s, plaka, "Genişlik", 100);
  satirDuzenle(c, s, plaka, "Derinlik", 60);
  satirDuzenle(c, s, plaka, "Yükseklik", 10);
  for (float x : {-30.0f, 30.0f}) {
    const VarlikId delik = ekle(dugum_tip::Silindir);
    satirDuzenle(c, s, delik, "Yarıçap", 5);
    satirDuzenle(c, s, delik, "Yükseklik", 10);
    xDuzenle(c, s, delik, x);
    s.secimTemizle();
    s.sec({plaka, 0}, true);
    s.sec({delik, 0}, true);
    c.islemUygula(std::make_unique<BooleanIslem>(&s, dugum_tip::Cikarma));
    ASSERT_EQ(s.seciliVarliklar().size(), 1u);
    plaka = s.seciliVarliklar()[0];
  }
}

TEST(PlakaTest, MakroPlakasiElIleVePencereIleAyni) {
  const std::vector<Govde> delikli{{PLAKA - 2 * DELIK, 0, 10, 0}};
  struct Durum {
    const char* ad;
    std::string sonra;  // what the person does after the build
    std::vector<Govde> beklenen;
  };
  // Undone and redone, the steps bring back the bodies the script made, not the primitives' defaults.
  const Durum durumlar[] = {
      {"kuruldu", "", delikli},
      {"hepsi geri alınıp yinelendi", geriVeYinele(ADIM_SAYISI, ADIM_SAYISI), delikli},
      {"hepsi geri alındı, kutu yinelendi", geriVeYinele(ADIM_SAYISI, 1), {{PLAKA, 0, 10, 0}}},
      {"hepsi geri alındı, kutu ve ilk silindir yinelendi",
       geriVeYinele(ADIM_SAYISI, 2),
       {{DELIK, 0, 10, -30}, {PLAKA, 0, 10, 0}}},
      {"son kesme geri alındı", geriVeYinele(1, 0), {{DELIK, 0, 10, 30}, {PLAKA - DELIK, 0, 10, 0}}},
  };
  std::vector<Govde> makroPlakasi;
  for (const Durum& d : durumlar) {
    Cekirdek c;
    Sahne s{nullptr, &c.dunya(), &c.olaylar()};
    betik::MakroMotor m{c, s};
    ASSERT_TRUE(m.metinCalistir(PLAKA_MAKROSU)) << (m.cikti().empty() ? "" : m.cikti().back());
    EXPECT_EQ(c.geriAlYigini().boyut(), size_t{ADIM_SAYISI});
    ASSERT_TRUE(m.metinCalistir(d.sonra)) << d.ad;
    govdelerBeklenen(govdeler(s), d.beklenen, d.ad);
    if (makroPlakasi.empty()) makroPlakasi = govdeler(s);
  }

  // The same plate through the window's commands, also after undoing and redoing every step.
  Cekirdek c;
  Sahne s{nullptr, &c.dunya(), &c.olaylar()};
  pencereIleKur(c, s);
  const std::vector<Govde> pencerePlakasi = govdeler(s);
  govdelerBeklenen(pencerePlakasi, delikli, "pencere");
  ASSERT_EQ(makroPlakasi.size(), 1u);
  ASSERT_EQ(pencerePlakasi.size(), 1u);
  EXPECT_NEAR(makroPlakasi[0].hacim, pencerePlakasi[0].hacim, 1e-6);
  const size_t adimlar = c.geriAlYigini().boyut();
  for (size_t i = 0; i < adimlar; ++i) c.geriAl();
  EXPECT_TRUE(govdeler(s).empty());
  for (size_t i = 0; i < adimlar; ++i) c.yinele();
  govdelerBeklenen(govdeler(s), delikli, "pencere, geri alınıp yinelendi");
}

// Where a resized primitive stands: on the ground plane while the script has not placed it, around
// the centre it was given once it has.
TEST_F(MakroTest, BoyutTabanDuzlemindeTutarYerlestirileniMerkezde) {
  struct Durum {
    const char* betik;
    double zAlt, zUst;
  };
  const Durum durumlar[] = {
      {"a = zerka.sahne.ekle('kutu') zerka.sahne.parametreAyarla(a, 4, 4, 10)", 0, 10},
      {"a = zerka.sahne.ekle('kutu') zerka.sahne.parametreAyarla(a, nil, nil, 10) "
       "zerka.sahne.parametreAyarla(a, nil, nil, 4)",
       0, 4},
      {"a = zerka.sahne.ekle('silindir') zerka.sahne.parametreAyarla(a, 3, nil, 7)", 0, 7},
      {"a = zerka.sahne.ekle('kure') zerka.sahne.parametreAyarla(a, 3)", 0, 6},
      {"a = zerka.sahne.ekle('koni') zerka.sahne.parametreAyarla(a, 2, nil, 9)", 0, 9},
      // A move in x and y keeps it on the plane; konumAyarla places it, even at the height it had.
      {"a = zerka.sahne.ekle('kutu') zerka.sahne.konumAyarla(a, 5, 0, 1) "
       "zerka.sahne.parametreAyarla(a, nil, nil, 10)",
       -4, 6},
      {"a = zerka.sahne.ekle('kutu') zerka.sahne.konumAyarla(a, 0, 0, 20) "
       "zerka.sahne.parametreAyarla(a, nil, nil, 10)",
       15, 25},
      // Redone, the box still stands on the plane for the next size.
      {"a = zerka.sahne.ekle('kutu') zerka.sahne.parametreAyarla(a, nil, nil, 10) zerka.geriAl() "
       "zerka.yinele() zerka.sahne.parametreAyarla(a, nil, nil, 4)",
       0, 4},
  };
  for (const Durum& d : durumlar) {
    Cekirdek c;
    Sahne s{nullptr, &c.dunya(), &c.olaylar()};
    betik::MakroMotor m{c, s};
    ASSERT_TRUE(m.metinCalistir(d.betik)) << d.betik;
    const std::vector<Govde> g = govdeler(s);
    ASSERT_EQ(g.size(), 1u) << d.betik;
    EXPECT_NEAR(g[0].zAlt, d.zAlt, 1e-6) << d.betik;
    EXPECT_NEAR(g[0].zUst, d.zUst, 1e-6) << d.betik;
  }

  // A stored document keeps its meaning: a loaded box is where the file put it, and a new size
  // keeps its centre there.
  calistir("a = zerka.sahne.ekle('kutu') zerka.sahne.parametreAyarla(a, nil, nil, 10)");
  Kamera kamera;
  std::string hata;
  const std::string yol = (klasor / "plaka.zerkacad").string();
  ASSERT_TRUE(io::belgeKaydet(sahne, kamera, yol, hata)) << hata;
  Cekirdek c2;
  Sahne s2{nullptr, &c2.dunya(), &c2.olaylar()};
  ASSERT_TRUE(io::belgeYukle(s2, kamera, yol, hata)) << hata;
  betik::MakroMotor m2{c2, s2};
  ASSERT_TRUE(
      m2.metinCalistir("local a = zerka.sahne.dugumler()[1] print(zerka.sahne.konum(a)) "
                       "zerka.sahne.parametreAyarla(a, nil, nil, 4)"));
  EXPECT_EQ(m2.cikti().back(), "0.0\t0.0\t5.0");
  const std::vector<Govde> g = govdeler(s2);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_NEAR(g[0].zAlt, 3, 1e-6);
  EXPECT_NEAR(g[0].zUst, 7, 1e-6);
}

}  // namespace
}  // namespace zerka::test
