// CPU measures of the analyses over the faces and edges of one body.
#include "zerka/analiz/olcumler.h"

#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <algorithm>
#include <cmath>

#include "zerka/belge/dugum.h"
#include "zerka/geometri/ozellik_islemleri.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::analiz {

namespace {

// Measures one body face by face and edge by edge: draft angles, radii, curvatures, the continuity
// of neighbouring faces and wall thickness. Face numbers start at 1, and the face loops ask for
// the next number until the body has none. Thickness runs in three steps: kalinlikOrnekleri
// spreads sample points, a ray caster gives one distance per sample, and yuzEnInceDuvarlari
// reduces these to one value per face. Samples and distances are matched by index, so both must
// come from the same KalinlikOrnekleri in the same order.
constexpr double DERECE = 57.29577951308232;

Vec3<double> dondur(const DonusumBilesen& t, const Vec3<double>& v) { return t.yonDonustur(v); }

}  // namespace

// Takes the angle from the plane square to d: a normal along d gives 90, a side wall 0 and a
// normal against d -90. Vectors of almost no length also give 0.
double cekmeAcisi(const Vec3<double>& n, const Vec3<double>& d) {
  const double ln = n.uzunluk(), ld = d.uzunluk();
  if (ln < 1e-9 || ld < 1e-9) return 0.0;
  // Rounding can push the quotient just past 1, where asin returns NaN; the clamp prevents that.
  const double a = std::asin(std::clamp(n.nokta(d) / (ln * ld), -1.0, 1.0)) * DERECE;
  // A wall parallel to the direction is 0, not a rounding error's -0.00.
  return std::fabs(a) < 1e-9 ? 0.0 : a;
}

double normalAcisi(const Vec3<double>& a, const Vec3<double>& b) {
  const double la = a.uzunluk(), lb = b.uzunluk();
  if (la < 1e-9 || lb < 1e-9) return 0.0;
  return std::acos(std::clamp(a.nokta(b) / (la * lb), -1.0, 1.0)) * DERECE;
}

uint32_t yuzSayisi(const geometri::BrepGovde& govde) {
  uint32_t n = 0;
  geometri::YuzBilgisi b;
  while (govde.yuzBilgisi(static_cast<int>(n + 1), b)) ++n;
  return n;
}

std::vector<YuzCekmeAcisi> yuzCekmeAcilari(const geometri::BrepGovde& govde, const DonusumBilesen& donusum,
                                           const Vec3<double>& yon, double esik, double& enKucuk) {
  std::vector<YuzCekmeAcisi> sonuc;
  enKucuk = 90.0;
  geometri::YuzBilgisi b;
  for (int f = 1; govde.gecerli() && govde.yuzBilgisi(f, b); ++f) {
    if (b.duzlem) {
      if (b.normal.uzunlukKare() < 1e-12) continue;
      // A plane has one normal, so one angle fills all three angle fields. The normal goes through
      // the node's transform first, so yon is compared with the body as the node places it.
      const double a = cekmeAcisi(dondur(donusum, b.normal), yon);
      sonuc.push_back({uint32_t(f), a, a, a, false, esik > a});
      enKucuk = std::min(enKucuk, a);
      continue;
    }
    const std::vector<Vec3<double>> noktalar = govde.yuzOrnekNoktalari(f);
    if (noktalar.empty()) continue;
    // Thins 24 or more points to between 24 and 47 samples: 100 points give a step of 4 and 25
    // samples.
    const size_t adim = std::max<size_t>(1, noktalar.size() / 24);
    double lo = 90.0, hi = -90.0;
    bool olculdu = false;
    for (size_t k = 0; k < noktalar.size(); k += adim) {
      Vec3<double> n;
      if (!govde.yuzeIzdusur(f, noktalar[k], n) || n.uzunlukKare() < 1e-12) continue;
      const double a = cekmeAcisi(dondur(donusum, n), yon);
      lo = std::min(lo, a);
      hi = std::max(hi, a);
      olculdu = true;
    }
    if (!olculdu) continue;
    // The face is judged by its least angle: samples from -3 to 12 with a threshold of 1 store -3,
    // -3 and 12 and set both flags, as the spread is over 0.5.
    sonuc.push_back({uint32_t(f), lo, lo, hi, hi - lo > 0.5, esik > lo});
    enKucuk = std::min(enKucuk, lo);
  }
  if (sonuc.empty()) enKucuk = 0.0;
  return sonuc;
}

