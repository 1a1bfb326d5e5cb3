#include "zerka/cekirdek/dosya_degistir.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <set>

namespace zerka {

namespace {

// Temporary names this process has handed out and not yet released.
std::mutex g_kilit;
std::set<std::string>& alinanlar() {
  static std::set<std::string> s;
  return s;
}
std::atomic<uint64_t> g_sayac{0};

std::string klasorKismi(const std::string& yol) {
  const size_t ayrac = yol.find_last_of('/');
  if (ayrac == std::string::npos) return ".";
  return ayrac == 0 ? "/" : yol.substr(0, ayrac);
}

std::string adKismi(const std::string& yol) {
  const size_t ayrac = yol.find_last_of('/');
  return ayrac == std::string::npos ? yol : yol.substr(ayrac + 1);
}

// The process id of a temporary name "<ad>.<id>.tmp" or "<ad>.<id>.<number>.tmp" beside the file
// named `ad`; 0 when the name is not one of those.
pid_t geciciSahibi(const std::string& dosya, const std::string& ad) {
  if (dosya.size() <= ad.size() + 5 || dosya.compare(0, ad.size(), ad) != 0 || dosya[ad.size()] != '.' ||
      dosya.compare(dosya.size() - 4, 4, ".tmp") != 0)
    return 0;
  const std::string orta = dosya.substr(ad.size() + 1, dosya.size() - ad.size() - 5);
  const size_t nokta = orta.find('.');
  const std::string id = orta.substr(0, nokta);
  const std::string sayi = nokta == std::string::npos ? std::string("0") : orta.substr(nokta + 1);
  auto rakamlar = [](const std::string& s) {
    if (s.empty() || s.size() > 19) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  if (!rakamlar(id) || !rakamlar(sayi)) return 0;
  const unsigned long long p = std::strtoull(id.c_str(), nullptr, 10);
  return p == 0 || p > static_cast<unsigned long long>(INT_MAX) ? 0 : static_cast<pid_t>(p);
}

bool surecYasiyor(pid_t p) { return ::kill(p, 0) == 0 || errno == EPERM; }

}  // namespace

std::string baglantiHedefi(const std::string& yol) {
  std::string simdiki = yol;
  // As many hops as the system allows before it reports a loop.
  for (int adim = 0; adim < 40; ++adim) {
    struct stat st {};
    if (::lstat(simdiki.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return simdiki;
    char hedef[PATH_MAX];
    const ssize_t n = ::readlink(simdiki.c_str(), hedef, sizeof hedef - 1);
    if (n <= 0) return simdiki;
    hedef[n] = '\0';
    if (hedef[0] == '/') {
      simdiki = hedef;
    } else {
      const size_t ayrac = simdiki.find_last_of('/');
      simdiki = ayrac == std::string::npos ? std::string(hedef) : simdiki.substr(0, ayrac + 1) + hedef;
    }
  }
  return yol;
}

std::string geciciAdAl(const std::string& yol) {
  const std::string ad = fmt::format("{}.{}.{}.tmp", yol, ::getpid(), g_sayac.fetch_add(1) + 1);
  std::lock_guard<std::mutex> k(g_kilit);
  alinanlar().insert(ad);
  return ad;
}

void geciciBirak(const std::string& gecici) {
  std::lock_guard<std::mutex> k(g_kilit);
  alinanlar().erase(gecici);
}

void eskiGecicileriTemizle(const std::string& yol) {
  const std::string klasor = klasorKismi(yol);
  const std::string ad = adKismi(yol);
  // The temporary names are the path with a suffix: the same folder part, written the same way.
  const std::string onEk = yol.substr(0, yol.size() - ad.size());
  DIR* d = ::opendir(klasor.c_str());
  if (!d) return;
  const pid_t ben = ::getpid();
  const uid_t kullanici = ::geteuid();
  while (const dirent* g = ::readdir(d)) {
    const std::string dosya = g->d_name;
    const pid_t sahip = geciciSahibi(dosya, ad);
    if (sahip == 0) continue;
    const std::string tam = onEk + dosya;
    if (sahip == ben) {
      std::lock_guard<std::mutex> k(g_kilit);
      if (alinanlar().count(tam) != 0) continue;
    } else if (surecYasiyor(sahip)) {
      continue;  // another instance writing now
    }
    // Only plain files of this user: never a link or someone else's file.
    struct stat st {};
    if (::lstat(tam.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != kullanici) continue;
    ::unlink(tam.c_str());
  }
  ::closedir(d);
}

bool klasoruDiskeYaz(const std::string& yol) {
  const int fd = ::open(klasorKismi(yol).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool tamam = ::fsync(fd) == 0;
  ::close(fd);
  return tamam;
}

DosyaDegistirmeSonucu dosyayiDegistirSonuclu(const std::string& yol, std::string_view icerik) {
  // Through a link the file it names is replaced; the link stays as it is.
  const std::string hedef = baglantiHedefi(yol);
  eskiGecicileriTemizle(hedef);
  const std::string gecici = geciciAdAl(hedef);
  struct Birak {
    const std::string& ad;
    ~Birak() { geciciBirak(ad); }
  } birak{gecici};

  const int fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return DosyaDegistirmeSonucu::Acilamadi;

  struct stat eski {};
  if (::stat(hedef.c_str(), &eski) == 0) ::fchmod(fd, eski.st_mode & 07777);

  bool tamam = true;
  const char* p = icerik.data();
  size_t kalan = icerik.size();
  while (tamam && kalan > 0) {
    const ssize_t n = ::write(fd, p, kalan);
    if (n < 0) {
      if (errno == EINTR) continue;
      tamam = false;
    } else {
      p += n;
      kalan -= static_cast<size_t>(n);
    }
  }
  if (tamam && ::fsync(fd) != 0) tamam = false;
  if (::close(fd) != 0) tamam = false;
  if (!tamam) {
    ::unlink(gecici.c_str());
    return DosyaDegistirmeSonucu::Yazilamadi;
  }
  if (::rename(gecici.c_str(), hedef.c_str()) != 0) {
    ::unlink(gecici.c_str());
    return DosyaDegistirmeSonucu::Adlandirilamadi;
  }
  // The rename itself reaches the disk only with its folder.
  klasoruDiskeYaz(hedef);
  return DosyaDegistirmeSonucu::Tamam;
}

}  // namespace zerka
