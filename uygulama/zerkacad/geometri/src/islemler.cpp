// Primitives, booleans with face-colour transfer, and transforms.
#include "zerka/geometri/islemler.h"
#include "hata_nedeni.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeShape.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <cmath>
#include <gp_Quaternion.hxx>
#include <gp_Trsf.hxx>

#include "zerka/cekirdek/donusum.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka::geometri {

namespace {

// Moves a freshly built solid by a translation; the move becomes the shape's location.
BrepGovde otele(const TopoDS_Shape& sekil, double x, double y, double z) {
  gp_Trsf T;
  T.SetTranslation(gp_Vec(x, y, z));
  return govdeOlustur(BRepBuilderAPI_Transform(sekil, T, Standard_False).Shape());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Primitives

BrepGovde kutuOlustur(double dx, double dy, double dz) {
  try {
    // The kernel puts the box corner at the origin; the move centres it, so 10 x 20 x 30 spans
    // -5..5, -10..10 and -15..15. Sizes the kernel rejects end as an empty body, with no log line.
    return otele(BRepPrimAPI_MakeBox(dx, dy, dz).Shape(), -dx / 2, -dy / 2, -dz / 2);
  } catch (...) {
    return BrepGovde();
  }
}

BrepGovde silindirOlustur(double r, double h) {
  try {
    // The cylinder is built up from z = 0; with h = 10 the move makes it span -5..5.
    return otele(BRepPrimAPI_MakeCylinder(r, h).Shape(), 0.0, 0.0, -h / 2);
  } catch (...) {
    return BrepGovde();
  }
}

BrepGovde kureOlustur(double r) {
  try {
    // The kernel's sphere is already centred on the origin, so it needs no move.
    return govdeOlustur(BRepPrimAPI_MakeSphere(r).Shape());
  } catch (...) {
    return BrepGovde();
  }
}

BrepGovde koniOlustur(double r, double h) {
  try {
    // The zero second radius makes a pointed tip. After the move the base lies at -h/2 and the tip
    // at +h/2, so the origin is halfway up the height, not at the centre of mass.
    return otele(BRepPrimAPI_MakeCone(r, 0.0, h).Shape(), 0.0, 0.0, -h / 2);
  } catch (...) {
    return BrepGovde();
  }
}

// ---------------------------------------------------------------------------------------------
// Face-colour transfer through a builder's history

void BrepGovde::renkleriAktar(BRepBuilderAPI_MakeShape& algoritma, BrepGovde& sonuc) const {
  if (!yuzRenkleriVar() || !sonuc.gecerli()) return;
  const TopoDS_Shape& hedef = sonuc.sekil();

  // Colours are stored in the order TopExp_Explorer visits faces. yuzler[k] pairs with harita
  // index k + 1, which holds as long as no face is visited twice, since the map keeps one entry
  // for it.
  std::vector<TopoDS_Shape> yuzler;
  TopTools_IndexedMapOfShape harita;
  for (TopExp_Explorer ex(hedef, TopAbs_FACE); ex.More(); ex.Next()) {
    yuzler.push_back(ex.Current());
    harita.Add(ex.Current());
  }
  const int n = static_cast<int>(yuzler.size());
  if (n == 0) return;

  std::vector<Vec3<float>> renk(static_cast<size_t>(n), Vec3<float>(0.0f, 0.0f, 0.0f));
  // A separate flag is needed because black, the starting value, is also a valid colour.
  std::vector<char> atandi(static_cast<size_t>(n), 0);
  // Colours already on the result (the first operand's transfer) are kept as the start.
  const std::vector<Vec3<float>>& onceki = sonuc.yuzRenkleri();
  for (size_t k = 0; k < std::min(static_cast<size_t>(n), onceki.size()); ++k) {
    renk[k] = onceki[k];
    atandi[k] = 1;
  }

  auto ata = [&](const TopoDS_Shape& s, const Vec3<float>& c) {
    if (s.IsNull() || s.ShapeType() != TopAbs_FACE) return;
    // The lookup ignores orientation, so a tool face that a cut leaves reversed is still found. A
    // face absent from the result gives 0 and is dropped.
    const int idx = harita.FindIndex(s);
    if (idx < 1 || idx > n) return;
    renk[idx - 1] = c;
    atandi[idx - 1] = 1;
  };

  const std::vector<Vec3<float>>& kaynak = icerik->yuzRenkleri;
  size_t i = 0;
  for (TopExp_Explorer ex(icerik->sekil, TopAbs_FACE); ex.More() && i < kaynak.size(); ex.Next(), ++i) {
    const TopoDS_Shape& F = ex.Current();
    const Vec3<float> c = kaynak[i];
    // A face the operation left alone appears in the result as itself. One that was replaced is
    // tried too, but is not in harita, so only its pieces below take the colour.
    if (!algoritma.IsDeleted(F)) ata(F, c);
    // A face split into several pieces passes its colour to each of them.
    for (const TopoDS_Shape& S : algoritma.Modified(F)) ata(S, c);
  }

  int ilkAtanan = -1;
  for (int k = 0; k < n; ++k)
    if (atandi[k]) {
      ilkAtanan = k;
      break;
    }
  // With nothing coloured the result keeps no colour list, instead of turning wholly black.
  if (ilkAtanan < 0) return;

  // Faces made only by an uncoloured operand take a neighbouring coloured face's colour; the
  // neighbours considered are those coloured by the transfer above, not by this fill.
  TopTools_IndexedDataMapOfShapeListOfShape kenarYuz;
  TopExp::MapShapesAndAncestors(hedef, TopAbs_EDGE, TopAbs_FACE, kenarYuz);
  const std::vector<char> kaynakAtandi = atandi;
  for (int k = 0; k < n; ++k) {
    if (kaynakAtandi[k]) continue;
    bool bulundu = false;
    for (TopExp_Explorer ex(yuzler[k], TopAbs_EDGE); ex.More() && !bulundu; ex.Next()) {
      const int e = kenarYuz.FindIndex(ex.Current());
      if (e == 0) continue;
      // The list includes face k itself, which is passed over because its own flag is still 0.
      for (const TopoDS_Shape& komsu : kenarYuz.FindFromIndex(e)) {
        const int f = harita.FindIndex(komsu);
        if (f >= 1 && f <= n && kaynakAtandi[f - 1]) {
          renk[k] = renk[f - 1];
          bulundu = true;
          break;
        }
      }
    }
    // Only faces sharing an edge are searched; one with no coloured neighbour there takes the
    // colour of the first coloured face.
    if (!bulundu) renk[k] = renk[ilkAtanan];
  }
  sonuc.yuzRenkleriAyarla(std::move(renk));
}

// ---------------------------------------------------------------------------------------------
// Booleans

template <class Algoritma>
BrepGovde booleanIslemi(const BrepGovde& a, const BrepGovde& b, const char* ad) {
  if (!a.gecerli() || !b.gecerli()) return BrepGovde();
  try {
    // This constructor runs the operation at once, so the status can be read without a Build call.
    Algoritma algoritma(a.sekil(), b.sekil(), Message_ProgressRange());
    if (!algoritma.IsDone()) {
      gunlukUyari("Boolean {} basarisiz", ad);
      return BrepGovde();
    }
    BrepGovde sonuc = govdeOlustur(algoritma.Shape());
    a.renkleriAktar(algoritma, sonuc);
    // The order matters: where both operands colour the same face, b wins. If a has already left a
    // full list, each face counts as coloured, so this pass only overwrites the faces that come
    // from b and fills none.
    b.renkleriAktar(algoritma, sonuc);
    return sonuc;
  } catch (...) {
    gunlukHata("Boolean {} hatasi: {}", ad, yakalananHata());
    return BrepGovde();
  }
}

// The template body lives in this source file, so these instantiations are what other sources can
// link to; a further operation used from outside needs its own line here.
template BrepGovde booleanIslemi<BRepAlgoAPI_Fuse>(const BrepGovde&, const BrepGovde&, const char*);
template BrepGovde booleanIslemi<BRepAlgoAPI_Cut>(const BrepGovde&, const BrepGovde&, const char*);
template BrepGovde booleanIslemi<BRepAlgoAPI_Common>(const BrepGovde&, const BrepGovde&, const char*);

BrepGovde birlestir(const BrepGovde& a, const BrepGovde& b) {
  return booleanIslemi<BRepAlgoAPI_Fuse>(a, b, "birlesim");
}

BrepGovde cikar(const BrepGovde& a, const BrepGovde& b) {
  return booleanIslemi<BRepAlgoAPI_Cut>(a, b, "cikarma");
}

BrepGovde kesistir(const BrepGovde& a, const BrepGovde& b) {
  return booleanIslemi<BRepAlgoAPI_Common>(a, b, "kesisim");
}

// ---------------------------------------------------------------------------------------------
// Transform

BrepGovde donustur(const BrepGovde& govde, const DonusumBilesen& donusum) {
  if (!govde.gecerli()) return BrepGovde();
  try {
    gp_Trsf T;
    const Quat<double>& q = donusum.donus;
    T.SetRotation(gp_Quaternion(q.x, q.y, q.z, q.w));
    // Must follow SetRotation, which resets the translation.
    T.SetTranslationPart(gp_Vec(donusum.konum.x, donusum.konum.y, donusum.konum.z));
    // Sets the one factor gp_Trsf holds and leaves the translation unscaled: with factor 2, no
    // rotation and konum (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
    if (std::abs(donusum.olcek.x - 1.0) > 1e-12) T.SetScaleFactor(donusum.olcek.x);
    // Here the geometry is copied, unlike in otele, so the result does not share it with govde.
    BrepGovde sonuc = govdeOlustur(BRepBuilderAPI_Transform(govde.sekil(), T, Standard_True).Shape());
    // A transform keeps the faces and their order, so the list fits the result unchanged.
    if (govde.yuzRenkleriVar()) sonuc.yuzRenkleriAyarla(govde.yuzRenkleri());
    return sonuc;
  } catch (...) {
    return BrepGovde();
  }
}

}  // namespace zerka::geometri
