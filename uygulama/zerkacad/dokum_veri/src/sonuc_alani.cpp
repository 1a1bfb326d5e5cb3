#include "zerka/dokum/sonuc_alani.h"

namespace zerka::dokum {

const SonucAlani* sonucAlaniBul(const SonucAlanlari& alanlar, const std::string& ad) {
  for (const SonucAlani& a : alanlar.alanlar)
    if (a.ad == ad) return &a;
  return nullptr;
}

}  // namespace zerka::dokum
