#pragma once
// Bodies and a headless scene for the analysis tests: a box with one drafted side, a box with an
// overhang, spherical shells, boxes with holes, a filleted box, and parts of known walls (a block
// with a hole near its faces, a ribbed plate, a plate with a tube boss).
#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <memory>
#include <tuple>

#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/kenar_profili.h"
#include "zerka/geometri/ozellik_islemleri.h"

namespace zerka::analiz::test {

// A 20 x 10 x 10 block on z = 0 whose +x side leans back by `derece` from the vertical.
inline geometri::BrepGovde egikKutu(double derece) {
  const double e = 10.0 * std::tan(derece * M_PI / 180.0);
  const geometri::Profil profil{{{0, 0, 0}, {20, 0, 0}, {20 - e, 0, 10}, {0, 0, 10}}};
  return geometri::prizmaOlustur(profil, {0, 1, 0}, 10.0, false);
}

// A 10 x 10 x 10 base with a 20 x 20 x 4 plate on top: the plate's underside hangs over.
inline geometri::BrepGovde cikintiliKutu() {
  geometri::BrepGovde taban = geometri::kutuOlustur(10, 10, 10);
  geometri::BrepGovde plaka = geometri::kutuOlustur(20, 20, 4);
  DonusumBilesen yukari;
  yukari.konum = {0, 0, 7};
  return geometri::birlestir(taban, geometri::donustur(plaka, yukari));
}

// A hollow sphere: outer radius r, wall t.
inline geometri::BrepGovde kureKabuk(double r, double t) {
  return geometri::cikar(geometri::kureOlustur(r), geometri::kureOlustur(r - t));
}

// A 40 x 30 x 20 box centred on the origin with a vertical hole of radius 5.
inline geometri::BrepGovde delikliKutu() {
  return geometri::cikar(geometri::kutuOlustur(40, 30, 20), geometri::silindirOlustur(5, 40));
}

inline geometri::BrepGovde filetoluKutu(double r) {
  geometri::BrepGovde kutu = geometri::kutuOlustur(20, 20, 20);
  BRepFilletAPI_MakeFillet filet(kutu.sekil());
  for (TopExp_Explorer ex(kutu.sekil(), TopAbs_EDGE); ex.More(); ex.Next())
    filet.Add(r, TopoDS::Edge(ex.Current()));
  filet.Build();
  return geometri::govdeOlustur(filet.Shape());
}

// A 10 x 8 x 4 block on x 0..10, y 0..8, z 0..4, built with the kernel directly: a Ø1 through hole
// on (3, 4) whose top rim is rounded R0.6 (a torus of tube radius 0.6 around the hole), and the
// vertical edge at (10, 8) rounded R0.6 (a quarter cylinder of radius 0.6).
inline geometri::BrepGovde delikliFiletoluBlok() {
  const TopoDS_Shape blok = BRepPrimAPI_MakeBox(10.0, 8.0, 4.0).Shape();
  const TopoDS_Shape delik =
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(3, 4, -1), gp_Dir(0, 0, 1)), 0.5, 6.0).Shape();
  const TopoDS_Shape delikli = BRepAlgoAPI_Cut(blok, delik).Shape();
  BRepFilletAPI_MakeFillet filet(delikli);
  for (TopExp_Explorer ex(delikli, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
    const BRepAdaptor_Curve c(e);
    const gp_Pnt m = c.Value(0.5 * (c.FirstParameter() + c.LastParameter()));
    const bool agizCemberi = c.GetType() == GeomAbs_Circle && std::fabs(m.Z() - 4.0) < 1e-6;
    const bool dikKose =
        c.GetType() == GeomAbs_Line && std::fabs(m.X() - 10.0) < 1e-6 && std::fabs(m.Y() - 8.0) < 1e-6;
    if (agizCemberi || dikKose) filet.Add(0.6, e);
  }
  filet.Build();
  return geometri::govdeOlustur(filet.Shape());
}

// A 5 x 2 x 2 block on x 0..5, y 0..2, z 0..2 with a through hole of radius r along Y on
// (2.5, 1): walls of 1 - r above and below it.
inline geometri::BrepGovde yDelikliBlok(double r) {
  const TopoDS_Shape blok = BRepPrimAPI_MakeBox(5.0, 2.0, 2.0).Shape();
  const TopoDS_Shape delik =
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2.5, -1, 1), gp_Dir(0, 1, 0)), r, 4.0).Shape();
  return geometri::govdeOlustur(BRepAlgoAPI_Cut(blok, delik).Shape());
}

