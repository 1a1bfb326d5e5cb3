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

// A task of that name is queued, running, or finished with its result not yet taken in.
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

// Runs `devam` once the document's unsaved changes are dealt with: at once when there are none,
// else after the question "Kaydedilmemiş Değişiklikler" (what happens next is `sonra`): "Kaydet"
// saves first (asking where for a new document) and goes on only once the file is written,
// "Kaydetme" goes on without saving, "İptal" leaves everything as it is.
void kaydedilmemisiSor(UygulamaBaglam& baglam, const std::string& sonra, std::function<void()> devam,
                       KomutSonucu vazgecildi = {});
// "Yeni Belge": after the unsaved-changes question, the window's document starts over empty,
// without a file ("Adsız").
void yeniBelgeKomut(UygulamaBaglam& baglam, KomutSonucu sonuc = {});

// Open dialog (every type the program opens), then `dosyaYol` with its answer.
void zerkaAcKomut(UygulamaBaglam& baglam, KomutSonucu sonuc = {});
// Opens the document file as the task "Belge Açılıyor", replacing the document's content once it
// is read (after asking when there are unsaved changes); nothing for an empty path.
void zerkaYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc = {});
// Opens a recovery copy (after asking when there are unsaved changes): the document's content
// becomes the copy's, under the document's own path `belgeYolu` (empty for a new one), and its
// changes stay unsaved until the person saves them.
void kurtarmaKopyasiniAc(UygulamaBaglam& baglam, const std::string& kopya, const std::string& belgeYolu,
                         KomutSonucu sonuc = {});
// Saves to the document's own file when it has one; a new document asks where first
// (`zerkaFarkliKaydetKomut`).
void zerkaKaydetKomut(UygulamaBaglam& baglam, KomutSonucu sonuc = {});
// Save dialog, then the task "Belge Kaydediliyor"; nothing when cancelled.
void zerkaFarkliKaydetKomut(UygulamaBaglam& baglam, KomutSonucu sonuc = {});
// Saves to a known path (the dialog's answer).
void zerkaKaydetYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc = {});

}  // namespace zerka
