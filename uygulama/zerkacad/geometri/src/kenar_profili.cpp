// Faces of exact planar profiles and the prisms and revolved solids swept from them.
#include "zerka/geometri/kenar_profili.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <string>

#include "hata_nedeni.h"
#include "occ_yardimci.h"
#include "zerka/geometri/gsd_geometri.h"

namespace zerka::geometri {

namespace {

constexpr double IKI_PI = 2.0 * kPi;
// Curve samples per edge for the turning direction of a loop.
constexpr int YON_ORNEGI = 24;
// Largest gap between two curve ends that one vertex still joins.
constexpr double EN_BUYUK_BOSLUK = 1e-3;

bool sonlu(const Vec3<double>& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct KurulanEgri {
  Handle(Geom_Curve) egri;
  double u0 = 0.0, u1 = 0.0;
};

// The kernel curve of a circle or ellipse edge with its parameter range; false with a reason for
// an edge that describes no curve.
bool egriKur(const ProfilKenari& k, KurulanEgri& c, std::string& neden) {
  double r1 = k.r1, r2 = k.r2, t0 = k.t0, t1 = k.t1;
  if (!sonlu(k.merkez) || !sonlu(k.eksen) || !sonlu(k.xYonu) || !std::isfinite(r1) || !std::isfinite(t0) ||
      !std::isfinite(t1)) {
    neden = "egri sayi olmayan deger tasiyor";
    return false;
  }
  const double nu = k.eksen.uzunluk();
  if (!(nu > 1e-12) || !(k.xYonu.capraz(k.eksen).uzunluk() > 1e-12 * nu * std::max(1.0, k.xYonu.uzunluk()))) {
    neden = "egri ekseni gecersiz";
    return false;
  }
  if (!(r1 > 1e-9) || (k.tur == ProfilKenari::Elips && !(r2 > 1e-9 && std::isfinite(r2)))) {
    neden = "egri yaricapi sifir";
    return false;
  }
  if (!(t1 > t0) || t1 - t0 > IKI_PI + 1e-9) {
    neden = "egri parametre araligi gecersiz";
    return false;
  }
  // A full turn closes exactly on its start.
  if (t1 - t0 > IKI_PI - 1e-9) t1 = t0 + IKI_PI;
  Vec3<double> x = k.xYonu;
  if (k.tur == ProfilKenari::Cember) {
    c.egri = new Geom_Circle(gp_Ax2(pnt(k.merkez), dir(k.eksen), dir(x)), r1);
  } else {
    // The kernel's ellipse has its major axis along X: a taller one turns its frame by a quarter.
    if (r2 > r1) {
      x = k.eksen.capraz(x);
      std::swap(r1, r2);
      t0 -= 0.5 * kPi;
      t1 -= 0.5 * kPi;
    }
    c.egri = new Geom_Ellipse(gp_Ax2(pnt(k.merkez), dir(k.eksen), dir(x)), r1, r2);
  }
  c.u0 = t0;
  c.u1 = t1;
  return true;
}

// Normal of a closed polyline by Newell's rule: it points to the side from which the polyline
// turns counter-clockwise.
Vec3<double> donmeNormali(const std::vector<Vec3<double>>& noktalar) {
  Vec3<double> n;
  if (noktalar.empty()) return n;
  const Vec3<double>& o = noktalar.front();
  for (size_t i = 0, j = noktalar.size() - 1; i < noktalar.size(); j = i++)
    n += (noktalar[j] - o).capraz(noktalar[i] - o);
  return n;
}

}  // namespace

// The wire of one loop (or, not closed, of one chain): every junction is one vertex shared by the
// two edges meeting there. A line runs between its junctions; a curve keeps its own ends, and
// where two curves meet with a gap the vertex tolerance covers it. `ornek` gets points along the
// loop in travel order for its turning direction.
TopoDS_Wire kenarTeli(const KenarDongusu& d, bool kapali, std::vector<Vec3<double>>& ornek, std::string& neden) {
  const size_t n = d.size();
  ornek.clear();
  if (n == 0) {
    neden = "bos dongu";
    return {};
  }
  std::vector<KurulanEgri> egriler(n);
  std::vector<gp_Pnt> bas(n), son(n);
  std::vector<char> egriMi(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const ProfilKenari& k = d[i];
    if (k.tur == ProfilKenari::Dogru) {
      if (!sonlu(k.bas) || !sonlu(k.son)) {
        neden = "cizgi sayi olmayan deger tasiyor";
        return {};
      }
      bas[i] = pnt(k.bas);
      son[i] = pnt(k.son);
      continue;
    }
    if (k.tur != ProfilKenari::Cember && k.tur != ProfilKenari::Elips) {
      neden = "bilinmeyen kenar turu";
      return {};
    }
    if (!egriKur(k, egriler[i], neden)) return {};
    egriMi[i] = 1;
    bas[i] = egriler[i].egri->Value(egriler[i].u0);
    son[i] = egriler[i].egri->Value(egriler[i].u1);
  }

  BRep_Builder B;
  // A chain's first and last vertices are its own ends.
  std::vector<TopoDS_Vertex> V(kapali ? n : n + 1);
  if (!kapali) B.MakeVertex(V[n], son[n - 1], Precision::Confusion());
  for (size_t j = 0; j < n; ++j) {
    if (!kapali && j == 0) {
      B.MakeVertex(V[0], bas[0], Precision::Confusion());
      continue;
    }
    const size_t once = (j + n - 1) % n;
    const gp_Pnt P = egriMi[j] ? bas[j] : egriMi[once] ? son[once] : bas[j];
    double tol = Precision::Confusion();
    if (egriMi[j] && egriMi[once]) {
      const double bosluk = son[once].Distance(bas[j]);
      if (bosluk > EN_BUYUK_BOSLUK) {
        neden = "egri uclari birlesmiyor";
        return {};
      }
      tol = std::max(tol, 1.001 * bosluk);
    }
    B.MakeVertex(V[j], P, tol);
  }

  BRepBuilderAPI_MakeWire tel;
  for (size_t i = 0; i < n; ++i) {
    const TopoDS_Vertex& v0 = V[i];
    const TopoDS_Vertex& v1 = V[(i + 1) % V.size()];
    TopoDS_Edge kenar;
    if (egriMi[i]) {
      BRepBuilderAPI_MakeEdge e(egriler[i].egri, v0, v1, egriler[i].u0, egriler[i].u1);
      if (!e.IsDone()) {
        neden = "egri kenari kurulamadi (" + std::to_string(static_cast<int>(e.Error())) + ")";
        return {};
      }
      kenar = e.Edge();
      for (int s = 0; s < YON_ORNEGI; ++s)
        ornek.push_back(
            vek(egriler[i].egri->Value(egriler[i].u0 + (egriler[i].u1 - egriler[i].u0) * s / YON_ORNEGI)));
    } else {
      if (BRep_Tool::Pnt(v0).Distance(BRep_Tool::Pnt(v1)) <= Precision::Confusion()) {
        neden = "uzunlugu olmayan cizgi";
        return {};
      }
      BRepBuilderAPI_MakeEdge e(v0, v1);
      if (!e.IsDone()) {
        neden = "cizgi kenari kurulamadi";
        return {};
      }
      kenar = e.Edge();
      ornek.push_back(vek(BRep_Tool::Pnt(v0)));
    }
    tel.Add(kenar);
    if (!tel.IsDone()) {
      neden = "kenarlar birlesmiyor";
      return {};
    }
  }
  return tel.Wire();
}

namespace {

TopoDS_Wire donguTeli(const KenarDongusu& d, std::vector<Vec3<double>>& ornek, std::string& neden) {
  return kenarTeli(d, true, ornek, neden);
}

// The face bounded by the first loop with every further loop as a hole. A hole must turn against
// the outer boundary, else the face would add its area instead of removing it.
TopoDS_Face profilYuzu(const KenarProfili& profil, std::string& neden) {
  std::vector<Vec3<double>> ornek;
  const TopoDS_Wire dis = donguTeli(profil.front(), ornek, neden);
  if (dis.IsNull()) return {};
  const Vec3<double> disNormali = donmeNormali(ornek);
  BRepBuilderAPI_MakeFace yuz(dis, true);
  if (!yuz.IsDone()) {
    neden = "dis sinir duzlemsel bir yuz vermiyor";
    return {};
  }
  for (size_t i = 1; i < profil.size(); ++i) {
    const TopoDS_Wire delik = donguTeli(profil[i], ornek, neden);
    if (delik.IsNull()) return {};
    yuz.Add(donmeNormali(ornek).nokta(disNormali) > 0.0 ? TopoDS::Wire(delik.Reversed()) : delik);
  }
  if (!yuz.IsDone()) {
    neden = "delikli yuz kurulamadi";
    return {};
  }
  TopoDS_Face f = yuz.Face();
  // Curves on the plane stored with the face, so that the sweep and exchange files find them.
  TopTools_ListOfShape kenarlar;
  for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) kenarlar.Append(ex.Current());
  BRepLib::BuildPCurveForEdgesOnPlane(kenarlar, f);
  return f;
}

}  // namespace

BrepGovde egriPrizmaOlustur(const KenarProfili& profil, Vec3<double> yon, double mesafe, bool simetrik) {
  if (profil.empty() || !(mesafe > 1e-9) || !std::isfinite(mesafe) || !(yon.uzunluk() >= 1e-12) ||
      !std::isfinite(yon.uzunluk()))
    return {};
  try {
    yon = yon / yon.uzunluk();
    std::string neden;
    TopoDS_Face yuz = profilYuzu(profil, neden);
    if (yuz.IsNull()) {
      gunlukUyari("Prizma: profil yuzu kurulamadi ({})", neden);
      return {};
    }
    return yuzPrizmasi(yuz, yon, mesafe, simetrik);
  } catch (...) {
    gunlukHata("Prizma hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde egriDondurmeOlustur(const KenarProfili& profil, Vec3<double> eksenNoktasi, Vec3<double> eksenYonu,
                              double aci) {
  if (profil.empty() || !(aci > 1e-6) || !(eksenYonu.uzunluk() >= 1e-12) ||
      !std::isfinite(eksenYonu.uzunluk()))
    return {};
  try {
    eksenYonu = eksenYonu / eksenYonu.uzunluk();
    aci = std::min(aci, 360.0);
    std::string neden;
    const TopoDS_Face yuz = profilYuzu(profil, neden);
    if (yuz.IsNull()) {
      gunlukUyari("Döndürme: profil yuzu kurulamadi ({})", neden);
      return {};
    }
    return yuzDondurmesi(yuz, eksenNoktasi, eksenYonu, aci);
  } catch (...) {
    gunlukHata("Döndürme hatasi: {}", yakalananHata());
    return {};
  }
}

}  // namespace zerka::geometri
