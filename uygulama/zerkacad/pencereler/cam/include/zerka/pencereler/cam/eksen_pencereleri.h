#pragma once
// Pieces of the tool-axis and part-operation windows that are worth checking on their own.
#include <imgui.h>

#include "zerka/cam/cam_sistemi.h"

namespace zerka::cam_pencere {

// The tool axis reversed: a face-bound axis (mode 1) is no longer the face normal, so it becomes
// a fixed, typed axis (mode 3) without its face; mode 0 also becomes 3; 2 and 3 stay.
void eksenTersCevir(cam::TakimEkseni& e);
// A typed IJK direction: normalised into mode 3 without a face; false (nothing changed) for a
// vector of squared length 1e-9 or less.
bool eksenYaz(cam::TakimEkseni& e, const Vec3<double>& ijk);
// A principal axis: the block reset, the axis set, mode 2.
void sabitEksen(cam::TakimEkseni& e, const Vec3<double>& eksen);

// The set-up's frame with Z along the given normal, X kept as near its old direction as the new
// Z allows and Y completing a right-handed orthonormal frame. False (frame unchanged) for a
// normal that is not a finite non-zero vector.
bool cerceveyiZyeHizala(cam::PartOperasyon& p, const Vec3<double>& normal);

bool noktaYakinMi(ImVec2 a, ImVec2 b, float yaricap);

}  // namespace zerka::cam_pencere
