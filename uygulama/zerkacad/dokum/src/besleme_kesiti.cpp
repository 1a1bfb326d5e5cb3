/*
 * Finds the thick section of a part around a point and sizes a feeder for it. A squared distance
 * transform over the lattice gives each part cell the largest ball that fits there. From the cell
 * nearest the seed the search climbs to a locally thickest cell, and the balls of the similarly
 * thick cells joined to it, plus small cut-off corners, make up the section. Its volume over its
 * cooling area is the modulus from which the suggestion functions derive a cylinder, which they
 * then enlarge if it holds too little feed metal. The other functions run the same search under
 * each active feeder and find the point above the section where a new one stands.
 */
#include "zerka/dokum/besleme_kesiti.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "zerka/dokum/sonuc_alanlari.h"
#include "zerka/dokum/yolluk_tasarimi.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/degisim.h"

namespace zerka::dokum {

namespace {

// Serves both as the open end of the parabola envelope and as "no distance found yet" in the
// nearest-cell searches, so it must stay far above ICERI.
constexpr double SONSUZ = 1e30;
// The starting value of a part cell: beyond any squared distance in a lattice.
constexpr double ICERI = 1e12;

// Squared distance transform along one line of `n` values with stride `adim`, in place: the lower
// envelope of the parabolas rooted at each value. Every line starts and ends outside the part, so
// every result is finite.
void mesafeSatiri(double* f, uint32_t n, uint32_t adim, std::vector<double>& d, std::vector<int>& v,
                  std::vector<double>& z) {
  // The caller passes the same buffers for every line, so they are only resized here. z needs one
  // entry more than v because each parabola has a left and a right bound.
  d.resize(n);
  v.resize(n);
  z.resize(n + 1);
  auto fq = [&](int q) { return f[size_t(q) * adim]; };
  int k = 0;
  v[0] = 0;
  z[0] = -SONSUZ;
  z[1] = SONSUZ;
  for (int q = 1; q < int(n); ++q) {
    auto kesisim = [&] {
      // Where the parabolas rooted at q and v[k] cross, from (x-q)² + f(q) = (x-v)² + f(v). Two
      // zero values at 0 and 2 give (4 - 0) / 4 = 1, the middle.
      return ((fq(q) + double(q) * q) - (fq(v[k]) + double(v[k]) * v[k])) / (2.0 * q - 2.0 * v[k]);
    };
    double s = kesisim();
    // A crossing at or left of the top parabola's own start means that parabola is nowhere lowest,
    // so it is dropped and the next one tried. z[0] = -1e30 lies below any crossing, which keeps k
    // from going under 0.
    while (s <= z[k]) {
      --k;
      s = kesisim();
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = SONSUZ;
  }
  k = 0;
  for (int q = 0; q < int(n); ++q) {
    while (z[k + 1] < q) ++k;
    d[q] = double(q - v[k]) * (q - v[k]) + fq(v[k]);
  }
  for (uint32_t q = 0; q < n; ++q) f[size_t(q) * adim] = d[q];
}

// Squared distance, in cells, from every cell centre to the nearest centre of a cell outside the
// part (cells beyond the lattice count as outside).
std::vector<double> uzaklikKareleri(const VoxelKafes& k, const std::vector<uint8_t>& parca) {
  // One layer of outside cells is added on each side, so a part cell on the lattice border gets
  // distance 1 and each line has a zero at both ends. Cell (i, j, kk) therefore sits at (i+1, j+1,
  // kk+1).
  const uint32_t nx = k.nx + 2, ny = k.ny + 2, nz = k.nz + 2;
  std::vector<double> f(size_t(nx) * ny * nz, 0.0);
  auto ix = [&](uint32_t i, uint32_t j, uint32_t kk) { return size_t(i) + nx * (size_t(j) + ny * kk); };
  for (uint32_t kk = 0; kk < k.nz; ++kk)
    for (uint32_t j = 0; j < k.ny; ++j)
      for (uint32_t i = 0; i < k.nx; ++i)
        if (parca[k.indeks(i, j, kk)]) f[ix(i + 1, j + 1, kk + 1)] = ICERI;
  std::vector<double> d, z;
  std::vector<int> v;
  // Squared distances separate by axis: each pass takes the previous result as its root values and
  // adds the squared offset along its own axis. The strides 1, nx and nx·ny must match the layout
  // in ix.
  for (uint32_t kk = 0; kk < nz; ++kk)
    for (uint32_t j = 0; j < ny; ++j) mesafeSatiri(&f[ix(0, j, kk)], nx, 1, d, v, z);
  for (uint32_t kk = 0; kk < nz; ++kk)
    for (uint32_t i = 0; i < nx; ++i) mesafeSatiri(&f[ix(i, 0, kk)], ny, nx, d, v, z);
  for (uint32_t j = 0; j < ny; ++j)
    for (uint32_t i = 0; i < nx; ++i) mesafeSatiri(&f[ix(i, j, 0)], nz, nx * ny, d, v, z);
  std::vector<double> sonuc(k.hucreSayisi(), 0.0);
  for (uint32_t kk = 0; kk < k.nz; ++kk)
    for (uint32_t j = 0; j < k.ny; ++j)
      for (uint32_t i = 0; i < k.nx; ++i) sonuc[k.indeks(i, j, kk)] = f[ix(i + 1, j + 1, kk + 1)];
  return sonuc;
}

// Inverse of the cell index i + nx·(j + ny·kk). With nx = 4 and ny = 3, cell 17 is i = 1, j = 4 %
// 3 = 1, kk = 17 / 12 = 1.
void ijk(const VoxelKafes& k, uint32_t c, int& i, int& j, int& kk) {
  i = int(c % k.nx);
  j = int((c / k.nx) % k.ny);
  kk = int(c / (k.nx * k.ny));
}

}  // namespace

// Returns an invalid result for an unusable lattice or when no part cell exists. The seed need not
// lie in the metal, as the search starts from the part cell whose centre is nearest to it. Without
// a surface, or with an empty one, the cooling area is counted from cell faces.
BeslemeKesiti beslemeKesitiBul(const VoxelKafes& k, const std::vector<uint8_t>& gruplar,
                               const Vec3<double>& tohum, const UcgenCorbasi* yuzey) {
  BeslemeKesiti sonuc;
  const uint32_t N = k.hucreSayisi();
  if (!k.gecerli() || k.hucreTuru.size() != N || !(k.hucreBoyu > 0.0)) return sonuc;
  // Groups count only with one entry per cell; otherwise every metal cell belongs to the part.
  const bool ayir = gruplar.size() == N;
  std::vector<uint8_t> parca(N, 0);
  uint32_t enYakin = 0xFFFFFFFFu;
  double enYakinU = SONSUZ;
  for (uint32_t c = 0; c < N; ++c) {
    if (!k.iceriMi(c) || (ayir && gruplar[c] != 0)) continue;
    parca[c] = 1;
    int i, j, kk;
    ijk(k, c, i, j, kk);
    const double u = (k.hucreMerkezi(i, j, kk) - tohum).uzunlukKare();
    if (u < enYakinU) enYakinU = u, enYakin = c;
  }
  if (enYakin == 0xFFFFFFFFu) return sonuc;
  const std::vector<double> d2 = uzaklikKareleri(k, parca);
  // The ball at a cell reaches the faces of the nearest cell outside: its radius in cells.
  auto yaricap = [&](uint32_t c) { return std::sqrt(d2[c]) - 0.5; };
  auto komsular26 = [&](uint32_t c, auto&& f) {
    int i, j, kk;
    ijk(k, c, i, j, kk);
    for (int dz = -1; dz <= 1; ++dz)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if (!dx && !dy && !dz) continue;
          const int a = i + dx, b = j + dy, e = kk + dz;
          if (a < 0 || b < 0 || e < 0 || a >= int(k.nx) || b >= int(k.ny) || e >= int(k.nz)) continue;
          f(k.indeks(uint32_t(a), uint32_t(b), uint32_t(e)));
        }
  };
  // Up the thickness from the seed to the thickest cell around it.
  uint32_t tepe = enYakin;
  // Each step moves to the thickest of the 26 neighbours and only when it is strictly thicker, so
  // the climb cannot circle on a plateau and always ends. The result is a local maximum, which
  // keeps the section near the seed rather than at the part's thickest place.
  for (;;) {
    uint32_t sonraki = tepe;
    komsular26(tepe, [&](uint32_t m) {
      if (parca[m] && d2[m] > d2[sonraki]) sonraki = m;
    });
    if (sonraki == tepe) break;
    tepe = sonraki;
  }
  const double Rt = yaricap(tepe);
  // The ball centres: cells joined to the thickest one through cells at least this thick.
  const double enAz = KESIT_YARICAP_PAYI * Rt;
  std::vector<uint8_t> merkez(N, 0), kesit(N, 0);
  std::deque<uint32_t> kuyruk{tepe};
  merkez[tepe] = 1;
  while (!kuyruk.empty()) {
    const uint32_t c = kuyruk.front();
    kuyruk.pop_front();
    int i, j, kk;
    ijk(k, c, i, j, kk);
    // Adding the half cell back gives the distance to the nearest outside centre: d2 = 9 means a
    // ball radius of 2.5 and R = 3. Outside cells lying exactly at R pass the distance test, so
    // the part check below is what keeps them out.
    const double R = yaricap(c) + 0.5;
    const int r = int(std::ceil(R));
    for (int dz = -r; dz <= r; ++dz)
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          if (double(dx * dx + dy * dy + dz * dz) > R * R) continue;
          const int a = i + dx, b = j + dy, e = kk + dz;
          if (a < 0 || b < 0 || e < 0 || a >= int(k.nx) || b >= int(k.ny) || e >= int(k.nz)) continue;
          const uint32_t m = k.indeks(uint32_t(a), uint32_t(b), uint32_t(e));
          if (parca[m]) kesit[m] = 1;
        }
    komsular26(c, [&](uint32_t m) {
      if (!parca[m] || merkez[m] || yaricap(m) < enAz) return;
      // Marked when queued, not when taken out, so that no cell enters the queue twice.
      merkez[m] = 1;
      kuyruk.push_back(m);
    });
  }
  // The pieces of the part the balls leave that only the section joins, and small: its corners.
  uint64_t kesitHucre = 0;
  // Counted before any corner is added, so the size limit for a piece does not depend on the order
  // in which the pieces are visited.
  for (uint32_t c = 0; c < N; ++c) kesitHucre += kesit[c];
  std::vector<uint8_t> gorulen(N, 0);
  std::vector<uint32_t> parcaHucreleri;
  for (uint32_t s = 0; s < N; ++s) {
    if (!parca[s] || kesit[s] || gorulen[s]) continue;
    parcaHucreleri.clear();
    gorulen[s] = 1;
    // The flood collects a whole connected piece of uncovered part cells, so the large remainder
    // of the part is measured in full and left out, while a small corner is taken in.
    kuyruk.assign(1, s);
    bool kesiteDegiyor = false;
    while (!kuyruk.empty()) {
      const uint32_t c = kuyruk.front();
      kuyruk.pop_front();
      parcaHucreleri.push_back(c);
      komsular26(c, [&](uint32_t m) {
        if (!parca[m]) return;
        if (kesit[m]) {
          kesiteDegiyor = true;
          return;
        }
        if (gorulen[m]) return;
        gorulen[m] = 1;
        kuyruk.push_back(m);
      });
    }
    if (kesiteDegiyor && double(parcaHucreleri.size()) <= KESIT_EK_PAYI * double(kesitHucre))
      for (uint32_t c : parcaHucreleri) kesit[c] = 2;
  }
  // The 2 marks cells added as corners; from here on only membership matters.
  for (uint8_t& x : kesit) x = x ? 1 : 0;

