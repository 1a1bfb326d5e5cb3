#pragma once
// While a pick runs (a scene reference pick, a CAM pick, or the measurement window on a measuring tab) the
// document's selection filter follows what the pick wants; the user's own filter is kept aside and
// comes back in the first frame without a pick.
#include <cstdint>

namespace zerka {

// The filter in its menu order: face, edge, vertex, body.
struct SecimFiltresi {
  bool yuz = true, kenar = true, nokta = true, govde = true;
  bool operator==(const SecimFiltresi&) const = default;
};

struct SecimIstegi {
  bool refSecimAktif = false;
  int32_t refBeklenenTur = 0;  // 0 or 1 faces, 2 edges, 3 vertices
  bool olcumAktif = false;     // measurement window open on a tab other than settings
  int32_t olcumFiltresi = 0;   // 0 any, 1 faces, 2 edges, 3 vertices
  bool camAktif = false;       // a CAM pick runs; it comes after the reference pick, before measuring
  int32_t camTuru = 0;         // 0 bodies, 1 faces, 2 edges, 3 vertices
};

// One frame's override: saves or restores the user's filter, then writes the running pick's kinds.
void secimFiltresiniUygula(SecimFiltresi& canli, SecimFiltresi& saklanan, bool& saklandi, const SecimIstegi& istek);

}  // namespace zerka
