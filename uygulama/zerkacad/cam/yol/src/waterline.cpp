#include "zerka/cam/yol/waterline.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "temas_geometrisi.h"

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
};

namespace {

using Nokta2 = Vec2<double>;
using Izgara = AdaptifWaterline::Izgara;

// Grids above this many nodes get a coarser spacing; the loops stay exact through the crossing
// search and the splitting.
constexpr long kAzamiDugum = 2l << 20;
// Crossings are bisected down to this length (mm).
constexpr double kSinirHassasiyeti = 1e-7;

// Runs f(0..n-1) over all cores. Inside a parallel region (the levels of seviyeleriCalistir run
// as tasks of one team) the work becomes tasks of that team, so idle threads of a level that
// finished early help the levels still running; outside one it starts its own team.
template <class F>
void paralelHer(long n, long parca, F&& f) {
  if (omp_in_parallel()) {
#pragma omp taskloop grainsize(parca)
    for (long k = 0; k < n; ++k) f(k);
  } else {
#pragma omp parallel for schedule(dynamic, parca)
    for (long k = 0; k < n; ++k) f(k);
  }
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

struct Seviye {
  const Izgara& g;
  const Profil& p;
  const detay::UcgenAgaci& agac;
  double z;
  double minOrnekleme;

  // The cutter standing at (x, y) with its reference point at z would cut into the surface.
  bool dolu(double x, double y) const {
    const double baslangic = z - p.pay;
    detay::Arama a{x, y, baslangic, {}};
    detay::agactaDusur(p, agac, a);
    return a.enIyi > baslangic;
  }
  bool dugumDolu(long i, long j) const { return g.h[size_t(j * g.nx + i)] > z; }
  Nokta2 dugum(long i, long j) const { return {g.ox + double(i) * g.adim, g.oy + double(j) * g.adim}; }

  // The boundary between a (state da) and b (the other state).
  Nokta2 sinir(Nokta2 a, bool da, Nokta2 b) const {
    double lo = 0, hi = 1;
    const double adim = std::ceil(std::log2((b - a).uzunluk() / kSinirHassasiyeti));
    const int n = adim > 1 ? (adim < 60 ? int(adim) : 60) : 1;
    for (int k = 0; k < n; ++k) {
      const double t = 0.5 * (lo + hi);
      const Nokta2 m = a + (b - a) * t;
      if (dolu(m.x, m.y) == da)
        lo = t;
      else
        hi = t;
    }
    return a + (b - a) * (0.5 * (lo + hi));
  }

  // Points of the true boundary between a and b (material on the left), not a and b themselves.
  void incelt(Nokta2 a, Nokta2 b, int derinlik, std::vector<Nokta2>& cikti) const {
    const Nokta2 ab = b - a;
    const double L = ab.uzunluk();
    if (L <= 2 * minOrnekleme || derinlik >= 16) return;
    const Nokta2 m = (a + b) * 0.5;
    const Nokta2 sol{-ab.y / L, ab.x / L};
    const bool dm = dolu(m.x, m.y);
    const Nokta2 q = dm ? m - sol * (0.5 * L) : m + sol * (0.5 * L);
    if (dolu(q.x, q.y) == dm) return;
    const Nokta2 s = sinir(m, dm, q);
    if ((s - m).uzunluk() <= 0.1 * minOrnekleme) return;
    incelt(a, s, derinlik + 1, cikti);
    cikti.push_back(s);
    incelt(s, b, derinlik + 1, cikti);
  }

  std::vector<WaterlineDongusu> hesapla() const {
    std::vector<WaterlineDongusu> sonuc;
    const long nx = g.nx, ny = g.ny;
    if (nx < 2 || ny < 2 || !std::isfinite(z)) return sonuc;
    const long yatay = (nx - 1) * ny;  // ids of the edges along x come first
    auto yatayKimlik = [&](long i, long j) { return j * (nx - 1) + i; };
    auto dikeyKimlik = [&](long i, long j) { return yatay + j * nx + i; };

    // Grid edges whose ends differ, in increasing id.
    std::vector<long> kenarlar;
    for (long j = 0; j < ny; ++j)
      for (long i = 0; i + 1 < nx; ++i)
        if (dugumDolu(i, j) != dugumDolu(i + 1, j)) kenarlar.push_back(yatayKimlik(i, j));
    for (long j = 0; j + 1 < ny; ++j)
      for (long i = 0; i < nx; ++i)
        if (dugumDolu(i, j) != dugumDolu(i, j + 1)) kenarlar.push_back(dikeyKimlik(i, j));
    const long n = long(kenarlar.size());
    if (n == 0) return sonuc;

    std::vector<Nokta2> gecis(size_t(n), Nokta2{});
    paralelHer(n, 16, [&](long k) {
      const long e = kenarlar[size_t(k)];
      long i, j, i2, j2;
      if (e < yatay) {
        j = e / (nx - 1);
        i = e % (nx - 1);
        i2 = i + 1;
        j2 = j;
      } else {
        j = (e - yatay) / nx;
        i = (e - yatay) % nx;
        i2 = i;
        j2 = j + 1;
      }
      gecis[size_t(k)] = sinir(dugum(i, j), dugumDolu(i, j), dugum(i2, j2));
    });

    auto indeks = [&](long e) {
      return long(std::lower_bound(kenarlar.begin(), kenarlar.end(), e) - kenarlar.begin());
    };
    // Inside each cell, a crossing where the corners (counter-clockwise) go from material to
    // free starts a piece of boundary and the crossing that ends it is chosen so that the
    // material stays on the left; a saddle is settled by the cell's centre.
    std::vector<long> sonraki(size_t(n), -1);
    for (long j = 0; j + 1 < ny; ++j) {
      for (long i = 0; i + 1 < nx; ++i) {
        const bool s[4] = {dugumDolu(i, j), dugumDolu(i + 1, j), dugumDolu(i + 1, j + 1), dugumDolu(i, j + 1)};
        if (s[0] == s[1] && s[1] == s[2] && s[2] == s[3]) continue;
        const long kenar[4] = {yatayKimlik(i, j), dikeyKimlik(i + 1, j), yatayKimlik(i, j + 1), dikeyKimlik(i, j)};
        long liste[4];
        bool baslar[4];
        int m = 0;
        for (int k = 0; k < 4; ++k) {
          if (s[k] == s[(k + 1) % 4]) continue;
          liste[m] = indeks(kenar[k]);
          baslar[m] = s[k];
          ++m;
        }
        bool birlesik = false;
        if (m == 4) {
          const Nokta2 c = dugum(i, j) + Nokta2{0.5 * g.adim, 0.5 * g.adim};
          birlesik = dolu(c.x, c.y);
        }
        for (int k = 0; k < m; ++k)
          if (baslar[k]) sonraki[size_t(liste[k])] = liste[birlesik ? (k + 1) % m : (k + m - 1) % m];
      }
    }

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

    // Split every gap of every loop, in parallel over the gaps.
    std::vector<std::pair<long, long>> araliklar;  // (loop, index in loop)
    for (long h = 0; h < long(halkalar.size()); ++h)
      for (long k = 0; k < long(halkalar[size_t(h)].size()); ++k) araliklar.push_back({h, k});
    std::vector<std::vector<Nokta2>> ara(araliklar.size());
    paralelHer(long(araliklar.size()), 8, [&](long k) {
      const std::vector<long>& halka = halkalar[size_t(araliklar[size_t(k)].first)];
      const long i = araliklar[size_t(k)].second;
      incelt(gecis[size_t(halka[size_t(i)])], gecis[size_t(halka[(size_t(i) + 1) % halka.size()])], 0, ara[size_t(k)]);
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
};

}  // namespace

AdaptifWaterline::AdaptifWaterline() = default;
AdaptifWaterline::~AdaptifWaterline() = default;

double AdaptifWaterline::izgaraAdimi() const { return izgara_ ? izgara_->adim : 0.0; }

const AdaptifWaterline::Izgara& AdaptifWaterline::izgaraHazirla() {
  if (!yuzey_) throw std::logic_error("waterline: yuzey ayarlanmadi");
  if (!kesici_) throw std::logic_error("waterline: kesici ayarlanmadi");
  const Profil& p = kesici_->profil();
  // A spacing above the radius could miss the disc the cutter blocks around a thin spike.
  const double istenen = std::fmin(std::isfinite(ornekleme_) && ornekleme_ > 0 ? ornekleme_ : 0.5, p.R);
  if (izgara_ && izgara_->yuzey == yuzey_ && izgara_->surum == yuzey_->surum() &&
      ayniProfil(izgara_->profil, p) && izgara_->istenenAdim == istenen)
    return *izgara_;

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
    const long nx = g->nx, toplam = g->nx * g->ny;
    Izgara& r = *g;
#pragma omp parallel for schedule(dynamic, 256)
    for (long k = 0; k < toplam; ++k) {
      detay::Arama ara{r.ox + double(k % nx) * r.adim, r.oy + double(k / nx) * r.adim, -1e300, {}};
      detay::agactaDusur(p, agac, ara);
      r.h[size_t(k)] = ara.enIyi > -1e300 ? ara.enIyi + p.pay : -1e300;
    }
  }
  izgara_ = std::move(g);
  return *izgara_;
}

// The finest spacing of the splitting: what was asked, but not below a thousandth of the grid
// spacing (nor 0.1 micrometre), so that absurd values cannot make a level run for minutes.
static double enAzAralik(double istenen, double adim) {
  const double taban = std::fmax(1e-4, 1e-3 * adim);
  return std::isfinite(istenen) && istenen > taban ? istenen : taban;
}

void AdaptifWaterline::calistir() {
  const Izgara& g = izgaraHazirla();
  donguler_ = Seviye{g, kesici_->profil(), yuzey_->agac(), z_, enAzAralik(minOrnekleme_, g.adim)}.hesapla();
}

std::vector<std::vector<WaterlineDongusu>> AdaptifWaterline::seviyeleriCalistir(const std::vector<double>& zler) {
  const Izgara& g = izgaraHazirla();
  const double enAz = enAzAralik(minOrnekleme_, g.adim);
  const detay::UcgenAgaci& agac = yuzey_->agac();
  std::vector<std::vector<WaterlineDongusu>> sonuc(zler.size());
  const long n = long(zler.size());
  const Profil& p = kesici_->profil();
  // One team: every level a task, and each level's own loops tasks of the same team.
#pragma omp parallel
#pragma omp single
#pragma omp taskloop grainsize(1)
  for (long i = 0; i < n; ++i) sonuc[size_t(i)] = Seviye{g, p, agac, zler[size_t(i)], enAz}.hesapla();
  return sonuc;
}

}  // namespace zerka::cam