  // Volume of its cells; cooling area of its surface.
  const double h = k.hucreBoyu;
  uint64_t hucre = 0, yuz = 0;
  for (uint32_t c = 0; c < N; ++c) {
    if (!kesit[c]) continue;
    ++hucre;
    int i, j, kk;
    ijk(k, c, i, j, kk);
    const int a[3] = {i, j, kk};
    const int n[3] = {int(k.nx), int(k.ny), int(k.nz)};
    for (int e = 0; e < 3; ++e)
      for (int y = -1; y <= 1; y += 2) {
        int b[3] = {a[0], a[1], a[2]};
        b[e] += y;
        // A face cools when its neighbour is outside the lattice or not metal. Metal of a feeder
        // or runner also counts as metal, so a neck to it does not cool. A lone block of 2×2×2
        // cells has 8 cells and 24 faces, a modulus of 8h³ / 24h² = h/3.
        if (b[e] < 0 || b[e] >= n[e] || !k.iceriMi(k.indeks(uint32_t(b[0]), uint32_t(b[1]), uint32_t(b[2]))))
          ++yuz;
      }
  }
  double alan = double(yuz) * h * h, hacimOlcegi = 1.0;
  if (yuzey && !yuzey->koseler.empty()) {
    // The part's surface within the section's cells: every triangle cut into pieces under half a
    // cell, each given to the part cell it bounds.
    alan = 0.0;
    // The limit is squared like the edge lengths: (h/2)² = 0.25·h². An edge of length h is halved
    // once and then passes, since equality is accepted.
    const double enFazla2 = 0.25 * h * h;
    auto hucreBul = [&](const Vec3<double>& p) -> int64_t {
      const double fx = (p.x - k.koken.x) / h, fy = (p.y - k.koken.y) / h, fz = (p.z - k.koken.z) / h;
      const int i = int(std::floor(fx)), j = int(std::floor(fy)), kk = int(std::floor(fz));
      // A piece on the surface can fall in a cell that is not part, because the lattice only
      // approximates the body. The nearest part cell among the 27 around the point is taken
      // instead, or -1 when there is none.
      int64_t enIyi = -1;
      double enIyiU = SONSUZ;
      for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int a = i + dx, b = j + dy, e = kk + dz;
            if (a < 0 || b < 0 || e < 0 || a >= int(k.nx) || b >= int(k.ny) || e >= int(k.nz)) continue;
            const uint32_t m = k.indeks(uint32_t(a), uint32_t(b), uint32_t(e));
            if (!parca[m]) continue;
            const double u = (k.hucreMerkezi(uint32_t(a), uint32_t(b), uint32_t(e)) - p).uzunlukKare();
            if (u < enIyiU) enIyiU = u, enIyi = m;
          }
      return enIyi;
    };
    struct Ucgen {
      Vec3<double> a, b, c;
    };
    std::vector<Ucgen> yigin;
    for (size_t t = 0; t + 2 < yuzey->koseler.size(); t += 3) {
      // An explicit stack replaces recursion. Both halves go back on it until their longest edge
      // is short enough, and they keep the parent's winding and total area.
      yigin.push_back({yuzey->koseler[t], yuzey->koseler[t + 1], yuzey->koseler[t + 2]});
      while (!yigin.empty()) {
        const Ucgen u = yigin.back();
        yigin.pop_back();
        const double ab = (u.b - u.a).uzunlukKare(), bc = (u.c - u.b).uzunlukKare(),
                     ca = (u.a - u.c).uzunlukKare();
        if (std::max({ab, bc, ca}) > enFazla2) {
          // Split at the middle of the longest edge.
          if (ab >= bc && ab >= ca) {
            const Vec3<double> m = (u.a + u.b) * 0.5;
            yigin.push_back({u.a, m, u.c});
            yigin.push_back({m, u.b, u.c});
          } else if (bc >= ca) {
            const Vec3<double> m = (u.b + u.c) * 0.5;
            yigin.push_back({u.a, u.b, m});
            yigin.push_back({u.a, m, u.c});
          } else {
            const Vec3<double> m = (u.c + u.a) * 0.5;
            yigin.push_back({u.a, u.b, m});
            yigin.push_back({m, u.b, u.c});
          }
          continue;
        }
        const Vec3<double> g = (u.a + u.b + u.c) / 3.0;
        const int64_t c = hucreBul(g);
        // Pieces bounding part cells outside the section belong to the rest of the casting and add
        // no area.
        if (c < 0 || !kesit[size_t(c)]) continue;
        alan += 0.5 * (u.b - u.a).capraz(u.c - u.a).uzunluk();
      }
    }
    // The cells' volume is true to the body's within a layer of cells at its surface: the same
    // share as the whole part's cells against the body's volume enclosed by its triangles.
    double kapali = 0.0;
    // Sums the signed tetrahedra between the origin and each triangle, which gives the enclosed
    // volume only for a closed, consistently wound surface. The sign depends on the winding, hence
    // the absolute value below. If 1000 cells of volume 1 stand for a body of 950, the scale is
    // 0.95.
    for (size_t t = 0; t + 2 < yuzey->koseler.size(); t += 3)
      kapali += yuzey->koseler[t].nokta(yuzey->koseler[t + 1].capraz(yuzey->koseler[t + 2])) / 6.0;
    uint64_t parcaHucre = 0;
    for (uint32_t c = 0; c < N; ++c) parcaHucre += parca[c];
    if (parcaHucre > 0 && std::fabs(kapali) > 0.0)
      hacimOlcegi = std::fabs(kapali) / (double(parcaHucre) * h * h * h);
  }
  sonuc.hucreler = std::move(kesit);
  sonuc.tepe = tepe;
  sonuc.yaricap = (Rt + 0.5) * h;
  // The cells, peak and radius are filled in even when this fails; only the modulus and the valid
  // flags depend on a positive area.
  if (hucre > 0 && alan > 0.0) {
    sonuc.modul.hacim = double(hucre) * h * h * h * hacimOlcegi;
    sonuc.modul.alan = alan;
    sonuc.modul.modul = sonuc.modul.hacim / alan;
    // Twice the modulus is the thickness of a plate cooling on both of its faces.
    sonuc.modul.kalinlik = 2.0 * sonuc.modul.modul;
    sonuc.modul.gecerli = true;
    sonuc.gecerli = true;
  }
  return sonuc;
}

