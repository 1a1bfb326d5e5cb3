// zerka.sahne and zerka.secim against a headless scene, and the same work done directly.
#include <cmath>

#include "makro_test_ortak.h"
#include "zerka/belge/alan_secim.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/bilesenler.h"

namespace zerka::test {
namespace {

using Satirlar = std::vector<std::string>;

// What a scene holds, for comparing two scenes.
std::string sahneOzeti(Sahne& s, Cekirdek& c) {
  // The result is one text to compare: a line for each node, then the selection, then the undo
  // stack. Node ids, node order and selection order are all part of it, so two scenes match only
  // if they handed out the same ids in the same order.
  std::string o;
  char satir[256];
  for (const Dugum& d : s.dugumler()) {
    // Fixed decimals make the comparison tolerant: places that agree to three decimals and volumes
    // that agree to four give the same text, so tiny floating-point differences do not count.
    std::snprintf(satir, sizeof satir, "%u %s t%d k(%.3f %.3f %.3f) r(%.2f %.2f %.2f) v%d h%.4f\n", d.varlik,
                  d.ad.c_str(), d.tip, d.donusum.konum.x, d.donusum.konum.y, d.donusum.konum.z, d.renk.x,
                  d.renk.y, d.renk.z, d.gorunur ? 1 : 0, d.hacim);
    o += satir;
  }
  for (VarlikId v : s.seciliVarliklar()) o += "secili " + std::to_string(v) + "\n";
  // Size and cursor are both written, so the two histories must agree on their length and also on
  // how far undo and redo have moved in them.
  o += "yigin " + std::to_string(c.geriAlYigini().boyut()) + "/" + std::to_string(c.geriAlYigini().imlec());
  return o;
}

// The script and the direct commands must end in the same summary. Ids follow creation: box 1,
// cylinder 2, union 3, sphere 4, cone 5. Five steps are pushed; the first undo takes the cone, the
// second the sphere, and the redo brings the sphere back, so the union stays applied throughout.
TEST_F(MakroTest, SahneApiDogrudanKomutlarlaAyniSahne) {
  calistir(R"(
    local a = zerka.sahne.ekle('kutu')
    local b = zerka.sahne.ekle('silindir')
    zerka.sahne.konumAyarla(b, 1, 0, 1)
    zerka.sahne.renkAyarla(a, 1, 0, 0)
    zerka.secim.sec(a)
    zerka.secim.sec(b)
    r = zerka.sahne.boolean('birlesim')
    zerka.sahne.ekle('kure')
    local k = zerka.sahne.ekle('koni')
    zerka.sahne.gorunurAyarla(k)
    zerka.geriAl()
    zerka.geriAl()
    zerka.yinele()
  )");
  EXPECT_EQ(deger("r"), "3");

  Cekirdek c;
  Sahne s{nullptr, &c.dunya(), &c.olaylar()};
  c.islemUygula(std::make_unique<EkleIslem>(&s, dugum_tip::Kutu));
  c.islemUygula(std::make_unique<EkleIslem>(&s, dugum_tip::Silindir));
  // The setters push no undo step, so here the fields are written straight to the node. The
  // transform is also copied to the entity's component if it has one, which keeps the two in
  // agreement as the script's setter does.
  s.dugum(2)->donusum.konum = {1, 0, 1};
  if (auto* b = c.dunya().bul<DonusumBilesen>(2)) *b = s.dugum(2)->donusum;
  s.dugum(1)->renk = {1, 0, 0};
  s.sec({1, 0}, true);
  s.sec({2, 0}, true);
  c.islemUygula(std::make_unique<BooleanIslem>(&s, dugum_tip::Birlesim));
  c.islemUygula(std::make_unique<EkleIslem>(&s, dugum_tip::Kure));
  c.islemUygula(std::make_unique<EkleIslem>(&s, dugum_tip::Koni));
  // Hiding the cone is not a step of its own, so the first undo below removes the cone itself.
  s.dugum(5)->gorunur = false;
  c.geriAl();
  c.geriAl();
  c.yinele();
  EXPECT_EQ(sahneOzeti(sahne, cekirdek), sahneOzeti(s, c));
  EXPECT_NE(sahne.dugum(3), nullptr);
  // The default box is 2 x 2 x 2, volume 8. The cylinder moved to x = 1 sticks out of it, so a
  // real union must be larger than the box alone.
  EXPECT_GT(sahne.dugum(3)->hacim, 8.0);
}

// A script keeps ids in variables, so an entity brought back by redo, or by undoing its deletion,
// must answer to the id it had before.
TEST_F(MakroTest, EkleGeriAlYineleAyniKimlik) {
  calistir("a = zerka.sahne.ekle('kutu') b = zerka.sahne.ekle('kutu')");
  EXPECT_EQ(deger("a ~= b, math.type(b)"), "true\tinteger");
  const std::string b = deger("b");
  calistir("zerka.geriAl()");
  EXPECT_EQ(deger("zerka.sahne.ad(b)"), "nil");
  calistir("zerka.yinele()");
  EXPECT_EQ(deger("zerka.sahne.ad(b)"), "Kutu.2");
  // Type names are matched exactly, case included. A refused name pushes no step, which the
  // unchanged stack size of 2 confirms.
  EXPECT_EQ(deger("zerka.sahne.ekle('Kutu'), zerka.sahne.ekle('kup')"), "nil\tnil");
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), 2u);
  // The second deletion finds nothing and returns nil. It must not leave a step either, because
  // the single undo below has to bring the box back.
  EXPECT_EQ(deger("zerka.sahne.sil(b), zerka.sahne.sil(b), zerka.sahne.ad(b)"), "true\tnil\tnil");
  calistir("zerka.geriAl()");
  EXPECT_EQ(deger("zerka.sahne.ad(b)"), "Kutu.2");
}

