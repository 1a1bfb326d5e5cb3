// The payload and record readers under the undefined-behaviour checker: empty lists and empty
// payloads copy nothing, and never hand a null pointer to memcpy (undefined even for zero bytes,
// and what the fuzzing build stops on).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zerka/belge/kayit_alanlari.h"

namespace zerka::io {
namespace {

template <typename T>
void bosListeOkunur() {
  Yazici y;
  const size_t yer = kayitBasla(y);
  KayitYazici{y}(std::vector<T>{})(std::string())(uint32_t{7});
  kayitBitir(y, yer);
  Okuyucu o(y.tampon);
  std::vector<T> liste;
  std::string ad = "eski";
  uint32_t son = 0;
  KayitOkuyucu k{o};
  k(liste)(ad)(son);
  EXPECT_FALSE(k.kesik);
  EXPECT_TRUE(liste.empty());
  EXPECT_TRUE(ad.empty());
  EXPECT_EQ(son, 7u);
}

TEST(BosOkuma, BosListelerHicbirSeyKopyalamaz) {
  bosListeOkunur<float>();
  bosListeOkunur<double>();
  bosListeOkunur<uint8_t>();
  bosListeOkunur<uint32_t>();
}

// A reader over no bytes at all (null bounds) reads nothing without a short read.
TEST(BosOkuma, SinirsizOkuyucuSifirBaytOkur) {
  Okuyucu o(nullptr, nullptr);
  std::vector<float> hedef;
  o.oku(hedef.data(), 0);
  EXPECT_FALSE(o.kesik);
  o.oku<uint32_t>();
  EXPECT_TRUE(o.kesik);
}

}  // namespace
}  // namespace zerka::io
