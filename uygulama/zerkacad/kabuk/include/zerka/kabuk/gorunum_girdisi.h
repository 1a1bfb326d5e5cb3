#pragma once
// Pointer input of the 3D view: the per-frame state machine that turns buttons, movement, wheel and
// held keys into camera moves, area selections, clicks, double clicks, long presses and right
// clicks. It knows nothing of the UI library: the frame reads the input into `FareKaresi` and hands
// the actions that need the document or the window in `GorunumEylemleri`.
#include <imgui.h>

#include <chrono>
#include <functional>

#include "zerka/cekirdek/matematik.h"

namespace zerka {

class Kamera;
class AlanSecimAraci;

using GorunumSaati = std::chrono::steady_clock::time_point;

inline constexpr float ALAN_SURUKLEME_ESIGI = 6.0f;    // px (Manhattan): a left drag becomes an area
inline constexpr float TIK_SURESI = 0.45f;             // s: longest left click
inline constexpr float UZUN_BASMA_SURESI = 0.55f;      // s: a still left press becomes a long press
inline constexpr float SAG_TIK_SURESI = 0.5f;          // s
inline constexpr float ORTA_TIK_ESIGI = 5.0f;          // px
inline constexpr float ORTA_TIK_SURESI = 0.35f;        // s
inline constexpr float TEKERLEK_ADIMI = 1.7f;          // zoom step per wheel notch

// Camera drag modes.
namespace kamera_kipi {
inline constexpr int Yok = -1;
inline constexpr int Dondur = 0;
inline constexpr int Yakinlas = 1;
inline constexpr int Kaydir = 2;
}  // namespace kamera_kipi

// Button mask bits.
inline constexpr int SOL_TUS = 1, SAG_TUS = 2, ORTA_TUS = 4;

// Camera drag mode of a chord: left+right zoom, middle pan, middle+right orbit, else none.
int kipEsle(int maske);

struct GorunumFareDurumu {
  bool solBasili = false, ortaBasili = false, sagBasili = false;
  ImVec2 imlec{0.0f, 0.0f};  // cursor relative to the view origin
  ImVec2 solBasmaNoktasi{0.0f, 0.0f}, ortaBasmaNoktasi{0.0f, 0.0f}, sagBasmaNoktasi{0.0f, 0.0f};
  GorunumSaati solBasmaZamani{}, ortaBasmaZamani{}, sagBasmaZamani{};
  bool uzunBasma = false;  // the current left press was already used as a long press
  bool surukleme = false;  // the camera moved under a drag mode since all buttons were last up
  int kameraKipi = kamera_kipi::Yok;
};

// One frame of pointer input. Buttons are indexed 0 left, 1 right, 2 middle.
struct FareKaresi {
  ImVec2 imlec{0.0f, 0.0f};  // relative to the view origin
  ImVec2 hareket{0.0f, 0.0f};
  float tekerlek = 0.0f;
  bool basili[3] = {false, false, false};
  bool tiklandi[3] = {false, false, false};
  bool birakildi[3] = {false, false, false};
  bool solCiftTik = false;
  bool ctrl = false, shift = false;
  bool tusA = false, tusS = false, tusD = false;
  GorunumSaati kareBasi{};
  // When each press and release taken this frame reached the window (the clock's epoch for the
  // frame's own time): a click is timed by its own events, not by the frames that took them.
  GorunumSaati basmaAni[3] = {}, birakmaAni[3] = {};
  // The view is hovered and no overlay (compass, handles) took the pointer this frame.
  bool girdiAcik = false;
  // The view's height in pixels when a pan is to keep the point under the cursor there (a sketch
  // being edited); 0 pans by the camera's own pan rate.
  float imlecPaniYuksekligi = 0.0f;
};

// What the state machine asks of the window and the document. Empty actions are skipped.
struct GorunumEylemleri {
  std::function<bool()> secimIzinli;                  // area selections and polygon points allowed
  std::function<bool(ImVec2, Vec3<float>&)> yuzeyNoktasi;  // surface point under a view point
  std::function<Vec3<float>(ImVec2)> yedekNokta;      // point on the ray at the camera distance
  std::function<void(int)> alanBitir;                 // finish the area selection, combine code 0/1/2
  std::function<void()> tikla;                        // a short left click
  std::function<void()> ciftTikla;                    // a left double click (not finishing a polygon)
  std::function<bool()> uzunBas;                      // long press; false when nothing is hovered
  std::function<void()> sagTikla;                     // a short right click
};

// Runs one frame of the state machine.
void fareGirdisiIsle(GorunumFareDurumu& d, const FareKaresi& f, Kamera& kamera, AlanSecimAraci& alan,
                     const GorunumEylemleri& e);

}  // namespace zerka
