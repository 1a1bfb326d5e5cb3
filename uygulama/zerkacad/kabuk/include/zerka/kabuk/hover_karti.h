#pragma once
// The hover card of the 3D view: the type and measures of the face, edge, vertex or body under the
// cursor, read from the B-rep body only when the hovered target changes. The rebuild times are
// summed and logged every 600 frames.
#include <cstdint>

#include "zerka/cekirdek/dunya.h"
#include "zerka/ui/hover_kart.h"

namespace zerka {

class Sahne;

struct HoverKartDurumu {
  ui::HoverKart kart;
  char baslik[64] = {};
  char degerler[4][48] = {};
  // The last target; the first hover always rebuilds.
  VarlikId sonVarlik = 0xFFFFFFFFu;
  int32_t sonAlt = -1;
  uint8_t sonTur = 0;
  const void* sonGovde = nullptr;
  double toplamMikro = 0.0;
  uint32_t yenilemeSayisi = 0;
};

// Rebuilds the card when (entity, sub-element, kind, body object) differs from the last target; true
// when it did. A query that fails leaves the card without rows and kind 0 (not shown), and the
// target is still remembered, so the query is not repeated while it stays.
// `tur` is the hover record's kind (1 vertex, 2 edge, 3 face, 4 body, 0 nothing).
bool hoverKartGuncelle(HoverKartDurumu& d, Sahne& sahne, VarlikId varlik, int32_t alt, uint8_t tur);

// Every 600th frame with rebuilds: the information log line with their count and mean time, then
// both start again.
void hoverIstatistik(HoverKartDurumu& d, int kareNo);

}  // namespace zerka
