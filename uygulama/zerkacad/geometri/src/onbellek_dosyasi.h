#pragma once
// The geometry cache's bytes as an import reads them: the bytes whose tag is checked are the
// bytes that are parsed, whoever else can reach the file.
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "zerka/geometri/step_ithal.h"

namespace zerka::geometri {

// A cache is this user's own: only a regular file of `kisi` (this user unless a test says
// otherwise) that no one else can write is read, mapped read-only with its pages filled at once
// (tens of megabytes come in without a copy into fresh memory, whose first touch costs far more
// than the read). This program only ever replaces a cache by a rename, never rewrites one in place,
// so the mapped bytes stay as they were. Any other file at the name (another account's, or one
// that others may write) is never read: `Yabanci`. A link at the path is not followed: this
// program never writes its caches as links.
//
// Before any of its body is read the file is judged by its header and size: with `beklenen`, a
// cache of another source, version or signature is no cache (`Yok`), and one larger than its STEP
// file could need (`onbellekEnBuyuk`) or whose size is not what its header records is damage
// (`Bozuk`). Once `iptal` says so before the mapping, there is no
// cache.
class OnbellekDosyasi {
 public:
  explicit OnbellekDosyasi(const std::string& yol, const KaynakKimligi* beklenen = nullptr,
                           const std::function<bool()>& iptal = {}, uid_t kisi = ::geteuid());
  ~OnbellekDosyasi();
  OnbellekDosyasi(const OnbellekDosyasi&) = delete;
  OnbellekDosyasi& operator=(const OnbellekDosyasi&) = delete;

  bool var() const { return p_ != nullptr; }
  // Why there are no bytes: `Yok` (no file, another source, cancelled), `Bozuk` (refused by its
  // size before it was read) or `Yabanci` (not this user's alone); `Tamam` while there are.
  OnbellekDurumu durum() const { return durum_; }
  // For `Bozuk` by a size far beyond its source: that reason, as the log says it; else empty.
  const char* bozukNedeni() const { return bozukNedeni_; }
  std::string_view baytlar() const { return {p_, n_}; }
  void birak();

 private:
  const char* p_ = nullptr;
  size_t n_ = 0;
  OnbellekDurumu durum_ = OnbellekDurumu::Yok;
  const char* bozukNedeni_ = "";
};

}  // namespace zerka::geometri
