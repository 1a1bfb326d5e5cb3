// Edge and face queries in world space for a body under its node's whole transform. With an
// even scale lengths and areas scale by it; an uneven scale integrates the mapped curve or face
// on the body's own geometry, and round kinds are kept only where the image stays round.
#include <BRepAdaptor_Curve.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>

#include "hata_nedeni.h"
#include "occ_yardimci.h"
#include "zerka/cekirdek/donusum.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::geometri {

namespace {

// 5-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
constexpr double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                         0.2369268850561891};

// Calls f(t, weight) at the nodes of 5-point Gauss-Legendre on `aralik` even spans of [a, b]:
// the sum of weight * g(t) is the integral of g.
template <typename F>
void gaussDugumleri(double a, double b, int aralik, F&& f) {
  const double h = (b - a) / aralik;
  for (int i = 0; i < aralik; ++i) {
    const double orta = a + (i + 0.5) * h;
    for (int j = 0; j < 5; ++j) f(orta + 0.5 * h * x[j], 0.5 * h * w[j]);
  }
}

// x' = R (S x) + t, with its linear part A = R S and the normal map A^-T = R S^-1.
struct Afin {
  const DonusumBilesen& T;

  Vec3<double> nokta(const Vec3<double>& p) const { return T.noktaDonustur(p); }
  Vec3<double> vektor(const Vec3<double>& v) const {
    return T.donus.dondur(Vec3<double>{T.olcek.x * v.x, T.olcek.y * v.y, T.olcek.z * v.z});
  }
  Vec3<double> normal(const Vec3<double>& n) const {
    return T.donus.dondur(Vec3<double>{n.x / T.olcek.x, n.y / T.olcek.y, n.z / T.olcek.z}).birim();
  }
  bool kullanilir() const {
    const Vec3<double>& s = T.olcek;
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && s.x != 0.0 && s.y != 0.0 &&
           s.z != 0.0;
  }
  // An even scale (a similarity): |sx| = |sy| = |sz|.
  bool benzer() const {
    const double a = std::fabs(T.olcek.x), b = std::fabs(T.olcek.y), c = std::fabs(T.olcek.z);
    const double e = 1e-12 * std::max({a, b, c});
    return std::fabs(a - b) <= e && std::fabs(a - c) <= e;
  }
  double olcek() const { return std::fabs(T.olcek.x); }
};

bool yakinEsit(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

// Two unit vectors completing `eksen` to an orthonormal frame.
void dikCift(const Vec3<double>& eksen, Vec3<double>& u, Vec3<double>& v) {
  const Vec3<double> a = eksen.birim();
  u = (std::fabs(a.x) < 0.9 ? Vec3<double>{1.0, 0.0, 0.0} : Vec3<double>{0.0, 1.0, 0.0}).capraz(a).birim();
  v = a.capraz(u);
}

// Whether p and q (images of an orthonormal pair) are still orthogonal and of one length; the
// length is the radius factor.
bool yuvarlakKalir(const Vec3<double>& p, const Vec3<double>& q, double& carpan) {
  const double lp = p.uzunluk(), lq = q.uzunluk();
  if (!yakinEsit(lp, lq) || std::fabs(p.nokta(q)) > 1e-9 * lp * lq) return false;
  carpan = lp;
  return true;
}

// Length of the edge's curve under the linear part: 5-point Gauss-Legendre on 64 spans of the
// parameter, exact to rounding for the smooth curves of a body.
double egriUzunlugu(const TopoDS_Edge& kenar, const Afin& A) {
  const BRepAdaptor_Curve egri(kenar);
  double toplam = 0.0;
  gp_Pnt p;
  gp_Vec d;
  gaussDugumleri(egri.FirstParameter(), egri.LastParameter(), 64, [&](double t, double agirlik) {
    egri.D1(t, p, d);
    toplam += agirlik * A.vektor(vek(d)).uzunluk();
  });
  return toplam;
}

// Area and centre of a face mapped by the whole transform, integrated over the face's own
// parameter domain: the mapped area element is |(A Su) x (A Sv)| du dv. The domain integral goes
// round the boundary (Green): -sum over the boundary of du(t) times the integral in v from the
// domain's lower bound up to the boundary point.
void egriYuzOlc(const BrepGovde& govde, int numara, const Afin& A, YuzBilgisi& bilgi) {
  constexpr int kKenarAraligi = 48;
  constexpr int kIcAralik = 16;
  TopoDS_Shape f;
  if (!altSekilBul(govde.sekil(), TopAbs_FACE, numara, f)) throw Standard_Failure("yuz yok");
  const TopoDS_Face& yuz = TopoDS::Face(f);
  BRepGProp_Face yuzey;
  yuzey.Load(yuz);
  double u1 = 0.0, u2 = 0.0, v1 = 0.0, v2 = 0.0;
  yuzey.Bounds(u1, u2, v1, v2);

  // |(A Su) x (A Sv)| = |cof(A) (Su x Sv)| = |sx sy sz| |S^-1 N|.
  const Vec3<double>& s = A.T.olcek;
  const double det = std::fabs(s.x * s.y * s.z);
  gp_Pnt p;
  gp_Vec n;
  auto eleman = [&](double u, double v, double& a, Vec3<double>& m) {
    yuzey.Normal(u, v, p, n);
    a = det * Vec3<double>{n.X() / s.x, n.Y() / s.y, n.Z() / s.z}.uzunluk();
    m = A.nokta(vek(p)) * a;
  };
  // Integral in v from v1 to v at u of the mapped area element and its first moment.
  auto sutun = [&](double u, double v, double& a, Vec3<double>& m) {
    a = 0.0;
    m = {};
    gaussDugumleri(v1, v, kIcAralik, [&](double t, double agirlik) {
      double ea = 0.0;
      Vec3<double> em;
      eleman(u, t, ea, em);
      a += agirlik * ea;
      m = m + em * agirlik;
    });
  };
  double alan = 0.0;
  Vec3<double> moment{};
  // Adds weight times the column integral up to (u, v).
  auto ekle = [&](double u, double v, double agirlik) {
    double a = 0.0;
    Vec3<double> m;
    sutun(u, v, a, m);
    alan += agirlik * a;
    moment = moment + m * agirlik;
  };
  if (yuzey.NaturalRestriction()) {
    // The whole rectangle of the parameters: columns straight across u.
    gaussDugumleri(u1, u2, kKenarAraligi, [&](double u, double agirlik) { ekle(u, v2, agirlik); });
  } else {
    // Each boundary arc: minus du times the column integral up to its point.
    gp_Pnt2d q;
    gp_Vec2d dq;
    for (BRepGProp_Domain sinir(yuz); sinir.More(); sinir.Next()) {
      if (!yuzey.Load(sinir.Value())) continue;
      gaussDugumleri(yuzey.FirstParameter(), yuzey.LastParameter(), kKenarAraligi, [&](double t, double agirlik) {
        yuzey.D12d(t, q, dq);
        if (dq.X() != 0.0) ekle(q.X(), q.Y(), -agirlik * dq.X());  // an arc along v adds nothing
      });
    }
  }
  // Loops of a reversed face run the other way round: the sign goes, the moment with it.
  if (alan < 0.0) {
    alan = -alan;
    moment = -moment;
  }
  if (!(alan > 0.0)) throw Standard_Failure("yuz alani sifir");
  bilgi.alan = alan;
  bilgi.merkez = moment / alan;
}

}  // namespace

