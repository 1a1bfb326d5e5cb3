#include "zerka/kabuk/giris.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/kabuk/cokme.h"
#include "zerka/kabuk/yan_dosya.h"

namespace zerka {

std::string komutSatiriBirlestir(int argc, const char* const* argv) {
  std::string satir;
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) continue;
    if (!satir.empty()) satir.push_back(' ');
    satir += argv[i];
  }
  return satir;
}

KomutSatiri komutSatiriOku(const std::string& satir) {
  KomutSatiri k;
  if (satir.find("--oto-test") != std::string::npos) k.otoTestKare = OTO_TEST_KARE;
  if (satir.find("--senaryo-dokum") != std::string::npos) k.senaryo = true;
  return k;
}

std::string senaryoGunlugunuAc(const std::string& klasor) {
  std::string yol;
  std::FILE* f = yanDosyaAc(klasor, "senaryo.log", "w", &yol);
  if (!f) return {};
  // Said on the console before the streams move, so the user learns where the log went.
  if (yol != klasor + "senaryo.log") std::fprintf(stderr, "ZerkaCad: senaryo gunlugu: %s\n", yol.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  const bool tamam = ::dup2(fileno(f), STDOUT_FILENO) >= 0 && ::dup2(fileno(f), STDERR_FILENO) >= 0;
  std::fclose(f);
  if (!tamam) return {};
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  return yol;
}

int girisCalistir(int argc, const char* const* argv, const std::function<int(int, bool)>& uygulama,
                  const std::string& kayitKlasoru) {
  const std::string klasor = kayitKlasoru.empty() ? uygulamaDizini() : kayitKlasoru;
  if (kayitKlasoru.empty()) {
    cokmeFiltresiKur();
  } else {
    const std::string yedek = durumKlasoru();
    cokmeFiltresiKur(klasor + "cokme.log", yedek.empty() ? std::string() : yedek + "cokme.log");
  }
  const KomutSatiri k = komutSatiriOku(komutSatiriBirlestir(argc, argv));
  if (k.senaryo) {
    const std::string yol = senaryoGunlugunuAc(klasor);
    if (yol.empty()) gunlukHata("senaryo.log acilamadi");
  }
  try {
    return uygulama(k.otoTestKare, k.senaryo);
  } catch (const std::exception& e) {
    const std::string yol = istisnaKaydiYaz(e.what(), klasor);
    if (!yol.empty()) std::fprintf(stderr, "ZerkaCad: cokme kaydi yazildi: %s\n", yol.c_str());
    return CIKIS_ISTISNA;
  }
}

}  // namespace zerka
