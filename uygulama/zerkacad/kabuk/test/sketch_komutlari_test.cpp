#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "kurulum_fikstur.h"
#include "zerka/belge/eskiz_islemi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/sorgu.h"

namespace zerka {
namespace {

using eskiz::EskizVeri;
namespace gt = eskiz;

class Sketch : public Kurulum {
 protected:
  SketchDurumu& s() { return durum.sketchDurumu; }
  std::vector<std::string> sketchOlaylari;

  void SetUp() override {
    Kurulum::SetUp();
    auto& o = cekirdek.olaylar();
    o.abone<SketchGirildi>([this](const SketchGirildi& e) {
      sketchOlaylari.push_back("gir " + std::to_string(e.sketch));
    });
    o.abone<SketchCikildi>([this](const SketchCikildi& e) {
      sketchOlaylari.push_back("cik " + std::to_string(e.sketch));
    });
  }

  // A sketch opened on the XY plane of the axis system, through the menu.
  VarlikId sketchAc() {
    sahne.secimTemizle();
    sahne.sec({sahne.eksenSistemi(), 4}, false);
    EXPECT_TRUE(calistir("Sketch", "Sketch Oluştur"));
    return s().duzenlenenSketch;
  }
  EskizVeri& eskiz() { return baglam->aktifSketch()->eskiz(); }

