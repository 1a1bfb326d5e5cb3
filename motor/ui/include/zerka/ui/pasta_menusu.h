#pragma once
// The workbench pie: a round hub in the bottom-right corner of the work area with the active
// workbench's icon; clicking it unfolds a quarter pie of workbenches, families of workbenches as
// groups with an outer ring. A click on a workbench activates it.
#include <string>
#include <vector>

namespace zerka {
class Cekirdek;
}

namespace zerka::ui {

struct PastaDilimi {
  std::string etiket;
  std::string simge;
  std::string kimlik;              // workbench id; empty for a group
  std::vector<PastaDilimi> altlar;  // a group's workbenches
};

// The inner ring's items for the registered workbenches: each family with two or more registered
// members becomes a group, a family with one becomes that workbench, the rest follow in order.
std::vector<PastaDilimi> pastaOgeleri(Cekirdek& cekirdek);

// Draws and handles the pie for this frame; nothing without registered workbenches.
void workbenchPastaMenusuCiz(Cekirdek& cekirdek);

// A sector's label in its radial room of `genislik` pixels: whole at 14 px, else at a smaller size
// down to 10 px, else its words on up to three lines; cut with "…" only when none of these fits.
struct PastaEtiketi {
  std::vector<std::string> satirlar;
  float boyut = 14.0f;
};
PastaEtiketi pastaEtiketiYerlestir(const std::string& metin, float genislik);

// Index of the sector under an angle (-pi .. -pi/2 is the quarter) for n sectors.
int pastaDilimBul(float aci, int n);

}  // namespace zerka::ui
