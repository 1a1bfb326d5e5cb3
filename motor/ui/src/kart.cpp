/*
 * Draws a themed card behind whatever widgets are submitted between kartBasla and kartBitir. The
 * card's height is known only after its content, so the content goes to the upper of two draw list
 * channels, and kartBitir then paints the background into the lower one and merges them.
 * File-level variables carry the open card from one call to the other, so only one can be open at
 * a time, and both calls must be made in the same window.
 */
#include "zerka/ui/kart.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "zerka/cekirdek/dogrula.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

bool g_kartAcik = false;
ImGuiID g_kartKimlik = 0;
float g_kartGenislik = 0.0f;
ImVec2 g_kartBaslangic(0, 0);

}  // namespace

void kartBasla(const char* id, float genislik) {
  // Checked in every build: a nested card would split the draw list's channels twice.
  ZERKA_ASSERT(!g_kartAcik && "kartBasla iç içe çağrılamaz", "kartBasla iç içe çağrılamaz");
  g_kartAcik = true;
  g_kartKimlik = ImGui::GetID(id);
  // A width of zero or less takes all the space left in the region.
  g_kartGenislik = genislik > 0.0f ? genislik : ImGui::GetContentRegionAvail().x;
  g_kartBaslangic = ImGui::GetCursorScreenPos();

  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->ChannelsSplit(2);
  dl->ChannelsSetCurrent(1);

  ImGui::SetCursorScreenPos(ImVec2(g_kartBaslangic.x + 12.0f, g_kartBaslangic.y + 10.0f));
  ImGui::BeginGroup();
  // The height is still unknown, so only the right side is really limited, 12 px inside the card's
  // edge.
  ImGui::PushClipRect(g_kartBaslangic, ImVec2(g_kartBaslangic.x + g_kartGenislik - 12.0f, FLT_MAX), true);
  // A 300 px card gives its widgets 150 px; an 80 px card has 56 left after padding, so they
  // stretch to the right edge instead.
  ImGui::PushItemWidth(g_kartGenislik - 24.0f > 60.0f ? g_kartGenislik * 0.5f : -1.0f);
}

void kartBitir() {
  ZERKA_ASSERT(g_kartAcik && "kartBitir için önce kartBasla", "kartBitir için önce kartBasla");
  g_kartAcik = false;

  // Undone in reverse order of kartBasla. EndGroup makes the whole content one item, and
  // GetItemRectMax below reads its lower edge.
  ImGui::PopItemWidth();
  ImGui::PopClipRect();
  ImGui::EndGroup();

  const Tema& t = aktifTema();
  const ImVec2 min = g_kartBaslangic;
  const ImVec2 max(min.x + g_kartGenislik, ImGui::GetItemRectMax().y + 10.0f);
  const float h = animYaklas(g_kartKimlik, ImGui::IsMouseHoveringRect(min, max) ? 1.0f : 0.0f, 10.0f);

  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->ChannelsSetCurrent(0);
  const float r = t.yuvarlaklik + 2.0f;
  const float golge = t.koyu ? 0.35f : 0.15f;
  dl->AddRectFilled(ImVec2(min.x + 2.0f, min.y + 3.0f + 2.0f * h), ImVec2(max.x + 2.0f, max.y + 3.0f + 2.0f * h),
                    renkAlfa(ImVec4(0, 0, 0, 1), golge), r);
  parlamaCiz(dl, min, max, t.vurgu, r, 0.5f * h);
  const int ilk = dl->VtxBuffer.Size;
  dl->AddRectFilled(min, max, renkAlfa(t.panel, 1.0f), r);
  const ImVec4 ust = renkKaristir(t.panel, t.vurgu, 0.05f + 0.05f * h);
  const ImVec4 alt = renkKaristir(t.panel, ImVec4(0, 0, 0, t.panel.w), t.koyu ? 0.25f : 0.02f);
  dikeyGecis(dl, ilk, min, max, renkAlfa(ust, 1.0f), renkAlfa(alt, 1.0f));
  dl->AddRect(min, max, renkAlfa(t.vurgu, 0.15f + 0.45f * h), r, 0, 1.2f);
  dl->AddLine(ImVec2(min.x + t.yuvarlaklik, min.y + 1.0f), ImVec2(max.x - t.yuvarlaklik, min.y + 1.0f),
              renkAlfa(t.vurgu, 0.35f + 0.4f * h), 1.5f);
  dl->ChannelsMerge();

  // Moves below the painted card and claims its full width plus a 6 px gap, so the next widget
  // does not overlap the padding.
  ImGui::SetCursorScreenPos(ImVec2(min.x, max.y));
  ImGui::Dummy(ImVec2(g_kartGenislik, 6.0f));
}

}  // namespace zerka::ui
