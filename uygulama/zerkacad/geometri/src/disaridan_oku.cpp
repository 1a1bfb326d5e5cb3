// Outside files are read by the reader program beside this one: started with posix_spawn, limited
// in memory and time, answering through a socket. A kernel crash on a damaged file ends only it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include "hata_nedeni.h"
#include "okuyucu_protokol.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/geometri/degisim.h"

extern char** environ;

namespace zerka::geometri {

namespace {

namespace ok = okuyucu;

std::atomic<uint64_t> g_bellekMB{OkuyucuSinirlari{}.bellekMB};
std::atomic<uint32_t> g_sureSaniye{OkuyucuSinirlari{}.sureSaniye};

std::mutex g_okuyucuKilidi;
std::string& okuyucuYoluAyari() {
  static std::string yol;
  return yol;
}

std::string okuyucuYolu() {
  {
    std::lock_guard<std::mutex> k(g_okuyucuKilidi);
    if (!okuyucuYoluAyari().empty()) return okuyucuYoluAyari();
  }
  return uygulamaDizini() + "zerka_okuyucu";
}

bool hepsiniGonder(int fd, std::string_view veri) {
  while (!veri.empty()) {
    const ssize_t n = ::send(fd, veri.data(), veri.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    veri.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

struct Calisma {
  bool basladi = false;      // the reader program ran
  bool bitti = false;        // it answered in full
  bool suresiDoldu = false;  // the wait ended at its limit
  bool iptal = false;        // the wait ended because the work was cancelled
  std::string neden;         // why it did not
};

using Saat = std::chrono::steady_clock;

// How long a run is waited for: at most until `son` (besides the reader's own limits), and no
// longer once `iptal` says the work was cancelled.
struct Bekleme {
  Saat::time_point son = Saat::time_point::max();
  const std::function<bool()>* iptal = nullptr;
};

// Runs the reader on `istek`; `kayit` sees every record (kind, payload) as it arrives.
Calisma okuyucuCalistir(const std::string& istek, const std::function<void(char, std::string_view)>& kayit,
                        const Bekleme& bekleme = {}) {
  Calisma c;
  const std::string yol = okuyucuYolu();
  if (::access(yol.c_str(), X_OK) != 0) {
    c.neden = "okuyucu bulunamadi: " + yol;
    return c;
  }
  int cift[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, cift) != 0) {
    c.neden = "soket acilamadi";
    return c;
  }
  posix_spawn_file_actions_t eylemler;
  posix_spawn_file_actions_init(&eylemler);
  posix_spawn_file_actions_adddup2(&eylemler, cift[1], ok::OKUYUCU_FD);
  const std::string bellek = std::to_string(g_bellekMB.load());
  const std::string sure = std::to_string(g_sureSaniye.load());
  // The reader ends when this process does; it checks it was started by this one.
  const std::string ebeveyn = std::to_string(::getpid());
  char* argv[] = {const_cast<char*>(yol.c_str()), const_cast<char*>(bellek.c_str()),
                  const_cast<char*>(sure.c_str()), const_cast<char*>(ebeveyn.c_str()), nullptr};
  pid_t pid = -1;
  const int hata = ::posix_spawn(&pid, yol.c_str(), &eylemler, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&eylemler);
  ::close(cift[1]);
  if (hata != 0) {
    ::close(cift[0]);
    c.neden = "okuyucu baslatilamadi";
    return c;
  }
  c.basladi = true;
  const int fd = cift[0];

  // The wall-clock limit is a little above the processor-time limit the reader sets itself.
  const auto son = std::min(Saat::now() + std::chrono::seconds(g_sureSaniye.load() + 5), bekleme.son);
  const bool iptalEdilebilir = bekleme.iptal && *bekleme.iptal;
  bool gonderildi = hepsiniGonder(fd, istek);
  ::shutdown(fd, SHUT_WR);
  std::string gelen;
  bool zamanAsimi = false;
  while (gonderildi) {
    // Hand over every whole record received so far.
    size_t kullanilan = 0;
    for (;;) {
      if (gelen.size() - kullanilan < 9) break;
      uint64_t n = 0;
      std::memcpy(&n, gelen.data() + kullanilan + 1, 8);
      if (gelen.size() - kullanilan - 9 < n) break;
      const char tur = gelen[kullanilan];
      kayit(tur, std::string_view(gelen).substr(kullanilan + 9, n));
      if (tur == ok::KAYIT_YANIT) c.bitti = true;
      kullanilan += 9 + n;
    }
    gelen.erase(0, kullanilan);
    if (c.bitti) break;
    if (iptalEdilebilir && (*bekleme.iptal)()) {
      c.iptal = true;
      break;
    }
    const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now());
    if (kalan.count() <= 0) {
      zamanAsimi = true;
      break;
    }
    // A cancel is looked for every 50 ms.
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(
        &p, 1, static_cast<int>(iptalEdilebilir ? std::min<int64_t>(kalan.count(), 50) : kalan.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) continue;
    char tampon[65536];
    const ssize_t n = ::recv(fd, tampon, sizeof tampon, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the reader ended
    gelen.append(tampon, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!c.bitti) ::kill(pid, SIGKILL);
  int durum = 0;
  while (::waitpid(pid, &durum, 0) < 0 && errno == EINTR) {
  }
  if (!c.bitti) {
    if (c.iptal) {
      c.neden = "iptal edildi";
    } else if (zamanAsimi) {
      c.suresiDoldu = true;
      c.neden = "sure asildi";
    } else if (WIFSIGNALED(durum)) {
      c.neden = "okuyucu sinyal " + std::to_string(WTERMSIG(durum)) + " ile sonlandi";
    } else {
      c.neden = "okuyucu yanit vermedi";
    }
  }
  return c;
}

RenkliGovde renkliGovdeOku(ok::Okuyucu& o) {
  RenkliGovde g;
  const std::string brep = o.metin();
  g.renkVar = o.oku<uint8_t>() != 0;
  g.renk = o.renk();
  const uint32_t n = o.oku<uint32_t>();
  std::vector<Vec3<float>> renkler;
  for (uint32_t i = 0; i < n && o.tamam(); ++i) renkler.push_back(o.renk());
  if (!brep.empty()) {
    g.govde = brepBaytOku(brep);
    if (!renkler.empty()) g.govde.yuzRenkleriAyarla(std::move(renkler));
  }
  return g;
}

IthalDugum dugumOku(ok::Okuyucu& o, int derinlik) {
  IthalDugum d;
  d.ad = o.metin();
  d.govdeVar = o.oku<uint8_t>() != 0;
  if (d.govdeVar) {
    d.govde = renkliGovdeOku(o);
    d.govdeVar = d.govde.govde.gecerli();
  }
  const uint32_t n = o.oku<uint32_t>();
  for (uint32_t i = 0; i < n && o.tamam() && derinlik < 1000; ++i)
    d.cocuklar.push_back(dugumOku(o, derinlik + 1));
  return d;
}

// Runs a STEP request; `coz` turns the answer into the result. Progress records reach `ilerleme`.
template <typename Sonuc, typename Coz>
Sonuc stepIstegi(char tur, const std::string& yol, const IlerlemeGeriCagrisi& ilerleme,
                 const std::function<bool()>& iptal, std::string* neden, Coz&& coz) {
  if (neden) neden->clear();
  ok::Yazici istek;
  istek.yaz(tur);
  istek.metin(yol);
  Sonuc sonuc{};
  const Calisma c = okuyucuCalistir(istek.tampon,
                                    [&](char kayitTuru, std::string_view veri) {
                                      ok::Okuyucu o(veri);
                                      if (kayitTuru == ok::KAYIT_ILERLEME) {
                                        const float oran = o.oku<float>();
                                        const std::string metin = o.metin();
                                        if (ilerleme) ilerleme(oran, metin);
                                      } else if (kayitTuru == ok::KAYIT_NEDEN) {
                                        if (neden) neden->assign(veri.substr(0, 1024));
                                      } else if (kayitTuru == ok::KAYIT_YANIT) {
                                        sonuc = coz(o);
                                      }
                                    },
                                    {.iptal = &iptal});
  // Never read here: a file the kernel crashes on would end the program.
  if (!c.basladi) {
    gunlukHata("STEP okunamadi: {} ({})", yol, c.neden);
    return {};
  }
  if (c.iptal) {
    gunlukBilgi("STEP okuma iptal edildi: {}", yol);
    return {};
  }
  if (!c.bitti) {
    gunlukHata("STEP okunamadi: {} ({})", yol, c.neden);
    return {};
  }
  return sonuc;
}

}  // namespace

void okuyucuSinirlariAyarla(const OkuyucuSinirlari& sinirlar) {
  g_bellekMB = sinirlar.bellekMB;
  g_sureSaniye = sinirlar.sureSaniye;
}

OkuyucuSinirlari okuyucuSinirlari() { return {g_bellekMB.load(), g_sureSaniye.load()}; }

std::string okuyucuEksikMetni() {
  const std::string yol = okuyucuYolu();
  return ::access(yol.c_str(), X_OK) == 0 ? std::string() : "STEP okuyucu programı bulunamadı: " + yol;
}

void okuyucuYoluAyarla(const std::string& yol) {
  std::lock_guard<std::mutex> k(g_okuyucuKilidi);
  okuyucuYoluAyari() = yol;
}

std::vector<RenkliGovde> stepOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme,
                                 const std::function<bool()>& iptal, std::string* neden) {
  return stepIstegi<std::vector<RenkliGovde>>(ok::ISTEK_STEP, yol, ilerleme, iptal, neden,
                                              [](ok::Okuyucu& o) {
                                                std::vector<RenkliGovde> v;
                                                const uint32_t n = o.oku<uint32_t>();
                                                for (uint32_t i = 0; i < n && o.tamam(); ++i) {
                                                  RenkliGovde g = renkliGovdeOku(o);
                                                  if (g.govde.gecerli()) v.push_back(std::move(g));
                                                }
                                                return v;
                                              });
}

std::vector<IthalDugum> stepHiyerarsiOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme,
                                         const std::function<bool()>& iptal, std::string* neden) {
  return stepIstegi<std::vector<IthalDugum>>(ok::ISTEK_HIYERARSI, yol, ilerleme, iptal, neden,
                                             [](ok::Okuyucu& o) {
                                               std::vector<IthalDugum> v;
                                               const uint32_t n = o.oku<uint32_t>();
                                               for (uint32_t i = 0; i < n && o.tamam(); ++i)
                                                 v.push_back(dugumOku(o, 0));
                                               return v;
                                             });
}

namespace {

// Runs the reader program over the bodies: 1 for a body it accepted, 0 for one it refused or died
// on. Empty when the reader could not be started at all. Past `bekleme` (its end or a cancel) the
// bodies not answered stay 0 and `kesildi` says why.
std::vector<uint8_t> brepDenetimi(const std::vector<std::string_view>& baytlar, double oran,
                                  const Bekleme& bekleme, Calisma* kesildi = nullptr) {
  std::vector<uint8_t> sonuc(baytlar.size(), 0);
  // The reader answers body by body; after a crash it starts again past the body it died on.
  size_t bas = 0;
  while (bas < baytlar.size()) {
    ok::Yazici istek;
    istek.yaz(ok::ISTEK_BREP);
    istek.yaz(oran);
    istek.yaz<uint32_t>(static_cast<uint32_t>(baytlar.size() - bas));
    for (size_t i = bas; i < baytlar.size(); ++i) istek.metin(baytlar[i]);
    size_t sonraki = bas;
    std::vector<uint8_t> kabul;
    const Calisma c = okuyucuCalistir(
        istek.tampon,
        [&](char kayitTuru, std::string_view veri) {
          if (kayitTuru == ok::KAYIT_ILERLEME && veri.size() >= 1)
            kabul.push_back(static_cast<uint8_t>(veri[0]));
        },
        bekleme);
    if (!c.basladi) {
      gunlukUyari("B-rep {} icinde okunuyor ({})", "surec", c.neden);
      return {};
    }
    for (uint8_t k : kabul) {
      if (sonraki >= baytlar.size()) break;
      sonuc[sonraki] = k ? 1 : 0;
      ++sonraki;
    }
    if (c.iptal || (c.suresiDoldu && Saat::now() >= bekleme.son)) {
      if (kesildi) *kesildi = c;
      break;
    }
    if (c.bitti) break;
    if (sonraki < baytlar.size()) {
      gunlukHata("BREP bayt okuma hatasi: govde {} okunamadi ({})", sonraki + 1, c.neden);
      ++sonraki;  // the body the reader died on stays refused
    }
    bas = sonraki;
  }
  return sonuc;
}

}  // namespace

std::vector<BrepGovde> brepBaytlariOku(const std::vector<std::string_view>& baytlar, double oran,
                                       const std::function<bool()>& iptal) {
  std::vector<BrepGovde> sonuc(baytlar.size());
  Calisma kesildi;
  const std::vector<uint8_t> kabul =
      brepDenetimi(baytlar, oran, {.iptal = &iptal}, &kesildi);
  if (kesildi.iptal) return sonuc;
  for (size_t i = 0; i < baytlar.size(); ++i)
    if (kabul.empty() || kabul[i]) sonuc[i] = brepBaytOku(std::string(baytlar[i]));
  return sonuc;
}

}  // namespace zerka::geometri
