#pragma once
// Safe replacement of a file: the new bytes go to a temporary file beside it, reach the disk, and
// take the old file's place in one rename, so a reader or a crash sees the old file or the new one
// whole, never a mix.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zerka {

// Where a safe file replacement stopped.
// BaglantiReddedildi: a link on the way to the file belongs to another account (see baglantiHedefi).
// Dogrulanamadi: the new file did not read back; the old one was left as it was.
enum class DosyaDegistirmeSonucu {
  Tamam,
  Acilamadi,
  Yazilamadi,
  Adlandirilamadi,
  BaglantiReddedildi,
  Dogrulanamadi
};

// Reads a new file back before it replaces the old one: given a descriptor open on it (read with
// pread; its offset is the writer's), true when it reads back, otherwise false with the reason.
using GeriOkuma = std::function<bool(int fd, std::string& neden)>;

struct DosyaDegistirmeSecenekleri {
  // A symbolic link at the path: true replaces the file it names and the link stays (a person's
  // own links to documents and settings), and anything but a regular file found there (a device,
  // a FIFO, a folder) is left alone and the replacement fails; false replaces the link itself by
  // the new file (files a program keeps in folders that others may write, where a link could
  // point anywhere).
  bool baglantiyiIzle = true;
  // Permissions of the new file; negative keeps the old file's, or 0666 less the umask for a new one.
  int kip = -1;
};

// One replacement written in parts. The path is walked folder by folder without letting the kernel
// follow a link: a link on the way (a folder's, or the file's own when it is followed) is followed
// only when this user or root owns it; another account's stops the replacement and is named. The
// temporary file beside the file has a random name ("<name>.<process id>.<16 hex digits>.tmp")
// and is made new in the folder reached (O_EXCL|O_NOFOLLOW|O_CLOEXEC): a name that exists
// already, a planted link among them, is passed over for another. Temporary files that ended
// processes left beside the file are removed first. A replacement not finished with `bitir`
// removes its temporary file.
class DosyaDegistirici {
 public:
  // With `dogrula` the new file must read back before it takes the old one's place.
  explicit DosyaDegistirici(const std::string& yol, DosyaDegistirmeSecenekleri secenekler = {},
                            GeriOkuma dogrula = {});
  ~DosyaDegistirici();
  DosyaDegistirici(const DosyaDegistirici&) = delete;
  DosyaDegistirici& operator=(const DosyaDegistirici&) = delete;

  bool acik() const { return fd_ >= 0; }
  // The link that was not followed because another account owns it; empty otherwise.
  const std::string& reddedilenBaglanti() const { return reddedilenBaglanti_; }
  // What the result's text names besides the path: the refused link, or why the file did not
  // read back.
  const std::string& ayrinti() const;
  // Appends the bytes; false once any write has failed.
  bool yaz(std::string_view baytlar);
  // Flushes the file to disk, reads it back when asked, renames it over the file and flushes the
  // folder.
  DosyaDegistirmeSonucu bitir();

 private:
  GeriOkuma dogrula_;
  std::string reddedilenBaglanti_;
  std::string dogrulamaNedeni_;
  int klasor_ = -1;     // the folder that holds the file, reached by the walk
  std::string ad_;      // the file's name in it
  std::string gecici_;  // the temporary file's name in it
  int fd_ = -1;
  bool hata_ = false;
};

// The whole replacement in one call. With the default options the old file's permissions are
// kept and a link at `yol` stays a link whose target file is replaced. `ayrinti` gets what the
// result's text names besides the path (DosyaDegistirici::ayrinti).
DosyaDegistirmeSonucu dosyayiDegistirSonuclu(const std::string& yol, std::string_view icerik,
                                             DosyaDegistirmeSecenekleri secenekler = {},
                                             std::string* ayrinti = nullptr, GeriOkuma dogrula = {});
inline bool dosyayiDegistir(const std::string& yol, std::string_view icerik) {
  return dosyayiDegistirSonuclu(yol, icerik) == DosyaDegistirmeSonucu::Tamam;
}

