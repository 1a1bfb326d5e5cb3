// The manufacturing program's order of işlemler and operations: the NC program writes every
// active record in that order, deletes of either kind are undone back to their place, and the
// NC write reports why it failed.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "cam_sahne_fikstur.h"
#include "zerka/cam/apt_sonuc.h"
#include "zerka/cam/cam_islem_sil.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/gkod.h"

namespace zerka::cam::deneme {
namespace {

using ProgramSirasiTest = CamSahneTest;

// Rapid to Z25 over x, plunge to Z-1 at 400, then 5 mm of feed along X at 800. Only the X position
// depends on the argument, so every path made here takes the same time, and tests can expect a
// total of n * yol(0).sure.
TakimYolu yol(double x) {
  TakimYolu y;
  y.hamleler = {{0, {x, 0, 25}, 0}, {1, {x, 0, -1}, 400}, {1, {x + 5, 0, -1}, 800}};
  y.sureHesapla();
  return y;
}

std::vector<ProgramKaydi> sira(std::initializer_list<std::pair<KayitTuru, uint32_t>> l) {
  std::vector<ProgramKaydi> r;
  for (const auto& [t, k] : l) r.push_back({t, k});
  return r;
}

constexpr KayitTuru I = KayitTuru::Islem, O = KayitTuru::Operasyon;

TEST_F(ProgramSirasiTest, EklemeSirasiIslemVeOperasyonlar) {
  cam.islemEkle(1);
  cam.opEkle(1);
  AptSonuc apt;
  apt.basarili = true;
  apt.yol = yol(50);
  apt.operasyonAdi = "DIS";
  const uint32_t a = cam.aptIceAktar(apt);
  cam.islemEkle(0);
  // İşlemler and operations are numbered separately, each from 1, so {I, 1} and {O, 1} are
  // different records and an id means nothing without its kind. The imported path joins the same
  // order as an operation.
  EXPECT_EQ(cam.programSirasi(), sira({{I, 1}, {O, 1}, {O, a}, {I, 2}}));
  cam.opSil(1);
  EXPECT_EQ(cam.programSirasi(), sira({{I, 1}, {O, a}, {I, 2}}));
}

TEST_F(ProgramSirasiTest, GkodProgramSirasindaHerEtkinKaydiYazar) {
  cam.islemEkle(0);                  // T1
  const uint32_t o = cam.opEkle(1);  // pocket, tool 0 → set below
  cam.islemEkle(0);
  AptSonuc apt;
  apt.basarili = true;
  apt.yol = yol(70);
  apt.operasyonAdi = "APT PARCA";
  const uint32_t a = cam.aptIceAktar(apt);
  // Paths are assigned by hand, so no compute is needed. Each starts at its own X, which lets a
  // line of the program be traced to its record.
  cam.islemBul(1)->yol = yol(10);
  cam.islemBul(2)->yol = yol(30);
  cam.opBul(o)->yol = yol(20);
  cam.opBul(o)->takimId = 2;
  cam.opBul(o)->ilerlemeler.devir = 4321;
  const std::string nc = cam.gkodMetni();
  // Sections in program order (comments in ASCII): işlem 1, the operation, işlem 2, the APT one.
  const size_t b[4] = {
      nc.find("(=== Profil.1 - Profil ===)"), nc.find("(=== Cep Bosaltma.1 - Cep Bosaltma ===)"),
      nc.find("(=== Profil.2 - Profil ===)"), nc.find("(=== APT PARCA - Profil Kontur ===)")};
  // This has to stop the test: npos is the largest size_t, so a missing last section would still
  // pass the "less than" checks below.
  for (size_t k : b) ASSERT_NE(k, std::string::npos) << nc;
  EXPECT_LT(b[0], b[1]);
  EXPECT_LT(b[1], b[2]);
  EXPECT_LT(b[2], b[3]);
  EXPECT_NE(nc.find("S4321 M03"), std::string::npos);
  // The plunge of yol(20), at the operation's place.
  EXPECT_NE(nc.find("G01 X20.000 Y0.000 Z-1.000 F400.0"), std::string::npos);
  // The end of yol(70): 70 + 5 = 75, at the second feed.
  EXPECT_NE(nc.find("G01 X75.000 Y0.000 Z-1.000 F800.0"), std::string::npos);
  EXPECT_NEAR(cam.toplamSure(), 4 * yol(0).sure, 1e-12);

  // A suppressed operation is neither written nor timed.
  cam.opBul(a)->bastirildi = true;
  EXPECT_EQ(cam.gkodMetni().find("APT PARCA"), std::string::npos);
  EXPECT_NEAR(cam.toplamSure(), 3 * yol(0).sure, 1e-12);
}

// The deleted işlem stands third in the program but second in the işlem list, because an operation
// lies between. Undo has to restore both positions.
TEST_F(ProgramSirasiTest, IslemSilmeGeriAlininceYerineDoner) {
  cam.islemEkle(0);
  cam.opEkle(1);
  cam.islemEkle(1);
  cam.islemEkle(2);
  const auto once = cam.programSirasi();
  cekirdek.islemUygula(std::make_unique<CamIslemSilIslem>(&cam, 2));
  EXPECT_EQ(cam.programSirasi(), sira({{I, 1}, {O, 1}, {I, 3}}));
  cekirdek.geriAl();
  EXPECT_EQ(cam.programSirasi(), once);
  ASSERT_EQ(cam.islemListesi().size(), 3u);
  EXPECT_EQ(cam.islemListesi()[1].kimlik, 2u);
  EXPECT_TRUE(cam.islemListesi()[1].kirli);
  // A second round of redo and undo shows that the command can delete the record it restored and
  // still knows its place.
  cekirdek.yinele();
  EXPECT_EQ(cam.programSirasi(), sira({{I, 1}, {O, 1}, {I, 3}}));
  cekirdek.geriAl();
  EXPECT_EQ(cam.programSirasi(), once);
}

TEST_F(ProgramSirasiTest, OperasyonSilmeGeriAlinirVeSecimiBitirir) {
  cam.opEkle(1);
  const uint32_t o = cam.opEkle(7);
  cam.islemEkle(0);
  cam.opBul(o)->yol = yol(5);
  cam.opBul(o)->yolGecerli = true;
  cam.opBul(o)->geometri.derinlik = 12.5;
  cam.yolGorselGuncelle(*cam.opBul(o));
  // Kept apart from the record, which is gone after the delete, so that the node can still be
  // looked up.
  const uint32_t dugum = cam.opBul(o)->yolVarlik;
  // Without a drawn node here, the nullptr check after the delete would prove nothing.
  ASSERT_NE(sahne.dugum(dugum), nullptr);
  CamSecimSistemi& s = cam.secimSistemi();
  s.secimBaslat(*cam.opBul(o), 3, {});
  ASSERT_TRUE(s.aktif());
  OlaySayaci<CamOpSilindi> silindi(cekirdek.olaylar());

  cekirdek.islemUygula(std::make_unique<CamOpSilIslem>(&cam, o));
  EXPECT_EQ(cam.opBul(o), nullptr);
  EXPECT_FALSE(s.aktif());  // the pick of the deleted operation ended with it
  EXPECT_EQ(sahne.dugum(dugum), nullptr);
  EXPECT_EQ(silindi.adet(), 1u);

  cekirdek.geriAl();
  ASSERT_NE(cam.opBul(o), nullptr);
  EXPECT_EQ(cam.operasyonlar()[1].kimlik, o);
  EXPECT_EQ(cam.programSirasi(), sira({{O, 1}, {O, o}, {I, 1}}));
  EXPECT_DOUBLE_EQ(cam.opBul(o)->geometri.derinlik, 12.5);
  EXPECT_FALSE(cam.opBul(o)->yol.bos());
  // The node id is read from the restored record, not from dugum, since the redrawn path may have
  // another node.
  EXPECT_NE(sahne.dugum(cam.opBul(o)->yolVarlik), nullptr);  // its path is drawn again
  // A new operation never takes the restored id.
  EXPECT_EQ(cam.opEkle(0), 3u);

  // The redo is still available because opEkle above was called on cam directly and not as an
  // undoable step.
  cekirdek.yinele();
  EXPECT_EQ(cam.opBul(o), nullptr);
  // A delete of an id that names nothing leaves no step.
  const size_t adim = cekirdek.geriAlYigini().boyut();
  cekirdek.islemUygula(std::make_unique<CamOpSilIslem>(&cam, 99));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), adim);
}

