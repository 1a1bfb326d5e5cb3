#pragma once
// The macro console "Makro Konsolu": the Lua files of the macro folder, run by choice; single lines
// typed by the user; the engine's output lines, errors in red.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/baglam/panel.h"

namespace zerka {

struct UygulamaBaglam;

// The console's state for the whole process.
struct MakroKonsoluDurumu {
  int seciliMakro = -1;  // index in the current file list; -1 none
  char komutSatiri[1024] = {};
  // A run started here is watched until it ends: the scene's nodes above `oncekiEnBuyuk` are what
  // it made.
  bool calismaIzleniyor = false;
  uint32_t oncekiEnBuyuk = 0;
};
MakroKonsoluDurumu& makroKonsoluDurumu();

// Starts the input line as a run that can be stopped and empties it; nothing for an empty line.
void calistirSatir(UygulamaBaglam& baglam);
// Once a run started from the console has ended (or been stopped): when a body it made stands
// outside the view's free part, the view is fitted to the whole scene, as after an import. The
// window calls it every frame.
void makroSonucunuGoster(UygulamaBaglam& baglam);
// Stops the running macro and says "Makro durduruldu" in the status bar; false when none ran.
bool makroyuDurdur(UygulamaBaglam& baglam);
// Whether an output line is an error line (drawn in red).
bool hataSatiriMi(const std::string& satir);
// Where the columns of a block of consecutive output lines with tabs start (print separates its
// values by tabs, and the font has no glyph for a tab): column 0 at 0, column k at `bosluk` past the
// widest part k - 1 of the block's lines, so every column lines up and no part runs into the next;
// `genislik` measures a part.
std::vector<float> sutunKonumlari(const std::vector<std::string_view>& satirlar,
                                  const std::function<float(std::string_view)>& genislik, float bosluk);

// The user's own macro folder, "makrolar" in the config folder (empty when no config folder is
// known): macros a person adds without touching the installation.
std::string kullaniciMakroDizini();
// The macros the console offers: those of the folder beside the program, then the user's own.
std::vector<std::string> konsolMakrolari(const UygulamaBaglam& baglam);

void makroKonsoluCiz(UygulamaBaglam& baglam);

class ZerkaMakroPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override { makroKonsoluCiz(baglam); }
  const char* baslik() const override { return "Makro Konsolu"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

}  // namespace zerka
