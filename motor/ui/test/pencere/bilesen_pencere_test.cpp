/*
 * Draws the widget kit and its icons in real windows with Dear ImGui over Vulkan, then checks
 * captured pixels or the icon cache. Each test builds the window, the Vulkan context and the ImGui
 * layer in that order, because each takes the earlier ones; C++ then destroys them in reverse.
 * Drawing code is passed as a callable and run for a number of frames, and the two tests that
 * photograph the window require bekle() to succeed before they capture it. Icons are looked up by
 * name through free functions, so every test registers its own name.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ekran_goruntusu.h"
#include "ui_pencere_fikstur.h"
#include "zerka/ui/bilesen.h"
#include "zerka/ui/bildirim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/gosterim.h"
#include "zerka/ui/hover_kart.h"
#include "zerka/ui/kart.h"
#include "zerka/ui/oynatma.h"
#include "zerka/ui/simge.h"
#include "zerka/ui/tema.h"
#include "zerka/ui/temel_bilesen.h"

namespace zerka::ui {
namespace {

// The circle has radius 10 in a 24 by 24 box and nothing is drawn behind it, so the corners stay
// transparent.
const char* kSimgeSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'><circle cx='12' cy='12' r='10' "
    "fill='#ffb000'/></svg>";

// One of each widget of the kit in one window, kept as a PNG for a person to look at.
TEST(BilesenPenceresi, HerBilesendenBiriCizilir) {
  OzelEkran ekran;  // photographed: nothing else may cover the window
  Pencere pencere(pencereAyari(1280, 900, "Zerka bilesenler"));
  VulkanBaglam vb(pencere);
  ImGuiKatman katman(pencere, vb);
  const uint64_t simge = kitaplik::svgMetniYukle("galeri_simge", kSimgeSvg, 32);
  ASSERT_NE(simge, 0u);

  // Notifications are added without any owning object, so the list is shared with other tests in
  // the process. It is emptied here and again at the end, which keeps entries from leaking in
  // either direction.
  bildirimleriTemizle();
  bildirimEkle("Model kaydedildi", 1, 30.0f);
  bildirimEkle("Kesici takım uzunluğu sınırda", 2, 30.0f);
  const char* sekmeler[3] = {"Genel", "Görünüm", "Gelişmiş"};
  const char* segmentler[3] = {"mm", "cm", "inç"};
  const char* kirinti[3] = {"Parça", "Gövde", "Ped.1"};
  const char* cipler[3] = {"çelik", "alüminyum", "pirinç"};
  int sekme = 1, segment = 0, adim = 4, imlec = 2;
  char ara[32] = "vida", cip[32] = "";
  float renk[4] = {0.2f, 0.75f, 1, 1}, vek[3] = {1, 2.5f, -3}, uzunluk = 12.5f, bolucu = 120;
  bool anahtarDeger = true, acik = true, ustte = true;
  OynatmaDurumu oynatma;
  oynatma.t = 0.4f;
  const SeritIsareti isaretler[2] = {{0.2f, "Dolum %50", ImVec4(0, 0, 0, 0)}, {0.7f, "Katılaşma", ImVec4(1, 0.5f, 0, 1)}};
  TarayiciOgesi ogeler[5];
  const char* adlar[5] = {"Eskiz", "Ped", "Cep", "Delik", "Pah"};
  // The nodes differ on purpose: 0 and 2 get only a name, 1 also an icon, 3 is hidden and 4 is
  // marked faulty, so one strip shows all these looks.
  for (int i = 0; i < 5; ++i) ogeler[i].ad = adlar[i];
  ogeler[1].simge.doku = simge;
  ogeler[3].gizli = true;
  ogeler[4].hatali = true;
  HoverKart hover;
  hover.tur = 3;
  hover.baslik = "Yüz #3";
  hover.satirEkle("Alan", "1250.0 mm²");
  hover.satirEkle("Tür", "Düzlem");

  // The values the widgets edit live outside the lambda and are captured by reference, so they
  // persist over the six frames instead of starting anew in each one.
  auto govde = [&] {
    tamPanel("Bilesenler", ImVec2(1280, 900), [&] {
      // The three columns are filled from left to right, with NextColumn() between the groups.
      // Columns(1) at the end closes the layout before the panel ends.
      ImGui::Columns(3, nullptr, false);
      markaYazisi(1.2f);
      bolumBasligi("🔧", "Düğmeler");
      buton("Birincil");
      ImGui::SameLine();
      buton("İkincil", ImVec2(0, 0), Ikincil);
      ImGui::SameLine();
      buton("Hayalet", ImVec2(0, 0), Hayalet);
      ImGui::SameLine();
      buton("Tehlike", ImVec2(0, 0), Tehlike);
      ikonButon("✓", "Onayla", true);
      ImGui::SameLine();
      sahnedenSecButonu("Yüz seç", false);
      anahtar("Izgara", &anahtarDeger);
      ilerlemeCubugu(0.62f, "62 %");
      rozet("HAZIR", aktifTema().basari);
      ImGui::SameLine();
      durumNoktasi(DurumCalisiyor, 5);
      ImGui::SameLine();
      durumNoktasi(DurumHata, 5);
      ayiriciCizgi();
      vektorGirdisi("Konum", vek, 0.1f, "%.2f");
      birimliDeger("Uzunluk", &uzunluk, "mm", 0.1f, 160);
      kartBasla("galeri_kart");
      ImGui::TextUnformatted("Kart: ğüşıöç İ 😀");
      // The corner is read before Dummy(), which moves the cursor past the space it reserves. Draw
      // list calls take no layout space themselves, so without the Dummy the next item would
      // overlap the glow.
      const ImVec2 a = ImGui::GetCursorScreenPos();
      ImGui::Dummy(ImVec2(160, 30));
      gpuParlamaCiz(ImGui::GetWindowDrawList(), a, ImVec2(a.x + 160, a.y + 30), aktifTema().vurgu,
                    aktifTema().vurgu2, 6, 16, 1, 0.5f);
      kartBitir();

      ImGui::NextColumn();
      bolumBasligi(nullptr, "Temel girdiler");
      sekmeCubugu("sekme", sekmeler, 3, &sekme);
      segmentSecici("segment", segmentler, 3, &segment);
      aramaKutusu("ara", ara, sizeof(ara), "Ara…");
      adimliSayi("adim", &adim, 1, 0, 20);
      renkSecici("Renk", renk);
      kirintiYolu(kirinti, 3);
      // The closing call belongs inside the branch: it runs only when the section reported itself
      // open.
      if (katlanirBaslat("Katlanır bölüm", &acik)) {
        ImGui::TextUnformatted("İçerik");
        katlanirBitir();
      }
      bolucuCubuk("bolucu", false, &bolucu, 50, 300, 200);
      int silinen = -1;
      bool eklendi = false;
      cipGirdisi("cip", cipler, 3, cip, sizeof(cip), &silinen, &eklendi);
      yayGosterge("Devir", 80, 0, 100, "%", 110);
      ImGui::SameLine();
      yuklemeCarki("cark", 40, 4);
      bosDurum("📂", "Belge yok", "Bir belge açın", "Aç");
      ustteTutDugmesi("ustte", &ustte);

      ImGui::NextColumn();
      bolumBasligi("⏱", "Zaman");
      oynatmaSeridi("serit", oynatma, 12.0f, isaretler, 2, 240);
      zamanTarayici("zt", ogeler, 5, &imlec);
      ImDrawList* dl = ImGui::GetWindowDrawList();
      const ImVec2 p = ImGui::GetCursorScreenPos();
      // Reserves 300 by 200 pixels for the raw shapes below, all placed relative to p. For
      // example, the ring centred at (100, 100) with outer radius 80 ends 20 pixels before the
      // lower edge.
      ImGui::Dummy(ImVec2(300, 200));
      const ImVec2 m(p.x + 100, p.y + 100);
      halkaDilimiCiz(dl, m, 40, 80, -1.2f, 0.2f, renkAlfa(aktifTema().vurgu, 0.4f), renkAlfa(aktifTema().vurgu, 1), 2);
      yayParlamaCiz(dl, m, 80, -1.2f, 0.2f, aktifTema().vurgu, 1);
      yayMetniCiz(dl, m, 92, -0.5f, "Zerka yay metni", renkAlfa(aktifTema().metin, 1), true);
      hudKoseleriCiz(dl, ImVec2(p.x + 200, p.y + 20), ImVec2(p.x + 290, p.y + 110), 14, 2);
      auroraCiz(dl, ImVec2(p.x + 200, p.y + 130), ImVec2(p.x + 290, p.y + 190), 0.9f, 3);
      gozSimgesiCiz(dl, ImVec2(p.x + 20, p.y + 20), 8, renkAlfa(aktifTema().uyari, 1), false);
      kitaplik::simgeCiz(dl, kitaplik::Simge("⚙"), ImVec2(p.x + 50, p.y + 20), 20, renkAlfa(aktifTema().metin, 1));
      ImGui::Columns(1);
    });
    // Called after the panel's callback has returned, so the card and the notifications are not
    // part of its column layout.
    hoverBilgiCiz("galeri_hover", ImVec2(900, 700), true, hover);
    bildirimleriCiz();
  };
  ASSERT_EQ(uiKareleri(vb, katman, 6, govde), 6);
  ASSERT_TRUE(vb.bekle());
  const Goruntu g = pencereGoruntusu(pencere.hwnd);
  ASSERT_EQ(g.w, 1280);
  EXPECT_FALSE(testPngKaydet(g, "ui_bilesenler.png").empty());
  // The hover card is drawn at the lower right of its cursor.
  int r, gg, b;
  // The probe lies 40 right of and 45 below (918, 712), which is the cursor (900, 700) plus (18,
  // 12). The check that follows only rules out pure black.
  g.piksel(918 + 40, 712 + 45, r, gg, b);
  EXPECT_GT(r + gg + b, 0);
  bildirimleriTemizle();
}

// A replaced icon stays alive until the frames that may draw it are done.
TEST(BilesenPenceresi, DegistirilenSimgeKarelerBitinceSerbest) {
  Pencere pencere(pencereAyari(320, 240));
  VulkanBaglam vb(pencere);
  ImGuiKatman katman(pencere, vb);
  const uint8_t kirmizi[4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  const uint64_t ilk = kitaplik::rgbaSimgeYukle("s", kirmizi, 2, 2);
  ASSERT_NE(ilk, 0u);
  EXPECT_EQ(kitaplik::rgbaSimgeYukle("s", kirmizi, 0, 2), 0u);  // cache untouched
  EXPECT_EQ(kitaplik::simgeBul("s"), ilk);

  // Declared outside the frame so the handle made in the middle of drawing can be compared once
  // the frame is over.
  uint64_t ikinci = 0;
  // The old texture is already in this frame's draw data when it is replaced.
  EXPECT_TRUE(uiKaresi(vb, katman, [&] {
    tamPanel("P", ImVec2(320, 240), [&] {
      kitaplik::Simge s;
      s.doku = ilk;
      kitaplik::simgeCiz(ImGui::GetWindowDrawList(), s, ImVec2(50, 50), 32, IM_COL32_WHITE);
      // Loading under the same name replaces the cache entry, while the draw list already holds a
      // command that uses the old handle.
      ikinci = kitaplik::rgbaSimgeYukle("s", kirmizi, 2, 2);
    });
  }));
  EXPECT_NE(ikinci, 0u);
  EXPECT_EQ(kitaplik::simgeBul("s"), ikinci);
  // One frame later the old texture still counts as retired. Four more frames without a body must
  // bring the count to 0.
  EXPECT_EQ(kitaplik::emekliSimgeSayisi(), 1u);
  EXPECT_EQ(uiKareleri(vb, katman, 4, nullptr), 4);
  EXPECT_EQ(kitaplik::emekliSimgeSayisi(), 0u);
  EXPECT_FALSE(vb.aygitKayip());
}

// The picture over a gradient in one opaque quad shows what the gradient rectangle with the
// picture blended over it shows: texels of several alphas, side by side with the two quads, on a
// window cleared to another colour so a hole in either would show.
TEST(BilesenPenceresi, GradyanUstundeGoruntuIkiKatmanlaAyni) {
  OzelEkran ekran;  // photographed: nothing else may cover the window
  Pencere pencere(pencereAyari(400, 220));
  VulkanBaglam vb(pencere);
  ImGuiKatman katman(pencere, vb);
  // The picture as large as the quad: columns of alpha 0, 255, 128 and 40 in four colours, with
  // rows of half the alpha below them.
  constexpr int N = 160;
  std::vector<uint8_t> rgba(N * N * 4);
  const uint8_t renk[4][4] = {
      {250, 250, 250, 0}, {220, 30, 20, 255}, {20, 200, 60, 128}, {255, 255, 255, 40}};
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Four bytes per pixel, row by row. The column index is x * 4 / 160, so x = 39 gives 0 and x
      // = 40 gives 1. In the lower half the integer division turns alpha 255 into 127 and 40 into
      // 20.
      uint8_t* p = &rgba[(y * N + x) * 4];
      for (int k = 0; k < 4; ++k) p[k] = renk[x * 4 / N][k];
      if (y >= N / 2) p[3] = static_cast<uint8_t>(p[3] / 2);
    }
  const uint64_t doku = kitaplik::rgbaSimgeYukle("gradyan_ustu", rgba.data(), N, N);
  ASSERT_NE(doku, 0u);
  const ImU32 ust = IM_COL32(40, 90, 160, 255), alt = IM_COL32(10, 12, 20, 255);
  // The quad is 160 pixels on each side like the picture, so one texel covers one pixel. The copy
  // shifted by 200 spans x 220 to 380 and still fits the 400-pixel window.
  const ImVec2 a(20, 20), b(180, 180), fark(200, 0);
  auto govde = [&] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(400, 220));
    ImGui::Begin("gradyan", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBackground);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    gradyanUstundeGoruntuCiz(dl, static_cast<ImTextureID>(doku), a, b, ust, alt);
    const ImVec2 a2(a.x + fark.x, a.y), b2(b.x + fark.x, b.y);
    // Corner colours run clockwise from the upper left, so this order gives a vertical gradient.
    // The image must come second to blend over it.
    dl->AddRectFilledMultiColor(a2, b2, ust, ust, alt, alt);
    dl->AddImage(ImTextureRef(static_cast<ImTextureID>(doku)), a2, b2);
    ImGui::End();
  };
  ASSERT_EQ(uiKareleri(vb, katman, 3, govde), 3);
  ASSERT_TRUE(vb.bekle());
  const Goruntu g = pencereGoruntusu(pencere.hwnd);
  ASSERT_EQ(g.w, 400);
  EXPECT_FALSE(testPngKaydet(g, "ui_gradyan_ustunde_goruntu.png").empty());
  // Keeps the largest channel difference over all 160 by 160 pixel pairs, so a mismatch yields one
  // failure instead of thousands. Equal halves could still both be wrong, which is why fixed
  // colours are probed afterwards.
  int enBuyuk = 0;
  for (int y = 20; y < 180; ++y)
    for (int x = 20; x < 180; ++x) {
      int r1, g1, b1, r2, g2, b2;
      g.piksel(x, y, r1, g1, b1);
      g.piksel(x + 200, y, r2, g2, b2);
      enBuyuk = std::max({enBuyuk, std::abs(r1 - r2), std::abs(g1 - g2), std::abs(b1 - b2)});
    }
  EXPECT_LE(enBuyuk, 1);
  // Probes inside the columns: the gradient alone where the picture is clear, the picture alone
  // where it is opaque.
  int r, gg, bb;
  g.piksel(25, 100, r, gg, bb);
  // Sampled at the pixel's centre: 80.5 / 160 is about 0.503, which gives roughly (25, 51, 90).
  const float t = (100.5f - 20.0f) / 160.0f;
  EXPECT_NEAR(r, 40 + t * (10 - 40), 2);
  EXPECT_NEAR(gg, 90 + t * (12 - 90), 2);
  EXPECT_NEAR(bb, 160 + t * (20 - 160), 2);
  // Picture column 60 falls in the second stripe (60 * 4 / 160 = 1) and row 40 is above the halved
  // part, so alpha is 255 and no gradient shows through.
  g.piksel(80, 60, r, gg, bb);
  EXPECT_NEAR(r, 220, 1);
  EXPECT_NEAR(gg, 30, 1);
  EXPECT_NEAR(bb, 20, 1);
}

}  // namespace
}  // namespace zerka::ui
