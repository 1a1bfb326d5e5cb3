#pragma once
// The NC program (ISO G-code: metric, absolute, feed per minute, XY plane) of the active işlemler.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/cam/cam_islem.h"
#include "zerka/cam/stok_haritasi.h"
#include "zerka/cam/takim.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

// An işlem that would be written has no tool in the library: no program is made, since it would
// cut with whatever tool is left in the spindle.
class GkodHatasi : public std::runtime_error {
 public:
  GkodHatasi(const std::string& mesaj, uint32_t islemKimlik, uint32_t takimNo)
      : std::runtime_error(mesaj), islemKimlik(islemKimlik), takimNo(takimNo) {}
  uint32_t islemKimlik;
  uint32_t takimNo;
};

// The set-up a section is written in: the machining axis system (origin and axes in world
// coordinates), the safety plane and the tool-change position in that system, the work offset,
// coolant, and the stock as a world box for the rapid check.
struct NcCercevesi {
  std::string ad;  // the set-up's name, for the operator's stop between set-ups
  Vec3<double> orijin{};
  Vec3<double> xEkseni{1.0, 0.0, 0.0};
  Vec3<double> yEkseni{0.0, 1.0, 0.0};
  Vec3<double> zEkseni{0.0, 0.0, 1.0};
  double guvenlikDuzlemi = 50.0;
  Vec3<double> takimDegisim{0.0, 0.0, 100.0};
  uint8_t isOfseti = 0;
  bool sogutma = true;
  bool stokVar = false;
  Vec3<double> stokMin{};
  Vec3<double> stokMaks{};
  // No set-up: the section is written as it stands (world coordinates, no work offset, safety
  // plane or tool-change position); the frame only holds the stock it is checked against.
  bool yalnizDenetim = false;
};

// One section of the program: the record's working işlem, the type name of its header and the
// set-up it is written in (world coordinates, no safety plane and no stock check without one).
struct NcBolumu {
  const CamIslem* islem;
  const char* tipAdi;
  const NcCercevesi* cerceve = nullptr;
  // The record's step-down: a feed move that plunges deeper than this into material still
  // standing is reported (0: not checked). A drilling section plunges by design; its holes are
  // checked against the stock's bottom instead.
  double dalmaSiniri = 0;
  bool delme = false;
  // The tool axis the path was made for, world: written only along the set-up's Z axis (world Z
  // without a set-up); any other is refused rather than written as if it were that axis.
  Vec3<double> takimEkseni{0.0, 0.0, 1.0};
  // The işlem's own clearance (guvenliZ) is a height along the set-up's Z axis already, as in a
  // path made in the set-up's axis system; else a world height over the path's first point.
  bool guvenliCercevede = false;
  // What the section's record found wrong when it was made and the program names too (a spot wider
  // than its hole): written as a comment at the section's head and reported.
  std::string uyari;
};

// A rapid that would cross stock material: the section, the program line ("N..") and the tool
// tip where it meets the material, in the machining axis system.
struct HizliCarpma {
  std::string islemAdi;
  int satir = 0;
  Vec3<double> konum{};
};

// A feed move that plunges (goes down more than it goes across) deeper into material still
// standing than the section's step-down: the section, the line, where it ends and how deep.
struct DalmaIhlali {
  std::string islemAdi;
  int satir = 0;
  Vec3<double> konum{};
  double derinlik = 0;
  double sinir = 0;
};

// A hole drilled below the stock's bottom (into the table or the fixture).
struct DelikUyarisi {
  std::string islemAdi;
  int satir = 0;
  Vec3<double> konum{};
  double stokAlti = 0;
};

// A cut whose material stands higher up the tool's side than the tool's cutting length: the
// section, the line, where it ends, how high the material stands over the tip, the tool.
struct ErisimIhlali {
  std::string islemAdi;
  int satir = 0;
  Vec3<double> konum{};
  double derinlik = 0;
  double kesiciBoyu = 0;
  int32_t takimNo = 0;
};

// A drill's stroke into material deeper than three diameters in one plunge: the section, the line,
// where it ends, how deep and the drill's diameter.
struct DerinDelik {
  std::string islemAdi;
  int satir = 0;
  Vec3<double> konum{};
  double derinlik = 0;
  double cap = 0;
};

// A section's own warning (NcBolumu::uyari) and the program line it was written before.
struct BolumUyarisi {
  std::string islemAdi;
  int satir = 0;
  std::string metin;
};

struct NcDenetimi {
  std::vector<HizliCarpma> carpmalar;
  std::vector<DalmaIhlali> dalmalar;
  std::vector<ErisimIhlali> erisimler;
  std::vector<DelikUyarisi> delikler;
  std::vector<DerinDelik> derinDelikler;
  std::vector<BolumUyarisi> uyarilar;
  // The sections written with no stock to check them against, by name (the program's header says
  // so too).
  std::vector<std::string> denetlenmeyenler;
  // Rapids or plunges into material, or cuts deeper than their tool reaches: the program must not
  // run as it is.
  bool engelVar() const { return !carpmalar.empty() || !dalmalar.empty() || !erisimler.empty(); }
  bool bos() const {
    return !engelVar() && delikler.empty() && derinDelikler.empty() && uyarilar.empty() &&
           denetlenmeyenler.empty();
  }
};

// The whole program text, lines ending in a single line feed. Every active section with a
// non-empty path is written in the given order, in its set-up's machining axis system; throws
// GkodHatasi when one of them has no tool or a tool axis other than its set-up's Z axis. With `denetim` the
// program is walked through the stocks of its set-ups and every rapid into material still standing is
// reported there.
std::string gkodUret(const std::vector<NcBolumu>& bolumler, const std::vector<Takim>& takimlar,
                     const std::string& programAdi, NcDenetimi* denetim = nullptr);
// Why the writer refuses a section (its tool axis is not its set-up's Z axis, or its tool is not
// in the library), as GkodHatasi says it; empty when it writes it.
std::string ncBolumuHatasi(const NcBolumu& bolum, const std::vector<Takim>& takimlar);
// The same over işlemler in list order.
std::string gkodUret(const std::vector<CamIslem>& islemler, const std::vector<Takim>& takimlar,
                     const std::string& programAdi);

// Whether two set-ups' frames put the work zero at one place with the same axes: only then can
// they share a work offset (G54...) on the machine.
bool ayniIsSifiri(const NcCercevesi& a, const NcCercevesi& b);

// A world point in the frame's machining axis system, as the program writes it (axes made unit
// length; the world's without a frame).
Vec3<double> makineKoordinati(const NcCercevesi* cerceve, const Vec3<double>& p);

// The height a section's rapids cross at before and between its cuts, in the machining axis
// system as the program writes it: its set-up's safety plane, unless the işlem sets its own
// clearance (guvenliZ, a world height taken over the path's first point unless guvenliCercevede).
double bolumGuvenliZ(const NcBolumu& b);

// The frame's stock as the checks see it: a height map along the frame's Z axis over the stock's
// box in the machining axis system (its corners' box when the axes turn it); `stokAlt` receives
// its bottom. Null when the frame has no stock.
std::unique_ptr<StokHaritasi> cerceveStokHaritasi(const NcCercevesi& c, double* stokAlt = nullptr);

// Text that stays one comment on any controller: "(" and ")" become "[" and "]", ";" becomes ",",
// control characters become blanks and non-ASCII letters are written in ASCII ("?" where none fits).
std::string ncYorumMetni(std::string_view metin);

}  // namespace zerka::cam
