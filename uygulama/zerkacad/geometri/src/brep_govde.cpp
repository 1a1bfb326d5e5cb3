// B-rep body, its tessellation into render meshes, edge polylines and vertex points.
#include "zerka/geometri/brep_govde.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <Standard_OutOfRange.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <algorithm>
#include <cmath>

#include "hata_nedeni.h"
#include "sinirli_ag.h"
#include "zerka/cekirdek/dogrula.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka::geometri {

// ---------------------------------------------------------------------------------------------
// Body

BrepGovde::BrepGovde() = default;
BrepGovde::BrepGovde(BrepGovde&& diger) noexcept = default;
BrepGovde& BrepGovde::operator=(BrepGovde&& diger) noexcept = default;
BrepGovde::~BrepGovde() = default;

// False for a default-made or moved-from body, whose icerik is null, and also for a body that
// holds a null shape.
bool BrepGovde::gecerli() const { return icerik && !icerik->sekil.IsNull(); }

// Needs a body with contents. The reference points into icerik, so it must not outlive the body or
// a move out of it.
const TopoDS_Shape& BrepGovde::sekil() const {
  ZERKA_ASSERT(icerik, "bos govdenin sekli istendi");
  return icerik->sekil;
}

// The explorer visits a shared sub-shape once for each parent that leads to it: a plain box gives
// 24 edges, not 12. kenarlariCikar numbers its edges by the same walk.
int32_t BrepGovde::altSekilSayisi(TopAbs_ShapeEnum tur) const {
  if (!gecerli()) return 0;
  int32_t n = 0;
  for (TopExp_Explorer ex(icerik->sekil, tur); ex.More(); ex.Next()) ++n;
  return n;
}

// Colours go by face order in the explorer's walk: element 0 belongs to the face that ucgenle
// numbers 1. The length is not compared with the face count; a body without contents drops the
// list.
void BrepGovde::yuzRenkleriAyarla(std::vector<Vec3<float>> renkler) {
  if (icerik) icerik->yuzRenkleri = std::move(renkler);
}

bool BrepGovde::yuzRenkleriVar() const { return icerik && !icerik->yuzRenkleri.empty(); }

const std::vector<Vec3<float>>& BrepGovde::yuzRenkleri() const {
  static const std::vector<Vec3<float>> bos;
  // The static empty list gives callers a valid reference even when the body has no contents.
  return icerik ? icerik->yuzRenkleri : bos;
}

BrepGovde govdeOlustur(const TopoDS_Shape& sekil) {
  // A corner that is not a finite point (a NaN or infinite size or placement) makes no body:
  // the kernel's measures and meshers can run without end on such a shape.
  try {
    for (TopExp_Explorer ex(sekil, TopAbs_VERTEX); ex.More(); ex.Next()) {
      // Pnt applies the vertex's placement, so a non-finite placement shows up here as well as a
      // non-finite point.
      const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(ex.Current()));
      if (!std::isfinite(p.X()) || !std::isfinite(p.Y()) || !std::isfinite(p.Z())) {
        gunlukHata("Govde reddedildi: sonlu olmayan koordinat");
        return {};
      }
    }
  } catch (...) {
    gunlukHata("Govde reddedildi: {}", yakalananHata());
    return {};
  }
  BrepGovde g;
  g.icerik = std::make_unique<BrepGovde::Icerik>();
  // Copying a TopoDS_Shape shares the underlying geometry. A null shape has no corners to test and
  // gets this far, but gecerli() is then false for the result.
  g.icerik->sekil = sekil;
  return g;
}

// ---------------------------------------------------------------------------------------------
// Quality

