#include "zerka/cam/strateji_3d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "zerka/cam/stok_haritasi.h"
#include "zerka/geometri/bolge.h"

namespace zerka::cam {

namespace {

constexpr int kAzamiHalka = 4000;
// How far over the material a pass entered from above comes down by rapid before it feeds.
constexpr double kGirisPayi = 1.0;

// The job's surface and cutter: false when the mesh, its triangles or the tool make none.
struct Hazirlik {
  UcgenYuzey yuzey;
  std::unique_ptr<Kesici> kesici;

  bool kur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag, bool payKesicisi) {
    if (ag.indeksler.size() < 3) return false;
    stlYuzeyDoldur(yuzey, ag);
    if (yuzey.ucgenSayisi() == 0) return false;
    kesici = oclKesiciOlustur(takim);
    if (!kesici) return false;
    if (payKesicisi && islem.yuzeyPayi > 1e-6) kesici = kesici->ofsetKesici(islem.yuzeyPayi);
    return kesici != nullptr;
  }

  // Drop-cutter along the guide from the işlem's bottom, with its sampling.
  std::vector<KesiciKonumu> dusur(const Yol& rehber, const CamIslem& islem) const {
    return yolBoyuncaDusur(yuzey, *kesici, rehber, islem.altZ, islem.ornekleme, islem.minOrnekleme);
  }
};

// The rings of a roughing, each entered from above, with the material they leave standing: the
// stock (the set-up's outline and top; without a set-up the part's box grown by the tool, up to
// the job's top) cut by every feed move made so far. A ring comes down by rapid to kGirisPayi over
// the material under the tool at its first point, plunges from there, feeds through its points
// and back to the first, and leaves by rapid to the safe height.
class HalkaKesici {
 public:
  HalkaKesici(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag, const StratejiBaglam& baglam)
      : islem_(islem), r_(0.5 * takim.cap), kure_(takim.tip == 1) {
    const Kutu2 k =
        baglam.stokSiniri.gecerli() ? baglam.stokSiniri : kutu2Hesapla(ag.kosesler, takim.cap + 1.0);
    if (!k.gecerli()) return;
    double alt = islem.altZ;
    for (const Vec3<double>& p : ag.kosesler) alt = std::min(alt, p.z);
    const double ust = std::max(islem.ustZ, baglam.stokUstZ);
    harita_ = std::make_unique<StokHaritasi>(Vec3<double>{k.minX, k.minY, alt - 1.0},
                                             Vec3<double>{k.maxX, k.maxY, std::max(ust, alt)});
  }

  void kes(TakimYolu& yol, const std::vector<Vec3<double>>& p) {
    const Vec3<double> P0 = p.front();
    hamleEkle(yol, 0, P0.x, P0.y, islem_.guvenliZ, 0.0);
    const double giris = harita_ ? P0.z + harita_->derinlik(P0, r_, kure_) + kGirisPayi : islem_.guvenliZ;
    if (giris < islem_.guvenliZ - 1e-6) hamleEkle(yol, 0, P0.x, P0.y, giris, 0.0);
    ilerle(yol, 2, P0, islem_.dalmaIlerlemesi);
    for (size_t i = 1; i < p.size(); ++i) ilerle(yol, 1, p[i], islem_.ilerleme);
    ilerle(yol, 1, P0, islem_.ilerleme);
    hamleEkle(yol, 0, P0.x, P0.y, islem_.guvenliZ, 0.0);
  }

 private:
  void ilerle(TakimYolu& yol, uint8_t tip, const Vec3<double>& p, double f) {
    const Vec3<double> a = yol.hamleler.back().konum;
    hamleEkle(yol, tip, p.x, p.y, p.z, f);
    if (harita_) harita_->kes(a, yol.hamleler.back().konum, r_, kure_);
  }

