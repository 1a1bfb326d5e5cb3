#pragma once
// The quick-3D pop-up's state, shared by the pop-up and the window frame that keeps its stock box.
#include <imgui.h>

#include <array>
#include <cstdint>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

struct Hizli3dDurumu {
  bool acik = false;
  VarlikId varlik = VARLIK_YOK;
  ImVec2 capa{0.0f, 0.0f};  // screen point the pop-up was opened at
  float ozkutle = 2.71f;    // g/cm³
  bool ayarlarAcik = false;
  int32_t kutukTuru =
      0;  // 0 "Eksen": the node's own bounds; 1 "OBB": principal axes; 2 "Özel": picked directions
  bool kutukGoster = false;
  float kutukSaydam = 0.15f;  // fill opacity; 0 draws edges only
  int32_t yonSecimi = 0;      // 0 off, 1 waiting for the first direction, 2 for the second
  Vec3<float> yon1{0.0f, 0.0f, 0.0f}, yon2{0.0f, 0.0f, 0.0f};
  bool yon1Var = false, yon2Var = false;
  std::array<Vec3<float>, 8> koseler{};  // world corners, in the corner order of YonluKutu
  bool kutukGecerli = false;
  Vec3<float> kutukBoyut{0.0f, 0.0f, 0.0f};  // edge lengths, largest first
};

}  // namespace zerka
