/*
 * Sizes the inlet and feeder of a voxelised casting and builds the triangle meshes that display
 * them. Pour time gives the flow, flow and critical speed give the choke diameter, and a section's
 * modulus gives a feeder whose own modulus meets the demand. The mesh builders all end in
 * ucgenEkle, which appends to the mesh it is handed. Geometry is worked in double and narrowed to
 * float when a vertex is stored.
 */
#include "zerka/dokum/yolluk_tasarimi.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zerka::dokum {

namespace {

constexpr double PI = std::numbers::pi;

Vec3<double> d3(const Vec3<float>& v) { return {v.x, v.y, v.z}; }
double uzunluk(const Vec3<double>& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vec3<double> birim(const Vec3<double>& v) {
  const double l = uzunluk(v);
  return l > 0.0 ? v * (1.0 / l) : v;
}
Vec3<double> capraz(const Vec3<double>& a, const Vec3<double>& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

double dokumSuresiOner(const Alasim& alasim, double kutle, double kalinlik) {
  // The floors keep log10 and the square root away from zero; otomatikGiris passes a thickness of
  // 0 when it has no valid modulus, and that counts as 1.
  const double W = std::max(kutle, 0.01), T = std::max(kalinlik, 1.0);
  double t;
  // The liquidus picks the formula, and only the middle one uses the thickness. A liquidus of 615
  // with 4 kg takes the last one: 2.4 × 2 = 4.8 s.
  if (alasim.likidus > 1400.0)
    t = (2.4335 - 0.3953 * std::log10(W)) * std::sqrt(W);
  else if (alasim.likidus > 1000.0)
    t = (1.41 + T / 14.59) * std::sqrt(W);
  else
    t = 2.4 * std::sqrt(W);
  return std::max(t, 0.5);
}

OtomatikGiris otomatikGiris(const DokumSimulasyonu& s) {
  OtomatikGiris o;
  const VoxelKafes& k = s.kafes;
  if (!k.gecerli() || !(s.alasim.yogunluk > 0.0)) return o;
  const Vec3<double> g{s.kurulum.yercekimiYonu.x, s.kurulum.yercekimiYonu.y, s.kurulum.yercekimiYonu.z};
  // A negative girisHucresi wraps to a huge unsigned value, fails the range test and so falls back
  // to the topmost metal cell.
  o.hucre = uint32_t(s.girisHucresi) < k.hucreSayisi() ? uint32_t(s.girisHucresi) : k.enUstMetalHucre(g);
  o.kutle = kaviteKutlesi(k, s.alasim);
  if (o.hucre >= k.hucreSayisi() || !(o.kutle > 0.0)) return o;
  o.sure = dokumSuresiOner(s.alasim, o.kutle, s.modul.gecerli ? s.modul.kalinlik : 0.0);
  o.debi = o.kutle / s.alasim.yogunluk / o.sure;
  o.kritikHiz = s.alasim.campbellKritikHiz();
  // The choke area that passes the flow at the critical speed, as a whole-millimetre diameter.
  o.cap = std::ceil(std::sqrt(4.0 * o.debi / (PI * o.kritikHiz)) * 1000.0 - 1e-9);
  const double r = 0.5 * o.cap * 0.001;
  // Rounding the diameter up lowers the speed: 1e-4 m³/s at a critical 0.5 m/s needs 15.96 mm,
  // becomes 16 mm and runs at 0.497 m/s.
  o.hiz = o.debi / (PI * r * r);
  o.gecerli = true;
  return o;
}

void dokumSicakligiAraligi(const Alasim& a, double& alt, double& ust) {
  const double TL = a.likidus;
  if (TL > 1400.0) {
    alt = 1550.0, ust = 1620.0;
  } else if (TL > 1000.0) {
    alt = 1300.0, ust = 1400.0;
  } else if (TL > 500.0 && TL < 700.0) {
    alt = 680.0, ust = 750.0;
  } else {
    alt = TL + 40.0, ust = TL + 150.0;
  }
}

// The feeder's usable share must cover the shrinkage of the section and of the feeder itself. With
// V = 100, eta = 0.14 and beta = 0.05, Vf must reach 5 / 0.09 ≈ 55.6.
bool beslemeHacmiYeterli(double V, double Vf, double eta, double beta) {
  return Vf * eta >= beta * (V + Vf) - 1e-9;
}

double besleyiciModulu(double D, double H) {
  if (!(D > 0.0) || !(H > 0.0)) return 0.0;
  const double c = PI * (D / 2) * (D / 2);
  // The side and one end count as cooling area; the other end is left out. Ø40 × 60 gives 75398 /
  // 8796 ≈ 8.57.
  const double A = PI * D * H + c;
  return A > 0.0 ? c * H / A : 0.0;
}

double silindirHacmi(double D, double H) { return PI * (D / 2) * (D / 2) * H; }

BesleyiciOnerisi besleyiciOner(const ModulAnalizi& m, const Vec3<double>& konum, double carpan, double oran) {
  BesleyiciOnerisi o;
  o.konum = konum;
  if (!m.gecerli || !(m.modul > 0.0)) return o;
  const double r = oran > 0.0 ? oran : 1.5;
  o.gerekliModul = carpan * m.modul;
  // With H = r·D, besleyiciModulu reduces to D·r / (4r + 1), solved here for D, so the two must
  // change together. A required modulus of 6 at r = 1.5 gives D = 28 and H = 42.
  o.cap = o.gerekliModul * (4 * r + 1) / r;
  o.boy = r * o.cap;
  o.modul = besleyiciModulu(o.cap, o.boy);
  o.hacim = silindirHacmi(o.cap, o.boy);
  o.yeterli = o.modul >= o.gerekliModul - 1e-6;
  o.modulYeterli = o.yeterli;
  o.kesitModulu = m.modul;
  o.kesitHacmi = m.hacim;
  o.beslemeMesafesi = 4.5 * m.kalinlik;
  o.mesafeVar = o.beslemeMesafesi > 0.0;
  o.var = true;
  return o;
}

void dikEksenler(const Vec3<double>& yon, Vec3<double>& u, Vec3<double>& v) {
  const Vec3<double> n = birim(yon);
  // A helper axis nearly parallel to n would make the cross product collapse, so x takes over
  // within about 26° of z. The resulting u, v, n are right-handed, which the winding in the mesh
  // builders relies on.
  const Vec3<double> yardimci = std::fabs(n.z) < 0.9 ? Vec3<double>{0, 0, 1} : Vec3<double>{1, 0, 0};
  u = birim(capraz(n, yardimci));
  v = birim(capraz(n, u));
}

void ucgenEkle(geometri::UcgenAgi& ag, const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c,
               const Vec3<float>& renk) {
  const Vec3<double> n = birim(capraz(b - a, c - a));
  // Taken before the vertices are pushed, so the indices point at the three new ones. Triangles
  // share no vertices, so each keeps its own flat normal.
  const uint32_t k = uint32_t(ag.kosesler.size());
  for (const Vec3<double>* p : {&a, &b, &c}) {
    geometri::AgKosesi v;
    v.konum = {float(p->x), float(p->y), float(p->z)};
    v.normal = {float(n.x), float(n.y), float(n.z)};
    v.renk = renk;
    v.yuz = 1;
    ag.kosesler.push_back(v);
    ag.sinir.genislet(v.konum);
  }
  ag.indeksler.insert(ag.indeksler.end(), {k, k + 1, k + 2});
  ag.yuzSayisi = 1;
}

void silindirEkle(geometri::UcgenAgi& ag, const Vec3<double>& taban, const Vec3<double>& eksen, double R,
                  double L, const Vec3<float>& renk, bool kapakli) {
  const Vec3<double> n = birim(eksen);
  Vec3<double> u, v;
  dikEksenler(n, u, v);
  const Vec3<double> ust = taban + n * L;
  for (int i = 0; i < 16; ++i) {
    // The seam reuses angle 0, so the last side closes on the first one exactly.
    const double a0 = 2 * PI * i / 16, a1 = 2 * PI * ((i + 1) % 16) / 16;
    const Vec3<double> o0 = (u * std::cos(a0) + v * std::sin(a0)) * R;
    const Vec3<double> o1 = (u * std::cos(a1) + v * std::sin(a1)) * R;
    const Vec3<double> b0 = taban + o0, b1 = taban + o1, t0 = ust + o0, t1 = ust + o1;
    // Wound so that the normals point outwards; the two caps below run in opposite senses for the
    // same reason.
    ucgenEkle(ag, b0, b1, t1, renk);
    ucgenEkle(ag, b0, t1, t0, renk);
    if (kapakli) {
      ucgenEkle(ag, taban, b1, b0, renk);
      ucgenEkle(ag, ust, t0, t1, renk);
    }
  }
}

geometri::UcgenAgi girisHunisiAgi(const Vec3<float>& konum, const Vec3<float>& yon, float cap, float boy,
                                  const Vec3<float>& renk) {
  geometri::UcgenAgi ag;
  Vec3<double> n = d3(yon);
  n = n.x * n.x + n.y * n.y + n.z * n.z <= 1e-12 ? Vec3<double>{0, 0, -1} : birim(n);
  const Vec3<double> p = d3(konum);
  // The cone's tip sits on konum and its base lies boy upstream, so it points along the flow.
  const Vec3<double> r = p - n * double(boy);
  Vec3<double> u, v;
  dikEksenler(n, u, v);
  const double R = 0.5 * cap;
  for (int i = 0; i < 12; ++i) {
    const double a0 = 2 * PI * i / 12, a1 = 2 * PI * ((i + 1) % 12) / 12;
    const Vec3<double> b = r + (u * std::cos(a0) + v * std::sin(a0)) * R;
    const Vec3<double> e = r + (u * std::cos(a1) + v * std::sin(a1)) * R;
    ucgenEkle(ag, b, e, p, renk);
    ucgenEkle(ag, r, e, b, renk);
  }
  return ag;
}

geometri::UcgenAgi kureAgi(const Vec3<float>& merkez, float yaricap, const Vec3<float>& renk) {
  geometri::UcgenAgi ag;
  const Vec3<double> c = d3(merkez);
  auto p = [&](int i, int j) {
    // The poles are exact, so the patches around them share one point.
    if (i == 0 || i == 8) return c + Vec3<double>{0, 0, i == 0 ? 1.0 : -1.0} * double(yaricap);
    const double t = PI * i / 8, f = 2 * PI * (j % 12) / 12;
    return c +
           Vec3<double>{std::sin(t) * std::cos(f), std::sin(t) * std::sin(f), std::cos(t)} * double(yaricap);
  };
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 12; ++j) {
      // The pole rows degenerate to one triangle per patch; their zero-area twin is left out.
      if (i != 7) ucgenEkle(ag, p(i, j), p(i + 1, j), p(i + 1, j + 1), renk);
      if (i != 0) ucgenEkle(ag, p(i, j), p(i + 1, j + 1), p(i, j + 1), renk);
    }
  return ag;
}

geometri::UcgenAgi silindirAgi(const Vec3<float>& taban, const Vec3<float>& eksen, float cap, float boy,
                               const Vec3<float>& renk) {
  geometri::UcgenAgi ag;
  silindirEkle(ag, d3(taban), d3(eksen), 0.5 * cap, boy, renk, true);
  return ag;
}

geometri::UcgenAgi yollukAgi(const std::vector<Vec3<float>>& noktalar, float yaricap,
                             const Vec3<float>& renk) {
  geometri::UcgenAgi ag;
  for (size_t i = 0; i + 1 < noktalar.size(); ++i) {
    const Vec3<double> a = d3(noktalar[i]), b = d3(noktalar[i + 1]);
    const double L = uzunluk(b - a);
    // Nearly coincident points give no dependable direction, so the segment is dropped. The others
    // are closed cylinders of their own that simply overlap at the bends.
    if (L < 1e-4) continue;
    silindirEkle(ag, a, b - a, yaricap, L, renk, true);
  }
  return ag;
}

Vec3<float> ustYuzeyNoktasi(const VoxelKafes& kafes, const Vec3<float>& yercekimi) {
  if (!kafes.gecerli()) return {};
  Vec3<double> yukari = d3(yercekimi) * -1.0;
  yukari = uzunluk(yukari) > 1e-9 ? birim(yukari) : Vec3<double>{0, 0, 1};
  const Vec3<double> orta = kafes.koken + Vec3<double>{double(kafes.nx), double(kafes.ny), double(kafes.nz)} *
                                              (0.5 * kafes.hucreBoyu);
  double enIyiH = -1e300, enIyiD = 1e300;
  Vec3<double> enIyi{};
  bool bulundu = false;
  for (uint32_t k = 0; k < kafes.nz; ++k)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i) {
        if (!kafes.iceriMi(kafes.indeks(i, j, k))) continue;
        const Vec3<double> c = kafes.hucreMerkezi(i, j, k);
        const double h = c.x * yukari.x + c.y * yukari.y + c.z * yukari.z;
        const Vec3<double> yan = (c - orta) - yukari * ((c - orta).x * yukari.x + (c - orta).y * yukari.y +
                                                        (c - orta).z * yukari.z);
        const double d = uzunluk(yan);
        // The highest cell wins, and among cells level within 1e-9 the one closest to the
        // lattice's central axis. At height 9.5 a cell 1 mm off the axis replaces one 3 mm off; a
        // cell at 8.5 replaces neither.
        if (h > enIyiH + 1e-9 || (h > enIyiH - 1e-9 && d < enIyiD)) {
          enIyiH = h, enIyiD = d, enIyi = c, bulundu = true;
        }
      }
  if (!bulundu) return {};
  // Half a cell up from the centre reaches the cell's top face when gravity runs along a lattice
  // axis: 9.5 becomes 10 with 1 mm cells.
  const Vec3<double> p = enIyi + yukari * (0.5 * kafes.hucreBoyu);
  return {float(p.x), float(p.y), float(p.z)};
}

}  // namespace zerka::dokum
