#pragma once
// Process-wide console log and frame pacing.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace zerka {

enum class GunlukSeviyesi : int32_t { Bilgi = 0, Uyari = 1, Hata = 2 };

// Five-character level name ("HATA " keeps its trailing blank).
const char* gunlukSeviyeAdi(GunlukSeviyesi seviye);

// Writes "[LEVEL] [seconds.mmm] message\n"; errors to stderr, the rest to stdout. Thread-safe.
void gunlukYaz(GunlukSeviyesi seviye, std::string_view mesaj);

template <typename... Args>
void gunlukBilgi(fmt::format_string<Args...> bicim, Args&&... args) {
  const std::string s = fmt::format(bicim, std::forward<Args>(args)...);
  gunlukYaz(GunlukSeviyesi::Bilgi, s);
}

template <typename... Args>
void gunlukUyari(fmt::format_string<Args...> bicim, Args&&... args) {
  const std::string s = fmt::format(bicim, std::forward<Args>(args)...);
  gunlukYaz(GunlukSeviyesi::Uyari, s);
}

template <typename... Args>
void gunlukHata(fmt::format_string<Args...> bicim, Args&&... args) {
  const std::string s = fmt::format(bicim, std::forward<Args>(args)...);
  gunlukYaz(GunlukSeviyesi::Hata, s);
}

// Frame pacing, used by the main loop on the main thread only.
int32_t kareIste(int32_t n);
int32_t bekleyenKare();
void kareTuket();
bool talepUzerineRenderAyarla(bool acik);
bool talepUzerineRender();
int32_t fpsTavanAyarla(int32_t fps);
int32_t fpsTavan();

}  // namespace zerka
