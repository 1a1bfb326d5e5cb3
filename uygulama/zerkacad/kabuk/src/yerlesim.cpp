#include "zerka/kabuk/yerlesim.h"

namespace zerka {

ui::uyum::Dikdortgen gorunumAlani(const ui::uyum::SabitYerlesim& y, bool agacVar, bool denetciVar) {
  ui::uyum::Dikdortgen r = y.gorunum;
  if (!agacVar) r.min.x = y.agac.min.x;
  if (!denetciVar) r.max.y = y.denetci.max.y;
  return r;
}

}  // namespace zerka
