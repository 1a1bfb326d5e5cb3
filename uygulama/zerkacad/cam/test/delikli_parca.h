#pragma once
// A machinist's part: an 80 x 60 x 30 box with a 30 x 20 pocket 8 deep and three holes — a Ø8
// through hole and a Ø6 blind hole 12 deep in the top, and a Ø5 through hole in the pocket's
// floor. The body is built centred and placed so that it stands on Z 0 at (5, -3).
#include "cam_sahne_fikstur.h"

namespace zerka::cam::deneme {

struct DelikliParca {
  static constexpr double kX = 5, kY = -3, kZ = 15;  // the body's placement
  struct Delik {
    Vec3<double> ust;  // world top centre
    double cap, derinlik;
  };
  // Through Ø8, blind Ø6, and the Ø5 through the pocket floor, in world coordinates.
  static constexpr Delik kDelikler[3] = {
      {{25, 7, 30}, 8, 30}, {{25, -15, 30}, 6, 12}, {{-10, -3, 22}, 5, 22}};

  // With `cepDeligi` false the pocket's floor has no hole.
  static geometri::BrepGovde govde(bool cepDeligi = true, double capA = 8, double capB = 6) {
    using namespace geometri;
    const auto tasi = [](BrepGovde g, Vec3<double> v) {
      DonusumBilesen t;
      t.konum = v;
      return donustur(g, t);
    };
    BrepGovde g = kutuOlustur(80, 60, 30);
    g = cikar(g, tasi(kutuOlustur(30, 20, 16), {-15, 0, 15}));
    g = cikar(g, tasi(silindirOlustur(capA / 2, 40), {20, 10, 0}));
    g = cikar(g, tasi(silindirOlustur(capB / 2, 24), {20, -12, 15}));
    if (cepDeligi) g = cikar(g, tasi(silindirOlustur(2.5, 40), {-15, 0, 0}));
    return g;
  }

  // The pocket's floor: the planar face facing up at world Z22; 0 when there is none.
  static int cepTabani(const Dugum& d) {
    for (int f = 1; f <= 64; ++f) {
      geometri::YuzBilgisi b;
      if (!d.govde->yuzBilgisi(f, b)) break;
      if (b.duzlem && b.normal.z > 0.99 && std::abs(d.donusum.noktaDonustur(b.merkez).z - 22) < 1e-6)
        return f;
    }
    return 0;
  }

  // The cylindrical faces of the body whose axis runs through the world point's XY.
  static std::vector<int> duvarlar(const Dugum& d, Vec3<double> ust) {
    std::vector<int> f;
    for (int y = 1; y <= 64; ++y) {
      geometri::YuzBilgisi b;
      if (!d.govde->yuzBilgisi(y, b)) break;
      const Vec3<double> c = d.donusum.noktaDonustur(b.eksenMerkezi);
      if (b.silindir && std::hypot(c.x - ust.x, c.y - ust.y) < 1e-6) f.push_back(y);
    }
    return f;
  }
};

}  // namespace zerka::cam::deneme
