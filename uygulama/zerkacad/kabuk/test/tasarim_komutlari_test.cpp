// Modelling and shape-design commands: their items, predicates and context rules, the messages of
// each missing input, the features and elements they create and the edge pop-up.
#include "zerka/kabuk/tasarim_komutlari.h"

#include <gtest/gtest.h>

#include "kurulum_fikstur.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/kabuk/baglam_turu.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/parca/part_design_sistemi.h"

namespace zerka {
namespace {

class TasarimKomutlari : public Kurulum {
 protected:
  parca::PartDesignSistemi partDesign{cekirdek, sahne};
  gsd::GsdSistemi gsdSistemi{cekirdek, sahne};
  std::vector<VarlikId> featurePencereleri;
  std::vector<VarlikId> gsdPencereleri;

  void SetUp() override {
    Kurulum::SetUp();
    baglam->partDesign = &partDesign;
    baglam->gsd = &gsdSistemi;
    baglam->featurePenceresiAc = [this](VarlikId id) { featurePencereleri.push_back(id); };
    baglam->gsdPenceresiAc = [this](VarlikId id) { gsdPencereleri.push_back(id); };
  }

  // A sketch on the XY plane holding the rectangle (0, 0)-(10, 20), opened for editing.
  VarlikId dikdortgenSketchAc() {
    const VarlikId s = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
    eskizBul(cekirdek.dunya(), s)->merkezliDikdortgenEkle(5, 10, 5, 10);
    durum.sketchDurumu.duzenlenenSketch = s;
    return s;
  }
  VarlikId kutu() { return sahne.primitifEkle(dugum_tip::Kutu)->varlik; }
  // Runs the action without its enabled predicate, as a direct call would.
  void dogrudan(const char* grup, const char* etiket) { oge(grup, etiket).eylem(cekirdek); }
  const std::string& mesaj() const { return durum.durumMesaji; }
};

TEST_F(TasarimKomutlari, ItemsTheirPlacePredicatesAndContextRules) {
  struct Satir {
    const char* grup;
    const char* etiket;
    const char* simge;
    const char* workbench;
    uint32_t maske;
  };
  uint32_t yuzler = 0, yuzVeKenarlar = 0;
  for (uint32_t k = 2; k <= 6; ++k) yuzler |= baglamBiti(k);
  for (uint32_t k = 2; k <= 10; ++k) yuzVeKenarlar |= baglamBiti(k);
  const Satir satirlar[] = {
      {"Feature", "Pad (Kabartma)", "⬒", "part", yuzler},  {"Feature", "Pocket (Cep)", "⬓", "part", yuzler},
      {"Feature", "Shaft (Döndür)", "⟳", "part", 0},      {"Feature", "Groove (Oyuk)", "◠", "part", 0},
      {"Feature", "Hole (Delik)", "◎", "part", 0},        {"İşlem", "Pah (3B)", "◺", "part", yuzVeKenarlar},
      {"İşlem", "Kenar Yuvarlat (3B)", "◜", "part", yuzVeKenarlar},
      {"Tel-Kafes", "Nokta", "•", "gsd", 0},               {"Tel-Kafes", "Çizgi", "╱", "gsd", 0},
      {"Tel-Kafes", "Çember", "◯", "gsd", 0},              {"Tel-Kafes", "Spline", "∿", "gsd", 0},
      {"Yüzey", "Yüzey Extrude", "▱", "gsd", 0},           {"Yüzey", "Yüzey Revolve", "◗", "gsd", 0},
  };
  for (const Satir& s : satirlar) {
    const MenuOge& o = oge(s.grup, s.etiket);
    EXPECT_EQ(o.simge, s.simge) << s.etiket;
    EXPECT_EQ(o.workbench, s.workbench) << s.etiket;
    EXPECT_EQ(o.baglamMaskesi, s.maske) << s.etiket;
  }

  // Empty scene, no sketch: only the wireframe and edge items run.
  struct Etkin {
    const char* grup;
    const char* etiket;
    bool bos, govdeIle, sketchIle;
  };
  const Etkin etkinler[] = {
      {"Feature", "Pad (Kabartma)", false, false, true}, {"Feature", "Pocket (Cep)", false, false, true},
      {"Feature", "Hole (Delik)", false, true, true},    {"Yüzey", "Yüzey Extrude", false, false, true},
      {"Yüzey", "Yüzey Revolve", false, false, true},    {"Tel-Kafes", "Nokta", true, true, true},
      {"İşlem", "Pah (3B)", true, true, true},
  };
  for (const Etkin& e : etkinler) EXPECT_EQ(etkin(e.grup, e.etiket), e.bos) << e.etiket;
  kutu();
  for (const Etkin& e : etkinler) EXPECT_EQ(etkin(e.grup, e.etiket), e.govdeIle) << e.etiket;
  dikdortgenSketchAc();
  for (const Etkin& e : etkinler) EXPECT_EQ(etkin(e.grup, e.etiket), e.sketchIle) << e.etiket;
}

TEST_F(TasarimKomutlari, FeatureCommandsSayWhatIsMissing) {
  struct Durum {
    const char* etiket;
    bool sketch, govde;
    const char* mesaj;
  };
  const Durum durumlar[] = {
      {"Pad (Kabartma)", false, true, "Pad için önce bir sketch açın/seçin"},
      {"Shaft (Döndür)", false, true, "Shaft için önce bir sketch açın/seçin"},
      {"Pocket (Cep)", false, false, "Pocket için önce bir sketch açın/seçin"},  // the sketch comes first
      {"Pocket (Cep)", true, false, "Pocket için bir hedef katı gövde seçin"},
      {"Groove (Oyuk)", false, true, "Groove için önce bir sketch açın/seçin"},
      {"Groove (Oyuk)", true, false, "Groove için bir hedef katı gövde seçin"},
      {"Hole (Delik)", false, false, "Hole için bir hedef katı gövde seçin"},
  };
  // Two bodies: with none selected the target is not known.
  const VarlikId k = kutu();
  kutu();
  for (const Durum& d : durumlar) {
    durum.sketchDurumu.duzenlenenSketch = 0;
    if (d.sketch) dikdortgenSketchAc();
    govdeleriSec(d.govde ? std::vector<VarlikId>{k} : std::vector<VarlikId>{});
    durum.durumMesaji.clear();
    dogrudan("Feature", d.etiket);
    EXPECT_EQ(mesaj(), d.mesaj) << d.etiket;
  }
  EXPECT_TRUE(partDesign.featurelar().empty());
  EXPECT_TRUE(featurePencereleri.empty());

  // A sketch that is gone by the time the command runs: the system refuses it.
  const VarlikId s = dikdortgenSketchAc();
  sahne.sil(s);
  dogrudan("Feature", "Pad (Kabartma)");
  EXPECT_EQ(mesaj(), "Pad başlatılamadı — sketch profili kapalı mı?");
  govdeleriSec({k});
  dogrudan("Feature", "Pocket (Cep)");
  EXPECT_EQ(mesaj(), "Pocket başlatılamadı");
  EXPECT_TRUE(partDesign.featurelar().empty());
  EXPECT_TRUE(featurePencereleri.empty());
}

TEST_F(TasarimKomutlari, FeaturesFromTheEditedSketchAndTheSelectedBody) {
  const VarlikId s = dikdortgenSketchAc();
  ASSERT_TRUE(calistir("Feature", "Pad (Kabartma)"));
  ASSERT_EQ(partDesign.featurelar().size(), 1u);
  const VarlikId pad = partDesign.featurelar()[0];
  EXPECT_EQ(featurePencereleri, std::vector<VarlikId>{pad});
  const Dugum* sonuc = sahne.dugum(partDesign.featureBul(pad)->sonuc());
  ASSERT_NE(sonuc, nullptr);
  EXPECT_NEAR(sonuc->govde->hacim(), 2000.0, 1e-6);
  EXPECT_FALSE(cekirdek.geriAlYigini().geriAlinabilir());  // the edit window records it

  // The sketch entity selected first is skipped: the body is the target.
  const VarlikId k = kutu();
  govdeleriSec({s, k});
  ASSERT_TRUE(calistir("Feature", "Pocket (Cep)"));
  const parca::Feature* cep = partDesign.featureBul(featurePencereleri.back());
  ASSERT_NE(cep, nullptr);
  EXPECT_EQ(cep->tip(), "pocket");
  EXPECT_EQ(cep->sketch(), s);
  EXPECT_EQ(cep->hedef(), k);

  // A hole needs no sketch.
  durum.sketchDurumu.duzenlenenSketch = 0;
  govdeleriSec({k});
  ASSERT_TRUE(calistir("Feature", "Hole (Delik)"));
  const parca::Feature* delik = partDesign.featureBul(featurePencereleri.back());
  ASSERT_NE(delik, nullptr);
  EXPECT_EQ(delik->tip(), "hole");
  EXPECT_EQ(delik->sketch(), VARLIK_YOK);
  EXPECT_EQ(delik->hedef(), k);
  // It starts on the box's top face, drilling down, and cuts it.
  const Dugum* kd = sahne.dugum(k);
  const double ustZ = kd->donusum.noktaDonustur(Vec3<double>{0, 0, kd->kutu.maks.z}).z;
  EXPECT_NEAR(delik->parametre("konumZ", 0), ustZ, 1e-4);
  EXPECT_EQ(delik->parametre("eksenZ", 0), -1.0);
  EXPECT_EQ(delik->hata(), "");
}

// With nothing selected a pocket or a hole takes the part's only visible solid body; with a second
// visible body it asks, and a hidden one (a pocketed body, say) does not count.
TEST_F(TasarimKomutlari, PocketTakesThePartsOnlyBody) {
  const VarlikId k = kutu();
  EXPECT_EQ(featureHedefi(sahne), k);
  const VarlikId ikinci = kutu();
  EXPECT_EQ(featureHedefi(sahne), VARLIK_YOK);
  durum.durumMesaji.clear();
  dogrudan("Feature", "Hole (Delik)");
  EXPECT_EQ(mesaj(), "Hole için bir hedef katı gövde seçin");
  govdeleriSec({ikinci});
  EXPECT_EQ(featureHedefi(sahne), ikinci) << "the selection comes first";

  sahne.dugum(ikinci)->gorunur = false;
  dikdortgenSketchAc();
  govdeleriSec({});
  ASSERT_TRUE(calistir("Feature", "Pocket (Cep)"));
  ASSERT_EQ(partDesign.featurelar().size(), 1u);
  EXPECT_EQ(partDesign.featureBul(partDesign.featurelar()[0])->hedef(), k);
}

TEST_F(TasarimKomutlari, EdgeCommandsSwitchToEdgesAndOpenThePopUp) {
  const VarlikId k = kutu();
  sahne.secimKipiAyarla(secim_kipi::Yuz);
  govdeleriSec({k});
  ASSERT_TRUE(calistir("İşlem", "Pah (3B)"));
  EXPECT_EQ(sahne.kip(), secim_kipi::Kenar);
  EXPECT_TRUE(sahne.seciliVarliklar().empty());  // the mode change clears the selection
  EXPECT_TRUE(durum.pahKutusuAcik);
  EXPECT_FALSE(durum.pahKutusuYaricap);
  EXPECT_EQ(mesaj(), "Kenar(lar) seçin → mesafe girip Uygula");

  // Already in edge mode: the edge selection stays.
  sahne.sec({k, 3}, false);
  durum.pahKutusuAcik = false;
  ASSERT_TRUE(calistir("İşlem", "Kenar Yuvarlat (3B)"));
  EXPECT_EQ(sahne.seciliVarliklar(), std::vector<VarlikId>{k});
  EXPECT_TRUE(durum.pahKutusuAcik);
  EXPECT_TRUE(durum.pahKutusuYaricap);
  EXPECT_EQ(mesaj(), "Kenar(lar) seçin → yarıçap girip Uygula");
}

TEST_F(TasarimKomutlari, ShapeDesignCommands) {
  // A point with nothing selected and no sketch.
  ASSERT_TRUE(calistir("Tel-Kafes", "Nokta"));
  ASSERT_EQ(gsdSistemi.featurelar().size(), 1u);
  const VarlikId p = gsdSistemi.featurelar()[0];
  EXPECT_EQ(gsdPencereleri, std::vector<VarlikId>{p});
  EXPECT_EQ(gsdSistemi.featureBul(p)->tip(), "nokta");
  EXPECT_NE(gsdSistemi.dugumBul(p), nullptr);

  // A surface without a sketch says so and makes nothing.
  dogrudan("Yüzey", "Yüzey Extrude");
  EXPECT_EQ(mesaj(), "Yüzey için önce bir sketch açın/seçin");
  EXPECT_EQ(gsdSistemi.featurelar().size(), 1u);

  // With the edited sketch the surface is made from it; a wire element ignores it.
  const VarlikId s = dikdortgenSketchAc();
  ASSERT_TRUE(calistir("Yüzey", "Yüzey Revolve"));
  const gsd::GsdFeature* r = gsdSistemi.featureBul(gsdPencereleri.back());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->tip(), "yuzeyRevolve");
  EXPECT_EQ(r->sketch(), s);
  ASSERT_TRUE(calistir("Tel-Kafes", "Çizgi"));
  EXPECT_EQ(gsdSistemi.featureBul(gsdPencereleri.back())->sketch(), VARLIK_YOK);

