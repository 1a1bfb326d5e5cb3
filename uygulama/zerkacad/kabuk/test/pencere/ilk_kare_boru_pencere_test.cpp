// The start builds only the pipelines its first frame draws with. A new document's first frame
// draws the interface alone (the UI library's own pipeline, made with the layer): the view shows its
// bare background and the next frame, asked for at once, draws the scene, making the pipelines it
// draws with. The others are made by the background builder once the first frame is shown, or, with
// the builder off, when a later frame first draws with them, and what it draws looks as it should.
// The window's fonts are loaded while the Vulkan driver loads on a thread of its own.
#include "kutu_gorunum_fikstur.h"

#include <thread>

#include "zerka/render/boru_hazirlayici.h"
#include "zerka/render/vulkan_aygit.h"

namespace zerka {
namespace {

using namespace pencere_test;

// The pipelines of an empty document's scene, made by its first frame that draws it (the second):
// the axis lines in the view and the view's opaque picture. The pick passes of the next frames, the
// cursor resting over the view, add the pick pipelines of lines and points drawn on top (the axis
// system and its origin).
constexpr uint64_t SAHNE_BORULARI = 2;
constexpr uint64_t SECIM_BORULARI = 2;
// Deferred in all: fifteen scene, five pick and three UI-effect pipelines.
constexpr uint64_t ERTELI_BORULAR = 15 + 5 + 3;

class IlkKareBoruTest : public ::testing::Test {
 protected:
  SuruluSaat saat;
  std::unique_ptr<ZerkaBelgePenceresi> p;
  uint64_t oncekiBorular = 0;

  // A window with the cursor over the middle of its view.
  void ac(bool arkaPlan) {
    oncekiBorular = olusturulanBoruSayisi();
    p = std::make_unique<ZerkaBelgePenceresi>(0, false, true);
    saat.bagla(*p);
    p->arkaPlanBorulari = arkaPlan;
    p->kur();
    p->senaryoHazirla();
    EXPECT_EQ(olusturulanBoruSayisi(), oncekiBorular) << "no pipeline before the first frame draws";
    // What the X server told of the real pointer first, then the test's own.
    XSync(glfwGetX11Display(), False);
    Pencere::mesajlariIsle();
    p->pencere.mesajIsle(pencere_mesaj::FareGirdi, 0, 0);
    fareGit(p->pencere, 0.6f * static_cast<float>(p->pencere.genislik()),
            0.5f * static_cast<float>(p->pencere.yukseklik()));
  }
  Belge& belge() { return *p->arayuzDurumu.belge; }

