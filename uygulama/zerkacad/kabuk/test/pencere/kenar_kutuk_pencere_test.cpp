// The edge fillet pop-up, the quick-3D stock box and a CAM pick through the real window: pointer and
// key messages go into the platform window, the UI layer and the 3D view do the rest.
#include "kutu_gorunum_fikstur.h"

#include <imgui_internal.h>

#include "zerka/cam/cam_secim.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

using namespace pencere_test;

class KenarKutukPencereTest : public KutuGorunumTest {
 protected:
  bool calistir(const char* grup, const char* etiket) { return menuCalistir(belge(), grup, etiket); }
  // Screen point inside a UI item of a window, found by hovering down the window.
  ImVec2 ogeBul(const char* pencereAdi, const char* oge) {
    ImGuiWindow* w = ImGui::FindWindowByName(pencereAdi);
    if (!w) {
      ADD_FAILURE() << "no window " << pencereAdi;
      return ImVec2(-1, -1);
    }
    const ImGuiID id = ImHashStr(oge, 0, w->ID);
    for (float y = w->Pos.y + w->TitleBarHeight; y < w->Pos.y + w->Size.y; y += 3.0f) {
      const ImVec2 s(w->Pos.x + 30.0f, y);
      git(s);
      if (ImGui::GetCurrentContext()->HoveredId == id) return s;
    }
    ADD_FAILURE() << "no item " << oge;
    return ImVec2(-1, -1);
  }
  // Types into the field: its text is set before the click that makes it active, then Enter.
  void alanaGir(ImVec2 alan, const char* metin) {
    std::snprintf(d().pahDegeri, sizeof d().pahDegeri, "%s", metin);
    tikla(alan);
    tus(tus::Giris, GLFW_KEY_ENTER);
    kareler(*p, 1);
  }
  double hacim() { return belge().sahne.dugum(kutu)->govde->hacim(); }
};

TEST_F(KenarKutukPencereTest, YuvarlatmaKutusuKenaraUygulanirTekAdimdaGeriAlinir) {
  ASSERT_TRUE(calistir("İşlem", "Kenar Yuvarlat (3B)"));
  EXPECT_TRUE(d().pahKutusuAcik);
  EXPECT_EQ(belge().sahne.kip(), 2) << "edge selection";
  // An edge of the top face, picked in the view.
  ASSERT_TRUE(uzerineGel(ekran({0.0f, -1.0f, 2.0f}), 2));
  tikla(ekran({0.0f, -1.0f, 2.0f}));
  ASSERT_EQ(belge().sahne.secim().size(), 1u);
  ASSERT_NE(belge().sahne.secim()[0].alt, 0);

  const double once = hacim();
  const size_t adim = belge().cekirdek.geriAlYigini().boyut();
  const ImVec2 alan = ogeBul("Kenar Yuvarlat (3B)", "Yarıçap");
  alanaGir(alan, "abc");
  EXPECT_EQ(d().durumMesaji, "Geçerli bir değer girin");
  EXPECT_TRUE(d().pahKutusuAcik);
  EXPECT_EQ(hacim(), once);
  EXPECT_EQ(belge().cekirdek.geriAlYigini().boyut(), adim);

  alanaGir(alan, "0.4");
  EXPECT_EQ(d().durumMesaji, "Kenar yuvarlatıldı");
  EXPECT_FALSE(d().pahKutusuAcik);
  EXPECT_LT(hacim(), once - 0.01);
  EXPECT_EQ(belge().cekirdek.geriAlYigini().boyut(), adim + 1);
  belge().cekirdek.geriAl();
  EXPECT_DOUBLE_EQ(hacim(), once);
  EXPECT_EQ(belge().sahne.dugum(kutu)->tip, dugum_tip::Kutu);
}

