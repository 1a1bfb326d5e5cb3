#pragma once
// The readers of outside bytes as they run inside a process: used by the reader program, and by
// the program itself only when that reader cannot be started.
#include <string>
#include <vector>

#include "zerka/geometri/degisim.h"

namespace zerka::geometri::yerel {

std::vector<RenkliGovde> stepOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme);
std::vector<IthalDugum> stepHiyerarsiOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme);

}  // namespace zerka::geometri::yerel
