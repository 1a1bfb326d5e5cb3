#pragma once
// Lua 5.4 macro engine of one document. The engine owns a Lua state with the standard libraries,
// sends `print` into its output lines and offers the `zerka` API over the document: scene,
// selection, undo, commands, workbenches, UI themes, settings, CAM and event handlers. Main thread
// only; Lua errors never leave it: each becomes one output line beginning "HATA: ".
//
// A run started by a person (`metinBaslat`, `dosyaBaslat`) is a coroutine that gives the frame back
// after each time slice: a count hook every few thousand instructions yields it, the window goes on
// drawing, and `durdur` ends it where it stands ("Makro durduruldu"). Code that cannot yield (a
// handler called from C, a coroutine the script made itself) is stopped once it has run
// `kesintisizSinir` instructions without a chance to give the frame back.
//
// What a macro cannot do to the program: `load`, `loadfile`, `dofile` and `require` take Lua text
// only (a precompiled chunk is not verified by Lua and could break the program), and no function
// a macro reaches, through the debug library either, loads anything else: no C modules, no
// `package.loadlib`. Files open only when they are regular files (a FIFO, a terminal or a device
// could block a read past "Durdur") outside /proc, /sys and /dev, and standard input is closed;
// `os.exit` is an error, and so are `debug.sethook` (the stop hook), `debug.getregistry`,
// `debug.setlocal`, `debug.setupvalue` of a C function and `debug.setmetatable` of userdata, which
// would break the state under the program; `debug.debug` is not there. Pattern matching gives the
// frame back as Lua code does. What it still can: `os.execute` and `io.popen` wait for their
// command.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zerka/cekirdek/olay_turleri.h"

struct lua_State;
struct lua_Debug;

namespace zerka {

class Cekirdek;
class Sahne;
class AlanSecimAraci;
namespace cam {
class CamSistemi;
}

namespace betik {

// Request to open an application window (by name) for one object.
using PencereAcIstegi = std::function<void(const std::string& pencere, uint32_t kimlik)>;

class MakroMotor {
 public:
  MakroMotor(Cekirdek& cekirdek, Sahne& sahne);
  ~MakroMotor();
  MakroMotor(const MakroMotor&) = delete;
  MakroMotor& operator=(const MakroMotor&) = delete;

  // Loads a text chunk from the file and runs it; false after the error was put into the output.
  bool dosyaCalistir(const std::string& yol);
  // Runs the text as the chunk "=makro".
  bool metinCalistir(const std::string& metin);
  // Starts the text (chunk "=makro") or the file as a run that can be stopped, and runs its first
  // slice. False when it did not load, failed in that slice, or another run is still going.
  bool metinBaslat(const std::string& metin);
  bool dosyaBaslat(const std::string& yol);
  // One more time slice of the run (each frame); nothing when none runs.
  void surdur();
  bool calisiyor() const { return calisan_ != nullptr; }
  // Ends the run where it stands, leaving what it did so far; says "Makro durduruldu". False when
  // nothing was running.
  bool durdur();
  // Time a run may keep the frame per slice.
  void dilimAyarla(std::chrono::microseconds dilim) { dilim_ = dilim; }
  // Instructions that code unable to yield may run before it is stopped.
  void kesintisizSinirAyarla(uint64_t komut) { kesintisizSinir_ = komut; }

  // Calls the per-frame functions with the frame's time step, in registration order.
  void guncelle(float dt);
  // Full paths of the ".lua" files directly in the folder, sorted byte-wise.
  static std::vector<std::string> makrolariListele(const std::string& klasor);

  const std::vector<std::string>& cikti() const { return cikti_; }
  void ciktiTemizle() { cikti_.clear(); }

  // `require` finds Lua modules only in this folder. The engine starts with the program's
  // "makrolar" folder.
  void makroKlasoruAyarla(const std::string& klasor);

  // Links the document sets right after building the engine.
  void camSistemiAyarla(cam::CamSistemi* cam) { camSistemi_ = cam; }
  void alanSecimAraciAyarla(AlanSecimAraci* arac) { alanSecimAraci_ = arac; }
  void pencereAcAyarla(PencereAcIstegi istek) { pencereAc_ = std::move(istek); }

  // The event type of a name that macros may listen to, or -1.
  static int olayTuruBul(const char* ad);

