#pragma once
// Sketch commands of the document window: creating, opening and leaving a sketch, the drawing
// tools that turn clicked plane points into sketch geometry, the edit-tool selection, the
// constraint commands and the automatic dimension, with the context hooks that the 3D view's sketch
// editing calls. Each change of a sketch's data through the hooks is one undo step.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zerka/belge/sahne.h"
#include "zerka/eskiz/eskiz_veri.h"
#include "zerka/baglam/sketch_durumu.h"

namespace zerka {

struct UygulamaBaglam;
struct ArayuzDurumu;
class SketchNesnesi;
class Kamera;

using MesajIslevi = std::function<void(std::string)>;

// The support of a new sketch from the selection: a selected reference plane; else a principal
// plane of the axis system picked as its sub-element; else a new plane on a picked planar face of a
// body; else 0.
VarlikId sketchDestegiBul(Sahne& sahne);

// Points the drawing tool needs: 1 for "nokta", 3 for "daire3", "yay3", "elips" and "slot", 0 for
// no tool, 2 for any other name.
size_t gerekenNoktaSayisi(const std::string& arac);

// Builds the selected drawing tool's shape from the collected points when the tool and the point
// count match; then solves the sketch and empties the points. Degenerate input shows a message,
// drops the points and leaves the sketch unchanged.
void cizimiIsle(SketchDurumu& durum, eskiz::EskizVeri& eskiz, const MesajIslevi& mesaj);

// Construction flag and automatic coincidences of a new geometry (nothing for 0).
void yeniGeometriIsle(SketchDurumu& durum, eskiz::EskizVeri& eskiz, uint32_t id);

// Whether the name is one of the thirteen edit tools.
bool duzenlemeAraciMi(const std::string& ad);

// Centre of the points (ends, and centres of circles and arcs) of the geometries; (0, 0) for none.
std::pair<double, double> secimMerkezi(const eskiz::EskizVeri& eskiz, const std::vector<uint32_t>& idler);

// Geometry nearest to the plane point, closer than `yaricap` (sketch units); 0 when none.
uint32_t enYakinOge(const eskiz::EskizVeri& eskiz, double u, double v, double yaricap = 0.35);

// The pick distance in sketch units: a few screen pixels at the scale the edited sketch was last
// drawn at, whatever the zoom (0.35 before it was drawn).
double secimYaricapi(const SketchDurumu& durum);

// What a click at the plane point (u, v) picks, within `yaricap`: a point (a line's or arc's end, a
// centre) first, then a whole geometry, then the sketch's origin, then its axes, so geometry lying
// on an axis wins over the axis. A point geometry is picked as geometry. At most one is set.
struct EskizSecimi {
  uint32_t geometri = 0;
  EskizNoktaSecimi nokta;
};
EskizSecimi eskizSec(const eskiz::EskizVeri& eskiz, double u, double v, double yaricap);

// The user's text of a solve status; empty for an unknown one.
std::string dofMesaji(uint32_t durum, int dof);
// The status of the sketch's last solve as dofMesaji says it, naming the constraint to blame when
// the sketch is conflicting or over-determined ("Çelişkili kısıt: Mesafe 50.00").
std::string cozumMesaji(const eskiz::EskizVeri& eskiz);
// Whether a status-line text reports a sketch that is conflicting, over-determined or unsolved.
bool cozumSorunuMesajiMi(const std::string& metin);

// The camera faces the sketch's plane, framed on its geometry; an empty sketch shows the size of
// the shown bodies around its origin, or the grid's area when there are none.
void sketchiCercevele(UygulamaBaglam& baglam, VarlikId sketch);
// The world sphere around a sketch's geometry (its node's own box is no measure of it); false for a
// sketch without geometry or support.
bool sketchKuresi(Sahne& sahne, VarlikId sketch, Vec3<float>& merkez, float& yaricap);

// Hooks 9 to 26 of the context: opening and facing sketches, tool selection, drawing, constraints,
// the automatic dimension and the screen/plane mappings of the 3D view.
void sketchKancalariniKur(UygulamaBaglam& baglam, ArayuzDurumu& durum);

// "Sketch Oluştur" and "Sketch'ten Çık". Without a plane or planar face in the selection,
// "Sketch Oluştur" waits for one to be picked. Leaving glides the view back to where it was before
// the sketch was entered.
void sketchOlustur(UygulamaBaglam& baglam);
void sketchtenCik(UygulamaBaglam& baglam);
// Once per frame: while "Sketch Oluştur" waits, a selection that now holds a plane or planar face
// makes the sketch.
void sketchDuzlemBekle(UygulamaBaglam& baglam);
// Escape while "Sketch Oluştur" waits: the wait ends with a message. False when it was not waiting.
bool sketchDuzlemBeklemesiniIptalEt(UygulamaBaglam& baglam);

// The "Sketch" group (set-up, with the items before the sketch hooks).
void sketchMenuOgeleriniKaydet(UygulamaBaglam& baglam);
// The "Çizim", sketch "Düzenle" and "Kısıt" items (set-up, after the sketch hooks).
void sketchAracMenuleriniKaydet(UygulamaBaglam& baglam);

}  // namespace zerka
