#pragma once
// Suggestion menus for the tool ring, and the fixed menus a gesture offers for the kind of element
// under the cursor and the active workbench.
#include <string>
#include <vector>

#include "zerka/ui/fare_jesti.h"

namespace zerka {

struct OneriOgesi {
  std::string komut;  // empty for a group that only holds sub-items
  std::string etiket;
  const char* simge = "";
  bool etkin = true;
  std::vector<OneriOgesi> alt;
};

struct OneriMenusu {
  int tur = 0;  // 0 empty; every builder sets 2
  std::vector<OneriOgesi> ogeler;
  bool gecerli = false;  // shown as a pie by the tool ring
  bool doluMu() const { return tur != 0 && !ogeler.empty(); }
};

}  // namespace zerka

namespace zerka::girdi {

// The menu for a right click, a right long press or a quick left-right chord; empty otherwise.
OneriMenusu jestOnerileri(const FareJesti& jest, const std::string& workbench);

}  // namespace zerka::girdi