 private:
  void apiKur();
  void olayKopruleriKur();
  template <typename E, typename Donusturucu>
  void koprule(Donusturucu donustur);
  void fonksiyonKaydet(const char* ad, int (*fonksiyon)(lua_State*));
  void tabloKaydet(const char* ad, std::initializer_list<std::pair<const char*, int (*)(lua_State*)>> liste);
  void hataRaporla();
  bool calistir(int yuklemeSonucu);
  bool baslat(int yuklemeSonucu);
  void calisaniBirak();
  static void kancaIsle(lua_State* L, lua_Debug* ar);
  // The one account of work done without giving the frame back (the hook's instructions, the
  // pattern matcher's steps): true when the run's slice is over and it can yield now; raises the
  // stop error once code that cannot yield passes `kesintisizSinir`.
  static bool kesintiNoktasi(lua_State* L, uint64_t adim);
  friend bool uzunIsAdimi(lua_State* L, uint64_t adim);
  // Calls the functions the list holds when the walk starts, in order, each with the one argument
  // that `arguman` pushes from `veri`, in its own protected call; one that fails is reported and
  // dropped. A function added meanwhile waits for the next walk.
  void cagriListesiCalistir(std::vector<int>& liste, void (*arguman)(lua_State*, const void*),
                            const void* veri);

  static MakroMotor* motorAl(lua_State* L);
  // Raises a Lua error when an undoable operation is running: a handler called from inside it
  // must not change the scene or the undo stack under it.
  static void islemDisindaOlmali(lua_State* L, MakroMotor* m, const char* islev);

  // The `zerka` functions, named after their table and name.
  static int l_log(lua_State* L);
  static int l_guncelle(lua_State* L);
  static int l_geriAl(lua_State* L);
  static int l_yinele(lua_State* L);
  static int l_olayDinle(lua_State* L);

  static int l_sahneEkle(lua_State* L);
  static int l_sahneSil(lua_State* L);
  static int l_sahneDugumler(lua_State* L);
  static int l_sahneAd(lua_State* L);
  static int l_sahneAdAyarla(lua_State* L);
  static int l_sahneKonum(lua_State* L);
  static int l_sahneKonumAyarla(lua_State* L);
  static int l_sahneRenkAyarla(lua_State* L);
  static int l_sahneGorunurAyarla(lua_State* L);
  static int l_sahneParametreAyarla(lua_State* L);
  static int l_sahneBoolean(lua_State* L);
  static int l_sahneStepIceAktar(lua_State* L);
  static int l_sahneStepDisaAktar(lua_State* L);
  static int l_sahneAlanSec(lua_State* L);
  static int l_secimSecililer(lua_State* L);
  static int l_secimTemizle(lua_State* L);
  static int l_secimSec(lua_State* L);
  static int l_secimKip(lua_State* L);

  static int l_komutListesi(lua_State* L);
  static int l_komutCalistir(lua_State* L);
  static int l_workbenchAktif(lua_State* L);
  static int l_workbenchAyarla(lua_State* L);
  static int l_workbenchListe(lua_State* L);
  static int l_ayarAl(lua_State* L);
  static int l_ayarAta(lua_State* L);
  static int l_ayarListe(lua_State* L);
  static int l_ayarSifirla(lua_State* L);
  static int l_uiTema(lua_State* L);
  static int l_uiTemaAktif(lua_State* L);
  static int l_uiTemalar(lua_State* L);
  static int l_uiVurgu(lua_State* L);
  static int l_uiSimgeYukle(lua_State* L);

  static int l_camIslemEkle(lua_State* L);
  static int l_camIslemSil(lua_State* L);
  static int l_camIslemler(lua_State* L);
  static int l_camGeometriAta(lua_State* L);
  static int l_camHesapla(lua_State* L);
  static int l_camGkodYaz(lua_State* L);
  static int l_camAptYaz(lua_State* L);
  static int l_camTakimlar(lua_State* L);
  static int l_camOpEkle(lua_State* L);
  static int l_camOpSil(lua_State* L);
  static int l_camOpHesapla(lua_State* L);
  static int l_camOplar(lua_State* L);
  static int l_camParcaOpEkle(lua_State* L);
  static int l_camParcaOplar(lua_State* L);
  static int l_camSecimBaslat(lua_State* L);
  static int l_camSecimBitir(lua_State* L);
  static int l_camTakimEkseniPencere(lua_State* L);

 public:
  // Pushes an integer and stores it under the key in the table on top of the stack.
  static void tamsayiAlanYaz(lua_State* L, const char* anahtar, int64_t deger);

 private:
  Cekirdek* cekirdek_;
  Sahne* sahne_;
  cam::CamSistemi* camSistemi_ = nullptr;
  AlanSecimAraci* alanSecimAraci_ = nullptr;
  PencereAcIstegi pencereAc_;
  lua_State* L_ = nullptr;
  std::vector<std::string> cikti_;
  std::array<std::vector<int>, OLAY_TURU_SAYISI> dinleyiciler_;
  std::vector<int> guncelleRefleri_;
  // The stoppable run: its coroutine (kept alive by a registry reference) and its slice.
  lua_State* calisan_ = nullptr;
  int calisanRef_ = -2;  // LUA_NOREF
  std::chrono::microseconds dilim_{30000};
  std::chrono::steady_clock::time_point dilimSonu_{};
  uint64_t kesintisiz_ = 0;  // instructions since code last could yield or was entered
  uint64_t kesintisizSinir_ = 8'000'000'000ull;
};

}  // namespace betik
}  // namespace zerka
