#include "zerka/kopru/surec_listesi.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/yol.h"

namespace zerka::kopru {

const char* surecDurumuAdi(uint32_t durum) {
  switch (durum) {
    case 1:
      return "Meşgul";
    case 2:
      return "Yanıtsız";
    default:
      return "Aktif";
  }
}

std::string calismaKlasoru() {
  std::string klasor;
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && xdg[0] == '/') {
    klasor = std::string(xdg) + "/zerkacad";
  } else {
    // Never a fixed name in a shared folder, where another account could make it first: a folder
    // under this user's state folder, its missing parents made 0700.
    const std::string durum = kullaniciDurumKlasoru();
    if (durum.empty()) {
      gunlukUyari("surec kopru: calisma klasoru bilinmiyor");
      return {};
    }
    for (size_t i = 1; i < durum.size(); ++i)
      if (durum[i] == '/') ::mkdir(durum.substr(0, i).c_str(), 0700);
    klasor = durum + "calisma";
  }
  if (::mkdir(klasor.c_str(), 0700) == 0) {
    // The mode given to mkdir is masked by the umask; make sure it is exactly 0700.
    ::chmod(klasor.c_str(), 0700);
  } else if (errno != EEXIST) {
    gunlukUyari("surec kopru: calisma klasoru olusturulamadi: {}", klasor);
    return {};
  }
  // A folder we did not make (another user's, or a link to somewhere else) or one others can
  // write is never used.
  struct stat st {};
  if (::lstat(klasor.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    gunlukUyari("surec kopru: calisma klasoru bize ait degil: {}", klasor);
    return {};
  }
  return klasor;
}

std::string listeDosyasiYolu() {
  const std::string k = calismaKlasoru();
  return k.empty() ? std::string() : k + "/zerkacad_surecler.txt";
}

std::string listeKilidiYolu() {
  const std::string k = calismaKlasoru();
  return k.empty() ? std::string() : k + "/zerkacad_surec_kilit";
}

std::string listeDosyasiOku() {
  const std::string yol = listeDosyasiYolu();
  if (yol.empty()) return {};
  // A shared folder: never waits on a FIFO planted at the name, and a list larger than any this
  // program writes is not read.
  std::string metin;
  duzenliDosyaOku(yol, LISTE_EN_BUYUK, metin);
  return metin;
}

bool listeDosyasiYaz(const std::string& metin) {
  const std::string yol = listeDosyasiYolu();
  if (yol.empty()) return false;
  // Never through a link, never waiting on a FIFO planted at the name.
  const int fd = duzenliDosyaYazmayaAc(yol, false);
  if (fd < 0) return false;
  size_t yazilan = 0;
  while (yazilan < metin.size()) {
    const ssize_t n = ::write(fd, metin.data() + yazilan, metin.size() - yazilan);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    yazilan += static_cast<size_t>(n);
  }
  ::close(fd);
  return yazilan == metin.size();
}

std::string satirTemizle(const std::string& ad) {
  std::string s = ad;
  for (char& c : s) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return s;
}

std::string surecSatiri(const SurecKaydi& k) {
  return fmt::format("{}\t{}\t{}\t{}\t{}\t{}\n", k.kimlik, satirTemizle(k.ad), k.baslangic, k.durum,
                     k.sonKalpAtisi, k.bellekKB);
}

bool surecSatiriCoz(const std::string& satir, SurecKaydi& kayit) {
  if (satir.empty()) return false;
  std::vector<std::string> alan;
  size_t bas = 0;
  for (;;) {
    const size_t sekme = satir.find('\t', bas);
    if (sekme == std::string::npos) {
      alan.push_back(satir.substr(bas));
      break;
    }
    alan.push_back(satir.substr(bas, sekme - bas));
    bas = sekme + 1;
  }
  const unsigned long id = std::strtoul(alan[0].c_str(), nullptr, 10);
  if (id == 0 || id > UINT32_MAX) return false;
  SurecKaydi k;
  k.kimlik = static_cast<uint32_t>(id);
  k.ad = alan.size() > 1 && !alan[1].empty() ? alan[1] : std::string("Adsız");
  k.baslangic = alan.size() > 2 ? static_cast<int64_t>(std::strtoull(alan[2].c_str(), nullptr, 10)) : 0;
  k.durum = alan.size() > 3 ? static_cast<uint32_t>(std::strtoul(alan[3].c_str(), nullptr, 10)) : 0;
  k.sonKalpAtisi = alan.size() > 4 ? static_cast<int64_t>(std::strtoull(alan[4].c_str(), nullptr, 10)) : 0;
  k.bellekKB = alan.size() > 5 ? static_cast<uint32_t>(std::strtoul(alan[5].c_str(), nullptr, 10)) : 0;
  kayit = std::move(k);
  return true;
}

std::vector<SurecKaydi> surecListesiCoz(const std::string& metin) {
  const int64_t simdi = zamanSaniye();
  std::vector<SurecKaydi> kayitlar;
  size_t bas = 0;
  while (bas <= metin.size()) {
    size_t son = metin.find('\n', bas);
    if (son == std::string::npos) son = metin.size();
    SurecKaydi k;
    if (surecSatiriCoz(metin.substr(bas, son - bas), k) && surecYasiyor(k.kimlik)) {
      // A heartbeat older than the limit, or one that cannot be a time of this clock (negative, or
      // later than now), makes the process unresponsive. Compared without a sum that could overflow.
      const bool eski = k.sonKalpAtisi < simdi - YANITSIZ_SANIYE;
      const bool gelecekte = k.sonKalpAtisi > simdi + YANITSIZ_SANIYE;
      if (k.durum != 2 && k.sonKalpAtisi != 0 && (eski || gelecekte)) k.durum = 2;
      kayitlar.push_back(std::move(k));
    }
    bas = son + 1;
  }
  return kayitlar;
}

ListeKilidi::ListeKilidi(int beklemeMs) {
  const std::string yol = listeKilidiYolu();
  if (yol.empty()) return;
  fd_ = ::open(yol.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  const uint64_t son = tikMs() + static_cast<uint64_t>(beklemeMs);
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      alindi_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (tikMs() >= son) return;
    ::usleep(2000);
  }
}

ListeKilidi::~ListeKilidi() {
  if (fd_ >= 0) {
    if (alindi_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
  }
}

bool surecYasiyor(uint32_t kimlik) {
  // Ids above INT_MAX would turn into process-group targets for kill().
  if (kimlik == 0 || kimlik > static_cast<uint32_t>(INT_MAX)) return false;
  if (::kill(static_cast<pid_t>(kimlik), 0) != 0) return false;
  // A process that has ended but not been reaped yet still answers kill(); its state is Z.
  const std::string yol = fmt::format("/proc/{}/stat", kimlik);
  const int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  char tampon[512];
  const ssize_t n = ::read(fd, tampon, sizeof(tampon) - 1);
  ::close(fd);
  if (n <= 0) return true;
  const std::string s(tampon, static_cast<size_t>(n));
  const size_t parantez = s.rfind(')');
  if (parantez == std::string::npos || parantez + 2 >= s.size()) return true;
  const char durum = s[parantez + 2];
  return durum != 'Z' && durum != 'X';
}

bool surecBizim(uint32_t kimlik) {
  if (kimlik == 0 || kimlik > static_cast<uint32_t>(INT_MAX)) return false;
  struct stat st {};
  const std::string yol = fmt::format("/proc/{}", kimlik);
  return ::stat(yol.c_str(), &st) == 0 && st.st_uid == geteuid();
}

uint32_t calismaKumesiKB() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char tampon[128];
  const ssize_t n = ::read(fd, tampon, sizeof(tampon) - 1);
  ::close(fd);
  if (n <= 0) return 0;
  tampon[n] = 0;
  char* son = nullptr;
  std::strtoull(tampon, &son, 10);  // total size; the resident pages follow
  const unsigned long long sayfa = std::strtoull(son, nullptr, 10);
  const long boyut = ::sysconf(_SC_PAGESIZE);
  return static_cast<uint32_t>(sayfa * static_cast<unsigned long long>(boyut > 0 ? boyut : 4096) / 1024);
}

int64_t zamanSaniye() { return static_cast<int64_t>(std::time(nullptr)); }

uint64_t tikMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

}  // namespace zerka::kopru
