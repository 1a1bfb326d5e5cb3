#pragma once
// A folder of this fuzzing process under the temporary folder, removed when the process ends.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zerka::fuzz {

class GeciciKlasor {
 public:
  // Made new by mkdtemp (mode 0700, a name no one can guess or plant ahead), never an existing
  // folder or a link someone left at a predictable name.
  GeciciKlasor() {
    std::string sablon = (std::filesystem::temp_directory_path() / "zerka_fuzz_XXXXXX").string();
    if (::mkdtemp(sablon.data()) != nullptr) yol_ = sablon;
  }
  ~GeciciKlasor() {
    if (yol_.empty()) return;
    std::error_code h;
    std::filesystem::remove_all(yol_, h);
  }
  // Writes the bytes to `ad` in the folder and gives its path.
  std::string dosya(const char* ad, std::string_view baytlar) const {
    const std::filesystem::path p = yol_ / ad;
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(baytlar.data(), std::streamsize(baytlar.size()));
    return p.string();
  }
  const std::filesystem::path& yol() const { return yol_; }

 private:
  std::filesystem::path yol_;
};

// One per process: a static whose destructor runs at a normal exit (libFuzzer ends with exit()).
inline const GeciciKlasor& geciciKlasor() {
  static const GeciciKlasor k;
  return k;
}

}  // namespace zerka::fuzz
