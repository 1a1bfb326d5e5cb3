/*
 * Builds the assembly as a tree of labels in an in-memory XCAF document and writes that document
 * out once it is complete. The shape tool and the colour tool work on the same document, so a
 * label made by one can be named or coloured through the other. Control runs from the inside out:
 * a part is shaped, registered and coloured, then placed in its sub-assembly, and the filled
 * sub-assembly is placed in the root. The assemblies are refreshed after the last placement and
 * before the transfer.
 */
#pragma once
// Writes a STEP assembly for import tests and the cache benchmark: a root "Montaj" holding
// `altSayisi` sub-assemblies "Alt Montaj N", each holding `parcaSayisi` coloured parts (drilled
// blocks with rounded edges, chamfered cylinders and spheres by turn) named "Parça N.M", each part
// a shape of its own.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Tool.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>
#include <string>

namespace zerka::geometri::test {

// The colour of part m (from 0): one of four.
inline Quantity_Color montajRengi(int m) {
  // Colours repeat after four parts and shapes after three, so a pairing comes back after twelve.
  // The index must not be negative, since the remainder would then point before the table.
  static const double renkler[4][3] = {{0.9, 0.1, 0.1}, {0.1, 0.7, 0.2}, {0.15, 0.3, 0.95}, {0.95, 0.8, 0.1}};
  const double* r = renkler[m % 4];
  return Quantity_Color(r[0], r[1], r[2], Quantity_TOC_RGB);
}

inline bool montajYaz(const std::string& yol, int altSayisi, int parcaSayisi) {
  Handle(TDocStd_Document) belge = new TDocStd_Document("MDTV-XCAF");
  Handle(XCAFDoc_ShapeTool) st = XCAFDoc_DocumentTool::ShapeTool(belge->Main());
  Handle(XCAFDoc_ColorTool) ct = XCAFDoc_DocumentTool::ColorTool(belge->Main());
  // The `true` makes the string decode as UTF-8, without which the "ç" of the part names would be
  // broken up.
  auto ad = [](const TDF_Label& l, const std::string& metin) {
    TDataStd_Name::Set(l, TCollection_ExtendedString(metin.c_str(), true));
  };
  auto yer = [](double x, double y, double z) {
    gp_Trsf t;
    t.SetTranslation(gp_Vec(x, y, z));
    return TopLoc_Location(t);
  };
  // Starts as an empty shape and becomes an assembly when the first component is added.
  const TDF_Label kok = st->NewShape();
  ad(kok, "Montaj");
  for (int a = 0; a < altSayisi; ++a) {
    const TDF_Label alt = st->NewShape();
    ad(alt, "Alt Montaj " + std::to_string(a + 1));
    for (int m = 0; m < parcaSayisi; ++m) {
      // Seven sizes from 8.0 to 11.0, counted on across sub-assemblies: with 10 parts each, a = 1
      // and m = 4 give 14 % 7 = 0, so 8.0 again.
      const double s = 8.0 + 0.5 * ((a * parcaSayisi + m) % 7);
      TopoDS_Shape sekil;
      switch (m % 3) {
        case 0: {
          const TopoDS_Shape blok = BRepPrimAPI_MakeBox(s, s, s * 0.6).Shape();
          BRepFilletAPI_MakeFillet yuvarlat(blok);
          for (TopExp_Explorer e(blok, TopAbs_EDGE); e.More(); e.Next())
            yuvarlat.Add(s * 0.08, TopoDS::Edge(e.Current()));
          // The drill starts 1 below the block and ends at s - 1, above the top at 0.6 s (7
          // against 4.8 for s = 8), so it goes right through without ending on a face.
          const TopoDS_Shape delik =
              BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(s / 2, s / 2, -1), gp::DZ()), s / 4, s).Shape();
          sekil = BRepAlgoAPI_Cut(yuvarlat.Shape(), delik).Shape();
          break;
        }
        case 1: {
          const TopoDS_Shape silindir = BRepPrimAPI_MakeCylinder(s / 2, s).Shape();
          BRepFilletAPI_MakeChamfer pah(silindir);
          for (TopExp_Explorer e(silindir, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& k = TopoDS::Edge(e.Current());
            if (!BRep_Tool::Degenerated(k)) pah.Add(s * 0.05, k);
          }
          sekil = pah.Shape();
          break;
        }
        default:
          sekil = BRepPrimAPI_MakeSphere(s / 2).Shape();
          break;
      }
      // `false` keeps the shape as one part; the cut returns a compound, which could otherwise be
      // split into an assembly.
      const TDF_Label parca = st->AddShape(sekil, false);
      const std::string parcaAdi = "Parça " + std::to_string(a + 1) + "." + std::to_string(m + 1);
      ad(parca, parcaAdi);
      ct->SetColor(parca, montajRengi(m), XCAFDoc_ColorSurf);
      // The placed copy has a label of its own and needs the name too. Steps of 20 keep parts of
      // at most 11 apart.
      ad(st->AddComponent(alt, parca, yer(20.0 * m, 0.0, 0.0)), parcaAdi);
    }
    ad(st->AddComponent(kok, alt, yer(0.0, 20.0 * a, 0.0)), "Alt Montaj " + std::to_string(a + 1));
  }
  // Adding components does not rebuild the assemblies' own shapes, so this must come before the
  // transfer.
  st->UpdateAssemblies();
  STEPCAFControl_Writer yazici;
  yazici.SetColorMode(true);
  yazici.SetNameMode(true);
  // A failed transfer stops here and no file is written.
  return yazici.Transfer(belge, STEPControl_AsIs) && yazici.Write(yol.c_str()) == IFSelect_RetDone;
}

}  // namespace zerka::geometri::test
