// Document objects and view providers: property rows, glyphs, detail texts and badges.
#include <functional>

#include "test_ortak.h"
#include "zerka/belge/geometri_nesnesi.h"
#include "zerka/belge/grup_nesnesi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/yeniden_hesap.h"
#include "zerka/geometri/gsd_geometri.h"

using namespace zerka;
using zerka::test::OlayKayit;
using zerka::test::SahneTest;

namespace {
// Keeps the rows' order and duplicates, so comparing the result with an expected list checks order
// and count as well as the names.
std::vector<std::string> etiketler(const std::vector<Ozellik>& satirlar) {
  std::vector<std::string> s;
  for (const Ozellik& o : satirlar) s.push_back(o.ad);
  return s;
}
// Returns a reference into the caller's vector, so that vector must outlive its use. The first row
// with a matching name wins. A missing name throws, which fails the test with the name in the
// message.
const Ozellik& satir(const std::vector<Ozellik>& satirlar, const std::string& ad) {
  for (const Ozellik& o : satirlar)
    if (o.ad == ad) return o;
  throw std::runtime_error("satir yok: " + ad);
}
}  // namespace

// Each type shows the same two leading rows and the same five closing rows, with its own dimension
// rows in between. Type 1 therefore expects 2 + 2 + 5 = 9 rows, and type 4, which has no
// dimensions, expects 7.
TEST_F(SahneTest, GeometriSatirlariTureGore) {
  struct Durum {
    DugumTip tip;
    std::vector<std::string> boyutlar;
    const char* simge;
  };
  const Durum durumlar[] = {
      {0, {"Genişlik", "Derinlik", "Yükseklik"}, "\u25FC"},
      {1, {"Yarıçap", "Yükseklik"}, "\u25AE"},
      {2, {"Yarıçap"}, "\u25CF"},
      {3, {"Yarıçap", "Yükseklik"}, "\u25B2"},
      {4, {}, "\u222A"},
      {7, {}, "\u25A3"},
      {12, {}, "\u301C"},
  };
  Dunya& w = cekirdek.dunya();
  for (const Durum& d : durumlar) {
    // Type 12 is created through gsdOgesiEkle, which returns the entity id directly. The other
    // types come from dugumEkle, which returns a node carrying the id.
    const VarlikId id =
        d.tip == 12 ? sahne.gsdOgesiEkle(12, "Egri", 0, {1, 1, 1}) : sahne.dugumEkle(d.tip)->varlik;
    std::vector<std::string> beklenen{"Konum", "Dönüş Z"};
    beklenen.insert(beklenen.end(), d.boyutlar.begin(), d.boyutlar.end());
    for (const char* s : {"Renk", "Görünür", "Saydamlık", "Hacim", "Alan"}) beklenen.push_back(s);
    const auto satirlar = nesneBul(w, id)->ozellikler(w);
    EXPECT_EQ(etiketler(satirlar), beklenen) << d.tip;
    EXPECT_STREQ(gorunumBul(w, id)->simge(), d.simge);
    EXPECT_TRUE(satir(satirlar, "Hacim").saltOkunur);
    // The setter itself is tested for being empty: a read-only row must carry no number setter, in
    // addition to having its flag set.
    EXPECT_FALSE(satir(satirlar, "Hacim").sayiAyarla);
  }
  EXPECT_EQ(gorunumBul(w, sahne.gsdOgesiEkle(13, "Y", 0, {1, 1, 1}))->agacTuru(), 6);
}

// A wire element's row carries the icon of its shape: point, line, circle, curve.
TEST_F(SahneTest, TelOgesininSimgesiSekleGore) {
  struct Durum {
    const char* ad;
    std::function<geometri::BrepGovde()> yap;
    const char* simge;
  };
  // The shapes are stored as functions, so each body is built inside the loop, where a failure is
  // reported under its case name.
  const Durum durumlar[] = {
      {"nokta",
       [] {
         return geometri::noktaOlustur({1, 2, 3});
       },
       "\u2022"},
      {"çizgi",
       [] {
         return geometri::cizgiOlustur({0, 0, 0}, {10, 0, 0});
       },
       "\u2571"},
      {"çember",
       [] {
         return geometri::cemberOlustur({0, 0, 0}, {0, 0, 1}, 5, 360);
       },
       "\u25EF"},
      {"spline",
       [] {
         return geometri::splineOlustur({{0, 0, 0}, {5, 3, 0}, {10, 0, 0}, {15, 4, 0}});
       },
       "\u223F"},
  };
  Dunya& w = cekirdek.dunya();
  for (const Durum& d : durumlar) {
    auto govde = std::make_shared<geometri::BrepGovde>(d.yap());
    ASSERT_TRUE(govde->gecerli()) << d.ad;
    // All four cases use the same node type, so only the body attached by gsdOgesiGuncelle can
    // make the icon differ.
    const VarlikId id = sahne.gsdOgesiEkle(dugum_tip::GsdEgri, d.ad, 0, {1, 1, 1});
    ASSERT_TRUE(sahne.gsdOgesiGuncelle(id, govde)) << d.ad;
    EXPECT_STREQ(gorunumBul(w, id)->simge(), d.simge) << d.ad;
  }
}

