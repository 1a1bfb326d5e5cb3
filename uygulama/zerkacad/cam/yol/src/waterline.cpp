#include "zerka/cam/yol/waterline.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "temas_geometrisi.h"
#include "ucgen_yakinligi.h"
#include "zerka/cekirdek/is_dagitimi.h"
#include "zerka/cekirdek/paralel_takim.h"

namespace zerka::cam {

struct AdaptifWaterline::Izgara {
  // What the heights were computed for.
  const UcgenYuzey* yuzey = nullptr;
  uint64_t surum = 0;
  Profil profil;
  double istenenAdim = 0;
  // Nodes (ox + i*adim, oy + j*adim), heights row by row; no surface under a node gives -1e300.
  double ox = 0, oy = 0, adim = 1;
  long nx = 0, ny = 0;
  std::vector<double> h;
  // Per node, the triangle (leaf order) that set its height; ~0u where nothing is under it.
  std::vector<uint32_t> kazanan;
  // Per cell (i, j), at j * (nx - 1) + i: a height the cutter's lowest point stays above over the
  // whole cell, proven by one triangle; -1e300 where none proves anything. A triangle's drop
  // height is concave where the cutter reaches it (the triangle and the cutter are convex), so
  // when it is above a height at the four corners it is above it inside.
  std::vector<double> alt;
  // Per triangle (leaf order), whether it is a sliver (see detay::seritMi).
  std::vector<uint8_t> serit;
  // Per triangle (leaf order), its XY box and top as in its record, side by side for the candidate
  // scans: a record is several cache lines, most of which a scan that passes the triangle over
  // never needs.
  struct Kutu {
    double minX, minY, maxX, maxY, maxZ;
  };
  std::vector<Kutu> kutu;
  // Per triangle (leaf order), what the test of whether a ball reaches it reads (only for a ball).
  std::vector<detay::UcgenYakinligi> yakinlik;
};

namespace {

using Nokta2 = Vec2<double>;
using Izgara = AdaptifWaterline::Izgara;

// Grids above this many nodes get a coarser spacing; the loops stay exact through the crossing
// search and the splitting.
constexpr long kAzamiDugum = 2l << 20;
// Crossings are bisected down to this length (mm).
constexpr double kSinirHassasiyeti = 1e-7;

// The loops of the threads of one parallel region (seviyeleriCalistir's: each thread runs whole
// levels, one after another), posted so that a thread with no level left takes pieces of them, one
// piece at a time. It takes from the loops of the costliest levels posted (by their estimates,
// those at least half as costly as the costliest), the one the fewest threads are on: the
// costliest levels are the ones the job waits for at its end, and those of about the same cost
// share the helpers instead of the first loop posted taking them all while another waits. A
// cheaper level still running gets its helpers once those have none left. A thread waiting for its
// own loop's end takes only that loop's pieces, never another whole level, so no level waits long
// for its own loop. Threads with nothing to take, and a thread waiting for its loop's last pieces,
// spin for longer than most pieces and the serial parts between two loops take (a wake-up from
// sleep takes tens of microseconds on a virtual machine, at times far more), giving their cores up
// now and then to a sibling that was pre-empted, then sleep until a loop is posted or the levels
// are done, so that beside other programs their cores go idle.
class YardimPanosu {
 public:
  explicit YardimPanosu(int isler) : yuvalar_(size_t(std::max(isler, 1))) {}

  // The estimated cost of the level this thread starts.
  void seviyeBasladi(long maliyet) {
    const size_t t = size_t(takimNo());
    if (t < yuvalar_.size()) yuvalar_[t].maliyet.store(maliyet, std::memory_order_relaxed);
  }

  // f(0..n-1), in pieces of `parca`, by this thread and any with nothing else to do; returns when
  // all are done. f(k) writes only what belongs to k, so the result does not depend on the split.
  template <class F>
  void her(long n, long parca, F&& f) {
    const size_t t = size_t(takimNo());
    if (n <= parca || parcada || t >= yuvalar_.size() || takimBoyu() == 1) {
      for (long k = 0; k < n; ++k) f(k);
      return;
    }
    Dongu d;
    d.cagir = [](void* g, long k) { (*static_cast<std::remove_reference_t<F>*>(g))(k); };
    d.f = &f;
    d.n = n;
    d.parca = parca;
    Yuva& y = yuvalar_[t];
    y.dongu.store(&d);
    isaret_.fetch_add(1);
    isaret_.notify_all();
    while (d.parcaAl()) {
    }
    y.dongu.store(nullptr);
    uyanikBekle(d.bitti, 0, kUyanik);
    // A thread that found the loop posted may still be looking at it.
    for (int k; (k = y.bakan.load()) != 0;) uyanikBekle(y.bakan, k, kUyanik);
  }

  // For a thread with no level left: takes pieces of the posted loops until kapat().
  void yardimEt() {
    for (;;) {
      const int isaret = isaret_.load(std::memory_order_acquire);
      if (parcaAl()) continue;
      if (kapali_.load(std::memory_order_acquire)) return;
      uyanikBekle(isaret_, isaret, kUyanik);
    }
  }

  // Every level is done: the threads in yardimEt return.
  void kapat() {
    kapali_.store(1, std::memory_order_release);
    isaret_.fetch_add(1);
    isaret_.notify_all();
  }

 private:
  // Longer than most pieces and the serial parts between two loops take.
  static constexpr std::chrono::microseconds kUyanik{300};

  struct Dongu {
    void (*cagir)(void*, long) = nullptr;
    void* f = nullptr;
    long n = 0, parca = 1;
    std::atomic<long> siradaki{0}, biten{0};
    std::atomic<int> bitti{0};
    // Runs the next piece; false when none is left.
    bool parcaAl() {
      const long b = siradaki.fetch_add(parca, std::memory_order_relaxed);
      if (b >= n) return false;
      const long e = std::min(n, b + parca);
      parcada = true;
      for (long k = b; k < e; ++k) cagir(f, k);
      parcada = false;
      if (biten.fetch_add(e - b, std::memory_order_acq_rel) + (e - b) == n) {
        bitti.store(1, std::memory_order_release);
        bitti.notify_all();
      }
      return true;
    }
  };
  // A thread's posted loop, how many threads are looking at it, and the estimated cost of its
  // level.
  struct alignas(64) Yuva {
    std::atomic<Dongu*> dongu{nullptr};
    std::atomic<int> bakan{0};
    std::atomic<long> maliyet{0};
  };

  // Runs one piece of a posted loop (see the class); false when none has a piece left. A loop
  // found with no piece left is taken off the board, so that it is not looked at again while its
  // last pieces run.
  bool parcaAl() {
    for (;;) {
      long ust = -1;  // the costliest level with a loop posted
      for (Yuva& y : yuvalar_)
        if (y.dongu.load(std::memory_order_relaxed))
          ust = std::max(ust, y.maliyet.load(std::memory_order_relaxed));
      Yuva* en = nullptr;
      long enMaliyet = 0;
      int enBakan = 0;
      for (Yuva& y : yuvalar_) {
        if (!y.dongu.load(std::memory_order_relaxed)) continue;
        const long m = y.maliyet.load(std::memory_order_relaxed);
        const int b = y.bakan.load(std::memory_order_relaxed);
        if (2 * m < ust) continue;
        if (!en || b < enBakan || (b == enBakan && m > enMaliyet)) {
          en = &y;
          enMaliyet = m;
          enBakan = b;
        }
      }
      if (ust < 0) return false;
      if (!en) continue;  // the loops changed between the two looks
      en->bakan.fetch_add(1);
      bool aldi = false;
      if (Dongu* d = en->dongu.load()) {
        aldi = d->parcaAl();
        if (!aldi) en->dongu.compare_exchange_strong(d, nullptr);
      }
      if (en->bakan.fetch_sub(1) == 1) en->bakan.notify_all();
      if (aldi) return true;
    }
  }

