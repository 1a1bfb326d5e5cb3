#include "zerka/kabuk/cokme.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "zerka/belge/eklenti_izi.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/kabuk/yan_dosya.h"

namespace zerka {

const char* g_sonAdim = nullptr;

namespace {

constexpr const char* KAYIT_ADI = "cokme.log";
constexpr int SINYALLER[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Paths are fixed at install time: the handler may not allocate.
char g_yol[4096];
char g_yedekYol[4096];
char g_yedekKlasor[4096];
bool g_kurulu = false;

// Async-signal-safe output into a fixed buffer.
struct Yazici {
  char tampon[8192];
  size_t n = 0;
  void ekle(const char* s) {
    while (s && *s && n < sizeof(tampon)) tampon[n++] = *s++;
  }
  void hex(uint64_t v, int enAz, bool buyuk) {
    const char* rakam = buyuk ? "0123456789ABCDEF" : "0123456789abcdef";
    char t[17];
    int k = 0;
    do {
      t[k++] = rakam[v & 0xF];
      v >>= 4;
    } while (v && k < 16);
    while (k < enAz) t[k++] = '0';
    while (k > 0 && n < sizeof(tampon)) tampon[n++] = t[--k];
  }
};

// Never through a link or a FIFO planted at the name, and only a regular file of this user, emptied
// once judged (every call here is safe in a signal handler).
int kayitAc(const char* yol) {
  if (!yol[0]) return -1;
  const int fd = ::open(yol, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
      ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void hepsiniYaz(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t y = ::write(fd, p, n);
    if (y <= 0) return;
    p += y;
    n -= static_cast<size_t>(y);
  }
}

void cokmeFiltresi(int sinyal, siginfo_t* bilgi, void* baglam) {
  Yazici y;
  y.ekle("ZerkaCad cokme (yakalanmamis istisna)\n");
  if (bilgi) {
    y.ekle("kod:   0x");
    y.hex(sinyalKodu(sinyal), 8, true);
    y.ekle("\n");
    uint64_t adres = reinterpret_cast<uintptr_t>(bilgi->si_addr);
#if defined(__x86_64__)
    if (baglam) adres = static_cast<uint64_t>(static_cast<ucontext_t*>(baglam)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)baglam;
#endif
    y.ekle("adres: ");
    if (adres == 0) {
      y.ekle("(nil)");
    } else {
      y.ekle("0x");
      y.hex(adres, 1, false);
    }
    y.ekle("\n");
  }
  y.ekle("son adim: ");
  y.ekle(g_sonAdim ? g_sonAdim : "?");
  y.ekle("\nteshis: ");
  y.ekle(g_teshis ? g_teshis : "?");
  y.ekle("\n");
  // The plug-in whose code was running: its marker names it to the next start as well.
  if (eklentiIziYolu()[0]) {
    y.ekle("eklenti: ");
    y.ekle(eklentiIziYolu());
    y.ekle(" (");
    y.ekle(eklentiIziCagrisi());
    y.ekle(")\n");
  }

  const char* yazilan = g_yol;
  int fd = kayitAc(g_yol);
  if (fd < 0 && g_yedekYol[0]) {
    if (g_yedekKlasor[0]) {
      // Parents of the state folder usually exist; create the last two levels if not.
      char ust[sizeof(g_yedekKlasor)];
      std::memcpy(ust, g_yedekKlasor, sizeof(ust));
      for (size_t i = 1; ust[i]; ++i) {
        if (ust[i] == '/') {
          ust[i] = 0;
          ::mkdir(ust, 0700);
          ust[i] = '/';
        }
      }
    }
    fd = kayitAc(g_yedekYol);
    yazilan = g_yedekYol;
  }
  if (fd >= 0) {
    hepsiniYaz(fd, y.tampon, y.n);
    ::close(fd);
    Yazici not_;
    not_.ekle("ZerkaCad: cokme kaydi yazildi: ");
    not_.ekle(yazilan);
    not_.ekle("\n");
    hepsiniYaz(STDERR_FILENO, not_.tampon, not_.n);
  }

  // End the process the way the signal would have ended it.
  struct sigaction varsayilan {};
  varsayilan.sa_handler = SIG_DFL;
  sigemptyset(&varsayilan.sa_mask);
  ::sigaction(sinyal, &varsayilan, nullptr);
  ::raise(sinyal);
}

void kopyala(char* hedef, size_t boyut, const std::string& kaynak) {
  const size_t n = kaynak.size() < boyut - 1 ? kaynak.size() : boyut - 1;
  std::memcpy(hedef, kaynak.data(), n);
  hedef[n] = 0;
}

}  // namespace

uint32_t sinyalKodu(int sinyal) {
  switch (sinyal) {
    case SIGSEGV: return 0xC0000005u;
    case SIGBUS: return 0xC0000006u;
    case SIGILL: return 0xC000001Du;
    case SIGFPE: return 0xC0000094u;
    case SIGABRT: return 0xC0000409u;
    default: return 0xE0000000u | static_cast<uint32_t>(sinyal & 0xFF);
  }
}

void cokmeFiltresiKur(const std::string& yol, const std::string& yedekYol) {
  kopyala(g_yol, sizeof(g_yol), yol);
  kopyala(g_yedekYol, sizeof(g_yedekYol), yedekYol);
  kopyala(g_yedekKlasor, sizeof(g_yedekKlasor), dizinKismi(yedekYol));
  if (g_kurulu) return;
  g_kurulu = true;

  // The alternate stack lets a stack overflow still be recorded. It lives for the process.
  static char* yigin = nullptr;
  const size_t boyut = SIGSTKSZ > 65536 ? SIGSTKSZ : 65536;
  yigin = new char[boyut];
  stack_t ss{};
  ss.ss_sp = yigin;
  ss.ss_size = boyut;
  ss.ss_flags = 0;
  ::sigaltstack(&ss, nullptr);

  struct sigaction eylem {};
  eylem.sa_sigaction = cokmeFiltresi;
  eylem.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&eylem.sa_mask);
  for (int s : SINYALLER) ::sigaction(s, &eylem, nullptr);
}

std::string cokmeGunluguYolu() {
  const std::string klasor = durumKlasoru();
  return klasor.empty() ? std::string() : klasor + KAYIT_ADI;
}

void cokmeFiltresiKur() {
  // The folder is made now: the handler cannot make it.
  klasorOlustur(durumKlasoru());
  cokmeFiltresiKur(cokmeGunluguYolu(), std::string());
}

std::string istisnaKaydiYaz(const char* what, const std::string& klasor) {
  std::string yol;
  std::FILE* f = yanDosyaAc(klasor, KAYIT_ADI, "w", &yol);
  if (!f) return {};
  std::fprintf(f, "ZerkaCad cokme (C++ istisnasi)\nwhat: %s\n", what ? what : "");
  std::fclose(f);
  return yol;
}

std::string istisnaKaydiYaz(const char* what) { return istisnaKaydiYaz(what, durumKlasoru()); }

}  // namespace zerka
