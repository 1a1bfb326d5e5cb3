// Key commands of the document window: the key table, the shortcut table first, text input, the
// compass re-attach, the escape chain one level per press, and the undoable sketch deletion.
#include "zerka/kabuk/tus_komutlari.h"

#include <gtest/gtest.h>

#include <chrono>

#include "test_ortak.h"
#include "zerka/belge/alan_secim.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/olcum.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/secim_sistemi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/kabuk/kisayol.h"
#include "zerka/kabuk/pusula.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka::test {
namespace {

class TusTest : public SahneTest {
 protected:
  SecimSistemi secim{&sahne, nullptr, &cekirdek.olaylar()};
  AlanSecimAraci alan{&sahne, &cekirdek.olaylar()};
  Kamera kamera;
  OlcumSistemi olcum{sahne, cekirdek.olaylar()};
  SahneRefSecim ref;
  KisayolTablosu kisayollar;
  ArayuzDurumu durum;
  UygulamaBaglam baglam;
  TusHedefleri h;
  std::vector<std::string> mesajlar;
  int sigdir = 0, cercevele = 0, sil = 0;

  void SetUp() override {
    SahneTest::SetUp();
    baglam.mesajGoster = [this](std::string m) { mesajlar.push_back(std::move(m)); };
    baglam.tumunuSigdir = [this] { ++sigdir; };
    baglam.secimiCercevele = [this] { ++cercevele; };
    baglam.seciliyiSil = [this] { ++sil; };
    h.cekirdek = &cekirdek;
    h.kisayollar = &kisayollar;
    h.secim = &secim;
    h.alan = &alan;
    h.kamera = &kamera;
    h.pusula = &durum.pusula;
    h.olcum = &olcum;
    h.sahne = &sahne;
    h.refSecim = &ref;
    h.baglam = &baglam;
    h.durum = &durum;
  }
  void bas(int32_t tus, bool ctrl = false, bool shift = false) { tusIsle(h, tus, ctrl, shift, false); }
};

TEST_F(TusTest, FiltrelerSigdirmaVeProjeksiyon) {
  bas('1');
  bas('2', false, true);  // Shift does not matter here
  bas('3');
  bas('4');
  EXPECT_FALSE(secim.yuzFiltresi || secim.kenarFiltresi || secim.noktaFiltresi || secim.govdeFiltresi);
  bas('1');
  EXPECT_TRUE(secim.yuzFiltresi);
  // Each switch is said in the status bar.
  EXPECT_EQ(mesajlar, (std::vector<std::string>{
                          "Seçim filtresi: Yüz kapalı (1)", "Seçim filtresi: Kenar kapalı (2)",
                          "Seçim filtresi: Nokta kapalı (3)", "Seçim filtresi: Gövde kapalı (4)",
                          "Seçim filtresi: Yüz açık (1)"}));
  mesajlar.clear();

  // F frames the selection, or everything when nothing is selected; Shift+F everything always.
  const struct {
    bool secili, shift;
    int sigdir, cercevele;
  } fTablosu[] = {{false, false, 1, 0}, {false, true, 1, 0}, {true, false, 0, 1}, {true, true, 1, 0}};
  const VarlikId kutu = kutuEkle();
  for (const auto& t : fTablosu) {
    SCOPED_TRACE(testing::Message() << "secili=" << t.secili << " shift=" << t.shift);
    sahne.secimTemizle();
    if (t.secili) sahne.sec({kutu, 0}, false);
    sigdir = cercevele = 0;
    bas('F', false, t.shift);
    EXPECT_EQ(sigdir, t.sigdir);
    EXPECT_EQ(cercevele, t.cercevele);
  }

  bas('O');
  EXPECT_TRUE(kamera.ortografik());
  bas('O');
  EXPECT_FALSE(kamera.ortografik());

  bas('Q');  // not in the table
  EXPECT_TRUE(mesajlar.empty());
}

TEST_F(TusTest, MetinGirisiVeKisayolTablosuOnce) {
  tusIsle(h, '1', false, false, true);
  EXPECT_TRUE(secim.yuzFiltresi) << "a text field has the keyboard";

  int ac = 0;
  kisayollar.ekle({'O', true, false, false, "Aç", [&] { ++ac; }});
  bas('O', true);
  EXPECT_EQ(ac, 1);
  EXPECT_FALSE(kamera.ortografik()) << "Ctrl+O opens and does not switch the projection";
  // The table gets Shift as not held: Ctrl+Shift+O still runs the Ctrl+O shortcut.
  bas('O', true, true);
  EXPECT_EQ(ac, 2);
}

// Letters typed for a palette that has not taken the keyboard, or typed as a word, run nothing:
// after Ctrl+Space for 0.8 s, and while keys follow each other within 0.35 s. Keys apart, and
// Escape, Delete and Ctrl shortcuts, act as before.
TEST(YazmaSuzgeci, PaletSonrasiVeYazarkenKomutYok) {
  using ms = std::chrono::milliseconds;
  struct Adim {
    int ms;
    int32_t tus;
    bool ctrl, komut;
  };
  // A lone key, a second apart, 0.2 s after (typing), Ctrl+Space, a letter for the palette, one
  // still within 0.8 s of it, one 0.9 s after the last letter, Escape, Delete, Ctrl+Z, a letter
  // 0.25 s after G, the same letter again 0.1 s later (a repeated command).
  const Adim adimlar[] = {
      {0, 'T', false, true},           {1000, 'F', false, true},        {1200, 'O', false, false},
      {2000, tus::Bosluk, true, true}, {2100, 'K', false, false},       {2700, 'T', false, false},
      {3600, 'G', false, true},        {3700, tus::Kacis, false, true}, {3750, tus::Sil, false, true},
      {3800, 'Z', true, true},         {3850, 'M', false, false},       {3950, 'M', false, true},
  };
  YazmaSuzgeci y;
  const auto t0 = std::chrono::steady_clock::now();
  for (const Adim& a : adimlar) EXPECT_EQ(y.komutMu(a.tus, a.ctrl, t0 + ms(a.ms)), a.komut) << a.ms;
}

TEST_F(TusTest, PaletIcinYazilanHarflerGorunumuDegistirmez) {
  YazmaSuzgeci y;
  h.yazma = &y;
  h.simdi = std::chrono::steady_clock::now();
  bas(tus::Bosluk, true);
  h.simdi += std::chrono::milliseconds(50);
  bas('T');
  h.simdi += std::chrono::milliseconds(50);
  bas('O');
  EXPECT_EQ(alan.kip, 0);
  EXPECT_FALSE(kamera.ortografik());
  EXPECT_TRUE(mesajlar.empty());
  h.simdi += std::chrono::seconds(2);
  bas('O');
  EXPECT_TRUE(kamera.ortografik());
}

// Digits struck one after another with no field to take them are a number: the filters end as
// they were, and the status bar says the number went nowhere. A digit struck alone still switches
// its filter.
TEST_F(TusTest, AlansizYazilanSayiFiltreDegistirmez) {
  YazmaSuzgeci y;
  h.yazma = &y;
  h.simdi = std::chrono::steady_clock::now();
  using ms = std::chrono::milliseconds;
  const std::string gitmedi = "hiçbir alana gitmedi — önce değer alanına tıklayın; seçim filtresi değişmedi";
  const struct {
    const char* tuslar;
    bool yuz, kenar;
    const char* sayi;  // in the last message, or null for a filter message
  } tablo[] = {
      {"25", true, true, "“25”"}, {"250", true, true, "“250”"}, {"12", true, true, "“12”"},
      {"11", true, true, "“11”"}, {"57", true, true, "“57”"},   {"2", true, false, nullptr},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.tuslar);
    secim.yuzFiltresi = secim.kenarFiltresi = true;
    mesajlar.clear();
    for (const char* c = t.tuslar; *c; ++c) {
      bas(*c);
      h.simdi += ms(120);
    }
    h.simdi += ms(2000);
    EXPECT_EQ(secim.yuzFiltresi, t.yuz);
    EXPECT_EQ(secim.kenarFiltresi, t.kenar);
    ASSERT_FALSE(mesajlar.empty());
    if (t.sayi)
      EXPECT_EQ(mesajlar.back(), std::string("Yazılan ") + t.sayi + " " + gitmedi);
    else
      EXPECT_EQ(mesajlar.back(), "Seçim filtresi: Kenar kapalı (2)");
  }
  // Digits typed for the palette are the palette's: no message about them.
  secim.kenarFiltresi = true;
  mesajlar.clear();
  bas(tus::Bosluk, true);
  h.simdi += ms(50);
  bas('2');
  h.simdi += ms(50);
  bas('5');
  EXPECT_TRUE(mesajlar.empty());
  EXPECT_TRUE(secim.kenarFiltresi);
}