  // Whether this thread is running a piece of a loop: a loop inside it runs on this thread.
  static inline thread_local bool parcada = false;
  std::vector<Yuva> yuvalar_;
  std::atomic<int> isaret_{0}, kapali_{0};
};

// The board of the region this thread works in, if any.
thread_local YardimPanosu* etkinPano = nullptr;

// Runs f(0..n-1) over all cores, in pieces of at least `parca`: through the board of the region
// this thread works in, else on the team of its own. f(k) writes only what belongs to k, so the
// result does not depend on how the loop is split.
template <class F>
void paralelHer(long n, long parca, F&& f) {
  if (etkinPano) {
    etkinPano->her(n, parca, f);
    return;
  }
  IsDagitimi is(n, parca);
  takimda([&] { is.al(f); });
}

bool ayniProfil(const Profil& a, const Profil& b) {
  if (a.sayi != b.sayi || a.R != b.R || a.pay != b.pay) return false;
  for (int i = 0; i < a.sayi; ++i) {
    const ProfilParcasi& x = a.parca[i];
    const ProfilParcasi& y = b.parca[i];
    if (x.r0 != y.r0 || x.r1 != y.r1 || x.h0 != y.h0 || x.egim != y.egim || x.mr != y.mr || x.mh != y.mh ||
        x.rho != y.rho)
      return false;
  }
  return true;
}

// Squared distance from q to triangle u, never above the true one but for rounding: the nearest
// of its edges, or of its plane where q lies over the triangle (judged with a little slack, as the
// plane is never further than the triangle). A triangle with no area is its edges.
double ucgeneUzaklikKareSaglam(const Vec3<double>& q, const detay::UcgenKaydi& u) {
  double enAz = INFINITY;
  for (int k = 0; k < 3; ++k) {
    const Vec3<double>& a = u.p[k];
    const Vec3<double> e = u.p[k == 2 ? 0 : k + 1] - a, aq = q - a;
    const double ee = e.uzunlukKare();
    const double t = ee > 0 ? std::clamp(aq.nokta(e) / ee, 0.0, 1.0) : 0.0;
    enAz = std::fmin(enAz, (aq - e * t).uzunlukKare());
  }
  const Vec3<double> n = (u.p[1] - u.p[0]).capraz(u.p[2] - u.p[0]);
  const double nn = n.uzunlukKare();
  if (!(nn > 0)) return enAz;
  for (int k = 0; k < 3; ++k) {
    const Vec3<double>& a = u.p[k];
    if (!((u.p[k == 2 ? 0 : k + 1] - a).capraz(q - a).nokta(n) >= -1e-6 * nn)) return enAz;
  }
  const double h = (q - u.p[0]).nokta(n);
  return std::fmin(enAz, h * h / nn);
}

// The square of the distance between the segments [p1, q1] and [p2, q2].
double parcalarArasiUzaklikKare(const Vec3<double>& p1, const Vec3<double>& q1, const Vec3<double>& p2,
                                const Vec3<double>& q2) {
  const Vec3<double> d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const double a = d1.nokta(d1), e = d2.nokta(d2), f = d2.nokta(r);
  const auto kirp = [](double v) { return v < 0 ? 0.0 : v > 1 ? 1.0 : v; };
  double s = 0, t = 0;
  if (a > 0 && e > 0) {
    const double b = d1.nokta(d2), c = d1.nokta(r), payda = a * e - b * b;
    s = payda > 0 ? kirp((b * f - c * e) / payda) : 0.0;
    t = (b * s + f) / e;
    if (t < 0) {
      t = 0;
      s = kirp(-c / a);
    } else if (t > 1) {
      t = 1;
      s = kirp((b - c) / a);
    }
  } else if (a > 0) {
    s = kirp(-d1.nokta(r) / a);
  } else if (e > 0) {
    t = kirp(f / e);
  }
  return (p1 + d1 * s - (p2 + d2 * t)).uzunlukKare();
}

// Chords up to this many cutter radii long share one candidate collection along their length: a
// point's candidates reach the radius around it, so the chord's are not many more.
constexpr double kKisaKiris = 0.25;

// Cells are split 2^k x 2^k where the grid alone could miss a free gap; k is kept below this.
constexpr int kAzamiKuvvet = 5;

// Concatenates, in order, what f(r, out) collects for r = 0..n-1, the rows collected in parallel.
template <class F>
std::vector<long> satirlardanTopla(long n, F&& f) {
  std::vector<std::vector<long>> satir(size_t(n > 0 ? n : 0));
  paralelHer(n, 4, [&](long r) { f(r, satir[size_t(r)]); });
  size_t toplam = 0;
  for (const auto& s : satir) toplam += s.size();
  std::vector<long> sonuc;
  sonuc.reserve(toplam);
  for (const auto& s : satir) sonuc.insert(sonuc.end(), s.begin(), s.end());
  return sonuc;
}

// How a loop through a, b, c turns at b: 0 straight on, 1 left, -1 right, 2 by more than about
// 10 degrees (or where a gap is empty).
int donus(Nokta2 a, Nokta2 b, Nokta2 c) {
  const Nokta2 u = b - a, v = c - b;
  const double uv = u.x * v.x + u.y * v.y, uu = u.uzunlukKare(), vv = v.uzunlukKare();
  if (!(uv > 0 && uv * uv > 0.97 * uu * vv)) return 2;
  const double x = u.x * v.y - u.y * v.x;
  return x > 0 ? 1 : x < 0 ? -1 : 0;
}

// How sharply a loop through a, b, c bends at b: the angle it turns there over the mean of the two
// gaps' lengths (a circle's curvature, where the points lie on one).
double donusEgriligi(Nokta2 a, Nokta2 b, Nokta2 c) {
  const Nokta2 u = b - a, v = c - b;
  return std::atan2(std::fabs(u.x * v.y - u.y * v.x), u.x * v.x + u.y * v.y) /
         (0.5 * (u.uzunluk() + v.uzunluk()));
}

struct Seviye {
  const Izgara& g;
  const Profil& p;
  const detay::UcgenAgaci& agac;
  double z;
  double minOrnekleme;
  int kuvvet;  // a refined cell is sampled on 2^kuvvet x 2^kuvvet fine cells

  long bolum() const { return 1l << kuvvet; }
  double esik() const { return z - p.pay; }

  // Whether triangle u lifts the cutter at (x, y) above the level, tested as the walk tests it
  // (after a cheaper test that passes over a triangle a ball cannot reach).
  struct Menzil;
  bool kaldirir(uint32_t i, double x, double y, const Menzil& k) const {
    if (kureyeDegmez(k, i)) return false;
    detay::Arama a{x, y, esik(), {}};
    detay::ucgenTemasi(p, a, agac.ucgenler[i], true);
    return a.enIyi > esik();
  }
  // The triangles that could lift the cutter above the level somewhere in a rectangle, for an
  // outline that never falls as r grows. Then the walk's answer to "does anything lift it" is
  // whether any triangle does, taken in any order: a triangle that lifts it has every node above it
  // promising at least as much, so the walk reaches it unless it stopped at another lift first.
  // A triangle (or node) is left out where its bound from the rectangle's nearest point does not
  // rise above the level; from any point of the rectangle that bound is no higher.
  struct Adaylar {
    std::vector<uint32_t> ucgen;
    double minX = 1, minY = 1, maxX = 0, maxY = 0;
    bool kapsar(double x, double y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
  };
  static Adaylar& adaylar() {
    thread_local Adaylar a;
    return a;
  }
  // A refined cell's candidates over each of up to 4 x 4 parts of it, narrowed when first asked.
  struct ParcaAdaylari {
    Adaylar parca[16];
    bool hazir[16];
  };
  static ParcaAdaylari& parcaAdaylari() {
    thread_local ParcaAdaylari a;
    return a;
  }
  // A rectangle and the level's terms for asking, box after box, whether a box up to some height
  // can lift the cutter above the level from somewhere in the rectangle (see ulasir).
  struct Bolge {
    double minX, minY, maxX, maxY;
    double esik, R2, merkezZ, genisR2;
  };
  Bolge bolge(double minX, double minY, double maxX, double maxY) const {
    return {minX, minY, maxX, maxY, esik(), p.R * p.R, esik() + p.R, p.R * p.R * (1 + 1e-6)};
  }
  Bolge bolge(const Adaylar& ad) const { return bolge(ad.minX, ad.minY, ad.maxX, ad.maxY); }
  // Whether a box up to height tepe can lift the cutter above the level from the rectangle of `b`.
  [[gnu::always_inline]] bool ulasir(const Bolge& b, double minX, double minY, double maxX, double maxY,
                                     double tepe) const {
    if (!(tepe > b.esik)) return false;
    const double dx = detay::enBuyuk(detay::enBuyuk(minX - b.maxX, b.minX - maxX), 0.0);
    const double dy = detay::enBuyuk(detay::enBuyuk(minY - b.maxY, b.minY - maxY), 0.0);
    const double d2 = dx * dx + dy * dy;
    if (d2 > b.R2) return false;
    if (d2 == 0) return true;
    if (p.kure) {
      // On a ball, whether the box's top is within the radius of the ball's centre over the nearest
      // point, without roots and a little generous: a few more candidates never change an answer.
      const double dz = b.merkezZ - tepe;
      return dz < 0 || d2 + dz * dz < b.genisR2;
    }
    const double d = std::sqrt(d2);
    return tepe - detay::parcaYuksekligi(p.parca[detay::parcaBul(p, d)], d) > b.esik;
  }
  [[gnu::always_inline]] bool ulasir(const Bolge& b, const Izgara::Kutu& k) const {
    return ulasir(b, k.minX, k.minY, k.maxX, k.maxY, k.maxZ);
  }
  // On a ball, for the cutter standing anywhere within `yari` of (x, y) at the level: the centre of
  // the ball over (x, y) and the square of the reach (the radius, `yari` and a margin). None but on
  // a ball.
  struct Menzil {
    Vec3<double> merkez;
    double kare;
    bool var;
  };
  Menzil menzil(double x, double y, double yari) const {
    if (!p.kure) return {{}, 0, false};
    const double mz = esik() + p.R;
    const double r =
        p.R + yari +
        1e-6 * (1 + p.R + detay::enBuyuk(std::fabs(mz), detay::enBuyuk(std::fabs(x), std::fabs(y))));
    return {{x, y, mz}, r * r, true};
  }
  // From anywhere in the rectangle of `ad`.
  Menzil menzil(const Adaylar& ad) const {
    const double yx = 0.5 * (ad.maxX - ad.minX), yy = 0.5 * (ad.maxY - ad.minY);
    return menzil(ad.minX + yx, ad.minY + yy, std::sqrt(yx * yx + yy * yy));
  }
  // Whether triangle u keeps clear of the cutter standing anywhere the reach was taken for. Where u
  // is nowhere above the ball's centre, the cutter cuts it only where u reaches into the ball, and
  // each of those balls is within `yari` of the one over (x, y); so u further than the radius and
  // `yari` from that one's centre is missed from everywhere there. Then it is at least the margin
  // below the cutter, far more than the exact test's rounding, so that test would not find it
  // lifting either.
  bool kureyeDegmez(const Menzil& k, uint32_t i) const {
    return k.var && g.yakinlik[i].maxZ <= k.merkez.z && ucgendenUzak(k.merkez, i, k.kare);
  }
  // Whether q lies further than sqrt(kare) from triangle i (a sliver by the robust search).
  bool ucgendenUzak(const Vec3<double>& q, uint32_t i, double kare) const {
    return g.serit[i] ? ucgeneUzaklikKareSaglam(q, agac.ucgenler[i]) > kare
                      : detay::yakinlikDisinda(q, g.yakinlik[i], kare);
  }
  static void bolgeAyarla(Adaylar& ad, Nokta2 a, Nokta2 b) {
    const double pay = 1e-9 * (1 + std::fmax(std::fmax(std::fabs(a.x), std::fabs(b.x)),
                                             std::fmax(std::fabs(a.y), std::fabs(b.y))));
    ad.minX = std::fmin(a.x, b.x) - pay;
    ad.minY = std::fmin(a.y, b.y) - pay;
    ad.maxX = std::fmax(a.x, b.x) + pay;
    ad.maxY = std::fmax(a.y, b.y) + pay;
  }
  void adaylariTopla(Adaylar& ad, Nokta2 a, Nokta2 b) const {
    ad.ucgen.clear();
    bolgeAyarla(ad, a, b);
    if (!(ad.minX <= ad.maxX && ad.minY <= ad.maxY) || agac.dugumler.empty()) {
      ad.minX = ad.minY = 1;  // nothing covered: every query walks the tree
      ad.maxX = ad.maxY = 0;
      return;
    }
    const Menzil km = menzil(ad);
    const Bolge bl = bolge(ad);
    const detay::AgacDugumu* dugumler = agac.dugumler.data();
    const Izgara::Kutu* kutu = g.kutu.data();
    // The tree is split at medians, so it is at most 32 levels deep, and the walk, depth first,
    // keeps at most one node waiting per level.
    uint32_t yigin[128];
    int n = 0;
    yigin[n++] = 0;
    while (n > 0) {
      const uint32_t k = yigin[--n];
      const detay::AgacDugumu& d = dugumler[k];
      if (!ulasir(bl, d.minX, d.minY, d.maxX, d.maxY, d.maxZ)) continue;
      if (d.sayi == 0) {
        yigin[n++] = d.ilk;
        yigin[n++] = k + 1;
        continue;
      }
      for (uint32_t i = d.ilk; i < d.ilk + d.sayi; ++i)
        if (ulasir(bl, kutu[i]) && !kureyeDegmez(km, i)) ad.ucgen.push_back(i);
    }
  }
  // Sets `alt` to the candidates of `ust` within reach of the part of ust's rectangle in the box of
  // a and b.
  void adaylariDaralt(Adaylar& alt, const Adaylar& ust, Nokta2 a, Nokta2 b) const {
    bolgeAyarla(alt, a, b);
    alt.minX = std::fmax(alt.minX, ust.minX);
    alt.minY = std::fmax(alt.minY, ust.minY);
    alt.maxX = std::fmin(alt.maxX, ust.maxX);
    alt.maxY = std::fmin(alt.maxY, ust.maxY);
    alt.ucgen.clear();
    const Menzil km = menzil(alt);
    const Bolge bl = bolge(alt);
    for (uint32_t i : ust.ucgen)
      if (ulasir(bl, g.kutu[i]) && !kureyeDegmez(km, i)) alt.ucgen.push_back(i);
  }
  // The candidates for points within `pay` of the chord from a to b.
  void kirisAdaylari(Adaylar& ad, Nokta2 a, Nokta2 b, double pay) const {
    adaylariTopla(ad, Nokta2{std::fmin(a.x, b.x) - pay, std::fmin(a.y, b.y) - pay},
                  Nokta2{std::fmax(a.x, b.x) + pay, std::fmax(a.y, b.y) + pay});
  }
  // Narrows the rectangle to the part of [a, b] inside it and drops the triangles out of reach of it.
  void adaylariSuz(Adaylar& ad, Nokta2 a, Nokta2 b) const {
    Adaylar yeni;
    bolgeAyarla(yeni, a, b);
    ad.minX = std::fmax(ad.minX, yeni.minX);
    ad.minY = std::fmax(ad.minY, yeni.minY);
    ad.maxX = std::fmin(ad.maxX, yeni.maxX);
    ad.maxY = std::fmin(ad.maxY, yeni.maxY);
    size_t n = 0;
    const Menzil km = menzil(ad);
    const Bolge bl = bolge(ad);
    for (uint32_t i : ad.ucgen)
      if (ulasir(bl, g.kutu[i]) && !kureyeDegmez(km, i)) ad.ucgen[n++] = i;
    ad.ucgen.resize(n);
  }
  // dolu over the candidates where they cover the point; the triangle that lifts the cutter goes to
  // the front, as it likely lifts it at the next point too.
  bool doluAday(double x, double y, Adaylar& ad) const {
    if (!ad.kapsar(x, y)) return dolu(x, y);
    const Menzil km = menzil(x, y, 0);
    for (size_t k = 0; k < ad.ucgen.size(); ++k)
      if (kaldirir(ad.ucgen[k], x, y, km)) {
        std::swap(ad.ucgen[0], ad.ucgen[k]);
        return true;
      }
    return false;
  }
  // The cutter standing at (x, y) with its reference point at z would cut into the surface. With
  // `yerel`, the walk goes over that part of the tree where it holds the point.
  bool dolu(double x, double y, const detay::YerelAgac* yerel = nullptr) const {
    detay::Arama a{x, y, esik(), {}};
    detay::yereldeDusur(p, agac, yerel, a, true);
    return a.enIyi > esik();
  }
  // Each thread's local tree for a run of queries close together.
  static detay::YerelAgac& yerelAgac() {
    thread_local detay::YerelAgac y;
    return y;
  }
  // Prepares the thread's local tree for queries in the box of a and b; nullptr where a few queries
  // would not pay for it.
  const detay::YerelAgac* yereliKur(Nokta2 a, Nokta2 b, int sorgu) const {
    if (sorgu < 6) return nullptr;
    detay::YerelAgac& y = yerelAgac();
    y.kur(p, agac, std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y));
    return &y;
  }
  bool dugumDolu(long i, long j) const { return g.h[size_t(j * g.nx + i)] > z; }
  Nokta2 dugum(long i, long j) const { return {g.ox + double(i) * g.adim, g.oy + double(j) * g.adim}; }