  // A 2 x 2 x 2 box seen from the standard view 6; true when its top face shows lit and filled.
  bool kutuCiziliyor(const char* png) {
    Belge& b = belge();
    b.cekirdek.islemUygula(std::make_unique<EkleIslem>(&b.sahne, dugum_tip::Kutu));
    b.sahne.secimTemizle();
    b.kamera.durumAyarla(standartGorunumDonusu(6), {0, 0, 1}, 7.0f, 45.0f, false);
    kareler(*p, 3);
    ustePlanaAl(*p);
    const Goruntu r = ekranGoruntusu(p->pencere);
    pngKaydet(r, png);
    const ArayuzDurumu& a = p->arayuzDurumu;
    const Mat4<float> vp = b.kamera.izdusum(a.gorunumOrani) * b.kamera.gorunumMatrisi();
    // Probes on the top face, off the edges and the axis lines: the body's lit grey, brighter than
    // the dark background and not tinted.
    int dolu = 0;
    for (const Vec3<float> w : {Vec3<float>{-0.5f, -0.5f, 2.0f}, Vec3<float>{0.5f, -0.5f, 2.0f},
                                Vec3<float>{-0.5f, 0.5f, 2.0f}, Vec3<float>{0.5f, 0.5f, 2.0f}}) {
      ImVec2 s;
      EXPECT_TRUE(ekranaIzdusur(vp, w, a.gorunumX, a.gorunumY, static_cast<float>(a.gorunumGenislik),
                                static_cast<float>(a.gorunumYukseklik), s));
      dolu += say(r, int(s.x) - 2, int(s.y) - 2, int(s.x) + 3, int(s.y) + 3,
                  [](int x, int y, int z) { return x + y + z > 240 && std::abs(x - z) < 60; }) >= 20;
    }
    return dolu == 4;
  }
};

TEST_F(IlkKareBoruTest, IlkKareYalnizcaCizdigiBorulariYaparGerisiArkaPlandaYapilir) {
  ac(true);
  // The fonts were loaded before the device, the driver beside them.
  EXPECT_TRUE(surucuOnYuklendi());
  EXPECT_EQ(p->onBaglam, p->arayuz.baglam());
  kareler(*p, 1);
  ASSERT_TRUE(p->boruHazirlayici.basladi()) << "the builder starts once the first frame is shown";
  EXPECT_EQ(p->boruHazirlayici.baslarkenYapilan() - oncekiBorular, 0u) << "the first frame makes none";
  EXPECT_EQ(p->boruHazirlayici.baslarkenBekleyen(), ERTELI_BORULAR);
  EXPECT_EQ(p->sahneCizimSayisi, 0u);
  SahneCizici& c = *p->cizici;

  // The builder makes the rest beside the next frames.
  for (int i = 0; i < 6000 && !p->boruHazirlayici.bitti(); ++i) {
    kareler(*p, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(p->boruHazirlayici.bitti());
  EXPECT_EQ(bekleyenBoruSayisi(), 0u);
  for (const BoruHatti* b : {&c.model, &c.modelSeffaf, &c.analiz, &c.zebra, &c.kenar, &c.nokta, &c.sayim,
                             &c.dolgu, &c.modelIkiYuz, &c.modelSeffafIkiYuz})
    EXPECT_TRUE(b->hazir());
  EXPECT_EQ(olusturulanBoruSayisi() - oncekiBorular, ERTELI_BORULAR);
  EXPECT_TRUE(kutuCiziliyor("ilk_kare_boru_arka_planda.png"));
}

TEST_F(IlkKareBoruTest, SonrakiGorunumunBorusuIlkKullanimdaYapilirVeCizer) {
  ac(false);
  kareler(*p, 1);
  EXPECT_EQ(olusturulanBoruSayisi() - oncekiBorular, 0u);
  kareler(*p, 3);
  EXPECT_FALSE(p->boruHazirlayici.basladi());
  EXPECT_EQ(olusturulanBoruSayisi() - oncekiBorular, SAHNE_BORULARI + SECIM_BORULARI)
      << "the scene's frame makes its own, the pick passes add theirs; frames of the same view make no more";
  SahneCizici& c = *p->cizici;
  EXPECT_FALSE(c.model.hazir());
  EXPECT_FALSE(c.kenar.hazir());

  // A box: its faces and edges are drawn with pipelines made in that frame, and show.
  EXPECT_TRUE(kutuCiziliyor("ilk_kare_boru_ilk_kullanim.png"));
  EXPECT_TRUE(c.model.hazir());
  EXPECT_TRUE(c.kenar.hazir());
  EXPECT_FALSE(c.analiz.hazir()) << "what is not drawn is not made";
}

// What the person sees: the first frame shows the interface with the view's background where the
// X axis will be, and the next frame draws the axis there.
TEST_F(IlkKareBoruTest, IlkKareArayuzuGosterirSahneSonrakiKarede) {
  ac(true);
  const ArayuzDurumu& a = p->arayuzDurumu;
  Display* ekran = glfwGetX11Display();
  // One frame at a time, the window in front: each screenshot shows the frame just drawn.
  auto kare = [&](const char* png) {
    XRaiseWindow(ekran, glfwGetX11Window(p->pencere.hwnd));
    XSync(ekran, False);
    kareler(*p, 1);
    XSync(ekran, False);
    const Goruntu r = ekranGoruntusu(p->pencere);
    pngKaydet(r, png);
    return r;
  };
  // The X axis's red (well above green and blue) along its line: in the default view it runs from
  // the origin down to the right, its label beyond the box.
  auto kirmizi = [&](const Goruntu& r) {
    Belge& b = belge();
    const Mat4<float> vp = b.kamera.izdusum(a.gorunumOrani) * b.kamera.gorunumMatrisi();
    ImVec2 o;
    EXPECT_TRUE(ekranaIzdusur(vp, Vec3<float>{0.0f, 0.0f, 0.0f}, a.gorunumX, a.gorunumY,
                              static_cast<float>(a.gorunumGenislik), static_cast<float>(a.gorunumYukseklik), o));
    return say(r, int(o.x) + 20, int(o.y) + 5, int(o.x) + 90, int(o.y) + 60,
               [](int x, int y, int z) { return x > 90 && x > 3 * y / 2 && x > 3 * z / 2; });
  };
  const Goruntu ilk = kare("ilk_kare_arayuz.png");
  EXPECT_EQ(p->sahneCizimSayisi, 0u);
  EXPECT_EQ(kirmizi(ilk), 0);
  // The interface is all there: the menu bar's labels read over their bar.
  EXPECT_GT(say(ilk, 0, 0, static_cast<int>(p->pencere.genislik()), 18,
                [](int x, int y, int z) { return x + y + z > 450; }),
            50);
  const Goruntu ikinci = kare("ikinci_kare_sahne.png");
  EXPECT_EQ(p->sahneCizimSayisi, 1u);
  EXPECT_GT(kirmizi(ikinci), 3);
}

}  // namespace
}  // namespace zerka
