/*
 * Draws the floating toolbar each frame and turns typed values into points or edits.
 * sketchAraclariPaneliCiz first lowers both box flags, then draws one row by the current tool; a
 * tool row raises its own flag again, and after the window ends the buffers of a lowered flag are
 * emptied. The drawing row adds the completed points to the clicked ones and calls the cizimiIsle
 * hook, while the edit row applies its tool and solves it. Both work on the shared SketchDurumu,
 * which carries buffers, tool, points and selection between frames.
 */
#include "zerka/pencereler/eskiz/sketch_araclari_paneli.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "zerka/baglam/sketch_durumu.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/eskiz_islemi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/pencereler/eskiz/sketch_degerleri.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

namespace {

const ImVec4 GRI{0.55f, 0.58f, 0.66f, 1.0f};
// EnterReturnsTrue makes a field report the Enter key instead of each edit, so Enter can stand in
// for the apply button.
constexpr ImGuiInputTextFlags ALAN_BAYRAKLARI = ImGuiInputTextFlags_CharsDecimal |
                                                ImGuiInputTextFlags_AutoSelectAll |
                                                ImGuiInputTextFlags_EnterReturnsTrue;

// A field's visible label and the suffix of its ImGui id; suffixes must differ among the fields
// drawn together.
struct Alan {
  const char* etiket;
  const char* ek;
};

// The fields of a tool, in buffer order; none for a tool that takes no values.
std::vector<Alan> duzenAlanlari(const std::string& a) {
  // Position in the list is the buffer index that duzenlemeUygula reads: for "otele" dx is 0, dy 1
  // and the copy count 2. The length has to match duzenAlanSayisi.
  if (a == "fillet") return {{"R:", "sdR"}};
  if (a == "pah") return {{"Mesafe:", "sdM"}};
  if (a == "otele") return {{"dx:", "sdDx"}, {"dy:", "sdDy"}, {"Kopya:", "sdK"}};
  if (a == "dondur") return {{"Açı°:", "sdA"}, {"Kopya:", "sdK"}};
  if (a == "olcekle") return {{"Oran:", "sdO"}, {"Kopya:", "sdK"}};
  if (a == "ofset") return {{"Mesafe:", "sdOf"}};
  return {};
}

// Same rule for the drawing tools, read by index in cizimTamamla. No list is longer than two, and
// only the first two buffers are cleared afterwards.
std::vector<Alan> cizimAlanlari(const std::string& a) {
  if (a == "cizgi") return {{"L:", "sgL"}, {"A°:", "sgA"}};
  if (a == "dikdortgen" || a == "merkezliDikdortgen") return {{"En:", "sgEn"}, {"Boy:", "sgBoy"}};
  if (a == "daire" || a == "daire3" || a == "yay3" || a == "cokgen") return {{"R:", "sgR"}};
  if (a == "elips") return {{"a:", "sgA1"}, {"b:", "sgB1"}};
  if (a == "slot") return {{"L:", "sgSL"}, {"R:", "sgSR"}};
  return {};
}

void bildir(UygulamaBaglam& b, const std::string& metin) {
  if (b.mesajGoster) b.mesajGoster(metin);
}

// Draws the listed fields over their buffers and tells whether Enter was pressed in one. The limit
// of 4 is the size of the buffer block, and |= does not short-circuit, so the remaining fields are
// still drawn after an Enter.
bool alanlar(const std::vector<Alan>& liste, char (*tamponlar)[32]) {
  bool enter = false;
  for (size_t i = 0; i < liste.size() && i < 4; ++i)
    enter |= degerAlani(ALAN_BAYRAKLARI, liste[i].etiket, tamponlar[i], 32, liste[i].ek);
  return enter;
}

// The row has three states: ready for values shows the apply button, step 0 with a selection shows
// the button to go on, and otherwise a hint says what to pick.
void duzenSatiri(UygulamaBaglam& b, SketchDurumu& s, SketchNesnesi& sketch) {
  s.duzenKutusuAcik = true;
  ImGui::TextColored(GRI, "%s", s.arac.c_str());
  ImGui::SameLine(0.0f, 10.0f);
  if (s.arac == "ayna" || s.arac == "simetri") {
    if (ImGui::RadioButton("Kopyala", s.aynaKopya)) s.aynaKopya = true;
    ImGui::SameLine(0.0f, 6.0f);
    if (ImGui::RadioButton("Taşı", !s.aynaKopya)) s.aynaKopya = false;
    ImGui::SameLine(0.0f, 10.0f);
  }
  const std::vector<Alan> liste = duzenAlanlari(s.arac);
  const bool enter = alanlar(liste, s.degerMetinleri);
  bool uygula = false;
  if (duzenlemeHazir(s)) {
    // The button stands left of || so that it is drawn on the frame of an Enter too.
    uygula = ImGui::Button("Uygula") || enter;
  } else if (s.adim != 0 || s.seciliGeometriler.empty()) {
    const bool ayna = s.arac == "ayna" || s.arac == "simetri";
    if (s.adim == 0)
      ImGui::TextColored(GRI, "%s", ayna ? "(yansıtılacak eleman(lar)ı seç)" : "(önce eleman seç)");
    else if (ayna)
      ImGui::TextColored(GRI, "eksen çizgisini tıkla");
  } else if (ImGui::Button("Devam ▶") && b.duzenlemeAdimi) {
    b.duzenlemeAdimi();
  }
  if (!uygula) return;
  DuzenlemeSonucu r;
  // Solving follows only an applied edit. The result is captured by reference because it is needed
  // after the undo wrapper returns.
  auto uygulaVeCoz = [&](eskiz::EskizVeri& e) {
    r = duzenlemeUygula(s, e);
    if (r.uygulandi) e.coz();
  };
  if (b.cekirdek) {
    eskizDuzenle(*b.cekirdek, sketch.varlik(), "Sketch Düzenleme", uygulaVeCoz);  // one undo step
  } else {
    // Without a core there is no undo step to record, so the sketch is edited directly.
    uygulaVeCoz(sketch.eskiz());
  }
  if (!r.uygulandi) {
    // Nothing changed: the tool, the selection and the values stay for another try.
    bildir(b, r.mesaj);
    return;
  }
  // Success ends the tool: with the name empty, the next frame shows the grid row.
  for (auto& t : s.degerMetinleri) t[0] = '\0';
  s.seciliGeometriler.clear();
  s.adim = 0;
  s.arac.clear();
  bildir(b, "Düzenleme uygulandı");
}

void cizimSatiri(UygulamaBaglam& b, SketchDurumu& s, SketchNesnesi& sketch) {
  s.cizimKutusuAcik = true;
  ImGui::TextColored(GRI, "%s", s.arac.c_str());
  ImGui::SameLine(0.0f, 10.0f);
  if (s.arac == "cokgen") {
    ImGui::TextUnformatted("Kenar:");
    ImGui::SameLine(0.0f, 3.0f);
    ImGui::SetNextItemWidth(70.0f);
    // Clamped on each change, so a typed 50 becomes 20 and a 1 becomes 3.
    if (ImGui::InputInt("##sgKenar", &s.cokgenKenar, 1, 100))
      s.cokgenKenar = std::clamp(s.cokgenKenar, 3, 20);
    ImGui::SameLine(0.0f, 8.0f);
  }
  const std::vector<Alan> liste = cizimAlanlari(s.arac);
  const bool enter = alanlar(liste, s.cizimDegerleri);
  // The fields are drawn before this test, so values can be typed ahead of the first click.
  if (s.noktalar.empty()) {
    ImGui::TextColored(GRI, "(başlangıç için tıkla)");
    return;
  }
  if (!(ImGui::Button("Uygula") || enter)) return;
  // Snap type 0 counts as no cursor; empty fields then fall back on the last clicked point.
  const bool imlecVar = s.yakalama.tip != 0;
  const CizimTamamlama c = cizimTamamla(s, imlecVar, s.yakalama.x, s.yakalama.y);
  // The points are computed by now, so the fields are emptied whatever the outcome, unlike the
  // edit row, which keeps them after a refusal.
  s.cizimDegerleri[0][0] = s.cizimDegerleri[1][0] = '\0';
  if (c.hata) {
    bildir(b, c.hata);
    return;
  }
  // Happens for a three-point circle with one click or no radius, for example, or for a tool
  // without fields.
  if (c.noktalar.empty()) {
    bildir(b, "Bu araç için önce noktaları tıklayın");
    return;
  }
  // The hook receives only the sketch, so the points must be in the shared state before it is
  // called.
  for (const auto& p : c.noktalar) s.noktalar.push_back(p);
  if (b.cizimiIsle) b.cizimiIsle(sketch.eskiz());
}

void izgaraSatiri(SketchDurumu& s) {
  ImGui::TextColored(GRI, "Sketch Tools");
  ImGui::SameLine(0.0f, 10.0f);
  ImGui::Checkbox("Grid", &s.izgaraGoster);
  ImGui::SameLine(0.0f, 8.0f);
  ImGui::SetNextItemWidth(70.0f);
  ImGui::InputFloat("Aralık", &s.izgaraAraligi, 0.0f, 0.0f, "%.2f");
  ImGui::SameLine(0.0f, 8.0f);
  ImGui::Checkbox("Snap", &s.izgaraYakala);
  ImGui::SameLine(0.0f, 8.0f);
  ImGui::Checkbox("Yapı", &s.yapiKipi);
}

}  // namespace

