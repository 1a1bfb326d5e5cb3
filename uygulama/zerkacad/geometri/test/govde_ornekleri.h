#pragma once
// Bodies made in the tests: box, cylinder, a box with all edges filleted and a hole through it,
// and single planar faces carrying a hand-made triangulation.
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Plane.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <cmath>
#include <gp_Pln.hxx>
#include <vector>

#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/islemler.h"

namespace zerka::geometri::test {

// Sizes of the filleted box with a hole.
constexpr double kA = 40.0, kB = 30.0, kC = 20.0, kR = 3.0, kDelik = 5.0;

inline BrepGovde filetoluDelikliKutu() {
  BrepGovde kutu = kutuOlustur(kA, kB, kC);
  BRepFilletAPI_MakeFillet filet(kutu.sekil());
  for (TopExp_Explorer ex(kutu.sekil(), TopAbs_EDGE); ex.More(); ex.Next())
    filet.Add(kR, TopoDS::Edge(ex.Current()));
  filet.Build();
  return cikar(govdeOlustur(filet.Shape()), silindirOlustur(kDelik, 2 * kC));
}

// Exact volume and area of filetoluDelikliKutu: the rounded box is the inner box grown by a
// ball of radius kR, less the through hole.
inline double filetoluDelikliHacim() {
  const double a = kA - 2 * kR, b = kB - 2 * kR, c = kC - 2 * kR;
  const double yuvarlak = a * b * c + 2 * kR * (a * b + b * c + a * c) + M_PI * kR * kR * (a + b + c) +
                          4.0 / 3.0 * M_PI * kR * kR * kR;
  return yuvarlak - M_PI * kDelik * kDelik * kC;
}

inline double filetoluDelikliAlan() {
  const double a = kA - 2 * kR, b = kB - 2 * kR, c = kC - 2 * kR;
  const double yuvarlak = 2 * (a * b + b * c + a * c) + 2 * M_PI * kR * (a + b + c) + 4 * M_PI * kR * kR;
  return yuvarlak - 2 * M_PI * kDelik * kDelik + 2 * M_PI * kDelik * kC;
}

// A planar face (z = 0) without boundary wires carrying `tri`: the mesher leaves it as it is.
inline TopoDS_Face ucgenliYuz(const Handle(Poly_Triangulation) & tri) {
  BRep_Builder bb;
  TopoDS_Face f;
  bb.MakeFace(f, new Geom_Plane(gp_Pln()), 1e-7);
  bb.UpdateFace(f, tri);
  return f;
}

// One triangle over the nodes (0, 0, 0), (1, 0, 0), (0, 1, 0).
inline Handle(Poly_Triangulation) birimUcgenleme() {
  Handle(Poly_Triangulation) tri = new Poly_Triangulation(3, 1, Standard_False);
  tri->SetNode(1, gp_Pnt(0, 0, 0));
  tri->SetNode(2, gp_Pnt(1, 0, 0));
  tri->SetNode(3, gp_Pnt(0, 1, 0));
  tri->SetTriangle(1, Poly_Triangle(1, 2, 3));
  return tri;
}

// n nodes along the x axis, one triangle (1, 2, 3).
inline Handle(Poly_Triangulation) dugumluUcgenleme(int n) {
  Handle(Poly_Triangulation) tri = new Poly_Triangulation(n, 1, Standard_False);
  for (int i = 1; i <= n; ++i) tri->SetNode(i, gp_Pnt(i, (i % 2) * 1.0, 0.0));
  tri->SetTriangle(1, Poly_Triangle(1, 2, 3));
  return tri;
}

}  // namespace zerka::geometri::test
