// Each record is machined in the set-up it was made in: a second set-up starts empty and the first
// one's records keep their frame. A path made for a tool axis other than its set-up's Z is not
// written as if it were vertical. A drilling drills each hole to the depth read at its pick. A new
// tool's name follows its type and diameter until the person names it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "delikli_parca.h"
#include "nc_okuyucu.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/gkod.h"
#include "zerka/cam/katalog.h"

namespace zerka::cam::deneme {
namespace {

using KurulumCercevesiTest = CamSahneTest;

// A path along the tool axis `a`: a rapid 10 over the point, a feed to 2 below it and one 5
// across (along `u`).
TakimYolu kisaYol(Vec3<double> p, Vec3<double> a = {0, 0, 1}, Vec3<double> u = {1, 0, 0}) {
  TakimYolu y;
  y.hamleler = {{0, p + a * 10.0, 0}, {1, p - a * 2.0, 300}, {1, p + u * 5.0 - a * 2.0, 600}};
  y.sureHesapla();
  return y;
}

// The program's lines between one section header and the next, the header's name given.
std::string bolum(const std::string& nc, const std::string& ad) {
  const size_t a = nc.find("(=== " + ncYorumMetni(ad) + " ");
  if (a == std::string::npos) return {};
  const size_t b = nc.find("(===", a + 4);
  return nc.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

// Two set-ups with one operation each: the first one's pocket in G54 at world coordinates, the
// second one's (made after the set-up turned onto the +X side) in G55 in that set-up's frame.
TEST_F(KurulumCercevesiTest, HerOperasyonKendiKurulumununCercevesinde) {
  const uint32_t p1 = cam.parcaOpEkle();
  const uint32_t cep = cam.opEkle(1);
  cam.opBul(cep)->yol = kisaYol({-20, 10, 30});
  cam.opBul(cep)->takimId = 1;
  const uint32_t p2 = cam.parcaOpEkle();
  PartOperasyon& yan = *cam.parcaOpBul(p2);
  yan.zEkseni = {1, 0, 0};
  yan.xEkseni = {0, 1, 0};
  yan.yEkseni = {0, 0, 1};
  yan.orijin = {40, 0, 15};
  yan.isOfseti = 1;
  // A new set-up starts empty; the pocket stays with the first.
  EXPECT_TRUE(yan.operasyonlar.empty());
  EXPECT_EQ(cam.parcaOpBul(p1)->operasyonlar, (std::vector<uint32_t>{cep}));
  const uint32_t profil = cam.opEkle(2);
  cam.opBul(profil)->takimEkseni.yon = {1, 0, 0};
  cam.opBul(profil)->yol = kisaYol({40, 5, 20}, {1, 0, 0}, {0, 1, 0});
  cam.opBul(profil)->takimId = 2;
  EXPECT_EQ(cam.parcaOpBul(p2)->operasyonlar, (std::vector<uint32_t>{profil}));
  EXPECT_EQ(cam.kayitParcaOpu({KayitTuru::Operasyon, cep}), cam.parcaOpBul(p1));
  EXPECT_EQ(cam.kayitParcaOpu({KayitTuru::Operasyon, profil}), cam.parcaOpBul(p2));

  const std::string nc = cam.gkodMetni();
  const std::string a = bolum(nc, cam.opBul(cep)->ad), b = bolum(nc, cam.opBul(profil)->ad);
  ASSERT_FALSE(a.empty()) << nc;
  ASSERT_FALSE(b.empty()) << nc;
  // The work offset as a word of its own (the stop before the next set-up names it in a comment).
  EXPECT_EQ(a.find(" G55\n"), std::string::npos);
  EXPECT_NE(b.find(" G55\n"), std::string::npos);
  // Read back: the pocket's plunge ends at its world point, the profile's at (5, 5, 0) in the
  // turned frame (world (40, 5, 20) less the origin, on the axes Y, Z and X).
  const NcOkumasi r = ncOku(nc);
  ASSERT_TRUE(r.hatalar.empty()) << r.hatalar.front();
  std::vector<Vec3<double>> dalislar;
  for (const NcHamlesi& h : r.hamleler)
    if (!h.hizli && h.b.z < h.a.z - 1e-6 && std::hypot(h.b.x - h.a.x, h.b.y - h.a.y) < 1e-9)
      dalislar.push_back(h.b);
  ASSERT_EQ(dalislar.size(), 2u) << nc;
  EXPECT_NEAR((dalislar[0] - Vec3<double>{-20, 10, 28}).uzunluk(), 0, 1e-3);
  EXPECT_NEAR((dalislar[1] - Vec3<double>{5, 5, -2}).uzunluk(), 0, 1e-3);

  // The simulation's readout gives the same coordinates as the program; the APT/CL file is in the
  // set-up's frame too and names it in its header.
  const Vec3<double> m = cam.makineKoordinati({KayitTuru::Operasyon, profil}, {38, 5, 20});
  EXPECT_NEAR((m - Vec3<double>{5, 5, -2}).uzunluk(), 0, 1e-12);
  const Vec3<double> w = cam.makineKoordinati({KayitTuru::Operasyon, cep}, {-20, 10, 28});
  EXPECT_NEAR((w - Vec3<double>{-20, 10, 28}).uzunluk(), 0, 1e-12);
  const std::string apt = ::testing::TempDir() + "/kurulum_cercevesi.apt";
  ASSERT_TRUE(cam.aptYaz(KayitTuru::Operasyon, profil, apt));
  std::ifstream f(apt);
  const std::string aptMetni((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::remove(apt.c_str());
  EXPECT_NE(aptMetni.find("KOORDINATLAR: Parça Operasyonu.2 (G55)"), std::string::npos) << aptMetni;
  EXPECT_NE(aptMetni.find("TLAXIS/ 0.000000, 0.000000, 1.000000"), std::string::npos) << aptMetni;

  // Deleting a set-up leaves its records where records with none are machined; a set-up added
  // later does not take them over.
  ASSERT_TRUE(cam.parcaOpSil(p2));
  cam.aktifParcaOp = p1;
  EXPECT_EQ(cam.kayitParcaOpu({KayitTuru::Operasyon, profil}), cam.parcaOpBul(p1));
  const uint32_t p3 = cam.parcaOpEkle();
  EXPECT_EQ(cam.kayitParcaOpu({KayitTuru::Operasyon, profil}), cam.parcaOpBul(p1));
  EXPECT_TRUE(cam.parcaOpBul(p3)->operasyonlar.empty());
  EXPECT_TRUE(cam.parcaOpBul(p3)->islemler.empty());
  // The person moves a record.
  ASSERT_TRUE(cam.parcaOpaBagla({KayitTuru::Operasyon, cep}, p3));
  EXPECT_EQ(cam.kayitParcaOpu({KayitTuru::Operasyon, cep}), cam.parcaOpBul(p3));
  EXPECT_EQ(cam.parcaOpBul(p1)->operasyonlar, (std::vector<uint32_t>{profil}));
}

// The first set-up takes the records made before it, işlemler too; an undone delete puts an
// operation back into its set-up.
TEST_F(KurulumCercevesiTest, IlkKurulumOncekiKayitlariAlir) {
  const uint32_t op = cam.opEkle(1), islem = cam.islemEkle(0);
  const uint32_t p1 = cam.parcaOpEkle();
  EXPECT_EQ(cam.parcaOpBul(p1)->operasyonlar, (std::vector<uint32_t>{op}));
  EXPECT_EQ(cam.parcaOpBul(p1)->islemler, (std::vector<uint32_t>{islem}));
  const uint32_t p2 = cam.parcaOpEkle();
  EXPECT_EQ(cam.kayitParcaOpu({KayitTuru::Islem, islem}), cam.parcaOpBul(p1));
  const uint32_t islem2 = cam.islemEkle(0);
  EXPECT_EQ(cam.kayitParcaOpu({KayitTuru::Islem, islem2}), cam.parcaOpBul(p2));
  CamOpSilIslem sil(&cam, op);
  OlayGunlugu& o = cekirdek.olaylar();
  sil.uygula(cekirdek, o);
  EXPECT_TRUE(cam.parcaOpBul(p1)->operasyonlar.empty());
  sil.geriAl(cekirdek, o);
  EXPECT_EQ(cam.kayitParcaOpu({KayitTuru::Operasyon, op}), cam.parcaOpBul(p1));
  ASSERT_TRUE(cam.islemSil(islem));
  EXPECT_TRUE(cam.parcaOpBul(p1)->islemler.empty());
}

// A path made for a tool axis that is not its set-up's Z is refused with the reason, not written
// as if the tool stood along Z; along the set-up's Z it is written.
TEST_F(KurulumCercevesiTest, EgikTakimEkseniDuseyYazilmaz) {
  const uint32_t po = cam.parcaOpEkle();
  const uint32_t op = cam.opEkle(2);
  cam.opBul(op)->takimId = 1;
  cam.opBul(op)->yol = kisaYol({0, 0, 20});
  const struct {
    Vec3<double> eksen, kurulumZ;
    bool yazilir;
  } durumlar[] = {
      {{0, 0, 1}, {0, 0, 1}, true},   {{0, 0.52, 0.85}, {0, 0, 1}, false},
      {{0, 0, -1}, {0, 0, 1}, false}, {{0, 0.52, 0.85}, {0, 0.52, 0.85}, true},
      {{0, 0, 1}, {1, 0, 0}, false},
  };
  for (const auto& d : durumlar) {
    cam.opBul(op)->takimEkseni.yon = d.eksen;
    PartOperasyon& p = *cam.parcaOpBul(po);
    p.zEkseni = d.kurulumZ;
    std::string neden;
    const std::string yol = ::testing::TempDir() + "/egik_eksen.nc";
    EXPECT_EQ(cam.gkodYaz(yol, neden, true), d.yazilir) << d.eksen.y << " " << neden;
    std::remove(yol.c_str());
    if (!d.yazilir) {
      EXPECT_NE(neden.find("takım ekseni"), std::string::npos) << neden;
    }
  }
}

// Through and blind holes picked into one drilling: each drilled to its own depth (the through
// hole, picked first, 30 deep to Z0; the blind one 12 deep to Z18), and the same hole picked
// twice is there once.
TEST_F(KurulumCercevesiTest, HerDelikKendiDerinliginde) {
  const VarlikId g =
      govdeEkle(DelikliParca::govde(false), {DelikliParca::kX, DelikliParca::kY, DelikliParca::kZ});
  const Dugum& d = *sahne.dugum(g);
  const uint32_t delme = cam.opEkle(7);
  cam.opBul(delme)->takimId = 6;
  CamSecimSistemi& secim = cam.secimSistemi();
  secim.secimBaslat(*cam.opBul(delme), 3, {});
  for (int k : {0, 1, 0}) {
    const DelikliParca::Delik& h = DelikliParca::kDelikler[k];
    const Vec3<double> v = h.ust + Vec3<double>{h.cap / 2, 0, -3};
    secim.tiklamaIsle({g, DelikliParca::duvarlar(d, h.ust).front()}, 1, [v](Vec3<float>& a, Vec3<float>& n) {
      a = {float(v.x), float(v.y), float(v.z)};
      n = {-1, 0, 0};
      return true;
    });
  }
  secim.secimBitir();
  const CamOperasyon& op = *cam.opBul(delme);
  ASSERT_EQ(op.geometri.noktalar.size(), 2u);
  EXPECT_NEAR(op.geometri.noktalar[0].derinlik, 30, 1e-6);
  EXPECT_NEAR(op.geometri.noktalar[1].derinlik, 12, 1e-6);
  EXPECT_NEAR(op.geometri.noktalar[1].cap, 6, 1e-6);
  ASSERT_TRUE(cam.opHesapla(delme));
  havuzuBitir();
  ASSERT_TRUE(cam.opBul(delme)->yolGecerli) << cam.opBul(delme)->mesaj;

  const NcOkumasi r = ncOku(cam.gkodMetni());
  ASSERT_TRUE(r.hatalar.empty()) << r.hatalar.front();
  std::vector<double> dipler(2, 1e300);
  for (const NcHamlesi& h : r.hamleler)
    for (int k = 0; k < 2; ++k) {
      const Vec3<double>& u = DelikliParca::kDelikler[k].ust;
      if (!h.hizli && std::hypot(h.b.x - u.x, h.b.y - u.y) < 1e-6)
        dipler[size_t(k)] = std::min(dipler[size_t(k)], h.b.z);
    }
  // The through hole past its exit at 0 by the Ø5 drill's 118° point and the 1 mm margin.
  EXPECT_NEAR(dipler[0], -(2.5 / std::tan(59 * 3.14159265358979323846 / 180) + 1), 1e-3);
  EXPECT_NEAR(dipler[1], 18, 1e-3);
}

// The highest rapid of a section below the tool-change position (Z100), in the frame.
double enYuksekHizli(const std::string& bolumMetni) {
  double z = -1e300;
  for (const NcHamlesi& h : ncOku(bolumMetni).hamleler)
    if (h.hizli && h.b.z < 99) z = std::max(z, h.b.z);
  return z;
}

// With the set-up's safety plane at 15, a pocket, a drilling and a 3D finish with their default
// clearances all retract to Z15 in the frame; a clearance the person sets is the operation's own.
TEST_F(KurulumCercevesiTest, GeriCekmeKurulumunGuvenlikDuzlemi) {
  const VarlikId g =
      govdeEkle(DelikliParca::govde(false), {DelikliParca::kX, DelikliParca::kY, DelikliParca::kZ});
  const Dugum& d = *sahne.dugum(g);
  const uint32_t po = cam.parcaOpEkle();
  cam.parcaOpBul(po)->orijin = {0, 0, 30};
  cam.parcaOpBul(po)->guvenlikDuzlemi = 15;
  CamSecimSistemi& secim = cam.secimSistemi();
  const uint32_t cep = cam.opEkle(1);
  cam.opBul(cep)->takimId = 2;
  const int taban = DelikliParca::cepTabani(d);
  ASSERT_NE(taban, 0);
  secim.secimBaslat(*cam.opBul(cep), 1, {});
  secim.tiklamaIsle({g, taban}, 1, nullptr);
  const uint32_t delme = cam.opEkle(7);
  cam.opBul(delme)->takimId = 6;
  cam.opBul(delme)->geometri.ustZ = 30;
  cam.opBul(delme)->geometri.derinlik = 12;
  cam.opBul(delme)->geometri.noktalar = {{{25, -15, 30}, true, false, 6, 12}};
  sahne.sec({g, 0}, false);
  const uint32_t finis = cam.islemEkle(4);
  cam.geometriAta(*cam.islemBul(finis));
  cam.islemBul(finis)->yanalHatve = 0.5;
  cam.islemBul(finis)->ornekleme = 1;
  const auto hesapla = [&] {
    ASSERT_TRUE(cam.opHesapla(cep));
    ASSERT_TRUE(cam.opHesapla(delme));
    ASSERT_TRUE(cam.hesapla(finis));
    havuzuBitir();
    ASSERT_TRUE(cam.opBul(cep)->yolGecerli) << cam.opBul(cep)->mesaj;
    ASSERT_TRUE(cam.opBul(delme)->yolGecerli) << cam.opBul(delme)->mesaj;
    ASSERT_FALSE(cam.islemBul(finis)->yol.bos()) << cam.islemBul(finis)->mesaj;
  };
  hesapla();
  std::string nc = cam.gkodMetni();
  for (const std::string& ad : {cam.opBul(cep)->ad, cam.opBul(delme)->ad, cam.islemBul(finis)->ad})
    EXPECT_NEAR(enYuksekHizli(bolum(nc, ad)), 15, 1e-9) << ad;
  // The height the windows show as used is the one the program writes, and whose it is.
  const ProgramKaydi kayitlar[] = {{KayitTuru::Operasyon, cep}, {KayitTuru::Operasyon, delme},
                                   {KayitTuru::Islem, finis}};
  for (const ProgramKaydi& k : kayitlar) {
    bool kurulumdan = false;
    EXPECT_NEAR(cam.kullanilanGuvenliZ(k, &kurulumdan), 15, 1e-9) << k.kimlik;
    EXPECT_TRUE(kurulumdan);
  }
  // The heights the pocket holds (world) as the frame 30 up has them, and back.
  EXPECT_NEAR(cam.makineYuksekligi(kayitlar[0], cam.opBul(cep)->geometri.ustZ), 1, 1e-9);
  EXPECT_NEAR(cam.kayitYuksekligi(kayitlar[0], -4), 26, 1e-9);
  // The pocket's own clearance, 40 over its top (31): Z41 in the frame; the others keep the plane.
  for (HareketMakrosu& m : cam.opBul(cep)->makrolar)
    if (m.tip == 6) m.guvenliZ = 40;
  cam.opBul(cep)->guvenliZKendi = true;
  hesapla();
  nc = cam.gkodMetni();
  EXPECT_NEAR(enYuksekHizli(bolum(nc, cam.opBul(cep)->ad)), 41, 1e-9);
  EXPECT_NEAR(enYuksekHizli(bolum(nc, cam.opBul(delme)->ad)), 15, 1e-9);
  bool kurulumdan = true;
  EXPECT_NEAR(cam.kullanilanGuvenliZ(kayitlar[0], &kurulumdan), 41, 1e-9);
  EXPECT_FALSE(kurulumdan);
}

// A new tool's name follows its type and diameter; a name the person typed stays.
TEST(TakimAdi, OtomatikAdTakimiIzler) {
  Takim t;
  t.ad = takimOtomatikAdi(t);
  EXPECT_EQ(t.ad, "Parmak Freze Ø10");
  Takim once = t;
  takimTipiAyarla(t, 4);
  takimAdiniGuncelle(t, once);
  EXPECT_EQ(t.ad, "Matkap Ø10");
  once = t;
  t.cap = 8.5;
  takimAdiniGuncelle(t, once);
  EXPECT_EQ(t.ad, "Matkap Ø8.5");
  t.ad = "Benim Matkabım";
  once = t;
  t.cap = 6;
  takimAdiniGuncelle(t, once);
  EXPECT_EQ(t.ad, "Benim Matkabım");
}

// Automatic names stay unique in a library: a new tool beside T1 "Parmak Freze Ø10" is numbered
// apart, a renamed tool takes the free name, and a name the person gave is never numbered.
TEST_F(KurulumCercevesiTest, OtomatikAdlarKutuphanedeTekil) {
  const int32_t a = cam.yeniTakimEkle(), b = cam.yeniTakimEkle();
  EXPECT_EQ(cam.takimBul(a)->ad, "Parmak Freze Ø10 (2)");
  EXPECT_EQ(cam.takimBul(b)->ad, "Parmak Freze Ø10 (3)");

  const struct {
    const char* ad;
    const char* taban;
    bool otomatik;
  } adlar[] = {
      {"Parmak Freze Ø10", "Parmak Freze Ø10", true},     {"Parmak Freze Ø10 (2)", "Parmak Freze Ø10", true},
      {"Parmak Freze Ø10 (12)", "Parmak Freze Ø10", true}, {"Parmak Freze Ø10 (0)", "Parmak Freze Ø10", false},
      {"Parmak Freze Ø10 ()", "Parmak Freze Ø10", false},  {"Parmak Freze Ø10 (x)", "Parmak Freze Ø10", false},
      {"Parmak Freze Ø100", "Parmak Freze Ø10", false},    {"Benim", "Parmak Freze Ø10", false},
  };
  for (const auto& t : adlar) EXPECT_EQ(otomatikAdMi(t.ad, t.taban), t.otomatik) << t.ad;

  // T(a) becomes Ø6: T2 has that name, so it is numbered; back to Ø10 it takes the free "(2)".
  Takim& ta = *cam.takimBul(a);
  ta.cap = 6;
  takimAdiniGuncelle(ta, {"Parmak Freze Ø10"}, takimOtomatikAdi("Parmak Freze", 6), cam.takimlar());
  EXPECT_EQ(ta.ad, "Parmak Freze Ø6 (2)");
  ta.cap = 10;
  takimAdiniGuncelle(ta, {"Parmak Freze Ø6"}, takimOtomatikAdi("Parmak Freze", 10), cam.takimlar());
  EXPECT_EQ(ta.ad, "Parmak Freze Ø10 (2)");
  ta.ad = "Kaba Freze";
  takimAdiniGuncelle(ta, {"Parmak Freze Ø10"}, takimOtomatikAdi("Matkap", 10), cam.takimlar());
  EXPECT_EQ(ta.ad, "Kaba Freze");
  std::vector<std::string> hepsi;
  for (const Takim& t : cam.takimlar()) hepsi.push_back(t.ad);
  std::sort(hepsi.begin(), hepsi.end());
  EXPECT_EQ(std::adjacent_find(hepsi.begin(), hepsi.end()), hepsi.end());
}

// Rest roughing starts from the tool of the record before it.
TEST_F(KurulumCercevesiTest, ArtikKabaOncekiTakimCapiniAlir) {
  const uint32_t kaba = cam.islemEkle(3);
  cam.islemBul(kaba)->takimNo = 1;  // Ø10
  const uint32_t artik = cam.islemEkle(5);
  EXPECT_DOUBLE_EQ(cam.islemBul(artik)->oncekiTakimCapi, 10);
  const uint32_t op = cam.opEkle(1);
  cam.opBul(op)->takimId = 2;  // Ø6
  EXPECT_DOUBLE_EQ(cam.islemBul(cam.islemEkle(5))->oncekiTakimCapi, 6);
}

// The tool (a flat end of radius r, its shank straight up along the frame's Z) reaches into the box
// [lo, hi] of the frame by more than `tol` (by default the 0.02 mm a profile's corner arcs, drawn
// as chords, come inside their radius).
bool kutuyaGirer(Vec3<double> p, double r, Vec3<double> lo, Vec3<double> hi, double tol = 0.02) {
  if (p.z > hi.z - tol) return false;
  const double dx = std::max({lo.x - p.x, 0.0, p.x - hi.x}), dy = std::max({lo.y - p.y, 0.0, p.y - hi.y});
  return std::hypot(dx, dy) < r - tol;
}

// Turns a set-up onto the +X face of the box X-40..40 Y-30..30 Z0..30: its Z along world X, its X
// along world Y, its origin at the face's centre, G55.
void artiXYuzune(PartOperasyon& p) {
  p.zEkseni = {1, 0, 0};
  p.xEkseni = {0, 1, 0};
  p.yEkseni = {0, 0, 1};
  p.orijin = {40, 0, 15};
  p.isOfseti = 1;
}

// A facing and an outside profile picked on the +X face of the box in a set-up turned onto it are
// made along the set-up's Z: the face's heights in its frame (top 1, the stock's; bottom 0, the
// face), the facing at Z0 on the face, the profile around the face's outline down to Z-10. The
// program is written in G55 without a refusal and, read back, no move reaches into the part; it
// ends once. The set-up's geometry stays after save and open.
TEST_F(KurulumCercevesiTest, YanYuzeKurulumdaYolKurulumEkseninde) {
  const VarlikId g = govdeEkle(geometri::kutuOlustur(80, 60, 30), {0, 0, 15});
  cam.parcaOpEkle();
  const uint32_t ust = cam.opEkle(0);  // a facing of the top in the first set-up
  cam.opBul(ust)->takimId = 1;
  CamSecimSistemi& secim = cam.secimSistemi();
  secim.secimBaslat(*cam.opBul(ust), 1, {});
  secim.tiklamaIsle({g, yuzBul(g, {0, 0, 1})}, 1, nullptr);
  const uint32_t p2 = cam.parcaOpEkle();
  artiXYuzune(*cam.parcaOpBul(p2));
  const int yan = yuzBul(g, {1, 0, 0});
  const uint32_t alin = cam.opEkle(0), profil = cam.opEkle(2);
  ASSERT_EQ(cam.kayitParcaOpu({KayitTuru::Operasyon, alin})->kimlik, p2);
  for (uint32_t op : {alin, profil}) {
    secim.secimBaslat(*cam.opBul(op), 8, {});  // "Yüzeyden Takım Ekseni"
    secim.tiklamaIsle({g, yan}, 1, nullptr);
    secim.secimBaslat(*cam.opBul(op), 1, {});
    secim.tiklamaIsle({g, yan}, 1, nullptr);
    EXPECT_EQ(cam.opBul(op)->takimEkseni.yon, (Vec3<double>{1, 0, 0}));
  }
  cam.opBul(alin)->takimId = 1;    // Ø10
  cam.opBul(profil)->takimId = 2;  // Ø6
  cam.opBul(profil)->strateji.takimTarafi = 1;
  cam.opBul(profil)->geometri.altZ = -10;
  const OperasyonGeometrisi& ga = cam.opBul(alin)->geometri;
  EXPECT_NEAR(ga.ustZ, 1, 1e-9);
  EXPECT_NEAR(ga.altZ, 0, 1e-9);
  EXPECT_NEAR(cam.opBul(profil)->geometri.ustZ, 0, 1e-9);
  ASSERT_EQ(ga.konturlar.size(), 1u);
  for (const Vec2<double>& q : ga.konturlar[0]) {
    EXPECT_NEAR(std::fabs(q.x), 30, 1e-6);
    EXPECT_NEAR(std::fabs(q.y), 15, 1e-6);
  }
  for (uint32_t op : {ust, alin, profil}) ASSERT_TRUE(cam.opHesapla(op));
  havuzuBitir();
  for (uint32_t op : {ust, alin, profil}) ASSERT_TRUE(cam.opBul(op)->yolGecerli) << cam.opBul(op)->mesaj;

  std::string neden;
  const std::string dosya = ::testing::TempDir() + "/yan_yuz.nc";
  const bool yazildi = cam.gkodYaz(dosya, neden);
  std::remove(dosya.c_str());
  ASSERT_TRUE(yazildi) << neden;
  const std::string nc = cam.gkodMetni();
  EXPECT_EQ(bolum(nc, cam.opBul(ust)->ad).find(" G55\n"), std::string::npos);
  EXPECT_NE(bolum(nc, cam.opBul(alin)->ad).find(" G55\n"), std::string::npos);
  // The part in the turned frame: X-30..30 (world Y), Y-15..15 (world Z), Z-80..0 (world X).
  const Vec3<double> lo{-30, -15, -80}, hi{30, 15, 0};
  const struct {
    uint32_t op;
    double r, enAlt;
  } bolumler[] = {{alin, 5, 0}, {profil, 3, -10}};
  for (const auto& b : bolumler) {
    const std::string ad = cam.opBul(b.op)->ad;
    const NcOkumasi r = ncOku(bolum(nc, ad));
    ASSERT_TRUE(r.hatalar.empty()) << r.hatalar.front();
    double enAlt = 1e300;
    int giren = 0;
    for (const NcHamlesi& h : r.hamleler) {
      if (!h.hizli) enAlt = std::min(enAlt, h.b.z);
      for (int k = 0; k <= 20; ++k)
        if (kutuyaGirer(h.a + (h.b - h.a) * (k / 20.0), b.r, lo, hi) && giren++ == 0)
          ADD_FAILURE() << ad << " N" << h.satir << " " << h.a.x << " " << h.a.y << " " << h.a.z << " -> "
                        << h.b.x << " " << h.b.y << " " << h.b.z;
    }
    EXPECT_EQ(giren, 0) << ad;
    EXPECT_NEAR(enAlt, b.enAlt, 1e-9) << ad;
    EXPECT_NEAR(enYuksekHizli(bolum(nc, ad)), 50, 1e-9) << ad;
  }
  // The facing runs on the face: every cut at Z0.
  for (const NcHamlesi& h : ncOku(bolum(nc, cam.opBul(alin)->ad)).hamleler) {
    if (!h.hizli && std::fabs(h.b.z - h.a.z) < 1e-9) {
      EXPECT_NEAR(h.b.z, 0, 1e-9);
    }
  }
  // The program ends once: after the last section's coolant off, one spindle stop, a retract
  // and the end.
  const std::string kuyruk = nc.substr(nc.rfind(" M09\n"));
  const auto say = [&](const std::string& s) {
    size_t n = 0;
    for (size_t i = kuyruk.find(s); i != std::string::npos; i = kuyruk.find(s, i + 1)) ++n;
    return n;
  };
  EXPECT_EQ(say(" M05\n"), 1u) << kuyruk;
  EXPECT_EQ(say(" M30\n"), 1u) << kuyruk;
  EXPECT_EQ(nc.find(" M30\n"), nc.rfind(" M30\n"));
}

// The tool with a ball end of radius r (its shank straight up along the frame's Z) reaches into
// the box [lo, hi] of the frame by more than `tol`.
bool kureKutuyaGirer(Vec3<double> p, double r, Vec3<double> lo, Vec3<double> hi, double tol = 0.02) {
  const Vec3<double> m{p.x, p.y, p.z + r};
  const double dx = std::max({lo.x - m.x, 0.0, m.x - hi.x}), dy = std::max({lo.y - m.y, 0.0, m.y - hi.y});
  const double dz = std::max({lo.z - m.z, 0.0, m.z - hi.z});
  if (std::sqrt(dx * dx + dy * dy + dz * dz) < r - tol) return true;
  return m.z < hi.z - tol && std::hypot(dx, dy) < r - tol;
}

// A 3D finish of the box from a set-up turned onto its +X face sees the part in that set-up's
// frame: its heights run from the face (0) down the part (to -80), its cuts over the face
// lie on it (Z0 in G55), and, read back, no move reaches into the part.
TEST_F(KurulumCercevesiTest, YanYuzeKurulumda3BoyutluFinis) {
  const VarlikId g = govdeEkle(geometri::kutuOlustur(80, 60, 30), {0, 0, 15});
  cam.parcaOpEkle();
  artiXYuzune(*cam.parcaOpBul(cam.parcaOpEkle()));
  const uint32_t finis = cam.islemEkle(4);
  sahne.sec({g, 0}, false);
  cam.geometriAta(*cam.islemBul(finis));
  CamIslem& f = *cam.islemBul(finis);
  ASSERT_TRUE(f.mesaj.empty()) << f.mesaj;
  EXPECT_NEAR(f.ustZ, 0, 1e-6);  // the part's top along the set-up's Z is the face
  EXPECT_NEAR(f.altZ, -80, 1e-6);
  f.yanalHatve = 0.5;
  f.ornekleme = 1;
  ASSERT_TRUE(cam.hesapla(finis));
  havuzuBitir();
  ASSERT_FALSE(cam.islemBul(finis)->yol.bos()) << cam.islemBul(finis)->mesaj;
  std::string neden;
  const std::string dosya = ::testing::TempDir() + "/yan_finis.nc";
  const bool yazildi = cam.gkodYaz(dosya, neden, true);
  std::remove(dosya.c_str());
  ASSERT_TRUE(yazildi) << neden;
  const std::string nc = cam.gkodMetni();
  EXPECT_NE(nc.find("G55"), std::string::npos);
  const std::string b = bolum(nc, cam.islemBul(finis)->ad);
  const NcOkumasi r = ncOku(b);
  ASSERT_TRUE(r.hatalar.empty()) << r.hatalar.front();
  const Vec3<double> lo{-30, -15, -80}, hi{30, 15, 0};
  int giren = 0, yuzde = 0;
  for (const NcHamlesi& h : r.hamleler)
    for (int k = 0; k <= 20; ++k) {
      const Vec3<double> p = h.a + (h.b - h.a) * (k / 20.0);
      // The straight link from one row's end beyond the face to the next row's start on it
      // passes within 0.05 of the face's edge.
      if (kureKutuyaGirer(p, 3, lo, hi, 0.05) && giren++ == 0)
        ADD_FAILURE() << "N" << h.satir << " " << p.x << " " << p.y << " " << p.z;
      // A cut over the face's middle runs on it (a move ending past the edge dips 3 µm there).
      if (!h.hizli && std::fabs(p.x) < 25 && std::fabs(p.y) < 12 && yuzde++ >= 0) {
        EXPECT_NEAR(p.z, 0, 5e-3) << "N" << h.satir;
      }
    }
  EXPECT_EQ(giren, 0);
  EXPECT_GT(yuzde, 10);
}

// A set-up whose axes were typed not square to each other (Y leaning towards X) is written in the
// same square axes its paths are made in: the facing of the +X face comes out over the face's
// middle (tool centre X-25..25, Y-10..10) at Z0.
TEST_F(KurulumCercevesiTest, KareOlmayanEksenlerYolunEksenleriyleYazilir) {
  const VarlikId g = govdeEkle(geometri::kutuOlustur(80, 60, 30), {0, 0, 15});
  PartOperasyon& p = *cam.parcaOpBul(cam.parcaOpEkle());
  artiXYuzune(p);
  p.yEkseni = {0, 0.6, 0.8};
  const uint32_t alin = cam.opEkle(0);
  cam.opBul(alin)->takimId = 1;
  CamSecimSistemi& secim = cam.secimSistemi();
  secim.secimBaslat(*cam.opBul(alin), 1, {});
  secim.tiklamaIsle({g, yuzBul(g, {1, 0, 0})}, 1, nullptr);
  ASSERT_TRUE(cam.opHesapla(alin));
  havuzuBitir();
  ASSERT_TRUE(cam.opBul(alin)->yolGecerli) << cam.opBul(alin)->mesaj;
  const NcOkumasi r = ncOku(cam.gkodMetni());
  ASSERT_TRUE(r.hatalar.empty()) << r.hatalar.front();
  int kesim = 0;
  for (const NcHamlesi& h : r.hamleler)
    if (!h.hizli && h.b.z < 1) {
      ++kesim;
      EXPECT_LE(std::fabs(h.b.x), 25 + 1e-6) << "N" << h.satir;
      EXPECT_LE(std::fabs(h.b.y), 10 + 1e-6) << "N" << h.satir;
      EXPECT_NEAR(h.b.z, 0, 1e-9) << "N" << h.satir;
    }
  EXPECT_GT(kesim, 4);
}

// A drilling işlem in a set-up turned onto the +X face of the box: the Ø8 hole drilled 15 deep
// into that face (its axis along world X) is read and drilled along the set-up's Z. Its path feeds
// along world X from the retract plane to the hole's bottom; the program, written in G55 with no
// refusal and read back, drills at the hole's centre to Z-15 from the face. A hole along world Z
// picked in that set-up is refused at compute with the reason.
TEST_F(KurulumCercevesiTest, YanYuzeKurulumdaDelmeIslemi) {
  using namespace geometri;
  const auto tasi = [](BrepGovde b, Vec3<double> v, Quat<double> q = {}) {
    DonusumBilesen t;
    t.konum = v;
    t.donus = q;
    return donustur(b, t);
  };
  BrepGovde kutu = kutuOlustur(80, 60, 30);
  kutu = cikar(kutu, tasi(silindirOlustur(4, 30), {40, 0, 0}, Quat<double>::eksenAci({0, 1, 0}, M_PI / 2)));
  kutu = cikar(kutu, tasi(silindirOlustur(3, 40), {-20, 0, 0}));
  const VarlikId g = govdeEkle(std::move(kutu), {0, 0, 15});
  artiXYuzune(*cam.parcaOpBul(cam.parcaOpEkle()));
  const Dugum& d = *sahne.dugum(g);
  // The hole's wall whose axis runs along `eksen`.
  const auto duvar = [&](Vec3<double> eksen) {
    for (int f = 1; f <= 64; ++f) {
      YuzBilgisi b;
      if (!d.govde->yuzBilgisi(f, b)) break;
      if (b.silindir && std::fabs(d.donusum.yonDonustur(b.eksen).nokta(eksen)) > 0.999) return f;
    }
    return 0;
  };
  const uint32_t yan = cam.islemEkle(2), dik = cam.islemEkle(2);
  for (auto [k, eksen] : {std::pair{yan, Vec3<double>{1, 0, 0}}, std::pair{dik, Vec3<double>{0, 0, 1}}}) {
    cam.islemBul(k)->takimNo = 6;
    sahne.sec({g, duvar(eksen)}, false);
    cam.geometriAta(*cam.islemBul(k));
  }
  const CamIslem& i = *cam.islemBul(yan);
  ASSERT_TRUE(i.mesaj.empty()) << i.mesaj;
  ASSERT_EQ(i.delikler.size(), 1u);
  EXPECT_NEAR(i.delikler[0].derinlik, 15, 1e-6);
  EXPECT_NEAR(i.ustZ, 0, 1e-6);

  EXPECT_FALSE(cam.hesapla(dik));
  EXPECT_EQ(cam.islemBul(dik)->mesaj,
            "Delik ekseni takım eksenine paralel değil — bu delik bu kurulumda delinemez");
  cam.islemBul(dik)->aktif = false;
  ASSERT_TRUE(cam.hesapla(yan)) << cam.islemBul(yan)->mesaj;
  havuzuBitir();
  ASSERT_FALSE(cam.islemBul(yan)->yol.bos()) << cam.islemBul(yan)->mesaj;

  // The path the simulation replays: one feed, along world X from the retract plane to the bottom.
  std::vector<const Hamle*> ilerlemeler;
  for (const Hamle& h : cam.islemBul(yan)->yol.hamleler)
    if (h.tip != 0) ilerlemeler.push_back(&h);
  ASSERT_EQ(ilerlemeler.size(), 1u);
  EXPECT_NEAR((ilerlemeler[0]->konum - Vec3<double>{25, 0, 15}).uzunluk(), 0, 1e-6);

  std::string neden;
  const std::string dosya = ::testing::TempDir() + "/yan_delme.nc";
  const bool yazildi = cam.gkodYaz(dosya, neden);
  std::remove(dosya.c_str());
  ASSERT_TRUE(yazildi) << neden;
  const std::string nc = cam.gkodMetni();
  const std::string b = bolum(nc, cam.islemBul(yan)->ad);
  EXPECT_NE(nc.find("G55"), std::string::npos);
  const NcOkumasi r = ncOku(b);
  ASSERT_TRUE(r.hatalar.empty()) << r.hatalar.front();
  int delme = 0;
  for (const NcHamlesi& h : r.hamleler) {
    if (!h.delme) continue;
    ++delme;
    EXPECT_NEAR(h.b.x, 0, 1e-3) << b;
    EXPECT_NEAR(h.b.y, 0, 1e-3) << b;
    EXPECT_NEAR(h.b.z, -15, 1e-3) << b;
  }
  EXPECT_EQ(delme, 1) << b;
}

}  // namespace
}  // namespace zerka::cam::deneme
