#pragma once
// The fixture of the tools windows' tests: the box window with a settings file of the test's own,
// and helpers that find a window, a child region or an item of a known id on the screen.
#include <imgui_internal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "kutu_gorunum_fikstur.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/ui/tema.h"

namespace zerka::pencere_test {

class AraclarPencereTest : public KutuGorunumTest {
 protected:
  std::string ayarYolu;
  std::unique_ptr<AyarDeposu> depo;

  void kurmadanOnce() override {
    ayarYolu = ::testing::TempDir() + "zerka_araclar_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ayar";
    const std::string yol = ayarYolu;
    depo = std::make_unique<AyarDeposu>([yol] { return AyarYollari{yol, yol}; });
    p->ayarDeposu = depo.get();
  }
  void TearDown() override {
    if (p) p->bekle();
    std::remove(ayarYolu.c_str());
  }

  std::string dosya() {
    std::ifstream f(ayarYolu);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Summaries of the core's event records of one type.
  std::vector<std::string> olaylar(OlayTuru tur) {
    std::vector<std::string> l;
    for (const OlayKaydi& k : belge().cekirdek.olaylar().kayitlar())
      if (k.tur == static_cast<uint16_t>(tur)) l.push_back(k.ozet);
    return l;
  }

  static ImGuiWindow* pencereBul(const char* ad) { return ImGui::FindWindowByName(ad); }
  // The child region of `ust` whose name holds `ad`, drawn in the last frame.
  static ImGuiWindow* altPencere(ImGuiWindow* ust, const char* ad) {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (w->ParentWindow == ust && std::strstr(w->Name, ad) && w->Active) return w;
    return nullptr;
  }
  // A screen point over the item of this id: hovers down the column at x (and the x's beside it)
  // until the UI reports the item hovered.
  ImVec2 ogeyiBul(ImGuiWindow* w, ImGuiID id, float x) {
    if (!w) {
      ADD_FAILURE() << "no window";
      return ImVec2(-1, -1);
    }
    for (float y = w->Pos.y + 2.0f; y < w->Pos.y + w->Size.y; y += 3.0f) {
      const ImVec2 s(x, y);
      git(s);
      if (ImGui::GetCurrentContext()->HoveredId == id) return s;
    }
    ADD_FAILURE() << "item not found in " << w->Name;
    return ImVec2(-1, -1);
  }
  // Pixels of the window's rectangle within `tol` of the colour.
  static int renkSay(const Goruntu& g, const ImGuiWindow* w, const ImVec4& renk, int tol = 24) {
    const int r = static_cast<int>(renk.x * 255.0f), gg = static_cast<int>(renk.y * 255.0f),
              b = static_cast<int>(renk.z * 255.0f);
    return say(g, static_cast<int>(w->Pos.x), static_cast<int>(w->Pos.y),
               static_cast<int>(w->Pos.x + w->Size.x), static_cast<int>(w->Pos.y + w->Size.y),
               [&](int x, int y, int z) {
                 return std::abs(x - r) <= tol && std::abs(y - gg) <= tol && std::abs(z - b) <= tol;
               });
  }
  Goruntu resim(const char* ad) {
    ustePlanaAl(*p);
    Goruntu g = ekranGoruntusu(p->pencere);
    pngKaydet(g, ad);
    return g;
  }
};

}  // namespace zerka::pencere_test
