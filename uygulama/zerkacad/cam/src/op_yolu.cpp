#include "zerka/cam/op_yolu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zerka/cam/delik.h"
#include "zerka/geometri/bolge.h"

namespace zerka::cam {

namespace {

constexpr double kPi = std::numbers::pi;

bool delikOperasyonu(const CamOperasyon& op) { return op.tip > 5; }

// Active points in list order, the one marked as start first when the order is the pick order;
// each keeps its own Z, the top of its hole, and with `derinlikler` its own depth (0: the
// operation's), a through hole's past its exit by the drill's point and the breakthrough margin.
std::vector<Vec3<double>> aktifNoktalar(const CamOperasyon& op, std::vector<double>* derinlikler = nullptr,
                                        const Takim& takim = {}) {
  std::vector<Vec3<double>> p;
  std::vector<double> d;
  long baslangic = -1;
  for (const DelikNoktasi& n : op.geometri.noktalar) {
    if (!n.aktif) continue;
    if (n.baslangic && baslangic < 0) baslangic = long(p.size());
    p.push_back({n.konum.x, n.konum.y, n.konum.z});
    d.push_back(n.derinlik > 1e-6 ? n.derinlik + delikTasmasi(takim, n.boydan, op.strateji.delikGecisPayi)
                                  : 0.0);
  }
  if (op.strateji.noktaSirasi == 0 && baslangic > 0) {
    std::swap(p[0], p[size_t(baslangic)]);
    std::swap(d[0], d[size_t(baslangic)]);
  }
  if (derinlikler) *derinlikler = std::move(d);
  return p;
}

// Hole depth: from the top by `derinlik` when given, else the geometry's bottom.
double delikTabani(const CamOperasyon& op) {
  return op.geometri.derinlik > 1e-6 ? op.geometri.ustZ - op.geometri.derinlik : op.geometri.altZ;
}

// A pocket's outline grown through its open sides: each open edge swept outward (away from the
// floor) past the stock's outline, so that the tool, kept a radius `r` inside, runs on out of the
// stock by another radius and a millimetre; the growth is cut back there. Without a stock
// outline the tool runs a radius and a millimetre past the edge.
std::vector<Vec2<double>> acikKenarlariAc(const OperasyonGeometrisi& g, double r, const Kutu2& stok) {
  const std::vector<Vec2<double>>& kontur = g.konturlar[0];
  const BolgeListesi tek{kontur};
  BolgeListesi parcalar{kontur};
  for (const auto& c : g.acikKenarCizgileri) {
    if (c.size() < 2) continue;
    const size_t i = (c.size() - 1) / 2;
    const Vec2<double> t = c[i + 1] - c[i], orta = (c[i] + c[i + 1]) * 0.5;
    const double L = t.uzunluk();
    if (!(L > 1e-9)) continue;
    Vec2<double> disa{t.y / L, -t.x / L};
    if (bolgeIcindeMi(tek, orta.x + disa.x * 0.05, orta.y + disa.y * 0.05)) disa = disa * -1.0;
    // Far enough that the band leaves the stock's outline by two radii and a millimetre.
    double D = 2 * r + 1;
    if (stok.gecerli()) {
      double enUzak = 0;
      for (const Vec2<double>& k : {Vec2<double>{stok.minX, stok.minY}, Vec2<double>{stok.maxX, stok.minY},
                                    Vec2<double>{stok.minX, stok.maxY}, Vec2<double>{stok.maxX, stok.maxY}})
        for (const Vec2<double>& q : c) enUzak = std::max(enUzak, (k - q).x * disa.x + (k - q).y * disa.y);
      D += enUzak + 1;
    }
    std::vector<Vec2<double>> bant(c.begin(), c.end());
    for (auto it = c.rbegin(); it != c.rend(); ++it) bant.push_back(*it + disa * D);
    parcalar.push_back(std::move(bant));
  }
  BolgeListesi birlesik = geometri::bolgeBirlesimi(parcalar);
  if (birlesik.empty()) return kontur;
  if (stok.gecerli()) {
    const double m = r + 1 + r, M = m + 1e4;
    const BolgeListesi cerceve{{{stok.minX - M, stok.minY - M},
                                {stok.maxX + M, stok.minY - M},
                                {stok.maxX + M, stok.maxY + M},
                                {stok.minX - M, stok.maxY + M}},
                               {{stok.minX - m, stok.minY - m},
                                {stok.maxX + m, stok.minY - m},
                                {stok.maxX + m, stok.maxY + m},
                                {stok.minX - m, stok.maxY + m}}};
    BolgeListesi kirpik = geometri::bolgeFarki(birlesik, cerceve);
    if (!kirpik.empty()) birlesik = std::move(kirpik);
  }
  return birlesik.front();
}

}  // namespace

const HareketMakrosu* makroBul(const CamOperasyon& op, uint8_t tip) {
  for (const HareketMakrosu& m : op.makrolar)
    if (m.aktif && m.tip == tip) return &m;
  return nullptr;
}

// The macros hold distances above the operation's top, so that the heights follow the top
// wherever it is: a part standing at Z22 gets its clearance at Z47, not 25 mm above the table.
double guvenliYukseklik(const CamOperasyon& op) {
  if (const HareketMakrosu* m = makroBul(op, 6)) return op.geometri.ustZ + m->guvenliZ;
  if (const HareketMakrosu* m = makroBul(op, 0)) return op.geometri.ustZ + m->guvenliZ;
  return op.geometri.ustZ + 25.0;
}

double geriCekmeYuksekligi(const CamOperasyon& op) {
  if (const HareketMakrosu* m = makroBul(op, 6)) return op.geometri.ustZ + m->yaklasmaZ;
  if (const HareketMakrosu* m = makroBul(op, 0)) return op.geometri.ustZ + m->yaklasmaZ;
  return op.geometri.ustZ + 5.0;
}

uint8_t girisTipiBul(const CamOperasyon& op) {
  const HareketMakrosu* m = makroBul(op, 0);
  if (!m) return 1;
  if (m->hareket == 0 || m->hareket == 5) return 0;
  if (m->hareket == 2) return 2;
  return 1;
}

uint8_t delikDongusuBul(const CamOperasyon& op) {
  switch (op.tip) {
    case 6:
      return 0;
    case 10:
    case 11:
      return 3;
    case 14:
    case 17:
    case 18:
      return 5;
    case 16:
      return 4;
    case 8:
    case 9:
      return 2;
    default:
      return op.strateji.dongu == 1 || op.strateji.dongu == 2 ? 2 : 1;
  }
}

CamIslem opIslemeDonustur(const CamOperasyon& op) {
  CamIslem is;
  const OperasyonGeometrisi& g = op.geometri;
  const StratejiParametreleri& s = op.strateji;
  is.kimlik = op.kimlik;
  is.ad = op.ad;
  is.ustZ = g.ustZ;
  is.altZ = g.acikTaban ? g.altZ - g.gecisPayi : g.altZ;
  is.guvenliZ = guvenliYukseklik(op);
  is.guvenliZKendi = op.guvenliZKendi;
  is.geriCekmeZ = geriCekmeYuksekligi(op);
  is.zHatvesi = std::max(0.05, s.kesimDerinligi);
  is.yuzeyPayi = std::max(0.0, s.yanPay);
  is.girisTipi = girisTipiBul(op);
  if (const HareketMakrosu* m = makroBul(op, 0)) is.rampaAcisi = m->aci > 0.1 ? m->aci : 5.0;
  is.devir = op.ilerlemeler.devir;
  is.ilerleme = op.ilerlemeler.ilerleme;
  is.dalmaIlerlemesi = op.ilerlemeler.dalmaIlerlemesi;
  is.tabEtkin = s.tabEtkin;
  is.tabGenisligi = s.tabGenisligi;
  is.tabYuksekligi = s.tabYuksekligi;
  is.tabSayisi = std::max(1, s.tabAdet);
  return is;
}

bool sonluMu(const Vec3<double>& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

TakimYolu yuzeyTaramaYoluOlustur(const CamOperasyon& op, const Takim& takim, const CamIslem& islem) {
  TakimYolu yol;
  const auto& konturlar = op.geometri.konturlar;
  if (konturlar.empty() || konturlar[0].size() < 3) return yol;
  const double r = takim.cap / 2, off = r + islem.yuzeyPayi;
  BolgeListesi A = geometri::bolgeOfset({konturlar[0]}, -off);
  if (!op.geometri.adalar.empty() && !A.empty()) {
    const BolgeListesi G = geometri::bolgeOfset(op.geometri.adalar, off);
    if (!G.empty()) A = geometri::bolgeFarki(A, G);
  }
  if (A.empty()) return yol;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const auto& c : A)
    for (const Vec2<double>& p : c) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  const double a = op.strateji.rasterAcisi * kPi / 180.0;
  const Vec2<double> u{std::cos(a), std::sin(a)}, v{-std::sin(a), std::cos(a)};
  const Vec2<double> c{0.5 * (x0 + x1), 0.5 * (y0 + y1)};
  const double H = 0.5 * std::hypot(x1 - x0, y1 - y0) + r;
  const double adim = std::max(0.2, op.strateji.yanalCapYuzde * 0.01 * takim.cap);
  const double z = islem.altZ;
  const long n = std::max(8L, long(std::ceil(2 * H / 0.5)));
  if (!std::isfinite(H) || !std::isfinite(adim)) return yol;
  // The rows span the area across their direction from edge to edge, at most a step apart: the
  // first and last run along the area's edges (a hair inside), so no strip is left beside them.
  double v0 = 1e300, v1 = -1e300;
  for (const auto& kontur : A)
    for (const Vec2<double>& p : kontur) {
      const double t = (p - c).x * v.x + (p - c).y * v.y;
      v0 = std::min(v0, t);
      v1 = std::max(v1, t);
    }
  constexpr double kIceri = 1e-3;
  v0 += kIceri;
  v1 -= kIceri;
  const long satir = v1 > v0 ? long(std::ceil((v1 - v0) / adim - 1e-9)) + 1 : 1;
  const double satirAdimi = satir > 1 ? (v1 - v0) / double(satir - 1) : 0.0;
  if (satir == 1) v0 = 0.5 * (v0 + v1);
  bool ilk = true, ileri = true;
  Vec2<double> son{};
  std::vector<std::pair<double, double>> araliklar;
  for (long li = 0; li < satir; ++li) {
    const double t = v0 + double(li) * satirAdimi;
    const Vec2<double> taban = c + v * t;
    araliklar.clear();
    bool icerde = false;
    double acilis = 0, onceki = -H;
    // The crossing between an inside and an outside sample, from the inside.
    const auto sinir = [&](double sIc, double sDis) {
      for (int b = 0; b < 30 && std::fabs(sDis - sIc) > 1e-5; ++b) {
        const double m = 0.5 * (sIc + sDis);
        const Vec2<double> Q = taban + u * m;
        (bolgeIcindeMi(A, Q.x, Q.y) ? sIc : sDis) = m;
      }
      return sIc;
    };
    for (long k = 0; k <= n; ++k) {
      const double s = 2 * H * double(k) / double(n) - H;
      const Vec2<double> Q = taban + u * s;
      // Inside the boundary and outside every island: samples in a hole of A do not count.
      const bool ic = bolgeIcindeMi(A, Q.x, Q.y);
      if (ic && !icerde) acilis = k == 0 ? s : sinir(s, onceki);
      if (!ic && icerde) araliklar.push_back({acilis, sinir(onceki, s)});
      icerde = ic;
      onceki = s;
    }
    if (icerde) araliklar.push_back({acilis, H});
    if (!ileri) std::reverse(araliklar.begin(), araliklar.end());
    for (auto [s1, s2] : araliklar) {
      Vec2<double> A1 = taban + u * s1, B1 = taban + u * s2;
      if (!ileri) std::swap(A1, B1);
      if (ilk) {
        hamleEkle(yol, 0, A1.x, A1.y, islem.guvenliZ, 0);
        hamleEkle(yol, 2, A1.x, A1.y, z, islem.dalmaIlerlemesi);
        ilk = false;
      } else if ((A1 - son).uzunluk() > 2.5 * adim) {
        hamleEkle(yol, 0, son.x, son.y, islem.guvenliZ, 0);
        hamleEkle(yol, 0, A1.x, A1.y, islem.guvenliZ, 0);
        hamleEkle(yol, 2, A1.x, A1.y, z, islem.dalmaIlerlemesi);
      } else {
        hamleEkle(yol, 1, A1.x, A1.y, z, islem.ilerleme);
      }
      hamleEkle(yol, 1, B1.x, B1.y, z, islem.ilerleme);
      son = B1;
    }
    ileri = !ileri;
  }
  if (ilk) return yol;
  // The rows end on the area's edge a step or more apart, leaving cusps between their ends: one
  // pass round every edge of the area takes them off. Each starts at its corner nearest the tool.
  for (const auto& kontur : A) {
    if (kontur.size() < 3) continue;
    size_t bas = 0;
    for (size_t i = 1; i < kontur.size(); ++i)
      if ((kontur[i] - son).uzunluk() < (kontur[bas] - son).uzunluk()) bas = i;
    hamleEkle(yol, 0, son.x, son.y, islem.guvenliZ, 0);
    hamleEkle(yol, 0, kontur[bas].x, kontur[bas].y, islem.guvenliZ, 0);
    hamleEkle(yol, 2, kontur[bas].x, kontur[bas].y, z, islem.dalmaIlerlemesi);
    for (size_t k = 1; k <= kontur.size(); ++k) {
      const Vec2<double>& p = kontur[(bas + k) % kontur.size()];
      hamleEkle(yol, 1, p.x, p.y, z, islem.ilerleme);
    }
    son = kontur[bas];
  }
  hamleEkle(yol, 0, son.x, son.y, islem.guvenliZ, 0);
  yol.sureHesapla();
  return yol;
}

TakimYolu daireselYolOlustur(const CamOperasyon& op, const Takim& takim, const CamIslem& islem) {
  TakimYolu yol;
  const double R = op.geometri.hedefCap / 2, rt = takim.cap / 2;
  if (R <= rt + 1e-6) return yol;
  Vec2<double> C;
  const std::vector<Vec3<double>> noktalar = aktifNoktalar(op);
  if (!noktalar.empty()) {
    C = {noktalar[0].x, noktalar[0].y};
  } else if (!op.geometri.konturlar.empty() && !op.geometri.konturlar[0].empty()) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Vec2<double>& p : op.geometri.konturlar[0]) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    C = {0.5 * (x0 + x1), 0.5 * (y0 + y1)};
  } else {
    return yol;
  }
  const double pr = R - rt - islem.yuzeyPayi;
  const int m = std::max(1, op.strateji.radyalPas);
  const double pd = std::max(0.2, op.strateji.pasMesafe);
  for (double z : zSeviyeleri(islem)) {
    for (int i = 0; i < m; ++i) {
      const double rho = std::max(0.0, pr - pd * (m - 1 - i));
      const Vec2<double> S{C.x + rho, C.y};
      hamleEkle(yol, 0, S.x, S.y, islem.guvenliZ, 0);
      hamleEkle(yol, 2, S.x, S.y, z, islem.dalmaIlerlemesi);
      for (int j = 1; j <= 48; ++j) {
        const double a = 2 * kPi * j / 48.0;
        hamleEkle(yol, 1, C.x + rho * std::cos(a), C.y + rho * std::sin(a), z, islem.ilerleme);
      }
      hamleEkle(yol, 0, S.x, S.y, islem.guvenliZ, 0);
    }
  }
  yol.sureHesapla();
  return yol;
}

