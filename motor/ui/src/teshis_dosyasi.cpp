// Where the UI's diagnostic file goes: the user's state folder, never beside the program.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "zerka/ui/imgui_katman.h"

namespace zerka {
namespace {

bool yazilabilirKlasor(const std::filesystem::path& klasor) {
  std::error_code hata;
  return std::filesystem::is_directory(klasor, hata) && ::access(klasor.c_str(), W_OK) == 0;
}

}  // namespace

std::string teshisDosyasiYolu() {
  const char* ad = "combo_teshis.log";
  std::filesystem::path durum;
  if (const char* x = std::getenv("XDG_STATE_HOME"); x != nullptr && x[0] == '/') {
    durum = std::filesystem::path(x) / "zerkacad";
  } else if (const char* ev = std::getenv("HOME"); ev != nullptr && ev[0] == '/') {
    durum = std::filesystem::path(ev) / ".local/state/zerkacad";
  } else {
    return {};
  }
  std::error_code hata;
  std::filesystem::create_directories(durum, hata);
  if (!yazilabilirKlasor(durum)) return {};
  return (durum / ad).string();
}

}  // namespace zerka
