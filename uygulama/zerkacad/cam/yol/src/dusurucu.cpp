#include "zerka/cam/yol/dusurucu.h"

#include <immintrin.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "temas_geometrisi.h"
#include "zerka/cekirdek/is_dagitimi.h"
#include "zerka/cekirdek/paralel_takim.h"

namespace zerka::cam {

namespace detay {

namespace {

// Tests a leaf's triangles in order; the last one that raised the best height is recorded.
// Returns whether any did.
inline bool yapragiTara(const Profil& p, const UcgenAgaci& agac, uint32_t ilk, uint32_t sayi, Arama& a) {
  const double once = a.enIyi;
  for (uint32_t i = ilk; i < ilk + sayi; ++i) {
    const double z = a.enIyi;
    ucgenTemasi(p, a, agac.ucgenler[i]);
    if (a.enIyi > z) a.ucgen = i;
  }
  return a.enIyi > once;
}

// The whole tree: an inner node's children are the next node and `ilk`.
struct TumAgac {
  const AgacDugumu* d;
  const AgacDugumu& dugum(uint32_t i) const { return d[i]; }
  int64_t sol(uint32_t i) const { return int64_t(i) + 1; }
  int64_t sag(uint32_t i) const { return d[i].ilk; }
};

struct YerelGorunum {
  const YerelAgac::Dugum* d;
  const YerelAgac::Dugum& dugum(uint32_t i) const { return d[i]; }
  int64_t sol(uint32_t i) const { return d[i].sol; }
  int64_t sag(uint32_t i) const { return d[i].sag; }
};

template <class Gorunum>
void yuru(const Profil& p, const Gorunum& g, uint32_t kok, const UcgenAgaci& agac, Arama& a, bool ilkYeter) {
  // Nodes wait on the stack with the highest contact they could still give; the child that
  // promises more is taken first, so that its contacts prune more of the other. A child that is
  // not there (out of reach of a local tree) promises nothing, as it would out of the cutter's
  // reach.
  struct Bekleyen {
    uint32_t dugum;
    double sinir;
  };
  Bekleyen yigin[128];
  int n = 0;
  auto sinir = [&](int64_t i) -> double {
    if (i < 0) return -INFINITY;
    const auto& d = g.dugum(uint32_t(i));
    // The outline is never below 0: a node whose top is not above the best so far cannot lift the
    // cutter, whatever its distance (the best only grows, so it is never taken later either).
    if (p.monoton && !(d.maxZ > a.enIyi)) return -INFINITY;
    const double d2 = kutuUzaklikKare(a, d.minX, d.minY, d.maxX, d.maxY);
    if (d2 > p.R * p.R) return -INFINITY;
    // A node over the axis keeps its top as its bound: its plane bound would cost as much as the
    // rest of the test and takes off one or two such nodes in a hundred.
    if (d2 == 0) return d.maxZ;
    // A node pruned by a tighter bound is one whose walk would find nothing above the best, so the
    // walk goes on as it would. Every point of the box is at least sqrt(d2) from the axis, where a
    // ball's outline is steeper (kureYarisi).
    if (p.kure && (kureyeUlasamaz(p, d.maxZ, a.enIyi, d2) ||
                   duzlemeUlasamaz(p, a, d.minX, d.minY, d.maxX, d.maxY, d.duzlem, kureYarisi(p, d2))))
      return -INFINITY;
    const double r = std::sqrt(d2);
    return d.maxZ - profilYuksekligi(p, r);
  };
  yigin[n++] = {kok, sinir(kok)};
  while (n > 0) {
    const Bekleyen b = yigin[--n];
    if (!(b.sinir > a.enIyi)) continue;
    const auto& d = g.dugum(b.dugum);
    if (d.sayi > 0) {
      if (yapragiTara(p, agac, d.ilk, d.sayi, a) && ilkYeter) return;
      continue;
    }
    const int64_t sol = g.sol(b.dugum), sag = g.sag(b.dugum);
    const double ss = sinir(sol), sg = sinir(sag);
    if (ss >= sg) {
      if (sg > a.enIyi) yigin[n++] = {uint32_t(sag), sg};
      if (ss > a.enIyi) yigin[n++] = {uint32_t(sol), ss};
    } else {
      if (ss > a.enIyi) yigin[n++] = {uint32_t(sol), ss};
      if (sg > a.enIyi) yigin[n++] = {uint32_t(sag), sg};
    }
  }
}

// yuru over a local tree, each child's chain of single-child nodes taken in one step (see
// YerelAgac::Dugum); for an outline whose height never falls as r grows.
void zincirliYuru(const Profil& p, const YerelAgac& y, const UcgenAgaci& agac, Arama& a, bool ilkYeter) {
  struct Bekleyen {
    uint32_t dugum;
    double sinir;
  };
  Bekleyen yigin[128];
  int n = 0;
  const YerelAgac::Dugum* dg = y.dugumler.data();
  auto sinir = [&](int64_t i) -> double {
    if (i < 0) return -INFINITY;
    const YerelAgac::Dugum& d = dg[i];
    if (!(d.maxZ > a.enIyi)) return -INFINITY;
    const double d2 = kutuUzaklikKare(a, d.minX, d.minY, d.maxX, d.maxY);
    if (d2 > p.R * p.R) return -INFINITY;
    // A bound not above the best is never taken, whatever its value: a node pruned by a tighter
    // bound is one whose walk would find nothing above the best, so the walk goes on as it would.
    // The value returned orders the children and stays the same. Beyond the box's distance the
    // ball's outline is steeper (kureYarisi); a node over the axis keeps its top as its bound (see
    // yuru).
    if (d2 == 0) return d.maxZ;
    if (p.kure && (kureyeUlasamaz(p, d.maxZ, a.enIyi, d2) ||
                   duzlemeUlasamaz(p, a, d.minX, d.minY, d.maxX, d.maxY, d.duzlem, kureYarisi(p, d2))))
      return -INFINITY;
    const double r = std::sqrt(d2);
    return d.maxZ - profilYuksekligi(p, r);
  };
  // The entry for a child whose bound s lets it on the stack: its chain's end with that end's bound.
  auto koy = [&](int64_t cocuk, int64_t son, double s) {
    if (!(s > a.enIyi) || son < 0) return;
    const double ss = son == cocuk ? s : sinir(son);
    if (ss > a.enIyi) yigin[n++] = {uint32_t(son), ss};
  };
  yigin[n++] = {y.baslangic, sinir(y.baslangic)};
  while (n > 0) {
    const Bekleyen b = yigin[--n];
    if (!(b.sinir > a.enIyi)) continue;
    const YerelAgac::Dugum& d = dg[b.dugum];
    if (d.sayi > 0) {
      if (yapragiTara(p, agac, d.ilk, d.sayi, a) && ilkYeter) return;
      continue;
    }
    const double ss = sinir(d.sol), sg = sinir(d.sag);
    if (ss >= sg) {
      koy(d.sag, d.sagSon, sg);
      koy(d.sol, d.solSon, ss);
    } else {
      koy(d.sol, d.solSon, ss);
      koy(d.sag, d.sagSon, sg);
    }
  }
}

// The margin a rectangle of points is widened by on each side, so that a point on its edge stays
// inside after rounding: a billionth of the largest coordinate, and of 1.
double dikdortgenPayi(double x0, double y0, double x1, double y1) {
  return 1e-9 * (1 + enBuyuk(enBuyuk(std::fabs(x0), std::fabs(x1)), enBuyuk(std::fabs(y0), std::fabs(y1))));
}

}  // namespace

void agactaDusur(const Profil& p, const UcgenAgaci& agac, Arama& a, bool ilkYeter) {
  if (agac.dugumler.empty()) return;
  yuru(p, TumAgac{agac.dugumler.data()}, 0, agac, a, ilkYeter);
}

void yereldeDusur(const Profil& p, const UcgenAgaci& agac, const YerelAgac* yerel, Arama& a, bool ilkYeter) {
  if (!yerel || !yerel->kapsar(a.cx, a.cy)) {
    agactaDusur(p, agac, a, ilkYeter);
    return;
  }
  if (yerel->dugumler.empty()) return;
  if (p.monoton)
    zincirliYuru(p, *yerel, agac, a, ilkYeter);
  else
    yuru(p, YerelGorunum{yerel->dugumler.data()}, yerel->baslangic, agac, a, ilkYeter);
}

void ipucuylaDusur(const Profil& p, const UcgenAgaci& agac, const YerelAgac* yerel, Arama& a,
                   uint32_t ipucu) {
  if (ipucu != ~0u && p.monoton) {
    const double z = ucgenYuksekligi(p, agac.ucgenler[ipucu], a.cx, a.cy);
    if (z > a.enIyi) a.enIyi = std::nextafter(z, -INFINITY);
  }
  yereldeDusur(p, agac, yerel, a);
}

bool YakinUcgenler::kur(const Profil& p, const UcgenAgaci& agac, double ax0, double ay0, double ax1,
                        double ay1, size_t enCok) {
  const double R = p.R;
  ucgen.clear();
  const double kenarPay = dikdortgenPayi(ax0, ay0, ax1, ay1);
  x0 = ax0 - kenarPay;
  y0 = ay0 - kenarPay;
  x1 = ax1 + kenarPay;
  y1 = ay1 + kenarPay;
  auto bosalt = [&] {
    x0 = y0 = 1;
    x1 = y1 = 0;
    ucgen.clear();
    for (auto* v : {&minX, &minY, &maxX, &maxY, &maxZ, &pay, &dz, &dgx, &dgy, &dolcek, &bminX, &bminY, &bmaxX,
                    &bmaxY, &bmaxZ, &bpay})
      v->clear();
    for (int e = 0; e < 3; ++e) {
      kx[e].clear();
      ky[e].clear();
      kc[e].clear();
    }
    yer.clear();
    return false;
  };
  if (!(x0 <= x1 && y0 <= y1) || !std::isfinite(kenarPay)) return bosalt();
  // Distances from the rectangle as YerelAgac::ulasir takes them.
  const double R2 = R * R;
  auto ulasir = [&](double mx0, double my0, double mx1, double my1) {
    const double dx = enBuyuk(enBuyuk(mx0 - x1, x0 - mx1), 0.0);
    const double dy = enBuyuk(enBuyuk(my0 - y1, y0 - my1), 0.0);
    return !(dx * dx + dy * dy > R2);
  };
  // Left child first, so that the triangles come in leaf order.
  uint32_t yigin[128];
  int n = 0;
  if (!agac.dugumler.empty()) yigin[n++] = 0;
  while (n > 0) {
    const uint32_t i = yigin[--n];
    const AgacDugumu& d = agac.dugumler[i];
    if (!ulasir(d.minX, d.minY, d.maxX, d.maxY)) continue;
    if (d.sayi == 0) {
      yigin[n++] = d.ilk;
      yigin[n++] = i + 1;
      continue;
    }
    for (uint32_t k = d.ilk; k < d.ilk + d.sayi; ++k) {
      const UcgenKaydi& u = agac.ucgenler[k];
      if (!ulasir(u.minX, u.minY, u.maxX, u.maxY)) continue;
      if (ucgen.size() == enCok) return bosalt();
      ucgen.push_back(k);
    }
  }
  // Each triangle's side by side, then boxes out of every reach up to whole blocks.
  const size_t sayi = ucgen.size(), dolu = (sayi + kBlok - 1) / kBlok * kBlok;
  for (auto* v : {&minX, &minY, &maxX, &maxY, &maxZ, &pay, &dz, &dgx, &dgy, &dolcek}) v->resize(dolu);
  for (int e = 0; e < 3; ++e) {
    kx[e].resize(dolu);
    ky[e].resize(dolu);
    kc[e].resize(dolu);
  }
  yer.resize(sayi);
  for (size_t j = 0; j < sayi; ++j) {
    const UcgenKaydi& u = agac.ucgenler[ucgen[j]];
    const KenarDogrulari& kd = agac.kenarlar[ucgen[j]];
    minX[j] = u.minX;
    minY[j] = u.minY;
    maxX[j] = u.maxX;
    maxY[j] = u.maxY;
    maxZ[j] = u.maxZ;
    pay[j] = 1e-6 * (1 + R + std::fabs(u.maxZ));
    dz[j] = u.duzlem.z;
    dgx[j] = u.duzlem.gx;
    dgy[j] = u.duzlem.gy;
    dolcek[j] = u.duzlem.olcek;
    for (int e = 0; e < 3; ++e) {
      kx[e][j] = kd.nx[e];
      ky[e][j] = kd.ny[e];
      kc[e][j] = kd.c[e];
    }
    yer[j] = yuzeyTemasYeri(p, u);
  }
  for (size_t j = sayi; j < dolu; ++j) {
    minX[j] = minY[j] = INFINITY;
    maxX[j] = maxY[j] = maxZ[j] = -INFINITY;
    pay[j] = dz[j] = dgx[j] = dgy[j] = 0;
    dolcek[j] = INFINITY;
    for (int e = 0; e < 3; ++e) {
      kx[e][j] = ky[e][j] = 0;
      kc[e][j] = INFINITY;
    }
  }
  const size_t bloklar = dolu / kBlok, bdolu = (bloklar + 3) / 4 * 4;
  for (auto* v : {&bminX, &bminY, &bmaxX, &bmaxY, &bmaxZ, &bpay}) v->resize(bdolu);
  for (size_t b = 0; b < bloklar; ++b) {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY, z1 = -INFINITY;
    for (size_t j = b * kBlok; j < (b + 1) * kBlok; ++j) {
      x0 = enKucuk(x0, minX[j]);
      y0 = enKucuk(y0, minY[j]);
      x1 = enBuyuk(x1, maxX[j]);
      y1 = enBuyuk(y1, maxY[j]);
      z1 = enBuyuk(z1, maxZ[j]);
    }
    bminX[b] = x0;
    bminY[b] = y0;
    bmaxX[b] = x1;
    bmaxY[b] = y1;
    bmaxZ[b] = z1;
    bpay[b] = std::isfinite(z1) ? 1e-6 * (1 + R + std::fabs(z1)) : 0;
  }
  for (size_t b = bloklar; b < bdolu; ++b) {
    bminX[b] = bminY[b] = INFINITY;
    bmaxX[b] = bmaxY[b] = bmaxZ[b] = -INFINITY;
    bpay[b] = 0;
  }
  return true;
}

bool yuruyusteOnce(const Profil& p, const UcgenAgaci& agac, const Arama& a, uint32_t i, uint32_t k) {
  // The bound the walks order two children by (see zincirliYuru and yuru): neither child is out of
  // reach or under the best, as each holds a triangle that lifts the cutter above it.
  auto deger = [&](const AgacDugumu& c) {
    const double d2 = kutuUzaklikKare(a, c.minX, c.minY, c.maxX, c.maxY);
    return d2 == 0 ? c.maxZ : c.maxZ - profilYuksekligi(p, std::sqrt(d2));
  };
  for (uint32_t n = 0;;) {
    const AgacDugumu& d = agac.dugumler[n];
    if (d.sayi > 0) return i < k;
    const uint32_t sol = n + 1, sag = d.ilk, bol = agac.ilkUcgen[sag];
    const bool iSagda = i >= bol;
    if (iSagda == (k >= bol)) {
      n = iSagda ? sag : sol;
      continue;
    }
    const bool solOnce = deger(agac.dugumler[sol]) >= deger(agac.dugumler[sag]);
    return solOnce != iSagda;
  }
}

namespace {

// std::nextafter(x, -INFINITY) for a finite x, without the library call.
double asagiKomsu(double x) {
  if (x == 0) return -std::numeric_limits<double>::denorm_min();
  const uint64_t b = std::bit_cast<uint64_t>(x);
  return std::bit_cast<double>(x > 0 ? b - 1 : b + 1);
}

bool ayniTemas(const TemasNoktasi& a, const TemasNoktasi& b) {
  return std::bit_cast<uint64_t>(a.konum.x) == std::bit_cast<uint64_t>(b.konum.x) &&
         std::bit_cast<uint64_t>(a.konum.y) == std::bit_cast<uint64_t>(b.konum.y) &&
         std::bit_cast<uint64_t>(a.konum.z) == std::bit_cast<uint64_t>(b.konum.z) && a.tip == b.tip;
}

}  // namespace

namespace {

using Dort = double __attribute__((vector_size(32)));

// The squared distance of (cx, cy) from four boxes in the plane, 0 inside.
__attribute__((target("avx2"), always_inline)) inline Dort dortKutuUzakligi2(Dort ax0, Dort ay0, Dort ax1, Dort ay1,
                                                                             Dort cx, Dort cy) {
  const Dort sifir = {0, 0, 0, 0};
  Dort a = ax0 - cx, b = cx - ax1;
  Dort dx = a > b ? a : b;
  dx = dx > sifir ? dx : sifir;
  a = ay0 - cy;
  b = cy - ay1;
  Dort dy = a > b ? a : b;
  dy = dy > sifir ? dy : sifir;
  return dx * dx + dy * dy;
}

// ilkEleme four at a time, for a processor with AVX2.
// Whether each of four boxes (and tops) may hold what lifts the cutter, as the bits of the lanes.
__attribute__((target("avx2"), always_inline)) inline unsigned dortKutu(const double* x0, const double* y0,
                                                                        const double* x1, const double* y1,
                                                                        const double* z, const double* pay, Dort cx,
                                                                        Dort cy, Dort e, Dort R2, Dort k) {
  using Maske = long long __attribute__((vector_size(32)));
  Dort ax0, ay0, ax1, ay1, tepe, marj;
  std::memcpy(&ax0, x0, sizeof ax0);
  std::memcpy(&ay0, y0, sizeof ay0);
  std::memcpy(&ax1, x1, sizeof ax1);
  std::memcpy(&ay1, y1, sizeof ay1);
  std::memcpy(&tepe, z, sizeof tepe);
  std::memcpy(&marj, pay, sizeof marj);
  const Dort d2 = dortKutuUzakligi2(ax0, ay0, ax1, ay1, cx, cy);
  const Dort fark = tepe - e, alt = d2 * k - marj;
  const Maske m = (d2 <= R2) & (tepe > e) & ~(fark < alt);
  return unsigned(_mm256_movemask_pd(__m256d(m)));
}

__attribute__((target("avx2"), always_inline)) inline Dort dortOku(const double* v) {
  Dort x;
  std::memcpy(&x, v, sizeof x);
  return x;
}

// As dortKutu on four triangles, with the distance outside their edge lines (KenarDogrulari) where
// it is more than the box's.
__attribute__((target("avx2"), always_inline)) inline unsigned dortUcgen(const YakinUcgenler& l, size_t j,
                                                                         Dort cx, Dort cy, Dort e, Dort R2,
                                                                         Dort k) {
  using Maske = long long __attribute__((vector_size(32)));
  const Dort sifir = {0, 0, 0, 0};
#define yukle(v) dortOku(&(v)[j])
  const Dort ax0 = yukle(l.minX), ay0 = yukle(l.minY), ax1 = yukle(l.maxX), ay1 = yukle(l.maxY);
  const Dort tepe = yukle(l.maxZ), marj = yukle(l.pay);
  const Dort d2 = dortKutuUzakligi2(ax0, ay0, ax1, ay1, cx, cy);
  Dort o = sifir;
  for (int i = 0; i < 3; ++i) {
    const Dort oi = (cx * yukle(l.kx[i]) + cy * yukle(l.ky[i])) - yukle(l.kc[i]);
    o = o > oi ? o : oi;
  }
  const Dort o2 = o * o;
  const Dort uzak2 = d2 > o2 ? d2 : o2;
  const Dort fark = tepe - e, alt = uzak2 * k - marj;
  const Maske m = (d2 <= R2) & (tepe > e) & ~(fark < alt);
#undef yukle
  return unsigned(_mm256_movemask_pd(__m256d(m)));
}

__attribute__((target("avx2"))) size_t ilkEleme4(const YakinUcgenler& l, double x, double y, double esik,
                                                 double R, uint32_t* gecen) {
  const Dort cx = {x, x, x, x}, cy = {y, y, y, y}, e = {esik, esik, esik, esik};
  const Dort R2 = {R * R, R * R, R * R, R * R}, k = {0.5 / R, 0.5 / R, 0.5 / R, 0.5 / R};
  // The places of the set lanes of a four-lane mask, in order: four of them are written whatever the
  // mask, and the count moves on by the lanes set (gecen has room: it is as long as the list).
  alignas(16) static constexpr uint32_t kYerler[16][4] = {
      {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {2, 0, 0, 0}, {0, 2, 0, 0}, {1, 2, 0, 0}, {0, 1, 2, 0},
      {3, 0, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 0}, {0, 1, 3, 0}, {2, 3, 0, 0}, {0, 2, 3, 0}, {1, 2, 3, 0}, {0, 1, 2, 3}};
  size_t n = 0;
  for (size_t b = 0; b < l.bminX.size(); b += 4) {
    for (unsigned bb = dortKutu(&l.bminX[b], &l.bminY[b], &l.bmaxX[b], &l.bmaxY[b], &l.bmaxZ[b], &l.bpay[b], cx, cy, e,
                                R2, k);
         bb; bb &= bb - 1) {
      const size_t j0 = (b + size_t(__builtin_ctz(bb))) * YakinUcgenler::kBlok;
      for (size_t j = j0; j < j0 + YakinUcgenler::kBlok; j += 4) {
        const unsigned mm = dortUcgen(l, j, cx, cy, e, R2, k);
        const __m128i yer = _mm_add_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(kYerler[mm])),
                                          _mm_set1_epi32(int(j)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(gecen + n), yer);
        n += size_t((0x4332322132212110ull >> (4 * mm)) & 0xf);  // the lanes set
      }
    }
  }
  return n;
}

// ilkEleme two at a time.
size_t ilkEleme2(const YakinUcgenler& l, double x, double y, double esik, double R, uint32_t* gecen) {
  const __m128d cx = _mm_set1_pd(x), cy = _mm_set1_pd(y), e = _mm_set1_pd(esik), sifir = _mm_setzero_pd();
  const __m128d R2 = _mm_set1_pd(R * R), k = _mm_set1_pd(0.5 / R);
  auto maske = [&](const double* x0, const double* y0, const double* x1, const double* y1, const double* z,
                   const double* pay) {
    const __m128d dx =
        _mm_max_pd(_mm_max_pd(_mm_sub_pd(_mm_loadu_pd(x0), cx), _mm_sub_pd(cx, _mm_loadu_pd(x1))), sifir);
    const __m128d dy =
        _mm_max_pd(_mm_max_pd(_mm_sub_pd(_mm_loadu_pd(y0), cy), _mm_sub_pd(cy, _mm_loadu_pd(y1))), sifir);
    const __m128d d2 = _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy));
    const __m128d tepe = _mm_loadu_pd(z);
    const __m128d fark = _mm_sub_pd(tepe, e), alt = _mm_sub_pd(_mm_mul_pd(d2, k), _mm_loadu_pd(pay));
    return _mm_movemask_pd(
        _mm_andnot_pd(_mm_cmplt_pd(fark, alt), _mm_and_pd(_mm_cmple_pd(d2, R2), _mm_cmpgt_pd(tepe, e))));
  };
  // As maske on two triangles, with their edge lines (see dortUcgen).
  auto ucgenMaskesi = [&](size_t j) {
    const __m128d dx = _mm_max_pd(
        _mm_max_pd(_mm_sub_pd(_mm_loadu_pd(&l.minX[j]), cx), _mm_sub_pd(cx, _mm_loadu_pd(&l.maxX[j]))),
        sifir);
    const __m128d dy = _mm_max_pd(
        _mm_max_pd(_mm_sub_pd(_mm_loadu_pd(&l.minY[j]), cy), _mm_sub_pd(cy, _mm_loadu_pd(&l.maxY[j]))),
        sifir);
    const __m128d d2 = _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy));
    __m128d o = sifir;
    for (int i = 0; i < 3; ++i) {
      const __m128d oi = _mm_sub_pd(
          _mm_add_pd(_mm_mul_pd(cx, _mm_loadu_pd(&l.kx[i][j])), _mm_mul_pd(cy, _mm_loadu_pd(&l.ky[i][j]))),
          _mm_loadu_pd(&l.kc[i][j]));
      o = _mm_max_pd(o, oi);
    }
    const __m128d uzak2 = _mm_max_pd(d2, _mm_mul_pd(o, o));
    const __m128d tepe = _mm_loadu_pd(&l.maxZ[j]);
    const __m128d fark = _mm_sub_pd(tepe, e), alt = _mm_sub_pd(_mm_mul_pd(uzak2, k), _mm_loadu_pd(&l.pay[j]));
    return _mm_movemask_pd(
        _mm_andnot_pd(_mm_cmplt_pd(fark, alt), _mm_and_pd(_mm_cmple_pd(d2, R2), _mm_cmpgt_pd(tepe, e))));
  };
  size_t n = 0;
  for (size_t b = 0; b < l.bminX.size(); b += 2)
    for (int bm = maske(&l.bminX[b], &l.bminY[b], &l.bmaxX[b], &l.bmaxY[b], &l.bmaxZ[b], &l.bpay[b]); bm;
         bm &= bm - 1) {
      const size_t j0 = (b + size_t(__builtin_ctz(unsigned(bm)))) * YakinUcgenler::kBlok;
      for (size_t j = j0; j < j0 + YakinUcgenler::kBlok; j += 2)
        for (int m = ucgenMaskesi(j); m; m &= m - 1)
          gecen[n++] = uint32_t(j) + uint32_t(__builtin_ctz(unsigned(m)));
    }
  return n;
}

