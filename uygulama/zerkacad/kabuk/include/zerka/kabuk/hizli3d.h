#pragma once
// The quick-3D pop-up's stock box: the oriented box around one body that the frame
// keeps up to date (recomputed only when its inputs change), draws into the 3D view, and whose two
// directions the user picks by clicking surfaces.
#include <imgui.h>

#include <array>
#include <cstdint>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/kutu.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/pencereler/hizli3d_durumu.h"

namespace zerka {

class Sahne;
struct Dugum;

// Opens the pop-up for the entity at the screen point; only a render node with a mesh qualifies.
bool hizli3dAc(Hizli3dDurumu& h, const Sahne& sahne, VarlikId varlik, ImVec2 ekranNoktasi);

// FNV-1a key of everything the box depends on: entity, mode, direction flags and directions,
// model matrix, vertex count and storage, local bounds.
uint64_t kutukAnahtari(const Hizli3dDurumu& h, const Dugum& d, const Mat4<float>& model);

// Recomputes the box when its key changed since the last computation (a cache shared by every
// window); call while the pop-up is open or the box is shown.
void kutukGuncelle(Hizli3dDurumu& h, const Sahne& sahne);

// Face colour of the drawn box for a fill opacity (clamped to 0..0.6); 0 when no faces are drawn.
ImU32 kutukYuzRengi(float saydam);

// Draws the box over the view with the view-projection; nothing when a corner is behind the eye.
void kutukCiz(const Hizli3dDurumu& h, ImDrawList* liste, const Mat4<float>& vp, float x, float y, float w, float hh);

// A click while a direction is awaited, with what the ray under the cursor hit (entity 0: nothing).
// Returns true when a direction was taken.
bool kutukYonuAl(Hizli3dDurumu& h, VarlikId vurulan, const Vec3<float>& normal);

}  // namespace zerka
