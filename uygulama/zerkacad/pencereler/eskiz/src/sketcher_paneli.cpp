/*
 * Builds the Sketcher window each frame from the active sketch and the shared SketchDurumu.
 * sketcherPaneliCiz places the window and runs the section helpers from top to bottom: buttons
 * that start a tool or add a constraint call the context's hooks, while the options write the
 * state directly. The constraint list only notes what was asked while it is drawn and edits the
 * sketch afterwards through the core. Dimension values go in through olcuAlani and olcuUygula,
 * shown in degrees for angles but stored in radians.
 */
#include "zerka/pencereler/eskiz/sketcher_paneli.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "zerka/baglam/sketch_durumu.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/eskiz_islemi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/komut.h"
#include "zerka/parca/profil.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

namespace {

namespace gt = eskiz;

const ImVec4 GRI{0.55f, 0.58f, 0.66f, 1.0f};

// A button's text and its tool key. The key is compared with the current tool and handed to the
// hooks, so it must be spelled as the value fields and the edit code spell it.
struct AracDugmesi {
  const char* etiket;
  const char* ad;
};

constexpr AracDugmesi CIZIM_DUGMELERI[] = {
    {"╱ Çizgi", "cizgi"},   {"▭ Dikdörtgen", "dikdortgen"},
    {"◯ Daire", "daire"},   {"◎ Daire (3N)", "daire3"},
    {"⌒ Yay (3N)", "yay3"}, {"· Nokta", "nokta"},
    {"⬭ Elips", "elips"},   {"▬ Slot", "slot"},
    {"⬡ Çokgen", "cokgen"}, {"▢ Merkezli Dikdörtgen", "merkezliDikdortgen"},
};

// Laid out three to a row in this order, so the thirteenth stands alone in the last row.
constexpr AracDugmesi DUZEN_DUGMELERI[] = {
    {"✄ H.Kırp", "hizlikirp"}, {"✂ Kırp", "trim"},   {"⇥ Uzat", "uzat"},     {"⑂ Böl", "bol"},
    {"◯ Kapat", "kapat"},      {"⌒ Köşe", "fillet"}, {"◺ Pah", "pah"},       {"⇋ Ayna", "ayna"},
    {"↔ Simetri", "simetri"},  {"⤢ Ötele", "otele"}, {"↻ Döndür", "dondur"}, {"⤡ Ölçekle", "olcekle"},
    {"∥ Ofset", "ofset"},
};

struct KisitDugmesi {
  const char* etiket;
  gt::KisitTip tip;
};

// Drawn four to a row; the kind is what the kisitEkle hook receives.
constexpr KisitDugmesi KISIT_DUGMELERI[] = {
    {"H", gt::Yatay}, {"V", gt::Dikey},   {"⊥", gt::Dik},    {"∥", gt::Paralel},
    {"=", gt::Esit},  {"∘", gt::Cakisik}, {"↦", gt::Mesafe}, {"⌀", gt::Yaricap},
};

// The text goes through "%s", so a percent sign in it is not taken as a format.
void gri(const char* metin) { ImGui::TextColored(GRI, "%s", metin); }

void durumSatiri(const gt::EskizVeri& e) {
  // Red is the starting colour and remains for the states the switch does not name, among them a
  // conflict.
  ImVec4 renk{0.94f, 0.35f, 0.35f, 1.0f};
  switch (e.durum()) {
    case gt::TamBelirli:
      renk = {0.35f, 0.86f, 0.43f, 1.0f};
      break;
    case gt::AzBelirli:
      renk = {0.92f, 0.92f, 0.95f, 1.0f};
      break;
    case gt::AsiriBelirli:
      renk = {0.78f, 0.43f, 0.94f, 1.0f};
      break;
    default:
      break;
  }
  ImGui::TextColored(renk, "● %s", durumMetni(e).c_str());
  ImGui::SameLine();
  ImGui::TextColored(GRI, "· %zu geo · %zu kısıt", e.geometriSayisi(), e.kisitSayisi());
  switch (profilDurumu(e)) {
    case 0:
      gri("Profil: boş");
      break;
    case 1:
      ImGui::TextColored(ImVec4(0.94f, 0.7f, 0.3f, 1.0f), "⚠ Açık profil");
      break;
    default:
      ImGui::TextColored(ImVec4(0.35f, 0.86f, 0.55f, 1.0f), "✔ Kapalı profil");
      break;
  }
}

void cizimAraclari(UygulamaBaglam& b, SketchDurumu& s) {
  ImGui::Separator();
  gri("Çizim");
  for (const AracDugmesi& d : CIZIM_DUGMELERI) {
    // Kept in a constant because a click can change the current tool before the pop; testing the
    // tool again there could leave the colour stack unbalanced.
    const bool secili = s.arac == d.ad;
    if (secili) ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.13f, 0.5f, 0.85f, 1.0f));
    if (ImGui::Button(d.etiket, ImVec2(-FLT_MIN, 0))) {
      // Clicking the active tool switches it off; another tool is started by the hook, not by
      // setting the name here.
      if (secili)
        s.arac.clear();
      else if (b.cizimAraciSec)
        b.cizimAraciSec(d.ad);
    }
    if (secili) ImGui::PopStyleColor();
  }
  // A negative width leaves that much free on the right, here exactly the label and its gap.
  ImGui::SetNextItemWidth(-(ImGui::CalcTextSize("Çokgen kenar").x + ImGui::GetStyle().ItemInnerSpacing.x));
  if (ImGui::InputInt("Çokgen kenar", &s.cokgenKenar, 1, 100))
    s.cokgenKenar = std::clamp(s.cokgenKenar, 3, 20);
}

