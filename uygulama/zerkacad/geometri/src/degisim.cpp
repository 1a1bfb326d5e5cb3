// STEP, STL, IGES and OBJ exchange, deep copies and binary B-rep bytes. The STEP, IGES and STL
// writers of the kernel live in the exchange module, loaded the first time one of them writes.
#include "zerka/geometri/degisim.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <strings.h>
#include <unistd.h>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_CurveOnClosedSurface.hxx>
#include <BRep_CurveOnSurface.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_ListIteratorOfListOfPointRepresentation.hxx>
#include <BRep_PointRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <BinTools.hxx>
#include <Bnd_Box.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Hyperbola.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <Geom2d_Parabola.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Poly_Polygon2D.hxx>
#include <Poly_Polygon3D.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <unordered_set>

#include "degisim_modulu.h"
#include "hata_nedeni.h"
#include "sinirli_ag.h"
#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka::geometri {

namespace {

// The kernel's writers write only to a path they open themselves: the file is written in a folder
// of this process's own and its bytes then go to the target through the one safe writer.
template <typename Yaz>
bool yoluylaYaz(const std::string& yol, const char* ad, Yaz&& yaz, std::string* hata) {
  // Must stay in scope until dosyaTasi has run, since the temporary file lies in this folder.
  YazimKlasoru klasor;
  if (!klasor.hazir()) {
    if (hata) *hata = "Dosya yazılamadı: " + yol;
    return false;
  }
  const std::string gecici = klasor.dosya(ad);
  // A failed write returns before the target path has been touched.
  if (!yaz(gecici)) {
    if (hata) *hata = "Dosya yazma hatası: " + yol;
    return false;
  }
  return dosyaTasi(gecici, yol, hata);
}

// The exchange module's writer of `bicim`; null after logging "<ad> yazma basarisiz" with the
// reason, which `hata` gets as the person's text.
std::unique_ptr<DisaYazici> yaziciAc(DisaBicim bicim, bool stlAscii, const char* ad, const std::string& yol,
                                     std::string* hata) {
  std::string neden;
  // neden is filled when the module itself is not available; a loaded module that offers no writer
  // for the format leaves it to the text below.
  const DegisimTablosu* modul = degisimModulu(&neden);
  // The unique_ptr takes over the writer, so each exit of the calling export function releases it.
  std::unique_ptr<DisaYazici> yazici(modul ? modul->yaziciAc(bicim, stlAscii) : nullptr);
  if (!yazici) {
    if (neden.empty()) neden = "Dışa aktarma modülü bu biçimi yazmıyor";
    gunlukHata("{} yazma basarisiz: {} ({})", ad, yol, neden);
    if (hata) *hata = neden;
  }
  return yazici;
}

}  // namespace

bool stepYaz(const GovdeListesi& govdeler, const std::string& yol, const std::vector<std::string>& adlar,
             std::string* hata) {
  // Cleared first, so that text from an earlier call cannot be taken for this one's reason.
  if (hata) hata->clear();
  try {
    // Without a valid body there is nothing to transfer: the module is not needed for that answer.
    if (std::none_of(govdeler.begin(), govdeler.end(),
                     [](const BrepGovde* g) { return g != nullptr && g->gecerli(); })) {
      gunlukHata("STEP: kaydedilecek gecerli govde yok");
      return false;
    }
    const std::unique_ptr<DisaYazici> yazici = yaziciAc(DisaBicim::Step, false, "STEP", yol, hata);
    if (!yazici) return false;
    // Only bodies that really reached the STEP model count; writing an empty model is a failure.
    int aktarilan = 0;
    // Walks by index because names belong to list positions: with bodies {null, A} and names {"x",
    // "y"}, A gets "y". A body beyond the end of the names gets an empty one.
    for (size_t i = 0; i < govdeler.size(); ++i) {
      const BrepGovde* g = govdeler[i];
      if (g == nullptr || !g->gecerli()) continue;
      if (yazici->ekle(g->sekil(), i < adlar.size() ? adlar[i].c_str() : "")) ++aktarilan;
    }
    if (aktarilan == 0) {
      gunlukHata("STEP: kaydedilecek gecerli govde yok");
      return false;
    }
    // Runs only after the bodies have been transferred, since yaz writes the model that the ekle
    // calls built up.
    if (!yoluylaYaz(
            yol, "disa.step", [&](const std::string& g) { return yazici->yaz(g.c_str()); }, hata)) {
      gunlukHata("STEP yazma basarisiz: {}", yol);
      return false;
    }
    gunlukBilgi("STEP kaydedildi: {}", yol);
    return true;
  } catch (...) {
    gunlukHata("STEP kaydetme hatasi: {}", yakalananHata());
    return false;
  }
}

