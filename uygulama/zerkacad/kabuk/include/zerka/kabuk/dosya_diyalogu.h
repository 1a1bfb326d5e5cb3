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
};

// Called once with the chosen UTF-8 path, or an empty one when the user cancelled.
using DosyaSecimSonucu = std::function<void(const std::string& yol)>;

// While set, every request is answered at once with what the hook returns (tests).
std::function<std::string(const DosyaSecimIstegi&)>& dosyaSecimKancasi();

// Shows the dialog (or asks the hook). A request made while the dialog is open is cancelled.
void dosyaSec(DosyaSecimIstegi istek, DosyaSecimSonucu sonuc);
bool dosyaDiyaloguAcik();
// Draws the open dialog; once per frame inside the UI frame.
void dosyaDiyaloguCiz();

// The document dialog: "ZerkaCAD Belgesi (*.zerkacad)", default extension "zerkacad".
void belgeDosyasiSec(bool kaydet, DosyaSecimSonucu sonuc);

// Whether the file name matches the filter (case-insensitive extension; an empty filter takes all).
bool filtreyeUyar(const std::string& ad, const DosyaFiltresi& filtre);
// The typed name with the default extension appended when it has none.
std::string uzantiTamamla(const std::string& ad, const std::string& uzanti);

}  // namespace zerka
