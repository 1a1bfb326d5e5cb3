// Loading the exchange module beside the program.
#include "degisim_modulu.h"

#include <dlfcn.h>

#include <mutex>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/geometri/degisim.h"

namespace zerka::geometri {

namespace {

std::mutex g_kilit;
const DegisimTablosu* g_tablo = nullptr;
std::string g_yol;  // set by tests; empty: beside the program

}  // namespace

void degisimModuluYoluAyarla(const std::string& yol) {
  std::lock_guard<std::mutex> k(g_kilit);
  g_yol = yol;
  g_tablo = nullptr;
}

const DegisimTablosu* degisimModulu(std::string* neden) {
  std::lock_guard<std::mutex> k(g_kilit);
  if (g_tablo) return g_tablo;
  const std::string yol = g_yol.empty() ? uygulamaDizini() + DEGISIM_MODUL_ADI : g_yol;
  std::string sorun;
  // Never closed once loaded: the kernel's exchange toolkits register types and handlers for good.
  void* modul = ::dlopen(yol.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!modul) {
    const char* e = ::dlerror();
    sorun = e ? e : yol;
  } else {
    using Islev = const DegisimTablosu* (*)();
    const auto islev = reinterpret_cast<Islev>(::dlsym(modul, DEGISIM_TABLO_ISLEVI));
    const DegisimTablosu* t = islev ? islev() : nullptr;
    if (t && t->surum == DEGISIM_TABLO_SURUMU && t->boyut == sizeof(DegisimTablosu) && t->yaziciAc) {
      g_tablo = t;
      gunlukBilgi("Disa aktarma modulu yuklendi: {}", yol);
      return t;
    }
    ::dlclose(modul);
    sorun = yol + " (bu sürümün modülü değil)";
  }
  if (neden) *neden = "Dışa aktarma modülü yüklenemedi: " + sorun;
  gunlukHata("Disa aktarma modulu yuklenemedi: {}", sorun);
  return nullptr;
}

}  // namespace zerka::geometri