// A boolean needs exactly two selected bodies, a known operation name and a non-empty result. Each
// case breaks one of these and must return nil with the undo stack as it was.
TEST_F(MakroTest, BooleanSecimSayisiVeBosSonuc) {
  calistir("a = zerka.sahne.ekle('kutu') b = zerka.sahne.ekle('kutu') c = zerka.sahne.ekle('kutu')");
  // The boxes are 2 wide, so centres at x = 0, 10 and 20 leave wide gaps: the first ends at 1 and
  // the second starts at 9.
  calistir("zerka.sahne.konumAyarla(b, 10, 0, 0) zerka.sahne.konumAyarla(c, 20, 0, 0)");
  const size_t yigin = cekirdek.geriAlYigini().boyut();
  struct Durum {
    const char* secim;
    const char* tur;
  };
  const Durum durumlar[] = {{"zerka.secim.sec(a)", "birlesim"},
                            {"zerka.secim.sec(a) zerka.secim.sec(b) zerka.secim.sec(c)", "birlesim"},
                            {"zerka.secim.sec(a) zerka.secim.sec(b)", "Birlesim"},
                            // Two bodies apart: their intersection is empty.
                            {"zerka.secim.sec(a) zerka.secim.sec(b)", "kesisim"}};
  for (const Durum& d : durumlar) {
    // Picking a selected body again takes it off, so picks left from the case before would spoil
    // this one without the clearing.
    calistir(std::string("zerka.secim.temizle() ") + d.secim);
    EXPECT_EQ(deger(std::string("zerka.sahne.boolean('") + d.tur + "')"), "nil") << d.secim << d.tur;
    EXPECT_EQ(cekirdek.geriAlYigini().boyut(), yigin) << d.secim << d.tur;
  }
  // After the empty intersection, an undo takes back the last real step and duplicates nothing.
  const size_t dugumSayisi = sahne.dugumler().size();
  // The last real step is the creation of the third box, as moving the boxes pushed nothing. Only
  // c disappears.
  calistir("zerka.geriAl()");
  EXPECT_EQ(sahne.dugumler().size(), dugumSayisi - 1);
  EXPECT_EQ(deger("zerka.sahne.ad(a), zerka.sahne.ad(b), zerka.sahne.ad(c)"), "Kutu.1\tKutu.2\tnil");
}

