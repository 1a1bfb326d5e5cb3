#pragma once
// What reading an APT/CL file gives: the moves, the cutter, names, a frame, the tool axis and the
// spindle speed.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "zerka/cam/takim.h"
#include "zerka/cam/takim_yolu.h"

namespace zerka::cam {

struct AptSonuc {
  TakimYolu yol;
  Takim takim;
  std::string parcaAdi;
  std::string operasyonAdi;
  Vec3<double> orijin{};
  Vec3<double> xEkseni{1.0, 0.0, 0.0};
  Vec3<double> yEkseni{0.0, 1.0, 0.0};
  Vec3<double> zEkseni{0.0, 0.0, 1.0};
  // The moves are given in the frame above (its axes and origin in world coordinates), or the
  // header says they are world coordinates; with neither, the file does not say.
  bool cerceveVar = false;
  bool dunyaKoordinati = false;
  Vec3<double> takimEkseni{0.0, 0.0, 1.0};
  double devir = 0.0;
  uint64_t hamleSayisi = 0;
  uint64_t atlananKomut = 0;
  // Why records were skipped, in the order first met: a reason ("CIRCLE tanınmıyor", "GOTO'da
  // eksik koordinat", "ikinci CUTTER") and how many records it took.
  std::vector<std::pair<std::string, uint64_t>> atlamaNedenleri;
  bool basarili = false;
  std::string hata;
};

}  // namespace zerka::cam