namespace {

// Process-wide setting, starting at preset 2. Changes affect later tessellations and edge
// extractions, not the meshes already returned.
UcgenlemeKalitesi g_kalite = ucgenlemeOnAyarlari[2].kalite;

// Bounding-box diagonal; 1 for an empty box, NaN for a box without finite bounds.
double kosegenHesapla(const TopoDS_Shape& sekil) {
  Bnd_Box kutu;
  BRepBndLib::Add(sekil, kutu, Standard_True);
  return kutu.IsVoid() ? 1.0 : std::sqrt(kutu.SquareExtent());
}

// Absolute deflection: a fraction of the diagonal, never below 0.0001.
double sapmaHesapla(double kosegen, double oran) {
  // A ratio of zero or less selects the current quality's ratio. A diagonal of 200 with ratio
  // 0.004 gives 0.8; a diagonal of 0.01 gives 0.00004, which is raised to 0.0001.
  const double f = oran > 0.0 ? oran : g_kalite.dogrusalOran;
  return std::max(kosegen * f, 0.0001);
}

Vec3<float> noktaFloat(const gp_Pnt& p) {
  return Vec3<float>(static_cast<float>(p.X()), static_cast<float>(p.Y()), static_cast<float>(p.Z()));
}

// Interpolates between logarithms, so equal steps of t multiply by equal factors: halfway between
// 0.01 and 0.0001 lies 0.001. Both a and b must be above zero.
double aradeger(double a, double b, double t) {
  return std::exp(std::log(a) + (std::log(b) - std::log(a)) * t);
}

}  // namespace

size_t ucgenButcesi(double kosegen, double sapma) {
  // The budget grows with the square of diagonal over deflection: a ratio of 250 gives 1,000,000
  // triangles, 100 is raised to 200,000 and 1000 is cut to 8,000,000. Clamping before the cast
  // keeps a huge quotient within size_t.
  const double oran = kosegen / std::max(sapma, 1e-12);
  return static_cast<size_t>(std::clamp(16.0 * oran * oran, 2e5, 8e6));
}

UcgenlemeKalitesi& ucgenlemeAyari() { return g_kalite; }

void ucgenlemeOnAyarUygula(uint8_t indeks) {
  // An index of 4 or more leaves the current quality as it is.
  if (indeks < 4) g_kalite = ucgenlemeOnAyarlari[indeks].kalite;
}

uint8_t ucgenlemeOnAyarIndeksi() {
  for (uint8_t i = 0; i < 4; ++i) {
    const double p = ucgenlemeOnAyarlari[i].kalite.dogrusalOran;
    // Only the linear ratio is compared, within 0.01 percent, so rounding from the slider's exp
    // and log still matches a preset. A value between presets is reported as 2.
    if (g_kalite.dogrusalOran >= p * 0.9999 && g_kalite.dogrusalOran <= p * 1.0001) return i;
  }
  return 2;
}

const char* ucgenlemeOnAyarAdi(uint8_t indeks) {
  return indeks < 4 ? ucgenlemeOnAyarlari[indeks].ad : ucgenlemeOnAyarlari[2].ad;
}

uint8_t ucgenlemeOnAyarBul(const char* ad) {
  // Null and unknown names both give 2, so the result alone does not tell whether the name was
  // found. The comparison is case-sensitive.
  if (ad == nullptr) return 2;
  for (uint8_t i = 0; i < 4; ++i)
    if (std::string_view(ad) == ucgenlemeOnAyarlari[i].ad) return i;
  return 2;
}

void ucgenlemeKaydiriciAyarla(double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Presets 0 and 3 are the ends of the slider; presets 1 and 2 play no part here.
  const UcgenlemeKalitesi& a = ucgenlemeOnAyarlari[0].kalite;
  const UcgenlemeKalitesi& b = ucgenlemeOnAyarlari[3].kalite;
  g_kalite.dogrusalOran = aradeger(a.dogrusalOran, b.dogrusalOran, t);
  g_kalite.aciSapma = aradeger(a.aciSapma, b.aciSapma, t);
  g_kalite.kenarSapma = aradeger(a.kenarSapma, b.kenarSapma, t);
}

double ucgenlemeKaydiriciKonumu() {
  const double a = std::log(ucgenlemeOnAyarlari[0].kalite.dogrusalOran);
  const double b = std::log(ucgenlemeOnAyarlari[3].kalite.dogrusalOran);
  // Inverse of ucgenlemeKaydiriciAyarla, judged by the linear ratio alone: the geometric mean of
  // the two end ratios reads as 0.5. Ratios outside the ends read as 0 or 1.
  return std::clamp((std::log(g_kalite.dogrusalOran) - a) / (b - a), 0.0, 1.0);
}

// ---------------------------------------------------------------------------------------------
// Tessellation