TEST_F(MakroTest, OzellikAyarlayicilari) {
  std::vector<std::string> olaylar;
  auto& o = cekirdek.olaylar();
  o.abone<DonusumDegisti>([&](const DonusumDegisti& e) { olaylar.push_back("donusum " + std::to_string(e.varlik)); });
  o.abone<RenkDegisti>([&](const RenkDegisti& e) { olaylar.push_back("renk " + std::to_string(e.varlik)); });
  o.abone<GorunurlukDegisti>([&](const GorunurlukDegisti& e) {
    olaylar.push_back("gorunur " + std::to_string(e.varlik) + (e.gorunur ? " 1" : " 0"));
  });
  calistir("a = zerka.sahne.ekle('kutu')");
  // Drops whatever creating the box published, so that the list compared later holds the setters'
  // events alone.
  olaylar.clear();
  // The node's components are mirrored; a setter never adds one.
  cekirdek.dunya().ekle<AdBilesen>(1, AdBilesen{"eski"});
  cekirdek.dunya().ekle<DonusumBilesen>(1, DonusumBilesen{});
  cekirdek.dunya().ekle<RenkBilesen>(1, RenkBilesen{});
  cekirdek.dunya().ekle<GorunurBilesen>(1, GorunurBilesen{});

  EXPECT_EQ(deger("zerka.sahne.adAyarla(a, 'Yeni'), zerka.sahne.ad(a)"), "true\tYeni");
  EXPECT_EQ(cekirdek.dunya().bul<AdBilesen>(1)->ad, "Yeni");
  EXPECT_EQ(deger("zerka.sahne.konumAyarla(a, 1.5, -2, 3)"), "true");
  EXPECT_EQ(deger("zerka.sahne.konum(a)"), "1.5\t-2.0\t3.0");
  EXPECT_EQ(cekirdek.dunya().bul<DonusumBilesen>(1)->konum.x, 1.5);
  EXPECT_EQ(deger("zerka.sahne.renkAyarla(a, 2, 0.5, 0)"), "true");
  EXPECT_EQ(sahne.dugum(1)->renk, (Vec3<float>{2.0f, 0.5f, 0.0f}));  // not clamped
  // A left-out argument is nil, which is false in Lua, so this call hides the node.
  EXPECT_EQ(deger("zerka.sahne.gorunurAyarla(a)"), "true");
  EXPECT_FALSE(sahne.dugum(1)->gorunur);
  EXPECT_FALSE(cekirdek.dunya().bul<GorunurBilesen>(1)->gorunur);
  EXPECT_EQ(cekirdek.dunya().bul<RenkBilesen>(1)->renk, (Vec3<float>{2.0f, 0.5f, 0.0f}));
  EXPECT_EQ(deger("zerka.sahne.gorunurAyarla(a, 0)"), "true");  // Lua truth: 0 is true
  EXPECT_TRUE(sahne.dugum(1)->gorunur);
  EXPECT_EQ(olaylar, (std::vector<std::string>{"donusum 1", "renk 1", "gorunur 1 0", "gorunur 1 1"}));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), 1u);  // setters leave no undo entry
  calistir("b = zerka.sahne.ekle('kure') zerka.sahne.konumAyarla(b, 1, 1, 1) zerka.sahne.renkAyarla(b, 1, 1, 1)");
  EXPECT_EQ(cekirdek.dunya().bul<DonusumBilesen>(2), nullptr);
  EXPECT_EQ(cekirdek.dunya().bul<RenkBilesen>(2), nullptr);
  olaylar.clear();

  // A missing node returns nil before the other arguments are read.
  EXPECT_EQ(deger("zerka.sahne.konumAyarla(99, 'x'), zerka.sahne.renkAyarla(99), zerka.sahne.adAyarla(99)"),
            "nil\tnil\tnil");
  // Counting the results tells a single nil from three, which a plain comparison with nil would
  // not.
  EXPECT_EQ(deger("select('#', zerka.sahne.konum(99))"), "1");
  const Satirlar s = calistir("zerka.sahne.konumAyarla(a, 'x', 0, 0)", false);
  EXPECT_EQ(s, (Satirlar{"HATA: makro:1: bad argument #2 to 'konumAyarla' (number expected, got string)"}));
  EXPECT_EQ(calistir("zerka.sahne.ad(1.5)", false),
            (Satirlar{"HATA: makro:1: bad argument #1 to 'ad' (number has no integer representation)"}));
}

TEST_F(MakroTest, ParametreAyarlaGeometriyiYeniler) {
  calistir("a = zerka.sahne.ekle('kutu')");
  const double hacim = sahne.dugum(1)->hacim;
  // Sizes left out keep their values, so with none given the rebuilt box has the same volume.
  EXPECT_EQ(deger("zerka.sahne.parametreAyarla(a)"), "true");
  EXPECT_NEAR(sahne.dugum(1)->hacim, hacim, 1e-9);
  EXPECT_EQ(deger("zerka.sahne.parametreAyarla(a, 4)"), "true");
  const Dugum* d = sahne.dugum(1);
  EXPECT_FLOAT_EQ(d->boyut[0], 4.0f);
  EXPECT_FLOAT_EQ(d->boyut[1], 2.0f);
  EXPECT_FLOAT_EQ(d->boyut[2], 2.0f);
  // Only the first size changed, so the volume is 4 x 2 x 2 = 16.
  EXPECT_NEAR(d->hacim, 16.0, 1e-6);
  // The missing node is noticed before 'x' is read as a number; otherwise this would be an
  // argument error and not nil.
  EXPECT_EQ(deger("zerka.sahne.parametreAyarla(42, 'x')"), "nil");
}