  // Coordinates of the fine lines, computed as the crossing search computes points along a grid
  // edge, so that a fine node on a grid edge is the very point the search tries there.
  double ince(double o, long I) const {
    const long i = I >> kuvvet;
    const double a = o + double(i) * g.adim, b = o + double(i + 1) * g.adim;
    return a + (b - a) * (double(I & (bolum() - 1)) / double(bolum()));
  }
  Nokta2 inceDugum(long I, long J) const { return {ince(g.ox, I), ince(g.oy, J)}; }

  static int bolmeSayisi(double uzunluk) {
    const double n = std::ceil(std::log2(uzunluk / kSinirHassasiyeti));
    return n > 1 ? (n < 60 ? int(n) : 60) : 1;
  }

  // A crossing search: the boundary lies between a + (b - a) * lo (state da) and a + (b - a) * hi
  // (the other state); `kalan` halvings are left.
  struct Aralik {
    Nokta2 a, b;
    double lo, hi;
    int kalan;
    bool da;
    Nokta2 orta() const { return a + (b - a) * (0.5 * (lo + hi)); }
  };
  void daralt(Aralik& r, int adim) const {
    const int sorgu = std::min(adim, r.kalan);
    if (p.monoton && sorgu >= 2) {
      // Over the triangles that can lift the cutter somewhere in what is left of the search,
      // thinned as it narrows.
      Adaylar& ad = adaylar();
      adaylariTopla(ad, r.a + (r.b - r.a) * r.lo, r.a + (r.b - r.a) * r.hi);
      for (int k = 0; adim > 0 && r.kalan > 0; --adim, --r.kalan, ++k) {
        if (k > 0 && k % 4 == 0) adaylariSuz(ad, r.a + (r.b - r.a) * r.lo, r.a + (r.b - r.a) * r.hi);
        const double t = 0.5 * (r.lo + r.hi);
        const Nokta2 m = r.a + (r.b - r.a) * t;
        if (doluAday(m.x, m.y, ad) == r.da)
          r.lo = t;
        else
          r.hi = t;
      }
      return;
    }
    const detay::YerelAgac* yerel = yereliKur(r.a, r.b, sorgu);
    for (; adim > 0 && r.kalan > 0; --adim, --r.kalan) {
      const double t = 0.5 * (r.lo + r.hi);
      const Nokta2 m = r.a + (r.b - r.a) * t;
      if (dolu(m.x, m.y, yerel) == r.da)
        r.lo = t;
      else
        r.hi = t;
    }
  }

  // The boundary between a + (b - a) * lo (state da) and a + (b - a) * hi (the other state), after
  // n halvings; `doluTaraf` receives the last point tried on the material side.
  Nokta2 sinir(Nokta2 a, bool da, Nokta2 b, double lo, double hi, int n, Nokta2* doluTaraf = nullptr) const {
    Aralik r{a, b, lo, hi, n, da};
    daralt(r, n);
    if (doluTaraf) *doluTaraf = a + (b - a) * (da ? r.lo : r.hi);
    return r.orta();
  }
  Nokta2 sinir(Nokta2 a, bool da, Nokta2 b) const {
    return sinir(a, da, b, 0, 1, bolmeSayisi((b - a).uzunluk()));
  }

  // Points of the true boundary between a and b (material on the left), not a and b themselves:
  // the gap is split where the boundary lies further than half the tolerance from its middle,
  // measured along its normal (no nearer than the boundary itself), so that the chords keep within
  // the tolerance of it. The boundary is looked for outwards from the middle in steps of half the
  // minimum sampling, so that a free strip that wide at a slot's mouth is not stepped over. A gap
  // whose middle passes is then checked along its length (kirisSapar): past a sharp corner or
  // across an S-bend of the boundary its middle says nothing of the rest.
  // `donerA`, `donerB`: how the loop turns at a and b (see donus; 2 where not known); `egrilik`: how
  // sharply it bends about the gap, told from those turns (see donusEgriligi).
  void incelt(Nokta2 a, Nokta2 b, int donerA, int donerB, double egrilik, int derinlik,
              std::vector<Nokta2>& cikti) const {
    const Nokta2 ab = b - a;
    const double L = ab.uzunluk();
    const double yakin = 0.05 * minOrnekleme;    // half the tolerance
    if (!(L > yakin) || derinlik >= 24) return;  // a chord that short is within a quarter of it
    const Nokta2 m = (a + b) * 0.5;
    // The first two queries lie within `yakin` of the middle, the steps on the normal within the
    // chord's length: each over the triangles within reach of where they lie.
    Adaylar* ad = p.monoton ? &adaylar() : nullptr;
    bool boyunca = false;  // `ad` holds the candidates within 2 * yakin of the chord
    if (ad) {
      // A chord short against the cutter has about the same candidates all along: collected once
      // for it and the points near it that kirisSapar asks about too. Not where the loop bends so
      // that the boundary likely lies further than `yakin` off the middle: such a chord is mostly
      // split there, and kirisSapar collects along it itself where it is not.
      if (L <= kKisaKiris * p.R && boyuncaDenetlenir(L, donerA, donerB) && !(egrilik * L * L > 8 * yakin)) {
        kirisAdaylari(*ad, a, b, 2 * yakin);
        boyunca = true;
      } else {
        adaylariTopla(*ad, m - Nokta2{yakin, yakin}, m + Nokta2{yakin, yakin});
      }
    }
    auto doluMu = [&](Nokta2 q) { return ad ? doluAday(q.x, q.y, *ad) : dolu(q.x, q.y); };
    const bool dm = doluMu(m);
    // Towards the other state: off the material to the right, off the free region to the left.
    const Nokta2 yon = dm ? Nokta2{ab.y / L, -ab.x / L} : Nokta2{-ab.y / L, ab.x / L};
    Nokta2 s;
    bool bol = false;
    if (doluMu(m + yon * yakin) != dm) {
      if (!(boyunca && tekUcgenSinirlar(a, b, dm, yon, *ad))) bol = kirisSapar(a, b, true, donerA, donerB, s);
    } else {
      const double adim = 0.5 * minOrnekleme;
      if (ad) adaylariTopla(*ad, m + yon * yakin, m + yon * L);
      for (double t0 = yakin;;) {
        if (t0 >= L) {  // nothing along the normal within the chord's length: look all round
          bol = kirisSapar(a, b, false, donerA, donerB, s);
          break;
        }
        const double t1 = std::fmin(t0 + adim, L);
        const Nokta2 q = m + yon * t1;
        if (doluMu(q) != dm) {
          s = sinir(m + yon * t0, dm, q);
          bol = true;
          break;
        }
        t0 = t1;
      }
    }
    if (!bol) return;
    // The loop turns at s as from a through s to b, told as at the loop's own points.
    const int donerS = donus(a, s, b);
    incelt(a, s, donerA, donerS, egrilik, derinlik + 1, cikti);
    cikti.push_back(s);
    incelt(s, b, donerS, donerB, egrilik, derinlik + 1, cikti);
  }

