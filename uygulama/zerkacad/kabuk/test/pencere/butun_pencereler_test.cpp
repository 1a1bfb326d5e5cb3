// Every window and panel of the program open at once in the real window, drawn with the UI
// library's conflicting-id check over every item; and the product tree's rows below a body.
#define KIMLIK_DENETIMI_TANIM
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "kimlik_cakismasi.h"
#include "kutu_gorunum_fikstur.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/kabuk/hizli3d.h"
#include "zerka/kabuk/komut_yuzeyleri.h"
#include "zerka/ui/galeri.h"

namespace zerka {
namespace {

using namespace pencere_test;

class ButunPencerelerTest : public KutuGorunumTest {
 protected:
  void SetUp() override {
    KutuGorunumTest::SetUp();
    kimlikDenetimi() = {};
    kimlikDenetimi().acik = true;
  }
  void TearDown() override {
    kimlikDenetimi().acik = false;
    KutuGorunumTest::TearDown();
  }

  // A sketch on the XY plane with a rectangle, padded into a body.
  VarlikId eskizliGovde() {
    Sahne& sahne = belge().sahne;
    sahne.secimTemizle();
    sahne.sec({sahne.eksenSistemi(), 4}, false);
    EXPECT_TRUE(menuCalistir(belge(), "Sketch", "Sketch Oluştur"));
    const VarlikId sk = d().sketchDurumu.duzenlenenSketch;
    if (auto* e = eskizBul(belge().cekirdek.dunya(), sk)) e->merkezliDikdortgenEkle(5, 10, 5, 10);
    EXPECT_TRUE(menuCalistir(belge(), "Feature", "Pad (Kabartma)"));
    return sk;
  }

  // One line per conflicting id and window (the frames it was seen in are counted).
  std::string rapor() const {
    std::map<std::pair<ImGuiID, std::string>, int> sayilar;
    for (const KimlikCakismasi& c : kimlikDenetimi().cakismalar) ++sayilar[{c.kimlik, c.pencere}];
    std::ostringstream s;
    for (const auto& [k, n] : sayilar)
      s << "  id " << k.first << " in \"" << k.second << "\" (" << n << " frames)\n";
    return s.str();
  }
};

TEST_F(ButunPencerelerTest, HerPencereVePanelTekKimliklerleCizilir) {
  // Documents objects behind the windows: a padded sketch, wire elements, CAM objects, an analysis,
  // a section and a casting simulation.
  eskizliGovde();
  kareler(*p, 2);
  for (const char* tel : {"Nokta", "Çizgi"}) menuCalistir(belge(), "Tel-Kafes", tel);
  for (const char* cam : {"◫ Part Operation Ekle", "Cep (Pocketing)", "🔧 Takım Tanımla", "Üretim Programı"})
    EXPECT_TRUE(menuCalistir(belge(), "CAM", cam)) << cam;
  EXPECT_TRUE(menuCalistir(belge(), "Analiz", "Çekme Açısı"));
  EXPECT_TRUE(menuCalistir(belge(), "Analiz", "Kesit Düzlemi"));
  EXPECT_TRUE(menuCalistir(belge(), "Döküm", "Döküm Sim Oluştur"));
  EXPECT_TRUE(menuCalistir(belge(), "Araçlar", "🖧 Süreç Yöneticisi"));
  kareler(*p, 2);

  // Every window of the "Pencereler" menu, the tree in its own window, settings, quick 3D, the
  // command box and the palette.
  for (PencereSatiri& s : p->pencereSatirlari()) {
    if (s.bayrak) *s.bayrak = true;
  }
  d().agacGorunumIcinde = false;
  d().ayarlarPencere.acik = true;
  hizli3dAc(d().hizli3d, belge().sahne, kutu, ImVec2(900.0f, 420.0f));
  d().komutKutusuAcik = true;
  paletiAc(p->komutYuzeyleri, *d().baglam);
  kareler(*p, 6);
  // The tree drawn inside the 3D view too.
  d().agacGorunumIcinde = true;
  kareler(*p, 3);
  d().agacGorunumIcinde = false;
  kareler(*p, 3);

  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "butun_pencereler.png");
  p->arayuz.etkinlestir();
  int acik = 0;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    acik += w->Active && !(w->Flags & (ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip));
  EXPECT_GT(acik, 20) << "the windows were open";
  EXPECT_EQ(rapor(), "") << "items with conflicting ids";
  // Some of these windows are the program's, not the document's: close them, so that a later test
  // in the same process starts with a free view.
  for (PencereSatiri& s : p->pencereSatirlari()) {
    if (s.bayrak) *s.bayrak = false;
  }
}

TEST_F(ButunPencerelerTest, GovdeninEskizSatirlariTekTiklaSecilir) {
  const VarlikId sk = eskizliGovde();
  ASSERT_NE(sk, 0u);
  d().agacGorunumIcinde = false;
  kareler(*p, 3);
  p->arayuz.etkinlestir();
  ImGuiWindow* agac = ImGui::FindWindowByName("Ürün Ağacı");
  ASSERT_NE(agac, nullptr);
  // Down the rows, one click each, until the sketch's row selected the sketch alone; the library's
  // own check sees every row under the pointer.
  ImGui::GetIO().ConfigDebugHighlightIdConflicts = true;
  bool secildi = false;
  const float x = agac->Pos.x + 120.0f;
  for (float y = agac->Pos.y + 50.0f; y < agac->Pos.y + agac->Size.y - 10.0f && !secildi; y += 6.0f) {
    tikla(ImVec2(x, y));
    p->arayuz.etkinlestir();
    EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u) << "at y " << y;
    secildi = belge().sahne.seciliVarliklar() == std::vector<VarlikId>{sk};
  }
  EXPECT_TRUE(secildi) << "a click on the sketch's row selects the sketch";
  EXPECT_EQ(rapor(), "");
}

}  // namespace
}  // namespace zerka
