#include "zerka/cam/delik.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "zerka/geometri/sorgu.h"

namespace zerka::cam {

namespace {

constexpr double kKenarToleransi = 0.5;  // mm a click on a face beside a hole may be off its rim

// A cylindrical or conical face in world space: a point and the unit direction of its axis, its
// boundary points and whether the material lies outside it (a hole's wall, not a boss).
struct Duvar {
  Vec3<double> merkez{};
  Vec3<double> eksen{};
  std::vector<Vec3<double>> sinir;
  bool ic = false;
};

bool duvarOku(const geometri::BrepGovde& govde, const DonusumBilesen& T, int yuz, Duvar& w) {
  geometri::YuzBilgisi b;
  if (!govde.yuzBilgisi(yuz, b) || !(b.silindir || b.koni)) return false;
  w.merkez = T.noktaDonustur(b.eksenMerkezi);
  const Vec3<double> e = T.noktaDonustur(b.eksenMerkezi + b.eksen) - w.merkez;
  if (e.uzunluk() < 1e-12) return false;
  w.eksen = e * (1.0 / e.uzunluk());
  w.sinir.clear();
  // The boundary point farthest from the axis: a cone's apex (a drill point's tip) has no normal
  // and no way out from the axis.
  Vec3<double> yerel{}, p{};
  double enUzak = -1;
  for (const auto& dongu : govde.yuzKonturlari(yuz, 0.01))
    for (const Vec3<double>& q : dongu) {
      w.sinir.push_back(T.noktaDonustur(q));
      const Vec3<double> d = w.sinir.back() - w.merkez;
      const double uzaklik = (d - w.eksen * d.nokta(w.eksen)).uzunluk();
      if (uzaklik > enUzak) {
        enUzak = uzaklik;
        yerel = q;
        p = w.sinir.back();
      }
    }
  if (w.sinir.empty()) return false;
  // Outward normal at that boundary point against the way out from the axis.
  Vec3<double> n;
  if (!govde.yuzeIzdusur(yuz, yerel, n)) return false;
  const Vec3<double> nd = T.noktaDonustur(yerel + n * 1e-3) - p;
  const Vec3<double> d = p - w.merkez;
  const Vec3<double> radyal = d - w.eksen * d.nokta(w.eksen);
  w.ic = nd.nokta(radyal) < 0;
  return true;
}

double eksenMesafesi(const Vec3<double>& p, const Vec3<double>& o, const Vec3<double>& a) {
  const Vec3<double> d = p - o;
  return (d - a * d.nokta(a)).uzunluk();
}

// Extent of the wall along the axis through o with direction a.
void aralik(const Duvar& w, const Vec3<double>& o, const Vec3<double>& a, double& alt, double& ust) {
  alt = 1e300;
  ust = -1e300;
  for (const Vec3<double>& q : w.sinir) {
    const double t = (q - o).nokta(a);
    alt = std::min(alt, t);
    ust = std::max(ust, t);
  }
}

// The diameter where the wall is narrowest.
double enDarCap(const Duvar& w) {
  double r = 1e300;
  for (const Vec3<double>& q : w.sinir) r = std::min(r, eksenMesafesi(q, w.merkez, w.eksen));
  return 2 * r;
}

// The hole wall whose rim lies within the tolerance of the point, among the body's faces.
bool kenardakiDuvar(const geometri::BrepGovde& govde, const DonusumBilesen& T, const Vec3<double>& v,
                    Duvar& bulunan) {
  const int n = govde.altSekilSayisi(TopAbs_FACE);
  double enIyi = kKenarToleransi;
  bool var = false;
  for (int f = 1; f <= n; ++f) {
    Duvar w;
    if (!duvarOku(govde, T, f, w) || !w.ic) continue;
    for (const Vec3<double>& q : w.sinir) {
      // The rim circle at this boundary point's height, and the click's distance from it.
      const double t = (q - w.merkez).nokta(w.eksen), tv = (v - w.merkez).nokta(w.eksen);
      const double d =
          std::hypot(eksenMesafesi(v, w.merkez, w.eksen) - eksenMesafesi(q, w.merkez, w.eksen), tv - t);
      if (d < enIyi) {
        enIyi = d;
        bulunan = w;
        var = true;
      }
    }
  }
  return var;
}

// Whether material closes the hole at its end `uc` (on the axis a): a wall of it that narrows to
// the axis there (a drill point's tip), or a planar face across the axis that holds the point (a
// flat bottom; the face a hole opens in has the hole's rim as an inner loop around it).
bool ucKapali(const geometri::BrepGovde& govde, const DonusumBilesen& T,
              const std::vector<const Duvar*>& duvarlar, const Vec3<double>& uc, const Vec3<double>& a) {
  const double tol = 1e-6 * (1 + uc.uzunluk());
  for (const Duvar* d : duvarlar)
    for (const Vec3<double>& q : d->sinir)
      if (std::abs((q - uc).nokta(a)) < 1e-6 && eksenMesafesi(q, uc, a) < 1e-6) return true;
  // Two directions across the axis for the even-odd count in the face's plane.
  const Vec3<double> yard = std::abs(a.x) < 0.9 ? Vec3<double>{1, 0, 0} : Vec3<double>{0, 1, 0};
  Vec3<double> u = yard - a * yard.nokta(a);
  u = u * (1.0 / u.uzunluk());
  const Vec3<double> v = a.capraz(u);
  const int n = govde.altSekilSayisi(TopAbs_FACE);
  for (int f = 1; f <= n; ++f) {
    geometri::YuzBilgisi b;
    if (!govde.yuzBilgisi(f, b) || !b.duzlem) continue;
    const Vec3<double> m = T.noktaDonustur(b.merkez);
    const Vec3<double> nrm = T.noktaDonustur(b.merkez + b.normal) - m;
    if (std::abs(std::abs(nrm.nokta(a)) - nrm.uzunluk()) > 1e-9 * nrm.uzunluk() ||
        std::abs((m - uc).nokta(a)) > tol)
      continue;
    bool icinde = false;
    for (const auto& dongu : govde.yuzKonturlari(f, 0.01))
      for (size_t i = 0, k = dongu.size(); i < k; ++i) {
        const Vec3<double> p = T.noktaDonustur(dongu[i]) - uc, q = T.noktaDonustur(dongu[(i + 1) % k]) - uc;
        const double pu = p.nokta(u), pv = p.nokta(v), qu = q.nokta(u), qv = q.nokta(v);
        if ((pv > 0) != (qv > 0) && pu + (qu - pu) * (0 - pv) / (qv - pv) > 0) icinde = !icinde;
      }
    if (icinde) return true;
  }
  return false;
}

}  // namespace

bool delikBul(const geometri::BrepGovde& govde, const DonusumBilesen& T, int yuz,
              const Vec3<double>& girisYonu, const Vec3<double>* vurus, DelikGeometrisi& delik,
              std::string& neden) {
  neden.clear();
  geometri::YuzBilgisi b;
  if (!govde.gecerli() || !govde.yuzBilgisi(yuz, b)) {
    neden = "Yüz okunamadı";
    return false;
  }
  Duvar w;
  if (b.silindir || b.koni) {
    if (!duvarOku(govde, T, yuz, w)) {
      neden = "Yüz okunamadı";
      return false;
    }
    if (!w.ic) {
      neden = "Tıklanan yüz delik değil: malzeme içinde, dışa bakan bir silindir/koni (çıkıntı)";
      return false;
    }
  } else if (!(b.duzlem && vurus && kenardakiDuvar(govde, T, *vurus, w))) {
    neden = b.duzlem ? "Tıklanan yüz delik değil (düz yüz) — delik duvarına ya da ağzının kenarına tıklayın"
                     : "Tıklanan yüz delik değil — silindirik ya da konik delik duvarına tıklayın";
    return false;
  }
  Vec3<double> g = girisYonu;
  g = g.uzunluk() > 1e-12 ? g * (1.0 / g.uzunluk()) : Vec3<double>{0, 0, 1};
  const double c = w.eksen.nokta(g);
  if (std::abs(c) < std::cos(0.5 * 3.14159265358979323846 / 180)) {
    neden = "Delik ekseni takım eksenine paralel değil — bu delik bu kurulumda delinemez";
    return false;
  }
  const Vec3<double> o = w.merkez, a = c > 0 ? w.eksen : w.eksen * -1.0;
  double alt, ust;
  aralik(w, o, a, alt, ust);
  delik.cap = enDarCap(w);
  // The walls on the same axis that touch the hole's extent join it, until none is left.
  std::vector<Duvar> esEksenli;
  const int n = govde.altSekilSayisi(TopAbs_FACE);
  const double tol = 1e-6 * (1 + o.uzunluk());
  for (int f = 1; f <= n; ++f) {
    Duvar d;
    if (f == yuz || !duvarOku(govde, T, f, d) || !d.ic) continue;
    if (std::abs(std::abs(d.eksen.nokta(a)) - 1) > 1e-9 || eksenMesafesi(d.merkez, o, a) > tol) continue;
    esEksenli.push_back(std::move(d));
  }
  for (bool degisti = true; degisti;) {
    degisti = false;
    for (const Duvar& d : esEksenli) {
      double l, h;
      aralik(d, o, a, l, h);
      if (l > ust + 1e-6 || h < alt - 1e-6 || (l >= alt && h <= ust)) continue;
      alt = std::min(alt, l);
      ust = std::max(ust, h);
      degisti = true;
    }
  }
  // A drill point's cone narrows to nothing: the hole's diameter is then its narrowest joined wall.
  if (delik.cap < 1e-6)
    for (const Duvar& d : esEksenli) {
      double l, h;
      aralik(d, o, a, l, h);
      const double c = enDarCap(d);
      if (l >= alt - 1e-6 && h <= ust + 1e-6 && c > 1e-6 && (delik.cap < 1e-6 || c < delik.cap))
        delik.cap = c;
    }
  // The tool comes from the top end: a hole closed there opens away from the tool.
  std::vector<const Duvar*> hepsi{&w};
  for (const Duvar& d : esEksenli) {
    double l, h;
    aralik(d, o, a, l, h);
    if (l >= alt - 1e-6 && h <= ust + 1e-6) hepsi.push_back(&d);
  }
  if (ucKapali(govde, T, hepsi, o + a * ust, a)) {
    neden = "Delik takım tarafına açılmıyor — bu delik bu kurulumda delinemez";
    return false;
  }
  delik.eksen = a;
  delik.ust = o + a * ust;
  delik.derinlik = ust - alt;
  delik.boydan = !ucKapali(govde, T, hepsi, o + a * alt, a);
  return true;
}

namespace {

// A drill: a tool with a point that cuts its full diameter only above it.
bool matkapMi(const Takim& t) { return t.tip == 4 || t.tip == 9; }

}  // namespace

double delikTasmasi(const Takim& takim, bool boydan, double pay) {
  if (!boydan || !matkapMi(takim)) return 0.0;
  const double yarimAci = 0.5 * takim.ucAcisi * std::numbers::pi / 180.0;
  const double uc = yarimAci > 1e-6 && yarimAci < 0.5 * std::numbers::pi - 1e-6
                        ? 0.5 * takim.cap / std::tan(yarimAci)
                        : 0.0;
  return uc + std::max(0.0, pay);
}

double ucBoyu(const Takim& takim) {
  // The tools drawn with a point: cone mill, drill, spot drill, countersink, step drill, chamfer
  // mill and centre drill.
  if (!takimAlaniVar(takim.tip, TakimAlani::UcAcisi) || !(takim.cap > 0)) return 0.0;
  const double yarimAci = 0.5 * takim.ucAcisi * std::numbers::pi / 180.0;
  if (!(yarimAci > 1e-6 && yarimAci < 0.5 * std::numbers::pi - 1e-6)) return 0.0;
  return 0.5 * takim.cap / std::tan(yarimAci);
}

PuntaOlcusu puntaOlcusu(const Takim& takim, double delikCapi, double pah, double yedekDerinlik) {
  PuntaOlcusu p;
  const double L = ucBoyu(takim);
  if (!(L > 0)) return p;
  // Along the point the width grows by D/L per unit of depth.
  const double egim = takim.cap / L;
  if (delikCapi > 1e-6)
    p.derinlik = std::min(L, (delikCapi + 2 * std::max(0.0, pah)) / egim);
  else
    p.derinlik = std::clamp(yedekDerinlik, 0.0, L);
  p.cap = p.derinlik * egim;
  return p;
}

std::string puntaUyarisi(const Takim& takim, const std::vector<DelikNoktasi>& delikler, double pah) {
  pah = std::max(0.0, pah);
  std::string genis, pahsiz;
  int genisAdet = 0, pahsizAdet = 0;
  char b[200];
  for (size_t i = 0; i < delikler.size(); ++i) {
    const DelikNoktasi& d = delikler[i];
    if (!d.aktif || !(d.cap > 1e-6)) continue;
    const PuntaOlcusu p = puntaOlcusu(takim, d.cap, pah, 0.0);
    if (p.cap > d.cap + 1e-6 && ++genisAdet <= 3) {
      std::snprintf(b, sizeof b, "%sdelik %d Ø%.3f → Ø%.3f", genisAdet > 1 ? ", " : "", int(i + 1), d.cap,
                    p.cap);
      genis += b;
    }
    // The chamfer asks the point to open the hole's mouth this wide: a point narrower cannot.
    const double gereken = d.cap + 2 * pah;
    if (pah > 1e-9 && p.cap < gereken - 1e-6 && ++pahsizAdet <= 3) {
      std::snprintf(b, sizeof b, "%sdelik %d Ø%.3f (Ø%.3f gerekir)", pahsizAdet > 1 ? ", " : "", int(i + 1),
                    d.cap, gereken);
      pahsiz += b;
    }
  }
  std::string m;
  if (genisAdet > 0) {
    if (genisAdet > 3) genis += " ve " + std::to_string(genisAdet - 3) + " delik daha";
    std::snprintf(b, sizeof b, "Punta delikten geniş (pah %.3f mm): T%d \"%s\" — ", pah, takim.numara,
                  takim.ad.c_str());
    m = b + genis;
  }
  if (pahsizAdet > 0) {
    if (pahsizAdet > 3) pahsiz += " ve " + std::to_string(pahsizAdet - 3) + " delik daha";
    std::snprintf(b, sizeof b, "Punta %.3f mm pahı veremez: T%d \"%s\" ucu en çok Ø%.3f açar — ", pah,
                  takim.numara, takim.ad.c_str(), ucBoyu(takim) > 0 ? takim.cap : 0.0);
    m += (m.empty() ? "" : " · ") + (b + pahsiz);
  }
  return m;
}

double puntaDerinligi(const CamOperasyon& op, const Takim& takim, const DelikNoktasi& n) {
  const double yedek = n.derinlik > 1e-6 ? n.derinlik : op.geometri.derinlik;
  return puntaOlcusu(takim, n.cap, op.strateji.puntaPahi, yedek).derinlik;
}

std::vector<Vec3<double>> puntaUclari(const CamOperasyon& op, const Takim& takim) {
  std::vector<Vec3<double>> uclar;
  for (const DelikNoktasi& n : op.geometri.noktalar)
    if (n.aktif && n.cap > 1e-6) uclar.push_back(n.konum - Vec3<double>{0, 0, puntaDerinligi(op, takim, n)});
  return uclar;
}

std::string matkapCapiUyarisi(const Takim& takim, const std::vector<DelikNoktasi>& delikler) {
  if (!matkapMi(takim)) return {};
  std::string m;
  int adet = 0;
  char b[200];
  for (size_t i = 0; i < delikler.size(); ++i) {
    const DelikNoktasi& d = delikler[i];
    if (!(d.cap > 1e-6) || std::abs(d.cap - takim.cap) <= 0.1 + 1e-9) continue;
    if (++adet <= 3) {
      std::snprintf(b, sizeof b, "%sdelik %d Ø%.3f (X%.3f Y%.3f Z%.3f)", adet > 1 ? ", " : "", int(i + 1),
                    d.cap, d.konum.x, d.konum.y, d.konum.z);
      m += b;
    }
  }
  if (adet == 0) return {};
  if (adet > 3) m += " ve " + std::to_string(adet - 3) + " delik daha";
  std::snprintf(b, sizeof b, "Matkap çapı delikten farklı: T%d \"%s\" Ø%.3f — ", takim.numara,
                takim.ad.c_str(), takim.cap);
  return b + m;
}

}  // namespace zerka::cam
