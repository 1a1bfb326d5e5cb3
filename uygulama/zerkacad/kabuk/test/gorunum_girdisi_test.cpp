// The 3D view's pointer state machine: button chords, held keys, the click, area and long-press
// thresholds, double clicks, the wheel and the middle click.
#include "zerka/kabuk/gorunum_girdisi.h"

#include <gtest/gtest.h>

#include "test_ortak.h"
#include "zerka/belge/alan_secim.h"
#include "zerka/belge/kamera.h"

namespace zerka::test {
namespace {

using namespace std::chrono_literals;

TEST(KipEsle, ButonAkorlari) {
  // The eight rows are all combinations of three buttons. Left alone gives no camera mode, which
  // leaves it free for clicks and area selection.
  const struct {
    int maske, kip;
  } durumlar[] = {{SOL_TUS | SAG_TUS, 1}, {ORTA_TUS, 2}, {ORTA_TUS | SAG_TUS, 0}, {SOL_TUS, -1},
                  {SAG_TUS, -1},         {0, -1},        {SOL_TUS | ORTA_TUS, -1}, {7, -1}};
  for (const auto& d : durumlar) EXPECT_EQ(kipEsle(d.maske), d.kip) << d.maske;
}

// Drives fareGirdisiIsle frame by frame and records its callbacks in counters, so a test can tell
// which gesture was recognised and how often.
class GorunumGirdisiTest : public SahneTest {
 protected:
  Kamera kamera;
  AlanSecimAraci alan{&sahne, &cekirdek.olaylar()};
  GorunumFareDurumu d;
  GorunumEylemleri e;
  // A made-up clock that moves only by the dt given to each frame, so time limits are tested
  // without waiting.
  GorunumSaati saat{};
  bool basili[3] = {false, false, false};
  ImVec2 konum{400, 300};
  bool izin = true;
  int tik = 0, cift = 0, sag = 0, uzun = 0;
  std::vector<int> bitirmeler;
  bool tusA = false;

  void SetUp() override {
    SahneTest::SetUp();
    // The lambda reads izin at the time of the call, so a test can withdraw permission halfway
    // through.
    e.secimIzinli = [this] { return izin; };
    e.tikla = [this] { ++tik; };
    e.ciftTikla = [this] { ++cift; };
    e.sagTikla = [this] { ++sag; };
    e.uzunBas = [this] {
      ++uzun;
      return true;
    };
    // The callback itself ends the tool: it notes the kind and cancels, so the next gesture starts
    // with no area active.
    e.alanBitir = [this](int tur) {
      bitirmeler.push_back(tur);
      alan.iptal();
    };
    // The same point comes back for every cursor position, which lets the centre target be
    // compared exactly.
    e.yuzeyNoktasi = [](ImVec2, Vec3<float>& n) {
      n = {1, 2, 3};
      return true;
    };
  }

