// Test plug-in, built in several variants (DENEME_IYI, DENEME_SURUM2, DENEME_BOS, DENEME_REDDEDEN,
// DENEME_EKSIK, DENEME_BOSMETIN: no texts at all; DENEME_BASLATATAR, DENEME_GUNCELLEATAR,
// DENEME_KAPATATAR: the named call throws; DENEME_YUKLEMEATAR: a constructor of the library throws
// while it is opened, which ends the process; DENEME_YOKETATAR: the object's destructor throws, which
// ends the process; DENEME_KAYITLI: registers a command "Deneme/Kayıtlı Komut" with its enabled
// predicate, a handler of VarlikEklendi and a product-tree provider, each of which writes a line when
// called; DENEME_KOMUTATAR, DENEME_ETKINATAR, DENEME_DINLEYICIATAR, DENEME_AGACATAR: the command
// "Deneme/Atan Komut", its predicate, the handler or the provider throws; DENEME_KOMUTCOKER: the
// command "Deneme/Çöken Komut" aborts). Every call the host makes is appended as a line "<call>
// <file name>" to the file named by ZERKA_DENEME_IZ, so the tests can check the order of calls. The
// tests can also give the plug-in a function to run from its per-frame hook (zerkaDenemeKancaAyarla).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "zerka/belge/eklenti_yoneticisi.h"
#include "zerka/cekirdek/cekirdek.h"

#define DISARI extern "C" __attribute__((visibility("default")))

DISARI int zerkaEklentiApiSurum();

// What the test asks the plug-in to do from its per-frame hook, set through zerkaDenemeKancaAyarla.
using DenemeKanca = void (*)(zerka::EklentiYoneticisi*, zerka::Eklenti*);

namespace {

DenemeKanca kanca = nullptr;

#ifdef DENEME_YUKLEMEATAR
struct YuklemedeAtar {
  YuklemedeAtar() { throw std::runtime_error("yukleme atti"); }
} yuklemedeAtar;
#endif

void iz(const char* cagri) {
  const char* yol = std::getenv("ZERKA_DENEME_IZ");
  if (!yol) return;
  Dl_info bilgi{};
  dladdr(reinterpret_cast<void*>(&zerkaEklentiApiSurum), &bilgi);
  const char* ad = bilgi.dli_fname ? std::strrchr(bilgi.dli_fname, '/') : nullptr;
  if (FILE* f = std::fopen(yol, "a")) {
    std::fprintf(f, "%s %s\n", cagri, ad ? ad + 1 : "?");
    std::fclose(f);
  }
}

// Registers, through the core the host gives, what the variant hands the program to call later.
void kaydet(zerka::Cekirdek& c) {
#if defined(DENEME_KAYITLI)
  zerka::MenuOge o;
  o.grup = "Deneme";
  o.etiket = "Kayıtlı Komut";
  o.eylem = [](zerka::Cekirdek&) { iz("komut"); };
  o.etkin = [](zerka::Cekirdek&) {
    iz("etkin");
    return true;
  };
  c.menuListesi().ekle(std::move(o));
  c.olaylar().abone<zerka::VarlikEklendi>([](const zerka::VarlikEklendi&) { iz("dinleyici"); });
  c.urunAgaciSaglayicilari().ekle([](zerka::Cekirdek&, std::vector<zerka::AgacDugum>& d) {
    iz("agac");
    d.push_back({"Deneme Düğümü", zerka::VARLIK_YOK, 0, 0, {}});
  });
#elif defined(DENEME_KOMUTATAR) || defined(DENEME_ETKINATAR)
  zerka::MenuOge o;
  o.grup = "Deneme";
  o.etiket = "Atan Komut";
  o.eylem = [](zerka::Cekirdek&) {
    iz("komut");
#ifdef DENEME_KOMUTATAR
    throw std::runtime_error("komut atti");
#endif
  };
#ifdef DENEME_ETKINATAR
  o.etkin = [](zerka::Cekirdek&) -> bool {
    iz("etkin");
    throw std::runtime_error("denetim atti");
  };
#endif
  c.menuListesi().ekle(std::move(o));
#elif defined(DENEME_DINLEYICIATAR)
  c.olaylar().abone<zerka::VarlikEklendi>([](const zerka::VarlikEklendi&) {
    iz("dinleyici");
    throw std::runtime_error("dinleyici atti");
  });
#elif defined(DENEME_AGACATAR)
  c.urunAgaciSaglayicilari().ekle([](zerka::Cekirdek&, std::vector<zerka::AgacDugum>&) {
    iz("agac");
    throw std::runtime_error("agac atti");
  });
#elif defined(DENEME_KOMUTCOKER)
  zerka::MenuOge o;
  o.grup = "Deneme";
  o.etiket = "Çöken Komut";
  o.eylem = [](zerka::Cekirdek&) {
    iz("komut");
    std::abort();
  };
  c.menuListesi().ekle(std::move(o));
#else
  (void)c;
#endif
}

#ifdef DENEME_YOKETATAR
// Out of the compiler's sight: a destructor that throws ends the process.
__attribute__((noinline)) void yokEdilirkenAt() { throw std::runtime_error("yikici atti"); }
#endif

class DenemeEklenti : public zerka::Eklenti {
 public:
#ifdef DENEME_YOKETATAR
  ~DenemeEklenti() override { yokEdilirkenAt(); }
#endif
  zerka::EklentiBilgisi bilgi() override {
    iz("bilgi");
#ifdef DENEME_BOSMETIN
    return {};
#else
    return {"Deneme", "1.0", "Test eklentisi", nullptr};
#endif
  }
  bool baslat(zerka::EklentiYoneticisi* ev) override {
    iz("baslat");
    kaydet(ev->cekirdek());
#ifdef DENEME_BASLATATAR
    throw std::runtime_error("baslat atti");
#endif
#ifdef DENEME_REDDEDEN
    return false;
#else
    return true;
#endif
  }
  void kapat(zerka::EklentiYoneticisi*) override {
    iz("kapat");
#ifdef DENEME_KAPATATAR
    throw std::runtime_error("kapat atti");
#endif
  }
  void guncelle(zerka::EklentiYoneticisi* ev, float) override {
    iz("guncelle");
#ifdef DENEME_GUNCELLEATAR
    throw 42;
#endif
    if (kanca) kanca(ev, this);
  }
};

}  // namespace

DISARI void zerkaDenemeKancaAyarla(DenemeKanca k) { kanca = k; }

DISARI int zerkaEklentiApiSurum() {
  iz("surum");
#ifdef DENEME_SURUM2
  return 2;
#else
  return zerka::EKLENTI_API_SURUMU;
#endif
}

#ifndef DENEME_EKSIK
DISARI zerka::Eklenti* zerkaEklentiOlustur() {
  iz("olustur");
#ifdef DENEME_BOS
  return nullptr;
#else
  return new DenemeEklenti();
#endif
}

DISARI void zerkaEklentiYokEt(zerka::Eklenti* e) {
  iz("yokEt");
  delete e;
}
#endif
