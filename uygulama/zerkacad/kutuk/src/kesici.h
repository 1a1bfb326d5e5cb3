#pragma once
// Cutter solid shared by every engine: the body of revolution with its tip at the origin of the
// placement, a flat bottom of radius rr = R - rc, a corner of radius rc (rc = R for a ball, 0 for a
// flat end) and a straight shank of radius R up to the length L. The same model runs in the
// compute shaders (shaders/kesici.glsl).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "zerka/cekirdek/is_dagitimi.h"
#include "zerka/cekirdek/paralel_takim.h"
#include "zerka/kutuk/kutuk_motoru.h"

namespace zerka::kutuk {

inline double bilesen(const Vec3<double>& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
inline void bilesenAta(Vec3<double>& v, int i, double d) { (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = d; }
inline bool sonlu(const Vec3<double>& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Kesici {
  Vec3<double> A{0, 0, 1};  // unit axis
  double R = 0, L = 0, rc = 0, rr = 0;
  uint32_t profil = 0;  // 0 flat, 1 ball, 2 torus
};

// False when the cutter has no diameter (it then cuts nothing).
inline bool kesiciHazirla(const TakimGeo& t, Kesici& k) {
  if (!(t.cap > 0) || !std::isfinite(t.cap)) return false;
  k.A = eksenBirim(t.eksen);
  k.R = t.cap * 0.5;
  k.L = std::isfinite(t.boy) ? std::max(0.0, t.boy) : 0.0;
  k.profil = t.tip == 1 ? 1u : (t.tip == 2 ? 2u : 0u);
  const double kr = std::isfinite(t.koseYaricapi) ? t.koseYaricapi : 0.0;
  k.rc = k.profil == 1 ? k.R : (k.profil == 2 ? std::clamp(kr, 0.0, k.R) : 0.0);
  k.rr = std::max(0.0, k.R - k.rc);
  return true;
}

// Signed distance (negative inside) of the point d given relative to the tip.
inline double kesiciMesafesi(const Kesici& k, const Vec3<double>& d) {
  const double h = d.nokta(k.A);
  const double r = std::sqrt(std::max(0.0, d.uzunlukKare() - h * h));
  const double tup = std::sqrt((r - k.rr) * (r - k.rr) + (h - k.rc) * (h - k.rc)) - k.rc;
  const double sutun = std::max(r - k.rr, -h);
  const double sap = std::max(r - k.R, k.rc - h);
  return std::max(std::min(tup, std::min(sutun, sap)), h - k.L);
}

inline bool kesiciIcinde(const Kesici& k, const Vec3<double>& d) {
  const double h = d.nokta(k.A);
  if (h < 0 || h > k.L) return false;
  const double r2 = std::max(0.0, d.uzunlukKare() - h * h);
  if (h >= k.rc) return r2 <= k.R * k.R;
  const double z = h - k.rc;
  const double rho = k.rr + std::sqrt(std::max(0.0, k.rc * k.rc - z * z));
  return r2 <= rho * rho;
}

namespace detay {

inline constexpr double kSonsuz = 1e300;

// t with h0 + t c in [h1, h2].
inline bool dilim(double h0, double c, double h1, double h2, double& lo, double& hi) {
  if (h1 > h2) return false;
  if (std::abs(c) < 1e-12) {
    lo = -kSonsuz;
    hi = kSonsuz;
    return h0 >= h1 && h0 <= h2;
  }
  const double t1 = (h1 - h0) / c, t2 = (h2 - h0) / c;
  lo = std::min(t1, t2);
  hi = std::max(t1, t2);
  return true;
}

// t with a t² + 2 b t + k <= rho².
inline bool ikinciDerece(double a, double b, double k, double rho2, double& lo, double& hi) {
  if (a < 1e-12) {
    lo = -kSonsuz;
    hi = kSonsuz;
    return k <= rho2;
  }
  const double disk = b * b - a * (k - rho2);
  if (disk < 0) return false;
  const double s = std::sqrt(disk);
  lo = (-b - s) / a;
  hi = (-b + s) / a;
  return true;
}

inline bool kesis(double& lo, double& hi, double a, double b) {
  lo = std::max(lo, a);
  hi = std::min(hi, b);
  return lo <= hi;
}

}  // namespace detay

// The interval of t where the line d0 + t e (relative to the tip; e a unit vector) lies inside
// the cutter. The solid is convex, so its pieces' intervals join into one.
inline bool kesiciAraligi(const Kesici& k, const Vec3<double>& d0, const Vec3<double>& e, double& lo, double& hi) {
  using namespace detay;
  const double h0 = d0.nokta(k.A), c = e.nokta(k.A);
  const Vec3<double> w0 = d0 - k.A * h0, w1 = e - k.A * c;
  const double a = w1.uzunlukKare(), b = w0.nokta(w1), kk = w0.uzunlukKare();
  lo = kSonsuz;
  hi = -kSonsuz;
  bool var = false;
  auto ekle = [&](double l, double h) {
    if (l > h) return;
    lo = std::min(lo, l);
    hi = std::max(hi, h);
    var = true;
  };
  double l1, h1, l2, h2;
  // Shank: r <= R for rc <= h <= L.
  if (dilim(h0, c, k.rc, k.L, l1, h1) && ikinciDerece(a, b, kk, k.R * k.R, l2, h2) && kesis(l1, h1, l2, h2))
    ekle(l1, h1);
  // Flat bottom column: r <= rr for 0 <= h <= L.
  if (k.rr > 0 && dilim(h0, c, 0.0, k.L, l1, h1) && ikinciDerece(a, b, kk, k.rr * k.rr, l2, h2) &&
      kesis(l1, h1, l2, h2))
    ekle(l1, h1);
  // Corner, 0 <= h <= min(rc, L).
  const double ust = std::min(k.rc, k.L);
  if (k.rc > 0 && dilim(h0, c, 0.0, ust, l1, h1)) {
    if (k.rr <= 1e-12) {
      // Sphere of radius rc centred rc above the tip.
      const Vec3<double> m = d0 - k.A * k.rc;
      const double me = m.nokta(e);
      const double disk = me * me - m.uzunlukKare() + k.rc * k.rc;
      if (disk >= 0) {
        const double s = std::sqrt(disk);
        if (kesis(l1, h1, -me - s, -me + s)) ekle(l1, h1);
      }
    } else if (std::abs(c) < 1e-12) {
      const double z = h0 - k.rc;
      const double rho = k.rr + std::sqrt(std::max(0.0, k.rc * k.rc - z * z));
      if (ikinciDerece(a, b, kk, rho * rho, l2, h2)) ekle(l2, h2);
    } else {
      // Torus corner: g(t) = r(t) - rho(h(t)) is convex on [l1, h1]; minimise it, then find the
      // two roots by bisection.
      auto g = [&](double t) {
        const double r = std::sqrt(std::max(0.0, a * t * t + 2 * b * t + kk));
        const double z = h0 + t * c - k.rc;
        return r - k.rr - std::sqrt(std::max(0.0, k.rc * k.rc - z * z));
      };
      double x0 = l1, x1 = h1;
      const double oran = 0.3819660112501051;
      double p = x0 + oran * (x1 - x0), q = x1 - oran * (x1 - x0);
      double gp = g(p), gq = g(q);
      for (int i = 0; i < 60 && x1 - x0 > 1e-9; ++i) {
        if (gp < gq) {
          x1 = q;
          q = p;
          gq = gp;
          p = x0 + oran * (x1 - x0);
          gp = g(p);
        } else {
          x0 = p;
          p = q;
          gp = gq;
          q = x1 - oran * (x1 - x0);
          gq = g(q);
        }
      }
      const double tm = 0.5 * (x0 + x1);
      if (g(tm) <= 0) {
        double sol = l1, sag = h1;
        if (g(l1) > 0) {
          double u = l1, w = tm;
          for (int i = 0; i < 50; ++i) {
            const double m = 0.5 * (u + w);
            (g(m) > 0 ? u : w) = m;
          }
          sol = w;
        }
        if (g(h1) > 0) {
          double u = tm, w = h1;
          for (int i = 0; i < 50; ++i) {
            const double m = 0.5 * (u + w);
            (g(m) > 0 ? w : u) = m;
          }
          sag = u;
        }
        ekle(sol, sag);
      }
    }
  }
  return var;
}

// A straight move cut by sampled placements a + (b - a)·k/n, k = 0..n (n = 0: one placement).
struct KesimHareketi {
  Vec3<double> a, b;
  uint32_t n = 0;
};

// Placements of a move: one when shorter than 0.01 mm, else every half resolution (at least
// 0.001 mm), at most 100000 steps (`kirpildi` is then set).
inline KesimHareketi hareketHazirla(const Vec3<double>& a, const Vec3<double>& b, double cozunurluk, bool& kirpildi) {
  KesimHareketi h{a, b, 0};
  const double len = (b - a).uzunluk();
  if (len < 0.01) {
    h.b = a;
    return h;
  }
  const double adim = std::max(0.001, cozunurluk * 0.5);
  const double n = std::ceil(len / adim);
  if (n > 100000.0) kirpildi = true;
  h.n = static_cast<uint32_t>(std::clamp(n, 1.0, 100000.0));
  return h;
}

// Index range [i0, i1] of the cell centres o + (i + 0.5)·d that lie in [lo, hi].
inline bool merkezAraligi(double lo, double hi, double o, double d, uint32_t n, uint32_t& i0, uint32_t& i1) {
  if (n == 0) return false;
  const double a = std::ceil((lo - o) / d - 0.5), b = std::floor((hi - o) / d - 0.5);
  if (b < 0 || a > static_cast<double>(n) - 1 || a > b) return false;
  i0 = static_cast<uint32_t>(std::max(a, 0.0));
  i1 = static_cast<uint32_t>(std::min(b, static_cast<double>(n) - 1));
  return i0 <= i1;
}

// Reach of the cutter's box across axis i, relative to the placement: [mn, mx].
inline void kesiciKapsami(const Kesici& k, int i, double& mn, double& mx) {
  const double ucu = k.L * bilesen(k.A, i);
  mn = std::min(0.0, ucu) - k.R;
  mx = std::max(0.0, ucu) + k.R;
}

// The hull of the cutter intervals of every placement of the move on one ray (axis `eksen`, cross
// coordinates u on axis ue and v on axis ve). The swept solid meets a line in one interval that
// holds them all.
inline bool hareketAraligi(const Kesici& k, const KesimHareketi& h, int eksen, int ue, int ve, double u, double v,
                           double& lo, double& hi) {
  const Vec3<double> D = h.b - h.a;
  double k0 = 0, k1 = h.n;
  // Placements whose box covers the ray: a + D·k/n + [mn, mx] holds the cross coordinate.
  for (int j = 0; j < 2; ++j) {
    const int ax = j == 0 ? ue : ve;
    const double x = j == 0 ? u : v;
    double mn, mx;
    kesiciKapsami(k, ax, mn, mx);
    const double a = bilesen(h.a, ax), d = h.n ? bilesen(D, ax) / h.n : 0.0;
    if (std::abs(d) < 1e-15) {
      if (x < a + mn || x > a + mx) return false;
    } else {
      const double t1 = (x - mx - a) / d, t2 = (x - mn - a) / d;
      k0 = std::max(k0, std::ceil(std::min(t1, t2) - 1e-9));
      k1 = std::min(k1, std::floor(std::max(t1, t2) + 1e-9));
    }
  }
  if (k0 > k1) return false;
  Vec3<double> e{}, o{};
  bilesenAta(e, eksen, 1.0);
  bilesenAta(o, ue, u);
  bilesenAta(o, ve, v);
  lo = detay::kSonsuz;
  hi = -detay::kSonsuz;
  bool var = false;
  for (uint32_t kk = static_cast<uint32_t>(k0); kk <= static_cast<uint32_t>(k1); ++kk) {
    const Vec3<double> p = h.n ? h.a + D * (static_cast<double>(kk) / h.n) : h.a;
    double l, t;
    // o lies at 0 on the ray's axis, so t is the ray coordinate itself.
    if (kesiciAraligi(k, o - p, e, l, t)) {
      lo = std::min(lo, l);
      hi = std::max(hi, t);
      var = true;
    }
  }
  return var;
}

// Cuts a move into every ray of a grid (fields eksen, uEkseni, vEkseni, nu, nv, uBaslangic,
// vBaslangic, du, dv) that it can reach; `kes`(ray, lo, hi) removes [lo, hi] from one ray and
// returns the removed length. Rows run in parallel; the total is summed row by row in order, so
// it does not depend on the number of threads. `satir` holds at least nv doubles.
// The rays of a grid that a move can reach: those whose centres lie in its box across the rays.
template <class Izgara>
bool hareketIsinAraligi(const Izgara& g, const Kesici& k, const KesimHareketi& h, uint32_t& iu0, uint32_t& iu1,
                        uint32_t& iv0, uint32_t& iv1) {
  if (g.nu == 0 || g.nv == 0) return false;
  double mn, mx;
  kesiciKapsami(k, g.uEkseni, mn, mx);
  const double ua = bilesen(h.a, g.uEkseni), ub = bilesen(h.b, g.uEkseni);
  if (!merkezAraligi(std::min(ua, ub) + mn, std::max(ua, ub) + mx, g.uBaslangic, g.du, g.nu, iu0, iu1)) return false;
  kesiciKapsami(k, g.vEkseni, mn, mx);
  const double va = bilesen(h.a, g.vEkseni), vb = bilesen(h.b, g.vEkseni);
  return merkezAraligi(std::min(va, vb) + mn, std::max(va, vb) + mx, g.vBaslangic, g.dv, g.nv, iv0, iv1);
}

template <class Izgara, class Kes>
double izgaraHareketKes(const Izgara& g, const Kesici& k, const KesimHareketi& h, std::vector<double>& satir, Kes&& kes) {
  uint32_t iu0, iu1, iv0, iv1;
  if (!hareketIsinAraligi(g, k, h, iu0, iu1, iv0, iv1)) return 0.0;
  const int64_t satirSayisi = static_cast<int64_t>(iv1) - iv0 + 1;
  // A thread team costs more than a small cut: only large cuts (about a millisecond of work) split.
  const bool paralel = satirSayisi * (static_cast<int64_t>(iu1) - iu0 + 1) * (h.n + 1) > 32768;
  auto satirKes = [&](int64_t s) {
    const uint32_t iv = iv0 + static_cast<uint32_t>(s);
    const double v = g.vBaslangic + (iv + 0.5) * g.dv;
    double toplam = 0;
    for (uint32_t iu = iu0; iu <= iu1; ++iu) {
      const double u = g.uBaslangic + (iu + 0.5) * g.du;
      double lo, hi;
      if (hareketAraligi(k, h, g.eksen, g.uEkseni, g.vEkseni, u, v, lo, hi))
        toplam += kes(static_cast<size_t>(iu) + static_cast<size_t>(iv) * g.nu, lo, hi);
    }
    satir[iv] = toplam;
  };
  // Large cuts on the team of threads that sleeps between them, two rows to a piece.
  if (paralel) {
    IsDagitimi is(satirSayisi, 2);
    takimda([&] { is.al(satirKes); });
  } else {
    for (int64_t s = 0; s < satirSayisi; ++s) satirKes(s);
  }
  double toplam = 0;
  for (uint32_t iv = iv0; iv <= iv1; ++iv) toplam += satir[iv];
  return toplam;
}

// Validation shared by every engine's kur: an error text, or null when the input is usable.
inline const char* kurDogrula(const SinirKutusu& s, double cozunurluk) {
  if (!s.gecerli() || !std::isfinite(s.min.x) || !std::isfinite(s.min.y) || !std::isfinite(s.min.z) ||
      !std::isfinite(s.maks.x) || !std::isfinite(s.maks.y) || !std::isfinite(s.maks.z))
    return kHataSinir;
  if (!(cozunurluk > 1e-9) || !std::isfinite(cozunurluk)) return kHataCozunurluk;
  return nullptr;
}

inline Vec3<double> ciftKesin(const Vec3<float>& v) { return {v.x, v.y, v.z}; }

// True when some edge of the box is 1e-9 mm or shorter: the stock then holds no material.
inline bool duzKutu(const SinirKutusu& s) {
  const Vec3<double> e = ciftKesin(s.maks) - ciftKesin(s.min);
  return e.x <= 1e-9 || e.y <= 1e-9 || e.z <= 1e-9;
}

// Cells along an edge: max(1, ceil(x / resolution)).
inline uint32_t hucreSayisi(double x, double cozunurluk) {
  return static_cast<uint32_t>(std::max(1.0, std::ceil(x / cozunurluk)));
}

}  // namespace zerka::kutuk
