#pragma once
// The comparison cases as both drivers run them: cam_yol_bench --vaka on our library and
// esdeger_kosucu.cpp on the peer, which is compiled outside our build and so gets only plain numbers
// from here. The cutter, the grid, the start height and the levels are set as the peer's own
// examples and helpers set them, in one place for both sides, and each side prints the line
// `tarif` makes, so that the output says what was run and the script can see that both ran the same.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace zerka::cam::bench {

// Every cutter's length: the peer's own examples' 20 mm. A drop-cutter does not look at it; the
// peer's waterline takes the triangles up to a cutter length above the level.
inline constexpr double kKesiciBoyu = 20;

// A drop-cutter grid's start height, unless one is named: 1 below the surface, as the peer's own
// batch drop-cutter examples start theirs below their models, so that every point drops onto it.
// (A start within the surface's height, such as the peer's path drop-cutters' default floor z 0,
// leaves points there that the surface does not reach: both sides then do less, and a different
// job.)
inline double varsayilanBaslangic(const double kutu[6]) { return kutu[2] - 1; }

struct Vaka {
  char kesici = 0;          // 'k' ball, 't' bull-nose, 'c' cone
  double cap = 0;           // diameter
  double ikinci = 0;        // the bull-nose's corner radius, the cone's half angle (radians)
  double adim = 0;          // a drop-cutter case's grid step
  double ornekleme = 0;     // a waterline case's sampling (0 for a drop-cutter case)
  bool uyarlamali = false;  // the peer's adaptive waterline (ours has one kind)
};

// The case named `ad`; false for a name that is none.
inline bool vakaBul(std::string ad, Vaka& v) {
  v = Vaka{};
  if (ad == "kure6") {
    v = {'k', 6, 0, 0.2, 0, false};
  } else if (ad == "kure1") {
    v = {'k', 1, 0, 0.05, 0, false};
  } else if (ad == "torus") {
    v = {'t', 6, 1, 0.2, 0, false};
  } else if (ad == "koni") {
    v = {'c', 6, std::numbers::pi / 4, 0.2, 0, false};
  } else {
    const bool a = !ad.empty() && ad[0] == 'a';
    if (a) ad.erase(0, 1);
    if (ad != "wl05" && ad != "wl01") return false;
    v = {'k', 6, 0, 0, ad == "wl05" ? 0.5 : 0.1, a};
  }
  return true;
}

// The start height a command line names: a number, or "alt" for varsayilanBaslangic. kutu: min x,
// y, z, then max x, y, z. False for text that is neither.
inline bool baslangicOku(const char* s, const double kutu[6], double& z) {
  if (std::strcmp(s, "alt") == 0) {
    z = varsayilanBaslangic(kutu);
    return true;
  }
  char* son = nullptr;
  z = std::strtod(s, &son);
  return son != s && *son == 0 && std::isfinite(z);
}

// The grid the peer's own grid helper makes over the surface's box: along each axis
// round((max - min) / step) + 1 values min + i * step, each rounded to 0.01; every point starts at
// height z.
struct Izgara {
  std::vector<double> x, y;
  double z = 0;
  size_t boyut() const { return x.size() * y.size(); }
};

inline Izgara izgaraKur(const double kutu[6], double adim, double z) {
  Izgara g;
  g.z = z;
  auto eksen = [&](double a, double b, std::vector<double>& d) {
    const long n = std::lround((b - a) / adim) + 1;
    for (long i = 0; i < n; ++i) d.push_back(std::round((a + double(i) * adim) * 100) / 100);
  };
  eksen(kutu[0], kutu[3], g.x);
  eksen(kutu[1], kutu[4], g.y);
  return g;
}

// A waterline case's ten levels, in the middles of ten equal slices of the box's height.
inline std::vector<double> seviyeler(const double kutu[6]) {
  std::vector<double> z;
  for (int i = 0; i < 10; ++i) z.push_back(kutu[2] + (kutu[5] - kutu[2]) * (i + 0.5) / 10);
  return z;
}

// What a case runs, the same text from both sides: the cutter, and the grid and start height or
// the levels and sampling.
inline std::string tarif(const Vaka& v, const double kutu[6], double baslangic, int is) {
  char s[320];
  const char* kesici = v.kesici == 'k' ? "kure" : v.kesici == 't' ? "torus" : "koni";
  int n = std::snprintf(s, sizeof s, "%s D%g", kesici, v.cap);
  if (v.kesici == 't') n += std::snprintf(s + n, sizeof s - size_t(n), " r%g", v.ikinci);
  if (v.kesici == 'c')
    n += std::snprintf(s + n, sizeof s - size_t(n), " %g derece", v.ikinci * 180 / std::numbers::pi);
  n += std::snprintf(s + n, sizeof s - size_t(n), " boy %g, ", kKesiciBoyu);
  if (v.ornekleme == 0) {
    const Izgara g = izgaraKur(kutu, v.adim, baslangic);
    std::snprintf(s + n, sizeof s - size_t(n),
                  "izgara %g: x %.2f..%.2f, y %.2f..%.2f, %zu x %zu = %zu nokta, baslangic z %.3f, %d is",
                  v.adim, g.x.front(), g.x.back(), g.y.front(), g.y.back(), g.x.size(), g.y.size(), g.boyut(),
                  g.z, is);
  } else {
    const std::vector<double> z = seviyeler(kutu);
    std::snprintf(s + n, sizeof s - size_t(n), "waterline ornekleme %g, 10 seviye z %.3f..%.3f, %d is",
                  v.ornekleme, z.front(), z.back(), is);
  }
  return s;
}

}  // namespace zerka::cam::bench