// An invalid body gives an empty surface, which makes beslemeKesitiBul fall back to counting cell
// faces.
UcgenCorbasi parcaYuzeyi(const geometri::BrepGovde& govde) {
  if (!govde.gecerli()) return {};
  return ucgenCorbasiCikar(geometri::derinKopya(govde), 0.0005);
}

// The result has one entry per set-up feeder in the same order. Inactive feeders and those without
// a valid section keep a default entry, so the indices still match.
std::vector<ModulAnalizi> besleyiciKesitleriBul(const VoxelKafes& kafes, const DokumKurulum& kurulum,
                                                const UcgenCorbasi* yuzey) {
  std::vector<ModulAnalizi> sonuc(kurulum.besleyiciler.size());
  if (!kafes.gecerli()) return sonuc;
  const std::vector<uint8_t> gruplar = gatingHucreleri(kafes, kurulum);
  Vec3<double> up{-kurulum.yercekimiYonu.x, -kurulum.yercekimiYonu.y, -kurulum.yercekimiYonu.z};
  const double u = up.uzunluk();
  // A pouring direction of practically zero length cannot be normalised, so up is then taken as
  // +z.
  up = u > 1e-12 ? up / u : Vec3<double>{0, 0, 1};
  std::vector<uint32_t> tepeler(sonuc.size(), 0xFFFFFFFFu);
  for (size_t i = 0; i < sonuc.size(); ++i) {
    const DokumBesleyici& b = kurulum.besleyiciler[i];
    if (!b.aktif) continue;
    const Vec3<double> taban{b.konum.x, b.konum.y, b.konum.z};
    // The seed lies half a cell below the feeder's base, on the part's side, so that the nearest
    // part cell is the metal the feeder stands on.
    const BeslemeKesiti k = beslemeKesitiBul(kafes, gruplar, taban - up * (0.5 * kafes.hucreBoyu), yuzey);
    if (!k.gecerli) continue;
    sonuc[i] = k.modul;
    tepeler[i] = k.tepe;
  }
  // Feeders on the same section share its metal.
  for (size_t i = 0; i < sonuc.size(); ++i) {
    if (tepeler[i] == 0xFFFFFFFFu) continue;
    // The same peak cell means the same section, since the rest of the search depends only on it.
    // Two feeders there each get half the volume and half the area, which leaves the modulus and
    // thickness unchanged.
    const double pay = double(std::count(tepeler.begin(), tepeler.end(), tepeler[i]));
    sonuc[i].hacim /= pay;
    sonuc[i].alan /= pay;
  }
  return sonuc;
}

