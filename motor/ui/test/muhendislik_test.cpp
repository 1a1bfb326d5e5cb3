#include <cmath>
#include <cstring>

#include "ui_fikstur.h"
#include "zerka/ui/muhendislik.h"
#include "zerka/ui/sonuc_bilesen.h"

namespace zerka::ui {
namespace {

constexpr float kPi = 3.14159265358979f;

struct AciDurumu {
  float derece;  // pointer direction on screen (0 right, clockwise)
  bool ctrl;
  float beklenen;
};

TEST(KadranAcisi, YonlerVeCtrlAdimi) {
  const AciDurumu durumlar[] = {
      {-90.0f, false, 0.0f},  {0.0f, false, 90.0f},   {90.0f, false, 180.0f}, {180.0f, false, 270.0f},
      {-92.4f, false, 357.6f}, {-92.4f, true, 360.0f}, {-88.0f, true, 0.0f},   {12.4f, true, 100.0f},
      {13.0f, true, 105.0f}};
  for (const AciDurumu& d : durumlar) {
    const float r = d.derece * kPi / 180.0f;
    EXPECT_NEAR(kadranAcisi(std::cos(r), std::sin(r), d.ctrl), d.beklenen, 1e-3f) << d.derece << " ctrl " << d.ctrl;
  }
}

struct GulDurumu {
  float dx, dy;
  int kod;
};

TEST(YonGuluKodu, BolgelerinKodlari) {
  const float r = 48.0f;
  const float kenar = -45.0f * kPi / 180.0f + 0.01f;  // inside the gap next to the top/right boundary
  const GulDurumu durumlar[] = {
      {0, 0, 0},           {0.33f * r, 0, 0},  {0, -0.7f * r, 1},    {0.7f * r, 0, 2},
      {0, 0.7f * r, 3},    {-0.7f * r, 0, 4},  {0.9f * r, 0.9f * r, -1},
      {0.8f * r * std::cos(kenar), 0.8f * r * std::sin(kenar), 2}};
  for (const GulDurumu& d : durumlar) EXPECT_EQ(yonGuluKodu(d.dx, d.dy, r), d.kod) << d.dx << "," << d.dy;
}

TEST(Tolerans, SinirlarIsaretiYokSayar) {
  const ToleransSinirlari s = toleransSinirlari(10.0f, -0.02f, 0.01f);
  EXPECT_NEAR(s.alt, 9.99f, 1e-5f);
  EXPECT_NEAR(s.ust, 10.02f, 1e-5f);
  char metin[80];
  toleransMetni(metin, sizeof(metin), 25.0f, 0.1f, -0.05f, "mm");
  EXPECT_STREQ(metin, "[24.950 … 25.100] mm");
}

TEST(KesmeVerisi, DegerlerTutarliKalir) {
  KesmeDegerleri d{1000.0f, 200.0f, 31.4159f, 0.05f};
  d.n = 2000.0f;
  kesmeYenidenHesapla(d, KesmeDevir, 10.0f, 4);
  EXPECT_NEAR(d.vc, 62.83f, 0.005f);
  EXPECT_NEAR(d.f, 400.0f, 1e-3f);

  d.vc = 31.41593f;
  kesmeYenidenHesapla(d, KesmeHiz, 10.0f, 4);
  EXPECT_NEAR(d.n, 1000.0f, 0.01f);
  EXPECT_NEAR(d.f, 200.0f, 0.01f);

  d.fz = 0.1f;
  kesmeYenidenHesapla(d, KesmeDisTalasi, 10.0f, 4);
  EXPECT_NEAR(d.f, 400.0f, 0.01f);

  d.f = 800.0f;
  kesmeYenidenHesapla(d, KesmeIlerleme, 10.0f, 4);
  EXPECT_NEAR(d.fz, 0.2f, 1e-5f);

  // No spindle speed: the feed cannot give a chip load, which stays.
  KesmeDegerleri s{0.0f, 500.0f, 0.0f, 0.03f};
  kesmeYenidenHesapla(s, KesmeIlerleme, 10.0f, 4);
  EXPECT_FLOAT_EQ(s.fz, 0.03f);

  // A diameter of 0 computes with 0.001 mm, a flute count of 0 with one flute.
  KesmeDegerleri z{1000.0f, 0.0f, 0.0f, 0.05f};
  kesmeYenidenHesapla(z, KesmeDevir, 0.0f, 0);
  EXPECT_NEAR(z.vc, 3.1415927e-3f, 1e-7f);
  EXPECT_FLOAT_EQ(z.f, 50.0f);
}

TEST(BirimCevirici, Donusumler) {
  struct Durum {
    float deger;
    int kaynak, hedef;
    float beklenen;
  };
  const Durum durumlar[] = {{1, 2, 0, 25.4f}, {1, 3, 2, 12.0f},  {1000, 4, 0, 25.4f},
                            {5, 1, 1, 5.0f},  {1, 9, -3, 0.0254f}, {25.4f, 0, 2, 1.0f}};
  for (const Durum& d : durumlar) {
    EXPECT_NEAR(birimCevir(d.deger, d.kaynak, d.hedef), d.beklenen, 1e-4f) << d.kaynak << "->" << d.hedef;
  }
  EXPECT_STREQ(uzunlukBirimleri[4].metin, "thou");
}

TEST(Palet, DuraklarVeVarsayilan) {
  const ImVec4 son = paletRengi(1, 1.0f);
  EXPECT_FLOAT_EQ(son.x, 0.6f);
  EXPECT_FLOAT_EQ(son.y, 0.05f);
  EXPECT_FLOAT_EQ(son.z, 0.06f);
  const ImVec4 orta = paletRengi(0, 0.5f);
  EXPECT_FLOAT_EQ(orta.x, 0.25f);
  EXPECT_FLOAT_EQ(orta.y, 0.9f);
  EXPECT_FLOAT_EQ(orta.w, 1.0f);
  const ImVec4 ilk = paletRengi(2, -3.0f);
  EXPECT_FLOAT_EQ(ilk.x, 0.27f);
  EXPECT_FLOAT_EQ(ilk.z, 0.33f);
  // Any other palette number is palette 0; values between stops blend.
  for (float t : {0.0f, 0.3f, 0.77f, 1.0f}) {
    EXPECT_TRUE(renkEsit(paletRengi(7, t), paletRengi(0, t)));
    EXPECT_TRUE(renkEsit(paletRengi(-1, t), paletRengi(0, t)));
  }
  const ImVec4 ara = paletRengi(2, 0.125f);  // halfway between the first two stops
  EXPECT_NEAR(ara.y, 0.16f, 1e-5f);
}

TEST(SonucOynat, HizindaIlerlerVeSondaDurur) {
  SonucTarayiciDurum d;
  d.oynuyor = true;
  d.hiz = 6.0f;
  int kare = 0;
  EXPECT_FALSE(sonucOynat(&kare, 24, &d, 0.1f));  // 0.6 of a frame
  EXPECT_EQ(kare, 0);
  EXPECT_TRUE(sonucOynat(&kare, 24, &d, 0.1f));  // 1.2: one step
  EXPECT_EQ(kare, 1);
  EXPECT_TRUE(sonucOynat(&kare, 24, &d, 0.5f));  // a long frame catches up three more
  EXPECT_EQ(kare, 4);
  kare = 22;
  EXPECT_TRUE(sonucOynat(&kare, 24, &d, 1.0f));
  EXPECT_EQ(kare, 23);
  EXPECT_FALSE(d.oynuyor);  // stopped on the last frame, no wrap-around
  // A rate below 0.1 plays at 0.1.
  d = SonucTarayiciDurum{true, 0.0f, 0.0f};
  kare = 0;
  EXPECT_TRUE(sonucOynat(&kare, 24, &d, 10.0f));
  EXPECT_EQ(kare, 1);
  // Fewer than two frames never play.
  d = SonucTarayiciDurum{true, 6.0f, 0.0f};
  kare = 0;
  EXPECT_FALSE(sonucOynat(&kare, 1, &d, 5.0f));
  EXPECT_EQ(kare, 0);
}

using MuhendislikTest = UiFikstur;

TEST_F(MuhendislikTest, KadranYalnizBasiliykenDegisir) {
  float aci = 45.0f;
  ImVec2 p;
  auto govde = [&] {
    p = ImGui::GetCursorScreenPos();
    kadran("Dönüş", &aci, 96);
  };
  kare(govde);
  const ImVec2 m(p.x + 48, p.y + 48);
  fareKonum(m.x - 30, m.y);  // left of the centre
  kare(govde);
  kare(govde);
  EXPECT_FLOAT_EQ(aci, 45.0f);  // hovering alone changes nothing
  bool degisti = false;
  fareTus(true);
  kare([&] {
    p = ImGui::GetCursorScreenPos();
    degisti = kadran("Dönüş", &aci, 96);
  });
  EXPECT_TRUE(degisti);
  EXPECT_FLOAT_EQ(aci, 270.0f);
  fareKonum(m.x, m.y + 20);  // below, still dragging
  kare(govde);
  EXPECT_FLOAT_EQ(aci, 180.0f);
  fareTus(false);
  kare(govde);
  fareKonum(m.x + 20, m.y);
  kare(govde);
  EXPECT_FLOAT_EQ(aci, 180.0f);  // released: editing ended
}

TEST_F(MuhendislikTest, YonGuluTiklananKoduVerir) {
  ImVec2 p;
  int sonuc = -1;
  auto govde = [&] {
    p = ImGui::GetCursorScreenPos();
    const int k = yonGulu(96);
    if (k >= 0) sonuc = k;
  };
  kare(govde);
  tikla(p.x + 48, p.y + 10, govde);
  EXPECT_EQ(sonuc, 1);
  tikla(p.x + 48, p.y + 48, govde);
  EXPECT_EQ(sonuc, 0);
  sonuc = -1;
  tikla(p.x + 3, p.y + 3, govde);  // inside the square, outside the circle
  EXPECT_EQ(sonuc, -1);
}

TEST_F(MuhendislikTest, AralikKaydiriciTutamaklari) {
  float alt = 5.0f, ust = 5.0f;
  ImVec2 p;
  float w = 0;
  auto govde = [&] {
    p = ImGui::GetCursorScreenPos();
    w = ImGui::GetContentRegionAvail().x;
    aralikKaydirici("##z", &alt, &ust, 0.0f, 10.0f, "%.1f");
  };
  kare(govde);
  const float x0 = p.x + 8, x1 = p.x + w - 8, cy = p.y + ImGui::GetFrameHeight() * 0.5f;
  auto x = [&](float v) { return x0 + (x1 - x0) * v / 10.0f; };
  // Equal values tie: the press takes the low handle, which cannot pass the high one.
  fareKonum(x(5), cy);
  kare(govde);
  fareTus(true);
  kare(govde);
  fareKonum(x(8), cy);
  kare(govde);
  EXPECT_FLOAT_EQ(alt, 5.0f);
  EXPECT_FLOAT_EQ(ust, 5.0f);
  fareKonum(x(2), cy);
  kare(govde);
  EXPECT_NEAR(alt, 2.0f, 0.05f);  // the pointer position is whole pixels
  fareKonum(-500, cy);  // far outside: clamped to the minimum
  kare(govde);
  EXPECT_FLOAT_EQ(alt, 0.0f);
  EXPECT_FLOAT_EQ(ust, 5.0f);
  fareTus(false);
  kare(govde);
  // The high handle is nearer now; dragging it far right stops at the maximum.
  fareKonum(x(6), cy);
  kare(govde);
  fareTus(true);
  kare(govde);
  fareKonum(x(40), cy);
  kare(govde);
  EXPECT_FLOAT_EQ(ust, 10.0f);
  EXPECT_FLOAT_EQ(alt, 0.0f);
  fareTus(false);
  kare(govde);
}

TEST_F(MuhendislikTest, BosAralikSabitNoktadir) {
  float alt = 3.0f, ust = 3.0f;
  ImVec2 p;
  auto govde = [&] {
    p = ImGui::GetCursorScreenPos();
    aralikKaydirici("##bos", &alt, &ust, 3.0f, 3.0f, "%.1f");
  };
  kare(govde);
  EXPECT_FLOAT_EQ(aralikOrani(3.0f, 3.0f, 3.0f), 0.0f);
  fareKonum(p.x + 100, p.y + 5);
  kare(govde);
  fareTus(true);
  kare(govde);
  fareKonum(p.x + 300, p.y + 5);
  kare(govde);
  fareTus(false);
  kare(govde);
  EXPECT_FLOAT_EQ(alt, 3.0f);
  EXPECT_FLOAT_EQ(ust, 3.0f);
  // Every vertex the widget drew is a number.
  for (const ImDrawList* dl : ImGui::GetDrawData()->CmdLists) {
    for (const ImDrawVert& v : dl->VtxBuffer) {
      ASSERT_TRUE(std::isfinite(v.pos.x) && std::isfinite(v.pos.y));
    }
  }
}

TEST_F(MuhendislikTest, SparkGrafikTekOrnekteYerAyirmaz) {
  const float tek[1] = {2.0f};
  float once = 0, sonra = 0;
  kare([&] {
    once = ImGui::GetCursorPosY();
    sparkGrafik("s", tek, 1, 100, 40);
    sparkGrafik("s0", tek, 0, 100, 40);
    sonra = ImGui::GetCursorPosY();
  });
  EXPECT_FLOAT_EQ(once, sonra);
}

TEST_F(MuhendislikTest, FeatureSeridiAdimSecer) {
  const char* adimlar[3] = {"Sketch", "Pad", "Cep"};
  ImVec2 p;
  float w = 0;
  int secilen = -1;
  auto govde = [&] {
    p = ImGui::GetCursorScreenPos();
    w = ImGui::GetContentRegionAvail().x;
    const int k = featureSeridi("serit", adimlar, 3, 1);
    if (k >= 0) secilen = k;
  };
  kare(govde);
  tikla(p.x + 18 + (w - 36) * 0.5f + 5, p.y + 20, govde);  // the middle step, 5 px off
  EXPECT_EQ(secilen, 1);
  secilen = -1;
  tikla(p.x + 18 + (w - 36) * 0.25f, p.y + 20, govde);  // between two steps
  EXPECT_EQ(secilen, -1);
}

TEST_F(MuhendislikTest, SeciliSecenekVeYakalamaBitleri) {
  // Clicking the selected coordinate-system option changes nothing; another one selects it.
  int secim = 1;
  bool degisti = false;
  ImVec2 p0;
  auto csys = [&] {
    p0 = ImGui::GetCursorScreenPos();
    degisti = csysSecici("##csys", &secim) || degisti;
  };
  kare(csys);
  const float opt0 = 26.0f + ImGui::GetFont()->CalcTextSizeA(13.0f, FLT_MAX, 0.0f, "Dünya").x + 12.0f;
  degisti = false;
  tikla(p0.x + opt0 + 6 + 10, p0.y + 5, csys);
  EXPECT_FALSE(degisti);
  EXPECT_EQ(secim, 1);
  tikla(p0.x + 10, p0.y + 5, csys);
  EXPECT_TRUE(degisti);
  EXPECT_EQ(secim, 0);

  // A snap toggle flips exactly its bit; the caller's bits above 4 stay.
  int maske = 0x40 | 0x1;
  float adim = 1.0f;
  ImVec2 s0;
  auto cubuk = [&] {
    s0 = ImGui::GetCursorScreenPos();
    yakalamaCubugu("snap", &maske, &adim);
  };
  kare(cubuk);
  const float kenar = ImGui::GetFrameHeight() + 6.0f;
  tikla(s0.x + kenar + 4 + 5, s0.y + 5, cubuk);
  EXPECT_EQ(maske, 0x40 | 0x1 | 0x2);
  tikla(s0.x + 5, s0.y + 5, cubuk);
  EXPECT_EQ(maske, 0x40 | 0x2);
}

TEST_F(MuhendislikTest, BirimCeviriciEsittirUygular) {
  float deger = 1.0f;
  int kaynak = 2, hedef = 0;  // inch -> mm
  bool uygulandi = false;
  ImVec2 p;
  auto govde = [&] {
    p = ImGui::GetCursorScreenPos();
    uygulandi = birimCevirici("##cev", &deger, &kaynak, &hedef) || uygulandi;
  };
  kare(govde);
  // The "=" button follows the value (90), the two unit boxes (76 each) and the arrow.
  const float x = p.x + 90 + 4 + 76 + 4 + ImGui::CalcTextSize("→").x + 4 + 76 + 6 + 14;
  const float y = p.y + ImGui::GetFrameHeight() * 0.5f;
  tikla(x, y, govde);
  EXPECT_TRUE(uygulandi);
  EXPECT_NEAR(deger, 25.4f, 1e-4f);
  EXPECT_EQ(kaynak, 0);  // the value is now in millimetres
  EXPECT_EQ(hedef, 0);
  // mm -> mm: nothing changes, yet the press is reported.
  uygulandi = false;
  tikla(x, y, govde);
  EXPECT_TRUE(uygulandi);
  EXPECT_NEAR(deger, 25.4f, 1e-4f);
}

TEST_F(MuhendislikTest, KartBoyutlari) {
  struct Durum {
    int tur;  // 0 icon card, 1 material card, 2 tool card
    ImVec2 istenen;
    ImVec2 beklenen;
  };
  const Durum durumlar[] = {{0, ImVec2(150, 0), ImVec2(150, 117)},  {0, ImVec2(100, -5), ImVec2(100, 78)},
                            {0, ImVec2(120, 40), ImVec2(120, 40)},  {1, ImVec2(0, 0), ImVec2(160, 56)},
                            {1, ImVec2(200, -1), ImVec2(200, 56)},  {2, ImVec2(-1, 0), ImVec2(180, 64)},
                            {2, ImVec2(220, 70), ImVec2(220, 70)}};
  for (const Durum& d : durumlar) {
    ImVec2 boyut;
    kare([&] {
      if (d.tur == 0) simgeKarti("Kart", "alt", kitaplik::Simge(), false, d.istenen);
      if (d.tur == 1) malzemeKarti("Al 7075", 2.81f, ImVec4(0.7f, 0.7f, 0.8f, 1), false, d.istenen);
      if (d.tur == 2) takimKarti("Freze", 10, 4, 45, true, d.istenen);
      boyut = ImGui::GetItemRectSize();
    });
    EXPECT_FLOAT_EQ(boyut.x, d.beklenen.x) << d.tur;
    EXPECT_FLOAT_EQ(boyut.y, d.beklenen.y) << d.tur;
  }
}

TEST_F(MuhendislikTest, SonucTarayiciTekKaredeOynamaz) {
  SonucTarayiciDurum d;
  d.oynuyor = true;
  int kareNo = 5;
  bool degisti = false;
  kare([&] { degisti = sonucTarayici("tek", &kareNo, 1, &d, "Gerilme"); });
  EXPECT_TRUE(degisti);  // the index was clamped and written back
  EXPECT_EQ(kareNo, 0);
  EXPECT_FALSE(d.oynuyor);
  for (int i = 0; i < 5; ++i) {
    kare([&] { degisti = sonucTarayici("tek", &kareNo, 1, &d, "Gerilme"); });
    EXPECT_FALSE(degisti);
  }
  // No frames: nothing drawn, nothing changed.
  kareNo = 3;
  kare([&] { degisti = sonucTarayici("yok", &kareNo, 0, &d, nullptr); });
  EXPECT_FALSE(degisti);
  EXPECT_EQ(kareNo, 3);
}

TEST_F(MuhendislikTest, SonucTarayiciOynarkenKareIlerletir) {
  SonucTarayiciDurum d;
  d.oynuyor = true;
  d.hiz = 6.0f;
  int kareNo = 0;
  int degisen = 0;
  for (int i = 0; i < 12; ++i) {
    kare([&] { degisen += sonucTarayici("oyn", &kareNo, 24, &d, nullptr) ? 1 : 0; }, 0.25f);
  }
  EXPECT_EQ(kareNo, 18);  // 12 x 0.25 s at 6 frames per second
  EXPECT_TRUE(d.oynuyor);
  EXPECT_GT(degisen, 0);
}

TEST_F(MuhendislikTest, KesitKaydiriciBosAraliktaMinVerir) {
  float deger = 7.0f;
  ImVec2 p;
  auto govde = [&] {
    p = ImGui::GetCursorScreenPos();
    kesitKaydirici("k", &deger, 4.0f, 4.0f, "mm");
  };
  kare(govde);
  EXPECT_FLOAT_EQ(deger, 7.0f);  // outside the range: kept until pressed
  tikla(p.x + 200, p.y + 27, govde);
  EXPECT_FLOAT_EQ(deger, 4.0f);
}

}  // namespace
}  // namespace zerka::ui
