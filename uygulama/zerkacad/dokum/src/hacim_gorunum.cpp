/*
 * Turns per-cell results of a voxel lattice into a coloured cube mesh. The three public builders
 * at the end check their inputs, then hand `kupleriKur` a small reader that filters cells. That
 * template walks the lattice twice: first to collect the shown cells and the value range, then to
 * colour and emit cubes, since no colour can be fixed before the range is known. A value reaches
 * its colour through `normalle`, `bantla` and `renkRampasi`, in that order. Bad input gives an
 * empty mesh, not an error.
 */
#include "zerka/dokum/hacim_gorunum.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zerka::dokum {

namespace {

Vec3<float> kirp01(float r, float g, float b) {
  return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f)};
}

// A shown cell kept from the first pass; its value waits here until the range is complete.
struct Aday {
  int32_t i, j, k;
  float deger;
};

// Face neighbour offsets in mask-bit order.
constexpr int YUZ_OFSET[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}};

// The shared pipeline: `deger` reads a cell's value and says whether it counts for the range and
// whether it is shown.
template <typename Oku>
GorunumAgi kupleriKur(const VoxelKafes& kafes, const SonucGorunumAyar& ayar, bool araligiHepYaz, Oku oku) {
  GorunumAgi ag;
  double e = 0.0;
  // The edge comes from the spacing of two centres along x, so it is in the units of
  // `hucreMerkezi`. A lattice one cell wide has no such pair and falls back to the stored size, or
  // 1.
  if (kafes.nx >= 2)
    e = kafes.hucreMerkezi(1, 0, 0).x - kafes.hucreMerkezi(0, 0, 0).x;
  else
    e = kafes.hucreBoyu > 0.0 ? kafes.hucreBoyu : 1.0;
  // Written as a negation so that a NaN edge is turned away too.
  if (!(e > 0.0)) return ag;
  const bool tamKup = ayar.kupBoyu >= 0.99f;
  // Shrunken cubes keep at least a fifth of the edge: with e = 2 and `kupBoyu` 0.5 the half edge h
  // is 0.5; with `kupBoyu` 0 it is 0.2.
  const double olcek = tamKup ? 1.0 : std::max(0.2, double(ayar.kupBoyu));
  const double h = 0.5 * e * olcek;

  std::vector<Aday> adaylar;
  // Starts inverted, so `mn <= mx` holds later only if some cell counted for the range.
  float mn = 3e38f, mx = -3e38f;
  for (uint32_t k = 0; k < kafes.nz; ++k)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i) {
        float v = 0.0f;
        bool araliga = false, goster = false;
        if (!oku(i, j, k, v, araliga, goster)) continue;
        if (araliga) {
          mn = std::min(mn, v);
          mx = std::max(mx, v);
        }
        if (goster) adaylar.push_back({int32_t(i), int32_t(j), int32_t(k), v});
      }
  if (adaylar.empty()) {
    // Nothing to draw, yet a caller that asks for it still gets the range of the counted cells, so
    // a legend can stand before the first cube appears.
    if (araligiHepYaz && mn <= mx) {
      ag.renkMin = mn;
      ag.renkMax = mn >= mx ? mn + 1.0f : mx;
    }
    return ag;
  }
  // A uniform field would give a zero-width range; widening it by 1 puts its cells at the low end
  // of the ramp.
  if (mn >= mx) mx = mn + 1.0f;
  const float lo = ayar.otoAralik ? mn : ayar.aralikMin;
  const float hi = ayar.otoAralik ? mx : ayar.aralikMaks;

  // Marks the shown cells, not the part's: a face towards a cut or hidden cell must be drawn, or
  // the mesh would have a hole there.
  std::vector<uint8_t> cizilen(kafes.hucreSayisi(), 0);
  for (const Aday& a : adaylar) cizilen[kafes.indeks(a.i, a.j, a.k)] = 1;
  // Room for two faces a cube, at 4 corners and 6 indices each; a guess, as the vectors grow past
  // it when more faces show.
  ag.kosesler.reserve(adaylar.size() * 8);
  ag.indeksler.reserve(adaylar.size() * 12);
  for (const Aday& a : adaylar) {
    const Vec3<float> renk = renkRampasi(ayar.rampa, bantla(ayar, normalle(a.deger, lo, hi)));
    const Vec3<double> c = kafes.hucreMerkezi(a.i, a.j, a.k);
    // Shrunken cubes have gaps between them, so no face is covered by a neighbour and all six bits
    // are set.
    const uint8_t maske = tamKup ? gorunurYuzMaskesi(kafes, cizilen, a.i, a.j, a.k) : uint8_t(63);
    kupEkle(ag, c, h, renk, maske);
    ag.sinir.genislet(Vec3<float>{float(c.x - h), float(c.y - h), float(c.z - h)});
    ag.sinir.genislet(Vec3<float>{float(c.x + h), float(c.y + h), float(c.z + h)});
  }
  ag.yuzSayisi = 0;
  ag.renkMin = lo;
  ag.renkMax = hi;
  ag.elemanSayisi = uint32_t(adaylar.size());
  ag.gecerli = !ag.kosesler.empty();
  return ag;
}

}  // namespace

