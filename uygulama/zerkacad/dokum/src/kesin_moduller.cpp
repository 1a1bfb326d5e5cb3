/*
 * Builds exact bodies for feeders and runners and derives casting moduli, contact messages and
 * change signatures. kesinModulHesapla adds each active element to a growing union, cutting away
 * metal already counted and taking shared faces out of the cooling surfaces. modulleriGuncelle
 * keeps a simulation's results current: it compares a signature, tries the exact path, falls back
 * to modulleriHesapla on the lattice, then finds the feeder sections on the lattice that
 * kesitKafesi caches.
 */
#include "zerka/dokum/kesin_moduller.h"

#include <fmt/format.h>

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gp_Ax2.hxx>
#include <memory>
#include <numbers>

#include "zerka/dokum/besleme_kesiti.h"
#include "zerka/dokum/kafes_kur.h"
#include "zerka/dokum/sonuc_alanlari.h"
#include "zerka/geometri/degisim.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/ozellik_islemleri.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::dokum {

namespace {

Vec3<double> yukariYon(const Vec3<float>& g) {
  const Vec3<double> u{-double(g.x), -double(g.y), -double(g.z)};
  const double l = u.uzunluk();
  return l > 1e-12 ? u / l : Vec3<double>{0, 0, 1};
}

double yollukYaricapi(const DokumYolluk& y) {
  return std::sqrt(std::max(y.kesitAlani, 0.0) / std::numbers::pi);
}

geometri::BrepGovde silindir(const Vec3<double>& taban, const Vec3<double>& eksen, double r, double boy) {
  try {
    const gp_Ax2 ax(gp_Pnt(taban.x, taban.y, taban.z), gp_Dir(eksen.x, eksen.y, eksen.z));
    return geometri::govdeOlustur(BRepPrimAPI_MakeCylinder(ax, r, boy).Shape());
  } catch (const Standard_Failure&) {
    return geometri::BrepGovde();
  }
}

geometri::BrepGovde kure(const Vec3<double>& c, double r) {
  try {
    // Its poles and seam turned off the axis planes: a seam lying in a face of the part (a runner
    // along the part's edge) leaves the booleans with a doubled or a lost sphere.
    const gp_Ax2 ax(gp_Pnt(c.x, c.y, c.z), gp_Dir(0.3, 0.5, 0.81), gp_Dir(0.86, -0.5, -0.0));
    return geometri::govdeOlustur(BRepPrimAPI_MakeSphere(ax, r).Shape());
  } catch (const Standard_Failure&) {
    return geometri::BrepGovde();
  }
}

// a ∪ b, where either may be empty.
geometri::BrepGovde birlesim(const geometri::BrepGovde& a, const geometri::BrepGovde& b) {
  if (!a.gecerli()) return b.gecerli() ? geometri::derinKopya(b) : geometri::BrepGovde();
  if (!b.gecerli()) return geometri::derinKopya(a);
  return geometri::birlestir(a, b);
}

double hacimi(const geometri::BrepGovde& g) { return g.gecerli() ? std::max(g.hacim(), 0.0) : 0.0; }
double alani(const geometri::BrepGovde& g) { return g.gecerli() ? std::max(g.alan(), 0.0) : 0.0; }

// The area two solids share, from the areas of each and of their union: what the union loses.
double ortakAlan(double a, double b, double birlesimAlani) {
  // Two unit cubes sharing a face have 6 + 6 and a union of 10; half the loss of 2 is the face of
  // 1. This holds for solids that touch without overlapping, so overlap must be cut away first.
  return std::max(0.5 * (a + b - birlesimAlani), 0.0);
}

// Volume over cooling surface, which for a wide plate is half its thickness: 1000 over 200 gives a
// modulus of 5 and a thickness of 10. The negated tests turn away NaN as well as zero.
ModulAnalizi modulYap(double V, double A) {
  ModulAnalizi m;
  if (!(V > 0.0) || !(A > 0.0)) return m;
  m.hacim = V;
  m.alan = A;
  m.modul = V / A;
  m.kalinlik = 2.0 * m.modul;
  m.gecerli = true;
  return m;
}

// A 64-bit FNV-1a over the bytes of plain values.
struct Imza {
  uint64_t h = 1469598103934665603ull;
  template <typename T>
  void ekle(const T& v) {
    // Raw bytes are hashed, so the type must be trivially copyable and free of padding, or equal
    // values could give different signatures.
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    for (unsigned char c : b) h = (h ^ c) * 1099511628211ull;
  }
};

}  // namespace