  const CamIslem& islem_;
  double r_;
  bool kure_;
  std::unique_ptr<StokHaritasi> harita_;
};

// Every contour of at least 3 points as a ring at z.
void halkalariKes(TakimYolu& yol, HalkaKesici& halka, const BolgeListesi& bolge, double z) {
  std::vector<Vec3<double>> p;
  for (const auto& k : bolge) {
    if (k.size() < 3) continue;
    p.clear();
    for (const Vec2<double>& q : k) p.push_back({q.x, q.y, z});
    halka.kes(yol, p);
  }
}

double kenaraUzaklik(const BolgeListesi& bolge, Vec2<double> p) {
  double d = 1e300;
  for (const auto& k : bolge)
    for (size_t i = 0, n = k.size(); i < n; ++i) {
      const Vec2<double> a = k[i], ab = k[(i + 1) % n] - a;
      const double t = std::clamp((p - a).nokta(ab) / std::max(1e-30, ab.uzunlukKare()), 0.0, 1.0);
      d = std::min(d, (a + ab * t - p).uzunlukKare());
    }
  return std::sqrt(d);
}

// The region shrunk by d > 0, or nothing. The kernel's offset can answer a shrink past the
// region's size with stray loops, or with growing ones for a region with holes; every point of a
// true result lies inside the region at least d from its boundary, so anything else counts as
// empty.
BolgeListesi iceOfset(const BolgeListesi& bolge, double d) {
  BolgeListesi s = geometri::bolgeOfset(bolge, -d);
  const double sinir = 0.9 * d - 1e-6;
  for (const auto& k : s)
    for (const Vec2<double>& p : k)
      if (!bolgeIcindeMi(bolge, p.x, p.y) || kenaraUzaklik(bolge, p) < sinir) return {};
  return s;
}

// Rings of the region and its inward offsets by the step until one comes out empty.
void ofsetHalkalari(TakimYolu& yol, HalkaKesici& halka, const BolgeListesi& bolge, double adim, double z,
                    int ilk) {
  for (int i = ilk; i < kAzamiHalka; ++i) {
    const BolgeListesi s = i == 0 ? bolge : iceOfset(bolge, adim * i);
    if (s.empty()) break;
    halkalariKes(yol, halka, s, z);
  }
}

// The raster's area: the given box cut to the stock's outline when the job names one.
Kutu2 stokIcinde(Kutu2 k, const StratejiBaglam& baglam) {
  const Kutu2& s = baglam.stokSiniri;
  if (!s.gecerli()) return k;
  k.minX = std::max(k.minX, s.minX);
  k.minY = std::max(k.minY, s.minY);
  k.maxX = std::min(k.maxX, s.maxX);
  k.maxY = std::min(k.maxY, s.maxY);
  return k;
}

// The points as cuts, each run of points where the cutter rests on the part and inside the stock's
// outline one cut: the part's silhouette grown by the cutter's radius is machined, the tool never
// runs down beside the part to the bottom, and it never runs along the table. Two runs whose ends
// lie within `baglanti` of each other (neighbouring rows) are joined along the surface: the cutter
// dropped along the straight line between them, when every point of it rests on the part inside
// the stock's outline (so the link cuts nothing of the part, and nothing beside it). Otherwise the
// tool leaves through the safe height, and every pass entered from above comes down by rapid to
// 1 mm over the stock's top (the highest point of the pass without a stock) and feeds only from
// there.
void stoktaEkle(TakimYolu& yol, const CamIslem& islem, const std::vector<KesiciKonumu>& noktalar,
                const StratejiBaglam& baglam, const Hazirlik& h, double baglanti = 0) {
  const Kutu2& s = baglam.stokSiniri;
  const auto stokta = [&](const Vec3<double>& p) {
    return !s.gecerli() ||
           (p.x >= s.minX - 1e-9 && p.x <= s.maxX + 1e-9 && p.y >= s.minY - 1e-9 && p.y <= s.maxY + 1e-9);
  };
  double ust = -1e300;
  for (const KesiciKonumu& n : noktalar) ust = std::max(ust, n.konum.z);
  const double girisZ = std::max(ust, baglam.stokUstZ) + kGirisPayi;
  const auto uzerinde = [&](const KesiciKonumu& n) {
    return stokta(n.konum) && n.temas.tip != TemasTipi::Yok;
  };
  std::vector<KesiciKonumu> parca;
  parca.reserve(noktalar.size());
  bool bosluk = false;  // points off the part came since the last one on it
  for (const KesiciKonumu& n : noktalar) {
    if (!uzerinde(n)) {
      bosluk = true;
      continue;
    }
    if (bosluk && !parca.empty()) {
      // A gap closes here: the link along the surface, or the run before it is cut on its own.
      const Vec3<double> a = parca.back().konum, b = n.konum;
      std::vector<KesiciKonumu> bag;
      if (std::hypot(b.x - a.x, b.y - a.y) <= baglanti) {
        Yol rehber;
        rehber.dogruEkle({{a.x, a.y, 0}, {b.x, b.y, 0}});
        bag = h.dusur(rehber, islem);
      }
      if (bag.empty() || !std::all_of(bag.begin(), bag.end(), uzerinde)) {
        clNoktalarindanEkle(yol, islem, parca, girisZ);
        parca.clear();
      } else if (bag.size() > 2) {
        parca.insert(parca.end(), bag.begin() + 1, bag.end() - 1);  // its ends are the runs'
      }
    }
    bosluk = false;
    parca.push_back(n);
  }
  clNoktalarindanEkle(yol, islem, parca, girisZ);
}

const std::vector<WaterlineDongusu>& seviyeDonguleri(AdaptifWaterline& w, double z) {
  w.sifirla();
  w.zAyarla(z);
  w.calistir();
  return w.donguler();
}

// The loop in XY with the points dropped that lie within `tol` of the line through their kept
// neighbours (Douglas-Peucker over the closed loop): the kernel's region operations slow down
// with every edge, and a waterline loop carries many more points than its shape needs.
std::vector<Vec2<double>> duzlemde(const WaterlineDongusu& d, double tol) {
  const size_t n = d.size();
  std::vector<Vec2<double>> p;
  p.reserve(n);
  if (tol <= 0 || n < 8) {
    for (const Vec3<double>& q : d) p.push_back({q.x, q.y});
    return p;
  }
  // Split the loop at its first point and the point farthest from it, then simplify both halves.
  size_t uzak = 0;
  double enUzak = -1;
  for (size_t i = 1; i < n; ++i) {
    const double dd = Vec2<double>{d[i].x - d[0].x, d[i].y - d[0].y}.uzunlukKare();
    if (dd > enUzak) enUzak = dd, uzak = i;
  }
  std::vector<uint8_t> tut(n + 1, 0);
  tut[0] = tut[uzak] = tut[n] = 1;
  auto nokta = [&](size_t i) { return Vec2<double>{d[i % n].x, d[i % n].y}; };
  std::vector<std::pair<size_t, size_t>> yigin = {{0, uzak}, {uzak, n}};
  while (!yigin.empty()) {
    const auto [a, b] = yigin.back();
    yigin.pop_back();
    if (b <= a + 1) continue;
    const Vec2<double> A = nokta(a), AB = nokta(b) - A;
    const double L = AB.uzunluk();
    size_t enIyi = a;
    double enBuyuk = -1;
    for (size_t i = a + 1; i < b; ++i) {
      const Vec2<double> AP = nokta(i) - A;
      const double h = L > 1e-12 ? std::abs(AB.x * AP.y - AB.y * AP.x) / L : AP.uzunluk();
      if (h > enBuyuk) enBuyuk = h, enIyi = i;
    }
    if (enBuyuk <= tol) continue;
    tut[enIyi] = 1;
    yigin.push_back({a, enIyi});
    yigin.push_back({enIyi, b});
  }
  for (size_t i = 0; i < n; ++i)
    if (tut[i]) p.push_back(nokta(i));
  return p;
}

// How far a region's outline may stray from its waterline loop: a tenth of the finest sampling.
double sadelestirme(const CamIslem& islem) { return std::max(0.001, islem.minOrnekleme / 10); }

BolgeListesi birlesim(const BolgeListesi& p) { return p.size() < 2 ? p : geometri::bolgeBirlesimi(p); }

void acikCizgiYolu(Yol& yol, const std::vector<Vec2<double>>& p) {
  for (size_t k = 0; k + 1 < p.size(); ++k) yol.dogruEkle({{p[k].x, p[k].y, 0}, {p[k + 1].x, p[k + 1].y, 0}});
}

}  // namespace