using Maske4 = long long __attribute__((vector_size(32)));
#define AVX2_ICI __attribute__((target("avx2"), always_inline)) inline
AVX2_ICI Dort tek4(double x) { return Dort{x, x, x, x}; }
AVX2_ICI Dort kok4(Dort x) { return Dort(_mm256_sqrt_pd(__m256d(x))); }
AVX2_ICI Dort buyuk4(Dort x, Dort y) { return x > y ? x : y; }  // enBuyuk
AVX2_ICI Dort kucuk4(Dort x, Dort y) { return x < y ? x : y; }  // enKucuk
AVX2_ICI Dort sec4(Maske4 m, Dort x, Dort y) { return m ? x : y; }
AVX2_ICI Dort mutlak4(Dort x) { return Dort(Maske4(x) & ~Maske4(tek4(-0.0))); }  // std::fabs
#undef AVX2_ICI
// A field of each of the four triangles u[0..3].
#define DORTTEN(alan) (Dort{u[0]->alan, u[1]->alan, u[2]->alan, u[3]->alan})

// ucgenTemaslari on four triangles side by side (see dortUcgenTemaslari): every test of the one-triangle
// code in the same order with the same operations, a lane's early returns as masks that keep its
// contacts out, so that each lane ends with the very height and contact.
__attribute__((target("avx2"))) void dortTemas(const Profil& p, const Arama& a, const UcgenKaydi* const u[4],
                                               const YuzeyTemasYeri* const yer[4], Arama b[4]) {
  using Maske = Maske4;
  const ProfilParcasi& q = p.parca[0];
  const Dort cx = tek4(a.cx), cy = tek4(a.cy), sifir = tek4(0), R = tek4(p.R), R2 = tek4(p.R * p.R);
  const Dort mh = tek4(q.mh), rho2 = tek4(q.rho * q.rho), mr = tek4(q.mr);
  Dort enIyi = tek4(a.enIyi), tx = sifir, ty = sifir, tz = sifir, tip = sifir;
  // adayKaydet, in the lanes of m0
#define KAYDET(m0, z, x, y, zz, t)          \
  {                                         \
    const Maske m_ = (m0) & ((z) > enIyi);  \
    enIyi = sec4(m_, z, enIyi);             \
    tx = sec4(m_, x, tx);                   \
    ty = sec4(m_, y, ty);                   \
    tz = sec4(m_, zz, tz);                  \
    tip = sec4(m_, tek4(double(t)), tip);   \
  }
  Dort px[3], py[3], pz[3];
  for (int j = 0; j < 3; ++j) {
    px[j] = DORTTEN(p[j].x);
    py[j] = DORTTEN(p[j].y);
    pz[j] = DORTTEN(p[j].z);
  }
  {  // yuzeyTemasi
    const Dort nx = DORTTEN(n.x), ny = DORTTEN(n.y), nz = DORTTEN(n.z), d = DORTTEN(alan2);
    const Dort x = cx + Dort{yer[0]->ox, yer[1]->ox, yer[2]->ox, yer[3]->ox};
    const Dort y = cy + Dort{yer[0]->oy, yer[1]->oy, yer[2]->oy, yer[3]->oy};
    const Dort h = Dort{yer[0]->h, yer[1]->h, yer[2]->h, yer[3]->h};
    const Dort w1 = ((px[1] - x) * (py[2] - y) - (px[2] - x) * (py[1] - y)) / d;
    const Dort w2 = ((px[2] - x) * (py[0] - y) - (px[0] - x) * (py[2] - y)) / d;
    const Dort w3 = tek4(1.0) - w1 - w2;
    const Maske m = ~(nz < tek4(1e-12)) & (w1 >= sifir) & (w2 >= sifir) & (w3 >= sifir);
    const Dort z = pz[0] - (nx * (x - px[0]) + ny * (y - py[0])) / nz;
    KAYDET(m, z - h, x, y, z, TemasTipi::Yuzey);
  }
  for (int j = 0; j < 3; ++j) {  // koseTemasi
    const Dort dx = px[j] - cx, dy = py[j] - cy;
    const Dort r2 = dx * dx + dy * dy;
    const Maske m = ~(r2 > R2) & ~(pz[j] <= enIyi);
    const Dort r = kok4(r2);
    const Dort z = pz[j] - (mh - kok4(buyuk4(sifir, rho2 - r * r)));
    KAYDET(m, z, px[j], py[j], pz[j], TemasTipi::Kose);
  }
  for (int k = 0; k < 3; ++k) {  // kenarTemasi
    const int k2 = k == 2 ? 0 : k + 1;
    Maske m = ~((pz[k] <= enIyi) & (pz[k2] <= enIyi));
    m &= Maske{-(long long)!u[0]->kenarDik[k], -(long long)!u[1]->kenarDik[k], -(long long)!u[2]->kenarDik[k],
               -(long long)!u[3]->kenarDik[k]};
    const Dort L = DORTTEN(kL[k]), ux = DORTTEN(kux[k]), uy = DORTTEN(kuy[k]);
    const Dort qx = cx - px[k], qy = cy - py[k];
    const Dort s = qx * ux + qy * uy;
    const Dort d = qx * uy - qy * ux;
    const Dort d2 = d * d;
    m &= ~(d2 >= R2);
    const Dort w = kok4(R2 - d2);
    const Dort enAlt = mh - w;
    m &= ~(buyuk4(pz[k], pz[k2]) - enAlt <= enIyi);
    const Dort t1 = -s, t2 = L - s;
    const Dort lo = buyuk4(t1, -w), hi = kucuk4(t2, w);
    m &= lo < hi;
    const Dort egim = DORTTEN(km[k]);
    const Dort M = mutlak4(egim);
    const Dort tepe = sec4(M <= sifir, sifir, kucuk4(buyuk4(M * w / DORTTEN(kmKok[k]), sifir), w));
    const Dort t = kucuk4(buyuk4(sec4(egim < sifir, -tepe, tepe), lo), hi);
    m &= ~(((t == lo) & (lo == t1)) | ((t == hi) & (hi == t2)));
    const Dort r = kucuk4(kok4(d2 + t * t), R);
    const Dort zz = pz[k] + egim * (t - t1);
    const Dort v = r - mr;
    const Dort z = zz - (mh - kok4(buyuk4(sifir, rho2 - v * v)));
    KAYDET(m, z, px[k] + ux * (t - t1), py[k] + uy * (t - t1), zz, q.kenarTipi);
  }
#undef KAYDET
  for (int i = 0; i < 4; ++i) {
    b[i] = Arama{a.cx, a.cy, enIyi[i], {}};
    if (enIyi[i] > a.enIyi) b[i].temas = {{tx[i], ty[i], tz[i]}, TemasTipi(int(tip[i]))};
  }
}
#undef DORTTEN

}  // namespace

