// The command box's matching: Turkish letters fold in UTF-8, at most twelve rows, and Enter runs only
// the first row of a non-empty query.
#include "zerka/kabuk/komut_kutusu.h"

#include <gtest/gtest.h>

namespace zerka {
namespace {

TEST(Kucult, TurkceHarflerUtf8) {
  const struct {
    const char* girdi;
    const char* beklenen;
  } durumlar[] = {
      {"KUTU", "kutu"},
      {"Çizgi", "çizgi"},
      {"ĞÜŞÖÇ", "ğüşöç"},
      {"İzometrik", "izometrik"},
      {"IŞIK", "işik"},  // every i folds to one letter, with or without the dot
      {"ışık", "işik"},
      {"Ölçüm Penceresi (M)", "ölçüm penceresi (m)"},
      {"∪ Birleştir", "∪ birleştir"},
      {"a\xff\xc3", "a\xff\xc3"},  // invalid bytes stay
      {"", ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kucult(d.girdi), d.beklenen) << d.girdi;
}

MenuOge oge(const char* grup, const char* etiket) {
  MenuOge o;
  o.grup = grup;
  o.etiket = etiket;
  return o;
}

TEST(KomutAdaylari, EslesmeSiraVeSinir) {
  std::vector<MenuOge> l = {oge("Dosya", "Yeni Belge"), oge("Geometri", "Kutu"), oge("Çizim", "Çizgi"),
                            oge("Görünüm", "İzometrik"), oge("Geometri", "Silindir")};
  auto etiketler = [&](std::string_view q) {
    std::vector<std::string> r;
    for (const MenuOge* o : komutAdaylari(l, q)) r.push_back(o->etiket);
    return r;
  };
  EXPECT_EQ(etiketler("kutu"), std::vector<std::string>{"Kutu"});
  EXPECT_EQ(etiketler("çiz"), std::vector<std::string>{"Çizgi"});
  EXPECT_EQ(etiketler("ÇİZ"), std::vector<std::string>{"Çizgi"});
  EXPECT_EQ(etiketler("izo"), std::vector<std::string>{"İzometrik"});
  EXPECT_EQ(etiketler("li"), (std::vector<std::string>{"Silindir"}));
  EXPECT_TRUE(etiketler("yok böyle").empty());
  EXPECT_EQ(etiketler("").size(), l.size());

  for (int i = 0; i < 20; ++i) l.push_back(oge("G", ("Kutu " + std::to_string(i)).c_str()));
  EXPECT_EQ(komutAdaylari(l, "kutu").size(), KOMUT_KUTUSU_SATIRI);
  EXPECT_EQ(komutAdaylari(l, "").size(), KOMUT_KUTUSU_SATIRI);

  // Enter: the first row, and nothing for an empty query or no match.
  ASSERT_NE(girisKomutu(l, "kutu"), nullptr);
  EXPECT_EQ(girisKomutu(l, "kutu")->etiket, "Kutu");
  EXPECT_EQ(girisKomutu(l, ""), nullptr);
  EXPECT_EQ(girisKomutu(l, "yok böyle"), nullptr);
}

}  // namespace
}  // namespace zerka
