#pragma once
// The values typed for the sketch tools, read the same way by the Sketch Tools toolbar that applies
// them and by the 3D view that previews them, so a preview shows exactly what will be applied.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zerka {

struct SketchDurumu;
namespace eskiz {
class EskizVeri;
}

// Field i of a block of four text buffers: its default when empty, else its leading number read
// the same in every locale ('.' or ',' as the decimal mark), 0 when it starts with none.
double degerOku(const char (*tamponlar)[32], int i, double varsayilan);
bool alanDolu(const char (*tamponlar)[32], int i);

// Points that complete the drawing tool from its last clicked point with the typed values (the
// cursor stands in for an empty field; without a cursor the last point does). Empty when the tool
// takes no values or has no clicked point; `hata` when the values make no shape.
struct CizimTamamlama {
  std::vector<std::pair<double, double>> noktalar;
  const char* hata = nullptr;
};
CizimTamamlama cizimTamamla(const SketchDurumu& s, bool imlecVar, double imlecX, double imlecY);
// Whether a field of the current drawing tool holds a typed value.
bool cizimDegeriVar(const SketchDurumu& s);

// Number of value fields of an edit tool (0 for the tools that take none).
int duzenAlanSayisi(const std::string& arac);
// The edit tool waits for its values: step 1 and a tool that has fields.
bool duzenlemeHazir(const SketchDurumu& s);

// The edit tool applied with its typed values (or their defaults) to the selection. Nothing is
// solved. `degisenler` lists the geometry it moved or made, for the preview.
struct DuzenlemeSonucu {
  bool uygulandi = false;
  std::string mesaj;
  std::vector<uint32_t> degisenler;
};
DuzenlemeSonucu duzenlemeUygula(const SketchDurumu& s, eskiz::EskizVeri& e);

}  // namespace zerka