size_t ilkEleme(const YakinUcgenler& l, double x, double y, double esik, double R, uint32_t* gecen,
                bool genis) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return genis && avx2 ? ilkEleme4(l, x, y, esik, R, gecen) : ilkEleme2(l, x, y, esik, R, gecen);
}

namespace {

// listedeDusur's bounds on the triangles that passed the first tests, four at a time, with the
// operations of its two-at-a-time loop (see there), into aday; returns their count.
__attribute__((target("avx2"))) size_t dortSinir(const Profil& p, const YakinUcgenler& l, const Arama& a,
                                                 double esik, uint32_t ipucu, const uint32_t* gecen,
                                                 size_t gecenSayi, std::pair<double, uint32_t>* aday) {
  using Maske = Maske4;
  const double R = p.R;
  const Dort cx = tek4(a.cx), cy = tek4(a.cy), sifir = tek4(0), R2 = tek4(R * R), yarim = tek4(0.5);
  const Dort mh = tek4(p.parca[0].mh), rho2 = tek4(p.parca[0].rho * p.parca[0].rho);
  const Dort vR = tek4(R), milyonda = tek4(1e-6), e = tek4(esik);
  const Dort olcekSabit = tek4(1 + R), eksenUzak = tek4(std::fabs(a.cx) + std::fabs(a.cy));
  size_t adaySayi = 0;
  for (size_t g = 0; g < gecenSayi; g += 4) {
    uint32_t j[4];
    for (size_t k = 0; k < 4; ++k) j[k] = gecen[g + k < gecenSayi ? g + k : g];
#define yukle(v) (Dort{(v)[j[0]], (v)[j[1]], (v)[j[2]], (v)[j[3]]})
    const Dort x0 = yukle(l.minX), y0 = yukle(l.minY), x1 = yukle(l.maxX), y1 = yukle(l.maxY);
    const Dort dx = buyuk4(buyuk4(x0 - cx, cx - x1), sifir);
    const Dort dy = buyuk4(buyuk4(y0 - cy, cy - y1), sifir);
    const Dort d2 = dx * dx + dy * dy;
    const Dort tepe = yukle(l.maxZ);
    const Dort r = kok4(d2);
    const Dort h = mh - kok4(buyuk4(rho2 - r * r, sifir));
    const Dort ustTop = sec4(d2 == sifir, tepe, tepe - h);
    const Dort b = yarim * (vR + kok4(buyuk4(R2 - d2, sifir)));
    const Dort kb = yarim / b;
    const Dort gx = yukle(l.dgx), gy = yukle(l.dgy);
    const Dort ax = buyuk4(x0 - cx, kucuk4(x1 - cx, b * gx));
    const Dort ay = buyuk4(y0 - cy, kucuk4(y1 - cy, b * gy));
    Dort ust = yukle(l.dz) + gx * (cx - x0);
    ust = ust + gy * (cy - y0);
    ust = ust + (gx * ax - kb * ax * ax);
    ust = ust + (gy * ay - kb * ay * ay);
    Dort olcek = (olcekSabit + mutlak4(ust)) + yukle(l.dolcek);
    olcek = olcek + (mutlak4(gx) + mutlak4(gy)) * eksenUzak;
    const Dort ustDuz = ust + milyonda * olcek;
    const Maske m = (ustTop > e) & ~(ustDuz < e);
    const Dort sinir = kucuk4(ustTop, ustDuz);
#undef yukle
    for (size_t k = 0; k < 4; ++k) {
      aday[adaySayi] = {sinir[k], j[k]};
      adaySayi += size_t(m[k] != 0 && g + k < gecenSayi && l.ucgen[j[k]] != ipucu);
    }
  }
  return adaySayi;
}

}  // namespace

