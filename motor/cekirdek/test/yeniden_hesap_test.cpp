/*
 * Checks the recompute pass over the set of dirty entities. The pass handles dirty dependencies
 * before the objects that use them, removes what it handled from the set and publishes one
 * HesaplamaBitti with the number of objects recomputed. Sahne collects the order of recomputation
 * in `hesaplananlar` and the published counts in `sayilar`, and the tests compare both.
 */
#include "zerka/cekirdek/yeniden_hesap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "deneme_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"

using namespace zerka;
using deneme::DenemeNesnesi;

namespace {

struct Sahne {
  Cekirdek c;
  std::vector<VarlikId> hesaplananlar;
  std::vector<uint32_t> sayilar;  // sayi of every HesaplamaBitti

  Sahne() {
    c.olaylar().abone<HesaplamaBitti>([this](const HesaplamaBitti& e) { sayilar.push_back(e.sayi); });
  }
  // The world owns the object; the returned pointer is only for adjusting it in a test. The cast
  // holds because the object was created as a DenemeNesnesi just above.
  DenemeNesnesi* nesne(VarlikId v, std::vector<VarlikId> bagimli = {}) {
    c.dunya().olusturKimlikle(v);
    auto* p = c.dunya().nesneEkle(
        std::make_unique<DenemeNesnesi>(v, "n" + std::to_string(v), bagimli, &hesaplananlar));
    return static_cast<DenemeNesnesi*>(p);
  }
  // Dirty set with a chosen iteration order.
  void kirlet(const std::vector<VarlikId>& ids) {
    c.kirliVarliklar().clear();
    for (VarlikId v : ids) c.kirliVarliklar().insert(v);
  }
  // Some results depend on which entity the set yields first, so those tests read the actual order
  // here, before the pass empties the set.
  std::vector<VarlikId> kumeSirasi() const {
    auto& k = const_cast<Cekirdek&>(c).kirliVarliklar();
    return {k.begin(), k.end()};
  }
  // Cycle reports go to stderr, so the captured text is returned for comparison; an empty string
  // means nothing was reported.
  std::string hesapla() {
    testing::internal::CaptureStderr();
    yenidenHesapla(c.kirliVarliklar(), c, c.olaylar());
    return testing::internal::GetCapturedStderr();
  }
};

}  // namespace

TEST(YenidenHesap, BosKumeHicbirSeyYapmaz) {
  Sahne s;
  s.nesne(1);
  EXPECT_FALSE(s.c.kirliVarMi());
  EXPECT_EQ(s.hesapla(), "");
  EXPECT_TRUE(s.hesaplananlar.empty());
  EXPECT_TRUE(s.sayilar.empty());
  EXPECT_EQ(s.c.olaylar().kayitSayaci(), 0u);
}

TEST(YenidenHesap, BagimlilikOnceHesaplanir) {
  struct Durum {
    bool sketchKirli;
    std::vector<VarlikId> beklenen;
  };
  // With both dirty, 1 comes first although 2 was inserted first. With only 2 dirty, its clean
  // dependency 1 is not recomputed.
  for (const Durum& d : {Durum{true, {1, 2}}, Durum{false, {2}}}) {
    Sahne s;
    s.nesne(1);       // sketch S
    s.nesne(2, {1});  // feature F on S
    s.kirlet(d.sketchKirli ? std::vector<VarlikId>{2, 1} : std::vector<VarlikId>{2});
    EXPECT_EQ(s.hesapla(), "");
    EXPECT_EQ(s.hesaplananlar, d.beklenen);
    EXPECT_EQ(s.sayilar, std::vector<uint32_t>{static_cast<uint32_t>(d.beklenen.size())});
    EXPECT_TRUE(s.c.kirliVarliklar().empty());
    EXPECT_STREQ(s.c.olaylar().kayitlar().back().ozet, "HesaplamaBitti");
  }
}

TEST(YenidenHesap, NesnesizVarlikSayilmazAmaSilinir) {
  Sahne s;
  s.c.dunya().olustur();
  s.c.dunya().olustur();
  s.c.dunya().ekle<std::unique_ptr<DokumanNesnesi>>(2, nullptr);  // a null object slot
  // Entity 1 has no object and entity 2 a null one. Both leave the set uncounted, yet the event is
  // still published, with 0; only an empty set publishes nothing.
  s.kirlet({1, 2});
  s.hesapla();
  EXPECT_TRUE(s.hesaplananlar.empty());
  EXPECT_EQ(s.sayilar, std::vector<uint32_t>{0});
  EXPECT_TRUE(s.c.kirliVarliklar().empty());
}

