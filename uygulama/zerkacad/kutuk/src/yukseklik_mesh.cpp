/*
 * Builds a mesh from a grid of columns, each holding one height interval. Every column that holds
 * material gets a flat top and bottom quad, with the top's normal smoothed from its neighbours.
 * Each of its four sides is then compared with the adjoining column, and wall quads are added for
 * the heights left exposed. Quads are appended, so the caller clears the mesh first.
 */
#include "yukseklik_mesh.h"

#include <cmath>

namespace zerka::kutuk {
namespace {

// Smoothed top normal from the neighbours' tops (an empty neighbour counts as level).
Vec3<double> ustNormali(uint32_t nu, uint32_t nv, double du, double dv, const float* ust, uint32_t j, uint32_t i) {
  const float z = ust[j + static_cast<size_t>(i) * nu];
  auto yuk = [&](uint32_t jj, uint32_t ii) {
    const float t = ust[jj + static_cast<size_t>(ii) * nu];
    return std::isfinite(t) ? static_cast<double>(t) : static_cast<double>(z);
  };
  const double gx = yuk(j + 1 < nu ? j + 1 : j, i) - yuk(j > 0 ? j - 1 : j, i);
  const double gy = yuk(j, i + 1 < nv ? i + 1 : i) - yuk(j, i > 0 ? i - 1 : i);
  // Leans away from the rising side: with du = 1 and X neighbours at 2 and 4, the X part is -1
  // before normalising.
  return Vec3<double>{-gx / (2 * du), -gy / (2 * dv), 1.0}.birim();
}

// Adds four vertices of its own, so adjoining faces can keep different normals. The corner order
// sets the winding of both triangles and must run counter-clockwise seen from outside.
void dortgen(MeshVeri& m, const Vec3<double> (&p)[4], const Vec3<double>& n) {
  uint32_t k[4];
  for (int i = 0; i < 4; ++i) k[i] = m.vertexEkle(p[i], n);
  m.indeksler.insert(m.indeksler.end(), {k[0], k[1], k[2], k[0], k[2], k[3]});
}

}  // namespace

void yukseklikMeshi(MeshVeri& mesh, uint32_t nu, uint32_t nv, double u0, double v0, double du, double dv,
                    const float* alt, const float* ust) {
  struct Yan {
    int dj, di;
    Vec3<double> n;
  };
  // The order matters: bas and son below list their wall edges in this same order.
  static const Yan yanlar[4] = {{-1, 0, {-1, 0, 0}}, {1, 0, {1, 0, 0}}, {0, -1, {0, -1, 0}}, {0, 1, {0, 1, 0}}};
  for (uint32_t i = 0; i < nv; ++i) {
    for (uint32_t j = 0; j < nu; ++j) {
      const size_t c = j + static_cast<size_t>(i) * nu;
      if (!std::isfinite(ust[c])) continue;
      const double zt = ust[c], zb = alt[c];
      const double x0 = u0 + j * du, x1 = u0 + (j + 1) * du, y0 = v0 + i * dv, y1 = v0 + (i + 1) * dv;
      dortgen(mesh, {{x0, y0, zt}, {x1, y0, zt}, {x1, y1, zt}, {x0, y1, zt}}, ustNormali(nu, nv, du, dv, ust, j, i));
      dortgen(mesh, {{x0, y0, zb}, {x0, y1, zb}, {x1, y1, zb}, {x1, y0, zb}}, {0, 0, -1});
      // Wall edges, each running counter-clockwise seen from outside.
      const double bas[4][2] = {{x0, y0}, {x1, y1}, {x1, y0}, {x0, y1}};
      const double son[4][2] = {{x0, y1}, {x1, y0}, {x0, y0}, {x1, y1}};
      for (int y = 0; y < 4; ++y) {
        // Signed, so a step below zero fails the range test instead of wrapping.
        const int64_t jj = static_cast<int64_t>(j) + yanlar[y].dj, ii = static_cast<int64_t>(i) + yanlar[y].di;
        double nb = NAN, nt = NAN;
        if (jj >= 0 && ii >= 0 && jj < nu && ii < nv) {
          const size_t k = static_cast<size_t>(jj) + static_cast<size_t>(ii) * nu;
          if (std::isfinite(ust[k])) {
            nb = alt[k];
            nt = ust[k];
          }
        }
        // Parts of [zb, zt] the neighbour's [nb, nt] leaves open: above it and below it.
        double parca[2][2];
        int sayi = 0;
        // A column [0, 10] beside [3, 8] leaves [8, 10] and [0, 3] open; an empty or missing
        // neighbour, or one that does not overlap, leaves the whole height.
        if (std::isnan(nt) || nt <= zb || nb >= zt) {
          parca[sayi][0] = zb;
          parca[sayi++][1] = zt;
        } else {
          if (zt > nt) {
            parca[sayi][0] = nt;
            parca[sayi++][1] = zt;
          }
          if (nb > zb) {
            parca[sayi][0] = zb;
            parca[sayi++][1] = nb;
          }
        }
        for (int p = 0; p < sayi; ++p) {
          const double a = parca[p][0], b = parca[p][1];
          if (!(b > a)) continue;
          dortgen(mesh, {{bas[y][0], bas[y][1], b}, {son[y][0], son[y][1], b}, {son[y][0], son[y][1], a},
                        {bas[y][0], bas[y][1], a}},
                  yanlar[y].n);
        }
      }
    }
  }
}

}  // namespace zerka::kutuk