geometri::BrepGovde besleyiciGovdesi(const DokumBesleyici& b, const Vec3<float>& yercekimi, double batma) {
  if (!(b.cap > 0.0) || !(b.yukseklik > 0.0)) return {};
  const Vec3<double> up = yukariYon(yercekimi);
  const Vec3<double> taban{b.konum.x, b.konum.y, b.konum.z};
  const double e = std::max(batma, 0.0);
  // The base moves down by the sink depth and the height grows by as much, so the top stays put: a
  // height of 100 sunk by 5 becomes 105 long.
  return silindir(taban - up * e, up, 0.5 * b.cap, b.yukseklik + e);
}

// Gap along gravity from the feeder's base to the material under it: 0 for a base in the part, -1
// when nothing lies below within `enFazla`. With a limit of 3, a gap of 2 returns 2 and a gap of 5
// returns -1.
double besleyiciTabanBoslugu(const geometri::BrepGovde& parca, const DokumBesleyici& b,
                             const Vec3<float>& yercekimi, double enFazla) {
  if (!parca.gecerli()) return -1.0;
  const Vec3<double> asagi = yukariYon(yercekimi) * -1.0;
  const Vec3<double> taban{b.konum.x, b.konum.y, b.konum.z};
  // Where the axis enters the material going down: a base inside the part has entered it behind.
  const std::vector<double> girisler = geometri::cizgiGirisleri(parca, taban, asagi);
  if (!girisler.empty() && geometri::govdeIcindeMi(parca, taban)) return 0.0;
  // Entries behind the base are skipped, with 1e-6 of slack so that a base on the surface has a
  // gap of 0. The first one left decides, so the list has to run in ascending order.
  for (double w : girisler)
    if (w >= -1e-6) return w <= enFazla ? std::max(w, 0.0) : -1.0;
  return -1.0;
}

// Moves the point along the gravity line to the nearest entry into the part, ahead or behind,
// since the distances are signed. It comes back unchanged when the line misses the part.
Vec3<float> yuzeyeOturt(const geometri::BrepGovde& parca, const Vec3<float>& p, const Vec3<float>& yercekimi) {
  if (!parca.gecerli()) return p;
  const Vec3<double> asagi = yukariYon(yercekimi) * -1.0;
  const Vec3<double> q{p.x, p.y, p.z};
  double enYakin = 0.0;
  bool var = false;
  for (double w : geometri::cizgiGirisleri(parca, q, asagi))
    if (!var || std::fabs(w) < std::fabs(enYakin)) enYakin = w, var = true;
  if (!var) return p;
  const Vec3<double> r = q + asagi * enYakin;
  return {float(r.x), float(r.y), float(r.z)};
}

// A sphere at each route point closes the ends and fills the bends between the cylinders. Fewer
// than two points or no section give an empty body.
geometri::BrepGovde yollukGovdesi(const DokumYolluk& y) {
  const double r = yollukYaricapi(y);
  if (y.noktalar.size() < 2 || !(r > 0.0)) return {};
  geometri::BrepGovde g;
  for (size_t i = 0; i < y.noktalar.size(); ++i) {
    const Vec3<double> a{y.noktalar[i].x, y.noktalar[i].y, y.noktalar[i].z};
    g = birlesim(g, kure(a, r));
    if (i + 1 == y.noktalar.size()) break;
    const Vec3<double> b{y.noktalar[i + 1].x, y.noktalar[i + 1].y, y.noktalar[i + 1].z};
    const double L = (b - a).uzunluk();
    // Coinciding points give no direction to divide out; the sphere already covers them.
    if (L < 1e-4) continue;
    g = birlesim(g, silindir(a, (b - a) / L, r, L));
  }
  return g;
}