TEST_F(KenarKutukPencereTest, UzunBasmaKutukAcarKutuCizilirYonSecilir) {
  const ImVec2 ust = ekran({0.5f, 0.5f, 2.0f});
  ASSERT_TRUE(uzerineGel(ust, 1));
  fareTusu(p->pencere, pm::SolBasildi, ust.x, ust.y);
  kareler(*p, 1);
  saat.ilerle(std::chrono::milliseconds(650));  // held still past the long-press time
  kareler(*p, 2);
  fareTusu(p->pencere, pm::SolBirakildi, ust.x, ust.y);
  kareler(*p, 1);
  Hizli3dDurumu& h = d().hizli3d;
  ASSERT_TRUE(h.acik);
  EXPECT_EQ(h.varlik, kutu);
  EXPECT_TRUE(belge().sahne.secim().empty()) << "the long press is no click";

  // The box shown in the scene: its edges drawn in the stock colour.
  h.kutukGoster = true;
  kareler(*p, 2);
  ASSERT_TRUE(h.kutukGecerli);
  EXPECT_NEAR(h.kutukBoyut.x, 2.0f, 1e-3f);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "kutuk_kutusu.png");
  const ImVec2 k = ekran({1.0f, 1.0f, 1.0f});  // the middle of a vertical edge
  EXPECT_GT(say(g, int(k.x) - 3, int(k.y) - 3, int(k.x) + 4, int(k.y) + 4,
                [](int r, int gg, int b) { return r < 120 && gg > 200 && b > 180; }),
            0);

  // A direction from the clicked surface; no area selection or pick meanwhile. The pop-up moves
  // away from the face first (it takes the clicks over its disc).
  h.capa = ImVec2(d().gorunumX + 200.0f, d().gorunumY + 200.0f);
  kareler(*p, 2);
  h.yonSecimi = 1;
  tikla(ekran({0.5f, -0.5f, 2.0f}));
  EXPECT_EQ(h.yonSecimi, 0);
  EXPECT_TRUE(h.yon1Var);
  EXPECT_NEAR(h.yon1.z, 1.0f, 1e-4f);
  EXPECT_EQ(h.kutukTuru, 2);
  EXPECT_EQ(d().durumMesaji, "Kütük yönü seçildi");
  EXPECT_TRUE(belge().sahne.secim().empty());
  h.yonSecimi = 2;
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  EXPECT_EQ(h.yonSecimi, 0) << "Escape ends a waiting direction pick";
}

TEST_F(KenarKutukPencereTest, CamNoktaSecimiGorunumdenAlinir) {
  cam::CamSistemi& c = belge().cam;
  const uint32_t op = c.opEkle(0);
  ASSERT_NE(c.opBul(op), nullptr);
  cam::CamSecimSistemi& s = c.secimSistemi();
  s.secimBaslat(*c.opBul(op), 3, {});
  ASSERT_TRUE(s.aktif());
  kareler(*p, 2);
  // The banner in the CAM pick's frame colour at the top of the view.
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  const int ox = int(d().gorunumX + d().gorunumGenislik * 0.5f), oy = int(d().gorunumY);
  EXPECT_GT(say(g, ox - 300, oy + 10, ox + 300, oy + 50, [](int r, int gg, int b) { return r < 60 && gg > 180 && b > 220; }),
            0);

  // The box has no hole: a click on its top adds no drill point, and the banner over the view
  // says why.
  const ImVec2 ust = ekran({0.5f, 0.5f, 2.0f});
  ASSERT_TRUE(uzerineGel(ust, 1));
  tikla(ust);
  const cam::CamOperasyon* o = c.opBul(op);
  EXPECT_TRUE(o->geometri.noktalar.empty());
  EXPECT_NE(std::string(s.ipucu()).find("delik değil"), std::string::npos) << s.ipucu();
  EXPECT_TRUE(s.aktif());
  EXPECT_TRUE(belge().sahne.secim().empty()) << "the pick's click selects nothing";
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  EXPECT_FALSE(s.aktif());
}

}  // namespace
}  // namespace zerka
