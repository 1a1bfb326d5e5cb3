#pragma once
// The one body type of the geometry layer: an owned B-rep shape with optional per-face colours,
// and the render data made from it (triangle mesh, edge polylines, vertex points).
#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Shape.hxx>
#include <cstdint>
#include <memory>
#include <vector>

#include "zerka/cekirdek/kutu.h"
#include "zerka/cekirdek/matematik.h"

class BRepBuilderAPI_MakeShape;

namespace zerka::geometri {

// Render vertex, uploaded to vertex buffers as is (stride 40).
struct AgKosesi {
  Vec3<float> konum;   // body coordinates, face location applied
  Vec3<float> normal;  // unit normal or (0, 0, 0)
  Vec3<float> renk;    // face colour, 0..1
  int32_t yuz = 0;     // face number from 1
};
static_assert(sizeof(AgKosesi) == 40, "AgKosesi must stay 40 bytes");

// Vertex of edge lines and vertex points (stride 16).
struct CizgiKosesi {
  Vec3<float> konum;
  int32_t indeks = 0;  // edge number for lines, vertex number for points
};
static_assert(sizeof(CizgiKosesi) == 16, "CizgiKosesi must stay 16 bytes");

struct UcgenAgi {
  std::vector<AgKosesi> kosesler;   // face after face, never shared between faces
  std::vector<uint32_t> indeksler;  // three per triangle
  SinirKutusu sinir;                // box of all positions; empty without vertices
  int32_t yuzSayisi = 0;            // faces visited; 0 when empty or failed
};

struct KenarCizgileri {
  std::vector<CizgiKosesi> noktalar;  // consecutive pairs are segments
  int32_t kenarSayisi = 0;
};

struct KoseNoktalari {
  std::vector<CizgiKosesi> noktalar;  // one per vertex occurrence
  int32_t koseSayisi = 0;
};

struct KenarBilgisi;  // sorgu.h
struct YuzBilgisi;    // sorgu.h

// Faces, edges and vertices are numbered from 1 in TopExp_Explorer order; a sub-shape reached
// through several parents is numbered once per occurrence.
class BrepGovde {
 public:
  struct Icerik {
    TopoDS_Shape sekil;
    std::vector<Vec3<float>> yuzRenkleri;  // colour of face i at i - 1; may be short or empty
  };

  BrepGovde();
  BrepGovde(BrepGovde&& diger) noexcept;
  BrepGovde& operator=(BrepGovde&& diger) noexcept;
  BrepGovde(const BrepGovde&) = delete;
  BrepGovde& operator=(const BrepGovde&) = delete;
  ~BrepGovde();

  bool gecerli() const;
  // Only for a body with content (check gecerli first).
  const TopoDS_Shape& sekil() const;

  // Occurrences of sub-shapes of `tur` in explorer order: the largest face (edge, vertex) number
  // the render data of this body may carry; 0 for an empty body.
  int32_t altSekilSayisi(TopAbs_ShapeEnum tur) const;

  void yuzRenkleriAyarla(std::vector<Vec3<float>> renkler);
  bool yuzRenkleriVar() const;
  const std::vector<Vec3<float>>& yuzRenkleri() const;

  // Render data. oran > 0 is the linear deflection factor of the bounding-box diagonal,
  // 0 or below takes the current quality.
  UcgenAgi ucgenle(const Vec3<float>& varsayilanRenk, double oran) const;
  KenarCizgileri kenarlariCikar(double oran) const;
  KoseNoktalari noktalariCikar() const;

