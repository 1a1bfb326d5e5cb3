/*
 * Turns flat contours and hole points into tool moves for profiling, pocketing and drilling, and
 * supplies the level, entry and inside-test helpers that the 3D strategies share. Profile and
 * pocket paths follow one scheme: offset the region to where the tool centre may run, split the
 * depth into levels, then at each level enter at a contour's first point and feed once round it.
 * An entry takes the tool to be standing over that first point already, and each pass ends there
 * again, so the order of positioning, entry and pass matters. Moves are appended to one path,
 * whose time is computed last.
 */
#include "zerka/cam/strateji.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zerka/geometri/bolge.h"

namespace zerka::cam {

namespace {

constexpr double kPi = std::numbers::pi;

double derece(double a) { return a * kPi / 180.0; }

// Whether the straight line from a to b stays inside the region the tool centre may visit,
// sampled at most `aralik` apart.
bool baglantiIcerde(const BolgeListesi& bolge, Vec2<double> a, Vec2<double> b, double aralik) {
  // The ends themselves are not tested, since the loop runs from 1 to n - 1; with n at least 2 the
  // midpoint is checked even on a very short link.
  const double d = (b - a).uzunluk();
  const long n = std::max(2L, long(std::ceil(d / std::max(1e-3, aralik))));
  for (long i = 1; i < n; ++i) {
    const Vec2<double> q = a + (b - a) * (double(i) / double(n));
    if (!bolgeIcindeMi(bolge, q.x, q.y)) return false;
  }
  return true;
}

// Whether a helix of radius R entering at P0 (centre to its left) keeps the tool centre inside
// the region.
bool helisSigar(const BolgeListesi& bolge, Vec2<double> P0, double R) {
  // Same centre as the helix in girisEkle, which cuts 24 points a turn; the 48 samples cover those
  // and the points halfway between.
  const Vec2<double> M{P0.x - R, P0.y};
  for (int i = 0; i < 48; ++i) {
    const double a = 2 * kPi * i / 48.0;
    if (!bolgeIcindeMi(bolge, M.x + R * std::cos(a), M.y + R * std::sin(a))) return false;
  }
  return true;
}

}  // namespace

// Keeps the running length at each point, plus one entry for the closing segment. A 10 by 5
// rectangle gives 0, 10, 15, 25, 30, and the last is the perimeter. An empty contour gets length
// 0.
KapaliKontur::KapaliKontur(std::vector<Vec2<double>> kontur) : noktalar(std::move(kontur)) {
  const size_t n = noktalar.size();
  kumulatif.assign(n + 1, 0.0);
  for (size_t i = 0; i < n; ++i)
    kumulatif[i + 1] = kumulatif[i] + (noktalar[(i + 1) % n] - noktalar[i]).uzunluk();
  uzunluk = kumulatif.back();
}

// In the calls here tip 0 is a rapid, passed with feed 0, tip 1 a cutting feed and tip 2 a plunge
// or ramp at the plunge feed.
void hamleEkle(TakimYolu& yol, uint8_t tip, double x, double y, double z, double ilerleme) {
  yol.hamleler.push_back({tip, {x, y, z}, ilerleme});
}

// Levels from the top down, the top itself left out: top 0, bottom -5 and step 2 give -2, -4, -5.
// The 0.05 floor on the step keeps the loop finite for a zero or negative step, and a top at or
// below the bottom yields the bottom alone, so the result is never empty.
std::vector<double> zSeviyeleri(const CamIslem& islem) {
  const double adim = std::max(0.05, islem.zHatvesi);
  std::vector<double> s;
  double z = islem.ustZ;
  while (z > islem.altZ + 1e-9) {
    z -= adim;
    if (z < islem.altZ + 1e-9) z = islem.altZ;  // no drift: the last level is the bottom itself
    s.push_back(z);
  }
  if (s.empty()) s.push_back(islem.altZ);
  return s;
}

void girisEkle(TakimYolu& yol, const CamIslem& islem, const Takim& takim, const KapaliKontur& k,
               double zBaslangic, double zHedef) {
  const size_t n = k.noktalar.size();
  if (n == 0) return;
  const Vec2<double> P0 = k.noktalar[0];
  const double dalma = islem.dalmaIlerlemesi;
  switch (islem.girisTipi) {
    case 0:
      hamleEkle(yol, 2, P0.x, P0.y, zHedef, dalma);
      break;
    case 1: {
      // Ramp: each segment lowers the tool by its length times the slope, so 20 mm at 3 degrees
      // drops about 1.05 mm. The contour is walked as often as the depth needs.
      const double t = std::tan(derece(std::max(0.5, islem.rampaAcisi)));
      double z = zBaslangic;
      size_t adim = 0;
      // The step cap ends the loop on a contour of zero length, where z would never fall.
      while (z > zHedef + 1e-9 && adim < 100000) {
        const Vec2<double> A = k.noktalar[adim % n], B = k.noktalar[(adim + 1) % n];
        z = std::max(zHedef, z - (B - A).uzunluk() * t);
        hamleEkle(yol, 2, B.x, B.y, z, dalma);
        ++adim;
      }
      // A ramp that ends partway round is carried on at full depth to point 0, where the following
      // pass begins. With 4 points and 6 steps it visits points 2, 3 and 0.
      if (adim % n != 0)
        for (size_t j = adim % n; j <= n; ++j)
          hamleEkle(yol, 1, k.noktalar[j % n].x, k.noktalar[j % n].y, zHedef, islem.ilerleme);
      break;
    }
    case 2: {
      const double R = std::max(0.5, islem.helisCapi * takim.cap / 2);
      const double t = std::tan(derece(std::max(0.5, islem.rampaAcisi)));
      const double hatve = 2 * kPi * R * t;
      // Whole turns, rounded up, bring the helix back to P0 and keep it no steeper than the ramp
      // angle while the pitch is at least 0.1. With R = 3 at 3 degrees the pitch is about 0.99, so
      // a drop of 2 takes 3 turns, or 72 moves.
      const double tur = std::max(1.0, std::ceil((zBaslangic - zHedef) / std::max(hatve, 0.1)));
      const long N = long(24 * tur);
      const Vec2<double> M{P0.x - R, P0.y};
      for (long i = 1; i <= N; ++i) {
        const double a = 2 * kPi * double(i) / 24.0;
        const double z = std::max(zHedef, zBaslangic - (zBaslangic - zHedef) * double(i) / double(N));
        hamleEkle(yol, 2, M.x + R * std::cos(a), M.y + R * std::sin(a), z, dalma);
      }
      hamleEkle(yol, 1, P0.x, P0.y, zHedef, islem.ilerleme);
      break;
    }
    default:
      break;
  }
}

// Tests whether arc length s falls on a holding tab. Each tab sits in the middle of an equal share
// of the contour: L = 100 with 4 tabs puts them at 12.5, 37.5, 62.5 and 87.5, so with width 6 the
// position s = 40 is on the second. Distance is taken the shorter way round the loop.
bool tabIcindeMi(const CamIslem& islem, double L, double s) {
  if (!islem.tabEtkin || islem.tabSayisi < 1 || !(L > 0)) return false;
  const double aralik = L / islem.tabSayisi, yarim = islem.tabGenisligi / 2;
  for (int32_t i = 0; i < islem.tabSayisi; ++i) {
    double d = std::fabs(s - aralik * (i + 0.5));
    d = std::min(d, L - d);
    if (d <= yarim) return true;
  }
  return false;
}

void konturPasosuEkle(TakimYolu& yol, const CamIslem& islem, const KapaliKontur& k, double z, bool tabIzni) {
  const size_t n = k.noktalar.size();
  const double tabUst = islem.altZ + islem.tabYuksekligi;
  // Levels at or above the tab tops need no lifting: with the bottom at -10 and tabs 2 high, a
  // pass at -8 runs as a plain contour.
  const bool tablar = tabIzni && islem.tabEtkin && z < tabUst - 1e-9;
  for (size_t i = 0; i < n; ++i) {
    const Vec2<double> A = k.noktalar[i], B = k.noktalar[(i + 1) % n];
    if (!tablar) {
      hamleEkle(yol, 1, B.x, B.y, z, islem.ilerleme);
      continue;
    }
    const double c = (B - A).uzunluk();
    // Edges are cut into pieces of at most 1 mm because height is chosen per end point; a tab's
    // ends are therefore placed to within one piece.
    const long m = std::max(1L, long(std::ceil(c / 1.0)));
    for (long j = 1; j <= m; ++j) {
      const double f = double(j) / double(m);
      const Vec2<double> Q = A + (B - A) * f;
      const double s = std::fmod(k.kumulatif[i] + c * f, std::max(k.uzunluk, 1e-9));
      hamleEkle(yol, 1, Q.x, Q.y, tabIcindeMi(islem, k.uzunluk, s) ? tabUst : z, islem.ilerleme);
    }
  }
}

BolgeListesi adaKonturlari(const BolgeListesi& bolge, size_t ilk, size_t son) {
  BolgeListesi r;
  for (size_t i = ilk; i < std::min(son, bolge.size()); ++i)
    if (bolge[i].size() >= 3) r.push_back(bolge[i]);
  return r;
}

// Even-odd test with a ray towards +x. The strict comparison on both ends counts a vertex shared
// by two edges once and skips horizontal edges, so the division never meets equal y values. An
// empty contour returns false, the loop not running.
bool noktaIcindeMi(const std::vector<Vec2<double>>& kontur, double x, double y) {
  bool ic = false;
  const size_t n = kontur.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2<double>&a = kontur[i], &b = kontur[j];
    if ((y < a.y) != (y < b.y)) {
      const double kx = (b.x - a.x) * (y - a.y) / (b.y - a.y + 1e-30) + a.x;
      if (x < kx) ic = !ic;
    }
  }
  return ic;
}

