// Input at a low frame rate: every press, release and double click that reached the window acts,
// however long the frames take. The frames are made slow on the driven clock, and a whole click
// reaches the window between two frames, as it does when a frame takes long.
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "kutu_gorunum_fikstur.h"
#include "zerka/belge/ref_secim.h"

namespace zerka {
namespace {

using namespace pencere_test;

class YavasKareTest : public KutuGorunumTest {
 protected:
  // `n` frames, each `ms` long on the window's clock.
  void yavasKareler(int n, int ms) {
    for (int i = 0; i < n; ++i) {
      saat.ilerle(std::chrono::milliseconds(ms));
      kareler(*p, 1);
    }
  }
  // A point of the top face clear of the axis lines drawn over it.
  ImVec2 ustYuz() { return ekran({0.6f, -0.6f, 2.0f}); }
  // Empty background of the view, right of the tree drawn over it.
  ImVec2 bosYer() { return ImVec2(d().gorunumX + d().gorunumGenislik - 60.0f, d().gorunumY + 60.0f); }
  // The pointer moves to s and clicks there, all before the next frame.
  void hizliTik(ImVec2 s) {
    fareGit(p->pencere, s.x, s.y);
    fareTusu(p->pencere, pm::SolBasildi, s.x, s.y);
    fareTusu(p->pencere, pm::SolBirakildi, s.x, s.y);
  }
};

// A quick click on a face selects it at 8 and at 2 frames per second: the click is timed by its own
// events, and it acts on the face under it, not on what the pointer was over before.
TEST_F(YavasKareTest, HizliTikYuzuSecer) {
  for (int ms : {125, 500}) {
    SCOPED_TRACE(ms);
    belge().sahne.secimTemizle();
    git(bosYer(), 4);
    ASSERT_EQ(belge().sahne.vurgu.varlik, VARLIK_YOK);
    hizliTik(ustYuz());
    yavasKareler(6, ms);
    ASSERT_EQ(belge().sahne.secim().size(), 1u);
    EXPECT_EQ(belge().sahne.secim()[0].varlik, kutu);
    EXPECT_NE(belge().sahne.secim()[0].alt, 0) << "the face, not the body";
    EXPECT_FALSE(d().hizli3d.acik) << "a short click is no long press";
  }
}

// A pick of the scene (the casting inlet's kind: surface points) takes a quick click at a low frame
// rate.
TEST_F(YavasKareTest, HizliTikSahneSeciminiYapar) {
  for (int ms : {125, 500}) {
    SCOPED_TRACE(ms);
    int vuruslar = 0;
    Vec3<double> nokta{};
    belge().refSecim.baslat(
        7, "giris",
        [&](const SahneRefSecim::Vurus& v) {
          ++vuruslar;
          nokta = v.konum;
          return false;
        },
        "Giriş konumu", 0, true);
    git(bosYer(), 4);
    hizliTik(ustYuz());
    yavasKareler(6, ms);
    EXPECT_EQ(vuruslar, 1);
    EXPECT_NEAR(nokta.z, 2.0, 1e-3) << "on the top face";
    EXPECT_FALSE(belge().refSecim.aktif());
  }
}

// A double click on a face, reaching the window between two 200 ms frames, fits the view to its
// body as a double click does at full speed.
TEST_F(YavasKareTest, CiftTikYavasKaredeCalisir) {
  git(bosYer(), 4);
  const float mesafe = belge().kamera.hedefMesafe();
  const ImVec2 s = ustYuz();
  fareGit(p->pencere, s.x, s.y);
  fareTusu(p->pencere, pm::SolBasildi, s.x, s.y);
  fareTusu(p->pencere, pm::SolBirakildi, s.x, s.y);
  fareTusu(p->pencere, pm::SolCiftTik, s.x, s.y);
  fareTusu(p->pencere, pm::SolBirakildi, s.x, s.y);
  yavasKareler(8, 200);
  ASSERT_EQ(belge().sahne.secim().size(), 1u);
  EXPECT_EQ(belge().sahne.secim()[0].varlik, kutu);
  EXPECT_NE(belge().kamera.hedefMesafe(), mesafe) << "the view fits the body";
}

}  // namespace
}  // namespace zerka