  // Draws with the tool from the points, as the 3D view does once enough points are collected.
  void ciz(const char* arac, std::vector<std::pair<double, double>> noktalar) {
    baglam->cizimAraciSec(arac);
    s().noktalar = std::move(noktalar);
    baglam->cizimiIsle(eskiz());
  }
  size_t kisitSayisi(uint32_t tip) {
    size_t n = 0;
    for (const auto& k : eskiz().kisitlar()) n += k.tip == tip;
    return n;
  }
};

TEST_F(Sketch, AracMenuleriYalnizSketchAcikkenEtkin) {
  const char* sketchOgeleri[][2] = {{"Çizim", "Çizgi"},         {"Çizim", "Merkezli Dikdörtgen"},
                                     {"Düzenle", "Kapat"},        {"Düzenle", "Hızlı Kırp (Silgi)"},
                                     {"Kısıt", "Yatay"},          {"Kısıt", "Oto Ölçü"},
                                     {"Sketch", "Sketch'ten Çık"}};
  for (auto& o : sketchOgeleri) {
    EXPECT_FALSE(etkin(o[0], o[1])) << o[1];
    EXPECT_EQ(oge(o[0], o[1]).workbench, "sketcher") << o[1];
  }
  EXPECT_TRUE(etkin("Sketch", "Sketch Oluştur"));
  EXPECT_EQ(oge("Sketch", "Sketch Oluştur").workbench, "part");
  EXPECT_EQ(oge("Sketch", "Sketch Oluştur").baglamMaskesi, 0x1004u);
  EXPECT_EQ(cekirdek.menuListesi().bul("Dosya", "Kapat"), nullptr);

  sketchAc();
  for (auto& o : sketchOgeleri) EXPECT_TRUE(etkin(o[0], o[1])) << o[1];

  // Item counts and the constraint kinds the items add, in menu order.
  Liste cizim, kisit;
  for (const MenuOge& o : cekirdek.menuListesi().ogeler()) {
    if (o.grup == "Çizim") cizim.push_back(o.etiket);
    if (o.grup == "Kısıt") kisit.push_back(o.etiket);
  }
  EXPECT_EQ(cizim.size(), 10u);
  EXPECT_EQ(kisit, (Liste{"Yatay", "Dikey", "Dik", "Paralel", "Eşit", "Çakışık", "Mesafe", "Yarıçap", "Oto Ölçü"}));
  const uint32_t cizgi = eskiz().cizgiEkle(0, 0, 3, 1);
  const uint32_t daire = eskiz().daireEkle(5, 5, 1);
  const uint32_t cizgi2 = eskiz().cizgiEkle(0, 2, 3, 3);
  const uint32_t tipler[] = {gt::Yatay, gt::Dikey, gt::Dik, gt::Paralel, gt::Esit, gt::Cakisik, gt::Mesafe, gt::Yaricap};
  for (size_t i = 0; i < 8; ++i) {
    const bool iki =
        tipler[i] == gt::Dik || tipler[i] == gt::Paralel || tipler[i] == gt::Esit || tipler[i] == gt::Cakisik;
    s().seciliGeometriler = tipler[i] == gt::Yaricap ? std::vector<uint32_t>{daire}
                            : iki                    ? std::vector<uint32_t>{cizgi, cizgi2}
                                                     : std::vector<uint32_t>{cizgi};
    calistir("Kısıt", kisit[i].c_str());
    EXPECT_EQ(eskiz().kisitlar().back().tip, tipler[i]) << kisit[i];
  }
}

TEST_F(Sketch, MakroPencereleriAcilirKapanmaz) {
  for (int i = 0; i < 2; ++i) {
    calistir("Makro", "Makro Konsolu");
    EXPECT_TRUE(durum.makroKonsoluAcik);
  }
  calistir("Makro", "Eklenti Yöneticisi");
  EXPECT_TRUE(durum.eklentiPenceresiAcik);
  EXPECT_EQ(oge("Makro", "Makro Konsolu").simge, "◈");
  EXPECT_EQ(oge("Makro", "Eklenti Yöneticisi").workbench, "");
}

TEST_F(Sketch, OlusturmaDestekSecimineGore) {
  // Nothing usable selected: the message, no new entity.
  const size_t dugumSayisi = sahne.dugumler().size();
  calistir("Sketch", "Sketch Oluştur");
  EXPECT_EQ(durum.durumMesaji, "Sketch için düzlemsel bir yüzey veya referans düzlem seçin.");
  EXPECT_EQ(sahne.dugumler().size(), dugumSayisi);
  EXPECT_EQ(s().duzenlenenSketch, 0u);

  // The XY plane of the axis system makes the principal plane once; the second sketch reuses it.
  const VarlikId ilk = sketchAc();
  ASSERT_NE(ilk, 0u);
  const VarlikId xy = baglam->aktifSketch()->duzlem();
  EXPECT_EQ(sahne.dugum(xy)->ad, "XY Düzlemi");
  EXPECT_EQ(sahne.dugum(ilk)->ad, "Sketch.1");
  EXPECT_EQ(cekirdek.workbenchler().aktif(), "sketcher");
  EXPECT_TRUE(s().sketcherAcik);
  EXPECT_EQ(durum.durumMesaji, "Sketch oluşturuldu — Sketcher workbench aktif");

  // A new sketch while one is open leaves it first and clears the tool state.
  s().arac = "cizgi";
  s().noktalar = {{1, 1}};
  s().seciliGeometriler = {1};
  s().seciliKisitlar = {2};
  s().adim = 1;
  sketchOlaylari.clear();
  const VarlikId ikinci = sketchAc();
  EXPECT_EQ(sketchOlaylari, (Liste{"cik " + std::to_string(ilk), "gir " + std::to_string(ikinci)}));
  EXPECT_EQ(baglam->aktifSketch()->duzlem(), xy);
  EXPECT_TRUE(s().arac.empty() && s().noktalar.empty() && s().seciliGeometriler.empty() && s().seciliKisitlar.empty());
  EXPECT_EQ(s().adim, 0);

  // A planar face together with a reference plane: the plane wins, whatever the order.
  const VarlikId kutu = kutuEkle();
  sahne.secimTemizle();
  sahne.sec({kutu, 1}, true);
  sahne.sec({xy, 0}, true);
  EXPECT_EQ(sketchDestegiBul(sahne), xy);

  // Two sketches on the same planar face get a face plane each.
  sahne.secimTemizle();
  sahne.sec({kutu, 1}, false);
  const VarlikId yuz1 = sketchDestegiBul(sahne);
  const VarlikId yuz2 = sketchDestegiBul(sahne);
  ASSERT_NE(yuz1, 0u);
  EXPECT_NE(yuz1, yuz2);
  EXPECT_EQ(sahne.dugum(yuz1)->ad, "Yüz Düzlemi");

  // A curved face alone gives no support.
  Dugum* silindir = sahne.primitifEkle(1);
  int egri = 0;
  for (int f = 1; f <= 3 && !egri; ++f) {
    geometri::YuzBilgisi b;
    if (silindir->govde->yuzBilgisi(f, b) && !b.duzlem) egri = f;
  }
  ASSERT_NE(egri, 0);
  sahne.secimTemizle();
  sahne.sec({silindir->varlik, egri}, false);
  const size_t once = sahne.dugumler().size();
  EXPECT_EQ(sketchDestegiBul(sahne), 0u);
  EXPECT_EQ(sahne.dugumler().size(), once);
}

TEST_F(Sketch, AcmaVeCikis) {
  const VarlikId id = sketchAc();
  s().arac = "trim";
  s().adim = 1;
  sketchOlaylari.clear();
  baglam->sketchAc(id);  // the same sketch: events again, nothing cleared
  EXPECT_EQ(sketchOlaylari, (Liste{"gir " + std::to_string(id)}));
  EXPECT_EQ(s().arac, "trim");

  sketchOlaylari.clear();
  EXPECT_TRUE(calistir("Sketch", "Sketch'ten Çık"));
  EXPECT_EQ(sketchOlaylari, (Liste{"cik " + std::to_string(id)}));
  EXPECT_EQ(s().duzenlenenSketch, 0u);
  EXPECT_TRUE(s().arac.empty());
  EXPECT_FALSE(s().sketcherAcik);
  EXPECT_EQ(s().adim, 1);  // the edit step stays until a tool is chosen
  EXPECT_EQ(cekirdek.workbenchler().aktif(), "part");
  EXPECT_EQ(baglam->aktifSketch(), nullptr);

  // Opening by id turns the camera to the sketch's plane.
  baglam->sketchAc(id);
  EXPECT_EQ(baglam->aktifSketch()->duzlem(), sahne.anaDuzlemEkle(4));
  EXPECT_EQ(cekirdek.workbenchler().aktif(), "sketcher");
}

TEST_F(Sketch, CizimAraclariVeBozukGirdiler) {
  sketchAc();
  EXPECT_EQ(baglam->gerekenNoktaSayisi(), 0u);
  const std::pair<const char*, size_t> sayilar[] = {{"nokta", 1}, {"daire3", 3}, {"yay3", 3}, {"elips", 3},
                                                    {"slot", 3},  {"cizgi", 2},  {"trim", 2}, {"cokgen", 2}};
  for (auto [ad, n] : sayilar) {
    baglam->cizimAraciSec(ad);
    EXPECT_EQ(baglam->gerekenNoktaSayisi(), n) << ad;
  }

  // A point count that does not match does nothing and keeps the points.
  baglam->cizimAraciSec("cizgi");
  s().noktalar = {{0, 0}, {1, 0}, {2, 0}};
  baglam->cizimiIsle(eskiz());
  EXPECT_EQ(eskiz().geometriSayisi(), 0u);
  EXPECT_EQ(s().noktalar.size(), 3u);

  struct Bozuk {
    const char* arac;
    std::vector<std::pair<double, double>> noktalar;
    const char* mesaj;
  };
  const Bozuk bozuklar[] = {
      {"daire3", {{0, 0}, {1, 1}, {2, 2}}, "Noktalar doğrusal — çember yok"},
      {"yay3", {{0, 0}, {1, 0}, {3, 0}}, "Noktalar doğrusal — yay yok"},
      {"elips", {{0, 0}, {2, 0}, {5, 0}}, "Elips ekseni sıfır"},
      {"slot", {{0, 0}, {4, 0}, {4, 0}}, "Slot yarıçapı sıfır"},
      {"cokgen", {{1, 1}, {1, 1}}, "Çokgen yarıçapı sıfır"},
      {"merkezliDikdortgen", {{0, 0}, {3, 0}}, "Dikdörtgen boyutu sıfır"},
  };
  for (const Bozuk& b : bozuklar) {
    ciz(b.arac, b.noktalar);
    EXPECT_EQ(durum.durumMesaji, b.mesaj);
    EXPECT_EQ(eskiz().geometriSayisi(), 0u) << b.arac;
    EXPECT_TRUE(s().noktalar.empty());
    EXPECT_EQ(s().arac, b.arac);  // the tool stays
  }

  // Three points on a circle: centre (1, 1), radius √2.
  ciz("daire3", {{0, 0}, {2, 0}, {0, 2}});
  ASSERT_EQ(eskiz().geometriSayisi(), 1u);
  const uint32_t d = eskiz().geometriler()[0].id;
  EXPECT_NEAR(eskiz().noktaX(d, 2), 1.0, 1e-9);
  EXPECT_NEAR(eskiz().noktaY(d, 2), 1.0, 1e-9);
  EXPECT_NEAR(eskiz().parametreOku(eskiz().geometriler()[0].yaricap), std::sqrt(2.0), 1e-9);
  EXPECT_TRUE(s().noktalar.empty());
  EXPECT_EQ(s().arac, "daire3");

  // An arc whose third point is not on the counter-clockwise way from the first to the second
  // runs from the second to the first, through the third.
  ciz("yay3", {{1, 0}, {0, 1}, {-1, 0}});
  const gt::EskizGeometri* yay = &eskiz().geometriler().back();
  EXPECT_EQ(yay->tip, gt::Yay);
  EXPECT_NEAR(eskiz().parametreOku(yay->baslangicAci), std::numbers::pi / 2, 1e-9);
  EXPECT_NEAR(eskiz().parametreOku(yay->bitisAci), 0.0, 1e-9);

  // Polygon sides are clamped to 3..20.
  const std::pair<int, size_t> kenarlar[] = {{2, 3}, {50, 20}};
  for (auto [k, n] : kenarlar) {
    const size_t once = eskiz().geometriSayisi();
    s().cokgenKenar = k;
    ciz("cokgen", {{10, 10}, {12, 10}});
    EXPECT_EQ(eskiz().geometriSayisi() - once, n + 1) << k;  // the lines and the circumcircle
  }
}

TEST_F(Sketch, OtomatikCakisiklarVeYapiKipi) {
  sketchAc();
  // A rectangle: each line's start meets the previous line's end, the last meets the first; its
  // corner on the sketch's origin is held there once.
  ciz("dikdortgen", {{0, 0}, {4, 3}});
  EXPECT_EQ(eskiz().geometriSayisi(), 4u);
  EXPECT_EQ(kisitSayisi(gt::Cakisik), 5u);
  s().otoGeometrikKisit = false;
  ciz("dikdortgen", {{10, 0}, {14, 3}});
  EXPECT_EQ(kisitSayisi(gt::Cakisik), 5u);
  s().otoGeometrikKisit = true;

  // A new point just inside 0.5 of a line end is joined; at 0.5 it is not. The corner's two line
  // ends are already one point: the new point is joined to it once, not once per end.
  ciz("nokta", {{4.49, 3.0}});
  EXPECT_EQ(kisitSayisi(gt::Cakisik), 6u);
  EXPECT_NE(eskiz().durum(), gt::AsiriBelirli);
  ciz("nokta", {{0.0, -0.5}});
  EXPECT_EQ(kisitSayisi(gt::Cakisik), 6u);

  // An arc never gets automatic coincidences; a circle's centre can.
  ciz("yay3", {{0, 0}, {2, 2}, {0, 2}});
  EXPECT_EQ(kisitSayisi(gt::Cakisik), 6u);
  s().yapiKipi = true;
  ciz("daire", {{10.2, 0.0}, {11, 0}});
  // The corner where two lines of the second rectangle (drawn without them) meet: both ends.
  EXPECT_EQ(kisitSayisi(gt::Cakisik), 8u);
  EXPECT_EQ(eskiz().geometriler().back().yapi, 1u);
}

TEST_F(Sketch, DuzenlemeAraclariAdimVeMerkez) {
  sketchAc();
  const uint32_t daire = eskiz().daireEkle(2, 2, 1);
  const uint32_t nokta = eskiz().noktaEkle(5, 2);
  EXPECT_TRUE(baglam->duzenlemeAraciMi("kapat"));
  EXPECT_FALSE(baglam->duzenlemeAraciMi("cizgi"));

  // Chosen with nothing selected: step 0, no prompt; Enter after a selection prompts.
  durum.durumMesaji.clear();
  calistir("Düzenle", "Ofset");
  EXPECT_EQ(s().arac, "ofset");
  EXPECT_EQ(s().adim, 0);
  EXPECT_TRUE(durum.durumMesaji.empty());
  s().seciliGeometriler = {daire};
  baglam->duzenlemeAdimi();
  EXPECT_EQ(s().adim, 1);
  EXPECT_EQ(durum.durumMesaji, "Ofset mesafesini girin / Uygula");

  // A tool without a second step stays at 0 even with a selection.
  calistir("Düzenle", "Kırp");
  EXPECT_EQ(s().adim, 0);

  // Rotate takes the selection centre as reference: a circle counts its centre twice.
  std::strcpy(s().degerMetinleri[0], "45");
  calistir("Düzenle", "Döndür");
  EXPECT_EQ(s().adim, 1);
  EXPECT_STREQ(s().degerMetinleri[0], "");
  EXPECT_EQ(s().referansNokta, (std::pair<double, double>{2.0, 2.0}));
  EXPECT_EQ(durum.durumMesaji, "Değer girin veya Uygula (referans = seçim merkezi)");
  s().seciliGeometriler = {daire, nokta};
  calistir("Düzenle", "Ölçekle");
  EXPECT_NEAR(s().referansNokta.first, 3.0, 1e-12);
  EXPECT_NEAR(s().referansNokta.second, 2.0, 1e-12);

  calistir("Düzenle", "Simetri");
  EXPECT_FALSE(s().aynaKopya);
  EXPECT_EQ(durum.durumMesaji, "Eksen çizgisini seçin");
  calistir("Düzenle", "Ayna");
  EXPECT_TRUE(s().aynaKopya);
}

TEST_F(Sketch, EnYakinOge) {
  sketchAc();
  const uint32_t cizgi = eskiz().cizgiEkle(0, 0, 10, 0);
  eskiz().daireEkle(20, 0, 1);
  EXPECT_EQ(baglam->enYakinOge(eskiz(), 5, 0.34), cizgi);
  EXPECT_EQ(baglam->enYakinOge(eskiz(), 5, 0.35), 0u);
  EXPECT_EQ(baglam->enYakinOge(eskiz(), -0.2, 0.1), cizgi);  // beyond the end: distance to the end
  EXPECT_EQ(baglam->enYakinOge(eskiz(), 20, 0), 0u);         // the empty inside of the circle
}

TEST_F(Sketch, SecimNoktaGeometriOrijinEksenSirasiylaVeYaricapla) {
  sketchAc();
  const uint32_t eksende = eskiz().cizgiEkle(1, 0, 10, 0);  // lies on the X axis
  const uint32_t daire = eskiz().daireEkle(20, 5, 2);
  const uint32_t nokta = eskiz().noktaEkle(-5, 5);
  struct Durum {
    double u, v, yaricap;
    uint32_t geometri;
    EskizNoktaSecimi secilen;
  };
  const Durum tablo[] = {
      {10.1, 0.05, 0.3, 0, {eksende, 1}},           // an end wins over its line and the axis
      {1.1, 0.1, 0.3, 0, {eksende, 0}},
      {5, 0.1, 0.3, eksende, {}},                   // the line on the axis wins over the axis
      {20.1, 5, 0.3, 0, {daire, 2}},                // a circle's centre
      {22.1, 5, 0.3, daire, {}},
      {-5.1, 5, 0.3, nokta, {}},                    // a point geometry is picked as geometry
      {0.05, 0.05, 0.3, 0, {0, ESKIZ_ORIJIN}},
      {-3, 0.1, 0.3, 0, {0, ESKIZ_X_EKSENI}},
      {0.1, -6, 0.3, 0, {0, ESKIZ_Y_EKSENI}},
      {5, 0.5, 0.3, 0, {}},                         // beyond the pick distance
      {5, 0.5, 0.6, eksende, {}},                   // within a larger one
      {30, 30, 0.3, 0, {}},
  };
  for (const Durum& t : tablo) {
    const EskizSecimi s = eskizSec(eskiz(), t.u, t.v, t.yaricap);
    EXPECT_EQ(s.geometri, t.geometri) << t.u << " " << t.v;
    EXPECT_EQ(s.nokta, t.secilen) << t.u << " " << t.v;
  }
  // The pick distance is eight pixels at the scale the sketch was drawn at.
  EXPECT_DOUBLE_EQ(secimYaricapi(s()), 0.35);
  s().pikselBoyu = 0.25;
  EXPECT_DOUBLE_EQ(secimYaricapi(s()), 2.0);
  EXPECT_EQ(baglam->enYakinOge(eskiz(), 5, 1.9), eksende);
  EXPECT_EQ(enYakinOge(eskiz(), 5, 1.9), 0u);
}

TEST_F(Sketch, NoktaKisitlariOrijinVeEksenlereTutar) {
  sketchAc();
  const EskizNoktaSecimi orijin{0, ESKIZ_ORIJIN}, xEkseni{0, ESKIZ_X_EKSENI}, yEkseni{0, ESKIZ_Y_EKSENI};
  struct Durum {
    const char* etiket;
    int rol;                                 // of the line (1, 2)-(7, 5)
    std::vector<EskizNoktaSecimi> referans;  // the origin or an axis picked with it
    bool ikinciCizgi;                        // the end of a second line (7, 5)-(9, 9) picked too
    uint32_t tip;
    double deger;
  };
  const Durum tablo[] = {
      {"Yatay", 1, {}, false, gt::Yatay, 0},
      {"Dikey", 0, {}, false, gt::Dikey, 0},
      {"Çakışık", 0, {orijin}, false, gt::Cakisik, 0},
      {"Çakışık", 1, {xEkseni}, false, gt::Yatay, 0},
      {"Çakışık", 1, {yEkseni}, false, gt::Dikey, 0},
      {"Mesafe", 1, {}, false, gt::Mesafe, std::hypot(7.0, 5.0)},
      {"Mesafe", 0, {orijin}, false, gt::Mesafe, std::hypot(1.0, 2.0)},
      {"Mesafe", 0, {}, true, gt::Mesafe, std::hypot(8.0, 7.0)},
      {"Mesafe", 0, {yEkseni}, false, gt::YatayMesafe, 1.0},  // from the axis, across it
      {"Mesafe", 1, {xEkseni}, false, gt::DikeyMesafe, 5.0},
      {"Çakışık", 1, {}, true, gt::Cakisik, 0},
  };
  for (const Durum& t : tablo) {
    const uint32_t c = eskiz().cizgiEkle(1, 2, 7, 5);
    const uint32_t c2 = eskiz().cizgiEkle(7, 5, 9, 9);
    s().seciliNoktalar = {{c, t.rol}};
    if (t.ikinciCizgi) s().seciliNoktalar.push_back({c2, 1});
    for (const EskizNoktaSecimi& r : t.referans) s().seciliNoktalar.push_back(r);
    const size_t once = eskiz().kisitSayisi();
    ASSERT_TRUE(calistir("Kısıt", t.etiket));
    ASSERT_EQ(eskiz().kisitSayisi(), once + 1) << t.etiket << " " << durum.durumMesaji;
    const gt::EskizKisit& k = eskiz().kisitlar().back();
    EXPECT_EQ(k.tip, t.tip) << t.etiket;
    EXPECT_EQ(k.elemanlar, t.ikinciCizgi ? std::vector<uint32_t>({c, c2}) : std::vector<uint32_t>({c})) << t.etiket;
    EXPECT_EQ(k.roller, t.ikinciCizgi ? std::vector<int>({t.rol, 1}) : std::vector<int>({t.rol})) << t.etiket;
    EXPECT_NEAR(k.deger, t.deger, 1e-12) << t.etiket;
    EXPECT_TRUE(s().seciliNoktalar.empty());
    EXPECT_EQ(durum.durumMesaji, cozumMesaji(eskiz()));
    eskiz().geometriSil(c), eskiz().geometriSil(c2);
  }

  // Selections a constraint on points cannot take: the message, nothing added, the selection kept.
  const uint32_t c = eskiz().cizgiEkle(1, 2, 7, 5);
  const uint32_t daire = eskiz().daireEkle(0, 0, 1);
  struct Red {
    const char* etiket;
    std::vector<EskizNoktaSecimi> secim;
    std::vector<uint32_t> geometriler;
    const char* ad;
  };
  const Red redler[] = {
      {"Çakışık", {{c, 0}}, {}, "Çakışık"},      {"Dikey", {{c, 0}, xEkseni}, {}, "Dikey"},
      {"Yatay", {{c, 0}, yEkseni}, {}, "Yatay"}, {"Paralel", {{c, 0}}, {}, "Paralel"},
      {"Yatay", {orijin}, {}, "Yatay"},          {"Çakışık", {{c, 0}, orijin, xEkseni}, {}, "Çakışık"},
      {"Çakışık", {{c, 0}}, {daire}, "Çakışık"},
  };
  const size_t once = eskiz().kisitSayisi();
  for (const Red& r : redler) {
    s().seciliNoktalar = r.secim;
    s().seciliGeometriler = r.geometriler;
    ASSERT_TRUE(calistir("Kısıt", r.etiket));
    EXPECT_EQ(durum.durumMesaji, std::string(r.ad) +
                                     " bu seçime uygulanamaz: bir veya iki nokta, ya da bir nokta ile orijin/eksen seçin");
    EXPECT_EQ(eskiz().kisitSayisi(), once) << r.etiket;
    EXPECT_EQ(s().seciliNoktalar, r.secim);
  }
  s().seciliGeometriler.clear();
  s().seciliNoktalar = {{c, 0}};
  calistir("Sketch", "Sketch'ten Çık");
  EXPECT_TRUE(s().seciliNoktalar.empty()) << "leaving the sketch drops the picked points";
}

TEST_F(Sketch, KisitlarVeOtoOlcu) {
  sketchAc();
  // No selection: the message and no constraint.
  calistir("Kısıt", "Mesafe");
  EXPECT_EQ(durum.durumMesaji, "Önce eskiz geometrisi seçin");
  EXPECT_EQ(eskiz().kisitSayisi(), 0u);

  const uint32_t cizgi = eskiz().cizgiEkle(0, 0, 3, 4);
  const uint32_t daire = eskiz().daireEkle(10, 0, 2);
  const uint32_t nokta = eskiz().noktaEkle(7, 7);
  struct Satir {
    const char* etiket;
    std::vector<uint32_t> secim;
    double deger;
  };
  const Satir satirlar[] = {
      {"Mesafe", {cizgi}, 5.0},
      {"Mesafe", {nokta}, std::hypot(7.0, 7.0)},  // from the origin
      {"Yarıçap", {daire}, 2.0},
  };
  for (const Satir& r : satirlar) {
    s().seciliGeometriler = r.secim;
    calistir("Kısıt", r.etiket);
    const auto& k = eskiz().kisitlar().back();
    EXPECT_EQ(k.elemanlar, r.secim) << r.etiket;
    EXPECT_DOUBLE_EQ(k.deger, r.deger) << r.etiket;
    EXPECT_TRUE(s().seciliGeometriler.empty());
  }
  // A radius on a selection holding a line is refused with the message; the selection stays.
  s().seciliGeometriler = {cizgi, daire};
  const size_t kisitlar = eskiz().kisitSayisi();
  calistir("Kısıt", "Yarıçap");
  EXPECT_EQ(durum.durumMesaji, "Yarıçap uygulanamaz: yalnız daire ve yaylar seçin");
  EXPECT_EQ(eskiz().kisitSayisi(), kisitlar);
  EXPECT_EQ(s().seciliGeometriler, (std::vector<uint32_t>{cizgi, daire}));

  // Automatic dimension of two lines: the angle they make, positive, measured from the line it is
  // positive from; the solve leaves the lines where they are.
  struct Aci {
    double a, b;  // directions in degrees
    double beklenen;
    bool sirali;  // the constraint names the lines in selection order
  };
  const double derece = std::numbers::pi / 180;
  const Aci acilar[] = {{0, 90, 90 * derece, true},
                        {90, 0, 90 * derece, false},
                        {170, -170, 20 * derece, true},
                        {-170, 170, 20 * derece, false},
                        {10, 200, 170 * derece, false}};
  for (const Aci& a : acilar) {
    const double ra = a.a * derece, rb = a.b * derece;
    const uint32_t l1 = eskiz().cizgiEkle(0, 0, std::cos(ra), std::sin(ra));
    const uint32_t l2 = eskiz().cizgiEkle(0, 0, std::cos(rb), std::sin(rb));
    const std::vector<double> once = eskiz().parametreler();
    s().seciliGeometriler = {l1, l2};
    calistir("Kısıt", "Oto Ölçü");
    const auto& k = eskiz().kisitlar().back();
    EXPECT_EQ(k.tip, gt::Aci);
    EXPECT_NEAR(k.deger, a.beklenen, 1e-9) << a.a << " " << a.b;
    EXPECT_EQ(k.elemanlar, a.sirali ? std::vector<uint32_t>({l1, l2}) : std::vector<uint32_t>({l2, l1}));
    for (size_t i = 0; i < once.size(); ++i) EXPECT_NEAR(eskiz().parametreler()[i], once[i], 1e-9) << a.a;
    eskiz().geometriSil(l1), eskiz().geometriSil(l2);
  }

  const uint32_t nokta2 = eskiz().noktaEkle(10, 11);
  s().seciliGeometriler = {nokta2, eskiz().noktaEkle(13, 15)};
  calistir("Kısıt", "Oto Ölçü");
  EXPECT_EQ(eskiz().kisitlar().back().tip, gt::Mesafe);
  EXPECT_DOUBLE_EQ(eskiz().kisitlar().back().deger, 5.0);

  const size_t once = eskiz().kisitSayisi();
  struct Mesaj {
    std::vector<uint32_t> secim;
    const char* mesaj;
  };
  const Mesaj mesajlar[] = {
      {{cizgi, daire}, "Bu seçim için otomatik ölçü yok"},
      {{nokta}, "Bu geometri için otomatik ölçü yok"},
      {{cizgi, daire, nokta}, "Otomatik ölçü: 1 veya 2 öğe seçin"},
  };
  for (const Mesaj& m : mesajlar) {
    s().seciliGeometriler = m.secim;
    calistir("Kısıt", "Oto Ölçü");
    EXPECT_EQ(durum.durumMesaji, m.mesaj);
    EXPECT_EQ(s().seciliGeometriler, m.secim);  // the selection stays
  }
  EXPECT_EQ(eskiz().kisitSayisi(), once);

  // One line: its length; then the solve status is shown.
  s().seciliGeometriler = {eskiz().cizgiEkle(20, 20, 23, 24)};
  calistir("Kısıt", "Oto Ölçü");
  EXPECT_EQ(eskiz().kisitlar().back().tip, gt::Mesafe);
  EXPECT_DOUBLE_EQ(eskiz().kisitlar().back().deger, 5.0);
  EXPECT_EQ(durum.durumMesaji, dofMesaji(eskiz().durum(), eskiz().dof()));
}

// Horizontal and vertical on selected geometry: every selected line is held on its own (two or
// three tilted lines each turn level and keep their own height, none is tied to another), two
// points are aligned, and a selection that fits neither is refused with the reason.
TEST_F(Sketch, YatayDikeySecilenHerCizgiyiKendiTutar) {
  sketchAc();
  struct Durum {
    const char* etiket;
    int cizgi;  // tilted lines selected
    int nokta;  // point geometries selected
    bool daire;
    size_t eklenen;  // constraints added
  };
  const Durum durumlar[] = {
      {"Yatay", 2, 0, false, 2}, {"Dikey", 3, 0, false, 3}, {"Yatay", 0, 2, false, 1},
      {"Dikey", 0, 2, false, 1}, {"Yatay", 1, 1, false, 0}, {"Dikey", 1, 0, true, 0},
      {"Yatay", 0, 3, false, 0},
  };
  for (const Durum& d : durumlar) {
    const bool yatay = std::strcmp(d.etiket, "Yatay") == 0;
    std::vector<uint32_t> secim;
    // Line i starts at 10·i across the direction held and leans 1 + i along it.
    for (int i = 0; i < d.cizgi; ++i)
      secim.push_back(yatay ? eskiz().cizgiEkle(0, 10.0 * i, 8, 10.0 * i + 1 + i)
                            : eskiz().cizgiEkle(10.0 * i, 0, 10.0 * i + 1 + i, 8));
    for (int i = 0; i < d.nokta; ++i) secim.push_back(eskiz().noktaEkle(3.0 * i, 1.0 + 2.0 * i));
    if (d.daire) secim.push_back(eskiz().daireEkle(30, 30, 2));
    const size_t once = eskiz().kisitSayisi();
    s().seciliGeometriler = secim;
    calistir("Kısıt", d.etiket);
    ASSERT_EQ(eskiz().kisitSayisi(), once + d.eklenen) << d.etiket << " " << secim.size();
    if (d.eklenen == 0) {
      EXPECT_EQ(durum.durumMesaji, std::string(d.etiket) +
                                       " bu seçime uygulanamaz: yalnız çizgiler, ya da bir veya iki nokta seçin");
      EXPECT_EQ(s().seciliGeometriler, secim) << "the selection stays";
    }
    // The coordinate held (y for horizontal, x for vertical) of a geometry's start and end.
    auto tutulan = [&](uint32_t id, int rol) {
      return yatay ? eskiz().noktaY(id, rol) : eskiz().noktaX(id, rol);
    };
    for (int i = 0; d.eklenen && i < d.cizgi; ++i) {
      const uint32_t id = secim[static_cast<size_t>(i)];
      EXPECT_NEAR(tutulan(id, 0), tutulan(id, 1), 1e-9) << d.etiket << " line " << i;
      EXPECT_NEAR(tutulan(id, 0), 10.0 * i + (1 + i) / 2.0, 1e-6) << d.etiket << " line " << i << " keeps its place";
      const auto& k = eskiz().kisitlar()[once + static_cast<size_t>(i)];
      EXPECT_EQ(k.elemanlar, std::vector<uint32_t>{id});
    }
    if (d.eklenen && d.nokta == 2) {
      EXPECT_NEAR(tutulan(secim[0], 0), tutulan(secim[1], 0), 1e-9) << d.etiket;
    }
    for (const uint32_t id : secim) eskiz().geometriSil(id);
    s().seciliGeometriler.clear();
  }
  // Nor does the sketch take such a constraint from elsewhere.
  const uint32_t a = eskiz().cizgiEkle(0, 0, 5, 1), b = eskiz().cizgiEkle(0, 3, 5, 5);
  const uint32_t p = eskiz().noktaEkle(1, 1), q = eskiz().noktaEkle(2, 2), r = eskiz().noktaEkle(3, 3);
  for (const std::vector<uint32_t>& elemanlar : {std::vector<uint32_t>{a, b}, {a, p}, {p, q, r}, {}})
    EXPECT_THROW(eskiz().kisitEkle(gt::Yatay, elemanlar, 0.0), std::invalid_argument) << elemanlar.size();
  EXPECT_NO_THROW(eskiz().kisitEkle(gt::Yatay, {a, b}, {1, 0}, 0.0)) << "a line's end named by its role";
}

TEST(SketchDurumu, VarsayilanDegerler) {
  const SketchDurumu s;
  EXPECT_EQ(s.duzenlenenSketch, 0u);
  EXPECT_FALSE(s.sketcherAcik);
  EXPECT_TRUE(s.sketcherUstte);
  EXPECT_TRUE(s.izgaraGoster);
  EXPECT_FALSE(s.izgaraYakala);
  EXPECT_FALSE(s.yapiKipi);
  EXPECT_TRUE(s.otoGeometrikKisit);
  EXPECT_FALSE(s.otoBoyutsalKisit);
  EXPECT_FLOAT_EQ(s.izgaraAraligi, 1.0f);
  EXPECT_EQ(s.cokgenKenar, 6);
  EXPECT_EQ(s.adim, 0);
  EXPECT_TRUE(s.aynaKopya);
  EXPECT_STREQ(s.degerMetinleri[3], "");
}

TEST(SketchMetinleri, CozumDurumuMesajlari) {
  const std::pair<uint32_t, const char*> satirlar[] = {
      {0, "Sketch tam belirli"},          {1, "Az belirli — 3 DOF"}, {2, "Aşırı belirli (fazla kısıt)"},
      {3, "Çelişkili kısıt"},             {4, "Çözücü yakınsamadı"}, {7, ""},
  };
  for (auto [d, m] : satirlar) EXPECT_EQ(dofMesaji(d, 3), m);

  // The status after a solve names the constraint to blame.
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(0, 0, 5, 1);
  e.kisitEkle(gt::Yatay, {c}, 0);
  e.coz();
  EXPECT_EQ(cozumMesaji(e), "Az belirli — 3 DOF");
  const uint32_t fazla = e.kisitEkle(gt::Yatay, {c}, 0);
  e.coz();
  EXPECT_EQ(cozumMesaji(e), "Aşırı belirli (fazla kısıt): Yatay · Çizgi #1");
  e.kisitSil(fazla);
  e.kisitEkle(gt::Mesafe, {c}, 5);
  e.kisitEkle(gt::YatayMesafe, {c}, 7);
  e.coz();
  EXPECT_EQ(cozumMesaji(e), "Çelişkili kısıt: Yatay Mesafe 7.00 · Çizgi #1");

  // The elements a constraint holds, with the point meant where a role names one.
  const uint32_t y = e.yayEkle(0, 0, 2, 0, 1.5);
  const uint32_t p = e.noktaEkle(4, 4);
  const uint32_t d = e.daireEkle(9, 9, 1);
  struct Satir {
    uint32_t tip;
    std::vector<uint32_t> elemanlar;
    std::vector<int> roller;
    double deger;
    const char* metin;
  };
  const Satir tanimlar[] = {
      {gt::Cakisik, {c, y}, {1, 0}, 0, "Çakışık · Çizgi #1 sonu, Yay #2 başı"},
      {gt::Yatay, {p}, {}, 0, "Yatay · Nokta #3, X ekseni"},
      {gt::Dikey, {c}, {1}, 0, "Dikey · Çizgi #1 sonu, Y ekseni"},
      {gt::Mesafe, {p, d}, {0, 2}, 3, "Mesafe 3.00 · Nokta #3, Daire #4 merkezi"},
      {gt::Yaricap, {y}, {}, 2, "Yarıçap 2.00 · Yay #2"},
      {gt::Paralel, {c, c}, {}, 0, "Paralel · Çizgi #1, Çizgi #1"},
  };
  for (const Satir& r : tanimlar) {
    const uint32_t k = e.kisitEkle(r.tip, r.elemanlar, r.roller, r.deger);
    EXPECT_EQ(eskiz::kisitTanimi(e, *e.kisitBul(k)), r.metin);
  }
}

// A conflict reported in the status line is withdrawn by the undo that removes it; one the sketch
// still has after another change stays.
TEST_F(Sketch, CeliskiMesajiGeriAlinincaKalkar) {
  sketchAc();
  const uint32_t c = eskiz().cizgiEkle(0, 0, 5, 1);
  s().seciliGeometriler = {c};
  calistir("Kısıt", "Yatay");
  ASSERT_EQ(eskiz().durum(), gt::AzBelirli);
  s().seciliGeometriler = {c};
  calistir("Kısıt", "Dikey");  // a line both level and upright would shrink to nothing
  ASSERT_EQ(eskiz().durum(), gt::Celiskili);
  EXPECT_EQ(durum.durumMesaji, "Çelişkili kısıt: Dikey · Çizgi #1");
  // A further change that keeps the conflict keeps the message.
  eskizDuzenle(cekirdek, s().duzenlenenSketch, "test", [](EskizVeri& e) { e.noktaEkle(9, 9); });
  EXPECT_EQ(durum.durumMesaji, "Çelişkili kısıt: Dikey · Çizgi #1");
  calistir("Düzenle", "Geri Al");
  calistir("Düzenle", "Geri Al");
  EXPECT_EQ(eskiz().durum(), gt::AzBelirli);
  EXPECT_EQ(durum.durumMesaji, "Az belirli — 3 DOF");
  // A message about something else is left alone.
  durum.durumMesaji = "Dosya kaydedildi";
  calistir("Düzenle", "Yinele");
  EXPECT_EQ(durum.durumMesaji, "Dosya kaydedildi");
}

// "Mesafe" takes the whole selection or refuses it with the reason, leaving the selection and the
// geometry as they were: two parallel lines get their distance, other pairs are refused.
TEST_F(Sketch, MesafeTumSecimiAlirYaDaNedenleReddeder) {
  sketchAc();
  const uint32_t alt = eskiz().cizgiEkle(0, -20, 60, -20);
  const uint32_t ust = eskiz().cizgiEkle(0, 20, 60, 20);
  const uint32_t egik = eskiz().cizgiEkle(0, 0, 2, 1);
  const uint32_t daire = eskiz().daireEkle(5, 5, 1);
  const std::vector<double> yerler = eskiz().parametreler();
  struct Red {
    std::vector<uint32_t> geometriler;
    std::vector<EskizNoktaSecimi> noktalar;
    const char* mesaj;
  };
  const Red redler[] = {
      {{alt, egik},
       {},
       "Mesafe uygulanamaz: iki çizgi paralel değil (aralarında 26.6°) — paralel iki çizgi seçin"},
      {{alt, daire},
       {},
       "Mesafe uygulanamaz: daire, yay ve elips ölçülmez — yarıçap için ⌀, merkezi için merkez noktasını "
       "seçin"},
      {{alt, ust, egik}, {}, "Mesafe uygulanamaz: en çok iki öğe arası ölçülür (3 öğe seçili)"},
      {{alt},
       {{egik, 1}},
       "Mesafe uygulanamaz: çizgi ile nokta ya da eksen arası ölçülmez — çizginin bir ucunu seçin"},
      {{ust},
       {{0, ESKIZ_X_EKSENI}},
       "Mesafe uygulanamaz: çizgi ile nokta ya da eksen arası ölçülmez — çizginin bir ucunu seçin"},
      {{},
       {{0, ESKIZ_X_EKSENI}},
       "Mesafe uygulanamaz: bir çizgi, paralel iki çizgi, iki nokta ya da bir nokta ile orijin/eksen seçin"},
  };
  for (const Red& r : redler) {
    s().seciliGeometriler = r.geometriler;
    s().seciliNoktalar = r.noktalar;
    ASSERT_TRUE(calistir("Kısıt", "Mesafe"));
    EXPECT_EQ(durum.durumMesaji, r.mesaj);
    EXPECT_EQ(eskiz().kisitSayisi(), 0u);
    EXPECT_EQ(s().seciliGeometriler, r.geometriler) << "the selection stays";
    EXPECT_EQ(eskiz().parametreler(), yerler);
  }

  // Two parallel lines: their distance, the value they have, so nothing moves.
  s().seciliNoktalar.clear();
  s().seciliGeometriler = {alt, ust};
  ASSERT_TRUE(calistir("Kısıt", "Mesafe"));
  ASSERT_EQ(eskiz().kisitSayisi(), 1u);
  const gt::EskizKisit& k = eskiz().kisitlar().back();
  EXPECT_EQ(k.tip, gt::Mesafe);
  EXPECT_EQ(k.elemanlar, (std::vector<uint32_t>{alt, ust}));
  EXPECT_TRUE(k.roller.empty());
  EXPECT_DOUBLE_EQ(k.deger, 40.0);
  EXPECT_TRUE(s().seciliGeometriler.empty());
  for (size_t i = 0; i < yerler.size(); ++i) EXPECT_NEAR(eskiz().parametreler()[i], yerler[i], 1e-9);
}

// Automatic constraints never make a sketch over-determined: a second rectangle drawn from the
// first one's corner joins that corner once, and a sketch a new shape leaves conflicting says so.
TEST_F(Sketch, OtomatikKisitlarFazlaKisitEklemez) {
  sketchAc();
  ciz("dikdortgen", {{0, 0}, {4, 3}});
  ciz("dikdortgen", {{0, 0}, {-3, -2}});
  EXPECT_EQ(eskiz().durum(), gt::AzBelirli) << durum.durumMesaji;
  // The first rectangle's width and height (its corner held on the origin), the second's.
  EXPECT_EQ(eskiz().dof(), 4);
  // Each rectangle's corners, the first's corner on the origin, the second's on the first's.
  EXPECT_EQ(kisitSayisi(gt::Cakisik), 4u + 4u + 1u + 1u);
  // Drawn again over the first: the corners are joined once each, its sides held by them.
  s().otoBoyutsalKisit = true;
  ciz("dikdortgen", {{0, 0}, {4, 3}});
  EXPECT_EQ(eskiz().durum(), gt::AzBelirli) << durum.durumMesaji;

  // Vertical on three lines, two held level: the conflict names both verticals that cause it.
  s().otoBoyutsalKisit = false;
  const uint32_t y1 = eskiz().cizgiEkle(10, 0, 15, 0);
  const uint32_t y2 = eskiz().cizgiEkle(10, 3, 15, 3);
  const uint32_t e3 = eskiz().cizgiEkle(17, 0, 18, 4);
  s().seciliGeometriler = {y1, y2};
  calistir("Kısıt", "Yatay");
  s().seciliGeometriler = {y1, y2, e3};
  calistir("Kısıt", "Dikey");
  EXPECT_EQ(eskiz().durum(), gt::Celiskili);
  EXPECT_EQ(durum.durumMesaji, "Çelişkili kısıt: Dikey · Çizgi #" + std::to_string(y1) + "; Dikey · Çizgi #" +
                                   std::to_string(y2));
}

TEST_F(Sketch, EkranVeDuzlemDonusumleri) {
  // Looking straight down at (1, 2, 0) from 10 away: the image centre hits that point.
  kamera.durumAyarla(standartGorunumDonusu(4), {1.0f, 2.0f, 0.0f}, 10.0f, 45.0f, false);
  durum.hedefGenislik = 1280;
  durum.hedefYukseklik = 720;
  durum.gorunumOrani = 1280.0f / 720.0f;
  const Dugum* xy = sahne.dugum(sahne.anaDuzlemEkle(4));
  double u = 0, v = 0;
  ASSERT_TRUE(baglam->ekrandanDuzleme(xy, 640, 360, u, v));
  EXPECT_NEAR(u, 1.0, 1e-3);
  EXPECT_NEAR(v, 2.0, 1e-3);
  const Vec3<float> w = baglam->duzlemdenDunyaya(xy, 3.0, -1.0);
  EXPECT_NEAR(w.x, 3.0f, 1e-5f);
  EXPECT_NEAR(w.y, -1.0f, 1e-5f);
  const Vec3<float> p = baglam->ekrandanDunyaya(640, 360);
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
  EXPECT_NEAR(p.y, 2.0f, 1e-3f);

  // A plane seen edge-on, and a plane behind the eye, give no point.
  const Dugum* yz = sahne.dugum(sahne.anaDuzlemEkle(5));
  EXPECT_FALSE(baglam->ekrandanDuzleme(yz, 640, 360, u, v));
  Dugum* ustte = sahne.dugum(xy->varlik);
  ustte->donusum.konum = {0.0, 0.0, 50.0};
  EXPECT_FALSE(baglam->ekrandanDuzleme(ustte, 640, 360, u, v));
  ustte->donusum.konum = {0.0, 0.0, 0.0};

  // The ray cast finds the box under the centre, and nothing elsewhere leaves the point untouched.
  const VarlikId kutu = kutuEkle(1.0f, 2.0f, 0.0f);
  (void)kutu;
  Vec3<float> vurus{-7.0f, -7.0f, -7.0f};
  EXPECT_TRUE(baglam->ekrandanNokta(640, 360, vurus));
  EXPECT_NEAR(vurus.x, 1.0f, 0.05f);
  Vec3<float> bos{-7.0f, -7.0f, -7.0f};
  EXPECT_FALSE(baglam->ekrandanNokta(2, 2, bos));
  EXPECT_EQ(bos.x, -7.0f);
}

}  // namespace
}  // namespace zerka