SeviyeBolgeleri seviyeBolgeleri(const std::vector<WaterlineDongusu>& donguler, double tolerans) {
  BolgeListesi sag, sol;  // clockwise (free inside), counter-clockwise (material inside)
  for (const WaterlineDongusu& d : donguler) {
    if (d.size() <= 2) continue;
    std::vector<Vec2<double>> p = duzlemde(d, tolerans);
    if (p.size() < 3) continue;
    (geometri::poligonAlani(p) < 0 ? sag : sol).push_back(std::move(p));
  }
  SeviyeBolgeleri s;
  BolgeListesi icAdalar, disAdalar;
  for (auto& p : sol) {
    bool icerde = false;
    for (const auto& c : sag) icerde = icerde || noktaIcindeMi(c, p[0].x, p[0].y);
    (icerde ? icAdalar : disAdalar).push_back(std::move(p));
  }
  if (!sag.empty()) {
    const BolgeListesi A = birlesim(sag);
    s.bosluk = icAdalar.empty() || A.empty() ? A : geometri::bolgeFarki(A, birlesim(icAdalar));
  }
  s.adalar = birlesim(disAdalar);
  return s;
}

TakimYolu waterlineKabaYoluOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                                   const StratejiBaglam& baglam) {
  TakimYolu yol;
  Hazirlik h;
  if (!h.kur(islem, takim, ag, true)) return yol;
  AdaptifWaterline w;
  waterlineHazirla(w, h.yuzey, *h.kesici, islem);
  const double adim = std::max(0.3, islem.yanalHatve * takim.cap);
  const std::vector<double> seviyeler = zSeviyeleri(islem);
  const size_t L = seviyeler.size();
  HalkaKesici halka(islem, takim, ag, baglam);
  for (size_t s = 0; s < L; ++s) {
    if (baglam.iptalMi()) break;
    const double z = seviyeler[s];
    const std::vector<WaterlineDongusu>& donguler = seviyeDonguleri(w, z);
    for (const WaterlineDongusu& d : donguler)
      if (d.size() > 2) halka.kes(yol, d);
    // The fill stays in the free space the loops bound, never inside a boss.
    if (islem.cepIciDoldur) {
      const SeviyeBolgeleri b = seviyeBolgeleri(donguler, sadelestirme(islem));
      if (!b.bosluk.empty()) ofsetHalkalari(yol, halka, b.bosluk, adim, z, 1);
    }
    baglam.bildir(float(s + 1) / float(L), "Waterline + cep doldurma");
  }
  yol.sureHesapla();
  return yol;
}