std::vector<YuzYaricapi> yuzYaricaplari(const geometri::BrepGovde& govde, double esik,
                                        uint32_t& esikAltiSayisi) {
  std::vector<YuzYaricapi> sonuc;
  esikAltiSayisi = 0;
  geometri::YuzBilgisi b;
  for (int f = 1; govde.gecerli() && govde.yuzBilgisi(f, b); ++f) {
    // Every face gets an entry, with -1 where it has no radius to report, so entry i belongs to
    // face i + 1.
    YuzYaricapi r{uint32_t(f), -1.0, false};
    // A planar face can carry the radius of its circular boundary: only curved faces count. A
    // torus (a fillet around a circular edge) has its tube radius.
    if (!b.duzlem && (b.silindir || b.kure || b.torus)) {
      r.yaricap = b.yaricap;
      r.esikAlti = b.yaricap > 0.0 && esik > b.yaricap;
      if (r.esikAlti) ++esikAltiSayisi;
    }
    sonuc.push_back(r);
  }
  return sonuc;
}

std::vector<YuzEgriligi> yuzEgrilikleri(const geometri::BrepGovde& govde, uint8_t olcu, double& enKucuk,
                                        double& enBuyuk) {
  std::vector<YuzEgriligi> sonuc;
  enKucuk = enBuyuk = 0.0;
  geometri::YuzBilgisi b;
  for (int f = 1; govde.gecerli() && govde.yuzBilgisi(f, b); ++f) {
    const geometri::YuzEgriligi c = geometri::yuzMerkezEgriligi(govde, f);
    if (!c.gecerli) continue;
    double v = 0.0;
    // Measure 2 takes the larger magnitude, so -0.5 and 0.2 give 0.5. An olcu above 2 leaves every
    // value at 0.
    if (olcu == 0)
      v = c.gauss;
    else if (olcu == 1)
      v = c.ortalama;
    else if (olcu == 2)
      v = std::max(std::fabs(c.enBuyuk), std::fabs(c.enKucuk));
    // The first value seeds both limits; starting from 0 would stretch a range of 0.2 to 0.5 down
    // to 0.
    if (sonuc.empty()) {
      enKucuk = enBuyuk = v;
    } else {
      enKucuk = std::min(enKucuk, v);
      enBuyuk = std::max(enBuyuk, v);
    }
    sonuc.push_back({uint32_t(f), v});
  }
  return sonuc;
}

std::vector<KenarSurekliligi> kenarSurekliligi(const geometri::BrepGovde& govde, double aciToleransi,
                                               double egrilikToleransi) {
  std::vector<KenarSurekliligi> sonuc;
  if (!govde.gecerli()) return sonuc;
  // Each edge once, under the number of its first meeting: the walk meets an edge once for every
  // face it bounds.
  TopTools_IndexedMapOfShape gorulen;
  int e = 0;
  for (TopExp_Explorer ex(govde.sekil(), TopAbs_EDGE); ex.More(); ex.Next()) {
    // Counts repeat visits too, so it must run before the check: a box gives 24 visits for 12
    // edges, and kenarNoktalari and kenarYuzleri are asked by this visit number.
    ++e;
    if (gorulen.Contains(ex.Current())) continue;
    gorulen.Add(ex.Current());
    const std::vector<Vec3<double>> noktalar = govde.kenarNoktalari(e);
    if (noktalar.empty()) break;
    const std::vector<int32_t> yuzler = govde.kenarYuzleri(e);
    if (yuzler.size() < 2) continue;
    const int f1 = yuzler[0], f2 = yuzler[1];
    const size_t m = noktalar.size();
    const size_t adim = std::max<size_t>(1, m / 8);
    double enBuyuk = 0.0;
    bool olculdu = false;
    // Only interior points are compared: 17 points give a step of 2 and samples 1, 3, ... 15. The
    // largest angle between the two normals decides for the edge.
    for (size_t k = 1; k + 1 < m; k += adim) {
      Vec3<double> n1, n2;
      if (!govde.yuzeIzdusur(f1, noktalar[k], n1) || !govde.yuzeIzdusur(f2, noktalar[k], n2)) continue;
      if (n1.uzunlukKare() < 1e-12 || n2.uzunlukKare() < 1e-12) continue;
      enBuyuk = std::max(enBuyuk, normalAcisi(n1, n2));
      olculdu = true;
    }
    if (!olculdu) continue;
    KenarSurekliligi k{uint32_t(e), uint32_t(f1), uint32_t(f2), enBuyuk, 0.0, 2};
    const geometri::YuzEgriligi c1 = geometri::yuzMerkezEgriligi(govde, f1);
    const geometri::YuzEgriligi c2 = geometri::yuzMerkezEgriligi(govde, f2);
    if (c1.gecerli && c2.gecerli) k.egrilikFarki = std::fabs(c1.ortalama - c2.ortalama);
    // Class 0 is a crease, 1 has agreeing normals but differing curvature, 2 agrees in both. With
    // tolerances of 1 and 0.01, an angle of 0.2 and a curvature difference of 0.5 give 1.
    k.sinif = enBuyuk > aciToleransi ? 0 : (k.egrilikFarki <= egrilikToleransi ? 2 : 1);
    sonuc.push_back(k);
  }
  return sonuc;
}

