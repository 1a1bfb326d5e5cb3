// The ribbon and the menus through the real window as a person uses them: a selection change
// moves no ribbon button (a click aimed before it lands on the same command after it), and a
// disabled menu item is drawn dim.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kutu_gorunum_fikstur.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/platform/tus_kodu.h"
#include "zerka/ui/tema.h"

namespace zerka {
namespace {

using namespace pencere_test;

class SeritPencereTest : public KutuGorunumTest {
 protected:
  int komutIndeksi(const char* grup, const char* etiket) {
    const std::vector<MenuOge>& l = belge().cekirdek.menuListesi().ogeler();
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i].grup == grup && l[i].etiket == etiket) return static_cast<int>(i);
    return -1;
  }
  std::vector<std::array<float, 5>> butonlar() {
    std::vector<std::array<float, 5>> r;
    for (const ui::Serit::ButonKutusu& b : p->komutYuzeyleri.serit.sonButonlar())
      r.push_back({static_cast<float>(b.komut), b.min.x, b.min.y, b.max.x, b.max.y});
    return r;
  }
};

// Selecting the box enables "Seçileni Sil" and the Booleans' neighbours change state: every button
// keeps its rectangle, and a click at the place "Sketch Oluştur" had before runs it.
TEST_F(SeritPencereTest, SecimDegisinceButonlarYerindeKalir) {
  kareler(*p, 2);
  const int sketch = komutIndeksi("Sketch", "Sketch Oluştur");
  ASSERT_GE(sketch, 0);
  const auto once = butonlar();
  const auto it = std::find_if(once.begin(), once.end(), [&](const auto& b) { return b[0] == sketch; });
  ASSERT_NE(it, once.end());
  const ImVec2 hedef(((*it)[1] + (*it)[3]) * 0.5f, ((*it)[2] + (*it)[4]) * 0.5f);

  const ImVec2 ust = ekran({0.3f, 0.3f, 2.0f});
  ASSERT_TRUE(uzerineGel(ust, 1));
  tikla(ust);
  kareler(*p, 2);
  ASSERT_FALSE(belge().sahne.seciliVarliklar().empty()) << "the click selected nothing";
  EXPECT_EQ(butonlar(), once) << "a button moved with the selection";

  std::vector<std::string> calisan;
  belge().cekirdek.olaylar().abone<KomutCalisti>(
      [&](const KomutCalisti& k) { calisan.push_back(k.ad ? k.ad : ""); });
  tikla(hedef);
  kareler(*p, 2);
  EXPECT_EQ(calisan, std::vector<std::string>{"Sketch Oluştur"});
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "serit_secimden_sonra.png");
}

// The "Boolean" menu with nothing selected: its three items are disabled and drawn in the dim
// text colour, against the bright items of the "Geometri" menu.
TEST_F(SeritPencereTest, KapaliMenuOgeleriSolukCizilir) {
  kareler(*p, 3);
  const auto& bar = p->menuCubugunda;
  auto menuAc = [&](const std::string& anahtar) -> ImGuiWindow* {
    float x = ImGui::GetStyle().WindowPadding.x;
    for (const std::string& a : bar) {
      if (a == anahtar) break;
      x += p->menuCubuguGenislikleri.at(a);
    }
    tikla(ImVec2(x + p->menuCubuguGenislikleri.at(anahtar) * 0.5f, 10.0f));
    kareler(*p, 2);
    p->arayuz.etkinlestir();
    ImGuiWindow* w = ImGui::FindWindowByName("###Menu_00");
    return w && w->Active ? w : nullptr;
  };
  // The brightest text of a menu: the largest channel sum over its items.
  auto enParlak = [&](ImGuiWindow* w) {
    ustePlanaAl(*p);
    const Goruntu g = ekranGoruntusu(p->pencere);
    int enCok = 0;
    say(g, int(w->Pos.x) + 4, int(w->Pos.y) + 4, int(w->Pos.x + w->Size.x) - 4, int(w->Pos.y + w->Size.y) - 4,
        [&](int r, int gg, int b) {
          enCok = std::max(enCok, r + gg + b);
          return false;
        });
    return std::make_pair(enCok, g);
  };
  ASSERT_NE(std::find(bar.begin(), bar.end(), "menu:Boolean"), bar.end());
  ImGuiWindow* boolean = menuAc("menu:Boolean");
  ASSERT_NE(boolean, nullptr);
  const auto [kapali, resim1] = enParlak(boolean);
  pngKaydet(resim1, "menu_boolean_kapali.png");
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  ImGuiWindow* geometri = menuAc("menu:Geometri");
  ASSERT_NE(geometri, nullptr);
  const auto [acik, resim2] = enParlak(geometri);
  pngKaydet(resim2, "menu_geometri_acik.png");
  const ImVec4 soluk = ui::aktifTema().metinSoluk;
  const int solukToplam = int((soluk.x + soluk.y + soluk.z) * 255.0f);
  EXPECT_GT(acik, 600) << "enabled items are bright";
  EXPECT_LE(kapali, solukToplam) << "disabled items are drawn brighter than the dim text";
}

}  // namespace
}  // namespace zerka
