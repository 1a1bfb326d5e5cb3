// Air pockets of the arrival-time filling. A reverse sweep over the arrival times turns metal back
// into air cell by cell; a union-find with member lists follows the air regions, and a region
// that loses its last open cell when a cell fills (forward in time) is a pocket. Each pocket's
// filling is then replayed against its compressed air, which vents through the mould by Darcy
// flow: du/dt = -K·p0·u·(u - 1) with u = p/p0.
#include <algorithm>
#include <cmath>
#include <utility>

#include "komsu.h"
#include "zerka/dokum/hizli_dolum.h"

namespace zerka::dokum {

// Solves the venting equation in closed form: y = u/(u - 1) grows by the factor exp(K·p0·dt), and
// u = y/(y - 1) turns it back. From p = 2·p0 with x = ln 2, y goes from 2 to 4 and the pressure
// falls to 4/3·p0, so no step size limits dt.
double gazTahliyeBasinci(double p, double p0, double K, double dt) {
  const double x = K * p0 * dt;
  // Close to p0 the term u - 1 tends to zero and the quotient would blow up; there is nothing left
  // to vent there anyway.
  if (x <= 0.0 || p <= p0 * 1.000000000001) return std::max(p, p0);
  // Past this point the excess is far below rounding, and a much larger x would overflow exp and
  // give inf/inf.
  if (x > 60.0) return p0;
  const double u = p / p0;
  const double a = (u / (u - 1.0)) * std::exp(x);
  return p0 * a / (a - 1.0);
}

// The inverse of gazTahliyeBasinci: the time to vent from p1 down to p2. From 2·p0 to 4/3·p0 it
// gives ln(4/2)/(K·p0). 1e300 stands for never: without permeability nothing vents, and p0 itself
// is only approached.
double gazTahliyeSuresi(double p1, double p2, double p0, double K) {
  if (p1 <= p2) return 0.0;
  if (K * p0 <= 0.0 || p2 <= p0 * 1.000000001) return 1e300;
  const double u1 = p1 / p0, u2 = p2 / p0;
  return std::log((u2 / (u2 - 1.0)) / (u1 / (u1 - 1.0))) / (K * p0);
}

namespace {

// Disjoint sets of air cells. ebeveyn is -1 for a cell that is not air; atmKok and uye are valid
// only at a root. atmH is held by reference, so the vector must outlive the set and be complete
// before aktifEt copies from it.
struct BirlesimKumesi {
  std::vector<int32_t> ebeveyn;
  std::vector<uint8_t> atmKok;
  std::vector<std::vector<uint32_t>> uye;
  const std::vector<uint8_t>& atmH;

  BirlesimKumesi(uint32_t N, const std::vector<uint8_t>& acik) : ebeveyn(N, -1), atmKok(N, 0), uye(N), atmH(acik) {}

  bool bolgede(uint32_t c) const { return ebeveyn[c] >= 0; }
  void aktifEt(uint32_t c) {
    ebeveyn[c] = int32_t(c);
    uye[c] = {c};
    atmKok[c] = atmH[c];
  }
  // Only for cells already made active: a parent of -1 would be used as an index. Each step also
  // hooks the cell to its grandparent, which keeps later searches short.
  uint32_t bul(uint32_t c) {
    while (uint32_t(ebeveyn[c]) != c) {
      ebeveyn[c] = ebeveyn[ebeveyn[c]];
      c = uint32_t(ebeveyn[c]);
    }
    return c;
  }
  void birlestir(uint32_t a, uint32_t b) {
    uint32_t ra = bul(a), rb = bul(b);
    if (ra == rb) return;
    // The shorter member list is appended to the longer one, so a cell is moved at most about log2
    // N times over the whole sweep.
    if (uye[rb].size() > uye[ra].size()) std::swap(ra, rb);
    ebeveyn[rb] = int32_t(ra);
    atmKok[ra] |= atmKok[rb];
    uye[ra].insert(uye[ra].end(), uye[rb].begin(), uye[rb].end());
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<uint32_t>().swap(uye[rb]);
  }
};

}  // namespace

// Changes s in place: arrival times, front temperatures and sources must already have one entry
// per cell, as must havaKapani. g must be a unit vector, or the heights below are not in metres.
void havaCepleriniCoz(const VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip,
                      const HizliDolumAyar& ayar, const std::vector<uint32_t>& girisHucreleri,
                      const std::vector<uint32_t>& havaDelikleri, Vec3<double> g, DolumSonuc& s) {
  const uint32_t N = kafes.hucreSayisi();
  s.havaBasinci.assign(N, 0.0f);
  s.havaKilitli.assign(N, 0);
  const double p0 = std::max(ayar.atmosferBasinci, 1.0);
  const double dx = kafes.hucreBoyuM();
  const double v = kafes.hucreHacmi();
  const Vec3<double> yukari = -g;

  // Heights in metres along up.
  double L = 1.0;
  if (kafes.nx > 1 || kafes.ny > 1 || kafes.nz > 1) {
    const Vec3<double> c0 = kafes.hucreMerkezi(0, 0, 0);
    const Vec3<double> c1 = kafes.nx > 1   ? kafes.hucreMerkezi(1, 0, 0)
                            : kafes.ny > 1 ? kafes.hucreMerkezi(0, 1, 0)
                                           : kafes.hucreMerkezi(0, 0, 1);
    // Distance between neighbouring centres in the lattice's own units; dx / L turns these into
    // metres. A spacing of 5 with dx = 0.005 gives 0.001.
    L = c0.mesafe(c1);
  }
  const double olcek = std::abs(L) > 1e-30 ? dx / L : 1.0;
  std::vector<double> kot(N, 0.0);
  for (uint32_t k = 0; k < kafes.nz; ++k)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i)
        kot[kafes.indeks(i, j, k)] = kafes.hucreMerkezi(i, j, k).nokta(yukari) * olcek;
  const int ust = enCokYon(yukari);

