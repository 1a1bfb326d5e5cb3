// A small instance of the bridge for the process tests: one core with two commands, driven by lines
// on standard input, reporting what it sees as lines on standard output.
//
//   liste                      -> "LISTE <id>:<name> ..."
//   metin <id> <text>          -> "METIN_GONDERILDI 0|1"
//   komut <id> <text>          -> "KOMUT_GONDERILDI 0|1"
//   herkese <text>             -> "HERKESE <count>"
//   abone / aboneBitir         -> subscribe to (renewed every frame) / stop the event stream
//   aboneDur                   -> stop renewing the subscription without ending it
//   olay <entity> <summary>    -> publishes VarlikEklendi on the own event bus
//   sonlandir <id> 0|1         -> "SONLANDIR 0|1"
//   cik                        -> stops the bridge, "BITTI"
// Received: "ALINDI <sender> <summary>", "CALISTI <label>", "KAPAT 0|1", "OLAY <process> <type> <value>
// <summary>". With --kapatma-yok a close request is reported but ignored.
#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kopru/gelen_isle.h"
#include "zerka/kopru/surec_kopru.h"

using namespace zerka;
using namespace zerka::kopru;

namespace {

void yaz(const std::string& satir) {
  std::fputs(satir.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Splits "word rest" into the word and the rest.
std::string kelimeAl(std::string& satir) {
  const size_t bosluk = satir.find(' ');
  std::string kelime = satir.substr(0, bosluk);
  satir = bosluk == std::string::npos ? std::string() : satir.substr(bosluk + 1);
  return kelime;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string ad = argc > 1 ? argv[1] : "";
  const bool kapatmaYok = argc > 2 && std::strcmp(argv[2], "--kapatma-yok") == 0;

  Cekirdek cekirdek;
  for (const char* etiket : {"Kutu", "Silindir"}) {
    MenuOge oge;
    oge.grup = "Geometri";
    oge.etiket = etiket;
    oge.eylem = [etiket](Cekirdek&) { yaz(std::string("CALISTI ") + etiket); };
    cekirdek.menuListesi().ekle(std::move(oge));
  }
  cekirdek.olaylar().abone<SurecKomutuAlindi>([&](const SurecKomutuAlindi& o) {
    const auto& k = cekirdek.olaylar().kayitlar().back();
    yaz(fmt::format("ALINDI {} {}", o.gonderen, k.ozet));
  });

  SurecKopru kopru;
  kopru.baslat(ad);
  yaz(fmt::format("HAZIR {}", kopru.kimlik()));

  bool bitti = false;
  bool abone = false;
  std::string girdi;
  while (!bitti) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 10) > 0) {
      char tampon[4096];
      const ssize_t n = ::read(STDIN_FILENO, tampon, sizeof(tampon));
      if (n <= 0) break;  // the test went away
      girdi.append(tampon, static_cast<size_t>(n));
    }
    size_t son;
    while (!bitti && (son = girdi.find('\n')) != std::string::npos) {
      std::string satir = girdi.substr(0, son);
      girdi.erase(0, son + 1);
      const std::string komut = kelimeAl(satir);
      if (komut == "liste") {
        std::string s = "LISTE";
        for (const SurecKaydi& k : kopru.listeyiOku()) s += fmt::format(" {}:{}", k.kimlik, k.ad);
        yaz(s);
      } else if (komut == "metin" || komut == "komut") {
        const uint32_t hedef = static_cast<uint32_t>(std::strtoul(kelimeAl(satir).c_str(), nullptr, 10));
        const bool ok = komut == "metin" ? kopru.metinGonder(hedef, satir)
                                         : kopru.komutGonder(hedef, satir, {{"a", "1"}});
        yaz(fmt::format("{}_GONDERILDI {}", komut == "metin" ? "METIN" : "KOMUT", ok ? 1 : 0));
      } else if (komut == "herkese") {
        yaz(fmt::format("HERKESE {}", kopru.herkeseMetinGonder(satir)));
      } else if (komut == "abone") {
        abone = true;
      } else if (komut == "aboneDur") {
        abone = false;
      } else if (komut == "aboneBitir") {
        abone = false;
        kopru.olayAboneligi(false);
      } else if (komut == "olay") {
        VarlikEklendi olay;
        olay.varlik = static_cast<VarlikId>(std::strtoul(kelimeAl(satir).c_str(), nullptr, 10));
        cekirdek.olaylar().yayinla(olay, satir.c_str());
      } else if (komut == "sonlandir") {
        const uint32_t hedef = static_cast<uint32_t>(std::strtoul(kelimeAl(satir).c_str(), nullptr, 10));
        yaz(fmt::format("SONLANDIR {}", kopru.sonlandir(hedef, satir == "1") ? 1 : 0));
      } else if (komut == "cik") {
        bitti = true;
      }
    }
    if (abone) kopru.olayAboneligi(true);
    kopru.kalpAtisi();
    kopru.olaylariIlet(cekirdek.olaylar());
    gelenleriIsle(
        kopru, cekirdek,
        [&](bool zorla) {
          yaz(fmt::format("KAPAT {}", zorla ? 1 : 0));
          if (!kapatmaYok) bitti = true;
        },
        [&](const SurecOlayi& o) { yaz(fmt::format("OLAY {} {} {} {}", o.surec, o.tur, o.deger, o.ozet)); });
  }
  kopru.durdur();
  yaz("BITTI");
  return 0;
}
