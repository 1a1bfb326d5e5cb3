#include "zerka/cam/strateji_3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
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
  double r = 0;  // the tool's radius, and whether it is a ball
  bool kure = false;
  // The material the records before this one left, cut by this one's passes as they are made.
  mutable std::unique_ptr<StokHaritasi> kalan;
  mutable size_t islenen = 0;

  bool kur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag, bool payKesicisi) {
    if (ag.indeksler.size() < 3) return false;
    r = 0.5 * takim.cap;
    kure = takim.tip == 1;
    stlYuzeyDoldur(yuzey, ag);
    if (yuzey.ucgenSayisi() == 0) return false;
    kesici = oclKesiciOlustur(takim);
    if (!kesici) return false;
    if (payKesicisi && islem.yuzeyPayi > 1e-6) kesici = kesici->ofsetKesici(islem.yuzeyPayi);
    return kesici != nullptr;
  }

  void kalanKur(const StratejiBaglam& b) {
    if (b.kalanStok) kalan = std::make_unique<StokHaritasi>(*b.kalanStok);
  }
  // The moves appended since the last call cut the material left, with the tool 0.15 mm thinner
  // (a cell counts as cut when its centre comes within half a cell of the tool).
  void kalaniKes(const TakimYolu& yol) const {
    const std::vector<Hamle>& h = yol.hamleler;
    for (size_t i = std::max<size_t>(1, islenen); kalan && i < h.size(); ++i)
      if (h[i].tip != 0) kalan->kes(h[i - 1].konum, h[i].konum, {std::max(0.0, r - 0.15), kure});
    islenen = h.size();
  }

  // Drop-cutter along the guide from the işlem's bottom, with its sampling.
  std::vector<KesiciKonumu> dusur(const Yol& rehber, const CamIslem& islem) const {
    return yolBoyuncaDusur(yuzey, *kesici, rehber, islem.altZ, islem.ornekleme, islem.minOrnekleme);
  }
};

// Where the tool's centre may stand at one roughing level: inside `bolge` (the free space the
// level's loops leave within the stock's outline grown by the radius, `dis`), or beyond `dis`
// outside every boss, where the tool is clear of the stock.
struct SerbestAlan {
  BolgeListesi bolge;
  BolgeListesi adalar;
  Kutu2 dis;

  bool icerde(Vec2<double> p) const {
    const bool disarida = !(p.x > dis.minX && p.x < dis.maxX && p.y > dis.minY && p.y < dis.maxY);
    return disarida ? !bolgeIcindeMi(adalar, p.x, p.y) : bolgeIcindeMi(bolge, p.x, p.y);
  }
  // The straight line between a and b (points on the free space's edge, or checked by the
  // caller), sampled at most 0.25 mm apart.
  bool hatIcerde(Vec2<double> a, Vec2<double> b) const {
    const long n = std::max(2L, long(std::ceil((b - a).uzunluk() / 0.25)));
    for (long i = 1; i < n; ++i)
      if (!icerde(a + (b - a) * (double(i) / double(n)))) return false;
    return true;
  }
};

// A closed contour of a roughing level with its points' heights.
using Kontur3 = std::vector<Vec3<double>>;

// The contour started at P, a point of its segment k (from point k to point k + 1).
Kontur3 konturuDondur(const Kontur3& p, size_t k, const Vec3<double>& P) {
  const size_t n = p.size();
  Kontur3 q;
  q.reserve(n + 1);
  q.push_back(P);
  for (size_t j = 1; j <= n; ++j) {
    const Vec3<double>& a = p[(k + j) % n];
    if ((a - q.back()).uzunluk() > 1e-9 && !(j == n && (a - P).uzunluk() < 1e-9)) q.push_back(a);
  }
  return q;
}

