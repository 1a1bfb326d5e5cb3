#include "zerka/kabuk/yerlesim.h"

#include <cmath>

namespace zerka {

SabitYerlesim sabitYerlesimHesapla(const YerlesimAlani& alan, bool agacVar, bool denetciVar) {
  SabitYerlesim y;
  YerlesimAlani kalan = alan;
  if (agacVar) {
    const float g = std::floor(alan.genislik * AGAC_ORANI);
    y.agac = {alan.x, alan.y, g, alan.yukseklik};
    kalan.x += g;
    kalan.genislik -= g;
  }
  if (denetciVar) {
    const float h = std::floor(kalan.yukseklik * DENETCI_ORANI);
    y.denetci = {kalan.x, kalan.y + kalan.yukseklik - h, kalan.genislik, h};
    kalan.yukseklik -= h;
  }
  y.gorunum = kalan;
  return y;
}

}  // namespace zerka
