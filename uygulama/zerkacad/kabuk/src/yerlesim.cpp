/*
 * Works out the rectangle the view may fill when side panels are hidden, cuts it down to the part
 * left free, and flattens a rectangle into x, y, width and height.
 */
#include "zerka/kabuk/yerlesim.h"

#include <algorithm>

namespace zerka {

ui::uyum::Dikdortgen gorunumAlani(const ui::uyum::SabitYerlesim& y, bool agacVar, bool denetciVar,
                                  float altKenar) {
  ui::uyum::Dikdortgen r = y.gorunum;
  if (!agacVar) r.min.x = y.agac.min.x;
  if (!denetciVar) r.max.y = std::max(y.denetci.max.y, altKenar);
  return r;
}

ui::uyum::Dikdortgen gorunumSerbestAlani(const ui::uyum::Dikdortgen& gorunum, float altSinir,
                                         bool agacIcinde) {
  ui::uyum::Dikdortgen r = gorunum;
  if (agacIcinde) r.min.x = std::min(r.max.x, r.min.x + GORUNUM_AGACI_PAYI + GORUNUM_AGACI_GENISLIK + 8.0f);
  // The bottom never rises above the top: with min.y 50, max.y 400 and altSinir 30, r.max.y
  // becomes 50, an empty height and not a negative one.
  r.max.y = std::max(r.min.y, std::min(r.max.y, altSinir));
  return r;
}

void yerlesimYeri(const ui::uyum::Dikdortgen* alan, float yer[4]) {
  yer[0] = alan ? alan->min.x : 0.0f;
  yer[1] = alan ? alan->min.y : 0.0f;
  yer[2] = alan ? alan->boyut().x : 0.0f;
  yer[3] = alan ? alan->boyut().y : 0.0f;
}

}  // namespace zerka