  // One frame: move to p, press or release buttons, and advance the clock by dt.
  void kare(ImVec2 p, std::initializer_list<int> bas = {}, std::initializer_list<int> birak = {},
            std::chrono::milliseconds dt = 16ms, bool ciftTik = false) {
    FareKaresi f;
    f.hareket = ImVec2(p.x - konum.x, p.y - konum.y);
    konum = p;
    f.imlec = p;
    for (int b : bas) {
      // The held state stays until the button is named in birak, while tiklandi and birakildi last
      // for this one frame. Index 0 is left, 1 right and 2 middle.
      basili[b] = true;
      f.tiklandi[b] = true;
    }
    for (int b : birak) {
      basili[b] = false;
      f.birakildi[b] = true;
    }
    // Copied after both loops, so a button released in this frame already counts as up.
    for (int i = 0; i < 3; ++i) f.basili[i] = basili[i];
    f.solCiftTik = ciftTik;
    f.tusA = tusA;
    // The clock moves before the frame is stamped, so dt is the time since the previous frame. A
    // release with 500ms comes half a second after the press frame.
    saat += dt;
    f.kareBasi = saat;
    f.girdiAcik = true;
    fareGirdisiIsle(d, f, kamera, alan, e);
  }
  Quat<float> yon() const { return kamera.yon(); }
};

TEST_F(GorunumGirdisiTest, OrtaSagDondururSagBirakilincaYakinlasirOrtaKaydirir) {
  kare({400, 300}, {2});
  EXPECT_EQ(d.kameraKipi, 2);
  const Vec3<float> merkez0 = kamera.merkez();
  kare({420, 300});
  EXPECT_NE(kamera.merkez(), merkez0) << "orta tus kaydirir";
  kare({420, 300}, {1});
  EXPECT_EQ(d.kameraKipi, 0);
  const Quat<float> y0 = yon();
  kare({450, 310});
  EXPECT_NE(yon(), y0) << "orta+sag dondurur";
  // The middle button alone would map to 2, but after an orbit it zooms instead. The extra
  // document's view differs here: it goes on orbiting.
  kare({450, 310}, {}, {1});
  EXPECT_EQ(d.kameraKipi, 1) << "orta kalinca yakinlasma";
  const float m0 = kamera.hedefMesafe();
  kare({450, 340});
  EXPECT_NE(kamera.hedefMesafe(), m0);
  kare({450, 340}, {}, {2});
  EXPECT_EQ(d.kameraKipi, -1);
  EXPECT_FALSE(d.surukleme);
  // The right button went down and up during the drag, yet it must not count as a right click.
  EXPECT_EQ(sag, 0);
  EXPECT_EQ(tik, 0);
}

TEST_F(GorunumGirdisiTest, TutulanAHarfiSolTusuDondurmeYapar) {
  tusA = true;
  const Quat<float> y0 = yon();
  // Left alone has no camera mode in kipEsle; the held key is what makes this an orbit.
  kare({400, 300}, {0});
  kare({430, 300});
  EXPECT_NE(yon(), y0);
  EXPECT_TRUE(d.surukleme);
  EXPECT_FALSE(alan.aktif()) << "bir kamera surüklemesi alan secimi baslatmaz";
  kare({430, 300}, {}, {0});
  EXPECT_EQ(tik, 0);
}

TEST_F(GorunumGirdisiTest, BesPikselTikAltiPikselAlanSecimi) {
  // The distance is horizontal plus vertical offset: (403, 302) gives 3 + 2 = 5 and (404, 302)
  // gives 4 + 2 = 6. Straight-line lengths would be about 3.6 and 4.5.
  kare({400, 300}, {0});
  kare({403, 302});
  kare({403, 302}, {}, {0});
  EXPECT_EQ(tik, 1) << "5 piksel hala tik";
  EXPECT_FALSE(alan.aktif());

  kare({400, 300}, {0});
  kare({404, 302});
  EXPECT_TRUE(alan.aktif()) << "6 piksel alan secimini baslatir";
  kare({440, 330});
  kare({440, 330}, {}, {0});
  EXPECT_EQ(bitirmeler, std::vector<int>{0});
  EXPECT_EQ(tik, 1);

  // Not allowed while a pick owns the pointer: no area, and the release is no click (too far).
  izin = false;
  kare({400, 300}, {0});
  kare({440, 330});
  EXPECT_FALSE(alan.aktif());
  kare({440, 330}, {}, {0});
  EXPECT_EQ(tik, 1);
}

TEST_F(GorunumGirdisiTest, GeriDonenDikdortgenIptalOlurVeTikSayilir) {
  kare({400, 300}, {0});
  kare({410, 300});
  ASSERT_TRUE(alan.aktif());
  // What counts is the offset from the press point, here 2 + 1 = 3, and not the 19 pixels
  // travelled. The area is dropped without calling alanBitir and the release becomes a click.
  kare({402, 301});
  kare({402, 301}, {}, {0});
  EXPECT_FALSE(alan.aktif());
  EXPECT_TRUE(bitirmeler.empty());
  EXPECT_EQ(tik, 1);
}

TEST_F(GorunumGirdisiTest, UzunBasmaTikSayilmaz) {
  kare({400, 300}, {0});
  // The long press fires while the button is still held and the pointer rests, without waiting for
  // the release.
  kare({400, 300}, {}, {}, 600ms);
  EXPECT_EQ(uzun, 1);
  EXPECT_TRUE(d.uzunBasma);
  kare({400, 300}, {}, {0});
  EXPECT_EQ(tik, 0);
  // A slow press (0.5 s) is neither a long press nor a click.
  kare({400, 300}, {0});
  kare({400, 300}, {}, {0}, 500ms);
  EXPECT_EQ(tik, 0);
  EXPECT_EQ(uzun, 1);
}

TEST_F(GorunumGirdisiTest, SagTikVeCiftTik) {
  kare({400, 300}, {1});
  kare({400, 300}, {}, {1});
  EXPECT_EQ(sag, 1);
  kare({400, 300}, {1});
  kare({400, 300}, {}, {1}, 600ms);
  EXPECT_EQ(sag, 1) << "yavas sag tik menu acmaz";

  // The double click is counted on the press frame; no release is needed.
  kare({400, 300}, {0}, {}, 16ms, true);
  EXPECT_EQ(cift, 1);
}

TEST_F(GorunumGirdisiTest, PoligonKoseleriVeCiftTiklaBitir) {
  // In this mode each click adds a corner and the tool stays active between clicks, unlike the
  // rectangle, which ends with its release.
  alan.kip = 2;
  kare({100, 100}, {0});
  kare({100, 100}, {}, {0});
  kare({200, 100}, {0});
  kare({200, 100}, {}, {0});
  kare({200, 200}, {0});
  kare({200, 200}, {}, {0});
  ASSERT_TRUE(alan.aktif());
  EXPECT_EQ(alan.izNoktalari().size(), 3u);
  // The double click closes the polygon and is used up by that, so ciftTikla must not run as well.
  kare({200, 200}, {0}, {}, 16ms, true);
  EXPECT_EQ(bitirmeler, std::vector<int>{0});
  EXPECT_EQ(cift, 0);
}

TEST_F(GorunumGirdisiTest, TekerlekVeOrtaTikHedefiYuzeyNoktasi) {
  // Built by hand because kare has no wheel argument.
  FareKaresi f;
  f.imlec = {400, 300};
  f.tekerlek = 1.0f;
  f.girdiAcik = true;
  const float m0 = kamera.hedefMesafe();
  fareGirdisiIsle(d, f, kamera, alan, e);
  EXPECT_LT(kamera.hedefMesafe(), m0);

  kare({400, 300}, {2});
  // One pixel of travel still leaves this a middle click, so the camera's target centre becomes
  // the point from yuzeyNoktasi.
  kare({401, 300}, {}, {2});
  EXPECT_EQ(kamera.hedefMerkez(), (Vec3<float>{1, 2, 3}));
  // Without the view the press is ignored, but a release elsewhere still ends a drag.
  FareKaresi disari;
  disari.tiklandi[0] = disari.basili[0] = true;
  fareGirdisiIsle(d, disari, kamera, alan, e);
  EXPECT_FALSE(d.solBasili);
}

}  // namespace
}  // namespace zerka::test
