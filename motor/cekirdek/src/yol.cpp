#include "zerka/cekirdek/yol.h"

#include <unistd.h>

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
    if (static_cast<size_t>(n) < tampon.size()) return dizinKismi(std::string_view(tampon.data(), n));
    if (tampon.size() >= (1u << 20)) return {};
    tampon.resize(tampon.size() * 2);
  }
}

}  // namespace zerka