bool dortUcgenTemaslari(const Profil& p, const Arama& a, const UcgenKaydi* const u[4],
                        const YuzeyTemasYeri* const yer[4], Arama b[4]) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (!avx2 || !p.kure) return false;
  dortTemas(p, a, u, yer, b);
  return true;
}

void listedeDusur(const Profil& p, const UcgenAgaci& agac, const YakinUcgenler& l, ListeAlani& alan, Arama& a,
                  uint32_t ipucu) {
  // A contact above `esik` counts: above the starting height until something lifts the cutter, then
  // at the best height too. Each triangle is tested alone from there, so that of its own contacts the
  // first highest is kept, as in the walk; between triangles the walk's order decides a tie.
  double esik = a.enIyi;
  bool var = false;
  auto al = [&](uint32_t k, const Arama& b) {
    if (!(b.enIyi > esik)) return;
    if (var && !(b.enIyi > a.enIyi) &&
        (ayniTemas(b.temas, a.temas) || !yuruyusteOnce(p, agac, a, k, a.ucgen)))
      return;
    a.enIyi = b.enIyi;
    a.temas = b.temas;
    a.ucgen = k;
    var = true;
    esik = asagiKomsu(a.enIyi);
  };
  // A neighbouring query's triangle first: it likely lifts the cutter highest here too, and what it
  // lifts it to passes over most of the rest. It nearly always lifts the cutter, so it goes to the
  // contacts without the tests of whether it can.
  if (ipucu != ~0u) {
    Arama b{a.cx, a.cy, esik, {}};
    ucgenTemaslari(p, b, agac.ucgenler[ipucu]);
    al(ipucu, b);
  }
  // The first tests (ilkEleme) on the whole list; the triangles that pass get the rest of
  // ucgenTemasi's tests as bounds, the same operations two at a time (four where the processor has
  // AVX2, dortSinir): the outline at the box's
  // distance under the top (kaldirabilir) and the plane minus the paraboloid (duzlemeUlasamaz, with its
  // margin).
  const double R = p.R;
  const __m128d cx = _mm_set1_pd(a.cx), cy = _mm_set1_pd(a.cy), sifir = _mm_setzero_pd();
  const __m128d R2 = _mm_set1_pd(R * R), yarim = _mm_set1_pd(0.5);
  const __m128d mh = _mm_set1_pd(p.parca[0].mh), rho2 = _mm_set1_pd(p.parca[0].rho * p.parca[0].rho);
  const __m128d vR = _mm_set1_pd(R), milyonda = _mm_set1_pd(1e-6);
  const __m128d mutlak = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffll));
  const __m128d olcekSabit = _mm_set1_pd(1 + R), eksenUzak = _mm_set1_pd(std::fabs(a.cx) + std::fabs(a.cy));
  std::pair<double, uint32_t>* aday = alan.aday.data();
  const uint32_t* gecen = alan.gecen.data();
  size_t adaySayi = 0;
  const __m128d e = _mm_set1_pd(esik);
  const size_t gecenSayi = ilkEleme(l, a.cx, a.cy, esik, R, alan.gecen.data(), true);
  auto yukle = [&](const std::vector<double>& v, uint32_t j0, uint32_t j1) {
    return _mm_set_pd(v[j1], v[j0]);
  };
  static const bool avx2 = __builtin_cpu_supports("avx2");
  // A few go to the contact tests as they are, by their tops: the bounds would cost about as much as
  // the contact tests they spare, and the contact tests of one that cannot lift the cutter find
  // nothing above the best.
  const bool az = gecenSayi <= 8;
  if (az)
    for (size_t g = 0; g < gecenSayi; ++g) {
      aday[adaySayi] = {l.maxZ[gecen[g]], gecen[g]};
      adaySayi += size_t(l.ucgen[gecen[g]] != ipucu);
    }
  else if (avx2)
    adaySayi = dortSinir(p, l, a, esik, ipucu, gecen, gecenSayi, aday);
  for (size_t g = 0; !az && !avx2 && g < gecenSayi; g += 2) {
    const uint32_t j0 = gecen[g], j1 = g + 1 < gecenSayi ? gecen[g + 1] : j0;
    const __m128d x0 = yukle(l.minX, j0, j1), y0 = yukle(l.minY, j0, j1);
    const __m128d x1 = yukle(l.maxX, j0, j1), y1 = yukle(l.maxY, j0, j1);
    const __m128d dx = _mm_max_pd(_mm_max_pd(_mm_sub_pd(x0, cx), _mm_sub_pd(cx, x1)), sifir);
    const __m128d dy = _mm_max_pd(_mm_max_pd(_mm_sub_pd(y0, cy), _mm_sub_pd(cy, y1)), sifir);
    const __m128d d2 = _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy));
    const __m128d tepe = yukle(l.maxZ, j0, j1);
    // tepe - profilYuksekligi(sqrt(d2)); the top itself over the axis.
    const __m128d r = _mm_sqrt_pd(d2);
    const __m128d h = _mm_sub_pd(mh, _mm_sqrt_pd(_mm_max_pd(_mm_sub_pd(rho2, _mm_mul_pd(r, r)), sifir)));
    const __m128d ustTop = _mm_or_pd(_mm_and_pd(_mm_cmpeq_pd(d2, sifir), tepe),
                                     _mm_andnot_pd(_mm_cmpeq_pd(d2, sifir), _mm_sub_pd(tepe, h)));
    // duzlemeUlasamaz with b = kureYarisi(d2).
    const __m128d b = _mm_mul_pd(yarim, _mm_add_pd(vR, _mm_sqrt_pd(_mm_max_pd(_mm_sub_pd(R2, d2), sifir))));
    const __m128d kb = _mm_div_pd(yarim, b);
    const __m128d gx = yukle(l.dgx, j0, j1), gy = yukle(l.dgy, j0, j1);
    const __m128d ax = _mm_max_pd(_mm_sub_pd(x0, cx), _mm_min_pd(_mm_sub_pd(x1, cx), _mm_mul_pd(b, gx)));
    const __m128d ay = _mm_max_pd(_mm_sub_pd(y0, cy), _mm_min_pd(_mm_sub_pd(y1, cy), _mm_mul_pd(b, gy)));
    __m128d ust = _mm_add_pd(yukle(l.dz, j0, j1), _mm_mul_pd(gx, _mm_sub_pd(cx, x0)));
    ust = _mm_add_pd(ust, _mm_mul_pd(gy, _mm_sub_pd(cy, y0)));
    ust = _mm_add_pd(ust, _mm_sub_pd(_mm_mul_pd(gx, ax), _mm_mul_pd(_mm_mul_pd(kb, ax), ax)));
    ust = _mm_add_pd(ust, _mm_sub_pd(_mm_mul_pd(gy, ay), _mm_mul_pd(_mm_mul_pd(kb, ay), ay)));
    __m128d olcek = _mm_add_pd(_mm_add_pd(olcekSabit, _mm_and_pd(ust, mutlak)), yukle(l.dolcek, j0, j1));
    olcek =
        _mm_add_pd(olcek, _mm_mul_pd(_mm_add_pd(_mm_and_pd(gx, mutlak), _mm_and_pd(gy, mutlak)), eksenUzak));
    const __m128d ustDuz = _mm_add_pd(ust, _mm_mul_pd(milyonda, olcek));
    // Kept only by both; ordered by the lower of the two.
    // Both written, the count moved on by those kept (aday has room for the whole list).
    const int m = _mm_movemask_pd(_mm_and_pd(_mm_cmpgt_pd(ustTop, e), _mm_cmpnlt_pd(ustDuz, e)));
    alignas(16) double sinir[2];
    _mm_store_pd(sinir, _mm_min_pd(ustTop, ustDuz));
    aday[adaySayi] = {sinir[0], j0};
    adaySayi += size_t((m & 1) && l.ucgen[j0] != ipucu);
    aday[adaySayi] = {sinir[1], j1};
    adaySayi += size_t((m & 2) && g + 1 < gecenSayi && l.ucgen[j1] != ipucu);
  }
  // The highest bound first: the best rises soonest; then the rest in order, each while its bound
  // is not under the best.
  size_t enIyiAday = 0;
  for (size_t i = 1; i < adaySayi; ++i)
    if (aday[i].first > aday[enIyiAday].first) enIyiAday = i;
  auto sirada = [&](size_t i) { return i == 0 ? enIyiAday : i == enIyiAday ? 0 : i; };
  for (size_t i = 0; i < adaySayi;) {
    // Up to four at a time: each from the height it would start from one after another, as long as
    // none of them raises it (after the hint, few do); those after one that does are tested again
    // from the new height.
    size_t yer[4], sayi = 0, j = i;
    for (; j < adaySayi && sayi < 4; ++j)
      if (!(aday[sirada(j)].first < esik)) yer[sayi++] = j;
    Arama b[4];
    uint32_t u[4];
    const UcgenKaydi* ku[4];
    const YuzeyTemasYeri* ky[4];
    for (size_t k = 0; k < 4; ++k) {
      const uint32_t s = aday[sirada(yer[k < sayi ? k : 0])].second;
      u[k] = l.ucgen[s];
      ku[k] = &agac.ucgenler[u[k]];
      ky[k] = &l.yer[s];
    }
    const Arama bas{a.cx, a.cy, esik, {}};
    if (sayi < 2 || !dortUcgenTemaslari(p, bas, ku, ky, b))
      for (size_t k = 0; k < sayi; ++k) {
        b[k] = bas;
        ucgenTemaslari(p, b[k], *ku[k], false, ky[k]);
      }
    i = j;
    for (size_t k = 0; k < sayi; ++k) {
      if (esik != bas.enIyi) {
        i = yer[k];
        break;
      }
      al(u[k], b[k]);
    }
  }
}