  // Queries by sub-shape number (sorgu.cpp); an invalid body or unknown number gives the empty answer.
  double hacim() const;
  double alan() const;
  bool noktaKonumu(int numara, Vec3<double>& cikti) const;
  bool kenarBilgisi(int numara, KenarBilgisi& bilgi) const;
  bool yuzBilgisi(int numara, YuzBilgisi& bilgi) const;
  std::vector<Vec3<double>> yuzOrnekNoktalari(int numara) const;
  bool yuzeIzdusur(int numara, const Vec3<double>& nokta, Vec3<double>& normal) const;
  std::vector<Vec3<double>> kenarNoktalari(int numara) const;
  // The samples of faces (edges) 1..enFazla in one walk, each as yuzOrnekNoktalari
  // (kenarNoktalari) gives it; the per-number queries walk from the first sub-shape every time.
  // Sub-shape j's points are noktalar[sinirlar[j - 1], sinirlar[j]); sinirlar starts with 0 and
  // gets one entry per sub-shape visited, so a body with fewer sub-shapes gives fewer entries.
  void yuzOrnekleri(int enFazla, std::vector<Vec3<double>>& noktalar, std::vector<uint32_t>& sinirlar) const;
  void kenarOrnekleri(int enFazla, std::vector<Vec3<double>>& noktalar,
                      std::vector<uint32_t>& sinirlar) const;
  // Positions of vertices 1..enFazla in one walk, as noktaKonumu gives them.
  void noktaKonumlari(int enFazla, std::vector<Vec3<double>>& konumlar) const;
  std::vector<int32_t> kenarYuzleri(int numara) const;
  std::vector<std::vector<Vec3<double>>> yuzKonturlari(int numara, double sapma) const;

  // Carries this operand's face colours onto the result of a finished kernel algorithm with
  // history (booleans, fillets, chamfers ...).
  void renkleriAktar(BRepBuilderAPI_MakeShape& algoritma, BrepGovde& sonuc) const;

  std::unique_ptr<Icerik> icerik;
};

// A body of the shape handle, without face colours; the empty body (and a logged error) when a
// vertex of the shape is not a finite point.
BrepGovde govdeOlustur(const TopoDS_Shape& sekil);

// Sub-shape number `numara` of `tur` in explorer order; false for 0 or past the last occurrence.
bool altSekilBul(const TopoDS_Shape& sekil, TopAbs_ShapeEnum tur, int numara, TopoDS_Shape& cikti);

struct RenkliGovde {
  BrepGovde govde;
  bool renkVar = false;
  Vec3<float> renk{0.0f, 0.0f, 0.0f};
};

// Tessellation quality.
struct UcgenlemeKalitesi {
  double dogrusalOran;  // linear deflection as a fraction of the bounding-box diagonal
  double aciSapma;      // angular deflection of the surface mesher, radians
  double kenarSapma;    // curvature deflection of the edge polylines
};

struct UcgenlemeOnAyari {
  const char* ad;
  UcgenlemeKalitesi kalite;
};

inline constexpr UcgenlemeOnAyari ucgenlemeOnAyarlari[4] = {
    {"Düşük", {0.01, 0.5, 0.5}},
    {"Orta", {0.004, 0.3, 0.25}},
    {"Yüksek", {0.0015, 0.15, 0.12}},
    {"Ultra", {0.0006, 0.08, 0.06}},
};

// The largest bounding-box diagonal of a body that is meshed, mm: a larger one (a damaged one,
// typically) gets no mesh, and is not read from outside bytes.
inline constexpr double GOVDE_EN_BUYUK_KOSEGEN = 1e12;

// Most triangles a body of bounding-box diagonal `kosegen` may take at linear deflection `sapma`:
// 16 (diagonal / deflection)^2, at least 200 000 and at most 8 000 000. A body past it (a damaged
// one, typically) gets no mesh.
size_t ucgenButcesi(double kosegen, double sapma);

// Limits of one in-process meshing run: wall-clock seconds, and growth of the process's resident
// memory in bytes (0: 1 GiB plus 256 bytes per triangle of the budget). A run past either stops
// and gives no mesh. Process-wide; written from the main thread only.
struct UcgenlemeSiniri {
  double sure = 60.0;
  size_t bellek = 0;
};
UcgenlemeSiniri& ucgenlemeSiniri();

// The process-wide current quality (starts as "Yüksek"); written from the main thread only.
UcgenlemeKalitesi& ucgenlemeAyari();
void ucgenlemeOnAyarUygula(uint8_t indeks);
uint8_t ucgenlemeOnAyarIndeksi();
const char* ucgenlemeOnAyarAdi(uint8_t indeks);
uint8_t ucgenlemeOnAyarBul(const char* ad);
// Slider 0..1: geometric interpolation of all three values from "Düşük" to "Ultra".
void ucgenlemeKaydiriciAyarla(double t);
double ucgenlemeKaydiriciKonumu();

}  // namespace zerka::geometri