// Moduli of the part, the feeders and the runners. The result stays invalid when the part has no
// volume or area, or when the contacts leave it no cooling surface.
KesinModuller kesinModulHesapla(const geometri::BrepGovde& parca, const DokumKurulum& kurulum, double batma) {
  KesinModuller k;
  const double Vp = hacimi(parca), Ap = alani(parca);
  if (!(Vp > 0.0) || !(Ap > 0.0)) return k;
  // The casting grows element by element; each element keeps only the metal beyond it.
  struct Oge {
    GatingParcasi p;
    geometri::BrepGovde kendi;  // its metal beyond the casting before it
    double A = 0.0;             // its own surface
  };
  std::vector<Oge> ogeler;
  geometri::BrepGovde dokum = geometri::derinKopya(parca);
  double parcaTemasi = 0.0;
  // Which elements are joined into one body, by their place in `ogeler`.
  std::vector<size_t> ebeveyn;
  // Root of an element's group, halving the path on the way. Joins hang the larger root under the
  // smaller, so the root is the group's earliest element.
  auto kok = [&](size_t i) {
    while (ebeveyn[i] != i) i = ebeveyn[i] = ebeveyn[ebeveyn[i]];
    return i;
  };
  auto ekle = [&](geometri::BrepGovde g, uint8_t tur, uint32_t sira) {
    if (!g.gecerli()) return;
    // Entered before the element itself, so that index ogeler.size() already has a root in the
    // loop below.
    ebeveyn.push_back(ogeler.size());
    Oge o;
    o.p.tur = tur;
    o.p.sira = sira;
    const double Vg = hacimi(g);
    // Metal in an overlap belongs to whatever came first; what is left only touches the casting,
    // which ortakAlan needs.
    o.kendi = geometri::cikar(g, dokum);
    o.p.hacim = hacimi(o.kendi);
    o.A = alani(o.kendi);
    // Touching: some of its metal lies in the casting already, or it shares a face with it.
    const double Ad = alani(dokum);
    const geometri::BrepGovde yeni = birlesim(dokum, o.kendi);
    o.p.temas = ortakAlan(Ad, o.A, alani(yeni));
    o.p.degiyor = Vg - o.p.hacim > 1e-9 * std::max(Vg, 1.0) || o.p.temas > 1e-6;
    // What it shares with the part, and with each element before it.
    const double Cp =
        o.A > 0.0 ? std::min(ortakAlan(Ap, o.A, alani(birlesim(parca, o.kendi))), o.p.temas) : 0.0;
    parcaTemasi += Cp;
    // Contact not taken by the part goes to earlier elements, each share capped by what is left.
    // With a contact of 40, 30 of it on the part and 10 on a feeder, those two lose 30 and 10 and
    // the new element loses 40.
    double kalan = o.p.temas - Cp;
    for (size_t j = 0; j < ogeler.size(); ++j) {
      Oge& onceki = ogeler[j];
      if (kalan <= 1e-9 || !onceki.kendi.gecerli() || !o.kendi.gecerli()) break;
      const double C = std::min(ortakAlan(onceki.A, o.A, alani(birlesim(onceki.kendi, o.kendi))), kalan);
      onceki.p.alan -= C;
      kalan -= C;
      // Feeders that share a face are one body of metal: each reads that body's figures.
      if (C > 1e-6 && tur == 1 && onceki.p.tur == 1) {
        const size_t a = kok(j), b = kok(ogeler.size());
        if (a != b) ebeveyn[std::max(a, b)] = std::min(a, b);
      }
    }
    o.p.alan += o.A - o.p.temas;
    // After a failed union the casting stays as it was, and the next element is cut against that.
    if (yeni.gecerli()) dokum = geometri::derinKopya(yeni);
    ogeler.push_back(std::move(o));
  };
  // A feeder is the cylinder typed, from its base; a base a little above the part stands on it
  // through a neck down to its surface.
  for (uint32_t i = 0; i < kurulum.besleyiciler.size(); ++i)
    if (const DokumBesleyici& b = kurulum.besleyiciler[i]; b.aktif)
      ekle(besleyiciGovdesi(b, kurulum.yercekimiYonu,
                            std::max(besleyiciTabanBoslugu(parca, b, kurulum.yercekimiYonu, batma), 0.0)),
           1, i);
  // Runners come after the feeders, so metal common to both is counted in the feeder.
  for (uint32_t i = 0; i < kurulum.yolluklar.size(); ++i)
    if (kurulum.yolluklar[i].aktif) ekle(yollukGovdesi(kurulum.yolluklar[i]), 2, i);

  k.parca = modulYap(Vp, Ap - parcaTemasi);
  double V[3] = {0, 0, 0}, A[3] = {0, 0, 0};
  for (const Oge& o : ogeler) {
    V[o.p.tur] += o.p.hacim;
    A[o.p.tur] += std::max(o.p.alan, 0.0);
    k.parcalar.push_back(o.p);
  }
  k.besleyiciler.resize(kurulum.besleyiciler.size());
  for (size_t i = 0; i < ogeler.size(); ++i) {
    if (ogeler[i].p.tur != 1) continue;
    double Vg = 0.0, Ag = 0.0;
    // Joined feeders report the same figures: volumes 100 and 200 with areas 50 and 100 give both
    // 300 / 150 = 2.
    for (size_t j = 0; j < ogeler.size(); ++j)
      if (kok(j) == kok(i)) Vg += ogeler[j].p.hacim, Ag += std::max(ogeler[j].p.alan, 0.0);
    k.besleyiciler[ogeler[i].p.sira] = modulYap(Vg, Ag);
  }
  k.besleyici = modulYap(V[1], A[1]);
  k.yolluk = modulYap(V[2], A[2]);
  k.dokumHacmi = hacimi(dokum);
  k.gecerli = k.parca.gecerli;
  return k;
}

