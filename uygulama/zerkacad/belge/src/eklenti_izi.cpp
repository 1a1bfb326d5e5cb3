#include "zerka/belge/eklenti_izi.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/yol.h"

namespace zerka {

namespace {

constexpr const char* ISARET_ONEKI = "eklenti-calisiyor-";
constexpr size_t ISARET_SINIRI = 64 * 1024;

// What the crash handler reads: copies, so that they stay valid whatever is unwound.
char g_yol[4096];
char g_cagri[512];

struct Cagri {
  std::string yol, cagri;
};
// The calls running now, the innermost last (the main thread's only).
std::vector<Cagri> g_yigin;

int g_fd = -1;
pid_t g_fdSureci = 0;  // the process that opened (or tried to open) the marker; a forked child has its own
std::string g_isaretYolu;
int g_tutanlar = 0;
std::string g_sorun;     // why the markers are not used now; empty when they are
std::string g_soylenen;  // the last reason told to the person

void kopyala(char* hedef, size_t boyut, const std::string& kaynak) {
  const size_t n = kaynak.size() < boyut - 1 ? kaynak.size() : boyut - 1;
  std::memcpy(hedef, kaynak.data(), n);
  hedef[n] = 0;
}

// The state folder, when it is a folder of this account's own that no one else can write (made,
// 0700, when missing); empty otherwise, the reason kept for the person.
std::string izKlasoru() {
  const std::string k = kullaniciDurumKlasoru();
  if (k.empty()) return {};
  for (size_t i = 1; i < k.size(); ++i)
    if (k[i] == '/') ::mkdir(k.substr(0, i).c_str(), 0700);
  const std::string klasor = k.substr(0, k.size() - 1);
  struct stat st {};
  if (::lstat(klasor.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    std::string sorun = "Eklenti işaretleri kullanılmıyor: durum klasörü (" + klasor +
                        ") bu hesabın değil ya da başkaları da yazabiliyor; program bir eklentinin içinde "
                        "kapanırsa o eklenti sonraki açılışta kapatılamaz.";
    if (sorun != g_sorun) gunlukUyari("{}", sorun);
    g_sorun = std::move(sorun);
    return {};
  }
  g_sorun.clear();
  return k;
}

// The marker says what the innermost call is ("<path>\n<call>"), or nothing; a zero byte ends it.
void isaretiYaz() {
  if (g_fdSureci != ::getpid()) {
    if (g_fd >= 0) ::close(g_fd);  // the parent's, inherited through fork
    g_fd = -1;
    g_fdSureci = ::getpid();
    const std::string k = izKlasoru();
    if (!k.empty()) {
      g_isaretYolu = k + ISARET_ONEKI + std::to_string(::getpid());
      g_fd = duzenliDosyaYazmayaAc(g_isaretYolu, false, 0600);
      if (g_fd < 0) gunlukUyari("Eklenti işareti açılamadı: {}", g_isaretYolu);
    }
  }
  if (g_fd < 0) return;
  std::string metin;
  if (!g_yigin.empty()) metin = g_yigin.back().yol + "\n" + g_yigin.back().cagri;
  metin.push_back('\0');
  if (::pwrite(g_fd, metin.data(), metin.size(), 0) != static_cast<ssize_t>(metin.size()))
    gunlukUyari("Eklenti işareti yazılamadı: {}", g_isaretYolu);
}

void kayitKopyala() {
  if (g_yigin.empty()) {
    g_yol[0] = 0;
    g_cagri[0] = 0;
    return;
  }
  kopyala(g_yol, sizeof g_yol, g_yigin.back().yol);
  kopyala(g_cagri, sizeof g_cagri, g_yigin.back().cagri);
}

void isaretiKapat() {
  if (g_fd >= 0 && g_fdSureci == ::getpid()) {
    ::close(g_fd);
    ::unlink(g_isaretYolu.c_str());
  }
  g_fd = -1;
  g_fdSureci = 0;
}

}  // namespace

EklentiIzi::EklentiIzi(const std::string& yol, const std::string& cagri)
    : istisnalar_(std::uncaught_exceptions()) {
  g_yigin.push_back({yol, cagri});
  kayitKopyala();
  isaretiYaz();
}

EklentiIzi::~EklentiIzi() {
  g_yigin.pop_back();
  if (std::uncaught_exceptions() > istisnalar_) return;
  kayitKopyala();
  isaretiYaz();
  if (g_yigin.empty() && g_tutanlar == 0) isaretiKapat();
}

const char* eklentiIziYolu() { return g_yol; }
const char* eklentiIziCagrisi() { return g_cagri; }

std::vector<YarimKalanCagri> yarimKalanCagrilariAl() {
  std::vector<YarimKalanCagri> sonuc;
  const std::string k = izKlasoru();
  if (k.empty()) return sonuc;
  DIR* d = ::opendir(k.c_str());
  if (!d) return sonuc;
  std::vector<std::string> isaretler;
  const size_t onek = std::strlen(ISARET_ONEKI);
  while (const dirent* g = ::readdir(d)) {
    const std::string ad = g->d_name;
    if (ad.compare(0, onek, ISARET_ONEKI) != 0) continue;
    const std::string sayi = ad.substr(onek);
    if (sayi.empty() || sayi.size() > 9 || sayi.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const pid_t pid = static_cast<pid_t>(std::stol(sayi));
    // This process's own, or one of a process still running (another instance now).
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    isaretler.push_back(k + ad);
  }
  ::closedir(d);
  for (const std::string& yol : isaretler) {
    std::string metin;
    const bool okundu = duzenliDosyaOku(yol, ISARET_SINIRI, metin) == DuzenliOkuma::Tamam;
    ::unlink(yol.c_str());
    if (!okundu) continue;
    metin.resize(std::strlen(metin.c_str()));
    const size_t satir = metin.find('\n');
    YarimKalanCagri c{metin.substr(0, satir),
                      satir == std::string::npos ? std::string() : metin.substr(satir + 1)};
    if (!c.yol.empty()) sonuc.push_back(std::move(c));
  }
  return sonuc;
}

std::string eklentiIziSorunuAl() {
  if (g_sorun.empty() || g_sorun == g_soylenen) return {};
  g_soylenen = g_sorun;
  return g_sorun;
}

void eklentiIziniTut() { ++g_tutanlar; }

void eklentiIziniBirak() {
  if (--g_tutanlar == 0 && g_yigin.empty()) isaretiKapat();
}

}  // namespace zerka
