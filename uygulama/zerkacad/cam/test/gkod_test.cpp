// NC program text: header and footer, tool changes, moves, feeds, drill cycles, safe comments and
// the refusal of an işlem without a tool.
#include "zerka/cam/gkod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "nc_okuyucu.h"
#include "zerka/cam/katalog.h"

namespace zerka::cam {
namespace {

std::vector<std::string> satirlar(const std::string& s) {
  std::vector<std::string> r;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

void satirSatirKarsilastir(const std::string& gercek, const std::vector<std::string>& beklenen) {
  ASSERT_FALSE(gercek.empty());
  EXPECT_EQ(gercek.back(), '\n');
  EXPECT_EQ(gercek.find('\r'), std::string::npos);
  const std::vector<std::string> g = satirlar(gercek);
  for (size_t i = 0; i < std::max(g.size(), beklenen.size()); ++i)
    EXPECT_EQ(i < g.size() ? g[i] : "<yok>", i < beklenen.size() ? beklenen[i] : "<yok>")
        << "satir " << i + 1;
}

CamIslem islem(uint32_t kimlik, const std::string& ad, uint8_t tip, uint32_t takimNo,
               std::vector<Hamle> hamleler) {
  CamIslem i;
  i.kimlik = kimlik;
  i.ad = ad;
  i.tip = tip;
  i.takimNo = takimNo;
  i.yol.hamleler = std::move(hamleler);
  return i;
}

// Two işlemler on two tools: a profile with the first tool and a pocket with the second, each
// with its own spindle speed and safe height; the last safe height sets the final retract.
TEST(Gkod, IkiIslemIkiTakimliProgram) {
  CamIslem profil = islem(1, "Profil.1", 0, 1,
                          {{0, {0, 0, 25}, 0},
                           {2, {0, 0, -2}, 500},
                           {1, {10, 0, -2}, 1500},
                           {1, {10, 10, -2}, 1500.3},
                           {0, {10, 10, 25}, 0}});
  CamIslem cep = islem(
      2, "Cep.2", 1, 2,
      {{0, {5, 5, 30}, 0}, {2, {5, 5, -4.25}, 0}, {1, {-7.5, 5, -4.25}, 0}, {1, {-7.5, 5.0004, -4.25}, 900}});
  cep.devir = 8000.4;
  cep.guvenliZ = 30;
  const std::string s = gkodUret({profil, cep}, varsayilanTakimlar(), "TOLVERA_NC");
  satirSatirKarsilastir(s, {
                               "%",
                               "O0001 (TOLVERA_NC)",
                               "N10 G21 G90 G94 G17",
                               "N20 G54",
                               "(=== Profil.1 - Profil ===)",
                               "N30 M05",
                               "N40 T1 M06 (Parmak Freze O10)",
                               "N50 S3000 M03",
                               "N60 M08",
                               "N70 G00 Z25.000",
                               "N80 G00 X0.000 Y0.000 Z25.000",
                               "N90 G01 X0.000 Y0.000 Z-2.000 F500.0",
                               "N100 G01 X10.000 Y0.000 Z-2.000 F1500.0",
                               "N110 G01 X10.000 Y10.000 Z-2.000",
                               "N120 G00 X10.000 Y10.000 Z25.000",
                               "N130 M09",
                               "(=== Cep.2 - Cep ===)",
                               "N140 M05",
                               "N150 T2 M06 (Parmak Freze O6)",
                               "N160 S8000 M03",
                               "N170 M08",
                               "N180 G00 Z30.000",
                               "N190 G00 X5.000 Y5.000 Z30.000",
                               "N200 G01 X5.000 Y5.000 Z-4.250 F1000.0",
                               "N210 G01 X-7.500 Y5.000 Z-4.250",
                               "N220 G01 X-7.500 Y5.000 Z-4.250 F900.0",
                               "N230 M09",
                               "N240 M05",
                               "N250 G00 Z55.000",
                               "N260 M30",
                               "%",
                           });
}

TEST(Gkod, YazilacakIslemYoksaYalnizBaslikVeSon) {
  CamIslem pasif = islem(1, "P", 0, 1, {{0, {0, 0, 0}, 0}, {1, {1, 0, 0}, 100}});
  pasif.aktif = false;
  pasif.guvenliZ = 80;
  const CamIslem tekHamle = islem(2, "T", 0, 1, {{0, {0, 0, 0}, 0}});
  for (const std::vector<CamIslem>& liste :
       {std::vector<CamIslem>{}, std::vector<CamIslem>{pasif, tekHamle}}) {
    satirSatirKarsilastir(gkodUret(liste, varsayilanTakimlar(), "TOLVERA_NC"),
                          {"%", "O0001 (TOLVERA_NC)", "N10 G21 G90 G94 G17", "N20 G54", "N30 M05",
                           "N40 G00 Z50.000", "N50 M30", "%"});
  }
}

TEST(Gkod, AyniTakimTekDegisim) {
  const std::vector<Hamle> h{{0, {0, 0, 5}, 0}, {1, {1, 0, 0}, 700}};
  CamIslem c = islem(3, "C", 1, 6, h);
  c.guvenliZ = 10;  // the last written işlem's safe height, not the highest
  const std::string s =
      gkodUret({islem(1, "A", 0, 2, h), islem(2, "B", 0, 2, h), c}, varsayilanTakimlar(), "X");
  const std::vector<std::string> l = satirlar(s);
  std::vector<std::string> degisimler;
  for (const std::string& x : l)
    if (x.find("M06") != std::string::npos || x.find("M05") != std::string::npos) degisimler.push_back(x);
  EXPECT_EQ(degisimler, (std::vector<std::string>{"N30 M05", "N40 T2 M06 (Parmak Freze O6)", "N170 M05",
                                                  "N180 T6 M06 (Matkap O5)", "N250 M05"}));
  EXPECT_EQ(l[l.size() - 3], "N260 G00 Z35.000");
}

// The F word is written when the feed moves by more than 0.5 and again after every rapid.
TEST(Gkod, IlerlemeKelimesi) {
  struct Durum {
    const char* ad;
    std::vector<Hamle> hamleler;
    std::vector<bool> fVar;  // per move line
  };
  const std::vector<Durum> tablo{
      {"0.5 fark", {{1, {0, 0, 0}, 1500}, {1, {1, 0, 0}, 1500.5}}, {true, false}},
      {"0.6 fark", {{1, {0, 0, 0}, 1500}, {1, {1, 0, 0}, 1500.6}}, {true, true}},
      {"hizlidan sonra", {{1, {0, 0, 0}, 800}, {0, {0, 0, 9}, 0}, {1, {1, 0, 0}, 800}}, {true, false, true}},
      {"verilmemis ilerleme",
       {{1, {0, 0, 0}, 0}, {1, {1, 0, 0}, 1}, {1, {2, 0, 0}, -3}, {1, {3, 0, 0}, 1000}},
       {true, false, false, false}},
  };
  for (const Durum& d : tablo) {
    const std::vector<std::string> l =
        satirlar(gkodUret({islem(1, "I", 0, 1, d.hamleler)}, varsayilanTakimlar(), "P"));
    ASSERT_GT(l.size(), 10u + d.fVar.size()) << d.ad;
    for (size_t k = 0; k < d.fVar.size(); ++k) {
      const std::string& x = l[10 + k];
      EXPECT_EQ(x.find(" F") != std::string::npos, d.fVar[k]) << d.ad << ": " << x;
      if (k == 0 && std::string(d.ad) == "verilmemis ilerleme") {
        EXPECT_NE(x.find("F1000.0"), std::string::npos) << x;
      }
    }
  }
}

TEST(Gkod, DelmeDonguleri) {
  struct Durum {
    uint8_t dongu;
    const char* ilkSatir;
  };
  const Durum tablo[] = {
      {0, "N90 G98 G81 Z-12.000 R3.000 F250.0 X10.000 Y20.000"},
      {1, "N90 G98 G81 Z-12.000 R3.000 F250.0 X10.000 Y20.000"},
      {2, "N90 G98 G83 Z-12.000 R3.000 Q2.500 F250.0 X10.000 Y20.000"},
      {3, "N90 G98 G84 Z-12.000 R3.000 F1200.0 X10.000 Y20.000"},
      {4, "N90 G98 G85 Z-12.000 R3.000 F250.0 X10.000 Y20.000"},
      {5, "N90 G98 G82 Z-12.000 R3.000 P1500 F250.0 X10.000 Y20.000"},
      {9, "N90 G98 G81 Z-12.000 R3.000 F250.0 X10.000 Y20.000"},
  };
  for (const Durum& d : tablo) {
    CamIslem i = islem(4, "Delik.4", 2, 6, {{0, {99, 99, 99}, 0}, {1, {98, 98, 98}, 100}});
    i.yol.delikNoktalari = {{10, 20, -7}, {-30.5, 0, 2}};
    i.altZ = -12;
    i.geriCekmeZ = 3;
    i.dalmaIlerlemesi = 250;
    i.peckDerinligi = 2.5;
    i.devir = 800;
    i.disAdimi = 1.5;
    i.bekleme = 1.5;
    i.delikDongusu = d.dongu;
    const std::vector<std::string> l = satirlar(gkodUret({i}, varsayilanTakimlar(), "P"));
    ASSERT_GE(l.size(), 17u);
    EXPECT_EQ(l[4], "(=== Delik.4 - Delik ===)");
    EXPECT_EQ(l[10], "N80 G00 X10.000 Y20.000");
    EXPECT_EQ(l[11], d.ilkSatir) << int(d.dongu);
    EXPECT_EQ(l[12], "N100 X-30.500 Y0.000");
    EXPECT_EQ(l[13], "N110 G80");
    EXPECT_EQ(l[14], "N120 M09");  // the moves of a drill işlem with hole points are not written
  }
}

// A drill işlem without hole points writes its moves; a non-drill işlem never writes a cycle.
TEST(Gkod, DelikNoktasizDelikHamleleriYazar) {
  const std::string s =
      gkodUret({islem(1, "D", 2, 6, {{0, {1, 2, 3}, 0}, {1, {1, 2, -3}, 200}})}, varsayilanTakimlar(), "P");
  EXPECT_NE(s.find("N90 G01 X1.000 Y2.000 Z-3.000 F200.0\n"), std::string::npos);
  EXPECT_EQ(s.find("G98"), std::string::npos);
}

// Lines stay within their limits even for absurd values: the cycle text is cut to 95 characters
// and a numbered line's text to 255.
TEST(Gkod, UzunSatirlarKesilir) {
  CamIslem d = islem(1, "D", 2, 6, {});
  d.yol.delikNoktalari = {{1, 2, 0}};
  d.altZ = -1e80;
  CamIslem p = islem(2, "P", 0, 6, {{0, {0, 0, 5}, 0}, {1, {1e300, 1e300, 1}, 700}});
  const std::vector<std::string> l = satirlar(gkodUret({d, p}, varsayilanTakimlar(), "P"));
  const std::string donguSatiri = l[11];
  ASSERT_EQ(donguSatiri.rfind("N90 G98 G81 Z-1000", 0), 0u);
  EXPECT_EQ(donguSatiri.size(), std::string("N90 G98 ").size() + 95 + std::string(" X1.000 Y2.000").size());
  const std::string hamleSatiri = l[19];
  ASSERT_EQ(hamleSatiri.rfind("N160 G01 X1000", 0), 0u);
  EXPECT_EQ(hamleSatiri.size(), std::string("N160 ").size() + 255);
}

TEST(Gkod, TakimsizIslemReddedilir) {
  const std::vector<Hamle> h{{0, {0, 0, 5}, 0}, {1, {1, 0, 0}, 700}};
  CamIslem eksik = islem(7, "Cep.7", 1, 42, h);
  try {
    gkodUret({islem(1, "A", 0, 1, h), eksik}, varsayilanTakimlar(), "P");
    FAIL() << "a program was written for an işlem without a tool";
  } catch (const GkodHatasi& e) {
    EXPECT_EQ(e.islemKimlik, 7u);
    EXPECT_EQ(e.takimNo, 42u);
    EXPECT_STREQ(e.what(), "\"Cep.7\" işleminin takımı (T42) kütüphanede yok");
  }
  EXPECT_THROW(gkodUret({eksik}, {}, "P"), GkodHatasi);

  // An işlem that is not written needs no tool.
  eksik.aktif = false;
  CamIslem bos = islem(8, "Bos", 1, 42, {});
  EXPECT_NO_THROW(gkodUret({islem(1, "A", 0, 1, h), eksik, bos}, varsayilanTakimlar(), "P"));
}

// Names from users and files can never close a comment early or open a second one.
TEST(Gkod, AdlarYorumdaGuvenli) {
  std::vector<Takim> takimlar = varsayilanTakimlar();
  takimlar[0].ad = "Freze) M30 (";
  CamIslem i = islem(1, "Kaba;M00\nG00 Z-50", 3, 1, {{0, {0, 0, 5}, 0}, {1, {1, 0, 0}, 700}});
  const std::string s = gkodUret({i}, takimlar, "Ürün (A)");
  const std::vector<std::string> l = satirlar(s);
  EXPECT_EQ(l[1], "O0001 (Urun [A])");
  EXPECT_EQ(l[4], "(=== Kaba,M00 G00 Z-50 - 3D Kaba [Waterline] ===)");
  EXPECT_EQ(l[6], "N40 T1 M06 (Freze] M30 [)");
  for (const std::string& x : l) {
    const size_t ac = x.find('(');
    EXPECT_EQ(std::count(x.begin(), x.end(), '('), ac == std::string::npos ? 0 : 1) << x;
    EXPECT_EQ(std::count(x.begin(), x.end(), ')'), ac == std::string::npos ? 0 : 1) << x;
    if (ac != std::string::npos) {
      EXPECT_EQ(x.back(), ')') << x;
    }
    EXPECT_EQ(x.find(';'), std::string::npos) << x;
    for (unsigned char c : x) EXPECT_LT(c, 0x80) << x;
  }
}

TEST(Gkod, UzunTakimAdiYorumuKapaliTutar) {
  std::vector<Takim> takimlar = varsayilanTakimlar();
  takimlar[0].ad = std::string(400, 'a');
  const std::vector<std::string> l =
      satirlar(gkodUret({islem(1, "A", 0, 1, {{0, {0, 0, 5}, 0}, {1, {1, 0, 0}, 700}})}, takimlar, "P"));
  const std::string& x = l[6];
  EXPECT_EQ(x.size(), std::string("N40 ").size() + 255);
  EXPECT_EQ(x.rfind("N40 T1 M06 (aaa", 0), 0u);
  EXPECT_EQ(x.back(), ')');
}

TEST(Gkod, YorumMetniHarfCevirisi) {
  struct Durum {
    const char* girdi;
    const char* beklenen;
  };
  const Durum tablo[] = {
      {"Kılavuz M10", "Kilavuz M10"},
      {"ÇĞİÖŞÜ çğıöşü", "CGIOSU cgiosu"},
      {"Punta Ø8 90°", "Punta O8 90deg"},
      {"Straße Łódź Œuvre", "Strasse Lodz OEuvre"},
      {"a(b)c;d", "a[b]c,d"},
      {"tab\there\r\nson", "tab here  son"},
      {"⚙ ≋ 😀", "? ? ?"},
      // Arrows and relations the records' names and notes use, spelled in ASCII.
      {"Cep → Profil ← ↔ ≤ 0.5 ≥ ≈ 3…", "Cep -> Profil <- <-> <= 0.5 >= ~ 3..."},
      {"kırık \xC3 \xE2\x82 \xC0\x80 sonu", "kirik ? ?? ?? sonu"},
      {"", ""},
  };
  for (const Durum& d : tablo) EXPECT_EQ(ncYorumMetni(d.girdi), d.beklenen) << d.girdi;
}

}  // namespace
}  // namespace zerka::cam

namespace zerka::cam {
namespace {

// A set-up whose origin sits at the stock's corner (-32, -22, 0), safety plane 50, tool change at
// (10, 20, 120), work offset G55, no coolant, and a 64 x 44 x 22 stock.
NcCercevesi kurulum() {
  NcCercevesi c;
  c.orijin = {-32, -22, 0};
  c.guvenlikDuzlemi = 50;
  c.takimDegisim = {10, 20, 120};
  c.isOfseti = 1;
  c.sogutma = false;
  c.stokVar = true;
  c.stokMin = {-32, -22, 0};
  c.stokMaks = {32, 22, 22};
  return c;
}

TEST(Gkod, KurulumunEksenSistemindeYazilir) {
  const CamIslem cep =
      islem(1, "Cep.1", 1, 1,
            {{0, {0, 0, 47}, 0}, {0, {0, 0, 27}, 0}, {2, {0, 0, 20}, 500}, {1, {10, 0, 20}, 1500}});
  const NcCercevesi c = kurulum();
  NcDenetimi d;
  const std::string s = gkodUret({NcBolumu{&cep, "Cep", &c}}, varsayilanTakimlar(), "TOLVERA_NC", &d);
  EXPECT_TRUE(d.carpmalar.empty());
  satirSatirKarsilastir(s, {
                               "%",
                               "O0001 (TOLVERA_NC)",
                               "N10 G21 G90 G94 G17",
                               "N20 G55",
                               "(=== Cep.1 - Cep ===)",
                               "N30 M05",
                               "N40 G00 Z120.000",
                               "N50 G00 X10.000 Y20.000",
                               "N60 T1 M06 (Parmak Freze O10)",
                               "N70 S3000 M03",
                               "N80 G00 Z50.000",
                               "N90 G00 X32.000 Y22.000 Z47.000",
                               "N100 G00 X32.000 Y22.000 Z27.000",
                               "N110 G01 X32.000 Y22.000 Z20.000 F500.0",
                               "N120 G01 X42.000 Y22.000 Z20.000 F1500.0",
                               "N130 M05",
                               "N140 G00 Z50.000",
                               "N150 M30",
                               "%",
                           });
  // A turned frame: X along world Y, Y along world -X.
  NcCercevesi donuk = c;
  donuk.orijin = {0, 0, 0};
  donuk.xEkseni = {0, 2, 0};  // made unit length
  donuk.yEkseni = {-1, 0, 0};
  const std::string t = gkodUret({NcBolumu{&cep, "Cep", &donuk}}, varsayilanTakimlar(), "TOLVERA_NC");
  EXPECT_NE(t.find("G01 X0.000 Y-10.000 Z20.000 F1500.0"), std::string::npos) << t;
}

// Rapids through material still standing are found, with the section and the line; a rapid into
// the pocket after it was cut open, or a plunge at feed, is not.
TEST(Gkod, MalzemedenGecenHizliHareket) {
  const NcCercevesi c = kurulum();
  struct D {
    const char* ad;
    std::vector<Hamle> hamleler;
    int beklenenSatir;  // 0: no rapid through material
  } durumlar[] = {
      {"üstten dalma", {{0, {0, 0, 47}, 0}, {0, {0, 0, 27}, 0}, {2, {0, 0, 15}, 500}, {0, {0, 0, 47}, 0}}, 0},
      {"stoğa hızlı inme", {{0, {0, 0, 47}, 0}, {0, {0, 0, 5}, 0}, {2, {0, 0, 2}, 500}}, 100},
      {"stok içinden yana hızlı", {{0, {0, 0, 47}, 0}, {2, {0, 0, 15}, 500}, {0, {20, 0, 15}, 0}}, 110},
      {"açılmış cebe hızlı dönüş",
       {{0, {0, 0, 47}, 0},
        {2, {0, 0, 15}, 500},
        {1, {10, 0, 15}, 500},
        {0, {0, 0, 30}, 0},
        {0, {10, 0, 16}, 0}},
       0},
      {"stoğun dışında masaya hızlı", {{0, {-50, 0, 47}, 0}, {0, {-50, 0, 0}, 0}, {1, {-45, 0, 0}, 500}}, 0},
  };
  for (const D& d : durumlar) {
    const CamIslem i = islem(1, "Cep.1", 1, 1, d.hamleler);
    NcDenetimi den;
    const std::string s = gkodUret({NcBolumu{&i, "Cep", &c}}, varsayilanTakimlar(), "TOLVERA_NC", &den);
    if (d.beklenenSatir == 0) {
      EXPECT_TRUE(den.carpmalar.empty()) << d.ad << "\n" << s;
      continue;
    }
    ASSERT_FALSE(den.carpmalar.empty()) << d.ad << "\n" << s;
    EXPECT_EQ(den.carpmalar.front().islemAdi, "Cep.1");
    // The named line is the rapid itself.
    const std::string n = "N" + std::to_string(den.carpmalar.front().satir) + " G00";
    EXPECT_NE(s.find(n), std::string::npos) << d.ad << "\n" << s;
  }
}

// A feed move that plunges into material still standing deeper than the section's step-down is
// found with the section and its line; one within the step-down, one into air cut open before,
// and one that ramps in along are not. The stock's top is at Z22 of the frame, world Z22.
TEST(Gkod, AdimdanDerinDalmaBulunur) {
  const NcCercevesi c = kurulum();
  struct D {
    const char* ad;
    std::vector<Hamle> hamleler;
    int beklenenSatir;  // 0: no plunge past the step-down
    double derinlik;
  } durumlar[] = {
      {"stoğa 10 mm dalma", {{0, {0, 0, 47}, 0}, {1, {0, 0, 12}, 500}}, 100, 10},
      {"adım kadar dalma", {{0, {0, 0, 47}, 0}, {2, {0, 0, 20}, 500}, {1, {10, 0, 20}, 1500}}, 0, 0},
      {"açılmış yere dalma",
       {{0, {0, 0, 47}, 0},
        {2, {0, 0, 20}, 500},
        {1, {10, 0, 20}, 1500},
        {2, {10, 0, 18}, 500},
        {1, {0, 0, 18}, 1500},
        {0, {0, 0, 47}, 0},
        {2, {5, 0, 16.5}, 500}},
       0,
       0},
      {"rampa ile giriş", {{0, {0, 0, 47}, 0}, {0, {0, 0, 23}, 0}, {2, {40, 0, 17}, 500}}, 0, 0},
  };
  for (const D& d : durumlar) {
    const CamIslem i = islem(1, "Finiş.1", 1, 1, d.hamleler);
    NcDenetimi den;
    const std::string s =
        gkodUret({NcBolumu{&i, "Finiş", &c, 2.0, false}}, varsayilanTakimlar(), "TOLVERA_NC", &den);
    if (d.beklenenSatir == 0) {
      EXPECT_TRUE(den.dalmalar.empty()) << d.ad << "\n" << s;
      continue;
    }
    ASSERT_EQ(den.dalmalar.size(), 1u) << d.ad << "\n" << s;
    const DalmaIhlali& a = den.dalmalar.front();
    EXPECT_EQ(a.islemAdi, "Finiş.1");
    EXPECT_EQ(a.satir, d.beklenenSatir);
    EXPECT_NEAR(a.derinlik, d.derinlik, 1e-6);
    EXPECT_NE(s.find("N" + std::to_string(a.satir) + " G01"), std::string::npos) << d.ad << "\n" << s;
    EXPECT_TRUE(den.engelVar());
  }
  // Without a step-down (a drilling) the same plunge is no finding.
  const CamIslem del = islem(1, "Delme.1", 1, 1, durumlar[0].hamleler);
  NcDenetimi den;
  gkodUret({NcBolumu{&del, "Delme", &c, 0.0, true}}, varsayilanTakimlar(), "TOLVERA_NC", &den);
  EXPECT_TRUE(den.dalmalar.empty());
}

// A drill that goes below the stock's bottom (Z0) is a warning, with its section and line.
TEST(Gkod, StokAltinaDelikUyarilir) {
  const NcCercevesi c = kurulum();
  for (double alt : {1.0, -3.0}) {
    const CamIslem i =
        islem(1, "Delme.1", 1, 1,
              {{0, {0, 0, 47}, 0}, {0, {0, 0, 27}, 0}, {2, {0, 0, alt}, 300}, {0, {0, 0, 27}, 0}});
    NcDenetimi den;
    const std::string s =
        gkodUret({NcBolumu{&i, "Delme", &c, 0.0, true}}, varsayilanTakimlar(), "TOLVERA_NC", &den);
    if (alt > 0) {
      EXPECT_TRUE(den.delikler.empty()) << s;
      continue;
    }
    ASSERT_EQ(den.delikler.size(), 1u) << s;
    EXPECT_EQ(den.delikler.front().islemAdi, "Delme.1");
    EXPECT_NEAR(den.delikler.front().konum.z, -3, 1e-9);
    EXPECT_NE(s.find("N" + std::to_string(den.delikler.front().satir) + " G01 X32.000 Y22.000 Z-3.000"),
              std::string::npos)
        << s;
    EXPECT_FALSE(den.engelVar());
  }
}

// Each hole goes to its own bottom: a through hole (world bottom Z0) and a blind one 15 deep in a
// 30 mm part, drilled in the set-up at (-40, -30, 30). The cycle's Z is modal in G81 and G83 alike,
// so a hole line carries Z only where its bottom differs from the last one written; read back by
// an independent reader, every hole is drilled to its own bottom, and none goes under the stock.
TEST(Gkod, HerDelikKendiTabaninaIner) {
  NcCercevesi c;
  c.orijin = {-40, -30, 30};
  c.guvenlikDuzlemi = 15;
  c.stokVar = true;
  c.stokMin = {-40, -30, 0};
  c.stokMaks = {40, 30, 30};
  struct Durum {
    uint8_t dongu;
    const char* ilkSatir;
  };
  const Durum tablo[] = {
      {1, "G98 G81 Z-30.000 R3.000 F250.0 X65.000 Y45.000"},
      {2, "G98 G83 Z-30.000 R3.000 Q2.500 F250.0 X65.000 Y45.000"},
  };
  for (const Durum& d : tablo) {
    CamIslem i = islem(4, "Delik.4", 2, 6, {});
    i.yol.delikNoktalari = {{25, 15, 30}, {25, -15, 30}, {-20, -15, 30}, {-20, 15, 30}};
    i.yol.delikTabanlari = {0, 15, 15, 0};
    i.altZ = -1;  // the işlem's own bottom, under the stock: used by no hole here
    i.geriCekmeZ = 33;
    i.dalmaIlerlemesi = 250;
    i.peckDerinligi = 2.5;
    i.delikDongusu = d.dongu;
    NcDenetimi den;
    const std::string s = gkodUret({NcBolumu{&i, "Delik", &c, 0, true}}, varsayilanTakimlar(), "P", &den);
    std::vector<std::string> delikSatirlari;
    bool icinde = false;
    for (const std::string& l : satirlar(s)) {
      const std::string metin = l.substr(l.find(' ') + 1);
      if (metin.rfind("G98", 0) == 0) icinde = true;
      if (metin == "G80") icinde = false;
      if (icinde) delikSatirlari.push_back(metin);
    }
    EXPECT_EQ(delikSatirlari, (std::vector<std::string>{d.ilkSatir, "X65.000 Y15.000 Z-15.000",
                                                        "X20.000 Y15.000", "X20.000 Y45.000 Z-30.000"}))
        << s;
    const deneme::NcOkumasi oku = deneme::ncOku(s);
    EXPECT_TRUE(oku.hatalar.empty());
    std::vector<double> dipler;
    for (const deneme::NcHamlesi& h : oku.hamleler)
      if (h.delme) dipler.push_back(h.b.z);
    EXPECT_EQ(dipler, (std::vector<double>{-30, -15, -15, -30})) << s;
    EXPECT_TRUE(den.delikler.empty()) << den.delikler.size();
  }
}

}  // namespace
}  // namespace zerka::cam
