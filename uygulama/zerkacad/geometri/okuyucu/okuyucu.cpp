// The outside-file reader: reads one request from its socket (fd 3), answers with progress
// records and one answer, then ends. It limits its own memory and processor time first, so a
// damaged file that makes the kernel run away ends this process, never the program.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

#include "okuyucu_protokol.h"
#include "yerel_okuma.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/degisim.h"

using namespace zerka;
using namespace zerka::geometri;
namespace ok = zerka::geometri::okuyucu;

namespace {

bool kayitGonder(char tur, const std::string& veri) {
  std::string k(1, tur);
  const uint64_t n = veri.size();
  k.append(reinterpret_cast<const char*>(&n), 8);
  k += veri;
  std::string_view kalan = k;
  while (!kalan.empty()) {
    const ssize_t w = ::send(ok::OKUYUCU_FD, kalan.data(), kalan.size(), MSG_NOSIGNAL);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    kalan.remove_prefix(static_cast<size_t>(w));
  }
  return true;
}

void renkliGovdeYaz(ok::Yazici& y, const RenkliGovde& g) {
  y.metin(brepBaytYaz(g.govde));
  y.yaz<uint8_t>(g.renkVar ? 1 : 0);
  y.renk(g.renk);
  const auto& renkler = g.govde.yuzRenkleri();
  y.yaz<uint32_t>(static_cast<uint32_t>(renkler.size()));
  for (const auto& r : renkler) y.renk(r);
}

void dugumYaz(ok::Yazici& y, const IthalDugum& d) {
  y.metin(d.ad);
  y.yaz<uint8_t>(d.govdeVar ? 1 : 0);
  if (d.govdeVar) renkliGovdeYaz(y, d.govde);
  y.yaz<uint32_t>(static_cast<uint32_t>(d.cocuklar.size()));
  for (const IthalDugum& c : d.cocuklar) dugumYaz(y, c);
}

void ilerlemeGonder(float oran, std::string_view metin) {
  ok::Yazici y;
  y.yaz(oran);
  y.metin(metin);
  kayitGonder(ok::KAYIT_ILERLEME, y.tampon);
}

// The reader works for one program: once that program is gone (killed, crashed) nobody waits for
// the answer, so the reader ends at once instead of running on at full speed. The kernel sends a
// signal when the parent goes; the socket's far end closing says the same (poll reports a hang-up
// only when the program closed its end, not when it only finished sending).
void ebeveynleBitir(pid_t ebeveyn) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have gone before the signal was asked for.
  if (ebeveyn > 0 && ::getppid() != ebeveyn) ::_exit(3);
  std::thread([] {
    for (;;) {
      pollfd p{ok::OKUYUCU_FD, 0, 0};
      const int r = ::poll(&p, 1, -1);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL))) ::_exit(3);
    }
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  ebeveynleBitir(argc >= 4 ? static_cast<pid_t>(std::strtol(argv[3], nullptr, 10)) : 0);
  if (argc >= 3) {
    const rlim_t bellek = static_cast<rlim_t>(std::strtoull(argv[1], nullptr, 10)) << 20;
    const rlim_t sure = static_cast<rlim_t>(std::strtoull(argv[2], nullptr, 10));
    const rlimit b{bellek, bellek};
    const rlimit s{sure, sure};
    setrlimit(RLIMIT_AS, &b);
    setrlimit(RLIMIT_CPU, &s);
  }
  const rlimit cekirdekYok{0, 0};  // no core dumps of a crash on a damaged file
  setrlimit(RLIMIT_CORE, &cekirdekYok);

  std::string istek;
  char tampon[65536];
  for (;;) {
    const ssize_t n = ::read(ok::OKUYUCU_FD, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    istek.append(tampon, static_cast<size_t>(n));
  }
  ok::Okuyucu o(istek);
  const char tur = o.oku<char>();
  ok::Yazici yanit;
  if (tur == ok::ISTEK_BREP) {
    const double oran = o.oku<double>();
    const uint32_t n = o.oku<uint32_t>();
    for (uint32_t i = 0; i < n && o.tamam(); ++i) {
      const BrepGovde g = brepBaytOku(o.metin());
      // Meshing is where damaged bodies run away: it runs here, under the limits, first.
      if (g.gecerli()) (void)g.ucgenle(Vec3<float>(0.5f, 0.5f, 0.5f), oran);
      kayitGonder(ok::KAYIT_ILERLEME, std::string(1, g.gecerli() ? 1 : 0));
    }
  } else if (tur == ok::ISTEK_STEP) {
    std::string neden;
    const std::vector<RenkliGovde> govdeler = yerel::stepOku(o.metin(), ilerlemeGonder, {}, &neden);
    if (!neden.empty()) kayitGonder(ok::KAYIT_NEDEN, neden);
    yanit.yaz<uint32_t>(static_cast<uint32_t>(govdeler.size()));
    for (const RenkliGovde& g : govdeler) renkliGovdeYaz(yanit, g);
  } else if (tur == ok::ISTEK_HIYERARSI) {
    std::string neden;
    const std::vector<IthalDugum> kokler = yerel::stepHiyerarsiOku(o.metin(), ilerlemeGonder, {}, &neden);
    if (!neden.empty()) kayitGonder(ok::KAYIT_NEDEN, neden);
    yanit.yaz<uint32_t>(static_cast<uint32_t>(kokler.size()));
    for (const IthalDugum& d : kokler) dugumYaz(yanit, d);
  } else {
    return 2;
  }
  return kayitGonder(ok::KAYIT_YANIT, yanit.tampon) ? 0 : 1;
}
