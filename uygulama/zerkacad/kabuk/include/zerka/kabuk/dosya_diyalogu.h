#pragma once
// The file dialogs: one modal dialog of the program's own, drawn in the UI (folder list, file list
// with the filter, name field, overwrite question). A request is answered later, when the user
// confirms or cancels, through its callback; a test hook answers at once instead.
#include <functional>
#include <string>
#include <vector>

namespace zerka {

struct DosyaFiltresi {
  std::string aciklama;                // "ZerkaCAD Belgesi (*.zerkacad)"
  std::vector<std::string> uzantilar;  // "zerkacad"; empty for every file
};

struct DosyaSecimIstegi {
  bool kaydet = false;
  std::vector<DosyaFiltresi> filtreler;  // then always "Tümü (*.*)"
  std::string varsayilanUzanti;          // appended to a typed name without one; may be empty
  // When saving, a typed name without an extension gets the first extension of the filter shown
  // (the default extension under "Tümü") instead.
  bool filtreUzantisi = false;
};

// Called once with the chosen UTF-8 path, or an empty one when the user cancelled.
using DosyaSecimSonucu = std::function<void(const std::string& yol)>;
// The same, with the index of the filter shown when the user confirmed (the filters' count for
// "Tümü").
using FiltreliSecimSonucu = std::function<void(const std::string& yol, int filtre)>;

// While set, every request is answered at once with what the hook returns (tests), and with the
// filter index `dosyaSecimKancaFiltresi` holds.
std::function<std::string(const DosyaSecimIstegi&)>& dosyaSecimKancasi();
int& dosyaSecimKancaFiltresi();

// Shows the dialog (or asks the hook). A request made while the dialog is open is cancelled.
void dosyaSec(DosyaSecimIstegi istek, DosyaSecimSonucu sonuc);
void dosyaSecFiltreli(DosyaSecimIstegi istek, FiltreliSecimSonucu sonuc);
bool dosyaDiyaloguAcik();
// The dialog opens in the last folder a file was chosen in (kept in the settings as "son_klasor"),
// else in the home folder. A file opened or saved some other way (a dropped or recent file, the
// document's own) sets that folder too.
void sonKlasoruAyarla(const std::string& dosyaYolu);
// The folder the dialog shows (or showed last).
std::string dosyaDiyaloguKlasoru();
// Draws the open dialog; once per frame inside the UI frame.
void dosyaDiyaloguCiz();

// The document dialog: "ZerkaCAD Belgesi (*.zerkacad)", default extension "zerkacad".
void belgeDosyasiSec(bool kaydet, DosyaSecimSonucu sonuc);
// STEP files: "STEP Dosyaları (*.step;*.stp)", default extension "step".
void stepDosyasiSec(bool kaydet, DosyaSecimSonucu sonuc);
// APT/CL files: "APT / CL (*.ZerkaApt;*.apt)", default extension "apt" when saving.
void aptDosyasiSec(bool kaydet, DosyaSecimSonucu sonuc);

// A question in a modal window of its own ("baslik", the text, then one button per answer and
// "İptal"); the chosen button's index, or -1 for "İptal" (and Escape), comes once through `cevap`.
// While `soruKancasi` is set it answers at once instead (tests), given the text and the buttons.
void soruSor(std::string baslik, std::string metin, std::vector<std::string> dugmeler,
             std::function<void(int)> cevap);
std::function<int(const std::string& metin, const std::vector<std::string>& dugmeler)>& soruKancasi();
bool soruAcik();

// Whether the file name matches the filter (case-insensitive extension; an empty filter takes all).
bool filtreyeUyar(const std::string& ad, const DosyaFiltresi& filtre);
// The typed name with the default extension appended when it has none.
std::string uzantiTamamla(const std::string& ad, const std::string& uzanti);
// The path a save confirms for the typed name with filter `filtre` shown: the filter's first
// extension when the request asks for it, else the default one, appended to a name without one.
std::string kayitUzantisi(const std::string& ad, const DosyaSecimIstegi& istek, int filtre);

}  // namespace zerka