// The rows are fetched once and used after each change, which checks that their getters and
// setters work on the live node and not on a snapshot.
TEST_F(SahneTest, GeometriSatirYazicilari) {
  Dunya& w = cekirdek.dunya();
  const VarlikId k = kutuEkle();
  auto satirlar = nesneBul(w, k)->ozellikler(w);
  Dugum* d = sahne.dugum(k);
  // Starts from a tilt about X. If that tilt survived and were applied after the 90 degree turn,
  // x.y would fall below 1.
  d->donusum.donus = Quat<double>::eksenAci({1, 0, 0}, 1.0);
  satir(satirlar, "Dönüş Z").sayiAyarla(90);
  const Vec3<double> x = sahne.dugum(k)->donusum.donus.dondur(Vec3<double>{1, 0, 0});
  EXPECT_NEAR(x.y, 1.0, 1e-12);  // a pure rotation about Z
  // Placement and visibility edits must leave the dirty flag clear, while the size and colour
  // edits further down must set it.
  EXPECT_FALSE(sahne.dugum(k)->kirli);
  satir(satirlar, "Konum").vecAyarla({1, 2, 3});
  satir(satirlar, "Görünür").boolAyarla(false);
  EXPECT_FALSE(sahne.dugum(k)->kirli);
  // Opacity is clamped to 0.05..1: writing 0 stores 0.05, so the body never becomes fully
  // transparent through this row, and writing 2 stores 1.
  satir(satirlar, "Saydamlık").sayiAyarla(0);
  EXPECT_FLOAT_EQ(sahne.dugum(k)->saydamlik, 0.05f);
  satir(satirlar, "Saydamlık").sayiAyarla(2);
  EXPECT_FLOAT_EQ(sahne.dugum(k)->saydamlik, 1.0f);
  EXPECT_EQ(satir(satirlar, "Konum").vecAl(), (Vec3<float>{1, 2, 3}));
  satir(satirlar, "Yükseklik").sayiAyarla(5);
  EXPECT_TRUE(sahne.dugum(k)->kirli);
  EXPECT_FLOAT_EQ(sahne.dugum(k)->boyut[2], 5);
  // Cleared by hand, because the height edit has already set the flag and would hide whether the
  // colour edit sets it.
  sahne.dugum(k)->kirli = false;
  satir(satirlar, "Renk").vecAyarla({0, 1, 0});
  EXPECT_TRUE(sahne.dugum(k)->kirli);
  nesneBul(w, k)->adAyarla("");
  EXPECT_EQ(nesneBul(w, k)->ad(), "");
  // Rows kept past the entity's life read fallbacks and write nothing.
  sahne.sil(k);
  // The fallbacks differ by row: opacity reads as fully opaque, while visibility reads as false.
  EXPECT_DOUBLE_EQ(satir(satirlar, "Saydamlık").sayiAl(), 1.0);
  EXPECT_FALSE(satir(satirlar, "Görünür").boolAl());
  satir(satirlar, "Yükseklik").sayiAyarla(9);
}

