/*
 * Finds a result field by scanning the list; the returned pointer refers into the caller's vector
 * and is valid only while that stays unchanged.
 */
#include "zerka/dokum/sonuc_alani.h"

namespace zerka::dokum {

const SonucAlani* sonucAlaniBul(const std::vector<SonucAlani>& alanlar, std::string_view ad) {
  for (const SonucAlani& a : alanlar)
    if (a.ad == ad) return &a;
  return nullptr;
}

const SonucAlani* sonucAlaniBul(const SonucAlanlari& alanlar, std::string_view ad) {
  return sonucAlaniBul(alanlar.alanlar, ad);
}

}  // namespace zerka::dokum