// Walks from the section's peak cell against the pouring direction through part cells and returns
// the centre of the last cell's outer face. The walk stops at the first cell that is not part, so
// a cavity above the peak ends it there. An invalid section gives the origin.
Vec3<double> kesitUstNoktasi(const VoxelKafes& k, const std::vector<uint8_t>& gruplar,
                             const BeslemeKesiti& ks, const Vec3<float>& yercekimi) {
  if (!ks.gecerli || ks.tepe >= k.hucreSayisi()) return {};
  Vec3<double> up{-yercekimi.x, -yercekimi.y, -yercekimi.z};
  const double u = up.uzunluk();
  up = u > 1e-12 ? up / u : Vec3<double>{0, 0, 1};
  const bool ayir = gruplar.size() == k.hucreSayisi();
  int i = int(ks.tepe % k.nx), j = int((ks.tepe / k.nx) % k.ny), kk = int(ks.tepe / (k.nx * k.ny));
  Vec3<double> p = k.hucreMerkezi(uint32_t(i), uint32_t(j), uint32_t(kk));
  // Cell steps along "up", by the axis it leans on most.
  int adim[3] = {0, 0, 0};
  const double ax[3] = {std::fabs(up.x), std::fabs(up.y), std::fabs(up.z)};
  // The walk follows a single lattice axis even when the direction is tilted: up = (0, 0.6, 0.8)
  // steps along +z. On ties x goes before y, and y before z.
  const int e = ax[0] >= ax[1] && ax[0] >= ax[2] ? 0 : ax[1] >= ax[2] ? 1 : 2;
  const double yon = e == 0 ? up.x : e == 1 ? up.y : up.z;
  adim[e] = yon >= 0 ? 1 : -1;
  for (;;) {
    const int a = i + adim[0], b = j + adim[1], c = kk + adim[2];
    if (a < 0 || b < 0 || c < 0 || a >= int(k.nx) || b >= int(k.ny) || c >= int(k.nz)) break;
    const uint32_t m = k.indeks(uint32_t(a), uint32_t(b), uint32_t(c));
    if (!k.iceriMi(m) || (ayir && gruplar[m] != 0)) break;
    i = a, j = b, kk = c;
    p = k.hucreMerkezi(uint32_t(i), uint32_t(j), uint32_t(kk));
  }
  const double yarim = 0.5 * k.hucreBoyu;
  return {p.x + adim[0] * yarim, p.y + adim[1] * yarim, p.z + adim[2] * yarim};
}

