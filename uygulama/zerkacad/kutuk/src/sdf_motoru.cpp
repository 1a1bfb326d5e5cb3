/*
 * Keeps the stock as a grid of signed distances sampled at voxel centres, negative inside the
 * material. kur sizes the grid and fills it from the stock's shape; a cut then raises the voxels
 * around the cutter to the negated cutter distance where that is larger, so cutting cannot put
 * material back. Removed volume is counted from voxels whose sign flips, icerideMi reads the sign
 * of the nearest voxel, and meshCikar draws the zero surface by marching cubes. These calls do
 * nothing useful until kur has succeeded, which kuruldu_ and izgaraVar_ record.
 */
#include "zerka/kutuk/sdf_motoru.h"

#include <algorithm>
#include <cmath>

#include "kesici.h"
#include "zerka/kutuk/mc_tablo.h"

namespace zerka::kutuk {

// Enough whole cells to cover x, plus one spare at each end: x = 10 with h = 3 gives 4 + 2 = 6.
uint32_t SdfMotoru::voxelSayisi(double x, double h) { return static_cast<uint32_t>(std::ceil(x / h) + 2.0); }

bool SdfMotoru::kur(const cam::Stok& stok, SinirKutusu sinir, double cozunurluk) {
  sonHata_.clear();
  kuruldu_ = false;
  izgaraVar_ = false;
  kaldirilan_ = 0;
  stok_ = stok;
  if (const char* hata = kurDogrula(sinir, cozunurluk)) {
    sonHata_ = hata;
    return false;
  }
  cozunurluk_ = h_ = cozunurluk;
  sinir_ = sinir;
  if (duzKutu(sinir)) {
    // Leaves kuruldu_ true but izgaraVar_ false: the engine counts as set up, while cuts, the
    // inside test and the mesh return early.
    nx_ = ny_ = nz_ = 0;
    voxeller_.clear();
    kuruldu_ = true;
    return true;
  }
  const Vec3<double> mn = ciftKesin(sinir.min), e = ciftKesin(sinir.maks) - mn;
  const double sx = std::ceil(e.x / h_) + 2, sy = std::ceil(e.y / h_) + 2, sz = std::ceil(e.z / h_) + 2;
  // Multiplied in double before any cast or allocation, because the product could wrap in 32 bits.
  if (sx * sy * sz > static_cast<double>(kVoxelButcesi)) {
    sonHata_ = kHataBellek;
    nx_ = ny_ = nz_ = 0;
    voxeller_.clear();
    return false;
  }
  nx_ = voxelSayisi(e.x, h_);
  ny_ = voxelSayisi(e.y, h_);
  nz_ = voxelSayisi(e.z, h_);
  // One voxel below the box, so the first centres lie half a voxel outside it and the last at
  // least that far beyond the other side. For a box stock the outer layer is thus positive and the
  // mesh closes within the grid.
  orijin_ = mn - Vec3<double>{h_, h_, h_};
  voxeller_.resize(static_cast<size_t>(nx_) * ny_ * nz_);
  dilimSayaci_.assign(nz_, 0);
  doldur();
  kuruldu_ = izgaraVar_ = true;
  return true;
}

double SdfMotoru::stokMesafesi(const Vec3<double>& q) const {
  const Vec3<double> c = ciftKesin(sinir_.merkez()), s = ciftKesin(sinir_.maks) - ciftKesin(sinir_.min);
  if (stok_.tip == 1) {
    const double rs = stok_.boyut.x * 0.5;
    // The larger of the radial and axial distances to a Z cylinder about the box centre. The sign
    // is exact, but off the rim the value is a lower bound: 3 out and 4 above gives 4, not 5.
    return std::max(std::hypot(q.x - c.x, q.y - c.y) - rs, std::abs(q.z - c.z) - s.z * 0.5);
  }
  const Vec3<double> d{std::abs(q.x - c.x) - s.x * 0.5, std::abs(q.y - c.y) - s.y * 0.5, std::abs(q.z - c.z) - s.z * 0.5};
  const Vec3<double> dis{std::max(d.x, 0.0), std::max(d.y, 0.0), std::max(d.z, 0.0)};
  // The first term measures outside the box, the second the depth inside; one of them is zero. d =
  // (3, 4, -1) gives 5, and d = (-2, -5, -1) gives -1.
  return dis.uzunluk() + std::min(std::max(d.x, std::max(d.y, d.z)), 0.0);
}

void SdfMotoru::doldur() {
#pragma omp parallel for schedule(static)
  for (int64_t k = 0; k < static_cast<int64_t>(nz_); ++k)
    for (uint32_t j = 0; j < ny_; ++j)
      for (uint32_t i = 0; i < nx_; ++i)
        voxeller_[i + nx_ * (j + static_cast<size_t>(ny_) * k)] = static_cast<float>(
            stokMesafesi(orijin_ + Vec3<double>{(i + 0.5) * h_, (j + 0.5) * h_, (k + 0.5) * h_}));
}

void SdfMotoru::takimKutusu(const Vec3<double>& p, const TakimGeo& t, Vec3<double>& mn, Vec3<double>& mx) {
  supurmeKutusu(p, p, t, mn, mx);
}

// Bounds the tool's axis segment at both ends of the move, then pads by the radius on all sides. A
// box is convex, so the placements in between are covered as well.
void SdfMotoru::supurmeKutusu(const Vec3<double>& a, const Vec3<double>& b, const TakimGeo& t, Vec3<double>& mn,
                              Vec3<double>& mx) {
  const Vec3<double> A = eksenBirim(t.eksen) * std::max(0.0, t.boy);
  const double R = t.cap * 0.5;
  const Vec3<double> n[4] = {a, b, a + A, b + A};
  mn = mx = a;
  for (const auto& q : n) {
    mn = {std::min(mn.x, q.x), std::min(mn.y, q.y), std::min(mn.z, q.z)};
    mx = {std::max(mx.x, q.x), std::max(mx.y, q.y), std::max(mx.z, q.z)};
  }
  mn -= Vec3<double>{R, R, R};
  mx += Vec3<double>{R, R, R};
}

VoxelAraligi SdfMotoru::voxelAraligi(const Vec3<double>& mn, const Vec3<double>& mx) const {
  VoxelAraligi a;
  if (nx_ == 0) return a;
  const uint32_t n[3] = {nx_, ny_, nz_};
  uint32_t* u[3][2] = {{&a.i0, &a.i1}, {&a.j0, &a.j1}, {&a.k0, &a.k1}};
  for (int e = 0; e < 3; ++e) {
    const double o = bilesen(orijin_, e);
    // Takes the last centre at or below mn and the first at or above mx. With origin 0 and h = 1,
    // a box from 2.3 to 4.1 gives indices 1 to 4, whose centres are 1.5 and 4.5.
    const double lo = std::floor((bilesen(mn, e) - o) / h_ - 0.5), hi = std::ceil((bilesen(mx, e) - o) / h_ - 0.5);
    if (!(hi >= 0) || !(lo <= n[e] - 1.0)) return a;
    *u[e][0] = static_cast<uint32_t>(std::max(lo, 0.0));
    *u[e][1] = static_cast<uint32_t>(std::min(hi, n[e] - 1.0));
  }
  a.bos = false;
  return a;
}

double supurmeMesafesi(const Kesici& k, const Vec3<double>& q, const Vec3<double>& a, const Vec3<double>& b) {
  const Vec3<double> s = b - a, d = q - a;
  const double l2 = s.uzunlukKare();
  if (l2 <= 1e-12) return kesiciMesafesi(k, d);
  // The least distance over a few placements along the move: its ends, the one nearest the point,
  // and, for a move along the axis, those that bring the point level with the corner's top and the
  // shank's end (the placement nearest the point leaves it level with the tip, outside a ball).
  const auto f = [&](double t) { return kesiciMesafesi(k, d - s * std::clamp(t, 0.0, 1.0)); };
  // Across the axis the point keeps its height against every placement, and the distance to an
  // axially symmetric convex cutter grows with the point's offset from the axis: the nearest
  // placement is the nearest one. Most moves of a toolpath are such moves.
  const double sA = s.nokta(k.A);
  const double l = std::sqrt(l2);
  if (std::abs(sA) <= 1e-9 * l) return f(d.nokta(s) / l2);
  double en = std::min({f(0), f(1), f(d.nokta(s) / l2)});
  // hq is the point's height along the axis over a, and sA the height gained by the whole move.
  // With hq = 7, rc = 2 and sA = 10 the first fraction is 0.5: the tip has risen 5 and the point
  // sits at height 2.
  const double hq = d.nokta(k.A);
  en = std::min({en, f((hq - k.rc) / sA), f((hq - k.L) / sA)});
  // The cutter is convex: the placements holding the point are one interval of the line; a point
  // inside at any of them is inside the swept solid.
  double lo, hi;
  if (kesiciAraligi(k, d, s * (-1.0 / l), lo, hi)) {
    // lo and hi are lengths along the move, clipped to its ends: l = 10 with [-2, 6] leaves [0,
    // 6], whose middle is fraction 0.3. The extra 0.0 keeps a held point from coming out positive
    // through rounding.
    lo = std::max(lo, 0.0);
    hi = std::min(hi, l);
    if (lo <= hi) en = std::min({en, f(0.5 * (lo + hi) / l), 0.0});
  }
  return en;
}

template <class F>
void SdfMotoru::mesafeCikar(const VoxelAraligi& a, F&& f) {
  if (a.bos || nx_ == 0 || !kuruldu_) return;
  const bool paralel = (uint64_t{a.i1} - a.i0 + 1) * (uint64_t{a.j1} - a.j0 + 1) * (uint64_t{a.k1} - a.k0 + 1) > 65536;
  auto dilimCikar = [&](int64_t k) {
    uint64_t bosalan = 0;
    for (uint32_t j = a.j0; j <= a.j1; ++j) {
      for (uint32_t i = a.i0; i <= a.i1; ++i) {
        float& v = voxeller_[i + nx_ * (j + static_cast<size_t>(ny_) * k)];
        const float yeni = static_cast<float>(std::max<double>(v, -f(orijin_ + Vec3<double>{(i + 0.5) * h_, (j + 0.5) * h_, (k + 0.5) * h_})));
        // The new value is never below the old one, so a voxel is counted once until the grid is
        // refilled, however many cuts pass over it.
        if (v < 0 && yeni >= 0) ++bosalan;
        v = yeni;
      }
    }
    dilimSayaci_[k] = bosalan;
  };
  // Large ranges on the team of threads that sleeps between them, a slice to a piece.
  if (paralel) {
    IsDagitimi is(int64_t(a.k1) - a.k0 + 1);
    takimda([&] { is.al([&](int64_t k) { dilimCikar(a.k0 + k); }); });
  } else {
    for (int64_t k = a.k0; k <= static_cast<int64_t>(a.k1); ++k) dilimCikar(k);
  }
  uint64_t toplam = 0;
  // Sums just this range's slices, since other entries may hold counts from earlier cuts. 100
  // emptied voxels at h = 0.5 add 12.5.
  for (uint32_t k = a.k0; k <= a.k1; ++k) toplam += dilimSayaci_[k];
  kaldirilan_ += static_cast<double>(toplam) * h_ * h_ * h_;
}

void SdfMotoru::takimUygula(Vec3<double> p, const TakimGeo& takim) {
  Kesici k;
  if (!izgaraVar_ || nx_ == 0 || !sonlu(p) || !kesiciHazirla(takim, k)) return;
  Vec3<double> mn, mx;
  takimKutusu(p, takim, mn, mx);
  mesafeCikar(voxelAraligi(mn, mx), [&](const Vec3<double>& q) { return kesiciMesafesi(k, q - p); });
}

void SdfMotoru::sweptUygula(Vec3<double> a, Vec3<double> b, const TakimGeo& takim) {
  Kesici k;
  if (!izgaraVar_ || nx_ == 0 || !sonlu(a) || !sonlu(b) || !kesiciHazirla(takim, k)) return;
  Vec3<double> mn, mx;
  supurmeKutusu(a, b, takim, mn, mx);
  mesafeCikar(voxelAraligi(mn, mx), [&](const Vec3<double>& q) { return supurmeMesafesi(k, q, a, b); });
}

bool SdfMotoru::voxelBul(const Vec3<double>& q, size_t& indeks) const {
  if (nx_ == 0 || !sonlu(q)) return false;
  const double fi = std::round((q.x - orijin_.x) / h_ - 0.5), fj = std::round((q.y - orijin_.y) / h_ - 0.5),
               fk = std::round((q.z - orijin_.z) / h_ - 0.5);
  // Checked as doubles before the casts, since a far point's index would not fit the integer type.
  if (fi < 0 || fj < 0 || fk < 0 || fi > nx_ - 1.0 || fj > ny_ - 1.0 || fk > nz_ - 1.0) return false;
  indeks = static_cast<size_t>(fi) + nx_ * (static_cast<size_t>(fj) + static_cast<size_t>(ny_) * static_cast<size_t>(fk));
  return true;
}

bool SdfMotoru::icerideMi(Vec3<double> q) {
  size_t i;
  if (!kuruldu_ || !izgaraVar_ || !voxelBul(q, i)) return false;
  return voxeller_[i] < 0;
}

void SdfMotoru::sifirla() {
  kaldirilan_ = 0;
  if (!izgaraVar_ || nx_ == 0) return;
  doldur();
}

void SdfMotoru::meshCikar(MeshVeri& mesh) {
  mesh.temizle();
  if (!kuruldu_ || !izgaraVar_ || nx_ < 2 || ny_ < 2 || nz_ < 2) return;
  const McTablolari& tab = mcTablolari();
  const size_t sx = 1, sy = nx_, sz = static_cast<size_t>(nx_) * ny_;
  auto deger = [&](uint32_t i, uint32_t j, uint32_t k) { return static_cast<double>(voxeller_[i * sx + j * sy + k * sz]); };
  // Points towards rising distance, so out of the material. The differences stay unscaled because
  // only their direction is used; at the grid's edge the voxel itself stands in for the missing
  // neighbour.
  auto gradyan = [&](uint32_t i, uint32_t j, uint32_t k) {
    const Vec3<double> g{deger(std::min(i + 1, nx_ - 1), j, k) - deger(i ? i - 1 : 0, j, k),
                         deger(i, std::min(j + 1, ny_ - 1), k) - deger(i, j ? j - 1 : 0, k),
                         deger(i, j, std::min(k + 1, nz_ - 1)) - deger(i, j, k ? k - 1 : 0)};
    const double l2 = g.uzunlukKare();
    return l2 < 1e-20 ? Vec3<double>{0, 0, 1} : g / std::sqrt(l2);
  };
  for (uint32_t k = 0; k + 1 < nz_; ++k) {
    for (uint32_t j = 0; j + 1 < ny_; ++j) {
      for (uint32_t i = 0; i + 1 < nx_; ++i) {
        double f[8];
        int kup = 0;
        for (int c = 0; c < 8; ++c) {
          f[c] = deger(i + kMcKoseOfset[c][0], j + kMcKoseOfset[c][1], k + kMcKoseOfset[c][2]);
          if (f[c] < 0) kup |= 1 << c;
        }
        const uint32_t maske = tab.kenar[kup];
        if (!maske) continue;
        Vec3<double> nokta[12], normal[12];
        for (int e = 0; e < 12; ++e) {
          if (!(maske & (1u << e))) continue;
          const int a = kMcKenarKose[e][0], b = kMcKenarKose[e][1];
          const uint32_t ai = i + kMcKoseOfset[a][0], aj = j + kMcKoseOfset[a][1], ak = k + kMcKoseOfset[a][2];
          const uint32_t bi = i + kMcKoseOfset[b][0], bj = j + kMcKoseOfset[b][1], bk = k + kMcKoseOfset[b][2];
          const Vec3<double> pa = orijin_ + Vec3<double>{(ai + 0.5) * h_, (aj + 0.5) * h_, (ak + 0.5) * h_};
          const Vec3<double> pb = orijin_ + Vec3<double>{(bi + 0.5) * h_, (bj + 0.5) * h_, (bk + 0.5) * h_};
          // Fraction of the way from a to b where the distance reaches zero: values -1 and 3 give
          // 0.25. Nearly equal values would make the division unstable, so the middle is used.
          const double t = std::abs(f[b] - f[a]) < 1e-6 ? 0.5 : std::clamp(-f[a] / (f[b] - f[a]), 0.0, 1.0);
          nokta[e] = pa + (pb - pa) * t;
          const Vec3<double> n = (gradyan(ai, aj, ak) + gradyan(bi, bj, bk)) * 0.5;
          normal[e] = n.uzunlukKare() < 1e-20 ? Vec3<double>{0, 0, 1} : n / std::sqrt(n.uzunlukKare());
        }
        // A negative entry ends the row. Each triangle corner adds its own vertex, so triangles
        // share none.
        for (int t = 0; t < kMcSatir && tab.ucgen[kup][t] >= 0; ++t) {
          const int e = tab.ucgen[kup][t];
          mesh.indeksler.push_back(mesh.vertexEkle(nokta[e], normal[e]));
        }
      }
    }
  }
}

}  // namespace zerka::kutuk