// Each containing contour flips the answer, whatever its direction: inside the outline and an
// island in it gives two flips, hence outside.
bool bolgeIcindeMi(const BolgeListesi& bolge, double x, double y) {
  bool ic = false;
  for (const auto& k : bolge)
    if (k.size() >= 3 && noktaIcindeMi(k, x, y)) ic = !ic;
  return ic;
}

TakimYolu profilYoluOlustur(const CamIslem& islem, const Takim& takim, const BolgeListesi& bolge) {
  TakimYolu yol;
  if (bolge.empty() || bolge[0].size() < 3) return yol;
  const double r = takim.cap / 2;
  // Positive grows the contour and negative shrinks it: a 10 mm tool with 0.3 allowance runs 5.3
  // outside for 0, 5.3 inside for 1, and on the line for other values. Just the region's first
  // contour is profiled.
  const double d = islem.ofsetYonu == 0   ? r + islem.yuzeyPayi
                   : islem.ofsetYonu == 1 ? -(r + islem.yuzeyPayi)
                                          : 0.0;
  const BolgeListesi konturlar =
      std::fabs(d) < 1e-9 ? BolgeListesi{bolge[0]} : geometri::bolgeOfset({bolge[0]}, d);
  const std::vector<double> seviyeler = zSeviyeleri(islem);
  for (const auto& c : konturlar) {
    if (c.size() < 3) continue;
    const KapaliKontur k(c);
    const Vec2<double> P0 = c[0];
    hamleEkle(yol, 0, P0.x, P0.y, islem.guvenliZ, 0);
    hamleEkle(yol, 0, P0.x, P0.y, islem.geriCekmeZ, 0);
    double onceki = islem.ustZ;
    for (double z : seviyeler) {
      girisEkle(yol, islem, takim, k, onceki, z);
      konturPasosuEkle(yol, islem, k, z, true);
      onceki = z;
    }
    hamleEkle(yol, 0, P0.x, P0.y, islem.guvenliZ, 0);
  }
  yol.sureHesapla();
  return yol;
}