KalinlikOrnekleri kalinlikOrnekleri(const geometri::BrepGovde& govde) {
  KalinlikOrnekleri o;
  if (!govde.gecerli()) return o;
  const double alan = govde.alan();
  if (!(alan > 0.0)) return o;
  // Each sample stands for a square of side aralik, so four times the area doubles the spacing.
  o.aralik = std::sqrt(alan / KALINLIK_ORNEK_BUTCESI);
  for (const geometri::YuzOrnegi& y :
       geometri::yuzIzgaraOrnekleri(govde, o.aralik, KALINLIK_EN_AZ_BOLUM, KALINLIK_EN_FAZLA_BOLUM)) {
    o.noktalar.push_back(y.nokta);
    o.normaller.push_back(y.normal);
    o.yuzler.push_back(static_cast<uint32_t>(y.yuz));
  }
  return o;
}

std::vector<float> cpuKalinlikIsinlari(Dugum& dugum, const KalinlikOrnekleri& o) {
  std::vector<float> mesafeler(o.noktalar.size(), -1.0f);
  if (dugum.indeksler.empty() || dugum.konumlar.empty()) return mesafeler;
  // Built on first use and kept on the node; it must exist before the parallel loop, whose threads
  // share it.
  if (!dugum.bvh) dugum.bvh = IsinBvh::kur(dugum.konumlar, dugum.indeksler);
  if (!dugum.bvh) return mesafeler;

  // Casts through the node's tree in body coordinates; the thickness is the world distance from
  // the surface point to the hit, so the node's scale counts. Only a hit where the ray leaves the
  // material ends the wall: the chords of a convex face lie inside the body, and the ray from
  // the exact surface meets its own face's mesh first, from outside.
  const float kosegen = dugum.kutu.gecerli() ? dugum.kutu.kosegen() : 1.0f;
  // The least ray distance grows with the body: a diagonal of 20 gives 0.0002, one of 5 the floor
  // of 0.0001.
  const float eps = std::max(1e-4f, kosegen * 1e-5f);
  const float enFazla = std::max(1.0f, kosegen * 1.5f);
  const IsinBvh& agac = *dugum.bvh;
  const DonusumBilesen& T = dugum.donusum;
#pragma omp parallel for schedule(dynamic, 64)
  for (size_t i = 0; i < o.noktalar.size(); ++i) {
    const Vec3<double> ic = o.normaller[i] * -1.0;
    const Vec3<float> yon{float(ic.x), float(ic.y), float(ic.z)};
    const Vec3<double> bas = o.noktalar[i];
    const Vec3<float> basF{float(bas.x), float(bas.y), float(bas.z)};
    float tmin = eps;
    for (int deneme = 0; deneme < 8; ++deneme) {
      BvhVurus v;
      if (!agac.isinKes(basF, yon, tmin, enFazla, dugum.konumlar, dugum.indeksler, v)) break;
      // The ray is entering material here, so the search restarts just past this hit; after eight
      // such hits the sample keeps -1.
      if (v.normal.nokta(yon) <= 0.0f) {
        tmin = v.t + eps;
        continue;
      }
      const Vec3<double> vurus = bas + ic * double(v.t);
      // A chord of 0.4 on a node scaled by 2 is stored as 0.8.
      mesafeler[i] = static_cast<float>((T.noktaDonustur(vurus) - T.noktaDonustur(bas)).uzunluk());
      break;
    }
  }
  return mesafeler;
}

