#pragma once
// Registered workbenches (working modes) and the active one.
#include <functional>
#include <string>
#include <vector>

namespace zerka {

class Cekirdek;

struct WorkbenchTanim {
  std::string id;                        // "part", "sketcher", "cam", ...
  std::string ad;                        // display name; the summary of WorkbenchDegisti
  std::string simge;                     // icon glyph
  std::function<void(Cekirdek&)> giris;  // on becoming active; may be empty
  std::function<void(Cekirdek&)> cikis;  // when another takes over; may be empty
};

class WorkbenchYoneticisi {
 public:
  // The first registration becomes active without its enter callback or an event.
  void kaydet(WorkbenchTanim tanim);
  // Exit of the old one, enter of the new one, then WorkbenchDegisti. Unknown ids are ignored.
  void etkinlestir(Cekirdek& cekirdek, const std::string& id);
  // First definition with the id, or null; valid until the next registration.
  const WorkbenchTanim* bul(const std::string& id) const;
  const std::string& aktif() const { return aktif_; }
  const std::vector<WorkbenchTanim>& kayitlar() const { return kayitlar_; }

 private:
  std::vector<WorkbenchTanim> kayitlar_;
  std::string aktif_;
};

}  // namespace zerka
