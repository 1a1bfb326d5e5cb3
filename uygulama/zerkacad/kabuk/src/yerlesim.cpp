#include "zerka/kabuk/yerlesim.h"

namespace zerka {

ui::uyum::Dikdortgen gorunumAlani(const ui::uyum::SabitYerlesim& y, bool agacVar, bool denetciVar) {
  ui::uyum::Dikdortgen r = y.gorunum;
  if (!agacVar) r.min.x = y.agac.min.x;
  if (!denetciVar) r.max.y = y.denetci.max.y;
  return r;
}

void yerlesimYeri(const ui::uyum::Dikdortgen* alan, float yer[4]) {
  yer[0] = alan ? alan->min.x : 0.0f;
  yer[1] = alan ? alan->min.y : 0.0f;
  yer[2] = alan ? alan->boyut().x : 0.0f;
  yer[3] = alan ? alan->boyut().y : 0.0f;
}

}  // namespace zerka
