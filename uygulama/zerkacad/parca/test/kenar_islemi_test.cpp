// Fillets and chamfers on feature bodies: recorded on the feature, applied again after every
// rebuild on the edges found by their signatures, listed as failed where those are gone, and kept
// through undo and the document file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "parca_test_ortak.h"
#include "zerka/geometri/degisim.h"
#include "zerka/geometri/sorgu.h"
#include "zerka/parca/feature_islemleri.h"

namespace zerka::test {
namespace {

// Centroid of the strip a fillet of radius r cuts off a right-angled corner, from the corner.
double seritAgirlikMerkezi(double r) { return r * (10 - 3 * PI_D) / (3 * (4 - PI_D)); }
double seritAlani(double r) { return r * r * (1 - PI_D / 4); }

class KenarIslemi : public ParcaTest {
 protected:
  // The first edge of the feature's body that passes the test.
  int kenar(VarlikId feature, const std::function<bool(const geometri::KenarBilgisi&)>& uyar) {
    const geometri::BrepGovde& g = *sonucDugumu(feature)->govde;
    for (int i = 1; i <= g.altSekilSayisi(TopAbs_EDGE); ++i) {
      geometri::KenarBilgisi k;
      if (g.kenarBilgisi(i, k) && uyar(k)) return i;
    }
    return 0;
  }
  int yuzSayisi(VarlikId feature) { return geometri::topolojiRaporu(*sonucDugumu(feature)->govde).yuzSayisi; }
  static bool yakin(double a, double b) { return std::abs(a - b) < 1e-6; }

