/*
 * Exercises entity ids and components in Dunya, and the store Depo, which keeps the values of one
 * component type packed in a dense array with a lookup by id. Dunya hands out ids and tracks which
 * are alive, and destroying an entity must also clear its entries in the stores. The random test
 * runs the same adds and removals on a Depo and a std::map, then compares the two through
 * depoTutarli.
 */
#include "zerka/cekirdek/dunya.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>

#include "deneme_nesnesi.h"
#include "zerka/cekirdek/bilesenler.h"

using namespace zerka;

namespace {

// Checks the sparse-set invariants of a store against the expected contents.
template <typename T>
void depoTutarli(Depo<T>& depo, const std::map<VarlikId, T>& beklenen) {
  ASSERT_EQ(depo.boyut(), beklenen.size());
  ASSERT_EQ(depo.varliklar().size(), depo.yogun().size());
  for (size_t i = 0; i < depo.boyut(); ++i) {
    const VarlikId v = depo.varliklar()[i];
    // Comparing addresses ties the lookup to this exact slot, so an id listed twice fails here.
    // With the sizes equal and all expected ids found below, the store can hold no extras.
    ASSERT_EQ(depo.bul(v), &depo.yogun()[i]) << "konum " << i;
  }
  for (const auto& [v, deger] : beklenen) {
    ASSERT_NE(depo.bul(v), nullptr) << v;
    EXPECT_EQ(*depo.bul(v), deger);
  }
}

}  // namespace

TEST(Dunya, KimliklerBirdenBaslarVeYenidenKullanilmaz) {
  Dunya d;
  EXPECT_EQ(d.olustur(), 1u);
  EXPECT_EQ(d.olustur(), 2u);
  d.yokEt(2);
  EXPECT_FALSE(d.yasiyor(2));
  EXPECT_EQ(d.olustur(), 3u);
  EXPECT_FALSE(d.yasiyor(VARLIK_YOK));
  EXPECT_FALSE(d.yasiyor(1000));
}

TEST(Dunya, OlusturKimlikleSayaciGeriAlmaz) {
  Dunya d;
  EXPECT_EQ(d.olusturKimlikle(7), 7u);
  EXPECT_TRUE(d.yasiyor(7));
  EXPECT_EQ(d.olustur(), 8u);
  // An explicit id below the counter must not pull it back: after 7 and 8, creating 3 still leaves
  // 9 as the next id.
  EXPECT_EQ(d.olusturKimlikle(3), 3u);
  EXPECT_TRUE(d.yasiyor(3));
  EXPECT_EQ(d.olustur(), 9u);
  EXPECT_EQ(d.olusturKimlikle(7), 7u);  // already alive: nothing changes
  EXPECT_EQ(d.canlilar().size(), 4u);
  d.olusturKimlikle(VARLIK_YOK);
  EXPECT_FALSE(d.yasiyor(VARLIK_YOK));
  EXPECT_EQ(d.canlilar().size(), 4u);
}

TEST(Depo, IkinciEkleYerindeDegistirir) {
  Depo<std::string> depo;
  depo.ekle(4, "a");
  depo.ekle(9, "b");
  depo.ekle(4, "c");
  ASSERT_EQ(depo.boyut(), 2u);
  EXPECT_EQ(depo.varliklar()[0], 4u);
  EXPECT_EQ(depo.yogun()[0], "c");
}

TEST(Depo, SilmeSonElemaniDeligeTasir) {
  Depo<int> depo;
  depo.ekle(1, 10);
  depo.ekle(2, 20);
  depo.ekle(3, 30);
  depo.sil(1);
  depoTutarli(depo, {{2, 20}, {3, 30}});
  // Removing 1 from [1, 2, 3] moves the last element into slot 0, giving [3, 2], so removal does
  // not keep insertion order.
  EXPECT_EQ(depo.varliklar()[0], 3u);
  EXPECT_EQ(depo.bul(1), nullptr);
  depo.sil(3);
  depo.sil(2);
  EXPECT_EQ(depo.boyut(), 0u);
  EXPECT_EQ(depo.bul(2), nullptr);
  depo.sil(2);      // absent: nothing
  depo.sil(99999);  // beyond the sparse table: nothing
  EXPECT_EQ(depo.bul(0), nullptr);
}