bool dunyaKenarBilgisi(const BrepGovde& govde, int numara, const DonusumBilesen& donusum, KenarBilgisi& bilgi) {
  const Afin A{donusum};
  KenarBilgisi yerel;
  if (!A.kullanilir() || !govde.kenarBilgisi(numara, yerel)) return false;
  return korumali("Kenar bilgi hatasi", false, [&] {
    bilgi.baslangic = A.nokta(yerel.baslangic);
    bilgi.bitis = A.nokta(yerel.bitis);
    bilgi.orta = A.nokta(yerel.orta);
    if (yerel.dogru) {
      const Vec3<double> y = A.vektor(yerel.yon);
      bilgi.dogru = true;
      bilgi.yon = y.birim();
      bilgi.uzunluk = yerel.uzunluk * y.uzunluk();
      return true;
    }
    if (A.benzer()) {
      bilgi.uzunluk = yerel.uzunluk * A.olcek();
    } else {
      TopoDS_Shape e;
      if (!altSekilBul(govde.sekil(), TopAbs_EDGE, numara, e)) return false;
      bilgi.uzunluk = egriUzunlugu(TopoDS::Edge(e), A);
    }
    if (yerel.cember) {
      Vec3<double> u, v;
      dikCift(yerel.eksen, u, v);
      double carpan = 0.0;
      if (yuvarlakKalir(A.vektor(u), A.vektor(v), carpan)) {
        bilgi.cember = true;
        bilgi.yaricap = yerel.yaricap * carpan;
        bilgi.merkez = A.nokta(yerel.merkez);
        bilgi.eksen = A.normal(yerel.eksen);
      }
    }
    return true;
  });
}

bool dunyaYuzBilgisi(const BrepGovde& govde, int numara, const DonusumBilesen& donusum, YuzBilgisi& bilgi) {
  const Afin A{donusum};
  YuzBilgisi yerel;
  if (!A.kullanilir() || !govde.yuzBilgisi(numara, yerel)) return false;
  return korumali("Yuz bilgi hatasi", false, [&] {
    const Vec3<double>& s = donusum.olcek;
    if (A.benzer()) {
      bilgi.alan = yerel.alan * A.olcek() * A.olcek();
      bilgi.merkez = A.nokta(yerel.merkez);
    } else if (yerel.duzlem) {
      // A plane's area scales by |cof(A) n| = |sx sy sz| |S^-1 n|; its centroid maps along.
      const Vec3<double> n = yerel.normal;
      const Vec3<double> sn{n.x / s.x, n.y / s.y, n.z / s.z};
      bilgi.alan = yerel.alan * std::fabs(s.x * s.y * s.z) * sn.uzunluk();
      bilgi.merkez = A.nokta(yerel.merkez);
    } else {
      egriYuzOlc(govde, numara, A, bilgi);
    }
    if (yerel.duzlem) {
      bilgi.duzlem = true;
      bilgi.normal = A.normal(yerel.normal);
    } else if (yerel.silindir) {
      // The image is a cylinder about A a; it stays round where the images of a perpendicular
      // pair, projected across the new axis, stay orthogonal and of one length.
      const Vec3<double> w = A.vektor(yerel.eksen).birim();
      Vec3<double> u, v;
      dikCift(yerel.eksen, u, v);
      Vec3<double> p = A.vektor(u), q = A.vektor(v);
      p = p - w * p.nokta(w);
      q = q - w * q.nokta(w);
      double carpan = 0.0;
      if (yuvarlakKalir(p, q, carpan)) {
        bilgi.silindir = true;
        bilgi.yaricap = yerel.yaricap * carpan;
        bilgi.eksen = w;
        bilgi.eksenMerkezi = A.nokta(yerel.eksenMerkezi);
      }
    } else if (yerel.kure && A.benzer()) {
      bilgi.kure = true;
      bilgi.yaricap = yerel.yaricap * A.olcek();
      bilgi.eksenMerkezi = A.nokta(yerel.eksenMerkezi);
    }
    return true;
  });
}

}  // namespace zerka::geometri
