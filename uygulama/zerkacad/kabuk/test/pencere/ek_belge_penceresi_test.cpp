// Extra documents in the real window: their UI windows show their own scenes, a closed one is no
// longer drawn, and a tiny window keeps a 16 x 16 target.
#include "pencere_yardim.h"

#include <imgui.h>

namespace zerka {
namespace {

using namespace pencere_test;

// Pixels of the default scene's axis colours (red, green, blue) in the box.
int eksenPikselleri(const Goruntu& g, int x0, int y0, int x1, int y1) {
  return say(g, x0, y0, x1, y1, [](int r, int gg, int b) {
    return (r > 200 && r - gg > 60 && r - b > 60) || (gg > 200 && gg - r > 50 && gg - b > 40) ||
           (b > 220 && b - r > 60 && b - gg > 30);
  });
}

TEST(EkBelgePenceresi, KendiSahnesiniGosterirKapanincaCizilmez) {
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  EkBelge* e2 = ekBelgeAc(p.ekBelgeler, *p.vb, p.shaderDizini);
  EkBelge* e3 = ekBelgeAc(p.ekBelgeler, *p.vb, p.shaderDizini);
  EXPECT_EQ(e2->ad, "Belge 2");
  EXPECT_EQ(e3->ad, "Belge 3");
  EXPECT_EQ(ekBelgePencereKimligi(*e3), "Belge 3###belge_3");
  EXPECT_EQ(e2->hedef->boyut().width, 960u);
  EXPECT_NE(e2->belge.get(), p.arayuzDurumu.belge.get());
  e3->acik = false;
  kareler(p, 3);

  // The window of document 2 away from the main view's axes, 400 x 300.
  ImGui::SetCurrentContext(p.arayuz.baglam());
  const std::string kimlik = ekBelgePencereKimligi(*e2);
  ImGui::SetWindowPos(kimlik.c_str(), ImVec2(20.0f, 60.0f));
  ImGui::SetWindowSize(kimlik.c_str(), ImVec2(400.0f, 300.0f));
  kareler(p, 4);
  ustePlanaAl(p);
  EXPECT_LE(e2->genislik, 400);
  EXPECT_EQ(e2->hedef->boyut().width, static_cast<uint32_t>(e2->genislik));
  Goruntu g = ekranGoruntusu(p.pencere);
  ASSERT_GT(g.genislik, 0);
  pngKaydet(g, "ek_belge_penceresi.png");
  EXPECT_GT(eksenPikselleri(g, 20, 80, 420, 360), 20) << "belge 2 eksenleri";

  // Closed: no window and no drawing; the main view's background shows there again.
  e2->acik = false;
  kareler(p, 3);
  ustePlanaAl(p);
  g = ekranGoruntusu(p.pencere);
  EXPECT_EQ(eksenPikselleri(g, 20, 80, 420, 360), 0);

  // A window smaller than the smallest target keeps a 16 x 16 one.
  e2->acik = true;
  kareler(p, 2);
  ImGui::SetCurrentContext(p.arayuz.baglam());
  ImGui::GetStyle().WindowMinSize = ImVec2(4.0f, 4.0f);
  ImGui::SetWindowSize(kimlik.c_str(), ImVec2(10.0f, 10.0f));
  kareler(p, 3);
  EXPECT_EQ(e2->genislik, 16);
  EXPECT_EQ(e2->yukseklik, 16);
  EXPECT_EQ(e2->hedef->boyut().width, 16u);
  EXPECT_EQ(e2->hedef->boyut().height, 16u);
  EXPECT_FALSE(p.vb->aygitKayip());
  p.bekle();
}

}  // namespace
}  // namespace zerka
