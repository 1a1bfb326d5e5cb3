#pragma once
// Cursor snapping of the sketch editor: characteristic points, line crossings, curves, alignment
// with a reference point, angle steps around the last point and the grid.
#include <cstdint>
#include <vector>

#include "zerka/eskiz/eskiz_veri.h"

namespace zerka::eskiz {

enum YakalamaTip : int32_t {
  UcNokta = 1,
  MerkezNokta = 2,
  OrtaNokta = 3,
  CeyrekNokta = 4,
  Kesisim = 5,
  EgriUzeri = 6,
  YatayHiza = 7,
  DikeyHiza = 8,
  AciYakalama = 9,
  IzgaraNoktasi = 10,
  YakalamaYok = 11,
};

// Rank of a snap kind between point candidates; the lower wins, unknown kinds rank 99.
int oncelik(int32_t tip);

struct YakalamaAdayi {
  int32_t tip = YakalamaYok;
  double x = 0.0;
  double y = 0.0;
  uint32_t geometri = 0;
  int32_t nokta = -1;  // point role, -1 for a point that is not a stored one
};

struct SketchYakalamaSonucu {
  int32_t tip = YakalamaYok;
  double x = 0.0;
  double y = 0.0;
  uint32_t geometri = 0;
  int32_t nokta = -1;
  bool yatayHizali = false;  // took the y of the reference point
  bool dikeyHizali = false;  // took the x of the reference point
  double refX = 0.0;
  double refY = 0.0;
};

struct EskizYakalama {
  double yakalamaYaricapi = 0.4;
  double izgaraAraligi = 1.0;
  bool izgaraYakala = false;
  bool hizaCikarimi = true;
  double aciAdimi = 0.0;  // degrees; 0 is off

  // Where the cursor (x, y) really points. The last point is used when both pointers are given;
  // haric leaves one geometry out (0 leaves nothing out).
  SketchYakalamaSonucu yakala(const EskizVeri& eskiz, double x, double y, const double* sonX = nullptr,
                              const double* sonY = nullptr, uint32_t haric = 0) const;
  // The characteristic points of the geometry in table order, then the sketch's origin (an end
  // point of geometry 0).
  void adaylariTopla(const EskizVeri& eskiz, uint32_t haric, std::vector<YakalamaAdayi>& adaylar) const;
  bool kesisimYakala(const EskizVeri& eskiz, double x, double y, uint32_t haric,
                     SketchYakalamaSonucu& s) const;
  bool egriYakala(const EskizVeri& eskiz, double x, double y, uint32_t haric, SketchYakalamaSonucu& s) const;
  // Grid snapping is on with a usable spacing.
  bool izgaraAcik() const;
  // v on the nearest grid line when grid snapping is on, else v itself.
  double izgarayaYuvarla(double v) const;
};

}  // namespace zerka::eskiz
