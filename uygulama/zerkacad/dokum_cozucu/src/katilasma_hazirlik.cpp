#include "katilasma_hazirlik.h"

#include <algorithm>
#include <bit>
#include <cfloat>

namespace zerka::dokum {

bool katilasmaHazirla(VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip, const FdmAyar& ayar,
                      const std::vector<double>* dolumSicakliklari, const std::vector<double>* hucreHtc,
                      KatilasmaHazirlik& h) {
  h = KatilasmaHazirlik{};
  if (!kafes.gecerli()) return false;
  h.nx = kafes.nx;
  h.ny = kafes.ny;
  h.nz = kafes.nz;
  h.N = kafes.hucreSayisi();
  h.dx = kafes.hucreBoyuM();
  h.T0 = kalip.baslangicSicakligi;
  const uint32_t N = h.N;
  if (dolumSicakliklari && dolumSicakliklari->size() != N) dolumSicakliklari = nullptr;
  if (hucreHtc && hucreHtc->size() != N) hucreHtc = nullptr;
  h.hucreHtc = hucreHtc;

  // The per-cell vectors may be short after a failed layout: a run always starts from full ones.
  kafes.sicaklik.resize(N);
  kafes.entalpi.resize(N);
  kafes.katiOran.resize(N);
  if (kafes.hucreTuru.size() != N) {
    kafes.hucreTuru.resize(N, HUCRE_KALIP);
    kafes.nesil = yeniKafesNesli();
  }
  for (uint32_t c = 0; c < N; ++c) {
    if (kafes.metalMi(c)) {
      const double T =
          dolumSicakliklari ? std::max((*dolumSicakliklari)[c], alasim.likidus) : ayar.dokumSicakligi;
      kafes.sicaklik[c] = T;
      kafes.entalpi[c] = alasim.entalpi(T);
      kafes.katiOran[c] = alasim.katiOran(T);
      ++h.metalSayisi;
    } else {
      kafes.sicaklik[c] = h.T0;
      kafes.entalpi[c] = 0.0;
      kafes.katiOran[c] = 0.0;
    }
  }
  if (h.metalSayisi == 0) return false;

  double hmax = kalip.htc;
  if (hucreHtc)
    for (double v : *hucreHtc) hmax = std::max(hmax, v);
  const double rhoCp = alasim.yogunluk * alasim.ozgulIsi;
  const double oran = 6.0 * alasim.isilYayinim() / (h.dx * h.dx) + 6.0 * hmax / (rhoCp * h.dx);
  h.dt = std::min(ayar.kararlilikKatsayisi / std::max(oran, 1e-12), ayar.sureSiniri);
  h.fsSon = std::min(ayar.katiOranSonu, 0.99);
  return h.dt > 0.0 && std::isfinite(h.dt);
}

bool ScheilTersi::uygun(const Alasim& a) {
  if (a.katiOranModeli != 2) return false;
  const double dT = a.likidus - a.solidus;
  // The 32nd midpoints lie dT / 2^32 apart: far more than the spacing of doubles at the range's ends.
  const double uc = std::max(std::abs(a.solidus), std::abs(a.likidus));
  return std::isfinite(dT) && dT > 1e-9 && dT * 0x1p-32 > 64.0 * DBL_EPSILON * uc && a.yogunluk > 0.0 &&
         a.gizliIsi >= 0.0 && std::isfinite(a.gizliIsi * a.yogunluk);
}

ScheilTersi::ScheilTersi(const Alasim& a) : a_(a) {
  constexpr int K = TABLO_SEVIYESI;
  dugum_.assign(size_t{1} << K, 0.0);
  hucre_.resize(size_t{1} << K);
  // The model's constants as the alloy computes them: 1 - fs = ((Tm - T) / b)^u.
  const double kcd = std::clamp(a.dagilimKatsayisi, 0.01, 0.99);
  const double dT = a.likidus - a.solidus;
  const double Tm = a.likidus + dT * kcd / (1.0 - kcd);
  const double b = Tm - a.likidus;
  const double u = 1.0 / (kcd - 1.0);
  const long double ul = u, bl = b, Tml = Tm;
  auto P = [&](long double T) { return std::pow((Tml - T) / bl, ul); };
  auto dP = [&](long double T) { return -ul / bl * std::pow((Tml - T) / bl, ul - 1); };
  // |d⁴P/dT⁴| grows towards Tm, so on a cell it is largest at the upper end; likewise |dP/dT|.
  const long double carpim = std::abs(ul * (ul - 1) * (ul - 2) * (ul - 3));
  const long double rhoL = static_cast<long double>(a.yogunluk) * a.gizliIsi;
  const long double eps = DBL_EPSILON / 2;
  // Level by level, each midpoint as the inverse computes it.
  struct Aralik {
    double alt, ust;
  };
  std::vector<Aralik> seviye = {{a.solidus, a.likidus}}, sonraki;
  for (int s = 0; s < K; ++s) {
    sonraki.clear();
    for (size_t i = 0; i < seviye.size(); ++i) {
      const double orta = 0.5 * (seviye[i].alt + seviye[i].ust);
      dugum_[seviye.size() + i] = a.entalpi(orta);
      sonraki.push_back({seviye[i].alt, orta});
      sonraki.push_back({orta, seviye[i].ust});
    }
    std::swap(seviye, sonraki);
  }
  for (size_t i = 0; i < seviye.size(); ++i) {
    const long double x0 = seviye[i].alt, x1 = seviye[i].ust, h = x1 - x0;
    const long double P0 = P(x0), P1 = P(x1), D0 = dP(x0), D1 = dP(x1);
    const long double egim = (P1 - P0) / h;
    Hucre& c = hucre_[i];
    c.alt = seviye[i].alt;
    c.ust = seviye[i].ust;
    c.c0 = static_cast<double>(P0);
    c.c1 = static_cast<double>(D0);
    c.c2 = static_cast<double>((3 * egim - 2 * D0 - D1) / h);
    c.c3 = static_cast<double>((D0 + D1 - 2 * egim) / (h * h));
    const long double r1 = (Tml - x1) / bl;
    const long double d4 = carpim / (bl * bl * bl * bl) * std::pow(r1, ul - 4);
    const long double d1 = std::abs(ul) / bl * std::pow(r1, ul - 1);
    const long double x = std::max(std::abs(x0), std::abs(x1));
    // The cubic's own error, then the rounding of the alloy's evaluation (a few hundred units in
    // the last place at most, the power's sensitivity to its base included) and of the cubic's.
    const long double kubik = rhoL * d4 * h * h * h * h / 384;
    const long double yuvarlama =
        1e-13L * a.yogunluk * (a.ozgulIsi * x + a.gizliIsi) + rhoL * d1 * 8 * eps * x;
    c.tolerans = static_cast<double>(2 * kubik + yuvarlama);
  }
}

namespace {

// a when k, else b, without a branch: the halving goes either way as often.
inline double sec(bool k, double a, double b) {
  const uint64_t m = 0 - static_cast<uint64_t>(k);
  return std::bit_cast<double>((std::bit_cast<uint64_t>(a) & m) | (std::bit_cast<uint64_t>(b) & ~m));
}

}  // namespace

// The table's levels only pick the cell (its ends are those the halving reaches); below them each
// midpoint's enthalpy comes from the cubic, or exactly when the cubic cannot tell.
double ScheilTersi::sicaklik(double H) const {
  size_t d = 1;
  for (int i = 0; i < TABLO_SEVIYESI; ++i) d = 2 * d + (H > dugum_[d]);
  const Hucre& c = hucre_[d - dugum_.size()];
  const double rho = a_.yogunluk, cp = a_.ozgulIsi, L = a_.gizliIsi;
  double lo = c.alt, hi = c.ust;
  for (int i = TABLO_SEVIYESI; i < 32; ++i) {
    const double orta = 0.5 * (lo + hi);
    const double s = orta - c.alt;
    const double E = rho * (cp * orta + L * (c.c0 + s * (c.c1 + s * (c.c2 + s * c.c3))));
    bool ust = H > E;
    if (__builtin_expect(std::abs(H - E) <= c.tolerans, 0)) ust = H > a_.entalpi(orta);
    lo = sec(ust, orta, lo);
    hi = sec(ust, hi, orta);
  }
  return 0.5 * (lo + hi);
}

void ScheilTersi::sicakliklar(const double* H, double* T, int n) const {
  constexpr int G = 8;
  const double rho = a_.yogunluk, cp = a_.ozgulIsi, L = a_.gizliIsi;
  for (int g = 0; g < n; g += G) {
    // A short last group repeats its first cell in the lanes it lacks.
    double h[G], lo[G], hi[G];
    const Hucre* c[G];
    size_t d[G];
    for (int l = 0; l < G; ++l) h[l] = H[g + (g + l < n ? l : 0)], d[l] = 1;
    for (int i = 0; i < TABLO_SEVIYESI; ++i)
      for (int l = 0; l < G; ++l) d[l] = 2 * d[l] + (h[l] > dugum_[d[l]]);
    for (int l = 0; l < G; ++l) {
      c[l] = &hucre_[d[l] - dugum_.size()];
      lo[l] = c[l]->alt, hi[l] = c[l]->ust;
    }
    for (int i = TABLO_SEVIYESI; i < 32; ++i)
      for (int l = 0; l < G; ++l) {
        const double orta = 0.5 * (lo[l] + hi[l]);
        const double s = orta - c[l]->alt;
        const double E = rho * (cp * orta + L * (c[l]->c0 + s * (c[l]->c1 + s * (c[l]->c2 + s * c[l]->c3))));
        bool ust = h[l] > E;
        if (__builtin_expect(std::abs(h[l] - E) <= c[l]->tolerans, 0)) ust = h[l] > a_.entalpi(orta);
        lo[l] = sec(ust, orta, lo[l]);
        hi[l] = sec(ust, hi[l], orta);
      }
    for (int l = 0; l < G && g + l < n; ++l) T[g + l] = 0.5 * (lo[l] + hi[l]);
  }
}

void sonucuBoyutlandir(KatilasmaSonuc& s, uint32_t N) {
  s.katilasmaZamani.assign(N, -1.0);
  s.sonSicaklik.assign(N, 0.0);
}

}  // namespace zerka::dokum
