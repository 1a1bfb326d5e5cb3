#pragma once
// One tool of the tool library; operations and işlemler refer to it by its number.
#include <cstdint>
#include <string>
#include <vector>

namespace zerka::cam {

struct Takim {
  int32_t numara = 1;  // T
  std::string ad;
  uint8_t tip = 0;                // takimTipAdi, 0..15
  double cap = 10.0;              // D
  double koseYaricapi = 0.0;      // Rc
  double ucAcisi = 118.0;         // degrees
  double kesiciBoyu = 50.0;       // Lc
  int32_t agiz = 2;               // flutes
  double kademeCapi2 = 0.0;       // Dc
  double kademeCapi3 = 0.0;       // Dc2
  double girisCapi = 0.0;         // d
  double kademeBoyu1 = 0.0;       // l1
  double kademeBoyu2 = 0.0;       // l2
  double aci2 = 0.0;              // a2
  double taperAcisi = 0.0;        // a3
  double ustKesimYaricapi = 0.0;  // Rc2
  double sapCapi = 0.0;           // Ds
  double toplamBoy = 0.0;         // L
  double hatve = 0.0;             // P
};

// The sizes only some tool types have: a type that lacks one neither shows nor checks it.
enum class TakimAlani : uint8_t {
  KoseYaricapi,
  UstKesimYaricapi,
  GirisCapi,
  KademeCapi2,
  KademeCapi3,
  KademeBoyu1,
  KademeBoyu2,
  UcAcisi,
  Aci2,
  TaperAcisi,
  Hatve
};
bool takimAlaniVar(uint8_t tip, TakimAlani alan);

// Switches the tool to another type: the sizes the new type lacks go back to a new tool's values,
// a ball mill's corner radius is half its diameter, and a pointed type without a usable tip angle
// gets the default one.
void takimTipiAyarla(Takim& t, uint8_t tip);

// Why a tool cannot exist, or empty when it can: a diameter not above 0, a negative size, a
// corner radius over half the diameter, a tip angle outside 0..180 degrees; only the sizes its
// type has count.
std::string takimOlcuHatasi(const Takim& t);

// The name a tool gets from its type and diameter: "Parmak Freze Ø10", "Matkap Ø8.5"; the first
// form takes the type's label as the person chose it ("Toroidal Freze").
std::string takimOtomatikAdi(const std::string& tipEtiketi, double cap);
std::string takimOtomatikAdi(const Takim& t);
// After a change of type or diameter: a tool still named by `onceki`'s automatic name (or not
// named at all) takes the automatic name of what it is now; a name the person gave stays.
void takimAdiniGuncelle(Takim& t, const Takim& onceki);
// Whether `ad` is the automatic name `taban`, bare or numbered apart ("Parmak Freze Ø10 (2)").
bool otomatikAdMi(const std::string& ad, const std::string& taban);
// `taban` when no other tool of the library (one with another number) has it, else the first
// "taban (n)", n = 2, 3, ..., none of them has: automatic names stay unique in a library.
std::string benzersizTakimAdi(const std::string& taban, const std::vector<Takim>& takimlar, int32_t numara);
// The library's form: a tool named by one of its former automatic names (bare or numbered) or not
// named at all takes `yeniTaban`, numbered apart from the library's other tools.
void takimAdiniGuncelle(Takim& t, const std::vector<std::string>& oncekiTabanlar, const std::string& yeniTaban,
                        const std::vector<Takim>& takimlar);

}  // namespace zerka::cam
