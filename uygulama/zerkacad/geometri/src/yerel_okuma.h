#pragma once
// The readers of outside bytes as they run inside a process: used by the reader program only.
#include <functional>
#include <string>
#include <vector>

#include "zerka/geometri/degisim.h"

namespace zerka::geometri::yerel {

// `iptal` stops the kernel's transfer through its progress indicator (its parse of the text cannot
// be stopped from inside a process: the reader program is ended for that). A file refused for what
// it holds gets the person's text of why in `neden`.
std::vector<RenkliGovde> stepOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme,
                                 const std::function<bool()>& iptal = {}, std::string* neden = nullptr);
std::vector<IthalDugum> stepHiyerarsiOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme,
                                         const std::function<bool()>& iptal = {},
                                         std::string* neden = nullptr);

}  // namespace zerka::geometri::yerel