KalinlikSayilari yuzEnInceDuvarlari(const Dugum& dugum, const KalinlikOrnekleri& o,
                                    const std::vector<float>& mesafeler, uint32_t n,
                                    std::vector<float>& degerler, double& enKucuk, double& enBuyuk,
                                    float inceEsik) {
  KalinlikSayilari sayilar;
  // The rays of each face with a wall, thinnest first by the mesh.
  std::vector<std::vector<uint32_t>> yuzIsinlari(size_t(n) + 1);
  for (size_t i = 0; i < o.yuzler.size() && i < mesafeler.size(); ++i)
    if (mesafeler[i] > 0.0f && o.yuzler[i] >= 1 && o.yuzler[i] <= n)
      yuzIsinlari[o.yuzler[i]].push_back(static_cast<uint32_t>(i));
  const auto incesi = [&](uint32_t a, uint32_t b) { return mesafeler[a] < mesafeler[b]; };
  std::vector<uint32_t> secilen;
  for (std::vector<uint32_t>& r : yuzIsinlari) {
    const size_t k = std::min<size_t>(r.size(), KALINLIK_KESIN_ISIN);
    // Only the first k need an order; the rest are dropped, which leaves r.front() as the thinnest
    // ray by the mesh.
    std::partial_sort(r.begin(), r.begin() + k, r.end(), incesi);
    r.resize(k);
    secilen.insert(secilen.end(), r.begin(), r.end());
  }

  // The mesh only chooses: the thinnest few rays of each face are measured again on the exact
  // surfaces, so that the wall read does not carry the mesh's chords.
  std::vector<Vec3<double>> noktalar, normaller;
  for (uint32_t i : secilen) {
    noktalar.push_back(o.noktalar[i]);
    normaller.push_back(o.normaller[i]);
  }
  const double enFazla = dugum.kutu.gecerli() ? 1.5 * dugum.kutu.kosegen() : 100000.0;
  const std::vector<double> kesin =
      dugum.govde && dugum.govde->gecerli()
          ? geometri::kalinlikIsinlari(*dugum.govde, noktalar, normaller, enFazla)
          : std::vector<double>(secilen.size(), -1.0);
  std::vector<double> kesinMesafe(o.noktalar.size(), -1.0);
  const DonusumBilesen& T = dugum.donusum;
  for (size_t j = 0; j < secilen.size(); ++j) {
    if (!(kesin[j] > 0.0)) continue;
    const Vec3<double>& p = o.noktalar[secilen[j]];
    const Vec3<double> ic = o.normaller[secilen[j]] * -1.0;
    kesinMesafe[secilen[j]] = (T.noktaDonustur(p + ic * kesin[j]) - T.noktaDonustur(p)).uzunluk();
  }

  // Faces without a ray keep what the caller put in degerler, and the limits are only widened, so
  // the caller must seed them, for example with 1e6 and 0.
  for (uint32_t f = 1; f <= n && f < degerler.size(); ++f) {
    const std::vector<uint32_t>& r = yuzIsinlari[f];
    if (r.empty()) continue;
    double t = -1.0;
    for (uint32_t i : r)
      if (kesinMesafe[i] > 0.0 && (t < 0.0 || kesinMesafe[i] < t)) t = kesinMesafe[i];
    // When no chosen ray has an exact length, as without a valid body, the thinnest mesh distance
    // is used.
    if (t < 0.0) t = mesafeler[r.front()];
    degerler[f] = static_cast<float>(t);
    enKucuk = std::min(enKucuk, t);
    enBuyuk = std::max(enBuyuk, t);
    ++sayilar.olculen;
    if (t < inceEsik) ++sayilar.ince;
  }
  return sayilar;
}

// The same samples feed both steps, which keeps the indices aligned. A missing or invalid body
// returns default counts and leaves degerler and the limits untouched.
KalinlikSayilari cpuKalinlikPerYuz(Dugum& dugum, uint32_t n, std::vector<float>& degerler, double& enKucuk,
                                   double& enBuyuk, float inceEsik) {
  if (!dugum.govde || !dugum.govde->gecerli()) return {};
  const KalinlikOrnekleri o = kalinlikOrnekleri(*dugum.govde);
  return yuzEnInceDuvarlari(dugum, o, cpuKalinlikIsinlari(dugum, o), n, degerler, enKucuk, enBuyuk, inceEsik);
}

}  // namespace zerka::analiz