  // Whether the chord from a to b keeps within the tolerance of the boundary all along, known
  // from its middle alone: `ad` holds the candidates within 2 * yakin of the chord, the middle is
  // in material (the first of `ad` lifts the cutter there) and the free region lies within `yakin`
  // of it along `yon`. So it is where that first triangle t is the only one that can lift the
  // cutter within 2 * yakin of the chord (each other one lies wholly below the ball's centre and
  // further than the radius, 2 * yakin and a margin from the segment the centre runs along). There
  // the material is the set S where t lifts the cutter, convex as the cutter and t are. a and b lie
  // on its edge (to the crossing search's precision, far inside the room 0.9 leaves below), so the
  // chord lies in S, and how far S reaches past the chord along `yon` is a concave function along
  // it, at least 0 at the ends: at most twice its value at the middle, which is below 0.9 * yakin
  // (the point there is free, tested here). So the boundary lies within 1.8 * yakin, under the
  // tolerance, of every point of the chord, inside the reach where t alone decides. A sharp corner
  // or an S-bend needs two triangles, so it never passes.
  bool tekUcgenSinirlar(Nokta2 a, Nokta2 b, bool dm, Nokta2 yon, const Adaylar& ad) const {
    // Among more than a few candidates another one nearly always reaches the chord too (on a fine
    // mesh the contact runs over several triangles): not tried there.
    if (!p.kure || !dm || ad.ucgen.empty() || ad.ucgen.size() > 4) return false;
    const double mz = esik() + p.R, pay = 0.1 * minOrnekleme;
    const double enUzak =
        std::fmax(std::fmax(std::fabs(a.x), std::fabs(a.y)), std::fmax(std::fabs(b.x), std::fabs(b.y)));
    const double r = p.R + pay + 1e-6 * (1 + p.R + std::fmax(std::fabs(mz), enUzak));
    const Vec3<double> ua{a.x, a.y, mz}, ub{b.x, b.y, mz};
    const uint32_t t = ad.ucgen[0];
    for (size_t k = 1; k < ad.ucgen.size(); ++k) {
      const uint32_t i = ad.ucgen[k];
      if (!(g.yakinlik[i].maxZ < mz) || !parcaUcgendenUzak(ua, ub, i, r)) return false;
    }
    const Nokta2 q = (a + b) * 0.5 + yon * (0.045 * minOrnekleme);
    return !kaldirir(t, q.x, q.y, menzil(q.x, q.y, 0));
  }

  // Unit directions for looking all round a point: the first is `n`, then the others in pairs of
  // growing angle from it, 16 in all.
  static void yonler(Nokta2 n, Nokta2 (&y)[16]) {
    static const auto donme = [] {
      std::array<Nokta2, 16> d;
      for (int k = 0; k < 16; ++k) {
        const double aci = (k % 2 ? 1 : -1) * double((k + 1) / 2) * (std::numbers::pi / 8);
        d[size_t(k)] = {std::cos(aci), std::sin(aci)};
      }
      return d;
    }();
    for (int k = 0; k < 16; ++k) {
      const Nokta2 d = donme[size_t(k)];
      y[k] = {n.x * d.x - n.y * d.y, n.x * d.y + n.y * d.x};
    }
  }

  // Whether kirisSapar checks a chord of length L at points along it (not only at its middle and
  // near its ends).
  bool boyuncaDenetlenir(double L, int donerA, int donerB) const {
    return L > 4 * minOrnekleme || donerA == 2 || donerB == 2 || donerA * donerB < 0;
  }

  // Whether the segment [a, b] keeps further than r from triangle i, for a segment that does not
  // pass through the triangle's inside: then the nearest points lie on an end of the segment or on
  // an edge of the triangle.
  bool parcaUcgendenUzak(const Vec3<double>& a, const Vec3<double>& b, uint32_t i, double r) const {
    const double r2 = r * r;
    const detay::UcgenKaydi& u = agac.ucgenler[i];
    if (!ucgendenUzak(a, i, r2) || !ucgendenUzak(b, i, r2)) return false;
    for (int k = 0; k < 3; ++k)
      if (!(parcalarArasiUzaklikKare(a, b, u.p[k], u.p[k == 2 ? 0 : k + 1]) > r2)) return false;
    return true;
  }

  // Whether the chord from a to b strays further than the tolerance from the boundary somewhere;
  // then `s` receives a boundary point near where it does. The chord is checked at its middle and
  // at points at most the minimum sampling apart (not within the tolerance of an end, which lies on
  // the boundary): each must have a point of the other state within half the tolerance, in any of
  // 16 directions, the normal first. A point further off splits the chord at the nearest boundary
  // point found from it. `ortaTamam`: the middle is known to pass.
  bool kirisSapar(Nokta2 a, Nokta2 b, bool ortaTamam, int donerA, int donerB, Nokta2& s) const {
    const Nokta2 ab = b - a;
    const double L = ab.uzunluk();
    const double tolerans = 0.1 * minOrnekleme, yakin = 0.5 * tolerans;
    if (!(L > 2 * tolerans)) return false;
    const Nokta2 u = ab / L, sol{-u.y, u.x};
    // Each point's queries over the triangles within reach of its neighbourhood.
    Adaylar* ad = p.monoton ? &adaylar() : nullptr;
    const Nokta2 kenar{yakin, yakin};
    auto doluMu = [&](Nokta2 q) { return ad ? doluAday(q.x, q.y, *ad) : dolu(q.x, q.y); };
    // Where to check, at distances from a: the middle first where it is not known; points twice
    // the minimum sampling apart on a chord longer than four of them or where the boundary may
    // cross the chord (the loop turns one way at one end and the other way at the other, or
    // sharply at either); and twice the tolerance from
    // an end where the loop turns sharply (a sharp corner just past an end turns the boundary away
    // from the chord there). A point within
    // the tolerance of an end or of a point checked before is left out: the two are close enough that one
    // check tells for both.
    thread_local std::vector<double> yerler;
    yerler.clear();
    if (!ortaTamam) yerler.push_back(0.5 * L);
    if (boyuncaDenetlenir(L, donerA, donerB)) {
      const long n = long(std::ceil(L / (2 * minOrnekleme)));
      for (long k = 1; k < n; ++k) yerler.push_back(L * double(k) / double(n));
    }
    if (donerA == 2) yerler.push_back(2 * tolerans);
    if (donerB == 2) yerler.push_back(L - 2 * tolerans);
    Nokta2 yon[16];
    for (size_t k = 0; k < yerler.size(); ++k) {
      const double t = yerler[k];
      bool yakinda =
          !(t >= tolerans && t <= L - tolerans) || (ortaTamam && std::fabs(t - 0.5 * L) < tolerans);
      for (size_t j = 0; j < k && !yakinda; ++j) yakinda = std::fabs(yerler[j] - t) < tolerans;
      if (yakinda) {
        yerler[k] = -1e300;  // not checked: vouches for nothing
        continue;
      }
      const Nokta2 q = a + u * t;
      if (ad && !(ad->kapsar(q.x - yakin, q.y - yakin) && ad->kapsar(q.x + yakin, q.y + yakin))) {
        if (L <= kKisaKiris * p.R)
          kirisAdaylari(*ad, a, b, tolerans);
        else
          adaylariTopla(*ad, q - kenar - kenar, q + kenar + kenar);
      }
      const bool dq = doluMu(q);
      yonler(dq ? -sol : sol, yon);
      for (int y = 0; y < 16 && !yakinda; ++y) yakinda = doluMu(q + yon[y] * yakin) != dq;
      if (yakinda) continue;
      if (ayirici(q, dq, yon, yakin, L, s)) return true;
    }
    return false;
  }

  // A boundary point near q (state dq) to split a chord at: the directions `yon` are stepped out
  // together from `t0` in steps of half the minimum sampling up to `uzak`, and the first that
  // reaches the other state (at the smallest step, the normal first) is searched to the boundary.
  // Any boundary point will do, as both halves of the chord are checked again; this one lies within
  // a step of the nearest found along those directions. False where none reaches it.
  bool ayirici(Nokta2 q, bool dq, const Nokta2 (&yon)[16], double t0, double uzak, Nokta2& s) const {
    const double adim = 0.5 * minOrnekleme;
    while (t0 < uzak) {
      const double t1 = std::fmin(t0 + adim, uzak);
      for (int y = 0; y < 16; ++y) {
        const Nokta2 r = q + yon[y] * t1;
        if (dolu(r.x, r.y) != dq) {
          s = sinir(q + yon[y] * t0, dq, r);
          return true;
        }
      }
      t0 = t1;
    }
    return false;
  }

  // Whether one of the triangles in `adaylar` from `bas` on keeps the cutter above the level at every
  // point given; then, its drop height being concave, it does so over their whole convex hull. A
  // triangle that came before is not asked again.
  bool tekUcgenKaplar(const uint32_t* adaylar, int na, const Nokta2* v, int nv, int bas = 0) const {
    for (int a = bas; a < na; ++a) {
      bool tekrar = false;
      for (int b = 0; b < a; ++b) tekrar = tekrar || adaylar[b] == adaylar[a];
      if (tekrar) continue;
      const detay::UcgenKaydi& u = agac.ucgenler[adaylar[a]];
      int k = 0;
      while (k < nv && detay::ucgenYuksekligi(p, u, v[k].x, v[k].y) > esik()) ++k;
      if (k == nv) return true;
    }
    return false;
  }