TakimYolu paralelFinisYoluOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                                  const StratejiBaglam& baglam) {
  TakimYolu yol;
  Hazirlik h;
  if (!h.kur(islem, takim, ag, true)) return yol;
  const Kutu2 kutu = stokIcinde(kutu2Hesapla(ag.kosesler, takim.cap / 2), baglam);
  if (!kutu.gecerli()) return yol;
  baglam.bildir(0.2f, "Raster kuruluyor (scallop hatve)");
  Yol rehber;
  rasterYolu(rehber, kutu, islem.taramaAcisi, yanalAdimHesapla(islem, takim));
  baglam.bildir(0.35f, "Drop-cutter calisiyor");
  const auto noktalar = h.dusur(rehber, islem);
  if (noktalar.empty()) return yol;
  baglam.bildir(0.9f, "Yol donusturuluyor");
  stoktaEkle(yol, islem, noktalar, baglam, h, 2 * yanalAdimHesapla(islem, takim));
  yol.sureHesapla();
  return yol;
}

TakimYolu kalanKabaYoluOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                               const StratejiBaglam& baglam) {
  TakimYolu yol;
  Hazirlik h;
  if (!h.kur(islem, takim, ag, true)) return yol;
  const double D = takim.cap;
  const double rp = std::max(D / 2 + 0.1, islem.oncekiTakimCapi / 2);
  const double bant = rp - D / 2;
  const double adim = std::max(0.3, islem.yanalHatve * D);
  AdaptifWaterline w;
  waterlineHazirla(w, h.yuzey, *h.kesici, islem);
  const std::vector<double> seviyeler = zSeviyeleri(islem);
  const size_t L = seviyeler.size();
  HalkaKesici halka(islem, takim, ag, baglam);
  for (size_t s = 0; s < L; ++s) {
    if (baglam.iptalMi()) break;
    const double z = seviyeler[s];
    const SeviyeBolgeleri b = seviyeBolgeleri(seviyeDonguleri(w, z), sadelestirme(islem));
    // The strip of the band's width on the free side of every wall: inside a cavity's loop, and
    // around a boss that stands in the open.
    bool serit = false;
    if (!b.bosluk.empty()) {
      const BolgeListesi B = geometri::bolgeFarki(b.bosluk, iceOfset(b.bosluk, bant));
      if (!B.empty()) {
        ofsetHalkalari(yol, halka, B, adim, z, 0);
        serit = true;
      }
    }
    if (!b.adalar.empty()) {
      const BolgeListesi B = geometri::bolgeFarki(geometri::bolgeOfset(b.adalar, bant), b.adalar);
      if (!B.empty()) {
        ofsetHalkalari(yol, halka, B, adim, z, 0);
        serit = true;
      }
    }
    if (serit) baglam.bildir(float(s + 1) / float(L), "Kalan malzeme temizleniyor");
  }
  yol.sureHesapla();
  return yol;
}