Vec3<float> jetRengi(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return kirp01(1.5f - std::fabs(4.0f * t - 3.0f), 1.5f - std::fabs(4.0f * t - 2.0f),
                1.5f - std::fabs(4.0f * t - 1.0f));
}

Vec3<float> turboRengi(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t, t6 = t5 * t;
  auto kanal = [&](float c0, float c1, float c2, float c3, float c4, float c5, float c6) {
    return c0 + c1 * t + c2 * t2 + c3 * t3 + c4 * t4 + c5 * t5 + c6 * t6;
  };
  return kirp01(kanal(0.114f, 6.7164f, -66.094f, 228.766f, -334.83f, 218.766f, -52.889f),
                kanal(0.0628f, 3.1822f, -4.9279f, 25.005f, -69.315f, 67.523f, -21.549f),
                kanal(0.2248f, 7.5715f, -10.089f, -91.541f, 288.586f, -305.2f, 110.514f));
}

// Sixth-degree polynomials in Horner form. The clamp matters at the ends: blue at t = 0 is about
// -0.019 before it.
Vec3<float> infernoRengi(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto kanal = [t](float c0, float c1, float c2, float c3, float c4, float c5, float c6) {
    return c0 + t * (c1 + t * (c2 + t * (c3 + t * (c4 + t * (c5 + t * c6)))));
  };
  return kirp01(kanal(2.1894e-4f, 0.10651342f, 11.602493f, -41.703995f, 77.16293f, -71.31943f, 25.131126f),
                kanal(0.001651f, 0.56395644f, -3.972854f, 17.4364f, -33.40236f, 32.626064f, -12.242669f),
                kanal(-0.0194809f, 3.9327123f, -15.942394f, 44.354145f, -81.80731f, 73.20952f, -23.070326f));
}

// An unknown ramp number falls to turbo.
Vec3<float> renkRampasi(uint8_t rampa, float t) {
  if (rampa == 0) return jetRengi(t);
  if (rampa == 2) return infernoRengi(t);
  return turboRengi(t);
}

// A range that is empty, tiny or reversed gives 0 for any value, which also avoids the division by
// zero.
float normalle(float v, float lo, float hi) {
  const float d = hi - lo;
  return d > 1e-6f ? std::clamp((v - lo) / d, 0.0f, 1.0f) : 0.0f;
}

// Snaps t to the middle of its band: with n = 5, t = 0.35 lies in band 1 and becomes 0.3. The cap
// at 0.9999 keeps t = 1 in the last band, at 0.9; without it the result would be 1.1.
float bantla(bool bantli, int32_t n, float t) {
  if (!bantli || n < 2) return t;
  return (std::floor(std::min(t, 0.9999f) * float(n)) + 0.5f) / float(n);
}

float bantla(const SonucGorunumAyar& ayar, float t) { return bantla(ayar.kademeli, ayar.bantSayisi, t); }

