// The document's tool windows in the real window: each opened from its menu item and drawn in its
// place, the product tree over the 3D view, and a click on a tree row selecting the body.
#include <imgui.h>
#include <imgui_internal.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "kutu_gorunum_fikstur.h"
#include "zerka/belge/eklenti_yoneticisi.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/pencereler/makro_konsolu_paneli.h"
#include "zerka/platform/tus_kodu.h"
#include "zerka/ui/bildirim.h"
#include "zerka/ui/tema.h"

namespace zerka {
namespace {

// Processor time of the calling thread.
double islemciSaniyesi() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

using namespace pencere_test;

class BelgePanelleriTest : public KutuGorunumTest {
 protected:
  ImGuiContext& g() { return *ImGui::GetCurrentContext(); }

  std::map<std::string, ImVec2> menuYerleri;

  // Moves the pointer along the row (or column) from a to b in steps until the item is hovered;
  // (-1, -1) when it never is.
  ImVec2 uzerineGetir(ImGuiID id, ImVec2 a, ImVec2 b, float adim) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float uzunluk = std::max(std::fabs(dx), std::fabs(dy));
    for (float s = 0; s <= uzunluk; s += adim) {
      const ImVec2 q(a.x + dx * s / uzunluk, a.y + dy * s / uzunluk);
      git(q);
      if (g().HoveredId == id) return q;
    }
    return ImVec2(-1, -1);
  }

  // Opens the menu bar's menu and chooses its item, with the pointer, as a person does.
  bool menudenSec(const char* menu, const char* oge) {
    p->arayuz.etkinlestir();
    ImGuiWindow* ev = ImGui::FindWindowByName("##dockhost");
    if (!ev) return false;
    const ImRect cubuk = ev->MenuBarRect();
    const float y = (cubuk.Min.y + cubuk.Max.y) * 0.5f;
    ImVec2 m;
    if (auto it = menuYerleri.find(menu); it != menuYerleri.end()) {
      m = it->second;
    } else {
      // The menu bar's own id scope, found from the first menu, which starts at its left edge.
      git(ImVec2(cubuk.Min.x + 8.0f, y));
      const ImGuiID ilk = g().HoveredId;
      const char* ilkMenu = belge().cekirdek.menuListesi().ogeler().front().grup.c_str();
      ImGuiID tohum = 0;
      for (const char* kapsam : {"##menubar", "##MenuBar"})
        if (ImHashStr(ilkMenu, 0, ImHashStr(kapsam, 0, ev->ID)) == ilk) tohum = ImHashStr(kapsam, 0, ev->ID);
      if (ImHashStr(ilkMenu, 0, ev->ID) == ilk) tohum = ev->ID;
      EXPECT_NE(tohum, 0u) << "the menu bar's first menu under the pointer";
      if (tohum == 0) return false;
      m = uzerineGetir(ImHashStr(menu, 0, tohum), ImVec2(cubuk.Min.x, y), ImVec2(cubuk.Max.x, y), 10.0f);
      EXPECT_GE(m.x, 0.0f) << menu;
      if (m.x < 0) return false;
      menuYerleri[menu] = m;
    }
    tikla(m);
    if (g().OpenPopupStack.empty() || !g().OpenPopupStack.back().Window) {
      ADD_FAILURE() << menu << " did not open";
      return false;
    }
    ImGuiWindow* acilan = g().OpenPopupStack.back().Window;
    const float x = acilan->Pos.x + 30.0f;
    const ImVec2 o = uzerineGetir(ImHashStr(oge, 0, acilan->ID), ImVec2(x, acilan->Pos.y),
                                  ImVec2(x, acilan->Pos.y + acilan->Size.y), 6.0f);
    EXPECT_GE(o.x, 0.0f) << oge;
    if (o.x < 0) return false;
    tikla(o);
    git(ImVec2(d().gorunumX + d().gorunumGenislik * 0.5f, d().gorunumY + 40.0f), 2);
    return true;
  }

