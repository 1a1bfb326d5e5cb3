#pragma once
// The strategy diagram at the head of an operation's geometry tab: the operation's block seen from
// above at an angle, its contours, islands, points or circle, the tool axis and the four offsets.
// Clicking an element starts the matching pick; double-clicking an offset label edits it.
#include <imgui.h>

#include <cstdint>

#include "zerka/cam/cam_sistemi.h"

namespace zerka::cam_pencere {

// The oblique projection: screen origin and the screen vectors of the model's x, y and z.
struct SemaIzdusumu {
  ImVec2 orijin, x, y, z;
};

// Model extents of the drawn block.
struct SemaOlculeri {
  float yariX = 20.0f;
  float yariY = 14.0f;
  float ustZ = 0.0f;
  float altZ = -10.0f;
  bool konturVar = false;
};

// Roles of the drawn elements.
enum SemaRolu : int {
  kRolYok = 0,
  kRolKontur = 1,
  kRolAda = 2,
  kRolNokta = 3,
  kRolEksen = 4,
  kRolIsaret1 = 5,
  kRolIsaret2 = 6,
  kRolUstYuz = 7,
  kRolTaban = 8,
  kRolOfsetUst = 9,
  kRolOfsetKontur = 10,
  kRolOfsetTaban = 11,
  kRolOfsetCheck = 12,
};

// Diagram kind by operation type: 0 pocket, 1 facing, 2 profile, 3 circular, 4 points, 5 point to
// point.
int semaTuru(uint8_t opTipi);
// "Z", "X", "Y" or "Özel".
const char* eksenAdi(const Vec3<double>& eksen);
SemaIzdusumu semaIzdusumu(ImVec2 p0, ImVec2 boyut);
ImVec2 semaNoktasi(const SemaIzdusumu& iz, float x, float y, float z);
SemaOlculeri semaOlculeri(const cam::OperasyonGeometrisi& g);
// Centre of all contour points and the scale 40 / max(width, height, 4) of their bounds.
void konturMerkezOlcek(const cam::OperasyonGeometrisi& g, Vec2<double>& merkez, double& olcek);
bool dairedeMi(ImVec2 fare, ImVec2 merkez, float yaricap);
bool dikdortgendeMi(ImVec2 fare, ImVec2 a, ImVec2 b);

// The role under the mouse for a diagram at p0 of that size, elements tested in drawing order (the
// first hit wins); the offset labels are not part of it.
int semaRolBul(const cam::CamOperasyon& op, ImVec2 p0, ImVec2 boyut, ImVec2 fare);

// The open offset editor of the whole program: (operation id, role 9..12), or (0, 0).
struct OfsetDuzenleme {
  uint32_t opKimlik = 0;
  int rol = 0;
};
OfsetDuzenleme& ofsetDuzenleme();

void stratejiSemasiCiz(cam::CamSistemi& cam, cam::CamOperasyon& op, ImVec2 boyut, bool& degisti);

}  // namespace zerka::cam_pencere
