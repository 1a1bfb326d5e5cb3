// A job in two set-ups as the machine runs it: the program stops between them for the re-clamp,
// naming the set-up and work offset that come next; a record's APT/CL file is in its set-up's
// frame and comes back into that set-up unchanged, into another one only when the tool axis fits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cam_sahne_fikstur.h"
#include "nc_okuyucu.h"
#include "zerka/cam/apt.h"
#include "zerka/cam/eksen_takimi.h"
#include "zerka/cam/gkod.h"
#include "zerka/cam/katalog.h"

namespace zerka::cam::deneme {
namespace {

class KurulumDegisimiTest : public CamSahneTest {
 protected:
  uint32_t p1 = 0, p2 = 0, cep = 0, yanOp = 0;
  // The side set-up: turned onto the +X face, its Z along world X.
  const EksenTakimi yan{{40, 0, 15}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}};

  // A pocket's plunge and cut in the top set-up and a slot's in the side one, each path given in
  // its own set-up's frame: a rapid 10 over the point, a feed 2 into the face and one 5 across.
  void SetUp() override {
    p1 = cam.parcaOpEkle();
    cep = cam.opEkle(1);
    cam.opBul(cep)->yol = yol(EksenTakimi{}, {-20, 10, 30});
    cam.opBul(cep)->takimId = 1;
    p2 = cam.parcaOpEkle();
    PartOperasyon& y = *cam.parcaOpBul(p2);
    y.zEkseni = yan.z;
    y.xEkseni = yan.x;
    y.yEkseni = yan.y;
    y.orijin = yan.orijin;
    y.isOfseti = 1;
    yanOp = cam.opEkle(2);
    cam.opBul(yanOp)->ad = "Kanal.1";
    cam.opBul(yanOp)->takimEkseni.yon = yan.z;
    cam.opBul(yanOp)->yol = yol(yan, {5, 5, 0});
    cam.opBul(yanOp)->takimId = 2;
    cam.opBul(yanOp)->ilerlemeler.devir = 5000;
  }

