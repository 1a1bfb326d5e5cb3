#pragma once
// The geometry cache's bytes as an import reads them: the bytes whose tag is checked are the
// bytes that are parsed, whoever else can reach the file.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "zerka/geometri/step_ithal.h"

namespace zerka::geometri {

// A cache file of this user that no one else can write is mapped read-only, its pages filled at
// once (tens of megabytes come in without a copy into fresh memory, whose first touch costs far
// more than the read); this program only ever replaces a cache by a rename, never rewrites one in
// place, so the mapped bytes stay as they were. Any other file (another account's, or one that
// others may write) is read into a private copy, which no change to the file can reach. A link at
// the path is not followed: this program never writes its caches as links.
//
// Before any of its body is read the file is judged by its header and size: with `beklenen`, a
// cache of another source, version or signature is no cache (`Yok`), and one larger than its STEP
// file could need (`onbellekEnBuyuk`) is damage (`Bozuk`). The copy is read in parts and stops
// once `iptal` says so (no cache then).
class OnbellekDosyasi {
 public:
  explicit OnbellekDosyasi(const std::string& yol, const KaynakKimligi* beklenen = nullptr,
                           const std::function<bool()>& iptal = {});
  ~OnbellekDosyasi();
  OnbellekDosyasi(const OnbellekDosyasi&) = delete;
  OnbellekDosyasi& operator=(const OnbellekDosyasi&) = delete;

  bool var() const { return p_ != nullptr; }
  // Why there are no bytes: `Yok` (no file, another source, cancelled) or `Bozuk` (refused by
  // its size before it was read); `Tamam` while there are.
  OnbellekDurumu durum() const { return durum_; }
  // True when the bytes are a mapping of the file rather than a copy.
  bool eslenmis() const { return eslenmis_; }
  std::string_view baytlar() const { return {p_, n_}; }
  void birak();

 private:
  const char* p_ = nullptr;
  size_t n_ = 0;
  bool eslenmis_ = false;
  OnbellekDurumu durum_ = OnbellekDurumu::Yok;
  std::string kopya_;
};

}  // namespace zerka::geometri
