#pragma once
// Deleting from the product tree or by the Delete key: at once when nothing else is built on what
// goes, else after a question that names what depends on it. Either way one undo step brings
// everything back.
#include <string>
#include <vector>

#include "zerka/cekirdek/dunya.h"

namespace zerka {

struct UygulamaBaglam;

// Deletes `istenen` (with what hangs below its groups), or asks first when features or elements
// depend on it.
void silmeIste(UygulamaBaglam& baglam, const std::vector<VarlikId>& istenen);
// The question, while one is open; drawn every frame.
void silmeSorusuCiz(UygulamaBaglam& baglam);
// The names the open question lists; empty when none is open.
const std::vector<std::string>& silmeSorusuBagimlilari();

}  // namespace zerka
