#include "zerka/cam/cam_secim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cam/delik.h"
#include "zerka/cam/strateji.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/geometri/bolge.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::cam {

namespace {

constexpr double kUcEsigiKare = 25.0;  // chain ends meet closer than 5 mm

Vec3<double> cift(const Vec3<float>& v) { return {v.x, v.y, v.z}; }

bool yakin(const Vec3<double>& a, const Vec3<double>& b) { return (a - b).uzunlukKare() < kUcEsigiKare; }

// The body of the entity's node when it holds a valid one.
const Dugum* govdeliDugum(Sahne& sahne, VarlikId id) {
  const Dugum* d = sahne.dugum(id);
  return d && d->govde && d->govde->gecerli() ? d : nullptr;
}

// The highest a box's corners reach along the axis system's Z; `donusum`, when given, places the
// box in the world first.
double enUst(const EksenTakimi& c, const Vec3<double>& a, const Vec3<double>& b,
             const DonusumBilesen* donusum = nullptr) {
  double ust = -1e300;
  for (int k = 0; k < 8; ++k) {
    const Vec3<double> q{(k & 1) ? b.x : a.x, (k & 2) ? b.y : a.y, (k & 4) ? b.z : a.z};
    ust = std::max(ust, c.icine(donusum ? donusum->noktaDonustur(q) : q).z);
  }
  return ust;
}

// The top of the material over a face at height z along the axis system's Z: the stock's top when
// the operation's set-up has a stock above it, else the top of the body's box.
double malzemeUstu(const CamSistemi& cam, uint32_t opId, const Dugum& d, double z, const EksenTakimi& c) {
  if (const PartOperasyon* p = cam.kayitParcaOpu({KayitTuru::Operasyon, opId})) {
    Vec3<double> a, b;
    if (cam.stokKutusu(*p, a, b) && enUst(c, a, b) > z + 1e-6) return enUst(c, a, b);
  }
  const Vec3<double> a{d.kutu.min.x, d.kutu.min.y, d.kutu.min.z},
      b{d.kutu.maks.x, d.kutu.maks.y, d.kutu.maks.z};
  return enUst(c, a, b, &d.donusum);
}

// Geometry picked in another axis system (the operation's set-up turned since) cannot be mixed
// with a new pick: it goes, and the geometry takes the set-up's system.
void cerceveyeGec(OperasyonGeometrisi& g, const EksenTakimi& c) {
  if (g.cerceve == c) return;
  g.konturlar.clear();
  g.adalar.clear();
  g.noktalar.clear();
  g.acikKenarlar.clear();
  g.acikKenarCizgileri.clear();
  g.cerceve = c;
}

// Whether material stands just above a planar face inside one of its inner loops (body
// coordinates, the face's outward normal n): a boss on a floor does, a hole, slot or recess going
// down from it does not. The point tested lies a tenth of a millimetre inside the loop (outside it
// with `disinda`), beside the middle of its longest side, and `yukseklik` above the face.
bool dongudeMalzemeVar(const geometri::BrepGovde& govde, const std::vector<Vec3<double>>& dongu,
                       const Vec3<double>& n, bool disinda = false, double yukseklik = 0.05) {
  const size_t m = dongu.size();
  if (m < 3) return false;
  // A basis of the face's plane; the loop in it.
  const Vec3<double> u =
      (std::fabs(n.x) < 0.9 ? Vec3<double>{1, 0, 0} : Vec3<double>{0, 1, 0}).capraz(n).birim();
  const Vec3<double> v = n.capraz(u);
  std::vector<Vec2<double>> p(m);
  for (size_t i = 0; i < m; ++i) p[i] = {dongu[i].nokta(u), dongu[i].nokta(v)};
  const auto icinde = [&](Vec2<double> q) {
    bool ic = false;
    for (size_t i = 0, j = m - 1; i < m; j = i++)
      if ((p[i].y > q.y) != (p[j].y > q.y) &&
          q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
        ic = !ic;
    return ic;
  };
  size_t en = 0;
  for (size_t i = 1; i < m; ++i)
    if ((p[(i + 1) % m] - p[i]).uzunlukKare() > (p[(en + 1) % m] - p[en]).uzunlukKare()) en = i;
  const Vec2<double> a = p[en], b = p[(en + 1) % m], orta = (a + b) * 0.5;
  const double L = (b - a).uzunluk();
  if (L < 1e-9) return false;
  const double d = std::min(0.1, 0.25 * L);
  Vec2<double> q{orta.x - (b.y - a.y) / L * d, orta.y + (b.x - a.x) / L * d};
  if (icinde(q) == disinda) q = orta * 2.0 - q;
  // Back onto the face's plane, then up into the pocket.
  const double h = dongu[en].nokta(n);
  return geometri::govdeIcindeMi(govde, u * q.x + v * q.y + n * (h + yukseklik));
}

// The planar faces that make one floor with face `yuz`: facing the same way in its plane and
// joined to it edge to edge through such faces (a pocket cut by several tools leaves its floor in
// pieces). The picked face first.
std::vector<int> tabanYuzleri(const geometri::BrepGovde& govde, int yuz) {
  std::vector<int> yuzler{yuz};
  geometri::YuzBilgisi b;
  if (!govde.yuzBilgisi(yuz, b) || !b.duzlem) return yuzler;
  const Vec3<double> n = b.normal.birim();
  const double tol = 1e-6 * (1 + b.merkez.uzunluk());
  const auto ayniDuzlem = [&](int f) {
    geometri::YuzBilgisi k;
    return govde.yuzBilgisi(f, k) && k.duzlem && k.normal.birim().nokta(n) > 1 - 1e-9 &&
           std::abs((k.merkez - b.merkez).nokta(n)) < tol;
  };
  // Faces by edge, once; then grown from the picked face.
  std::vector<std::vector<int32_t>> komsular;
  const int kenarSayisi = govde.altSekilSayisi(TopAbs_EDGE);
  for (int e = 1; e <= kenarSayisi; ++e) {
    std::vector<int32_t> f = govde.kenarYuzleri(e);
    if (f.size() >= 2) komsular.push_back(std::move(f));
  }
  std::vector<int> reddedilen;
  for (bool degisti = true; degisti;) {
    degisti = false;
    for (const auto& f : komsular) {
      const bool icinde = std::any_of(f.begin(), f.end(), [&](int32_t y) {
        return std::find(yuzler.begin(), yuzler.end(), y) != yuzler.end();
      });
      if (!icinde) continue;
      for (int32_t y : f) {
        if (std::find(yuzler.begin(), yuzler.end(), y) != yuzler.end() ||
            std::find(reddedilen.begin(), reddedilen.end(), y) != reddedilen.end())
          continue;
        if (ayniDuzlem(y)) {
          yuzler.push_back(y);
          degisti = true;
        } else {
          reddedilen.push_back(y);
        }
      }
    }
  }
  return yuzler;
}

// The contour (at konturlar[kontur]) and islands (from adalar[ada] on) of one face replaced by
// those of the whole floor of `yuzler`: the union of their outer loops, less each face's inner loop
// with material over it and any gap the union encloses that has material over it; the faces are
// noted in `yedekListe`.
void tabaniBirlestir(const geometri::BrepGovde& govde, const std::vector<int>& yuzler,
                     const DonusumBilesen& donusum, OperasyonGeometrisi& g, size_t kontur, size_t ada) {
  geometri::YuzBilgisi b;
  if (!govde.yuzBilgisi(yuzler.front(), b)) return;
  const Vec3<double> n = b.normal.birim();
  const auto duz = [&](const std::vector<Vec3<double>>& dongu) {
    std::vector<Vec2<double>> p;
    p.reserve(dongu.size());
    for (const Vec3<double>& q : dongu) {
      const Vec3<double> w = g.cerceve.icine(donusum.noktaDonustur(q));
      p.push_back({w.x, w.y});
    }
    return p;
  };
  geometri::Bolge dislar, adalar;
  for (int f : yuzler) {
    const auto donguler = govde.yuzKonturlari(f, 0.02);
    for (size_t i = 0; i < donguler.size(); ++i) {
      if (donguler[i].size() < 3) continue;
      if (i == 0)
        dislar.push_back(duz(donguler[i]));
      else if (dongudeMalzemeVar(govde, donguler[i], n))
        adalar.push_back(duz(donguler[i]));
    }
  }
  const geometri::Bolge birlesik = geometri::bolgeBirlesimi(dislar);
  if (birlesik.empty()) return;
  // A gap the faces close round: an island where material stands over a point just inside it.
  const DonusumBilesen ters = donusum.ters();
  const double zTaban = g.cerceve.icine(donusum.noktaDonustur(b.merkez)).z;
  for (size_t i = 1; i < birlesik.size(); ++i) {
    const auto& p = birlesik[i];
    if (p.size() < 3) continue;
    size_t en = 0;
    for (size_t k = 1; k < p.size(); ++k)
      if ((p[(k + 1) % p.size()] - p[k]).uzunlukKare() > (p[(en + 1) % p.size()] - p[en]).uzunlukKare())
        en = k;
    const Vec2<double> a = p[en], c = p[(en + 1) % p.size()], orta = (a + c) * 0.5;
    const double L = (c - a).uzunluk();
    if (L < 1e-9) continue;
    Vec2<double> q{orta.x - (c.y - a.y) / L * 0.1, orta.y + (c.x - a.x) / L * 0.1};
    if (!bolgeIcindeMi({p}, q.x, q.y)) q = orta * 2.0 - q;
    const Vec3<double> govdede = ters.noktaDonustur(g.cerceve.disina({q.x, q.y, zTaban + 0.05}));
    if (geometri::govdeIcindeMi(govde, govdede)) adalar.push_back(p);
  }
  g.konturlar[kontur] = birlesik.front();
  g.adalar.resize(ada);
  for (auto& p : adalar) g.adalar.push_back(std::move(p));
  for (int f : yuzler)
    if (std::find(g.yedekListe.begin(), g.yedekListe.end(), uint32_t(f)) == g.yedekListe.end())
      g.yedekListe.push_back(uint32_t(f));
}

}  // namespace

void profilTabani(const geometri::BrepGovde& govde, int yuz, const Vec3<double>& n, double enAlt,
                  bool& aciklik, double& taban) {
  aciklik = false;
  taban = enAlt;
  const auto donguler = govde.yuzKonturlari(yuz, 0.02);
  if (donguler.empty() || donguler.front().size() < 3) return;
  const std::vector<Vec3<double>>& dis = donguler.front();
  aciklik = dongudeMalzemeVar(govde, dis, n, true, 0.05);
  if (aciklik) return;
  geometri::YuzBilgisi b;
  if (!govde.yuzBilgisi(yuz, b)) return;
  std::vector<double> adaylar;
  for (int f = 1;; ++f) {
    geometri::YuzBilgisi k;
    if (!govde.yuzBilgisi(f, k)) break;
    const double h = (k.merkez - b.merkez).nokta(n);
    if (k.duzlem && k.normal.nokta(n) > 1 - 1e-9 && h < -1e-6 && h > enAlt + 1e-6) adaylar.push_back(h);
  }
  std::sort(adaylar.begin(), adaylar.end(), std::greater<>());
  for (double h : adaylar)
    if (dongudeMalzemeVar(govde, dis, n, true, h - 0.05)) {
      taban = h;
      return;
    }
}

void acikKenarlariBul(const geometri::BrepGovde& govde, const std::vector<int>& tabanYuzleri,
                      const DonusumBilesen& donusum, const EksenTakimi& cerceve, double yukseklik,
                      std::vector<uint32_t>& kenarlar, std::vector<std::vector<Vec2<double>>>& cizgiler) {
  geometri::YuzBilgisi b;
  if (!govde.gecerli() || tabanYuzleri.empty() || !govde.yuzBilgisi(tabanYuzleri.front(), b) || !b.duzlem)
    return;
  const Vec3<double> n = b.normal.birim();
  // Each face's outer loop.
  std::vector<std::vector<Vec3<double>>> dislar;
  for (int f : tabanYuzleri) {
    auto donguler = govde.yuzKonturlari(f, 0.02);
    dislar.push_back(donguler.empty() ? std::vector<Vec3<double>>{} : std::move(donguler.front()));
  }
  // Heights over the face at which a wall is looked for: just over it, then doubling to the top.
  std::vector<double> yukseklikler{0.05};
  for (double h = 0.5; h < yukseklik; h *= 2) yukseklikler.push_back(h);
  if (yukseklik > 0.05) yukseklikler.push_back(yukseklik - 0.01);
  const auto dongude = [](const std::vector<Vec3<double>>& dis, const Vec3<double>& p) {
    for (size_t i = 0, m = dis.size(); i < m; ++i) {
      const Vec3<double> a = dis[i], d = dis[(i + 1) % m] - a;
      const double L2 = d.uzunlukKare();
      const double t = L2 > 1e-18 ? std::clamp((p - a).nokta(d) / L2, 0.0, 1.0) : 0.0;
      if ((a + d * t - p).uzunluk() < 0.05) return true;
    }
    return false;
  };
  const auto tabanda = [&](int32_t f) {
    return std::find(tabanYuzleri.begin(), tabanYuzleri.end(), f) != tabanYuzleri.end();
  };
  const int kenarSayisi = govde.altSekilSayisi(TopAbs_EDGE);
  std::vector<Vec3<double>> gorulen;
  for (int e = 1; e <= kenarSayisi; ++e) {
    const std::vector<int32_t> yuzler = govde.kenarYuzleri(e);
    // An edge of one face of the floor; one between two of its faces lies inside it.
    if (std::count_if(yuzler.begin(), yuzler.end(), tabanda) != 1) continue;
    const size_t yer = size_t(std::find(tabanYuzleri.begin(), tabanYuzleri.end(),
                                        *std::find_if(yuzler.begin(), yuzler.end(), tabanda)) -
                              tabanYuzleri.begin());
    const std::vector<Vec3<double>> noktalar = govde.kenarNoktalari(e);
    if (noktalar.size() < 2 || !dongude(dislar[yer], noktalar[noktalar.size() / 2])) continue;
    // An edge is numbered once for each face it bounds: the same one seen again is skipped.
    const Vec3<double> orta = noktalar[noktalar.size() / 2];
    if (std::any_of(gorulen.begin(), gorulen.end(),
                    [&](const Vec3<double>& q) { return (q - orta).uzunluk() < 1e-6; }))
      continue;
    gorulen.push_back(orta);
    // A quarter, the middle and three quarters along it: each must stand free on both sides.
    bool acik = true;
    for (int k = 1; k <= 3 && acik; ++k) {
      const size_t i = std::min(noktalar.size() - 2, (noktalar.size() - 1) * size_t(k) / 4);
      const Vec3<double> p = (noktalar[i] + noktalar[i + 1]) * 0.5;
      Vec3<double> yan = n.capraz(noktalar[i + 1] - noktalar[i]);
      if (yan.uzunluk() < 1e-12) continue;
      yan = yan.birim();
      for (double mesafe : {0.1, 1.0})
        for (double isaret : {-1.0, 1.0})
          for (double h : yukseklikler)
            if (acik && geometri::govdeIcindeMi(govde, p + yan * (isaret * mesafe) + n * h)) acik = false;
    }
    if (!acik) continue;
    kenarlar.push_back(uint32_t(e));
    std::vector<Vec2<double>> c;
    c.reserve(noktalar.size());
    for (const Vec3<double>& q : noktalar) {
      const Vec3<double> w = cerceve.icine(donusum.noktaDonustur(q));
      c.push_back({w.x, w.y});
    }
    cizgiler.push_back(std::move(c));
  }
}

const char* secimHedefiAdi(CamSecimKip hedef) {
  static const char* const adlar[] = {"Yok",   "Kontur", "Ada",      "Nokta",        "Kenar",
                                      "Üst Z", "Alt Z",  "Güvenlik", "Takım Ekseni", "Stok"};
  return hedef < 10 ? adlar[hedef] : "";
}

int yuzKonturlariniAl(const geometri::BrepGovde& govde, int yuz, const DonusumBilesen& donusum,
                      OperasyonGeometrisi& geometri, bool adaKipi, double sapma) {
  if (!govde.gecerli() || yuz == 0) return 0;
  geometri::YuzBilgisi bilgi;
  const bool duzlem = govde.yuzBilgisi(yuz, bilgi) && bilgi.duzlem;
  int eklenen = 0;
  for (const auto& dongu : govde.yuzKonturlari(yuz, sapma)) {
    if (dongu.size() <= 2) continue;
    // An inner loop of a floor is an island only where material stands above it; a hole, slot or
    // recess going down is cut over like the floor.
    if (!adaKipi && eklenen > 0 && duzlem && !dongudeMalzemeVar(govde, dongu, bilgi.normal)) continue;
    std::vector<Vec2<double>> p;
    p.reserve(dongu.size());
    for (const Vec3<double>& q : dongu) {
      const Vec3<double> w = geometri.cerceve.icine(donusum.noktaDonustur(q));
      p.push_back({w.x, w.y});
    }
    // The first loop taken is the outer one (the face lists it first).
    if (!adaKipi && eklenen == 0)
      geometri.konturlar.push_back(std::move(p));
    else
      geometri.adalar.push_back(std::move(p));
    ++eklenen;
  }
  if (eklenen > 0 && std::find(geometri.yedekListe.begin(), geometri.yedekListe.end(), uint32_t(yuz)) ==
                         geometri.yedekListe.end())
    geometri.yedekListe.push_back(uint32_t(yuz));
  return eklenen;
}

bool kenarZinciriKur(const std::vector<std::vector<Vec3<double>>>& kenarlar, const DonusumBilesen& donusum,
                     std::vector<std::vector<Vec2<double>>>& cikti, const EksenTakimi& cerceve) {
  std::vector<std::vector<Vec3<double>>> havuz;
  for (const auto& k : kenarlar) {
    if (k.size() < 2) continue;
    std::vector<Vec3<double>> w;
    w.reserve(k.size());
    for (const Vec3<double>& p : k) w.push_back(cerceve.icine(donusum.noktaDonustur(p)));
    havuz.push_back(std::move(w));
  }
  if (havuz.empty()) return false;
  std::vector<Vec3<double>> zincir = std::move(havuz.front());
  havuz.erase(havuz.begin());
  bool eklendi = true;
  while (eklendi && !havuz.empty()) {
    eklendi = false;
    const Vec3<double> S = zincir.front(), E = zincir.back();
    for (size_t i = 0; i < havuz.size(); ++i) {
      std::vector<Vec3<double>>& k = havuz[i];
      if (yakin(k.back(), E)) {
        zincir.insert(zincir.end(), k.rbegin() + 1, k.rend());
      } else if (yakin(k.front(), E)) {
        zincir.insert(zincir.end(), k.begin() + 1, k.end());
      } else if (yakin(k.back(), S)) {
        zincir.insert(zincir.begin(), k.begin(), k.end() - 1);
      } else if (yakin(k.front(), S)) {
        zincir.insert(zincir.begin(), k.rbegin(), k.rend() - 1);
      } else {
        continue;
      }
      havuz.erase(havuz.begin() + std::ptrdiff_t(i));
      eklendi = true;
      break;
    }
  }
  if (zincir.size() <= 1) return false;
  std::vector<Vec2<double>> p;
  p.reserve(zincir.size());
  for (const Vec3<double>& q : zincir) p.push_back({q.x, q.y});
  cikti.clear();
  cikti.push_back(std::move(p));
  return true;
}

CamSecimSistemi::CamSecimSistemi(Sahne& s, CamSistemi& c, OlayGunlugu& o)
    : sahne(&s), camSistemi(&c), olaylar(&o) {
  abonelikler_.push_back(o.abone<BrepDegisti>([this](const BrepDegisti& e) { iliskiselGuncelle(e.varlik); }));
  abonelikler_.push_back(
      o.abone<DonusumDegisti>([this](const DonusumDegisti& e) { iliskiselGuncelle(e.varlik); }));
}

CamSecimSistemi::~CamSecimSistemi() {
  for (uint64_t a : abonelikler_) olaylar->aboneligiKaldir(a);
}

void CamSecimSistemi::baslat(uint32_t op, uint32_t parcaOp, CamSecimKip h, Bildirim b) {
  secimBitir();
  hedef = h;
  opId = op;
  partOpId = parcaOp;
  bildirim = std::move(b);
  if (h == 4) {
    kenarlar.clear();
    kenarCizgileri.clear();
    kenarGovdesi = 0;
  }
  ipucuGuncelle();
  olaylar->yayinla(CamSecimBasladi{op != 0 ? op : parcaOp, h}, secimHedefiAdi(h));
}

void CamSecimSistemi::secimBaslat(CamOperasyon& op, CamSecimKip h, Bildirim b) {
  if (hedef == h && opId == op.kimlik && partOpId == 0 && hedef != 0) {
    secimBitir();
    return;
  }
  baslat(op.kimlik, 0, h, std::move(b));
}

void CamSecimSistemi::yuzSecimBaslat(CamOperasyon& op, CamSecimKip h, YuzGeriCagir yuz, Bildirim b) {
  if (hedef == h && opId == op.kimlik && partOpId == 0 && hedef != 0) {
    secimBitir();
    return;
  }
  baslat(op.kimlik, 0, h, std::move(b));
  yuzGeriCagir = std::move(yuz);
}

void CamSecimSistemi::parcaOpSecimBaslat(uint32_t parcaOp, CamSecimKip h, GovdeGeriCagir govde,
                                         NoktaGeriCagir nokta, Bildirim b) {
  if (hedef == h && partOpId == parcaOp && opId == 0 && hedef != 0) {
    secimBitir();
    return;
  }
  baslat(0, parcaOp, h, std::move(b));
  govdeGeriCagir = std::move(govde);
  noktaGeriCagir = std::move(nokta);
}

void CamSecimSistemi::secimBitir() {
  if (hedef == 0) return;
  const uint32_t id = opId != 0 ? opId : partOpId;
  hedef = 0;
  opId = partOpId = 0;
  yuzGeriCagir = nullptr;
  govdeGeriCagir = nullptr;
  noktaGeriCagir = nullptr;
  kenarlar.clear();
  kenarCizgileri.clear();
  kenarGovdesi = 0;
  ipucu_.clear();
  uyari_.clear();
  seciliSayisi = 0;
  Bildirim b = std::move(bildirim);
  bildirim = nullptr;
  if (b) b();
  olaylar->yayinla(CamSecimBitti{id});
}

int CamSecimSistemi::secimTuru() const {
  switch (hedef) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
      return 1;
    case 4:
      return 2;
    default:
      return 0;
  }
}