TEST_F(TusTest, AlanSecimKipiAltiKezDonerMesajlarla) {
  for (int i = 0; i < 6; ++i) bas('T');
  EXPECT_EQ(alan.kip, 0);
  ASSERT_EQ(mesajlar.size(), 6u);
  EXPECT_EQ(mesajlar.front(), "Alan seçimi: Kesen Dikdörtgen");
  EXPECT_EQ(mesajlar.back(), "Alan seçimi: Dikdörtgen (İçinde)");
}

TEST_F(TusTest, OlcumVeKomutKutusuVeHizliGorunum) {
  olcum.kip = 2;
  bas('M');
  EXPECT_TRUE(olcum.aktif);
  EXPECT_EQ(olcum.kip, 1) << "opening from the settings tab goes to the ruler";
  bas('M');
  EXPECT_FALSE(olcum.aktif);

  std::snprintf(durum.komutSorgusu, sizeof durum.komutSorgusu, "eski");
  // Ctrl+Space is the palette's: the command box and its query stay as they are.
  bas(tus::Bosluk, true);
  EXPECT_FALSE(durum.komutKutusuAcik);
  EXPECT_FALSE(durum.hizliGorunumAc);
  EXPECT_STREQ(durum.komutSorgusu, "eski");
  bas(tus::Bosluk);
  EXPECT_TRUE(durum.hizliGorunumAc);
}

