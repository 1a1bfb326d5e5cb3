// The CAM system's records: ids, undoable adds, deletes, geometry from the selection, dirty
// marking from the body's events, APT/CL and NC files.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "cam_sahne_fikstur.h"
#include "zerka/cam/apt.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/gkod.h"
#include "zerka/cam/katalog.h"

namespace zerka::cam::deneme {
namespace {

using CamSistemiTest = CamSahneTest;

std::string dosyaOku(const std::string& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TakimYolu kisaYol() {
  TakimYolu y;
  y.hamleler = {{0, {0, 0, 25}, 0}, {1, {10, 0, -1}, 800}, {1, {10, 10, -1}, 800}};
  y.sureHesapla();
  return y;
}

TEST_F(CamSistemiTest, IslemEkleSilGeriAlKimlikleri) {
  OlaySayaci<CamIslemEklendi> eklendi(cekirdek.olaylar());
  cekirdek.islemUygula(std::make_unique<CamIslemEkleIslem>(&cam, 4));
  ASSERT_EQ(cam.islemListesi().size(), 1u);
  const CamIslem& i = cam.islemListesi()[0];
  EXPECT_EQ(i.kimlik, 1u);
  EXPECT_EQ(i.ad, "3D Finiş (Paralel).1");
  EXPECT_EQ(i.takimNo, 3u);
  EXPECT_DOUBLE_EQ(i.yanalHatve, 0.15);
  EXPECT_EQ(cam.aktifIslem, 1u);
  ASSERT_EQ(eklendi.adet(), 1u);

  // A path node exists; undo removes işlem and node, redo restores the işlem dirty without it.
  cam.islemListesi()[0].yol = kisaYol();
  cam.islemListesi()[0].kirli = false;
  cam.yolGorselGuncelle(cam.islemListesi()[0]);
  const uint32_t dugum = cam.islemListesi()[0].yolVarlik;
  ASSERT_NE(sahne.dugum(dugum), nullptr);
  cam.duzenlemeAc(1);
  cekirdek.geriAl();
  EXPECT_TRUE(cam.islemListesi().empty());
  EXPECT_EQ(sahne.dugum(dugum), nullptr);
  EXPECT_EQ(cam.aktifIslem, 0u);
  EXPECT_TRUE(cam.acikEditorler.empty());
  cam.aktifIslem = 0;
  cekirdek.yinele();
  ASSERT_EQ(cam.islemListesi().size(), 1u);
  EXPECT_EQ(cam.islemListesi()[0].kimlik, 1u);
  EXPECT_TRUE(cam.islemListesi()[0].kirli);
  EXPECT_EQ(cam.islemListesi()[0].yolVarlik, 0u);
  EXPECT_EQ(cam.aktifIslem, 1u);
  EXPECT_EQ(eklendi.adet(), 2u);

  // The next add takes the next id, never the re-inserted one.
  cekirdek.islemUygula(std::make_unique<CamIslemEkleIslem>(&cam, 0));
  EXPECT_EQ(cam.islemListesi().back().kimlik, 2u);
  EXPECT_FALSE(cam.islemSil(99));
}

TEST_F(CamSistemiTest, OperasyonVeKurulumlar) {
  const uint32_t a = cam.opEkle(0), b = cam.opEkle(8), c = cam.opEkle(30);
  EXPECT_EQ(cam.opBul(a)->ad, "Yüzey Tarama.1");
  EXPECT_EQ(cam.opBul(a)->takimId, 1u);
  EXPECT_EQ(cam.opBul(b)->takimId, 6u);
  EXPECT_EQ(cam.opBul(b)->strateji.dongu, 1);
  ASSERT_EQ(cam.opBul(b)->makrolar.size(), 3u);
  EXPECT_EQ(cam.opBul(b)->makrolar[1].hareket, 5);  // pre-drilled approach for hole types
  EXPECT_EQ(cam.opBul(c)->ad, "?.1");
  EXPECT_EQ(cam.aktifOp, c);

  const uint32_t p = cam.parcaOpEkle();
  EXPECT_EQ(cam.parcaOpBul(p)->ad, "Parça Operasyonu.1");
  cam.parcaOpBul(p)->operasyonlar = {a, b, c};

  // Deleting another operation keeps the active one; the set-up loses the dead id.
  EXPECT_TRUE(cam.opSil(b));
  EXPECT_EQ(cam.aktifOp, c);
  EXPECT_EQ(cam.parcaOpBul(p)->operasyonlar, (std::vector<uint32_t>{a, c}));
  EXPECT_TRUE(cam.opSil(c));
  EXPECT_EQ(cam.aktifOp, 0u);
  EXPECT_FALSE(cam.opSil(c));
  EXPECT_EQ(cam.opEkle(1), 4u);
  EXPECT_TRUE(cam.parcaOpSil(p));
  EXPECT_EQ(cam.aktifParcaOp, 0u);
  EXPECT_FALSE(cam.parcaOpSil(p));
}

// A new operation can be computed as it is made: types without a tool of their own take the
// library's first of their kind. Its axis left at "Z Ekseni" is its set-up's Z from the start.
TEST_F(CamSistemiTest, YeniOperasyonunTakimiVeEkseni) {
  // Types without a tool of their own take the library's first of their kind: a pocket, a
  // profile and a curve the first end mill, a spot the spot drill; boring has none in the library.
  const struct {
    uint8_t tip;
    uint32_t takim;
  } varsayilan[] = {{1, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 5}, {13, 0}, {18, 10}};
  for (const auto& v : varsayilan) EXPECT_EQ(cam.opBul(cam.opEkle(v.tip))->takimId, v.takim) << int(v.tip);
  // An axis left at "Z Ekseni" is its set-up's Z from the start, not only once computed: a set-up
  // machining from below cuts along -Z.
  const uint32_t alttan = cam.parcaOpEkle();
  cam.parcaOpBul(alttan)->zEkseni = {0, 0, -1};
  cam.parcaOpBul(alttan)->yEkseni = {0, -1, 0};
  const uint32_t ters = cam.opEkle(1);
  EXPECT_EQ(cam.opBul(ters)->takimEkseni.kip, 0);
  const Vec3<double> yon = cam.takimEkseniYonu(*cam.opBul(ters));
  EXPECT_NEAR(yon.z, -1.0, 1e-12);
  EXPECT_NEAR(std::hypot(yon.x, yon.y), 0.0, 1e-12);
  cam.opBul(ters)->takimEkseni.kip = 3;
  cam.opBul(ters)->takimEkseni.yon = {1, 0, 0};
  EXPECT_NEAR(cam.takimEkseniYonu(*cam.opBul(ters)).x, 1.0, 1e-12);
  // Its heights start at the top of its set-up's stock as the program writes it (Z 0 at a zero on
  // the stock's top), the default depth below it, not at the world's 0 under that top.
  const uint32_t ustten = cam.parcaOpEkle();
  cam.aktifParcaOp = ustten;
  PartOperasyon& p = *cam.parcaOpBul(ustten);
  p.orijin = {0, 0, 40};
  p.stok.orijin = {-10, -10, 0};
  p.stok.boyut = {20, 20, 40};
  const uint32_t cep = cam.opEkle(1);
  const ProgramKaydi k{KayitTuru::Operasyon, cep};
  EXPECT_NEAR(cam.makineYuksekligi(k, cam.opBul(cep)->geometri.ustZ), 0.0, 1e-9);
  EXPECT_NEAR(cam.makineYuksekligi(k, cam.opBul(cep)->geometri.altZ), -10.0, 1e-9);
  EXPECT_NEAR(cam.opBul(cep)->geometri.ustZ, 40.0, 1e-9);
}

TEST_F(CamSistemiTest, GovdeDegisinceKirlenirSilinceMesaj) {
  const VarlikId g = kutuEkle(), baska = kutuEkle({5, 0, 0});
  cam.islemEkle(3);
  cam.islemListesi()[0].kaynakGovde = g;
  cam.islemListesi()[0].kirli = false;
  cam.opEkle(1);
  cam.operasyonlar()[0].geometri.kaynakGovde = g;
  cam.operasyonlar()[0].kirli = false;

  cekirdek.olaylar().yayinla(DonusumDegisti{baska});
  EXPECT_FALSE(cam.islemListesi()[0].kirli);
  cekirdek.olaylar().yayinla(BrepDegisti{g});
  EXPECT_TRUE(cam.islemListesi()[0].kirli);
  EXPECT_TRUE(cam.operasyonlar()[0].kirli);
  EXPECT_TRUE(cam.islemListesi()[0].mesaj.empty());
  sahne.sil(g);
  EXPECT_EQ(cam.islemListesi()[0].mesaj, "Kaynak gövde silindi — yeni geometri seçin");
  EXPECT_EQ(cam.operasyonlar()[0].mesaj, "Kaynak gövde silindi — yeni geometri seçin");
}

TEST_F(CamSistemiTest, YokEdilenSistemeOlayUlasmaz) {
  auto ikinci = std::make_unique<CamSistemi>(cekirdek, sahne);
  ikinci->secimSistemi();
  ikinci->islemEkle(3);
  ikinci->islemListesi()[0].kaynakGovde = 7;
  ikinci.reset();
  // Each handler of the destroyed system (and of its pick system) would touch freed memory.
  cekirdek.olaylar().yayinla(BrepDegisti{7});
  cekirdek.olaylar().yayinla(DonusumDegisti{7});
  cekirdek.olaylar().yayinla(VarlikSilindi{7});
  cekirdek.olaylar().yayinla(GorevBitti{1, true});
  SUCCEED();
}

TEST_F(CamSistemiTest, GeometriAtaYukseklikleri) {
  const VarlikId g = kutuEkle({0, 0, 3});  // box from z 3 to 5
  const int ust = yuzBul(g, {0, 0, 1});
  const uint32_t cep = cam.islemEkle(1), profil = cam.islemEkle(0), delik = cam.islemEkle(2),
                 d3 = cam.islemEkle(4), sweep = cam.islemEkle(6);

  cam.geometriAta(*cam.islemBul(cep));
  EXPECT_EQ(cam.islemBul(cep)->mesaj, "Önce 3D sahneden geometri seçin (yüz kipi: 1)");

  sahne.sec({g, ust}, false);
  CamIslem& c = *cam.islemBul(cep);
  cam.geometriAta(c);
  EXPECT_TRUE(c.mesaj.empty()) << c.mesaj;
  EXPECT_EQ(c.kaynakGovde, g);
  EXPECT_EQ(c.yuzId, uint32_t(ust));
  EXPECT_NEAR(c.altZ, 5.0, 1e-6);
  EXPECT_NEAR(c.ustZ, 5.0, 1e-6);
  EXPECT_NEAR(c.guvenliZ, 20.0, 1e-6);
  EXPECT_NEAR(c.geriCekmeZ, 8.0, 1e-6);

  CamIslem& p = *cam.islemBul(profil);
  cam.geometriAta(p);
  EXPECT_NEAR(p.ustZ, 5.0, 1e-6);
  EXPECT_NEAR(p.altZ, 3.0, 1e-6);  // the outer contour's wall ends at the box's bottom

  CamIslem& h = *cam.islemBul(delik);
  cam.geometriAta(h);
  EXPECT_EQ(h.mesaj, "Silindirik delik yüzü seçilmedi (yüz kipinde delik duvarını seçin)");
  EXPECT_EQ(h.kaynakGovde, g);

  CamIslem& u = *cam.islemBul(d3);
  cam.geometriAta(u);
  EXPECT_EQ(u.yuzId, 0u);
  EXPECT_NEAR(u.ustZ, 5.0, 1e-6);
  EXPECT_NEAR(u.altZ, 3.0, 1e-6);

  CamIslem& s = *cam.islemBul(sweep);
  cam.geometriAta(s);
  EXPECT_EQ(s.surusKenarlari, (std::vector<uint32_t>{uint32_t(ust)}));

  // The whole body (index 0) is not a face for a pocket.
  sahne.secimTemizle();
  sahne.sec({g, 0}, false);
  cam.geometriAta(c);
  EXPECT_EQ(c.mesaj, "Düz bir yüz seçin (yüz kipi: 1)");
  sahne.secimTemizle();
  sahne.sec({cam.yolGrubu(), 0}, false);
  cam.geometriAta(c);
  EXPECT_EQ(c.mesaj, "Seçili gövdenin B-rep geometrisi yok");
}

TEST_F(CamSistemiTest, AptYazKaydinTurunuKullanir) {
  const std::string yol = (std::filesystem::path(::testing::TempDir()) / "cam_sistemi_apt.apt").string();
  cam.islemEkle(0);                   // işlem 1 with a path
  const uint32_t op = cam.opEkle(1);  // operation 1 with none
  cam.islemBul(1)->yol = kisaYol();
  OlaySayaci<AptYazildi> yazildi(cekirdek.olaylar());
  EXPECT_FALSE(cam.aptYaz(KayitTuru::Operasyon, op, yol));
  EXPECT_EQ(yazildi.adet(), 0u);
  ASSERT_TRUE(cam.aptYaz(KayitTuru::Islem, 1, yol));
  ASSERT_EQ(yazildi.adet(), 1u);
  EXPECT_EQ(yazildi.gorulen[0].varlik, 1u);
  EXPECT_EQ(yazildi.gorulen[0].hamle, 3u);
  const AptSonuc geri = aptOku(yol);
  ASSERT_TRUE(geri.basarili);
  EXPECT_EQ(geri.parcaAdi, "Profil.1");
  EXPECT_FALSE(cam.aptYaz(KayitTuru::Islem, 1, "/yok/klasor/x.apt"));
  EXPECT_FALSE(cam.aptYaz(KayitTuru::Islem, 42, yol));
  std::filesystem::remove(yol);
}

TEST_F(CamSistemiTest, AptIceAktar) {
  AptSonuc s;
  EXPECT_EQ(cam.aptIceAktar(s), 0u);
  s.basarili = true;
  EXPECT_EQ(cam.aptIceAktar(s), 0u);  // empty path
  EXPECT_EQ(cam.opSayaci, 0u);
  s.yol = kisaYol();
  s.takim.numara = 0;
  s.takim.ad.clear();
  s.takim.cap = 7.5;  // no library tool has it
  s.devir = 4200;
  s.takimEkseni = {0, 1, 0};
  OlaySayaci<CamOpEklendi> eklendi(cekirdek.olaylar());
  OlaySayaci<AptOkundu> okundu(cekirdek.olaylar());
  const uint32_t k = cam.aptIceAktar(s);
  ASSERT_EQ(k, 1u);
  const CamOperasyon& op = *cam.opBul(k);
  EXPECT_EQ(op.ad, "APT.1");
  EXPECT_EQ(op.tip, 2);
  EXPECT_EQ(op.takimId, 11u);
  EXPECT_EQ(cam.takimBul(11)->ad, "APT.1 Takım");
  EXPECT_DOUBLE_EQ(op.ilerlemeler.devir, 4200);
  EXPECT_EQ(op.takimEkseni.kip, 3);
  EXPECT_TRUE(op.yolGecerli);
  EXPECT_NE(op.yolVarlik, 0u);
  EXPECT_EQ(cam.aktifOp, k);
  ASSERT_EQ(okundu.adet(), 1u);
  EXPECT_EQ(okundu.gorulen[0].hamle, 3u);
  EXPECT_EQ(eklendi.adet(), 1u);
}

// An import is one undo step: Geri Al takes the operation and the tool it brought away, Yinele
// puts back the same (id, path, tool); a refused import is no step.
TEST_F(CamSistemiTest, AptIceAktarmaGeriAlinir) {
  uint32_t kimlik = 99;
  std::string neden;
  cekirdek.islemUygula(std::make_unique<CamAptIceAktarIslem>(&cam, AptSonuc{}, &kimlik, &neden));
  EXPECT_EQ(kimlik, 0u);
  EXPECT_FALSE(cekirdek.geriAlYigini().geriAlinabilir());
  AptSonuc s;
  s.basarili = true;
  s.yol = kisaYol();
  s.takim.cap = 7.5;  // no library tool has it
  const size_t takimOnce = cam.takimlar().size();
  cekirdek.islemUygula(std::make_unique<CamAptIceAktarIslem>(&cam, s, &kimlik, &neden));
  ASSERT_EQ(kimlik, 1u);
  ASSERT_TRUE(cekirdek.geriAlYigini().geriAlinabilir());
  EXPECT_EQ(cam.takimlar().size(), takimOnce + 1);
  const uint32_t takim = cam.opBul(kimlik)->takimId;
  const size_t hamle = cam.opBul(kimlik)->yol.hamleler.size();
  cekirdek.geriAl();
  EXPECT_EQ(cam.opBul(kimlik), nullptr);
  EXPECT_EQ(cam.takimBul(int32_t(takim)), nullptr);
  EXPECT_EQ(cam.takimlar().size(), takimOnce);
  EXPECT_TRUE(cam.programSirasi().empty());
  cekirdek.yinele();
  ASSERT_NE(cam.opBul(kimlik), nullptr);
  EXPECT_EQ(cam.opBul(kimlik)->takimId, takim);
  EXPECT_EQ(cam.opBul(kimlik)->yol.hamleler.size(), hamle);
  ASSERT_NE(cam.takimBul(int32_t(takim)), nullptr);
  EXPECT_EQ(cam.takimBul(int32_t(takim))->ad, "APT.1 Takım");
  EXPECT_EQ(cam.programSirasi().size(), 1u);
}

// Reading back the same file twice: every record keeps a name of its own, and the cutter that is
// already in the library serves again instead of a new tool each time.
TEST_F(CamSistemiTest, AptTekrarIceAktarmaAdlariTekil) {
  const uint32_t delme = cam.opEkle(7);
  cam.opBul(delme)->ad = "Delme.1";
  AptSonuc s;
  s.basarili = true;
  s.yol = kisaYol();
  s.operasyonAdi = "Delme.1";
  s.takim.cap = 5;
  s.takim.ad = "APT Ø5";
  const size_t takimSayisi = cam.takimlar().size();
  const uint32_t a = cam.aptIceAktar(s);
  const uint32_t b = cam.aptIceAktar(s);
  const uint32_t c = cam.aptIceAktar(s);
  EXPECT_EQ(cam.opBul(a)->ad, "Delme.1 (APT)");
  EXPECT_EQ(cam.opBul(b)->ad, "Delme.1 (APT 2)");
  EXPECT_EQ(cam.opBul(c)->ad, "Delme.1 (APT 3)");
  // The library's 5 mm drill (or the first import's tool) for all three.
  EXPECT_LE(cam.takimlar().size(), takimSayisi + 1);
  EXPECT_EQ(cam.opBul(a)->takimId, cam.opBul(b)->takimId);
  EXPECT_EQ(cam.opBul(b)->takimId, cam.opBul(c)->takimId);
}

TEST_F(CamSistemiTest, GkodYazVeToplamSure) {
  const std::string yol = (std::filesystem::path(::testing::TempDir()) / "cam_sistemi.nc").string();
  cam.islemEkle(0);
  cam.islemEkle(0);
  cam.islemBul(1)->yol = kisaYol();
  cam.islemBul(2)->yol = kisaYol();
  cam.islemBul(2)->aktif = false;
  EXPECT_NEAR(cam.toplamSure(), kisaYol().sure, 1e-12);
  ASSERT_TRUE(cam.gkodYaz(yol));
  const std::string metin = dosyaOku(yol);
  // No set-up and no part: nothing to check the moves against, which the file's header says.
  NcDenetimi denetim;
  EXPECT_EQ(metin, cam.gkodMetni(&denetim));
  EXPECT_EQ(denetim.denetlenmeyenler, (std::vector<std::string>{cam.islemBul(1)->ad}));
  EXPECT_NE(metin.find("\n(UYARI: stok yok - 1 bolumun hareketleri malzemeye karsi denetlenmedi)\nN10 "),
            std::string::npos);
  EXPECT_EQ(cam.gkodMetni().find("UYARI"), std::string::npos);
  EXPECT_EQ(metin.find('\r'), std::string::npos);
  EXPECT_NE(metin.find("TOLVERA_NC"), std::string::npos);
  EXPECT_FALSE(cam.gkodYaz("/yok/klasor/x.nc"));
  // An işlem without a library tool makes no program and leaves the file as it was.
  cam.islemBul(1)->takimNo = 77;
  EXPECT_THROW(cam.gkodYaz(yol), GkodHatasi);
  EXPECT_EQ(dosyaOku(yol), metin);
  std::filesystem::remove(yol);
}

// A record is named by its type and its number among its kind: the first drilling after a
// pocket is "Delme.1", whatever its id.
TEST_F(CamSistemiTest, AdlarTurIcindeSayilir) {
  const uint32_t cep = cam.opEkle(1), delme = cam.opEkle(7), ikinci = cam.opEkle(7);
  EXPECT_EQ(cam.opBul(cep)->ad, std::string(opTipAdi(1)) + ".1");
  EXPECT_EQ(cam.opBul(delme)->ad, "Delme.1");
  EXPECT_EQ(cam.opBul(ikinci)->ad, "Delme.2");
  cam.opSil(delme);
  EXPECT_EQ(cam.opBul(cam.opEkle(7))->ad, "Delme.3") << "a name in use is never given twice";
  cam.islemEkle(3);
  EXPECT_EQ(cam.islemBul(cam.islemEkle(4))->ad, "3D Finiş (Paralel).1");
}

// A new set-up's stock is the box of the part with the stated margin on every side: a box body
// spanning -40..40 x -25..25 x 0..30 gets a stock from (-41, -26, -1) of 82 x 52 x 32.
TEST_F(CamSistemiTest, YeniStokParcayiPaylaSarar) {
  const uint32_t bos = cam.parcaOpEkle();
  EXPECT_EQ(cam.parcaOpBul(bos)->stok.boyut, (Vec3<double>{100, 100, 30})) << "no part: the record's box";
  govdeEkle(geometri::kutuOlustur(80, 50, 30), {0, 0, 15});
  const uint32_t po = cam.parcaOpEkle();
  const Stok& s = cam.parcaOpBul(po)->stok;
  EXPECT_EQ(s.tip, 0);
  EXPECT_NEAR(kVarsayilanStokPayi, 1.0, 0);
  const Vec3<double> a = s.orijin, b = s.orijin + s.boyut;
  const std::pair<double, double> uclar[] = {{a.x, -41}, {a.y, -26}, {a.z, -1},
                                             {b.x, 41},  {b.y, 26},  {b.z, 31}};
  for (const auto& [deger, beklenen] : uclar) EXPECT_NEAR(deger, beklenen, 1e-3);
  Vec3<double> smin, smaks;
  ASSERT_TRUE(cam.stokKutusu(*cam.parcaOpBul(po), smin, smaks));
  EXPECT_NEAR(smin.z, -1.0, 1e-3);
}

}  // namespace
}  // namespace zerka::cam::deneme
