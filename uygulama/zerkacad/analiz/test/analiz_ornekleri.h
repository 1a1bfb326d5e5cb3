#pragma once
// Bodies and a headless scene for the analysis tests: a box with one drafted side, a box with an
// overhang, spherical shells, a box with a through hole and a filleted box.
#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <gp_Ax2.hxx>
#include <memory>

#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/geometri/islemler.h"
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
