#pragma once
// Sketches in the 3D view. The overlay draws every visible sketch on its support plane; for the
// sketch being edited it also draws the grid, handles, constraint glyphs and labels, snaps the
// cursor, finds the geometry under it and previews what the current tool would make. A short left
// click while a sketch is edited goes to the sketch tool instead of the scene selection.
#include <imgui.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka {

struct UygulamaBaglam;
class AlanSecimAraci;
struct Dugum;
struct SketchDurumu;
namespace eskiz {
class EskizVeri;
}

// What the view hands the sketch overlay for one frame.
struct SketchCizimBaglami {
  ImDrawList* cizimListesi = nullptr;
  const ImGuiIO* arayuzGirdisi = nullptr;  // its mouse position is read
  bool gorunumUzerinde = false;
  float gorunumX = 0.0f, gorunumY = 0.0f;  // screen corner of the view image
  // World point to screen point; false when it is not in front of the camera.
  std::function<bool(const Vec3<float>&, ImVec2&)> dunyadanEkrana;
  // Plane point (u, v) of a support node to a world point.
  std::function<Vec3<float>(const Dugum*, double, double)> eskizdenDunyaya;
  // View point (relative to the view's corner) to (u, v) on the support's plane; false on a miss.
  std::function<bool(const Dugum*, float, float, double&, double&)> ekrandanEskize;
  // Geometry nearest to a plane point within the pick distance; 0 when none.
  std::function<unsigned(eskiz::EskizVeri&, double, double)> geometriSec;
};

// Draws the sketches and updates the label boxes, snap settings, snap result and the geometry
// under the cursor of the sketch-editing state.
void sketchEditoruCiz(UygulamaBaglam& baglam, const SketchCizimBaglami& c);

// A short left click at the view point `imlec` (relative to the view's corner) while a sketch is
// edited; `fare` is the same point on the screen, for the constraint labels.
void sketchTiklamasi(UygulamaBaglam& baglam, ImVec2 imlec, ImVec2 fare, bool ctrl);

// A double click at the screen point `fare` while a sketch is edited: on a driving dimension's label
// it opens the field that sets the dimension's value (drawn by `olcuAlaniCiz`). False when the
// click was on no dimension label.
bool sketchCiftTiklamasi(UygulamaBaglam& baglam, ImVec2 fare);
// The value field of the dimension whose label was double clicked, under the label; Enter sets the
// value (one undo step) and the sketch follows, Escape or a click elsewhere closes it. Called once
// per frame after the view and its sketches are drawn.
void olcuAlaniCiz(UygulamaBaglam& baglam);

// The geometry of the edited sketch that the running area selection takes under its mode (inside,
// crossing, polygon, stroke, outside), in table order. `vp` is the view's projection times view
// matrix and `boyut` its size: the area's points are view pixels.
std::vector<uint32_t> sketchAlanAdaylari(UygulamaBaglam& baglam, AlanSecimAraci& alan, const Mat4<float>& vp,
                                         Vec2<float> boyut);
// Applies that to the sketch's geometry selection (`tur` 0 replaces, 1 toggles, 2 removes), ends the
// area and returns how many it took.
uint32_t sketchAlanSecimi(UygulamaBaglam& baglam, AlanSecimAraci& alan, const Mat4<float>& vp,
                          Vec2<float> boyut, int tur);
// Ctrl+A in a sketch: every geometry of the edited sketch becomes the selection; the count, or -1
// when no sketch is edited.
int sketchTumunuSec(UygulamaBaglam& baglam);

// A right click with a tool running: the tool ends with its points, step and element selection.
// False when no tool was running.
bool sketchAraciniIptalEt(SketchDurumu& durum);

}  // namespace zerka