// Returns the message for the first feeder, or else the first inlet, that stands apart from the
// casting; otherwise an empty string. A runner out of reach gets no message of its own.
std::string kurulumTemasHatasi(const geometri::BrepGovde& parca, const DokumKurulum& kurulum,
                               double tolerans) {
  if (!parca.gecerli()) return {};
  // The casting grows from the part by every feeder or runner within reach of it.
  struct Oge {
    geometri::BrepGovde govde;
    bool besleyici;
    uint32_t sira;
    bool bagli = false;
    double mesafe = -1.0;
  };
  std::vector<Oge> ogeler;
  for (uint32_t i = 0; i < kurulum.besleyiciler.size(); ++i)
    if (kurulum.besleyiciler[i].aktif)
      ogeler.push_back({besleyiciGovdesi(kurulum.besleyiciler[i], kurulum.yercekimiYonu, 0.0), true, i});
  for (uint32_t i = 0; i < kurulum.yolluklar.size(); ++i)
    if (kurulum.yolluklar[i].aktif) ogeler.push_back({yollukGovdesi(kurulum.yolluklar[i]), false, i});
  // Holds pointers into `ogeler`, which must not grow from here on.
  std::vector<const geometri::BrepGovde*> dokum{&parca};
  // Repeated until a pass joins nothing, because a feeder may touch only a runner later in the
  // list: the runner joins in the first pass and the feeder in the second.
  for (bool degisti = true; degisti;) {
    degisti = false;
    for (Oge& o : ogeler) {
      if (o.bagli || !o.govde.gecerli()) continue;
      for (const geometri::BrepGovde* g : dokum) {
        const double d = geometri::govdeMesafesi(o.govde, *g);
        if (d >= 0.0 && (o.mesafe < 0.0 || d < o.mesafe)) o.mesafe = d;
      }
      if (o.mesafe >= 0.0 && o.mesafe <= tolerans) {
        o.bagli = degisti = true;
        dokum.push_back(&o.govde);
      }
    }
  }
  for (const Oge& o : ogeler)
    if (o.besleyici && o.govde.gecerli() && !o.bagli)
      return fmt::format(
          "Besleyici {} döküme değmiyor: tabanı dökümden {:.1f} mm uzakta — parçanın yüzeyine koyun",
          o.sira + 1, o.mesafe);
  for (uint32_t i = 0; i < kurulum.girisler.size(); ++i) {
    const DokumGiris& g = kurulum.girisler[i];
    if (!g.aktif) continue;
    geometri::BrepGovde nokta;
    try {
      nokta =
          geometri::govdeOlustur(BRepBuilderAPI_MakeVertex(gp_Pnt(g.konum.x, g.konum.y, g.konum.z)).Shape());
    } catch (const Standard_Failure&) {
      continue;
    }
    // Measured against joined bodies only, so an inlet on a loose runner can be reported. It stays
    // -1 when no distance was found, and then no message is given.
    double enAz = -1.0;
    for (const geometri::BrepGovde* d : dokum) {
      const double m = geometri::govdeMesafesi(nokta, *d);
      if (m >= 0.0 && (enAz < 0.0 || m < enAz)) enAz = m;
    }
    if (enAz > tolerans)
      return fmt::format(
          "Giriş {} döküme değmiyor: dökümden {:.1f} mm uzakta (başka bir gövdede ya da boşlukta) — dökümün "
          "yüzeyine koyun",
          i + 1, enAz);
  }
  return {};
}

// Sink depth for feeders: 0.6 of a cell, but at least 0.5. Cells of 2 give 1.2; cells of 0.5 or an
// invalid lattice give 0.5.
double gatingBatmasi(const VoxelKafes& kafes) {
  return std::max(kafes.gecerli() ? 0.6 * kafes.hucreBoyu : 0.0, 0.5);
}

// The feeders and runners of a set-up, the part of its signature the moduli depend on.
static void besleyiciVeYolluklar(Imza& m, const DokumKurulum& k) {
  for (const DokumBesleyici& b : k.besleyiciler) {
    m.ekle(b.konum);
    m.ekle(b.cap);
    m.ekle(b.yukseklik);
    m.ekle(b.aktif);
  }
  m.ekle(uint64_t(0xB5));
  for (const DokumYolluk& y : k.yolluklar) {
    for (const Vec3<float>& p : y.noktalar) m.ekle(p);
    m.ekle(y.kesitAlani);
    m.ekle(y.aktif);
    m.ekle(uint64_t(y.noktalar.size()));
  }
}

