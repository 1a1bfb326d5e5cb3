#pragma once
// Named per-cell result fields and the meshes the casting views draw.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/geometri/brep_govde.h"

namespace zerka::dokum {

struct SonucAlani {
  std::string ad;
  std::string birim;
  std::string aciklama;
  bool dolumAlani = false;      // derived from the filling result
  bool yaklasik = false;        // approximate (proxy) derivation
  std::vector<float> degerler;  // one per cell; -1 = no value
  // Display range: the values between these quantiles, so that a few outliers do not wash out
  // the colours; the extremes beside it say what lies beyond.
  float aralikMin = 0.0f;
  float aralikMaks = 0.0f;
  float altQuantil = 0.0f;
  float ustQuantil = 1.0f;
  float enKucuk = 0.0f;  // smallest and largest value of the field
  float enBuyuk = 0.0f;
  bool sabitOlcek = false;  // the range is the field's own fixed scale, not the quantiles
};

struct SonucAlanlari {
  std::vector<SonucAlani> alanlar;  // in build order
  bool hazir = false;
};

// The first field in list order of that exact name (same bytes, no case folding), or null. The
// one lookup of the casting window and the casting system, so that both show the same field.
const SonucAlani* sonucAlaniBul(const std::vector<SonucAlani>& alanlar, std::string_view ad);
const SonucAlani* sonucAlaniBul(const SonucAlanlari& alanlar, std::string_view ad);

// Mesh of a casting view with the value range it was coloured with.
struct GorunumAgi : geometri::UcgenAgi {
  float renkMin = 0.0f;
  float renkMax = 0.0f;
  uint32_t elemanSayisi = 0;  // cells or triangles drawn
  bool gecerli = false;
};

}  // namespace zerka::dokum
