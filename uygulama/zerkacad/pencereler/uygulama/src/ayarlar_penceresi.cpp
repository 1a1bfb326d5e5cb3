/*
 * Rebuilds the whole settings window from the registry every frame, so the state it keeps between
 * frames is just what the caller's record holds: open flag, pin, category index and search text.
 * The left list picks a category, and the right side shows that category or, while there is search
 * text, the matching settings of every category. Both views gather definitions into a list and
 * pass it to one table routine, which runs an editor per row. An edit reaches the live value at
 * once, while its announcement waits until the edit is finished and the table is closed.
 */
#include "zerka/pencereler/ayarlar_penceresi.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "zerka/ui/gosterim.h"
#include "zerka/ui/imgui_uyum.h"
#include "zerka/ui/tema.h"

namespace zerka {

namespace {

using ayar::AyarDeger;
using ayar::AyarSistemi;
using ayar::AyarTanim;
using ayar::AyarTuru;

char asciiKucuk(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Tries each start position in turn and compares byte by byte after folding A to Z. Searching "RI"
// in "Grid" fails at position 0 and matches at position 1. Letters outside ASCII must have the
// same bytes, so "Ş" does not find "ş".
bool icerir(const std::string& metin, const char* ara) {
  const size_t n = std::strlen(ara);
  if (n == 0) return true;
  if (metin.size() < n) return false;
  for (size_t i = 0; i + n <= metin.size(); ++i) {
    size_t j = 0;
    while (j < n && asciiKucuk(metin[i + j]) == asciiKucuk(ara[j])) ++j;
    if (j == n) return true;
  }
  return false;
}

// The editor of one value; returns true when the edit is finished in this frame (the change is then
// announced). Every change reaches the live value at once.
bool degerEditoru(const AyarTanim& t) {
  // The widgets work on this local value, and it goes back through the setter only when a widget
  // reports a change, so merely drawing a row never writes to the setting.
  AyarDeger v = t.al();
  bool degisti = false, bitti = false;
  ImGui::SetNextItemWidth(-1.0f);
  switch (t.tur) {
    case AyarTuru::Bool:
      degisti = ImGui::Checkbox("##v", &v.b);
      bitti = degisti;
      break;
    case AyarTuru::Int: {
      int i = static_cast<int>(v.i);
      // A maximum above the minimum means the setting has a range and gets a slider. Otherwise it
      // gets a drag field, where the limits 0 and 0 tell ImGui not to clamp.
      if (t.maks > t.min) {
        degisti = ImGui::SliderInt("##v", &i, static_cast<int>(t.min), static_cast<int>(t.maks), "%d");
      } else {
        degisti = ImGui::DragInt("##v", &i, 1.0f, 0, 0, "%d");
      }
      if (degisti) v.i = i;
      break;
    }
    case AyarTuru::F32:
    case AyarTuru::F64: {
      // Doubles are edited as floats. The float is copied back only after a change, so an
      // untouched F64 value keeps its full precision.
      float f = static_cast<float>(v.d);
      if (t.maks > t.min) {
        degisti =
            ImGui::SliderFloat("##v", &f, static_cast<float>(t.min), static_cast<float>(t.maks), "%.3f");
      } else {
        degisti = ImGui::DragFloat("##v", &f, 0.01f, 0.0f, 0.0f, "%.3f");
      }
      if (degisti) v.d = f;
      break;
    }
    case AyarTuru::Metin: {
      char tampon[160];
      std::snprintf(tampon, sizeof tampon, "%s", v.metin.c_str());
      degisti = ImGui::InputText("##v", tampon, sizeof tampon);
      if (degisti) v.metin = tampon;
      break;
    }
    case AyarTuru::Renk: {
      float r[3] = {v.renk.x, v.renk.y, v.renk.z};
      degisti = ImGui::ColorEdit3("##v", r, ImGuiColorEditFlags_NoAlpha | ImGuiColorEditFlags_Float);
      if (degisti) v.renk = {r[0], r[1], r[2]};
      break;
    }
    case AyarTuru::Secenek:
      if (ImGui::BeginCombo("##v", v.metin.c_str())) {
        for (const std::string& s : t.secenekler) {
          const bool secili = s == v.metin;
          // Picking the entry that is already selected counts as no change, so it neither writes
          // nor announces anything.
          if (ImGui::Selectable(s.c_str(), secili) && !secili) {
            v.metin = s;
            degisti = bitti = true;
          }
          if (secili) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
      }
      break;
  }
  if (degisti) t.ata(v);
  // A slider drag or typing changes the value over many frames but finishes once, when the widget
  // is released or loses focus. Check boxes and combos are left out because they set the finished
  // flag themselves in the frame of the click.
  if (!bitti && t.tur != AyarTuru::Secenek && t.tur != AyarTuru::Bool)
    bitti = ImGui::IsItemDeactivatedAfterEdit();
  return bitti;
}

void ayarTablosu(AyarSistemi& sistem, const std::vector<const AyarTanim*>& liste, const char* id) {
  const ui::Tema& tema = ui::aktifTema();
  // The name column is as wide as the longest name with its change mark, up to 60 % of the
  // table; a name that is wider still wraps in its cell instead of being cut.
  const ImGuiStyle& stil = ImGui::GetStyle();
  float enGenis = 0.0f;
  for (const AyarTanim* t : liste) enGenis = std::max(enGenis, ImGui::CalcTextSize(t->etiket.c_str()).x);
  // Room for the mark is reserved even when no row shows it, so the column keeps its width when a
  // setting changes. With a widest name of 120, a mark of 14 and cell padding of 4, the width is
  // 120 + 14 + 4 + 8 = 146, which a table 400 wide allows because its limit is 240.
  enGenis += ImGui::CalcTextSize("◆").x + 4.0f + stil.CellPadding.x * 2.0f;
  const float adGenisligi = std::min(enGenis, ImGui::GetContentRegionAvail().x * 0.6f);
  if (!ImGui::BeginTable(id, 3, ImGuiTableFlags_SizingStretchProp | ImGuiTableFlags_PadOuterX)) return;
  ImGui::TableSetupColumn("ad", ImGuiTableColumnFlags_WidthFixed, adGenisligi);
  ImGui::TableSetupColumn("deger", ImGuiTableColumnFlags_WidthStretch, 1.0f);
  ImGui::TableSetupColumn("sifirla", ImGuiTableColumnFlags_WidthFixed, 22.0f);
  // Resets and announcements run after the rows, so no row sees a value changed under it.
  std::vector<std::string> bildirilecek, sifirlanacak;
  for (const AyarTanim* t : liste) {
    // Every editor uses the label "##v", so the setting's key is what keeps the widget ids of the
    // rows apart.
    ImGui::PushID(t->anahtar.c_str());
    ImGui::TableNextRow();
    // Read once before the editor runs, so the mark and the reset button of a row agree within a
    // frame. A value edited now gets both in the next frame.
    const bool farkli = sistem.degistiMi(*t);
    ImGui::TableSetColumnIndex(0);
    ImGui::AlignTextToFramePadding();
    if (farkli) {
      ImGui::TextColored(tema.uyari, "◆");
      ImGui::SameLine(0.0f, 4.0f);
    }
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(t->etiket.c_str());
    ImGui::PopTextWrapPos();
    if (!t->aciklama.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_DelayShort))
      ImGui::SetTooltip("%s\n(%s)", t->aciklama.c_str(), t->anahtar.c_str());
    ImGui::TableSetColumnIndex(1);
    if (degerEditoru(*t)) bildirilecek.push_back(t->anahtar);
    ImGui::TableSetColumnIndex(2);
    if (farkli) {
      if (ImGui::SmallButton("↺")) sifirlanacak.push_back(t->anahtar);
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("Varsayılana sıfırla");
    }
    ImGui::PopID();
  }
  ImGui::EndTable();
  // Announcements go out before resets. Both lists hold copies of the keys, so they do not depend
  // on the definitions while the registry is at work.
  for (const std::string& a : bildirilecek) sistem.bildir(a);
  for (const std::string& a : sifirlanacak) sistem.sifirla(a);
}

}  // namespace

bool ayarAramaEslesir(const AyarTanim& t, const char* ara) {
  // The null check has to come first, because the substring search measures the text with strlen.
  if (!ara || !*ara) return true;
  return icerir(t.etiket, ara) || icerir(t.anahtar, ara) || icerir(t.aciklama, ara) ||
         icerir(t.kategori, ara);
}

void ayarlarPenceresiCiz(AyarSistemi& sistem, AyarlarPencereDurum& durum) {
  if (!durum.acik) return;
  const ui::Tema& tema = ui::aktifTema();
  ImGui::SetNextWindowSize(ImVec2(640.0f, 460.0f), ImGuiCond_FirstUseEver);
  ui::ustteTutPencereSinifi(durum.ustteTut);
  // ImGui needs End even when Begin returns false for a collapsed window, hence the call before
  // the early return. The part after "###" alone forms the window's id, so the visible title can
  // change without losing the saved position.
  if (!ImGui::Begin("⚙ Ayarlar###ayarlar", &durum.acik, ui::uyum::kYerlestirmeYok)) {
    ImGui::End();
    return;
  }
  ui::ustteTutDugmesi("ayarlar", &durum.ustteTut);
  ImGui::SetNextItemWidth(-1.0f);
  ImGui::InputTextWithHint("##ara", "🔍 Ayar ara…", durum.ara, sizeof durum.ara);
  // Taken once, after the input field, so text typed in this frame already filters. A category
  // click further down empties the text, but the switch to the category view comes with the next
  // frame.
  const bool araniyor = durum.ara[0] != '\0';
  ImGui::Spacing();

  const std::vector<std::string> kategoriler = sistem.kategoriler();
  if (kategoriler.empty()) {
    ImGui::TextColored(tema.metinSoluk, "Kayıtlı ayar yok.");
    ImGui::End();
    return;
  }
  // The index survives from earlier frames, so it is checked against the current count: 5 with
  // three categories falls back to 0. The empty case has returned above, which makes 0 a valid
  // index.
  if (durum.kategori < 0 || durum.kategori >= static_cast<int32_t>(kategoriler.size())) durum.kategori = 0;

  ImGui::BeginChild("kategoriler", ImVec2(168.0f, 0.0f), ImGuiChildFlags_Borders);
  for (size_t i = 0; i < kategoriler.size(); ++i) {
    const bool secili = !araniyor && static_cast<int32_t>(i) == durum.kategori;
    // The push and the pop both test the constant taken above, so they stay balanced even when the
    // click changes the category in between.
    if (secili) ImGui::PushStyleColor(ImGuiCol_Text, tema.vurgu);
    if (ImGui::Selectable(kategoriler[i].c_str(), secili)) {
      durum.kategori = static_cast<int32_t>(i);
      durum.ara[0] = '\0';
    }
    if (secili) ImGui::PopStyleColor();
  }
  ImGui::EndChild();
  ImGui::SameLine();
  ImGui::BeginChild("icerik", ImVec2(0.0f, 0.0f));

  // Holds pointers to the definitions handed to the visitor, so those references must stay valid
  // until the table has been drawn.
  std::vector<const AyarTanim*> liste;
  if (araniyor) {
    bool bulundu = false;
    for (const std::string& k : kategoriler) {
      liste.clear();
      sistem.kategoriyiGez(k, [&](const AyarTanim& t) {
        if (ayarAramaEslesir(t, durum.ara)) liste.push_back(&t);
      });
      if (liste.empty()) continue;
      bulundu = true;
      ImGui::TextColored(tema.vurgu, "%s", k.c_str());
      // The category name is part of the table id because a search can draw several tables in the
      // same child window.
      ayarTablosu(sistem, liste, ("tbl_" + k).c_str());
      ImGui::Spacing();
    }
    if (!bulundu) ImGui::TextColored(tema.metinSoluk, "Eşleşen ayar yok: %s", durum.ara);
  } else {
    const std::string& k = kategoriler[static_cast<size_t>(durum.kategori)];
    int farkli = 0;
    sistem.kategoriyiGez(k, [&](const AyarTanim& t) {
      liste.push_back(&t);
      // Adds 1 for each setting that differs from its default. The count is taken before the table
      // is drawn, so an edit made in this frame enables the reset button below in the next one.
      farkli += sistem.degistiMi(t);
    });
    ImGui::TextColored(tema.vurgu, "%s", k.c_str());
    if (farkli > 0) {
      ImGui::SameLine();
      ImGui::TextColored(tema.uyari, "— %d değişti", farkli);
    }
    ImGui::Separator();
    ayarTablosu(sistem, liste, "tblKategori");
    ImGui::Spacing();
    ImGui::BeginDisabled(farkli == 0);
    if (ImGui::Button("↺ Bu kategoriyi varsayılana döndür", ImVec2(-1.0f, 0.0f))) sistem.kategoriSifirla(k);
    ImGui::EndDisabled();
    ImGui::TextColored(tema.metinSoluk, "Değişiklikler anında uygulanır ve kalıcıdır.");
  }
  ImGui::EndChild();
  ImGui::End();
}

}  // namespace zerka