  ImGuiWindow* pencere(const char* ad) {
    p->arayuz.etkinlestir();
    ImGuiWindow* w = ImGui::FindWindowByName(ad);
    return w && w->Active ? w : nullptr;
  }

  // Light text pixels in a screen rectangle.
  static int yazi(const Goruntu& r, float x0, float y0, float x1, float y1) {
    return say(r, int(x0), int(y0), int(x1), int(y1), [](int a, int b, int c) { return a + b + c > 540; });
  }
};

TEST_F(BelgePanelleriTest, PencerelerMenusundenAcilirVeYerindeCizilir) {
  EXPECT_EQ(pencere("Ürün Ağacı"), nullptr) << "the tree starts inside the 3D view";
  const float gorunumX0 = d().gorunumX;
  const int gorunumH0 = d().gorunumYukseklik;

  // The event inspector takes the region below the 3D view.
  ASSERT_TRUE(menudenSec("Pencereler", "Olay Denetçi"));
  EXPECT_TRUE(d().olayDenetciAcik);
  ImGuiWindow* olay = pencere("Olay Denetçi");
  ASSERT_NE(olay, nullptr);
  // Window places are whole pixels.
  EXPECT_NEAR(olay->Pos.x, d().denetciYeri[0], 1.0f);
  EXPECT_NEAR(olay->Pos.y, d().denetciYeri[1], 1.0f);
  EXPECT_NEAR(olay->Size.x, d().denetciYeri[2], 1.0f);
  EXPECT_LT(d().gorunumYukseklik, gorunumH0) << "the view gives up the inspector's region";
  EXPECT_NEAR(d().gorunumY + d().gorunumYukseklik, d().denetciYeri[1], 1.0f);

  // The tree leaves the view for its own window on the left.
  ASSERT_TRUE(menudenSec("Pencereler", "  ↳ 3B Görünüm İçinde"));
  EXPECT_FALSE(d().agacGorunumIcinde);
  ImGuiWindow* agac = pencere("Ürün Ağacı");
  ASSERT_NE(agac, nullptr);
  EXPECT_NEAR(agac->Pos.x, d().agacYeri[0], 1.0f);
  EXPECT_NEAR(agac->Size.x, d().agacYeri[2], 1.0f);
  EXPECT_GT(d().gorunumX, gorunumX0 + 100.0f) << "the view starts right of the tree";
  EXPECT_NEAR(d().gorunumX, d().agacYeri[0] + d().agacYeri[2], 1.0f);

  // Properties near the right edge; the macro console and the plug-in manager from the "Makro"
  // menu, floating.
  ASSERT_TRUE(menudenSec("Pencereler", "Özellikler"));
  ASSERT_TRUE(menudenSec("Makro", "◈  Makro Konsolu"));
  ASSERT_TRUE(menudenSec("Makro", "◱  Eklenti Yöneticisi"));
  ImGuiWindow* ozellik = pencere("Özellikler");
  ASSERT_NE(ozellik, nullptr);
  const float ekranW = ImGui::GetIO().DisplaySize.x;
  EXPECT_FLOAT_EQ(ozellik->Pos.x, ekranW - 340.0f);
  EXPECT_FLOAT_EQ(ozellik->Pos.y, 70.0f);
  ImGuiWindow* makro = pencere("Makro Konsolu");
  ImGuiWindow* eklenti = pencere("Eklenti Yöneticisi");
  ASSERT_NE(makro, nullptr);
  ASSERT_NE(eklenti, nullptr);
  EXPECT_TRUE(d().makroKonsoluAcik && d().eklentiPenceresiAcik);
  for (ImGuiWindow* w : {makro, eklenti}) {
    EXPECT_GE(w->Pos.x, d().agacYeri[0] + d().agacYeri[2]) << w->Name << " clear of the tree";
    EXPECT_LE(w->Pos.y + w->Size.y, d().denetciYeri[1]) << w->Name << " clear of the inspector";
  }

  // A line run in the console shows its output in the window.
  std::snprintf(makroKonsoluDurumu().komutSatiri, 1024, "%s", "print('panel')");
  calistirSatir(*d().baglam);
  kareler(*p, 2);
  ASSERT_FALSE(belge().makro.cikti().empty());
  EXPECT_EQ(belge().makro.cikti().back(), "panel");

  ustePlanaAl(*p);
  const Goruntu r = ekranGoruntusu(p->pencere);
  pngKaydet(r, "belge_panelleri.png");
  // Each window shows its text where it stands: the tree's rows on the left, the inspector's
  // table below the view, the properties, console and plug-in windows where they were placed.
  const float* a = d().agacYeri;
  const float* o = d().denetciYeri;
  EXPECT_GT(yazi(r, a[0], a[1] + 30, a[0] + a[2], a[1] + 200), 150) << "tree rows";
  EXPECT_GT(yazi(r, o[0], o[1], o[0] + o[2], o[1] + o[3]), 150) << "inspector rows";
  for (ImGuiWindow* w : {ozellik, makro, eklenti}) {
    p->arayuz.etkinlestir();
    EXPECT_GT(yazi(r, w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + 40), 40) << w->Name;
  }
  // The inspector's region holds its window's background, not the 3D view's picture.
  const auto arka = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  const int ar = int(arka.x * 255), ag = int(arka.y * 255), ab = int(arka.z * 255);
  EXPECT_GT(
      say(r, int(o[0] + o[2] * 0.5f), int(o[1] + o[3] * 0.6f), int(o[0] + o[2] * 0.9f),
          int(o[1] + o[3] * 0.9f),
          [&](int x, int y, int z) { return std::abs(x - ar) + std::abs(y - ag) + std::abs(z - ab) < 40; }),
      500)
      << "the inspector's background below the rows";

  // Closing them from the same menu gives the regions back to the view.
  ASSERT_TRUE(menudenSec("Pencereler", "Olay Denetçi"));
  ASSERT_TRUE(menudenSec("Pencereler", "Ürün Ağacı"));
  EXPECT_EQ(pencere("Olay Denetçi"), nullptr);
  EXPECT_EQ(pencere("Ürün Ağacı"), nullptr);
  EXPECT_EQ(d().gorunumYukseklik, gorunumH0);
  EXPECT_FLOAT_EQ(d().gorunumX, gorunumX0);
}

TEST_F(BelgePanelleriTest, GorunumIcindekiAgactaSatirTiklamasiGovdeyiSecer) {
  ASSERT_TRUE(d().urunAgaciAcik && d().agacGorunumIcinde);
  const ImVec2 merkez = ekran({0, 0, 1});
  ustePlanaAl(*p);
  const Goruntu once = ekranGoruntusu(p->pencere);
  // The rows over the view's top-left corner, clear of the box in the middle.
  const float x0 = d().gorunumX + 10.0f, y0 = d().gorunumY + 12.0f;
  EXPECT_GT(yazi(once, x0, y0 + 24, x0 + 330, y0 + 200), 150) << "tree rows over the view";
  EXPECT_GT(merkez.x, x0 + 330) << "the box lies right of the tree";

  // Click down the rows (just right of their icons) until the box's row is hit: the view's own
  // click, camera and area selection never see these clicks.
  const Quat<float> yon = belge().kamera.yon();
  float ySatir = y0 + 26;
  for (; ySatir < y0 + 400 && belge().sahne.seciliVarliklar() != std::vector<VarlikId>{kutu}; ySatir += 5) {
    tikla(ImVec2(x0 + 100, ySatir));
    EXPECT_FALSE(d().gorunumUzerinde) << "the pointer over the tree stays with it";
  }
  ASSERT_EQ(belge().sahne.seciliVarliklar(), std::vector<VarlikId>{kutu});
  EXPECT_EQ(belge().kamera.yon(), yon);
  EXPECT_FALSE(belge().alanSecim.aktif());
  // The pointer resting on the row highlights the whole body in the view.
  git(ImVec2(x0 + 100, ySatir - 5), 2);
  EXPECT_EQ(belge().sahne.vurgu.varlik, kutu);
  EXPECT_EQ(belge().secimSistemi.vurguTuru(), 0);
  git(ImVec2(d().gorunumX + d().gorunumGenislik - 40.0f, d().gorunumY + 40.0f), 20);

  ustePlanaAl(*p);
  const Goruntu sonra = ekranGoruntusu(p->pencere);
  pngKaydet(sonra, "urun_agaci_gorunumde.png");
  // The selected box is drawn in the selection's look: its pixels change.
  int degisen = 0;
  for (int y = int(merkez.y) - 30; y < int(merkez.y) + 30; ++y)
    for (int x = int(merkez.x) - 30; x < int(merkez.x) + 30; ++x) {
      const auto a = once.at(x, y), b = sonra.at(x, y);
      degisen += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
    }
  EXPECT_GT(degisen, 200) << "the box's look after its selection";
  // The selected row carries the accent highlight in the tree.
  EXPECT_GT(say(sonra, int(x0), int(y0 + 24), int(x0 + 330), int(y0 + 400),
                [](int r, int, int b) { return b > 150 && b - r > 60; }),
            say(once, int(x0), int(y0 + 24), int(x0 + 330), int(y0 + 400),
                [](int r, int, int b) { return b > 150 && b - r > 60; }) +
                100)
      << "the row's highlight";
}

// An endless loop typed into the macro console does not hold the program: the window goes on
// drawing with "Durdur" in the console, Escape stops the loop in the next frame with "Makro
// durduruldu", what the script did stays, and the console takes the next line.
TEST_F(BelgePanelleriTest, SonsuzMakroEscapeIleDurur) {
  ASSERT_TRUE(menudenSec("Makro", "◈  Makro Konsolu"));
  ImGuiWindow* w = pencere("Makro Konsolu");
  ASSERT_NE(w, nullptr);
  const ImGuiStyle& stil = ImGui::GetStyle();
  const float satirY = w->Pos.y + w->Size.y - stil.WindowPadding.y - ImGui::GetFrameHeight() * 0.5f;
  const ImVec2 satir = uzerineGetir(ImHashStr("##satir", 0, w->ID), ImVec2(w->Pos.x + 8.0f, satirY),
                                    ImVec2(w->Pos.x + 200.0f, satirY), 8.0f);
  ASSERT_GE(satir.x, 0.0f) << "the console's input line";
  const size_t kutular = belge().sahne.dugumler().size();
  // The line is typed and sent as a person does: click, characters, Enter.
  auto gonder = [&](std::u32string_view metin) {
    tikla(satir);
    pencere_test::yaz(p->pencere, metin);
    kareler(*p, 1);
    tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
    kareler(*p, 1);
  };
  gonder(U"zerka.sahne.ekle('kure') n = 0 while true do n = n + 1 end");
  betik::MakroMotor& makro = belge().makro;
  ASSERT_TRUE(makro.calisiyor());
  // The window keeps drawing while the loop runs: ten frames take this thread well under the
  // processor time of one 8,000-million-instruction run that could not give the frame back.
  const double bas = islemciSaniyesi();
  const int once = p->saat.kareSayisi;
  kareler(*p, 10);
  EXPECT_EQ(p->saat.kareSayisi, once + 10);
  EXPECT_LT(islemciSaniyesi() - bas, 5.0);
  EXPECT_TRUE(makro.calisiyor());
  ustePlanaAl(*p);
  const Goruntu r = ekranGoruntusu(p->pencere);
  pngKaydet(r, "makro_calisiyor.png");
  p->arayuz.etkinlestir();
  w = pencere("Makro Konsolu");
  ASSERT_NE(w, nullptr);
  EXPECT_GT(yazi(r, w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + 80), 40) << "the console is drawn";
  const ImGuiID durdur = ImHashStr("Durdur", 0, w->ID);
  const float dugmeY = w->Pos.y + ImGui::GetFrameHeight() + stil.WindowPadding.y +
                       ImGui::GetTextLineHeightWithSpacing() + ImGui::GetFrameHeight() * 0.5f;
  EXPECT_GE(
      uzerineGetir(durdur, ImVec2(w->Pos.x + w->Size.x - 4.0f, dugmeY), ImVec2(w->Pos.x + 4.0f, dugmeY), 6.0f)
          .x,
      0.0f)
      << "\"Durdur\" stands in the console while the macro runs";

  // Escape, as a person presses it: the loop ends in the frame that takes the key (counted in
  // frames, not seconds: a busy machine draws them late).
  tusBas(p->pencere, tus::Kacis, GLFW_KEY_ESCAPE);
  int kare = 0;
  for (; makro.calisiyor() && kare < 50; ++kare) kareler(*p, 1);
  EXPECT_FALSE(makro.calisiyor());
  EXPECT_LE(kare, 2);
  ASSERT_FALSE(makro.cikti().empty());
  EXPECT_EQ(makro.cikti().back(), "Makro durduruldu");
  EXPECT_EQ(d().durumMesaji, "Makro durduruldu");
  EXPECT_EQ(belge().sahne.dugumler().size(), kutular + 1) << "the sphere the script made stays, the box too";
  EXPECT_NE(belge().sahne.dugum(kutu), nullptr);

  // The console runs the next line, and the loop's count is there.
  gonder(U"print(n > 1000)");
  kareler(*p, 2);
  EXPECT_EQ(makro.cikti().back(), "true");

  // A pattern Lua's own matcher would hold the program over for a minute in one call: the window
  // goes on drawing while it is matched, and Escape stops it the same way.
  gonder(U"print(('a'):rep(26):find(('a?'):rep(26) .. ('a'):rep(26) .. 'b'))");
  ASSERT_TRUE(makro.calisiyor());
  const double desenBas = islemciSaniyesi();
  const int desenOnce = p->saat.kareSayisi;
  kareler(*p, 10);
  EXPECT_EQ(p->saat.kareSayisi, desenOnce + 10);
  EXPECT_LT(islemciSaniyesi() - desenBas, 5.0);
  tusBas(p->pencere, tus::Kacis, GLFW_KEY_ESCAPE);
  for (kare = 0; makro.calisiyor() && kare < 50; ++kare) kareler(*p, 1);
  EXPECT_FALSE(makro.calisiyor());
  EXPECT_LE(kare, 2);
  EXPECT_EQ(makro.cikti().back(), "Makro durduruldu");
}

// A plug-in's menu command that throws, chosen from the menu bar as a person does: the program goes
// on, and the plug-in is named where the person looks, a toast and the status bar, and listed in
// the plug-in manager among those turned off; its command leaves the menu at the next frame. Before,
// the exception ended the program with a crash record that named no plug-in, and the plug-in loaded
// again at the next start.
TEST_F(BelgePanelleriTest, AtanEklentiKomutuEklentiyiKapatirVeAdlandirir) {
  namespace fs = std::filesystem;
  ayarYaz("eklentiler.kapali", "");
  const fs::path klasor = fs::temp_directory_path() / ("zerka_pencere_eklenti_" + std::to_string(::getpid()));
  fs::create_directories(klasor);
  const fs::path yol = klasor / "komutatar.so";
  fs::copy_file(fs::path(uygulamaDizini()) / "deneme_eklentiler" / "komutatar.so", yol,
                fs::copy_options::overwrite_existing);
  ASSERT_TRUE(belge().eklentiler.yukle(yol.string()));
  ASSERT_NE(belge().cekirdek.menuListesi().bul("Deneme", "Atan Komut"), nullptr);
  ui::bildirimleriTemizle();
  ASSERT_TRUE(menudenSec("Makro", "◱  Eklenti Yöneticisi"));
  ASSERT_TRUE(menudenSec("Deneme", "Atan Komut"));
  kareler(*p, 2);

  const std::string mesaj =
      "Eklenti 'komutatar.so' 'Atan Komut' komutu sırasında hata verdi (komut atti); kapatıldı ve sonraki "
      "açılışlarda yüklenmeyecek. Eklenti Yöneticisi'nden yeniden açılabilir.";
  EXPECT_EQ(d().durumMesaji, mesaj);
  // The toast naming it, as the last frame drew it.
  auto kartBul = [&]() -> const ui::Bildirim* {
    for (const ui::Bildirim& b : ui::bildirimler())
      if (b.metin == mesaj) return &b;
    return nullptr;
  };
  ASSERT_NE(kartBul(), nullptr) << "a toast names the plug-in";
  EXPECT_EQ(kartBul()->tur, 3);
  EXPECT_EQ(belge().cekirdek.menuListesi().bul("Deneme", "Atan Komut"), nullptr)
      << "its command left the menu";
  for (const YukluEklenti& e : belge().eklentiler.eklentiler()) EXPECT_NE(e.yol, yol.string());
  EXPECT_EQ(EklentiYoneticisi::kapaliEklentiler(), std::vector<std::string>{"komutatar.so"});

  // The manager lists it with its "Yeniden Aç" button, after its name on the same row.
  ImGuiWindow* ey = pencere("Eklenti Yöneticisi");
  ASSERT_NE(ey, nullptr);
  const ImGuiStyle& stil = ImGui::GetStyle();
  const float dugmeX = stil.WindowPadding.x + ImGui::GetFontSize() + 2.0f * stil.FramePadding.x +
                       ImGui::CalcTextSize("komutatar.so").x + stil.ItemSpacing.x +
                       ImGui::CalcTextSize("Yeniden Aç").x * 0.5f;
  const ImGuiID yenidenAc = ImHashStr("Yeniden Aç", 0, ImHashStr("komutatar.so", 0, ey->ID));
  EXPECT_GE(kaydirarakBul(ey, yenidenAc, dugmeX).x, 0.0f) << "the turned-off plug-in's row";

  git(ImVec2(d().gorunumX + 120.0f, d().gorunumY + d().gorunumYukseklik * 0.5f), 2);
  ustePlanaAl(*p);
  const Goruntu r = ekranGoruntusu(p->pencere);
  pngKaydet(r, "eklenti_kapatildi.png");
  p->arayuz.etkinlestir();
  // The toast: its stripe in the error colour and its text.
  const ui::Bildirim* kart = kartBul();
  ASSERT_NE(kart, nullptr) << "the toast is still shown";
  const ImVec4 hata = ui::aktifTema().hata;
  const int hr = int(hata.x * 255), hg = int(hata.y * 255), hb = int(hata.z * 255);
  EXPECT_GT(
      say(r, int(kart->kutu[0]), int(kart->kutu[1]), int(kart->kutu[0] + 4), int(kart->kutu[3]),
          [&](int a, int b, int c) { return std::abs(a - hr) + std::abs(b - hg) + std::abs(c - hb) < 60; }),
      40)
      << "the toast's error stripe";
  EXPECT_GT(yazi(r, kart->kutu[0] + 30, kart->kutu[1], kart->kutu[2], kart->kutu[3]), 100)
      << "the toast's text";
  // The status bar: the message in its warning colour.
  ImGuiWindow* durum = ImGui::FindWindowByName("##durum");
  ASSERT_NE(durum, nullptr);
  EXPECT_GT(say(r, int(durum->Pos.x), int(durum->Pos.y), int(durum->Pos.x + durum->Size.x),
                int(durum->Pos.y + durum->Size.y),
                [](int a, int b, int c) { return a > 200 && b > 140 && b < 230 && c < 130; }),
            100)
      << "the status bar's message";
  // The manager: the failure in its error colour.
  ey = pencere("Eklenti Yöneticisi");
  ASSERT_NE(ey, nullptr);
  EXPECT_GT(say(r, int(ey->Pos.x), int(ey->Pos.y), int(ey->Pos.x + ey->Size.x), int(ey->Pos.y + ey->Size.y),
                [](int a, int b, int c) { return a > 200 && b > 90 && b < 150 && c > 80 && c < 140; }),
            60)
      << "the manager's error line";

  ayarYaz("eklentiler.kapali", "");
  fs::remove_all(klasor);
}

}  // namespace
}  // namespace zerka