void duzenAraclari(UygulamaBaglam& b, SketchDurumu& s) {
  ImGui::Separator();
  gri("Düzenle");
  const float bosluk = ImGui::GetStyle().ItemSpacing.x;
  // Three columns share the width left by two gaps: 248 pixels with gaps of 8 give about 77 each.
  const float en = (ImGui::GetContentRegionAvail().x - 2.0f * bosluk) / 3.0f;
  int i = 0;
  for (const AracDugmesi& d : DUZEN_DUGMELERI) {
    if (i++ % 3 != 0) ImGui::SameLine();
    const bool secili = s.arac == d.ad;
    if (secili) ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.85f, 0.45f, 0.13f, 1.0f));
    if (ImGui::Button(d.etiket, ImVec2(en, 0))) {
      // Dropping an edit tool also resets its step and selection, so the next tool does not start
      // from them.
      if (secili) {
        s.arac.clear();
        s.adim = 0;
        s.seciliGeometriler.clear();
      } else if (b.duzenlemeAraciSec) {
        b.duzenlemeAraciSec(d.ad);
      }
    }
    if (secili) ImGui::PopStyleColor();
  }
}

// Picks the hint by tool and step. The order matters: tools that act on a click and the two corner
// tools are handled before the general step test, so their hint stays the same in every step.
void ipucuSatiri(UygulamaBaglam& b, const SketchDurumu& s) {
  ImGui::Separator();
  if (s.arac.empty()) return;
  const ImVec4 sari{1.0f, 0.78f, 0.28f, 1.0f}, mavi{0.31f, 0.86f, 1.0f, 1.0f};
  const std::string& a = s.arac;
  // Without the hook each tool counts as a drawing tool, as in the toolbar.
  if (!(b.duzenlemeAraciMi && b.duzenlemeAraciMi(a))) {
    ImGui::TextColored(sari, "3D'de düzleme tıkla (Sağ/Esc iptal)");
  } else if (a == "trim" || a == "uzat" || a == "kapat" || a == "bol" || a == "hizlikirp") {
    ImGui::TextColored(mavi, "Geometriye tıkla · Sağ/Esc iptal");
  } else if (a == "fillet" || a == "pah") {
    // The count is the raw selection and can pass 2, though the edit uses just the first two.
    ImGui::TextColored(mavi, "%zu/2 çizgi seçildi · sonra değer gir", s.seciliGeometriler.size());
  } else if (s.adim != 0) {
    ImGui::TextColored(sari, "%s",
                       a == "ayna" || a == "simetri" ? "Eksen çizgisini seç" : "Referans tıkla / değer gir");
  } else {
    ImGui::TextColored(mavi, "%zu eleman · Enter → eksen/referans", s.seciliGeometriler.size());
  }
}

