/*
 * Holds the steps between an operation's settings and the moves of its tool path. A mesh and a
 * tool are turned into the surface and cutter that the drop and waterline engines take; a box and
 * a side step become a flat pattern, which is then dropped onto the surface and filtered. The
 * resulting points end up as rapid, plunge and cut moves. The functions keep no state between
 * calls, and several raise small or zero settings to a lower limit instead of refusing them.
 */
#include "zerka/cam/yol_araclari.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "zerka/cam/yol/dogru_filtresi.h"

namespace zerka::cam {

// Returns null when a cutter's constructor refuses the sizes with invalid_argument, so callers
// must test the result. Types other than 1, 2 and 3 become a plain cylinder.
std::unique_ptr<Kesici> oclKesiciOlustur(const Takim& takim) {
  const double D = takim.cap;
  const double L = std::max(10.0, takim.kesiciBoyu);
  try {
    switch (takim.tip) {
      case 1:
        return std::make_unique<KureKesici>(D, L);
      case 2:
        return std::make_unique<TorusKesici>(D, std::max(0.1, takim.koseYaricapi), L);
      case 3:
        // ucAcisi is the full tip angle in degrees and the cutter takes half of it in radians: 90
        // gives 45 degrees, about 0.785.
        return std::make_unique<KonikKesici>(D, std::max(5.0, takim.ucAcisi / 2) * std::numbers::pi / 180, L);
      default:
        return std::make_unique<SilindirKesici>(D, L);
    }
  } catch (const std::invalid_argument&) {
    return nullptr;
  }
}

void stlYuzeyDoldur(UcgenYuzey& yuzey, const YuzeyAgi& ag) {
  const size_t n = ag.kosesler.size();
  // Writing the bound as i + 2 drops an incomplete last triple and cannot wrap on an empty list.
  for (size_t i = 0; i + 2 < ag.indeksler.size(); i += 3) {
    const uint32_t ia = ag.indeksler[i], ib = ag.indeksler[i + 1], ic = ag.indeksler[i + 2];
    if (ia >= n || ib >= n || ic >= n) continue;
    const Vec3<double>&a = ag.kosesler[ia], &b = ag.kosesler[ib], &c = ag.kosesler[ic];
    // The squared cross product is four times the squared area, so this drops triangles that are
    // (nearly) a line or a point.
    if ((b - a).capraz(c - a).uzunlukKare() < 1e-16) continue;
    yuzey.ucgenEkle({a, b, c});
  }
}

Kutu2 kutu2Hesapla(const std::vector<Vec3<double>>& kosesler, double pay) {
  Kutu2 k;
  for (const Vec3<double>& p : kosesler) {
    k.minX = std::min(k.minX, p.x);
    k.minY = std::min(k.minY, p.y);
    k.maxX = std::max(k.maxX, p.x);
    k.maxY = std::max(k.maxY, p.y);
  }
  // Without points the box stays as constructed; the margin is not applied to it.
  if (kosesler.empty()) return k;
  k.minX -= pay;
  k.minY -= pay;
  k.maxX += pay;
  k.maxY += pay;
  return k;
}

// A scallop height, when set, overrides the step given as a share of the diameter. The step is the
// chord of a circle of radius R at height h: a ball of diameter 10 with scallop 0.01 gives 2 *
// sqrt(0.1 - 0.0001), about 0.63.
double yanalAdimHesapla(const CamIslem& islem, const Takim& takim) {
  const double D = takim.cap;
  double s = std::max(0.05, islem.yanalHatve * D);
  if (islem.scallop > 1e-6) {
    const double R = takim.tip == 2 ? std::max(0.1, takim.koseYaricapi) : D / 2;
    const double h = std::min(islem.scallop, 0.98 * R);
    const double w = 2 * std::sqrt(std::max(1e-9, 2 * R * h - h * h));
    // The inner max keeps the upper limit at or above 0.05; std::clamp is undefined when its
    // limits are reversed.
    s = std::clamp(w, 0.05, std::max(0.05, D));
  }
  return s;
}

void rasterYolu(Yol& yol, const Kutu2& kutu, double aciDerece, double yanalAdim) {
  const double a = aciDerece * std::numbers::pi / 180;
  const double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
  const double cx = 0.5 * (kutu.minX + kutu.maxX), cy = 0.5 * (kutu.minY + kutu.maxY);
  // Half the diagonal reaches the corners at any angle. A 10 x 10 box at angle 0 with step 2 has R
  // 7.07 and counts 8 lines, of which the 5 within 5 of the centre survive the clipping.
  const double R = 0.5 * std::hypot(kutu.genislik(), kutu.yukseklik());
  const double adim = std::max(0.05, yanalAdim);
  // Infinite or NaN values must stop here, since converting them to long below is undefined.
  if (!std::isfinite(R) || !std::isfinite(adim) || !std::isfinite(a)) return;
  // Lines at t = -R + i * step while t <= R (counted, so that no rounding adds or drops one), each
  // cut to the box: the tool never runs past the area it was given.
  const long n = long(std::floor((2 * R + 1e-9) / adim)) + 1;
  Vec3<double> onceki;
  bool ilk = true, ters = false;
  for (long i = 0; i < n; ++i) {
    const double t = -R + double(i) * adim;
    const double bx = cx + vx * t, by = cy + vy * t;
    // The part s in [s0, s1] of base + u * s that lies in the box (slab clipping).
    double s0 = -R, s1 = R;
    const auto kes = [&](double b, double u, double lo, double hi) {
      if (std::fabs(u) < 1e-12) {
        // A line parallel to this pair of sides and outside them gets an empty range, which the s1
        // < s0 test then skips.
        if (b < lo - 1e-9 || b > hi + 1e-9) s1 = s0 - 1;
        return;
      }
      double a0 = (lo - b) / u, a1 = (hi - b) / u;
      if (a0 > a1) std::swap(a0, a1);
      s0 = std::max(s0, a0);
      s1 = std::min(s1, a1);
    };
    kes(bx, ux, kutu.minX, kutu.maxX);
    kes(by, uy, kutu.minY, kutu.maxY);
    if (s1 < s0) continue;
    Vec3<double> P{bx + ux * s0, by + uy * s0, 0}, Q{bx + ux * s1, by + uy * s1, 0};
    if (ters) std::swap(P, Q);
    // Flips for kept lines alone, so skipped ones do not disturb the zigzag.
    ters = !ters;
    if (!ilk) yol.dogruEkle({onceki, P});
    yol.dogruEkle({P, Q});
    onceki = Q;
    ilk = false;
  }
}

void kapaliKonturYolu(Yol& yol, const std::vector<Vec2<double>>& kontur) {
  const size_t n = kontur.size();
  for (size_t i = 0; i < n; ++i) {
    // The modulo joins the last point back to the first; an empty contour never reaches it.
    const Vec2<double>&a = kontur[i], &b = kontur[(i + 1) % n];
    yol.dogruEkle({{a.x, a.y, 0}, {b.x, b.y, 0}});
  }
}

// Surface, cutter, path and limits must all be set before calistir. Results of two points or fewer
// are returned as they are; longer ones go through the line filter.
std::vector<KesiciKonumu> yolBoyuncaDusur(const UcgenYuzey& yuzey, const Kesici& kesici, const Yol& yol,
                                          double minZ, double ornekleme, double minOrnekleme) {
  AdaptifYolDusurucu d;
  d.yuzeyAyarla(yuzey);
  d.kesiciAyarla(kesici);
  d.yolAyarla(yol);
  d.orneklemeAyarla(std::max(0.02, ornekleme));
  d.minOrneklemeAyarla(std::max(0.002, minOrnekleme));
  d.minZAyarla(minZ);
  d.calistir();
  if (d.noktalar().size() <= 2) return d.noktalar();
  DogruFiltresi f;
  // Half the finest sampling, but at least 0.001: 0.01 gives a tolerance of 0.005.
  f.toleransAyarla(std::max(0.001, minOrnekleme / 2));
  for (const KesiciKonumu& p : d.noktalar()) f.noktaEkle(p);
  f.calistir();
  return f.noktalar();
}

// Appends one complete pass that starts and ends at guvenliZ, so passes added one after another
// with the same guvenliZ link up at that height. Fewer than two points add nothing. Every Z taken
// from the points is held at or above altZ.
void clNoktalarindanEkle(TakimYolu& yol, const CamIslem& islem, const std::vector<KesiciKonumu>& noktalar,
                         double girisZ) {
  if (noktalar.size() < 2) return;
  const Vec3<double>& ilk = noktalar.front().konum;
  const Vec3<double>& son = noktalar.back().konum;
  const double z0 = std::max(ilk.z, islem.altZ);
  yol.hamleler.push_back({0, {ilk.x, ilk.y, islem.guvenliZ}, 0.0});
  // The second rapid is added if girisZ lies strictly between the safe height and the start: with
  // 25, 1 and -2 the tool goes rapidly to 25, then to 1, and plunges from there.
  if (girisZ < islem.guvenliZ - 1e-6 && girisZ > z0 + 1e-6)
    yol.hamleler.push_back({0, {ilk.x, ilk.y, girisZ}, 0.0});
  yol.hamleler.push_back({2, {ilk.x, ilk.y, z0}, islem.dalmaIlerlemesi});
  for (size_t i = 1; i < noktalar.size(); ++i) {
    const Vec3<double>& p = noktalar[i].konum;
    yol.hamleler.push_back({1, {p.x, p.y, std::max(p.z, islem.altZ)}, islem.ilerleme});
  }
  yol.hamleler.push_back({0, {son.x, son.y, islem.guvenliZ}, 0.0});
}

std::vector<KesiciKonumu> izgaraYukseklikHaritasi(const UcgenYuzey& yuzey, const Kutu2& kutu, double adim,
                                                  const CamIslem& islem, const Kesici& kesici) {
  // The negated comparisons also turn away NaN, which a plain adim <= 0 would let through.
  if (!(adim > 0) || !std::isfinite(adim) || !(kutu.maxX >= kutu.minX) || !(kutu.maxY >= kutu.minY))
    return {};
  TopluDusurucu b;
  b.yuzeyAyarla(yuzey);
  b.kesiciAyarla(kesici);
  // Counted rows and columns: y = minY + j * step while y <= maxY + 1e-9, and so for x.
  const long nx = long(std::floor((kutu.genislik() + 1e-9) / adim)) + 1;
  // Points are added row by row with X running fastest, so point (i, j) goes in at index j * nx +
  // i. A height of 10 with step 2.5 gives 5 rows, both edges included.
  const long ny = long(std::floor((kutu.yukseklik() + 1e-9) / adim)) + 1;
  for (long j = 0; j < ny; ++j)
    for (long i = 0; i < nx; ++i)
      b.noktaEkle(KesiciKonumu(kutu.minX + double(i) * adim, kutu.minY + double(j) * adim, islem.altZ));
  b.calistir();
  return b.noktalar();
}

// Sets up the engine without running it; no cutting height is set here, so that and the run are
// left to the caller.
void waterlineHazirla(AdaptifWaterline& w, const UcgenYuzey& yuzey, const Kesici& kesici,
                      const CamIslem& islem) {
  w.yuzeyAyarla(yuzey);
  w.kesiciAyarla(kesici);
  w.orneklemeAyarla(std::max(0.05, islem.ornekleme));
  w.minOrneklemeAyarla(std::max(0.005, islem.minOrnekleme));
}

}  // namespace zerka::cam
