// The set-up window shows the axes the program is written in (Y = Z × X, a typed axis squared once
// entered) and exactly one set-up as active: the one new records go to.
#include <string>

#include "cam_pencere_fikstur.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"

namespace zerka::cam_pencere::deneme {
namespace {

class KurulumPenceresiTest : public CamPencereTest {
 protected:
  std::function<void()> ciz = [this] { parcaOpPencereleriCiz(cekirdek, sahne, cam); };

  static std::string ad(uint32_t po) { return "###camparcaop_" + std::to_string(po); }
  // The texts the open set-up windows show in one frame (ImGui's own text log).
  std::string gorunenMetin() {
    std::string metin;
    cerceve([&] {
      ImGui::LogToBuffer();
      ciz();
      metin = ImGui::GetCurrentContext()->LogBuffer.c_str();
      ImGui::LogFinish();
    });
    return metin;
  }
  // A field typed as a person does: Ctrl+click turns the drag into a text field, then the text
  // and Enter.
  void yaz(ImVec2 alan, const char* metin) {
    fareKonum(alan.x, alan.y);
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
    cerceve(ciz);
    fareTus(true);
    cerceve(ciz);
    fareTus(false);
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
    cerceve(ciz);
    ImGui::GetIO().AddInputCharactersUTF8(metin);
    cerceve(ciz);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
    cerceve(ciz);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
    cerceve(ciz);
  }
  static size_t adet(const std::string& metin, const std::string& parca) {
    size_t n = 0;
    for (size_t i = metin.find(parca); i != std::string::npos; i = metin.find(parca, i + 1)) ++n;
    return n;
  }
};

// A set-up on the Y = 0 face whose record still holds the world's Y: the window shows Y = Z × X,
// (0, 0, 1), never the held (0, 1, 0). Typing a Z component squares the frame once entered.
TEST_F(KurulumPenceresiTest, EksenlerKurulumunKendisi) {
  const uint32_t po = cam.parcaOpEkle();
  cam::PartOperasyon& p = *cam.parcaOpBul(po);
  p.zEkseni = {0, -1, 0};
  p.xEkseni = {1, 0, 0};
  p.yEkseni = {0, 1, 0};
  camParcaOpPenceresiAc(po);
  cerceve(ciz);
  yerlestir(ad(po), 60);
  std::string m = gorunenMetin();
  EXPECT_NE(m.find("Y Ekseni (Z × X): 0.000, 0.000, 1.000"), std::string::npos) << m;
  EXPECT_EQ(m.find("0.000, 1.000, 0.000"), std::string::npos) << m;
  EXPECT_EQ(cam.parcaOpBul(po)->yEkseni, Vec3<double>(0, 0, 1));

  // Z typed as (0, -1, 1): entered, it becomes unit; X stays square to it, Y follows.
  const ImGuiID w = pencereKimligi(ad(po));
  const ImVec2 zz = ogeBul(ad(po), kimlik(2, kimlik("Z Ekseni", w)), ciz);
  ASSERT_GE(zz.x, 0);
  yaz(zz, "1");
  EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
  const cam::PartOperasyon& q = *cam.parcaOpBul(po);
  const double s = std::sqrt(0.5);
  EXPECT_NEAR((q.zEkseni - Vec3<double>{0, -s, s}).uzunluk(), 0, 1e-9);
  EXPECT_NEAR((q.xEkseni - Vec3<double>{1, 0, 0}).uzunluk(), 0, 1e-9);
  EXPECT_NEAR((q.yEkseni - Vec3<double>{0, s, s}).uzunluk(), 0, 1e-9);
  m = gorunenMetin();
  EXPECT_NE(m.find("Y Ekseni (Z × X): 0.000, 0.707, 0.707"), std::string::npos) << m;
}

// Two set-ups, both windows open: exactly one says it is active, the one a new record goes to;
// deleting it leaves the other active, and the next record goes there.
TEST_F(KurulumPenceresiTest, TekAktifKurulumYeniKayitlarinGittigi) {
  const uint32_t p1 = cam.parcaOpEkle(), p2 = cam.parcaOpEkle();
  camParcaOpPenceresiAc(p1);
  camParcaOpPenceresiAc(p2);
  cerceve(ciz);
  yerlestir(ad(p1), 20, 640);
  yerlestir(ad(p2), 700, 640);
  for (uint32_t aktif : {p1, p2}) {
    cam.aktifParcaOp = aktif;
    const std::string m = gorunenMetin();
    EXPECT_EQ(adet(m, "● Aktif parça operasyonu"), 1u) << m;
    EXPECT_EQ(adet(m, "○ Pasif"), 1u) << m;
    const uint32_t op = cam.opEkle(1);
    EXPECT_EQ(cam.kayitParcaOpu({cam::KayitTuru::Operasyon, op})->kimlik, aktif);
  }
  ASSERT_TRUE(cam.parcaOpSil(p2));
  EXPECT_EQ(cam.aktifParcaOp, p1);
  const std::string m = gorunenMetin();
  EXPECT_EQ(adet(m, "● Aktif parça operasyonu"), 1u) << m;
  EXPECT_EQ(adet(m, "○ Pasif"), 0u) << m;
  const uint32_t op = cam.opEkle(1);
  EXPECT_EQ(cam.kayitParcaOpu({cam::KayitTuru::Operasyon, op})->kimlik, p1);
}

}  // namespace
}  // namespace zerka::cam_pencere::deneme