void secenekler(SketchDurumu& s) {
  ImGui::Separator();
  gri("Sketch Araçları");
  ImGui::Checkbox("Izgara", &s.izgaraGoster);
  ImGui::SameLine();
  ImGui::SetNextItemWidth(70.0f);
  ImGui::InputFloat("##gridAralik", &s.izgaraAraligi, 0.0f, 0.0f, "%.2f");
  // The negated test also catches NaN; 0 or -5 becomes 0.01, so the grid spacing stays positive.
  if (!(s.izgaraAraligi >= 0.01f)) s.izgaraAraligi = 0.01f;
  ImGui::Checkbox("Noktaya Snap (izgara)", &s.izgaraYakala);
  ImGui::Checkbox("Yapı (construction)", &s.yapiKipi);
  if (s.yapiKipi) ImGui::TextColored(ImVec4(0.55f, 0.58f, 0.68f, 1.0f), "  ⋯ yapı geometrisi (gri kesikli)");
  ImGui::Checkbox("Oto Geometrik Kısıt", &s.otoGeometrikKisit);
  ImGui::Checkbox("Oto Boyutsal Kısıt", &s.otoBoyutsalKisit);
}

void kisitDugmeleri(UygulamaBaglam& b, const SketchDurumu& s) {
  ImGui::Separator();
  // Elements and single points are counted together.
  ImGui::TextColored(GRI, "Kısıt · %zu seçili", s.seciliGeometriler.size() + s.seciliNoktalar.size());
  int i = 0;
  for (const KisitDugmesi& k : KISIT_DUGMELERI) {
    if (i++ % 4 != 0) ImGui::SameLine();
    // The button is tested before the hook, so it is drawn even when no hook is set.
    if (ImGui::Button(k.etiket, ImVec2(54.0f, 0)) && b.kisitEkle) b.kisitEkle(k.tip);
  }
  if (ImGui::Button("⊢ Oto Ölçü", ImVec2(-FLT_MIN, 0)) && b.otoOlcu) b.otoOlcu();
}

