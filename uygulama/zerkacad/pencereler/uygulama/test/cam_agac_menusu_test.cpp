// The context menu of a CAM node: an operation or işlem becomes the active one, a set-up only by
// "◉ Aktif Yap", "Sil" is reported for the tree to carry out, items without an action are disabled, and
// "Takım Değiştir" marks the path out of date.
#include "panel_fikstur.h"
// The fixture first: it asks the UI library for its math operators.
#include "zerka/cam/cam_agac.h"
#include "zerka/pencereler/cam_agac_menusu.h"

namespace zerka::test {
namespace {

class CamMenuTest : public PanelTest {
 protected:
  uint32_t silOp = 0, silParcaOp = 0;
  CamAgacMenuKancalari kancalar;
  uint8_t tur = 0;
  uint32_t id = 0;

  // A frame with the menu open as a pop-up at (100, 100).
  void menuKaresi() {
    if (!ImGui::IsPopupOpen("menu")) {
      ImGui::SetNextWindowPos(ImVec2(100, 100));
      ImGui::OpenPopup("menu");
    }
    if (ImGui::BeginPopup("menu")) {
      camAgacBaglamMenusu(cam, tur, id, silOp, silParcaOp, kancalar);
      ImGui::EndPopup();
    }
  }
  // Clicks the pop-up's item with that label; false when it never lights up (absent or disabled).
  bool sec(const char* etiket) {
    auto govde = [this] { menuKaresi(); };
    kare(govde);
    kare(govde);  // a new pop-up takes its size in its second frame
    ImGuiWindow* p = ImGui::GetCurrentContext()->OpenPopupStack.empty()
                         ? nullptr
                         : ImGui::GetCurrentContext()->OpenPopupStack[0].Window;
    if (!p) return false;
    const ImVec2 yer = bul(ImHashStr(etiket, 0, p->ID), p->Pos.x + 20, p->Pos.y, p->Pos.y + p->Size.y, govde);
    if (yer.x < 0) return false;
    tikla(yer, govde);
    return true;
  }
};

TEST(TakimDegistir, YolEskirYalnizcaDegisince) {
  cam::CamOperasyon op;
  op.takimId = 1;
  op.yolGecerli = true;
  takimDegistir(op, 1);
  EXPECT_FALSE(op.kirli) << "the same tool keeps the path";
  takimDegistir(op, 3);
  EXPECT_EQ(op.takimId, 3u);
  EXPECT_TRUE(op.kirli);
  EXPECT_STREQ(cam::durumSimgesi(op), "⟳");
}

TEST_F(CamMenuTest, OperasyonMenusu) {
  const uint32_t op1 = cam.opEkle(1);
  cam.opEkle(2);
  tur = cam::cam_dugum::Takim;
  id = op1;
  sec("Düzenle");  // disabled without the operation window: nothing to call
  EXPECT_EQ(cam.aktifOp, op1) << "opening the menu makes the operation active";
  std::vector<uint32_t> simule;
  kancalar.simuleEt = [&](uint32_t i) { simule.push_back(i); };
  sec("Simüle Et");
  EXPECT_TRUE(simule.empty()) << "disabled while the operation has no path";
  ASSERT_TRUE(sec("Bastır (pasif)"));
  EXPECT_TRUE(cam.opBul(op1)->bastirildi);

  std::vector<uint32_t> acilan;
  kancalar.opDuzenle = [&](uint32_t i) { acilan.push_back(i); };
  ASSERT_TRUE(sec("Düzenle"));
  EXPECT_EQ(acilan, std::vector<uint32_t>{op1});
  ASSERT_TRUE(sec("Sil"));
  EXPECT_EQ(silOp, op1);
  EXPECT_NE(cam.opBul(op1), nullptr) << "the tree deletes after the menu";

  id = 999;
  EXPECT_FALSE(sec("Sil")) << "a record that is gone shows no items";
}

// An işlem's node (a 3D finish of the program) offers its editor, its computation, suppression
// and a delete that is one undo step.
TEST_F(CamMenuTest, IslemMenusu) {
  const uint32_t i = cam.islemEkle(4);
  cam.aktifIslem = 0;
  tur = cam::cam_dugum::Islem;
  id = i;
  ASSERT_TRUE(sec("Düzenle"));
  EXPECT_EQ(cam.aktifIslem, i);
  EXPECT_EQ(cam.acikEditorler, std::vector<uint32_t>{i});
  ASSERT_TRUE(sec("Bastır (pasif)"));
  EXPECT_FALSE(cam.islemBul(i)->aktif);
  ASSERT_TRUE(sec("Sil"));
  EXPECT_EQ(cam.islemBul(i), nullptr);
  cekirdek.geriAl();
  ASSERT_NE(cam.islemBul(i), nullptr);
  EXPECT_EQ(silOp, 0u);
}

// A set-up's menu leaves the active set-up alone until "◉ Aktif Yap".
TEST_F(CamMenuTest, ParcaOpMenusu) {
  const uint32_t p = cam.parcaOpEkle();
  const uint32_t diger = cam.parcaOpEkle();
  cam.aktifParcaOp = diger;
  tur = cam::cam_dugum::Stok;
  id = p;
  ASSERT_TRUE(sec("Sil"));
  EXPECT_EQ(silParcaOp, p);
  EXPECT_EQ(cam.aktifParcaOp, diger) << "opening the menu only looks at the set-up";
  EXPECT_EQ(silOp, 0u);
  tur = cam::cam_dugum::ParcaOp;
  ASSERT_TRUE(sec("◉ Aktif Yap"));
  EXPECT_EQ(cam.aktifParcaOp, p);
}

}  // namespace
}  // namespace zerka::test
