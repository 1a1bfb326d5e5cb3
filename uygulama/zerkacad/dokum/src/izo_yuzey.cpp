/*
 * Extracts the surface where a cell field crosses a level, as a coloured triangle mesh, by
 * marching cubes over cell centres. izoYuzeyCikar turns the values into a field that is negative
 * inside, can cut it with the signed distance to the casting, then places shared vertices on the
 * lattice edges where it crosses zero. isaretliUzaklik supplies that distance from two calls of
 * pahUzakligi, and varisZamaniAlani prepares arrival times as input. Both fields are roughly in
 * cells and limited to about four, so they can be compared directly.
 */
#include "zerka/dokum/izo_yuzey.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "zerka/dokum/hacim_gorunum.h"
#include "zerka/kutuk/mc_tablo.h"

namespace zerka::dokum {

namespace {

// Values of this size or more count as no data when ranges are measured; the 1e30 that
// varisZamaniAlani writes lies beyond it.
constexpr double VERI_YOK = 5e29;

}  // namespace

// Approximate distance from each cell to the nearest marked one, by a two-sweep chamfer transform.
// The weights 3, 4 and 5 stand for a step over a face, an edge and a corner; dividing by 3 gives
// cells, so one edge step ends at 4 / 3 = 1.33. With nothing marked, every cell ends at the cap of
// 4.
void pahUzakligi(const std::vector<uint8_t>& isaret, uint32_t nx, uint32_t ny, uint32_t nz,
                 std::vector<float>& d) {
  const size_t n = size_t(nx) * ny * nz;
  d.assign(n, 1e30f);
  for (size_t c = 0; c < n && c < isaret.size(); ++c)
    if (isaret[c]) d[c] = 0.0f;
  // The 13 neighbours that an ascending k, j, i scan has already visited; `yon` = -1 mirrors them
  // into the other 13 for the descending scan.
  static constexpr int OFSET[13][4] = {{-1, 0, 0, 3}, {0, -1, 0, 3},   {0, 0, -1, 3},  {-1, -1, 0, 4},
                                       {1, -1, 0, 4}, {-1, 0, -1, 4},  {1, 0, -1, 4},  {0, -1, -1, 4},
                                       {0, 1, -1, 4}, {-1, -1, -1, 5}, {1, -1, -1, 5}, {-1, 1, -1, 5},
                                       {1, 1, -1, 5}};
  auto gecis = [&](int yon, int i, int j, int k) {
    float& v = d[i + size_t(nx) * (j + size_t(ny) * k)];
    for (const int* o : OFSET) {
      const int a = i + yon * o[0], b = j + yon * o[1], c = k + yon * o[2];
      if (a < 0 || b < 0 || c < 0 || a >= int(nx) || b >= int(ny) || c >= int(nz)) continue;
      v = std::min(v, d[a + size_t(nx) * (b + size_t(ny) * c)] + float(o[3]));
    }
  };
  for (int k = 0; k < int(nz); ++k)
    for (int j = 0; j < int(ny); ++j)
      for (int i = 0; i < int(nx); ++i) gecis(1, i, j, k);
  // Must run in the exact reverse order, so that the mirrored neighbours are updated before they
  // are read; the first sweep carries distances forward only.
  for (int k = int(nz) - 1; k >= 0; --k)
    for (int j = int(ny) - 1; j >= 0; --j)
      for (int i = int(nx) - 1; i >= 0; --i) gecis(-1, i, j, k);
  for (float& v : d) v = std::min(v / 3.0f, 4.0f);
}

// Negative in metal, positive outside. The half cell puts zero midway between two face neighbours:
// the metal one has distance 1 and gets -0.5, the other gets +0.5. The cap in pahUzakligi keeps
// results within ±3.5.
std::vector<float> isaretliUzaklik(const VoxelKafes& kafes) {
  const size_t n = kafes.hucreSayisi();
  std::vector<uint8_t> metal(n), dis(n);
  for (size_t c = 0; c < n; ++c) {
    metal[c] = kafes.iceriMi(uint32_t(c)) ? 1 : 0;
    dis[c] = 1 - metal[c];
  }
  std::vector<float> dMetal, dDis;
  pahUzakligi(metal, kafes.nx, kafes.ny, kafes.nz, dMetal);
  pahUzakligi(dis, kafes.nx, kafes.ny, kafes.nz, dDis);
  std::vector<float> psi(n);
  for (size_t c = 0; c < n; ++c) psi[c] = metal[c] ? -(dDis[c] - 0.5f) : dMetal[c] - 0.5f;
  return psi;
}

// Mould cells and cells with a negative arrival keep 1e30, far above ordinary times, so they read
// as not yet filled. A size mismatch gives a field of nothing but 1e30.
std::vector<double> varisZamaniAlani(const VoxelKafes& kafes, const std::vector<double>& varis) {
  const size_t n = kafes.hucreSayisi();
  std::vector<double> alan(n, double(1e30f));
  if (varis.size() != n || kafes.hucreTuru.size() != n) return alan;
  for (size_t c = 0; c < n; ++c)
    if (kafes.hucreTuru[c] != HUCRE_KALIP && varis[c] >= 0.0) alan[c] = varis[c];
  return alan;
}

GorunumAgi izoYuzeyCikar(const VoxelKafes& kafes, const std::vector<double>& degerler, float seviye,
                         const IzoAyar& ayar, const std::vector<double>* renkAlani) {
  GorunumAgi ag;
  const uint32_t nx = kafes.nx, ny = kafes.ny, nz = kafes.nz;
  if (!kafes.gecerli() || nx < 2 || ny < 2 || nz < 2) return ag;
  const size_t n = kafes.hucreSayisi();
  if (degerler.size() != n || kafes.hucreTuru.size() != n) return ag;

  auto aralik = [&](const std::vector<double>& v, float& mn, float& mx) {
    mn = 1e30f;
    mx = -1e30f;
    for (size_t c = 0; c < n; ++c)
      if (kafes.hucreTuru[c] != HUCRE_KALIP && std::fabs(v[c]) < VERI_YOK) {
        mn = std::min(mn, float(v[c]));
        mx = std::max(mx, float(v[c]));
      }
  };
  float mn, mx;
  aralik(degerler, mn, mx);
  if (mn > mx) return ag;
  // Average change per cell along the longest axis, which turns value differences into rough cell
  // units: a range of 100 over 50 cells gives 2, and a value 6 under the level becomes -3. A flat
  // field falls back to 1.
  float s = (mx - mn) / float(std::max({nx, ny, nz}));
  if (!(s > 1e-20f)) s = 1.0f;

  std::vector<float> psi;
  if (ayar.parcayaKirp) psi = isaretliUzaklik(kafes);
  std::vector<float> fi(n);
#pragma omp parallel for schedule(static) if (n > 65536)
  for (int64_t c = 0; c < int64_t(n); ++c) {
    float f = 4.0f;
    if (kafes.hucreTuru[c] != HUCRE_KALIP) {
      const float v = float(degerler[c]);
      const float d = ayar.altiDolu ? v - seviye : seviye - v;
      f = std::clamp(d / s, -4.0f, 4.0f);
    }
    // The larger of two signed fields is negative only where both are, so this keeps the part of
    // the region that lies in the casting.
    if (ayar.parcayaKirp) f = std::max(f, psi[c]);
    fi[c] = f;
  }

  const bool renkli = renkAlani && renkAlani->size() == n;
  float rmn = 0.0f, rmx = 0.0f;
  if (renkli) {
    if (ayar.sabitAralik) {
      rmn = ayar.altSinir;
      rmx = ayar.ustSinir;
    } else {
      aralik(*renkAlani, rmn, rmx);
    }
    // An empty or flat range is widened to 1, since the colour position divides by its width.
    if (rmn > rmx) rmn = 0.0f, rmx = 1.0f;
    if (rmn >= rmx) rmx = rmn + 1.0f;
  }

  auto oku = [&](int i, int j, int k) {
    i = std::clamp(i, 0, int(nx) - 1);
    j = std::clamp(j, 0, int(ny) - 1);
    k = std::clamp(k, 0, int(nz) - 1);
    return fi[kafes.indeks(i, j, k)];
  };
  // Not divided by the step, as only the direction is used; it points towards rising values, out
  // of the inside region. At the lattice border `oku` repeats the edge cell.
  auto grad = [&](int i, int j, int k) {
    return Vec3<float>{oku(i + 1, j, k) - oku(i - 1, j, k), oku(i, j + 1, k) - oku(i, j - 1, k),
                       oku(i, j, k + 1) - oku(i, j, k - 1)};
  };

  const size_t ayrilan = 2 * (size_t(nx) * ny + size_t(ny) * nz + size_t(nx) * nz);
  ag.kosesler.reserve(ayrilan);
  ag.indeksler.reserve(ayrilan * 3);
  std::unordered_map<uint64_t, uint32_t> kenarVtx;
  kenarVtx.reserve(ayrilan);
  const kutuk::McTablolari& tablo = kutuk::mcTablolari();

  for (uint32_t k = 0; k + 1 < nz; ++k)
    for (uint32_t j = 0; j + 1 < ny; ++j)
      for (uint32_t i = 0; i + 1 < nx; ++i) {
        int koseI[8][3];
        float f[8];
        uint32_t kup = 0;
        for (int c = 0; c < 8; ++c) {
          koseI[c][0] = int(i) + kutuk::kMcKoseOfset[c][0];
          koseI[c][1] = int(j) + kutuk::kMcKoseOfset[c][1];
          koseI[c][2] = int(k) + kutuk::kMcKoseOfset[c][2];
          f[c] = fi[kafes.indeks(koseI[c][0], koseI[c][1], koseI[c][2])];
          if (f[c] < 0.0f) kup |= 1u << c;
        }
        const uint32_t kenarlar = tablo.kenar[kup];
        if (kenarlar == 0) continue;
        uint32_t vtx[12] = {};
        for (int e = 0; e < 12; ++e) {
          if (!(kenarlar & (1u << e))) continue;
          const int a = kutuk::kMcKenarKose[e][0], b = kutuk::kMcKenarKose[e][1];
          int eksen = 0;
          while (koseI[a][eksen] == koseI[b][eksen]) ++eksen;
          const int* alt = koseI[a][eksen] < koseI[b][eksen] ? koseI[a] : koseI[b];
          // One key per lattice edge, from its lower cell and its axis: cell 10 along axis 2 gives
          // 32. Cubes that meet on the edge find the same vertex, whichever end the table lists
          // first, and the mesh stays joined.
          const uint64_t anahtar = uint64_t(kafes.indeks(alt[0], alt[1], alt[2])) * 3 + uint64_t(eksen);
          auto it = kenarVtx.find(anahtar);
          if (it != kenarVtx.end()) {
            vtx[e] = it->second;
            continue;
          }
          const float fa = f[a], fb = f[b];
          // Fraction of the edge at which the field reaches zero: -1 and 3 give 0.25.
          const float t =
              std::fabs(fb - fa) < 1e-12f ? 0.5f : std::clamp((0.0f - fa) / (fb - fa), 0.0f, 1.0f);
          const Vec3<double> pa = kafes.hucreMerkezi(koseI[a][0], koseI[a][1], koseI[a][2]);
          const Vec3<double> pb = kafes.hucreMerkezi(koseI[b][0], koseI[b][1], koseI[b][2]);
          geometri::AgKosesi v;
          v.konum = {float(pa.x + (pb.x - pa.x) * t), float(pa.y + (pb.y - pa.y) * t),
                     float(pa.z + (pb.z - pa.z) * t)};
          const Vec3<float> ga = grad(koseI[a][0], koseI[a][1], koseI[a][2]);
          const Vec3<float> gb = grad(koseI[b][0], koseI[b][1], koseI[b][2]);
          Vec3<float> nrm{ga.x + (gb.x - ga.x) * t, ga.y + (gb.y - ga.y) * t, ga.z + (gb.z - ga.z) * t};
          const float l2 = nrm.x * nrm.x + nrm.y * nrm.y + nrm.z * nrm.z;
          if (l2 > 1e-20f) {
            const float l = std::sqrt(l2);
            nrm = {nrm.x / l, nrm.y / l, nrm.z / l};
          } else {
            nrm = {0.0f, 0.0f, 1.0f};
          }
          v.normal = nrm;
          v.renk = ayar.renk;
          if (renkli) {
            const float ca = float((*renkAlani)[kafes.indeks(koseI[a][0], koseI[a][1], koseI[a][2])]);
            const float cb = float((*renkAlani)[kafes.indeks(koseI[b][0], koseI[b][1], koseI[b][2])]);
            const float cc = std::clamp(ca + (cb - ca) * t, rmn, rmx);
            const float u = bantla(ayar.bantli != 0, ayar.bantSayisi, (cc - rmn) / (rmx - rmn));
            v.renk = renkRampasi(ayar.rampa, u);
          }
          v.yuz = 0;
          vtx[e] = uint32_t(ag.kosesler.size());
          ag.kosesler.push_back(v);
          kenarVtx.emplace(anahtar, vtx[e]);
        }
        // The tables wind counter-clockwise seen from outside the inside region.
        const auto& satir = tablo.ucgen[kup];
        for (int u = 0; u + 2 < kutuk::kMcSatir && satir[u] >= 0; u += 3)
          for (int q = 0; q < 3; ++q) ag.indeksler.push_back(vtx[satir[u + q]]);
      }
  if (ag.indeksler.empty()) return GorunumAgi{};

  // One averaging pass. The sums are complete before a vertex moves, so the result doesn't depend
  // on vertex order; normals and colours keep their earlier values. A weight of 0.5 moves a vertex
  // halfway to its neighbours' mean.
  if (ayar.yumusat && ayar.yumusatma > 0.0f) {
    const float w = std::clamp(ayar.yumusatma, 0.0f, 1.0f);
    std::vector<Vec3<float>> toplam(ag.kosesler.size(), Vec3<float>{});
    std::vector<uint32_t> sayi(ag.kosesler.size(), 0);
    for (size_t t = 0; t + 2 < ag.indeksler.size(); t += 3)
      for (int e = 0; e < 3; ++e) {
        const uint32_t a = ag.indeksler[t + e], b = ag.indeksler[t + (e + 1) % 3];
        toplam[a] = toplam[a] + ag.kosesler[b].konum;
        toplam[b] = toplam[b] + ag.kosesler[a].konum;
        ++sayi[a];
        ++sayi[b];
      }
    for (size_t v = 0; v < ag.kosesler.size(); ++v) {
      if (sayi[v] == 0) continue;
      Vec3<float>& p = ag.kosesler[v].konum;
      const float c = 1.0f / float(sayi[v]);
      p = p + (Vec3<float>{toplam[v].x * c, toplam[v].y * c, toplam[v].z * c} - p) * w;
    }
  }

  // Measured after smoothing, which moves the vertices.
  ag.sinir = SinirKutusu{};
  for (const geometri::AgKosesi& v : ag.kosesler) ag.sinir.genislet(v.konum);
  ag.yuzSayisi = 0;
  ag.renkMin = renkli ? rmn : 0.0f;
  ag.renkMax = renkli ? rmx : 0.0f;
  ag.elemanSayisi = uint32_t(ag.indeksler.size() / 3);
  ag.gecerli = true;
  return ag;
}

}  // namespace zerka::dokum
