#pragma once
// Saving the document to a container file and opening one again, as named background tasks; the
// scene changes only on the main thread when the task has finished.
#include <functional>
#include <string>

namespace zerka {

class Cekirdek;
struct UygulamaBaglam;

// Called once with the command's outcome: true when the file was written or the document applied,
// false when the dialog was cancelled, the command was refused or the task failed.
using KomutSonucu = std::function<void(bool)>;

// A task of that name is queued or running.
bool gorevSuruyor(Cekirdek& cekirdek, const std::string& ad);
// The file name without folder and last extension: "a/b.c/parca.yedek.zerkacad" gives "parca.yedek".
std::string uzantisizDosyaAdi(const std::string& yol);

// The window's title: the document's name ("Adsız" for a new one), "*" after it while there are
// unsaved changes, then the program's name.
std::string belgePencereBasligi(const std::string& belgeYolu, bool kaydedilmemis, const std::string& program);

// Empties the document for a document being opened: the sketch being edited is left, casting
// simulations, features, shape-design elements, CAM records and measurements removed, the scene
// cleared to its default content and the undo history dropped.
void belgeIceriginiTemizle(UygulamaBaglam& baglam);

// Open dialog, then `zerkaYol` with its answer.
void zerkaAcKomut(UygulamaBaglam& baglam, KomutSonucu sonuc = {});
// Opens the document file as the task "Belge Açılıyor", replacing the document's content once it
// is read (after asking when there are unsaved changes); nothing for an empty path.
void zerkaYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc = {});
// Saves to the document's own file when it has one; a new document asks where first
// (`zerkaFarkliKaydetKomut`).
void zerkaKaydetKomut(UygulamaBaglam& baglam, KomutSonucu sonuc = {});
// Save dialog, then the task "Belge Kaydediliyor"; nothing when cancelled.
void zerkaFarkliKaydetKomut(UygulamaBaglam& baglam, KomutSonucu sonuc = {});
// Saves to a known path (the dialog's answer).
void zerkaKaydetYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc = {});

}  // namespace zerka