  // A 20 x 10 block of height h with a pocket (6, 3)-(14, 7) cut 4 deep into its bottom.
  std::pair<VarlikId, VarlikId> cepliBlok(double h) {
    const VarlikId pad = blok(0, 0, 20, 10, h);
    const VarlikId cep = sistem.featureEkle("pocket", dikdortgenSketch(6, 3, 14, 7), sonuc(pad));
    sistem.parametreAyarla(cep, "derinlik", 4);
    return {pad, cep};
  }
  // Applies and records the operation as the fillet and chamfer pop-up does.
  bool uygula(VarlikId feature, bool yuvarlat, double deger, int numara) {
    std::vector<parca::KenarIslemKaydi> once = sistem.featureBul(feature)->kenarIslemleri();
    if (!sistem.kenarIslemiEkle(feature, yuvarlat, deger, {numara})) return false;
    cekirdek.islemUygula(std::make_unique<parca::KenarIslemleriIslem>(
        &sistem, yuvarlat,
        std::vector<parca::KenarIslemleriIslem::Degisim>{
            {feature, std::move(once), sistem.featureBul(feature)->kenarIslemleri()}}));
    return true;
  }
};

TEST_F(KenarIslemi, FilletVePahPadYenidenKurulunca) {
  struct Durum {
    const char* ad;
    bool yuvarlat;
    double deger;
    std::function<bool(const geometri::KenarBilgisi&)> kenar;
    std::function<double(double)> hacim;  // by the pad's height
  };
  const Durum tablo[] = {
      {"dik köşeye R2", true, 2.0,
       [](const auto& k) {
         return k.dogru && yakin(std::abs(k.yon.z), 1) && yakin(k.orta.x, 20) && yakin(k.orta.y, 10);
       },
       [](double h) { return 200 * h - 128 - seritAlani(2) * h; }},
      {"üst uzun kenara pah 1", false, 1.0,
       [](const auto& k) {
         return k.dogru && yakin(std::abs(k.yon.x), 1) && yakin(k.orta.y, 10) && k.orta.z > 1;
       },
       [](double h) { return 200 * h - 128 - 0.5 * 20; }},
  };
  for (const Durum& d : tablo) {
    const auto [pad, cep] = cepliBlok(10);
    const int n = kenar(cep, d.kenar);
    ASSERT_NE(n, 0) << d.ad;
    ASSERT_TRUE(uygula(cep, d.yuvarlat, d.deger, n)) << d.ad;
    EXPECT_NEAR(hacim(cep), d.hacim(10), 1e-6) << d.ad;
    EXPECT_EQ(yuzSayisi(cep), 12) << d.ad;
    for (const double h : {14.0, 7.0}) {
      sistem.parametreAyarla(pad, "uzunluk", h);
      EXPECT_NEAR(hacim(cep), d.hacim(h), 1e-6) << d.ad << " h " << h;
      EXPECT_EQ(yuzSayisi(cep), 12) << d.ad << " h " << h;
      EXPECT_EQ(sistem.featureBul(cep)->kenarIslemleri().at(0).hata, "") << d.ad;
    }
    sistem.featureSil(cep);
    sistem.featureSil(pad);
  }
}

TEST_F(KenarIslemi, BulunamayanKenarBasarisizListelenirVeGeriGelir) {
  const auto [pad, cep] = cepliBlok(10);
  // The pocket's floor edge along x at y 3: concave, between the floor and a wall.
  const int n = kenar(cep, [](const auto& k) {
    return k.dogru && yakin(std::abs(k.yon.x), 1) && yakin(k.orta.y, 3) && yakin(k.orta.z, 4);
  });
  ASSERT_NE(n, 0);
  ASSERT_TRUE(uygula(cep, true, 1.0, n));
  const double dolgulu = 2000 - 128 + seritAlani(1) * 8;  // a concave fillet adds material
  EXPECT_NEAR(hacim(cep), dolgulu, 1e-6);
  const GorunumSaglayici* gorunum = gorunumBul(cekirdek.dunya(), cep);
  ASSERT_NE(gorunum, nullptr);
  EXPECT_EQ(gorunum->durum(), 0);

  // Cut through, the pocket has no floor: the fillet stays listed, failed with its reason, and the
  // body is the through pocket without it.
  sistem.parametreDuzenle(cep, "derinlik", 12);
  const parca::Feature* f = sistem.featureBul(cep);
  EXPECT_EQ(f->hata(), "");
  ASSERT_EQ(f->kenarIslemleri().size(), 1u);
  EXPECT_EQ(f->kenarIslemleri()[0].hata, "Kenarlar yeni gövdede bulunamadı (0/1)");
  EXPECT_NEAR(hacim(cep), 2000 - 8 * 4 * 10, 1e-6);
  EXPECT_EQ(yuzSayisi(cep), 10);
  EXPECT_EQ(gorunum->durum(), 3);
  EXPECT_EQ(parca::kenarIslemHatalari(*f), "Kenar Yuvarlat R1: Kenarlar yeni gövdede bulunamadı (0/1)");
  std::vector<ui::AgacRozeti> rozetler;
  gorunum->rozetler(cekirdek.dunya(), rozetler);
  ASSERT_EQ(rozetler.size(), 1u);
  EXPECT_EQ(rozetler[0].metin, "\u26A0 R1");

  // Undoing the depth brings the floor back, and the fillet with it.
  cekirdek.geriAl();
  EXPECT_EQ(sistem.featureBul(cep)->kenarIslemleri()[0].hata, "");
  EXPECT_NEAR(hacim(cep), dolgulu, 1e-6);
  EXPECT_EQ(gorunum->durum(), 0);
  cekirdek.yinele();
  EXPECT_EQ(gorunum->durum(), 3);
}

TEST_F(KenarIslemi, SilinenFeatureGeriGelinceFilletiIleGelir) {
  const auto [pad, cep] = cepliBlok(10);
  ASSERT_TRUE(uygula(cep, true, 2.0, kenar(cep, [](const auto& k) {
                       return k.dogru && yakin(std::abs(k.yon.z), 1) && yakin(k.orta.x, 20) &&
                              yakin(k.orta.y, 10);
                     })));
  const double v = hacim(cep);
  cekirdek.islemUygula(std::make_unique<parca::FeatureSilIslem>(&sistem, cep));
  EXPECT_EQ(sistem.featureBul(cep), nullptr);
  cekirdek.geriAl();
  ASSERT_NE(sistem.featureBul(cep), nullptr);
  EXPECT_EQ(sistem.featureBul(cep)->kenarIslemleri().size(), 1u);
  EXPECT_NEAR(hacim(cep), v, 1e-6);
}

// The file: the saved bodies come back as they were (a pad of a circle is not rebuilt on open,
// which would drop its fillet), with the records that re-apply them and their failures; a file
// without the records opens too.
TEST_F(KenarIslemi, BelgeKayitliGovdeleriVeKayitlariGeriVerir) {
  const VarlikId pad = sistem.featureEkle("pad", daireSketch(0, 0, 5, sahne.anaDuzlemEkle(4)), VARLIK_YOK);
  sistem.parametreAyarla(pad, "uzunluk", 10);
  const int ust = kenar(pad, [](const auto& k) { return k.cember && yakin(k.merkez.z, 10); });
  ASSERT_NE(ust, 0);
  ASSERT_TRUE(uygula(pad, true, 1.0, ust));
  // Pappus: the strip turned about the axis at its centroid's radius.
  auto beklenen = [](double h) {
    return PI_D * 25 * h - 2 * PI_D * (5 - seritAgirlikMerkezi(1)) * seritAlani(1);
  };
  EXPECT_NEAR(hacim(pad), beklenen(10), 1e-6);
  const auto [pad2, cep] = cepliBlok(10);
  ASSERT_TRUE(uygula(cep, false, 0.5, kenar(cep, [](const auto& k) {
                       return k.dogru && yakin(std::abs(k.yon.x), 1) && yakin(k.orta.y, 3) &&
                              yakin(k.orta.z, 4);
                     })));
  sistem.parametreAyarla(cep, "derinlik", 12);  // its chamfer fails
  ASSERT_NE(sistem.featureBul(cep)->kenarIslemleri()[0].hata, "");
  const double vPad = hacim(pad), vCep = hacim(cep);
  const int yPad = yuzSayisi(pad);

  for (const bool kayitli : {true, false}) {
    AcilanBelge a;
    ASSERT_TRUE(a.ac(sahne, !kayitli)) << a.hata;
    Sahne& s2 = a.sahne;
    parca::PartDesignSistemi& p2 = a.sistem;
    ASSERT_EQ(p2.featurelar().size(), 3u);
    const parca::Feature* yeniPad = p2.featureBul(p2.featurelar()[0]);
    const parca::Feature* yeniCep = p2.featureBul(p2.featurelar()[2]);
    const geometri::BrepGovde& g = *s2.dugum(yeniPad->sonuc())->govde;
    EXPECT_NEAR(g.hacim(), vPad, 1e-9) << kayitli;
    EXPECT_EQ(geometri::topolojiRaporu(g).yuzSayisi, yPad) << kayitli;
    EXPECT_NEAR(s2.dugum(yeniCep->sonuc())->govde->hacim(), vCep, 1e-9) << kayitli;
    if (!kayitli) {
      EXPECT_TRUE(yeniPad->kenarIslemleri().empty());
      continue;
    }
    ASSERT_EQ(yeniCep->kenarIslemleri().size(), 1u);
    EXPECT_EQ(yeniCep->kenarIslemleri()[0].hata, sistem.featureBul(cep)->kenarIslemleri()[0].hata);
    EXPECT_EQ(gorunumBul(a.cekirdek.dunya(), yeniCep->varlik())->durum(), 3);
    // The next rebuild finds the circle again on the taller pad.
    p2.parametreAyarla(yeniPad->varlik(), "uzunluk", 12);
    EXPECT_EQ(yeniPad->kenarIslemleri().at(0).hata, "");
    EXPECT_NEAR(s2.dugum(yeniPad->sonuc())->govde->hacim(), beklenen(12), 1e-6);
  }
}

// A chain pad -> pocket -> hole with a fillet kept on the hole. The pocket fails when the pad is
// made too narrow for it, the pad fails when its length is 0; each is then mended. At every step
// the bodies, the failure rows and the exported volume follow the features as they are now.
TEST_F(KenarIslemi, BasarisizFeatureSonrakileriEskiGovdedeBirakmaz) {
  const VarlikId genis = dikdortgenSketch(0, 0, 40, 20);
  const VarlikId dar = dikdortgenSketch(0, 0, 20, 20);
  const VarlikId pad = sistem.featureEkle("pad", genis, VARLIK_YOK);
  sistem.parametreAyarla(pad, "uzunluk", 10);
  const VarlikId cep =
      sistem.featureEkle("pocket", daireSketch(31, 10, 4, sahne.anaDuzlemEkle(4)), sonuc(pad));
  sistem.parametreAyarla(cep, "derinlik", 10);
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(cep));
  for (const auto& [k, v] : std::vector<std::pair<const char*, double>>{
           {"konumX", 10}, {"konumY", 10}, {"konumZ", 10}, {"eksenZ", -1}, {"cap", 5}, {"derinlik", 10}})
    sistem.parametreAyarla(delik, k, v);
  const int kose = kenar(delik, [](const auto& k) {
    return k.dogru && yakin(std::abs(k.yon.z), 1) && yakin(k.orta.x, 0) && yakin(k.orta.y, 0);
  });
  ASSERT_NE(kose, 0);
  ASSERT_TRUE(uygula(delik, true, 2, kose));

