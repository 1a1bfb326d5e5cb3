// The program as a person sees it: the real window under Xvfb on lavapipe.
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pencere_yardim.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/belge_penceresi.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/ui/arac_halkasi.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;
using namespace pencere_test;

// Moves the X pointer, and the window's idea of it, onto empty background of the view, after the
// window has taken the events of its start (the pointer where the X server had it).
void imleciBosYereAl(ZerkaBelgePenceresi& p) {
  kareler(p, 2);
  glfwSetCursorPos(p.pencere.hwnd, 500.0, 300.0);
  kareler(p, 2);
  fareGit(p.pencere, 500.0f, 300.0f);
}

TEST(ProgramPenceresi, MenuCubuguUcBoyutluGorunumVeDurumCubuguGorunur) {
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  // The pointer rests on empty background (the X server's starts at the screen's middle, over the
  // axis system, which it would highlight and name in the status bar).
  imleciBosYereAl(p);
  kareler(p, 12);
  ASSERT_FALSE(p.vb->aygitKayip());
  ustePlanaAl(p);
  const Goruntu g = ekranGoruntusu(p.pencere);
  ASSERT_GT(g.genislik, 0);
  pngKaydet(g, "program_penceresi.png");
  const int w = g.genislik, h = g.yukseklik;
  ASSERT_EQ(w, 1600);
  ASSERT_EQ(h, 900);

  // Menu bar: the group menus' light text at the left, and the active workbench's button in the
  // active colour (0.13, 0.5, 0.85).
  EXPECT_GT(say(g, 0, 0, 300, 20, [](int r, int gg, int b) { return r + gg + b > 450; }), 30)
      << "menu yazisi";
  EXPECT_GT(
      say(g, 0, 0, w, 22, [](int r, int gg, int b) { return b > 200 && r < 120 && gg > 110 && b - r > 100; }),
      200)
      << "etkin tezgah dugmesi";

  // 3D view: the default scene's axis system at the centre, its axes in red, green and blue.
  const int cx0 = w / 2 - 250, cx1 = w / 2 + 250, cy0 = h / 2 - 250, cy1 = h / 2 + 250;
  EXPECT_GT(
      say(g, cx0, cy0, cx1, cy1, [](int r, int gg, int b) { return r > 200 && r - gg > 60 && r - b > 60; }),
      20)
      << "kirmizi eksen";
  EXPECT_GT(
      say(g, cx0, cy0, cx1, cy1, [](int r, int gg, int b) { return gg > 200 && gg - r > 50 && gg - b > 40; }),
      20)
      << "yesil eksen";
  EXPECT_GT(
      say(g, cx0, cy0, cx1, cy1, [](int r, int gg, int b) { return b > 220 && b - r > 60 && b - gg > 30; }),
      20)
      << "mavi eksen";
  // Away from the axes the view shows only its background: no saturated pixel in a corner.
  EXPECT_EQ(say(g, 40, 80, 400, 300,
                [](int r, int gg, int b) {
                  return std::max({r, gg, b}) - std::min({r, gg, b}) > 40;
                }),
            0);

  // Status bar at the left, at the bottom or right above the ribbon where that spans the width: the
  // selection mode "[Gövde]" in light blue (0.4, 0.8, 1), and nothing of it higher up.
  p.arayuz.etkinlestir();
  const ImGuiWindow* durum = ImGui::FindWindowByName("##durum");
  ASSERT_NE(durum, nullptr);
  const int dy0 = static_cast<int>(durum->Pos.y), dy1 = static_cast<int>(durum->Pos.y + durum->Size.y);
  EXPECT_GE(dy1, h - 110) << "the status bar stands at the bottom";
  EXPECT_GT(say(g, 12, dy0, 80, dy1,
                [](int r, int gg, int b) { return b > 230 && gg > 180 && r < 200 && b - r > 60; }),
            15)
      << "durum cubugu";
  EXPECT_EQ(
      say(g, 12, dy0 - 60, 80, dy0, [](int r, int gg, int b) { return b > 230 && gg > 180 && b - r > 60; }),
      0);
}

