#pragma once
// The kernel's STEP, IGES and STL writers sit in a module of their own, `zerka_degisim.so` beside
// the program: their toolkits bring the kernel's visualisation and image libraries along, which the
// program's start should not map. The program loads the module the first time it writes one of
// those formats and calls it through this table only. Both sides are built together; the table's
// version and size turn away a module of another build.
#include <TopoDS_Shape.hxx>
#include <cstdint>
#include <string>

namespace zerka::geometri {

enum class DisaBicim : uint32_t { Step, Iges, Stl };

// One file being written: the bodies go in one by one, then the kernel's writer writes the file at
// a path it opens itself. The kernel's failures come out as its exceptions.
class DisaYazici {
 public:
  virtual ~DisaYazici() = default;
  // False when the writer did not take the shape. `ad` (UTF-8, may be empty) names the product a
  // STEP body makes; the other formats keep no names. STL writes the last shape given.
  virtual bool ekle(const TopoDS_Shape& sekil, const char* ad) = 0;
  virtual bool yaz(const char* yol) = 0;
};

struct DegisimTablosu {
  uint32_t surum;
  uint32_t boyut;  // sizeof(DegisimTablosu) on the module's side
  // A new writer, owned by the caller (`stlAscii`: STL as text); null for a format it does not know.
  DisaYazici* (*yaziciAc)(DisaBicim bicim, bool stlAscii);
};

inline constexpr uint32_t DEGISIM_TABLO_SURUMU = 1;
// The module's one exported function: `const DegisimTablosu* zerka_degisim_tablosu()`.
inline constexpr const char* DEGISIM_TABLO_ISLEVI = "zerka_degisim_tablosu";
inline constexpr const char* DEGISIM_MODUL_ADI = "zerka_degisim.so";

// The module's table, loaded once on the first call that succeeds (a failed load is tried again on
// the next call); null with `neden` set to the person's text ("Dışa aktarma modülü yüklenemedi:
// <reason>") when the module cannot be loaded or is not this build's.
const DegisimTablosu* degisimModulu(std::string* neden);

}  // namespace zerka::geometri
