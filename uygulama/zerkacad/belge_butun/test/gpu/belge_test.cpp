// The document: members built in order and wired to each other, separate documents, and the
// plug-in folder scanned by every document.
#include "zerka/belge/belge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "ortak_baglam.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/cekirdek/yeniden_hesap.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/parca/feature_islemleri.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {
namespace {

class BelgeTest : public test::OrtakBaglamTesti {
 protected:
  std::unique_ptr<Belge> yeni() { return std::make_unique<Belge>(*vb_, uygulamaDizini() + "shader/"); }
};

TEST_F(BelgeTest, IkiBelgeBirbirindenAyri) {
  auto a = yeni();
  auto b = yeni();
  EXPECT_EQ(static_cast<void*>(a.get()), static_cast<void*>(&a->secimGpu));  // the first member
  a->sahne.varsayilanlariKur();
  b->sahne.varsayilanlariKur();
  EXPECT_EQ(a->sahne.primitifEkle(dugum_tip::Kutu)->ad, "Kutu.1");
  EXPECT_EQ(a->sahne.primitifEkle(dugum_tip::Kutu)->ad, "Kutu.2");
  EXPECT_EQ(b->sahne.primitifEkle(dugum_tip::Kutu)->ad, "Kutu.1");
  EXPECT_NE(&a->sahne.dunya(), &b->sahne.dunya());
  EXPECT_EQ(&a->sahne.dunya(), &a->cekirdek.dunya());
  b->kamera.sigdir({10, 0, 0}, 2);
  EXPECT_NE(a->kamera.hedefMerkez(), b->kamera.hedefMerkez());
  EXPECT_TRUE(vb_->bekle());
}

TEST_F(BelgeTest, CamSistemiBelgeninCekirdegineBagli) {
  auto b = yeni();
  EXPECT_EQ(b->cam.cekirdek, &b->cekirdek);
  EXPECT_EQ(b->cam.sahne, &b->sahne);
  const VarlikId g = b->sahne.primitifEkle(dugum_tip::Kutu)->varlik;
  b->cam.islemEkle(3);
  b->cam.islemListesi()[0].kaynakGovde = g;
  b->cam.islemListesi()[0].kirli = false;
  b->cekirdek.olaylar().yayinla(BrepDegisti{g});
  EXPECT_TRUE(b->cam.islemListesi()[0].kirli);
  // Tearing the document down publishes nothing into a destroyed system.
  b.reset();
  EXPECT_TRUE(vb_->bekle());
}

// The document's macros reach its own CAM system; no window-open request is set by the document.
TEST_F(BelgeTest, MakrolarBelgeninCamSisteminiKullanir) {
  auto a = yeni();
  auto b = yeni();
  ASSERT_TRUE(b->makro.metinCalistir("print(zerka.cam.islemEkle('cep'), zerka.cam.opEkle('facing'), "
                                     "zerka.cam.takimEkseniPencere(1))"));
  EXPECT_EQ(b->makro.cikti().back(), "1\t1\tfalse");
  EXPECT_EQ(b->cam.islemListesi().size(), 1u);
  EXPECT_TRUE(a->cam.islemListesi().empty());
  b->cekirdek.geriAl();
  EXPECT_TRUE(b->cam.islemListesi().empty());
  EXPECT_TRUE(vb_->bekle());
}

TEST_F(BelgeTest, OlcumBelgeninOlaylariniIzler) {
  auto b = yeni();
  Dugum* d = b->sahne.primitifEkle(dugum_tip::Kutu);
  const VarlikId k = d->varlik;
  b->olcum.kip = 0;
  b->olcum.elemanSec(k, 0, 0);  // body centre
  ASSERT_TRUE(b->olcum.sonucVar);
  EXPECT_EQ(b->olcum.bekleyen.metin, "X 0.000\nY 0.000\nZ 1.000");
  ASSERT_TRUE(b->olcum.kayitEkle());
  b->sahne.dugum(k)->donusum.konum = {3, 0, 1};
  b->cekirdek.olaylar().yayinla(DonusumDegisti{k});
  EXPECT_EQ(b->olcum.kaliciOlcumler()[0].metin, "X 3.000\nY 0.000\nZ 1.000");
  // Area selection and click selection act on the same scene.
  b->alanSecim.kip = 1;
  b->alanSecim.basla(0, 0);
  b->alanSecim.fareHareket(1280, 720);
  const Mat4<float> vp = b->kamera.izdusum(16.0f / 9.0f) * b->kamera.gorunumMatrisi();
  EXPECT_EQ(b->alanSecim.bitir(vp, {0, 0}, {1280, 720}, 0), 1u);
  EXPECT_TRUE(b->sahne.seciliMi(k));
  EXPECT_TRUE(vb_->bekle());
}

// Each document has its own macro engine over its own scene and bus, with the area-selection
// tool wired in.
TEST_F(BelgeTest, MakroMotoruBelgeninSahnesiniSurer) {
  auto a = yeni();
  auto b = yeni();
  ASSERT_TRUE(a->makro.metinCalistir(
      "zerka.olay.dinle('VarlikEklendi', function(t) print('eklendi', t.varlik) end) "
      "k = zerka.sahne.ekle('kutu') print(zerka.sahne.ad(k), zerka.sahne.alanSec('poligon'))"));
  EXPECT_EQ(a->makro.cikti(), (std::vector<std::string>{"eklendi\t1", "Kutu.1\tPoligon"}));
  EXPECT_EQ(a->alanSecim.kip, 2);
  EXPECT_EQ(b->sahne.dugumler().size(), 0u);
  b->sahne.primitifEkle(dugum_tip::Kutu);
  EXPECT_EQ(a->makro.cikti().size(), 2u);
  ASSERT_TRUE(b->makro.metinCalistir("print(k)"));
  EXPECT_EQ(b->makro.cikti(), (std::vector<std::string>{"nil"}));
  EXPECT_TRUE(vb_->bekle());
}

TEST_F(BelgeTest, HerBelgeEklentiKlasorunuTarar) {
  // A folder of this test's own, so that no other test process scanning the program's plug-in
  // folder meets a half-copied file.
  namespace fs = std::filesystem;
  const fs::path klasor = fs::temp_directory_path() / ("zerka_belge_eklenti_" + std::to_string(::getpid()));
  fs::remove_all(klasor);
  fs::create_directories(klasor);
  const fs::path kopya = klasor / "deneme.so";
  fs::copy_file(fs::path(uygulamaDizini()) / "deneme_eklentiler" / "iyi.so", kopya,
                fs::copy_options::overwrite_existing);
  auto a = std::make_unique<Belge>(*vb_, uygulamaDizini() + "shader/", klasor.string());
  auto b = std::make_unique<Belge>(*vb_, uygulamaDizini() + "shader/", klasor.string());
  fs::remove_all(klasor);
  ASSERT_EQ(a->eklentiler.eklentiler().size(), 1u);
  ASSERT_EQ(b->eklentiler.eklentiler().size(), 1u);
  const YukluEklenti& ea = a->eklentiler.eklentiler()[0];
  const YukluEklenti& eb = b->eklentiler.eklentiler()[0];
  EXPECT_EQ(fs::path(ea.yol).filename(), "deneme.so");
  EXPECT_NE(ea.nesne, eb.nesne);  // each document starts its own instance
  EXPECT_EQ(&a->eklentiler.sahne(), &a->sahne);
  EXPECT_EQ(&a->eklentiler.cekirdek(), &a->cekirdek);
  EXPECT_TRUE(vb_->bekle());
}

// The part-design and shape-design systems work on the document's own scene; a saved document
// keeps a feature's result as a body and the element group as a group (element nodes and the
// objects behind nodes are not stored), and reopens into a document without features.
TEST_F(BelgeTest, TasarimSistemleriBelgeninSahnesineKurar) {
  auto b = yeni();
  const VarlikId sketch = b->sahne.sketchEkle(b->sahne.anaDuzlemEkle(4));
  eskizBul(b->cekirdek.dunya(), sketch)->merkezliDikdortgenEkle(5, 10, 5, 10);
  const VarlikId pad = b->partDesign.featureEkle("pad", sketch, VARLIK_YOK);
  ASSERT_NE(pad, VARLIK_YOK);
  b->cekirdek.islemUygula(std::make_unique<parca::FeatureEkleIslem>(&b->partDesign, pad));
  const Dugum* d = b->sahne.dugum(b->partDesign.featureBul(pad)->sonuc());
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d->govde->hacim(), 2000.0, 1e-6);
  EXPECT_GT(d->indeksSayisi, 0u);
  const VarlikId cizgi = b->gsd.featureEkle("cizgi", 0);
  ASSERT_NE(b->gsd.dugumBul(cizgi), nullptr);
  EXPECT_EQ(b->gsd.dugumBul(cizgi)->tip, dugum_tip::GsdEgri);
  EXPECT_GT(b->gsd.dugumBul(cizgi)->kenarSayisi, 0u);  // line vertices on the GPU
  const VarlikId yuzey = b->gsd.featureEkle("yuzeyExtrude", sketch);
  ASSERT_NE(b->gsd.dugumBul(yuzey), nullptr);

