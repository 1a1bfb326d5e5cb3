// Field-by-field records of the systems' chunks: a reader of a newer record skips the fields it
// does not know, a reader of an older one keeps the defaults of the fields it lacks, and a count
// larger than the bytes left is refused before memory is taken for it.
#include "zerka/belge/kayit_alanlari.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zerka::io {
namespace {

struct Eski {
  uint32_t no = 0;
  std::string ad;
  std::vector<double> degerler;
};
struct Yeni : Eski {
  Vec3<double> konum{1.0, 2.0, 3.0};
  bool bayrak = true;
};

template <typename V, typename T>
void eskiAlanlar(V& v, T& k) {
  v(k.no)(k.ad)(k.degerler);
}
template <typename V, typename T>
void yeniAlanlar(V& v, T& k) {
  eskiAlanlar(v, k);
  v(k.konum)(k.bayrak);
}

template <typename T, typename F>
std::string listeYaz(const std::vector<T>& liste, F&& alanlar) {
  Yazici y;
  KayitYazici v(y);
  v.altKayit([&](auto& a) { a.kayitListesi(liste, [&](auto& b, auto& k) { alanlar(b, k); }); });
  return y.tampon;
}

template <typename T, typename F>
bool listeOku(const std::string& yuk, std::vector<T>& liste, F&& alanlar) {
  Okuyucu o(yuk);
  KayitOkuyucu kok(o);
  kok.kayitListesi(liste, [&](auto& b, auto& k) { alanlar(b, k); });
  return !kok.kesik;
}

TEST(KayitAlanlariTest, YeniKayitEskiOkuyucudaVeTersi) {
  Yeni a;
  a.no = 7;
  a.ad = "Cep";
  a.degerler = {0.5, -1.25};
  a.konum = {4, 5, 6};
  a.bayrak = false;
  Yeni b = a;
  b.no = 8;
  // A newer record read by the older reader: the next record still lines up.
  std::vector<Eski> eskiler;
  ASSERT_TRUE(listeOku(listeYaz(std::vector<Yeni>{a, b}, [](auto& v, auto& k) { yeniAlanlar(v, k); }),
                       eskiler, [](auto& v, auto& k) { eskiAlanlar(v, k); }));
  ASSERT_EQ(eskiler.size(), 2u);
  EXPECT_EQ(eskiler[0].ad, "Cep");
  EXPECT_EQ(eskiler[0].degerler, (std::vector<double>{0.5, -1.25}));
  EXPECT_EQ(eskiler[1].no, 8u);
  // An older record read by the newer reader: the fields it lacks keep their defaults.
  std::vector<Yeni> yeniler;
  ASSERT_TRUE(listeOku(listeYaz(std::vector<Eski>{a}, [](auto& v, auto& k) { eskiAlanlar(v, k); }), yeniler,
                       [](auto& v, auto& k) { yeniAlanlar(v, k); }));
  ASSERT_EQ(yeniler.size(), 1u);
  EXPECT_EQ(yeniler[0].no, 7u);
  EXPECT_EQ(yeniler[0].konum.z, 3.0);
  EXPECT_TRUE(yeniler[0].bayrak);
}

TEST(KayitAlanlariTest, KesikVeDevSayilarReddedilir) {
  Yeni a;
  a.ad = "Delik";
  a.degerler = {1, 2, 3};
  const std::string tam = listeYaz(std::vector<Yeni>{a}, [](auto& v, auto& k) { yeniAlanlar(v, k); });
  // Cut anywhere: refused (a field cut in half is not a missing field).
  for (size_t n = 0; n < tam.size(); ++n) {
    std::vector<Yeni> l;
    EXPECT_FALSE(listeOku(tam.substr(0, n), l, [](auto& v, auto& k) { yeniAlanlar(v, k); })) << n;
  }
  // Root size 4, list count 4, record size 4, `no` 4, name 4 + 5: then the value count.
  const struct {
    const char* ad;
    size_t yer;
  } durumlar[] = {
      {"kök boyu", 0}, {"liste sayısı", 4}, {"kayıt boyu", 8}, {"metin boyu", 16}, {"değer sayısı", 25}};
  for (const auto& d : durumlar) {
    std::string bozuk = tam;
    const uint32_t dev = 0x7FFFFFFFu;
    std::memcpy(bozuk.data() + d.yer, &dev, 4);
    std::vector<Yeni> l;
    EXPECT_FALSE(listeOku(bozuk, l, [](auto& v, auto& k) { yeniAlanlar(v, k); })) << d.ad;
  }
}

}  // namespace
}  // namespace zerka::io
