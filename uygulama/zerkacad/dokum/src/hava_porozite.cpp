#include "zerka/dokum/hava_porozite.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dolum_ozeti.h"

namespace zerka::dokum {

namespace {

// A speed no front reaches: cells whose neighbours arrived together give it.
constexpr double SINIRSIZ = 1e30;

// Face neighbour of n in direction d (+x, -x, +y, -y, +z, -z); -1 beyond the lattice.
int64_t komsu(const VoxelKafes& k, uint32_t n, int d) {
  const uint32_t i = n % k.nx, j = (n / k.nx) % k.ny, kk = n / (k.nx * k.ny);
  const int eksen = d / 2;
  const int yon = (d % 2 == 0) ? 1 : -1;
  int64_t a[3] = {i, j, kk};
  const int64_t s[3] = {k.nx, k.ny, k.nz};
  a[eksen] += yon;
  if (a[eksen] < 0 || a[eksen] >= s[eksen]) return -1;
  return int64_t(k.indeks(uint32_t(a[0]), uint32_t(a[1]), uint32_t(a[2])));
}

Vec3<double> merkez(const VoxelKafes& k, uint32_t n) {
  return k.hucreMerkezi(n % k.nx, (n / k.nx) % k.ny, n / (k.nx * k.ny));
}

// 6-connected regions of the cells that pass `uygun`, seeds in index order, FIFO growth.
template <typename Uygun>
std::vector<std::vector<uint32_t>> bolgeler(const VoxelKafes& k, Uygun uygun) {
  const uint32_t n = k.hucreSayisi();
  std::vector<uint8_t> gorulen(n, 0);
  std::vector<std::vector<uint32_t>> sonuc;
  std::deque<uint32_t> kuyruk;
  for (uint32_t s = 0; s < n; ++s) {
    if (gorulen[s] || !k.metalMi(s) || !uygun(s)) continue;
    std::vector<uint32_t> hucreler;
    gorulen[s] = 1;
    kuyruk.push_back(s);
    while (!kuyruk.empty()) {
      const uint32_t c = kuyruk.front();
      kuyruk.pop_front();
      hucreler.push_back(c);
      for (int d = 0; d < 6; ++d) {
        const int64_t m = komsu(k, c, d);
        if (m < 0 || gorulen[m] || !k.metalMi(uint32_t(m)) || !uygun(uint32_t(m))) continue;
        gorulen[m] = 1;
        kuyruk.push_back(uint32_t(m));
      }
    }
    sonuc.push_back(std::move(hucreler));
  }
  return sonuc;
}

// A hot spot whose solidification time stands no more than this share of the casting's freezing
// interval (its first cell to its last) above the cells that join it to a later-freezing one is
// fed through them: it is no hot spot of its own.
constexpr double SICAK_NOKTA_PAYI = 0.1;

// Splits a region at its hot spots (persistence watershed on the solidification time): the cells
// are taken latest first; a cell with no taken neighbour starts a hot spot, any other joins the
// latest-freezing hot spot among its taken neighbours, and folds in the others whose time stands
// no more than `pay` (s) above this cell's. Each part holds its hot spot at `[0]`.
std::vector<std::vector<uint32_t>> sicakNoktalardaBol(const VoxelKafes& k, const std::vector<uint32_t>& bolge,
                                                      const std::vector<double>& zaman, double pay) {
  std::vector<uint32_t> sira = bolge;
  std::stable_sort(sira.begin(), sira.end(), [&](uint32_t a, uint32_t b) { return zaman[a] > zaman[b]; });
  // Union-find over positions in `sira`; a root's hot spot is its first (latest) cell.
  std::vector<uint32_t> ebeveyn(sira.size());
  std::vector<int32_t> yer;  // the cell's position in `sira`, -1 before it is taken
  yer.assign(k.hucreSayisi(), -1);
  auto kok = [&](uint32_t i) {
    while (ebeveyn[i] != i) i = ebeveyn[i] = ebeveyn[ebeveyn[i]];
    return i;
  };
  for (uint32_t i = 0; i < sira.size(); ++i) {
    const uint32_t c = sira[i];
    yer[c] = int32_t(i);
    ebeveyn[i] = i;
    uint32_t kokler[6];
    int n = 0;
    for (int d = 0; d < 6; ++d) {
      const int64_t m = komsu(k, c, d);
      if (m < 0 || yer[m] < 0) continue;
      const uint32_t r = kok(uint32_t(yer[m]));
      if (std::find(kokler, kokler + n, r) == kokler + n) kokler[n++] = r;
    }
    if (n == 0) continue;
    // Roots are earlier positions: the smallest holds the latest hot spot.
    const uint32_t ana = *std::min_element(kokler, kokler + n);
    ebeveyn[i] = ana;
    for (int j = 0; j < n; ++j) {
      const double tepe = zaman[sira[kokler[j]]];
      if (kokler[j] != ana && tepe - zaman[c] <= pay) ebeveyn[kokler[j]] = ana;
    }
  }
  std::vector<std::vector<uint32_t>> parcalar;
  std::vector<int32_t> parcaNo(sira.size(), -1);
  for (uint32_t i = 0; i < sira.size(); ++i) {
    const uint32_t r = kok(i);
    if (parcaNo[r] < 0) {
      parcaNo[r] = int32_t(parcalar.size());
      parcalar.emplace_back();
    }
    parcalar[size_t(parcaNo[r])].push_back(sira[i]);
  }
  return parcalar;
}

}  // namespace

std::vector<float> kabarcikRiskiAlani(const VoxelKafes& k, const HavaAyar& ayar) {
  const uint32_t N = k.hucreSayisi();
  std::vector<float> risk(N, 0.0f);
  if (!k.gecerli() || k.hucreTuru.size() != N || ayar.girisler.empty()) return risk;
  Vec3<double> yukari{0, 0, 1};
  const Vec3<double>& g = ayar.yercekimiYonu;
  const double gl = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
  if (gl > 1e-12) yukari = g * (-1.0 / gl);
  const double metre = k.hucreBoyuM() / k.hucreBoyu;  // model units to metres
  const double g0 = std::max(ayar.yercekimi, 0.0);

  // Where the fronts from the inlets meet: the steps from the nearest inlet cell through the
  // cavity fall away on both sides along an axis.
  std::vector<double> adim(N, -1.0);
  std::deque<uint32_t> kuyruk;
  for (const HavaGirisi& gi : ayar.girisler) {
    const int32_t c = enYakinMetalHucre(k, gi.konum);
    if (c < 0 || adim[uint32_t(c)] >= 0.0) continue;
    adim[uint32_t(c)] = 0.0;
    kuyruk.push_back(uint32_t(c));
  }
  while (!kuyruk.empty()) {
    const uint32_t c = kuyruk.front();
    kuyruk.pop_front();
    for (int d = 0; d < 6; ++d) {
      const int64_t m = komsu(k, c, d);
      if (m < 0 || adim[m] >= 0.0 || !k.metalMi(uint32_t(m))) continue;
      adim[m] = adim[c] + 1.0;
      kuyruk.push_back(uint32_t(m));
    }
  }

  // The speed the metal can have at a cell: an inlet's speed with the fall from the inlet to the
  // cell (energy kept, nothing lost to friction): v² = v₀² + 2 g Δh.
  const double vRef = std::max(ayar.kritikHiz, 1e-9);
  for (uint32_t n = 0; n < N; ++n) {
    if (!k.metalMi(n) || adim[n] < 0.0) continue;
    const double yn = merkez(k, n).nokta(yukari);
    double v2 = 0.0;
    for (const HavaGirisi& gi : ayar.girisler)
      v2 = std::max(v2, gi.hiz * gi.hiz + 2.0 * g0 * (gi.konum.nokta(yukari) - yn) * metre);
    const double hiz = std::clamp(std::sqrt(v2) / vRef - 1.0, 0.0, 1.0);
    const bool karsilasma = cepheKarsilasmasi(k, adim, n);
    risk[n] = float(
        std::clamp(ayar.hizAgirligi * hiz + ayar.karsilasmaAgirligi * (karsilasma ? 1.0 : 0.0), 0.0, 1.0));
  }
  return risk;
}

HavaAnalizi havaAnaliziHesapla(const VoxelKafes& k, const DolumSonuc& dolum, const HavaAyar& ayar) {
  HavaAnalizi h;
  const uint32_t N = k.hucreSayisi();
  if (!k.gecerli() || !dolum.gecerli || dolum.varisZamani.size() != N || k.hucreTuru.size() != N) return h;
  const std::vector<double>& t = dolum.varisZamani;

  // Up is against gravity.
  Vec3<double> yukari{0, 0, 1};
  const Vec3<double>& g = ayar.yercekimiYonu;
  const double gl = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
  if (gl > 1e-12) yukari = g * (-1.0 / gl);
  auto yukseklik = [&](uint32_t n) {
    const Vec3<double> c = merkez(k, n);
    return c.x * yukari.x + c.y * yukari.y + c.z * yukari.z;
  };

  // Open cells: the top surface within about one cell of the highest point.
  const std::vector<uint8_t> acik = acikHucreler(k, g);
  double son = dolum.dolumSuresi;
  if (son <= 0.0)
    for (uint32_t n = 0; n < N; ++n)
      if (k.metalMi(n) && t[n] >= 0.0) son = std::max(son, t[n]);
  const double m = std::clamp(ayar.sonHavaPayi, 0.005, 0.5);
  const double tLim = son * (1.0 - m);
  const double epsT = 1e-12 + 1e-9 * std::max(1.0, son);
  auto varis = [&](uint32_t n) { return t[n] < 0.0 ? 1e30 : t[n]; };

  h.sonHava.assign(N, 0.0f);
  h.dolmayan.assign(N, 0);
  for (uint32_t n = 0; n < N; ++n) {
    if (!k.metalMi(n)) continue;
    const double u = t[n];
    if (u < 0.0) {
      h.sonHava[n] = 1.0f;
      h.dolmayan[n] = 1;
      continue;
    }
    if (u >= tLim) h.sonHava[n] = son > tLim ? float(std::clamp((u - tLim) / (son - tLim), 0.0, 1.0)) : 1.0f;
    // The front's speed from the arrival times over a few cells: the run's own figure.
    double v = cepheHizi(k, t, n, SINIRSIZ);
    if (v > 0.0 && v < SINIRSIZ) {
      if (ayar.cepheHiziSiniri > 0.0) v = std::min(v, ayar.cepheHiziSiniri);
      h.azamiCepheHizi = std::max(h.azamiCepheHizi, v);
    }
  }
  // The bubble risk reads the shape and the inlets alone: every filling of them gives the same.
  h.kabarcikRiski = kabarcikRiskiAlani(k, ayar);
  for (uint32_t n = 0; n < N; ++n) h.riskliHucre += h.kabarcikRiski[n] > 0.5f ? 1u : 0u;

  // Air leaves a region only through cells the metal reached no earlier, towards an open cell.
  std::vector<uint8_t> gorulen(N, 0);
  std::vector<uint32_t> isaretli;
  auto kacisVar = [&](const std::vector<uint32_t>& hucreler) {
    for (uint32_t c : isaretli) gorulen[c] = 0;
    isaretli.clear();
    std::deque<uint32_t> kuyruk;
    for (uint32_t c : hucreler) {
      gorulen[c] = 1;
      isaretli.push_back(c);
    }
    for (uint32_t c : hucreler)
      if (acik[c]) return true;
    kuyruk.assign(hucreler.begin(), hucreler.end());
    while (!kuyruk.empty()) {
      const uint32_t c = kuyruk.front();
      kuyruk.pop_front();
      for (int d = 0; d < 6; ++d) {
        const int64_t m = komsu(k, c, d);
        if (m < 0 || gorulen[m] || !k.metalMi(uint32_t(m)) || varis(uint32_t(m)) < varis(c) - epsT) continue;
        gorulen[m] = 1;
        isaretli.push_back(uint32_t(m));
        if (acik[m]) return true;
        kuyruk.push_back(uint32_t(m));
      }
    }
    return false;
  };
  const bool basincVar = dolum.havaBasinci.size() == N;
  const bool kilitVar = dolum.havaKilitli.size() == N;
  auto bolgeYap = [&](const std::vector<uint32_t>& hucreler, bool dolmayan) {
    HavaBolgesi b;
    Vec3<double> top{};
    double enYuksek = -1e300;
    for (uint32_t c : hucreler) {
      if (basincVar) b.azamiBasinc = std::max(b.azamiBasinc, double(dolum.havaBasinci[c]));
      if (kilitVar && dolum.havaKilitli[c]) b.kilitliHucreVar = true;
      top = top + merkez(k, c);
      const double y = yukseklik(c);
      if (y > enYuksek) {
        enYuksek = y;
        b.tepeHucre = c;
      }
      if (!dolmayan) b.zaman = std::max(b.zaman, t[c]);
    }
    const double s = double(hucreler.size());
    b.merkez = {float(top.x / s), float(top.y / s), float(top.z / s)};
    const Vec3<double> tp = merkez(k, b.tepeHucre);
    b.tepe = {float(tp.x), float(tp.y), float(tp.z)};
    b.hacim = s * k.hucreHacmi();
    b.hucreSayisi = uint32_t(hucreler.size());
    if (dolmayan) b.zaman = -1.0;
    b.kapali = !kacisVar(hucreler) || b.kilitliHucreVar;
    return b;
  };
  for (const auto& r : bolgeler(k, [&](uint32_t n) { return t[n] < 0.0; }))
    h.kapaliCepler.push_back(bolgeYap(r, true));
  for (const auto& r : bolgeler(k, [&](uint32_t n) { return t[n] >= 0.0 && t[n] >= tLim; }))
    h.gecBolgeler.push_back(bolgeYap(r, false));

  std::vector<uint32_t> ventHucreleri;
  auto ventEkle = [&](const HavaBolgesi& b) {
    if (b.tepeHucre == 0xFFFFFFFFu) return;
    if (std::find(ventHucreleri.begin(), ventHucreleri.end(), b.tepeHucre) != ventHucreleri.end()) return;
    ventHucreleri.push_back(b.tepeHucre);
    h.ventNoktalari.push_back(b.tepe);
  };
  for (const HavaBolgesi& b : h.kapaliCepler)
    if (b.kapali) {
      ++h.kapaliCep;
      ventEkle(b);
    }
  for (const HavaBolgesi& b : h.gecBolgeler) {
    if (b.kapali) ++h.kapaliCep;
    ventEkle(b);
  }
  // The air-trap verdict reads the shape alone: every filling of it gives the same.
  const std::vector<uint8_t> hapsolan = havasiKacmayanHucreler(k, g);
  for (uint32_t n = 0; n < N; ++n) h.hapsolanHucre += hapsolan[n];
  h.hapsolanCep = cepSayisi(k, hapsolan);
  h.basincAlaniVar = basincVar;
  if (basincVar) {
    h.azamiBasinc = dolum.azamiHavaBasinci;
    for (const HavaBolgesi& b : h.kapaliCepler) h.azamiBasinc = std::max(h.azamiBasinc, b.azamiBasinc);
  }
  h.gecerli = true;
  return h;
}

double cekmePorozitesi(double niyama, const Alasim& alasim, double olcek) {
  const double pMax = std::max(3.0, 100.0 * alasim.cekme / (1.0 + alasim.cekme));
  const double b = std::max(0.0, niyama) * std::max(olcek, 1e-9) / alasim.kritikNiyama();
  if (b >= 2.0) return 0.0;
  if (b >= 1.0) return 0.3 * (2.0 - b);
  if (b >= 0.7) return 0.3 + (1.0 - b) / 0.3 * 0.7;
  if (b >= 0.1) return 1.0 + (0.7 - b) / 0.6 * 2.0;
  return 3.0 + (0.1 - b) / 0.1 * (pMax - 3.0);
}

PoroziteBolgeleri poroziteBolgeleriBul(const VoxelKafes& k, const KatilasmaSonuc& sonuc,
                                       const HavaAnalizi* hava, const Alasim& alasim,
                                       const PoroziteAyar& ayar, const std::vector<uint8_t>* gruplar) {
  PoroziteBolgeleri p;
  const uint32_t N = k.hucreSayisi();
  if (!k.gecerli() || !sonuc.gecerli || sonuc.niyama.size() != N || k.hucreTuru.size() != N) return p;
  const bool gazVar = hava && hava->gecerli && hava->sonHava.size() == N && hava->kabarcikRiski.size() == N;
  p.porozite.assign(N, 0.0f);
  p.cekme.assign(N, 0.0f);
  p.gaz.assign(N, 0.0f);
  const double V = k.hucreHacmi() * 1e9;
  // The totals and regions are the part's own cells (centre inside): the volume they are a share
  // of is the one the part modulus reports. The feeders and runners are meant to take the
  // shrinkage: their pores are counted apart. The skin cells get their value for the views.
  const bool ayir = gruplar && gruplar->size() == N;
  auto parcaMi = [&](uint32_t n) { return k.iceriMi(n) && (!ayir || (*gruplar)[n] == 0); };
  const bool dolmayanVar = gazVar && hava->dolmayan.size() == N;
  uint32_t metal = 0;
  // A cell the run recorded has its dendrite arm spacing (older results without one: every cell).
  const bool sdasVar = sonuc.sdas.size() == N;
  for (uint32_t n = 0; n < N; ++n) {
    if (!k.metalMi(n)) continue;
    // Where the metal never arrived there is no casting to hold pores: a misrun, told apart, and
    // no porosity risk either.
    if (dolmayanVar && hava->dolmayan[n]) {
      if (parcaMi(n)) {
        ++metal;
        p.dolmayanHacim += V;
      }
      continue;
    }
    if (ayar.niyamaEsigi > 0.0 && parcaMi(n) && (!sdasVar || sonuc.sdas[n] > 0.0) &&
        sonuc.niyama[n] < ayar.niyamaEsigi)
      ++p.niyamaAltiHucre;
    const double s = cekmePorozitesi(sonuc.niyama[n], alasim, ayar.niyamaOlcegi);
    double g = 0.0;
    if (gazVar) {
      g = ayar.gazCarpani * hava->kabarcikRiski[n];
      if (hava->sonHava[n] > 0.999f) g += ayar.sonHavaEki;
    }
    const double t = std::clamp(s + g, 0.0, 100.0);
    p.cekme[n] = float(s);
    p.gaz[n] = float(std::min(g, 100.0));
    p.porozite[n] = float(t);
    if (!k.iceriMi(n)) continue;
    if (!parcaMi(n)) {
      p.gatingHacmi += V;
      p.gatingGozenek += t * 0.01 * V;
      continue;
    }
    ++metal;
    p.toplamHacim += t * 0.01 * V;
    p.azamiYuzde = std::max(p.azamiYuzde, t);
  }
  p.parcaHacmi = metal * V;
  p.ortalamaYuzde = p.parcaHacmi > 0.0 ? 100.0 * p.toplamHacim / p.parcaHacmi : 0.0;

  // A cell still liquid at the end of the run freezes no earlier than the run's end.
  const bool zamanVar = sonuc.katilasmaZamani.size() == N;
  std::vector<double> zaman(N, 0.0);
  double ilk = 1e300, sonT = -1e300;
  if (zamanVar)
    for (uint32_t n = 0; n < N; ++n) {
      const double t = sonuc.katilasmaZamani[n];
      zaman[n] = t < 0.0 ? std::max(sonuc.toplamSure, 0.0) : t;
      if (!parcaMi(n)) continue;
      ilk = std::min(ilk, zaman[n]);
      sonT = std::max(sonT, zaman[n]);
    }
  const double pay = SICAK_NOKTA_PAYI * std::max(sonT - ilk, 0.0);
  std::vector<std::vector<uint32_t>> parcalar;
  const float esik = float(ayar.esik);
  for (auto& r : bolgeler(k, [&](uint32_t n) { return parcaMi(n) && p.porozite[n] > esik; })) {
    if (!zamanVar) {
      parcalar.push_back(std::move(r));
      continue;
    }
    for (auto& parca : sicakNoktalardaBol(k, r, zaman, pay)) parcalar.push_back(std::move(parca));
  }
  for (const auto& r : parcalar) {
    Vec3<double> top{};
    double toplam = 0, S = 0, G = 0, azami = 0;
    for (uint32_t c : r) {
      top = top + merkez(k, c);
      toplam += p.porozite[c];
      S += p.cekme[c];
      G += p.gaz[c];
      azami = std::max(azami, double(p.porozite[c]));
    }
    const double s = double(r.size());
    PoroziteBolgesi b;
    b.merkez = {float(top.x / s), float(top.y / s), float(top.z / s)};
    b.hacim = s * V;
    b.gozenekHacmi = toplam * 0.01 * V;
    b.ortalamaYuzde = toplam / s;
    b.azamiYuzde = azami;
    b.hucreSayisi = uint32_t(r.size());
    // Without solidification times the first cell in index order stands for the hot spot.
    const Vec3<double> sn = merkez(k, r[0]);
    b.sicakNokta = {float(sn.x), float(sn.y), float(sn.z)};
    b.sicakNoktaSuresi = zaman[r[0]];
    const double buyuk = std::max(S, G);
    if (buyuk > 0.0 && std::min(S, G) > 0.25 * buyuk)
      b.tur = POROZITE_KARISIK;
    else
      b.tur = S >= G ? POROZITE_CEKME : POROZITE_GAZ;
    p.bolgeler.push_back(b);
  }
  p.gecerli = true;
  return p;
}

SicakNokta sicakNoktaBul(const VoxelKafes& k, const KatilasmaSonuc& sonuc, const std::vector<uint8_t>& gruplar,
                         const PoroziteBolgeleri* porozite, const std::vector<uint8_t>* dolmayan) {
  SicakNokta h;
  const uint32_t N = k.hucreSayisi();
  if (!k.gecerli() || !sonuc.gecerli || sonuc.katilasmaZamani.size() != N || k.hucreTuru.size() != N) return h;
  const bool bos = dolmayan && dolmayan->size() == N;
  double son = -1e300;
  for (uint32_t n = 0; n < N; ++n) {
    if (!k.iceriMi(n) || (bos && (*dolmayan)[n])) continue;
    const double t = sonuc.katilasmaZamani[n] < 0.0 ? std::max(sonuc.toplamSure, 0.0) : sonuc.katilasmaZamani[n];
    if (t > son) son = t, h.hucre = n, h.gecerli = true;
  }
  if (!h.gecerli) return h;
  h.sure = son;
  h.merkez = merkez(k, h.hucre);
  h.grup = gruplar.size() == N ? gruplar[h.hucre] : 0;
  if (porozite && porozite->gecerli && porozite->cekme.size() == N) h.cekme = porozite->cekme[h.hucre];
  h.beslenmiyor = h.grup == 0 && h.cekme > 0.0;
  return h;
}

}  // namespace zerka::dokum