// The point of the closed contour nearest to x in XY, its segment in k; the distance is returned.
double enYakinNokta(const Kontur3& p, Vec2<double> x, size_t& k, Vec3<double>& P) {
  double enAz = 1e300;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec3<double>&a = p[i], &b = p[(i + 1) % n];
    const Vec2<double> ab{b.x - a.x, b.y - a.y}, ax{x.x - a.x, x.y - a.y};
    const double t = std::clamp(ax.nokta(ab) / std::max(1e-30, ab.uzunlukKare()), 0.0, 1.0);
    const Vec3<double> q = a + (b - a) * t;
    const double d = std::hypot(q.x - x.x, q.y - x.y);
    if (d < enAz) enAz = d, k = i, P = q;
  }
  return enAz;
}

// How the tool comes onto a contour from the safe height: down in the clear at Q (beside P, or P
// itself) and across to P at the level, or, with no clear room near the contour, by a ramp along
// it from just over the material at P (`malzeme`: how far that stands over the level).
struct Giris {
  bool acik = false;
  size_t kenar = 0;
  Vec3<double> P{};
  Vec2<double> Q{};
  double malzeme = 0;
};

// The contours of a roughing, level by level, with the material they leave standing: the stock
// (the set-up's outline and top; without a set-up the part's box grown by the tool, up to the
// job's top) cut by every move made so far. The tool stays down between contours a short feed
// apart within the level's free space; otherwise it rises to the safe height and comes onto the
// next contour where the tool stands in the clear (outside the stock where the level opens to it,
// or beside an earlier cut), comes down by rapid to kGirisPayi over the level there and feeds
// across; where no room is clear it ramps along the contour from kGirisPayi over the material. No
// move goes straight down into material.
class HalkaKesici {
 public:
  HalkaKesici(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag, const StratejiBaglam& baglam)
      : islem_(islem),
        r_(0.5 * takim.cap),
        kure_(takim.tip == 1),
        yanal_(std::max(0.3, islem.yanalHatve * takim.cap)) {
    kutu_ = baglam.stokSiniri.gecerli() ? baglam.stokSiniri : kutu2Hesapla(ag.kosesler, takim.cap + 1.0);
    if (!kutu_.gecerli()) return;
    double alt = islem.altZ;
    for (const Vec3<double>& p : ag.kosesler) alt = std::min(alt, p.z);
    const double ust = std::max(islem.ustZ, baglam.stokUstZ);
    harita_ = std::make_unique<StokHaritasi>(Vec3<double>{kutu_.minX, kutu_.minY, alt - 1.0},
                                             Vec3<double>{kutu_.maxX, kutu_.maxY, std::max(ust, alt)});
  }

  // The free space of the next level from its loops: the stock's outline grown by the radius
  // without the bosses, and the cavities.
  void seviyeBasla(const SeviyeBolgeleri& b) {
    alan_ = SerbestAlan{};
    if (!kutu_.gecerli()) return;
    alan_.dis = {kutu_.minX - r_, kutu_.minY - r_, kutu_.maxX + r_, kutu_.maxY + r_};
    const Kutu2& d = alan_.dis;
    const BolgeListesi O{{{d.minX, d.minY}, {d.maxX, d.minY}, {d.maxX, d.maxY}, {d.minX, d.maxY}}};
    disari_ = b.adalar.empty() ? O : geometri::bolgeFarki(O, b.adalar);
    alan_.bolge = disari_;
    alan_.bolge.insert(alan_.bolge.end(), b.bosluk.begin(), b.bosluk.end());
    alan_.adalar = b.adalar;
  }
  // The level's free space round the bosses, out to the stock's outline grown by the radius.
  const BolgeListesi& disari() const { return disari_; }

