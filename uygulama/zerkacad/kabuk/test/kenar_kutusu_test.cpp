#include "zerka/kabuk/kenar_kutusu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "parca_test_ortak.h"
#include "test_ortak.h"
#include "zerka/belge/eskiz_islemi.h"
#include "zerka/geometri/sorgu.h"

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
      {true, "5",
       "Kenar yuvarlatılamadı: bu değer seçili kenarlara sığmıyor ya da kenarların yüzleri "
       "birleştirilemiyor; daha küçük bir değer deneyin"},  // larger than the box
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

// A face picked while faces are picked is no edge: counted as none, and the failure names what is
// picked instead.
TEST_F(KenarKutusu, SeciliYuzKenarSayilmaz) {
  const double once = hacim();
  sahne.secimKipiAyarla(secim_kipi::Yuz);
  sahne.sec({kutu, 1}, false);
  ASSERT_EQ(sahne.secim().size(), 1u);
  EXPECT_EQ(seciliKenarSayisi(sahne), 0);
  const KenarSonucu s = kenarIsleminiUygula(cekirdek, sahne, "0.3", true);
  EXPECT_EQ(s.mesaj, "Seçimde kenar yok: 1 yüz seçili (kenar seçimi için Kenar filtresi: 2)");
  EXPECT_FALSE(s.kapat);
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), 0u);
  EXPECT_DOUBLE_EQ(hacim(), once);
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

// A pad of a 20 x 10 rectangle, 10 high, whose width is a sketch dimension, and a pocket of
// (6, 3)-(14, 7) 4 deep into its bottom: a fillet on its outer vertical edge at the largest x and y.
class FeatureKenari : public test::SahneTest {
 protected:
  parca::PartDesignSistemi pd{cekirdek, sahne};
  VarlikId sketch = VARLIK_YOK, pad = VARLIK_YOK, cep = VARLIK_YOK;
  uint32_t genislik = 0;
  static constexpr double R = 2.0;

  void SetUp() override {
    test::SahneTest::SetUp();
    sketch = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
    eskiz::EskizVeri& e = *eskizBul(cekirdek.dunya(), sketch);
    const std::vector<uint32_t> kenarlar = e.merkezliDikdortgenEkle(10, 5, 10, 5);
    genislik = e.kisitEkle(eskiz::Mesafe, {kenarlar[0]}, 20.0);
    e.kisitEkle(eskiz::Mesafe, {kenarlar[1]}, 10.0);
    e.coz();
    pad = pd.featureEkle("pad", sketch, VARLIK_YOK);
    pd.parametreAyarla(pad, "uzunluk", 10);
    const VarlikId s2 = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
    eskizBul(cekirdek.dunya(), s2)->merkezliDikdortgenEkle(10, 5, 4, 2);
    cep = pd.featureEkle("pocket", s2, pd.featureBul(pad)->sonuc());
    pd.parametreAyarla(cep, "derinlik", 4);
    ASSERT_EQ(pd.featureBul(cep)->hata(), "");
    sahne.secimKipiAyarla(secim_kipi::Kenar);
  }

  // The vertical edge at the largest x and y of the body.
  static int dikKose(const geometri::BrepGovde& g) {
    int enIyi = 0;
    double enBuyuk = -1e300;
    for (int i = 1; i <= g.altSekilSayisi(TopAbs_EDGE); ++i) {
      geometri::KenarBilgisi k;
      if (!g.kenarBilgisi(i, k) || !k.dogru || std::abs(std::abs(k.yon.z) - 1.0) > 1e-9) continue;
      if (k.orta.x + k.orta.y > enBuyuk) {
        enBuyuk = k.orta.x + k.orta.y;
        enIyi = i;
      }
    }
    return enIyi;
  }

  // Volume of the filleted part of width w, by hand: the block, less the pocket, less the strip the
  // fillet cuts along the 10 high edge.
  static double beklenenHacim(double w) { return w * 10 * 10 - 8 * 4 * 4 - R * R * (1 - M_PI / 4) * 10; }

  // The pocket's body in `s` has the fillet's face on the part of width w.
  static void filletVar(const Sahne& s, VarlikId dugum, double w, const char* adim) {
    const Dugum* d = const_cast<Sahne&>(s).dugum(dugum);
    ASSERT_TRUE(d && d->govde && d->govde->gecerli()) << adim;
    EXPECT_NEAR(d->govde->hacim(), beklenenHacim(w), 1e-6 * w * 100) << adim;
    EXPECT_EQ(geometri::topolojiRaporu(*d->govde).yuzSayisi, 12) << adim;  // 6 + 5 of the pocket + 1
    EXPECT_EQ(geometri::yuzTuruSayilari(*d->govde).silindir, 1) << adim;
  }
  VarlikId cepGovdesi() { return pd.featureBul(cep)->sonuc(); }
};

TEST_F(FeatureKenari, FilletKalirBoyutGeriAlYineleKayitAc) {
  sahne.sec({cepGovdesi(), dikKose(*sahne.dugum(cepGovdesi())->govde)}, false);
  const KenarSonucu s = kenarIsleminiUygula(cekirdek, sahne, "2", true, &pd);
  ASSERT_EQ(s.mesaj, "Kenar yuvarlatıldı");
  filletVar(sahne, cepGovdesi(), 20, "uygulandi");
  // The fillet's own undo and redo.
  cekirdek.geriAl();
  EXPECT_NEAR(sahne.dugum(cepGovdesi())->govde->hacim(), 2000 - 128, 1e-6);
  cekirdek.yinele();
  filletVar(sahne, cepGovdesi(), 20, "yinelendi");

  // The pad's width changed by its sketch dimension, undone and redone: each rebuild keeps it.
  eskizOlcuAyarla(cekirdek, sketch, genislik, 30.0);
  filletVar(sahne, cepGovdesi(), 30, "genislik 30");
  cekirdek.geriAl();
  filletVar(sahne, cepGovdesi(), 20, "geri alindi");
  cekirdek.yinele();
  filletVar(sahne, cepGovdesi(), 30, "yinelendi 30");

  // Saved and opened: the bodies as saved, and the fillet still applied after the next rebuild.
  test::AcilanBelge a;
  ASSERT_TRUE(a.ac(sahne)) << a.hata;
  Sahne& s2 = a.sahne;
  parca::PartDesignSistemi& p2 = a.sistem;
  ASSERT_EQ(p2.featurelar().size(), 2u);
  const parca::Feature* yeniCep = p2.featureBul(p2.featurelar()[1]);
  ASSERT_EQ(yeniCep->kenarIslemleri().size(), 1u);
  filletVar(s2, yeniCep->sonuc(), 30, "acildi");
  const parca::Feature* yeniPad = p2.featureBul(p2.featurelar()[0]);
  // Sketch ids are kept in the file, so the width is the same dimension.
  eskizOlcuAyarla(a.cekirdek, yeniPad->sketch(), genislik, 25.0);
  filletVar(s2, yeniCep->sonuc(), 25, "acildiktan sonra 25");
}

}  // namespace
}  // namespace zerka