// The distance of a node from the rectangle is computed as the walk computes it from a point, with
// the rectangle's far sides in place of the point: the rounding of each step only grows with the
// true distance, so a node beyond the radius from the rectangle is beyond it from every point in it.
bool YerelAgac::ulasir(const AgacDugumu& d, double R2) const {
  const double dx = enBuyuk(enBuyuk(d.minX - maxX, minX - d.maxX), 0.0);
  const double dy = enBuyuk(enBuyuk(d.minY - maxY, minY - d.maxY), 0.0);
  return !(dx * dx + dy * dy > R2);
}

int32_t YerelAgac::ekle(const UcgenAgaci& agac, uint32_t dugum, double R2) {
  const AgacDugumu& d = agac.dugumler[dugum];
  const int32_t k = int32_t(dugumler.size());
  dugumler.push_back({d.minX, d.minY, d.maxX, d.maxY, d.maxZ, d.duzlem, -1, -1, d.ilk, d.sayi, -1, -1});
  if (d.sayi > 0) return k;
  const uint32_t sol = dugum + 1, sag = d.ilk;
  const int32_t s = ulasir(agac.dugumler[sol], R2) ? ekle(agac, sol, R2) : -1;
  const int32_t g = ulasir(agac.dugumler[sag], R2) ? ekle(agac, sag, R2) : -1;
  dugumler[size_t(k)].sol = s;
  dugumler[size_t(k)].sag = g;
  return k;
}