void CamSecimSistemi::ipucuGuncelle() {
  if (hedef == 0) {
    ipucu_.clear();
    return;
  }
  char metin[128];
  std::snprintf(metin, sizeof(metin), "%s seç · %d seçili · ESC=bitir", secimHedefiAdi(hedef), seciliSayisi);
  ipucu_ = metin;
  // What the last click did or why it was refused, beside the prompt where the person looks.
  if (!uyari_.empty()) ipucu_ += " · " + uyari_;
}

void CamSecimSistemi::yapildi(uint32_t id) {
  if (bildirim) bildirim();
  olaylar->yayinla(CamSecimYapildi{id, hedef});
}

void CamSecimSistemi::kenarlariZincirle(CamOperasyon& op) {
  const Dugum* d = sahne->dugum(kenarGovdesi);
  if (!d) return;
  op.geometri.konturlar.clear();
  op.geometri.acikKenarlar.clear();
  op.geometri.acikKenarCizgileri.clear();
  if (!kenarlar.empty())
    kenarZinciriKur(kenarCizgileri, d->donusum, op.geometri.konturlar, op.geometri.cerceve);
}

// A face counts as facing the tool when its normal lies within about a degree of the tool axis.
constexpr double kTakimaBakanYuz = 0.9998;

void CamSecimSistemi::tiklamaIsle(const SecimOgesi& imlec, int imlecTuru, const Isin& isin) {
  if (hedef == 0) return;
  auto isinAt = [&](Vec3<double>& nokta, Vec3<double>& normal) {
    Vec3<float> p{}, n{};
    if (!isin || !isin(p, n)) return false;
    nokta = cift(p);
    normal = cift(n);
    return true;
  };

  if (partOpId != 0) {
    if (hedef == 9) {
      if (imlec.varlik != VARLIK_YOK && govdeGeriCagir) {
        govdeGeriCagir(imlec.varlik);
        yapildi(partOpId);
      }
    } else if (hedef == 8 || hedef == 5) {
      Vec3<double> p, n;
      if (noktaGeriCagir && isinAt(p, n)) {
        noktaGeriCagir(p, n);
        yapildi(partOpId);
      }
    }
    return;
  }

  CamOperasyon* op = camSistemi->opBul(opId);
  if (!op) {
    secimBitir();
    return;
  }
  // Contours, heights and points lie in the axis system the operation's paths are made in; a pick
  // that adds to them moves them there first.
  const EksenTakimi cerceve = camSistemi->hesapCercevesi({KayitTuru::Operasyon, opId});
  if (hedef == 3) {
    delikSec(*op, imlec, imlecTuru, isinAt);
    return;
  }
  const Dugum* d = govdeliDugum(*sahne, imlec.varlik);
  if (!d) return;

  if (hedef == 4) {
    if (imlecTuru != 2 || imlec.alt == 0) return;
    if (kenarGovdesi != 0 && kenarGovdesi != imlec.varlik) {
      kenarlar.clear();
      kenarCizgileri.clear();
    }
    kenarGovdesi = imlec.varlik;
    op->geometri.kaynakGovde = imlec.varlik;
    auto it = std::find(kenarlar.begin(), kenarlar.end(), imlec.alt);
    if (it != kenarlar.end()) {
      kenarCizgileri.erase(kenarCizgileri.begin() + (it - kenarlar.begin()));
      kenarlar.erase(it);
    } else {
      std::vector<Vec3<double>> noktalar = d->govde->kenarNoktalari(imlec.alt);
      if (noktalar.size() < 2) return;
      kenarlar.push_back(imlec.alt);
      kenarCizgileri.push_back(std::move(noktalar));
    }
    cerceveyeGec(op->geometri, cerceve);
    kenarlariZincirle(*op);
    op->kirli = true;
    seciliSayisi = int(kenarlar.size());
    ipucuGuncelle();
    yapildi(opId);
    return;
  }

  if (imlecTuru != 1 || imlec.alt == 0) return;
  geometri::YuzBilgisi b;
  if (!d->govde->yuzBilgisi(imlec.alt, b)) return;
  const Vec3<double> merkezDunya = d->donusum.noktaDonustur(b.merkez);
  const Vec3<double> merkez = cerceve.icine(merkezDunya);
  const uint32_t id = opId;
  switch (hedef) {
    case 8: {
      const Vec3<double> n = d->donusum.yonDonustur(b.normal);
      const double L = n.uzunluk();
      if (L < 1e-9) return;
      op->takimEkseni.yon = n * (1.0 / L);
      op->takimEkseni.kip = 1;
      op->takimEkseni.yuz = uint32_t(imlec.alt);
      op->takimEkseni.nokta = merkezDunya;
      op->geometri.kaynakGovde = imlec.varlik;
      op->kirli = true;
      yapildi(id);
      secimBitir();
      return;
    }
    case 5:
    case 6:
    case 7:
      cerceveyeGec(op->geometri, cerceve);
      op->geometri.kaynakGovde = imlec.varlik;
      if (yuzGeriCagir) yuzGeriCagir(merkez.z, unsigned(imlec.alt));
      // The callback may have ended the pick or removed the operation.
      if ((op = camSistemi->opBul(id))) op->kirli = true;
      yapildi(id);
      secimBitir();
      return;
    case 1:
    case 2: {
      if (!b.duzlem) return;
      // A contour or island is the outline of a face the tool looks at (a floor, a top, an
      // island's top): its normal runs along the set-up's tool axis. A wall or an underside has no
      // outline in the tool's plane; it is refused with its direction.
      uyari_.clear();
      const Vec3<double> nDunya = d->donusum.yonDonustur(b.normal);
      const double nUzunluk = nDunya.uzunluk();
      const Vec3<double> n = nUzunluk > 1e-12 ? nDunya * (1.0 / nUzunluk) : Vec3<double>{};
      if (n.nokta(cerceve.z) < kTakimaBakanYuz) {
        char m[256];
        std::snprintf(m, sizeof m,
                      "⚠ Bu yüz takım eksenine bakmıyor: normali kurulum ekseninde (%.2f, %.2f, %.2f), "
                      "takım ekseni (0, 0, 1) — %s",
                      n.nokta(cerceve.x) + 0.0, n.nokta(cerceve.y) + 0.0, n.nokta(cerceve.z) + 0.0,
                      hedef == 2 ? "ada için adanın takıma bakan üst yüzünü seçin"
                                 : "taban ya da üst yüz olarak takıma bakan düz bir yüz seçin");
        uyari_ = m;
        ipucuGuncelle();
        return;
      }
      cerceveyeGec(op->geometri, cerceve);
      op->geometri.kaynakGovde = imlec.varlik;
      const size_t konturOnce = op->geometri.konturlar.size(), adaOnce = op->geometri.adalar.size();
      if (yuzKonturlariniAl(*d->govde, imlec.alt, d->donusum, op->geometri, hedef == 2, 0.02) == 0) return;
      if (hedef == 1) {
        OperasyonGeometrisi& g = op->geometri;
        // The open sides belong to the contour the pocket cuts, the first.
        if (konturOnce == 0) {
          g.acikKenarlar.clear();
          g.acikKenarCizgileri.clear();
        }
        const double ust = malzemeUstu(*camSistemi, op->kimlik, *d, merkez.z, cerceve);
        std::vector<int> taban{imlec.alt};
        if (op->tip == 0 || (op->tip == 1 && ust > merkez.z + 1e-6)) {
          // A floor in pieces is taken whole: the outline of all its faces, with the islands of each.
          taban = tabanYuzleri(*d->govde, imlec.alt);
          if (taban.size() > 1 && g.konturlar.size() > konturOnce)
            tabaniBirlestir(*d->govde, taban, d->donusum, g, konturOnce, adaOnce);
          // A pocket's floor (material stands above it) or a face to be milled: the face is the
          // bottom and the material starts at the top of the stock, or of the part without one.
          g.altZ = merkez.z;
          g.altZYuzu = uint32_t(imlec.alt);
          g.ustZ = ust > merkez.z + 1e-6 ? ust : merkez.z + std::max(0.05, op->strateji.kesimDerinligi);
          g.ustZYuzu = 0;
          // A pocket's sides with no wall over them (a slot's ends) are cut through to the stock.
          if (op->tip == 1 && konturOnce == 0)
            acikKenarlariBul(*d->govde, taban, d->donusum, cerceve, g.ustZ - g.altZ, g.acikKenarlar,
                             g.acikKenarCizgileri);
        } else if (op->tip == 2 && b.duzlem) {
          // A profile cuts on the side away from the material: round an outer contour down to
          // where its wall ends, inside an opening from the material's top down to its floor.
          double enAlt = 1e300;
          for (int k = 0; k < 8; ++k) {
            const Vec3<double> p{(k & 1) ? d->kutu.maks.x : d->kutu.min.x,
                                 (k & 2) ? d->kutu.maks.y : d->kutu.min.y,
                                 (k & 4) ? d->kutu.maks.z : d->kutu.min.z};
            enAlt = std::min(enAlt, cerceve.icine(d->donusum.noktaDonustur(p)).z);
          }
          bool aciklik = false;
          double taban = 0;
          profilTabani(*d->govde, imlec.alt, b.normal, enAlt - merkez.z, aciklik, taban);
          if (aciklik) {
            op->strateji.takimTarafi = 0;
            g.altZ = merkez.z;
            g.altZYuzu = uint32_t(imlec.alt);
            g.ustZ = ust > merkez.z + 1e-6 ? ust : merkez.z + std::max(0.05, op->strateji.kesimDerinligi);
            g.ustZYuzu = 0;
          } else {
            op->strateji.takimTarafi = 1;
            g.ustZ = merkez.z;
            g.ustZYuzu = uint32_t(imlec.alt);
            g.altZ = merkez.z + taban;
            g.altZYuzu = 0;
          }
        } else {
          g.ustZ = merkez.z;
          g.ustZYuzu = uint32_t(imlec.alt);
        }
      }
      op->kirli = true;
      seciliSayisi = int(hedef == 1 ? op->geometri.konturlar.size() : op->geometri.adalar.size());
      ipucuGuncelle();
      yapildi(id);
      if (hedef == 1) secimBitir();
      return;
    }
    default:
      return;
  }
}