// A 20 x 20 x 3 base on z 0..3 with a rib 1 thick (x 9.5..10.5), 20 long and 8 tall on top.
inline geometri::BrepGovde nervurluPlaka() {
  const TopoDS_Shape taban = BRepPrimAPI_MakeBox(20.0, 20.0, 3.0).Shape();
  const TopoDS_Shape nervur = BRepPrimAPI_MakeBox(gp_Pnt(9.5, 0, 3), 1.0, 20.0, 8.0).Shape();
  return geometri::govdeOlustur(BRepAlgoAPI_Fuse(taban, nervur).Shape());
}

// A 20 x 20 x 4 base on z 0..4 with a tube boss on (10, 10): outer radius 3, bore 2.2 (a 0.8
// wall), 6 tall; the bore stops 1 above the base's top.
inline geometri::BrepGovde burcluPlaka() {
  const TopoDS_Shape taban = BRepPrimAPI_MakeBox(20.0, 20.0, 4.0).Shape();
  const TopoDS_Shape burc =
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(10, 10, 4), gp_Dir(0, 0, 1)), 3.0, 6.0).Shape();
  const TopoDS_Shape delik =
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(10, 10, 5), gp_Dir(0, 0, 1)), 2.2, 6.0).Shape();
  return geometri::govdeOlustur(BRepAlgoAPI_Cut(BRepAlgoAPI_Fuse(taban, burc).Shape(), delik).Shape());
}

// A 13 x 2 x 3 block on x 0..13, y 0..2, z 0..3 with five through holes along Y on z 1.5, each
// made another way, so that their surfaces run differently: radius 0.5 on x 1.5 cut by a cylinder
// along +Y, 0.6 on x 3.5 by a cylinder along -Y, 0.7 on x 6 by a circle face extruded along +Y,
// 0.8 on x 8.5 and 0.9 on x 11 by circle outlines swept as a pocket is, turning one way and the
// other.
inline geometri::BrepGovde besDelikliBlok() {
  TopoDS_Shape blok = BRepPrimAPI_MakeBox(13.0, 2.0, 3.0).Shape();
  auto kes = [&](const TopoDS_Shape& arac) { blok = BRepAlgoAPI_Cut(blok, arac).Shape(); };
  kes(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1.5, -1, 1.5), gp_Dir(0, 1, 0)), 0.5, 4.0).Shape());
  kes(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(3.5, 3, 1.5), gp_Dir(0, -1, 0)), 0.6, 4.0).Shape());
  const gp_Circ cember(gp_Ax2(gp_Pnt(6, -1, 1.5), gp_Dir(0, -1, 0)), 0.7);
  const TopoDS_Face daire =
      BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(cember).Edge()).Wire()).Face();
  kes(BRepPrimAPI_MakePrism(daire, gp_Vec(0, 4, 0)).Shape());
  for (const auto& [x, r, eksen] : {std::tuple{8.5, 0.8, 1.0}, std::tuple{11.0, 0.9, -1.0}}) {
    geometri::ProfilKenari k;
    k.tur = geometri::ProfilKenari::Cember;
    k.merkez = {x, -1, 1.5};
    k.eksen = {0, eksen, 0};
    k.xYonu = {1, 0, 0};
    k.r1 = r;
    k.t0 = 0.0;
    k.t1 = 2.0 * M_PI;
    k.bas = k.son = {x + r, -1, 1.5};
    kes(geometri::egriPrizmaOlustur({{k}}, {0, 1, 0}, 4.0, false).sekil());
  }
  return geometri::govdeOlustur(blok);
}

// A part of known thinnest wall.
struct BilinenDuvar {
  const char* ad;
  geometri::BrepGovde (*govde)();
  double duvar;
};
inline const BilinenDuvar BILINEN_DUVARLAR[] = {
    {"plaka 10x10x3", [] { return geometri::kutuOlustur(10, 10, 3); }, 3.0},
    {"R0.6 delik, 0.4 duvar", [] { return yDelikliBlok(0.6); }, 0.4},
    {"1 mm nervur", nervurluPlaka, 1.0},
    {"0.8 duvarli burc", burcluPlaka, 0.8},
};

// A document's core and scene without a device, with its analysis system.
struct AnalizSahnesi {
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  AnalizSistemi sistem{cekirdek, sahne};

  VarlikId govdeEkle(geometri::BrepGovde g, double olcek = 1.0) {
    geometri::UcgenAgi ag = g.ucgenle({0.7f, 0.7f, 0.7f}, 0.002);
    geometri::KenarCizgileri k = g.kenarlariCikar(0.002);
    Dugum* d = sahne.ithalGovdeEkle({std::move(g), false, {}}, std::move(ag), std::move(k), {}, VARLIK_YOK);
    d->donusum.olcek = {olcek, olcek, olcek};
    return d->varlik;
  }
};

}  // namespace zerka::analiz::test
