/*
 * Finds the program's own folder through /proc/self/exe, and the user's state and cache folders
 * through the environment, with the password database as last resort. A folder comes back with its
 * closing '/', so that a file name can be appended directly; an empty string means that none was
 * found.
 */
#include "zerka/cekirdek/yol.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace zerka {

std::string dizinKismi(std::string_view yol) {
  const size_t ayrac = yol.rfind('/');
  if (ayrac == std::string_view::npos) return {};
  return std::string(yol.substr(0, ayrac + 1));
}

std::string uygulamaDizini() {
  // readlink does not say whether it cut the path: grow the buffer until the result fits.
  std::vector<char> tampon(512);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", tampon.data(), tampon.size());
    if (n <= 0) return {};
    // A result that fills the buffer may have been cut, so only a shorter one is accepted.
    if (static_cast<size_t>(n) < tampon.size()) return dizinKismi(std::string_view(tampon.data(), n));
    if (tampon.size() >= (1u << 20)) return {};
    tampon.resize(tampon.size() * 2);
  }
}

namespace {

// "$<degisken>/zerkacad/", else "<home>/<evAlti>/zerkacad/".
std::string kullaniciKlasoru(const char* degisken, const char* evAlti) {
  const char* xdg = std::getenv(degisken);
  // A relative value counts as unset.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/zerkacad/";
  const char* ev = std::getenv("HOME");
  if (ev && ev[0] == '/') return std::string(ev) + evAlti;
  if (const passwd* p = ::getpwuid(::getuid()); p && p->pw_dir && p->pw_dir[0] == '/')
    return std::string(p->pw_dir) + evAlti;
  return {};
}

}  // namespace

std::string kullaniciDurumKlasoru() { return kullaniciKlasoru("XDG_STATE_HOME", "/.local/state/zerkacad/"); }

std::string kullaniciOnbellekKlasoru() { return kullaniciKlasoru("XDG_CACHE_HOME", "/.cache/zerkacad/"); }

}  // namespace zerka