void CamSecimSistemi::delikSec(CamOperasyon& op, const SecimOgesi& imlec, int imlecTuru,
                               const std::function<bool(Vec3<double>&, Vec3<double>&)>& isinAt) {
  uyari_.clear();
  const Dugum* d = govdeliDugum(*sahne, imlec.varlik);
  Vec3<double> p, n;
  const bool vurdu = isinAt(p, n);
  if (!d || imlecTuru != 1 || imlec.alt == 0) {
    uyari_ = "Delik bulunamadı — bir gövdenin delik duvarına tıklayın";
    ipucuGuncelle();
    return;
  }
  // The hole runs along the tool axis of the operation's set-up.
  Vec3<double> eksen{0, 0, 1};
  if (const PartOperasyon* po = camSistemi->kayitParcaOpu({KayitTuru::Operasyon, op.kimlik}))
    eksen = po->zEkseni;
  DelikGeometrisi delik;
  std::string neden;
  if (!delikBul(*d->govde, d->donusum, imlec.alt, eksen, vurdu ? &p : nullptr, delik, neden)) {
    uyari_ = "⚠ " + neden;
    op.mesaj = neden;
    ipucuGuncelle();
    return;
  }
  // The point is the hole's top on its axis, with its own diameter and depth; the first hole gives
  // the operation's depth (for points without one), the highest top the operation's top. A hole
  // already in the list is not added again.
  OperasyonGeometrisi& g = op.geometri;
  for (const DelikNoktasi& n : g.noktalar)
    if ((g.cerceve.disina(n.konum) - delik.ust).uzunluk() < 1e-3) {
      char m[128];
      std::snprintf(m, sizeof m, "Bu delik zaten seçili (%.3f, %.3f, %.3f)", delik.ust.x, delik.ust.y,
                    delik.ust.z);
      uyari_ = m;
      ipucuGuncelle();
      return;
    }
  cerceveyeGec(g, camSistemi->hesapCercevesi({KayitTuru::Operasyon, op.kimlik}));
  const bool ilk = g.noktalar.empty();
  const Vec3<double> ust = g.cerceve.icine(delik.ust);
  g.ustZ = ilk ? ust.z : std::max(g.ustZ, ust.z);
  g.ustZYuzu = 0;
  if (ilk) g.derinlik = delik.derinlik;
  g.kaynakGovde = imlec.varlik;
  g.noktalar.push_back({ust, true, false, delik.cap, delik.derinlik, delik.boydan});
  op.kirli = true;
  op.mesaj.clear();
  char metin[160];
  std::snprintf(metin, sizeof metin, "Delik Ø%.3f · derinlik %.3f · üst (%.3f, %.3f, %.3f)", delik.cap,
                delik.derinlik, delik.ust.x, delik.ust.y, delik.ust.z);
  uyari_ = metin;
  const uint32_t id = opId;
  seciliSayisi = int(g.noktalar.size());
  ipucuGuncelle();
  yapildi(id);
}