// Sizes the feeder by modulus first and then enlarges it if the feed volume asks for more, so the
// larger of the two diameters wins. Growing at a fixed height ratio also raises the modulus, so
// the first condition is not lost.
BesleyiciOnerisi besleyiciOner(const BeslemeKesiti& kesit, const Vec3<double>& konum, double carpan,
                               double oran, double verim, double cekme, double kalinlik) {
  BesleyiciOnerisi o = besleyiciOner(kesit.modul, konum, carpan, oran);
  if (!o.var) return o;
  const double r = oran > 0.0 ? oran : 1.5;
  const double V = kesit.modul.hacim;
  // The feeder gives up `verim` of its metal: it must cover the shrinkage of the section and its own.
  if (verim > cekme) {
    // Solves verim·Vf = cekme·(V + Vf) for Vf. With V = 1,000,000 mm³, cekme 0.04 and verim 0.14
    // this is 40,000 / 0.10 = 400,000 mm³, and at r = 1.5 a diameter of about 69.8 mm. When verim
    // is not above cekme the equation has no usable solution, so the size from the modulus stays.
    o.gerekliHacim = cekme * V / (verim - cekme);
    // A cylinder of height r·D holds π/4·r·D³.
    const double D = std::cbrt(4.0 * o.gerekliHacim / (3.14159265358979323846 * r));
    if (D > o.cap) {
      o.cap = D;
      o.boy = r * D;
      o.modul = besleyiciModulu(o.cap, o.boy);
      o.hacim = silindirHacmi(o.cap, o.boy);
    }
  }
  // The small allowance keeps a feeder sized exactly to the required modulus from failing through
  // rounding.
  o.modulYeterli = o.modul >= o.gerekliModul - 1e-6;
  o.hacimYeterli = beslemeHacmiYeterli(V, o.hacim, verim, cekme);
  o.yeterli = o.modulYeterli && o.hacimYeterli;
  o.beslemeMesafesi = 4.5 * kalinlik;
  o.mesafeVar = o.beslemeMesafesi > 0.0;
  return o;
}

BesleyiciOnerisi kesitIcinBesleyiciOner(const VoxelKafes& kafes, const DokumKurulum& kurulum,
                                        const Vec3<double>& sicakNokta, const UcgenCorbasi* yuzey,
                                        double carpan, double oran, double cekme, double kalinlik,
                                        BeslemeKesiti* kesitCikti) {
  // Cells of feeders and runners already in the set-up are grouped apart, so the section and its
  // top point come from the part's metal alone.
  const std::vector<uint8_t> gruplar = gatingHucreleri(kafes, kurulum);
  BeslemeKesiti kesit = beslemeKesitiBul(kafes, gruplar, sicakNokta, yuzey);
  if (!kesit.gecerli) return {};
  const Vec3<double> taban = kesitUstNoktasi(kafes, gruplar, kesit, kurulum.yercekimiYonu);
  const BesleyiciOnerisi o = besleyiciOner(kesit, taban, carpan, oran, BESLEME_VERIMI_ACIK, cekme, kalinlik);
  // The section is handed out last because the move empties it, and the suggestion above still
  // needs it. The caller's object stays untouched when no valid section is found.
  if (kesitCikti) *kesitCikti = std::move(kesit);
  return o;
}

}  // namespace zerka::dokum
