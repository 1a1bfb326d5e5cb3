#pragma once
// Measurements in the 3D view: each stored measurement (and the pending one) drawn as a dimension,
// an angle, a radius or a marker with its label, adjustable with the mouse; the markers of the pending
// picks; and the measurement window "Zerkon Ölçüm" with its calliper, ruler and settings tabs.
#include <imgui.h>

#include <cstdint>
#include <functional>

#include "zerka/belge/olcum.h"

namespace zerka {

struct ArayuzDurumu;
struct UygulamaBaglam;

// Colours of a stored record and of the pending result.
inline constexpr ImU32 OLCU_ANA = IM_COL32(255, 196, 64, 255);
inline constexpr ImU32 OLCU_SOLUK = IM_COL32(255, 196, 64, 150);
inline constexpr ImU32 BEKLEYEN_ANA = IM_COL32(120, 220, 255, 235);
inline constexpr ImU32 BEKLEYEN_SOLUK = IM_COL32(120, 220, 255, 130);

// World point to the view's screen pixels; false behind the eye.
using EkranaFn = std::function<bool(const Vec3<float>&, ImVec2&)>;

// What the drawing needs of the frame.
struct OlcumCizimBaglami {
  ImDrawList* liste = nullptr;
  bool gorunumUzerinde = false;  // only then labels and handles react
  EkranaFn ekrana;
  ImVec2 fare{0.0f, 0.0f};
  ImVec2 hareket{0.0f, 0.0f};
  bool solBasili = false, sagBasili = false;
  bool solTiklandi = false, sagTiklandi = false;
  int32_t* aktifOlcum = nullptr;        // drag id: a record's id, -1 the pending result, 0 none
  int32_t* aktifOlcuTutamagi = nullptr;  // 0 slide, 1 turn, 2/3 ends, 4/5 witness starts
  bool* surukleme = nullptr;             // the view's dragged flag, so the release is no click
};

// The screen projection of the view: x = x0 + (clip.x / w * 0.5 + 0.5) * width, likewise y (the
// camera's projection already maps screen-down to +y); false when w is at most 1e-4.
bool ekranaIzdusur(const Mat4<float>& vp, const Vec3<float>& p, float x0, float y0, float genislik, float yukseklik,
                   ImVec2& cikti);

// The record's offset direction turned by its turn angle about the measured axis.
Vec3<float> ofsetEt(const OlcumKaydi& k);

void cizOlcum(OlcumCizimBaglami& b, OlcumKaydi& k, bool bekleyen);
void refIsaret(OlcumCizimBaglami& b, const OlcumSecimi& s);

// Every stored measurement, then (while the window is open) the pending result and the pick markers.
void olcumleriCiz(OlcumCizimBaglami& b, OlcumSistemi& olcum);

// The measurement window while open.
void olcumPenceresi(OlcumSistemi& olcum, ArayuzDurumu& d, UygulamaBaglam& baglam);

}  // namespace zerka
