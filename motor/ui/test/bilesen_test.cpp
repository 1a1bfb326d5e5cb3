/*
 * Drives the small widgets through ImGui frames and checks what they return, how large they are
 * and where they land. The mouse-driven tests follow one path: a body lambda records a screen
 * position while it draws, a first frame makes that position known, and simulated input in later
 * frames then hits it. The closing tests use no UI fixture and call the SVG and icon functions
 * directly.
 */
#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "ui_fikstur.h"
#include "zerka/ui/bilesen.h"
#include "zerka/ui/bildirim.h"
#include "zerka/ui/gosterim.h"
#include "zerka/ui/hover_kart.h"
#include "zerka/ui/kart.h"
#include "zerka/ui/simge.h"
#include "zerka/ui/temel_bilesen.h"

namespace zerka::ui {
namespace {

using KartTest = UiFikstur;

TEST_F(KartTest, YuksekligiIcerigiIzler) {
  float kartUst = 0, sonrakiY = 0, icerikAlt = 0;
  kare([&] {
    kartUst = ImGui::GetCursorScreenPos().y;
    kartBasla("k", 300);
    ImGui::Dummy(ImVec2(100, 50));
    icerikAlt = ImGui::GetItemRectMax().y;
    kartBitir();
    sonrakiY = ImGui::GetCursorScreenPos().y;
  });
  // The content starts 10 px below the card's top; the card ends 10 px below it and a 6 px
  // dummy plus the item spacing follows.
  EXPECT_FLOAT_EQ(icerikAlt, kartUst + 10 + 50);
  EXPECT_FLOAT_EQ(sonrakiY, icerikAlt + 10 + 6 + ImGui::GetStyle().ItemSpacing.y);
}

using KartOlumTest = UiFikstur;

// EXPECT_DEATH runs its statement in a child process, so the half-built frame it stops in does not
// reach this process's ImGui state. The text is matched against what the child writes to stderr,
// so rewording a message breaks this test.
TEST_F(KartOlumTest, IcIceKartHerYapidaDurdurur) {
  EXPECT_DEATH(kare([] {
                 kartBasla("a");
                 kartBasla("b");
               }),
               "kartBasla iç içe çağrılamaz");
  EXPECT_DEATH(kare([] { kartBitir(); }), "kartBitir için önce kartBasla");
}

using EfektTest = UiFikstur;

TEST_F(EfektTest, ParlamaGucuVeTemaCarpani) {
  Tema t = aktifTema();
  // Only the theme's glow factor is zeroed. The glow call below still passes colours and non-zero
  // numbers, so an unchanged vertex count shows that the factor switches it off.
  t.parlama = 0.0f;
  t.uygula();
  int once = 0, sonra = 0;
  kare([&] {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    once = dl->VtxBuffer.Size;
    gpuParlamaCiz(dl, ImVec2(10, 10), ImVec2(50, 50), t.vurgu, t.vurgu2, 4, 16, 1, 0.5f);
    sonra = dl->VtxBuffer.Size;
  });
  EXPECT_EQ(once, sonra);  // glow factor 0: nothing at all
  kare([&] {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    once = dl->VtxBuffer.Size;
    auroraCiz(dl, ImVec2(10, 10), ImVec2(50, 50), 0.8f, 3);
    sonra = dl->VtxBuffer.Size;
  });
  EXPECT_GT(sonra, once);  // the aurora does not depend on it
  // Without pipelines every glow takes the fall-back; nothing is queued.
  temaAl(0).uygula();
  kare([&] {
    for (int i = 0; i < 3; ++i) {
      gpuParlamaCiz(ImGui::GetWindowDrawList(), ImVec2(10, 10), ImVec2(50, 50), t.vurgu, t.vurgu2, 4, 16, 1, 0);
    }
  });
  EXPECT_EQ(efektSayisi(), 0);
}

using BilesenTest = UiFikstur;

// Text after ## is part of the ImGui id but not of the visible label, so "Kaydet##k1" must measure
// the same as "Kaydet".
TEST_F(BilesenTest, ButonEtiketinGorunenKismindanBoyutlanir) {
  ImVec2 a, b, yazi;
  kare([&] {
    buton("Kaydet##k1");
    a = ImGui::GetItemRectSize();
    yazi = ImGui::CalcTextSize("Kaydet");
    buton("Kaydet");
    b = ImGui::GetItemRectSize();
  });
  const ImGuiStyle& s = ImGui::GetStyle();
  EXPECT_FLOAT_EQ(a.x, yazi.x + 2 * s.FramePadding.x + 14);
  EXPECT_FLOAT_EQ(a.y, yazi.y + 2 * s.FramePadding.y + 4);
  EXPECT_EQ(a, b);
  EXPECT_STREQ(etiketSonu("Kaydet##k1"), "##k1");
}

TEST_F(BilesenTest, AnahtarTiklamayaTersine) {
  bool deger = false, tiklandi = false;
  ImVec2 m;
  auto govde = [&] {
    m = ImGui::GetCursorScreenPos();
    // Gathered with |= because the body may be drawn again after the frame that reports the click,
    // and a plain assignment would then lose it.
    tiklandi |= anahtar("Izgara", &deger);
  };
  kare(govde);
  tikla(m.x + 4, m.y + 4, govde);
  EXPECT_TRUE(tiklandi);
  EXPECT_TRUE(deger);
}

TEST_F(BilesenTest, SekmeCubuguSeciliyeTiklamaDegisiklikDegil) {
  const char* etiketler[3] = {"Bir", "İki", "Üç"};
  int secili = 1;
  bool degisti = false;
  ImVec2 p;
  auto govde = [&] {
    p = ImGui::GetCursorScreenPos();
    degisti |= sekmeCubugu("sekme", etiketler, 3, &secili);
  };
  kare(govde);
  // The bar is taken as 584 px wide, about 194.7 px a tab: 1.5 widths is the middle of tab 1,
  // already selected, and 2.5 widths, about 487 px, the middle of tab 2.
  const float w = 584.0f / 3.0f;
  tikla(p.x + w * 1.5f, p.y + 5, govde);
  EXPECT_FALSE(degisti);
  tikla(p.x + w * 2.5f, p.y + 5, govde);
  EXPECT_TRUE(degisti);
  EXPECT_EQ(secili, 2);
}

TEST_F(BilesenTest, AdimliSayiCtrlIleOnKatVeSinir) {
  int deger = 5;
  bool degisti = false;
  ImVec2 arti;
  auto govde = [&] {
    degisti |= adimliSayi("adim", &deger, 1, 0, 12, 200);
    // The plus button is the last item adimliSayi submits, so its rectangle is what ImGui reports
    // here.
    arti = ImGui::GetItemRectMin();
  };
  kare(govde);
  // Ctrl goes down a frame before the click and is not released, so the click sees it held and the
  // step of 1 becomes 10.
  ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
  kare(govde);
  tikla(arti.x + 4, arti.y + 4, govde);
  EXPECT_TRUE(degisti);
  EXPECT_EQ(deger, 12);  // 5 + 10, clamped to 12
}

TEST_F(BilesenTest, AramaKutusuTemizlemeDugmesi) {
  char tampon[32] = "vida";
  bool degisti = false;
  ImVec2 p;
  auto govde = [&] {
    p = ImGui::GetCursorScreenPos();
    degisti |= aramaKutusu("ara", tampon, sizeof(tampon), "Ara…", 300);
  };
  kare(govde);
  tikla(p.x + 300 - 13, p.y + ImGui::GetFrameHeight() * 0.5f, govde);
  EXPECT_TRUE(degisti);
  EXPECT_EQ(tampon[0], '\0');
}

TEST_F(BilesenTest, OnayDiyalogu) {
  bool acik = false;
  // 99 is none of the results expected here, so the first 0 must come from the call. 0 stands for
  // closed or undecided, 1 for yes and -1 for no.
  int sonuc = 99;
  kare([&] { sonuc = onayDiyalogu("Sil", "Emin misiniz?", &acik, "Evet", "Hayır"); });
  EXPECT_EQ(sonuc, 0);
  acik = true;
  kare([&] { sonuc = onayDiyalogu("Sil", "Emin misiniz?", &acik, "Evet", "Hayır"); });
  EXPECT_EQ(sonuc, 0);
  EXPECT_TRUE(acik);
  ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
  kare([&] { sonuc = onayDiyalogu("Sil", "Emin misiniz?", &acik, "Evet", "Hayır"); });
  EXPECT_EQ(sonuc, 1);
  EXPECT_FALSE(acik);
  ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
  acik = true;
  ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, true);
  kare([&] { sonuc = onayDiyalogu(nullptr, nullptr, &acik, "Evet", "Hayır"); });
  EXPECT_EQ(sonuc, -1);
}

TEST_F(BilesenTest, BildirimOmruVeYukseklik) {
  bildirimleriTemizle();
  bildirimEkle("Kaydedildi", 1, 3.0f);
  bildirimEkle(nullptr, 7, 0.0f);
  ASSERT_EQ(bildirimler().size(), 2u);
  EXPECT_EQ(bildirimler()[1].metin, "");
  ciplakKare(bildirimleriCiz, 0.1f);
  // The zero-length one is gone before it is shown; the other has entered 0.6 of the way.
  ASSERT_EQ(bildirimler().size(), 1u);
  EXPECT_NEAR(bildirimler()[0].giris, 0.6f, 1e-6);
  EXPECT_NEAR(bildirimler()[0].kalan, 2.9f, 1e-6);
  // 2.9 s are left, and 28 frames of 0.1 s leave about 0.1 s. The last frame is 0.11 s long, so
  // float rounding cannot keep the toast alive.
  for (int i = 0; i < 28; ++i) ciplakKare(bildirimleriCiz, 0.1f);
  EXPECT_EQ(bildirimler().size(), 1u);
  ciplakKare(bildirimleriCiz, 0.11f);
  EXPECT_TRUE(bildirimler().empty());

  ciplakKare([] {
    const float tek = ImGui::GetFontSize();
    // One line needs the font size plus 24 px, but at least 34 px. The long text below has 40 * 11
    // = 440 characters and must wrap to more than three lines.
    EXPECT_FLOAT_EQ(bildirimYuksekligi("kısa"), std::max(34.0f, tek + 24));
    std::string uzun;
    for (int i = 0; i < 40; ++i) uzun += "uzun metin ";
    EXPECT_GT(bildirimYuksekligi(uzun.c_str()), 3 * tek + 24);
  });
}

// Toasts never cover a window's title bar in their column (the casting window opens at the top
// right, where they stack): they go below it. A window without a bar leaves them at the top.
TEST_F(BilesenTest, BildirimBaslikCubugunuOrtmez) {
  const struct {
    ImGuiWindowFlags bayrak;
    bool altta;  // the first toast below the window's bar
  } durumlar[] = {{ImGuiWindowFlags_None, true}, {ImGuiWindowFlags_NoTitleBar, false}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.bayrak);
    bildirimleriTemizle();
    std::string uzun;
    for (int i = 0; i < 12; ++i) uzun += "dolum CPU'da çözüldü ";
    bildirimEkle(uzun.c_str(), 2, 6.0f);
    bildirimEkle("Kaydedildi", 1, 6.0f);
    ImRect cubuk;
    const ImVec2 ekran = ImGui::GetIO().DisplaySize;
    for (int i = 0; i < 4; ++i)
      ciplakKare([&] {
        // The window ends 12 px from the right edge (452 - 440), in the column where the toasts
        // stack.
        ImGui::SetNextWindowPos(ImVec2(ekran.x - 452.0f, 60.0f));
        ImGui::SetNextWindowSize(ImVec2(440.0f, 300.0f));
        ImGui::Begin("Döküm###baslikli", nullptr, d.bayrak | ImGuiWindowFlags_NoSavedSettings);
        cubuk = ImGui::GetCurrentWindow()->TitleBarRect();
        ImGui::End();
        bildirimleriCiz();
      });
    ASSERT_EQ(bildirimler().size(), 2u);
    // The long toast alone reaches from the top past the bar's height.
    const float* ilk = bildirimler()[0].kutu;
    const float* ikinci = bildirimler()[1].kutu;
    // The bar starts at y = 60. A first toast no taller than that could sit above it without
    // touching, and the overlap check would prove nothing.
    ASSERT_GT(ilk[3] - ilk[1], 60.0f);
    for (const float* k : {ilk, ikinci})
      if (d.bayrak == ImGuiWindowFlags_None) {
        // kutu holds left, top, right and bottom. Two boxes overlap when each begins before the
        // other ends on both axes.
        EXPECT_FALSE(k[0] < cubuk.Max.x && k[2] > cubuk.Min.x && k[1] < cubuk.Max.y && k[3] > cubuk.Min.y)
            << k[1] << ".." << k[3] << " over the bar " << cubuk.Min.y << ".." << cubuk.Max.y;
      }
    // Without a title bar the rectangle has no height and ends at the window's top, y = 60, so a
    // toast left at the top of the screen starts above it.
    EXPECT_EQ(ilk[1] >= cubuk.Max.y, d.altta) << ilk[1];
    EXPECT_GE(ikinci[1], ilk[3]) << "stacked, not overlapping";
  }
  bildirimleriTemizle();
}