// The person's text for a replacement that did not finish (empty for `Tamam`): the refused link
// by name, or the path and what failed (with why it did not read back).
std::string dosyaDegistirmeMetni(DosyaDegistirmeSonucu sonuc, const std::string& yol,
                                 const std::string& ayrinti);

// The one writer of every whole file the program makes (documents, exports, drawings, programs,
// pictures, settings): the replacement above with the link rule of documents (a link this user or
// root made is followed and stays, another account's is refused), the new file read back by
// `dogrula` when given. On failure `hata` gets the person's text.
bool guvenliYaz(const std::string& yol, std::string_view icerik, std::string* hata = nullptr,
                GeriOkuma dogrula = {});

// A folder of this process's own (mode 0700, a random name in the temporary folder) for a library
// that writes only to a path it opens itself: no other account can place anything in it. Removed
// with what is in it when the object goes.
class YazimKlasoru {
 public:
  YazimKlasoru();
  ~YazimKlasoru();
  YazimKlasoru(const YazimKlasoru&) = delete;
  YazimKlasoru& operator=(const YazimKlasoru&) = delete;
  bool hazir() const { return !yol_.empty(); }
  // The path of a file named `ad` in the folder.
  std::string dosya(const std::string& ad) const { return yol_ + "/" + ad; }

 private:
  std::string yol_;
};

// Carries the bytes of `kaynak` (a regular file of this program's own, as in a YazimKlasoru) to
// `yol` through `guvenliYaz`'s replacement, in parts.
bool dosyaTasi(const std::string& kaynak, const std::string& yol, std::string* hata = nullptr);

// The file a path names after following its symbolic links, the folders' on the way and the
// file's own (the path itself when the links go round or a folder is missing); a missing target
// is named all the same. A link is followed only when it belongs to this user or to root: at any
// other the answer is empty and the link is named in `reddedilen`.
std::string baglantiHedefi(const std::string& yol, std::string* reddedilen = nullptr);

// A temporary file name beside `yol` that no other process or thread is given and no one can
// guess: "<yol>.<process id>.<16 hex digits>.tmp". It is taken until `geciciBirak` is called.
std::string geciciAdAl(const std::string& yol);
void geciciBirak(const std::string& gecici);
// For tests: the random numbers of temporary names come from `kaynak` (empty: the system's
// random source again).
void geciciAdKaynagiAyarla(std::function<uint64_t()> kaynak);

// Removes the temporary files beside `yol` ("<yol>.<id>.tmp", "<yol>.<id>.<number>.tmp") of this
// user whose process is gone, and this process's own that are no longer taken. Names of any other
// form or owner are passed over without a further look.
void eskiGecicileriTemizle(const std::string& yol);
// The same, at most once per run for each path: what every replacement calls.
void eskiGecicileriBirKezTemizle(const std::string& yol);

// Opens a file for reading without ever waiting: a FIFO or device planted at a guessable name
// would stop a blocking open for good. Anything but a regular file is refused (-1); so is a link
// unless `baglantiyiIzle`. The descriptor is blocking again when it is handed back.
int duzenliDosyaAc(const std::string& yol, bool baglantiyiIzle = false);

// How a bounded read of a file by a fixed name ended.
enum class DuzenliOkuma { Tamam, Yok, DuzenliDegil, CokBuyuk, Okunamadi };

// Reads a whole file by a name others may reach: opened as `duzenliDosyaAc` does (a FIFO, device
// or folder is refused at once), and refused when it holds more than `enCok` bytes, judged before
// any byte is read.
DuzenliOkuma duzenliDosyaOku(const std::string& yol, size_t enCok, std::string& icerik,
                             bool baglantiyiIzle = false);

// Opens a file the program writes or appends to by a fixed name (logs, lists): never through a
// link, never waiting on a FIFO, and only a regular file of this user with one name (a hard link
// planted to another file is refused). Without `ekle` it is emptied once judged. -1 when refused.
int duzenliDosyaYazmayaAc(const std::string& yol, bool ekle, int kip = 0600);

// Flushes the folder that holds `yol`, so that a rename in it survives a power cut.
bool klasoruDiskeYaz(const std::string& yol);

}  // namespace zerka