  // By hand: the block, less the through pocket (r 4), the hole (d 5) and the R2 corner strip.
  const double serit = seritAlani(2) * 10;
  const double tam = 40 * 20 * 10 - daireAlani(4) * 10 - daireAlani(2.5) * 10 - serit;
  const double cepsiz = 20 * 20 * 10 - daireAlani(2.5) * 10 - serit;
  auto disaAktarilan = [&] {
    const std::string yol =
        (std::filesystem::temp_directory_path() / ("zincir_" + std::to_string(::getpid()) + ".step"))
            .string();
    if (!sahne.disaAktar(yol, false)) return -1.0;
    double v = 0;
    for (const geometri::RenkliGovde& g : geometri::stepOku(yol, {})) v += g.govde.hacim();
    std::filesystem::remove(yol);
    return v;
  };
  auto durum = [&](VarlikId f) { return gorunumBul<GorunumSaglayici>(cekirdek.dunya(), f)->durum(); };
  const std::string cepKaldirmadi = "Kesme gövdeden malzeme kaldırmadı (yönü ve konumu kontrol edin)";
  auto pencereden = [&](VarlikId f, VarlikId sketch, double uzunluk) {
    sistem.baglantilariAyarla(f, sketch, VARLIK_YOK);
    parca::ParametreHaritasi p = sistem.featureBul(f)->parametreler();
    p["uzunluk"] = uzunluk;
    sistem.parametreleriAyarla(f, p);
  };
  struct Adim {
    const char* ad;
    VarlikId sketch;
    double uzunluk;
    std::string padHata, cepHata, delikHata;
    double delikHacmi;  // 0: the hole's node has no body
    std::vector<std::string> basarisizlar;
  };
  const Adim adimlar[] = {
      {"hepsi kurulu", genis, 10, "", "", "", tam, {}},
      {"cep gövdeye değmiyor", dar, 10, "", cepKaldirmadi, "", cepsiz, {"Pocket (Cep)"}},
      {"cep onarıldı", genis, 10, "", "", "", tam, {}},
      {"pad kurulamıyor",
       genis,
       0,
       "Uzunluk/derinlik pozitif olmalı",
       "Bağlı olduğu feature başarısız: Pad (Kabartma)",
       "Bağlı olduğu feature başarısız: Pocket (Cep)",
       0,
       {"Pad (Kabartma)", "Pocket (Cep)", "Hole (Delik)"}},
      {"pad onarıldı", genis, 10, "", "", "", tam, {}},
  };
  for (const Adim& a : adimlar) {
    if (a.sketch != sistem.featureBul(pad)->sketch() ||
        a.uzunluk != sistem.featureBul(pad)->parametre("uzunluk", 0))
      pencereden(pad, a.sketch, a.uzunluk);
    EXPECT_EQ(hata(pad), a.padHata) << a.ad;
    EXPECT_EQ(hata(cep), a.cepHata) << a.ad;
    EXPECT_EQ(hata(delik), a.delikHata) << a.ad;
    EXPECT_EQ(durum(pad), a.padHata.empty() ? 0 : 3) << a.ad;
    EXPECT_EQ(durum(cep), a.cepHata.empty() ? 0 : 3) << a.ad;
    EXPECT_EQ(durum(delik), a.delikHata.empty() ? 0 : 3) << a.ad;
    EXPECT_NEAR(hacim(delik), a.delikHacmi, 1e-3) << a.ad;
    EXPECT_EQ(sistem.basarisizOncekiler(sonuc(delik)), a.basarisizlar) << a.ad;
    if (a.delikHacmi > 0) {
      EXPECT_TRUE(sistem.featureBul(delik)->kenarIslemleri()[0].hata.empty()) << a.ad;
      EXPECT_EQ(gorunurGovdeSayisi(), 1) << a.ad << ": the hole's body alone stands for the part";
      EXPECT_NEAR(disaAktarilan(), a.delikHacmi, 1e-2) << a.ad;
    } else {
      EXPECT_EQ(gorunurGovdeSayisi(), 0) << a.ad << ": no body from before the failure is shown";
      EXPECT_LT(disaAktarilan(), 0) << a.ad << ": nothing is left to export";
    }
  }
}

// The bracket: a plate with a round pocket, a hole 11 mm from it and an R1 fillet on the pocket's
// rim, kept on the hole's body. The pocket fails: its rim is gone and the fillet says so; the
// hole's rim, a like edge within half the plate, is not taken for it. The pocket mended, the
// fillet is back on its rim. The edge's size goes through the document file.
TEST_F(KenarIslemi, KaybolanKenarinFilletiBaskaKenaraGecmez) {
  const VarlikId pad = blok(0, 0, 40, 20, 10);
  const VarlikId cep =
      sistem.featureEkle("pocket", daireSketch(31, 10, 4, sahne.anaDuzlemEkle(4)), sonuc(pad));
  sistem.parametreAyarla(cep, "derinlik", 10);
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(cep));
  for (const auto& [k, v] : std::vector<std::pair<const char*, double>>{
           {"konumX", 20}, {"konumY", 10}, {"konumZ", 10}, {"eksenZ", -1}, {"cap", 5}, {"derinlik", 10}})
    sistem.parametreAyarla(delik, k, v);
  ASSERT_EQ(hata(delik), "");
  const int kenarNo = kenar(delik, [](const auto& k) {
    return k.cember && yakin(k.yaricap, 4) && yakin(k.merkez.x, 31) && yakin(k.merkez.z, 10);
  });
  ASSERT_NE(kenarNo, 0);
  ASSERT_TRUE(uygula(delik, true, 1, kenarNo));
  const parca::Feature* f = sistem.featureBul(delik);
  ASSERT_EQ(f->kenarIslemleri().at(0).izler.size(), 1u);
  EXPECT_NEAR(f->kenarIslemleri()[0].izler[0].boyut, 4, 1e-9);
  // By hand: the plate less the pocket and the hole, and the strip the fillet takes off the rim,
  // turned about the pocket's axis at its centroid (Pappus).
  const double delikli = 8000 - daireAlani(2.5) * 10;
  const double tam = delikli - daireAlani(4) * 10 - 2 * PI_D * (4 + seritAgirlikMerkezi(1)) * seritAlani(1);
  EXPECT_NEAR(hacim(delik), tam, 1e-6);

