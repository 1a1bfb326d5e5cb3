#pragma once
// A section plane's cut of the visible bodies as world curves, flattened into the plane in
// millimetres, and written as a DXF (LINE, CIRCLE and ARC entities on the layer "KESIT") or an SVG
// drawing (polylines, circles and arcs).
#include <string>
#include <vector>

#include "zerka/cekirdek/matematik.h"
#include "zerka/geometri/ozellik_islemleri.h"

namespace zerka {
class Sahne;
namespace analiz {
class KesitDuzlemi;
}

// One edge of the cut in world coordinates (its circle, when it is an arc or a whole circle).
using KesitKonturu = std::vector<geometri::KesitEgrisi>;

// One edge of the drawing: a polyline whose chords stay within 0.01 mm of the edge; when `yay` is
// set its points lie on the circle (`merkez`, `yaricap`) and run counter-clockwise in the drawing
// from the first to the last (all the way round when `tamDaire` is set).
struct KesitCizgisi {
  std::vector<Vec2<double>> noktalar;
  bool yay = false;
  bool tamDaire = false;
  Vec2<double> merkez;
  double yaricap = 0.0;
};
using KesitCizimi = std::vector<KesitCizgisi>;

// The cut of every visible body with a mesh, in the scene's node order, in world coordinates.
KesitKonturu kesitKonturlari(Sahne& sahne, const analiz::KesitDuzlemi& kesit);
// Two in-plane axes u, v of a normal (unit length; a zero normal counts as (0, 0, 1)): the model
// axes a plane faces most (X and Y for a Z plane, Y and Z for an X plane, X and Z for a Y plane).
void duzlemTabani(const Vec3<float>& normal, Vec3<float>& u, Vec3<float>& v);
// The contour in model coordinates along the plane's 2D axes; edges of fewer than 2 points are
// left out.
KesitCizimi kesitCizimi(const KesitKonturu& kontur, const analiz::KesitDuzlemi& kesit);

// Arcs and circles are written as such (DXF ARC and CIRCLE, SVG arc paths and circles), every other
// edge as its polyline, through the program's one safe writer. False when the file cannot be
// written (nothing is left behind then, and `hata` says why) or, for the SVG, when the drawing has
// no point.
bool kesitDxfYaz(const std::string& yol, const KesitCizimi& cizim, std::string* hata = nullptr);
bool kesitSvgYaz(const std::string& yol, const KesitCizimi& cizim, std::string* hata = nullptr);

// The plane's section written to `yol` as DXF or SVG. The text is the result shown to the user:
// "Kesit yazıldı: <path>", "Kesit yazılamadı: <path> — <why>" or "Kesit boş: düzlem hiçbir gövdeyi
// kesmiyor" (no file is written then); `basarili` tells which.
std::string kesitDisaAktar(Sahne& sahne, const analiz::KesitDuzlemi& kesit, bool svg, const std::string& yol,
                           bool& basarili);

}  // namespace zerka
