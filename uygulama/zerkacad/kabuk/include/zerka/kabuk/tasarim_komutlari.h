#pragma once
// Modelling and shape-design commands of a document window: the sketch-based features and the 3D
// edge pop-up of the part workbench, the wireframe elements and the surfaces of the shape-design
// workbench. They create objects through the document's systems and put nothing on the undo
// stack; the feature and element edit windows take it from there.
#include <string>

#include "zerka/cekirdek/dunya.h"

namespace zerka {

struct UygulamaBaglam;
struct ArayuzDurumu;
class Sahne;

// The first selected entity, in selection order, whose node holds a valid body; 0 when none.
VarlikId hedefGovde(Sahne& sahne);
// The body a removing feature or a hole works on: the selected one, else the scene's only visible
// solid body; 0 when nothing is selected and there are several (or none).
VarlikId featureHedefi(Sahne& sahne);

// Whether a sketch is being edited.
bool sketchDuzenleniyor(const UygulamaBaglam& b);

// A feature of the type key ("pad", "pocket", "shaft", "groove", "hole") from the sketch being
// edited, else from the first selected sketch whose lines close a profile, and, for a removing
// feature or a hole, the target body (`featureHedefi`); its edit window opens. What is missing, or
// a refusal of the system, is shown as a message. The sketch-based items are enabled while such a
// sketch exists; a disabled item's hint says what to select.
void featureKomutu(UygulamaBaglam& b, const std::string& tip);

// Puts the scene in edge selection and opens the edge pop-up for a chamfer or, with `yaricap`, a
// fillet.
void kenarIslemKomutu(UygulamaBaglam& b, ArayuzDurumu& durum, bool yaricap);

// A wireframe element ("nokta", "cizgi", "cember", "spline") or a surface ("yuzeyExtrude",
// "yuzeyRevolve") of the sketch being edited, else of the first selected sketch with geometry; its
// edit window opens.
void gsdTelKafesEkle(UygulamaBaglam& b, const std::string& tip);
void gsdYuzeyEkle(UygulamaBaglam& b, const std::string& tip);

// The "Feature" items with their context rules (set-up, right after "Boolean").
void featureMenuOgeleriniKaydet(UygulamaBaglam& b);
// The "İşlem", "Tel-Kafes" and "Yüzey" items with their context rules (set-up, before "Görünüm").
void islemVeGsdMenuOgeleriniKaydet(UygulamaBaglam& b, ArayuzDurumu& durum);

}  // namespace zerka