TEST_F(BilesenTest, GostergeOraniVeHalkaParcalari) {
  EXPECT_FLOAT_EQ(gostergeOrani(80, 0, 100), 0.8f);
  EXPECT_FLOAT_EQ(gostergeOrani(150, 0, 100), 1.0f);
  EXPECT_FLOAT_EQ(gostergeOrani(-5, 0, 100), 0.0f);
  // An empty range gives 0 rather than a division by zero.
  EXPECT_FLOAT_EQ(gostergeOrani(5, 10, 10), 0.0f);
  EXPECT_EQ(halkaParcaSayisi(0, 0.1f), 6);
  EXPECT_EQ(halkaParcaSayisi(0, 3.14159265f), 75);
}

TEST_F(BilesenTest, KatlanirBolumKimlikYiginiKorur) {
  bool acik = false;
  ImGuiID once = 0, sonra = 0;
  float girinti = 0;
  kare([&] {
    // ImGui ids depend on the id stack, so the same id for "x" before and after shows that
    // whatever the section pushed was popped. katlanirBitir is called only when katlanirBaslat
    // returned true.
    once = ImGui::GetID("x");
    if (katlanirBaslat("Bolum", &acik)) katlanirBitir();
    sonra = ImGui::GetID("x");
  });
  EXPECT_EQ(once, sonra);
  acik = true;
  kare([&] {
    const float x0 = ImGui::GetCursorScreenPos().x;
    ASSERT_TRUE(katlanirBaslat("Bolum", &acik));
    girinti = ImGui::GetCursorScreenPos().x - x0;
    katlanirBitir();
    sonra = ImGui::GetID("x");
  });
  EXPECT_FLOAT_EQ(girinti, 10.0f);
  EXPECT_EQ(once, sonra);
}