  namespace fs = std::filesystem;
  const std::string yol =
      (fs::temp_directory_path() / ("zerka_belge_tasarim_" + std::to_string(::getpid()) + ".zerkacad")).string();
  std::string hata;
  ASSERT_TRUE(io::belgeKaydet(b->sahne, b->kamera, yol, hata)) << hata;
  auto ikinci = yeni();
  ASSERT_TRUE(io::belgeYukle(ikinci->sahne, ikinci->kamera, yol, hata)) << hata;
  fs::remove(yol);
  std::vector<double> hacimler;
  int gsdDugumu = 0;
  for (const Dugum& n : ikinci->sahne.dugumler()) {
    if (n.govde && n.govde->gecerli() && n.tip < 8) hacimler.push_back(n.govde->hacim());
    if (n.tip == dugum_tip::GsdEgri || n.tip == dugum_tip::GsdYuzey) ++gsdDugumu;
  }
  ASSERT_EQ(hacimler.size(), 1u);
  EXPECT_NEAR(hacimler[0], 2000.0, 1e-6);
  // The document's systems take their records back: the pad on its loaded body, the two
  // shape-design elements rebuilt into the one loaded set.
  EXPECT_EQ(gsdDugumu, 2);
  int setler = 0;
  for (auto [id, ad] : ikinci->cekirdek.dunya().depo<AdBilesen>()) setler += ad.ad == gsd::GEOMETRIK_SET_ADI;
  EXPECT_EQ(setler, 1);
  ASSERT_EQ(ikinci->partDesign.featurelar().size(), 1u);
  const parca::Feature* f = ikinci->partDesign.featureBul(ikinci->partDesign.featurelar()[0]);
  ASSERT_NE(ikinci->sahne.dugum(f->sonuc()), nullptr);
  EXPECT_NEAR(ikinci->sahne.dugum(f->sonuc())->govde->hacim(), 2000.0, 1e-6);
  EXPECT_EQ(ikinci->gsd.featurelar().size(), 2u);
  EXPECT_TRUE(vb_->bekle());
}