  // Cuts every contour of the level, each next one the nearest within a short feed, else the
  // first (of the next few in order) that can be entered in the clear.
  void seviyeKes(TakimYolu& yol, const std::vector<Kontur3>& konturlar) {
    const size_t n = konturlar.size();
    std::vector<char> kesildi(n, 0);
    for (size_t kalan = n; kalan > 0; --kalan) {
      size_t sec = n, kenar = 0;
      Vec3<double> P{};
      if (derinde_) {
        double enAz = 2.5 * yanal_;
        for (size_t i = 0; i < n; ++i) {
          size_t k = 0;
          Vec3<double> q{};
          if (!kesildi[i] && enYakinNokta(konturlar[i], {konum_.x, konum_.y}, k, q) <= enAz &&
              alan_.hatIcerde({konum_.x, konum_.y}, {q.x, q.y}))
            enAz = (Vec2<double>{q.x - konum_.x, q.y - konum_.y}).uzunluk(), sec = i, kenar = k, P = q;
        }
      }
      if (sec < n) {
        hamleEkle(yol, 1, P.x, P.y, P.z, islem_.ilerleme);
        konturKes(yol, konturuDondur(konturlar[sec], kenar, P));
      } else {
        Giris g;
        for (size_t i = 0, bakilan = 0; i < n && bakilan < 8; ++i) {
          if (kesildi[i]) continue;
          ++bakilan;
          const Giris a = girisBul(konturlar[i]);
          if (sec == n || (a.acik && !g.acik)) sec = i, g = a;
          if (g.acik) break;
        }
        gir(yol, konturlar[sec], g);
      }
      kesildi[sec] = 1;
    }
    bitir(yol);
  }

 private:
  // Whether the tool (0.3 mm thinner, as the map cuts: on an earlier pass's track it stands in
  // the clear) stands in the clear at q at height z.
  bool acikMi(Vec2<double> q, double z) const {
    return !harita_ || harita_->derinlik({q.x, q.y, z}, {std::max(0.0, r_ - 0.3), kure_}) <= 0.05;
  }

  Giris girisBul(const Kontur3& p) const {
    Giris g;
    g.P = p.front();
    g.Q = {g.P.x, g.P.y};
    if (!harita_) {
      g.acik = true;
      return g;
    }
    const size_t n = p.size();
    std::vector<double> kum(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) kum[i + 1] = kum[i] + (p[(i + 1) % n] - p[i]).uzunluk();
    const double L = kum[n];
    const double adimlar[] = {0.5 * yanal_, yanal_, 1.5 * yanal_, 2 * yanal_, 2.5 * yanal_, r_ + 0.5};
    double enYakin = 1e300, enAzMalzeme = 1e300;
    constexpr int kOrnek = 16;
    for (int o = 0, k = 0; o < kOrnek; ++o) {
      const double s = L * o / kOrnek;
      while (k + 1 < int(n) && kum[size_t(k) + 1] < s) ++k;
      const Vec3<double>&a = p[size_t(k)], &b = p[(size_t(k) + 1) % n];
      const double u = kum[size_t(k) + 1] > kum[size_t(k)]
                           ? (s - kum[size_t(k)]) / (kum[size_t(k) + 1] - kum[size_t(k)])
                           : 0;
      const Vec3<double> P = a + (b - a) * std::clamp(u, 0.0, 1.0);
      if (acikMi({P.x, P.y}, P.z)) return {true, size_t(k), P, {P.x, P.y}, 0};
      Vec2<double> yon{b.x - a.x, b.y - a.y};
      const double uz = yon.uzunluk();
      if (uz > 1e-12) {
        yon = yon * (1.0 / uz);
        const Vec2<double> nrm{-yon.y, yon.x};
        for (double d : adimlar) {
          if (d >= enYakin) break;
          for (double isaret : {1.0, -1.0}) {
            const Vec2<double> Q = Vec2<double>{P.x, P.y} + nrm * (isaret * d);
            if (!alan_.icerde(Q) || !acikMi(Q, P.z) || !alan_.hatIcerde(Q, {P.x, P.y})) continue;
            enYakin = d;
            g = {true, size_t(k), P, Q, 0};
            break;
          }
        }
      }
      if (enYakin > 1e299) {
        const double m = harita_->derinlik(P, {r_, kure_});
        if (m < enAzMalzeme) enAzMalzeme = m, g = {false, size_t(k), P, {P.x, P.y}, m};
      }
    }
    return g;
  }