TEST_F(SahneTest, GeometriOzetMetni) {
  Dunya& w = cekirdek.dunya();
  Dugum* d = sahne.dugumEkle(7);
  const VarlikId id = d->varlik;
  struct Durum {
    double hacim;
    uint32_t indeks;
    std::string beklenen;
  };
  // The unit changes between the first two cases: 2500 / 1000 gives 2.5 cm³, while 999.6 stays in
  // mm³ and only its text rounds to 1000. With zero volume the triangle count is shown instead, 36
  // / 3 = 12. Two indices make no whole triangle, so the text is empty.
  for (const Durum& c :
       {Durum{2500, 0, "2.5 cm³"}, Durum{999.6, 0, "1000 mm³"}, Durum{0, 36, "12 üçgen"}, Durum{0, 2, ""}}) {
    sahne.dugum(id)->hacim = c.hacim;
    sahne.dugum(id)->indeksSayisi = c.indeks;
    EXPECT_EQ(gorunumBul(w, id)->ozet(w), c.beklenen);
  }
  EXPECT_EQ(gorunumBul(w, id)->agacTuru(), 1);
  EXPECT_TRUE(gorunumBul(w, id)->renkGoster());
}

TEST_F(SahneTest, GrupSatirlariVeSimge) {
  Dunya& w = cekirdek.dunya();
  const VarlikId g = sahne.grupEkle("G", 0);
  // Without the visibility component the row must still read true, and writing false through it
  // must create the component, which the lookup below dereferences.
  w.depo<GorunurBilesen>().sil(g);
  auto satirlar = nesneBul(w, g)->ozellikler(w);
  EXPECT_EQ(etiketler(satirlar), (std::vector<std::string>{"Ad", "Görünür"}));
  EXPECT_TRUE(satir(satirlar, "Görünür").boolAl());
  satir(satirlar, "Görünür").boolAyarla(false);
  EXPECT_FALSE(w.bul<GorunurBilesen>(g)->gorunur);
  satir(satirlar, "Ad").metinAyarla("");
  EXPECT_EQ(nesneBul(w, g)->ad(), "");
  EXPECT_STREQ(gorunumBul(w, g)->simge(), "\u25A4");
  // An empty icon text counts as no icon, so the default glyph stays. The next add on the same
  // entity replaces this value.
  w.ekle<SimgeBilesen>(g, {""});
  EXPECT_STREQ(gorunumBul(w, g)->simge(), "\u25A4");
  w.ekle<SimgeBilesen>(g, {"\u2699"});
  EXPECT_STREQ(gorunumBul(w, g)->simge(), "\u2699");
  EXPECT_EQ(gorunumBul(w, g)->agacTuru(), 14);
  EXPECT_FALSE(gorunumBul(w, g)->renkGoster());
  EXPECT_STREQ(nesneBul(w, g)->tipAdi(), "Grup");
}

TEST_F(SahneTest, ReferansSatirlari) {
  Dunya& w = cekirdek.dunya();
  const VarlikId cd = sahne.cizgiDugumuEkle("Yol", 0, {1, 0, 0}, {}, SinirKutusu{});
  EXPECT_STREQ(nesneBul(w, cd)->tipAdi(), "Düzlem");
  EXPECT_STREQ(gorunumBul(w, cd)->simge(), "\u25F1");
  auto satirlar = nesneBul(w, cd)->ozellikler(w);
  EXPECT_EQ(etiketler(satirlar), (std::vector<std::string>{"Görünür", "Renk", "Boyut Katsayısı"}));
  EXPECT_EQ(satir(satirlar, "Renk").tur, OzellikTuru::Renk);
  // The size factor is clamped to 0.1..5, so 0 is stored as 0.1 and 10 as 5.
  satir(satirlar, "Boyut Katsayısı").sayiAyarla(0);
  EXPECT_FLOAT_EQ(sahne.dugum(cd)->boyutCarpani, 0.1f);
  satir(satirlar, "Boyut Katsayısı").sayiAyarla(10);
  EXPECT_FLOAT_EQ(sahne.dugum(cd)->boyutCarpani, 5.0f);
  satir(satirlar, "Renk").vecAyarla({0, 0, 1});
  // Unlike on a geometry node, a colour change here does not mark the node dirty.
  EXPECT_FALSE(sahne.dugum(cd)->kirli);
  EXPECT_EQ(gorunumBul(w, cd)->renk(), (Vec3<float>{0, 0, 1}));
  EXPECT_EQ(gorunumBul(w, cd)->agacTuru(), 4);
  const VarlikId eksen = sahne.referansEkle(9, "E", 0, REFERANS_RENGI, {}, {})->varlik;
  EXPECT_STREQ(nesneBul(w, eksen)->tipAdi(), "Eksen");
  EXPECT_STREQ(gorunumBul(w, eksen)->simge(), "\u22A5");
  sahne.varsayilanlariKur();
  EXPECT_STREQ(gorunumBul(w, sahne.eksenSistemi())->simge(), "\u271B");
}

