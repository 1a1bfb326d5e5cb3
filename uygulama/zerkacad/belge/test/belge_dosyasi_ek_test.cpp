// Reference geometry and sketches in the container: round trip with their ids, links and tables,
// a damaged sketch table left out with a count, and files without these chunks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "test_ortak.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/bilesenler.h"

using namespace zerka;
using namespace zerka::io;
namespace fs = std::filesystem;

namespace {

class DosyaEkTest : public zerka::test::SahneTest {
 protected:
  fs::path yol;
  Kamera kamera;
  Cekirdek c2;
  Sahne s2{nullptr, &c2.dunya(), &c2.olaylar()};
  Kamera k2;

  void SetUp() override {
    SahneTest::SetUp();
    yol = fs::temp_directory_path() / ("zerka_belge_ek_" + std::to_string(::getpid()) + ".zerkacad");
  }
  void TearDown() override { fs::remove(yol); }

  // The sketch nodes of a scene, in node order.
  static std::vector<VarlikId> sketchler(Sahne& s) {
    std::vector<VarlikId> v;
    for (const Dugum& d : s.dugumler())
      if (d.tip == dugum_tip::Sketch) v.push_back(d.varlik);
    return v;
  }
};

TEST_F(DosyaEkTest, SketchVeReferansGeometriGeriGelir) {
  sahne.varsayilanlariKur();
  const VarlikId xy = sahne.anaDuzlemEkle(4);
  // A plane of its own, turned and moved, as a face plane is.
  Dugum* p = sahne.referansEkle(dugum_tip::Duzlem, "Yüz Düzlemi", sahne.govdeGrubu(), REFERANS_RENGI,
                                Quat<double>::eksenAci({1.0, 0.0, 0.0}, 0.5), {});
  p->donusum.konum = {1.0, 2.0, 3.0};
  const VarlikId duzlem = p->varlik;

  const VarlikId sk = sahne.sketchEkle(duzlem);
  sahne.dugum(sk)->ad = "Taban";
  eskiz::EskizVeri& e = *eskizBul(cekirdek.dunya(), sk);
  const uint32_t c1 = e.cizgiEkle(0, 0, 10, 0);
  const uint32_t silinen = e.cizgiEkle(0, 0, 0, 5);
  const uint32_t yay = e.yayEkle(10, 5, 5, -1.5707963, 1.5707963);
  e.yapiAyarla(yay, 1);
  e.kisitEkle(eskiz::Yatay, {c1}, 0.0);
  e.kisitEkle(eskiz::Cakisik, {c1, yay}, {1, 0}, 0.0);
  const uint32_t olcu = e.kisitEkle(eskiz::Mesafe, {c1}, 10.0);
  e.kisitSurucuAyarla(olcu, false);
  e.geometriSil(silinen);
  e.coz();
  const VarlikId sk2 = sahne.sketchEkle(xy);

  std::string hata;
  ASSERT_TRUE(belgeKaydet(sahne, kamera, yol.string(), hata)) << hata;
  s2.varsayilanlariKur();
  ASSERT_TRUE(belgeYukle(s2, k2, yol.string(), hata)) << hata;
  EXPECT_EQ(hata, "");

  const std::vector<VarlikId> yeni = sketchler(s2);
  ASSERT_EQ(yeni.size(), 2u);
  auto* a = dynamic_cast<SketchNesnesi*>(nesneBul(c2.dunya(), yeni[0]));
  auto* b = dynamic_cast<SketchNesnesi*>(nesneBul(c2.dunya(), yeni[1]));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(s2.dugum(yeni[0])->ad, "Taban");
  // The tables come back whole: parameters, ids with their gap, roles, driving flags, counters.
  const eskiz::EskizVeri& ea = a->eskiz();
  EXPECT_EQ(ea.parametreler(), e.parametreler());
  ASSERT_EQ(ea.geometriSayisi(), 2u);
  EXPECT_EQ(ea.geometriler()[1].id, yay);
  EXPECT_EQ(ea.geometriler()[1].yapi, 1u);
  ASSERT_EQ(ea.kisitSayisi(), 3u);
  EXPECT_EQ(ea.kisitlar()[1].roller, (std::vector<int>{1, 0}));
  EXPECT_EQ(ea.kisitBul(olcu)->surucu, 0u);
  EXPECT_EQ(ea.durum(), e.durum());
  EXPECT_EQ(ea.dof(), e.dof());
  eskiz::EskizVeri kopya = ea;
  EXPECT_EQ(kopya.noktaEkle(0, 0), static_cast<uint32_t>(e.sonrakiGeometriId()));

  // The own plane comes back with its place; the main plane is the loading scene's own.
  const Dugum* destek = s2.dugum(a->duzlem());
  ASSERT_NE(destek, nullptr);
  EXPECT_EQ(destek->tip, dugum_tip::Duzlem);
  EXPECT_EQ(destek->ad, "Yüz Düzlemi");
  EXPECT_NEAR(destek->donusum.konum.y, 2.0, 1e-12);
  EXPECT_NEAR(destek->donusum.donus.x, std::sin(0.25), 1e-12);
  EXPECT_EQ(b->duzlem(), s2.anaDuzlem(4));
  EXPECT_NE(s2.anaDuzlem(4), VARLIK_YOK);
  size_t duzlemSayisi = 0;
  for (const Dugum& d : s2.dugumler()) duzlemSayisi += d.tip == dugum_tip::Duzlem;
  EXPECT_EQ(duzlemSayisi, 2u);
  (void)sk2;
}

TEST_F(DosyaEkTest, UyumsuzSketchTablosuAtlanirDigerleriYuklenir) {
  const VarlikId sk = sahne.sketchEkle(0);
  eskizBul(cekirdek.dunya(), sk)->cizgiEkle(0, 0, 1, 1);
  sahne.primitifEkle(0);
  ZerkaBelge b = sahnedenBelge(sahne, kamera);
  ASSERT_EQ(b.sketchler.size(), 1u);
  // A parameter index past the table, as a damaged file could carry.
  b.sketchler[0].geometriler[0].bitis.x = 99;
  std::string veri, hata;
  ASSERT_TRUE(belgePaketle(b, veri, hata, {}));
  ZerkaBelge c;
  ASSERT_TRUE(belgeCoz(veri, c, hata, {})) << hata;
  HazirYukleme h;
  ASSERT_TRUE(govdeleriHazirla(c, h, {}, {}));
  s2.belgeUygula(k2, h);
  EXPECT_TRUE(sketchler(s2).empty());
  EXPECT_EQ(s2.dugumler().size(), 1u);
  EXPECT_EQ(h.atlananKayit, 1u);
  EXPECT_EQ(yuklemeUyarisi(h), "1 kayıt (sketch, feature, CAM, döküm) okunamadı ve atlandı");
}

TEST_F(DosyaEkTest, KesikSketchChunkiReddedilir) {
  sahne.sketchEkle(0);
  ZerkaBelge b = sahnedenBelge(sahne, kamera);
  b.sketchler[0].parametreler.assign(3, 1.0);
  std::string veri, hata;
  ASSERT_TRUE(belgePaketle(b, veri, hata, {}));
  // The SKCH chunk is the last one; cut its payload short and fix up its stored sizes.
  const size_t konum = veri.rfind("SKCH");
  ASSERT_NE(konum, std::string::npos);
  std::string yuk = veri.substr(konum + 24);
  std::string acik;
  if (veri[konum + 4] == 1) {
    uint64_t ham = 0;
    std::memcpy(&ham, veri.data() + konum + 8, 8);
    ASSERT_TRUE(sikistirmaCoz(yuk, ham, acik));
  } else {
    acik = yuk;
  }
  acik.resize(acik.size() - 12);
  std::string kesik = veri.substr(0, konum);
  chunkYaz(kesik, etiket("SKCH"), acik, false);
  ZerkaBelge c;
  EXPECT_FALSE(belgeCoz(kesik, c, hata, {}));
  EXPECT_EQ(hata, "Dosya bozuk: bir bölümün verisi yarıda kesilmiş");
}

}  // namespace
