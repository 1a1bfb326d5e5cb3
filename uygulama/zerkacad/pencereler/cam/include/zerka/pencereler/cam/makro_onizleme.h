#pragma once
// The side view of the path one approach or retract macro makes: its ready-made motion or its
// user-built steps, with a handle per step that can be selected and dragged sideways to change the
// step's distance.
#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

#include "zerka/cam/cam_operasyon.h"

namespace zerka::cam_pencere {

struct OnizlemeAdimi {
  uint8_t tip = 0;  // a MakroAdimi kind
  float mesafe = 0, aci = 0, yaricap = 0, hedefZ = 0;
  cam::MakroAdimi* kaynak = nullptr;  // null for a ready-made motion
};

struct OnizlemeNoktasi {
  float x = 0, y = 0, z = 0;
  int adim = -1;  // the step that made it; -1 for the start
};

// Most points one helix step adds: a tall helix with a tiny lead keeps its turns but is drawn with
// fewer points per turn.
inline constexpr int kHelisNoktaSiniri = 720;

uint8_t hazirHareketAdimTipi(uint8_t hareket);
std::string adimEtiketi(const OnizlemeAdimi& a);
std::vector<OnizlemeAdimi> onizlemeAdimlari(cam::HareketMakrosu& m);
// Appends the points of step `i` from the running position; d is +1 for a retract, -1 otherwise.
void onizlemeYolAdimi(std::vector<OnizlemeNoktasi>& noktalar, float& x, float& y, float& z, float d,
                      const OnizlemeAdimi& a, int i);
// The whole path, shifted so that it ends at the origin.
std::vector<OnizlemeNoktasi> onizlemeYolu(const std::vector<OnizlemeAdimi>& adimlar, bool geriCekme);

// Selected step of every preview, and the macro whose step is being dragged.
struct OnizlemeDurumu {
  int seciliAdim = -1;
  const void* suruklenenMakro = nullptr;
  int suruklemeBaslangici = -1;
};
OnizlemeDurumu& onizlemeDurumu();

void makroOnizlemeCiz(cam::HareketMakrosu& m, bool geriCekme, ImVec2 boyut, bool& degisti);

}  // namespace zerka::cam_pencere