TEST_F(SahneTest, SketchSatirlariOzetRozet) {
  Dunya& w = cekirdek.dunya();
  sahne.varsayilanlariKur();
  const VarlikId xy = sahne.anaDuzlemEkle(4);
  const VarlikId s = sahne.sketchEkle(xy);
  auto satirlar = nesneBul(w, s)->ozellikler(w);
  EXPECT_EQ(etiketler(satirlar), (std::vector<std::string>{"Düzlem", "Görünür"}));
  EXPECT_EQ(satir(satirlar, "Düzlem").metinAl(), "XY Düzlemi");
  EXPECT_TRUE(satir(satirlar, "Düzlem").saltOkunur);
  EXPECT_EQ(nesneBul(w, s)->bagimliliklar(), (std::vector<VarlikId>{xy}));
  GorunumSaglayici* g = gorunumBul(w, s);
  std::vector<ui::AgacRozeti> rozetler;
  g->rozetler(w, rozetler);
  EXPECT_TRUE(rozetler.empty());
  EXPECT_EQ(g->ozet(w), "");
  // This points at the sketch data the view provider reads, so edits made through it show up in
  // the next badge or summary without another lookup.
  eskiz::EskizVeri* e = eskizBul(w, s);
  e->daireEkle(0, 0, 1);  // never solved: shows the tick
  g->rozetler(w, rozetler);
  ASSERT_EQ(rozetler.size(), 1u);
  EXPECT_EQ(rozetler[0].metin, "\u2713");
  EXPECT_EQ(rozetler[0].renk, 0xFF6ED240u);
  // Drops the events raised during setup, so the comparison sees only what hesapla publishes.
  olaylar.clear();
  nesneBul(w, s)->hesapla(w, cekirdek.olaylar());
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Sketch", s}}));
  rozetler.clear();
  g->rozetler(w, rozetler);
  // A free circle has three unknowns, the two centre coordinates and the radius.
  EXPECT_EQ(rozetler.at(0).metin, "DOF 3");
  EXPECT_EQ(rozetler.at(0).renk, 0xFF3CB4FFu);
  // A sketch the solver did not settle cleanly names its status instead of a count, as the
  // sketcher panel does: the tree never says "DOF 2" beside a panel saying "Çelişkili".
  struct Durum {
    std::vector<double> yaricaplar;
    const char* rozet;
  };
  // One radius constraint leaves 3 - 1 = 2 degrees of freedom. Repeating the same radius is
  // redundant, and asking for radii 1 and 2 on one circle cannot be satisfied.
  for (const Durum& d : {Durum{{1}, "DOF 2"}, Durum{{1, 1}, "Aşırı belirli"}, Durum{{1, 2}, "Çelişkili"}}) {
    // Each case is built and solved in a fresh sketch and then assigned over the entity's data, so
    // no constraint carries over and the pointer e stays usable.
    eskiz::EskizVeri tek;
    const uint32_t daire = tek.daireEkle(0, 0, 1);
    for (double r : d.yaricaplar) tek.kisitEkle(eskiz::Yaricap, {daire}, r);
    tek.coz();
    *e = tek;
    // Emptied before each call so that index 0 holds the badge of the current case.
    rozetler.clear();
    g->rozetler(w, rozetler);
    EXPECT_EQ(rozetler.at(0).metin, d.rozet);
    // The view makes this a comparison of text; two plain char pointers would compare addresses.
    // Both problem states share one colour.
    if (std::string_view(d.rozet) != "DOF 2") {
      EXPECT_EQ(rozetler.at(0).renk, 0xFF505AEBu);
    }
  }
  *e = eskiz::EskizVeri();
  e->daireEkle(0, 0, 1);
  for (int i = 0; i < 3; ++i) e->noktaEkle(i, 0);
  // The summary only counts entries, so these constraints need not be solvable and coz is not
  // called. One circle and three points give 4 geometries.
  for (int i = 0; i < 6; ++i) e->kisitEkle(2, {1}, 0);
  EXPECT_EQ(g->ozet(w), "4 geo \u00B7 6 kısıt");
  nesneBul(w, s)->adAyarla("Taslak");
  EXPECT_EQ(sahne.dugum(s)->ad, "Taslak");
  EXPECT_EQ(g->agacTuru(), 2);
  EXPECT_STREQ(g->simge(), "\u2610");
}