TEST_F(TusTest, GPusulayiBaglarVeBirakir) {
  bas('G');
  EXPECT_FALSE(durum.pusula.bagli) << "nothing selected";
  const VarlikId a = kutuEkle(), b = kutuEkle(5);
  sahne.sec({a, 0}, false);
  pusulayiYuzeyeBagla(durum.pusula, sahne, a, {0, 0, 1}, {0, 0, 1});
  EXPECT_TRUE(durum.pusula.yerelCerceve);
  bas('G');
  EXPECT_FALSE(durum.pusula.bagli);
  bas('G');  // again on the same entity: its surface frame comes back
  EXPECT_TRUE(durum.pusula.bagli);
  EXPECT_TRUE(durum.pusula.yerelCerceve);
  bas('G');

  // Another entity starts without the old body's frame.
  sahne.sec({b, 0}, false);
  bas('G');
  EXPECT_TRUE(durum.pusula.bagli);
  EXPECT_EQ(durum.pusula.varlik, b);
  EXPECT_FALSE(durum.pusula.yerelCerceve);
  EXPECT_EQ(durum.pusula.yerelOrijin, (Vec3<float>{0, 0, 0}));
  EXPECT_EQ(durum.pusula.yerelEksenler[2], (Vec3<float>{0, 0, 1}));
  EXPECT_EQ(sahne.seciliVarliklar(), std::vector<VarlikId>{b}) << "the selection stays as it was";
}

TEST_F(TusTest, KacisZinciriHerBasistaBirAdim) {
  const VarlikId a = kutuEkle();
  sahne.sec({a, 0}, false);
  pusulayiSecilene(durum.pusula, a);
  olcum.aktif = true;
  olcum.kip = 0;
  olcum.elemanSec(a, 0, 0);
  ASSERT_TRUE(olcum.sonucVar);
  durum.komutKutusuAcik = true;
  alan.basla(1, 1);
  ref.baslat(7, "x", [](const SahneRefSecim::Vurus&) { return true; }, "ipucu", 1, true);

  bas(tus::Kacis);
  EXPECT_FALSE(durum.komutKutusuAcik);
  EXPECT_TRUE(alan.aktif());
  bas(tus::Kacis);
  EXPECT_FALSE(alan.aktif());
  EXPECT_TRUE(ref.aktif());
  bas(tus::Kacis);
  EXPECT_FALSE(ref.aktif());
  bas(tus::Kacis);
  EXPECT_FALSE(olcum.sonucVar) << "first the picks";
  EXPECT_TRUE(olcum.aktif);
  bas(tus::Kacis);
  EXPECT_FALSE(olcum.aktif) << "then the window";
  bas(tus::Kacis);
  EXPECT_FALSE(durum.pusula.bagli);
  EXPECT_FALSE(sahne.secim().empty());
  bas(tus::Kacis);
  EXPECT_TRUE(sahne.secim().empty());
}

