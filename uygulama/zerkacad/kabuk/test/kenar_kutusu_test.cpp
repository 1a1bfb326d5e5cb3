#include "zerka/kabuk/kenar_kutusu.h"

#include <gtest/gtest.h>

#include "test_ortak.h"

namespace zerka {
namespace {

class KenarKutusu : public test::SahneTest {
 protected:
  VarlikId kutu = VARLIK_YOK;

  void SetUp() override {
    test::SahneTest::SetUp();
    Dugum* d = sahne.dugumEkle(dugum_tip::Kutu);
    d->boyut[0] = d->boyut[1] = d->boyut[2] = 2.0f;
    sahne.geometriGuncelle(*d);
    kutu = d->varlik;
    sahne.secimKipiAyarla(2);
  }
  double hacim() { return sahne.dugum(kutu)->govde->hacim(); }
  void kenarlariSec() {
    sahne.secimTemizle();
    sahne.sec({kutu, 1}, true);
    sahne.sec({kutu, 2}, true);
  }
};

TEST_F(KenarKutusu, GecersizGirdiIleHicbirSeyDegismez) {
  const struct {
    bool kenar;
    const char* deger;
    const char* mesaj;
  } tablo[] = {
      {false, "0.5", "Önce kenar seçin (Kenar seçim kipi)"},
      {false, "0", "Önce kenar seçin (Kenar seçim kipi)"},  // the edge count goes first
      {true, "0", "Geçerli bir değer girin"},
      {true, "abc", "Geçerli bir değer girin"},
      {true, "-1", "Geçerli bir değer girin"},
      {true, "5", "İşlem başarısız (kenar/değer geçersiz veya OCCT reddetti)"},  // larger than the box
  };
  const double once = hacim();
  for (const auto& t : tablo) {
    if (t.kenar) {
      kenarlariSec();
    } else {
      sahne.secimTemizle();
      sahne.sec({kutu, 0}, false);  // the whole body is no edge
    }
    const KenarSonucu s = kenarIsleminiUygula(cekirdek, sahne, t.deger, true);
    EXPECT_EQ(s.mesaj, t.mesaj) << t.deger;
    EXPECT_FALSE(s.kapat) << t.deger;
    EXPECT_EQ(cekirdek.geriAlYigini().boyut(), 0u) << t.deger;
    EXPECT_DOUBLE_EQ(hacim(), once) << t.deger;
  }
}

TEST_F(KenarKutusu, UygulamaTekGeriAlmaAdimi) {
  const double once = hacim();
  kenarlariSec();
  EXPECT_EQ(seciliKenarSayisi(sahne), 2);
  const KenarSonucu s = kenarIsleminiUygula(cekirdek, sahne, "0.3mm", true);
  EXPECT_EQ(s.mesaj, "Kenar yuvarlatıldı");
  EXPECT_TRUE(s.kapat);
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), 1u);
  const double sonra = hacim();
  EXPECT_LT(sonra, once);
  EXPECT_EQ(sahne.dugum(kutu)->tip, dugum_tip::Govde);

  cekirdek.geriAl();
  EXPECT_DOUBLE_EQ(hacim(), once);
  EXPECT_EQ(sahne.dugum(kutu)->tip, dugum_tip::Kutu);
  cekirdek.yinele();
  EXPECT_NEAR(hacim(), sonra, 1e-9);
  EXPECT_EQ(sahne.dugum(kutu)->tip, dugum_tip::Govde);

  cekirdek.geriAl();
  kenarlariSec();
  const KenarSonucu p = kenarIsleminiUygula(cekirdek, sahne, "0.2", false);
  EXPECT_EQ(p.mesaj, "Pah kırıldı");
  EXPECT_LT(hacim(), once);
}

}  // namespace
}  // namespace zerka
