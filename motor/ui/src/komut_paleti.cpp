/*
 * Shows a search box over the application with a list of matching commands or objects and runs the
 * chosen one. The query and selected index live in the object; yenile fetches the results again
 * and pulls the index back into range. ciz does one frame: keys, text box, list, then at most a
 * click or Enter leading to calistir. baslat must supply the search source first, as without one
 * the list stays empty and nothing runs.
 */
#include "zerka/ui/komut_paleti.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "zerka/ui/tema.h"
#include "zerka/ui/temel_bilesen.h"

namespace zerka::ui {

namespace {
// Bytes of the UTF-8 sequence that starts with `c` (1 for a stray byte).
int utf8Boyu(unsigned char c) {
  // A continuation byte matches none of the lead patterns and counts as 1, so a caller stepping
  // through damaged text still moves on.
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}
}  // namespace

// Only the address is kept, so the search object must outlive the palette's use of it.
void KomutPaleti::baslat(ZerkaUniversalArama& arama) {
  arama_ = &arama;
  yenile();
}

void KomutPaleti::ac() {
  acik_ = true;
  ilkKare_ = true;
  sorgu_.clear();
  secili_ = 0;
  // The source refreshes itself before the empty query is run against it, so the first list shows
  // its current content.
  if (arama_) arama_->yenile();
  yenile();
}

void KomutPaleti::yenile() {
  sonuclar_ = arama_ ? arama_->ara(sorgu_) : std::vector<ZerkaAramaOgesi>{};
  const int n = sonucSayisi();
  if (secili_ >= n) secili_ = n - 1;
  // An empty list turns the index into -1 above; it rests at 0, and calistir checks the count
  // before using it.
  if (secili_ < 0) secili_ = 0;
}

void KomutPaleti::sorguAyarla(const std::string& metin) {
  sorgu_ = metin;
  secili_ = 0;
  yenile();
}

void KomutPaleti::secimKaydir(int adim) {
  const int n = sonucSayisi();
  // The second modulo fixes C++'s negative remainder: with 5 results, going up from 0 gives -1,
  // then 4.
  secili_ = n > 0 ? ((secili_ + adim) % n + n) % n : 0;
}

void KomutPaleti::seciliAyarla(int i) {
  const int n = sonucSayisi();
  secili_ = (n > 0 && i >= 0) ? std::min(i, n - 1) : 0;
}

bool KomutPaleti::calistir() {
  if (!arama_ || secili_ < 0 || secili_ >= sonucSayisi()) return false;
  // A copy: the action may reopen the palette and replace the results.
  const std::function<void()> eylem = sonuclar_[secili_].eylem;
  // A result without an action still closes the palette and counts as run.
  if (eylem) eylem();
  kapat();
  return true;
}

void KomutPaleti::ciz() {
  if (!acik_) return;
  const Tema& tema = aktifTema();
  const ImVec2 ekran = ImGui::GetIO().DisplaySize;
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ekran, 0xAF0C0604);

  const float w = std::min(660.0f, ekran.x * 0.62f);
  // The pivot pins the middle of the top edge, so the window grows downward as the list changes.
  ImGui::SetNextWindowPos(ImVec2(ekran.x * 0.5f, ekran.y * 0.24f), ImGuiCond_Always, ImVec2(0.5f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(w, 0.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(14, 14));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 12.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.5f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, tema.panel);
  ImGui::PushStyleColor(ImGuiCol_Border, tema.vurgu);
  const ImGuiWindowFlags bayrak = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                  ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                                  ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin("##komut_paleti", nullptr, bayrak)) {
    // The Enter request waits until the search box has been handled, so text typed in the same
    // frame still shapes the result that runs.
    bool gezinme = false, calistirIstegi = false;
    if (ImGui::IsKeyPressed(ImGuiKey_Escape, true)) kapat();
    if (ImGui::IsKeyPressed(ImGuiKey_DownArrow, true)) {
      sonraki();
      gezinme = true;
    }
    if (ImGui::IsKeyPressed(ImGuiKey_UpArrow, true)) {
      onceki();
      gezinme = true;
    }
    if (ImGui::IsKeyPressed(ImGuiKey_Enter, true) || ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, true))
      calistirIstegi = true;