  // Grid edges along x come first (j * (nx - 1) + i), then those along y.
  long yatayKenarlar() const { return (g.nx - 1) * g.ny; }
  void kenarUclari(long e, long& i, long& j, long& i2, long& j2) const {
    if (e < yatayKenarlar()) {
      j = e / (g.nx - 1);
      i = e % (g.nx - 1);
      i2 = i + 1;
      j2 = j;
    } else {
      j = (e - yatayKenarlar()) / g.nx;
      i = (e - yatayKenarlar()) % g.nx;
      i2 = i;
      j2 = j + 1;
    }
  }
  // Bottom, right, top and left edge of cell (i, j).
  void hucreKenarlari(long i, long j, long kenar[4]) const {
    kenar[0] = j * (g.nx - 1) + i;
    kenar[1] = yatayKenarlar() + j * g.nx + i + 1;
    kenar[2] = (j + 1) * (g.nx - 1) + i;
    kenar[3] = yatayKenarlar() + j * g.nx + i;
  }

  // The grid edges whose ends differ, in increasing id, with their crossings and, for the cells'
  // proof, the point `minOrnekleme` further into the material along the edge and the triangle
  // that lifts the cutter highest there (see kabaUcgen).
  struct KabaKenarlar {
    static constexpr uint32_t kSorulmadi = ~0u - 1;  // a triangle not yet looked for
    std::vector<long> id;
    std::vector<Nokta2> gecis, ic;
    mutable std::vector<uint32_t> ucgen;
    long bul(long e) const {  // index of edge e, -1 when its ends agree
      const auto it = std::lower_bound(id.begin(), id.end(), e);
      return it != id.end() && *it == e ? long(it - id.begin()) : -1;
    }
  };
  KabaKenarlar kabaKenarlar() const;
  // The triangle that lifts the cutter highest at kk.ic[e] (~0u for none), walked for when first
  // asked: most cells are vouched for by their corners' triangles and never ask. Cells are judged
  // in parallel and two may ask for one edge at once; both find and store the same triangle.
  uint32_t kabaUcgen(const KabaKenarlar& kk, long e) const {
    std::atomic_ref<uint32_t> r(kk.ucgen[size_t(e)]);
    const uint32_t u = r.load(std::memory_order_relaxed);
    if (u != KabaKenarlar::kSorulmadi) return u;
    detay::Arama ara{kk.ic[size_t(e)].x, kk.ic[size_t(e)].y, esik(), {}};
    detay::agactaDusur(p, agac, ara);
    r.store(ara.ucgen, std::memory_order_relaxed);
    return ara.ucgen;
  }
  // Whether cell (i, j) is as the grid shows it (see hesapla).
  bool hucreGuvenilir(long i, long j, const KabaKenarlar& kk) const;
  // The (m + 1)^2 node states of refined cell (i, j), rows along x.
  void hucreyiOrnekle(long i, long j, const KabaKenarlar& kk, uint8_t* d) const;

  // A crossing: its key (see anahtar), the index of its grid edge in KabaKenarlar when it is a
  // whole grid edge (else -1), and the state at the segment's start.
  struct Kesim {
    long anahtar;
    long kaba;
    bool da;
  };
  // The key of the segment from fine node (I, J) along x (yon 0) or y (yon 1), and whether it is a
  // whole grid edge that no refined cell splits. Keys sort grid edges as rows along x, then rows
  // along y, which fixes where each loop starts.
  long inceSutun() const { return (g.nx - 1) * bolum() + 1; }
  long inceSatir() const { return (g.ny - 1) * bolum() + 1; }
  long anahtar(long yon, long I, long J, bool kaba) const {
    return (((yon * inceSatir() + J) * inceSutun() + I) << 1) | long(kaba);
  }
  // The search for the crossing of a fine segment. One on a grid edge is searched from the edge's
  // ends within the segment's share of it, as the edge's own search would go.
  Aralik inceArayis(const Kesim& e) const;
  // Leaves out fine crossings of a loop where the chord past them, at most a grid spacing long,
  // stays within half the tolerance of them as far as they are known (to half the tolerance), so
  // within the tolerance of where they are.
  void seyrelt(std::vector<long>& halka, const std::vector<Kesim>& kesimler, const std::vector<Nokta2>& gecis,
               double tolerans) const;

