// Context ring suggestions: ids of the fixed table and of the group/label form, the built-in ids on
// the ring's entity, and the fall-back to the menu command.
#include "zerka/kabuk/baglam_halkasi.h"

#include <gtest/gtest.h>

#include "test_ortak.h"
#include "zerka/belge/kamera.h"
#include "zerka/kabuk/uygulama_baglam.h"

namespace zerka::test {
namespace {

class BaglamHalkasiTest : public SahneTest {
 protected:
  Kamera kamera;
  UygulamaBaglam b;
  std::vector<std::string> calisan;

  void SetUp() override {
    SahneTest::SetUp();
    b.cekirdek = &cekirdek;
    b.sahne = &sahne;
    b.kamera = &kamera;
    for (const char* e : {"Seçileni Sil", "Kutu", "Tümünü Sığdır"}) {
      MenuOge o;
      o.grup = std::string(e) == "Kutu" ? "Geometri" : (std::string(e) == "Seçileni Sil" ? "Düzenle" : "Görünüm");
      o.etiket = e;
      o.eylem = [this, e](Cekirdek&) { calisan.push_back(e); };
      cekirdek.menuListesi().ekle(std::move(o));
    }
  }
};

TEST_F(BaglamHalkasiTest, KimlikleriBulurVeEtkinligiSoyler) {
  const MenuListesi& l = cekirdek.menuListesi();
  ASSERT_NE(komutBul(l, "kutu_ekle"), nullptr);
  EXPECT_EQ(komutBul(l, "kutu_ekle")->etiket, "Kutu");
  ASSERT_NE(komutBul(l, "Görünüm\x1FTümünü Sığdır"), nullptr);
  EXPECT_EQ(komutBul(l, "Görünüm\x1FYok"), nullptr);
  EXPECT_EQ(komutBul(l, "fillet"), nullptr) << "in the table, but no such menu item here";
  EXPECT_EQ(komutBul(l, "bilinmeyen"), nullptr);

  const struct {
    const char* kimlik;
    bool etkin, beklenen;
  } durumlar[] = {{"sec", true, true},   {"kisit", true, true},     {"kutu_ekle", true, true},
                  {"sec", false, false}, {"bilinmeyen", true, false}, {"fillet", true, false}};
  for (const auto& d : durumlar) EXPECT_EQ(baglamOgesiEtkin(l, d.kimlik, d.etkin), d.beklenen) << d.kimlik;
}

TEST_F(BaglamHalkasiTest, YerlesikKimliklerVeMenuyeDusme) {
  const VarlikId a = kutuEkle(), c = kutuEkle(4);
  sahne.sec({c, 0}, false);
  baglamKomutuCalistir(b, "sec", a);
  EXPECT_EQ(sahne.seciliVarliklar(), std::vector<VarlikId>{a});

  baglamKomutuCalistir(b, "yakinlas", c);
  EXPECT_EQ(kamera.hedefMerkez(), sahne.dugum(c)->dunyaMerkezi());

  const size_t once = cekirdek.geriAlYigini().boyut();
  baglamKomutuCalistir(b, "sil", a);
  EXPECT_EQ(sahne.dugum(a), nullptr);
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), once + 1);
  EXPECT_TRUE(calisan.empty());

  // Empty space: "sil" deletes the selection through the menu command; "sec" does nothing.
  baglamKomutuCalistir(b, "sil", VARLIK_YOK);
  EXPECT_EQ(calisan, std::vector<std::string>{"Seçileni Sil"});
  baglamKomutuCalistir(b, "sec", VARLIK_YOK);
  // An entity whose node has gone: "yakinlas" falls through to a lookup that finds nothing.
  baglamKomutuCalistir(b, "yakinlas", a);
  baglamKomutuCalistir(b, "kutu_ekle", VARLIK_YOK);
  EXPECT_EQ(calisan, (std::vector<std::string>{"Seçileni Sil", "Kutu"}));
}

}  // namespace
}  // namespace zerka::test
