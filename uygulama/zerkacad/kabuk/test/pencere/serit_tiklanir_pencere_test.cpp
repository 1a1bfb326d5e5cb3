// The ribbon at the program's default 1600 x 900 in every workbench: each button lies where the
// pointer reaches it, clear of the workbench hub in the corner, so a click on it runs its command.
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "kutu_gorunum_fikstur.h"
#include "zerka/cekirdek/workbench.h"

namespace zerka {
namespace {

using namespace pencere_test;

class SeritTiklanirTest : public KutuGorunumTest {};

TEST_F(SeritTiklanirTest, HerTezgahtaHerButonTiklanir) {
  ASSERT_EQ(p->pencere.genislik(), 1600u);
  ASSERT_EQ(p->pencere.yukseklik(), 900u);
  // A workbench pie left unfolded by an earlier test of the process is folded with its hub, as a
  // person does: the folded hub keeps only its corner.
  for (int i = 0; i < 3; ++i) {
    p->arayuz.etkinlestir();
    const ImGuiWindow* pasta = ImGui::FindWindowByName("##wb_pie");
    if (!pasta || !pasta->Active || pasta->Size.x < 100.0f) break;
    tikla(ImVec2(pasta->Pos.x + pasta->Size.x - 12.0f, pasta->Pos.y + pasta->Size.y - 12.0f));
    kareler(*p, 30);
  }
  std::vector<std::string> tezgahlar;
  for (const WorkbenchTanim& w : belge().cekirdek.workbenchler().kayitlar()) tezgahlar.push_back(w.id);
  ASSERT_FALSE(tezgahlar.empty());
  for (const std::string& id : tezgahlar) {
    SCOPED_TRACE(id);
    belge().cekirdek.workbenchler().etkinlestir(belge().cekirdek, id);
    git(ImVec2(20, 300), 3);
    const std::vector<ui::Serit::ButonKutusu> butonlar = p->komutYuzeyleri.serit.sonButonlar();
    ASSERT_FALSE(butonlar.empty());
    if (id == tezgahlar.front() || id.find("sketch") != std::string::npos) {
      ustePlanaAl(*p);
      pngKaydet(ekranGoruntusu(p->pencere), "serit_1600_" + id + ".png");
    }
    int kapali = 0;
    for (const ui::Serit::ButonKutusu& b : butonlar) {
      const ImVec2 orta((b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f);
      EXPECT_GE(b.min.x, 0.0f);
      EXPECT_LE(b.max.x, 1600.0f);
      git(orta, 2);
      p->arayuz.etkinlestir();
      const ImGuiContext& g = *ImGui::GetCurrentContext();
      const bool serit =
          g.HoveredWindow && std::string(g.HoveredWindow->Name) == "##zerka_serit" && g.HoveredId != 0;
      if (!serit) {
        ++kapali;
        ADD_FAILURE() << "button "
                      << belge().cekirdek.menuListesi().ogeler()[static_cast<size_t>(b.komut)].etiket
                      << " at x " << orta.x << " lies under "
                      << (g.HoveredWindow ? g.HoveredWindow->Name : "nothing");
      }
    }
    EXPECT_EQ(kapali, 0);
  }
}

}  // namespace
}  // namespace zerka
