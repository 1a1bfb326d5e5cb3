/*
 * Draws a small hint beside the mouse once the same kind of element has been hovered for more than
 * 0.3 seconds. baglamIpucuCiz keeps the timer in BaglamIpucu, takes the two lines of text from
 * baglamIpucuMetni, measures them and lets baglamIpucuKonumu place the box inside the work area.
 */
#include "zerka/kabuk/baglam_ipucu.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "zerka/kabuk/baglam_turu.h"
#include "zerka/ui/tema.h"

namespace zerka {

namespace {
constexpr size_t BASLIK_SIGASI = 96, SATIR_SIGASI = 128;  // with the terminating byte
constexpr float BASLIK_BOYU = 13.0f, SATIR_BOYU = 11.5f;
}  // namespace

void baglamIpucuMetni(const baglam::BaglamSonucu& c, std::string& baslik, std::string& satir) {
  char b[BASLIK_SIGASI];
  // A value of 0 means nothing was measured, so the name stands alone; 12.5 would be shown as
  // "12.50" after it.
  if (c.deger > 0) {
    std::snprintf(b, sizeof b, "%s  ·  %.2f", baglamTuruAdi(c.kategori), c.deger);
  } else {
    std::snprintf(b, sizeof b, "%s", baglamTuruAdi(c.kategori));
  }
  baslik = b;
  satir = "Sağ-tık: ";
  int eklenen = 0;
  for (const baglam::BaglamOnerisi& o : c.oneriler) {
    if (eklenen == 3) break;
    if (!o.etkin || o.etiket.empty()) continue;
    const size_t ek = (eklenen > 0 ? 4 : 0) + o.etiket.size();  // " · " is four bytes
    // Labels go in whole or not at all. The prefix takes 11 bytes, so a first label of 116 bytes
    // still fits (127) while one of 117 ends the line.
    if (satir.size() + ek >= SATIR_SIGASI) break;
    if (eklenen > 0) satir += " · ";
    satir += o.etiket;
    ++eklenen;
  }
  if (eklenen == 0) satir.clear();
}

// Each axis flips on its own. With the mouse at x 1900, a box 200 wide and the edge at 1920, 1918
// + 200 passes the edge, so the box moves left to 1900 - 200 - 12 = 1688.
ImVec2 baglamIpucuKonumu(ImVec2 fare, ImVec2 boyut, ImVec2 alanSonu) {
  ImVec2 p(fare.x + 18.0f, fare.y + 20.0f);
  if (p.x + boyut.x > alanSonu.x) p.x = fare.x - boyut.x - 12.0f;
  if (p.y + boyut.y > alanSonu.y) p.y = fare.y - boyut.y - 12.0f;
  return p;
}

void baglamIpucuCiz(BaglamIpucu& d, const baglam::BaglamSonucu& c) {
  const double simdi = ImGui::GetTime();
  // Only a change of kind restarts the wait; going from one flat face to another keeps the hint up
  // with its new value.
  if (c.kategori != d.tur) {
    d.tur = c.kategori;
    d.baslangic = simdi;
  }
  if (d.tur == 0 || simdi - d.baslangic <= 0.3) return;
  baglamIpucuMetni(c, d.baslik, d.satir);
  d.cizilenKare = ImGui::GetFrameCount();

  ImFont* font = ImGui::GetFont();
  const ImVec2 bb = font->CalcTextSizeA(BASLIK_BOYU, FLT_MAX, 0.0f, d.baslik.c_str());
  const ImVec2 sb = d.satir.empty() ? ImVec2(0, 0) : font->CalcTextSizeA(SATIR_BOYU, FLT_MAX, 0.0f, d.satir.c_str());
  // The 18 and 12 are the text offsets of 9 and 6 on both sides, and 3 is the gap between the
  // lines. They must change together with the AddText positions below.
  const ImVec2 boyut(std::max(bb.x, sb.x) + 18.0f, 12.0f + bb.y + (d.satir.empty() ? 0.0f : sb.y + 3.0f));
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const ImVec2 fare = ImGui::GetIO().MousePos;
  const ImVec2 p = baglamIpucuKonumu(fare, boyut, ImVec2(vp->WorkPos.x + vp->WorkSize.x, vp->WorkPos.y + vp->WorkSize.y));

  const ui::Tema& t = ui::aktifTema();
  ImDrawList* l = ImGui::GetForegroundDrawList();
  const ImVec2 son(p.x + boyut.x, p.y + boyut.y);
  l->AddRectFilled(p, son, ui::renkAlfa(ui::renkKaristir(t.panel, t.arkaPlan, 0.15f), 0.95f), t.yuvarlaklik);
  l->AddRect(p, son, ui::renkAlfa(t.vurgu, 0.55f), t.yuvarlaklik, 0, 1.2f);
  l->AddText(font, BASLIK_BOYU, ImVec2(p.x + 9.0f, p.y + 6.0f), ui::renkAlfa(ui::renkKaristir(t.metin, t.vurgu, 0.2f), 1.0f),
             d.baslik.c_str());
  if (!d.satir.empty())
    l->AddText(font, SATIR_BOYU, ImVec2(p.x + 9.0f, p.y + 6.0f + bb.y + 3.0f), ui::renkAlfa(t.metinSoluk, 1.0f),
               d.satir.c_str());
}

}  // namespace zerka