  void gir(TakimYolu& yol, const Kontur3& p0, const Giris& g) {
    const Kontur3 p = konturuDondur(p0, g.kenar, g.P);
    const Vec3<double> P = p.front();
    const double S = islem_.guvenliZ;
    if (derinde_) hamleEkle(yol, 0, konum_.x, konum_.y, S, 0.0);
    derinde_ = false;
    if (g.acik) {
      hamleEkle(yol, 0, g.Q.x, g.Q.y, S, 0.0);
      if (harita_ && P.z + kGirisPayi < S - 1e-6) hamleEkle(yol, 0, g.Q.x, g.Q.y, P.z + kGirisPayi, 0.0);
      hamleEkle(yol, 2, g.Q.x, g.Q.y, P.z, islem_.dalmaIlerlemesi);
      if (std::hypot(g.Q.x - P.x, g.Q.y - P.y) > 1e-9) hamleEkle(yol, 1, P.x, P.y, P.z, islem_.ilerleme);
    } else {
      hamleEkle(yol, 0, P.x, P.y, S, 0.0);
      const double bas = std::min(S, P.z + g.malzeme + kGirisPayi);
      if (bas < S - 1e-6) hamleEkle(yol, 0, P.x, P.y, bas, 0.0);
      std::vector<Vec2<double>> duz;
      duz.reserve(p.size());
      for (const Vec3<double>& q : p) duz.push_back({q.x, q.y});
      CamIslem rampa = islem_;
      rampa.girisTipi = 1;
      girisEkle(yol, rampa, Takim{}, KapaliKontur(std::move(duz)), bas, P.z);
    }
    konturKes(yol, p);
  }

  // Feeds round the contour from its first point, where the tool stands, back to it.
  void konturKes(TakimYolu& yol, const Kontur3& p) {
    for (size_t i = 1; i < p.size(); ++i) hamleEkle(yol, 1, p[i].x, p[i].y, p[i].z, islem_.ilerleme);
    hamleEkle(yol, 1, p[0].x, p[0].y, p[0].z, islem_.ilerleme);
    derinde_ = true;
    konum_ = p[0];
    esitle(yol);
  }

  void bitir(TakimYolu& yol) {
    if (derinde_) hamleEkle(yol, 0, konum_.x, konum_.y, islem_.guvenliZ, 0.0);
    derinde_ = false;
    esitle(yol);
  }

  // The moves appended since the last call cut the map, with a tool 0.3 mm thinner: the map counts
  // a cell as cut when its centre comes within half a cell of the tool, and material the tool
  // passes just beside must stay in it.
  void esitle(const TakimYolu& yol) {
    const std::vector<Hamle>& h = yol.hamleler;
    for (size_t i = std::max<size_t>(1, islenen_); harita_ && i < h.size(); ++i)
      if (h[i].tip != 0) harita_->kes(h[i - 1].konum, h[i].konum, {std::max(0.0, r_ - 0.3), kure_});
    islenen_ = h.size();
  }

  const CamIslem& islem_;
  double r_;
  bool kure_;
  double yanal_;
  Kutu2 kutu_;
  std::unique_ptr<StokHaritasi> harita_;
  SerbestAlan alan_;
  BolgeListesi disari_;
  bool derinde_ = false;
  Vec3<double> konum_{};
  size_t islenen_ = 0;
};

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