// The systems are built after the plug-in manager and before the reference pick, so they are
// destroyed before the plug-ins, the macro engine, the scene and the core. A document torn down
// with features, elements and feature undo steps leaves the other document working.
TEST_F(BelgeTest, TasarimSistemleriSahnedenVeCekirdektenOnceGider) {
  auto a = yeni();
  const auto adres = [&](const void* p) { return reinterpret_cast<uintptr_t>(p); };
  EXPECT_LT(adres(&a->sahne), adres(&a->makro));
  EXPECT_LT(adres(&a->eklentiler), adres(&a->partDesign));
  EXPECT_LT(adres(&a->partDesign), adres(&a->gsd));
  EXPECT_LT(adres(&a->gsd), adres(&a->refSecim));

  auto b = yeni();
  for (Belge* belge : {a.get(), b.get()}) {
    const VarlikId s = belge->sahne.sketchEkle(belge->sahne.anaDuzlemEkle(4));
    eskizBul(belge->cekirdek.dunya(), s)->daireEkle(0, 0, 2);
    const VarlikId pad = belge->partDesign.featureEkle("pad", s, VARLIK_YOK);
    belge->cekirdek.islemUygula(std::make_unique<parca::FeatureEkleIslem>(&belge->partDesign, pad));
    belge->gsd.featureEkle("yuzeyExtrude", s);
  }
  a.reset();
  // The other document still solves, rebuilds and undoes on its own.
  const VarlikId pad = b->partDesign.featurelar().front();
  const VarlikId s = b->partDesign.featureBul(pad)->sketch();
  b->cekirdek.kirliVarliklar().insert(s);
  yenidenHesapla(b->cekirdek.kirliVarliklar(), b->cekirdek, b->cekirdek.olaylar());
  EXPECT_EQ(b->partDesign.featureBul(pad)->hata(), "");
  b->cekirdek.geriAl();
  EXPECT_EQ(b->partDesign.featureBul(pad), nullptr);
  EXPECT_TRUE(vb_->bekle());
}

}  // namespace
}  // namespace zerka