double karoKenari(long n, double gx, double gy, double R, int isler) {
  if (n < 256 || !std::isfinite(gx) || !std::isfinite(gy)) return 0;
  const double alan = gx * gy;
  double k = std::max(R, alan > 0 ? std::sqrt(alan * 64 / double(n)) : std::max(gx, gy) * 64 / double(n));
  if (!(k > 0)) return 0;
  auto karolar = [&](double a) { return (std::floor(gx / a) + 1) * (std::floor(gy / a) + 1); };
  const double hedef = 8.0 * std::max(isler, 1), azami = double(n) / 16;
  for (int i = 0; i < 64 && karolar(k) < hedef; ++i) {
    if (karolar(0.8 * k) > azami) break;
    k *= 0.8;
  }
  return k;
}

bool yerelAgacOder(double kenar, double R, const AgacDugumu& kok) {
  const double erisim = kenar + 2 * R;
  return erisim * erisim <= 0.25 * (kok.maxX - kok.minX) * (kok.maxY - kok.minY);
}

bool listeOder(double kenar, double R, const UcgenAgaci& agac) {
  if (agac.dugumler.empty()) return false;
  const AgacDugumu& kok = agac.dugumler[0];
  const double erisim = kenar + 2 * R;
  return double(agac.ucgenler.size()) * erisim * erisim <=
         kListeOrtalama * (kok.maxX - kok.minX) * (kok.maxY - kok.minY);
}

std::vector<uint32_t> karoSirasi(long tx, long ty) {
  // The squares of a quadtree over the tiles, each's quarters in the order of the interleaved bits
  // (column bit below row bit): a tile's place is how many tiles come before it so. Quarters wholly
  // outside the tiles are passed over.
  std::vector<uint32_t> yer(size_t(std::max(tx, 0l) * std::max(ty, 0l)));
  long boy = 1;
  while (boy < tx || boy < ty) boy *= 2;
  struct Kare {
    long x, y, boy;
  };
  Kare yigin[4 * 64];
  int n = 0;
  uint32_t sira = 0;
  if (!yer.empty()) yigin[n++] = {0, 0, boy};
  while (n > 0) {
    const Kare k = yigin[--n];
    if (k.x >= tx || k.y >= ty) continue;
    if (k.boy == 1) {
      yer[size_t(k.y * tx + k.x)] = sira++;
      continue;
    }
    const long h = k.boy / 2;
    yigin[n++] = {k.x + h, k.y + h, h};
    yigin[n++] = {k.x, k.y + h, h};
    yigin[n++] = {k.x + h, k.y, h};
    yigin[n++] = {k.x, k.y, h};
  }
  return yer;
}

std::vector<uint32_t> karoParcalari(long karo, int isler) {
  std::vector<uint32_t> sinir{0};
  const long bolen = 2l * std::max(isler, 1);
  for (long k = 0; k < karo;) {
    k += std::clamp((karo - k) / bolen, 1l, 4l);
    sinir.push_back(uint32_t(k));
  }
  return sinir;
}

void YerelAgac::kur(const Profil& p, const UcgenAgaci& agac, double x0, double y0, double x1, double y1) {
  dugumler.clear();
  baslangic = 0;
  const double pay = dikdortgenPayi(x0, y0, x1, y1);
  minX = x0 - pay;
  minY = y0 - pay;
  maxX = x1 + pay;
  maxY = y1 + pay;
  if (!(minX <= maxX && minY <= maxY) ||
      !std::isfinite(pay)) {  // nothing covered: every query walks the whole tree
    minX = minY = 1;
    maxX = maxY = 0;
    return;
  }
  const double R2 = p.R * p.R;
  if (agac.dugumler.empty() || !ulasir(agac.dugumler[0], R2)) return;
  ekle(agac, 0, R2);
  if (!p.monoton) return;
  for (;;) {
    const Dugum& d = dugumler[baslangic];
    if (d.sayi > 0 || (d.sol >= 0) == (d.sag >= 0)) break;
    baslangic = uint32_t(d.sol >= 0 ? d.sol : d.sag);
  }
  for (Dugum& d : dugumler) {
    d.solSon = zincirSonu(d.sol);
    d.sagSon = zincirSonu(d.sag);
  }
}

int32_t YerelAgac::zincirSonu(int32_t k) const {
  while (k >= 0) {
    const Dugum& d = dugumler[size_t(k)];
    if (d.sayi > 0 || (d.sol >= 0 && d.sag >= 0)) return k;
    k = d.sol >= 0 ? d.sol : d.sag;  // -1 when neither child is in reach
  }
  return -1;
}

}  // namespace detay

namespace {

// Drops one point with the search `ara` fills in; returns the triangle (leaf order) that placed
// it, ~0u for none.
template <class Ara>
inline uint32_t dusurIle(const Profil& p, KesiciKonumu& cl, Ara&& ara) {
  const double baslangic = cl.konum.z - p.pay;
  detay::Arama a{cl.konum.x, cl.konum.y, baslangic, {}};
  ara(a);
  if (a.enIyi > baslangic) {
    cl.konum.z = a.enIyi + p.pay;
    cl.temas = a.temas;
    return a.ucgen;
  }
  return ~0u;
}

// Over the whole tree, or the local one.
inline uint32_t dusurTek(const Profil& p, const detay::UcgenAgaci& agac, KesiciKonumu& cl,
                         const detay::YerelAgac* yerel = nullptr, uint32_t ipucu = ~0u) {
  return dusurIle(p, cl, [&](detay::Arama& a) { detay::ipucuylaDusur(p, agac, yerel, a, ipucu); });
}

// Over the triangles near the point's rectangle.
inline uint32_t listeyleDusur(const Profil& p, const detay::UcgenAgaci& agac, KesiciKonumu& cl,
                              const detay::YakinUcgenler& l, detay::ListeAlani& alan, uint32_t ipucu) {
  return dusurIle(p, cl, [&](detay::Arama& a) { detay::listedeDusur(p, agac, l, alan, a, ipucu); });
}

}  // namespace

bool noktaDusur(const UcgenYuzey& yuzey, const Kesici& kesici, KesiciKonumu& cl) {
  const double z = cl.konum.z;
  dusurTek(kesici.profil(), yuzey.agac(), cl);
  return cl.konum.z != z;
}

void DusurucuTemeli::hazirlikDenetle() const {
  if (!yuzey_) throw std::logic_error("drop-cutter: yuzey ayarlanmadi");
  if (!kesici_) throw std::logic_error("drop-cutter: kesici ayarlanmadi");
}

namespace {

// The rectangle of the finite points put into it (empty: x0 > x1).
struct Dikdortgen {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void kat(const Vec3<double>& q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  void kat(const Dikdortgen& d) {
    x0 = std::min(x0, d.x0);
    y0 = std::min(y0, d.y0);
    x1 = std::max(x1, d.x1);
    y1 = std::max(y1, d.y1);
  }
};

// Asks for the cache line at p to be written (PREFETCHW, a no-op on processors without it): a
// point's line was last read by whichever thread sorted it, and a write to a line other cores hold
// waits for them to let it go, holding back the writes after it and the reads that need them.
inline void yazmakIcinGetir(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p, 1);
#endif
}

// A value that threads doing the same piece of a step again may write, and read, at the same time:
// they all write the same.
template <class T>
void ortakYaz(T& x, T v) {
  std::atomic_ref<T>(x).store(v, std::memory_order_relaxed);
}
template <class T>
T ortakOku(T& x) {
  return std::atomic_ref<T>(x).load(std::memory_order_relaxed);
}

// The tiles of a batch: found by each thread of the job for itself from the points' rectangle (the
// same on every thread), so that no thread waits for another to find them.
struct Karolama {
  double x0 = 0, y0 = 0, kenar = 0, ters = 0;
  long tx = 0, ty = 0, karo = 0;
  bool yerelli = false, listeli = false;
  std::vector<uint32_t> yer;  // a tile's place along the Z-order curve

