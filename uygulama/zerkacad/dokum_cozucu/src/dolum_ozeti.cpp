#include "zerka/dokum/dolum_ozeti.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "komsu.h"

namespace zerka::dokum {

namespace {
// Steps of up to CEPHE_TABANI along direction y from c over filled metal cells whose arrival
// times keep going one way (later or earlier, ties allowed): the farthest cell reached and its
// distance in cells (0: none). A turn ends the walk: past the place the metal came in from (the
// middle of a section it spread across both ways), a cell as late as c would read a front that
// crossed the section in no time.
std::pair<uint32_t, int> eksenUcu(const VoxelKafes& kafes, const std::vector<double>& varis, uint32_t c,
                                  int y) {
  uint32_t son = c;
  int m = 0, yon = 0;
  for (int k = 1; k <= CEPHE_TABANI; ++k) {
    const uint32_t n = komsuHucre(kafes, son, y);
    if (n == KOMSU_YOK || !kafes.metalMi(n) || varis[n] < 0.0) break;
    const int s = varis[n] > varis[son] ? 1 : varis[n] < varis[son] ? -1 : 0;
    if (s != 0) {
      if (yon != 0 && s != yon) break;
      yon = s;
    }
    son = n;
    m = k;
  }
  return {son, m};
}
}  // namespace

double cepheHizi(const VoxelKafes& kafes, const std::vector<double>& varis, uint32_t c, double sinir,
                 bool gittigi) {
  if (varis.size() != kafes.hucreSayisi() || c >= varis.size() || !kafes.metalMi(c) || varis[c] < 0.0)
    return 0.0;
  const double h = kafes.hucreBoyuM();
  // Per axis: where the metal came from one side and went on to the other, the slope over both;
  // where fronts met (both sides earlier), the steeper side's; a cell nothing reached earlier (an
  // inlet) reads the sides the metal went on to. Slopes over the farthest filled cell up to
  // CEPHE_TABANI away on each side.
  double g2[2] = {0.0, 0.0};
  bool var[2] = {false, false};
  for (int a = 0; a < 3; ++a) {
    double fark[2] = {0.0, 0.0};
    int m[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const auto [uc, mk] = eksenUcu(kafes, varis, c, 2 * a + k);
      m[k] = mk;
      if (mk > 0) fark[k] = varis[c] - varis[uc];
    }
    double gelen = 0.0, giden = 0.0;
    if (m[0] > 0 && m[1] > 0 && fark[0] * fark[1] < 0.0) {
      gelen = std::abs(fark[0] - fark[1]) / (double(m[0] + m[1]) * h);
      var[0] = true;
    } else {
      for (int k = 0; k < 2; ++k) {
        if (m[k] == 0 || fark[k] == 0.0) continue;
        const double egim = std::abs(fark[k]) / (double(m[k]) * h);
        const int yon = fark[k] > 0.0 ? 0 : 1;
        (yon == 0 ? gelen : giden) = std::max(yon == 0 ? gelen : giden, egim);
        var[yon] = true;
      }
    }
    g2[0] += gelen * gelen;
    g2[1] += giden * giden;
  }
  const int k = var[0] || !gittigi ? 0 : 1;
  if (!var[k]) return 0.0;
  const double g = std::sqrt(g2[k]);
  return g * sinir > 1.0 ? 1.0 / g : sinir;
}

bool cepheKarsilasmasi(const VoxelKafes& kafes, const std::vector<double>& varis, uint32_t c) {
  if (varis.size() != kafes.hucreSayisi() || !kafes.metalMi(c) || varis[c] < 0.0) return false;
  const double eps = 1e-12 + 1e-9 * std::max(1.0, varis[c]);
  // Along direction y: at least one filled cell, and each filled cell up to CEPHE_TABANI away
  // earlier than the one before it.
  auto duser = [&](int y) {
    uint32_t onceki = c;
    int m = 0;
    for (int k = 1; k <= CEPHE_TABANI; ++k) {
      const uint32_t n = komsuHucre(kafes, onceki, y);
      if (n == KOMSU_YOK || !kafes.metalMi(n) || varis[n] < 0.0) break;
      if (!(varis[n] < varis[onceki] - eps)) return false;
      onceki = n;
      m = k;
    }
    return m > 0;
  };
  for (int a = 0; a < 3; ++a)
    if (duser(2 * a) && duser(2 * a + 1)) return true;
  return false;
}

namespace {
// Top-surface cells of the cells `uygun` takes (no such cell above them, against `yercekimi`)
// within about one cell of their highest point.
template <typename Uygun>
std::vector<uint8_t> ustYuzey(const VoxelKafes& kafes, Vec3<double> yercekimi, Uygun uygun) {
  const uint32_t N = kafes.hucreSayisi();
  std::vector<uint8_t> acik(N, 0);
  const Vec3<double> yukari = -birimYercekimi(yercekimi);
  const int ust = enCokYon(yukari);
  auto yukseklik = [&](uint32_t c) {
    return kafes.hucreMerkezi(c % kafes.nx, (c / kafes.nx) % kafes.ny, c / (kafes.nx * kafes.ny))
        .nokta(yukari);
  };
  std::vector<uint8_t> yuzey(N, 0);
  double enUst = -1e300;
  for (uint32_t c = 0; c < N; ++c) {
    if (!uygun(c)) continue;
    const uint32_t u = komsuHucre(kafes, c, ust);
    if (u != KOMSU_YOK && uygun(u)) continue;
    yuzey[c] = 1;
    enUst = std::max(enUst, yukseklik(c));
  }
  const double h = kafes.hucreBoyu;
  for (uint32_t c = 0; c < N; ++c)
    if (yuzey[c] && yukseklik(c) >= enUst - 1.01 * h) acik[c] = 1;
  return acik;
}
}  // namespace

std::vector<uint8_t> acikHucreler(const VoxelKafes& kafes, Vec3<double> yercekimi) {
  return ustYuzey(kafes, yercekimi, [&](uint32_t c) { return kafes.metalMi(c); });
}

std::vector<uint8_t> havasiKacmayanHucreler(const VoxelKafes& kafes, Vec3<double> yercekimi) {
  // Over the cavity's own cells (the skin is mould the results colour, no room for air): backwards
  // from the open ones, a neighbour reaches a reached cell without stepping down when it lies no
  // higher (heights compared in the face direction closest to up).
  const uint32_t N = kafes.hucreSayisi();
  std::vector<uint8_t> kapali(N, 0);
  if (!kafes.gecerli() || kafes.hucreTuru.size() != N) return kapali;
  const std::vector<uint8_t> acik = ustYuzey(kafes, yercekimi, [&](uint32_t c) { return kafes.iceriMi(c); });
  const int ust = enCokYon(-birimYercekimi(yercekimi));
  std::vector<uint8_t> ulasti(N, 0);
  std::vector<uint32_t> yigin;
  for (uint32_t c = 0; c < N; ++c)
    if (acik[c]) {
      ulasti[c] = 1;
      yigin.push_back(c);
    }
  while (!yigin.empty()) {
    const uint32_t c = yigin.back();
    yigin.pop_back();
    for (int y = 0; y < 6; ++y) {
      if (y == ust) continue;  // the cell above would step down to c
      const uint32_t n = komsuHucre(kafes, c, y);
      if (n == KOMSU_YOK || ulasti[n] || !kafes.iceriMi(n)) continue;
      ulasti[n] = 1;
      yigin.push_back(n);
    }
  }
  for (uint32_t c = 0; c < N; ++c) kapali[c] = kafes.iceriMi(c) && !ulasti[c];
  // A skin cell goes with the cavity cells it touches: trapped when all of them are.
  for (uint32_t c = 0; c < N; ++c) {
    if (!kafes.metalMi(c) || kafes.iceriMi(c)) continue;
    bool var = false, hepsi = true;
    for (int y = 0; y < 6; ++y) {
      const uint32_t n = komsuHucre(kafes, c, y);
      if (n == KOMSU_YOK || !kafes.iceriMi(n)) continue;
      var = true;
      hepsi = hepsi && !ulasti[n];
    }
    kapali[c] = var && hepsi;
  }
  return kapali;
}

void dolumOzetle(const VoxelKafes& kafes, Vec3<double> yercekimi, DolumSonuc& s) {
  const uint32_t N = kafes.hucreSayisi();
  const double v = kafes.hucreHacmi();
  s.metalHucre = s.doluHucre = 0;
  s.doluHacim = s.dolumSuresi = 0.0;
  s.eksikDolum = false;
  s.dolumSirasi.clear();
  if (s.havaKapani.size() != N) s.havaKapani.assign(N, 0);
  const bool kilitli = s.havaKilitli.size() == N;
  const std::vector<uint8_t> kapali = havasiKacmayanHucreler(kafes, yercekimi);
  for (uint32_t c = 0; c < N; ++c) {
    if (!kafes.metalMi(c)) continue;
    ++s.metalHucre;
    // Air that cannot rise out is an air trap whether the metal reached the cell or not; a cell
    // it keeps empty is no misrun.
    if (kapali[c] && !s.havaKapani[c]) {
      s.havaKapani[c] = 1;
      ++s.havaKapaniSayisi;
    }
    if (s.varisZamani[c] < 0.0) {
      if (!kapali[c] && (!kilitli || s.havaKilitli[c] == 0)) s.eksikDolum = true;
      continue;
    }
    ++s.doluHucre;
    s.doluHacim += v;
    s.dolumSuresi = std::max(s.dolumSuresi, s.varisZamani[c]);
    s.dolumSirasi.push_back(c);
  }
  std::sort(s.dolumSirasi.begin(), s.dolumSirasi.end(), [&](uint32_t a, uint32_t b) {
    return s.varisZamani[a] != s.varisZamani[b] ? s.varisZamani[a] < s.varisZamani[b] : a < b;
  });
}

uint32_t cepSayisi(const VoxelKafes& kafes, const std::vector<uint8_t>& kapali) {
  const uint32_t N = kafes.hucreSayisi();
  if (kapali.size() != N) return 0;
  std::vector<uint8_t> gorulen(N, 0);
  std::vector<uint32_t> yigin;
  uint32_t cep = 0;
  for (uint32_t s = 0; s < N; ++s) {
    if (!kapali[s] || gorulen[s]) continue;
    ++cep;
    gorulen[s] = 1;
    yigin.push_back(s);
    while (!yigin.empty()) {
      const uint32_t c = yigin.back();
      yigin.pop_back();
      for (int y = 0; y < 6; ++y) {
        const uint32_t n = komsuHucre(kafes, c, y);
        if (n == KOMSU_YOK || !kapali[n] || gorulen[n]) continue;
        gorulen[n] = 1;
        yigin.push_back(n);
      }
    }
  }
  return cep;
}

uint32_t dolmayanHucre(const VoxelKafes& kafes, const DolumSonuc& s) {
  const uint32_t N = kafes.hucreSayisi();
  if (s.varisZamani.size() != N) return 0;
  const bool kilitli = s.havaKilitli.size() == N;
  const bool kapan = s.havaKapani.size() == N;
  uint32_t n = 0;
  for (uint32_t c = 0; c < N; ++c)
    n += kafes.metalMi(c) && s.varisZamani[c] < 0.0 && (!kilitli || s.havaKilitli[c] == 0) &&
                 (!kapan || s.havaKapani[c] == 0)
             ? 1
             : 0;
  return n;
}

}  // namespace zerka::dokum