TEST_F(ProgramSirasiTest, GkodYazNedeniSoyler) {
  cam.islemEkle(0);
  cam.islemBul(1)->yol = yol(0);
  std::string neden;
  EXPECT_FALSE(cam.gkodYaz("/yok/klasor/x.nc", neden));
  EXPECT_EQ(neden, "Dosya yazılamadı: /yok/klasor/x.nc");
  cam.islemBul(1)->takimNo = 77;
  EXPECT_FALSE(cam.gkodYaz(::testing::TempDir() + "/x.nc", neden));
  EXPECT_NE(neden.find("(T77) kütüphanede yok"), std::string::npos) << neden;
  // A refused program leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(::testing::TempDir() + "/x.nc"));
  cam.islemBul(1)->takimNo = 1;
  const std::string yolu = ::testing::TempDir() + "/program_sirasi.nc";
  EXPECT_TRUE(cam.gkodYaz(yolu, neden));
  // neden still held the T77 message before this call, so a successful write must clear it.
  EXPECT_TRUE(neden.empty());
  std::filesystem::remove(yolu);
}

TEST(OperasyonTipleri, GeometriEksik) {
  // kontur and nokta say which geometry the operation is given, eksik whether it should still
  // count as missing. Types 5, 6 and 1 are also tried with the wrong kind: points do not satisfy
  // type 5, nor a contour type 6.
  struct Durum {
    uint8_t tip;
    bool kontur, nokta, eksik;
  } const durumlar[] = {
      {5, false, true, true}, {5, true, false, false}, {6, true, false, true},   {6, false, true, false},
      {1, false, true, true}, {1, true, false, false}, {22, false, true, false}, {200, false, false, true},
  };
  for (const Durum& d : durumlar) {
    CamOperasyon op;
    op.tip = d.tip;
    if (d.kontur) op.geometri.konturlar.push_back({{0, 0}, {1, 0}, {1, 1}});
    if (d.nokta) op.geometri.noktalar.push_back({});
    EXPECT_EQ(op.geometriEksik(), d.eksik) << int(d.tip);
  }
  EXPECT_FALSE(noktaTipiMi(5));
  EXPECT_TRUE(noktaTipiMi(6));
  EXPECT_TRUE(noktaTipiMi(255));
}

}  // namespace
}  // namespace zerka::cam::deneme