TEST_F(BilesenTest, BolucuSurukleyinceSinirlanir) {
  float boyut = 250;
  bool degisti = false;
  ImVec2 p;
  auto govde = [&] {
    p = ImGui::GetCursorScreenPos();
    degisti = bolucuCubuk("b", false, &boyut, 100, 260, 300);
  };
  kare(govde);
  // Hovering, pressing and moving each get a frame of their own. The drag from p.y + 3 to p.y + 33
  // is 30 px, so 250 would become 280 and is held at the limit of 260.
  fareKonum(p.x + 150, p.y + 3);
  kare(govde);
  fareTus(true);
  kare(govde);
  fareKonum(p.x + 150, p.y + 33);
  kare(govde);
  EXPECT_TRUE(degisti);
  EXPECT_EQ(boyut, 260);
  kare(govde);
  EXPECT_FALSE(degisti);  // no movement while dragging
  fareTus(false);
  kare(govde);
}

TEST_F(BilesenTest, HoverKartBoyutuVeYonDegistirme) {
  HoverKart k;
  k.tur = 3;
  k.baslik = "Yüz #3";
  k.satirEkle("Alan", "12.5 mm²");
  k.satirEkle("Tür", "Düzlem");
  k.satirEkle("Normal", "+Z");
  char baslik[96];
  hoverBaslik(k, baslik);
  EXPECT_STREQ(baslik, "◈  Yüz #3");
  HoverKart kenar;
  kenar.tur = 2;
  kenar.satirEkle("Uzunluk", "40 mm");
  hoverBaslik(kenar, baslik);
  EXPECT_STREQ(baslik, "╱  Kenar");

  ciplakKare([&] {
    const ImVec2 alanMin(4, 4), alanMax(1020, 764);
    const HoverYerlesim orta = hoverYerlesim(k, ImVec2(300, 300), alanMin, alanMax);
    EXPECT_FLOAT_EQ(orta.boyut.y, 90.0f);
    EXPECT_EQ(orta.konum, ImVec2(318, 312));
    // Near the right edge it goes left of the cursor; near the bottom, above it.
    const HoverYerlesim sag = hoverYerlesim(k, ImVec2(1010, 300), alanMin, alanMax);
    EXPECT_FLOAT_EQ(sag.konum.x, 1010 - 18 - sag.boyut.x);
    // 740 + 12 + 90 = 842 would pass the area's bottom at 764, so the card goes to 740 - 12 - 90 =
    // 638.
    const HoverYerlesim alt = hoverYerlesim(k, ImVec2(300, 740), alanMin, alanMax);
    EXPECT_FLOAT_EQ(alt.konum.y, 740 - 12 - 90);
    // Never pushed past the top-left corner.
    const HoverYerlesim dar = hoverYerlesim(k, ImVec2(10, 10), alanMin, ImVec2(40, 40));
    EXPECT_EQ(dar.konum, alanMin);
  });

  // Three rows are there already, so five of these ten are taken and the rest are dropped at the
  // limit of 8.
  for (int i = 0; i < 10; ++i) k.satirEkle("x", "y");
  EXPECT_EQ(k.satirSayisi, 8);
  k.temizle();
  EXPECT_EQ(k.tur, 0);
  EXPECT_EQ(k.satirSayisi, 0);
  EXPECT_EQ(k.baslik, nullptr);
}

