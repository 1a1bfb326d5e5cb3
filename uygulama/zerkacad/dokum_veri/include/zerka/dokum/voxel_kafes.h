#pragma once
// The casting's voxel lattice: a regular grid of cubic cells over the part, its gating and a
// margin of mould, with the kind of every cell and the per-cell state the solvers write.
#include <cstdint>
#include <limits>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::dokum {

// Axis-aligned box of doubles; a new box is empty (min = +largest, max = -largest).
struct SinirKutusuD {
  Vec3<double> min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::max()};
  Vec3<double> max{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                   std::numeric_limits<double>::lowest()};

  bool gecerli() const { return max.x >= min.x && max.y >= min.y && max.z >= min.z; }
  void genislet(const Vec3<double>& p) {
    min = {p.x < min.x ? p.x : min.x, p.y < min.y ? p.y : min.y, p.z < min.z ? p.z : min.z};
    max = {p.x > max.x ? p.x : max.x, p.y > max.y ? p.y : max.y, p.z > max.z ? p.z : max.z};
  }
  Vec3<double> boyut() const { return gecerli() ? max - min : Vec3<double>{}; }
};

// Cell kinds.
enum HucreTuru : uint8_t {
  HUCRE_KALIP = 0,  // mould: every cell that is not metal, the margin included
  HUCRE_METAL = 1,  // metal core: centre inside the part, a feeder or a runner
  HUCRE_KABUK = 2,  // metal skin: centre outside, but a face neighbour of a core cell
};

struct VoxelKafes {
  std::vector<double> sicaklik;     // °C
  std::vector<double> entalpi;      // J/m³, 0 for mould cells
  std::vector<double> katiOran;     // 0..1, 0 for mould cells
  std::vector<uint8_t> hucreTuru;   // HucreTuru
  uint32_t nx = 0, ny = 0, nz = 0;  // all 0 while the lattice is unusable
  double hucreBoyu = 0.0;           // cell edge, model units (mm)
  double birimOlcek = 1.0;          // metres per model unit
  Vec3<double> koken;               // low corner of cell (0, 0, 0), model units
  SinirKutusuD sinirKutusu;         // the padded box the lattice covers
  // Which layout of cells this is: a new number (yeniKafesNesli) whenever the cells are laid out,
  // marked or read from a document, so that what is worked out from the cells can be kept until
  // they change. A copy keeps it; 0 for a lattice made by hand, which nothing keeps figures of.
  uint64_t nesil = 0;

  bool gecerli() const { return nx != 0 && ny != 0 && nz != 0; }
  // Never wraps: the build caps the cell count far below 2³².
  uint32_t hucreSayisi() const { return nx * ny * nz; }
  double hucreBoyuM() const { return hucreBoyu * birimOlcek; }
  double hucreHacmi() const {
    const double h = hucreBoyuM();
    return h * h * h;
  }
  uint32_t indeks(uint32_t i, uint32_t j, uint32_t k) const { return i + nx * (j + ny * k); }
  // Centre of cell (i, j, k), model units; the indices are not checked.
  Vec3<double> hucreMerkezi(uint32_t i, uint32_t j, uint32_t k) const {
    return {koken.x + (i + 0.5) * hucreBoyu, koken.y + (j + 0.5) * hucreBoyu,
            koken.z + (k + 0.5) * hucreBoyu};
  }
  const SinirKutusuD& sinir() const { return sinirKutusu; }
  // Kinds 1 and 2 are the casting; a cell number beyond the kinds is not.
  bool metalMi(uint32_t c) const { return c < hucreTuru.size() && hucreTuru[c] != HUCRE_KALIP; }
  bool iceriMi(uint32_t c) const { return c < hucreTuru.size() && hucreTuru[c] == HUCRE_METAL; }
  // The metal cell highest against `yercekimi` (a zero vector counts as (0, 0, -1)); on equal
  // height the lowest index. 0xFFFFFFFF without a usable lattice or metal cell.
  uint32_t enUstMetalHucre(Vec3<double> yercekimi) const;
  // The first metal cell scanning the layers from the top (k = nz - 1) down, each by j, then i.
  uint32_t enUstMetalHucreZ() const;
};

// A number no lattice layout had before in this process (never 0).
uint64_t yeniKafesNesli();

}  // namespace zerka::dokum
