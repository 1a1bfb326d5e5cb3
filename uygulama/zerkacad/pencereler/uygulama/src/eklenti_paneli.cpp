/*
 * Draws the plug-in manager window: a scan button, the table of loaded plug-ins, the ones switched
 * off after a failure and the files that could not be loaded. The lists are asked from the manager
 * afresh in each frame, so the window keeps no copy between frames. A row button merely notes what
 * was pressed, and the manager is changed once the loop drawing those rows has ended.
 */
#include "zerka/pencereler/eklenti_paneli.h"

#include <imgui.h>

#include <string>
#include <vector>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/eklenti_yoneticisi.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/pencereler/yuzen_pencere.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

// The folder name is appended without a separator, so uygulamaDizini() has to end with one.
std::string eklentiDizini() { return uygulamaDizini() + "eklentiler"; }

void eklentiYoneticisiCiz(UygulamaBaglam& b) { eklentiYoneticisiCiz(b, eklentiDizini()); }

void eklentiYoneticisiCiz(UygulamaBaglam& b, const std::string& klasor) {
  // Leaves before the first ImGui call, so no window is begun without its End.
  if (!b.eklentiPenceresiAcik || !*b.eklentiPenceresiAcik || !b.eklentiYoneticisi) return;
  EklentiYoneticisi& y = *b.eklentiYoneticisi;
  ui::ustteTutPencereSinifi(true);
  ImGui::SetNextWindowSize(ImVec2(520.0f, 300.0f), ImGuiCond_FirstUseEver);
  ustundeAcil(b.gorunumSerbestAlani, ImVec2(40.0f, 40.0f));
  // The close button writes false through this pointer, and the check at the top then skips the
  // window in the next frame. End below runs even when Begin returns false, as ImGui requires.
  if (ImGui::Begin("Eklenti Yöneticisi", b.eklentiPenceresiAcik)) {
    ustteTut();
    // Texts wrap at the window's edge: a long folder, error or hint is read whole.
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextDisabled("Dizin: %s", klasor.c_str());
    ImGui::PopTextWrapPos();
    if (ImGui::Button("Dizini Tara")) {
      // Scanning here, above the error text and the table, lets both show its outcome in the same
      // frame.
      const size_t n = y.dizinTara(klasor);
      if (b.mesajGoster) b.mesajGoster(std::to_string(n) + " eklenti yüklendi");
    }
    const std::string hata = y.sonHata();
    if (!hata.empty()) {
      ImGui::PushTextWrapPos(0.0f);
      ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", hata.c_str());
      ImGui::PopTextWrapPos();
    }
    ImGui::Separator();

    // The row whose "Kaldır" was pressed is removed after the table, so the list never changes
    // while it is drawn.
    int kaldirilacak = -1;
    const ImGuiTableFlags tablo =
        ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_SizingStretchProp;
    if (ImGui::BeginTable("eklentiler", 4, tablo)) {
      ImGui::TableSetupColumn("Ad", ImGuiTableColumnFlags_WidthStretch);
      ImGui::TableSetupColumn("Sürüm", ImGuiTableColumnFlags_WidthFixed, 60.0f);
      ImGui::TableSetupColumn("Açıklama", ImGuiTableColumnFlags_WidthStretch);
      ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 72.0f);
      ImGui::TableHeadersRow();
      const auto& liste = y.eklentiler();
      for (size_t i = 0; i < liste.size(); ++i) {
        const EklentiBilgisi& bilgi = liste[i].bilgi;
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        // The texts are C strings that may be null, and each use below has its own fallback.
        ImGui::TextUnformatted(bilgi.ad ? bilgi.ad : "?");
        if (bilgi.ekMetin && bilgi.ekMetin[0]) {
          ImGui::SameLine();
          ImGui::TextDisabled("· %s", bilgi.ekMetin);
        }
        ImGui::TableNextColumn();
        ImGui::TextDisabled("%s", bilgi.surum ? bilgi.surum : "-");
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(bilgi.aciklama ? bilgi.aciklama : "");
        ImGui::TableNextColumn();
        // Each row's button has the same label, so the row index keeps their IDs apart.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::SmallButton("Kaldır")) kaldirilacak = static_cast<int>(i);
        ImGui::PopID();
      }
      ImGui::EndTable();
    }
    // The index still fits because nothing has touched the list since the row was drawn; -1 means
    // no press.
    if (kaldirilacak >= 0) y.kaldir(static_cast<size_t>(kaldirilacak));
    // Plug-ins turned off after a failure stay off at every start until turned on here.
    const std::vector<std::string> kapalilar = EklentiYoneticisi::kapaliEklentiler();
    if (!kapalilar.empty()) {
      ImGui::Separator();
      ImGui::TextDisabled("Hata verdiği için kapatılan eklentiler:");
      // Filled by the pressed button and used after the loop; an empty string means none was
      // pressed.
      std::string acilacak;
      for (const std::string& ad : kapalilar) {
        ImGui::PushID(ad.c_str());
        ImGui::BulletText("%s", ad.c_str());
        ImGui::SameLine();
        if (ImGui::SmallButton("Yeniden Aç")) acilacak = ad;
        ImGui::PopID();
      }
      if (!acilacak.empty()) {
        const bool yuklendi = y.yenidenEtkinlestir(klasor, acilacak);
        if (yuklendi && b.mesajGoster) b.mesajGoster("Eklenti yeniden açıldı: " + acilacak);
      }
    }
    // Files that are no plug-in: named here once found, not tried again until the file changes.
    const std::vector<std::pair<std::string, std::string>> bozuklar = EklentiYoneticisi::bozukEklentiler();
    if (!bozuklar.empty()) {
      ImGui::Separator();
      ImGui::TextDisabled("Yüklenemeyen dosyalar (dosya değişince yeniden denenir):");
      ImGui::PushTextWrapPos(0.0f);
      for (const auto& [ad, neden] : bozuklar) ImGui::BulletText("%s: %s", ad.c_str(), neden.c_str());
      ImGui::PopTextWrapPos();
    }
    // Asked again instead of reusing the table's view, since a removal or reopening above may have
    // changed the list in this frame.
    if (y.eklentiler().empty()) {
      ImGui::PushTextWrapPos(0.0f);
      ImGui::TextDisabled(
          "Yüklü eklenti yok. Eklentileri (.so paylaşımlı nesneleri) 'eklentiler/' dizinine koyup tarayın.");
      ImGui::PopTextWrapPos();
    }
  }
  ImGui::End();
}

}  // namespace zerka
