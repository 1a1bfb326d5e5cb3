#pragma once
// The "Sketcher" panel of the sketch being edited: solve status with its degrees of freedom, the
// counts and the profile check, the drawing and edit tools, the sketch options, the constraint
// buttons, the constraint list with its driving/reference switch, and the exit button. It keeps no
// data: it reads and writes the window's sketch-editing state and calls the shell's hooks.
#include <cstdint>
#include <string>

namespace zerka {

struct UygulamaBaglam;
namespace eskiz {
class EskizVeri;
}

void sketcherPaneliCiz(UygulamaBaglam& baglam);

// The solve status line: "Tam belirli", "Az belirli (N DOF)", "Aşırı belirli", "Çelişkili",
// "Yakınsamadı".
std::string durumMetni(const eskiz::EskizVeri& e);

// A dimensional constraint kind (distance to angle).
bool boyutsalMi(uint32_t tip);

// The profile line of the panel: 0 "Profil: boş", 1 "⚠ Açık profil", 2 "✔ Kapalı profil", by the
// feature builder's own test.
int profilDurumu(const eskiz::EskizVeri& e);

}  // namespace zerka
