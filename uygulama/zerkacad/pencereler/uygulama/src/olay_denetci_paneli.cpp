/*
 * Draws a window that lists the core's event log as a table of sequence number, time, kind and
 * summary, and can write the log to disk. The draw function is meant to be called every frame and
 * keeps no copy of the records: it reads them from the core each time. Its follow switch lives in
 * a function-local static, while visibility, placement and the log path come from the context.
 */
#include "zerka/pencereler/olay_denetci_paneli.h"

#include <cstring>
#include <string>
#include <vector>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

// Kinds 8 and 9 share one colour. Numbers without a case, such as 10 and 13, get the default grey,
// so a new kind still draws before it has a colour here.
ImVec4 olayTuruRengi(uint16_t tur) {
  switch (tur) {
    case 0:
      return {0.45f, 0.85f, 0.5f, 1.0f};
    case 1:
      return {0.95f, 0.4f, 0.4f, 1.0f};
    case 2:
      return {0.45f, 0.7f, 1.0f, 1.0f};
    case 3:
      return {1.0f, 0.65f, 0.25f, 1.0f};
    case 4:
      return {0.6f, 0.68f, 0.8f, 1.0f};
    case 5:
      return {0.85f, 0.55f, 0.95f, 1.0f};
    case 6:
      return {0.35f, 0.85f, 0.9f, 1.0f};
    case 7:
      return {0.95f, 0.85f, 0.35f, 1.0f};
    case 8:
    case 9:
      return {0.4f, 0.9f, 0.75f, 1.0f};
    case 11:
      return {0.3f, 0.75f, 0.95f, 1.0f};
    case 12:
      return {0.45f, 0.85f, 0.55f, 1.0f};
    case 14:
      return {1.0f, 0.78f, 0.25f, 1.0f};
    case 15:
      return {0.8f, 0.6f, 0.45f, 1.0f};
    default:
      return {0.6f, 0.62f, 0.66f, 1.0f};
  }
}

// Returned by reference so that the checkbox can write straight into the static. The choice starts
// on and lasts until the program ends.
bool& olayTakibi() {
  static bool takip = true;
  return takip;
}

void olayGunluguYaz(UygulamaBaglam& b) {
  const std::string yol = b.olayGunluguYolu ? *b.olayGunluguYolu : std::string();
  // An empty path short-circuits, so the log is never asked to write to one. The result then
  // counts as a failure.
  const bool yazildi = !yol.empty() && b.cekirdek->olaylar().dosyayaYaz(yol);
  if (!b.mesajGoster) return;
  b.mesajGoster(yazildi ? std::string("Olay günlüğü yazıldı (.zerkalog)")
                        : "Olay günlüğü yazılamadı: " + yol);
}

void olayDenetciCiz(UygulamaBaglam& b) {
  if (!b.olayDenetciAcik || !*b.olayDenetciAcik) return;
  ImGuiWindowFlags bayrak = 0;
  // The inspector's place below the 3D view in the fixed layout, when the shell gives one.
  if (b.denetciYeri && b.denetciYeri[2] > 0.0f) {
    // No condition is passed, so place and size are applied again each frame and the window
    // follows the layout. The four floats are x, y, width and height.
    ImGui::SetNextWindowPos(ImVec2(b.denetciYeri[0], b.denetciYeri[1]));
    ImGui::SetNextWindowSize(ImVec2(b.denetciYeri[2], b.denetciYeri[3]));
    bayrak |= ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
  }
  ui::ustteTutPencereSinifi(b.olayDenetciUstte && *b.olayDenetciUstte);
  // Begin gets the flag's pointer, so the window's close button clears it. End runs below even
  // when Begin returns false, as ImGui requires.
  if (ImGui::Begin("Olay Denetçi", b.olayDenetciAcik, bayrak)) {
    if (b.olayDenetciUstte) ui::ustteTutDugmesi("olay", b.olayDenetciUstte);
    OlayGunlugu& olaylar = b.cekirdek->olaylar();
    const std::vector<OlayKaydi>& kayitlar = olaylar.kayitlar();
    ImGui::Text("%zu olay", kayitlar.size());
    ImGui::SameLine();
    ImGui::TextDisabled("· sıra %llu", static_cast<unsigned long long>(olaylar.kayitSayaci()));
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - 160.0f);
    if (ImGui::SmallButton("Diske Yaz")) olayGunluguYaz(b);
    ImGui::SameLine();
    ImGui::Checkbox("Takip", &olayTakibi());

    const ImGuiTableFlags tablo = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV |
                                  ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingFixedFit;
    if (ImGui::BeginTable("olaylar", 4, tablo)) {
      ImGui::TableSetupScrollFreeze(0, 1);
      ImGui::TableSetupColumn("Sıra", ImGuiTableColumnFlags_WidthFixed, 44.0f);
      ImGui::TableSetupColumn("Zaman", ImGuiTableColumnFlags_WidthFixed, 52.0f);
      ImGui::TableSetupColumn("Tür", ImGuiTableColumnFlags_WidthFixed, 128.0f);
      ImGui::TableSetupColumn("Özet", ImGuiTableColumnFlags_WidthStretch);
      ImGui::TableHeadersRow();
      // Only the rows on screen are drawn.
      ImGuiListClipper kirpici;
      kirpici.Begin(static_cast<int>(kayitlar.size()));
      while (kirpici.Step())
        for (int i = kirpici.DisplayStart; i < kirpici.DisplayEnd; ++i) {
          const OlayKaydi& k = kayitlar[static_cast<size_t>(i)];
          ImGui::TableNextRow();
          ImGui::TableNextColumn();
          ImGui::TextDisabled("%llu", static_cast<unsigned long long>(k.sira));
          ImGui::TableNextColumn();
          ImGui::TextDisabled("%.2f", k.zaman);
          ImGui::TableNextColumn();
          ImGui::TextColored(olayTuruRengi(k.tur), "%s", olayTuruAdi(k.tur));
          ImGui::TableNextColumn();
          // Zero counts as no value and gets no "#" prefix.
          if (k.deger != 0) {
            ImGui::TextDisabled("#%u", k.deger);
            ImGui::SameLine();
          }
          // The length is bounded by the field's size, so a summary that fills it without a
          // terminator is not read past its end.
          const size_t n = strnlen(k.ozet, sizeof k.ozet);
          if (n > 0)
            ImGui::TextUnformatted(k.ozet, k.ozet + n);
          else
            ImGui::TextUnformatted("—");
        }
      // This has to come after the last row and before EndTable, as it scrolls the table to the
      // current cursor position. It runs every frame, so scrolling up by hand holds only while
      // following is off.
      if (olayTakibi()) ImGui::SetScrollHereY(1.0f);
      ImGui::EndTable();
    }
  }
  ImGui::End();
}

}  // namespace zerka