TEST_F(TusTest, AyarlarSekmesindekiOlcumKacistaAtlanir) {
  const VarlikId a = kutuEkle();
  sahne.sec({a, 0}, false);
  olcum.aktif = true;
  olcum.kip = 2;
  bas(tus::Kacis);
  EXPECT_TRUE(olcum.aktif);
  EXPECT_TRUE(sahne.secim().empty());
}

TEST_F(TusTest, SketchKancalariVeSilme) {
  bas(tus::Sil);
  EXPECT_EQ(sil, 1) << "outside sketch editing: the selected entities";
  int sketchSil = 0, adim = 0;
  bool arac = true, geometri = true;
  h.sketch.duzenleniyor = [] { return true; };
  h.sketch.seciliyiSil = [&] { ++sketchSil; };
  h.sketch.duzenlemeAdimi = [&] { ++adim; };
  h.sketch.aracIptal = [&] { return std::exchange(arac, false); };
  h.sketch.geometriSecimiBosalt = [&] { return std::exchange(geometri, false); };
  bas(tus::Sil);
  EXPECT_EQ(sketchSil, 1);
  EXPECT_EQ(sil, 1);
  bas(tus::Giris);
  EXPECT_EQ(adim, 1);
  const VarlikId a = kutuEkle();
  sahne.sec({a, 0}, false);
  bas(tus::Kacis);
  EXPECT_FALSE(arac);
  EXPECT_TRUE(geometri);
  bas(tus::Kacis);
  EXPECT_FALSE(geometri);
  EXPECT_FALSE(sahne.secim().empty());
  bas(tus::Kacis);
  EXPECT_TRUE(sahne.secim().empty());
}

// Deleting sketch elements is one undo step: undo brings the sketch back and leaves an earlier
// scene operation alone.
TEST_F(TusTest, EskizSilmeGeriAlinir) {
  const VarlikId sk = sahne.sketchEkle(VARLIK_YOK);
  eskiz::EskizVeri* v = eskizBul(cekirdek.dunya(), sk);
  ASSERT_NE(v, nullptr);
  const uint32_t c1 = v->cizgiEkle(0, 0, 10, 0);
  const uint32_t c2 = v->cizgiEkle(10, 0, 10, 5);
  v->kisitEkle(static_cast<uint32_t>(eskiz::KisitTip::Yatay), {c1}, 0.0);
  const size_t kisitlar = v->kisitlar().size();
  ASSERT_GT(kisitlar, 0u);
  const VarlikId kutu = kutuEkle();
  (void)kutu;

  const size_t once = cekirdek.geriAlYigini().boyut();
  cekirdek.islemUygula(std::make_unique<EskizSecimSilIslem>(sk, std::vector<uint32_t>{c1}, std::vector<uint32_t>{}));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), once + 1);
  EXPECT_EQ(v->geometriler().size(), 1u);
  EXPECT_EQ(v->kisitlar().size(), kisitlar - 1) << "the line's constraint goes with it";
  cekirdek.geriAl();
  EXPECT_EQ(v->geometriler().size(), 2u);
  EXPECT_EQ(v->kisitlar().size(), kisitlar);
  EXPECT_NE(sahne.dugum(kutu), nullptr);
  cekirdek.yinele();
  EXPECT_EQ(v->geometriler().size(), 1u);

  // Nothing selected: nothing lands on the stack.
  const size_t simdi = cekirdek.geriAlYigini().boyut();
  cekirdek.islemUygula(std::make_unique<EskizSecimSilIslem>(sk, std::vector<uint32_t>{}, std::vector<uint32_t>{}));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), simdi);
  (void)c2;
}

}  // namespace
}  // namespace zerka::test