TakimYolu disFrezeYoluOlustur(const CamOperasyon& op, const Takim& takim, const CamIslem& islem) {
  TakimYolu yol;
  const double rho = op.geometri.hedefCap / 2 - takim.cap / 2;
  if (!(rho > 1e-6)) return yol;
  const double hatve = takim.hatve > 1e-6 ? takim.hatve : 1.0;
  const double ust = op.geometri.ustZ, alt = delikTabani(op);
  if (!(alt < ust - 1e-6)) return yol;
  const long tur = std::max(1L, long(std::ceil((ust - alt) / hatve - 1e-9)));
  const long N = 48 * tur;
  for (const Vec3<double>& P : aktifNoktalar(op)) {
    hamleEkle(yol, 0, P.x, P.y, islem.guvenliZ, 0);
    hamleEkle(yol, 0, P.x, P.y, islem.geriCekmeZ, 0);
    hamleEkle(yol, 2, P.x, P.y, alt, islem.dalmaIlerlemesi);
    hamleEkle(yol, 1, P.x + rho, P.y, alt, islem.ilerleme);
    for (long i = 1; i <= N; ++i) {
      const double a = 2 * kPi * double(i) / 48.0;
      const double z = std::min(ust, alt + hatve * double(i) / 48.0);
      hamleEkle(yol, 1, P.x + rho * std::cos(a), P.y + rho * std::sin(a), z, islem.ilerleme);
    }
    const Hamle& son = yol.hamleler.back();
    hamleEkle(yol, 1, P.x, P.y, son.konum.z, islem.ilerleme);
    hamleEkle(yol, 0, P.x, P.y, islem.guvenliZ, 0);
  }
  yol.sureHesapla();
  return yol;
}

