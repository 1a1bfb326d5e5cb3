/*
 * Tests the function that runs a menu record as a command: it opens a command id, asks the
 * optional predicate, runs the action and publishes KomutCalisti with the outcome. Events
 * published in between carry the same id, and the id returns to 0 afterwards, also when something
 * throws. A recording subscriber collects the KomutCalisti events, and the event log is read
 * directly to check ids and order. The last test covers lookup in the menu list.
 */
#include "zerka/cekirdek/komut.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "zerka/cekirdek/cekirdek.h"

using namespace zerka;

namespace {

// The texts are owned strings because the event carries plain pointers that need not stay valid
// after the callback returns.
struct KomutIzi {
  std::string ad, kategori, kaynak;
  bool basarili;
  uint64_t komut;
};

// Subscribes to KomutCalisti and copies its texts while they are valid.
std::vector<KomutIzi>& izle(Cekirdek& c, std::vector<KomutIzi>& iz) {
  // Both captures are references, so the vector and the core must stay alive as long as events can
  // be delivered. The active id is read inside the callback, which shows that the command is still
  // open while KomutCalisti is being delivered.
  c.olaylar().abone<KomutCalisti>([&iz, &c](const KomutCalisti& e) {
    iz.push_back({e.ad ? e.ad : "?", e.kategori ? e.kategori : "?", e.kaynak ? e.kaynak : "?", e.basarili,
                  c.olaylar().aktifKomut()});
  });
  return iz;
}

MenuOge oge(std::string grup, std::string etiket, std::function<void(Cekirdek&)> eylem,
            std::function<bool(Cekirdek&)> etkin = nullptr) {
  MenuOge o;
  o.grup = std::move(grup);
  o.etiket = std::move(etiket);
  o.eylem = std::move(eylem);
  o.etkin = std::move(etkin);
  return o;
}

}  // namespace

TEST(Komut, CalisirVeKomutCalistiYayinlar) {
  Cekirdek c;
  std::vector<KomutIzi> iz;
  izle(c, iz);
  int calisti = 0;
  const MenuOge kutu = oge("Geometri", "Kutu", [&](Cekirdek& k) {
    ++calisti;
    k.olaylar().yayinla(VarlikEklendi{1});
  });
  EXPECT_TRUE(komutCalistir(c, kutu, "menu"));
  EXPECT_EQ(calisti, 1);
  ASSERT_EQ(iz.size(), 1u);
  EXPECT_EQ(iz[0].ad, "Kutu");
  EXPECT_EQ(iz[0].kategori, "Geometri");
  EXPECT_EQ(iz[0].kaynak, "menu");
  EXPECT_TRUE(iz[0].basarili);
  const auto& k = c.olaylar().kayitlar();
  // The action's own event comes first and KomutCalisti second, because the latter is published
  // once the action has returned.
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0].komutKimligi, 1u);
  EXPECT_EQ(k[1].komutKimligi, 1u);
  EXPECT_STREQ(k[1].ozet, "Kutu");
  EXPECT_EQ(c.olaylar().aktifKomut(), 0u);
}

TEST(Komut, DevreDisiVeEylemsiz) {
  struct Durum {
    MenuOge oge;
    const char* kaynak;
    std::string beklenenKaynak;
  };
  int calisti = 0;
  // One command is refused by its predicate, the other has no action. Both return false, yet they
  // still get a nonzero id and publish KomutCalisti with basarili unset.
  for (const Durum& d :
       {Durum{oge(
                  "Düzenle", "Geri Al", [&](Cekirdek&) { ++calisti; }, [](Cekirdek&) { return false; }),
              "toolbar", "toolbar"},
        Durum{oge("Dosya", "Yeni Belge", nullptr), nullptr, ""}}) {
    Cekirdek c;
    std::vector<KomutIzi> iz;
    izle(c, iz);
    EXPECT_FALSE(komutCalistir(c, d.oge, d.kaynak));
    ASSERT_EQ(iz.size(), 1u);
    EXPECT_FALSE(iz[0].basarili);
    EXPECT_EQ(iz[0].kaynak, d.beklenenKaynak);
    EXPECT_NE(c.olaylar().kayitlar()[0].komutKimligi, 0u);
    EXPECT_EQ(c.olaylar().aktifKomut(), 0u);
  }
  EXPECT_EQ(calisti, 0);
}