// Draws a row for each constraint: a coloured name and, for dimensions, the value and the switch
// between driving and reference. Clicks and typed values are stored in locals and applied after
// the loop.
void kisitListesi(UygulamaBaglam& b, SketchNesnesi& sketch) {
  gt::EskizVeri& e = sketch.eskiz();
  ImGui::Separator();
  if (e.kisitSayisi() == 0) return;
  gri("Kısıtlar");
  // 0 stands for no request, here and in olcu below.
  uint32_t degisen = 0;
  bool yeniSurucu = false;
  uint32_t olcu = 0;
  double yeniDeger = 0.0;
  // The constraints the last solve blames for a conflict or redundancy are shown in red.
  static const std::vector<uint32_t> hicbiri;
  // Blamed constraints are read in these two states only; in the others the empty list leaves no
  // row red.
  const std::vector<uint32_t>& sorunlu =
      e.durum() == gt::Celiskili || e.durum() == gt::AsiriBelirli ? e.sonSonuc().sorunluKisitlar : hicbiri;
  // Newly blamed constraints are scrolled into sight (the first of them), for a few frames while
  // the list settles.
  static std::vector<uint32_t> gosterilenSorunlu;
  static int kaydirilacakKare = 0;
  // A changed blame list restarts the count at three frames, and one that became empty stops it.
  if (sorunlu != gosterilenSorunlu) kaydirilacakKare = sorunlu.empty() ? 0 : 3;
  gosterilenSorunlu = sorunlu;
  if (ImGui::BeginChild("##kisitListe", ImVec2(-FLT_MIN, 108.0f), ImGuiChildFlags_Borders)) {
    for (const gt::EskizKisit& k : e.kisitlar()) {
      // Rows reuse the same widget labels, so the constraint's id keeps their ImGui ids apart.
      ImGui::PushID(static_cast<int>(k.id));
      const bool surucu = k.surucu != 0;
      const bool kotu = std::find(sorunlu.begin(), sorunlu.end(), k.id) != sorunlu.end();
      // Row start and width are taken before anything is drawn in the row, because the space left
      // shrinks with each item; the field and the button are aligned to the right edge from them.
      const float satirBasi = ImGui::GetCursorPosX();
      const float genislik = ImGui::GetContentRegionAvail().x;
      // Blame outranks the kind: a blamed row is red whether it is driving or reference.
      const ImVec4 renk = kotu     ? ImVec4(0.94f, 0.35f, 0.35f, 1.0f)
                          : surucu ? ImVec4(0.35f, 0.86f, 0.55f, 1.0f)
                                   : ImVec4(0.47f, 0.78f, 0.92f, 1.0f);
      ImGui::TextColored(renk, "%s %s", kotu ? "⚠" : (surucu ? "●" : "○"), gt::kisitAdi(k.tip));
      if (kotu && k.id == sorunlu.front() && kaydirilacakKare > 0) ImGui::SetScrollHereY(0.5f);
      if (boyutsalMi(k.tip)) {
        ImGui::SameLine();
        if (surucu) {
          // A driving dimension's value is typed here; Enter sets it and the sketch follows.
          const float alan = satirBasi + genislik - 46.0f - ImGui::GetCursorPosX();
          double v = 0.0;
          // The field ends 46 pixels before the right edge and the button starts at 42, leaving a
          // gap of 4. A long name can shrink the field to no less than 40.
          const int sonuc = olcuAlani("##deger", k.tip, k.deger, std::max(40.0f, alan), false, v);
          if (sonuc > 0) {
            olcu = k.id;
            yeniDeger = v;
          } else if (sonuc < 0 && b.mesajGoster) {
            b.mesajGoster("Ölçü için bir sayı girin");
          }
        } else {
          ImGui::TextColored(GRI, k.tip == gt::Aci ? "= %.2f°" : "= %.2f", olcuGosterimi(k.tip, k.deger));
        }
        ImGui::SameLine(satirBasi + genislik - 42.0f);
        if (ImGui::SmallButton(surucu ? "SÜR" : "REF")) {
          degisen = k.id;
          yeniSurucu = !surucu;
        }
      }
      ImGui::PopID();
    }
  }
  // EndChild is called even when BeginChild returned false, as ImGui requires.
  ImGui::EndChild();
  // Counted outside the child, so it also runs out while the list is clipped and draws no rows.
  if (kaydirilacakKare > 0) --kaydirilacakKare;
  // The table is changed once the walk over it is done, each change one undo step.
  if (degisen != 0 && b.cekirdek) {
    // The switch and the solve are in one edit, so a single undo takes both back.
    eskizDuzenle(*b.cekirdek, sketch.varlik(), "Sketch Sürücü/Referans", [&](gt::EskizVeri& v) {
      v.kisitSurucuAyarla(degisen, yeniSurucu);
      v.coz();
    });
  }
  if (olcu != 0 && b.cekirdek) olcuUygula(b, sketch, olcu, yeniDeger);
  gri("Sürücü(●)/Referans(○) · SÜR/REF ile değiştir");
  ImGui::Separator();
}

void cikisDugmesi(UygulamaBaglam& b) {
  if (!ImGui::Button("✔ Sketch'ten Çık", ImVec2(-FLT_MIN, 0)) || !b.cekirdek) return;
  // The command is found by its group and label, so both texts must match the menu entry exactly;
  // without a match the click does nothing.
  for (const MenuOge& o : b.cekirdek->menuListesi().ogeler()) {
    if (o.grup == "Sketch" && o.etiket == "Sketch'ten Çık") {
      const MenuOge kopya = o;  // the command may change the list
      komutCalistir(*b.cekirdek, kopya, "sketch");
      return;
    }
  }
}

}  // namespace

