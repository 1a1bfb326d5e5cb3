#include "zerka/cekirdek/dosya_degistir.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <set>
#include <tuple>

#include "yol_yurume.h"

namespace zerka {

namespace {

// Temporary names this process has handed out and not yet released, and the tests' source of
// their random numbers.
std::mutex g_kilit;
std::set<std::string>& alinanlar() {
  static std::set<std::string> s;
  return s;
}
std::function<uint64_t()>& adKaynagi() {
  static std::function<uint64_t()> k;
  return k;
}

// How many names a new temporary file tries before it gives up: names that exist already are
// either planted or another writer's, and a fresh random name does not meet them again.
constexpr int EN_COK_DENEME = 16;

uint64_t rastgeleSayi() {
  {
    std::lock_guard<std::mutex> k(g_kilit);
    if (adKaynagi()) return adKaynagi()();
  }
  uint64_t n = 0;
  auto* p = reinterpret_cast<unsigned char*>(&n);
  size_t kalan = sizeof n;
  while (kalan > 0) {
    const ssize_t r = ::getrandom(p, kalan, 0);
    if (r < 0) {
      if (errno == EINTR) continue;
      // No random source: the clock still makes the name hard to guess ahead.
      return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             (uint64_t(::getpid()) << 32);
    }
    p += r;
    kalan -= static_cast<size_t>(r);
  }
  return n;
}

std::string klasorKismi(const std::string& yol) {
  const size_t ayrac = yol.find_last_of('/');
  if (ayrac == std::string::npos) return ".";
  return ayrac == 0 ? "/" : yol.substr(0, ayrac);
}

std::string adKismi(const std::string& yol) {
  const size_t ayrac = yol.find_last_of('/');
  return ayrac == std::string::npos ? yol : yol.substr(ayrac + 1);
}

// The process id of a temporary name "<ad>.<id>.tmp" or "<ad>.<id>.<number>.tmp" (the number in
// decimal or hex digits) beside the file named `ad`; 0 when the name is not one of those.
pid_t geciciSahibi(const std::string& dosya, const std::string& ad) {
  if (dosya.size() <= ad.size() + 5 || dosya.compare(0, ad.size(), ad) != 0 || dosya[ad.size()] != '.' ||
      dosya.compare(dosya.size() - 4, 4, ".tmp") != 0)
    return 0;
  const std::string orta = dosya.substr(ad.size() + 1, dosya.size() - ad.size() - 5);
  const size_t nokta = orta.find('.');
  const std::string id = orta.substr(0, nokta);
  const std::string sayi = nokta == std::string::npos ? std::string("0") : orta.substr(nokta + 1);
  auto rakamlar = [](const std::string& s, bool onaltilik) {
    if (s.empty() || s.size() > 19) return false;
    for (char c : s)
      if (!((c >= '0' && c <= '9') || (onaltilik && c >= 'a' && c <= 'f'))) return false;
    return true;
  };
  if (!rakamlar(id, false) || !rakamlar(sayi, true)) return 0;
  const unsigned long long p = std::strtoull(id.c_str(), nullptr, 10);
  return p == 0 || p > static_cast<unsigned long long>(INT_MAX) ? 0 : static_cast<pid_t>(p);
}

bool surecYasiyor(pid_t p) { return ::kill(p, 0) == 0 || errno == EPERM; }

}  // namespace

std::string baglantiHedefi(const std::string& yol, std::string* reddedilen) {
  if (reddedilen) reddedilen->clear();
  yol_yurume::YurunenYol y;
  switch (yol_yurume::yolYuru(yol, true, y)) {
    case yol_yurume::Yurume::Tamam:
      return y.dosyaYolu();
    case yol_yurume::Yurume::Reddedildi:
      if (reddedilen) *reddedilen = y.reddedilen;
      return {};
    default:
      return yol;
  }
}

std::string geciciAdAl(const std::string& yol) {
  for (;;) {
    const std::string ad = fmt::format("{}.{}.{:016x}.tmp", yol, ::getpid(), rastgeleSayi());
    std::lock_guard<std::mutex> k(g_kilit);
    if (alinanlar().insert(adKismi(ad)).second) return ad;
  }
}

void geciciAdKaynagiAyarla(std::function<uint64_t()> kaynak) {
  std::lock_guard<std::mutex> k(g_kilit);
  adKaynagi() = std::move(kaynak);
}

void geciciBirak(const std::string& gecici) {
  std::lock_guard<std::mutex> k(g_kilit);
  alinanlar().erase(adKismi(gecici));
}

namespace {

// The temporary files beside the file named `ad` in the open folder `klasor`, as
// `eskiGecicileriTemizle` says.
void klasordekiGecicileriTemizle(int klasor, const std::string& ad) {
  const int okunur = ::openat(klasor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (okunur < 0) return;
  DIR* d = ::fdopendir(okunur);
  if (!d) {
    ::close(okunur);
    return;
  }
  const pid_t ben = ::getpid();
  const uid_t kullanici = ::geteuid();
  while (const dirent* g = ::readdir(d)) {
    const std::string dosya = g->d_name;
    const pid_t sahip = geciciSahibi(dosya, ad);
    if (sahip == 0) continue;
    // Only plain files of this user: never a link or someone else's file, whose process is not
    // asked after either.
    struct stat st {};
    if (::fstatat(klasor, dosya.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != kullanici)
      continue;
    if (sahip == ben) {
      std::lock_guard<std::mutex> k(g_kilit);
      if (alinanlar().count(dosya) != 0) continue;
    } else if (surecYasiyor(sahip)) {
      continue;  // another instance writing now
    }
    ::unlinkat(klasor, dosya.c_str(), 0);
  }
  ::closedir(d);
}

// The same at most once per run for each file, known by its folder and name.
void klasordekiGecicileriBirKezTemizle(int klasor, const std::string& ad) {
  // A save's folder may hold thousands of names others planted: it is read once per run for each
  // file, not on every save.
  static std::mutex kilit;
  static std::set<std::tuple<dev_t, ino_t, std::string>> temizlenenler;
  struct stat st {};
  if (::fstat(klasor, &st) != 0) return;
  {
    std::lock_guard<std::mutex> k(kilit);
    if (!temizlenenler.insert({st.st_dev, st.st_ino, ad}).second) return;
  }
  klasordekiGecicileriTemizle(klasor, ad);
}

bool klasorDiskeYaz(int klasor) {
  const int fd = ::openat(klasor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool tamam = ::fsync(fd) == 0;
  ::close(fd);
  return tamam;
}

// The folder part of `yol` opened for its names, or -1.
int klasorunuAc(const std::string& yol) {
  return ::open(klasorKismi(yol).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

void eskiGecicileriTemizle(const std::string& yol) {
  const int k = klasorunuAc(yol);
  if (k < 0) return;
  klasordekiGecicileriTemizle(k, adKismi(yol));
  ::close(k);
}

void eskiGecicileriBirKezTemizle(const std::string& yol) {
  const int k = klasorunuAc(yol);
  if (k < 0) return;
  klasordekiGecicileriBirKezTemizle(k, adKismi(yol));
  ::close(k);
}

bool klasoruDiskeYaz(const std::string& yol) {
  const int k = klasorunuAc(yol);
  if (k < 0) return false;
  const bool tamam = klasorDiskeYaz(k);
  ::close(k);
  return tamam;
}

DosyaDegistirici::DosyaDegistirici(const std::string& yol, DosyaDegistirmeSecenekleri secenekler,
                                   GeriOkuma dogrula)
    : dogrula_(std::move(dogrula)) {
  // Folder by folder, no link followed unless this user or root made it.
  yol_yurume::YurunenYol y;
  yol_yurume::Yurume r = yol_yurume::yolYuru(yol, secenekler.baglantiyiIzle, y);
  // Links at the name that go round: the name itself is replaced, as a plain file.
  if (r == yol_yurume::Yurume::Dongu && secenekler.baglantiyiIzle) r = yol_yurume::yolYuru(yol, false, y);
  if (r == yol_yurume::Yurume::Reddedildi) reddedilenBaglanti_ = y.reddedilen;
  if (r != yol_yurume::Yurume::Tamam) return;
  ad_ = y.ad;
  klasor_ = y.birak();
  // A person's path names a file: a device, FIFO, socket or folder there (/dev/null chosen in a
  // dialog, or reached through a link) is never replaced by a renamed file.
  struct stat var {};
  const bool eskiVar = ::fstatat(klasor_, ad_.c_str(), &var, AT_SYMLINK_NOFOLLOW) == 0;
  if (secenekler.baglantiyiIzle && eskiVar && !S_ISREG(var.st_mode)) return;
  klasordekiGecicileriBirKezTemizle(klasor_, ad_);
  // The new file is always made new under its own name, never opened through a link or over a
  // file that is there already. Open for reading too: it is read back before it replaces the old.
  for (int deneme = 0; deneme < EN_COK_DENEME && fd_ < 0; ++deneme) {
    gecici_ = geciciAdAl(ad_);
    fd_ = ::openat(klasor_, gecici_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   secenekler.kip >= 0 ? secenekler.kip : 0666);
    if (fd_ >= 0) break;
    const int neden = errno;
    geciciBirak(gecici_);
    gecici_.clear();
    if (neden != EEXIST && neden != ELOOP) return;
  }
  if (fd_ < 0) return;
  if (secenekler.kip >= 0) {
    // The umask must not widen or narrow what the caller asked for.
    ::fchmod(fd_, static_cast<mode_t>(secenekler.kip) & 07777);
  } else if (eskiVar && S_ISREG(var.st_mode)) {
    ::fchmod(fd_, var.st_mode & 07777);
  }
}

DosyaDegistirici::~DosyaDegistirici() {
  if (fd_ >= 0) ::close(fd_);
  if (!gecici_.empty()) {
    ::unlinkat(klasor_, gecici_.c_str(), 0);
    geciciBirak(gecici_);
  }
  if (klasor_ >= 0) ::close(klasor_);
}

bool DosyaDegistirici::yaz(std::string_view baytlar) {
  const char* p = baytlar.data();
  size_t kalan = baytlar.size();
  while (!hata_ && fd_ >= 0 && kalan > 0) {
    const ssize_t n = ::write(fd_, p, kalan);
    if (n < 0) {
      if (errno == EINTR) continue;
      hata_ = true;
    } else {
      p += n;
      kalan -= static_cast<size_t>(n);
    }
  }
  return fd_ >= 0 && !hata_;
}

DosyaDegistirmeSonucu DosyaDegistirici::bitir() {
  if (fd_ < 0)
    return reddedilenBaglanti_.empty() ? DosyaDegistirmeSonucu::Acilamadi
                                       : DosyaDegistirmeSonucu::BaglantiReddedildi;
  if (!hata_ && ::fsync(fd_) != 0) hata_ = true;
  // What reached the disk is read back before it takes the old file's place: a file that does not
  // read back is never put there, and the old one stays.
  bool okundu = true;
  if (!hata_ && dogrula_) okundu = dogrula_(fd_, dogrulamaNedeni_);
  if (::close(fd_) != 0) hata_ = true;
  fd_ = -1;
  // The destructor removes the temporary file after a failure.
  if (hata_) return DosyaDegistirmeSonucu::Yazilamadi;
  if (!okundu) return DosyaDegistirmeSonucu::Dogrulanamadi;
  if (::renameat(klasor_, gecici_.c_str(), klasor_, ad_.c_str()) != 0)
    return DosyaDegistirmeSonucu::Adlandirilamadi;
  geciciBirak(gecici_);
  gecici_.clear();
  // The rename itself reaches the disk only with its folder.
  klasorDiskeYaz(klasor_);
  return DosyaDegistirmeSonucu::Tamam;
}

const std::string& DosyaDegistirici::ayrinti() const {
  return reddedilenBaglanti_.empty() ? dogrulamaNedeni_ : reddedilenBaglanti_;
}

DosyaDegistirmeSonucu dosyayiDegistirSonuclu(const std::string& yol, std::string_view icerik,
                                             DosyaDegistirmeSecenekleri secenekler, std::string* ayrinti,
                                             GeriOkuma dogrula) {
  DosyaDegistirici d(yol, secenekler, std::move(dogrula));
  DosyaDegistirmeSonucu s = DosyaDegistirmeSonucu::Yazilamadi;
  if (!d.acik()) {
    s = d.bitir();
  } else if (d.yaz(icerik)) {
    s = d.bitir();
  }
  if (ayrinti) *ayrinti = d.ayrinti();
  return s;
}

std::string dosyaDegistirmeMetni(DosyaDegistirmeSonucu sonuc, const std::string& yol,
                                 const std::string& ayrinti) {
  switch (sonuc) {
    case DosyaDegistirmeSonucu::Tamam:
      return {};
    case DosyaDegistirmeSonucu::BaglantiReddedildi:
      return "Başka bir hesabın bağlantısı izlenmedi, dosya yazılmadı: " + ayrinti;
    case DosyaDegistirmeSonucu::Dogrulanamadi:
      return "Yazılan dosya geri okunamadı, önceki dosya olduğu gibi duruyor: " + yol +
             (ayrinti.empty() ? std::string() : " (" + ayrinti + ")");
    case DosyaDegistirmeSonucu::Acilamadi:
      return "Dosya yazılamadı: " + yol;
    case DosyaDegistirmeSonucu::Yazilamadi:
      return "Dosya yazma hatası: " + yol;
    case DosyaDegistirmeSonucu::Adlandirilamadi:
      return "Dosya adlandırılamadı: " + yol;
  }
  return "Dosya yazılamadı: " + yol;
}

bool guvenliYaz(const std::string& yol, std::string_view icerik, std::string* hata, GeriOkuma dogrula) {
  std::string ayrinti;
  const DosyaDegistirmeSonucu r = dosyayiDegistirSonuclu(yol, icerik, {}, &ayrinti, std::move(dogrula));
  if (hata) *hata = dosyaDegistirmeMetni(r, yol, ayrinti);
  return r == DosyaDegistirmeSonucu::Tamam;
}

YazimKlasoru::YazimKlasoru() {
  const char* tmp = std::getenv("TMPDIR");
  std::string sablon = std::string(tmp && *tmp ? tmp : "/tmp") + "/zerka_yazim_XXXXXX";
  // mkdtemp makes the folder new, with mode 0700, under a name no one could guess.
  if (::mkdtemp(sablon.data()) != nullptr) yol_ = sablon;
}

YazimKlasoru::~YazimKlasoru() {
  if (yol_.empty()) return;
  if (DIR* d = ::opendir(yol_.c_str())) {
    while (const dirent* g = ::readdir(d)) {
      const std::string ad = g->d_name;
      if (ad != "." && ad != "..") ::unlink((yol_ + "/" + ad).c_str());
    }
    ::closedir(d);
  }
  ::rmdir(yol_.c_str());
}

bool dosyaTasi(const std::string& kaynak, const std::string& yol, std::string* hata) {
  const int fd = duzenliDosyaAc(kaynak);
  if (fd < 0) {
    if (hata) *hata = "Dosya yazılamadı: " + yol;
    return false;
  }
  DosyaDegistirici d(yol);
  bool okundu = true;
  char tampon[65536];
  while (d.acik()) {
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) okundu = false;
    if (n <= 0) break;
    if (!d.yaz(std::string_view(tampon, static_cast<size_t>(n)))) break;
  }
  ::close(fd);
  if (!okundu) {
    if (hata) *hata = "Dosya yazma hatası: " + yol;
    return false;  // the destructor removes the temporary file
  }
  const DosyaDegistirmeSonucu s = d.bitir();
  if (hata) *hata = dosyaDegistirmeMetni(s, yol, d.ayrinti());
  return s == DosyaDegistirmeSonucu::Tamam;
}

DuzenliOkuma duzenliDosyaOku(const std::string& yol, size_t enCok, std::string& icerik, bool baglantiyiIzle) {
  icerik.clear();
  const int fd = duzenliDosyaAc(yol, baglantiyiIzle);
  if (fd < 0) {
    if (errno == ENOENT) return DuzenliOkuma::Yok;
    return errno == EINVAL || errno == ELOOP ? DuzenliOkuma::DuzenliDegil : DuzenliOkuma::Okunamadi;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return DuzenliOkuma::Okunamadi;
  }
  if (static_cast<uint64_t>(st.st_size) > enCok) {
    ::close(fd);
    return DuzenliOkuma::CokBuyuk;
  }
  icerik.resize(static_cast<size_t>(st.st_size));
  size_t okunan = 0;
  DuzenliOkuma sonuc = DuzenliOkuma::Tamam;
  for (;;) {
    // One byte past the bound shows a file that grew since it was judged.
    if (okunan == icerik.size()) icerik.resize(std::min(enCok + 1, okunan + 4096));
    if (okunan == icerik.size()) {
      sonuc = DuzenliOkuma::CokBuyuk;
      break;
    }
    const ssize_t n = ::read(fd, icerik.data() + okunan, icerik.size() - okunan);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) sonuc = DuzenliOkuma::Okunamadi;
    if (n <= 0) break;
    okunan += static_cast<size_t>(n);
    if (okunan > enCok) {
      sonuc = DuzenliOkuma::CokBuyuk;
      break;
    }
  }
  ::close(fd);
  icerik.resize(sonuc == DuzenliOkuma::Tamam ? okunan : 0);
  return sonuc;
}

int duzenliDosyaYazmayaAc(const std::string& yol, bool ekle, int kip) {
  // No O_TRUNC here: nothing is emptied before it is judged. O_NONBLOCK: a FIFO with no reader
  // fails at once, and one with a reader is refused below.
  const int fd = ::open(
      yol.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (ekle ? O_APPEND : 0), kip);
  if (fd < 0) return -1;
  struct stat st {};
  const int bayraklar = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
      bayraklar < 0 || ::fcntl(fd, F_SETFL, bayraklar & ~O_NONBLOCK) != 0 ||
      (!ekle && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

int duzenliDosyaAc(const std::string& yol, bool baglantiyiIzle) {
  // Without O_NONBLOCK a FIFO planted at the name would stop the open until someone writes to it.
  const int fd = ::open(yol.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (baglantiyiIzle ? 0 : O_NOFOLLOW));
  if (fd < 0) return -1;
  struct stat st {};
  const int bayraklar = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || bayraklar < 0 ||
      ::fcntl(fd, F_SETFL, bayraklar & ~O_NONBLOCK) != 0) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

}  // namespace zerka