TEST(Komut, IcIceKomutDisKimligiTasir) {
  Cekirdek c;
  std::vector<KomutIzi> iz;
  izle(c, iz);
  c.menuListesi().ekle(oge("Boolean", "Birleştir", [](Cekirdek& k) { k.olaylar().yayinla(BrepDegisti{2}); }));
  c.menuListesi().ekle(oge("Makro", "Dış", [](Cekirdek& k) {
    k.olaylar().yayinla(VarlikEklendi{1});
    // Adding records may move the list; the executor works on its own copies.
    for (int i = 0; i < 50; ++i) k.menuListesi().ekle(oge("X", std::to_string(i), nullptr));
    // The lookup comes after the 50 insertions, so the pointer it returns refers to the list as it
    // now stands. A pointer taken before them could dangle.
    komutCalistir(k, *k.menuListesi().bul("Boolean", "Birleştir"), "makro");
  }));
  EXPECT_TRUE(komutCalistir(c, *c.menuListesi().bul("Makro", "Dış"), "palet"));
  ASSERT_EQ(iz.size(), 2u);
  EXPECT_EQ(iz[0].ad, "Birleştir");
  EXPECT_EQ(iz[1].ad, "Dış");
  EXPECT_EQ(iz[1].kaynak, "palet");
  for (const auto& k : c.olaylar().kayitlar()) EXPECT_EQ(k.komutKimligi, 1u);
  // The four records are the outer action's event, the inner action's event, the inner
  // KomutCalisti and the outer KomutCalisti. The nested command opens no id of its own, so they
  // share id 1.
  EXPECT_EQ(c.olaylar().kayitlar().size(), 4u);
  EXPECT_EQ(c.olaylar().aktifKomut(), 0u);
}

TEST(Komut, AtanEylemKomutuKapatir) {
  Cekirdek c;
  std::vector<KomutIzi> iz;
  izle(c, iz);
  const MenuOge atan = oge("Analiz", "Hata", [](Cekirdek& k) {
    k.olaylar().yayinla(VarlikEklendi{1});
    throw std::runtime_error("eylem");
  });
  EXPECT_THROW(komutCalistir(c, atan, "menu"), std::runtime_error);
  EXPECT_TRUE(iz.empty());  // no KomutCalisti after an exception
  EXPECT_EQ(c.olaylar().aktifKomut(), 0u);
  c.olaylar().yayinla(VarlikEklendi{2});
  EXPECT_EQ(c.olaylar().kayitlar().back().komutKimligi, 0u);
  // A throwing predicate closes it too, and the next command gets a fresh id.
  const MenuOge atanKosul = oge("Analiz", "Kosul", nullptr, [](Cekirdek&) -> bool { throw 1; });
  // The record has no action, but the predicate is asked first, so its int escapes instead of the
  // call returning false.
  EXPECT_THROW(komutCalistir(c, atanKosul, "menu"), int);
  EXPECT_EQ(c.olaylar().aktifKomut(), 0u);
  EXPECT_TRUE(komutCalistir(c, oge("Analiz", "Tamam", [](Cekirdek&) {}), "menu"));
  // The throwing action used id 1 and the throwing predicate id 2. The event published between
  // them lay outside a command and used up no id.
  EXPECT_EQ(c.olaylar().kayitlar().back().komutKimligi, 3u);
}

// An action that could not do its work and said so (a plug-in's command that failed) counts as not
// run: KomutCalisti says so and the bracket is closed.
TEST(Komut, YarimKalanEylemCalismamisSayilir) {
  Cekirdek c;
  std::vector<KomutIzi> iz;
  izle(c, iz);
  const MenuOge yarim = oge("Deneme", "Yarım", [](Cekirdek& k) {
    k.olaylar().yayinla(VarlikEklendi{1});
    // The executor catches this type and turns it into a false result, whereas the runtime_error
    // in the test above passes through to the caller.
    throw KomutYarimKaldi{};
  });
  EXPECT_FALSE(komutCalistir(c, yarim, "ipc"));
  ASSERT_EQ(iz.size(), 1u);
  EXPECT_FALSE(iz[0].basarili);
  EXPECT_EQ(iz[0].kaynak, "ipc");
  EXPECT_EQ(iz[0].komut, 1u);
  EXPECT_EQ(c.olaylar().aktifKomut(), 0u);
}

TEST(MenuListesi, BulIlkKaydiVerir) {
  MenuListesi l;
  l.ekle(oge("Geometri", "Kutu", nullptr));
  auto ikinci = oge("Geometri", "Kutu", nullptr);
  ikinci.simge = "◼";
  l.ekle(ikinci);
  ASSERT_NE(l.bul("Geometri", "Kutu"), nullptr);
  // Comparing addresses shows that the result points into the list itself, and that the earlier of
  // two equal records wins.
  EXPECT_EQ(l.bul("Geometri", "Kutu"), &l.ogeler()[0]);
  EXPECT_EQ(l.bul("Geometri", "kutu"), nullptr);
  EXPECT_EQ(l.ogeler()[1].enCokSecim, 255);
  EXPECT_EQ(l.ogeler()[1].baglamMaskesi, 0u);
}