// Rings of the region and its inward offsets by the step until one comes out empty, from ring
// `ilk` on, as contours at z (those of at least 3 points).
void ofsetHalkalari(std::vector<Kontur3>& konturlar, const BolgeListesi& bolge, double adim, double z,
                    int ilk) {
  for (int i = ilk; i < kAzamiHalka; ++i) {
    const BolgeListesi s = i == 0 ? bolge : iceOfset(bolge, adim * i);
    if (s.empty()) break;
    for (const auto& k : s) {
      if (k.size() < 3) continue;
      Kontur3& p = konturlar.emplace_back();
      p.reserve(k.size());
      for (const Vec2<double>& q : k) p.push_back({q.x, q.y, z});
    }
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
// 1 mm over the stock's top (the highest point of the pass without a stock), or, where the job
// knows what the records before it left, to 1 mm over that material under the tool at the pass's
// start (over the start itself in the clear), and feeds only from there.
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
  const auto ekle = [&](const std::vector<KesiciKonumu>& p) {
    double giris = girisZ;
    if (h.kalan && !p.empty()) {
      const Vec3<double> P{p.front().konum.x, p.front().konum.y, std::max(p.front().konum.z, islem.altZ)};
      giris = std::min(giris, P.z + h.kalan->derinlik(P, {h.r, h.kure}) + kGirisPayi);
    }
    clNoktalarindanEkle(yol, islem, p, giris);
    h.kalaniKes(yol);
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
        ekle(parca);
        parca.clear();
      } else if (bag.size() > 2) {
        parca.insert(parca.end(), bag.begin() + 1, bag.end() - 1);  // its ends are the runs'
      }
    }
    bosluk = false;
    parca.push_back(n);
  }
  ekle(parca);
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

// The roughing's levels, with one more at each flat facing up within them (a boss's top, a step's
// floor) that no level meets: the surface allowance over it, a micrometre up (the cutter standing
// on the flat). The levels step down from the top by the step-down; a flat between two would keep
// the material above it otherwise.
std::vector<double> duzlukluSeviyeler(const CamIslem& islem, const YuzeyAgi& ag) {
  std::vector<double> seviyeler = zSeviyeleri(islem);
  const double pay = std::max(0.0, islem.yuzeyPayi) + 1e-3;
  std::vector<double> ekler;
  for (size_t t = 0; t + 2 < ag.indeksler.size(); t += 3) {
    const Vec3<double>&a = ag.kosesler[ag.indeksler[t]], &b = ag.kosesler[ag.indeksler[t + 1]],
          &c = ag.kosesler[ag.indeksler[t + 2]];
    const double alan = 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    const double tol = 1e-9 * (1 + std::abs(a.z));
    if (!(alan > 1e-9) || std::abs(b.z - a.z) > tol || std::abs(c.z - a.z) > tol) continue;
    const double z = a.z + pay;
    if (!(z > islem.altZ + 1e-6 && z < islem.ustZ - 1e-6)) continue;
    if (std::any_of(seviyeler.begin(), seviyeler.end(), [&](double s) { return std::abs(s - z) < 0.01; }) ||
        std::any_of(ekler.begin(), ekler.end(), [&](double s) { return std::abs(s - z) < 0.01; }))
      continue;
    ekler.push_back(z);
  }
  if (ekler.empty()) return seviyeler;
  seviyeler.insert(seviyeler.end(), ekler.begin(), ekler.end());
  std::sort(seviyeler.begin(), seviyeler.end(), std::greater<>());
  return seviyeler;
}

