#include "ui_fikstur.h"
#include "zerka/ui/oynatma.h"

namespace zerka::ui {
namespace {

TEST(Oynatma, DonguKipleriIlerler) {
  struct Durum {
    int32_t dongu;
    float t;
    bool geri;
    float delta;
    float beklenenT;
    bool beklenenGeri, oynuyor, atlandi;
  };
  const Durum durumlar[] = {
      {2, 0.98f, false, 0.05f, 0.97f, true, true, false},   // ping-pong reflects at the end
      {2, 0.03f, true, 0.05f, 0.02f, false, true, false},   // and at the start
      {2, 0.50f, true, 0.05f, 0.45f, true, true, false},    // running backwards
      {1, 0.98f, false, 0.05f, 0.03f, false, true, false},  // loop wraps
      {0, 0.98f, false, 0.05f, 1.00f, false, false, true},  // single pass stops at 1
      {0, 0.20f, false, 0.05f, 0.25f, false, true, false},
  };
  for (const Durum& d : durumlar) {
    OynatmaDurumu o;
    o.t = d.t;
    o.geri = d.geri;
    o.dongu = d.dongu;
    o.oynuyor = true;
    OynatmaSonucu s;
    oynatmaIlerlet(o, d.delta, s);
    SCOPED_TRACE(testing::Message() << d.dongu << " " << d.t);
    EXPECT_NEAR(o.t, d.beklenenT, 1e-6);
    EXPECT_EQ(o.geri, d.beklenenGeri);
    EXPECT_EQ(o.oynuyor, d.oynuyor);
    EXPECT_EQ(s.atlandi, d.atlandi);
    EXPECT_TRUE(s.degisti);
  }
}

TEST(Oynatma, PingPongGidipGelir) {
  OynatmaDurumu o;
  o.dongu = 2;
  o.oynuyor = true;
  OynatmaSonucu s;
  bool geriGordu = false, ileriyeDondu = false;
  for (int i = 0; i < 60; ++i) {
    oynatmaIlerlet(o, 0.07f, s);
    ASSERT_GE(o.t, 0.0f);
    ASSERT_LE(o.t, 1.0f);
    if (o.geri) geriGordu = true;
    if (geriGordu && !o.geri) ileriyeDondu = true;
  }
  EXPECT_TRUE(geriGordu);
  EXPECT_TRUE(ileriyeDondu);
}

TEST(Oynatma, KareAdimiVeHizCarpani) {
  EXPECT_FLOAT_EQ(kareAdimi(240), 1.0f / 240.0f);
  EXPECT_FLOAT_EQ(kareAdimi(1), 0.5f);
  EXPECT_FLOAT_EQ(kareAdimi(0), 0.5f);
  const std::pair<int32_t, float> hizlar[] = {{-3, 0.25f}, {0, 0.25f}, {2, 1.0f}, {4, 4.0f}, {9, 4.0f}};
  for (const auto& [h, c] : hizlar) EXPECT_EQ(hizCarpani(h), c) << h;
}

TEST(Tarayici, BirakmaYuvasiSonYereUlasir) {
  // Five nodes on a rail from 0 to 400: one every 100 pixels.
  const std::pair<float, int32_t> durumlar[] = {{-80, 0}, {0, 0}, {49, 0}, {51, 1}, {310, 3},
                                                {400, 4}, {449, 4}, {451, 5}, {900, 5}};
  for (const auto& [x, yuva] : durumlar) EXPECT_EQ(birakmaYuvasi(x, 0, 400, 5), yuva) << x;
  EXPECT_EQ(birakmaYuvasi(300, 0, 400, 1), 0);
}

TEST(Tarayici, TasimaKurallari) {
  // Node 1 dropped at slot 4 ends just before the old node 4; at its own place nothing moves.
  EXPECT_EQ(tasimaHedefi(1, 4), 3);
  EXPECT_EQ(tasimaHedefi(1, 1), -1);
  EXPECT_EQ(tasimaHedefi(1, 2), -1);
  EXPECT_EQ(tasimaHedefi(3, 0), 0);
  // The last slot puts the node at the end.
  EXPECT_EQ(tasimaHedefi(1, 5), 4);
  EXPECT_EQ(tasimaHedefi(4, 5), -1);
}

using TarayiciEtkilesim = UiFikstur;

// The rail of a 5-node scrubber in the 600-pixel test window: x = 30 + 22 ... 584 - 22.
TEST_F(TarayiciEtkilesim, TiklamaAtlarSuruklemeTasir) {
  TarayiciOgesi ogeler[5];
  const char* adlar[5] = {"Eskiz", "Ped", "Cep", "Delik", "Pah"};
  for (int i = 0; i < 5; ++i) ogeler[i].ad = adlar[i];
  int32_t imlec = 2;
  TarayiciSonucu son;
  ImVec2 P;
  float w = 0;
  auto govde = [&] {
    P = ImGui::GetCursorScreenPos();
    w = ImGui::GetContentRegionAvail().x;
    const TarayiciSonucu s = zamanTarayici("zt", ogeler, 5, &imlec);
    if (s.atla >= 0 || s.tasimaKaynak >= 0 || s.baglam >= 0) son = s;
  };
  kare(govde);
  auto dugumX = [&](int i) { return P.x + 22 + (w - 44) * i / 4.0f; };
  const float y = P.y + 22;

  tikla(dugumX(4), y, govde);
  EXPECT_EQ(son.atla, 4);
  EXPECT_EQ(imlec, 4);

  // Press on node 1, drag past the last node, release: a move to the end, no jump.
  son = {};
  fareKonum(dugumX(1), y);
  kare(govde);
  fareTus(true);
  kare(govde);
  const float aralik = dugumX(1) - dugumX(0);
  for (float x = dugumX(1); x < dugumX(4) + 0.6f * aralik; x += 40) {
    fareKonum(x, y);
    kare(govde);
  }
  fareKonum(dugumX(4) + 0.6f * aralik, y);  // past half a step beyond the last node: slot 5
  kare(govde);
  fareTus(false);
  kare(govde);
  EXPECT_EQ(son.tasimaKaynak, 1);
  EXPECT_EQ(son.tasimaHedef, 4);
  EXPECT_EQ(son.atla, -1);
  EXPECT_EQ(imlec, 4);
}

TEST_F(TarayiciEtkilesim, BosListeHicbirSeyYapmaz) {
  int32_t imlec = 0;
  TarayiciSonucu s;
  kare([&] { s = zamanTarayici("zt", nullptr, 3, &imlec); });
  EXPECT_EQ(s.atla, -1);
  kare([&] {
    TarayiciOgesi o;
    s = zamanTarayici("zt", &o, 0, &imlec);
  });
  EXPECT_EQ(s.tasimaKaynak, -1);
}

using SeritEtkilesim = UiFikstur;

TEST_F(SeritEtkilesim, OynatirkenZamanIlerlerTekGecisteDurur) {
  OynatmaDurumu d;
  d.oynuyor = true;
  OynatmaSonucu s;
  kare([&] { s = oynatmaSeridi("serit", d, 2.0f, nullptr, 0, 240); }, 0.5f);
  EXPECT_NEAR(d.t, 0.25f, 1e-6);
  EXPECT_TRUE(s.degisti);
  EXPECT_FALSE(s.atlandi);
  kare([&] { s = oynatmaSeridi("serit", d, 2.0f, nullptr, 0, 240); }, 2.0f);
  EXPECT_EQ(d.t, 1.0f);
  EXPECT_FALSE(d.oynuyor);
  EXPECT_TRUE(s.atlandi);
  // The strip writes the time of the frame it shows, the one a caption made after it reads.
  d = OynatmaDurumu{};
  d.oynuyor = true;
  std::string yazi;
  kare(
      [&] {
        ImGui::LogToBuffer();
        oynatmaSeridi("serit", d, 2.0f, nullptr, 0, 240);
        yazi = ImGui::GetCurrentContext()->LogBuffer.c_str();
        ImGui::LogFinish();
      },
      0.5f);
  EXPECT_NE(yazi.find("t = 0.50 s"), std::string::npos) << yazi;
  // A tiny duration never advances.
  d = OynatmaDurumu{};
  d.oynuyor = true;
  kare([&] { s = oynatmaSeridi("serit", d, 1e-10f, nullptr, 0, 240); });
  EXPECT_EQ(d.t, 0.0f);
  EXPECT_FALSE(s.degisti);
}

}  // namespace
}  // namespace zerka::ui
