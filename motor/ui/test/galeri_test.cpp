#include "zerka/ui/galeri.h"

#include <cstdio>
#include <cstring>

#include "oge_arama.h"
#include "ui_fikstur.h"

namespace zerka::ui {
namespace {

constexpr const char* kGaleri = "✨ ZerkaUi Galerisi";

using GaleriTest = UiFikstur;

TEST_F(GaleriTest, KapaliykenHicbirSeyCizmezAcikkenHerBolumuCizer) {
  galeriAcik() = false;
  kare([] { galeriCiz(); });
  EXPECT_EQ(ImGui::FindWindowByName(kGaleri), nullptr);

  galeriAcik() = true;
  ciplakKare([] { galeriCiz(); });
  const ImGuiWindow* w = ImGui::FindWindowByName(kGaleri);
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->Size.x, 560.0f);
  EXPECT_FLOAT_EQ(w->Size.y, 720.0f);
  // Every section header in one frame, the command-surface ones included.
  EXPECT_EQ(galeriBolumSayisi(), 19);
  // The gallery's own free toolbar floats at its place with its six buttons.
  const ImGuiWindow* cubuk = ImGui::FindWindowByName("##arac_galeri_cubuk");
  ASSERT_NE(cubuk, nullptr);
  EXPECT_TRUE(cubuk->Active);
  EXPECT_FLOAT_EQ(cubuk->Pos.x, 160.0f);
  EXPECT_FLOAT_EQ(cubuk->Pos.y, 160.0f);
  EXPECT_FLOAT_EQ(cubuk->Size.x, 28.0f + 6 * 34.0f + 5 * 4.0f);
  galeriAcik() = false;
  ciplakKare([] { galeriCiz(); });
  EXPECT_FALSE(cubuk->Active);  // closing the gallery takes its toolbar away
}

// The gallery laid out whole on a tall screen, so that every widget can be reached by the mouse.
class GaleriEtkilesim : public UiFikstur {
 protected:
  void SetUp() override {
    UiFikstur::SetUp();
    ImGui::GetIO().DisplaySize = ImVec2(1024, 4200);
    galeriAcik() = true;
    ciz();
    ciz();
    w_ = ImGui::FindWindowByName(kGaleri);
    ASSERT_NE(w_, nullptr);
  }
  void TearDown() override {
    galeriAcik() = false;
    UiFikstur::TearDown();
  }
  void ciz() {
    ciplakKare([] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      if (ImGuiWindow* w = ImGui::FindWindowByName(kGaleri)) ImGui::SetWindowSize(w->Name, ImVec2(560, 4000));
      galeriCiz();
    });
  }
  void fareyle(ImVec2 p) {
    fareKonum(p.x, p.y);
    ciz();
  }
  void solTik(ImVec2 p) {
    fareyle(p);
    fareTus(true);
    ciz();
    fareTus(false);
    ciz();
  }
  // Down the left edge of the content for a widget that starts a line.
  ImVec2 satirBasi(ImGuiID id, float y0 = 0) {
    const float x = w_->ContentRegionRect.Min.x + 4;
    return fareyleBul(id, ImVec2(x, y0 + 30), ImVec2(x, 3990), 8, [&](ImVec2 p) { fareyle(p); });
  }
  // Along a line for a widget that follows others on it.
  ImVec2 satirda(ImGuiID id, ImVec2 satir) {
    return fareyleBul(id, satir, ImVec2(550, satir.y), 6, [&](ImVec2 p) { fareyle(p); });
  }
  const ImGuiWindow* halkaPenceresi() {
    char ad[96];
    std::snprintf(ad, sizeof(ad), "##arac_halkasi_%08X", ImHashStr("galeri_arac", 0, 0));
    return ImGui::FindWindowByName(ad);
  }
  ImGuiWindow* w_ = nullptr;
};

TEST_F(GaleriEtkilesim, AracHalkasiGosterdeBelirirSecimVeKapatmaIleGizlenir) {
  const ImVec2 yuz = satirBasi(pencereKimligi(w_, "Yüz"));
  ASSERT_GE(yuz.y, 0.0f);
  const ImVec2 goster = satirda(pencereKimligi(w_, "Göster"), yuz);
  ASSERT_GE(goster.x, 0.0f);

  // The bar opens above the point of the click, five face items wide.
  solTik(goster);
  for (int i = 0; i < 30; ++i) ciz();
  const ImGuiWindow* halka = halkaPenceresi();
  ASSERT_NE(halka, nullptr);
  ASSERT_TRUE(halka->Active);
  EXPECT_NEAR(halka->Pos.x, goster.x + 18, 0.5f);
  EXPECT_NEAR(halka->Pos.y, goster.y - 14 - 42, 0.5f);
  EXPECT_NEAR(halka->Size.x, 12 + 5 * 30 + 4 * 4, 0.5f);

  // A chosen cell hides the ring and the button offers to show it again.
  solTik(ImVec2(halka->Pos.x + 6 + 30 + 4 + 15, halka->Pos.y + 21));
  for (int i = 0; i < 30; ++i) ciz();
  EXPECT_FALSE(halka->Active);
  fareyle(goster);
  EXPECT_EQ(ImGui::GetCurrentContext()->HoveredId, pencereKimligi(w_, "Göster"));

  // With "Radyal" on the ring is a pie around the point; a click on its hub dismisses it.
  const ImVec2 radyal = satirda(ImHashStr("##anahtar", 0, pencereKimligi(w_, "Radyal")), yuz);
  ASSERT_GE(radyal.x, 0.0f);
  solTik(radyal);
  solTik(goster);
  for (int i = 0; i < 30; ++i) ciz();
  ASSERT_TRUE(halka->Active);
  EXPECT_NEAR(halka->Size.x, 2 * (92 + 36), 0.5f);  // room for a long label beside the ring
  EXPECT_NEAR(halka->Pos.x + halka->Size.x / 2, goster.x, 0.5f);
  solTik(goster);
  for (int i = 0; i < 30; ++i) ciz();
  EXPECT_FALSE(halka->Active);
  solTik(radyal);  // back to the bar for later runs
}

TEST_F(GaleriEtkilesim, UrunAgaciTumunuKapatVeAc) {
  const ImGuiWindow* agac = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
    if (w->ParentWindow == w_ && std::strstr(w->Name, "/agac_demo_")) agac = w;
  }
  ASSERT_NE(agac, nullptr);
  EXPECT_FLOAT_EQ(agac->Size.y, 240.0f);
  const float h = ImGui::GetFontSize() + 2 * ImGui::GetStyle().FramePadding.y;
  // A window measures its content of the frame before: one frame carries out a request, the next
  // one shows its size.
  auto icerik = [&] {
    ciz();
    ciz();
    return agac->ContentSize.y;
  };
  // Two roots, two parts, six features and three operations, all open at first.
  EXPECT_NEAR(icerik(), 13 * h, 1.0f);

  const ImVec2 ac = satirBasi(pencereKimligi(w_, "Tümünü Aç"), agac->Pos.y + agac->Size.y - 30);
  ASSERT_GE(ac.y, 0.0f);
  const ImVec2 kapat = satirda(pencereKimligi(w_, "Tümünü Kapat"), ac);
  ASSERT_GE(kapat.x, 0.0f);
  solTik(kapat);
  EXPECT_NEAR(icerik(), 2 * h, 1.0f);
  solTik(ac);
  EXPECT_NEAR(icerik(), 13 * h, 1.0f);
}

}  // namespace
}  // namespace zerka::ui
