#include "zerka/parca/delik_yerlesimi.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "zerka/geometri/islemler.h"
#include "zerka/geometri/ozellik_islemleri.h"
#include "zerka/geometri/sorgu.h"
#include "zerka/parca/part_design_sistemi.h"

namespace zerka::parca {

namespace {

// Distance from a point to the closed polylines.
double sinirMesafesi(const std::vector<std::vector<Vec3<double>>>& konturlar, const Vec3<double>& p) {
  double enAz = std::numeric_limits<double>::infinity();
  for (const auto& k : konturlar) {
    for (size_t i = 0, n = k.size(); i < n; ++i) {
      const Vec3<double>& a = k[i];
      const Vec3<double> ab = k[(i + 1) % n] - a;
      const double l2 = ab.uzunlukKare();
      const double t = l2 > 0.0 ? std::clamp((p - a).nokta(ab) / l2, 0.0, 1.0) : 0.0;
      enAz = std::min(enAz, (a + ab * t - p).uzunluk());
    }
  }
  return enAz;
}

// Coordinates of p in the plane through o spanned by u and v.
struct Duzlem2 {
  Vec3<double> o, u, v;
  double x(const Vec3<double>& p) const { return (p - o).nokta(u); }
  double y(const Vec3<double>& p) const { return (p - o).nokta(v); }
  Vec3<double> nokta(double x, double y) const { return o + u * x + v * y; }
};

Duzlem2 duzlemKur(const Vec3<double>& o, const Vec3<double>& n) {
  const Vec3<double> yardim = std::abs(n.x) < 0.9 ? Vec3<double>{1, 0, 0} : Vec3<double>{0, 1, 0};
  Vec3<double> u = yardim.capraz(n);
  u = u / u.uzunluk();
  return {o, u, n.capraz(u)};
}

// Whether p lies on the face bounded by the contours (outer and inner loops alike): an odd number
// of contour crossings to its right.
bool yuzIcinde(const std::vector<std::vector<Vec3<double>>>& konturlar, const Duzlem2& d,
               const Vec3<double>& p) {
  const double px = d.x(p), py = d.y(p);
  bool icinde = false;
  for (const auto& k : konturlar)
    for (size_t i = 0, n = k.size(); i < n; ++i) {
      const double ax = d.x(k[i]), ay = d.y(k[i]);
      const double bx = d.x(k[(i + 1) % n]), by = d.y(k[(i + 1) % n]);
      if ((ay > py) != (by > py) && px < ax + (py - ay) * (bx - ax) / (by - ay)) icinde = !icinde;
    }
  return icinde;
}

// The point of the face farthest from its contours, so on material however the face is holed or
// pocketed: a grid over the contours' extent, then twice a finer one around the best point. False
// when no grid point lies on the face.
bool malzemeNoktasi(const std::vector<std::vector<Vec3<double>>>& konturlar, const Duzlem2& d,
                    Vec3<double>& sonuc) {
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const auto& k : konturlar)
    for (const Vec3<double>& p : k) {
      x0 = std::min(x0, d.x(p)), x1 = std::max(x1, d.x(p));
      y0 = std::min(y0, d.y(p)), y1 = std::max(y1, d.y(p));
    }
  if (!(x1 > x0 && y1 > y0)) return false;
  constexpr int N = 40;
  double enIyi = -1.0;
  double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, wx = (x1 - x0) / 2, wy = (y1 - y0) / 2;
  for (int tur = 0; tur < 3; ++tur) {
    const double ax = cx - wx, ay = cy - wy;
    for (int i = 0; i <= N; ++i)
      for (int j = 0; j <= N; ++j) {
        const Vec3<double> p = d.nokta(ax + 2 * wx * i / N, ay + 2 * wy * j / N);
        if (!yuzIcinde(konturlar, d, p)) continue;
        // Of points with the same clearance the one nearest the face's middle.
        const double m = sinirMesafesi(konturlar, p);
        const double tolerans = 1e-9 * (1.0 + std::abs(m));
        if (m > enIyi + tolerans ||
            (m >= enIyi - tolerans && (p - d.o).uzunlukKare() < (sonuc - d.o).uzunlukKare()))
          enIyi = std::max(enIyi, m), sonuc = p;
      }
    if (enIyi < 0.0) return false;
    cx = d.x(sonuc), cy = d.y(sonuc), wx *= 4.0 / N, wy *= 4.0 / N;
  }
  return true;
}

// The planar face looking most upwards; the larger of equals.
int32_t ustYuz(const geometri::BrepGovde& g) {
  int32_t secilen = 0;
  double enIyiZ = -2.0, enIyiAlan = -1.0;
  geometri::YuzBilgisi b;
  for (int32_t y = 1; g.yuzBilgisi(y, b); ++y) {
    if (!b.duzlem) continue;
    const double z = b.normal.z;
    if (z > enIyiZ + 1e-9 || (std::abs(z - enIyiZ) <= 1e-9 && b.alan > enIyiAlan)) {
      secilen = y;
      enIyiZ = z;
      enIyiAlan = b.alan;
    }
  }
  return secilen;
}

}  // namespace

