#pragma once
#include <cstdint>

namespace zerka {

// Brings the process's main window to the front; false when none was found.
bool surecPenceresiniOneGetir(uint32_t pid);

}  // namespace zerka
