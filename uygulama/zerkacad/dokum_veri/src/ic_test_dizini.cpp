#include "zerka/dokum/ic_test_dizini.h"

#include <algorithm>
#include <cmath>

namespace zerka::dokum {

IcTestDizini::IcTestDizini(const UcgenCorbasi& corba) : corba_(&corba) {
  const Vec3<double>* yonler = icTestYonleri();
  for (int y = 0; y < 3; ++y) {
    YonIzgarasi& iz = izgaralar_[y];
    iz.yon = yonler[y];
    // Any unit vector across the direction, and the third one completing the frame.
    const Vec3<double> yardim = std::abs(iz.yon.x) < 0.9 ? Vec3<double>{1, 0, 0} : Vec3<double>{0, 1, 0};
    iz.u = iz.yon.capraz(yardim).birim();
    iz.v = iz.yon.capraz(iz.u);
    izgaraKur(iz);
  }
}

void IcTestDizini::izgaraKur(YonIzgarasi& iz) const {
  const std::vector<Vec3<double>>& k = corba_->koseler;
  const size_t n = k.size() / 3;
  if (n == 0) return;

  double umin = 1e300, umax = -1e300, vmin = 1e300, vmax = -1e300;
  for (const Vec3<double>& p : k) {
    const double pu = p.nokta(iz.u), pv = p.nokta(iz.v);
    umin = std::min(umin, pu);
    umax = std::max(umax, pu);
    vmin = std::min(vmin, pv);
    vmax = std::max(vmax, pv);
  }
  // Bins are widened by a margin far above the rounding of the ray test, so a ray through an
  // edge or a corner still finds every triangle that shares it.
  const double olcek = std::max(
      {umax - umin, vmax - vmin, std::abs(umin), std::abs(umax), std::abs(vmin), std::abs(vmax), 1e-30});
  const double tolerans = olcek * 1e-9;
  umin -= tolerans;
  vmin -= tolerans;
  const double genislik = std::max(umax + tolerans - umin, vmax + tolerans - vmin);
  // About one triangle per bin on a closed surface seen from one side.
  const int bolum = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(n))), 1, 2048);
  iz.hucre = genislik / bolum * (1.0 + 1e-9);
  iz.u0 = umin;
  iz.v0 = vmin;
  iz.nu = std::max(1, static_cast<int>(std::ceil((umax + tolerans - umin) / iz.hucre)));
  iz.nv = std::max(1, static_cast<int>(std::ceil((vmax + tolerans - vmin) / iz.hucre)));
  iz.nu = std::min(iz.nu, bolum);
  iz.nv = std::min(iz.nv, bolum);

  auto aralik = [&](size_t t, int& a0, int& a1, int& b0, int& b1) {
    double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
    for (int c = 0; c < 3; ++c) {
      const double pu = k[3 * t + c].nokta(iz.u), pv = k[3 * t + c].nokta(iz.v);
      u0 = std::min(u0, pu);
      u1 = std::max(u1, pu);
      v0 = std::min(v0, pv);
      v1 = std::max(v1, pv);
    }
    a0 = std::clamp(static_cast<int>(std::floor((u0 - tolerans - iz.u0) / iz.hucre)), 0, iz.nu - 1);
    a1 = std::clamp(static_cast<int>(std::floor((u1 + tolerans - iz.u0) / iz.hucre)), 0, iz.nu - 1);
    b0 = std::clamp(static_cast<int>(std::floor((v0 - tolerans - iz.v0) / iz.hucre)), 0, iz.nv - 1);
    b1 = std::clamp(static_cast<int>(std::floor((v1 + tolerans - iz.v0) / iz.hucre)), 0, iz.nv - 1);
  };

  // Two passes: count per bin, then place (compressed rows).
  iz.bas.assign(static_cast<size_t>(iz.nu) * iz.nv + 1, 0);
  for (size_t t = 0; t < n; ++t) {
    int a0, a1, b0, b1;
    aralik(t, a0, a1, b0, b1);
    for (int b = b0; b <= b1; ++b)
      for (int a = a0; a <= a1; ++a) ++iz.bas[static_cast<size_t>(b) * iz.nu + a + 1];
  }
  for (size_t b = 1; b < iz.bas.size(); ++b) iz.bas[b] += iz.bas[b - 1];
  iz.ucgenler.resize(iz.bas.back());
  std::vector<uint32_t> yaz(iz.bas.begin(), iz.bas.end() - 1);
  for (size_t t = 0; t < n; ++t) {
    int a0, a1, b0, b1;
    aralik(t, a0, a1, b0, b1);
    for (int b = b0; b <= b1; ++b)
      for (int a = a0; a <= a1; ++a)
        iz.ucgenler[yaz[static_cast<size_t>(b) * iz.nu + a]++] = static_cast<uint32_t>(t);
  }
}

bool IcTestDizini::tekSayida(const YonIzgarasi& iz, const Vec3<double>& nokta) const {
  if (iz.bas.empty()) return false;
  const double a = std::floor((nokta.nokta(iz.u) - iz.u0) / iz.hucre);
  const double b = std::floor((nokta.nokta(iz.v) - iz.v0) / iz.hucre);
  if (!(a >= 0 && b >= 0 && a < iz.nu && b < iz.nv)) return false;  // the ray passes beside the body
  const size_t kutu = static_cast<size_t>(b) * iz.nu + static_cast<size_t>(a);
  const std::vector<Vec3<double>>& k = corba_->koseler;
  uint32_t vurus = 0;
  for (uint32_t s = iz.bas[kutu]; s < iz.bas[kutu + 1]; ++s) {
    const size_t t = iz.ucgenler[s];
    vurus += isinUcgenKesisimi(nokta, iz.yon, k[3 * t], k[3 * t + 1], k[3 * t + 2]) ? 1u : 0u;
  }
  return (vurus & 1u) != 0;
}

bool IcTestDizini::icerideMi(const Vec3<double>& nokta) const {
  if (corba_->koseler.empty()) return false;
  const bool a = tekSayida(izgaralar_[0], nokta);
  const bool b = tekSayida(izgaralar_[1], nokta);
  // Two agreeing votes decide; the third ray breaks a tie.
  if (a == b) return a;
  return tekSayida(izgaralar_[2], nokta);
}

}  // namespace zerka::dokum