TakimYolu cepYoluOlustur(const CamIslem& islem, const Takim& takim, const BolgeListesi& bolge,
                         const StratejiBaglam& baglam) {
  TakimYolu yol;
  if (bolge.empty() || bolge[0].size() < 3) return yol;
  const double off = takim.cap / 2 + islem.yuzeyPayi;
  const double adim = std::max(0.2, islem.yanalHatve * takim.cap);
  // A becomes the area open to the tool centre: the outline shrunk by radius plus allowance, less
  // the islands grown by the same amount. Link and helix checks both test against it.
  BolgeListesi A = geometri::bolgeOfset({bolge[0]}, -off);
  if (bolge.size() > 1 && !A.empty()) {
    const BolgeListesi G = geometri::bolgeOfset(adaKonturlari(bolge, 1, bolge.size()), off);
    if (!G.empty()) A = geometri::bolgeFarki(A, G);
  }
  if (A.empty()) return yol;
  std::vector<BolgeListesi> halkalar{A};
  for (int i = 1; i < 4000; ++i) {
    // Each ring is offset from A rather than from the ring before, so offset errors do not add up
    // from ring to ring.
    BolgeListesi h = geometri::bolgeOfset(A, -adim * i);
    if (h.empty()) break;
    halkalar.push_back(std::move(h));
  }
  const std::vector<double> seviyeler = zSeviyeleri(islem);
  double onceki = islem.ustZ;
  bool ilk = true;
  Vec2<double> son{};
  const double ornekAraligi = std::min(0.5, adim / 4);
  for (size_t j = 0; j < seviyeler.size(); ++j) {
    // Cancelling stops between levels, and the closing retract is still added, so a partial path
    // also ends at the safe height.
    if (baglam.iptalMi()) break;
    const double z = seviyeler[j];
    bool yeniSeviye = true;
    // Innermost ring first, working out to the wall; the test before the decrement lets the
    // unsigned index reach 0 and stop.
    for (size_t h = halkalar.size(); h-- > 0;) {
      for (const auto& c : halkalar[h]) {
        if (c.size() < 3) continue;
        const KapaliKontur k(c);
        const Vec2<double> P0 = c[0];
        // A link at depth only when it is short and stays clear of the islands and the wall.
        const bool uzak =
            ilk || (P0 - son).uzunluk() > 2.5 * adim + 1e-9 || !baglantiIcerde(A, son, P0, ornekAraligi);
        if (yeniSeviye || uzak) {
          if (!ilk) hamleEkle(yol, 0, son.x, son.y, islem.guvenliZ, 0);
          hamleEkle(yol, 0, P0.x, P0.y, islem.guvenliZ, 0);
          hamleEkle(yol, 0, P0.x, P0.y, islem.geriCekmeZ, 0);
          // A helix that would leave the pocket or touch an island ramps along the ring instead.
          if (islem.girisTipi == 2 && !helisSigar(A, P0, std::max(0.5, islem.helisCapi * takim.cap / 2))) {
            CamIslem rampa = islem;
            rampa.girisTipi = 1;
            girisEkle(yol, rampa, takim, k, onceki, z);
          } else {
            girisEkle(yol, islem, takim, k, onceki, z);
          }
        } else {
          hamleEkle(yol, 1, P0.x, P0.y, z, islem.ilerleme);
        }
        konturPasosuEkle(yol, islem, k, z, false);
        son = P0;
        ilk = false;
        yeniSeviye = false;
      }
    }
    // Updated after all rings of the level, so every entry within a level starts from the previous
    // level's depth.
    onceki = z;
    baglam.bildir(float(j + 1) / float(seviyeler.size()), "Cep pasosu");
  }
  if (!ilk) hamleEkle(yol, 0, son.x, son.y, islem.guvenliZ, 0);
  yol.sureHesapla();
  return yol;
}

