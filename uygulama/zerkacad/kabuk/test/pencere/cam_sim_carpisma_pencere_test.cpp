// The simulation window of the real application says what the program does to the part: a sound
// face pass leaves "Çarpışma yok" in grey; a feed planted through the part and a record the NC
// writer refuses put red lines in the window (the collision and the writer's reason).
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <string>

#include "kutu_gorunum_fikstur.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/pencereler/cam/cam_simulasyon.h"

namespace zerka {
namespace {

using namespace pencere_test;

class CamSimCarpismaTest : public KutuGorunumTest {
 protected:
  void SetUp() override {
    KutuGorunumTest::SetUp();
    // A 20 mm box whose top face is the plane z = 0.
    Dugum* d = belge().sahne.dugum(kutu);
    for (float& b : d->boyut) b *= 10.0f;
    belge().sahne.geometriGuncelle(*d);
    d = belge().sahne.dugum(kutu);
    d->donusum.konum.z = -double(d->kutu.maks.z);
    kareler(*p, 3);
  }

  static ImGuiWindow* pencere(const char* ad) { return ImGui::FindWindowByName(ad); }
  // Pixels near the colour in the window's rectangle from `ust` (a fraction of its height) down.
  static int renkSay(const Goruntu& g, const char* ad, int r, int gg, int b, int tolerans, float ust = 0) {
    ImGuiWindow* w = pencere(ad);
    if (!w) return 0;
    return say(g, int(w->Pos.x), int(w->Pos.y + w->Size.y * ust), int(w->Pos.x + w->Size.x),
               int(w->Pos.y + w->Size.y),
               [&](int R, int G, int B) {
                 return std::abs(R - r) <= tolerans && std::abs(G - gg) <= tolerans &&
                        std::abs(B - b) <= tolerans;
               });
  }
  Goruntu resim(const char* dosya) {
    ustePlanaAl(*p);
    Goruntu g = ekranGoruntusu(p->pencere);
    pngKaydet(g, dosya);
    return g;
  }
  // The stock set up, the whole program cut, the window drawn.
  void hepsiniOy(cam::CamSistemi& c) {
    cam_pencere::kutukKur(c, belge().sahne, p->vb);
    ASSERT_TRUE(cam_pencere::kutukDurumu().hazir) << cam_pencere::kutukDurumu().mesaj;
    const int n = int(cam_pencere::simOynatma().program.noktalar.size());
    for (int i = 0; i < 100 && cam_pencere::kutukDurumu().islenen < n - 1; ++i)
      cam_pencere::kutukOy(c, n - 1);
    kareler(*p, 3);
  }
};

TEST_F(CamSimCarpismaTest, ParcayaDegenVeYazilamayanKayitKirmiziGorunur) {
  cam::CamSistemi& c = belge().cam;
  c.parcaOpEkle();
  const auto yol = [&](uint32_t op, std::vector<cam::Hamle> h) {
    cam::CamOperasyon& o = *c.opBul(op);
    o.takimId = 2;  // Ø6 end mill
    o.strateji.kesimDerinligi = 20;
    o.yol.hamleler = std::move(h);
    o.yol.sureHesapla();
    o.yolGecerli = true;
    o.kirli = false;
  };
  // Over the top at its height: the part is touched nowhere.
  const uint32_t alin = c.opEkle(2);
  yol(alin, {{0, {-20, 0, 10}, 0}, {0, {-20, 0, 0}, 0}, {1, {20, 0, 0}, 400}, {0, {20, 0, 10}, 0}});
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "🎬 Simülasyon"));
  kareler(*p, 2);
  const char* sim = "###cam_sim";
  ASSERT_NE(pencere(sim), nullptr);
  ImGui::SetWindowPos(pencere(sim), ImVec2(380, 40));
  ImGui::SetWindowSize(pencere(sim), ImVec2(440, 900));
  kareler(*p, 2);
  // The stock section opened as a person opens it.
  ImGuiWindow* w = pencere(sim);
  const ImGuiID baslik = ImHashStr("Kütük Simülasyonu (Talaş Kaldırma)", 0, w->ID);
  bool acildi = false;
  for (float y = w->Pos.y + 20; y < w->Pos.y + w->Size.y && !acildi; y += 4) {
    git(ImVec2(w->Pos.x + 80, y));
    if (ImGui::GetCurrentContext()->HoveredId == baslik) {
      tikla(ImVec2(w->Pos.x + 80, y));
      acildi = true;
    }
  }
  ASSERT_TRUE(acildi);
  kareler(*p, 2);
  hepsiniOy(c);
  cam_pencere::KutukSimDurumu& k = cam_pencere::kutukDurumu();
  EXPECT_EQ(k.temasSayisi, 0);
  EXPECT_GT(k.kaldirilanHacim, 0);
  ImGui::SetScrollY(pencere(sim), pencere(sim)->ScrollMax.y);
  kareler(*p, 2);
  Goruntu g = resim("cam_sim_carpisma_yok.png");
  // The red of the warnings (1.0, 0.42, 0.38).
  EXPECT_LT(renkSay(g, sim, 255, 107, 97, 14), 5) << "no red line";
  EXPECT_GT(renkSay(g, sim, 140, 153, 173, 14, 0.6f), 40) << "grey texts";
  ImGui::SetScrollY(pencere(sim), 0);

  // A feed through the part, and a record on a tilted tool axis that the writer refuses.
  const uint32_t gomulen = c.opEkle(2);
  yol(gomulen, {{0, {-20, 0, 10}, 0}, {0, {-20, 0, -10}, 0}, {1, {20, 0, -10}, 400}, {0, {20, 0, 10}, 0}});
  const uint32_t egik = c.opEkle(2);
  yol(egik, {{0, {0, 5, 10}, 0}, {1, {0, 5, -2}, 400}, {0, {0, 5, 10}, 0}});
  c.opBul(egik)->takimEkseni.yon = {0.6, 0, 0.8};
  camSimulasyonuAc(cam::KayitTuru::Islem, 0);
  kareler(*p, 2);
  hepsiniOy(c);
  EXPECT_EQ(k.temasSayisi, 1);
  ASSERT_EQ(cam_pencere::simOynatma().program.operasyonlar.size(), 3u);
  EXPECT_FALSE(cam_pencere::simOynatma().program.operasyonlar[2].yazimHatasi.empty());
  g = resim("cam_sim_carpisma_var.png");
  EXPECT_GT(renkSay(g, sim, 255, 107, 97, 14), 60) << "the writer's reason in red";
  // The stock section's end, scrolled into view: the collision in red, no "Çarpışma yok".
  ImGui::SetScrollY(pencere(sim), pencere(sim)->ScrollMax.y);
  kareler(*p, 2);
  g = resim("cam_sim_carpisma_var_kutuk.png");
  EXPECT_GT(renkSay(g, sim, 255, 107, 97, 14, 0.6f), 60) << "the collision in red";
}

}  // namespace
}  // namespace zerka