  // A sketch selected in the tree, not opened, serves as well, as for the part-design commands; a
  // sketch with nothing drawn in it, or a body, does not.
  durum.sketchDurumu.duzenlenenSketch = 0;
  const VarlikId cizgiler = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
  eskizBul(cekirdek.dunya(), cizgiler)->cizgiEkle(0, 0, 10, 0);
  eskizBul(cekirdek.dunya(), cizgiler)->cizgiEkle(0, 5, 10, 5);
  const VarlikId bos = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
  const VarlikId k = kutu();
  struct Secim {
    std::vector<VarlikId> secili;
    bool etkin;
  };
  for (const Secim& c : {Secim{{}, false}, Secim{{bos}, false}, Secim{{k}, false}, Secim{{k, cizgiler}, true},
                         Secim{{cizgiler}, true}}) {
    govdeleriSec(c.secili);
    EXPECT_EQ(etkin("Yüzey", "Yüzey Extrude"), c.etkin) << c.secili.size();
    EXPECT_EQ(etkin("Yüzey", "Yüzey Revolve"), c.etkin) << c.secili.size();
  }
  // Greyed, they say what to select.
  for (const char* e : {"Yüzey Extrude", "Yüzey Revolve"}) {
    const MenuOge* o = cekirdek.menuListesi().bul("Yüzey", e);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kapaliIpucu, "Yüzey için çizgi içeren bir sketch seçin (ağaçta) ya da bir sketch'i düzenleyin");
  }
  ASSERT_TRUE(calistir("Yüzey", "Yüzey Extrude"));
  const gsd::GsdFeature* e = gsdSistemi.featureBul(gsdPencereleri.back());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->tip(), "yuzeyExtrude");
  EXPECT_EQ(e->sketch(), cizgiler);
  EXPECT_EQ(e->hata(), "");
  ASSERT_NE(gsdSistemi.dugumBul(e->varlik()), nullptr);
  EXPECT_NEAR(gsdSistemi.dugumBul(e->varlik())->govde->alan(), 2 * 10 * 10, 1e-6) << "both lines swept";

  // Refusals of the system: the failure text and no window.
  const size_t pencereler = gsdPencereleri.size();
  gsdTelKafesEkle(*baglam, "bilinmeyen");
  EXPECT_EQ(mesaj(), "GSD öğesi başlatılamadı");
  gsdYuzeyEkle(*baglam, "bilinmeyen");
  EXPECT_EQ(mesaj(), "Yüzey başlatılamadı — sketch profili geçerli mi?");
  EXPECT_EQ(gsdPencereleri.size(), pencereler);
}

}  // namespace
}  // namespace zerka