  std::vector<WaterlineDongusu> hesapla() const;
};

Seviye::Aralik Seviye::inceArayis(const Kesim& e) const {
  const long m = bolum();
  long r = e.anahtar >> 1;
  const long I = r % inceSutun();
  r /= inceSutun();
  const long J = r % inceSatir(), yon = r / inceSatir();
  const long kendi = yon == 0 ? J : I, boyunca = yon == 0 ? I : J;
  if ((kendi & (m - 1)) == 0) {
    const long i = I >> kuvvet, j = J >> kuvvet;
    const Nokta2 a = dugum(i, j), b = yon == 0 ? dugum(i + 1, j) : dugum(i, j + 1);
    const double t = double(boyunca & (m - 1)) / double(m);
    const int adim = bolmeSayisi((b - a).uzunluk()) - kuvvet;
    return {a, b, t, t + 1.0 / double(m), adim > 1 ? adim : 1, e.da};
  }
  const Nokta2 a = inceDugum(I, J), b = yon == 0 ? inceDugum(I + 1, J) : inceDugum(I, J + 1);
  return {a, b, 0, 1, bolmeSayisi((b - a).uzunluk()), e.da};
}

void Seviye::seyrelt(std::vector<long>& halka, const std::vector<Kesim>& kesimler,
                     const std::vector<Nokta2>& gecis, double tolerans) const {
  const long L = long(halka.size());
  long s0 = 0;
  while (s0 < L && kesimler[size_t(halka[size_t(s0)])].kaba < 0) ++s0;
  if (s0 == L) s0 = 0;
  auto at = [&](long k) { return halka[size_t((s0 + k) % L)]; };
  std::vector<long> kalan{at(0)};
  for (long bas = 0; bas < L;) {
    long son = bas + 1;
    for (long j = bas + 2; j <= L; ++j) {
      if (kesimler[size_t(at(j - 1))].kaba >= 0) break;
      const Nokta2 a = gecis[size_t(at(bas))], b = gecis[size_t(at(j))];
      const Nokta2 ab = b - a;
      const double L2 = ab.uzunlukKare();
      if (L2 > g.adim * g.adim) break;
      bool yakin = true;
      for (long k = bas + 1; k < j && yakin; ++k) {
        const Nokta2 q = gecis[size_t(at(k))] - a;
        const double t = L2 > 0 ? std::clamp(q.nokta(ab) / L2, 0.0, 1.0) : 0.0;
        yakin = (q - ab * t).uzunluk() <= 0.5 * tolerans;
      }
      if (!yakin) break;
      son = j;
    }
    if (son < L) kalan.push_back(at(son));
    bas = son;
  }
  if (kalan.size() >= 3) halka.swap(kalan);
}

Seviye::KabaKenarlar Seviye::kabaKenarlar() const {
  const long nx = g.nx, ny = g.ny;
  KabaKenarlar kk;
  kk.id = satirlardanTopla(2 * ny - 1, [&](long r, std::vector<long>& c) {
    if (r < ny) {
      for (long i = 0; i + 1 < nx; ++i)
        if (dugumDolu(i, r) != dugumDolu(i + 1, r)) c.push_back(r * (nx - 1) + i);
    } else {
      const long j = r - ny;
      for (long i = 0; i < nx; ++i)
        if (dugumDolu(i, j) != dugumDolu(i, j + 1)) c.push_back(yatayKenarlar() + j * nx + i);
    }
  });
  const long nk = long(kk.id.size());
  kk.gecis.assign(size_t(nk), Nokta2{});
  kk.ic.assign(size_t(nk), Nokta2{});
  kk.ucgen.assign(size_t(nk), KabaKenarlar::kSorulmadi);
  paralelHer(nk, 2, [&](long k) {
    long i, j, i2, j2;
    kenarUclari(kk.id[size_t(k)], i, j, i2, j2);
    const Nokta2 a = dugum(i, j), b = dugum(i2, j2);
    const bool da = dugumDolu(i, j);
    Nokta2 d;
    kk.gecis[size_t(k)] = sinir(a, da, b, 0, 1, bolmeSayisi((b - a).uzunluk()), &d);
    const Nokta2 u = da ? a : b;
    const double L = (u - d).uzunluk();
    kk.ic[size_t(k)] = L > minOrnekleme ? d + (u - d) * (minOrnekleme / L) : u;
  });
  return kk;
}

bool Seviye::hucreGuvenilir(long i, long j, const KabaKenarlar& kk) const {
  const long dg[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
  bool s[4];
  int dolular = 0;
  for (int k = 0; k < 4; ++k) dolular += s[k] = dugumDolu(dg[k][0], dg[k][1]);
  if (dolular == 0) return true;
  if (dolular == 4) return g.alt[size_t(j * (g.nx - 1) + i)] > esik();
  if (s[0] == s[2] && s[1] == s[3]) return false;  // a saddle
  long kenar[4];
  hucreKenarlari(i, j, kenar);
  Nokta2 v[5];
  uint32_t aday[5];
  long kenarlar[2];
  int nv = 0, na = 0, nk = 0;
  for (int k = 0; k < 4; ++k) {
    if (s[k]) {
      v[nv++] = dugum(dg[k][0], dg[k][1]);
      aday[na++] = g.kazanan[size_t(dg[k][1] * g.nx + dg[k][0])];
    }
    if (s[k] != s[(k + 1) % 4]) {
      kenarlar[nk] = kk.bul(kenar[k]);
      v[nv++] = kk.ic[size_t(kenarlar[nk++])];
    }
  }
  // The corners' triangles first; the crossings' only where none of those will do.
  if (tekUcgenKaplar(aday, na, v, nv)) return true;
  const int kose = na;
  for (int k = 0; k < nk; ++k) {
    const uint32_t u = kabaUcgen(kk, kenarlar[k]);
    if (u != ~0u) aday[na++] = u;
  }
  return tekUcgenKaplar(aday, na, v, nv, kose);
}

// The cell's edges are sampled node by node (its neighbours see them); inside, a square of the
// lattice is halved until one of the triangles under the cell's material corners and its
// crossings holds the cutter above the level at the square's four corners (it is then material
// throughout) or it is one fine cell.
void Seviye::hucreyiOrnekle(long i, long j, const KabaKenarlar& kk, uint8_t* d) const {
  const long m = bolum(), w = m + 1;
  constexpr uint8_t kBilinmiyor = 2;
  std::fill(d, d + w * w, kBilinmiyor);
  Adaylar* ad = nullptr;
  const detay::YerelAgac* yerel = nullptr;
  if (p.monoton) {
    ad = &adaylar();
    adaylariTopla(*ad, dugum(i, j), dugum(i + 1, j + 1));
  } else {
    yerel = yereliKur(dugum(i, j), dugum(i + 1, j + 1), int(4 * m));
  }
  // A node is asked over the candidates of its part of the cell (a node on a border between parts
  // lies in both).
  const long S = std::min(m, 4l), sw = m / S;
  ParcaAdaylari* pa = ad && ad->minX <= ad->maxX && S > 1 ? &parcaAdaylari() : nullptr;
  if (pa) std::fill(pa->hazir, pa->hazir + S * S, false);
  auto ornekle = [&](long a, long b) {
    uint8_t& x = d[b * w + a];
    if (x != kBilinmiyor) return;
    const Nokta2 q = inceDugum(i * m + a, j * m + b);
    if (pa) {
      const long sa = std::min(a / sw, S - 1), sb = std::min(b / sw, S - 1), k = sb * S + sa;
      if (!pa->hazir[k]) {
        adaylariDaralt(pa->parca[k], *ad, inceDugum(i * m + sa * sw, j * m + sb * sw),
                       inceDugum(i * m + (sa + 1) * sw, j * m + (sb + 1) * sw));
        pa->hazir[k] = true;
      }
      x = doluAday(q.x, q.y, pa->parca[k]);
      return;
    }
    x = ad ? doluAday(q.x, q.y, *ad) : dolu(q.x, q.y, yerel);
  };
  uint32_t aday[8];
  int na = 0;
  long kenar[4];
  hucreKenarlari(i, j, kenar);
  for (int k = 0; k < 4; ++k) {
    const long a = (k == 1 || k == 2) ? m : 0, b = k >= 2 ? m : 0;
    d[b * w + a] = dugumDolu(i + a / m, j + b / m);
    const uint32_t u = g.kazanan[size_t((j + b / m) * g.nx + i + a / m)];
    if (d[b * w + a] && u != ~0u) aday[na++] = u;
    const long e = kk.bul(kenar[k]);
    if (e < 0) continue;
    const uint32_t ku = kabaUcgen(kk, e);
    if (ku != ~0u) aday[na++] = ku;
  }
  for (long t = 1; t < m; ++t) {
    ornekle(t, 0);
    ornekle(m, t);
    ornekle(t, m);
    ornekle(0, t);
  }
  struct Kare {
    long a, b, en;
  };
  Kare yigin[4 * (kAzamiKuvvet + 1)];
  int n = 0;
  yigin[n++] = {0, 0, m};
  while (n > 0) {
    const Kare q = yigin[--n];
    if (q.en < 2) continue;
    const long a1 = q.a + q.en, b1 = q.b + q.en;
    if (d[q.b * w + q.a] && d[q.b * w + a1] && d[b1 * w + a1] && d[b1 * w + q.a]) {
      const Nokta2 v[4] = {inceDugum(i * m + q.a, j * m + q.b), inceDugum(i * m + a1, j * m + q.b),
                           inceDugum(i * m + a1, j * m + b1), inceDugum(i * m + q.a, j * m + b1)};
      if (tekUcgenKaplar(aday, na, v, 4)) {
        for (long b = q.b; b <= b1; ++b)
          for (long a = q.a; a <= a1; ++a)
            if (d[b * w + a] == kBilinmiyor) d[b * w + a] = 1;
        continue;
      }
    }
    const long h = q.en / 2;
    ornekle(q.a + h, q.b);
    ornekle(a1, q.b + h);
    ornekle(q.a + h, b1);
    ornekle(q.a, q.b + h);
    ornekle(q.a + h, q.b + h);
    yigin[n++] = {q.a, q.b, h};
    yigin[n++] = {q.a + h, q.b, h};
    yigin[n++] = {q.a, q.b + h, h};
    yigin[n++] = {q.a + h, q.b + h, h};
  }
}

// A level is traced over the grid's cells. A cell whose corners are all material is known to be
// material throughout when one triangle holds the cutter above the level at all four corners
// (the grid keeps that proof's height per cell); a cell crossed by the boundary once is known to
// be as the grid shows it, up to `minOrnekleme` from its chord, when one triangle holds the
// cutter above the level at its material corners and `minOrnekleme` inside each crossing (on
// its edge). Any other cell with a material corner (and every
// cell that disagrees along a shared edge with a cell so chosen) is sampled on a fine lattice
// and traced there, so a free gap narrower than the grid spacing still gets its loop.
std::vector<WaterlineDongusu> Seviye::hesapla() const {
  std::vector<WaterlineDongusu> sonuc;
  const long nx = g.nx, ny = g.ny;
  if (nx < 2 || ny < 2 || !std::isfinite(z)) return sonuc;
  const long hx = nx - 1;  // cells per row
  const long m = bolum(), k2 = (m + 1) * (m + 1);

  // Grid edges whose ends differ and their crossings.
  const KabaKenarlar kk = kabaKenarlar();
  const long nk = long(kk.id.size());

  // Cells the grid cannot vouch for.
  std::vector<long> inceler = satirlardanTopla(ny - 1, [&](long j, std::vector<long>& c) {
    for (long i = 0; i < hx; ++i)
      if (!hucreGuvenilir(i, j, kk)) c.push_back(j * hx + i);
  });

  // Sample the chosen cells on the fine lattice; a neighbour whose shared edge then shows
  // another number of changes than its ends tell is sampled too, until none is left.
  std::vector<int32_t> sira(size_t(hx * (ny - 1)), -1);  // a cell's index in `inceler`
  for (size_t k = 0; k < inceler.size(); ++k) sira[size_t(inceler[k])] = int32_t(k);
  std::vector<uint8_t> durum;  // (m + 1)^2 node states per refined cell, rows along x
  auto kenarDurumu = [&](long hucre, int taraf, long t) {  // taraf: 0 bottom, 1 right, 2 top, 3 left
    const uint8_t* d = &durum[size_t(sira[size_t(hucre)]) * size_t(k2)];
    switch (taraf) {
      case 0:
        return d[t];
      case 1:
        return d[t * (m + 1) + m];
      case 2:
        return d[m * (m + 1) + t];
      default:
        return d[t * (m + 1)];
    }
  };
  for (size_t bas = 0; bas < inceler.size();) {
    const size_t son = inceler.size();
    durum.resize(son * size_t(k2));
    paralelHer(long(son - bas), 1, [&](long n) {
      const long c = inceler[bas + size_t(n)];
      hucreyiOrnekle(c % hx, c / hx, kk, &durum[(bas + size_t(n)) * size_t(k2)]);
    });
    for (size_t k = bas; k < son; ++k) {
      const long c = inceler[k], i = c % hx, j = c / hx;
      const long komsu[4][2] = {{i, j - 1}, {i + 1, j}, {i, j + 1}, {i - 1, j}};
      for (int taraf = 0; taraf < 4; ++taraf) {
        const long ki = komsu[taraf][0], kj = komsu[taraf][1];
        if (ki < 0 || kj < 0 || ki >= hx || kj >= ny - 1 || sira[size_t(kj * hx + ki)] >= 0) continue;
        int degisim = 0;
        for (long t = 0; t < m; ++t) degisim += kenarDurumu(c, taraf, t) != kenarDurumu(c, taraf, t + 1);
        if (degisim != int(kenarDurumu(c, taraf, 0) != kenarDurumu(c, taraf, m))) {
          sira[size_t(kj * hx + ki)] = int32_t(inceler.size());
          inceler.push_back(kj * hx + ki);
        }
      }
    }
    bas = son;
  }
  auto inceMi = [&](long i, long j) {
    return i >= 0 && j >= 0 && i < hx && j < ny - 1 && sira[size_t(j * hx + i)] >= 0;
  };

  // Every crossing: the grid edges no refined cell touches, and the fine segments of the refined
  // cells.
  std::vector<Kesim> kesimler;
  for (long k = 0; k < nk; ++k) {
    long i, j, i2, j2;
    kenarUclari(kk.id[size_t(k)], i, j, i2, j2);
    const bool x = j2 == j;
    if (x ? (inceMi(i, j - 1) || inceMi(i, j)) : (inceMi(i - 1, j) || inceMi(i, j))) continue;
    kesimler.push_back({anahtar(x ? 0 : 1, i * m, j * m, true), k, dugumDolu(i, j)});
  }
  {
    std::vector<std::vector<Kesim>> parca(inceler.size());
    paralelHer(long(inceler.size()), 4, [&](long n) {
      const long c = inceler[size_t(n)], i = c % hx, j = c / hx;
      const uint8_t* d = &durum[size_t(n) * size_t(k2)];
      for (long b = 0; b <= m; ++b)
        for (long a = 0; a <= m; ++a) {
          const bool s = d[b * (m + 1) + a];
          if (a < m && s != d[b * (m + 1) + a + 1])
            parca[size_t(n)].push_back({anahtar(0, i * m + a, j * m + b, false), -1, s});
          if (b < m && s != d[(b + 1) * (m + 1) + a])
            parca[size_t(n)].push_back({anahtar(1, i * m + a, j * m + b, false), -1, s});
        }
    });
    for (const auto& q : parca) kesimler.insert(kesimler.end(), q.begin(), q.end());
  }
  std::sort(kesimler.begin(), kesimler.end(),
            [](const Kesim& a, const Kesim& b) { return a.anahtar < b.anahtar; });
  kesimler.erase(std::unique(kesimler.begin(), kesimler.end(),
                             [](const Kesim& a, const Kesim& b) { return a.anahtar == b.anahtar; }),
                 kesimler.end());
  const long n = long(kesimler.size());
  if (n == 0) return sonuc;

  // The crossings; those of fine segments first only to half the tolerance.
  const double tolerans = 0.1 * minOrnekleme;
  std::vector<Nokta2> gecis(size_t(n), Nokta2{});
  std::vector<Aralik> arayis(static_cast<size_t>(n));
  paralelHer(n, 4, [&](long k) {
    const Kesim& e = kesimler[size_t(k)];
    if (e.kaba >= 0) {
      gecis[size_t(k)] = kk.gecis[size_t(e.kaba)];
      return;
    }
    Aralik& ar = arayis[size_t(k)];
    ar = inceArayis(e);
    const double uzunluk = (ar.b - ar.a).uzunluk() * (ar.hi - ar.lo);
    daralt(ar, uzunluk > 0.5 * tolerans ? int(std::ceil(std::log2(uzunluk / (0.5 * tolerans)))) : 0);
    gecis[size_t(k)] = ar.orta();
  });
  auto indeks = [&](long a) {
    const auto it = std::lower_bound(kesimler.begin(), kesimler.end(), a,
                                     [](const Kesim& e, long x) { return e.anahtar < x; });
    return it != kesimler.end() && it->anahtar == a ? long(it - kesimler.begin()) : -1l;
  };

  // Inside each cell, a crossing where the corners (counter-clockwise) go from material to
  // free starts a piece of boundary and the crossing that ends it is chosen so that the
  // material stays on the left; a saddle is settled by the cell's centre. Each crossing starts
  // a piece in one cell only, so the cells are linked in parallel.
  std::vector<long> sonraki(size_t(n), -1);
  auto bagla = [&](const bool s[4], const long kenar[4], Nokta2 merkez) {
    long liste[4];
    bool baslar[4];
    int sayi = 0;
    for (int k = 0; k < 4; ++k) {
      if (s[k] == s[(k + 1) % 4]) continue;
      liste[sayi] = indeks(kenar[k]);
      baslar[sayi] = s[k];
      if (liste[sayi] < 0) return;  // cannot happen: the cells agree on their shared edges
      ++sayi;
    }
    const bool birlesik = sayi == 4 && dolu(merkez.x, merkez.y);
    for (int k = 0; k < sayi; ++k)
      if (baslar[k]) sonraki[size_t(liste[k])] = liste[birlesik ? (k + 1) % sayi : (k + sayi - 1) % sayi];
  };
  auto satirBagla = [&](long j) {
    for (long i = 0; i < hx; ++i) {
      if (sira[size_t(j * hx + i)] >= 0) continue;
      const bool s[4] = {dugumDolu(i, j), dugumDolu(i + 1, j), dugumDolu(i + 1, j + 1), dugumDolu(i, j + 1)};
      if (s[0] == s[1] && s[1] == s[2] && s[2] == s[3]) continue;
      // A grid edge shared with a refined cell has its one change on one of that cell's segments.
      const long komsu[4][2] = {{i, j - 1}, {i + 1, j}, {i, j + 1}, {i - 1, j}};
      const long kose[4][2] = {{i, j}, {i + 1, j}, {i, j + 1}, {i, j}};
      long kenar[4];
      for (int taraf = 0; taraf < 4; ++taraf) {
        const long yon = taraf % 2, I = kose[taraf][0] * m, J = kose[taraf][1] * m;
        if (s[taraf] == s[(taraf + 1) % 4] || !inceMi(komsu[taraf][0], komsu[taraf][1])) {
          kenar[taraf] = anahtar(yon, I, J, true);
          continue;
        }
        const long c = komsu[taraf][1] * hx + komsu[taraf][0], karsi = (taraf + 2) % 4;
        long t = 0;
        while (t + 1 < m && kenarDurumu(c, karsi, t) == kenarDurumu(c, karsi, t + 1)) ++t;
        kenar[taraf] = anahtar(yon, I + (yon == 0 ? t : 0), J + (yon == 1 ? t : 0), false);
      }
      bagla(s, kenar, Nokta2{});
    }
  };
  auto inceBagla = [&](long nn) {
    const long c = inceler[size_t(nn)], i = c % hx, j = c / hx;
    const uint8_t* d = &durum[size_t(nn) * size_t(k2)];
    for (long b = 0; b < m; ++b)
      for (long a = 0; a < m; ++a) {
        const bool s[4] = {bool(d[b * (m + 1) + a]), bool(d[b * (m + 1) + a + 1]),
                           bool(d[(b + 1) * (m + 1) + a + 1]), bool(d[(b + 1) * (m + 1) + a])};
        if (s[0] == s[1] && s[1] == s[2] && s[2] == s[3]) continue;
        const long I = i * m + a, J = j * m + b;
        const long kenar[4] = {anahtar(0, I, J, false), anahtar(1, I + 1, J, false),
                               anahtar(0, I, J + 1, false), anahtar(1, I, J, false)};
        const Nokta2 p0 = inceDugum(I, J), p1 = inceDugum(I + 1, J + 1);
        bagla(s, kenar, (p0 + p1) * 0.5);
      }
  };
  // The rows of the grid and the refined cells in one loop: one wait fewer.
  paralelHer(ny - 1 + long(inceler.size()), 2, [&](long k) {
    if (k < ny - 1)
      satirBagla(k);
    else
      inceBagla(k - (ny - 1));
  });

  // Follow the links into loops.
  std::vector<uint8_t> gorulen(size_t(n), 0);
  std::vector<std::vector<long>> halkalar;
  for (long bas = 0; bas < n; ++bas) {
    if (gorulen[size_t(bas)] || sonraki[size_t(bas)] < 0) continue;
    std::vector<long> halka;
    long c = bas;
    bool kapali = false;
    for (long adim = 0; adim <= n; ++adim) {
      if (gorulen[size_t(c)]) {
        kapali = c == bas;
        break;
      }
      gorulen[size_t(c)] = 1;
      halka.push_back(c);
      c = sonraki[size_t(c)];
      if (c < 0) break;
    }
    if (kapali && halka.size() >= 3) halkalar.push_back(std::move(halka));
  }

  // Runs of fine crossings are thinned; the kept ones are then searched to the end, all of them in
  // parallel (a level is mostly one long loop).
  paralelHer(long(halkalar.size()), 1,
             [&](long h) { seyrelt(halkalar[size_t(h)], kesimler, gecis, tolerans); });
  std::vector<long> kalanlar;
  for (const std::vector<long>& halka : halkalar)
    for (long c : halka)
      if (kesimler[size_t(c)].kaba < 0) kalanlar.push_back(c);
  paralelHer(long(kalanlar.size()), 2, [&](long k) {
    const long c = kalanlar[size_t(k)];
    daralt(arayis[size_t(c)], 64);
    gecis[size_t(c)] = arayis[size_t(c)].orta();
  });

  // Split every gap of every loop, in parallel over the gaps.
  std::vector<std::pair<long, long>> araliklar;  // (loop, index in loop)
  for (long h = 0; h < long(halkalar.size()); ++h)
    for (long k = 0; k < long(halkalar[size_t(h)].size()); ++k) araliklar.push_back({h, k});
  std::vector<std::vector<Nokta2>> ara(araliklar.size());
  paralelHer(long(araliklar.size()), 1, [&](long k) {
    const std::vector<long>& halka = halkalar[size_t(araliklar[size_t(k)].first)];
    const long i = araliklar[size_t(k)].second;
    const long c0 = halka[size_t(i)], c1 = halka[(size_t(i) + 1) % halka.size()];
    const size_t m = halka.size();
    const Nokta2 onceki = gecis[size_t(halka[(size_t(i) + m - 1) % m])], a = gecis[size_t(c0)],
                 b = gecis[size_t(c1)], sonraki = gecis[size_t(halka[(size_t(i) + 2) % m])];
    incelt(a, b, donus(onceki, a, b), donus(a, b, sonraki),
           0.5 * (donusEgriligi(onceki, a, b) + donusEgriligi(a, b, sonraki)), 0, ara[size_t(k)]);
  });
  size_t a = 0;
  for (const std::vector<long>& halka : halkalar) {
    WaterlineDongusu d;
    for (long c : halka) {
      const Nokta2 p = gecis[size_t(c)];
      d.push_back({p.x, p.y, z});
      for (const Nokta2& q : ara[a]) d.push_back({q.x, q.y, z});
      ++a;
    }
    sonuc.push_back(std::move(d));
  }
  return sonuc;
}

}  // namespace

AdaptifWaterline::AdaptifWaterline() = default;
AdaptifWaterline::~AdaptifWaterline() = default;

std::unique_ptr<AdaptifWaterline::Izgara> AdaptifWaterline::yeniIzgara() const {
  if (!yuzey_) throw std::logic_error("waterline: yuzey ayarlanmadi");
  if (!kesici_) throw std::logic_error("waterline: kesici ayarlanmadi");
  const Profil& p = kesici_->profil();
  // A spacing above the radius could miss the disc the cutter blocks around a thin spike.
  const double istenen = std::fmin(std::isfinite(ornekleme_) && ornekleme_ > 0 ? ornekleme_ : 0.5, p.R);
  if (izgara_ && izgara_->yuzey == yuzey_ && izgara_->surum == yuzey_->surum() &&
      ayniProfil(izgara_->profil, p) && izgara_->istenenAdim == istenen)
    return nullptr;

  auto g = std::make_unique<Izgara>();
  g->yuzey = yuzey_;
  g->surum = yuzey_->surum();
  g->profil = p;
  g->istenenAdim = istenen;
  const detay::UcgenAgaci& agac = yuzey_->agac();
  if (yuzey_->ucgenSayisi() > 0) {
    double adim = istenen;
    const Vec3<double> a = yuzey_->enKucuk(), b = yuzey_->enBuyuk();
    for (;;) {
      const double pay = p.R + 2 * adim;
      const double nx = std::ceil((b.x - a.x + 2 * pay) / adim) + 1;
      const double ny = std::ceil((b.y - a.y + 2 * pay) / adim) + 1;
      if (nx * ny > double(kAzamiDugum)) {
        adim *= std::sqrt(nx * ny / double(kAzamiDugum)) * 1.01;
        continue;
      }
      g->adim = adim;
      g->ox = a.x - pay;
      g->oy = a.y - pay;
      g->nx = long(nx);
      g->ny = long(ny);
      break;
    }
    g->h.assign(size_t(g->nx * g->ny), -1e300);
    g->kazanan.assign(size_t(g->nx * g->ny), ~0u);
    const long nu = long(agac.ucgenler.size());
    g->kutu.resize(size_t(nu));
    if (p.kure) {
      g->serit.resize(size_t(nu));
      g->yakinlik.resize(size_t(nu));
    }
    g->alt.assign(size_t((g->nx - 1) * (g->ny - 1)), -1e300);
  }
  return g;
}

namespace {

// The grid's heights, by every thread of the region: each node's drop height and the triangle
// that set it, tile by tile, each tile's nodes sharing the part of the tree within reach of it;
// the tiles of a band of rows are taken one at a time, so that a small grid too gives every
// thread several. Where what a tile reaches is most of the surface, its local tree would copy most
// of the tree for a walk that skips little of it, once per tile, and the tiles grow in number with
// the threads: then the nodes walk the whole tree.
struct IzgaraDoldurma {
  Izgara& r;
  const Profil& p;
  const detay::UcgenAgaci& agac;
  long kenar, bant, bantlar, karolar;
  bool yerelli;
  IsDagitimi is;