namespace zerka {
namespace {

class SketchOlcu : public Sketch {};

TEST_F(SketchOlcu, DikdortgenEksenlereBagliOtoOlcuIleBoyutlariTutulur) {
  sketchAc();
  // Without automatic dimensions: four coincidences, horizontal top and bottom, vertical sides,
  // the first corner held on the origin: its width and height are free.
  ciz("dikdortgen", {{0, 0}, {4, 3}});
  EXPECT_EQ(kisitSayisi(gt::Yatay), 2u);
  EXPECT_EQ(kisitSayisi(gt::Dikey), 2u);
  EXPECT_EQ(kisitSayisi(gt::Mesafe), 0u);
  EXPECT_EQ(eskiz().dof(), 2);

  // With them: the sizes of each shape as drawn, each shape one undo step.
  s().otoBoyutsalKisit = true;
  struct Durum {
    const char* arac;
    std::vector<std::pair<double, double>> noktalar;
    uint32_t tip;
    std::vector<double> degerler;
  };
  const Durum tablo[] = {
      {"dikdortgen", {{10, 0}, {16, 2.5}}, gt::Mesafe, {6.0, 2.5}},
      {"cizgi", {{0, 10}, {3, 14}}, gt::Mesafe, {5.0}},
      {"daire", {{20, 20}, {20, 22}}, gt::Yaricap, {2.0}},
      {"daire3", {{0, 0}, {2, 0}, {0, 2}}, gt::Yaricap, {std::sqrt(2.0)}},
  };
  for (const Durum& t : tablo) {
    const size_t kisitOnce = eskiz().kisitSayisi(), adimOnce = cekirdek.geriAlYigini().boyut();
    ciz(t.arac, t.noktalar);
    std::vector<double> degerler;
    for (size_t i = kisitOnce; i < eskiz().kisitSayisi(); ++i)
      if (eskiz().kisitlar()[i].tip == t.tip) degerler.push_back(eskiz().kisitlar()[i].deger);
    ASSERT_EQ(degerler.size(), t.degerler.size()) << t.arac;
    for (size_t i = 0; i < degerler.size(); ++i) EXPECT_NEAR(degerler[i], t.degerler[i], 1e-9) << t.arac;
    EXPECT_EQ(cekirdek.geriAlYigini().boyut(), adimOnce + 1) << t.arac;
  }
  // The second rectangle is held in size; only its place is free.
  EXPECT_EQ(eskiz().durum(), gt::AzBelirli);

  // Undo takes the last shape away with its dimension.
  const size_t geometri = eskiz().geometriSayisi();
  calistir("Düzenle", "Geri Al");
  EXPECT_EQ(eskiz().geometriSayisi(), geometri - 1);
  EXPECT_EQ(kisitSayisi(gt::Yaricap), 1u);
}

TEST_F(SketchOlcu, DuzlemBeklemesiVeCikistaGorunum) {
  const VarlikId id = sketchAc();
  calistir("Sketch", "Sketch'ten Çık");
  // A view of the person's own, then the sketch opened by id turns the camera; leaving turns it back.
  kamera.gorunumAyarla(6);
  kamera.merkezAyarla({1.0f, 2.0f, 3.0f});
  const Quat<float> yon = kamera.hedefYon();
  baglam->sketchAc(id);
  EXPECT_GT(std::fabs(kamera.hedefYon().w - yon.w) + std::fabs(kamera.hedefYon().z - yon.z), 1e-3f);
  calistir("Sketch", "Sketch'ten Çık");
  EXPECT_EQ(kamera.hedefYon().w, yon.w);
  EXPECT_EQ(kamera.hedefYon().x, yon.x);
  EXPECT_EQ(kamera.hedefMerkez().y, 2.0f);

  // "Sketch Oluştur" with nothing selected waits; opening another sketch ends the wait, so a plane
  // selected later makes nothing.
  sahne.secimTemizle();
  const size_t dugumler = sahne.dugumler().size();
  calistir("Sketch", "Sketch Oluştur");
  EXPECT_TRUE(s().duzlemBekleniyor);
  baglam->sketchAc(id);
  EXPECT_FALSE(s().duzlemBekleniyor);
  calistir("Sketch", "Sketch'ten Çık");
  sahne.sec({sahne.eksenSistemi(), 4}, false);
  sketchDuzlemBekle(*baglam);
  EXPECT_EQ(s().duzenlenenSketch, 0u);
  // While waiting, the selection of a plane makes the sketch on the next frame.
  sahne.secimTemizle();
  calistir("Sketch", "Sketch Oluştur");
  sketchDuzlemBekle(*baglam);
  EXPECT_EQ(s().duzenlenenSketch, 0u);
  sahne.sec({sahne.eksenSistemi(), 4}, false);
  sketchDuzlemBekle(*baglam);
  EXPECT_NE(s().duzenlenenSketch, 0u);
  EXPECT_NE(s().duzenlenenSketch, id);
  EXPECT_FALSE(s().duzlemBekleniyor);
  EXPECT_EQ(sahne.dugumler().size(), dugumler + 1);
}

}  // namespace
}  // namespace zerka