bool stlYaz(const GovdeListesi& govdeler, const std::string& yol, bool ikili, double sapma,
            std::string* hata) {
  if (hata) hata->clear();
  try {
    BRep_Builder kurucu;
    TopoDS_Compound birlesik;
    kurucu.MakeCompound(birlesik);
    int adet = 0;
    for (const BrepGovde* g : govdeler) {
      if (g == nullptr || !g->gecerli()) continue;
      // The compound refers to the bodies' own faces and does not copy them, so all bodies end up
      // in one STL model.
      kurucu.Add(birlesik, g->sekil());
      ++adet;
    }
    if (adet == 0) {
      gunlukHata("STL: kaydedilecek gecerli govde yok");
      return false;
    }
    std::string neden;
    // The mesh must exist before the writer runs, because STL holds only triangles. Here sapma is
    // an absolute length, with 0.1 in place of a value of zero or less.
    if (!sinirliAgOlustur(birlesik, sapma > 0.0 ? sapma : 0.1, 0.5, neden)) {
      gunlukHata("STL yazma basarisiz: {} ({})", yol, neden);
      return false;
    }
    // The kernel's writer does not see a full disk: the bytes reach the target through a checked
    // writer.
    const std::unique_ptr<DisaYazici> yazici = yaziciAc(DisaBicim::Stl, !ikili, "STL", yol, hata);
    if (!yazici) return false;
    yazici->ekle(birlesik, "");
    if (!yoluylaYaz(
            yol, "disa.stl", [&](const std::string& g) { return yazici->yaz(g.c_str()); }, hata)) {
      gunlukHata("STL yazma basarisiz: {}", yol);
      return false;
    }
    gunlukBilgi("STL kaydedildi ({}, {} govde): {}", ikili ? "ikili" : "ascii", adet, yol);
    return true;
  } catch (...) {
    gunlukHata("STL kaydetme hatasi: {}", yakalananHata());
    return false;
  }
}

bool igesYaz(const GovdeListesi& govdeler, const std::string& yol, std::string* hata) {
  if (hata) hata->clear();
  try {
    // Asked before the writer is opened, so a list without a valid body does not load the exchange
    // module.
    if (std::none_of(govdeler.begin(), govdeler.end(),
                     [](const BrepGovde* g) { return g != nullptr && g->gecerli(); })) {
      gunlukHata("IGES: kaydedilecek gecerli govde yok");
      return false;
    }
    const std::unique_ptr<DisaYazici> yazici = yaziciAc(DisaBicim::Iges, false, "IGES", yol, hata);
    if (!yazici) return false;
    int adet = 0;
    for (const BrepGovde* g : govdeler) {
      if (g == nullptr || !g->gecerli()) continue;
      // Bodies go in without names, as this function takes no name list.
      yazici->ekle(g->sekil(), "");
      ++adet;
    }
    if (!yoluylaYaz(
            yol, "disa.iges", [&](const std::string& g) { return yazici->yaz(g.c_str()); }, hata)) {
      gunlukHata("IGES yazma basarisiz: {}", yol);
      return false;
    }
    gunlukBilgi("IGES kaydedildi ({} govde): {}", adet, yol);
    return true;
  } catch (...) {
    gunlukHata("IGES kaydetme hatasi: {}", yakalananHata());
    return false;
  }
}

// Reads the STEP text as a stream of words and looks for numbers that are not finite, skipping
// strings and comments. False also means that iptal asked to stop or that a word was too long, so
// callers cannot tell these cases apart by the result.
bool stepSayilariSonlu(const std::string& yol, const std::function<bool()>& iptal) {
  const int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
  // A file that cannot be opened gives true, so true does not prove that the file was read.
  if (fd < 0) return true;
  // Words longer than this are no STEP number or keyword.
  constexpr size_t EN_UZUN_SOZCUK = 4096;
  // This state, the three flags and sozcuk live outside the read loop, so a word, string or
  // comment may be split between two buffers.
  enum class Yer { Metin, Dizgi, Yorum } yer = Yer::Metin;
  bool tirnak = false;  // a quote inside a string: its end, or the first of two
  bool egik = false;    // a '/' that may open a comment
  bool yildiz = false;  // a '*' inside a comment that may close it
  bool sonlu = true;
  std::string sozcuk;
  auto sozcukBitti = [&] {
    if (sozcuk.empty()) return;
    const char* p = sozcuk.c_str();
    // The sign is skipped only for the tests on the first characters; strtod gets the whole word.
    // Thus -INF is caught by name, and -1E999 overflows to minus infinity and is caught by value.
    if (*p == '+' || *p == '-') ++p;
    // Whole words are compared, so a longer keyword that merely begins with these letters passes.
    if (::strcasecmp(p, "NAN") == 0 || ::strcasecmp(p, "INF") == 0 || ::strcasecmp(p, "INFINITY") == 0) {
      sonlu = false;
    } else if (*p >= '0' && *p <= '9' && !std::isfinite(std::strtod(sozcuk.c_str(), nullptr))) {
      sonlu = false;
    }
    sozcuk.clear();
  };
  char tampon[65536];
  for (;;) {
    // Asked once per buffer of 65536 bytes, which bounds how much is read after a request to stop.
    if (iptal && iptal()) {
      sonlu = false;
      break;
    }
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    // A read interrupted by a signal has delivered nothing and is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n && sonlu; ++i) {
      const char c = tampon[i];
      if (yer == Yer::Dizgi) {
        // In 'A''B' the second quote sets tirnak and the third clears it, so the string goes on.
        // In 'A', the comma finds tirnak set, ends the string and is then handled as ordinary text
        // below.
        if (tirnak) {
          tirnak = false;
          if (c == '\'') continue;  // two quotes: one quote in the string
          yer = Yer::Metin;         // the string ended before this character
        } else {
          if (c == '\'') tirnak = true;
          continue;
        }
      }
      if (yer == Yer::Yorum) {
        // The star must be the character directly before the slash, which is why yildiz is renewed
        // for each character of the comment.
        if (yildiz && c == '/') yer = Yer::Metin;
        yildiz = c == '*';
        continue;
      }
      if (egik) {
        // A slash followed by anything but a star opens no comment; the character after it is
        // handled as text.
        egik = false;
        if (c == '*') {
          yer = Yer::Yorum;
          yildiz = false;
          continue;
        }
      }
      // Point and signs belong to the word, so 1.5E-3 is judged as one number. In #12 the # is a
      // separator and the word is 12.
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '+' || c == '-') {
        sozcuk.push_back(c);
        // The limit also keeps sozcuk from growing with a file that has no separators.
        if (sozcuk.size() > EN_UZUN_SOZCUK) sonlu = false;
        continue;
      }
      sozcukBitti();
      if (c == '\'') {
        yer = Yer::Dizgi;
        tirnak = false;
      } else if (c == '/') {
        egik = true;
      }
    }
    if (!sonlu) break;
  }
  // A word that runs up to the end of the file has no separator after it and would otherwise go
  // unjudged.
  if (sonlu && yer == Yer::Metin) sozcukBitti();
  ::close(fd);
  return sonlu;
}