TEST_F(MakroTest, SecimVeKip) {
  calistir("a = zerka.sahne.ekle('kutu') b = zerka.sahne.ekle('kutu')");
  calistir("zerka.secim.temizle()");
  // The second pick of the same body undoes the first, yet both calls return true: the result says
  // the node exists, not that it is now selected.
  EXPECT_EQ(deger("zerka.secim.sec(a), zerka.secim.sec(a), #zerka.secim.secililer()"), "true\ttrue\t0");
  EXPECT_EQ(deger("zerka.secim.sec(99)"), "nil");
  calistir("zerka.secim.sec(b, 3) zerka.secim.sec(b) zerka.secim.sec(a)");
  // A face pick and a whole-body pick (index 0) of one entity are separate entries, kept in
  // picking order. The list of ids below names that entity once, giving 2,1 for three entries.
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{2, 3}, {2, 0}, {1, 0}}));
  EXPECT_EQ(deger("table.concat(zerka.secim.secililer(), ',')"), "2,1");

  calistir("zerka.secim.kip('govde')");
  EXPECT_EQ(sahne.secim().size(), 3u);
  EXPECT_EQ(deger("zerka.secim.kip('yuz')"), "true");
  EXPECT_TRUE(sahne.secim().empty());
  // Changing the mode emptied the selection above, while asking again for the mode already on
  // leaves it alone.
  calistir("zerka.secim.sec(a, 1) zerka.secim.kip('yuz')");
  EXPECT_EQ(sahne.secim().size(), 1u);
  EXPECT_EQ(sahne.kip(), secim_kipi::Yuz);
  EXPECT_EQ(deger("zerka.secim.kip('Yuz')"), "nil");
}

TEST_F(MakroTest, AlanSecimKipi) {
  EXPECT_EQ(deger("zerka.sahne.alanSec('poligon')"), "nil");  // no tool yet
  AlanSecimAraci arac(&sahne, &cekirdek.olaylar());
  motor.alanSecimAraciAyarla(&arac);
  struct Durum {
    const char* arguman;
    const char* ad;
    int kip;
  };
  // Numbers outside the modes and unknown names fall back to mode 0. Text is looked up only as a
  // name, so '2' gives mode 0 and not the polygon that the number 2 stands for.
  const Durum durumlar[] = {{"7", "Dikdörtgen (İçinde)", 0},   {"-1", "Dikdörtgen (İçinde)", 0},
                            {"3", "Fırça İzi", 3},              {"'kesen'", "Kesen Dikdörtgen", 1},
                            {"'poligon'", "Poligon", 2},        {"'firca'", "Fırça İzi", 3},
                            {"'disicinde'", "Dışında (İçinde)", 4}, {"'diskesen'", "Dışında Kesen", 5},
                            {"'2'", "Dikdörtgen (İçinde)", 0}, {"'Poligon'", "Dikdörtgen (İçinde)", 0}};
  for (const Durum& d : durumlar) {
    // A value none of the cases expects, so that a result of 0 proves the call wrote the mode.
    arac.kip = 9;
    EXPECT_EQ(deger(std::string("zerka.sahne.alanSec(") + d.arguman + ")"), d.ad) << d.arguman;
    EXPECT_EQ(arac.kip, d.kip) << d.arguman;
  }
  EXPECT_EQ(calistir("zerka.sahne.alanSec(2.5)", false),
            (Satirlar{"HATA: makro:1: bad argument #1 to 'alanSec' (number has no integer representation)"}));
}

TEST_F(MakroTest, DugumlerVeStepAlisverisi) {
  sahne.varsayilanlariKur();
  EXPECT_EQ(deger("#zerka.sahne.dugumler(), zerka.sahne.dugumler()[1] == " +
                  std::to_string(sahne.eksenSistemi())),
            "1\ttrue");
  const std::string yol = (klasor / "govde.step").string();
  // The default scene holds only the axis system, which has no body, so the export reports false
  // until the box is added.
  EXPECT_EQ(deger("zerka.sahne.stepDisaAktar('" + yol + "')"), "false");  // no body to write
  calistir("zerka.sahne.ekle('kutu')");
  EXPECT_EQ(deger("zerka.sahne.stepDisaAktar('" + yol + "', false)"), "true");
  const size_t yigin = cekirdek.geriAlYigini().boyut();
  EXPECT_EQ(deger("zerka.sahne.stepIceAktar('" + yol + "')"), "1");
  EXPECT_EQ(deger("zerka.sahne.stepIceAktar('" + (klasor / "yok.step").string() + "')"), "0");
  // Neither the import that brought in one body nor the one that found no file pushes an undo
  // step.
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), yigin);
}

}  // namespace
}  // namespace zerka::test
