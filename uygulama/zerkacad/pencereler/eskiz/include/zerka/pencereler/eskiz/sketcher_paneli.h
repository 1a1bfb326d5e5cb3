#pragma once
// The "Sketcher" panel of the sketch being edited: solve status with its degrees of freedom, the
// counts and the profile check, the drawing and edit tools, the sketch options, the constraint
// buttons, the constraint list with its driving/reference switch and the values of its driving
// dimensions, and the exit button. It keeps no data: it reads and writes the window's
// sketch-editing state and calls the shell's hooks.
#include <cstdint>
#include <string>

namespace zerka {

struct UygulamaBaglam;
class SketchNesnesi;
namespace eskiz {
class EskizVeri;
}

void sketcherPaneliCiz(UygulamaBaglam& baglam);

// The solve status line: "Tam belirli", "Az belirli (N DOF)", "Aşırı belirli", "Çelişkili",
// "Yakınsamadı".
std::string durumMetni(const eskiz::EskizVeri& e);

// A dimensional constraint kind (distance to angle).
bool boyutsalMi(uint32_t tip);

// A dimension's value as a person reads and types it (angles in degrees), and back as stored
// (angles in radians).
double olcuGosterimi(uint32_t tip, double deger);
double olcuSaklamasi(uint32_t tip, double deger);

// The value field of a dimension: its value as read (angles in degrees, two decimals), selected
// whole when the field is clicked, so typing replaces it. On Enter: 1 with the typed value as stored
// in `yeni`, or -1 when what was typed is not a number; 0 otherwise. `odakla` gives the field the
// keyboard.
int olcuAlani(const char* kimlik, uint32_t tip, double deger, float genislik, bool odakla, double& yeni);

// Sets a dimension's value (as stored) in the sketch as one undo step; the sketch solves to it. What
// happened is told through the context's message hook: a refused value with its reason, a value
// the constraints cannot meet with the solve status (a conflicting one leaves the geometry where it
// was), otherwise the new status. False when refused.
bool olcuUygula(UygulamaBaglam& baglam, SketchNesnesi& sketch, uint32_t kisit, double deger);

// The profile line of the panel: 0 "Profil: boş", 1 "⚠ Açık profil", 2 "✔ Kapalı profil", by the
// feature builder's own test.
int profilDurumu(const eskiz::EskizVeri& e);

}  // namespace zerka
