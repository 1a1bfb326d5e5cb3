#include "zerka/dokum/dolum_ozeti.h"

#include <algorithm>

#include "komsu.h"

namespace zerka::dokum {

void dolumOzetle(const VoxelKafes& kafes, Vec3<double> yercekimi, DolumSonuc& s) {
  const uint32_t N = kafes.hucreSayisi();
  const double v = kafes.hucreHacmi();
  s.metalHucre = s.doluHucre = 0;
  s.doluHacim = s.dolumSuresi = 0.0;
  s.eksikDolum = false;
  s.dolumSirasi.clear();
  if (s.havaKapani.size() != N) s.havaKapani.assign(N, 0);
  const bool kilitli = s.havaKilitli.size() == N;
  for (uint32_t c = 0; c < N; ++c) {
    if (!kafes.metalMi(c)) continue;
    ++s.metalHucre;
    if (s.varisZamani[c] < 0.0) {
      if (!kilitli || s.havaKilitli[c] == 0) s.eksikDolum = true;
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
  const double tGec = HAVA_KAPANI_PAYI * s.dolumSuresi;
  const int ust = enCokYon(-birimYercekimi(yercekimi));
  for (uint32_t c : s.dolumSirasi) {
    const double tc = s.varisZamani[c];
    const uint32_t u = komsuHucre(kafes, c, ust);
    if (s.havaKapani[c] || u == KOMSU_YOK || !kafes.metalMi(u) || s.varisZamani[u] < 0.0) continue;
    if (tc > s.varisZamani[u] + 1e-9 && tc > tGec) {
      s.havaKapani[c] = 1;
      ++s.havaKapaniSayisi;
    }
  }
}

uint32_t dolmayanHucre(const VoxelKafes& kafes, const DolumSonuc& s) {
  const uint32_t N = kafes.hucreSayisi();
  if (s.varisZamani.size() != N) return 0;
  const bool kilitli = s.havaKilitli.size() == N;
  uint32_t n = 0;
  for (uint32_t c = 0; c < N; ++c)
    n += kafes.metalMi(c) && s.varisZamani[c] < 0.0 && (!kilitli || s.havaKilitli[c] == 0) ? 1 : 0;
  return n;
}

}  // namespace zerka::dokum
