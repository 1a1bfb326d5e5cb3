/*
 * Checks the built-in UI themes and two colour helpers against fixed values. A theme is fetched by
 * index with temaAl or made active by name with temaSec, which also writes it into the ImGui
 * style; the tests then read the result back through aktifTema and ImGui::GetStyle. That style is
 * global state, so a test that reads it selects its theme first. The Renk tests at the end take
 * plain values and need no fixture.
 */
#include <cstring>

#include "ui_fikstur.h"

namespace zerka::ui {
namespace {

using TemaTest = UiFikstur;

// Expected values are written out here instead of being read from the themes, so a deliberate
// theme change has to be repeated in this table. The rows are filled by position: swapping two
// fields of the same type would still compile and compare the wrong colours.
struct BeklenenTema {
  const char* ad;
  bool koyu;
  ImVec4 arkaPlan, panel, cerceve, kenar, metin, metinSoluk, vurgu, vurgu2, basari, uyari, hata;
  float yuvarlaklik, parlama;
};

// Row order is index order, because row i is compared with temaAl(i).
const BeklenenTema kTemalar[] = {
    {"Koyu", true, {0.067f, 0.075f, 0.098f, 0.94f}, {0.10f, 0.11f, 0.15f, 1}, {0.13f, 0.15f, 0.20f, 1},
     {0.25f, 0.30f, 0.42f, 0.45f}, {0.90f, 0.92f, 0.96f, 1}, {0.52f, 0.56f, 0.64f, 1}, {0.20f, 0.75f, 1, 1},
     {0.85f, 0.35f, 1, 1}, {0.25f, 0.85f, 0.45f, 1}, {1, 0.75f, 0.20f, 1}, {1, 0.30f, 0.35f, 1}, 6, 1},
    {"Neon", true, {0.035f, 0.03f, 0.06f, 0.96f}, {0.07f, 0.06f, 0.115f, 1}, {0.10f, 0.09f, 0.17f, 1},
     {0.30f, 0.85f, 1, 0.35f}, {0.88f, 0.95f, 1, 1}, {0.45f, 0.52f, 0.68f, 1}, {0, 0.95f, 1, 1},
     {1, 0.25f, 0.85f, 1}, {0.25f, 0.85f, 0.45f, 1}, {1, 0.75f, 0.20f, 1}, {1, 0.30f, 0.35f, 1}, 8, 1.6f},
    {"Açık", false, {0.93f, 0.94f, 0.97f, 0.98f}, {0.97f, 0.97f, 0.99f, 1}, {0.88f, 0.89f, 0.93f, 1},
     {0.62f, 0.67f, 0.78f, 0.55f}, {0.12f, 0.14f, 0.20f, 1}, {0.42f, 0.46f, 0.54f, 1}, {0.05f, 0.45f, 0.90f, 1},
     {0.62f, 0.15f, 0.85f, 1}, {0.10f, 0.62f, 0.30f, 1}, {0.85f, 0.55f, 0.05f, 1}, {0.85f, 0.15f, 0.20f, 1}, 6, 0.5f},
};

TEST_F(TemaTest, YerlesikTemalarinHerDegeri) {
  // Fatal on a mismatch: the loop covers exactly three rows, and since temaAl accepts any index
  // here, a missing or extra theme would not show up clearly below.
  ASSERT_EQ(temaSayisi(), 3);
  for (int i = 0; i < 3; ++i) {
    const BeklenenTema& b = kTemalar[i];
    const Tema& t = temaAl(i);
    SCOPED_TRACE(b.ad);
    EXPECT_STREQ(t.ad, b.ad);
    EXPECT_EQ(t.koyu, b.koyu);
    // Each pair holds the actual colour first and the expected one second. A failure prints the
    // position in this list, so 0 is arkaPlan and 10 is hata.
    const std::pair<ImVec4, ImVec4> renkler[] = {
        {t.arkaPlan, b.arkaPlan}, {t.panel, b.panel},   {t.cerceve, b.cerceve}, {t.kenar, b.kenar},
        {t.metin, b.metin},       {t.metinSoluk, b.metinSoluk}, {t.vurgu, b.vurgu}, {t.vurgu2, b.vurgu2},
        {t.basari, b.basari},     {t.uyari, b.uyari},   {t.hata, b.hata}};
    for (size_t k = 0; k < std::size(renkler); ++k) EXPECT_TRUE(renkEsit(renkler[k].first, renkler[k].second)) << k;
    EXPECT_EQ(t.yuvarlaklik, b.yuvarlaklik);
    EXPECT_EQ(t.parlama, b.parlama);
  }
}

TEST_F(TemaTest, TemaAlDizini) {
  // Indices past the end wrap around: with three themes 3 gives 0 and 4 gives 1. Negative ones do
  // not wrap backwards, which would make -1 the last theme, "Açık"; they give the first.
  const std::pair<int, const char*> durumlar[] = {{-1, "Koyu"}, {-7, "Koyu"}, {0, "Koyu"}, {1, "Neon"},
                                                  {2, "Açık"}, {3, "Koyu"}, {4, "Neon"}};
  for (const auto& [i, ad] : durumlar) EXPECT_STREQ(temaAl(i).ad, ad) << i;
}

TEST_F(TemaTest, UygulamaStilinBoyutlariniVeRenkleriniYazar) {
  ASSERT_TRUE(temaSec("Neon"));
  EXPECT_STREQ(aktifTema().ad, "Neon");
  const ImGuiStyle& s = ImGui::GetStyle();
  const Tema& t = aktifTema();
  // Without detached platform windows the window rounding stays R + 4.
  EXPECT_EQ(s.WindowRounding, 12.0f);
  // Neon has a yuvarlaklik of 8. Frames, grabs and tabs take it as it is; children, popups and
  // scrollbars add 2, giving 10.
  EXPECT_EQ(s.FrameRounding, 8.0f);
  EXPECT_EQ(s.ChildRounding, 10.0f);
  EXPECT_EQ(s.PopupRounding, 10.0f);
  EXPECT_EQ(s.ScrollbarRounding, 10.0f);
  EXPECT_EQ(s.GrabRounding, 8.0f);
  EXPECT_EQ(s.TabRounding, 8.0f);
  EXPECT_EQ(s.WindowBorderSize, 0.0f);
  EXPECT_EQ(s.PopupBorderSize, 1.0f);
  EXPECT_EQ(s.FramePadding, ImVec2(6, 3));
  EXPECT_EQ(s.ItemSpacing, ImVec2(6, 4));
  EXPECT_EQ(s.ItemInnerSpacing, ImVec2(5, 3));
  EXPECT_EQ(s.WindowPadding, ImVec2(8, 6));
  EXPECT_EQ(s.CellPadding, ImVec2(4, 2));
  EXPECT_EQ(s.ScrollbarSize, 10.0f);
  EXPECT_EQ(s.GrabMinSize, 9.0f);
  EXPECT_EQ(s.SelectableTextAlign, ImVec2(0, 0.5f));

  // Blends from the frame colour towards the accent, shared by the button and header slots below.
  // For Neon the green channel is 0.09 + (0.95 - 0.09) * 0.30 = 0.348.
  const ImVec4 yumusak = renkKaristir(t.cerceve, t.vurgu, 0.30f);
  const ImVec4 orta = renkKaristir(t.cerceve, t.vurgu, 0.55f);
  // Replaces the alpha instead of scaling it: Neon's arkaPlan has 0.96, yet the window slot
  // expects exactly 1.
  auto alfa = [](ImVec4 r, float a) { return ImVec4(r.x, r.y, r.z, a); };
  const std::pair<ImGuiCol, ImVec4> slotlar[] = {
      {ImGuiCol_Text, t.metin},
      {ImGuiCol_TextDisabled, t.metinSoluk},
      {ImGuiCol_WindowBg, alfa(t.arkaPlan, 1.0f)},  // windows are opaque
      {ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0)},
      {ImGuiCol_PopupBg, alfa(t.arkaPlan, 0.98f)},
      {ImGuiCol_Border, t.kenar},
      {ImGuiCol_FrameBgHovered, renkKaristir(t.cerceve, t.vurgu, 0.18f)},
      {ImGuiCol_TitleBgActive, renkKaristir(t.panel, t.vurgu, 0.12f)},
      {ImGuiCol_TitleBgCollapsed, alfa(t.panel, 0.8f)},
      {ImGuiCol_ScrollbarGrab, renkKaristir(t.cerceve, t.metinSoluk, 0.35f)},
      {ImGuiCol_SliderGrab, renkKaristir(t.vurgu, t.metin, 0.10f)},
      {ImGuiCol_Button, yumusak},
      {ImGuiCol_ButtonHovered, orta},
      {ImGuiCol_ButtonActive, renkKaristir(t.cerceve, t.vurgu, 0.75f)},
      {ImGuiCol_Header, alfa(yumusak, 0.55f)},
      {ImGuiCol_HeaderHovered, alfa(orta, 0.75f)},
      {ImGuiCol_HeaderActive, alfa(orta, 0.9f)},
      {ImGuiCol_ResizeGrip, alfa(t.vurgu, 0.15f)},
      {ImGuiCol_TabSelected, renkKaristir(t.panel, t.vurgu, 0.35f)},
      {ImGuiCol_TabDimmedSelected, renkKaristir(t.panel, t.vurgu, 0.18f)},
      {ImGuiCol_PlotHistogram, t.vurgu2},
      {ImGuiCol_TableBorderLight, alfa(t.kenar, 0.35f * 0.5f)},
      {ImGuiCol_TextSelectedBg, alfa(t.vurgu, 0.3f)},
      {ImGuiCol_DragDropTarget, t.vurgu2},
      {ImGuiCol_NavCursor, t.vurgu},
      {ImGuiCol_ModalWindowDimBg, ImVec4(0, 0, 0, 0.5f)},
  };
  for (const auto& [slot, renk] : slotlar) {
    EXPECT_TRUE(renkEsit(s.Colors[slot], renk)) << ImGui::GetStyleColorName(slot);
  }
}

TEST_F(TemaTest, KararmaAcikTemadaDahaHafif) {
  // The light theme comes first, so the dark ones must overwrite the 0.3 it leaves in the style.
  const std::pair<const char*, float> durumlar[] = {{"Açık", 0.3f}, {"Koyu", 0.5f}, {"Neon", 0.5f}};
  for (const auto& [ad, a] : durumlar) {
    ASSERT_TRUE(temaSec(ad));
    EXPECT_EQ(ImGui::GetStyle().Colors[ImGuiCol_ModalWindowDimBg].w, a) << ad;
  }
}

TEST_F(TemaTest, BilinmeyenAdHicbirSeyDegistirmez) {
  // Starts from a theme other than the first, so a silent fall back to index 0 would be noticed.
  ASSERT_TRUE(temaSec("Açık"));
  // A copy, since GetStyle returns a reference and would otherwise be compared with itself.
  const ImGuiStyle once = ImGui::GetStyle();
  // Names must match exactly: case, Turkish letters and trailing spaces count.
  for (const char* ad : {"neon", "KOYU", "Acik", "", "Neon "}) {
    EXPECT_FALSE(temaSec(ad)) << ad;
  }
  EXPECT_FALSE(temaSec(nullptr));
  EXPECT_STREQ(aktifTema().ad, "Açık");
  EXPECT_EQ(std::memcmp(&once.Colors, &ImGui::GetStyle().Colors, sizeof(once.Colors)), 0);
  EXPECT_EQ(ImGui::GetStyle().FrameRounding, once.FrameRounding);
}

TEST_F(TemaTest, DegistirilmisKopyaAdiniKorur) {
  ASSERT_TRUE(temaSec("Neon"));
  // Also a copy, so the edit below cannot reach the built-in record; it carries the name "Neon"
  // along.
  Tema kopya = aktifTema();
  kopya.vurgu = ImVec4(1, 0, 0, 1);
  kopya.uygula();
  EXPECT_STREQ(aktifTema().ad, "Neon");
  EXPECT_TRUE(renkEsit(ImGui::GetStyle().Colors[ImGuiCol_CheckMark], ImVec4(1, 0, 0, 1)));
  // The built-in record is untouched.
  EXPECT_TRUE(renkEsit(temaAl(1).vurgu, ImVec4(0, 0.95f, 1, 1)));
}

TEST(Renk, AlfaCarpaniVeDoyma) {
  // Alpha is multiplied, then rounded to a byte: 0.8 * 0.5 = 0.4, and 0.4 * 255 + 0.5 truncates to
  // 102.
  const ImU32 yarim = renkAlfa(ImVec4(1, 0.5f, 0, 0.8f), 0.5f);
  EXPECT_EQ((yarim >> IM_COL32_A_SHIFT) & 0xFF, static_cast<ImU32>(0.4f * 255.0f + 0.5f));
  EXPECT_EQ((yarim >> IM_COL32_R_SHIFT) & 0xFF, 255u);
  // The product saturates at both ends: 2.4 becomes 255 and, below, -0.8 becomes 0.
  EXPECT_EQ((renkAlfa(ImVec4(0, 0, 0, 0.8f), 3.0f) >> IM_COL32_A_SHIFT) & 0xFF, 255u);
  EXPECT_EQ((renkAlfa(ImVec4(0, 0, 0, 0.8f), -1.0f) >> IM_COL32_A_SHIFT) & 0xFF, 0u);
}

TEST(Renk, KaristirmaUclarVeDisari) {
  const ImVec4 a(0.1f, 0.2f, 0.3f, 0.4f), b(0.9f, 0.8f, 0.7f, 1.0f);
  EXPECT_TRUE(renkEsit(renkKaristir(a, b, 0), a));
  EXPECT_TRUE(renkEsit(renkKaristir(a, b, 1), b));
  const ImVec4 yarim = renkKaristir(a, b, 0.5f);
  // Alpha is mixed like the other channels: 0.4 + (1.0 - 0.4) * 0.5 = 0.7.
  EXPECT_FLOAT_EQ(yarim.w, 0.7f);
  // t is not clamped.
  EXPECT_FLOAT_EQ(renkKaristir(a, b, 2.0f).x, 1.7f);
}

}  // namespace
}  // namespace zerka::ui