TEST_F(BilesenTest, HoverKartSonerSonraPencereAcmaz) {
  HoverKart k;
  k.tur = 4;
  k.satirEkle("Hacim", "1000 mm³");
  auto pencereVar = [] {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
      // ImGui keeps a window in this list after it was last drawn; Active tells whether the
      // current frame submitted it, so the lambda must run inside the frame. 14 is the length of
      // the prefix, and the rest of the name is ignored.
      if (w->Active && std::strncmp(w->Name, "##hover_bilgi_", 14) == 0) return true;
    }
    return false;
  };
  bool acik = false;
  ciplakKare([&] {
    hoverBilgiCiz("galeri_hover", ImVec2(100, 100), true, k);
    acik = pencereVar();
  });
  EXPECT_TRUE(acik);
  // It takes no mouse input.
  ciplakKare([&] {
    hoverBilgiCiz("galeri_hover", ImVec2(100, 100), true, k);
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
      if (std::strncmp(w->Name, "##hover_bilgi_", 14) == 0) {
        EXPECT_TRUE(w->Flags & ImGuiWindowFlags_NoMouseInputs);
      }
    }
  });
  for (int i = 0; i < 60; ++i) ciplakKare([&] { hoverBilgiCiz("galeri_hover", ImVec2(100, 100), false, k); });
  ciplakKare([&] {
    hoverBilgiCiz("galeri_hover", ImVec2(100, 100), false, k);
    acik = pencereVar();
  });
  EXPECT_FALSE(acik);
}

