// Names of new things through the real window: a box made after a recovery copy was opened goes on
// from the copy's names instead of making a second "Kutu.1", and a second hole is named apart from
// the first.
#include <imgui_internal.h>

#include <filesystem>
#include <thread>

#include "kutu_gorunum_fikstur.h"
#include "oge_arama.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/pencereler/parca/feature_penceresi.h"
#include "zerka/pencereler/urun_agaci_paneli.h"

namespace zerka {
namespace {

using namespace pencere_test;
namespace fs = std::filesystem;

class AdlandirmaTest : public KutuGorunumTest {
 protected:
  void SetUp() override {
    featurePencereleriniSifirla();
    KutuGorunumTest::SetUp();
  }
  void TearDown() override {
    soruKancasi() = nullptr;
    p.reset();
    featurePencereleriniSifirla();
  }
  // Names of the tree's rows as drawn, depth first.
  std::vector<std::string> agacAdlari() {
    std::vector<std::string> adlar;
    std::function<void(const std::vector<ui::AgacDugum>&)> gez = [&](const std::vector<ui::AgacDugum>& l) {
      for (const ui::AgacDugum& d : l) {
        adlar.push_back(d.ad);
        gez(d.cocuklar);
      }
    };
    gez(urunAgaciDurumu().agac.dugumler);
    return adlar;
  }
};

// The fixture's box ("Kutu.1") reaches the recovery copy; the copy is opened as the start-up
// question offers it ("Aç", then "Kaydetme" for the changes at hand), and a box made then is
// "Kutu.2".
TEST_F(AdlandirmaTest, KurtarmaKopyasindanSonraKutuNumarasiSurer) {
  ASSERT_TRUE(p->kurtarma);
  const std::string kopya = p->kurtarma->yol();
  // The copy and the one opened go with the test; the window writes the first again while it lives.
  const std::string yedek = kopya + ".acilacak.zerkacad";
  struct Sil {
    std::vector<std::string> yollar;
    ~Sil() {
      std::error_code h;
      for (const std::string& y : yollar) fs::remove(y, h), fs::remove(y + ".yol", h);
    }
  } sil{{kopya, yedek}};
  for (int i = 0; i < 300 && !fs::exists(kopya); ++i) {
    kareler(*p, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(fs::exists(kopya));
  fs::copy_file(kopya, yedek, fs::copy_options::overwrite_existing);

  soruKancasi() = [](const std::string&, const std::vector<std::string>& dugmeler) {
    return dugmeler.front() == "Aç" ? 0 : 1;
  };
  kurtarmalariSor(*d().baglam, {KalanKurtarma{yedek, "", 0}});
  gorevleriBekle(*p);
  kareler(*p, 3);
  std::vector<std::string> adlar;
  for (const Dugum& n : belge().sahne.dugumler())
    if (n.tip == dugum_tip::Kutu) adlar.push_back(n.ad);
  ASSERT_EQ(adlar, std::vector<std::string>{"Kutu.1"}) << "the copy's box";

  ASSERT_TRUE(menuCalistir(belge(), "Geometri", "Kutu"));
  kareler(*p, 3);
  adlar.clear();
  for (const Dugum& n : belge().sahne.dugumler())
    if (n.tip == dugum_tip::Kutu) adlar.push_back(n.ad);
  EXPECT_EQ(adlar, (std::vector<std::string>{"Kutu.1", "Kutu.2"}));
  const std::vector<std::string> agac = agacAdlari();
  EXPECT_EQ(std::count(agac.begin(), agac.end(), "Kutu.1"), 1) << "the tree shows two rows named Kutu.1";
  EXPECT_EQ(std::count(agac.begin(), agac.end(), "Kutu.2"), 1);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "kurtarma_sonrasi_kutu.png");
}

// Two holes on the box's top face, each made with the command and confirmed in its window: the
// second is "Hole (Delik) 2", in its window's title and in the tree.
TEST_F(AdlandirmaTest, IkinciDelikAyriAdAlir) {
  std::vector<VarlikId> delikler;
  for (int i = 0; i < 2; ++i) {
    const Vec3<float> nokta{0.4f, 0.4f, 2.0f};
    kutu = delikler.empty() ? kutu : belge().partDesign.featureBul(delikler.back())->sonuc();
    ASSERT_TRUE(uzerineGel(ekran(nokta), 1));
    tikla(ekran(nokta));
    ASSERT_TRUE(menuCalistir(belge(), "Feature", "Hole (Delik)"));
    kareler(*p, 2);
    const VarlikId delik = belge().partDesign.bekleyen();
    ASSERT_NE(delik, VARLIK_YOK);
    delikler.push_back(delik);
    ImGuiWindow* w = ui::pencereBul(("###feat_" + std::to_string(delik)).c_str());
    ASSERT_NE(w, nullptr);
    if (i == 1) {
      EXPECT_EQ(std::string(w->Name), "◎ Hole (Delik) 2###feat_" + std::to_string(delik));
      ustePlanaAl(*p);
      pngKaydet(ekranGoruntusu(p->pencere), "ikinci_delik.png");
    }
    ASSERT_TRUE(kaydirarakTikla(w, "✔ Tamam", 40.0f));
  }
  EXPECT_EQ(nesneBul(belge().cekirdek.dunya(), delikler[0])->ad(), "Hole (Delik)");
  EXPECT_EQ(nesneBul(belge().cekirdek.dunya(), delikler[1])->ad(), "Hole (Delik) 2");
  kareler(*p, 2);
  const std::vector<std::string> agac = agacAdlari();
  EXPECT_GE(std::count(agac.begin(), agac.end(), "Hole (Delik) 2"), 1) << "the tree";
}

}  // namespace
}  // namespace zerka
