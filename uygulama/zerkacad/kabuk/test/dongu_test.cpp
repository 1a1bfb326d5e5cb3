/*
 * Checks the rules of the frame loop without a real window or clock: frame timing, counting and
 * pacing, the shutdown order, the panel list, the view area and the selection filter. Time points
 * are handed in as fixed offsets from t0. Fake windows and panels write to a shared log, the
 * windows together with the current g_sonAdim, so that both the order of calls and the step text
 * in force can be compared. The filter tests carry their state from call to call, as the loop
 * does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zerka/baglam/panel.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/kabuk/uygulama_dongusu.h"
#include "zerka/kabuk/secim_filtresi.h"
#include "zerka/kabuk/yerlesim.h"

namespace zerka {
namespace {

using namespace std::chrono_literals;

TEST(KareSaati, DuraklamaAraligiKirpar) {
  KareSaati s;
  const SaatNoktasi t0{};
  s.basla(t0);
  s.tik(t0 + 16ms);
  EXPECT_NEAR(s.dt, 0.016f, 1e-6f);
  EXPECT_NEAR(s.kareSuresiOrt, 0.8f, 1e-5f);  // 0.05 x 16 ms
  s.tik(t0 + 266ms);  // a 250 ms stall
  EXPECT_FLOAT_EQ(s.dt, 0.1f);
  // The stall enters the average as 100 ms, not 250: 0.8 x 0.95 + 100 x 0.05 = 5.76 ms.
  EXPECT_NEAR(s.kareSuresiOrt, 0.8f * 0.95f + 5.0f, 1e-4f);  // at most 100 ms enters
  // The elapsed time is not clamped like dt: 16 ms + 250 ms = 266 ms.
  EXPECT_NEAR(s.gecenSure, 0.266f, 1e-6f);
  // A clock that went back gives 0, never a negative delta.
  s.tik(t0 + 200ms);
  EXPECT_FLOAT_EQ(s.dt, 0.0f);
  EXPECT_EQ(s.kareZamani, t0 + 200ms);
}

TEST(KareSonrasi, SayimOtoTestVeAygitKaybi) {
  struct Durum {
    bool cizildi, kayip;
    int once, otoTest;
    KareKarari karar;
    int sonra;
  };
  // A limit of 0 means no automatic end. The count goes up only for a drawn frame, and before the
  // decision, so 29 of 30 becomes 30 and ends the run. A lost device is reported whether or not
  // the frame was drawn.
  const Durum tablo[] = {
      {true, false, 0, 0, KareKarari::Devam, 1},
      {false, false, 5, 30, KareKarari::Devam, 5},         // no image: not counted
      {true, false, 28, 30, KareKarari::Devam, 29},
      {true, false, 29, 30, KareKarari::OtoTestBitti, 30},  // exactly 30 drawn frames
      {true, true, 3, 0, KareKarari::AygitKayip, 4},
      {false, true, 3, 30, KareKarari::AygitKayip, 3},     // lost device, no image: still ends
  };
  for (const Durum& d : tablo) {
    int sayi = d.once;
    EXPECT_EQ(kareSonrasi(d.cizildi, d.kayip, sayi, d.otoTest), d.karar) << d.once;
    EXPECT_EQ(sayi, d.sonra);
  }
}

TEST(Tempo, TavanTalepUzerineVeGecKare) {
  const SaatNoktasi t0{};
  SaatNoktasi sonraki = t0;
  // Cap 60: the deadline moves by 16,666 us and the loop sleeps until it.
  auto uyku = tempoAdimi(sonraki, t0 + 1ms, true, 60);
  ASSERT_TRUE(uyku.has_value());
  EXPECT_EQ(*uyku, t0 + 16666us);
  // A 40 ms frame: no sleep, the schedule restarts from now.
  uyku = tempoAdimi(sonraki, t0 + 56666us, true, 60);
  // The deadline stood at 16,666 us and would move to 33,332 us, which is already past at 56,666
  // us. Restarting from now keeps the loop from rushing several frames to catch up.
  EXPECT_FALSE(uyku.has_value());
  EXPECT_EQ(sonraki, t0 + 56666us);
  // Cap 0 or on-demand off: never a sleep.
  EXPECT_FALSE(tempoAdimi(sonraki, t0 + 57ms, true, 0).has_value());
  // The deadline still follows the clock while nothing sleeps, so pacing that is switched on later
  // starts from the present time.
  EXPECT_EQ(sonraki, t0 + 57ms);
  EXPECT_FALSE(tempoAdimi(sonraki, t0 + 58ms, false, 60).has_value());
  EXPECT_EQ(sonraki, t0 + 58ms);
}

// A window of the loop's rules that records what happens to it.
struct SahtePencere {
  std::string ad;
  bool ana = false;
  bool kapaliMi = false;
  // Not owned, and written to by the destructor, so the log must outlive the window; the tests
  // declare it before the list for this reason.
  std::vector<std::string>* gunluk;
  bool anaMi() const { return ana; }
  bool kapali() const { return kapaliMi; }
  void bekle() { gunluk->push_back(ad + " bekle @ " + (g_sonAdim ? g_sonAdim : "?")); }
  ~SahtePencere() { gunluk->push_back(ad + " yikildi @ " + (g_sonAdim ? g_sonAdim : "?")); }
};

std::unique_ptr<SahtePencere> pencere(const char* ad, bool ana, bool kapali, std::vector<std::string>* g) {
  auto p = std::make_unique<SahtePencere>();
  p->ad = ad;
  p->ana = ana;
  p->kapaliMi = kapali;
  p->gunluk = g;
  return p;
}

TEST(Kapanis, AdimlarSiraylaVeMetinleriyle) {
  std::vector<std::string> g;
  std::vector<std::unique_ptr<SahtePencere>> liste;
  liste.push_back(pencere("ana", true, false, &g));
  liste.push_back(pencere("ek1", false, false, &g));
  liste.push_back(pencere("ek2", false, false, &g));
  // The bridge stops first, then every window waits before any is destroyed. The extra windows go
  // from the back of the list and the main one last, each under the step text that a crash there
  // would record.
  siraliKapat<SahtePencere>([&] { g.push_back(std::string("kopru @ ") + g_sonAdim); }, liste);
  const std::vector<std::string> beklenen = {
      "kopru @ yikim: surecKopru.durdur",
      "ana bekle @ yikim: pencere bekle",
      "ek1 bekle @ yikim: pencere bekle",
      "ek2 bekle @ yikim: pencere bekle",
      "ek2 yikildi @ yikim: ek pencereler pop_back",
      "ek1 yikildi @ yikim: ek pencereler pop_back",
      "ana yikildi @ yikim: ana pencere clear (~ZerkaBelgePenceresi/~ImGuiKatman)",
  };
  EXPECT_EQ(g, beklenen);
  EXPECT_TRUE(liste.empty());
  EXPECT_STREQ(g_sonAdim, "yikim: tamamlandi (return)");
}

TEST(Kapanis, KapaliEkPencereBeklenipAtilirSiraKorunur) {
  std::vector<std::string> g;
  std::vector<std::unique_ptr<SahtePencere>> liste;
  liste.push_back(pencere("ana", true, false, &g));
  liste.push_back(pencere("ek1", false, true, &g));
  liste.push_back(pencere("ek2", false, false, &g));
  liste.push_back(pencere("ek3", false, true, &g));
  g_sonAdim = "kareCiz: GPU kare";
  // A known step text is set first; finding it unchanged in the log shows that dropping windows
  // during a frame does not overwrite the frame's step.
  kapaliEkPencereleriAt(liste);
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0]->ad, "ana");
  EXPECT_EQ(liste[1]->ad, "ek2");
  // Each closed window waited for its GPU work before it went.
  EXPECT_EQ(g, (std::vector<std::string>{"ek1 bekle @ kareCiz: GPU kare", "ek1 yikildi @ kareCiz: GPU kare",
                                         "ek3 bekle @ kareCiz: GPU kare", "ek3 yikildi @ kareCiz: GPU kare"}));
  EXPECT_FALSE(anaPencereKapandi(liste));
  liste[0]->kapaliMi = true;
  EXPECT_TRUE(anaPencereKapandi(liste));
  // A closed main window is never dropped by this rule.
  kapaliEkPencereleriAt(liste);
  EXPECT_EQ(liste.size(), 2u);
}

struct SayanPanel : ZerkaPanel {
  std::vector<std::string>* gunluk;
  const char* ad;
  bool etkin;
  SayanPanel(std::vector<std::string>* g, const char* a, bool e) : gunluk(g), ad(a), etkin(e) {}
  void ciz(UygulamaBaglam&) override { gunluk->push_back(std::string("ciz ") + ad); }
  const char* baslik() const override { return ad; }
  // The question is logged as well, so the test can see that a panel is asked before it is drawn,
  // and that an inactive one is asked but not drawn.
  bool aktif(UygulamaBaglam&) override {
    gunluk->push_back(std::string("aktif ") + ad);
    return etkin;
  }
};

TEST(PanelListesi, SiraylaCizerEtkinOlmayaniAtlarBosuYoksayar) {
  std::vector<std::string> g;
  UygulamaBaglam baglam;
  PanelListesi liste;
  liste.ciz(baglam);  // an empty list draws nothing
  EXPECT_TRUE(g.empty());
  liste.ekle(std::make_unique<SayanPanel>(&g, "A", true));
  liste.ekle(nullptr);
  liste.ekle(std::make_unique<SayanPanel>(&g, "B", false));
  liste.ekle(std::make_unique<SayanPanel>(&g, "C", true));
  EXPECT_EQ(liste.boyut(), 3u);
  liste.ciz(baglam);
  EXPECT_EQ(g, (std::vector<std::string>{"aktif A", "ciz A", "aktif B", "aktif C", "ciz C"}));
}

}  // namespace
}  // namespace zerka

namespace zerka {
namespace {

TEST(SabitYerlesim, GorunumGosterilmeyenBolgeleriAlir) {
  const ui::uyum::SabitYerlesim y = ui::uyum::sabitYerlesim(ImVec2(0.0f, 20.0f), ImVec2(1600.0f, 880.0f));
  const auto esit = [](ImVec2 a, ImVec2 b) { return a.x == b.x && a.y == b.y; };
  const ui::uyum::Dikdortgen hepsi = gorunumAlani(y, true, true, 900.0f);
  EXPECT_TRUE(esit(hepsi.min, y.gorunum.min));
  EXPECT_TRUE(esit(hepsi.max, y.gorunum.max));
  const ui::uyum::Dikdortgen yalniz = gorunumAlani(y, false, false, 900.0f);
  EXPECT_FLOAT_EQ(yalniz.min.x, 0.0f);
  EXPECT_FLOAT_EQ(yalniz.min.y, 20.0f);
  EXPECT_FLOAT_EQ(yalniz.boyut().x, 1600.0f);
  EXPECT_FLOAT_EQ(yalniz.boyut().y, 880.0f);
  // The window starts at y = 20 and is 880 high, so its bottom is at 900. With only the first
  // region shown, the view starts at 1600 x 0.19 = 304 and still reaches down to 900.
  const ui::uyum::Dikdortgen agacli = gorunumAlani(y, true, false, 900.0f);
  EXPECT_FLOAT_EQ(agacli.min.x, 1600.0f * 0.19f);
  EXPECT_FLOAT_EQ(agacli.max.y, 900.0f);
}

}  // namespace
}  // namespace zerka

namespace zerka {
namespace {

TEST(SecimFiltresi, SecimSurerkenUyarlanirBitinceGeriGelir) {
  SecimFiltresi canli{false, false, false, true};  // the user's body-only filter
  SecimFiltresi saklanan;
  bool saklandi = false;
  SecimIstegi kenarSecimi;
  kenarSecimi.refSecimAktif = true;
  kenarSecimi.refBeklenenTur = 2;
  secimFiltresiniUygula(canli, saklanan, saklandi, kenarSecimi);
  EXPECT_EQ(canli, (SecimFiltresi{false, true, false, false}));
  EXPECT_TRUE(saklandi);
  // A change during the pick is lost when it ends.
  canli.nokta = true;
  // saklandi is already true, so this call must not store canli again; otherwise the pick's own
  // filter would replace the user's and come back when the pick ends.
  secimFiltresiniUygula(canli, saklanan, saklandi, kenarSecimi);
  EXPECT_EQ(canli, (SecimFiltresi{false, true, false, false}));
  secimFiltresiniUygula(canli, saklanan, saklandi, SecimIstegi{});
  EXPECT_EQ(canli, (SecimFiltresi{false, false, false, true}));
  EXPECT_FALSE(saklandi);
  // Without a pick the user's filter is left alone, also all off.
  canli = {false, false, false, false};
  secimFiltresiniUygula(canli, saklanan, saklandi, SecimIstegi{});
  EXPECT_EQ(canli, (SecimFiltresi{false, false, false, false}));
}

TEST(SecimFiltresi, SecimTurleriTablosu) {
  struct Durum {
    SecimIstegi istek;
    SecimFiltresi beklenen;
  };
  // The kind 0 depends on who asks: a reference pick takes points, measuring takes points, edges
  // and faces, and a CAM pick takes bodies. From 1 to 3 the kinds mean points, edges and faces.
  // When several are active, the reference pick goes first, then CAM, then measuring.
  const Durum tablo[] = {
      {{true, 0, false, 0}, {true, false, false, false}},
      {{true, 1, false, 0}, {true, false, false, false}},
      {{true, 3, false, 0}, {false, false, true, false}},
      {{false, 0, true, 0}, {true, true, true, false}},
      {{false, 0, true, 2}, {false, true, false, false}},
      {{false, 0, true, 3}, {false, false, true, false}},
      {{true, 2, true, 3}, {false, true, false, false}},  // the reference pick wins
      {{false, 0, false, 0, true, 0}, {false, false, false, true}},  // a CAM pick of bodies
      {{false, 0, false, 0, true, 2}, {false, true, false, false}},
      {{false, 0, true, 2, true, 1}, {true, false, false, false}},   // the CAM pick before measuring
      {{true, 3, false, 0, true, 2}, {false, false, true, false}},   // the reference pick before CAM
  };
  for (const Durum& d : tablo) {
    // Each row starts with nothing stored, so its result depends on its own request and not on the
    // row before.
    SecimFiltresi canli, saklanan;
    bool saklandi = false;
    secimFiltresiniUygula(canli, saklanan, saklandi, d.istek);
    EXPECT_EQ(canli, d.beklenen) << d.istek.refBeklenenTur << " " << d.istek.olcumFiltresi;
  }
}

}  // namespace
}  // namespace zerka