  Karolama(const Profil& p, const detay::UcgenAgaci& agac, const Dikdortgen& tum, long n, int isler) {
    x0 = tum.x0;
    y0 = tum.y0;
    const double x1 = tum.x1, y1 = tum.y1;
    kenar = detay::karoKenari(n, x1 - x0, y1 - y0, p.R, isler);
    yerelli = kenar > 0 && !agac.dugumler.empty() && detay::yerelAgacOder(kenar, p.R, agac.dugumler[0]);
    listeli = yerelli && p.kure && detay::listeOder(kenar, p.R, agac);
    // Without local trees a tile costs nothing to start: halved while there stay about 8 points
    // to a tile, so that the threads share the work out evenly, at any count of them.
    for (int i = 0; i < 8 && kenar > 0 && !yerelli; ++i) {
      const double yarim = kenar / 2;
      if ((std::floor((x1 - x0) / yarim) + 1) * (std::floor((y1 - y0) / yarim) + 1) > double(n) / 8) break;
      kenar = yarim;
    }
    if (kenar > 0) {
      const double sx = std::floor((x1 - x0) / kenar) + 1, sy = std::floor((y1 - y0) / kenar) + 1;
      if (sx * sy <= double(n)) {  // not so for a few points strewn far along a line
        tx = long(sx);
        ty = long(sy);
      }
    }
    if (tx * ty <= 1) return;
    // Tiles are numbered along a Z-order curve, so that a run of consecutive ones is a compact
    // patch; points that are not finite make the last tile.
    karo = tx * ty;
    ters = 1 / kenar;
    yer = detay::karoSirasi(tx, ty);
  }

  // A point's tile by a product in place of a quotient, which took most of this pass: a point on a
  // tile's edge may go to the tile beside it, whose rectangle is then the points' own.
  uint32_t karosu(const Vec3<double>& q) const {
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return uint32_t(karo);
    const long a = std::min(long((q.x - x0) * ters), tx - 1), c = std::min(long((q.y - y0) * ters), ty - 1);
    return yer[size_t(c * tx + a)];
  }
};

// What a tile's points are dropped over: a list of the triangles near it or a local tree, shared by
// the threads that work on the tile.
struct KaroHazirligi {
  detay::YakinUcgenler liste;
  detay::YerelAgac agac;
  bool listeli = false;  // which of the two it holds
};

// The sort's buffers and the sharing of the tiles' lists, made by one thread while the others
// count (or a second one, if the first lost its core meanwhile).
struct KaroSirasi {
  // Per sort block, per tile: where its first point of the tile goes, counted from the start of
  // the tile's range (see karolarlaDusur).
  std::unique_ptr<uint32_t[]> ilk;
  std::unique_ptr<uint32_t[]> aralik;  // per range of tiles, its count of points
  std::unique_ptr<PaylasilanHazirlik<KaroHazirligi>> hazirlik;
};

// The hand-out of the tiles, made from the offsets by one thread (or a second one).
struct KaroDagitimi {
  std::vector<uint32_t> sayac;  // tile k holds sira[sayac[k], sayac[k + 1])
  std::unique_ptr<YardimliDagitim> is;
};

// Drops the points tile by tile: sorted into squares by a counting sort, the points of a square
// share the part of the tree within the cutter's reach of it, and the squares are shared among
// the threads. Each point still makes its own walk, the same as alone, so neither the tiling nor
// the thread count changes a result. The whole run is one job of the team: from the points'
// rectangle (`kutu`: min x, y, max x, y of the finite ones) each thread finds the tiles for
// itself; each block's count of points per tile, the sort's offsets (by ranges of tiles, each
// counted from its range's start, to which every thread adds the ranges before it) and the points'
// places in the sort are found by the threads in blocks. A step held too long by a thread that
// lost its core is done again by one that waits for it, so that none waits for a thread without a
// core: each writes into memory of its own, published by the first to finish, or the same values
// with atomic stores.
void karolarlaDusur(const Profil& p, const detay::UcgenAgaci& agac, std::vector<KesiciKonumu>& noktalar,
                    const double kutu[4]) {
  const long n = long(noktalar.size());
  const int isler = omp_get_max_threads();
  // Blocks of points for the set-up (a large batch's; a small one is one block): one thread's pass
  // over the points for their tiles and the sort took about a twentieth of an 8-thread run. The
  // sort counts per block of its own, a few to a thread, each block's points going to its tiles in
  // the order of the points; the offsets are made by as many ranges of tiles.
  constexpr long kBlok = 4096;
  const bool paralel = isler > 1 && n >= 4 * kBlok;
  const long bloklar = paralel ? std::min<long>((n + kBlok - 1) / kBlok, 4l * isler) : 1;
  auto blok = [](long n, long b, long k) { return std::pair<long, long>{n * b / k, n * (b + 1) / k}; };
  // Piece 0 of the first step makes the sort's buffers, and of the last the hand-out; the others
  // are the blocks and ranges.
  YinelenenAdim sayimIsi(bloklar + 1), toplamIsi(bloklar), dagitmaIsi(bloklar + 1);
  IsDagitimi tekTek(n, 8);
  // Per sort block, per tile (the last for points that are not finite), its count.
  std::vector<std::atomic<uint32_t*>> sayimlar(static_cast<size_t>(bloklar));
  std::atomic<KaroSirasi*> siralama{nullptr};
  std::atomic<KaroDagitimi*> dagitim{nullptr};
  std::unique_ptr<uint32_t[]> anahtarlar(new uint32_t[size_t(n)]), sira(new uint32_t[size_t(n)]);
  // A sleeping thread of the team costs a wake-up and a start on cold caches (some tens of
  // microseconds, more beside busy cores) besides its share: a batch that comes after a pause
  // wakes one for every thousand points or so (half a millisecond of work at the cheapest points),
  // none for a few hundred.
  constexpr long kUyandiranNokta = 1024;
  const int uyandir = int(std::min<long>(n / kUyandiranNokta, INT_MAX));
  takimda([&] {
    const Karolama kar(p, agac, Dikdortgen{kutu[0], kutu[1], kutu[2], kutu[3]}, n, isler);
    const long karo = kar.karo;
    if (karo == 0) {
      tekTek.al([&](long i) { dusurTek(p, agac, noktalar[size_t(i)]); });
      return;
    }
    const size_t satir = size_t(karo) + 1, B = size_t(bloklar);
    // Range r of tiles: [satir * r / B, satir * (r + 1) / B).
    auto aralikBasi = [&](size_t r) { return satir * r / B; };
    sayimIsi.yap([&](long b) {
      if (b == 0) {
        auto* y = new KaroSirasi;
        y->ilk.reset(new uint32_t[B * satir]);
        y->aralik.reset(new uint32_t[B]);
        y->hazirlik = std::make_unique<PaylasilanHazirlik<KaroHazirligi>>(satir, isler);
        KaroSirasi* bos = nullptr;
        if (!siralama.compare_exchange_strong(bos, y, std::memory_order_acq_rel)) delete y;
        return;
      }
      --b;
      uint32_t* c = new uint32_t[satir]();
      const auto [i0, i1] = blok(n, b, bloklar);
      for (long i = i0; i < i1; ++i) {
        const uint32_t k = kar.karosu(noktalar[size_t(i)].konum);
        ortakYaz(anahtarlar[size_t(i)], k);
        ++c[k];
      }
      uint32_t* bos = nullptr;
      if (!sayimlar[size_t(b)].compare_exchange_strong(bos, c, std::memory_order_acq_rel)) delete[] c;
    });
    KaroSirasi* s = siralama.load(std::memory_order_acquire);
    uint32_t* const ilk = s->ilk.get();
    toplamIsi.yap([&](long r) {
      std::vector<const uint32_t*> c(B);
      for (size_t b = 0; b < B; ++b) c[b] = sayimlar[b].load(std::memory_order_acquire);
      uint32_t toplam = 0;
      for (size_t k = aralikBasi(size_t(r)); k < aralikBasi(size_t(r) + 1); ++k)
        for (size_t b = 0; b < B; ++b) {
          ortakYaz(ilk[b * satir + k], toplam);
          toplam += c[b][k];
        }
      ortakYaz(s->aralik[size_t(r)], toplam);
    });
    // Where each range of tiles starts in the sort.
    std::vector<uint32_t> taban(B + 1, 0);
    for (size_t r = 0; r < B; ++r) taban[r + 1] = taban[r] + ortakOku(s->aralik[r]);
    std::vector<uint32_t> yerel(satir);
    dagitmaIsi.yap([&](long b) {
      if (b == 0) {
        // A thread takes a few consecutive tiles at a time, whose parts of the tree overlap and
        // stay in its caches, and at the end helps with the tiles still running, over the list
        // or local tree the tile's first thread made for it.
        auto* d = new KaroDagitimi;
        d->sayac.resize(satir + 1);
        for (size_t r = 0; r < B; ++r)
          for (size_t k = aralikBasi(r); k < aralikBasi(r + 1); ++k) d->sayac[k] = ortakOku(ilk[k]) + taban[r];
        d->sayac[satir] = taban[B];
        d->is = std::make_unique<YardimliDagitim>(d->sayac.data(), detay::karoParcalari(karo + 1, isler), isler);
        KaroDagitimi* bos = nullptr;
        if (!dagitim.compare_exchange_strong(bos, d, std::memory_order_acq_rel)) delete d;
        return;
      }
      --b;
      for (size_t r = 0; r < B; ++r)
        for (size_t k = aralikBasi(r); k < aralikBasi(r + 1); ++k)
          yerel[k] = ortakOku(ilk[size_t(b) * satir + k]) + taban[r];
      const auto [i0, i1] = blok(n, b, bloklar);
      for (long i = i0; i < i1; ++i)
        ortakYaz(sira[yerel[ortakOku(anahtarlar[size_t(i)])]++], uint32_t(i));
    });
    const KaroDagitimi* d = dagitim.load(std::memory_order_acquire);
    const std::vector<uint32_t>& sayac = d->sayac;
    const int yer = takimNo();
    detay::ListeAlani alan;
    const detay::YerelAgac* agaci = nullptr;
    const detay::YakinUcgenler* liste = nullptr;
    uint32_t onceki = ~0u;  // a neighbouring point's triangle is as good a hint as any
    d->is->calis(
        [&](uint32_t k, uint32_t kalan) {
          s->hazirlik->birak(yer);
          agaci = nullptr;
          liste = nullptr;
          // A few points, or points that are not finite, do not pay for gathering their part of
          // the tree. A tile's list or tree is made by the first thread that takes it up, and used
          // by those that help with it.
          if (k == karo || !kar.yerelli || kalan < 8) return;
          const KaroHazirligi& h = s->hazirlik->al(yer, k, [&](KaroHazirligi& h) {
            Dikdortgen d;
            // Each point's line asked for to be written, as it will be once the point is dropped.
            for (uint32_t j = sayac[k]; j < sayac[k + 1]; ++j) {
              const KesiciKonumu& q = noktalar[ortakOku(sira[j])];
              yazmakIcinGetir(&q);
              d.kat(q.konum);
            }
            h.listeli = kar.listeli && h.liste.kur(p, agac, d.x0, d.y0, d.x1, d.y1, detay::kListeAzami);
            if (!h.listeli) h.agac.kur(p, agac, d.x0, d.y0, d.x1, d.y1);
          });
          if (h.listeli) {
            liste = &h.liste;
            alan.hazirla(h.liste);
          } else {
            agaci = &h.agac;
          }
        },
        [&](uint32_t j, uint32_t k) {
          KesiciKonumu& cl = noktalar[ortakOku(sira[j])];
          // The next point in the sort is most likely this thread's next: fetched meanwhile.
          if (j + 1 < uint32_t(n)) yazmakIcinGetir(&noktalar[ortakOku(sira[j + 1])]);
          if (liste && liste->kapsar(cl.konum.x, cl.konum.y))
            onceki = listeyleDusur(p, agac, cl, *liste, alan, onceki);
          else
            onceki = dusurTek(p, agac, cl, agaci, k == karo ? ~0u : onceki);
        });
    s->hazirlik->birak(yer);
  }, uyandir);
  for (auto& c : sayimlar) delete[] c.load(std::memory_order_relaxed);
  delete siralama.load(std::memory_order_relaxed);
  delete dagitim.load(std::memory_order_relaxed);
}

}  // namespace

