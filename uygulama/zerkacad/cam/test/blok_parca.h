#pragma once
// A machinist's second part, built in place: a 150 x 100 x 50 block from the origin up, a boss
// Ø40 x 15 on its top at (40, 50) with a Ø12 hole through boss and block on its axis, a pocket
// 50 x 30 x 12 with corner radius 6 centred at (105, 50) and two Ø6.8 blind holes 10 deep in the
// pocket's floor at (95, 50) and (115, 50).
#include "cam_sahne_fikstur.h"

namespace zerka::cam::deneme {

struct BlokParca {
  struct Delik {
    Vec3<double> ust;  // top centre
    double cap, derinlik;
  };
  static constexpr Delik kDelikler[3] = {
      {{40, 50, 65}, 12, 65}, {{95, 50, 38}, 6.8, 10}, {{115, 50, 38}, 6.8, 10}};

  static geometri::BrepGovde tasi(geometri::BrepGovde g, Vec3<double> v) {
    DonusumBilesen t;
    t.konum = v;
    return geometri::donustur(g, t);
  }

  // A box with rounded vertical corners, centred at c in XY, from z0 up by h.
  static geometri::BrepGovde yuvarlakKutu(double dx, double dy, double r, Vec3<double> c, double h) {
    using namespace geometri;
    const double z = c.z + h / 2;
    BrepGovde g = birlestir(tasi(kutuOlustur(dx - 2 * r, dy, h), {c.x, c.y, z}),
                            tasi(kutuOlustur(dx, dy - 2 * r, h), {c.x, c.y, z}));
    for (int i = 0; i < 4; ++i)
      g = birlestir(g, tasi(silindirOlustur(r, h), {c.x + ((i & 1) ? 1 : -1) * (dx / 2 - r),
                                                    c.y + ((i & 2) ? 1 : -1) * (dy / 2 - r), z}));
    return g;
  }

  static geometri::BrepGovde govde() {
    using namespace geometri;
    BrepGovde g = tasi(kutuOlustur(150, 100, 50), {75, 50, 25});
    g = birlestir(g, tasi(silindirOlustur(20, 15), {40, 50, 57.5}));
    g = cikar(g, tasi(silindirOlustur(6, 80), {40, 50, 30}));
    g = cikar(g, yuvarlakKutu(50, 30, 6, {105, 50, 38}, 20));
    for (int i = 1; i < 3; ++i) g = cikar(g, tasi(silindirOlustur(3.4, 10), {kDelikler[i].ust.x, 50, 33}));
    return g;
  }

  // The hole wall (cylindrical face of the hole's radius) whose axis runs through the top's XY.
  static int duvar(const Dugum& d, const Delik& h) {
    for (int y = 1; y <= 256; ++y) {
      geometri::YuzBilgisi b;
      if (!d.govde->yuzBilgisi(y, b)) break;
      const Vec3<double> c = d.donusum.noktaDonustur(b.eksenMerkezi);
      if (b.silindir && std::hypot(c.x - h.ust.x, c.y - h.ust.y) < 1e-6 &&
          std::abs(b.yaricap - h.cap / 2) < 1e-6)
        return y;
    }
    return 0;
  }
};

}  // namespace zerka::cam::deneme
