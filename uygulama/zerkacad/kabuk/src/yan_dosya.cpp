#include "zerka/kabuk/yan_dosya.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/yol.h"

namespace zerka {

std::string durumKlasoru() { return kullaniciDurumKlasoru(); }

bool klasorOlustur(const std::string& klasor) {
  if (klasor.empty()) return false;
  std::string yol;
  for (size_t i = 0; i <= klasor.size(); ++i) {
    if (i == klasor.size() || klasor[i] == '/') {
      if (!yol.empty() && ::mkdir(yol.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    if (i < klasor.size()) yol.push_back(klasor[i]);
  }
  struct stat bilgi {};
  return ::stat(klasor.c_str(), &bilgi) == 0 && S_ISDIR(bilgi.st_mode);
}

std::string yanDosyaYolu(const std::string& birincilKlasor, const std::string& ad, bool* yedekMi) {
  // access() also reports a read-only file system, so it holds for root too.
  const std::string birincil = birincilKlasor.empty() ? "." : birincilKlasor;
  if (::access(birincil.c_str(), W_OK) == 0) {
    if (yedekMi) *yedekMi = false;
    return birincilKlasor + ad;
  }
  const std::string yedek = durumKlasoru();
  if (yedek.empty() || !klasorOlustur(yedek)) {
    if (yedekMi) *yedekMi = false;
    return birincilKlasor + ad;
  }
  if (yedekMi) *yedekMi = true;
  return yedek + ad;
}

namespace {

// A file of this user by its fixed name, never through a link or a FIFO planted there; "a" in the
// mode appends, anything else starts the file afresh.
std::FILE* duzenliAc(const std::string& yol, const char* kip) {
  const bool ekle = std::strchr(kip, 'a') != nullptr;
  const int fd = duzenliDosyaYazmayaAc(yol, ekle);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, ekle ? "a" : "w");
  if (!f) ::close(fd);
  return f;
}

}  // namespace

std::FILE* yanDosyaAc(const std::string& birincilKlasor, const std::string& ad, const char* kip,
                      std::string* yol) {
  std::string aday = birincilKlasor + ad;
  std::FILE* f = duzenliAc(aday, kip);
  if (!f) {
    const std::string yedek = durumKlasoru();
    if (!yedek.empty() && klasorOlustur(yedek)) {
      aday = yedek + ad;
      f = duzenliAc(aday, kip);
    }
  }
  if (yol) *yol = f ? aday : std::string();
  return f;
}

}  // namespace zerka