void TopluDusurucu::calistir() {
  hazirlikDenetle();
  karolarlaDusur(kesici_->profil(), yuzey_->agac(), noktalar_, kutu_);
}

std::vector<YolDusurucu::Ornek> YolDusurucu::esitOrnekle() const {
  std::vector<Ornek> o;
  if (!yol_) return o;
  const double adim = std::isfinite(ornekleme_) && ornekleme_ > 1e-6 ? ornekleme_ : 1e-6;
  const auto& dogrular = yol_->dogrular();
  for (uint32_t k = 0; k < dogrular.size(); ++k) {
    const Dogru& d = dogrular[k];
    const double uzunluk = std::hypot(d.p2.x - d.p1.x, d.p2.y - d.p1.y);
    if (!std::isfinite(uzunluk)) continue;  // a line with a coordinate that is not finite
    // A guide of absurd length is sampled at most a few million times.
    const double parca = std::clamp(std::ceil(uzunluk / adim), 1.0, 4.0e6);
    const long n = long(parca);
    for (long i = 0; i <= n; ++i) {
      const double t = double(i) / double(n);
      const double x = d.p1.x + (d.p2.x - d.p1.x) * t, y = d.p1.y + (d.p2.y - d.p1.y) * t;
      if (!o.empty() && o.back().cl.konum.x == x && o.back().cl.konum.y == y) continue;
      o.push_back({KesiciKonumu(x, y, minZ_), k, t});
    }
  }
  return o;
}

void YolDusurucu::dusur(std::vector<Ornek>& ornekler, const std::vector<uint8_t>* secili) const {
  const detay::UcgenAgaci& agac = yuzey_->agac();
  const Profil& p = kesici_->profil();
  const long n = long(ornekler.size());
  // Samples follow the path, so runs of consecutive ones stay close together: a run within a
  // square a few radii wide shares the part of the tree within the cutter's reach of it. Each
  // sample still makes its own walk, the same as alone.
  constexpr long kBlok = 1024, kAzamiKosu = 64, kAzKosu = 8;
  const double kare = 4 * p.R;
  IsDagitimi is((n + kBlok - 1) / kBlok);
  takimda([&] {
    detay::YerelAgac yerel;
    std::vector<long> kosu;
    is.al([&](long blok) {
      const long son = std::min(n, (blok + 1) * kBlok);
      for (long i = blok * kBlok; i < son;) {
        kosu.clear();
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (; i < son && long(kosu.size()) < kAzamiKosu; ++i) {
          if (secili && !(*secili)[size_t(i)]) continue;
          const Vec3<double>& q = ornekler[size_t(i)].cl.konum;
          const double a0 = std::min(x0, q.x), a1 = std::max(x1, q.x);
          const double b0 = std::min(y0, q.y), b1 = std::max(y1, q.y);
          if (!kosu.empty() && !(a1 - a0 <= kare && b1 - b0 <= kare)) break;  // the next run starts here
          x0 = a0;
          x1 = a1;
          y0 = b0;
          y1 = b1;
          kosu.push_back(i);
        }
        // A few samples do not pay for gathering their part of the tree.
        const bool toplu = long(kosu.size()) >= kAzKosu;
        if (toplu) yerel.kur(p, agac, x0, y0, x1, y1);
        uint32_t onceki = ~0u;
        for (long k : kosu)
          onceki = dusurTek(p, agac, ornekler[size_t(k)].cl, toplu ? &yerel : nullptr, onceki);
      }
    });
  });
}

void YolDusurucu::calistir() {
  hazirlikDenetle();
  std::vector<Ornek> o = esitOrnekle();
  dusur(o, nullptr);
  noktalar_.clear();
  noktalar_.reserve(o.size());
  for (const Ornek& x : o) noktalar_.push_back(x.cl);
}

void AdaptifYolDusurucu::calistir() {
  hazirlikDenetle();
  std::vector<Ornek> o = esitOrnekle();
  dusur(o, nullptr);
  const double enAz = std::isfinite(minOrnekleme_) && minOrnekleme_ > 1e-6 ? minOrnekleme_ : 1e-6;
  const double tolerans = 0.1 * enAz;
  const auto& dogrular = yol_->dogrular();

  // Each pass drops the middle of every gap not yet settled and keeps it where the height bends;
  // a settled gap is never looked at again. Gaps halve, so the passes end.
  std::vector<uint8_t> bitti(o.size(), 0);  // gap i (to i+1) is settled
  std::vector<Ornek> orta, yeni;
  std::vector<uint8_t> yeniBitti, secili;
  for (int tur = 0; tur < 64; ++tur) {
    orta.assign(o.size(), Ornek{});
    secili.assign(o.size(), 0);
    bool herhangi = false;
    for (size_t i = 0; i + 1 < o.size(); ++i) {
      if (bitti[i]) continue;
      const Ornek& a = o[i];
      const Ornek& b = o[i + 1];
      const double ara = std::hypot(b.cl.konum.x - a.cl.konum.x, b.cl.konum.y - a.cl.konum.y);
      if (a.dogru != b.dogru || ara <= 2 * enAz) {
        bitti[i] = 1;
        continue;
      }
      const Dogru& d = dogrular[a.dogru];
      const double t = 0.5 * (a.t + b.t);
      orta[i] = {KesiciKonumu(d.p1.x + (d.p2.x - d.p1.x) * t, d.p1.y + (d.p2.y - d.p1.y) * t, minZ_), a.dogru,
                 t};
      secili[i] = 1;
      herhangi = true;
    }
    if (!herhangi) break;
    dusur(orta, &secili);
    yeni.clear();
    yeniBitti.clear();
    for (size_t i = 0; i < o.size(); ++i) {
      yeni.push_back(o[i]);
      if (!secili[i]) {
        yeniBitti.push_back(bitti[i]);
        continue;
      }
      const double beklenen = 0.5 * (o[i].cl.konum.z + o[i + 1].cl.konum.z);
      if (std::fabs(orta[i].cl.konum.z - beklenen) > tolerans) {
        yeniBitti.push_back(0);
        yeni.push_back(orta[i]);
        yeniBitti.push_back(0);
      } else {
        yeniBitti.push_back(1);
      }
    }
    o.swap(yeni);
    bitti.swap(yeniBitti);
  }
  noktalar_.clear();
  noktalar_.reserve(o.size());
  for (const Ornek& x : o) noktalar_.push_back(x.cl);
}

}  // namespace zerka::cam