TakimYolu delikYoluOlustur(const CamIslem& islem, const std::vector<Vec3<double>>& noktalar, bool enYakinSira,
                           bool noktaUstu, const std::vector<double>* derinlikler) {
  TakimYolu yol;
  const size_t n = noktalar.size();
  if (n == 0) return yol;
  std::vector<char> ziyaret(n, 0);
  std::vector<size_t> sira;
  sira.reserve(n);
  size_t cur = 0;
  for (size_t t = 0; t < n && !enYakinSira; ++t) sira.push_back(t);
  // Greedy nearest-neighbour order from the first point, comparing every remaining point at each
  // step, so the time grows with the square of the count.
  for (size_t t = 0; t < n && enYakinSira; ++t) {
    ziyaret[cur] = 1;
    sira.push_back(cur);
    double enIyi = 1e300;
    size_t sonraki = cur;
    bool bulundu = false;
    for (size_t i = 0; i < n; ++i) {
      if (ziyaret[i]) continue;
      const double d = (noktalar[i] - noktalar[cur]).uzunluk();
      // A distance that is not a number still takes an unvisited point, so none is skipped.
      if (d < enIyi || !bulundu) {
        bulundu = true;
        enIyi = d;
        sonraki = i;
      }
    }
    cur = sonraki;
  }
  for (size_t i : sira) {
    const Vec3<double>& P = noktalar[i];
    // A hole's own top shifts its retract plane and bottom with it, the depth staying the işlem's.
    const double kayma = noktaUstu ? P.z - islem.ustZ : 0.0;
    const double ust = islem.ustZ + kayma, R = islem.geriCekmeZ + kayma;
    // Depths are looked up by the point's input index, not its drilling order. One above 1e-6
    // replaces the common bottom: with top 5, a depth of 4 ends at 1.
    const double kendi = derinlikler && i < derinlikler->size() ? (*derinlikler)[i] : 0.0;
    const double alt = kendi > 1e-6 ? ust - kendi : islem.altZ + kayma;
    hamleEkle(yol, 0, P.x, P.y, islem.guvenliZ, 0);
    hamleEkle(yol, 0, P.x, P.y, R, 0);
    // Pecks withdraw fully to the retract plane between bites: from 0 to -5 by 2 they reach -2, -4
    // and -5. The last bite leaves its retract to the move after the branch.
    if (islem.delikDongusu == 2 && islem.peckDerinligi > 0.05) {
      double z = ust;
      while (z > alt + 1e-9) {
        z = std::max(alt, z - islem.peckDerinligi);
        hamleEkle(yol, 2, P.x, P.y, z, islem.dalmaIlerlemesi);
        if (z > alt + 1e-9) hamleEkle(yol, 0, P.x, P.y, R, 0);
      }
    } else {
      hamleEkle(yol, 2, P.x, P.y, alt, islem.dalmaIlerlemesi);
    }
    hamleEkle(yol, 0, P.x, P.y, R, 0);
    // Tops differ from hole to hole here, so the tool rises straight up before crossing to the
    // next one.
    if (noktaUstu) hamleEkle(yol, 0, P.x, P.y, islem.guvenliZ, 0);
    // These two lists run in parallel, in drilling order.
    yol.delikNoktalari.push_back({P.x, P.y, ust});
    yol.delikTabanlari.push_back(alt);
  }
  const Vec3<double>& sonP = noktalar[sira.back()];
  if (!noktaUstu) hamleEkle(yol, 0, sonP.x, sonP.y, islem.guvenliZ, 0);
  yol.sureHesapla();
  return yol;
}

}  // namespace zerka::cam
