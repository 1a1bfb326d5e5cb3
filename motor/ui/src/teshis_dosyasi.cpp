// Where the UI's diagnostic file goes: the user's state folder, never beside the program.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/ui/imgui_katman.h"

namespace zerka {
namespace {

// A file of this user by its fixed name, never through a link or a FIFO planted there.
std::FILE* teshisAc(const std::string& yol) {
  const int fd = duzenliDosyaYazmayaAc(yol, false);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "w");
  if (!f) ::close(fd);
  return f;
}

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

TeshisDosyasi::TeshisDosyasi(std::string yol, long sinir) : yol_(std::move(yol)), sinir_(sinir) {}

TeshisDosyasi::~TeshisDosyasi() {
  if (dosya_ != nullptr) std::fclose(dosya_);
}

bool TeshisDosyasi::yaz(std::string_view satir) {
  if (!denendi_) {
    denendi_ = true;
    if (!yol_.empty()) dosya_ = teshisAc(yol_);
  }
  if (dosya_ == nullptr) return false;
  if (std::ftell(dosya_) >= sinir_) {
    // The full file becomes the older one; writing goes on in a fresh file.
    std::fclose(dosya_);
    std::error_code hata;
    std::filesystem::rename(yol_, yol_ + ".1", hata);
    dosya_ = teshisAc(yol_);
    if (dosya_ == nullptr) return false;
  }
  std::fwrite(satir.data(), 1, satir.size(), dosya_);
  std::fputc('\n', dosya_);
  return std::fflush(dosya_) == 0;
}

}  // namespace zerka