// The UI's colours are sRGB values and reach the screen as they are: the menu bar's background is
// the theme's panel colour byte for byte, not encoded a second time into a lighter one.
TEST(ProgramPenceresi, TemaRengiEkrandaKendiDegeriyleGorunur) {
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  kareler(p, 4);
  ustePlanaAl(p);
  ImGui::SetCurrentContext(p.arayuz.baglam());
  const ImU32 tema = ImGui::ColorConvertFloat4ToU32(ImGui::GetStyle().Colors[ImGuiCol_MenuBarBg]);
  const std::array<int, 3> beklenen = {int(tema & 0xFF), int((tema >> 8) & 0xFF), int((tema >> 16) & 0xFF)};
  const Goruntu g = ekranGoruntusu(p.pencere);
  ASSERT_GT(g.genislik, 0);
  pngKaydet(g, "tema_rengi.png");

  // The commonest colour of the bar's second pixel row is its background.
  std::map<std::array<int, 3>, int> sayilar;
  for (int x = 0; x < g.genislik; ++x) {
    const auto c = g.at(x, 2);
    ++sayilar[{c[0], c[1], c[2]}];
  }
  const auto enCok = std::max_element(sayilar.begin(), sayilar.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(enCok->first[k], beklenen[k], 1) << "kanal " << k;
  EXPECT_GT(enCok->second, g.genislik / 4);
}

TEST(ProgramPenceresi, BoyutDegisinceYerlesimIzler) {
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  kareler(p, 3);
  EXPECT_EQ(p.arayuzDurumu.gorunumNesli, p.vb->varsayilanViewport()->nesil());
  glfwSetWindowSize(p.pencere.hwnd, 1000, 700);
  // The X server answers in its own time: a loaded machine may take seconds.
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (p.pencere.genislik() != 1000 && std::chrono::steady_clock::now() < son) {
    Pencere::mesajlariIsle();
    usleep(10000);
  }
  ASSERT_EQ(p.pencere.genislik(), 1000);
  kareler(p, 4);
  EXPECT_EQ(p.vb->yuzeyBoyutu().width, 1000u);
  EXPECT_EQ(p.arayuzDurumu.gorunumGenislik, 1000);
  EXPECT_LT(p.arayuzDurumu.gorunumYukseklik, 700);
  EXPECT_EQ(p.vb->viewportBoyutu().first, 1000u);
  // The view's UI texture was registered again for the remade images (a texture of the freed ones
  // crashes the driver when their view's handle comes back for the new image).
  EXPECT_EQ(p.arayuzDurumu.gorunumNesli, p.vb->varsayilanViewport()->nesil());
  EXPECT_NE(p.arayuzDurumu.gorunumDokusu, 0u);
}

TEST(ProgramPenceresi, BaslikVeOtoTestKareSayisi) {
  EXPECT_EQ(pencereBasligi(true).baslik, "Zerkon Engineering Platform 0.5.0");
  EXPECT_EQ(pencereBasligi(false).baslik, "Zerkon — Yeni Belge");
  EXPECT_EQ(pencereBasligi(false).genislik, 1600);
  EXPECT_EQ(pencereBasligi(false).yukseklik, 900);
  ZerkaBelgePenceresi p(5, false, true);
  p.kur();
  p.senaryoHazirla();
  int tik = 0;
  while (p.kareIsle() && tik < 200) {
    Pencere::mesajlariIsle();
    ++tik;
  }
  EXPECT_EQ(p.saat.kareSayisi, 5);
}

// Closing the window ends its ticks; the ordered shutdown of the real window leaves the last steps
// of the shutdown and of the Vulkan context's tear-down for a crash record.
TEST(ProgramPenceresi, KapatmaVeSiraliKapanis) {
  std::vector<std::unique_ptr<ZerkaBelgePenceresi>> pencereler;
  pencereler.push_back(std::make_unique<ZerkaBelgePenceresi>(0, false, true));
  ZerkaBelgePenceresi& p = *pencereler.front();
  p.kur();
  p.senaryoHazirla();
  kareler(p, 2);
  p.pencere.mesajIsle(pencere_mesaj::Kapat, 0, 0);
  EXPECT_TRUE(p.kapali());
  EXPECT_TRUE(anaPencereKapandi(pencereler));
  EXPECT_FALSE(p.kareIsle());
  bool kopruDurdu = false;
  siraliKapat<ZerkaBelgePenceresi>([&] { kopruDurdu = true; }, pencereler);
  EXPECT_TRUE(kopruDurdu);
  EXPECT_TRUE(pencereler.empty());
  EXPECT_STREQ(g_sonAdim, "yikim: tamamlandi (return)");
  EXPECT_STREQ(g_teshis, "vulkan-yikim: 3 aygit_ (otomatik, body sonrasi)");
}

// A crash inside a frame leaves its step in the record.
TEST(ProgramPenceresi, KareIcindekiCokmeAdiminiKaydeder) {
  const std::string yol = ::testing::TempDir() + "zerka_kare_cokme_" + std::to_string(::getpid()) + ".log";
  const pid_t c = ::fork();
  if (c == 0) {
    cokmeFiltresiKur(yol, "");
    struct Coken : ZerkaPanel {
      void ciz(UygulamaBaglam&) override {
        volatile int* p = nullptr;
        *p = 1;
      }
      const char* baslik() const override { return "Coken"; }
      bool aktif(UygulamaBaglam&) override { return true; }
    };
    ZerkaBelgePenceresi p(0, false, true);
    p.kur();
    p.senaryoHazirla();
    p.erkenPaneller.ekle(std::make_unique<Coken>());
    p.kareIsle();
    ::_exit(0);
  }
  int durum = 0;
  ::waitpid(c, &durum, 0);
  ASSERT_TRUE(WIFSIGNALED(durum));
  std::ifstream f(yol);
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_NE(s.str().find("son adim: kareCiz: erken paneller\n"), std::string::npos) << s.str();
  fs::remove(yol);
}

// The program itself, as CI starts it.
TEST(Program, OtoTestOtuzKareSonraSifirlaBiter) {
  const std::string komut = uygulamaDizini() + "zerkacad --oto-test 2>&1";
  FILE* f = ::popen(komut.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string cikti;
  char tampon[4096];
  while (size_t n = std::fread(tampon, 1, sizeof(tampon), f)) cikti.append(tampon, n);
  const int durum = ::pclose(f);
  ASSERT_TRUE(WIFEXITED(durum)) << cikti;
  EXPECT_EQ(WEXITSTATUS(durum), 0) << cikti;
  const size_t k = cikti.find("Oto-test tamam: 30 kare çizildi (");
  ASSERT_NE(k, std::string::npos) << cikti;
  EXPECT_NE(cikti.find("llvmpipe", k), std::string::npos) << cikti;
  // The whole run passes the validation layer without an error.
  EXPECT_EQ(cikti.find("Validation Error"), std::string::npos) << cikti;
}

// "--help" prints the options and ends at once: no display is needed, nothing is started.
TEST(Program, YardimSecenekleriYazarPencereAcmaz) {
  const std::string komut = "env -u DISPLAY -u WAYLAND_DISPLAY " + uygulamaDizini() + "zerkacad --help 2>&1";
  FILE* f = ::popen(komut.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string cikti;
  char tampon[4096];
  while (size_t n = std::fread(tampon, 1, sizeof(tampon), f)) cikti.append(tampon, n);
  const int durum = ::pclose(f);
  ASSERT_TRUE(WIFEXITED(durum)) << cikti;
  EXPECT_EQ(WEXITSTATUS(durum), 0) << cikti;
  EXPECT_EQ(cikti.rfind("Kullanım: zerkacad [seçenekler]\n", 0), 0u) << cikti;
  for (const char* s : {"--oto-test", "--senaryo-dokum", "--help"})
    EXPECT_NE(cikti.find(s), std::string::npos) << s;
  EXPECT_EQ(cikti.find("GLFW"), std::string::npos) << cikti;
}

// The command surfaces on the real window: the ribbon at the bottom, the geometry toolbar docked on
// the left, the suggestion ring over the 3D view and the workbench pie unfolded in the corner, each
// found where it should be by comparing with the window without them.
TEST(ProgramPenceresi, KomutYuzeyleriGorunur) {
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  KomutYuzeyleri& y = p.komutYuzeyleri;
  y.serit.gizle();
  imleciBosYereAl(p);  // on empty background, highlighting nothing
  kareler(p, 12);
  ustePlanaAl(p);
  const Goruntu once = ekranGoruntusu(p.pencere);
  ASSERT_EQ(once.genislik, 1600);
  const int w = once.genislik, h = once.yukseklik;

  y.serit.goster();
  ui::AracCubugu* cubuk = y.aracCubuklari.bul("geometri_cubugu");
  ASSERT_NE(cubuk, nullptr);
  cubuk->gorunur = true;
  cubuk->yapisma = 1;
  // A click on the pie's hub in the bottom-right corner unfolds it (before the ring opens: a click
  // outside the ring dismisses it).
  ImGuiIO& io = ImGui::GetIO();
  io.AddMousePosEvent(w - 20.0f, h - 20.0f);
  kareler(p, 2);
  io.AddMouseButtonEvent(0, true);
  kareler(p, 2);
  io.AddMouseButtonEvent(0, false);
  kareler(p, 2);
  // The ring with the empty-space suggestions at the view's centre, as a right click opens it.
  y.baglamMotoru->hoverGuncelle({}, baglam::BaglamDurumu{"part"});
  y.halka.sonBaglamOnerileri = y.baglamMotoru->sonBaglam().oneriler;
  oneriMenusuDoldur(y.halka.sonBaglamOnerileri, y.halka.oneriMenusu);
  y.halka.oneriKonumu = ImVec2(w * 0.5f, h * 0.45f);
  ui::aracHalkasiAc("baglam");
  kareler(p, 30);
  ustePlanaAl(p);
  const Goruntu g = ekranGoruntusu(p.pencere);
  pngKaydet(g, "komut_yuzeyleri.png");
  ASSERT_TRUE(y.halka.oneriMenusu.doluMu());

  auto degisen = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int yy = std::max(0, y0); yy < std::min(h, y1); ++yy)
      for (int xx = std::max(0, x0); xx < std::min(w, x1); ++xx) {
        const auto a = once.at(xx, yy), b = g.at(xx, yy);
        n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
      }
    return n;
  };
  // Ribbon: a strip at the bottom centre; nothing new at the bottom-left corner.
  EXPECT_GT(degisen(w / 2 - 250, h - 80, w / 2 + 250, h - 10), 5000) << "serit";
  // It stays clear of the workbench hub in the bottom-right corner.
  EXPECT_LE(y.serit.sonKonum().x + y.serit.sonBoyut().x, w - 48.0f);
  // Toolbar on the left edge, centred: four buttons in a column 46 px wide.
  EXPECT_GT(degisen(4, h / 2 - 90, 50, h / 2 + 90), 2000) << "arac cubugu";
  // Ring: the sectors around the point; the hub's inside stays darker than the sectors.
  const int rx = w / 2, ry = static_cast<int>(h * 0.45f);
  EXPECT_GT(degisen(rx - 90, ry - 90, rx + 90, ry - 40), 1000) << "ust dilim";
  EXPECT_GT(degisen(rx + 40, ry - 40, rx + 90, ry + 40), 500) << "sag dilim";
  // Pie: the quarter of sectors up and to the left of the corner.
  EXPECT_GT(degisen(w - 160, h - 160, w - 50, h - 50), 3000) << "pasta";
}

// Save through the dialog's hook, close the window, open the file in a new window: the same bodies,
// groups and camera come back.
TEST(ProgramPenceresi, KaydetKapatYeniPenceredeAc) {
  const std::string yol = ::testing::TempDir() + "zerka_pencere_" + std::to_string(::getpid()) + ".zerkacad";
  dosyaSecimKancasi() = [&yol](const DosyaSecimIstegi&) { return yol; };
  struct Govde {
    std::string ad;
    DugumTip tip;
    Vec3<double> konum;
    bool operator==(const Govde&) const = default;
  };
  std::vector<Govde> govdeler;
  Vec3<float> merkez;
  float mesafe = 0;
  auto bitene = [](ZerkaBelgePenceresi& p) {
    for (int i = 0; i < 300 && !p.arayuzDurumu.belge->cekirdek.gorevHavuzu().gorevler().empty(); ++i)
      kareler(p, 1);
  };
  {
    ZerkaBelgePenceresi p(0, false, true);
    p.kur();
    p.senaryoHazirla();
    Belge& b = *p.arayuzDurumu.belge;
    komutCalistir(b.cekirdek, *b.cekirdek.menuListesi().bul("Geometri", "Kutu"), "menu");
    komutCalistir(b.cekirdek, *b.cekirdek.menuListesi().bul("Geometri", "Küre"), "menu");
    const VarlikId grup = b.sahne.grupEkle("Montaj", VARLIK_YOK);
    for (Dugum& d : b.sahne.dugumler())
      if (d.govde) {
        d.donusum.konum = {static_cast<double>(govdeler.size()) * 3, 1, 0};
        b.sahne.ebeveynAyarla(d.varlik, grup);
        govdeler.push_back({d.ad, d.tip, d.donusum.konum});
      }
    b.kamera.durumAyarla(standartGorunumDonusu(6), {1, 1, 0}, 21, 45, false);
    kareler(p, 2);
    ASSERT_TRUE(p.kisayollar.bas(83, true, false, false));  // Ctrl+S
    bitene(p);
    EXPECT_EQ(p.arayuzDurumu.durumMesaji, "Belge kaydedildi: " + yol);
    merkez = b.kamera.merkez();
    mesafe = b.kamera.mesafe();
  }
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  kareler(p, 2);
  ASSERT_TRUE(p.kisayollar.bas(79, true, false, false));  // Ctrl+O
  bitene(p);
  dosyaSecimKancasi() = nullptr;
  Belge& b = *p.arayuzDurumu.belge;
  EXPECT_EQ(p.arayuzDurumu.durumMesaji, "Belge açıldı: " + yol);
  std::vector<Govde> acilan;
  for (const Dugum& d : b.sahne.dugumler()) {
    if (!d.govde) continue;
    acilan.push_back({d.ad, d.tip, d.donusum.konum});
    const HiyerarsiBilesen* h = b.cekirdek.dunya().bul<HiyerarsiBilesen>(d.varlik);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(b.cekirdek.dunya().bul<AdBilesen>(h->ebeveyn)->ad, "Montaj");
  }
  EXPECT_EQ(acilan, govdeler);
  EXPECT_EQ(b.kamera.merkez(), merkez);
  EXPECT_NEAR(b.kamera.mesafe(), mesafe, 1e-5f);
  std::remove(yol.c_str());
}

}  // namespace
}  // namespace zerka
