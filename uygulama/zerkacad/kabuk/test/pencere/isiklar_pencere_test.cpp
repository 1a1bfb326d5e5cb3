// The lights window through the real window: opened from its menu item, its key light switched off
// with the pointer darkens the drawn box, its reset brings the picture back.
#include "araclar_fikstur.h"
#include "zerka/pencereler/isiklar_paneli.h"

namespace zerka {
namespace {

using namespace pencere_test;

class IsiklarPencereTest : public AraclarPencereTest {
 protected:
  static constexpr const char* PENCERE = "💡 Işıklar";
  // Mean brightness of a 24 x 24 patch around a screen point.
  static double parlaklik(const Goruntu& g, ImVec2 s) {
    double t = 0.0;
    int n = 0;
    for (int y = static_cast<int>(s.y) - 12; y < static_cast<int>(s.y) + 12; ++y)
      for (int x = static_cast<int>(s.x) - 12; x < static_cast<int>(s.x) + 12; ++x) {
        const auto c = g.at(x, y);
        t += c[0] + c[1] + c[2];
        ++n;
      }
    return t / (3.0 * n);
  }
};

TEST_F(IsiklarPencereTest, AnaIsikKapaninResimKararirVarsayilanGeriGetirir) {
  EXPECT_EQ(pencereBul(PENCERE), nullptr) << "closed at start: no window begun";
  ASSERT_TRUE(menuCalistir(belge(), "Görünüm", "💡 Işıklar"));
  kareler(*p, 3);
  ImGuiWindow* w = pencereBul(PENCERE);
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->Size.x, 274.0f);
  // The top face of the box, away from the window (a new window keeps clear of the part).
  const ImVec2 yuz = ekran({0.4f, 0.4f, 2.0f});
  ASSERT_TRUE(yuz.x > w->Pos.x + w->Size.x + 20.0f || yuz.x < w->Pos.x - 20.0f) << yuz.x << " " << w->Pos.x;
  const Goruntu once = resim("isiklar_once.png");

  const ImGuiID acik = ImHashStr("Açık", 0, ImHashStr("Işık 1", 0, w->ID));
  const ImVec2 kutu = ogeyiBul(w, acik, w->Pos.x + 18.0f);
  ASSERT_GE(kutu.x, 0.0f);
  tikla(kutu);
  kareler(*p, 2);
  EXPECT_FALSE(d().isiklandirma.isik1.aktif);
  const Goruntu sonra = resim("isiklar_sonra.png");
  EXPECT_LT(parlaklik(sonra, yuz), parlaklik(once, yuz) - 40.0) << "the key light no longer lights the box";
  // The panel edits the record only: nothing is written to the settings file.
  EXPECT_TRUE(dosya().empty());

  const ImGuiID varsayilan = ImHashStr("↻ Varsayılan Aydınlatma", 0, w->ID);
  const ImVec2 dugme = ogeyiBul(w, varsayilan, w->Pos.x + w->Size.x * 0.5f);
  ASSERT_GE(dugme.x, 0.0f);
  tikla(dugme);
  kareler(*p, 2);
  EXPECT_TRUE(d().isiklandirma.isik1.aktif);
  const Goruntu geri = resim("isiklar_geri.png");
  EXPECT_NEAR(parlaklik(geri, yuz), parlaklik(once, yuz), 3.0);

  // The menu item toggles: a second choice closes the window.
  ASSERT_TRUE(menuCalistir(belge(), "Görünüm", "💡 Işıklar"));
  kareler(*p, 2);
  EXPECT_FALSE(pencereBul(PENCERE)->Active);
}

TEST(IsikYonu, KisaYonNormalizeEdilmez) {
  struct Durum {
    float yon[3];
    bool normalize;
  };
  Durum tablo[] = {{{3.0f, 0.0f, 4.0f}, true},
                   {{0.0f, 0.0f, 1e-4f}, false},
                   {{0.0f, 0.0f, 2e-4f}, true},
                   {{0.0f, 0.0f, 0.0f}, false}};
  for (Durum& d : tablo) {
    const float z = d.yon[2];
    EXPECT_EQ(yonNormalize(d.yon), d.normalize);
    if (d.normalize) {
      EXPECT_NEAR(d.yon[0] * d.yon[0] + d.yon[1] * d.yon[1] + d.yon[2] * d.yon[2], 1.0f, 1e-5f);
    } else {
      EXPECT_EQ(d.yon[2], z);
    }
  }
}

}  // namespace
}  // namespace zerka
