// The document: members built in order and wired to each other, separate documents, and the
// plug-in folder scanned by every document.
#include "zerka/belge/belge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "ortak_baglam.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/cekirdek/yol.h"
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

}  // namespace
}  // namespace zerka