// Appends to whatever the mesh already holds. Each face gets its own four corners, because corners
// shared between faces could not carry flat normals.
void kupEkle(GorunumAgi& ag, const Vec3<double>& c, double h, const Vec3<float>& renk, uint8_t maske) {
  // Rows follow the order of `YUZ_OFSET`, so row f, mask bit f and normal f mean the same face.
  // Corners run counter-clockwise seen from outside; reordering them would flip the triangles.
  static constexpr int YUZ[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                    {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  static constexpr int ISARET[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                       {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  for (int f = 0; f < 6; ++f) {
    if (!(maske & (1u << f))) continue;
    const uint32_t b = uint32_t(ag.kosesler.size());
    const Vec3<float> n{float(YUZ_OFSET[f][0]), float(YUZ_OFSET[f][1]), float(YUZ_OFSET[f][2])};
    for (int v = 0; v < 4; ++v) {
      const int* s = ISARET[YUZ[f][v]];
      geometri::AgKosesi k;
      k.konum = {float(c.x + s[0] * h), float(c.y + s[1] * h), float(c.z + s[2] * h)};
      k.normal = n;
      k.renk = renk;
      k.yuz = 0;
      ag.kosesler.push_back(k);
    }
    for (uint32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) ag.indeksler.push_back(i);
  }
}

// Judged against the part's inside cells, whatever is drawn. The indices must lie in the lattice,
// as the first lookup comes before any bounds test.
bool yuzeyHucresiMi(const VoxelKafes& kafes, int i, int j, int k) {
  if (!kafes.iceriMi(kafes.indeks(i, j, k))) return false;
  for (const int* o : YUZ_OFSET) {
    const int a = i + o[0], b = j + o[1], c = k + o[2];
    if (a < 0 || b < 0 || c < 0 || a >= int(kafes.nx) || b >= int(kafes.ny) || c >= int(kafes.nz))
      return true;
    if (!kafes.iceriMi(kafes.indeks(a, b, c))) return true;
  }
  return false;
}

// Bit f is set when nothing drawn covers face f. Of two drawn cells side by side in x, the left
// loses bit 4 (mask 47) and the right bit 5 (mask 31).
uint8_t gorunurYuzMaskesi(const VoxelKafes& kafes, const std::vector<uint8_t>& cizilen, int i, int j, int k) {
  uint8_t maske = 0;
  for (int f = 0; f < 6; ++f) {
    const int a = i + YUZ_OFSET[f][0], b = j + YUZ_OFSET[f][1], c = k + YUZ_OFSET[f][2];
    const bool disarida =
        a < 0 || b < 0 || c < 0 || a >= int(kafes.nx) || b >= int(kafes.ny) || c >= int(kafes.nz);
    if (disarida || !cizilen[kafes.indeks(a, b, c)]) maske |= uint8_t(1u << f);
  }
  return maske;
}

// Returns false with `deger` untouched when cell n has no value. Kinds 1 and 3 read the result and
// need a figure above zero; kinds 2 and 4 read the lattice's own arrays and take any figure.
bool katilasmaDegeri(const VoxelKafes& kafes, const KatilasmaSonuc& s, uint8_t tur, uint32_t n,
                     double& deger) {
  switch (tur) {
    case 1:
      if (n >= s.niyama.size() || !(s.niyama[n] > 0.0)) return false;
      deger = s.niyama[n];
      return true;
    case 2:
      if (n >= kafes.sicaklik.size()) return false;
      deger = kafes.sicaklik[n];
      return true;
    case 3:
      if (n >= s.katilasmaZamani.size() || !(s.katilasmaZamani[n] > 0.0)) return false;
      deger = s.katilasmaZamani[n];
      return true;
    case 4:
      if (n >= kafes.katiOran.size()) return false;
      deger = kafes.katiOran[n];
      return true;
    default:
      return false;
  }
}

// Last layer kept along the section axis, or -1 for no cut. The product is truncated: 11 layers at
// 0.5 give 5, so layers 0 to 5 stay. The lattice needs at least one layer, since `d - 1` is
// unsigned.
int32_t kesitIndeksi(const SonucGorunumAyar& ayar, uint32_t nx, uint32_t ny, uint32_t nz) {
  if (ayar.kesitEkseni < 0 || ayar.kesitEkseni > 2 || ayar.kesitKonumu >= 0.999f) return -1;
  const uint32_t d = ayar.kesitEkseni == 0 ? nx : ayar.kesitEkseni == 1 ? ny : nz;
  return int32_t(std::clamp(ayar.kesitKonumu, 0.0f, 1.0f) * float(d - 1));
}

// `s` must come from `kesitIndeksi` with the same settings, or the axis and the layer would not
// match.
bool kesitDisinda(const SonucGorunumAyar& ayar, int32_t s, int i, int j, int k) {
  if (s < 0) return false;
  const int koord = ayar.kesitEkseni == 0 ? i : ayar.kesitEkseni == 1 ? j : k;
  return koord > s;
}

GorunumAgi katilasmaKupleriKur(const VoxelKafes& kafes, const KatilasmaSonuc& sonuc,
                               const SonucGorunumAyar& ayar) {
  if (ayar.tur == 0 || !kafes.gecerli() || !sonuc.gecerli) return {};
  return kupleriKur(kafes, ayar, false,
                    [&](uint32_t i, uint32_t j, uint32_t k, float& v, bool& ar, bool& gos) {
                      const uint32_t c = kafes.indeks(i, j, k);
                      if (!kafes.iceriMi(c) || (ayar.yalnizSinir && !yuzeyHucresiMi(kafes, i, j, k)))
                        return false;
                      double d = 0.0;
                      if (!katilasmaDegeri(kafes, sonuc, ayar.tur, c, d)) return false;
                      v = float(d);
                      ar = gos = true;
                      return true;
                    });
}

GorunumAgi dolumKupleriKur(const VoxelKafes& kafes, const DolumSonuc& dolum, const SonucGorunumAyar& ayar,
                           double zaman) {
  // The size check lets the reader index arrival times by cell without a bounds test.
  if (!kafes.gecerli() || !dolum.gecerli || dolum.varisZamani.size() != kafes.hucreSayisi()) return {};
  return kupleriKur(
      kafes, ayar, true, [&](uint32_t i, uint32_t j, uint32_t k, float& v, bool& ar, bool& gos) {
        const uint32_t c = kafes.indeks(i, j, k);
        const double t = dolum.varisZamani[c];
        if (t < 0.0 || !kafes.iceriMi(c) || (ayar.yalnizSinir && !yuzeyHucresiMi(kafes, i, j, k)))
          return false;
        v = float(t);
        ar = true;
        // Cells reached after `zaman` are hidden but still count for the range, so automatic
        // colours hold still as time advances. With arrivals 1 and 5 at `zaman` 2, the range is 1
        // to 5 and one cube shows. A negative `zaman` shows every cell that passed the filter.
        gos = !(zaman >= 0.0 && t > zaman);
        return true;
      });
}

GorunumAgi alanKupleriKur(const VoxelKafes& kafes, const std::vector<float>& alan,
                          const SonucGorunumAyar& ayar, float esik) {
  if (!kafes.gecerli() || alan.size() != kafes.hucreSayisi()) return {};
  const int32_t kesit = kesitIndeksi(ayar, kafes.nx, kafes.ny, kafes.nz);
  return kupleriKur(kafes, ayar, false,
                    [&](uint32_t i, uint32_t j, uint32_t k, float& v, bool& ar, bool& gos) {
                      const uint32_t c = kafes.indeks(i, j, k);
                      if (!kafes.iceriMi(c) || (ayar.yalnizSinir && !yuzeyHucresiMi(kafes, i, j, k)))
                        return false;
                      v = alan[c];
                      // Strictly above: a value equal to `esik` is neither shown nor counted.
                      ar = v > esik;
                      // The cut hides cells after they are counted, so moving the section does not
                      // shift an automatic range.
                      gos = ar && !kesitDisinda(ayar, kesit, i, j, k);
                      return true;
                    });
}

}  // namespace zerka::dokum
