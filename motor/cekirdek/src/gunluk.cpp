/*
 * Writes log lines to the console, ends the program on a failed assertion and holds the frame
 * pacing settings. Log writers share one lock, while the pacing values are plain globals without
 * one and belong to a single thread. Callers raise the pending frame count with kareIste, and
 * kareTuket lowers it by one.
 */
#include "zerka/cekirdek/gunluk.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "zerka/cekirdek/dogrula.h"

namespace zerka {

namespace {
std::mutex g_gunlukKilidi;
int32_t g_bekleyenKare = 16;
bool g_talepUzerineRender = true;
int32_t g_fpsTavan = 60;
}  // namespace

// The names are all five characters wide, hence the blank after HATA, so the columns line up.
const char* gunlukSeviyeAdi(GunlukSeviyesi seviye) {
  switch (seviye) {
    case GunlukSeviyesi::Uyari: return "UYARI";
    case GunlukSeviyesi::Hata: return "HATA ";
    default: return "BILGI";
  }
}

void gunlukYaz(GunlukSeviyesi seviye, std::string_view mesaj) {
  // The time is read before the lock, so it is the moment of the call.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  const long long saniye = ms / 1000;
  const long long milisaniye = ms % 1000;
  // Held over all the writes, so lines from different threads do not mix.
  std::lock_guard<std::mutex> kilit(g_gunlukKilidi);
  FILE* akis = seviye == GunlukSeviyesi::Hata ? stderr : stdout;
  std::fprintf(akis, "[%s] [%lld.%03lld] ", gunlukSeviyeAdi(seviye), saniye, milisaniye);
  std::fwrite(mesaj.data(), 1, mesaj.size(), akis);
  std::fputc('\n', akis);
  std::fflush(akis);
}

void dogrulamaBasarisiz(const char* mesaj, const char* dosya, int satir, const char* kosul) {
  std::fprintf(stderr, "[ZERKA ASSERT] %s\n  %s:%d\n  kosul: %s\n", mesaj, dosya, satir, kosul);
  std::fflush(stderr);
  std::abort();
}

int32_t kareIste(int32_t n) {
  // Takes the larger value, not the sum: with 16 pending, asking for 5 leaves 16 and asking for 20
  // gives 20.
  if (g_bekleyenKare < n) g_bekleyenKare = n;
  return g_bekleyenKare;
}
int32_t bekleyenKare() { return g_bekleyenKare; }
void kareTuket() {
  if (g_bekleyenKare > 0) --g_bekleyenKare;
}
bool talepUzerineRenderAyarla(bool acik) {
  g_talepUzerineRender = acik;
  return g_talepUzerineRender;
}
bool talepUzerineRender() { return g_talepUzerineRender; }
int32_t fpsTavanAyarla(int32_t fps) {
  g_fpsTavan = fps < 0 ? 0 : fps;
  return g_fpsTavan;
}
int32_t fpsTavan() { return g_fpsTavan; }

}  // namespace zerka
