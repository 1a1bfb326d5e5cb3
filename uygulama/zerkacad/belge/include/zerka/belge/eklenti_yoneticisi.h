#pragma once
// Native plug-ins: shared objects in the "eklentiler" folder beside the program. Each exports
// three C functions by name: `zerkaEklentiApiSurum` (the interface version, must be 1),
// `zerkaEklentiOlustur` (makes a zerka::Eklenti) and `zerkaEklentiYokEt` (destroys it). Every
// document owns one manager, which starts its plug-ins and shuts them down, last loaded first.
// Every call into a plug-in's code goes through one guard (eklenti_korumasi.h), its own operations
// and the commands, event subscriptions and product-tree providers it registered alike: a plug-in
// whose call throws is turned off at once, named to the person, removed at the next frame, and
// turned off in the settings ("eklentiler.kapali"), so later starts pass it over until it is turned
// on again. While its code runs, a marker in the state folder names it (eklenti_izi.h): a process
// that dies inside it leaves the marker, and the next scan turns that plug-in off and names it. A
// file that is no plug-in (not a library, exports missing, another interface version) is reported
// once and kept in "eklentiler.bozuk"; scans pass it over until the file changes.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zerka {

class Cekirdek;
class Sahne;
class EklentiYoneticisi;
struct EklentiSahibi;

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
  bool etkin = false;  // false from a failed call until its removal at the next frame
  void* modul = nullptr;
  Eklenti* nesne = nullptr;
  void (*yokEtIslevi)(Eklenti*) = nullptr;
  std::shared_ptr<EklentiSahibi> sahip;  // what the guard knows of it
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
  // library released when the walk ends. Plug-ins whose calls failed since the last frame are
  // removed before the walk, those that fail in it after.
  void guncelle(float dt);

  // The guard itself, reached through eklentiKorumali (eklenti_korumasi.h): runs one call into the
  // plug-in's code, named `ne`, marked for the crash record and the next start; takes over what it
  // registered; catches what it throws and then turns the plug-in off and names it. False when it
  // threw.
  bool korumali(const std::shared_ptr<EklentiSahibi>& sahip, const char* ne, void (*cagri)(void*),
                void* veri);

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
  // Turns off and names the plug-ins in whose code gone processes died.
  void yarimKalanCagrilar();
  // A plug-in whose call threw: no more calls, named to the person, turned off for later starts,
  // removed at the next frame.
  void cokenEklenti(EklentiSahibi& sahip, const char* cagri, const std::string& neden);
  // Removes the plug-ins whose calls failed (outside every call into a plug-in).
  void cokenleriKaldir();
  // Destroys the object through its library, takes what the plug-in registered out of the core, lets
  // go of its callables and frees the library.
  void birak(YukluEklenti& kayit);
  // The same, with the removal's log line.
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
  int cagriDerinligi_ = 0;  // calls into plug-ins running now
};

}  // namespace zerka
