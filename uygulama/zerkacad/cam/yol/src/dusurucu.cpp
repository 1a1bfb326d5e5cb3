#include "zerka/cam/yol/dusurucu.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "temas_geometrisi.h"

namespace zerka::cam {

namespace detay {

void agactaDusur(const Profil& p, const UcgenAgaci& agac, Arama& a, bool ilkYeter) {
  if (agac.dugumler.empty()) return;
  // Nodes wait on the stack with the highest contact they could still give; the child that
  // promises more is taken first, so that its contacts prune more of the other.
  struct Bekleyen {
    uint32_t dugum;
    double sinir;
  };
  Bekleyen yigin[128];
  int n = 0;
  auto sinir = [&](const AgacDugumu& d) -> double {
    const double d2 = kutuUzaklikKare(a, d.minX, d.minY, d.maxX, d.maxY);
    if (d2 > p.R * p.R) return -INFINITY;
    if (d2 == 0) return d.maxZ;
    const double r = std::sqrt(d2);
    return d.maxZ - parcaYuksekligi(p.parca[parcaBul(p, r)], r);
  };
  yigin[n++] = {0, sinir(agac.dugumler[0])};
  while (n > 0) {
    const Bekleyen b = yigin[--n];
    if (!(b.sinir > a.enIyi)) continue;
    const AgacDugumu& d = agac.dugumler[b.dugum];
    if (d.sayi > 0) {
      const double once = a.enIyi;
      for (uint32_t i = d.ilk; i < d.ilk + d.sayi; ++i) {
        const double z = a.enIyi;
        ucgenTemasi(p, a, agac.ucgenler[i]);
        if (a.enIyi > z) a.ucgen = i;
      }
      if (ilkYeter && a.enIyi > once) return;
      continue;
    }
    const uint32_t sol = b.dugum + 1, sag = d.ilk;
    const double ss = sinir(agac.dugumler[sol]), sg = sinir(agac.dugumler[sag]);
    if (ss >= sg) {
      if (sg > a.enIyi) yigin[n++] = {sag, sg};
      if (ss > a.enIyi) yigin[n++] = {sol, ss};
    } else {
      if (ss > a.enIyi) yigin[n++] = {sol, ss};
      if (sg > a.enIyi) yigin[n++] = {sag, sg};
    }
  }
}

}  // namespace detay

namespace {

inline void dusurTek(const Profil& p, const detay::UcgenAgaci& agac, KesiciKonumu& cl) {
  const double baslangic = cl.konum.z - p.pay;
  detay::Arama a{cl.konum.x, cl.konum.y, baslangic, {}};
  detay::agactaDusur(p, agac, a);
  if (a.enIyi > baslangic) {
    cl.konum.z = a.enIyi + p.pay;
    cl.temas = a.temas;
  }
}

}  // namespace

bool noktaDusur(const UcgenYuzey& yuzey, const Kesici& kesici, KesiciKonumu& cl) {
  const double z = cl.konum.z;
  dusurTek(kesici.profil(), yuzey.agac(), cl);
  return cl.konum.z != z;
}

void DusurucuTemeli::hazirlikDenetle() const {
  if (!yuzey_) throw std::logic_error("drop-cutter: yuzey ayarlanmadi");
  if (!kesici_) throw std::logic_error("drop-cutter: kesici ayarlanmadi");
}

void TopluDusurucu::calistir() {
  hazirlikDenetle();
  const detay::UcgenAgaci& agac = yuzey_->agac();
  const Profil& p = kesici_->profil();
  const long n = long(noktalar_.size());
#pragma omp parallel for schedule(dynamic, 64)
  for (long i = 0; i < n; ++i) dusurTek(p, agac, noktalar_[i]);
}

std::vector<YolDusurucu::Ornek> YolDusurucu::esitOrnekle() const {
  std::vector<Ornek> o;
  if (!yol_) return o;
  const double adim = std::isfinite(ornekleme_) && ornekleme_ > 1e-6 ? ornekleme_ : 1e-6;
  const auto& dogrular = yol_->dogrular();
  for (uint32_t k = 0; k < dogrular.size(); ++k) {
    const Dogru& d = dogrular[k];
    const double uzunluk = std::hypot(d.p2.x - d.p1.x, d.p2.y - d.p1.y);
    if (!std::isfinite(uzunluk)) continue;  // a line with a coordinate that is not finite
    // A guide of absurd length is sampled at most a few million times.
    const double parca = std::clamp(std::ceil(uzunluk / adim), 1.0, 4.0e6);
    const long n = long(parca);
    for (long i = 0; i <= n; ++i) {
      const double t = double(i) / double(n);
      const double x = d.p1.x + (d.p2.x - d.p1.x) * t, y = d.p1.y + (d.p2.y - d.p1.y) * t;
      if (!o.empty() && o.back().cl.konum.x == x && o.back().cl.konum.y == y) continue;
      o.push_back({KesiciKonumu(x, y, minZ_), k, t});
    }
  }
  return o;
}

void YolDusurucu::dusur(std::vector<Ornek>& ornekler, const std::vector<uint8_t>* secili) const {
  const detay::UcgenAgaci& agac = yuzey_->agac();
  const Profil& p = kesici_->profil();
  const long n = long(ornekler.size());
#pragma omp parallel for schedule(dynamic, 64)
  for (long i = 0; i < n; ++i)
    if (!secili || (*secili)[i]) dusurTek(p, agac, ornekler[i].cl);
}

void YolDusurucu::calistir() {
  hazirlikDenetle();
  std::vector<Ornek> o = esitOrnekle();
  dusur(o, nullptr);
  noktalar_.clear();
  noktalar_.reserve(o.size());
  for (const Ornek& x : o) noktalar_.push_back(x.cl);
}

void AdaptifYolDusurucu::calistir() {
  hazirlikDenetle();
  std::vector<Ornek> o = esitOrnekle();
  dusur(o, nullptr);
  const double enAz = std::isfinite(minOrnekleme_) && minOrnekleme_ > 1e-6 ? minOrnekleme_ : 1e-6;
  const double tolerans = 0.1 * enAz;
  const auto& dogrular = yol_->dogrular();

  // Each pass drops the middle of every gap not yet settled and keeps it where the height bends;
  // a settled gap is never looked at again. Gaps halve, so the passes end.
  std::vector<uint8_t> bitti(o.size(), 0);  // gap i (to i+1) is settled
  std::vector<Ornek> orta, yeni;
  std::vector<uint8_t> yeniBitti, secili;
  for (int tur = 0; tur < 64; ++tur) {
    orta.assign(o.size(), Ornek{});
    secili.assign(o.size(), 0);
    bool herhangi = false;
    for (size_t i = 0; i + 1 < o.size(); ++i) {
      if (bitti[i]) continue;
      const Ornek& a = o[i];
      const Ornek& b = o[i + 1];
      const double ara = std::hypot(b.cl.konum.x - a.cl.konum.x, b.cl.konum.y - a.cl.konum.y);
      if (a.dogru != b.dogru || ara <= 2 * enAz) {
        bitti[i] = 1;
        continue;
      }
      const Dogru& d = dogrular[a.dogru];
      const double t = 0.5 * (a.t + b.t);
      orta[i] = {KesiciKonumu(d.p1.x + (d.p2.x - d.p1.x) * t, d.p1.y + (d.p2.y - d.p1.y) * t, minZ_), a.dogru, t};
      secili[i] = 1;
      herhangi = true;
    }
    if (!herhangi) break;
    dusur(orta, &secili);
    yeni.clear();
    yeniBitti.clear();
    for (size_t i = 0; i < o.size(); ++i) {
      yeni.push_back(o[i]);
      if (!secili[i]) {
        yeniBitti.push_back(bitti[i]);
        continue;
      }
      const double beklenen = 0.5 * (o[i].cl.konum.z + o[i + 1].cl.konum.z);
      if (std::fabs(orta[i].cl.konum.z - beklenen) > tolerans) {
        yeniBitti.push_back(0);
        yeni.push_back(orta[i]);
        yeniBitti.push_back(0);
      } else {
        yeniBitti.push_back(1);
      }
    }
    o.swap(yeni);
    bitti.swap(yeniBitti);
  }
  noktalar_.clear();
  noktalar_.reserve(o.size());
  for (const Ornek& x : o) noktalar_.push_back(x.cl);
}

}  // namespace zerka::cam