  // Open cells: vents, inlets and their neighbours, and the top surface.
  std::vector<uint8_t> atmH(N, 0);
  for (uint32_t c : havaDelikleri)
    if (c < N && kafes.metalMi(c)) atmH[c] = 1;
  for (uint32_t c : girisHucreleri) {
    if (c >= N || !kafes.metalMi(c)) continue;
    atmH[c] = 1;
    for (int y = 0; y < 6; ++y) {
      const uint32_t n = komsuHucre(kafes, c, y);
      if (n != KOMSU_YOK && kafes.metalMi(n)) atmH[n] = 1;
    }
  }
  double kotUst = -1e300, enUst = -1e300;
  std::vector<uint32_t> yuzey;
  for (uint32_t c = 0; c < N; ++c) {
    if (!kafes.metalMi(c)) continue;
    enUst = std::max(enUst, kot[c]);
    const uint32_t n = komsuHucre(kafes, c, ust);
    if (n == KOMSU_YOK || !kafes.metalMi(n)) {
      yuzey.push_back(c);
      kotUst = std::max(kotUst, kot[c]);
    }
  }
  for (uint32_t c : yuzey)
    if (kot[c] >= kotUst - 1.01 * dx) atmH[c] = 1;

  // Air at the end of the filling.
  BirlesimKumesi uf(N, atmH);
  for (uint32_t c = 0; c < N; ++c)
    if (kafes.metalMi(c) && s.varisZamani[c] < 0.0) uf.aktifEt(c);
  for (uint32_t c = 0; c < N; ++c) {
    if (!uf.bolgede(c)) continue;
    for (int y = 0; y < 6; ++y) {
      const uint32_t n = komsuHucre(kafes, c, y);
      if (n != KOMSU_YOK && uf.bolgede(n)) uf.birlestir(c, n);
    }
  }

  // Reverse sweep: latest arrival first, equal arrivals by higher index first.
  std::vector<std::pair<double, uint32_t>> dolanlar;
  for (uint32_t c = 0; c < N; ++c)
    if (kafes.metalMi(c) && s.varisZamani[c] >= 0.0) dolanlar.emplace_back(s.varisZamani[c], c);
  std::sort(dolanlar.begin(), dolanlar.end(), [](const auto& a, const auto& b) { return a > b; });
  std::vector<HavaCebi> cepler;
  for (const auto& [t, c] : dolanlar) {
    uint32_t kokler[6];
    int kokSayisi = 0;
    for (int y = 0; y < 6; ++y) {
      const uint32_t n = komsuHucre(kafes, c, y);
      if (n == KOMSU_YOK || !uf.bolgede(n)) continue;
      const uint32_t r = uf.bul(n);
      // One region can touch the cell on several sides; without this test it would be recorded as
      // a pocket more than once.
      if (std::find(kokler, kokler + kokSayisi, r) == kokler + kokSayisi) kokler[kokSayisi++] = r;
    }
    bool acik = atmH[c] != 0;
    for (int i = 0; i < kokSayisi; ++i) acik = acik || uf.atmKok[kokler[i]];
    // Filling c at time t cuts the closed neighbour regions off from the open air. In a row A, B,
    // C with only A open and arrivals 0, 1, 2, the sweep joins C and B, then meets A and records
    // {B, C} as closed at 0. The lists are copied before the merge below, which makes the region
    // open and so keeps it from being recorded again.
    if (acik)
      for (int i = 0; i < kokSayisi; ++i)
        if (!uf.atmKok[kokler[i]]) cepler.push_back({uf.uye[kokler[i]], t});
    uf.aktifEt(c);
    for (int i = 0; i < kokSayisi; ++i) uf.birlestir(c, kokler[i]);
  }
  // Regions that never opened and held metal are pockets from the start.
  for (uint32_t c = 0; c < N; ++c) {
    if (!uf.bolgede(c) || uint32_t(uf.ebeveyn[c]) != c || uf.atmKok[c] || uf.uye[c].empty()) continue;
    const auto& u = uf.uye[c];
    // A closed region that no metal ever reaches has nothing to replay and is left as it is.
    if (std::any_of(u.begin(), u.end(), [&](uint32_t m) { return s.varisZamani[m] >= 0.0; }))
      cepler.push_back({u, 0.0});
  }

