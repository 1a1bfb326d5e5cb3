#pragma once
// The tool definition window: name, type and dimensions of one library tool with its half
// silhouette drawn live, a copy button and a delete that only a tool no record uses allows.
#include <imgui.h>

#include <vector>

#include "zerka/cam/cam_sistemi.h"

namespace zerka::cam_pencere {

struct ProfilNoktasi {
  float x = 0, y = 0;  // distance from the axis, height above the tip (mm)
};

// The half silhouette of the tool from its tip upwards.
std::vector<ProfilNoktasi> takimProfili(const cam::Takim& t);
void yayNoktalari(std::vector<ProfilNoktasi>& p, float cx, float cy, float r, float bas, float son,
                  int parca);
// The angle in radians: the angle when above 0, else the default, clamped to 1..179 degrees.
float acininRadyani(double derece, double varsayilan);
void takimProfiliCiz(ImDrawList* dl, ImVec2 p, ImVec2 s, const cam::Takim& t);
// Records (işlemler and operations) that use the tool number.
int takimKullanimSayisi(cam::CamSistemi& cam, int numara);
int enBuyukTakimNo(cam::CamSistemi& cam);
// Index of the "Tip" combo shown for a tool type, and the type of an index.
int tipSeciciIndeksi(uint8_t tip);
uint8_t tipSeciciTipi(int indeks);
// The entry's label.
const char* tipSeciciAdi(int indeks);

}  // namespace zerka::cam_pencere