int32_t seciliYuz(Sahne& sahne, VarlikId hedef) {
  if (sahne.kip() != secim_kipi::Yuz) return 0;
  for (const SecimOgesi& o : sahne.secim())
    if (o.varlik == hedef && o.alt > 0) return o.alt;
  return 0;
}

bool delikYeriHesapla(Sahne& sahne, VarlikId hedef, int32_t yuz, const Vec3<double>* nokta,
                      const Vec3<double>* disNormal, ParametreHaritasi& p) {
  const Dugum* d = sahne.dugum(hedef);
  if (!d || !d->govde || !d->govde->gecerli()) return false;
  // Faces keep their numbers when the body is placed in the world.
  const geometri::BrepGovde g = geometri::donustur(*d->govde, d->donusum);
  if (!g.gecerli()) return false;
  if (yuz <= 0 && !nokta) yuz = ustYuz(g);
  geometri::YuzBilgisi b;
  bool yuzVar = yuz > 0 && g.yuzBilgisi(yuz, b);
  if (!yuzVar && !nokta) return false;
  const double olcek = std::max(1.0, geometri::sinirBoyutu(g).uzunluk());
  // A picked point must lie on the face it names (a hover in another mode names an edge).
  if (yuzVar && nokta) {
    Vec3<double> n;
    const bool uzerinde = b.duzlem ? std::abs((*nokta - b.merkez).nokta(b.normal)) < 1e-4 * olcek
                                   : g.yuzeIzdusur(yuz, *nokta, n) &&
                                         (!disNormal || n.nokta(*disNormal) > 0.99 * disNormal->uzunluk());
    yuzVar = uzerinde;
  }

  Vec3<double> konum = nokta ? *nokta : b.merkez;
  // Without a picked point the hole goes to the face's middle when that is material; a face
  // holed or pocketed there takes the point with the most material around it.
  if (!nokta && yuzVar && b.duzlem) {
    const auto konturlar = g.yuzKonturlari(yuz, 1e-3 * olcek);
    const Duzlem2 d = duzlemKur(b.merkez, b.normal);
    if (!konturlar.empty() && !yuzIcinde(konturlar, d, konum)) {
      Vec3<double> yeni;
      if (malzemeNoktasi(konturlar, d, yeni)) konum = yeni;
    }
  }
  Vec3<double> normal;
  if (disNormal && disNormal->uzunluk() > 1e-9)
    normal = *disNormal;
  else if (!yuzVar || !g.yuzeIzdusur(yuz, konum, normal))
    normal = b.normal;
  if (normal.uzunluk() < 1e-9) return false;
  normal = normal / normal.uzunluk();

  p["konumX"] = konum.x;
  p["konumY"] = konum.y;
  p["konumZ"] = konum.z;
  p["eksenX"] = -normal.x;
  p["eksenY"] = -normal.y;
  p["eksenZ"] = -normal.z;

  const double kalinlik = geometri::kalinlikIsini(g, konum, normal, 2.0 * olcek);
  if (kalinlik > 1e-6) p["derinlik"] = std::min(p.count("derinlik") ? p["derinlik"] : 10.0, kalinlik);

  // Half the distance to the face's nearest edge stays as wall on that side.
  if (!yuzVar) return true;
  const double bosluk = sinirMesafesi(g.yuzKonturlari(yuz, 1e-3 * olcek), konum);
  const double eski = p.count("cap") ? p["cap"] : 5.0;
  if (std::isfinite(bosluk) && bosluk > 1e-9 && bosluk < eski) {
    const double yeni = bosluk >= 0.1 ? std::floor(bosluk * 10.0 + 1e-9) / 10.0 : bosluk;
    const double oran = yeni / eski;
    p["cap"] = yeni;
    for (const char* a : {"cbCap", "csCap", "cbDerinlik"})
      if (p.count(a)) p[a] *= oran;
  }
  return true;
}