// A state without a case of its own reads as not converged.
std::string durumMetni(const gt::EskizVeri& e) {
  switch (e.durum()) {
    case gt::TamBelirli:
      return "Tam belirli";
    case gt::AzBelirli:
      return "Az belirli (" + std::to_string(e.dof()) + " DOF)";
    case gt::AsiriBelirli:
      return "Aşırı belirli";
    case gt::Celiskili:
      return "Çelişkili";
    default:
      return "Yakınsamadı";
  }
}

// Relies on the enum's order: the dimensional kinds must stay contiguous from Mesafe to Aci, or a
// new one is missed here.
bool boyutsalMi(uint32_t tip) { return tip >= gt::Mesafe && tip <= gt::Aci; }

// The text is rebuilt from the stored value each frame. Typing survives this because ImGui keeps
// its own copy while the field is active; leaving the field without Enter brings the stored value
// back.
int olcuAlani(const char* kimlik, uint32_t tip, double deger, float genislik, bool odakla, double& yeni) {
  char tampon[32];
  std::snprintf(tampon, sizeof tampon, "%.2f", olcuGosterimi(tip, deger));
  ImGui::SetNextItemWidth(genislik);
  // Must come before the field, as the focus goes to the next widget.
  if (odakla) ImGui::SetKeyboardFocusHere();
  const ImGuiInputTextFlags bayrak = ImGuiInputTextFlags_EnterReturnsTrue |
                                     ImGuiInputTextFlags_AutoSelectAll | ImGuiInputTextFlags_CharsDecimal;
  if (!ImGui::InputText(kimlik, tampon, sizeof tampon, bayrak)) return 0;
  const char* bas = tampon;
  while (*bas == ' ') ++bas;
  if (*bas == '+') ++bas;
  double v = 0.0;
  const auto [son, hata] = std::from_chars(bas, tampon + std::strlen(tampon), v);
  // A lone "-" gives -1, while "+12.5" passes because the plus was skipped.
  if (hata != std::errc() || son == bas) return -1;
  // Written only on success; a typed 90 for an angle is stored as about 1.5708.
  yeni = olcuSaklamasi(tip, v);
  return 1;
}

// An angle of PI/2 shows as 90, whereas a distance of 25 stays 25. olcuSaklamasi is the inverse,
// and the two must change together.
double olcuGosterimi(uint32_t tip, double deger) {
  return tip == gt::Aci ? deger * 180.0 / std::numbers::pi : deger;
}

double olcuSaklamasi(uint32_t tip, double deger) {
  return tip == gt::Aci ? deger * std::numbers::pi / 180.0 : deger;
}

// Needs a core for the undo step and returns false without a message if there is none.
bool olcuUygula(UygulamaBaglam& b, SketchNesnesi& sketch, uint32_t kisit, double deger) {
  if (!b.cekirdek) return false;
  auto mesaj = [&b](std::string m) {
    if (b.mesajGoster) b.mesajGoster(std::move(m));
  };
  try {
    // A refused value arrives as invalid_argument and its text is shown as the reason.
    eskizOlcuAyarla(*b.cekirdek, sketch.varlik(), kisit, deger);
  } catch (const std::invalid_argument& h) {
    mesaj(h.what());
    return false;
  }
  // Read after the edit, so the status below belongs to the new solve.
  const gt::EskizVeri& e = sketch.eskiz();
  // The constraints to blame, when the solve names them.
  std::string kim;
  if (e.durum() == gt::Celiskili || e.durum() == gt::AsiriBelirli)
    if (const std::string t = gt::sorunluKisitlarTanimi(e); !t.empty()) kim = " (" + t + ")";
  // An over-determined sketch is not treated as a failure: it falls to the last branch, which
  // reports the value as applied and names the constraints to blame.
  if (e.durum() == gt::Celiskili)
    mesaj("Ölçü uygulanamadı: " + durumMetni(e) + kim + " — geometri yerinde kaldı");
  else if (e.durum() == gt::Yakinsamadi)
    mesaj("Ölçü uygulanamadı: " + durumMetni(e));
  else
    mesaj("Ölçü uygulandı · " + durumMetni(e) + kim);
  // True means the value was accepted, even if the solve then conflicted or did not converge; only
  // the message tells these apart.
  return true;
}

