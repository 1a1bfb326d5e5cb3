#include "zerka/ui/seffaf_pencere.h"

namespace zerka::ui {
namespace {
VulkanBaglam* g_seffafVb = nullptr;
}

void seffafBaglamAyarla(VulkanBaglam* vb) { g_seffafVb = vb; }
void seffafKapat() { g_seffafVb = nullptr; }
VulkanBaglam* seffafBaglam() { return g_seffafVb; }
bool seffafPencereKullanilabilir() { return false; }

}  // namespace zerka::ui