TakimYolu opDelikYoluOlustur(const CamOperasyon& op, const Takim& takim, const CamIslem& islem) {
  std::vector<double> derinlikler;
  const std::vector<Vec3<double>> noktalar = aktifNoktalar(op, &derinlikler, takim);
  if (op.tip == 6) {
    // A spot centres the hole: down to where the point is the hole's width (and the chamfer's),
    // whatever the hole's own depth.
    std::vector<const DelikNoktasi*> aktif;
    for (const DelikNoktasi& n : op.geometri.noktalar)
      if (n.aktif) aktif.push_back(&n);
    if (op.strateji.noktaSirasi == 0)
      for (size_t i = 0; i < aktif.size(); ++i)
        if (aktif[i]->baslangic) {
          std::swap(aktif[0], aktif[i]);
          break;
        }
    for (size_t i = 0; i < aktif.size() && i < derinlikler.size(); ++i)
      derinlikler[i] = puntaDerinligi(op, takim, *aktif[i]);
  }
  CamIslem k = islem;
  k.delikDongusu = delikDongusuBul(op);
  k.peckDerinligi = std::max(0.1, op.strateji.peckDerinlik);
  k.disAdimi = 1.0;
  k.altZ = delikTabani(op);
  // An operation's own clearance stays above the highest hole top; every hole is drilled down
  // from its own top.
  double enUst = -1e300;
  for (const Vec3<double>& p : noktalar) enUst = std::max(enUst, p.z);
  if (!noktalar.empty() && k.guvenliZ == guvenliYukseklik(op))
    k.guvenliZ = std::max(k.guvenliZ, enUst + (k.guvenliZ - k.ustZ));
  // "Seçim" keeps the pick order (with the start point first); "En Yakın" takes the nearest next.
  // Each hole to the depth read at its pick; the operation's depth where none was read.
  return delikYoluOlustur(k, noktalar, op.strateji.noktaSirasi != 0, true, &derinlikler);
}