TakimYolu sweepYoluOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                           const BolgeListesi& surus, const StratejiBaglam& baglam) {
  TakimYolu yol;
  Hazirlik h;
  if (surus.empty() || !h.kur(islem, takim, ag, true)) return yol;
  const size_t C = surus.size();
  for (size_t i = 0; i < C; ++i) {
    if (baglam.iptalMi()) break;
    if (surus[i].size() <= 1) continue;
    Yol rehber;
    acikCizgiYolu(rehber, surus[i]);
    const auto noktalar = h.dusur(rehber, islem);
    stoktaEkle(yol, islem, noktalar, baglam, h);
    baglam.bildir(float(i + 1) / float(C), "Sweep pasosu");
  }
  yol.sureHesapla();
  return yol;
}

TakimYolu egimeDuyarliYolOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                                 const StratejiBaglam& baglam) {
  TakimYolu yol;
  Hazirlik h;
  if (!h.kur(islem, takim, ag, true)) return yol;
  // The height band of the steep facets: those whose normal leans further from vertical than
  // the threshold allows.
  const double k = std::cos((90.0 - islem.dikEsigi) * std::numbers::pi / 180.0);
  double zmin = 1e300, zmax = -1e300;
  bool dik = false;
  const size_t n = ag.kosesler.size();
  for (size_t i = 0; i + 2 < ag.indeksler.size(); i += 3) {
    const uint32_t ia = ag.indeksler[i], ib = ag.indeksler[i + 1], ic = ag.indeksler[i + 2];
    if (ia >= n || ib >= n || ic >= n) continue;
    const Vec3<double>&a = ag.kosesler[ia], &b = ag.kosesler[ib], &c = ag.kosesler[ic];
    const Vec3<double> nv = (b - a).capraz(c - a);
    const double L = nv.uzunluk();
    if (L < 1e-9 || std::abs(nv.z) / L >= k) continue;
    dik = true;
    zmin = std::min({zmin, a.z, b.z, c.z});
    zmax = std::max({zmax, a.z, b.z, c.z});
  }
  if (dik && zmax > zmin + 1e-6) {
    baglam.bildir(0.15f, "Dik bölge (waterline)");
    AdaptifWaterline w;
    waterlineHazirla(w, h.yuzey, *h.kesici, islem);
    const double adim = std::max(0.05, yanalAdimHesapla(islem, takim));
    // Counted levels: z = zmax - i * step while z > zmin - 1e-9, the last one clamped to zmin.
    const long sayi = long(std::floor((zmax - zmin + 1e-9) / adim)) + 1;
    for (long i = 0; i < sayi; ++i) {
      if (baglam.iptalMi()) break;
      const double z = std::max(zmin, zmax - double(i) * adim);
      for (const WaterlineDongusu& d : seviyeDonguleri(w, z)) {
        if (d.size() <= 2) continue;
        const Vec3<double> L0 = d.front();
        hamleEkle(yol, 0, L0.x, L0.y, islem.guvenliZ, 0.0);
        hamleEkle(yol, 2, L0.x, L0.y, L0.z, islem.dalmaIlerlemesi);
        for (size_t j = 1; j < d.size(); ++j) hamleEkle(yol, 1, d[j].x, d[j].y, d[j].z, islem.ilerleme);
        hamleEkle(yol, 1, L0.x, L0.y, L0.z, islem.ilerleme);
        hamleEkle(yol, 0, L0.x, L0.y, islem.guvenliZ, 0.0);
      }
    }
  }
  baglam.bildir(0.6f, "Sığ bölge (paralel drop-cutter)");
  const Kutu2 kutu = stokIcinde(kutu2Hesapla(ag.kosesler, takim.cap / 2), baglam);
  if (kutu.gecerli()) {
    Yol rehber;
    rasterYolu(rehber, kutu, islem.taramaAcisi, yanalAdimHesapla(islem, takim));
    stoktaEkle(yol, islem, h.dusur(rehber, islem), baglam, h, 2 * yanalAdimHesapla(islem, takim));
  }
  yol.sureHesapla();
  return yol;
}

