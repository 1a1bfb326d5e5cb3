// The recovery copy through the on-demand main loop, the window left alone after its changes: a
// change made within the interval of the one before reaches the copy once the interval is over,
// though no input comes and nothing else asks for a frame; a copy that cannot be written is told in
// the status bar and a toast, and so is a copy that lags its changes.
#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "kutu_gorunum_fikstur.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/ui/bildirim.h"

namespace zerka {
namespace {

using namespace pencere_test;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The kinds of the nodes in a document file with their counts; none while it cannot be read.
std::optional<std::map<int, int>> kopyaTurleri(const std::string& yol) {
  std::string hata;
  io::ZerkaBelge b;
  if (!io::belgeDosyasiOku(yol, b, hata)) return std::nullopt;
  std::map<int, int> turler;
  for (const io::DugumKaydi& d : b.dugumler) ++turler[d.tip];
  return turler;
}

// Waits (real time, 30 s at most) for the background write to leave what `kosul` looks for.
bool dosyaBekle(const std::string& yol, const std::function<bool(const std::map<int, int>&)>& kosul) {
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    if (const auto t = kopyaTurleri(yol); t && kosul(*t)) return true;
    if (std::chrono::steady_clock::now() > son) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

int sayi(const std::map<int, int>& t, DugumTip tip) {
  const auto it = t.find(tip);
  return it == t.end() ? 0 : it->second;
}

class KurtarmaPencereTest : public KutuGorunumTest {
 protected:
  void SetUp() override {
    talepUzerineRenderAyarla(true);
    KutuGorunumTest::SetUp();
    ASSERT_TRUE(p->kurtarma);
    kopya = p->kurtarma->yol();
    // The box of the fixture is unsaved: its copy is written first.
    ASSERT_TRUE(dosyaBekle(kopya, [](const auto& t) { return sayi(t, dugum_tip::Kutu) == 1; }));
    kareler(*p, 2);
  }
  void TearDown() override {
    std::error_code h;
    fs::remove_all(kopya, h);
    ui::bildirimleriTemizle();
  }

  // The on-demand main loop with no input until the driven clock reaches `son`: each idle wait
  // moves the clock on by the wait's longest time, frames are drawn only when asked for. Gives the
  // frames drawn.
  int bostaDongu(SaatNoktasi son) {
    std::array<ZerkaBelgePenceresi*, 1> liste{p.get()};
    const int once = p->saat.kareSayisi;
    while (p->simdi() < son) {
      if (bekleyenKare() == 0) {
        saat.ilerle(milliseconds(static_cast<int>(BOSTA_BEKLEME_SINIRI * 1000)));
        bostaBekle(liste);
        if (bekleyenKare() == 0) {
          Pencere::mesajlariIsle();
          continue;
        }
      }
      Pencere::mesajlariIsle();
      EXPECT_TRUE(p->kareIsle());
      kareTuket();
    }
    return p->saat.kareSayisi - once;
  }

  std::string kopya;
};

// A cone, then a cylinder 1.3 s later: the cylinder falls within the interval of the cone's copy.
// Left alone, the loop writes it before the interval ends.
TEST_F(KurtarmaPencereTest, BostaDonguAraliktakiSonDegisikligiYazar) {
  saat.ilerle(std::chrono::seconds(6));
  ASSERT_TRUE(menuCalistir(belge(), "Geometri", "Koni"));
  kareler(*p, 2);
  ASSERT_TRUE(dosyaBekle(kopya, [](const auto& t) { return sayi(t, dugum_tip::Koni) == 1; }))
      << "the first change after a quiet spell is written at once";

  saat.ilerle(milliseconds(1300));
  ASSERT_TRUE(menuCalistir(belge(), "Geometri", "Silindir"));
  const SaatNoktasi degisiklik = p->simdi();
  kareler(*p, 2);
  ASSERT_EQ(sayi(*kopyaTurleri(kopya), dugum_tip::Silindir), 0) << "within the interval: not yet";

  // No input from here on; the interval ends while the window idles.
  const int cizilen = bostaDongu(degisiklik + KURTARMA_ARALIGI);
  std::printf("frames drawn while idle: %d\n", cizilen);
  EXPECT_TRUE(dosyaBekle(kopya, [](const auto& t) {
    return sayi(t, dugum_tip::Koni) == 1 && sayi(t, dugum_tip::Silindir) == 1 && sayi(t, dugum_tip::Kutu) == 1;
  })) << "the cylinder never reached the copy";
}

// The copy's name is taken by a folder: the write fails, and the status bar and a toast say so
// with the reason, once however often it is tried again; after the lag limit they say the copy
// lags. With the name free again, the next try writes the change.
TEST_F(KurtarmaPencereTest, YazilamayanKopyaGosterilirVeYenidenDenenir) {
  // Every status message, in order.
  std::vector<std::string> mesajlar;
  auto asil = d().baglam->mesajGoster;
  d().baglam->mesajGoster = [&mesajlar, asil](std::string m) {
    mesajlar.push_back(m);
    asil(std::move(m));
  };
  auto soylenen = [&](const std::string& bas) {
    int n = 0;
    for (const std::string& m : mesajlar) n += m.rfind(bas, 0) == 0;
    return n;
  };
  fs::remove(kopya);
  fs::create_directories(fs::path(kopya) / "engel");
  saat.ilerle(std::chrono::seconds(6));
  ASSERT_TRUE(menuCalistir(belge(), "Geometri", "Koni"));
  const SaatNoktasi degisiklik = p->simdi();
  kareler(*p, 2);

  const std::string onEk = "Kurtarma kopyası yazılamadı: ";
  bostaDongu(p->simdi() + milliseconds(500));
  ASSERT_EQ(d().durumMesaji.rfind(onEk, 0), 0u) << d().durumMesaji;
  EXPECT_NE(d().durumMesaji.find(kopya), std::string::npos) << d().durumMesaji;
  auto bildirimSayisi = [](const std::string& bas) {
    int n = 0;
    for (const ui::Bildirim& b : ui::bildirimler()) n += b.metin.rfind(bas, 0) == 0;
    return n;
  };
  EXPECT_EQ(bildirimSayisi(onEk), 1);
  // As a person sees it: the status bar holds the message, drawn in the warning colour.
  kareler(*p, 2);
  ustePlanaAl(*p);
  const Goruntu r = ekranGoruntusu(p->pencere);
  pngKaydet(r, "kurtarma_yazilamadi.png");
  ImGui::SetCurrentContext(p->arayuz.baglam());
  ImGuiWindow* durum = ImGui::FindWindowByName("##durum");
  ASSERT_NE(durum, nullptr);
  EXPECT_GT(say(r, int(durum->Pos.x), int(durum->Pos.y), int(durum->Pos.x + durum->Size.x),
                int(durum->Pos.y + durum->Size.y), [](int a, int b, int c) { return a > 200 && b > 140 && b < 230 && c < 130; }),
            100)
      << "no message in the status bar";

  // Tried again every interval: the same failure is not told again; past the limit, the lag is.
  bostaDongu(degisiklik + KURTARMA_GECIKME_SINIRI + milliseconds(300));
  EXPECT_EQ(soylenen(onEk), 1);
  EXPECT_EQ(soylenen("Kurtarma kopyası gecikiyor: "), 1);
  EXPECT_EQ(bildirimSayisi("Kurtarma kopyası gecikiyor: "), 1);
  EXPECT_EQ(d().durumMesaji.rfind("Kurtarma kopyası gecikiyor: ", 0), 0u) << d().durumMesaji;

  fs::remove_all(kopya);
  bostaDongu(p->simdi() + KURTARMA_ARALIGI + milliseconds(300));
  EXPECT_TRUE(dosyaBekle(kopya, [](const auto& t) { return sayi(t, dugum_tip::Koni) == 1; }))
      << "the copy was not written once it could be";
}

}  // namespace
}  // namespace zerka