void guvenliUclarEkle(TakimYolu& yol, double S) {
  if (yol.hamleler.empty()) return;
  if (!std::isfinite(S)) return;
  const Hamle ilk = yol.hamleler.front();
  if (sonluMu(ilk.konum) && (ilk.tip != 0 || ilk.konum.z < S - 1e-6))
    yol.hamleler.insert(yol.hamleler.begin(), Hamle{0, {ilk.konum.x, ilk.konum.y, S}, 0.0});
  const Hamle son = yol.hamleler.back();
  if (sonluMu(son.konum) && (son.tip != 0 || son.konum.z < S - 1e-6))
    yol.hamleler.push_back(Hamle{0, {son.konum.x, son.konum.y, S}, 0.0});
  yol.sureHesapla();
}

TakimYolu opYoluOlustur(const CamOperasyon& op, const Takim& takim, const StratejiBaglam& baglam,
                        std::string& mesaj, std::string* uyari) {
  mesaj.clear();
  if (uyari) uyari->clear();
  TakimYolu yol;
  const OperasyonGeometrisi& g = op.geometri;
  if (delikOperasyonu(op)) {
    if (std::none_of(g.noktalar.begin(), g.noktalar.end(), [](const DelikNoktasi& n) { return n.aktif; })) {
      mesaj = "Delik noktası seçilmedi (Geometri → nokta seçin)";
      return yol;
    }
  } else {
    if (op.tip != 5 && (g.konturlar.empty() || g.konturlar[0].size() < 3)) {
      mesaj = "Kontur seçilmedi veya geçersiz (en az 3 nokta gerekli)";
      return yol;
    }
    if (!(g.altZ < g.ustZ - 1e-6)) {
      mesaj = "İşleme derinliği geçersiz (alt Z ≥ üst Z)";
      return yol;
    }
  }
  CamIslem islem = opIslemeDonustur(op);
  // Rapids cross at the set-up's safety plane unless the operation sets its own.
  islem.guvenliZ = gecisYuksekligi(islem.guvenliZ, op.guvenliZKendi, baglam.enAzGuvenliZ);
  switch (op.tip) {
    case 0:
      yol = yuzeyTaramaYoluOlustur(op, takim, islem);
      break;
    case 1: {
      BolgeListesi b{
          g.acikKenarCizgileri.empty()
              ? g.konturlar[0]
              : acikKenarlariAc(g, takim.cap / 2 + std::max(0.0, islem.yuzeyPayi), baglam.stokSiniri)};
      for (const auto& a : g.adalar)
        if (a.size() >= 3) b.push_back(a);
      yol = cepYoluOlustur(islem, takim, b, baglam);
      break;
    }
    case 2:
    case 3: {
      CamIslem k = islem;
      k.ofsetYonu = op.strateji.takimTarafi == 0 ? 1 : op.strateji.takimTarafi == 1 ? 0 : 2;
      yol = profilYoluOlustur(k, takim, {g.konturlar[0]});
      break;
    }
    case 5:
    case 21:
      yol = daireselYolOlustur(op, takim, islem);
      if (yol.bos() && mesaj.empty()) mesaj = "Dairesel yol üretilemedi (çap takıma göre küçük olabilir)";
      break;
    case 12:
    case 22:
      yol = disFrezeYoluOlustur(op, takim, islem);
      if (yol.bos() && mesaj.empty())
        mesaj = "Diş frezeleme yolu üretilemedi (diş çapı takım çapından büyük, derinlik pozitif olmalı)";
      break;
    default:
      if (op.tip == 6 && !(ucBoyu(takim) > 0)) {
        mesaj = "Punta için uçlu takım seçin (punta, matkap, havşa): T" + std::to_string(takim.numara) +
                " \"" + takim.ad + "\" uçsuz";
        return yol;
      }
      if (delikOperasyonu(op)) {
        yol = opDelikYoluOlustur(op, takim, islem);
        if (uyari)
          *uyari = op.tip == 6 ? puntaUyarisi(takim, g.noktalar, op.strateji.puntaPahi)
                               : matkapCapiUyarisi(takim, g.noktalar);
      } else {
        yol = profilYoluOlustur(islem, takim, {g.konturlar[0]});
      }
      break;
  }
  if (yol.bos()) {
    if (mesaj.empty()) mesaj = "Takım yolu üretilemedi (takım bu geometriye sığmıyor olabilir)";
    return yol;
  }
  guvenliUclarEkle(yol, islem.guvenliZ);
  for (const Hamle& h : yol.hamleler) {
    if (!sonluMu(h.konum)) {
      mesaj = "Takım yolu geçersiz koordinat içeriyor (NaN); yol reddedildi";
      yol.hamleler.clear();
      yol.sureHesapla();
      return yol;
    }
  }
  return yol;
}

}  // namespace zerka::cam