  const GorunumSaglayici* gorunum = gorunumBul(cekirdek.dunya(), delik);
  sistem.parametreDuzenle(cep, "derinlik", 0);
  EXPECT_EQ(hata(cep), "Uzunluk/derinlik pozitif olmalı");
  EXPECT_EQ(hata(delik), "");
  EXPECT_EQ(f->kenarIslemleri()[0].hata, "Kenarlar yeni gövdede bulunamadı (0/1)");
  EXPECT_EQ(gorunum->durum(), 3);
  EXPECT_NEAR(hacim(delik), delikli, 1e-6) << "the hole's rim is not rounded instead";

  cekirdek.geriAl();
  EXPECT_EQ(hata(cep), "");
  EXPECT_EQ(f->kenarIslemleri()[0].hata, "");
  EXPECT_EQ(gorunum->durum(), 0);
  EXPECT_NEAR(hacim(delik), tam, 1e-6);

  for (const bool kayitli : {true, false}) {
    AcilanBelge a;
    ASSERT_TRUE(a.ac(sahne, !kayitli)) << a.hata;
    const parca::Feature* yeni = a.sistem.featureBul(a.sistem.featurelar().at(2));
    if (!kayitli) {
      EXPECT_TRUE(yeni->kenarIslemleri().empty());
      continue;
    }
    ASSERT_EQ(yeni->kenarIslemleri().size(), 1u);
    EXPECT_NEAR(yeni->kenarIslemleri()[0].izler.at(0).boyut, 4, 1e-9);
  }
}