// The trailing SameLine keeps whatever is drawn next in the same row.
bool degerAlani(ImGuiInputTextFlags bayraklar, const char* etiket, char* tampon, size_t boyut,
                const char* ek) {
  ImGui::TextUnformatted(etiket);
  ImGui::SameLine(0.0f, 3.0f);
  ImGui::SetNextItemWidth(70.0f);
  const std::string kimlik = std::string("##") + ek;
  const bool enter = ImGui::InputText(kimlik.c_str(), tampon, boyut, bayraklar);
  ImGui::SameLine(0.0f, 8.0f);
  return enter;
}

void sketchAraclariPaneliCiz(UygulamaBaglam& b) {
  if (!b.sketchDurumu) return;
  SketchDurumu& s = *b.sketchDurumu;
  s.cizimKutusuAcik = false;
  s.duzenKutusuAcik = false;
  SketchNesnesi* sketch = b.aktifSketch ? b.aktifSketch() : nullptr;
  const float x = b.gorunumX ? *b.gorunumX : 0.0f;
  const int32_t w = b.gorunumGenislik ? *b.gorunumGenislik : 0,
                h = b.gorunumYukseklik ? *b.gorunumYukseklik : 0;
  const bool sketcher = b.cekirdek && b.cekirdek->workbenchler().aktif() == "sketcher";
  // Shown over a laid-out 3D view; the view may start at the window's left edge.
  if (sketch && sketcher && w >= 120 && h >= 120 && x >= 0.0f) {
    // No place of its own: the shell opens it in free space of the view, clear of the tree.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 4.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(6.0f, 4.0f));
    ui::ustteTutPencereSinifi(true);
    // A collapsed window draws no row, so its flags stay down and the typed values are dropped
    // below. End is called either way.
    if (ImGui::Begin("Sketch Tools###sketchtools", nullptr,
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoFocusOnAppearing)) {
      if (ImGui::Button("⊾ Dik Bak") && b.sketcheBak) b.sketcheBak(s.duzenlenenSketch);
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("Kamerayı sketch düzlemine dik getir");
      ImGui::SameLine(0.0f, 10.0f);
      // A tool that the hook does not claim as an edit tool, or any tool when the hook is unset,
      // gets the drawing row.
      if (s.arac.empty())
        izgaraSatiri(s);
      else if (b.duzenlemeAraciMi && b.duzenlemeAraciMi(s.arac))
        duzenSatiri(b, s, *sketch);
      else
        cizimSatiri(b, s, *sketch);
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
  }
  // Values are forgotten as soon as their fields are gone.
  if (!s.cizimKutusuAcik) s.cizimDegerleri[0][0] = s.cizimDegerleri[1][0] = '\0';
  if (!s.duzenKutusuAcik)
    for (auto& t : s.degerMetinleri) t[0] = '\0';
}

}  // namespace zerka