    char tampon[256];
    std::snprintf(tampon, sizeof(tampon), "%s", sorgu_.c_str());
    // The focus call applies to the next widget, so it must stay right before the search box; only
    // the first frame does it, leaving focus free later.
    if (ilkKare_) {
      ImGui::SetKeyboardFocusHere();
      ilkKare_ = false;
    }
    if (aramaKutusu("##palet_ara", tampon, sizeof(tampon), "Komut veya nesne ara…", w - 28.0f))
      sorguAyarla(tampon);
    ImGui::Dummy(ImVec2(0, 6));

    const int n = sonucSayisi();
    if (n > 0) {
      const float satir = ImGui::GetTextLineHeightWithSpacing() + 4.0f;
      ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
      ImVec4 uzerinde = tema.vurgu, secilen = tema.vurgu;
      uzerinde.w = 0.14f;
      secilen.w = 0.24f;
      ImGui::PushStyleColor(ImGuiCol_HeaderHovered, uzerinde);
      ImGui::PushStyleColor(ImGuiCol_Header, secilen);
      ImGui::PushStyleColor(ImGuiCol_HeaderActive, secilen);
      // Shows up to 9 rows; the rest are reached by wheel or arrow keys.
      ImGui::BeginChild("##palet_liste", ImVec2(-1.0f, satir * static_cast<float>(std::min(n, 9))),
                        ImGuiChildFlags_None, ImGuiWindowFlags_NoScrollbar);
      const ImU32 vurgu = renkAlfa(tema.vurgu, 1.0f), metin = renkAlfa(tema.metin, 1.0f),
                  soluk = renkAlfa(tema.metinSoluk, 1.0f);
      // A click is only noted here and run after the loop, since calistir may replace sonuclar_
      // while o still refers into it.
      int tiklanan = -1;
      for (int i = 0; i < n && i <= 59; ++i) {
        const ZerkaAramaOgesi& o = sonuclar_[i];
        char kimlik[32];
        std::snprintf(kimlik, sizeof(kimlik), "##satir_%d", i);
        const ImVec2 bas = ImGui::GetCursorScreenPos();
        if (ImGui::Selectable(kimlik, i == secili_, 0, ImVec2(0.0f, ImGui::GetFontSize()))) tiklanan = i;
        const ImVec2 son = ImGui::GetItemRectMax();
        ImDrawList* dl = ImGui::GetWindowDrawList();
        const std::vector<int> eslesen = eslesmeKonumlari(sorgu_, o.baslik);
        float x = bas.x;
        for (size_t b = 0; b < o.baslik.size();) {
          // Limiting the length to the bytes left stops a cut-off sequence at the end from reading
          // past the title.
          const int uz = std::min<int>(utf8Boyu(static_cast<unsigned char>(o.baslik[b])),
                                       static_cast<int>(o.baslik.size() - b));
          bool eslesti = false;
          // Match positions are compared as byte offsets, so a two-byte letter such as ş is
          // highlighted whole if either byte matches.
          for (int k = 0; k < uz; ++k)
            eslesti |= std::find(eslesen.begin(), eslesen.end(), static_cast<int>(b) + k) != eslesen.end();
          const char* p = o.baslik.c_str() + b;
          dl->AddText(ImVec2(x, bas.y), eslesti ? vurgu : metin, p, p + uz);
          x += ImGui::CalcTextSize(p, p + uz).x;
          b += static_cast<size_t>(uz);
        }
        if (!o.kaynak.empty()) {
          const float kw = ImGui::CalcTextSize(o.kaynak.c_str()).x;
          dl->AddText(ImVec2(son.x - kw - 4.0f, bas.y), soluk, o.kaynak.c_str());
        }
        // Scrolls only after an arrow key, so the wheel is not pulled back to the selection each
        // frame.
        if (i == secili_ && gezinme) ImGui::SetScrollHereY(0.5f);
      }
      ImGui::EndChild();
      ImGui::PopStyleColor(4);
      if (tiklanan >= 0) {
        seciliAyarla(tiklanan);
        calistir();
      }
    } else {
      ImGui::TextColored(tema.metinSoluk, "  Eşleşme yok");
    }
    // acik_ is tested again because Escape or a click may have closed the palette earlier in this
    // frame.
    if (calistirIstegi && acik_) calistir();
  }
  // End and the pops stand outside the if because ImGui needs them even when Begin returns false.
  ImGui::End();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
}

}  // namespace zerka::ui
