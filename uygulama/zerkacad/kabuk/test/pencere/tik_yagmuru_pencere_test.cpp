// Clicks faster than the frames (a burst of hundreds, 8 ms apart, or all within one frame) leave the
// input idle soon after the last release, with frames drawn on demand: a click then focuses a text
// field and a pick selects a face.
#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <cstring>

#include "kutu_gorunum_fikstur.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka {
namespace {

using namespace pencere_test;

class TikYagmuruTest : public KutuGorunumTest {
 protected:
  void SetUp() override {
    talepUzerineRenderAyarla(true);
    KutuGorunumTest::SetUp();
  }
  ImGuiContext& g() {
    ImGui::SetCurrentContext(p->arayuz.baglam());
    return *ImGui::GetCurrentContext();
  }
  // The main loop drawing on demand for `saniye` of real time, as it runs once the person stops:
  // a frame only when one is asked for.
  void talepUzerineCalis(double saniye) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::duration<double>(saniye);
    while (std::chrono::steady_clock::now() < son) {
      Pencere::mesajlariIsle();
      if (bekleyenKare() == 0 && !p->beklemedeKareGerekli()) {
        Pencere::girdiBekle(0.02);
        continue;
      }
      kareIste(1);
      ASSERT_TRUE(p->kareIsle());
      kareTuket();
    }
  }
  // Moves the pointer down the window at x until the item lights up; the point, or (-1, -1).
  ImVec2 ogeBul(ImGuiWindow* w, ImGuiID oge, float x) {
    for (float y = w->Pos.y + 2.0f; y < w->Pos.y + w->Size.y; y += 3.0f) {
      git(ImVec2(x, y));
      if (g().HoveredId == oge) return ImVec2(x, y);
    }
    return ImVec2(-1, -1);
  }
};

TEST_F(TikYagmuruTest, TikYagmurundanSonraGirdiBostaKalir) {
  const ImVec2 bos(static_cast<float>(d().gorunumX) + 60.0f,
                   static_cast<float>(d().gorunumY + d().gorunumYukseklik) - 60.0f);
  const struct {
    const char* ad;
    int kareBasina;  // press/release pairs between two frames
  } tablo[] = {{"8 ms arayla", 2}, {"bir karede", 300}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    git(bos);
    for (int i = 0; i < 300;) {
      for (int k = 0; k < t.kareBasina && i < 300; ++k, ++i) {
        fareTusu(p->pencere, pm::SolBasildi, bos.x, bos.y);
        fareTusu(p->pencere, pm::SolBirakildi, bos.x, bos.y);
      }
      saat.ilerle(std::chrono::milliseconds(0));
      kareler(*p, 1);
    }
    // Half a second of the loop left alone: it draws what the clicks still owe, then rests.
    talepUzerineCalis(0.5);
    EXPECT_EQ(g().InputEventsQueue.Size, 0) << "input still queued after the last release";
    EXPECT_FALSE(g().IO.MouseDown[0]);
    EXPECT_EQ(g().ActiveId, 0u);
    EXPECT_FALSE(d().fare.solBasili);
  }

  // A click focuses the tree's filter field.
  // The tree stands inside the 3D view, in a child window of its own.
  ImGuiWindow* agac = nullptr;
  for (ImGuiWindow* w : g().Windows)
    if (std::strstr(w->Name, "##agacOverlay")) agac = w;
  ASSERT_NE(agac, nullptr);
  const ImVec2 filtre = ogeBul(agac, ImHashStr("##agacFiltre", 0, agac->ID), agac->Pos.x + 30.0f);
  ASSERT_GE(filtre.x, 0.0f) << "the filter field was not found";
  tikla(filtre);
  kareler(*p, 1);
  EXPECT_TRUE(g().IO.WantTextInput) << "the filter field did not take the keyboard";
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  kareler(*p, 2);

  // A pick selects the top face of the box.
  ASSERT_TRUE(uzerineGel(ekran({0.0f, 0.0f, 2.0f}), 1));
  tikla(ekran({0.0f, 0.0f, 2.0f}));
  ASSERT_EQ(belge().sahne.secim().size(), 1u);
  EXPECT_EQ(belge().sahne.secim()[0].varlik, kutu);
}

}  // namespace
}  // namespace zerka