// The SVG rasteriser is not among the libraries mapped at start: it is loaded by the first SVG.
TEST(Simge, SvgKutuphanesiIlkSvgdeYuklenir) {
  auto yuklu = [] {
    // RTLD_NOLOAD gives a handle only when the library is already mapped and never loads it. Such
    // a handle still adds a reference, which dlclose gives back; the pointer is afterwards only
    // compared with null.
    void* l = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (l != nullptr) dlclose(l);
    return l != nullptr;
  };
  // Another test in the same process may have loaded the library first, and then its absence
  // cannot be checked.
  if (!kitaplik::svgKutuphanesiYuklendi()) EXPECT_FALSE(yuklu());
  const char* svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(kitaplik::svgPikselleri(svg, std::strlen(svg), 8, rgba, w, h));
  EXPECT_TRUE(kitaplik::svgKutuphanesiYuklendi());
  EXPECT_TRUE(yuklu());
}

TEST(Simge, SvgYoluVeBoyutlari) {
  // The ending counts in all lower or all upper case, not mixed, and needs a name before the dot.
  const std::pair<const char*, bool> yollar[] = {{"a.svg", true},   {"a.SVG", true}, {"a.Svg", false},
                                                 {".svg", false},   {"a.png", false}, {"svg", false}};
  for (const auto& [yol, svg] : yollar) EXPECT_EQ(kitaplik::svgMi(yol), svg) << yol;

  const char* svg = "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='12'><rect width='24' height='12' "
                    "fill='#00ff00'/></svg>";
  // Each row is the requested size, then the expected width and height. The longer side takes the
  // requested size and the 24 x 12 shape is kept, so 32 gives 32 x 16; zero or less stands for 64.
  const std::tuple<int, int, int> boyutlar[] = {{32, 32, 16}, {0, 64, 32}, {-5, 64, 32}, {12, 12, 6}};
  for (const auto& [istenen, w, h] : boyutlar) {
    std::vector<uint8_t> rgba;
    int gw = 0, gh = 0;
    ASSERT_TRUE(kitaplik::svgPikselleri(svg, std::strlen(svg), istenen, rgba, gw, gh));
    EXPECT_EQ(gw, w);
    EXPECT_EQ(gh, h);
    ASSERT_EQ(rgba.size(), static_cast<size_t>(w * h * 4));
    EXPECT_EQ(rgba[1], 255);  // green, opaque, not premultiplied
    EXPECT_EQ(rgba[3], 255);
  }
  // A view box alone gives the user units.
  const char* kutulu = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 20'/>";
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(kitaplik::svgPikselleri(kutulu, std::strlen(kutulu), 40, rgba, w, h));
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 40);
  // Broken text and a zero size fail.
  const char* bozuk = "<svg";
  EXPECT_FALSE(kitaplik::svgPikselleri(bozuk, std::strlen(bozuk), 32, rgba, w, h));
  const char* sifir = "<svg xmlns='http://www.w3.org/2000/svg' width='0' height='10'/>";
  EXPECT_FALSE(kitaplik::svgPikselleri(sifir, std::strlen(sifir), 32, rgba, w, h));
}

TEST(Simge, KurulmadanYukleyicilerSifirVerir) {
  // One complete RGBA pixel, so the 0 it yields below does not come from bad image data.
  const uint8_t piksel[4] = {1, 2, 3, 4};
  EXPECT_EQ(kitaplik::rgbaSimgeYukle("a", piksel, 1, 1), 0u);
  EXPECT_EQ(kitaplik::svgMetniYukle("a", "<svg/>", 16), 0u);
  EXPECT_EQ(kitaplik::simgeYukle("a", "/yok.png", 16), 0u);
  EXPECT_EQ(kitaplik::simgeBul("a"), 0u);
  EXPECT_TRUE(kitaplik::simgeAl("a").bos());
}

}  // namespace
}  // namespace zerka::ui