  // Replay of every pocket against its air.
  const double gecirgenlik = std::max(kalip.gazGecirgenligi, 0.0);
  const double mu = std::max(ayar.havaViskozitesi, 1e-9);
  const double kalinlik = std::max(ayar.kalipKalinligi, 0.0001);
  for (const HavaCebi& cep : cepler) {
    double A = 0.0;
    std::vector<std::pair<double, uint32_t>> dolu;
    std::vector<uint32_t> havada;
    for (uint32_t m : cep.hucreler) {
      for (int y = 0; y < 6; ++y) {
        const uint32_t n = komsuHucre(kafes, m, y);
        // Only faces towards the mould or the lattice's edge vent; faces between metal cells do
        // not.
        if (n == KOMSU_YOK || !kafes.metalMi(n)) A += dx * dx;
      }
      if (s.varisZamani[m] >= 0.0)
        dolu.emplace_back(s.varisZamani[m], m);
      else
        havada.push_back(m);
    }
    // Members lie in merge order, while the replay needs them in the order they fill.
    std::sort(dolu.begin(), dolu.end());
    // C / V is the K of the venting equation, so the same wall vents a smaller remaining volume
    // faster.
    const double C = gecirgenlik * A / (mu * kalinlik);
    double V = double(cep.hucreler.size()) * v, p = p0, t = cep.kapanmaZamani, tOnceki = cep.kapanmaZamani;
    size_t kes = dolu.size();
    for (size_t k = 0; k < dolu.size(); ++k) {
      const auto [tk, ck] = dolu[k];
      const double dt = std::max(tk - tOnceki, 0.0);
      tOnceki = tk;
      // Back pressure slows the metal: at p = 1.5·p0 an interval of 0.2 s takes 0.3 s, and the air
      // vents for that longer time.
      double dtEtkin = dt * std::max(p / p0, 1.0);
      p = gazTahliyeBasinci(p, p0, C / V, dtEtkin);
      // The last cell would bring the volume to zero; the floor of a twentieth of a cell keeps the
      // pressure finite.
      const double Vyeni = std::max(V - v, 0.05 * v);
      double pYeni = p * V / Vyeni;
      // The metal can compress the air no further than p0 plus the head of metal between the
      // highest metal cell and this one.
      const double pLim = p0 + alasim.yogunluk * ayar.yercekimi * std::max(enUst - kot[ck], 0.0);
      if (pYeni > pLim * 1.000000001) {
        const double tv = gazTahliyeSuresi(pYeni, pLim, p0, C / Vyeni);
        // Written as a negation so that a NaN time also ends the filling. The break leaves p at
        // its vented value before this cell's compression, which is the pressure given to the
        // trapped cells below.
        if (!(tv <= ayar.azamiTahliyeSuresi)) {
          kes = k;
          break;
        }
        dtEtkin += tv;
        pYeni = pLim;
      }
      // t carries the delays of all earlier cells of the pocket, so a held-up cell also holds up
      // those after it.
      t += dtEtkin;
      if (t - tk > 1e-12) {
        s.varisZamani[ck] = t;
        s.cepheSicakligi[ck] -= ayar.cepheSogumasi * (t - tk);
      }
      s.havaBasinci[ck] = static_cast<float>(pYeni);
      s.azamiHavaBasinci = std::max(s.azamiHavaBasinci, pYeni);
      V = Vyeni;
      p = pYeni;
    }
    // From the first cell the metal cannot enter, the rest of the pocket goes back to unfilled,
    // with the same marks as a cell never reached.
    for (size_t k = kes; k < dolu.size(); ++k) {
      const uint32_t c = dolu[k].second;
      s.varisZamani[c] = -1.0;
      s.cepheSicakligi[c] = 0.0;
      s.kaynakGiris[c] = 0xFFFF;
      havada.push_back(c);
    }
    for (uint32_t c : havada) {
      s.havaKilitli[c] = 1;
      s.havaBasinci[c] = static_cast<float>(p);
      // Flag and count are set together, so dolumOzetle, which counts only cells not flagged yet,
      // does not count these again.
      s.havaKapani[c] = 1;
      ++s.havaKapaniSayisi;
      ++s.kapaliCepSayisi;
    }
    if (!havada.empty()) s.azamiHavaBasinci = std::max(s.azamiHavaBasinci, p);
  }
}

}  // namespace zerka::dokum