  IzgaraDoldurma(Izgara& r_, const Profil& p_, const detay::UcgenAgaci& agac_) : r(r_), p(p_), agac(agac_) {
    kenar = std::clamp(long(p.R / r.adim), 4l, 32l);
    bant = std::clamp(r.ny / (4l * omp_get_max_threads()), 1l, kenar);
    bantlar = (r.ny + bant - 1) / bant;
    karolar = (r.nx + kenar - 1) / kenar;
    yerelli = !agac.dugumler.empty() && detay::yerelAgacOder(double(kenar) * r.adim, p.R, agac.dugumler[0]);
    is.hazirla(r.nx > 0 ? bantlar * karolar : 0);
  }

  void calis() {
    const long nx = r.nx;
    detay::YerelAgac yerel;
    is.calis([&](long t) {
      const long j0 = t / karolar * bant, j1 = std::min(j0 + bant, r.ny) - 1;
      const long i0 = t % karolar * kenar, i1 = std::min(i0 + kenar, nx) - 1;
      if (yerelli)
        yerel.kur(p, agac, r.ox + double(i0) * r.adim, r.oy + double(j0) * r.adim, r.ox + double(i1) * r.adim,
                  r.oy + double(j1) * r.adim);
      // Each node's walk starts from the triangle of the node before it (above it at a row's
      // start), which leaves its result as it is.
      for (long j = j0; j <= j1; ++j)
        for (long i = i0; i <= i1; ++i) {
          const long k = j * nx + i;
          const uint32_t ipucu = i > i0 ? r.kazanan[size_t(k - 1)] : j > j0 ? r.kazanan[size_t(k - nx)] : ~0u;
          detay::Arama ara{r.ox + double(k % nx) * r.adim, r.oy + double(k / nx) * r.adim, -1e300, {}};
          detay::ipucuylaDusur(p, agac, yerelli ? &yerel : nullptr, ara, ipucu);
          r.h[size_t(k)] = ara.enIyi > -1e300 ? ara.enIyi + p.pay : -1e300;
          r.kazanan[size_t(k)] = ara.enIyi > -1e300 ? ara.ucgen : ~0u;
        }
    });
  }
};

// Per triangle, its box, and for a ball whether it is a sliver and what the reach test reads.
void ucgenKaydiDoldur(Izgara& r, const Profil& p, const detay::UcgenAgaci& agac, long k) {
  const detay::UcgenKaydi& u = agac.ucgenler[size_t(k)];
  r.kutu[size_t(k)] = {u.minX, u.minY, u.maxX, u.maxY, u.maxZ};
  if (!p.kure) return;
  r.serit[size_t(k)] = detay::seritMi(u);
  r.yakinlik[size_t(k)] = detay::yakinlikKur(u);
}

// Cell c's height proven by one triangle (Izgara::alt).
void hucreAltiDoldur(Izgara& r, const Profil& p, const detay::UcgenAgaci& agac, long c) {
  const long nx = r.nx, hx = nx - 1;
  const long i = c % hx, j = c / hx;
  const long dg[4] = {j * nx + i, j * nx + i + 1, (j + 1) * nx + i + 1, (j + 1) * nx + i};
  double enIyi = -1e300;
  for (int a = 0; a < 4; ++a) {
    const uint32_t u = r.kazanan[size_t(dg[a])];
    if (u == ~0u) {
      enIyi = -1e300;
      break;
    }
    bool tekrar = false;
    for (int b = 0; b < a; ++b) tekrar = tekrar || r.kazanan[size_t(dg[b])] == u;
    if (tekrar) continue;
    // Where u itself set the height, that height is its own.
    double enAz = INFINITY;
    for (int b = 0; b < 4 && enAz > enIyi; ++b)
      enAz = std::fmin(enAz,
                       r.kazanan[size_t(dg[b])] == u
                           ? r.h[size_t(dg[b])] - p.pay
                           : detay::ucgenYuksekligi(p, agac.ucgenler[u], r.ox + double(dg[b] % nx) * r.adim,
                                                    r.oy + double(dg[b] / nx) * r.adim));
    enIyi = std::fmax(enIyi, enAz);
  }
  r.alt[size_t(c)] = enIyi;
}

// How costly level z is: a level costs by how varied its boundary is more than by how long it is
// (a long wall or a flat floor is cheap), counted as the triangles that hold the material corners
// of the cells it crosses.
long seviyeMaliyeti(const Izgara& g, double z) {
  std::vector<uint32_t> u;
  for (long j = 0; j + 1 < g.ny; ++j)
    for (long k = j * g.nx; k + 1 < (j + 1) * g.nx; ++k) {
      const long dg[4] = {k, k + 1, k + g.nx, k + g.nx + 1};
      int dolular = 0;
      for (long d : dg) dolular += g.h[size_t(d)] > z;
      if (dolular == 0 || dolular == 4) continue;
      for (long d : dg)
        if (g.h[size_t(d)] > z) u.push_back(g.kazanan[size_t(d)]);
    }
  std::sort(u.begin(), u.end());
  return long(std::unique(u.begin(), u.end()) - u.begin());
}

}  // namespace

double AdaptifWaterline::izgaraAdimi() const { return izgara_ ? izgara_->adim : 0.0; }

// The finest spacing of the splitting: what was asked, but not below a thousandth of the grid
// spacing (nor 0.1 micrometre), so that absurd values cannot make a level run for minutes.
static double enAzAralik(double istenen, double adim) {
  const double taban = std::fmax(1e-4, 1e-3 * adim);
  return std::isfinite(istenen) && istenen > taban ? istenen : taban;
}

// Refined cells are split 2^k times along each side, k the least that brings the fine spacing to
// the finest spacing over the square root of two (so a free disc that wide holds a fine node), at
// most kAzamiKuvvet.
static int bolmeKuvveti(double enAz, double adim) {
  int k = 0;
  while (k < kAzamiKuvvet && adim / double(1l << k) > enAz / std::numbers::sqrt2) ++k;
  return k;
}

void AdaptifWaterline::calistir() { donguler_ = std::move(seviyeleriCalistir({z_}).front()); }

std::vector<std::vector<WaterlineDongusu>> AdaptifWaterline::seviyeleriCalistir(
    const std::vector<double>& zler) {
  std::unique_ptr<Izgara> yeni = yeniIzgara();
  Izgara& g = yeni ? *yeni : *izgara_;
  const double enAz = enAzAralik(minOrnekleme_, g.adim);
  const int kuvvet = bolmeKuvveti(enAz, g.adim);
  const detay::UcgenAgaci& agac = yuzey_->agac();
  const Profil& p = kesici_->profil();
  std::vector<std::vector<WaterlineDongusu>> sonuc(zler.size());
  const long n = long(zler.size());
  // One region for the whole job, its steps one after another inside it: the grid's heights (when
  // the grid is new); the triangles' records, the cells' proven heights and the levels' costs;
  // then the levels. Every step hands its work out piece by piece.
  const bool dolu = yeni && g.nx > 0;
  IzgaraDoldurma izgara(g, p, agac);
  const long nu = dolu ? long(agac.ucgenler.size()) : 0, hucre = dolu ? (g.nx - 1) * (g.ny - 1) : 0;
  constexpr long kKayitParca = 256, kHucreParca = 32;
  const long kayitParca = (nu + kKayitParca - 1) / kKayitParca,
             hucreParca = (hucre + kHucreParca - 1) / kHucreParca;
  IsDagitimi ikinci(n + hucreParca + kayitParca);
  std::vector<long> ucgenler(size_t(n), 0);
  std::atomic<long> siradaki{0}, biten{0};
  YardimPanosu pano(omp_get_max_threads());
  if (n == 0) pano.kapat();
  takimda([&] {
    if (dolu) izgara.calis();
    // The levels' costs first: each scans the whole grid.
    ikinci.calis([&](long k) {
      if (k < n) {
        ucgenler[size_t(k)] = seviyeMaliyeti(g, zler[size_t(k)]);
      } else if ((k -= n) < hucreParca) {
        for (long c = k * kHucreParca; c < std::min(hucre, (k + 1) * kHucreParca); ++c)
          hucreAltiDoldur(g, p, agac, c);
      } else {
        k -= hucreParca;
        for (long u = k * kKayitParca; u < std::min(nu, (k + 1) * kKayitParca); ++u)
          ucgenKaydiDoldur(g, p, agac, u);
      }
    });
    // The costliest levels start first, so that cheap ones fill in at the end rather than a
    // costly one starting last (every thread sorts alike).
    std::vector<long> sira(static_cast<size_t>(n));
    std::iota(sira.begin(), sira.end(), 0l);
    std::stable_sort(sira.begin(), sira.end(),
                     [&](long a, long b) { return ucgenler[size_t(a)] > ucgenler[size_t(b)]; });
    // Each thread takes the next level until none is left, then takes pieces of the loops of the
    // levels still running.
    etkinPano = &pano;
    for (long s; (s = siradaki.fetch_add(1, std::memory_order_relaxed)) < n;) {
      const long i = sira[size_t(s)];
      pano.seviyeBasladi(ucgenler[size_t(i)]);
      sonuc[size_t(i)] = Seviye{g, p, agac, zler[size_t(i)], enAz, kuvvet}.hesapla();
      if (biten.fetch_add(1) + 1 == n) pano.kapat();
    }
    pano.yardimEt();
    etkinPano = nullptr;
  });
  if (yeni) izgara_ = std::move(yeni);
  return sonuc;
}

}  // namespace zerka::cam