TEST(Depo, RastgeleEkleSilDegismezleriKorur) {
  Depo<int> depo;
  std::map<VarlikId, int> beklenen;
  std::mt19937 rng(42);
  for (int adim = 0; adim < 4000; ++adim) {
    // Ids fall in 1 to 300, few enough that 4000 steps often overwrite a present id or remove an
    // absent one.
    const VarlikId v = 1 + rng() % 300;
    if (rng() % 3 == 0) {
      depo.sil(v);
      beklenen.erase(v);
    } else {
      depo.ekle(v, adim);
      beklenen[v] = adim;
    }
    if (adim % 97 == 0) depoTutarli(depo, beklenen);
  }
  depoTutarli(depo, beklenen);
  // Iteration yields every (id, value) pair once.
  size_t n = 0;
  for (auto [v, deger] : depo) {
    EXPECT_EQ(beklenen.at(v), deger);
    ++n;
  }
  EXPECT_EQ(n, beklenen.size());
}

TEST(Dunya, YokEtTumBilesenleriSiler) {
  Dunya d;
  const VarlikId a = d.olustur(), b = d.olustur();
  d.ekle(a, AdBilesen{"a"});
  d.ekle(b, AdBilesen{"b"});
  d.ekle(a, GorunurBilesen{false});
  d.ekle(a, HiyerarsiBilesen{b});
  d.yokEt(a);
  EXPECT_FALSE(d.yasiyor(a));
  EXPECT_EQ(d.bul<AdBilesen>(a), nullptr);
  EXPECT_EQ(d.bul<GorunurBilesen>(a), nullptr);
  EXPECT_EQ(d.bul<HiyerarsiBilesen>(a), nullptr);
  ASSERT_NE(d.bul<AdBilesen>(b), nullptr);
  EXPECT_EQ(d.bul<AdBilesen>(b)->ad, "b");
  EXPECT_TRUE(d.yasiyor(b));
  d.yokEt(a);  // not alive: nothing
  EXPECT_EQ(d.canlilar(), std::vector<VarlikId>{b});
}

TEST(Dunya, HicKullanilmamisTurBosDepoAcar) {
  Dunya d;
  const VarlikId a = d.olustur();
  EXPECT_EQ(d.bul<SimgeBilesen>(a), nullptr);
  EXPECT_EQ(d.depo<SimgeBilesen>().boyut(), 0u);
  d.yokEt(a);  // the new store's remover runs harmlessly
  EXPECT_FALSE(d.yasiyor(a));
}

TEST(Dunya, NesneEkleNesneninKendiKimligini) {
  Dunya d;
  std::vector<VarlikId> bos;
  auto* p = d.nesneEkle(std::make_unique<deneme::DenemeNesnesi>(42, "x"));
  // The object's own id 42 makes it findable through nesneBul but does not create a live entity
  // with that number.
  EXPECT_FALSE(d.yasiyor(42));
  EXPECT_EQ(nesneBul(d, 42), p);
  EXPECT_EQ(p->ad(), "x");
  EXPECT_EQ(nesneBul(d, 41), nullptr);
}

TEST(DunyaDeathTest, SifirKimlikliEkleDurdurur) {
  // The statement runs in a child process, and the pattern must match what that process prints to
  // stderr before dying.
  EXPECT_DEATH(
      {
        Depo<int> depo;
        depo.ekle(VARLIK_YOK, 1);
      },
      "Depo::ekle gecersiz varlik.*kosul: v != VARLIK_YOK");
}
