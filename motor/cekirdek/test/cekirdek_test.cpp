/*
 * Fills one core with entities, an event, commands, a dirty mark, a workbench and a job, then
 * checks that a second core still starts from its own initial state.
 */
#include "zerka/cekirdek/cekirdek.h"

#include <gtest/gtest.h>

#include <memory>

#include "zerka/cekirdek/bilesenler.h"

using namespace zerka;

TEST(Cekirdek, IkiCekirdekBagimsiz) {
  Cekirdek a, b;
  int aOlay = 0, bOlay = 0;
  a.olaylar().abone<VarlikEklendi>([&](const VarlikEklendi&) { ++aOlay; });
  b.olaylar().abone<VarlikEklendi>([&](const VarlikEklendi&) { ++bOlay; });
  const VarlikId a1 = a.dunya().olustur();
  a.dunya().olustur();
  a.dunya().ekle(a1, AdBilesen{"a"});
  a.olaylar().yayinla(VarlikEklendi{a1});
  a.olaylar().komutBaslat();
  a.olaylar().komutBaslat();
  a.kirliVarliklar().insert(a1);
  a.workbenchler().kaydet({"part", "Part", "", nullptr, nullptr});
  a.gorevHavuzu().gonder(
      "a", [](GorevBaglam&) {}, nullptr);

  // Two entities already exist in a, so a shared id counter would give 3 here.
  EXPECT_EQ(b.dunya().olustur(), 1u);
  EXPECT_EQ(b.dunya().bul<AdBilesen>(1), nullptr);
  // Has to come before b publishes below, which adds b's own first record.
  EXPECT_EQ(b.olaylar().kayitSayaci(), 0u);
  EXPECT_EQ(b.olaylar().komutBaslat(), 1u);
  b.olaylar().yayinla(VarlikEklendi{1});
  EXPECT_EQ(b.olaylar().kayitlar()[0].sira, 0u);
  // Only the explicit yayinla is counted: olustur and ekle raise no VarlikEklendi here.
  EXPECT_EQ(aOlay, 1);
  EXPECT_EQ(bOlay, 1);
  EXPECT_TRUE(a.kirliVarMi());
  EXPECT_FALSE(b.kirliVarMi());
  EXPECT_TRUE(kirliVarMi(a.kirliVarliklar()));
  EXPECT_EQ(b.workbenchler().aktif(), "");
  EXPECT_FALSE(b.geriAlYigini().geriAlinabilir());
  EXPECT_EQ(b.gorevHavuzu().gonder(
                "b", [](GorevBaglam&) {}, nullptr),
            1u);
  EXPECT_GE(a.gorevHavuzu().isciSayisi(), 1u);
}
