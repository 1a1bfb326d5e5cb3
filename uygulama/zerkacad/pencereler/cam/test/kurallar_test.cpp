// Rules of the CAM windows that need no UI: names cut on character boundaries, the strategy
// diagram's kinds, extents and hit order, the macro preview's step geometry, the simulation's
// program, classes, time and playback, tool silhouettes, tool-axis modes and set-up frames.
#include <cmath>

#include "cam_pencere_fikstur.h"
#include "zerka/cam/cam_islem_sil.h"
#include "zerka/cam/katalog.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_simulasyon.h"
#include "zerka/pencereler/cam/eksen_pencereleri.h"
#include "zerka/pencereler/cam/makro_onizleme.h"
#include "zerka/pencereler/cam/strateji_semasi.h"
#include "zerka/pencereler/cam/takim_penceresi.h"

namespace zerka::cam_pencere::deneme {
namespace {

bool gecerliUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t j = 1; j < n; ++j)
      if ((static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

TEST(CamOrtak, AdKarakterSinirindaKesilir) {
  struct Durum {
    std::string metin;
    size_t sinir;
    std::string beklenen;
  } const durumlar[] = {
      {"abc", 95, "abc"},
      {std::string(94, 'a') + "ş", 95, std::string(94, 'a')},  // "ş" would be split at 95
      {std::string(93, 'a') + "ş" + "x", 95, std::string(93, 'a') + "ş"},
      {std::string(94, 'a') + "⚙", 95, std::string(94, 'a')},  // three-byte glyph
      {std::string(92, 'a') + "⚙b", 95, std::string(92, 'a') + "⚙"},
      {"", 95, ""},
  };
  for (const Durum& d : durumlar) {
    const std::string r = utf8Kes(d.metin, d.sinir);
    EXPECT_EQ(r, d.beklenen);
    EXPECT_TRUE(gecerliUtf8(r));
    EXPECT_LE(r.size(), d.sinir);
  }
}

TEST(StratejiSemasi, TurlerEksenAdlariOlculer) {
  const int turler[23] = {1, 0, 2, 2, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  for (uint8_t t = 0; t < 23; ++t) EXPECT_EQ(semaTuru(t), turler[t]) << int(t);
  EXPECT_STREQ(eksenAdi({0, 0, 1}), "Z");
  EXPECT_STREQ(eksenAdi({0, 0, -1}), "Z");
  EXPECT_STREQ(eksenAdi({1, 0, 0}), "X");
  EXPECT_STREQ(eksenAdi({0.6, 0, 0.8}), "Özel");

  cam::OperasyonGeometrisi g;
  g.ustZ = 0;
  g.altZ = -1;
  EXPECT_FLOAT_EQ(semaOlculeri(g).altZ, -8.0f);  // shallower than 2 is drawn 8 deep
  g.altZ = -50;
  EXPECT_FLOAT_EQ(semaOlculeri(g).altZ, -50.0f);
  g.konturlar = {{{0, 0}, {200, 0}, {200, 10}, {0, 10}}};
  const SemaOlculeri o = semaOlculeri(g);
  EXPECT_TRUE(o.konturVar);
  EXPECT_FLOAT_EQ(o.yariX, 100.0f);
  EXPECT_FLOAT_EQ(o.yariY, 5.0f);
  Vec2<double> c;
  double s = 0;
  konturMerkezOlcek(g, c, s);
  EXPECT_DOUBLE_EQ(s, 40.0 / 200.0);
  EXPECT_DOUBLE_EQ(c.x, 100.0);

  // The projection of the diagram: D = min(w, h) / 90; origin at the middle, 0.56 down.
  const SemaIzdusumu iz = semaIzdusumu(ImVec2(0, 0), ImVec2(360, 180));
  EXPECT_FLOAT_EQ(iz.orijin.y, 100.8f);
  const ImVec2 p = semaNoktasi(iz, 1, 0, 0);
  EXPECT_FLOAT_EQ(p.x, 180 + 2.0f);
  EXPECT_FLOAT_EQ(p.y, 100.8f - 1.0f);
}

TEST(StratejiSemasi, IsabetSirasi) {
  const ImVec2 p0(0, 0), boyut(360, 200);
  const SemaIzdusumu iz = semaIzdusumu(p0, boyut);
  cam::CamOperasyon cep;
  cep.tip = 1;
  // The centre lies in the contour placeholder, the top face and under the tool axis: the contour
  // is tested first.
  EXPECT_EQ(semaRolBul(cep, p0, boyut, semaNoktasi(iz, 0, 0, 0)), kRolKontur);
  cep.geometri.konturlar = {{{0, 0}, {40, 0}, {40, 28}, {0, 28}}};
  cep.geometri.adalar = {{{10, 10}, {12, 10}, {12, 12}}};
  EXPECT_EQ(semaRolBul(cep, p0, boyut, semaNoktasi(iz, 0, 0, 0)), kRolKontur);
  // High on the tool axis, above the block: only the axis is there.
  EXPECT_EQ(semaRolBul(cep, p0, boyut, semaNoktasi(iz, 0, 0, 22)), kRolEksen);
  // Below the top face, inside the bottom face and below the middle of the front edge: the floor.
  const float D = 200.0f / 90.0f;
  EXPECT_EQ(semaRolBul(cep, p0, boyut, ImVec2(iz.orijin.x, iz.orijin.y + 24 * D)), kRolTaban);
  EXPECT_EQ(semaRolBul(cep, p0, boyut, ImVec2(iz.orijin.x, iz.orijin.y + 19 * D)), kRolYok);
  EXPECT_EQ(semaRolBul(cep, p0, boyut, ImVec2(2, 2)), kRolYok);

  cam::CamOperasyon delme;
  delme.tip = 7;
  // No point yet: one placeholder marker at (-X/2, -Y/2).
  EXPECT_EQ(semaRolBul(delme, p0, boyut, semaNoktasi(iz, -10, -7, 0)), kRolNokta);
  // Point types have no top face: the centre is the tool axis.
  EXPECT_EQ(semaRolBul(delme, p0, boyut, semaNoktasi(iz, 0, 0, 0)), kRolEksen);
  cam::DelikNoktasi n;
  n.konum = {25, 0, 0};  // drawn at 0.4 x its place
  delme.geometri.noktalar.push_back(n);
  EXPECT_EQ(semaRolBul(delme, p0, boyut, semaNoktasi(iz, 10, 0, 0)), kRolNokta);
  EXPECT_NE(semaRolBul(delme, p0, boyut, semaNoktasi(iz, -10, -7, 0)), kRolNokta);

  cam::CamOperasyon daire;
  daire.tip = 5;
  EXPECT_EQ(semaRolBul(daire, p0, boyut, semaNoktasi(iz, 15, 0, 0)), kRolKontur);
}

TEST(MakroOnizleme, AdimGeometrisi) {
  EXPECT_EQ(hazirHareketAdimTipi(0), 0);
  EXPECT_EQ(hazirHareketAdimTipi(1), 2);
  EXPECT_EQ(hazirHareketAdimTipi(2), 3);
  EXPECT_EQ(hazirHareketAdimTipi(3), 2);
  EXPECT_EQ(hazirHareketAdimTipi(4), 1);
  EXPECT_EQ(hazirHareketAdimTipi(5), 0);

  // One axial step of 5 mm on an approach: straight down, ending at the origin.
  std::vector<OnizlemeNoktasi> y = onizlemeYolu({{0, 5, 5, 3, 0, nullptr}}, false);
  ASSERT_EQ(y.size(), 2u);
  EXPECT_FLOAT_EQ(y[0].z, 5.0f);
  EXPECT_FLOAT_EQ(y[1].z, 0.0f);
  EXPECT_EQ(y[1].adim, 0);
  EXPECT_EQ(adimEtiketi({0, 5, 5, 3, 0, nullptr}), "↧ 5.0");
  EXPECT_EQ(adimEtiketi({3, 5, 5, 3, 0, nullptr}), "R3.0↻5.0");

  // A 10 mm ramp at 5°: 10 tan 5° down.
  y = onizlemeYolu({{2, 10, 5, 3, 0, nullptr}}, false);
  EXPECT_NEAR(y[0].z - y[1].z, 10 * std::tan(5 * 3.14159265 / 180), 1e-4);
  // To a plane at -3: 3 mm in the macro's direction, whatever the sign.
  y = onizlemeYolu({{4, 0, 0, 0, -3, nullptr}}, true);
  EXPECT_FLOAT_EQ(y[0].z, -3.0f);

  // Helix radius 3, lead 5°, height 5: pitch ≈ 1.65 mm, 4 turns, 72 points; a lead of 0 is 1°.
  std::vector<OnizlemeNoktasi> p;
  float x = 0, yy = 0, z = 0;
  onizlemeYolAdimi(p, x, yy, z, -1, {3, 5, 5, 3, 0, nullptr}, 0);
  EXPECT_EQ(p.size(), 72u);
  EXPECT_NEAR(z, -5.0f, 1e-5);
  EXPECT_NEAR(x, 0.0f, 1e-4);
  p.clear();
  x = yy = z = 0;
  onizlemeYolAdimi(p, x, yy, z, -1, {3, 5, 0, 3, 0, nullptr}, 0);
  EXPECT_EQ(p.size(), 18u * 16u);  // pitch 2π·3·tan 1° ≈ 0.329 → 16 turns

  // A tall helix with a tiny lead keeps its height but its point list stays bounded.
  p.clear();
  x = yy = z = 0;
  onizlemeYolAdimi(p, x, yy, z, 1, {3, 1e6f, 0, 0.1f, 0, nullptr}, 0);
  EXPECT_EQ(p.size(), size_t(kHelisNoktaSiniri));
  EXPECT_FLOAT_EQ(z, 1e6f);
  EXPECT_FLOAT_EQ(p.back().z, 1e6f);
}

TEST(CamSimulasyon, SiniflarVeDemo) {
  const Vec3<double> o{0, 0, 20};
  EXPECT_EQ(hareketSinifla({0, {0, 0, 2}, 0}, o), 1);      // rapid straight down: approach
  EXPECT_EQ(hareketSinifla({0, {30, 0, 2}, 0}, o), 3);     // more across than down: idle
  EXPECT_EQ(hareketSinifla({0, {0, 0, 20.04}, 0}, o), 3);  // a rise of 0.05 or less
  EXPECT_EQ(hareketSinifla({0, {0, 0, 30}, 0}, o), 2);
  EXPECT_EQ(hareketSinifla({1, {0, 0, 30}, 0}, o), 0);
  EXPECT_EQ(hareketSinifla({2, {0, 0, 30}, 0}, o), 1);
  EXPECT_EQ(hareketSinifla({7, {0, 0, 30}, 0}, o), 3);
}

class SimProgramTest : public CamPencereTest {};

cam::TakimYolu yol(double x, double f) {
  cam::TakimYolu y;
  y.hamleler = {{0, {x, 0, 25}, 0}, {2, {x, 0, -1}, f}, {1, {x + 10, 0, -1}, f}, {0, {x + 10, 0, 25}, 0}};
  y.sureHesapla();
  return y;
}

TEST_F(SimProgramTest, KayitTuruVeZamanModeli) {
  cam.islemEkle(0);
  cam.opEkle(1);
  cam.islemBul(1)->yol = yol(0, 0.5);  // feeds of 1 or less run at the default feed
  cam.opBul(1)->yol = yol(100, 600);
  // The işlem 1 and the operation 1 are different records: each plays its own path.
  SimProgrami i = simProgramiKur(cam, cam::KayitTuru::Islem, 1);
  ASSERT_EQ(i.operasyonlar.size(), 1u);
  EXPECT_EQ(i.operasyonlar[0].ad, "Profil.1");
  EXPECT_DOUBLE_EQ(i.noktalar[1].konum.x, 0.0);
  EXPECT_NEAR(i.toplamSure, cam.islemBul(1)->yol.sure, 1e-12);
  SimProgrami o = simProgramiKur(cam, cam::KayitTuru::Operasyon, 1);
  EXPECT_DOUBLE_EQ(o.noktalar[1].konum.x, 100.0);
  EXPECT_NEAR(o.toplamSure, cam.opBul(1)->yol.sure, 1e-12);
  // The whole program in program order; its time is the sum of the paths' own times.
  SimProgrami h = simProgramiKur(cam, cam::KayitTuru::Islem, 0);
  ASSERT_EQ(h.operasyonlar.size(), 2u);
  EXPECT_EQ(h.operasyonlar[1].baslangic, 4);
  EXPECT_NEAR(h.toplamSure, cam.toplamSure(), 1e-12);
  EXPECT_FALSE(h.demo);
  // A record without a path plays the demonstration path: 0.4288 min at the stated feeds.
  SimProgrami d = simProgramiKur(cam, cam::KayitTuru::Operasyon, 9);
  EXPECT_TRUE(d.demo);
  ASSERT_EQ(d.noktalar.size(), 13u);
  EXPECT_NEAR(d.toplamSure, 0.4288, 1e-4);
}

TEST(CamSimulasyon, Oynatma) {
  SimOynatma o;
  o.program.noktalar.resize(8);
  o.yon = 1;
  oynatmaIlerlet(o, 0.1);  // 50 points/s at 100 %
  EXPECT_EQ(o.pozisyon, 5);
  oynatmaIlerlet(o, 0.1);
  EXPECT_EQ(o.pozisyon, 7);
  EXPECT_EQ(o.yon, 0);
  o.yon = -1;
  o.reelYuzde = 200;
  oynatmaIlerlet(o, 1.0);
  EXPECT_EQ(o.pozisyon, 0);
  EXPECT_EQ(o.yon, 0);
}

TEST(TakimPenceresi, ProfilVeTipSecici) {
  cam::Takim t;
  t.cap = 10;
  t.kesiciBoyu = 30;
  t.tip = 4;
  t.ucAcisi = 118;
  auto p = takimProfili(t);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR(p[1].y, 5 / std::tan(59 * 3.14159265 / 180), 1e-4);
  t.tip = 1;
  p = takimProfili(t);
  EXPECT_EQ(p.size(), 13u);  // tip, 11 arc points, top
  EXPECT_NEAR(p[11].x, 5.0f, 1e-5);
  EXPECT_NEAR(p[11].y, 5.0f, 1e-5);
  t.tip = 9;
  p = takimProfili(t);
  EXPECT_EQ(p.size(), 7u);
  EXPECT_FLOAT_EQ(p.back().x, 10.0f);  // no third step: twice the second step's radius
  EXPECT_FLOAT_EQ(acininRadyani(0, 90), 90 * 0.017453292519943295f);
  EXPECT_FLOAT_EQ(acininRadyani(200, 90), 179 * 0.017453292519943295f);
  EXPECT_EQ(tipSeciciIndeksi(0), 1);  // "Parmak Freze"
  EXPECT_EQ(tipSeciciIndeksi(6), 16);
  EXPECT_EQ(tipSeciciIndeksi(99), 1);
  EXPECT_EQ(tipSeciciTipi(11), 9);
}

// One kind of tool goes by one name: an entry of the type combo that spells a type's name (as the
// library, the operations and the NC program write it) stands for that very type. The spot drill
// was "Spot Matkap" here and "Punta Matkap" everywhere else, where the combo's "Punta Matkap" made
// a centre drill.
TEST(TakimTipSecici, TipAdiAyniTipiSecer) {
  for (int i = 0; i < 17; ++i)
    for (uint8_t t = 0; t < 16; ++t)
      if (std::string(tipSeciciAdi(i)) == cam::takimTipAdi(t)) {
        EXPECT_EQ(tipSeciciTipi(i), t) << tipSeciciAdi(i);
      }
  EXPECT_STREQ(tipSeciciAdi(tipSeciciIndeksi(5)), "Punta Matkap");
  EXPECT_STREQ(tipSeciciAdi(tipSeciciIndeksi(14)), "Punta Matkap (Merkez)");
  for (int i = 0; i < 17; ++i) EXPECT_STRNE(tipSeciciAdi(i), "Spot Matkap");
}

TEST(TakimEkseni, KiplerVeTersCevirme) {
  cam::TakimEkseni e;
  e.kip = 1;
  e.yuz = 7;
  e.yon = {0, 0, 1};
  // A flipped face-bound axis is no longer the face normal: it becomes a fixed, typed axis.
  eksenTersCevir(e);
  EXPECT_EQ(e.yon, (Vec3<double>{0, 0, -1}));
  EXPECT_EQ(e.kip, 3);
  EXPECT_EQ(e.yuz, 0u);
  e.kip = 2;
  eksenTersCevir(e);
  EXPECT_EQ(e.kip, 2);
  e.kip = 0;
  eksenTersCevir(e);
  EXPECT_EQ(e.kip, 3);

  EXPECT_TRUE(eksenYaz(e, {0, 0, 2}));
  EXPECT_EQ(e.yon, (Vec3<double>{0, 0, 1}));
  EXPECT_EQ(e.kip, 3);
  EXPECT_FALSE(eksenYaz(e, {0, 0, 0}));
  EXPECT_EQ(e.yon, (Vec3<double>{0, 0, 1}));
  e.yuz = 4;
  sabitEksen(e, {1, 0, 0});
  EXPECT_EQ(e.kip, 2);
  EXPECT_EQ(e.yuz, 0u);
  EXPECT_EQ(e.yon, (Vec3<double>{1, 0, 0}));
}

TEST(ParcaOperasyonu, ZEkseniCerceveyiDikTutar) {
  const Vec3<double> normaller[] = {{0, 0, 1}, {0, 0, -3}, {1, 0, 0}, {0.3, -0.4, 0.87}, {1, 1, 1}};
  for (const Vec3<double>& n : normaller) {
    cam::PartOperasyon p;
    ASSERT_TRUE(cerceveyiZyeHizala(p, n));
    const Vec3<double> z = n.birim();
    EXPECT_NEAR((p.zEkseni - z).uzunluk(), 0, 1e-12);
    EXPECT_NEAR(p.xEkseni.uzunluk(), 1, 1e-12);
    EXPECT_NEAR(p.yEkseni.uzunluk(), 1, 1e-12);
    EXPECT_NEAR(p.xEkseni.nokta(p.zEkseni), 0, 1e-12);
    EXPECT_NEAR(p.yEkseni.nokta(p.zEkseni), 0, 1e-12);
    EXPECT_NEAR(p.xEkseni.nokta(p.yEkseni), 0, 1e-12);
    EXPECT_NEAR((p.xEkseni.capraz(p.yEkseni) - p.zEkseni).uzunluk(), 0, 1e-12);  // right-handed
  }
  cam::PartOperasyon p;
  EXPECT_FALSE(cerceveyiZyeHizala(p, {0, 0, 0}));
  EXPECT_FALSE(cerceveyiZyeHizala(p, {NAN, 0, 1}));
  EXPECT_EQ(p.zEkseni, (Vec3<double>{0, 0, 1}));
}

}  // namespace
}  // namespace zerka::cam_pencere::deneme