UcgenAgi BrepGovde::ucgenle(const Vec3<float>& varsayilanRenk, double oran) const {
  UcgenAgi ag;
  if (!gecerli()) return ag;
  const TopoDS_Shape& sh = icerik->sekil;
  const std::vector<Vec3<float>>& renkler = icerik->yuzRenkleri;

  // Per-face buffers reused across faces: only the grown capacity is kept.
  std::vector<Vec3<float>> konumlar;
  std::vector<Vec3<float>> normaller;
  int32_t i = 0;
  // List sizes after the last whole face. A face enters the mesh whole or not at all: on a
  // failure both lists are cut back to these, so no index ever points past the vertex list.
  size_t kosBas = 0;
  size_t indBas = 0;
  try {
    const double kosegen = kosegenHesapla(sh);
    // Checked before meshing, because the deflection and the triangle budget both derive from this
    // diagonal.
    if (!std::isfinite(kosegen) || kosegen > GOVDE_EN_BUYUK_KOSEGEN) {
      gunlukHata("Ucgenleme hatasi: govdenin sinirlari gecersiz");
      return ag;
    }
    const double d = sapmaHesapla(kosegen, oran);
    std::string neden;
    if (!sinirliAgOlustur(sh, d, g_kalite.aciSapma, neden)) {
      gunlukHata("Ucgenleme hatasi: {}", neden);
      return ag;
    }

    // Room for every face at once, so appending face after face never copies the lists.
    size_t toplamDugum = 0, toplamUcgen = 0;
    // First pass only counts, so that an oversized mesh is refused before its lists are allocated.
    for (TopExp_Explorer ex(sh, TopAbs_FACE); ex.More(); ex.Next()) {
      TopLoc_Location l;
      const Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(TopoDS::Face(ex.Current()), l);
      if (tri.IsNull()) continue;
      toplamDugum += static_cast<size_t>(tri->NbNodes());
      toplamUcgen += static_cast<size_t>(tri->NbTriangles());
    }
    const size_t butce = ucgenButcesi(kosegen, d);
    if (toplamUcgen > butce) {
      gunlukHata("Ucgenleme hatasi: ucgen butcesi asildi ({} > {})", toplamUcgen, butce);
      return ag;
    }
    ag.kosesler.reserve(toplamDugum);
    ag.indeksler.reserve(3 * toplamUcgen);

    for (TopExp_Explorer ex(sh, TopAbs_FACE); ex.More(); ex.Next()) {
      // Counted even for a face without a triangulation, so the face numbers stay in step with the
      // colour list.
      ++i;
      const TopoDS_Face& yuz = TopoDS::Face(ex.Current());
      const Vec3<float> renk = static_cast<size_t>(i) <= renkler.size() ? renkler[i - 1] : varsayilanRenk;

      TopLoc_Location konum;
      const Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(yuz, konum);
      if (tri.IsNull()) continue;

      const gp_Trsf T = konum.Transformation();
      // A reversed face and a mirroring placement each turn the winding round. With both present
      // the two flips cancel and the node order is kept.
      const bool ters = (yuz.Orientation() == TopAbs_REVERSED) != T.IsNegative();
      const int dugumSayisi = tri->NbNodes();
      const int ucgenSayisi = tri->NbTriangles();

      // Turns the face's own node numbers, which start at 1, into mesh indices: with taban 100,
      // triangle (1, 2, 3) becomes 100, 101, 102.
      const uint32_t taban = static_cast<uint32_t>(kosBas);

      konumlar.resize(static_cast<size_t>(dugumSayisi));
      for (int j = 1; j <= dugumSayisi; ++j) konumlar[j - 1] = noktaFloat(tri->Node(j).Transformed(T));
      // assign rather than resize: the sums below need zeros, and the buffer still holds the
      // previous face's normals.
      normaller.assign(static_cast<size_t>(dugumSayisi), Vec3<float>());

      for (int t = 1; t <= ucgenSayisi; ++t) {
        int a, b, c;
        tri->Triangle(t).Get(a, b, c);
        // Swapped before the cross product, so normals and index order agree on which side is
        // outside.
        if (ters) std::swap(b, c);
        // Tested before the node numbers are used to read konumlar or to write into normaller.
        if (a < 1 || b < 1 || c < 1 || a > dugumSayisi || b > dugumSayisi || c > dugumSayisi)
          throw Standard_OutOfRange("ucgen dugum numarasi aralik disinda");
        const Vec3<float>& pa = konumlar[a - 1];
        const Vec3<float>& pb = konumlar[b - 1];
        const Vec3<float>& pc = konumlar[c - 1];
        // Not normalised: larger triangles weigh more.
        const Vec3<float> n = (pb - pa).capraz(pc - pa);
        normaller[a - 1] += n;
        normaller[b - 1] += n;
        normaller[c - 1] += n;
        ag.indeksler.push_back(taban + static_cast<uint32_t>(a - 1));
        ag.indeksler.push_back(taban + static_cast<uint32_t>(b - 1));
        ag.indeksler.push_back(taban + static_cast<uint32_t>(c - 1));
      }
      SinirKutusu yuzKutusu;
      for (int j = 0; j < dugumSayisi; ++j) {
        AgKosesi k;
        k.konum = konumlar[j];
        k.normal = normaller[j].birim();
        k.renk = renk;
        // Vertices are not shared between faces, so each carries one face number and one colour,
        // and normals are not smoothed across face borders.
        k.yuz = i;
        yuzKutusu.genislet(k.konum);
        ag.kosesler.push_back(k);
      }
      if (yuzKutusu.gecerli()) {
        ag.sinir.genislet(yuzKutusu.min);
        ag.sinir.genislet(yuzKutusu.maks);
      }
      // The face is complete here; from now on a later failure keeps it.
      kosBas = ag.kosesler.size();
      indBas = ag.indeksler.size();
    }
    ag.yuzSayisi = i;
  } catch (...) {
    ag.kosesler.resize(kosBas);
    ag.indeksler.resize(indBas);
    gunlukHata("Ucgenleme hatasi: {}", yakalananHata());
  }
  return ag;
}