Vec3<double> delikYonu(const ParametreHaritasi& p) {
  Vec3<double> yon{parametreOku(p, "eksenX", 0.0), parametreOku(p, "eksenY", 0.0),
                   parametreOku(p, "eksenZ", 0.0)};
  const double l = yon.uzunluk();
  yon = l > 1e-6 ? yon * (1.0 / l) : Vec3<double>{0.0, 0.0, -1.0};
  return parametreOku(p, "tersYon", 0.0) > 0.5 ? -yon : yon;
}

namespace {

Vec3<double> delikKonumu(const ParametreHaritasi& p) {
  return {parametreOku(p, "konumX", 0.0), parametreOku(p, "konumY", 0.0), parametreOku(p, "konumZ", 0.0)};
}

constexpr const char* YUZ_YERI = "yuzYeri";
constexpr const char* YUZ_OFSET = "yuzOfset";

}  // namespace

void delikYuzeBagla(const geometri::BrepGovde& hedef, ParametreHaritasi& p) {
  p.erase(YUZ_YERI);
  p.erase(YUZ_OFSET);
  const Vec3<double> konum = delikKonumu(p), yon = delikYonu(p);
  double enAz = 0.0, enCok = 0.0;
  if (!geometri::yondekiAralik(hedef, yon, enAz, enCok) || enCok - enAz < 1e-9) return;
  const std::vector<double> girisler = geometri::cizgiGirisleri(hedef, konum, yon);
  if (girisler.empty()) return;
  const double t = *std::min_element(girisler.begin(), girisler.end(),
                                     [](double a, double b) { return std::abs(a) < std::abs(b); });
  p[YUZ_YERI] = (konum.nokta(yon) + t - enAz) / (enCok - enAz);
  p[YUZ_OFSET] = -t;
}

bool delikYuzunuIzle(const geometri::BrepGovde& hedef, ParametreHaritasi& p) {
  const auto kayit = p.find(YUZ_YERI);
  if (kayit == p.end()) return false;
  const double pay = kayit->second;
  const Vec3<double> konum = delikKonumu(p), yon = delikYonu(p);
  double enAz = 0.0, enCok = 0.0;
  if (!geometri::yondekiAralik(hedef, yon, enAz, enCok)) return false;
  const std::vector<double> girisler = geometri::cizgiGirisleri(hedef, konum, yon);
  if (girisler.empty()) return false;
  // The face where it stood within the body's extent, measured from the hole's start.
  const double beklenen = enAz + pay * (enCok - enAz) - konum.nokta(yon);
  const double t = *std::min_element(girisler.begin(), girisler.end(), [&](double a, double b) {
    return std::abs(a - beklenen) < std::abs(b - beklenen);
  });
  const double kayma = t + parametreOku(p, YUZ_OFSET, 0.0);
  if (std::abs(kayma) > 1e-9) {
    const Vec3<double> yeni = konum + yon * kayma;
    p["konumX"] = yeni.x;
    p["konumY"] = yeni.y;
    p["konumZ"] = yeni.z;
  }
  if (enCok - enAz > 1e-9) p[YUZ_YERI] = (konum.nokta(yon) + t - enAz) / (enCok - enAz);
  return true;
}

bool delikYeriDegisti(const ParametreHaritasi& once, const ParametreHaritasi& sonra) {
  for (const char* k : {"konumX", "konumY", "konumZ", "eksenX", "eksenY", "eksenZ", "tersYon"})
    if (parametreOku(once, k, 0.0) != parametreOku(sonra, k, 0.0)) return true;
  return false;
}

bool delikYerlestir(PartDesignSistemi& s, VarlikId delik) {
  Feature* f = s.featureBul(delik);
  if (!f || f->tip() != "hole") return false;
  ParametreHaritasi p = f->parametreler();
  if (!delikYeriHesapla(*s.sahne, f->hedef(), seciliYuz(*s.sahne, f->hedef()), nullptr, nullptr, p))
    return false;
  s.parametreleriAyarla(delik, p);
  return true;
}

}  // namespace zerka::parca