TEST(YenidenHesap, DerinlikOncelikliSira) {
  // O lists D1 then D2: with O first in the set the later dependency is expanded first.
  Sahne s;
  s.nesne(10, {11, 12});
  s.nesne(11);
  s.nesne(12);
  s.kirlet({10, 11, 12});
  const auto sira = s.kumeSirasi();
  s.hesapla();
  std::vector<VarlikId> beklenen;
  // Starting at 10, the dependencies are taken last to first: 12, 11, then 10. Starting at 11 or
  // 12, that one is done at once, and 10 still has to wait for the other.
  if (sira[0] == 10)
    beklenen = {12, 11, 10};
  else if (sira[0] == 11)
    beklenen = {11, 12, 10};
  else
    beklenen = {12, 11, 10};
  EXPECT_EQ(s.hesaplananlar, beklenen);
  EXPECT_EQ(s.sayilar, std::vector<uint32_t>{3});
}

TEST(YenidenHesap, CevrimRaporlanirVeAtlanir) {
  Sahne s;
  s.nesne(1, {2});
  s.nesne(2, {1});
  s.kirlet({1, 2});
  const VarlikId ilk = s.kumeSirasi()[0], ikinci = s.kumeSirasi()[1];
  // The walk starts at `ilk`, goes to `ikinci` and meets `ilk` again, which is reported. Only that
  // link is skipped: `ikinci` is recomputed first, then `ilk`, so the count is 2.
  EXPECT_EQ(s.hesapla(), "[recompute] cevrim tespit edildi: varlik " + std::to_string(ilk) + " atlaniyor\n");
  EXPECT_EQ(s.hesaplananlar, (std::vector<VarlikId>{ikinci, ilk}));
  EXPECT_EQ(s.sayilar, std::vector<uint32_t>{2});
}

TEST(YenidenHesap, KendineBagliNesneBirKez) {
  Sahne s;
  s.nesne(5, {5, 99});  // 99 does not exist: no constraint
  s.kirlet({5});
  EXPECT_EQ(s.hesapla(), "[recompute] cevrim tespit edildi: varlik 5 atlaniyor\n");
  EXPECT_EQ(s.hesaplananlar, std::vector<VarlikId>{5});
}

TEST(YenidenHesap, GecisSirasindaKirlenenSonrakiGeciseKalir) {
  Sahne s;
  auto* a = s.nesne(1);
  s.nesne(2);
  s.nesne(3, {1});
  // Recomputing 1 marks 2 (not in this pass) and 3 (already in it) dirty, through an event.
  s.c.olaylar().abone<BrepDegisti>([&](const BrepDegisti& e) { s.c.kirliVarliklar().insert(e.varlik); });
  a->hesaplaninca = [](Dunya&, OlayGunlugu& o) {
    o.yayinla(BrepDegisti{2});
    o.yayinla(BrepDegisti{3});
  };
  // Entity 3 is marked again while the pass already holds it, so it is recomputed once and
  // removed. Entity 2 was not part of the pass and stays dirty.
  s.kirlet({1, 3});
  s.hesapla();
  EXPECT_EQ(s.hesaplananlar, (std::vector<VarlikId>{1, 3}));
  // Only what the pass handled is removed: 2 waits for the next frame.
  EXPECT_EQ(s.kumeSirasi(), std::vector<VarlikId>{2});
  EXPECT_TRUE(s.c.kirliVarMi());
  // Cleared to show the second pass alone; `sayilar` is kept, so it ends with the counts of both
  // passes, 2 and 1.
  s.hesaplananlar.clear();
  s.hesapla();
  EXPECT_EQ(s.hesaplananlar, std::vector<VarlikId>{2});
  EXPECT_FALSE(s.c.kirliVarMi());
  EXPECT_EQ(s.sayilar, (std::vector<uint32_t>{2, 1}));
}

TEST(YenidenHesap, BagimlilikHaritasi) {
  Sahne s;
  s.nesne(1);
  s.nesne(2, {1, 3});
  s.c.dunya().ekle<std::unique_ptr<DokumanNesnesi>>(4, nullptr);
  // Each object has an entry, even with no dependencies, while the null slot 4 has none.
  // Dependency 3 stays listed although no such entity exists.
  const auto h = bagimliHaritasi(s.c);
  EXPECT_EQ(h.size(), 2u);
  EXPECT_EQ(h.at(2), (std::vector<VarlikId>{1, 3}));
  EXPECT_TRUE(h.at(1).empty());
}
