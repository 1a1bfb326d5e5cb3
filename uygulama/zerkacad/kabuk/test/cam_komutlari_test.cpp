// The CAM menu: işlem strategies through the undo stack, operations and part operations with
// their windows, tools, the program window and the workbench's enter action.
#include "zerka/kabuk/cam_komutlari.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_ortak.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/komut.h"
#include "zerka/kabuk/kurulum.h"

namespace zerka {
namespace {

class CamKomutlari : public test::SahneTest {
 protected:
  cam::CamSistemi camSistemi{cekirdek, sahne};
  bool urunAgaci = false;
  std::vector<uint32_t> acilanOperasyonlar;
  std::vector<int32_t> acilanTakimlar;

  void SetUp() override {
    test::SahneTest::SetUp();
    workbenchleriKaydet(cekirdek, camWorkbenchGirisi(camSistemi));
    CamKancalari k;
    k.urunAgaciAcik = &urunAgaci;
    k.operasyonPenceresiAc = [this](uint32_t id) { acilanOperasyonlar.push_back(id); };
    k.takimPenceresiAc = [this](int32_t n) { acilanTakimlar.push_back(n); };
    camKomutlariniKaydet(cekirdek, sahne, camSistemi, k);
  }
  bool calistir(const char* etiket) {
    const MenuOge* o = cekirdek.menuListesi().bul("CAM", etiket);
    EXPECT_NE(o, nullptr) << etiket;
    return o && komutCalistir(cekirdek, *o, "menu");
  }
};

TEST_F(CamKomutlari, OgelerVeEtkinlik) {
  size_t adet = 0;
  for (const MenuOge& o : cekirdek.menuListesi().ogeler())
    if (o.grup == "CAM") {
      ++adet;
      EXPECT_EQ(o.workbench, "cam");
    }
  EXPECT_EQ(adet, 24u);
  // One entry a strategy: the pocket, profile and drilling operations, no işlem twins.
  for (const char* ikiz : {"Cep", "Profil", "Delik"})
    EXPECT_EQ(cekirdek.menuListesi().bul("CAM", ikiz), nullptr);
  for (const char* tek : {"Cep (Pocketing)", "Profil (Contouring)", "Delme (Drilling)"})
    EXPECT_NE(cekirdek.menuListesi().bul("CAM", tek), nullptr);
  MenuOge* profil = cekirdek.menuListesi().bul("CAM", "3D Kaba");
  ASSERT_TRUE(profil->etkin);
  EXPECT_FALSE(profil->etkin(cekirdek));  // no body yet
  sahne.primitifEkle(dugum_tip::Kutu);
  EXPECT_TRUE(profil->etkin(cekirdek));
  EXPECT_FALSE(cekirdek.menuListesi().bul("CAM", "Tümünü Hesapla")->etkin);
}

TEST_F(CamKomutlari, IslemEklemeGeriAlinir) {
  const VarlikId g = sahne.primitifEkle(dugum_tip::Kutu)->varlik;
  sahne.sec({g, 0}, false);
  ASSERT_TRUE(calistir("3D Kaba"));
  EXPECT_TRUE(camSistemi.programPaneliAcik);
  ASSERT_EQ(camSistemi.islemListesi().size(), 1u);
  EXPECT_EQ(camSistemi.islemListesi()[0].tip, 3);
  EXPECT_EQ(camSistemi.islemListesi()[0].kaynakGovde, g);  // geometry from the selection
  EXPECT_EQ(camSistemi.acikEditorler, (std::vector<uint32_t>{1}));
  cekirdek.geriAl();
  EXPECT_TRUE(camSistemi.islemListesi().empty());
  cekirdek.yinele();
  ASSERT_EQ(camSistemi.islemListesi().size(), 1u);
  EXPECT_EQ(camSistemi.islemListesi()[0].kimlik, 1u);
  EXPECT_EQ(camSistemi.aktifIslem, 1u);
}

TEST_F(CamKomutlari, OperasyonlarKurulumVeProgram) {
  ASSERT_TRUE(calistir("Yüzey Tarama (Facing)"));
  ASSERT_TRUE(calistir("Yüzey Tarama (Facing)"));
  EXPECT_TRUE(urunAgaci);
  EXPECT_EQ(acilanOperasyonlar, (std::vector<uint32_t>{1, 2}));
  ASSERT_TRUE(calistir("Rayba (Reaming)"));
  EXPECT_EQ(camSistemi.opBul(3)->tip, 16);
  EXPECT_FALSE(cekirdek.geriAlYigini().geriAlinabilir());

  urunAgaci = false;
  ASSERT_TRUE(calistir("◫ Part Operation Ekle"));
  EXPECT_TRUE(urunAgaci);
  EXPECT_EQ(camSistemi.parcaOperasyonlari().size(), 1u);

  ASSERT_TRUE(calistir("Üretim Programı"));
  EXPECT_TRUE(camSistemi.programPaneliAcik);
  ASSERT_TRUE(calistir("Üretim Programı"));
  EXPECT_FALSE(camSistemi.programPaneliAcik);
  cekirdek.workbenchler().etkinlestir(cekirdek, "cam");
  EXPECT_TRUE(camSistemi.programPaneliAcik);
  // The fixed order of the workbenches puts "cam" between the sketcher and shape design.
  std::vector<std::string> sira;
  for (const WorkbenchTanim& t : cekirdek.workbenchler().kayitlar()) sira.push_back(t.id);
  EXPECT_EQ(sira, (std::vector<std::string>{"part", "sketcher", "cam", "gsd"}));
}

TEST_F(CamKomutlari, TakimTanimla) {
  // The default library is numbered 1..10, in any order.
  std::reverse(camSistemi.takimlar().begin(), camSistemi.takimlar().end());
  ASSERT_TRUE(calistir("🔧 Takım Tanımla"));
  const cam::Takim& t = camSistemi.takimlar().back();
  EXPECT_EQ(t.numara, 11);
  // T1 already has "Parmak Freze Ø10": the new tool's name is numbered apart.
  EXPECT_EQ(t.ad, "Parmak Freze Ø10 (2)");
  EXPECT_DOUBLE_EQ(t.kesiciBoyu, 30.0);
  EXPECT_DOUBLE_EQ(t.toplamBoy, 60.0);
  EXPECT_EQ(acilanTakimlar, (std::vector<int32_t>{11}));
  camSistemi.takimlar().clear();
  EXPECT_EQ(takimTanimla(camSistemi, {}), 1);
}

}  // namespace
}  // namespace zerka