// Signature of gravity, feeders and runners, without the inlets. Setting the lowest bit keeps it
// non-zero.
uint64_t gatingImzasi(const DokumKurulum& k) {
  Imza m;
  m.ekle(k.yercekimiYonu);
  besleyiciVeYolluklar(m, k);
  return m.h | 1;
}

// Includes the inlets and leaves the lowest bit alone, so it can't be compared with gatingImzasi.
uint64_t kurulumImzasi(const DokumKurulum& k) {
  Imza m;
  m.ekle(k.yercekimiYonu);
  for (const DokumGiris& g : k.girisler) {
    m.ekle(g.konum);
    m.ekle(g.aktif);
  }
  m.ekle(uint64_t(0xA7));
  besleyiciVeYolluklar(m, k);
  return m.h;
}

// Lattice of the body with an empty set-up, rebuilt only when the shape's address changes. A
// failed build is remembered too, and gives the simulation's own lattice until the body changes.
// The reference points into `s` and ends with the next rebuild.
const VoxelKafes& kesitKafesi(DokumSimulasyonu& s, const geometri::BrepGovde* govde) {
  if (!govde || !govde->gecerli()) return s.kafes;
  const void* sekil = govde->sekil().TShape().get();
  if (s.kesitGovdesi != sekil) {
    s.kesitGovdesi = sekil;
    auto k = std::make_shared<VoxelKafes>();
    Kalip kalip = s.kalip;
    if (kafesHazirla(*k, kalip, 0, KESIT_COZUNURLUGU, DokumKurulum{}, *govde, nullptr))
      s.kesitKafesi = std::move(k);
    else
      s.kesitKafesi.reset();
  }
  return s.kesitKafesi ? *s.kesitKafesi : s.kafes;
}

// Recomputes moduli, volume and feeder sections when gravity, a feeder or runner, the lattice's
// size or position, or the body has changed; otherwise returns at once.
void modulleriGuncelle(DokumSimulasyonu& s, const geometri::BrepGovde* govde) {
  Imza m;
  const DokumKurulum& k = s.kurulum;
  m.ekle(k.yercekimiYonu);
  besleyiciVeYolluklar(m, k);
  const VoxelKafes& kf = s.kafes;
  m.ekle(kf.nx);
  m.ekle(kf.ny);
  m.ekle(kf.nz);
  m.ekle(kf.hucreBoyu);
  m.ekle(kf.koken);
  const bool kesin = govde && govde->gecerli();
  // The body's shape: an edit makes a new one.
  m.ekle(kesin ? static_cast<const void*>(govde->sekil().TShape().get()) : nullptr);
  const uint64_t imza = m.h | 1;
  if (s.modulImzasi == imza) return;
  // Stored before the work, so a failing exact path isn't tried again on each call with the same
  // input.
  s.modulImzasi = imza;
  s.modul = ModulAnalizi{};
  s.besleyiciModulu = ModulAnalizi{};
  s.yollukModulu = ModulAnalizi{};
  s.dokumHacmi = 0.0;
  // Below zero while there is no exact volume; the branch below sets it together with the
  // signature it belongs to.
  s.kesinDokumHacmi = -1.0;
  s.besleyiciKesitleri.clear();
  s.besleyiciGovdeleri.clear();
  bool tamam = false;
  if (kesin) {
    const KesinModuller km = kesinModulHesapla(*govde, k, gatingBatmasi(kf));
    if (km.gecerli) {
      s.modul = km.parca;
      s.besleyiciModulu = km.besleyici;
      s.yollukModulu = km.yolluk;
      s.dokumHacmi = km.dokumHacmi;
      s.kesinDokumHacmi = km.dokumHacmi;
      s.kesinHacimImzasi = gatingImzasi(k);
      s.besleyiciGovdeleri = km.besleyiciler;
      tamam = true;
    }
  }
  if (!tamam) modulleriHesapla(s);
  if (!kf.gecerli() || k.besleyiciler.empty()) return;
  const UcgenCorbasi yuzey = kesin ? parcaYuzeyi(*govde) : UcgenCorbasi{};
  s.besleyiciKesitleri = besleyiciKesitleriBul(kesitKafesi(s, kesin ? govde : nullptr), k,
                                               yuzey.koseler.empty() ? nullptr : &yuzey);
}

}  // namespace zerka::dokum