KenarCizgileri BrepGovde::kenarlariCikar(double oran) const {
  KenarCizgileri c;
  if (!gecerli()) return c;
  const TopoDS_Shape& sh = icerik->sekil;
  try {
    const double kosegen = kosegenHesapla(sh);
    if (!std::isfinite(kosegen) || kosegen > GOVDE_EN_BUYUK_KOSEGEN) {
      gunlukHata("Kenar cikarma hatasi: govdenin sinirlari gecersiz");
      return c;
    }
    const double d = sapmaHesapla(kosegen, oran);
    int32_t numara = 0;
    for (TopExp_Explorer ex(sh, TopAbs_EDGE); ex.More(); ex.Next()) {
      // An edge that yields no segment still uses up a number.
      ++numara;
      const BRepAdaptor_Curve egri(TopoDS::Edge(ex.Current()));
      // The body's deflection length goes in as the angular value and the edge quality as the
      // curvature value: that order is intended.
      const GCPnts_TangentialDeflection ornek(egri, d, g_kalite.kenarSapma, 2, 1e-9, 1e-7);
      const int n = ornek.NbPoints();
      if (n < 2) continue;
      Vec3<float> onceki = noktaFloat(ornek.Value(1));
      for (int k = 2; k <= n; ++k) {
        const Vec3<float> p = noktaFloat(ornek.Value(k));
        // Segments are stored as separate point pairs: 5 sample points give 4 segments and 8
        // entries, all with the edge's number.
        c.noktalar.push_back(CizgiKosesi{onceki, numara});
        c.noktalar.push_back(CizgiKosesi{p, numara});
        onceki = p;
      }
    }
    c.kenarSayisi = numara;
  } catch (...) {
    gunlukHata("Kenar cikarma hatasi: {}", yakalananHata());
  }
  return c;
}

KoseNoktalari BrepGovde::noktalariCikar() const {
  KoseNoktalari k;
  if (!gecerli()) return k;
  try {
    int32_t numara = 0;
    for (TopExp_Explorer ex(icerik->sekil, TopAbs_VERTEX); ex.More(); ex.Next()) {
      ++numara;
      // One entry per visit of the explorer, so a corner shared by several edges appears
      // repeatedly: a plain box gives 48 entries for its 8 corners.
      k.noktalar.push_back(CizgiKosesi{noktaFloat(BRep_Tool::Pnt(TopoDS::Vertex(ex.Current()))), numara});
    }
    k.koseSayisi = numara;
  } catch (...) {
    gunlukHata("Nokta cikarma hatasi: {}", yakalananHata());
  }
  return k;
}

}  // namespace zerka::geometri