int profilDurumu(const gt::EskizVeri& e) {
  // Tested first so that an empty sketch reads as empty, not as an open profile.
  if (e.geometriSayisi() == 0) return 0;
  return parca::kapaliProfilVar(e) ? 2 : 1;
}

// Draws nothing while the panel is closed. The size, position and class calls before Begin apply
// to the next window, so no other window may be begun between them.
void sketcherPaneliCiz(UygulamaBaglam& b) {
  if (!b.sketchDurumu || !b.sketchDurumu->sketcherAcik) return;
  SketchDurumu& s = *b.sketchDurumu;
  const ImGuiIO& io = ImGui::GetIO();
  // 264 pixels wide; a zero height fits the content every frame.
  ImGui::SetNextWindowSize(ImVec2(264.0f, 0.0f), ImGuiCond_Always);
  // From where it stands down to the bottom of the work area (above the ribbon and the status bar)
  // at most: the rest scrolls, so the list and the exit stay in sight.
  constexpr float UST = 92.0f;
  float alt = io.DisplaySize.y;
  // Elements 1 and 3 of the work area are used as its top and height; without a work area, or with
  // a height of 0, the bottom of the display is the limit.
  if (b.calismaAlani && b.calismaAlani[3] > 0.0f) alt = b.calismaAlani[1] + b.calismaAlani[3];
  const ImGuiWindow* pencere = ImGui::FindWindowByName("Sketcher");
  // Uses the window's position if it was shown in the last frame, else the opening height of 92.
  const float ust = pencere && pencere->WasActive ? pencere->Pos.y : UST;
  // Width is fixed at 264. With the bottom at 1000 and the top at 92, the height may reach 908;
  // near the bottom edge at least 120 remain allowed.
  ImGui::SetNextWindowSizeConstraints(ImVec2(264.0f, 0.0f), ImVec2(264.0f, std::max(120.0f, alt - ust)));
  // Opens 20 pixels from the right edge (284 less the width of 264), and only on first use, so a
  // moved window stays where it was put.
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 284.0f, UST), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.96f);
  ui::ustteTutPencereSinifi(s.sketcherUstte);
  // The close button clears sketcherAcik through this pointer, and the next frame then returns
  // early.
  const bool acik = ImGui::Begin("Sketcher", &s.sketcherAcik);
  if (acik) {
    ui::ustteTutDugmesi("sketch", &s.sketcherUstte);
    SketchNesnesi* sketch = b.aktifSketch ? b.aktifSketch() : nullptr;
    // Without an active sketch the window stays open and tells how to make one.
    if (!sketch) {
      gri("Aktif sketch yok.");
      ImGui::PushTextWrapPos(250.0f);
      ImGui::TextWrapped(
          "Part workbench'te bir düzlem veya katının düz yüzeyini seçip 'Sketch Oluştur' komutunu "
          "çalıştırın.");
      ImGui::PopTextWrapPos();
    } else {
      gt::EskizVeri& e = sketch->eskiz();
      ImGui::Text("☐ %s", sketch->ad().c_str());
      durumSatiri(e);
      cizimAraclari(b, s);
      duzenAraclari(b, s);
      ipucuSatiri(b, s);
      secenekler(s);
      kisitDugmeleri(b, s);
      kisitListesi(b, *sketch);
      // Comes last because the exit command may end the editing, and nothing after it touches the
      // sketch.
      cikisDugmesi(b);
    }
  }
  // Called for a collapsed window too, since each Begin needs its End.
  ImGui::End();
}

}  // namespace zerka
