// The operation path builder: checks and messages, the working işlem, face milling, circles,
// thread milling, holes, safe ends and refusal of non-finite paths.
#include "zerka/cam/op_yolu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "stok_izgarasi.h"
#include "yol_denetimi.h"

namespace zerka::cam {
namespace {

using deneme::kare;

Takim takim(double cap) {
  Takim t;
  t.cap = cap;
  return t;
}

CamOperasyon op(uint8_t tip) {
  CamOperasyon o;
  o.tip = tip;
  o.geometri.ustZ = 0;
  o.geometri.altZ = -4;
  return o;
}

DelikNoktasi nokta(double x, double y, bool aktif = true, bool baslangic = false, double z = 5) {
  DelikNoktasi n;
  n.konum = {x, y, z};
  n.aktif = aktif;
  n.baslangic = baslangic;
  return n;
}

TakimYolu olustur(const CamOperasyon& o, double cap, std::string& mesaj) {
  return opYoluOlustur(o, takim(cap), {}, mesaj);
}

TEST(OpYolu, DenetimMesajlari) {
  struct D {
    CamOperasyon o;
    double cap;
    const char* mesaj;
  };
  CamOperasyon delikNoktasiz = op(7);
  delikNoktasiz.geometri.noktalar = {nokta(0, 0, false)};
  CamOperasyon konturYok = op(1);
  CamOperasyon ikiNokta = op(2);
  ikiNokta.geometri.konturlar = {{{0, 0}, {1, 1}}};
  CamOperasyon derinlik = op(1);
  derinlik.geometri.konturlar = {kare(0, 0, 20, 20)};
  derinlik.geometri.altZ = 0;
  CamOperasyon daireDerinlik = op(5);  // needs no contour, but a depth
  daireDerinlik.geometri.altZ = 1;
  CamOperasyon kucukDaire = op(5);
  kucukDaire.geometri.hedefCap = 10;
  kucukDaire.geometri.noktalar = {nokta(0, 0)};
  CamOperasyon tKanali = op(21);  // milled as circles, but needs a point
  tKanali.geometri.hedefCap = 30;
  CamOperasyon sigmayanCep = op(1);
  sigmayanCep.geometri.konturlar = {kare(0, 0, 5, 5)};
  CamOperasyon kucukDis = op(12);
  kucukDis.geometri.noktalar = {nokta(0, 0)};
  kucukDis.geometri.hedefCap = 6;
  D durumlar[] = {
      {delikNoktasiz, 6, "Delik noktası seçilmedi (Geometri → nokta seçin)"},
      {tKanali, 6, "Delik noktası seçilmedi (Geometri → nokta seçin)"},
      {konturYok, 6, "Kontur seçilmedi veya geçersiz (en az 3 nokta gerekli)"},
      {ikiNokta, 6, "Kontur seçilmedi veya geçersiz (en az 3 nokta gerekli)"},
      {derinlik, 6, "İşleme derinliği geçersiz (alt Z ≥ üst Z)"},
      {daireDerinlik, 6, "İşleme derinliği geçersiz (alt Z ≥ üst Z)"},
      {kucukDaire, 10, "Dairesel yol üretilemedi (çap takıma göre küçük olabilir)"},
      {sigmayanCep, 6, "Takım yolu üretilemedi (takım bu geometriye sığmıyor olabilir)"},
      {kucukDis, 6,
       "Diş frezeleme yolu üretilemedi (diş çapı takım çapından büyük, derinlik pozitif olmalı)"},
  };
  for (const D& d : durumlar) {
    std::string mesaj = "eski";
    const TakimYolu y = olustur(d.o, d.cap, mesaj);
    EXPECT_EQ(mesaj, d.mesaj) << int(d.o.tip);
    EXPECT_TRUE(y.bos());
  }
}

TEST(OpYolu, CalismaIslemiVeMakrolar) {
  CamOperasyon o = op(1);
  o.geometri.ustZ = 2;
  o.geometri.altZ = -6;
  o.geometri.acikTaban = true;
  o.geometri.gecisPayi = 0.5;
  o.strateji.kesimDerinligi = 0.01;
  o.strateji.yanPay = -1;
  o.strateji.tabAdet = 0;
  CamIslem is = opIslemeDonustur(o);
  EXPECT_DOUBLE_EQ(is.altZ, -6.5);
  EXPECT_DOUBLE_EQ(is.guvenliZ, 27);
  EXPECT_DOUBLE_EQ(is.geriCekmeZ, 7);
  EXPECT_DOUBLE_EQ(is.zHatvesi, 0.05);
  EXPECT_DOUBLE_EQ(is.yuzeyPayi, 0);
  EXPECT_EQ(is.tabSayisi, 1);
  EXPECT_EQ(is.girisTipi, 1);
  EXPECT_DOUBLE_EQ(is.rampaAcisi, 5);

  HareketMakrosu yaklasma;
  yaklasma.tip = 0;
  yaklasma.aci = 0;
  yaklasma.guvenliZ = 40;
  yaklasma.yaklasmaZ = 8;
  struct D {
    uint8_t hareket, giris;
  } girisler[] = {{0, 0}, {5, 0}, {2, 2}, {1, 1}, {3, 1}, {4, 1}};
  for (const D& d : girisler) {
    yaklasma.hareket = d.hareket;
    o.makrolar = {yaklasma};
    EXPECT_EQ(girisTipiBul(o), d.giris) << int(d.hareket);
  }
  // The macros' heights are distances above the top (Z 2).
  is = opIslemeDonustur(o);
  EXPECT_DOUBLE_EQ(is.rampaAcisi, 5);
  EXPECT_DOUBLE_EQ(is.guvenliZ, 42);
  EXPECT_DOUBLE_EQ(is.geriCekmeZ, 10);
  HareketMakrosu guvenlik;
  guvenlik.tip = 6;
  guvenlik.guvenliZ = 60;
  HareketMakrosu pasif = guvenlik;
  pasif.aktif = false;
  pasif.guvenliZ = 99;
  o.makrolar = {pasif, yaklasma, guvenlik};
  EXPECT_DOUBLE_EQ(guvenliYukseklik(o), 62);
  // A top at Z22 takes the heights along.
  o.geometri.ustZ = 22;
  EXPECT_DOUBLE_EQ(guvenliYukseklik(o), 82);
  EXPECT_DOUBLE_EQ(geriCekmeYuksekligi(o), 27);
}

TEST(OpYolu, DelikDongusuTablosu) {
  struct D {
    uint8_t tip, dongu, beklenen;
  } durumlar[] = {{6, 1, 0},  {7, 0, 1},  {7, 1, 2},  {7, 2, 2},  {7, 3, 1},  {8, 0, 2},  {9, 0, 2},
                  {10, 1, 3}, {11, 0, 3}, {14, 0, 5}, {17, 0, 5}, {18, 0, 5}, {16, 1, 4}, {20, 0, 1}};
  for (const D& d : durumlar) {
    CamOperasyon o = op(d.tip);
    o.strateji.dongu = d.dongu;
    EXPECT_EQ(delikDongusuBul(o), d.beklenen) << int(d.tip) << " " << int(d.dongu);
  }
}

// Face milling over a plate with an island inside: no cut in the island or past the edge, one
// level at the bottom, and rows one step apart.
TEST(OpYolu, YuzeyTaramaAdayiAtlar) {
  // The rows' heights: the feed moves before the passes round the area's two edges (the outline's
  // and the island's), each of which starts with a plunge.
  const auto satirlar = [](const TakimYolu& y) {
    size_t son = y.hamleler.size();
    for (int dalma = 0; son > 0 && dalma < 2;)
      if (y.hamleler[--son].tip == 2) ++dalma;
    std::set<double> s;
    for (size_t i = 0; i < son; ++i)
      if (y.hamleler[i].tip == 1) s.insert(std::round(y.hamleler[i].konum.y * 1e6) / 1e6);
    return s;
  };
  CamOperasyon o = op(0);
  o.geometri.konturlar = {kare(0, 0, 60, 40)};
  o.geometri.adalar = {kare(20, 12, 36, 26)};
  o.strateji.yanalCapYuzde = 40;
  std::string mesaj;
  const TakimYolu y = olustur(o, 10, mesaj);
  ASSERT_TRUE(mesaj.empty()) << mesaj;
  EXPECT_EQ(deneme::ihlalSay(y, {kare(0, 0, 60, 40), kare(20, 12, 36, 26)}, 5, 0, 0.02), 0);
  EXPECT_EQ(deneme::kesmeSeviyeleri(y), (std::set<double>{-4}));
  // Rows evenly spaced at most the step apart, the first and last along the area's edges (the
  // tool's centre 5 mm in from the contour).
  const std::set<double> sa = satirlar(y);
  ASSERT_GE(sa.size(), 3u);
  const double aralik = *std::next(sa.begin()) - *sa.begin();
  EXPECT_LE(aralik, 4 + 1e-9);
  for (auto a = sa.begin(), b = std::next(a); b != sa.end(); ++a, ++b) EXPECT_NEAR(*b - *a, aralik, 1e-6);
  EXPECT_NEAR(*sa.begin(), 5, 0.01);
  EXPECT_NEAR(*sa.rbegin(), 35, 0.01);
  EXPECT_EQ(y.hamleler.front().tip, 0);
  EXPECT_DOUBLE_EQ(y.hamleler.front().konum.z, 25);
  EXPECT_EQ(y.hamleler.back().tip, 0);

  o.strateji.yanalCapYuzde = 40;
  const std::set<double> ince = satirlar(yuzeyTaramaYoluOlustur(o, takim(0.1), opIslemeDonustur(o)));
  EXPECT_LE(*std::next(ince.begin()) - *ince.begin(), 0.2 + 1e-9);
  EXPECT_GT(*std::next(ince.begin()) - *ince.begin(), 0.19);
}

// A facing leaves no strip beside the edges along its rows (whatever the area's size against the
// step) and no cusps between the rows' ends: the path walked through a height map clears every
// cell the tool can reach (all but the contour's corners) to the bottom, at any row angle.
TEST(OpYolu, YuzeyTaramaKenarlardaSeritBirakmaz) {
  for (const double aci : {0.0, 90.0, 30.0}) {
    SCOPED_TRACE(aci);
    CamOperasyon o = op(0);
    o.geometri.konturlar = {kare(0, 0, 60, 40)};
    o.strateji.yanalCapYuzde = 40;
    o.strateji.rasterAcisi = aci;
    std::string mesaj;
    const TakimYolu y = olustur(o, 10, mesaj);
    ASSERT_TRUE(mesaj.empty()) << mesaj;
    deneme::Izgara g({0, 0, -4}, {60, 40, 0});
    for (size_t i = 1; i < y.hamleler.size(); ++i)
      if (y.hamleler[i].tip != 0) g.kes(y.hamleler[i - 1].konum, y.hamleler[i].konum, 5, false);
    int kalan = 0;
    for (int j = 0; j < g.ny; ++j)
      for (int i = 0; i < g.nx; ++i) {
        const double x = g.x0 + (i + 0.5) * g.h, yy = g.y0 + (j + 0.5) * g.h;
        // The corners a Ø10 cannot reach: farther than its radius from the centre it can take.
        const double kx = std::clamp(x, 5.0, 55.0), ky = std::clamp(yy, 5.0, 35.0);
        if (std::hypot(x - kx, yy - ky) > 5 - 0.2) continue;
        if (g.ust[size_t(j * g.nx + i)] > -4 + 1e-6) ++kalan;
      }
    EXPECT_EQ(kalan, 0);
  }
}

TEST(OpYolu, DaireselMerkezVeRadyalPasolar) {
  CamOperasyon o = op(5);
  o.geometri.hedefCap = 20;  // R 10, tool radius 3: finishing radius 7
  o.geometri.noktalar = {nokta(40, 15)};
  o.geometri.ustDuzlem = {0, -4};  // a picked height, not the centre
  o.strateji.radyalPas = 3;
  o.strateji.pasMesafe = 1.5;
  o.strateji.kesimDerinligi = 2;
  std::string mesaj;
  const TakimYolu y = olustur(o, 6, mesaj);
  ASSERT_TRUE(mesaj.empty()) << mesaj;
  std::set<double> yaricaplar;
  for (const Hamle& h : y.hamleler)
    if (h.tip == 1) yaricaplar.insert(std::round(std::hypot(h.konum.x - 40, h.konum.y - 15) * 1e6) / 1e6);
  EXPECT_EQ(yaricaplar, (std::set<double>{4, 5.5, 7}));
  EXPECT_EQ(deneme::kesmeSeviyeleri(y), (std::set<double>{-2, -4}));

  o.geometri.hedefCap = 2 * (1 + 3);  // pr 1: radii 0, 0 and 1
  o.strateji.pasMesafe = 1;
  const TakimYolu k = daireselYolOlustur(o, takim(6), opIslemeDonustur(o));
  yaricaplar.clear();
  for (const Hamle& h : k.hamleler)
    if (h.tip == 1) yaricaplar.insert(std::round(std::hypot(h.konum.x - 40, h.konum.y - 15) * 1e6) / 1e6);
  EXPECT_EQ(yaricaplar, (std::set<double>{0, 1}));

  // Without a point the centre of the first contour's box is used.
  o.geometri.noktalar.clear();
  o.geometri.konturlar = {kare(-10, 0, 10, 30)};
  const TakimYolu c = daireselYolOlustur(o, takim(6), opIslemeDonustur(o));
  ASSERT_FALSE(c.bos());
  EXPECT_NEAR(c.hamleler[0].konum.x, 0, 1e-9);  // the first pass has radius 0
  EXPECT_NEAR(c.hamleler[0].konum.y, 15, 1e-9);
}

TEST(OpYolu, DisFrezeHelisi) {
  for (uint8_t tip : {uint8_t(12), uint8_t(22)}) {
    CamOperasyon o = op(tip);
    o.geometri.noktalar = {nokta(10, 10)};
    o.geometri.hedefCap = 12;
    o.geometri.derinlik = 3;
    Takim t = takim(8);
    t.hatve = 1.5;
    std::string mesaj;
    const TakimYolu y = opYoluOlustur(o, t, {}, mesaj);
    ASSERT_TRUE(mesaj.empty()) << mesaj;
    EXPECT_TRUE(y.delikNoktalari.empty());  // no drilling cycle
    std::vector<const Hamle*> helis;
    for (const Hamle& h : y.hamleler)
      if (h.tip == 1 && std::fabs(std::hypot(h.konum.x - 10, h.konum.y - 10) - 2) < 1e-9) helis.push_back(&h);
    ASSERT_EQ(helis.size(), 2u * 48 + 1);  // entry point, then two turns of 48
    EXPECT_DOUBLE_EQ(helis.front()->konum.z, -3);
    EXPECT_NEAR(helis[48]->konum.z, -1.5, 1e-9);  // one pitch per turn
    EXPECT_NEAR(helis.back()->konum.z, 0, 1e-9);
    for (const Hamle& h : y.hamleler) EXPECT_GE(h.konum.z, -3 - 1e-9);
  }
}

TEST(OpYolu, DelikOperasyonu) {
  CamOperasyon o = op(8);
  o.geometri.ustZ = 5;
  o.geometri.derinlik = 12;
  o.geometri.noktalar = {nokta(0, 0), nokta(50, 0, false), nokta(20, 0, true, true), nokta(10, 0)};
  o.strateji.peckDerinlik = 5;
  std::string mesaj;
  // "Seçim": the start point first (in the first point's place), the others as picked; "En Yakın":
  // from the first point, the nearest next.
  struct Sira {
    uint8_t noktaSirasi;
    std::vector<double> x;
  };
  for (const Sira& s : {Sira{0, {20, 0, 10}}, Sira{1, {0, 10, 20}}}) {
    o.strateji.noktaSirasi = s.noktaSirasi;
    const TakimYolu y = olustur(o, 6, mesaj);
    ASSERT_TRUE(mesaj.empty());
    std::vector<double> x;
    for (const Vec3<double>& p : y.delikNoktalari) x.push_back(p.x);
    EXPECT_EQ(x, s.x) << int(s.noktaSirasi);
    // The drilling moves follow the same order.
    std::vector<double> dalis;
    for (const Hamle& h : y.hamleler)
      if (h.tip == 2 && h.konum.z == -7) dalis.push_back(h.konum.x);
    EXPECT_EQ(dalis, s.x) << int(s.noktaSirasi);
  }
  o.strateji.noktaSirasi = 0;
  const TakimYolu y = olustur(o, 6, mesaj);
  double enAlt = 1e9;
  for (const Hamle& h : y.hamleler) enAlt = std::min(enAlt, h.konum.z);
  EXPECT_DOUBLE_EQ(enAlt, -7);  // depth from the top, not the geometry's bottom
  EXPECT_DOUBLE_EQ(y.hamleler.front().konum.z, 30);
}

// A picked point keeps its Z as its hole's top: holes on a part standing at Z22 are drilled down
// from Z22 (and one on a step at Z12 from there), never from the geometry's default top 0.
TEST(OpYolu, DelikUstuSecilenNoktadan) {
  CamOperasyon o = op(7);
  o.geometri.ustZ = 0;
  o.geometri.derinlik = 6;
  o.geometri.noktalar = {nokta(10, 10, true, false, 22), nokta(30, 10, true, false, 12)};
  std::string mesaj;
  const TakimYolu y = olustur(o, 6, mesaj);
  ASSERT_TRUE(mesaj.empty()) << mesaj;
  ASSERT_EQ(y.delikNoktalari.size(), 2u);
  for (const Vec3<double>& d : y.delikNoktalari) {
    const double ust = d.x < 20 ? 22 : 12;
    EXPECT_DOUBLE_EQ(d.z, ust);
    // Over each hole: rapids down to 5 above its top, one plunge to 6 below it, back up.
    double enAlt = 1e9, enAltHizli = 1e9;
    for (const Hamle& h : y.hamleler) {
      if (std::fabs(h.konum.x - d.x) > 1e-9) continue;
      if (h.tip == 0) enAltHizli = std::min(enAltHizli, h.konum.z);
      if (h.tip != 0) enAlt = std::min(enAlt, h.konum.z);
    }
    EXPECT_DOUBLE_EQ(enAlt, ust - 6);
    EXPECT_DOUBLE_EQ(enAltHizli, ust + 5);
  }
  // Every rapid between the holes runs above the highest top.
  for (size_t i = 1; i < y.hamleler.size(); ++i) {
    const Hamle& a = y.hamleler[i - 1];
    const Hamle& b = y.hamleler[i];
    if (b.tip == 0 && (a.konum.x != b.konum.x || a.konum.y != b.konum.y)) {
      EXPECT_GE(a.konum.z, 22 + 5);
      EXPECT_GE(b.konum.z, 22 + 5);
    }
  }
}

TEST(OpYolu, NoktadanNoktayaDisProfil) {
  CamOperasyon o = op(4);
  o.geometri.konturlar = {kare(0, 0, 20, 20)};
  std::string mesaj;
  const TakimYolu y = olustur(o, 6, mesaj);
  ASSERT_TRUE(mesaj.empty());
  for (const Hamle& h : y.hamleler)
    if (h.tip == 1) {
      EXPECT_FALSE(noktaIcindeMi(kare(0, 0, 20, 20), h.konum.x, h.konum.y));
      EXPECT_NEAR(deneme::kenaraUzaklik(kare(0, 0, 20, 20), {h.konum.x, h.konum.y}), 3, 0.02);
    }
}

TEST(OpYolu, GuvenliUclarVeGecersizKoordinat) {
  CamOperasyon o = op(1);  // safe height 25
  TakimYolu y;
  y.hamleler = {{0, {1, 2, 25}, 0}, {1, {3, 4, -1}, 800}};
  guvenliUclarEkle(y, guvenliYukseklik(o));
  ASSERT_EQ(y.hamleler.size(), 3u);
  EXPECT_EQ((Vec3<double>{3, 4, 25}), y.hamleler.back().konum);
  EXPECT_EQ(y.hamleler.back().tip, 0);
  y.hamleler = {{2, {1, 2, -1}, 500}, {0, {3, 4, 10}, 0}};
  guvenliUclarEkle(y, guvenliYukseklik(o));
  ASSERT_EQ(y.hamleler.size(), 4u);
  EXPECT_EQ((Vec3<double>{1, 2, 25}), y.hamleler.front().konum);

  CamOperasyon d = op(7);
  d.geometri.noktalar = {nokta(0, 0), nokta(std::numeric_limits<double>::quiet_NaN(), 0)};
  std::string mesaj;
  const TakimYolu n = olustur(d, 6, mesaj);
  EXPECT_EQ(mesaj, "Takım yolu geçersiz koordinat içeriyor (NaN); yol reddedildi");
  EXPECT_TRUE(n.hamleler.empty());
  EXPECT_EQ(n.delikNoktalari.size(), 2u);
  EXPECT_EQ(n.sure, 0);
}

TEST(OpYolu, CepOperasyonuAdalarlaVeIptal) {
  CamOperasyon o = op(1);
  o.geometri.konturlar = {kare(0, 0, 50, 40)};
  o.geometri.adalar = {kare(15, 15, 25, 25), {{1, 1}, {2, 2}}};  // a two-point island is left out
  std::string mesaj;
  const TakimYolu y = olustur(o, 6, mesaj);
  ASSERT_TRUE(mesaj.empty());
  EXPECT_EQ(deneme::ihlalSay(y, {kare(0, 0, 50, 40), kare(15, 15, 25, 25)}, 3, 0, 0.02), 0);
  EXPECT_EQ(deneme::kesmeSeviyeleri(y), (std::set<double>{-2, -4}));

  StratejiBaglam b;
  b.iptal = [] { return true; };
  const TakimYolu iptal = opYoluOlustur(o, takim(6), b, mesaj);
  EXPECT_TRUE(iptal.bos());
  EXPECT_EQ(mesaj, "Takım yolu üretilemedi (takım bu geometriye sığmıyor olabilir)");
}

}  // namespace
}  // namespace zerka::cam
