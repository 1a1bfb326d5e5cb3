#pragma once
// Native plug-ins: shared objects in the "eklentiler" folder beside the program. Each exports
// three C functions by name: `zerkaEklentiApiSurum` (the interface version, must be 1),
// `zerkaEklentiOlustur` (makes a zerka::Eklenti) and `zerkaEklentiYokEt` (destroys it). Every
// document owns one manager, which starts its plug-ins and shuts them down, last loaded first.
// A plug-in whose call throws is shut down and unloaded, named to the person, and turned off in
// the settings ("eklentiler.kapali"), so later starts pass it over until it is turned on again.
// While a plug-in loads, a marker in the state folder names it: a start that dies in its library's
// constructors or its start leaves the marker, and the next scan turns that plug-in off and names
// it. A file that is no plug-in (not a library, exports missing, another interface version) is
// reported once and kept in "eklentiler.bozuk"; scans pass it over until the file changes.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace zerka {

class Cekirdek;
class Sahne;
class EklentiYoneticisi;

// Texts of a plug-in, owned by the plug-in and valid until its library is freed.
struct EklentiBilgisi {
  const char* ad = nullptr;
  const char* surum = nullptr;
  const char* aciklama = nullptr;
  const char* ekMetin = nullptr;
};

// Interface a plug-in implements; the host calls it in this order: baslat, bilgi, guncelle every
// frame, kapat. The host never deletes the object: it goes back through zerkaEklentiYokEt.
class Eklenti {
 public:
  virtual ~Eklenti() = default;
  virtual EklentiBilgisi bilgi() = 0;
  virtual bool baslat(EklentiYoneticisi* ev) = 0;
  virtual void kapat(EklentiYoneticisi* ev) = 0;
  virtual void guncelle(EklentiYoneticisi* ev, float dt) = 0;
};

inline constexpr int EKLENTI_API_SURUMU = 1;

struct YukluEklenti {
  EklentiBilgisi bilgi;
  std::string yol;
  bool etkin = false;
  void* modul = nullptr;
  Eklenti* nesne = nullptr;
  void (*yokEtIslevi)(Eklenti*) = nullptr;
};

class EklentiYoneticisi {
 public:
  EklentiYoneticisi(Cekirdek& cekirdek, Sahne& sahne);
  ~EklentiYoneticisi();
  EklentiYoneticisi(const EklentiYoneticisi&) = delete;
  EklentiYoneticisi& operator=(const EklentiYoneticisi&) = delete;

  // Loads every ".so" file directly in the folder; returns how many this call loaded. A missing
  // folder loads nothing and reports nothing.
  // A file turned off after a failure is passed over and listed in `kapaliEklentiler`.
  size_t dizinTara(const std::string& klasor);
  bool yukle(const std::string& yol);
  // Turns a plug-in turned off after a failure on again (by file name) and loads it from `klasor`.
  bool yenidenEtkinlestir(const std::string& klasor, const std::string& dosyaAdi);
  // File names of the plug-ins turned off after a failure, kept across starts.
  static std::vector<std::string> kapaliEklentiler();
  // The files found to be no plug-in, with the reason, until they change.
  static std::vector<std::pair<std::string, std::string>> bozukEklentiler();
  bool kaldir(size_t indeks);
  // Every started plug-in's hook, in load order. A hook may load or remove plug-ins: one loaded
  // meanwhile is updated in the same walk; one removed is shut down at once, its object and
  // library released when the walk ends.
  void guncelle(float dt);

  const std::vector<YukluEklenti>& eklentiler() const { return eklentiler_; }
  std::string sonHata() const { return sonHata_; }
  // Failures not yet shown to the person (oldest first); the shell shows and clears them.
  std::vector<std::string> bildirimleriAl() { return std::exchange(bildirimler_, {}); }
  Cekirdek& cekirdek() { return cekirdek_; }
  Sahne& sahne() { return sahne_; }

 private:
  bool hata(std::string metin);
  // A file that is no plug-in: reported like `hata` ("<reason>: <path>") and kept so that scans
  // pass it over.
  bool bozukDosya(const std::string& yol, const std::string& neden);
  // Turns off and names the plug-ins whose load markers gone processes left behind.
  void yarimKalanYuklemeler();
  // Runs one call into a plug-in; what it throws comes back as the reason (empty when none).
  template <class F>
  static std::string korumali(F&& cagri);
  // A plug-in whose call threw: named to the person and turned off for later starts.
  void cokenEklenti(const std::string& yol, const char* cagri, const std::string& neden);
  // Destroys the object through its library, frees the library and logs the removal.
  void serbestBirak(YukluEklenti& kayit);

  Cekirdek& cekirdek_;
  Sahne& sahne_;
  std::vector<YukluEklenti> eklentiler_;
  std::string sonHata_;
  std::vector<std::string> bildirimler_;
  // State of the per-frame walk: whether it runs, the index of the next record, and the records
  // removed during it, whose objects and libraries are released when it ends.
  bool guncelleniyor_ = false;
  size_t siradaki_ = 0;
  std::vector<YukluEklenti> bekleyenler_;
};

}  // namespace zerka