TakimYolu konturGudumluYolOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                                  const BolgeListesi& surus, const StratejiBaglam& baglam) {
  TakimYolu yol;
  Hazirlik h;
  if (surus.empty() || surus[0].size() < 3 || !h.kur(islem, takim, ag, true)) return yol;
  const double s = yanalAdimHesapla(islem, takim);
  const int N = std::max(1, islem.ofsetPaso);
  const BolgeListesi taban{surus[0]};
  std::vector<BolgeListesi> halkalar{taban};
  for (int i = 1; i <= N; ++i) {
    BolgeListesi ic = iceOfset(taban, s * i);
    if (!ic.empty()) halkalar.push_back(std::move(ic));
    BolgeListesi dis = geometri::bolgeOfset(taban, s * i);
    if (!dis.empty()) halkalar.push_back(std::move(dis));
  }
  const size_t K = halkalar.size();
  for (size_t k = 0; k < K; ++k) {
    if (baglam.iptalMi()) break;
    for (const auto& kontur : halkalar[k]) {
      if (kontur.size() < 3) continue;
      Yol rehber;
      kapaliKonturYolu(rehber, kontur);
      stoktaEkle(yol, islem, h.dusur(rehber, islem), baglam, h);
    }
    baglam.bildir(float(k + 1) / float(K), "Kontur ofset pasosu");
  }
  yol.sureHesapla();
  return yol;
}

TakimYolu kalanFinisYoluOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                                const StratejiBaglam& baglam) {
  TakimYolu yol;
  Hazirlik h;
  if (!h.kur(islem, takim, ag, false)) return yol;
  const double D = takim.cap;
  const double Db = std::max(D + 0.5, islem.oncekiTakimCapi);
  const double L = std::max(10.0, takim.kesiciBoyu);
  std::unique_ptr<Kesici> buyuk;
  if (takim.tip == 1)
    buyuk = std::make_unique<KureKesici>(Db, L);
  else
    buyuk = std::make_unique<SilindirKesici>(Db, L);
  const Kutu2 kutu = stokIcinde(kutu2Hesapla(ag.kosesler, -D / 4), baglam);
  if (!kutu.gecerli()) return yol;
  const double adim = std::max(0.2, yanalAdimHesapla(islem, takim));
  baglam.bildir(0.2f, "Küçük takım heightmap");
  const auto Q = izgaraYukseklikHaritasi(h.yuzey, kutu, adim, islem, *h.kesici);
  if (baglam.iptalMi()) return yol;
  baglam.bildir(0.5f, "Büyük takım heightmap");
  const auto P = izgaraYukseklikHaritasi(h.yuzey, kutu, adim, islem, *buyuk);
  const double esik = std::max(0.05, 0.05 * D);
  baglam.bildir(0.75f, "Kalan bölge tespiti");
  // Selected points in grid order; a jump to a point that is not the grid neighbour of the last
  // one leaves through the safe height, so no feed crosses the part between separate areas.
  const double bitisik = 1.5 * adim;
  bool ilk = true;
  Vec3<double> son{};
  for (size_t i = 0; i < std::min(Q.size(), P.size()); ++i) {
    const double dz = P[i].konum.z - Q[i].konum.z;
    if (!(dz >= esik || kenarTemasi(Q[i].temas.tip))) continue;
    const Vec3<double> p{Q[i].konum.x, Q[i].konum.y, std::max(Q[i].konum.z, islem.altZ)};
    if (ilk || std::hypot(p.x - son.x, p.y - son.y) > bitisik) {
      if (!ilk) hamleEkle(yol, 0, son.x, son.y, islem.guvenliZ, 0.0);
      hamleEkle(yol, 0, p.x, p.y, islem.guvenliZ, 0.0);
      hamleEkle(yol, 2, p.x, p.y, p.z, islem.dalmaIlerlemesi);
      ilk = false;
    } else {
      hamleEkle(yol, 1, p.x, p.y, p.z, islem.ilerleme);
    }
    son = p;
  }
  if (!ilk) hamleEkle(yol, 0, son.x, son.y, islem.guvenliZ, 0.0);
  yol.sureHesapla();
  return yol;
}

TakimYolu ucBoyutluYolOlustur(uint8_t tip, const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                              const BolgeListesi& surus, const StratejiBaglam& baglam) {
  switch (tip) {
    case 3:
      return waterlineKabaYoluOlustur(islem, takim, ag, baglam);
    case 4:
      return paralelFinisYoluOlustur(islem, takim, ag, baglam);
    case 5:
      return kalanKabaYoluOlustur(islem, takim, ag, baglam);
    case 6:
      return sweepYoluOlustur(islem, takim, ag, surus, baglam);
    case 7:
      return egimeDuyarliYolOlustur(islem, takim, ag, baglam);
    case 8:
      return konturGudumluYolOlustur(islem, takim, ag, surus, baglam);
    case 9:
      return kalanFinisYoluOlustur(islem, takim, ag, baglam);
    default:
      return {};
  }
}

}  // namespace zerka::cam