bool objYaz(const GovdeListesi& govdeler, const std::string& yol, double sapma, std::string* hata) {
  if (hata) hata->clear();
  try {
    // The text is built in memory first, so a failure while meshing leaves the target file
    // untouched.
    std::ostringstream dosya(std::ios::out | std::ios::binary);
    dosya << "# Zerkon OBJ export\n";
    // OBJ numbers vertices from 1 through the whole file, while each mesh counts from 0. After a
    // first body of 8 vertices ofset is 9, so index 0 of the second body is written as 9.
    uint64_t ofset = 1;
    int k = 0;
    const Vec3<float> gri{0.7f, 0.7f, 0.7f};
    for (const BrepGovde* g : govdeler) {
      if (g == nullptr || !g->gecerli()) continue;
      // Here sapma is a fraction of the body's diagonal, unlike the length in stlYaz. The
      // substitute 0.004 is above zero, so the global quality's ratio is not used; its angular
      // value still is.
      const UcgenAgi ag = g->ucgenle(gri, sapma > 0.0 ? sapma : 0.004);
      // A body whose mesh is empty gets no object and uses up no number.
      if (ag.kosesler.empty()) continue;
      dosya << "o govde_" << (k + 1) << '\n';
      for (const AgKosesi& v : ag.kosesler) {
        dosya << "v " << v.konum.x << ' ' << v.konum.y << ' ' << v.konum.z << '\n';
      }
      for (size_t i = 0; i + 2 < ag.indeksler.size(); i += 3) {
        dosya << "f " << ofset + ag.indeksler[i] << ' ' << ofset + ag.indeksler[i + 1] << ' '
              << ofset + ag.indeksler[i + 2] << '\n';
      }
      ofset += ag.kosesler.size();
      ++k;
    }
    if (k == 0) {
      gunlukHata("OBJ: kaydedilecek gecerli govde yok");
      return false;
    }
    if (!guvenliYaz(yol, dosya.str(), hata)) {
      gunlukHata("OBJ yazma basarisiz: {}", yol);
      return false;
    }
    gunlukBilgi("OBJ kaydedildi ({} govde): {}", k, yol);
    return true;
  } catch (...) {
    gunlukHata("OBJ kaydetme hatasi: {}", yakalananHata());
  }
  return false;
}