  static TakimYolu yol(const EksenTakimi& f, Vec3<double> p) {
    TakimYolu y;
    y.hamleler = {{0, f.disina(p + Vec3<double>{0, 0, 10}), 0},
                  {1, f.disina(p - Vec3<double>{0, 0, 2}), 300},
                  {1, f.disina(p + Vec3<double>{5, 0, -2}), 600}};
    y.sureHesapla();
    return y;
  }
};

// The G55 block follows the G54 block only after the spindle stopped over the first set-up's
// safety plane and an M00 that names the next set-up and its work offset; a program in one set-up
// has no stop. Two set-ups on the same work offset are still two clampings.
TEST_F(KurulumDegisimiTest, KurulumlarArasindaProgramDurur) {
  const struct {
    uint8_t ofset;
    const char* ad;
    int g;
  } durumlar[] = {{1, "G55", 55}, {0, "G54", 54}, {3, "G57", 57}};
  for (const auto& d : durumlar) {
    cam.parcaOpBul(p2)->isOfseti = d.ofset;
    const std::string nc = cam.gkodMetni();
    const NcOkumasi r = ncOku(nc);
    ASSERT_TRUE(r.hatalar.empty()) << r.hatalar.front();
    ASSERT_EQ(r.duruslar.size(), 1u) << nc;
    const NcDurusu& s = r.duruslar.front();
    EXPECT_EQ(s.kod, 0);
    EXPECT_NE(s.yorum.find("Parca Operasyonu.2"), std::string::npos) << s.yorum;
    EXPECT_NE(s.yorum.find(d.ad), std::string::npos) << s.yorum;
    // Every move before the stop is the pocket's, in G54; every one after it the slot's.
    ASSERT_GT(s.oncekiHamle, 0u);
    ASSERT_LT(s.oncekiHamle, r.hamleler.size());
    for (size_t k = 0; k < r.hamleler.size(); ++k)
      EXPECT_EQ(r.hamleler[k].isOfseti, k < s.oncekiHamle ? 54 : d.g) << k;
    // The last move before it goes straight up to the first set-up's safety plane.
    const NcHamlesi& h = r.hamleler[s.oncekiHamle - 1];
    EXPECT_TRUE(h.hizli);
    EXPECT_NEAR(h.b.z, 50, 1e-9);
    EXPECT_NEAR(std::hypot(h.b.x - h.a.x, h.b.y - h.a.y), 0, 1e-9);
    // The spindle is off when the program stops.
    const size_t m00 = nc.find(" M00 ");
    const size_t m05 = nc.rfind(" M05\n", m00), m03 = nc.rfind(" M03\n", m00);
    ASSERT_NE(m05, std::string::npos);
    EXPECT_TRUE(m03 == std::string::npos || m03 < m05);
  }
  // One set-up: no stop.
  ASSERT_TRUE(cam.parcaOpaBagla({KayitTuru::Operasyon, yanOp}, p1));
  cam.opBul(yanOp)->takimEkseni.yon = {0, 0, 1};
  cam.opBul(yanOp)->yol = yol(EksenTakimi{}, {10, 10, 30});
  const NcOkumasi r = ncOku(cam.gkodMetni());
  EXPECT_TRUE(r.duruslar.empty());
}

// A new set-up takes the first work offset no other set-up uses (G54, G55, G56; a deleted one's is
// free again). Two set-ups in different frames on one offset are named in each one's warning and
// in the program (a comment before the second one's section and the writer's report); two on one
// offset in the same frame are not.
TEST_F(KurulumDegisimiTest, YeniKurulumKendiIsSifirinda) {
  EXPECT_EQ(cam.parcaOpBul(p1)->isOfseti, 0);
  const uint32_t p3 = cam.parcaOpEkle();
  EXPECT_STREQ(isOfsetiAdi(cam.parcaOpBul(p3)->isOfseti), "G56");
  ASSERT_TRUE(cam.parcaOpSil(p3));
  const uint32_t p4 = cam.parcaOpEkle();
  EXPECT_STREQ(isOfsetiAdi(cam.parcaOpBul(p4)->isOfseti), "G56");
  for (int i = 0; i < 3; ++i) cam.parcaOpEkle();  // G57, G58, G59
  EXPECT_STREQ(isOfsetiAdi(cam.parcaOpBul(cam.parcaOpEkle())->isOfseti), "G54");
  for (uint32_t k = p4; k <= cam.parcaOperasyonlari().back().kimlik; ++k) cam.parcaOpSil(k);
  EXPECT_EQ(cam.isSifiriUyarisi(*cam.parcaOpBul(p1)), "");

  // The side set-up moved onto G54, the top set-up's offset.
  cam.parcaOpBul(p2)->isOfseti = 0;
  EXPECT_EQ(cam.isSifiriUyarisi(*cam.parcaOpBul(p2)),
            "⚠ G54 başka bir eksen sistemindeki \"Parça Operasyonu.1\" kurulumunda da kullanılıyor: her "
            "kuruluma kendi iş sıfırını verin");
  EXPECT_EQ(cam.isSifiriUyarisi(*cam.parcaOpBul(p1)),
            "⚠ G54 başka bir eksen sistemindeki \"Parça Operasyonu.2\" kurulumunda da kullanılıyor: her "
            "kuruluma kendi iş sıfırını verin");
  NcDenetimi d;
  const std::string nc = cam.gkodMetni(&d);
  ASSERT_EQ(d.uyarilar.size(), 1u) << nc;
  EXPECT_EQ(d.uyarilar[0].islemAdi, "Kanal.1");
  EXPECT_EQ(d.uyarilar[0].metin,
            "G54 başka bir eksen sistemindeki \"Parça Operasyonu.1\" kurulumunda da kullanılıyor: her kuruluma "
            "kendi iş sıfırını verin");
  const size_t yorum = nc.find("(UYARI: G54 baska bir eksen sistemindeki \"Parca Operasyonu.1\" kurulumunda da");
  ASSERT_NE(yorum, std::string::npos) << nc;
  EXPECT_GT(yorum, nc.find(" M00 "));
  EXPECT_NE(ncDenetimMetni(d).find("\"Kanal.1\" N"), std::string::npos) << ncDenetimMetni(d);
  // The same frame on the same offset is one work zero.
  PartOperasyon& y = *cam.parcaOpBul(p2);
  y.zEkseni = {0, 0, 1};
  y.xEkseni = {1, 0, 0};
  y.yEkseni = {0, 1, 0};
  y.orijin = cam.parcaOpBul(p1)->orijin;
  cam.opBul(yanOp)->takimEkseni.yon = {0, 0, 1};
  cam.opBul(yanOp)->yol = yol(EksenTakimi{}, {10, 10, 30});
  EXPECT_EQ(cam.isSifiriUyarisi(y), "");
  NcDenetimi d2;
  const std::string nc2 = cam.gkodMetni(&d2);
  EXPECT_TRUE(d2.uyarilar.empty()) << nc2;
  EXPECT_EQ(nc2.find("UYARI: G54"), std::string::npos);
}

// A record added to the first set-up after the second one was made is machined with the first:
// its section comes before the one stop, all in G54. Records move within their set-up and set-ups
// move as a whole, each one undo step; a move past an edge is no step.
TEST_F(KurulumDegisimiTest, SonradanEklenenKayitKendiKurulumundaYazilir) {
  cam.aktifParcaOp = p1;
  const uint32_t ek = cam.opEkle(2);
  cam.opBul(ek)->ad = "Sonraki.1";
  cam.opBul(ek)->yol = yol(EksenTakimi{}, {10, -10, 30});
  cam.opBul(ek)->takimId = 1;
  ASSERT_EQ(cam.kayitParcaOpu({KayitTuru::Operasyon, ek})->kimlik, p1);
  // The sections and the stop as they stand in the text: "C" the pocket, "S" the later record,
  // "K" the side slot, "|" the stop.
  const auto sira = [](const std::string& nc) {
    std::vector<std::pair<size_t, char>> y;
    for (const auto& [metin, harf] : {std::pair<const char*, char>{"(=== Cep Bosaltma.1 ", 'C'},
                                      {"(=== Sonraki.1 ", 'S'},
                                      {"(=== Kanal.1 ", 'K'}})
      if (const size_t i = nc.find(metin); i != std::string::npos) y.push_back({i, harf});
    for (size_t i = nc.find(" M00 "); i != std::string::npos; i = nc.find(" M00 ", i + 1))
      y.push_back({i, '|'});
    std::sort(y.begin(), y.end());
    std::string r;
    for (const auto& e : y) r += e.second;
    return r;
  };
  const std::string once = cam.gkodMetni();
  EXPECT_EQ(sira(once), "CS|K") << once;
  const NcOkumasi r = ncOku(once);
  ASSERT_TRUE(r.hatalar.empty()) << r.hatalar.front();
  ASSERT_EQ(r.duruslar.size(), 1u);
  for (size_t k = 0; k < r.hamleler.size(); ++k)
    EXPECT_EQ(r.hamleler[k].isOfseti, k < r.duruslar[0].oncekiHamle ? 54 : 55) << k;

  const ProgramKaydi S{KayitTuru::Operasyon, ek}, K{KayitTuru::Operasyon, yanOp};
  const struct {
    ProgramKaydi kayit;
    uint32_t kurulum;  // a set-up's move when not 0
    int yon;
    bool tasinir;
    const char* sonra;
  } adimlar[] = {
      {S, 0, -1, true, "SC|K"},   // up within set-up 1
      {S, 0, -1, false, "SC|K"},  // already its first
      {K, 0, -1, false, "SC|K"},  // set-up 2's only record: set-up 1's records are not its neighbours
      {{}, p2, -1, true, "K|SC"}, {{}, p2, -1, false, "K|SC"}, {S, 0, 1, true, "K|CS"},
  };
  size_t adim = cekirdek.geriAlYigini().boyut();
  for (const auto& a : adimlar) {
    if (a.kurulum != 0)
      cekirdek.islemUygula(std::make_unique<CamSiraTasiIslem>(&cam, a.kurulum, a.yon));
    else
      cekirdek.islemUygula(std::make_unique<CamSiraTasiIslem>(&cam, a.kayit, a.yon));
    adim += a.tasinir ? 1 : 0;
    EXPECT_EQ(cekirdek.geriAlYigini().boyut(), adim) << a.sonra;
    const std::string nc = cam.gkodMetni();
    EXPECT_EQ(sira(nc), a.sonra);
    ASSERT_EQ(ncOku(nc).duruslar.size(), 1u) << a.sonra;
  }
  // The set-up written first is the first clamping: the stop names the top set-up and G54.
  const NcOkumasi son = ncOku(cam.gkodMetni());
  EXPECT_NE(son.duruslar[0].yorum.find("Parca Operasyonu.1"), std::string::npos) << son.duruslar[0].yorum;
  EXPECT_EQ(son.hamleler.front().isOfseti, 55);
  for (int n = 0; n < 3; ++n) cekirdek.geriAl();
  EXPECT_EQ(cam.gkodMetni(), once);
}

// The side set-up's slot as APT/CL: in that set-up's frame (the G-code's coordinates) with the
// tool axis Z, the header naming the set-up and giving its frame. Read back into the side set-up
// it is the same path; into a set-up of the same turn at another origin it is moved there; into
// the top set-up, whose Z is not the file's tool axis, it is refused with the reason.
TEST_F(KurulumDegisimiTest, AptKurulumCercevesindeGidipGelir) {
  const std::string dosya = (std::filesystem::path(::testing::TempDir()) / "kurulum_degisimi.apt").string();
  ASSERT_TRUE(cam.aptYaz(KayitTuru::Operasyon, yanOp, dosya));
  const AptSonuc r = aptOku(dosya);
  std::filesystem::remove(dosya);
  ASSERT_TRUE(r.basarili) << r.hata;
  EXPECT_EQ(r.takimEkseni, Vec3<double>(0, 0, 1));
  ASSERT_TRUE(r.cerceveVar);
  EXPECT_FALSE(r.dunyaKoordinati);
  EXPECT_NEAR((r.orijin - yan.orijin).uzunluk(), 0, 1e-6);
  EXPECT_NEAR((r.zEkseni - yan.z).uzunluk(), 0, 1e-6);
  EXPECT_NEAR((r.xEkseni - yan.x).uzunluk(), 0, 1e-6);
  const std::vector<Hamle> asil = cam.opBul(yanOp)->yol.hamleler;
  ASSERT_EQ(r.yol.hamleler.size(), asil.size());
  for (size_t k = 0; k < asil.size(); ++k) {
    const Vec3<double> m = cam.makineKoordinati({KayitTuru::Operasyon, yanOp}, asil[k].konum);
    EXPECT_NEAR((r.yol.hamleler[k].konum - m).uzunluk(), 0, 1e-5) << k;
    EXPECT_EQ(r.yol.hamleler[k].tip, asil[k].tip) << k;
  }

  // Into the side set-up: the same world path along world X, and the same G-code moves.
  cam.aktifParcaOp = p2;
  std::string neden;
  const uint32_t geri = cam.aptIceAktar(r, &neden);
  ASSERT_NE(geri, 0u) << neden;
  EXPECT_TRUE(neden.empty());
  EXPECT_EQ(cam.kayitParcaOpu({KayitTuru::Operasyon, geri}), cam.parcaOpBul(p2));
  EXPECT_NEAR((cam.opBul(geri)->takimEkseni.yon - yan.z).uzunluk(), 0, 1e-9);
  const std::vector<Hamle> gelen = cam.opBul(geri)->yol.hamleler;
  ASSERT_EQ(gelen.size(), asil.size());
  for (size_t k = 0; k < asil.size(); ++k)
    EXPECT_NEAR((gelen[k].konum - asil[k].konum).uzunluk(), 0, 1e-5) << k;
  NcOkumasi nc = ncOku(cam.gkodMetni());
  ASSERT_TRUE(nc.hatalar.empty()) << nc.hatalar.front();
  std::vector<Vec3<double>> g55;
  for (const NcHamlesi& h : nc.hamleler)
    if (h.isOfseti == 55 && !h.hizli) g55.push_back(h.b);
  ASSERT_EQ(g55.size(), 4u);  // two feeds of the slot, then the same two of its copy
  EXPECT_NEAR((g55[0] - g55[2]).uzunluk(), 0, 1e-3);
  EXPECT_NEAR((g55[1] - g55[3]).uzunluk(), 0, 1e-3);

  // A set-up turned the same way, 7 mm further along: the path stays where it is on the part.
  const uint32_t p3 = cam.parcaOpEkle();
  PartOperasyon& y3 = *cam.parcaOpBul(p3);
  y3.zEkseni = yan.z;
  y3.xEkseni = yan.x;
  y3.yEkseni = yan.y;
  y3.orijin = yan.orijin + Vec3<double>{0, 7, 0};
  const uint32_t kaymis = cam.aptIceAktar(r, &neden);
  ASSERT_NE(kaymis, 0u) << neden;
  EXPECT_EQ(cam.kayitParcaOpu({KayitTuru::Operasyon, kaymis}), cam.parcaOpBul(p3));
  for (size_t k = 0; k < asil.size(); ++k)
    EXPECT_NEAR((cam.opBul(kaymis)->yol.hamleler[k].konum - asil[k].konum).uzunluk(), 0, 1e-5) << k;

  // Into the top set-up: refused, and why.
  cam.aktifParcaOp = p1;
  const size_t oplar = cam.operasyonlar().size();
  EXPECT_EQ(cam.aptIceAktar(r, &neden), 0u);
  EXPECT_EQ(cam.operasyonlar().size(), oplar);
  EXPECT_NE(neden.find("APT içe aktarılamadı"), std::string::npos) << neden;
  EXPECT_NE(neden.find("(1.000, 0.000, 0.000)"), std::string::npos) << neden;
  EXPECT_NE(neden.find("Parça Operasyonu.1"), std::string::npos) << neden;
}

// Without a set-up the file is in world coordinates and says so; it comes back as it was. A file
// of another system, with neither frame nor note, is taken in the active set-up's frame.
TEST_F(CamSahneTest, AptCercevesizDosyalar) {
  const uint32_t op = cam.opEkle(1);
  cam.opBul(op)->yol.hamleler = {{0, {1, 2, 40}, 0}, {1, {1, 2, 25}, 300}, {1, {9, 2, 25}, 600}};
  cam.opBul(op)->yol.sureHesapla();
  const std::string dosya = (std::filesystem::path(::testing::TempDir()) / "cercevesiz.apt").string();
  ASSERT_TRUE(cam.aptYaz(KayitTuru::Operasyon, op, dosya));
  const AptSonuc r = aptOku(dosya);
  std::filesystem::remove(dosya);
  ASSERT_TRUE(r.basarili);
  EXPECT_TRUE(r.dunyaKoordinati);
  EXPECT_FALSE(r.cerceveVar);
  EXPECT_NEAR((r.yol.hamleler[1].konum - Vec3<double>{1, 2, 25}).uzunluk(), 0, 1e-9);
  // A set-up whose origin is 40 up: the world file stays in place, the other system's moves are
  // taken over that origin.
  const uint32_t po = cam.parcaOpEkle();
  cam.parcaOpBul(po)->orijin = {0, 0, 40};
  const uint32_t a = cam.aptIceAktar(r);
  ASSERT_NE(a, 0u);
  EXPECT_NEAR((cam.opBul(a)->yol.hamleler[1].konum - Vec3<double>{1, 2, 25}).uzunluk(), 0, 1e-9);
  const AptSonuc yabanci = aptMetniOku("PARTNO DIS\nRAPID\nGOTO/1,2,10\nFEDRAT/300\nGOTO/1,2,-2\n");
  ASSERT_TRUE(yabanci.basarili);
  const uint32_t b = cam.aptIceAktar(yabanci);
  ASSERT_NE(b, 0u);
  EXPECT_NEAR((cam.opBul(b)->yol.hamleler[1].konum - Vec3<double>{1, 2, 38}).uzunluk(), 0, 1e-9);
  EXPECT_EQ(cam.kayitParcaOpu({KayitTuru::Operasyon, b}), cam.parcaOpBul(po));
}

}  // namespace
}  // namespace zerka::cam::deneme