// Pins what a view provider reports when no derived class overrides it, using a world with no
// entities.
TEST(GorunumSaglayiciTaban, VarsayilanDegerler) {
  GorunumSaglayici g(5);
  Dunya w;
  std::vector<ui::AgacRozeti> r;
  g.rozetler(w, r);
  EXPECT_TRUE(r.empty());
  EXPECT_STREQ(g.simge(), "\u25AA");
  EXPECT_TRUE(g.gorunur());
  EXPECT_FALSE(g.renkGoster());
  EXPECT_EQ(g.agacTuru(), 0);
  EXPECT_EQ(g.ozet(w), "");
}

TEST_F(SahneTest, SketchCekirdekYenidenHesabinda) {
  const VarlikId s = sahne.sketchEkle(0);
  eskizBul(cekirdek.dunya(), s)->noktaEkle(1, 1);
  // The sketch is put in the dirty set by hand; yenidenHesapla must solve it, publish its event
  // once and leave the set empty. The single free point then has 2 degrees of freedom.
  cekirdek.kirliVarliklar().insert(s);
  olaylar.clear();
  yenidenHesapla(cekirdek.kirliVarliklar(), cekirdek, cekirdek.olaylar());
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Sketch", s}}));
  EXPECT_EQ(eskizBul(cekirdek.dunya(), s)->dof(), 2);
  EXPECT_TRUE(cekirdek.kirliVarliklar().empty());
}

TEST(NesneYedekleri, BilesensizVarlik) {
  // Objects whose entity has none of their components read as the documented fallbacks.
  Dunya w;
  // The entity exists but carries no components, so every value below comes from a fallback path.
  const VarlikId id = w.olustur();
  const Vec3<float> gri{0.6f, 0.6f, 0.6f};

  GeometriNesnesi gn(id, &w);
  GeometriGorunum gg(id, &w);
  EXPECT_EQ(gn.ad(), "");
  EXPECT_TRUE(gn.ozellikler(w).empty());
  EXPECT_STREQ(gg.simge(), "\u25AA");
  EXPECT_EQ(gg.agacTuru(), 1);
  EXPECT_FALSE(gg.gorunur());
  EXPECT_EQ(gg.renk(), gri);
  EXPECT_EQ(gg.ozet(w), "");

  GrupNesnesi grn(id, &w);
  GrupGorunum grg(id, &w);
  const auto grupSatirlari = grn.ozellikler(w);
  ASSERT_EQ(grupSatirlari.size(), 2u);
  EXPECT_EQ(grupSatirlari[0].metinAl(), "");
  // A group without a visibility component counts as visible, whereas geometry, reference and
  // sketch objects without their node count as hidden.
  EXPECT_TRUE(grupSatirlari[1].boolAl());
  EXPECT_TRUE(grg.gorunur());
  EXPECT_STREQ(grg.simge(), "\u25A4");

  ReferansNesnesi rn(id, &w);
  ReferansGorunum rg(id, &w);
  EXPECT_STREQ(rn.tipAdi(), "Düzlem");
  EXPECT_EQ(rn.ad(), "");
  EXPECT_TRUE(rn.ozellikler(w).empty());
  EXPECT_STREQ(rg.simge(), "\u25F1");
  EXPECT_FALSE(rg.gorunur());
  EXPECT_EQ(rg.renk(), gri);
  EXPECT_EQ(rg.agacTuru(), 4);

  SketchNesnesi sn(id, &w, 77);
  SketchGorunum sg(id, &w);
  const auto sketchSatirlari = sn.ozellikler(w);
  ASSERT_EQ(sketchSatirlari.size(), 2u);
  EXPECT_EQ(sketchSatirlari[0].metinAl(), "");  // the support has no document object
  EXPECT_FALSE(sketchSatirlari[1].boolAl());
  EXPECT_FALSE(sg.gorunur());
  // The sketch view falls back to its own yellowish colour, not to the grey shared by the geometry
  // and reference views.
  EXPECT_EQ(sg.renk(), (Vec3<float>{0.9f, 0.9f, 0.35f}));
  EXPECT_EQ(sg.ozet(w), "");  // no sketch object on the entity
}
