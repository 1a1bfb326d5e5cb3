#pragma once
// Shape-design elements as bodies: points, lines, circles and arcs, splines, extruded and
// revolved surfaces. Degenerate input gives an empty body without a log line; kernel failures
// are logged and give an empty body. Angles are in degrees.
#include <TopoDS_Wire.hxx>
#include <string>
#include <vector>

#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/kenar_profili.h"

namespace zerka::geometri {

BrepGovde noktaOlustur(const Vec3<double>& p);
BrepGovde cizgiOlustur(const Vec3<double>& a, const Vec3<double>& b);
BrepGovde yonluCizgiOlustur(const Vec3<double>& p, const Vec3<double>& yon, double uzunluk);
// A full closed circle from 359.999 degrees on, otherwise the arc from the frame's x direction.
BrepGovde cemberOlustur(const Vec3<double>& merkez, const Vec3<double>& normal, double yaricap, double aci);
BrepGovde ucNoktaCember(const Vec3<double>& p1, const Vec3<double>& p2, const Vec3<double>& p3);
BrepGovde splineOlustur(const std::vector<Vec3<double>>& noktalar);
BrepGovde yuzeyExtrude(const std::vector<Vec3<double>>& profil, bool kapali, const Vec3<double>& yon,
                       double mesafe);
BrepGovde yuzeyRevolve(const std::vector<Vec3<double>>& profil, bool kapali, const Vec3<double>& eksenNoktasi,
                       const Vec3<double>& eksenYonu, double aci);

// One polyline of a surface's profile and, where known, the drawn edges it was cut from (in
// travel order, the last ending on the first's start when closed): these are swept then, so that
// an arc gives a cylinder or torus rather than flat or conical strips.
struct YuzeyProfili {
  std::vector<Vec3<double>> noktalar;
  bool kapali = false;
  KenarDongusu kenarlar;
};
// Every polyline swept alike, the surfaces together in one body; empty when any of them cannot be
// swept (a surface never leaves out part of its profile). Each face keeps its boundary the way
// its own side faces, so that it is drawn and measured as the surface it is.
BrepGovde yuzeyExtrude(const std::vector<YuzeyProfili>& profiller, const Vec3<double>& yon, double mesafe);
BrepGovde yuzeyRevolve(const std::vector<YuzeyProfili>& profiller, const Vec3<double>& eksenNoktasi,
                       const Vec3<double>& eksenYonu, double aci);

// Profile polyline as a wire, closed only when asked and with more than 2 points; null when it
// cannot be built.
TopoDS_Wire poliTel(const std::vector<Vec3<double>>& noktalar, bool kapali);
// The drawn edges as one wire, closed or open, each junction one shared vertex; null with the
// reason when they do not join. `ornek` gets points along it in travel order.
TopoDS_Wire kenarTeli(const KenarDongusu& kenarlar, bool kapali, std::vector<Vec3<double>>& ornek,
                      std::string& neden);

}  // namespace zerka::geometri