// The level's loops without the cavities the tool cannot enter with room to spare (a hole a little
// wider than the tool, where its centre has less than a fifth of its diameter to move in: traced
// and ringed there, it would bore the hole in thousands of tiny moves), nor the loops inside them.
// Those are left for a tool of their size.
const std::vector<WaterlineDongusu>& dardanKalanlar(const std::vector<WaterlineDongusu>& donguler,
                                                    const Takim& takim, const CamIslem& islem, int& atlanan) {
  thread_local std::vector<WaterlineDongusu> kalan;
  const double pay = std::max(0.5, 0.2 * takim.cap);
  std::vector<std::vector<Vec2<double>>> darlar;
  for (const WaterlineDongusu& d : donguler) {
    if (d.size() <= 2) continue;
    std::vector<Vec2<double>> p = duzlemde(d, sadelestirme(islem));
    if (p.size() >= 3 && geometri::poligonAlani(p) < 0 && iceOfset({p}, pay).empty())
      darlar.push_back(std::move(p));
  }
  if (darlar.empty()) return donguler;
  atlanan += int(darlar.size());
  kalan.clear();
  for (const WaterlineDongusu& d : donguler) {
    const bool dar = d.size() > 2 && std::any_of(darlar.begin(), darlar.end(), [&](const auto& p) {
                       return noktaIcindeMi(p, d[0].x, d[0].y) ||
                              std::any_of(p.begin(), p.end(), [&](const Vec2<double>& q) {
                                return std::hypot(q.x - d[0].x, q.y - d[0].y) < 1e-9;
                              });
                     });
    if (!dar) kalan.push_back(d);
  }
  return kalan;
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
  const std::vector<double> seviyeler = duzlukluSeviyeler(islem, ag);
  const size_t L = seviyeler.size();
  HalkaKesici halka(islem, takim, ag, baglam);
  std::vector<Kontur3> konturlar;
  int atlanan = 0;
  for (size_t s = 0; s < L; ++s) {
    if (baglam.iptalMi()) break;
    const double z = seviyeler[s];
    const std::vector<WaterlineDongusu>& donguler =
        dardanKalanlar(seviyeDonguleri(w, z), takim, islem, atlanan);
    const SeviyeBolgeleri b = seviyeBolgeleri(donguler, sadelestirme(islem));
    halka.seviyeBasla(b);
    // With the fill, the whole free space of the level (round the part out to the stock's outline,
    // and in its cavities, never inside a boss), its rings first; the loops themselves are cut as
    // traced.
    konturlar.clear();
    if (islem.cepIciDoldur) {
      ofsetHalkalari(konturlar, halka.disari(), adim, z, 1);
      ofsetHalkalari(konturlar, b.bosluk, adim, z, 1);
    }
    for (const WaterlineDongusu& d : donguler)
      if (d.size() > 2) konturlar.push_back(d);
    halka.seviyeKes(yol, konturlar);
    baglam.bildir(float(s + 1) / float(L), "Waterline + cep doldurma");
  }
  if (atlanan > 0 && baglam.uyari) {
    char m[200];
    std::snprintf(
        m, sizeof m,
        "⚠ Takımın rahat giremediği boşluklar kaba işlenmedi (%d boşluk-seviye; merkezine Ø%.1f mm'den "
        "az yer) — daha küçük bir takımla işleyin",
        atlanan, 2 * std::max(0.5, 0.2 * takim.cap));
    *baglam.uyari = m;
  }
  yol.sureHesapla();
  return yol;
}

TakimYolu paralelFinisYoluOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                                  const StratejiBaglam& baglam) {
  TakimYolu yol;
  Hazirlik h;
  if (!h.kur(islem, takim, ag, true)) return yol;
  h.kalanKur(baglam);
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
  std::vector<Kontur3> konturlar;
  for (size_t s = 0; s < L; ++s) {
    if (baglam.iptalMi()) break;
    const double z = seviyeler[s];
    const SeviyeBolgeleri b = seviyeBolgeleri(seviyeDonguleri(w, z), sadelestirme(islem));
    halka.seviyeBasla(b);
    // The strip of the band's width on the free side of every wall: inside a cavity's loop, and
    // around a boss that stands in the open.
    konturlar.clear();
    if (!b.bosluk.empty()) {
      const BolgeListesi B = geometri::bolgeFarki(b.bosluk, iceOfset(b.bosluk, bant));
      if (!B.empty()) ofsetHalkalari(konturlar, B, adim, z, 0);
    }
    if (!b.adalar.empty()) {
      const BolgeListesi B = geometri::bolgeFarki(geometri::bolgeOfset(b.adalar, bant), b.adalar);
      if (!B.empty()) ofsetHalkalari(konturlar, B, adim, z, 0);
    }
    const bool serit = !konturlar.empty();
    halka.seviyeKes(yol, konturlar);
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
  h.kalanKur(baglam);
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
  h.kalanKur(baglam);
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
  h.kalanKur(baglam);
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
