#pragma once
// The file commands besides open and save: STEP import as a background task, export to STEP,
// STL, OBJ and IGES, APT/CL import and export, and opening any supported file by its extension
// (dropped files, the palette's recent files).
#include <cstddef>
#include <string>
#include <vector>

#include "zerka/cekirdek/dunya.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"

namespace zerka {

class Sahne;
struct UygulamaBaglam;
namespace geometri {
struct HazirDugum;
}

// STEP import: the dialog, then `stepYol`.
void stepIceAktarKomut(UygulamaBaglam& baglam);
// Imports the STEP file as the task "STEP İçe Aktar" (adding to the scene); nothing for an empty path.
void stepYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc = {});
// Adds the prepared tree under a new group named `ad` (icon "📦"): a group for every node with
// children ("Grup" without a name), a body node for every body. Gives the body nodes made.
size_t stepAgaciniEkle(Sahne& sahne, std::vector<geometri::HazirDugum>& kokler, const std::string& ad);

// Says in the status line, before the work starts, when one of the bodies is built on a feature
// whose last rebuild failed ("… bu feature'lar olmadan yapılıyor", with `is` naming the work);
// true when it said so.
bool yenidenKurulamayanUyar(UygulamaBaglam& baglam, const std::vector<VarlikId>& govdeler, const char* is);
// The same for the bodies an export takes: the selected ones, else the visible ones.
bool disaAktarmaUyarisi(UygulamaBaglam& baglam);

// Export of the selected bodies (every body when nothing is selected) after a save dialog.
void stepDisaAktarKomut(UygulamaBaglam& baglam);
void disaAktarKomut(UygulamaBaglam& baglam);
// The export path for the dialog's answer: a file name without an extension takes the one of the
// chosen filter (0 ".step", 1 ".stl", 2 ".obj", 3 ".iges", any other ".step"); dots in folder
// names do not count.
std::string disaAktarmaYolu(const std::string& yol, int filtre);

// APT/CL import: the dialog, then `aptYol`; the task "APT İçe Aktar" adds a CAM operation.
void aptIceAktarKomut(UygulamaBaglam& baglam);
void aptYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc = {});
// APT/CL export of the active operation, else of the active işlem.
void aptDisaAktarKomut(UygulamaBaglam& baglam);

// The extension of the path's last '.' to its end (folders included), lower-cased; "" without one.
std::string dosyaUzantisi(const std::string& yol);
// Whether `dosyaYol` opens the file: a document, a STEP or an APT/CL file by its extension.
bool acilabilirDosya(const std::string& yol);
// Opens the file by its extension: ".zerkacad" a document, ".step"/".stp" a STEP import,
// ".apt"/".zerkaapt"/".cl" an APT import; anything else is reported as unsupported.
void dosyaYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc = {});
// The open dialog's filters: every type the program opens, then each kind alone.
std::vector<DosyaFiltresi> acilabilirFiltreler();

// The items of the "Dosya" menu after "Farklı Kaydet (.zerkacad)...", and the unsaved-changes tracking
// of the context (changes since the last save or open).
void dosyaKomutlariniKur(UygulamaBaglam& baglam);

}  // namespace zerka
