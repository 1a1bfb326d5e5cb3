/*
 * Takes the program from its command line to its exit code. The arguments are joined into one
 * string and parsed, crash logging is set up, the scenario log optionally takes over the output
 * streams, and then the application callback runs. Help returns first, before any folder or
 * handler is created.
 */
#include "zerka/kabuk/giris.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string_view>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/kabuk/cokme.h"
#include "zerka/kabuk/yan_dosya.h"

namespace zerka {

// Skips argv[0] and null entries: {"zerkacad", "--oto-test", "-h"} becomes "--oto-test -h".
std::string komutSatiriBirlestir(int argc, const char* const* argv) {
  std::string satir;
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) continue;
    if (!satir.empty()) satir.push_back(' ');
    satir += argv[i];
  }
  return satir;
}

const char* const YARDIM_METNI =
    "Kullanım: zerkacad [seçenekler]\n"
    "\n"
    "Seçenekler:\n"
    "  --oto-test        30 kare çizip çıkar (kurulum denemesi)\n"
    "  --senaryo-dokum   döküm senaryosunu çalıştırır; çıktı senaryo.log dosyasına gider\n"
    "  -h, --help        bu yardımı yazıp çıkar\n"
    "\n"
    "Ayarlar ve son dosyalar: $XDG_CONFIG_HOME/zerkacad/zerkacad.ayar (~/.config/zerkacad)\n"
    "Günlükler ve çökme kayıtları: $XDG_STATE_HOME/zerkacad (~/.local/state/zerkacad)\n";

KomutSatiri komutSatiriOku(const std::string& satir) {
  KomutSatiri k;
  size_t bas = 0;
  // A missing space is clamped to the string's end, so the last word is still compared; the start
  // then becomes size + 1 and ends the loop.
  while (bas <= satir.size()) {
    const size_t son = std::min(satir.find(' ', bas), satir.size());
    const std::string_view arguman(satir.data() + bas, son - bas);
    if (arguman == "--help" || arguman == "-h") k.yardim = true;
    bas = son + 1;
  }
  // Unlike help, which must match a whole word, these two are found anywhere in the string.
  if (satir.find("--oto-test") != std::string::npos) k.otoTestKare = OTO_TEST_KARE;
  if (satir.find("--senaryo-dokum") != std::string::npos) k.senaryo = true;
  return k;
}

std::string senaryoGunlugunuAc(const std::string& klasor) {
  std::string yol;
  std::FILE* f = yanDosyaAc(klasor, "senaryo.log", "w", &yol);
  if (!f) return {};
  // Said on the console before the streams move, so the user learns where the log went.
  std::fprintf(stderr, "ZerkaCad: senaryo gunlugu: %s\n", yol.c_str());
  // Flushed before the descriptors change, or text still buffered would land in the log instead of
  // the console.
  std::fflush(stdout);
  std::fflush(stderr);
  const bool tamam = ::dup2(fileno(f), STDOUT_FILENO) >= 0 && ::dup2(fileno(f), STDERR_FILENO) >= 0;
  // The duplicated descriptors keep the file open after this close.
  std::fclose(f);
  if (!tamam) return {};
  // Unbuffered, so output written just before a crash still reaches the log.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  return yol;
}

int girisCalistir(int argc, const char* const* argv, const std::function<int(int, bool)>& uygulama,
                  const std::string& kayitKlasoru) {
  const KomutSatiri k = komutSatiriOku(komutSatiriBirlestir(argc, argv));
  if (k.yardim) {
    std::fputs(YARDIM_METNI, stdout);
    std::fflush(stdout);
    return 0;
  }
  std::string klasor = kayitKlasoru;
  if (klasor.empty()) {
    klasor = durumKlasoru();
    klasorOlustur(klasor);
    cokmeFiltresiKur();
  } else {
    const std::string yedek = durumKlasoru();
    // The file name is appended directly, so a folder passed in must end with a separator.
    cokmeFiltresiKur(klasor + "cokme.log", yedek.empty() ? std::string() : yedek + "cokme.log");
  }
  if (k.senaryo) {
    const std::string yol = senaryoGunlugunuAc(klasor);
    // Not fatal: the scenario still runs, only without its log.
    if (yol.empty()) gunlukHata("senaryo.log acilamadi");
  }
  try {
    return uygulama(k.otoTestKare, k.senaryo);
  } catch (const std::exception& e) {
    // Only exceptions derived from std::exception are recorded and turned into an exit code here;
    // others pass through.
    const std::string yol = istisnaKaydiYaz(e.what(), klasor);
    if (!yol.empty()) std::fprintf(stderr, "ZerkaCad: cokme kaydi yazildi: %s\n", yol.c_str());
    return CIKIS_ISTISNA;
  }
}

}  // namespace zerka
