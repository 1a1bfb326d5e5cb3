// Arrival-time filling: one Dijkstra pass over the metal cells with a binary heap and lazy
// deletion, the volume limit of the pouring programme, the optional air-pocket pass and the
// summary with cold shuts and air traps.
#include "zerka/dokum/hizli_dolum.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

#include "komsu.h"
#include "zerka/dokum/dolum_ozeti.h"

namespace zerka::dokum {

namespace {

// A queue entry keeps the time at which it was pushed; the cell may since have got an earlier one
// in varisZamani.
struct Giris {
  double t;
  uint32_t c;
};
// std::priority_queue puts the greatest element on top, so comparing by later time brings the
// earliest arrival out first.
struct DahaGec {
  bool operator()(const Giris& a, const Giris& b) const { return a.t > b.t; }
};
using Kuyruk = std::priority_queue<Giris, std::vector<Giris>, DahaGec>;

// Volume limit: the n-th cavity cell in arrival order waits for n cell volumes to be poured and
// never arrives before the cell ahead of it; cells beyond the poured volume stay empty.
void hacimSiniri(const VoxelKafes& kafes, const std::vector<DolumAraligi>& program, uint32_t M,
                 DolumSonuc& s) {
  const double v = kafes.hucreHacmi();
  const DolumAraligi& son = program.back();
  // Needs a program with at least one interval, which hizliDolumCoz checks. oncekiHacim is
  // cumulative, so the last interval alone gives the whole poured volume.
  const double toplam = son.oncekiHacim + son.debi * (son.bitis - son.baslangic);
  std::vector<std::pair<double, uint32_t>> dolan;
  dolan.reserve(M);
  for (uint32_t c = 0; c < kafes.hucreSayisi(); ++c)
    if (kafes.metalMi(c) && s.varisZamani[c] >= 0.0) dolan.emplace_back(s.varisZamani[c], c);
  // Equal arrivals are ordered by cell index, so which cells stay empty at the limit does not vary
  // between runs.
  std::sort(dolan.begin(), dolan.end());
  size_t aralik = 0;
  double sonZ = 0.0;
  bool bitti = false;
  // The cavity's own cells take the metal; a skin cell (mould the results colour) fills with the
  // cavity cells before it and takes none.
  uint32_t cekirdek = 0;
  for (size_t n = 1; n <= dolan.size(); ++n) {
    const uint32_t c = dolan[n - 1].second;
    if (kafes.iceriMi(c)) ++cekirdek;
    const double gereken = double(cekirdek) * v;
    // Once the metal runs out, bitti keeps all later cells empty, including skin cells, which need
    // no volume of their own. The small margin lets a cavity of exactly the poured volume fill in
    // spite of rounding.
    if (bitti || gereken > toplam + 1e-15) {
      bitti = true;
      s.varisZamani[c] = -1.0;
      s.cepheSicakligi[c] = 0.0;
      s.kaynakGiris[c] = 0xFFFF;
      continue;
    }
    auto sonHacim = [&](const DolumAraligi& a) { return a.oncekiHacim + a.debi * (a.bitis - a.baslangic); };
    while (aralik + 1 < program.size() && gereken - 1e-15 > sonHacim(program[aralik])) ++aralik;
    const DolumAraligi& a = program[aralik];
    // In an interval starting at 2 s with 4 units poured before it and a rate of 2, the fifth unit
    // is there at 2 + (5 - 4)/2 = 2.5 s. debi is above zero because dolumProgramiKur drops
    // intervals without flow.
    const double debiZ = a.baslangic + (gereken - a.oncekiHacim) / a.debi;
    // The latest of three times counts: the path's, the pour's and the previous cell's. The last
    // keeps the filling order unchanged when a delay ends.
    sonZ = std::max({dolan[n - 1].first, debiZ, sonZ});
    s.varisZamani[c] = sonZ;
  }
}

void ozetle(const VoxelKafes& kafes, const Alasim& alasim, const HizliDolumAyar& ayar, Vec3<double> g,
            DolumSonuc& s) {
  const uint32_t N = kafes.hucreSayisi();
  // Must run first: it sets dolumSuresi from the final arrival times, and tGec below is a share of
  // it.
  dolumOzetle(kafes, g, s);
  const double Tsoguk = alasim.likidus + ayar.sogukBirlesmePayi;
  const double tGec = HAVA_KAPANI_PAYI * s.dolumSuresi;
  // The time in which a front cools by sogukBirlesmeFarki: a difference of 10 at 20 per second
  // gives 0.5 s. The floor avoids dividing by zero when no cooling is set.
  const double pencere = ayar.sogukBirlesmeFarki / std::max(ayar.cepheSogumasi, 0.000001);
  auto dolu = [&](uint32_t n) { return n != KOMSU_YOK && kafes.metalMi(n) && s.varisZamani[n] >= 0.0; };
  for (uint32_t c = 0; c < N; ++c) {
    if (!kafes.metalMi(c) || s.varisZamani[c] < 0.0) continue;
    const double tc = s.varisZamani[c];
    // A cold shut needs a late, cold cell beside another cold one filled at nearly the same time;
    // the break counts the cell once however many neighbours qualify.
    if (s.cepheSicakligi[c] < Tsoguk && tc > tGec) {
      for (int y = 0; y < 6; ++y) {
        const uint32_t n = komsuHucre(kafes, c, y);
        if (dolu(n) && std::abs(s.varisZamani[n] - tc) < pencere && s.cepheSicakligi[n] < Tsoguk) {
          s.sogukBirlesme[c] = 1;
          ++s.sogukBirlesmeSayisi;
          break;
        }
      }
    }
  }
  // Set last, so a run that stops early or is cancelled never gets here.
  s.gecerli = true;
}

}  // namespace

// Cuts time at each start and end of an inflow, so the total rate is constant within an interval.
// Rate 1 over 0 to 4 s and rate 2 over 2 to 6 s give rates 1, 3, 2 with 0, 2, 8 units poured
// before them. Inflows without rate or duration are ignored, and with only such inflows the
// program is empty.
std::vector<DolumAraligi> dolumProgramiKur(const std::vector<HucreGirisi>& girisler) {
  std::vector<double> kirilim;
  for (const HucreGirisi& g : girisler)
    if (g.debi > 0.0 && g.sure > 0.0) {
      kirilim.push_back(g.baslangic);
      kirilim.push_back(g.baslangic + g.sure);
    }
  std::sort(kirilim.begin(), kirilim.end());
  std::vector<double> zamanlar;
  // Breakpoints that differ only by rounding become one, or sliver intervals would appear between
  // them.
  for (double t : kirilim)
    if (zamanlar.empty() || t - zamanlar.back() >= 1e-12) zamanlar.push_back(t);
  std::vector<DolumAraligi> program;
  double hacim = 0.0;
  for (size_t i = 0; i + 1 < zamanlar.size(); ++i) {
    const double a = zamanlar[i], b = zamanlar[i + 1];
    double debi = 0.0;
    for (const HucreGirisi& g : girisler)
      if (g.debi > 0.0 && g.sure > 0.0 && g.baslangic <= a + 1e-12 && b <= g.baslangic + g.sure + 1e-12)
        debi += g.debi;
    // A pause leaves a gap in the program; the next interval has its own start and volume, so
    // hacimSiniri makes cells wait across it.
    if (debi <= 0.0) continue;
    program.push_back({a, b, debi, hacim});
    hacim += debi * (b - a);
  }
  return program;
}

DolumSonuc hizliDolumCoz(const VoxelKafes& kafes, const Alasim& alasim, const Kalip* kalip,
                         const HizliDolumAyar& ayar, const std::vector<HucreGirisi>& girisler,
                         Vec3<double> yercekimi, const std::vector<uint32_t>& havaDelikleri,
                         Ilerleme ilerleme, const std::vector<uint8_t>* erisilmez) {
  DolumSonuc s;
  const double dx = kafes.hucreBoyuM();
  // The negated comparison also turns away a NaN cell size.
  if (!kafes.gecerli() || !(dx > 0.0) || !std::isfinite(dx)) return s;
  const uint32_t N = kafes.hucreSayisi();
  uint32_t M = 0;
  for (uint32_t c = 0; c < N; ++c) M += kafes.metalMi(c) ? 1 : 0;
  if (M == 0) return s;
  // A mask of the wrong size is dropped as a whole, since it is indexed by cell below.
  if (erisilmez && erisilmez->size() != N) erisilmez = nullptr;
  const Vec3<double> g = birimYercekimi(yercekimi);
  s.varisZamani.assign(N, -1.0);
  s.cepheSicakligi.assign(N, 0.0);
  s.kaynakGiris.assign(N, 0xFFFF);
  s.sogukBirlesme.assign(N, 0);
  s.havaKapani.assign(N, 0);

  const double vGiris = std::max(ayar.girisHizi, 0.0001);
  // Speed gained in falling one cell: with dx = 0.005 m and 9.81 m/s² it is √0.0981, about 0.31
  // m/s, added to the inlet speed for downward steps.
  const double vDusus = std::sqrt(std::max(2.0 * ayar.yercekimi * dx, 1e-9));
  const double yatayZ = dx / vGiris;
  const double asagiZ = dx / std::max(vGiris + vDusus, 0.0001);
  const double yukariZ = dx / vGiris * std::max(ayar.yukariCeza, 1.0);
  double maliyet[6];
  for (int y = 0; y < 6; ++y) {
    const double d = komsuYonu(y).nokta(g);
    // Each direction is classed by its component along gravity. With gravity along -z one
    // direction is down, one up and four level; tilted by 45° towards x, two are down and two up.
    // All costs are positive, as Dijkstra's method requires.
    maliyet[y] = d > 0.33 ? asagiZ : d < -0.33 ? yukariZ : yatayZ;
  }

  Kuyruk pq;
  std::vector<uint32_t> girisHucreleri;
  auto girisEkle = [&](uint32_t c, double t, uint16_t kaynak) {
    if (c >= N || !kafes.metalMi(c) || (erisilmez && (*erisilmez)[c])) return;
    // When two inlets name the same cell the earlier start wins, and on a tie the first one added.
    if (s.varisZamani[c] >= 0.0 && s.varisZamani[c] <= t) return;
    s.varisZamani[c] = t;
    s.cepheSicakligi[c] = ayar.dokumSicakligi;
    s.kaynakGiris[c] = kaynak;
    pq.push({t, c});
  };
  if (girisler.empty()) {
    // Without inlets the metal enters at the lattice's topmost metal cell at time 0.
    const uint32_t c = kafes.enUstMetalHucre(g);
    if (c < N) girisHucreleri.push_back(c);
    girisEkle(c, 0.0, 0);
  } else {
    for (size_t i = 0; i < girisler.size(); ++i) {
      if (girisler[i].hucre < N) girisHucreleri.push_back(girisler[i].hucre);
      girisEkle(girisler[i].hucre, std::max(girisler[i].baslangic, 0.0), static_cast<uint16_t>(i));
    }
  }
  if (pq.empty()) return s;

  uint32_t islenen = 0;
  while (!pq.empty()) {
    const Giris e = pq.top();
    pq.pop();
    // A cell improved after this entry was pushed has a newer entry with its earlier time; this
    // one is skipped instead of being searched for and removed.
    if (e.t > s.varisZamani[e.c] + 1e-15) continue;
    ++islenen;
    const double tc = s.varisZamani[e.c];
    for (int y = 0; y < 6; ++y) {
      const uint32_t n = komsuHucre(kafes, e.c, y);
      if (n == KOMSU_YOK || !kafes.metalMi(n) || (erisilmez && (*erisilmez)[n])) continue;
      const double aday = tc + maliyet[y];
      // The margin keeps paths of equal length from replacing each other through rounding, which
      // would push needless entries.
      if (s.varisZamani[n] < 0.0 || aday < s.varisZamani[n] - 1e-15) {
        s.varisZamani[n] = aday;
        // Temperature and source follow the same path as the arrival time, so all three must
        // change together.
        s.cepheSicakligi[n] = s.cepheSicakligi[e.c] - ayar.cepheSogumasi * (aday - tc);
        s.kaynakGiris[n] = s.kaynakGiris[e.c];
        pq.push({aday, n});
      }
    }
    // The callback is asked every 256 cells; when it returns false the partial arrival times go
    // back without the passes below.
    if (ilerleme && islenen % 256 == 0 &&
        !ilerleme(std::clamp(double(islenen) / M, 0.0, 1.0), "Kalıp dolduruluyor"))
      return s;
  }

  // The order matters: the pour limit shifts arrival times, the pocket pass works from the shifted
  // ones and may empty cells, and the summary reads the result of both.
  const std::vector<DolumAraligi> program = dolumProgramiKur(girisler);
  if (!program.empty()) hacimSiniri(kafes, program, M, s);
  if (kalip) havaCepleriniCoz(kafes, alasim, *kalip, ayar, girisHucreleri, havaDelikleri, g, s);
  ozetle(kafes, alasim, ayar, g, s);
  return s;
}

DolumSonuc hizliDolumCoz(const VoxelKafes& kafes, const Alasim& alasim, const HizliDolumAyar& ayar,
                         const std::vector<HucreGirisi>& girisler, Vec3<double> yercekimi, Ilerleme ilerleme,
                         const std::vector<uint8_t>* erisilmez) {
  // The null mould switches the air-pocket pass off.
  return hizliDolumCoz(kafes, alasim, nullptr, ayar, girisler, yercekimi, {}, std::move(ilerleme), erisilmez);
}

DolumSonuc hizliDolumCoz(const VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip,
                         const HizliDolumAyar& ayar, const std::vector<HucreGirisi>& girisler,
                         Vec3<double> yercekimi, const std::vector<uint32_t>& havaDelikleri,
                         Ilerleme ilerleme) {
  return hizliDolumCoz(kafes, alasim, &kalip, ayar, girisler, yercekimi, havaDelikleri, std::move(ilerleme));
}

DolumSonuc hizliDolumCoz(const VoxelKafes& kafes, const Alasim& alasim, const HizliDolumAyar& ayar,
                         const std::vector<uint32_t>& girisHucreleri, Ilerleme ilerleme) {
  std::vector<HucreGirisi> girisler;
  girisler.reserve(girisHucreleri.size());
  // A rate and duration of zero make dolumProgramiKur return no intervals, so these inlets start
  // at time 0 without a volume limit.
  for (uint32_t c : girisHucreleri) girisler.push_back({c, 0.0, 0.0, 0.0});
  return hizliDolumCoz(kafes, alasim, ayar, girisler, {0.0, 0.0, -1.0}, std::move(ilerleme));
}

}  // namespace zerka::dokum
