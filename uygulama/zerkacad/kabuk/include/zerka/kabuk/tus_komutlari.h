#pragma once
// Single-key commands of the document window: selection filters, fitting, area-selection mode,
// projection, compass, measurement tool, command box and quick views, delete, the escape chain and
// Enter. Keys are the platform window's key numbers; the shortcut table sees every key first.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/islem.h"
#include "zerka/eskiz/eskiz_veri.h"

namespace zerka {

class AlanSecimAraci;
class Cekirdek;
class Kamera;
class KisayolTablosu;
class OlcumSistemi;
class Sahne;
class SahneRefSecim;
class SecimSistemi;
struct ArayuzDurumu;
struct PusulaDurumu;
struct UygulamaBaglam;
namespace cam {
class CamSecimSistemi;
}

// What the sketch editor lends the keys while a sketch is edited in the "sketcher" workbench. The
// shell has no sketch editor yet, so the window leaves every hook empty and these steps are skipped.
struct SketchTusKancalari {
  std::function<bool()> duzenleniyor;        // a sketch is edited in the sketcher workbench
  std::function<bool()> aracIptal;           // clears a selected tool with its points; false when none
  std::function<bool()> geometriSecimiBosalt;  // empties the geometry selection; false when empty
  std::function<void()> seciliyiSil;         // deletes the selected geometry and constraints (undoable)
  std::function<void()> duzenlemeAdimi;      // Enter: the edit tool's second step
  std::function<void()> cercevele;           // F: frames the edited sketch
};

// Keys that are typed text, not commands for the view: a letter or digit within 0.8 s after the
// palette's Ctrl+Space (the palette may not have taken the keyboard yet, or the shortcut missed),
// or within 0.35 s after a different letter or digit (a word being typed), runs no single-key
// command; the same letter struck again is a repeated command. Digits struck within 0.35 s of a
// digit are a number typed with no field to take it: none of them is a command, and the command
// the first of them ran is to be taken back.
struct YazmaSuzgeci {
  using Zaman = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds PALET_SURESI{800};
  static constexpr std::chrono::milliseconds YAZMA_ARALIGI{350};
  // Records the key; false when it belongs to typed text.
  bool komutMu(int32_t tus, bool ctrl, Zaman simdi);

  Zaman paletAni{};
  Zaman sonHarfAni{};
  int32_t sonHarf = 0;
  bool paletVar = false;
  bool harfVar = false;
  // The number being typed outside any field (empty when the last key began no number), and,
  // for the key that made it a number, the digit whose command then ran and is to be taken back
  // (0 when none).
  std::string sayi;
  int32_t geriAlinacak = 0;
  bool ilkRakamKomut = false;
};

// Everything the keys act on; pointers into the window and its document.
struct TusHedefleri {
  Cekirdek* cekirdek = nullptr;
  KisayolTablosu* kisayollar = nullptr;
  SecimSistemi* secim = nullptr;
  AlanSecimAraci* alan = nullptr;
  Kamera* kamera = nullptr;
  PusulaDurumu* pusula = nullptr;
  OlcumSistemi* olcum = nullptr;
  Sahne* sahne = nullptr;
  SahneRefSecim* refSecim = nullptr;
  cam::CamSecimSistemi* camSecim = nullptr;
  UygulamaBaglam* baglam = nullptr;
  ArayuzDurumu* durum = nullptr;
  SketchTusKancalari sketch;
  // Typed text is told from commands by the key's time (the frame clock); no filter when null.
  YazmaSuzgeci* yazma = nullptr;
  YazmaSuzgeci::Zaman simdi{};
  // Escape's first step: closes the innermost open pop-up (menu, ring); false when none is open.
  std::function<bool()> acilirKapat;
};

// One key press. Nothing happens while a text field has the keyboard, and a letter or digit that is
// typed text (`YazmaSuzgeci`) runs no single-key command; the shortcut table gets the key with Ctrl
// as given and Shift and Alt as not held.
void tusIsle(TusHedefleri& h, int32_t tus, bool ctrl, bool shift, bool metinGirisi);

// Deleting selected sketch constraints and geometry as one undo step: the sketch data before the
// deletion is kept, so undo restores it exactly. Removes the constraints first, then the geometry
// (with the constraints on it), solves and publishes ParametreDegisti with the summary "Sketch".
class EskizSecimSilIslem : public Islem {
 public:
  EskizSecimSilIslem(VarlikId sketch, std::vector<uint32_t> geometriler, std::vector<uint32_t> kisitlar)
      : sketch_(sketch), geometriler_(std::move(geometriler)), kisitlar_(std::move(kisitlar)) {}
  const char* ad() const override { return "Sketch Sil"; }
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  bool bosMu() const override { return bos_; }

 private:
  VarlikId sketch_;
  std::vector<uint32_t> geometriler_;
  std::vector<uint32_t> kisitlar_;
  std::unique_ptr<eskiz::EskizVeri> once_;
  bool bos_ = false;
};

}  // namespace zerka
