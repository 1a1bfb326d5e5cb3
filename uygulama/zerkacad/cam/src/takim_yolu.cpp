/*
 * Sums up a finished move list: cutting length, rapid length and run time in one pass, and a box
 * around the tool positions and drill points.
 */
#include "zerka/cam/takim_yolu.h"

#include <cmath>

namespace zerka::cam {

namespace {
Vec3<float> tekHassas(const Vec3<double>& p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}
}  // namespace

// Each segment belongs to the move that ends it; the first move is where the tool starts.
void TakimYolu::sureHesapla() {
  double kesme = 0.0, hizli = 0.0, dakika = 0.0;
  const Hamle* h = hamleler.data();
  const size_t n = hamleler.size();
  // Starting at 1 leaves all three results 0 for an empty or one-move list, and keeps h[i - 1]
  // valid.
  for (size_t i = 1; i < n; ++i) {
    const double dx = h[i].konum.x - h[i - 1].konum.x;
    const double dy = h[i].konum.y - h[i - 1].konum.y;
    const double dz = h[i].konum.z - h[i - 1].konum.z;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (h[i].tip != 0) {
      kesme += d;
      dakika += d / etkinIlerleme(h[i].ilerleme);
    } else {
      hizli += d;
      dakika += d / kHizliHareketHizi;
    }
  }
  kesmeUzunlugu = kesme;
  hizliUzunluk = hizli;
  sure = dakika;
}

// Covers the programmed points alone: no tool radius is added. Points are narrowed to float first.
SinirKutusu TakimYolu::sinirKutusu() const {
  SinirKutusu k;
  for (const Hamle& h : hamleler) k.genislet(tekHassas(h.konum));
  for (const Vec3<double>& p : delikNoktalari) k.genislet(tekHassas(p));
  return k;
}

}  // namespace zerka::cam