// A plate with three holes, each kept fillet or chamfer on the body it was made on: R2 on a corner
// and C0.5 on its own rim kept on the second hole, R1 on another corner on the third. The second
// hole moved off the plate fails; the third is rebuilt on the first hole's body, and the second's
// corner fillet stays on that body while its chamfer, whose rim is gone, is listed failed. Moved
// back, everything is as it was. A pad that fails marks its kept fillet too: nothing stays out of
// the body without a warning.
TEST_F(KenarIslemi, BasarisizDeligiIzleyenlerSonGecerliGovdedeKurulur) {
  const VarlikId pad = blok(0, 0, 60, 20, 10);
  auto delikAc = [&](VarlikId hedef, double x) {
    const VarlikId d = sistem.featureEkle("hole", VARLIK_YOK, hedef);
    for (const auto& [k, v] : std::vector<std::pair<const char*, double>>{
             {"konumX", x}, {"konumY", 10}, {"konumZ", 10}, {"eksenZ", -1}, {"cap", 5}, {"derinlik", 10}})
      sistem.parametreAyarla(d, k, v);
    return d;
  };
  const VarlikId d1 = delikAc(sonuc(pad), 10);
  const VarlikId d2 = delikAc(sonuc(d1), 30);
  const VarlikId d3 = delikAc(sonuc(d2), 50);
  ASSERT_EQ(hata(d3), "");
  auto dikKose = [&](double x, double y) {
    return [x, y](const geometri::KenarBilgisi& k) {
      return k.dogru && yakin(std::abs(k.yon.z), 1) && yakin(k.orta.x, x) && yakin(k.orta.y, y);
    };
  };
  ASSERT_TRUE(uygula(d2, true, 2, kenar(d2, dikKose(0, 0))));
  ASSERT_TRUE(uygula(d2, false, 0.5, kenar(d2, [](const auto& k) {
                       return k.cember && yakin(k.merkez.x, 30) && yakin(k.merkez.z, 10);
                     })));
  ASSERT_TRUE(uygula(d3, true, 1, kenar(d3, dikKose(60, 20))));
  // By hand: the plate, less three holes, the two corner strips and, for the chamfer, the ring it
  // takes off the rim (a 0.5 x 0.5 triangle turned about the hole's axis at its centroid).
  const double delik = daireAlani(2.5) * 10;
  const double koseler = (seritAlani(2) + seritAlani(1)) * 10;
  const double pah = 2 * PI_D * (2.5 + 0.5 / 3) * 0.125;
  const double tam = 12000 - 3 * delik - koseler - pah;
  const double ikincisiz = 12000 - 2 * delik - koseler;
  EXPECT_NEAR(hacim(d3), tam, 1e-6);

  auto disaAktarilan = [&] {
    const std::string yol =
        (std::filesystem::temp_directory_path() / ("uc_delik_" + std::to_string(::getpid()) + ".step"))
            .string();
    if (!sahne.disaAktar(yol, false)) return -1.0;
    double v = 0;
    for (const geometri::RenkliGovde& g : geometri::stepOku(yol, {})) v += g.govde.hacim();
    std::filesystem::remove(yol);
    return v;
  };
  auto rozetler = [&](VarlikId f) {
    std::vector<ui::AgacRozeti> r;
    gorunumBul(cekirdek.dunya(), f)->rozetler(cekirdek.dunya(), r);
    std::vector<std::string> metinler;
    for (const ui::AgacRozeti& x : r) metinler.push_back(x.metin);
    return metinler;
  };
  const std::string kaldirmadi = "Kesme gövdeden malzeme kaldırmadı (yönü ve konumu kontrol edin)";
  const std::string bulunamadi = "Kenarlar yeni gövdede bulunamadı (0/1)";
  struct Adim {
    const char* ad;
    double x;
    std::string d2Hata;
    std::vector<std::string> d2Islemler, d2Rozetler;
    double d2Hacmi, d3Hacmi;
  };
  const Adim adimlar[] = {
      {"ikinci delik parçanın dışında", 100, kaldirmadi, {"", bulunamadi}, {"R2", "\u26A0 C0.5"},
       12000 - delik - seritAlani(2) * 10, ikincisiz},
      {"ikinci delik geri", 30, "", {"", ""}, {"R2", "C0.5"}, 12000 - 2 * delik - seritAlani(2) * 10 - pah, tam},
  };
  for (const Adim& a : adimlar) {
    sistem.parametreDuzenle(d2, "konumX", a.x);
    EXPECT_EQ(hata(d2), a.d2Hata) << a.ad;
    std::vector<std::string> islemler;
    for (const auto& k : sistem.featureBul(d2)->kenarIslemleri()) islemler.push_back(k.hata);
    EXPECT_EQ(islemler, a.d2Islemler) << a.ad;
    EXPECT_EQ(rozetler(d2), a.d2Rozetler) << a.ad;
    EXPECT_NEAR(hacim(d2), a.d2Hacmi, 1e-6) << a.ad;
    EXPECT_EQ(hata(d3), "") << a.ad;
    EXPECT_EQ(sistem.featureBul(d3)->kenarIslemleri().at(0).hata, "") << a.ad;
    EXPECT_NEAR(hacim(d3), a.d3Hacmi, 1e-6) << a.ad;
    EXPECT_EQ(gorunurGovdeSayisi(), 1) << a.ad;
    EXPECT_NEAR(disaAktarilan(), a.d3Hacmi, 1e-2) << a.ad;
  }

  // A pad that cannot be built has no body for its fillet: the fillet says so.
  const VarlikId pad2 = blok(100, 0, 120, 20, 10);
  ASSERT_TRUE(uygula(pad2, true, 1, kenar(pad2, dikKose(120, 20))));
  sistem.parametreDuzenle(pad2, "uzunluk", 0);
  EXPECT_EQ(hata(pad2), "Uzunluk/derinlik pozitif olmalı");
  EXPECT_EQ(sistem.featureBul(pad2)->kenarIslemleri().at(0).hata, "Feature kurulamadı: uygulanacak gövde yok");
  EXPECT_EQ(rozetler(pad2), std::vector<std::string>{"\u26A0 R1"});
  cekirdek.geriAl();
  EXPECT_EQ(sistem.featureBul(pad2)->kenarIslemleri().at(0).hata, "");
  EXPECT_NEAR(hacim(pad2), 4000 - seritAlani(1) * 10, 1e-6);
}

}  // namespace
}  // namespace zerka::test
