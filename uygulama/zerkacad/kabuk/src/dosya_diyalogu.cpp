/*
 * Shows a file dialog and a button question as ImGui modals, each answered through a callback. A
 * request only fills one of two function-local state objects, so one dialog and one question can
 * be pending at a time; dosyaDiyaloguCiz must then run in every frame to draw them and deliver the
 * answer. An empty path or a button index of -1 means cancelled. When a hook is installed, the
 * request is answered by it at once and nothing is drawn.
 */
#include "zerka/kabuk/dosya_diyalogu.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/ui/imgui_katman.h"

namespace zerka {

namespace fs = std::filesystem;

namespace {

// State of the one file dialog. It is kept between frames because ImGui redraws the window from it
// each time.
struct DiyalogDurumu {
  bool acik = false;
  // OpenPopup must run inside a frame, so a request only sets this and the next draw opens the
  // popup once.
  bool yeniAcildi = false;
  bool adaOdaklan = false;  // the name field takes the keyboard when the dialog appears
  DosyaSecimIstegi istek;
  FiltreliSecimSonucu sonuc;
  std::string klasor;
  // A fixed buffer, since InputText edits it in place; longer names are cut to 511 bytes.
  char ad[512] = {};
  // Index into istek.filtreler; the value one past the last filter selects "Tümü".
  int filtre = 0;
  std::string uzerineYazilacak;  // path awaiting the overwrite answer
  std::string hata;
};

DiyalogDurumu& durum() {
  static DiyalogDurumu d;
  return d;
}

// Folds ASCII letters only. The bytes of UTF-8 letters such as "Ç" pass unchanged, so the result
// does not depend on the locale.
std::string kucuk(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

constexpr const char* SON_KLASOR_ANAHTARI = "son_klasor";

// The last folder a file was chosen in (kept in the settings), else the home folder; never the
// working folder, which is the program's own when it is started from there.
std::string baslangicKlasoru() {
  // The error_code overloads make an unreadable folder count as unusable instead of throwing.
  std::error_code h;
  const std::string son = ayarOku(SON_KLASOR_ANAHTARI, "");
  if (!son.empty() && fs::is_directory(son, h)) return son;
  if (const char* ev = std::getenv("HOME"); ev && ev[0] == '/' && fs::is_directory(ev, h)) return ev;
  // Last resorts when neither folder is usable: the working folder, then the root.
  fs::path p = fs::current_path(h);
  if (h) p = "/";
  return p.string();
}

// Ends the dialog and hands the answer over; the callback may open another dialog.
void bitir(const std::string& yol) {
  // The callback is moved out and the state and keyboard hold are released before it runs. Doing
  // that afterwards would wipe a dialog which the callback had just opened. A cancel, with its
  // empty path, leaves the remembered folder alone.
  DiyalogDurumu& d = durum();
  if (!yol.empty()) sonKlasoruAyarla(yol);
  FiltreliSecimSonucu sonuc = std::move(d.sonuc);
  d.sonuc = nullptr;
  d.acik = false;
  d.uzerineYazilacak.clear();
  klavyeyiBeklet(false);
  if (sonuc) sonuc(yol, d.filtre);
}

// An empty extension list makes filtreyeUyar accept every name.
const DosyaFiltresi& tumu() {
  static const DosyaFiltresi t{"Tümü (*.*)", {}};
  return t;
}

// With one filter in the request, index 0 gives that filter and index 1 falls through to "Tümü".
const DosyaFiltresi& seciliFiltre() {
  DiyalogDurumu& d = durum();
  if (d.filtre >= 0 && d.filtre < static_cast<int>(d.istek.filtreler.size())) return d.istek.filtreler[d.filtre];
  return tumu();
}

// Acts on the typed or clicked name. Only an accepted path reaches bitir; an empty name, a folder,
// an error or an existing save target returns early and leaves the dialog open.
void onayla() {
  DiyalogDurumu& d = durum();
  d.hata.clear();
  std::string ad = d.ad;
  if (ad.empty()) return;
  // An absolute name replaces the shown folder; a relative one is joined to it.
  fs::path yol = fs::path(ad).is_absolute() ? fs::path(ad) : fs::path(d.klasor) / ad;
  std::error_code h;
  if (fs::is_directory(yol, h)) {
    // Resolves the dots: typing ".." in /a/b gives /a. Kept as /a/b/.., the parent button would
    // only strip the dots and return to /a/b.
    d.klasor = fs::weakly_canonical(yol, h).string();
    d.ad[0] = 0;
    return;
  }
  if (d.istek.kaydet) {
    // The extension is added before the checks, so the overwrite question is about the name that
    // will really be handed over.
    yol = kayitUzantisi(yol.string(), d.istek, d.filtre);
    if (!fs::is_directory(yol.parent_path(), h)) {
      d.hata = "Klasör yok: " + yol.parent_path().string();
      return;
    }
    if (fs::exists(yol, h)) {
      // The path is parked here, and dosyaDiyaloguCiz asks and finishes or drops it.
      d.uzerineYazilacak = yol.string();
      return;
    }
  } else if (!fs::is_regular_file(yol, h)) {
    d.hata = "Dosya yok: " + yol.string();
    return;
  }
  bitir(yol.string());
}

}  // namespace

std::function<std::string(const DosyaSecimIstegi&)>& dosyaSecimKancasi() {
  static std::function<std::string(const DosyaSecimIstegi&)> k;
  return k;
}

// The filter index reported to the callback when the hook above supplies the path.
int& dosyaSecimKancaFiltresi() {
  static int f = 0;
  return f;
}

// Compares the end of the name without regard to ASCII case: "Govde.STP" against "stp" becomes
// "govde.stp" and matches ".stp" from position 5. A name that is nothing but the extension is
// refused by the size test.
bool filtreyeUyar(const std::string& ad, const DosyaFiltresi& filtre) {
  if (filtre.uzantilar.empty()) return true;
  const std::string k = kucuk(ad);
  for (const std::string& u : filtre.uzantilar) {
    const std::string son = "." + kucuk(u);
    if (k.size() > son.size() && k.compare(k.size() - son.size(), son.size(), son) == 0) return true;
  }
  return false;
}

// The chosen filter's first extension is used only if the request asks for it and that filter has
// one. "Tümü" lies past the last index and so falls back to the default extension.
std::string kayitUzantisi(const std::string& ad, const DosyaSecimIstegi& istek, int filtre) {
  const bool filtreli = istek.filtreUzantisi && filtre >= 0 &&
                        filtre < static_cast<int>(istek.filtreler.size()) &&
                        !istek.filtreler[filtre].uzantilar.empty();
  return uzantiTamamla(ad, filtreli ? istek.filtreler[filtre].uzantilar.front() : istek.varsayilanUzanti);
}

// An extension already typed is kept even if it differs: with "step", "parca" becomes "parca.step"
// but "parca.v2" stays as it is.
std::string uzantiTamamla(const std::string& ad, const std::string& uzanti) {
  if (uzanti.empty()) return ad;
  const fs::path p(ad);
  if (p.has_extension()) return ad;
  return ad + "." + uzanti;
}

// Wraps the callback to drop the filter index, so both kinds of request share one path.
void dosyaSec(DosyaSecimIstegi istek, DosyaSecimSonucu sonuc) {
  dosyaSecFiltreli(std::move(istek), [sonuc = std::move(sonuc)](const std::string& yol, int) {
    if (sonuc) sonuc(yol);
  });
}

// The callback may run before this returns, when a hook is set or a dialog is already open, or
// later from a drawn frame. Callers must cope with both. A request made while a dialog is open is
// answered as cancelled and leaves the open one untouched.
void dosyaSecFiltreli(DosyaSecimIstegi istek, FiltreliSecimSonucu sonuc) {
  if (auto& kanca = dosyaSecimKancasi()) {
    const std::string yol = kanca(istek);
    if (sonuc) sonuc(yol, dosyaSecimKancaFiltresi());
    return;
  }
  DiyalogDurumu& d = durum();
  if (d.acik) {
    if (sonuc) sonuc(std::string(), 0);
    return;
  }
  d.acik = true;
  d.yeniAcildi = true;
  d.adaOdaklan = true;
  // What the person types before the name field takes the keyboard (a frame after it is drawn;
  // seconds on a busy machine) goes into the field, in order, not to the view's shortcuts.
  klavyeyiBeklet(true);
  d.istek = std::move(istek);
  d.sonuc = std::move(sonuc);
  d.klasor = baslangicKlasoru();
  d.ad[0] = 0;
  d.filtre = 0;
  d.hata.clear();
  d.uzerineYazilacak.clear();
}

bool dosyaDiyaloguAcik() { return durum().acik; }

// A bare or relative name is ignored, because its folder would mean something else when the
// program starts from another place.
void sonKlasoruAyarla(const std::string& dosyaYolu) {
  const std::string klasor = fs::path(dosyaYolu).parent_path().string();
  if (!klasor.empty() && fs::path(klasor).is_absolute()) ayarYaz(SON_KLASOR_ANAHTARI, klasor);
}

// Keeps its value after the dialog closes and is empty before the first one opens.
std::string dosyaDiyaloguKlasoru() { return durum().klasor; }

namespace {

// A dialog of one filter (then "Tümü"); the default extension is appended to a typed name when
// saving, and also when opening with `acarkenDe`.
void tekFiltreliSec(bool kaydet, const char* aciklama, std::vector<std::string> uzantilar,
                    const char* varsayilan, bool acarkenDe, DosyaSecimSonucu sonuc) {
  DosyaSecimIstegi i;
  i.kaydet = kaydet;
  i.filtreler = {{aciklama, std::move(uzantilar)}};
  if (kaydet || acarkenDe) i.varsayilanUzanti = varsayilan;
  dosyaSec(std::move(i), std::move(sonuc));
}

}  // namespace

void belgeDosyasiSec(bool kaydet, DosyaSecimSonucu sonuc) {
  tekFiltreliSec(kaydet, "ZerkaCAD Belgesi (*.zerkacad)", {"zerkacad"}, "zerkacad", true, std::move(sonuc));
}

// Listing accepts both spellings, while a name saved without an extension gets "step".
void stepDosyasiSec(bool kaydet, DosyaSecimSonucu sonuc) {
  tekFiltreliSec(kaydet, "STEP Dosyaları (*.step;*.stp)", {"step", "stp"}, "step", true, std::move(sonuc));
}

void aptDosyasiSec(bool kaydet, DosyaSecimSonucu sonuc) {
  tekFiltreliSec(kaydet, "APT / CL (*.ZerkaApt;*.apt)", {"ZerkaApt", "apt"}, "apt", false, std::move(sonuc));
}

namespace {

struct SoruDurumu {
  bool acik = false;
  bool yeniAcildi = false;
  std::string baslik, metin;
  std::vector<std::string> dugmeler;
  std::function<void(int)> cevap;
};

SoruDurumu& soru() {
  static SoruDurumu o;
  return o;
}

// Clears the state before calling back, so the answer may itself ask a new question.
void soruBitir(int secilen) {
  SoruDurumu& o = soru();
  std::function<void(int)> cevap = std::move(o.cevap);
  o.cevap = nullptr;
  o.acik = false;
  if (cevap) cevap(secilen);
}

void soruCiz() {
  SoruDurumu& o = soru();
  if (!o.acik) return;
  // ImGui takes the identity from the part after "###", so the title can vary and still match the
  // popup opened below.
  const std::string kimlik = o.baslik + "###onay_sorusu";
  if (o.yeniAcildi) {
    ImGui::OpenPopup("###onay_sorusu");
    o.yeniAcildi = false;
  }
  const ImVec2 ekran = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(ekran.x * 0.5f, ekran.y * 0.5f), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(std::min(460.0f, ekran.x * 0.9f), 0), ImGuiCond_Appearing);
  bool acikKalsin = true;
  // A question that is no longer shown is answered as cancelled; otherwise acik would stay set and
  // block later questions.
  if (!ImGui::BeginPopupModal(kimlik.c_str(), &acikKalsin, ImGuiWindowFlags_NoSavedSettings)) {
    soruBitir(-1);
    return;
  }
  ImGui::TextWrapped("%s", o.metin.c_str());
  ImGui::Spacing();
  // -2 means no answer yet, -1 a cancel, and 0 or more the index of the pressed button.
  int sonuc = -2;
  for (size_t i = 0; i < o.dugmeler.size(); ++i) {
    if (ImGui::Button(o.dugmeler[i].c_str())) sonuc = static_cast<int>(i);
    ImGui::SameLine();
  }
  // The cancel button is added here, so callers do not list one among their own.
  if (ImGui::Button("İptal") || !acikKalsin || ImGui::IsKeyPressed(ImGuiKey_Escape, false)) sonuc = -1;
  if (sonuc >= -1) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
  // The callback runs only after EndPopup, outside the popup's scope.
  if (sonuc >= -1) soruBitir(sonuc);
}

}  // namespace

std::function<int(const std::string&, const std::vector<std::string>&)>& soruKancasi() {
  static std::function<int(const std::string&, const std::vector<std::string>&)> k;
  return k;
}

// As with the file dialog, a hook answers at once, and a second question gets -1 while one is
// pending.
void soruSor(std::string baslik, std::string metin, std::vector<std::string> dugmeler,
             std::function<void(int)> cevap) {
  if (auto& kanca = soruKancasi()) {
    const int secilen = kanca(metin, dugmeler);
    if (cevap) cevap(secilen);
    return;
  }
  SoruDurumu& o = soru();
  if (o.acik) {
    if (cevap) cevap(-1);
    return;
  }
  o = {true, true, std::move(baslik), std::move(metin), std::move(dugmeler), std::move(cevap)};
}

bool soruAcik() { return soru().acik; }

void dosyaDiyaloguCiz() {
  soruCiz();
  DiyalogDurumu& d = durum();
  if (!d.acik) return;
  const char* baslik = d.istek.kaydet ? "Farklı Kaydet###dosya_diyalogu" : "Aç###dosya_diyalogu";
  if (d.yeniAcildi) {
    ImGui::OpenPopup("###dosya_diyalogu");
    d.yeniAcildi = false;
  }
  const ImVec2 ekran = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowSize(ImVec2(std::min(720.0f, ekran.x * 0.9f), std::min(480.0f, ekran.y * 0.8f)),
                           ImGuiCond_Appearing);
  ImGui::SetNextWindowPos(ImVec2(ekran.x * 0.5f, ekran.y * 0.5f), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  bool acikKalsin = true;
  if (!ImGui::BeginPopupModal(baslik, &acikKalsin, ImGuiWindowFlags_NoSavedSettings)) {
    // Closed by its title-bar cross or lost: a cancel.
    bitir(std::string());
    return;
  }
  std::error_code h;
  ImGui::TextUnformatted(d.klasor.c_str());
  ImGui::SameLine();
  if (ImGui::SmallButton("↑ Üst klasör")) {
    const fs::path ust = fs::path(d.klasor).parent_path();
    if (!ust.empty()) d.klasor = ust.string();
  }

  // Folders, then the files the filter takes, each sorted by name.
  std::vector<std::string> klasorler, dosyalar;
  // The folder is read again in each frame, so outside changes appear by themselves. An error ends
  // the loop and leaves a shorter or empty list.
  for (fs::directory_iterator it(d.klasor, fs::directory_options::skip_permission_denied, h), son; !h && it != son;
       it.increment(h)) {
    const std::string ad = it->path().filename().string();
    if (ad.empty() || ad[0] == '.') continue;
    // A separate error code, so that one entry which cannot be examined does not end the listing.
    std::error_code t;
    if (it->is_directory(t)) {
      klasorler.push_back(ad);
    } else if (filtreyeUyar(ad, seciliFiltre())) {
      dosyalar.push_back(ad);
    }
  }
  std::sort(klasorler.begin(), klasorler.end());
  std::sort(dosyalar.begin(), dosyalar.end());
  // Room below the list for the name row, the error line, the buttons and the overwrite question
  // with its own buttons, so none of them is cut off at the window's bottom.
  const ImGuiStyle& stil = ImGui::GetStyle();
  float altYukseklik = ImGui::GetFrameHeightWithSpacing() * 2 + 8;
  if (!d.hata.empty()) altYukseklik += ImGui::GetTextLineHeightWithSpacing();
  // From here on this local name hides the function soru().
  const std::string soru = d.uzerineYazilacak.empty()
                               ? std::string()
                               : "\"" + d.uzerineYazilacak + "\" zaten var. Üzerine yazılsın mı?";
  if (!soru.empty()) {
    const float genislik = ImGui::GetContentRegionAvail().x;
    altYukseklik += stil.ItemSpacing.y * 2 + 1.0f +
                    ImGui::CalcTextSize(soru.c_str(), nullptr, false, genislik).y +
                    ImGui::GetFrameHeightWithSpacing();
  }
  // A negative height makes the list fill the window except for that much at the bottom.
  ImGui::BeginChild("##liste", ImVec2(0, -altYukseklik), ImGuiChildFlags_Borders);
  std::string girilecek;
  for (const std::string& k : klasorler) {
    const std::string etiket = "📁 " + k;
    if (ImGui::Selectable(etiket.c_str(), false, ImGuiSelectableFlags_AllowDoubleClick) &&
        ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
      girilecek = k;
  }
  for (const std::string& f : dosyalar) {
    // A single click copies the name into the field, and a double click also confirms it.
    if (ImGui::Selectable(f.c_str(), f == d.ad, ImGuiSelectableFlags_AllowDoubleClick)) {
      std::snprintf(d.ad, sizeof(d.ad), "%s", f.c_str());
      if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) onayla();
    }
  }
  ImGui::EndChild();
  // Entered only after the list is complete; the next frame reads the new folder.
  if (!girilecek.empty()) d.klasor = (fs::path(d.klasor) / girilecek).string();

  ImGui::SetNextItemWidth(-200);
  if (d.adaOdaklan) {
    ImGui::SetKeyboardFocusHere();
    d.adaOdaklan = false;
  }
  const bool enter = ImGui::InputText("##dosya_adi", d.ad, sizeof(d.ad), ImGuiInputTextFlags_EnterReturnsTrue);
  // Ends the hold begun in dosyaSecFiltreli once the field can take the keys itself; bitir ends it
  // if the dialog closes sooner.
  if (ImGui::IsItemActive()) klavyeyiBeklet(false);
  ImGui::SameLine();
  ImGui::SetNextItemWidth(-1);
  // One extra row for "Tümü": with one filter there are two rows, and index 1 is "Tümü".
  const int filtreSayisi = static_cast<int>(d.istek.filtreler.size()) + 1;
  const char* onizleme = seciliFiltre().aciklama.c_str();
  if (ImGui::BeginCombo("##filtre", onizleme)) {
    for (int i = 0; i < filtreSayisi; ++i) {
      const DosyaFiltresi& f = i < filtreSayisi - 1 ? d.istek.filtreler[i] : tumu();
      if (ImGui::Selectable(f.aciklama.c_str(), i == d.filtre)) d.filtre = i;
    }
    ImGui::EndCombo();
  }
  if (!d.hata.empty()) ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", d.hata.c_str());
  if (ImGui::Button(d.istek.kaydet ? "Kaydet" : "Aç") || enter) onayla();
  ImGui::SameLine();
  const bool iptal = ImGui::Button("İptal") || !acikKalsin || ImGui::IsKeyPressed(ImGuiKey_Escape, false);

  // Overwrite question, inside the dialog.
  if (!d.uzerineYazilacak.empty()) {
    ImGui::Separator();
    ImGui::TextWrapped("%s", soru.c_str());
    if (ImGui::Button("Evet")) {
      // Copied because bitir takes a reference and clears this very string before passing the path
      // on.
      const std::string yol = d.uzerineYazilacak;
      ImGui::CloseCurrentPopup();
      ImGui::EndPopup();
      // The popup is closed and ended first, since this branch leaves without reaching the
      // EndPopup below.
      bitir(yol);
      return;
    }
    ImGui::SameLine();
    // Refusing drops only the parked path; the dialog stays open with the typed name.
    if (ImGui::Button("Hayır")) d.uzerineYazilacak.clear();
  }
  // Cancelled, or confirmed by `onayla` in this frame.
  if (iptal || !d.acik) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
  // If onayla has already finished the dialog in this frame, a cancel at the same moment must not
  // finish it again.
  if (iptal && d.acik) bitir(std::string());
}

}  // namespace zerka
