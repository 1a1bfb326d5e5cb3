#pragma once
// Command records and the one executor every command surface runs them through.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zerka {

class Cekirdek;

struct MenuOge {
  std::string grup;    // menu group, e.g. "Geometri"; (grup, etiket) names a command
  std::string etiket;  // label, e.g. "Kutu"
  std::string simge;   // one glyph shown as the icon, or empty
  std::function<void(Cekirdek&)> eylem;
  std::function<bool(Cekirdek&)> etkin;  // empty = always enabled
  std::string workbench;                 // owning workbench id, empty for every workbench
  // Context rule: element kinds (bit k for kind k) and selection bounds for suggestions.
  uint32_t baglamMaskesi = 0;
  uint8_t enAzSecim = 0;
  uint8_t enCokSecim = 255;
  // Shown over the item while it is disabled: what to select or do for it to work; may be empty.
  std::string kapaliIpucu;
};

class MenuListesi {
 public:
  void ekle(MenuOge oge) { ogeler_.push_back(std::move(oge)); }
  // First record with exactly this group and label, or null.
  MenuOge* bul(const std::string& grup, const std::string& etiket);
  std::vector<MenuOge>& ogeler() { return ogeler_; }
  const std::vector<MenuOge>& ogeler() const { return ogeler_; }

 private:
  std::vector<MenuOge> ogeler_;
};

// Thrown by a command's action that could not do its work and has told the person why (the command
// of a plug-in whose code failed, or of one turned off): the executor counts the command as not run.
struct KomutYarimKaldi {};

// Runs the command inside a command bracket on the core's event bus and publishes KomutCalisti.
// Returns whether the action ran (to its end). `kaynak` names the caller ("menu", "toolbar", ...),
// may be null.
bool komutCalistir(Cekirdek& cekirdek, const MenuOge& oge, const char* kaynak);

}  // namespace zerka
