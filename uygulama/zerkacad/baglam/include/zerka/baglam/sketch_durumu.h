#pragma once
// The window's sketch-editing state: the sketch being edited, the selected drawing or edit tool
// with its collected points and step, the selected geometry and constraints, and the drawing
// options. Written by the sketch commands, the key handler, the 3D view and the sketcher windows.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "zerka/eskiz/eskiz_yakalama.h"

namespace zerka {

// Screen box of one constraint label, for clicks on it.
struct KisitEtiketKutusu {
  uint32_t kisit = 0;
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};

// A picked point of the edited sketch: a geometry's point by its role, or, with geometry 0, the
// sketch's own origin (role ESKIZ_ORIJIN) or one of its axes. Role -1: nothing.
constexpr int32_t ESKIZ_ORIJIN = 0;
constexpr int32_t ESKIZ_X_EKSENI = 1;
constexpr int32_t ESKIZ_Y_EKSENI = 2;
struct EskizNoktaSecimi {
  uint32_t geometri = 0;
  int32_t rol = -1;
  bool gecerli() const { return rol >= 0; }
  bool referans() const { return gecerli() && geometri == 0; }  // the origin or an axis
  bool operator==(const EskizNoktaSecimi&) const = default;
};

struct SketchDurumu {
  uint32_t duzenlenenSketch = 0;  // entity of the sketch being edited; 0 = none
  bool sketcherAcik = false;
  bool sketcherUstte = true;
  std::string arac;                                // selected tool; empty = none
  std::vector<std::pair<double, double>> noktalar;  // points of the drawing tool, plane (u, v)
  std::vector<uint32_t> seciliGeometriler;          // in selection order
  std::vector<uint32_t> seciliKisitlar;
  std::vector<EskizNoktaSecimi> seciliNoktalar;  // picked points, origin and axes, in order
  std::vector<KisitEtiketKutusu> etiketKutulari;
  bool izgaraGoster = true;
  bool izgaraYakala = false;
  bool yapiKipi = false;          // new geometry is construction geometry
  bool otoGeometrikKisit = true;  // new end points near existing ones become coincident
  bool otoBoyutsalKisit = false;
  float izgaraAraligi = 1.0f;
  int32_t cokgenKenar = 6;
  char cizimDegerleri[4][32] = {};  // values typed for the drawing tool (Sketch Tools)
  bool cizimKutusuAcik = false;      // the drawing-tool fields were shown this frame
  int32_t adim = 0;  // edit tool: 0 gathers the selection, 1 waits for an axis, point or value
  std::pair<double, double> referansNokta{0.0, 0.0};
  char degerMetinleri[4][32] = {};  // values typed for the edit tool (Sketch Tools)
  bool duzenKutusuAcik = false;      // the edit-tool fields were shown this frame
  bool aynaKopya = true;  // the mirror keeps the originals and adds copies
  // The dimension whose value is typed over its label in the 3D view (a double click on the label);
  // 0 = none. The field takes the keyboard on the frame after it opens.
  uint32_t olcuDuzenKisiti = 0;
  bool olcuDuzenYeni = false;
  // The view's target orientation (x, y, z, w) and pivot before the sketch was entered; leaving the
  // sketch glides back to it.
  bool girisGorunumuVar = false;
  float girisYonu[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float girisMerkezi[3] = {0.0f, 0.0f, 0.0f};
  // "Sketch Oluştur" without a plane: the next pick of a plane or a planar face makes the sketch;
  // Escape cancels.
  bool duzlemBekleniyor = false;
  // Written by the view's sketch editor every frame: the snap settings, where the cursor snaps
  // (kind 0: the cursor is not on the edited sketch's plane) and the geometry under the cursor.
  eskiz::EskizYakalama yakalamaAyari;
  eskiz::SketchYakalamaSonucu yakalama;
  uint32_t uzerindekiGeometri = 0;
  EskizNoktaSecimi uzerindekiNokta;  // the point, origin or axis a click would pick
  double pikselBoyu = 0.0;            // sketch units per screen pixel; 0 until drawn once
  // A sketch that is not being edited whose drawing lies under the cursor (6 pixels), for clicks
  // that select it in the view; 0 when none.
  uint32_t imlecAltindakiSketch = 0;
};

}  // namespace zerka