void CamSecimSistemi::iliskiselGuncelle(VarlikId varlik) {
  const Dugum* d = govdeliDugum(*sahne, varlik);
  if (!d) return;
  const geometri::BrepGovde& govde = *d->govde;
  for (CamOperasyon& op : camSistemi->operasyonlar()) {
    if (op.geometri.kaynakGovde != varlik) continue;
    bool degisti = false;
    auto yukseklik = [&](uint32_t yuz, double& z) {
      geometri::YuzBilgisi b;
      if (yuz == 0 || !govde.yuzBilgisi(int(yuz), b)) return;
      const double yeni = op.geometri.cerceve.icine(d->donusum.noktaDonustur(b.merkez)).z;
      if (std::abs(yeni - z) > 1e-9) {
        z = yeni;
        degisti = true;
      }
    };
    yukseklik(op.geometri.ustZYuzu, op.geometri.ustZ);
    yukseklik(op.geometri.altZYuzu, op.geometri.altZ);
    geometri::YuzBilgisi b;
    if (op.takimEkseni.kip == 1 && op.takimEkseni.yuz != 0 && govde.yuzBilgisi(int(op.takimEkseni.yuz), b)) {
      const Vec3<double> n = d->donusum.yonDonustur(b.normal);
      const double L = n.uzunluk();
      if (L > 1e-9) {
        op.takimEkseni.yon = n * (1.0 / L);
        op.takimEkseni.nokta = d->donusum.noktaDonustur(b.merkez);
        degisti = true;
      }
    }
    if (degisti) op.kirli = true;
  }
}

}  // namespace zerka::cam
