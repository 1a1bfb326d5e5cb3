// CPU measures of the analyses over the faces and edges of one body.
#include "zerka/analiz/olcumler.h"

#include <algorithm>
#include <cmath>

#include "zerka/belge/dugum.h"
#include "zerka/geometri/ozellik_islemleri.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::analiz {

namespace {

constexpr double DERECE = 57.29577951308232;

Vec3<double> dondur(const DonusumBilesen& t, const Vec3<double>& v) { return t.yonDonustur(v); }

}  // namespace

double cekmeAcisi(const Vec3<double>& n, const Vec3<double>& d) {
  const double ln = n.uzunluk(), ld = d.uzunluk();
  if (ln < 1e-9 || ld < 1e-9) return 0.0;
  return std::asin(std::clamp(n.nokta(d) / (ln * ld), -1.0, 1.0)) * DERECE;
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
      const double a = cekmeAcisi(dondur(donusum, b.normal), yon);
      sonuc.push_back({uint32_t(f), a, a, a, false, esik > a});
      enKucuk = std::min(enKucuk, a);
      continue;
    }
    const std::vector<Vec3<double>> noktalar = govde.yuzOrnekNoktalari(f);
    if (noktalar.empty()) continue;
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
    if (olcu == 0)
      v = c.gauss;
    else if (olcu == 1)
      v = c.ortalama;
    else if (olcu == 2)
      v = std::max(std::fabs(c.enBuyuk), std::fabs(c.enKucuk));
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
  for (int e = 1;; ++e) {
    const std::vector<Vec3<double>> noktalar = govde.kenarNoktalari(e);
    if (noktalar.empty()) break;
    const std::vector<int32_t> yuzler = govde.kenarYuzleri(e);
    if (yuzler.size() < 2) continue;
    const int f1 = yuzler[0], f2 = yuzler[1];
    const size_t m = noktalar.size();
    const size_t adim = std::max<size_t>(1, m / 8);
    double enBuyuk = 0.0;
    bool olculdu = false;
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
    k.sinif = enBuyuk > aciToleransi ? 0 : (k.egrilikFarki <= egrilikToleransi ? 2 : 1);
    sonuc.push_back(k);
  }
  return sonuc;
}

KalinlikSayilari cpuKalinlikPerYuz(Dugum& dugum, uint32_t n, std::vector<float>& degerler, double& enKucuk,
                                   double& enBuyuk, float inceEsik) {
  KalinlikSayilari sayilar;
  if (!dugum.govde || !dugum.govde->gecerli() || dugum.indeksler.empty() || dugum.konumlar.empty())
    return sayilar;
  if (!dugum.bvh) dugum.bvh = IsinBvh::kur(dugum.konumlar, dugum.indeksler);
  if (!dugum.bvh) return sayilar;
  const geometri::BrepGovde& govde = *dugum.govde;

  // Rays first, one per sampled point: the geometry queries run here, on this thread.
  struct Isin {
    Vec3<double> nokta, yon;  // surface point and inward direction, body coordinates
    uint32_t yuz;
  };
  std::vector<Isin> isinlar;
  std::vector<Vec3<double>> noktalar;
  std::vector<uint32_t> sinirlar;
  govde.yuzOrnekleri(static_cast<int>(n), noktalar, sinirlar);
  geometri::YuzBilgisi b;
  for (uint32_t f = 1; f <= n && f < degerler.size(); ++f) {
    if (!govde.yuzBilgisi(static_cast<int>(f), b)) break;
    std::vector<Vec3<double>> ornek;
    if (f < sinirlar.size()) ornek.assign(noktalar.begin() + sinirlar[f - 1], noktalar.begin() + sinirlar[f]);
    if (ornek.empty()) ornek.push_back(b.merkez);
    const size_t adim = std::max<size_t>(1, ornek.size() / 12);
    for (size_t k = 0; k < ornek.size(); k += adim) {
      Vec3<double> dis = b.normal;
      if (!b.duzlem && !govde.yuzeIzdusur(static_cast<int>(f), ornek[k], dis)) continue;
      if (dis.uzunlukKare() < 1e-12) continue;
      isinlar.push_back({ornek[k], dis * (-1.0 / dis.uzunluk()), f});
    }
  }

  // Casts through the node's tree in body coordinates; the thickness is the world distance from
  // the surface point to the hit, so the node's scale counts.
  const float kosegen = dugum.kutu.gecerli() ? dugum.kutu.kosegen() : 1.0f;
  const float eps = std::max(1e-4f, kosegen * 1e-5f);
  const float enFazla = std::max(1.0f, kosegen * 1.5f);
  std::vector<double> mesafeler(isinlar.size(), -1.0);
  const IsinBvh& agac = *dugum.bvh;
  const DonusumBilesen& T = dugum.donusum;
#pragma omp parallel for schedule(dynamic, 16)
  for (size_t i = 0; i < isinlar.size(); ++i) {
    const Isin& r = isinlar[i];
    const Vec3<float> yon{float(r.yon.x), float(r.yon.y), float(r.yon.z)};
    const Vec3<double> basD = r.nokta + r.yon * double(eps);
    const Vec3<float> bas{float(basD.x), float(basD.y), float(basD.z)};
    BvhVurus v;
    if (!agac.isinKes(bas, yon, eps, enFazla, dugum.konumlar, dugum.indeksler, v)) continue;
    const Vec3<double> vurus = basD + r.yon * double(v.t);
    mesafeler[i] = (T.noktaDonustur(vurus) - T.noktaDonustur(r.nokta)).uzunluk();
  }

  std::vector<double> toplam(n + 1, 0.0);
  std::vector<uint32_t> adet(n + 1, 0);
  for (size_t i = 0; i < isinlar.size(); ++i) {
    if (mesafeler[i] <= 0.0) continue;
    toplam[isinlar[i].yuz] += mesafeler[i];
    ++adet[isinlar[i].yuz];
  }
  for (uint32_t f = 1; f <= n && f < degerler.size(); ++f) {
    if (adet[f] == 0) continue;
    const double t = toplam[f] / adet[f];
    degerler[f] = static_cast<float>(t);
    enKucuk = std::min(enKucuk, t);
    enBuyuk = std::max(enBuyuk, t);
    ++sayilar.olculen;
    if (t < inceEsik) ++sayilar.ince;
  }
  return sayilar;
}

}  // namespace zerka::analiz