// Gives back only the solids of a body: an empty body when there are none, the same body when
// there is nothing else in it, and otherwise a new compound.
BrepGovde katilar(BrepGovde govde) {
  if (!govde.gecerli()) return {};
  try {
    const TopoDS_Shape& s = govde.sekil();
    BRep_Builder kurucu;
    TopoDS_Compound birlesik;
    kurucu.MakeCompound(birlesik);
    int kati = 0;
    for (TopExp_Explorer e(s, TopAbs_SOLID); e.More(); e.Next()) {
      // Current() carries the placement gathered on the way down, so a solid keeps its position in
      // the new compound.
      kurucu.Add(birlesik, e.Current());
      ++kati;
    }
    if (kati == 0) return {};
    // Anything outside the solids: shells, faces, edges and vertices that no solid owns.
    const bool gevsekVar = TopExp_Explorer(s, TopAbs_SHELL, TopAbs_SOLID).More() ||
                           TopExp_Explorer(s, TopAbs_FACE, TopAbs_SHELL).More() ||
                           TopExp_Explorer(s, TopAbs_EDGE, TopAbs_FACE).More() ||
                           TopExp_Explorer(s, TopAbs_VERTEX, TopAbs_EDGE).More();
    // Handing back the body itself keeps its face colours; the body built from the compound starts
    // without any.
    if (!gevsekVar) return govde;
    return govdeOlustur(birlesik);
  } catch (...) {
    gunlukHata("Kati ayirma hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde derinKopya(const BrepGovde& govde) {
  if (!govde.gecerli()) return {};
  try {
    // The two flags copy the geometry and the stored mesh too, so the copy shares neither with the
    // source. Face colours are not part of the shape and do not come along.
    BRepBuilderAPI_Copy kopya(govde.sekil(), true, true);
    if (kopya.IsDone() && !kopya.Shape().IsNull()) return govdeOlustur(kopya.Shape());
  } catch (...) {
    gunlukHata("BREP derin kopya hatasi: {}", yakalananHata());
  }
  return {};
}

std::string brepBaytYaz(const BrepGovde& govde) {
  if (!govde.gecerli()) return {};
  try {
    std::ostringstream akis(std::ios::out | std::ios::binary);
    // The two false flags leave out triangulations and their normals. The fixed format version
    // keeps the layout from following the kernel's default.
    BinTools::Write(govde.sekil(), akis, false, false, BinTools_FormatVersion_VERSION_4);
    return akis.str();
  } catch (...) {
    gunlukHata("BREP bayt yazma hatasi: {}", yakalananHata());
    return {};
  }
}

namespace {

// Every number of a shape read from outside bytes is finite: tolerances, parameter ranges,
// placements, every number of the curves and surfaces (points, directions, axes, radii, poles,
// weights, knots, offsets, trims), of the stored polygons and of the faces' stored triangulations
// (nodes, surface parameters, normals, deflections), whose node numbers also name nodes they
// have. A NaN edge range sends the kernel's checker round a loop that never ends; a NaN axis or
// direction passes its check and gives wrong volumes, endless Booleans and NaN in exported files.
// Table indices out of range the kernel's reader refuses itself.
// Then the numbers whose range the body itself sets: the body within the size that is meshed,
// tolerances and deflections between 0 and the body's size, and the stored triangulations' nodes
// within the body's box widened by them. A deflection or tolerance beyond the body widens its box
// (the kernel widens a box by both) until the mesher refuses it: the body would show nothing while
// its volume stays; a node far out draws a spike and throws the view's framing.
class SonluDenetimi {
 public:
  // True when every number is finite and in its range; otherwise false with `neden_` set.
  bool denetle(const TopoDS_Shape& sk) {
    // The walk comes first for two reasons: araliklar computes boxes, which need finite numbers,
    // and it uses the largest tolerance and deflection that the walk collects. The maxima and the
    // visited set are not reset, so each shape needs a new object.
    if (!sekil(sk)) {
      // Most checks return false without a text; only those that set their own reason keep it.
      if (neden_.empty()) neden_ = "sonlu olmayan sayi";
      return false;
    }
    return araliklar(sk);
  }
  const std::string& neden() const { return neden_; }

 private:
  // The placement is tested outside tsekil, because the same geometry may be used in several
  // places and its second visit ends early there.
  bool sekil(const TopoDS_Shape& sk) { return konum(sk.Location()) && tsekil(sk); }

  // A tolerance or deflection: finite and not below zero; the largest is kept for `araliklar`.
  bool pay(double v, double& enBuyuk, const char* ne) {
    // Finiteness comes first: NaN would pass the comparison with zero below.
    if (!s(v)) return false;
    if (v < 0.0) {
      neden_ = fmt::format("aralik disinda sayi ({} {:g} < 0)", ne, v);
      return false;
    }
    enBuyuk = std::max(enBuyuk, v);
    return true;
  }
  bool tolerans(double v) { return pay(v, enBuyukTolerans_, "tolerans"); }
  bool sapma(double v) { return pay(v, enBuyukSapma_, "sapma"); }

  bool araliklar(const TopoDS_Shape& sk) {
    // The geometry's own box: the kernel's box without the room it leaves for tolerances and
    // deflections; without geometry, the triangulations' box.
    Bnd_Box geo, ucg;
    BRepBndLib::Add(sk, geo, Standard_False);
    BRepBndLib::Add(sk, ucg, Standard_True);
    geo.SetGap(0.0);
    ucg.SetGap(0.0);
    const Bnd_Box& olcu = geo.IsVoid() ? ucg : geo;
    // A shape with neither geometry nor triangulation has size 0 and is then measured against the
    // small floor below.
    const double kosegen = olcu.IsVoid() ? 0.0 : std::sqrt(olcu.SquareExtent());
    // The same size limit that ucgenle and kenarlariCikar apply before they work on a body.
    if (!s(kosegen) || kosegen > GOVDE_EN_BUYUK_KOSEGEN) {
      neden_ = fmt::format("aralik disinda sayi (govdenin boyu {:g} mm > {:g} mm)", kosegen,
                           GOVDE_EN_BUYUK_KOSEGEN);
      return false;
    }
    // A tiny body keeps room for the tolerances a kernel gives any shape.
    const double sinir = std::max(kosegen, 1e-3);
    // For a body of 50 mm the limit is 50; for one of 0.0002 mm it is the floor of 0.001.
    if (enBuyukSapma_ > sinir) {
      neden_ =
          fmt::format("aralik disinda sayi (sapma {:g} mm > govdenin boyu {:g} mm)", enBuyukSapma_, kosegen);
      return false;
    }
    if (enBuyukTolerans_ > sinir) {
      neden_ = fmt::format("aralik disinda sayi (tolerans {:g} mm > govdenin boyu {:g} mm)", enBuyukTolerans_,
                           kosegen);
      return false;
    }
    // The node test compares two boxes; with only one of them there is nothing to compare.
    if (geo.IsVoid() || ucg.IsVoid()) return true;
    // With a deflection of 0.1, a tolerance of 0.001 and a body of 100 mm the margin is 0.1 +
    // 0.001 + 0.0001 = 0.1011. The last term absorbs rounding.
    const double genislik = enBuyukSapma_ + enBuyukTolerans_ + 1e-6 * sinir;
    double a[6], b[6];
    geo.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
    ucg.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    // Elements 0 to 2 hold the lower corner and 3 to 5 the upper one, so i and i + 3 are the two
    // bounds of one axis.
    for (int i = 0; i < 3; ++i)
      if (b[i] < a[i] - genislik || b[i + 3] > a[i + 3] + genislik) {
        // Reports the larger overhang of the two sides: a lower bound of -5 against 0 in the
        // geometry's box gives 5 mm.
        neden_ = fmt::format("aralik disinda sayi (ucgenleme dugumu govdenin kutusundan {:g} mm disarida)",
                             std::max(a[i] - b[i], b[i + 3] - a[i + 3]));
        return false;
      }
    return true;
  }

  // Curves and surfaces that are nested more deeply than this are refused too.
  static constexpr int EN_DERIN = 64;

  static bool s(double v) { return std::isfinite(v); }
  static bool xyz(const gp_XYZ& p) { return s(p.X()) && s(p.Y()) && s(p.Z()); }
  static bool xy(const gp_XY& p) { return s(p.X()) && s(p.Y()); }
  static bool eksen(const gp_Ax1& a) { return xyz(a.Location().XYZ()) && xyz(a.Direction().XYZ()); }
  static bool eksen(const gp_Ax2& a) {
    return xyz(a.Location().XYZ()) && xyz(a.Direction().XYZ()) && xyz(a.XDirection().XYZ()) &&
           xyz(a.YDirection().XYZ());
  }
  static bool eksen(const gp_Ax3& a) {
    return xyz(a.Location().XYZ()) && xyz(a.Direction().XYZ()) && xyz(a.XDirection().XYZ()) &&
           xyz(a.YDirection().XYZ());
  }
  static bool eksen(const gp_Ax22d& a) {
    return xy(a.Location().XY()) && xy(a.XDirection().XY()) && xy(a.YDirection().XY());
  }
  static bool konum(const TopLoc_Location& l) {
    if (l.IsIdentity()) return true;
    const gp_Trsf t = l.Transformation();
    // Rows 1 to 3 and columns 1 to 4, the fourth column being the translation.
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 4; ++c)
        if (!s(t.Value(r, c))) return false;
    return s(t.ScaleFactor());
  }
  // Each curve, surface and shape is looked at once, however many refer to it.
  bool ilkKez(const Standard_Transient* p) { return goruldu_.insert(p).second; }

  bool egri(const Handle(Geom_Curve) & c, int derinlik = 0) {
    // An object seen before returns true without a second look: had it failed the first time, the
    // whole walk would already have stopped.
    if (c.IsNull() || !ilkKez(c.get())) return true;
    // The outermost curve has depth 0, so 64 levels of basis curves pass and the next one refuses
    // the shape. This bounds the recursion on hostile nesting.
    if (derinlik > EN_DERIN) return false;
    if (auto d = Handle(Geom_Line)::DownCast(c)) return eksen(d->Position());
    // The position is common to all conics and is tested once; the casts below add the sizes that
    // each kind has.
    if (auto d = Handle(Geom_Conic)::DownCast(c)) {
      if (!eksen(d->Position())) return false;
      if (auto e = Handle(Geom_Circle)::DownCast(c)) return s(e->Radius());
      if (auto e = Handle(Geom_Ellipse)::DownCast(c)) return s(e->MajorRadius()) && s(e->MinorRadius());
      if (auto e = Handle(Geom_Hyperbola)::DownCast(c)) return s(e->MajorRadius()) && s(e->MinorRadius());
      if (auto e = Handle(Geom_Parabola)::DownCast(c)) return s(e->Focal());
      return true;
    }
    if (auto d = Handle(Geom_BezierCurve)::DownCast(c)) {
      // Kernel indices start at 1. A curve without weights reports 1 for each pole, so no separate
      // case is needed.
      for (int i = 1; i <= d->NbPoles(); ++i)
        if (!xyz(d->Pole(i).XYZ()) || !s(d->Weight(i))) return false;
      return true;
    }
    if (auto d = Handle(Geom_BSplineCurve)::DownCast(c)) {
      for (int i = 1; i <= d->NbPoles(); ++i)
        if (!xyz(d->Pole(i).XYZ()) || !s(d->Weight(i))) return false;
      for (int i = 1; i <= d->NbKnots(); ++i)
        if (!s(d->Knot(i))) return false;
      return true;
    }
    if (auto d = Handle(Geom_TrimmedCurve)::DownCast(c))
      return s(d->FirstParameter()) && s(d->LastParameter()) && egri(d->BasisCurve(), derinlik + 1);
    if (auto d = Handle(Geom_OffsetCurve)::DownCast(c))
      return s(d->Offset()) && xyz(d->Direction().XYZ()) && egri(d->BasisCurve(), derinlik + 1);
    // A kind not named above is judged by its parameter range alone.
    return s(c->FirstParameter()) && s(c->LastParameter());
  }

  // Follows the same plan for curves in a surface's parameter plane, with two coordinates per
  // point.
  bool egri(const Handle(Geom2d_Curve) & c, int derinlik = 0) {
    if (c.IsNull() || !ilkKez(c.get())) return true;
    if (derinlik > EN_DERIN) return false;
    if (auto d = Handle(Geom2d_Line)::DownCast(c))
      return xy(d->Position().Location().XY()) && xy(d->Position().Direction().XY());
    if (auto d = Handle(Geom2d_Conic)::DownCast(c)) {
      if (!eksen(d->Position())) return false;
      if (auto e = Handle(Geom2d_Circle)::DownCast(c)) return s(e->Radius());
      if (auto e = Handle(Geom2d_Ellipse)::DownCast(c)) return s(e->MajorRadius()) && s(e->MinorRadius());
      if (auto e = Handle(Geom2d_Hyperbola)::DownCast(c)) return s(e->MajorRadius()) && s(e->MinorRadius());
      if (auto e = Handle(Geom2d_Parabola)::DownCast(c)) return s(e->Focal());
      return true;
    }
    if (auto d = Handle(Geom2d_BezierCurve)::DownCast(c)) {
      for (int i = 1; i <= d->NbPoles(); ++i)
        if (!xy(d->Pole(i).XY()) || !s(d->Weight(i))) return false;
      return true;
    }
    if (auto d = Handle(Geom2d_BSplineCurve)::DownCast(c)) {
      for (int i = 1; i <= d->NbPoles(); ++i)
        if (!xy(d->Pole(i).XY()) || !s(d->Weight(i))) return false;
      for (int i = 1; i <= d->NbKnots(); ++i)
        if (!s(d->Knot(i))) return false;
      return true;
    }
    if (auto d = Handle(Geom2d_TrimmedCurve)::DownCast(c))
      return s(d->FirstParameter()) && s(d->LastParameter()) && egri(d->BasisCurve(), derinlik + 1);
    if (auto d = Handle(Geom2d_OffsetCurve)::DownCast(c))
      return s(d->Offset()) && egri(d->BasisCurve(), derinlik + 1);
    return s(c->FirstParameter()) && s(c->LastParameter());
  }

  // Surfaces follow the same plan as curves. Swept surfaces pass derinlik + 1 on to egri, so one
  // count covers a chain that mixes surfaces and curves.
  bool yuzey(const Handle(Geom_Surface) & y, int derinlik = 0) {
    if (y.IsNull() || !ilkKez(y.get())) return true;
    if (derinlik > EN_DERIN) return false;
    if (auto d = Handle(Geom_ElementarySurface)::DownCast(y)) {
      if (!eksen(d->Position())) return false;
      if (auto e = Handle(Geom_CylindricalSurface)::DownCast(y)) return s(e->Radius());
      if (auto e = Handle(Geom_ConicalSurface)::DownCast(y)) return s(e->RefRadius()) && s(e->SemiAngle());
      if (auto e = Handle(Geom_SphericalSurface)::DownCast(y)) return s(e->Radius());
      if (auto e = Handle(Geom_ToroidalSurface)::DownCast(y))
        return s(e->MajorRadius()) && s(e->MinorRadius());
      // A plane ends here: its position holds all its numbers.
      return true;
    }
    if (auto d = Handle(Geom_BezierSurface)::DownCast(y)) {
      // Poles and weights form a grid, so both directions are walked; the knots of the two
      // directions are separate lists.
      for (int i = 1; i <= d->NbUPoles(); ++i)
        for (int j = 1; j <= d->NbVPoles(); ++j)
          if (!xyz(d->Pole(i, j).XYZ()) || !s(d->Weight(i, j))) return false;
      return true;
    }
    if (auto d = Handle(Geom_BSplineSurface)::DownCast(y)) {
      for (int i = 1; i <= d->NbUPoles(); ++i)
        for (int j = 1; j <= d->NbVPoles(); ++j)
          if (!xyz(d->Pole(i, j).XYZ()) || !s(d->Weight(i, j))) return false;
      for (int i = 1; i <= d->NbUKnots(); ++i)
        if (!s(d->UKnot(i))) return false;
      for (int i = 1; i <= d->NbVKnots(); ++i)
        if (!s(d->VKnot(i))) return false;
      return true;
    }
    if (auto d = Handle(Geom_RectangularTrimmedSurface)::DownCast(y)) {
      double u1, u2, v1, v2;
      // The trims are tested here and the untrimmed surface below them separately, since finite
      // bounds say nothing about the surface they cut.
      d->Bounds(u1, u2, v1, v2);
      return s(u1) && s(u2) && s(v1) && s(v2) && yuzey(d->BasisSurface(), derinlik + 1);
    }
    if (auto d = Handle(Geom_OffsetSurface)::DownCast(y))
      return s(d->Offset()) && yuzey(d->BasisSurface(), derinlik + 1);
    if (auto d = Handle(Geom_SurfaceOfRevolution)::DownCast(y))
      return eksen(d->Axis()) && egri(d->BasisCurve(), derinlik + 1);
    if (auto d = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(y))
      return xyz(d->Direction().XYZ()) && egri(d->BasisCurve(), derinlik + 1);
    double u1, u2, v1, v2;
    // The kernel gives an unbounded direction as a very large finite number, so an open surface
    // passes this test.
    y->Bounds(u1, u2, v1, v2);
    return s(u1) && s(u2) && s(v1) && s(v2);
  }

  bool poligon(const Handle(Poly_Polygon3D) & p) {
    if (p.IsNull()) return true;
    // Goes through sapma and not just s, so that araliklar later compares this deflection with the
    // body's size.
    if (!sapma(p->Deflection())) return false;
    for (int i = 1; i <= p->NbNodes(); ++i)
      if (!xyz(p->Nodes().Value(i).XYZ())) return false;
    if (p->HasParameters())
      for (int i = 1; i <= p->NbNodes(); ++i)
        if (!s(p->Parameters().Value(i))) return false;
    return true;
  }
  bool poligon(const Handle(Poly_Polygon2D) & p) {
    if (p.IsNull()) return true;
    if (!sapma(p->Deflection())) return false;
    // These nodes are surface parameters, not points in space, and take no part in the box
    // comparison.
    for (int i = 1; i <= p->NbNodes(); ++i)
      if (!xy(p->Nodes().Value(i).XY())) return false;
    return true;
  }

  bool ucgenleme(const Handle(Poly_Triangulation) & u) {
    if (u.IsNull()) return true;
    if (!sapma(u->Deflection())) return false;
    const int n = u->NbNodes();
    for (int i = 1; i <= n; ++i)
      if (!xyz(u->Node(i).XYZ())) return false;
    // Surface parameters and normals are optional in a triangulation, so each is asked for before
    // it is read.
    if (u->HasUVNodes())
      for (int i = 1; i <= n; ++i)
        if (!xy(u->UVNode(i).XY())) return false;
    if (u->HasNormals()) {
      gp_Vec3f v;
      for (int i = 1; i <= n; ++i) {
        u->Normal(i, v);
        if (!std::isfinite(v.x()) || !std::isfinite(v.y()) || !std::isfinite(v.z())) return false;
      }
    }
    for (int i = 1; i <= u->NbTriangles(); ++i) {
      int a = 0, b = 0, c = 0;
      u->Triangle(i).Get(a, b, c);
      // Later code reads nodes by these numbers: with 4 nodes, triangle (1, 2, 5) is refused.
      if (a < 1 || a > n || b < 1 || b > n || c < 1 || c > n) return false;
    }
    return true;
  }
  // An edge's polygon on a face's triangulation: node numbers of that triangulation.
  bool poligon(const Handle(Poly_PolygonOnTriangulation) & p, const Handle(Poly_Triangulation) & u) {
    if (p.IsNull()) return true;
    if (!sapma(p->Deflection())) return false;
    // Without a triangulation the count is 0, so a polygon that names a node is refused and one
    // with no nodes passes.
    const int dugum = u.IsNull() ? 0 : u->NbNodes();
    for (int i = 1; i <= p->NbNodes(); ++i)
      if (p->Node(i) < 1 || p->Node(i) > dugum) return false;
    if (p->HasParameters())
      for (int i = 1; i <= p->NbNodes(); ++i)
        if (!s(p->Parameter(i))) return false;
    return true;
  }

  // An edge keeps a list of representations of different kinds. The kernel's accessors throw when
  // asked for something a kind does not have, so each Is test must stand before its accessor.
  bool kenar(const Handle(BRep_TEdge) & k) {
    if (!tolerans(k->Tolerance())) return false;
    for (BRep_ListIteratorOfListOfCurveRepresentation e(k->Curves()); e.More(); e.Next()) {
      const Handle(BRep_CurveRepresentation)& t = e.Value();
      if (!konum(t->Location())) return false;
      // The parameter range sits in this common base of the curve kinds, apart from the curve
      // itself, so egri does not see it.
      if (const Handle(BRep_GCurve) g = Handle(BRep_GCurve)::DownCast(t); !g.IsNull()) {
        if (!s(g->First()) || !s(g->Last())) return false;
      }
      if (t->IsCurve3D() && !egri(t->Curve3D())) return false;
      if (t->IsCurveOnSurface()) {
        if (!egri(t->PCurve()) || !yuzey(t->Surface())) return false;
        if (const auto y = Handle(BRep_CurveOnSurface)::DownCast(t); !y.IsNull()) {
          gp_Pnt2d a, b;
          // The end points in surface parameters are stored beside the curve and need their own
          // test.
          y->UVPoints(a, b);
          if (!xy(a.XY()) || !xy(b.XY())) return false;
        }
      }
      // A seam edge has two parameter curves on one surface. It also answers true to
      // IsCurveOnSurface, so the first curve and the surface were tested above and only the second
      // is left.
      if (t->IsCurveOnClosedSurface()) {
        if (!egri(t->PCurve2())) return false;
        if (const auto y = Handle(BRep_CurveOnClosedSurface)::DownCast(t); !y.IsNull()) {
          gp_Pnt2d a, b;
          y->UVPoints2(a, b);
          if (!xy(a.XY()) || !xy(b.XY())) return false;
        }
      }
      // A regularity record joins two surfaces, each with its own placement; the first placement
      // was tested at the top of the loop.
      if (t->IsRegularity() && (!yuzey(t->Surface()) || !yuzey(t->Surface2()) || !konum(t->Location2())))
        return false;
      if (t->IsPolygon3D() && !poligon(t->Polygon3D())) return false;
      if (t->IsPolygonOnSurface() && (!poligon(t->Polygon()) || !yuzey(t->Surface()))) return false;
      if (t->IsPolygonOnClosedSurface() && !poligon(t->Polygon2())) return false;
      if (t->IsPolygonOnTriangulation() && !poligon(t->PolygonOnTriangulation(), t->Triangulation()))
        return false;
      if (t->IsPolygonOnClosedTriangulation() && !poligon(t->PolygonOnTriangulation2(), t->Triangulation()))
        return false;
    }
    return true;
  }

  bool kose(const Handle(BRep_TVertex) & v) {
    if (!tolerans(v->Tolerance()) || !xyz(v->Pnt().XYZ())) return false;
    for (BRep_ListIteratorOfListOfPointRepresentation e(v->Points()); e.More(); e.Next()) {
      const Handle(BRep_PointRepresentation)& n = e.Value();
      if (!s(n->Parameter()) || !konum(n->Location())) return false;
      // A second parameter exists only for a point on a surface, so the kind is asked first.
      if (n->IsPointOnSurface() && !s(n->Parameter2())) return false;
      if (n->IsPointOnCurve() && !egri(n->Curve())) return false;
      if (n->IsPointOnCurveOnSurface() && (!egri(n->PCurve()) || !yuzey(n->Surface()))) return false;
      if (n->IsPointOnSurface() && !yuzey(n->Surface())) return false;
    }
    return true;
  }

  // The shape's own geometry, then every sub-shape with its placement.
  bool tsekil(const TopoDS_Shape& sk) {
    const Handle(TopoDS_TShape)& t = sk.TShape();
    // A shared shape is walked once, which keeps the cost in line with the number of distinct
    // shapes and not with the number of paths to them.
    if (t.IsNull() || !ilkKez(t.get())) return true;
    // A cast to the wrong kind gives null, so at most one of the three branches applies; wires,
    // shells and solids go straight on to their children.
    if (const auto k = Handle(BRep_TEdge)::DownCast(t); !k.IsNull() && !kenar(k)) return false;
    if (const auto v = Handle(BRep_TVertex)::DownCast(t); !v.IsNull() && !kose(v)) return false;
    if (const auto y = Handle(BRep_TFace)::DownCast(t); !y.IsNull()) {
      if (!tolerans(y->Tolerance()) || !konum(y->Location()) || !yuzey(y->Surface())) return false;
      // Every triangulation the face keeps, not only the active one.
      for (Poly_ListOfTriangulation::Iterator u(y->Triangulations()); u.More(); u.Next())
        if (!ucgenleme(u.Value())) return false;
      // The active triangulation is what the meshing code reads, so it is tested by name as well
      // as through the list.
      if (!ucgenleme(y->ActiveTriangulation())) return false;
    }
    // The two false flags hand out each child with its own stored orientation and placement, not
    // combined with the parent's, whose placement sekil has already tested.
    for (TopoDS_Iterator a(sk, false, false); a.More(); a.Next())
      if (!sekil(a.Value())) return false;
    return true;
  }

  // Raw pointers are enough as keys because the shape under test holds these objects for the whole
  // walk.
  std::unordered_set<const Standard_Transient*> goruldu_;
  // The walk raises these two from zero and araliklar reads them afterwards, so they are complete
  // only once the walk has succeeded.
  double enBuyukTolerans_ = 0.0;
  double enBuyukSapma_ = 0.0;
  std::string neden_;
};

// The number checks always run; denetle switches only the kernel's checker. An empty body is the
// one sign of failure, and its cause goes to the log.
BrepGovde brepOku(const std::string& baytlar, bool denetle) {
  if (baytlar.empty()) return {};
  try {
    std::istringstream akis(baytlar, std::ios::in | std::ios::binary);
    TopoDS_Shape sekil;
    BinTools::Read(sekil, akis);
    if (sekil.IsNull()) return {};
    SonluDenetimi sayilar;
    // Must stay ahead of the kernel's checker, which may not return on a NaN edge range.
    if (!sayilar.denetle(sekil)) {
      gunlukHata("BREP bayt okuma hatasi: {}", sayilar.neden());
      return {};
    }
    // Bytes from a damaged file may make a shape that later algorithms cannot handle: the kernel's
    // checker must accept it first.
    if (denetle && !BRepCheck_Analyzer(sekil).IsValid()) {
      gunlukHata("BREP bayt okuma hatasi: gecersiz govde");
      return {};
    }
    // Tests the corners once more with all placements multiplied together, where SonluDenetimi
    // looked at each placement singly.
    return govdeOlustur(sekil);
  } catch (...) {
    gunlukHata("BREP bayt okuma hatasi: {}", yakalananHata());
  }
  return {};
}

}  // namespace

BrepGovde brepBaytOku(const std::string& baytlar) { return brepOku(baytlar, true); }

// Skips BRepCheck_Analyzer, so it fits bytes whose shape has passed that check before; non-finite
// and out-of-range numbers are still refused.
BrepGovde denetlenmisBrepBaytOku(const std::string& baytlar) { return brepOku(baytlar, false); }

}  // namespace zerka::geometri
