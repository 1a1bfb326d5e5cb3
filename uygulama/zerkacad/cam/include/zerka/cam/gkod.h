#pragma once
// The NC program (ISO G-code: metric, absolute, feed per minute, XY plane) of the active işlemler.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/cam/cam_islem.h"
#include "zerka/cam/takim.h"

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

// One section of the program: the record's working işlem and the type name of its header.
struct NcBolumu {
  const CamIslem* islem;
  const char* tipAdi;
};

// The whole program text, lines ending in a single line feed. Every active section with a
// non-empty path is written in the given order; throws GkodHatasi when one of them has no tool.
std::string gkodUret(const std::vector<NcBolumu>& bolumler, const std::vector<Takim>& takimlar,
                     const std::string& programAdi);
// The same over işlemler in list order.
std::string gkodUret(const std::vector<CamIslem>& islemler, const std::vector<Takim>& takimlar,
                     const std::string& programAdi);

// Text that stays one comment on any controller: "(" and ")" become "[" and "]", ";" becomes ",",
// control characters become blanks and non-ASCII letters are written in ASCII ("?" where none fits).
std::string ncYorumMetni(std::string_view metin);

}  // namespace zerka::cam
