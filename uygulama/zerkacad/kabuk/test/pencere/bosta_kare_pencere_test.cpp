// A window left alone after a piece of work draws nothing: after an open, a STEP import, an analysis
// and leaving a sketch, the main loop's idle wait finds no frame to draw while the pointer rests
// over the view.
#include <imgui.h>
#include <imgui_internal.h>
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "kutu_gorunum_fikstur.h"
#include "montaj_uret.h"
#include "zerka/analiz/analiz_nesnesi.h"
#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/dosya_komutlari.h"
#include "zerka/kabuk/sketch_komutlari.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/pencereler/analiz_pencereleri.h"
#include "zerka/pencereler/urun_agaci_paneli.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;
using namespace pencere_test;

// The processor time of this process so far, user and system, every thread, in seconds.
double islemciSaniyesi() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

// The main loop with on-demand rendering, for `saniye` of real time: waits for input while no frame
// is asked for, draws when one is. Gives the frames drawn.
int bostaCizilen(ZerkaBelgePenceresi& p, double saniye) {
  const int once = p.saat.kareSayisi;
  const auto son = std::chrono::steady_clock::now() + std::chrono::duration<double>(saniye);
  std::array<ZerkaBelgePenceresi*, 1> liste{&p};
  while (std::chrono::steady_clock::now() < son) {
    if (bekleyenKare() == 0) {
      bostaBekle(liste);
      if (bekleyenKare() == 0) {
        Pencere::mesajlariIsle();
        continue;
      }
    }
    Pencere::mesajlariIsle();
    p.kareIsle();
    kareTuket();
  }
  return p.saat.kareSayisi - once;
}

class BostaKareTest : public ::testing::Test {
 protected:
  std::unique_ptr<ZerkaBelgePenceresi> p;
  fs::path klasor;
  std::optional<std::string> eskiDurum;

  void SetUp() override {
    talepUzerineRenderAyarla(true);
    klasor = fs::temp_directory_path() / ("zerka_bosta_kare_" + std::to_string(::getpid()));
    fs::create_directories(klasor);
    // A STEP import keeps a key in the state folder: one of the test's own.
    if (const char* d = std::getenv("XDG_STATE_HOME")) eskiDurum = d;
    ::setenv("XDG_STATE_HOME", (klasor / "durum").c_str(), 1);
    soruKancasi() = [](const std::string&, const std::vector<std::string>&) { return 1; };  // "Kaydetme"
    p = std::make_unique<ZerkaBelgePenceresi>(0, false, true);
    p->kur();
    p->senaryoHazirla();
    d().baglam->sonDosyaEkle = nullptr;
    p->pencere.mesajIsle(pencere_mesaj::FareGirdi, 0, 0);
    kareler(*p, 3);
  }
  void TearDown() override {
    p.reset();
    soruKancasi() = nullptr;
    if (eskiDurum) {
      ::setenv("XDG_STATE_HOME", eskiDurum->c_str(), 1);
    } else {
      ::unsetenv("XDG_STATE_HOME");
    }
    std::error_code h;
    fs::remove_all(klasor, h);
  }
  Belge& belge() { return *p->arayuzDurumu.belge; }
  ArayuzDurumu& d() { return p->arayuzDurumu; }
  // A part as a person makes one: a sketch with a rectangle and a hole, padded.
  void parcaYap() {
    Belge& b = belge();
    const VarlikId sk = b.sahne.sketchEkle(VARLIK_YOK);
    eskiz::EskizVeri* v = eskizBul(b.cekirdek.dunya(), sk);
    ASSERT_NE(v, nullptr);
    v->cizgiEkle(-10, -5, 10, -5);
    v->cizgiEkle(10, -5, 10, 5);
    v->cizgiEkle(10, 5, -10, 5);
    v->cizgiEkle(-10, 5, -10, -5);
    v->daireEkle(0, 0, 2);
    const VarlikId pad = b.partDesign.featureEkle("pad", sk, VARLIK_YOK);
    ASSERT_NE(pad, VARLIK_YOK);
    b.partDesign.parametreAyarla(pad, "uzunluk", 4.0);
    kareler(*p, 3);
  }
  // The pointer comes to rest over the middle of the view.
  void imleciDinlendir() {
    const float x = d().gorunumX + d().gorunumGenislik * 0.6f, y = d().gorunumY + d().gorunumYukseklik * 0.5f;
    fareGit(p->pencere, x, y);
    kareler(*p, 2);
  }
};

TEST_F(BostaKareTest, IsSonrasiBostaPencereCizmez) {
  const struct {
    const char* ad;
    std::function<void()> is;
  } tablo[] = {
      {"ac",
       [&] {
         parcaYap();
         const std::string yol = (klasor / "parca.zerkacad").string();
         zerkaKaydetYol(*d().baglam, yol);
         gorevleriBekle(*p);
         yeniBelgeKomut(*d().baglam);
         dosyaYol(*d().baglam, yol);
         gorevleriBekle(*p);
         ASSERT_EQ(d().durumMesaji.rfind("Belge açıldı: ", 0), 0u) << d().durumMesaji;
       }},
      {"step",
       [&] {
         const std::string yol = (klasor / "montaj.step").string();
         ASSERT_TRUE(geometri::test::montajYaz(yol, 1, 2));
         dosyaYol(*d().baglam, yol);
         gorevleriBekle(*p);
         ASSERT_EQ(d().durumMesaji, "2 gövde içe aktarıldı");
       }},
      {"analiz",
       [&] {
         ASSERT_TRUE(menuCalistir(belge(), "Geometri", "Kutu"));
         kareler(*p, 3);
         VarlikId govde = VARLIK_YOK;
         for (const Dugum& n : belge().sahne.dugumler())
           if (n.govde && n.govde->gecerli()) govde = n.varlik;
         ASSERT_NE(govde, VARLIK_YOK);
         belge().sahne.sec({govde, 0}, false);
         const VarlikId a = belge().analiz.analizEkle(analiz::analiz_turu::CekmeAcisi, govde);
         ASSERT_NE(a, VARLIK_YOK);
         analizPenceresiAc(a);
         kareler(*p, 3);
         gorevleriBekle(*p);
       }},
      {"sketch",
       [&] {
         const VarlikId sk = belge().sahne.sketchEkle(VARLIK_YOK);
         eskizBul(belge().cekirdek.dunya(), sk)->cizgiEkle(0, 0, 10, 0);
         d().baglam->sketchAc(sk);
         kareler(*p, 3);
         ASSERT_EQ(belge().cekirdek.workbenchler().aktif(), "sketcher");
         sketchtenCik(*d().baglam);
         kareler(*p, 3);
         ASSERT_NE(belge().cekirdek.workbenchler().aktif(), "sketcher");
       }},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    yeniBelgeKomut(*d().baglam);
    kareler(*p, 2);
    t.is();
    imleciDinlendir();
    // What the work left behind settles (messages and notes expire): a second without a frame,
    // 10 s at most; then the window rests.
    for (int i = 0; i < 10 && bostaCizilen(*p, 1.0) > 0; ++i) {
    }
    const int cizilen = bostaCizilen(*p, 2.0);
    std::printf("%s: %d frames in 2 s idle\n", t.ad, cizilen);
    // Drawing on (as it did, 14 to 50 frames a second) would be dozens; a stray wake-up a few.
    EXPECT_LE(cizilen, 8) << "an idle window keeps drawing";
  }
}

// A text field that has the keyboard (the tree's filter, the macro console's input) draws only when
// its caret blinks (shown 0.8 s, hidden 0.4 s), not on and on, and once its blink has ended, not at
// all; typing still draws at once and starts the blink again.
TEST_F(BostaKareTest, OdakliMetinAlaniYalnizcaImlecIcinCizer) {
  ImGui::SetCurrentContext(p->arayuz.baglam());
  // The tree stands inside the 3D view, in a child window of its own.
  ImGuiWindow* agac = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (std::strstr(w->Name, "##agacOverlay")) agac = w;
  ASSERT_NE(agac, nullptr);
  const ImGuiID filtre = ImHashStr("##agacFiltre", 0, agac->ID);
  ImVec2 n(-1, -1);
  for (float y = agac->Pos.y + 2.0f; y < agac->Pos.y + agac->Size.y && n.x < 0; y += 3.0f) {
    fareGit(p->pencere, agac->Pos.x + 30.0f, y);
    kareler(*p, 1);
    if (ImGui::GetCurrentContext()->HoveredId == filtre) n = ImVec2(agac->Pos.x + 30.0f, y);
  }
  ASSERT_GE(n.x, 0.0f) << "the filter field was not found";
  fareTusu(p->pencere, pencere_mesaj::SolBasildi, n.x, n.y);
  kareler(*p, 1);
  fareTusu(p->pencere, pencere_mesaj::SolBirakildi, n.x, n.y);
  kareler(*p, 2);
  ASSERT_TRUE(ImGui::GetIO().WantTextInput) << "the filter field did not take the keyboard";
  ASSERT_EQ(ImGui::GetCurrentContext()->ActiveId, filtre);
  // The hover look of the field fades within a second; then only the caret asks.
  bostaCizilen(*p, 1.5);
  const int cizilen = bostaCizilen(*p, 3.6);
  std::printf("focused field: %d frames in 3.6 s idle\n", cizilen);
  // Three blink cycles turn the caret six times; drawing on would be well over a hundred.
  EXPECT_GE(cizilen, 4) << "the caret does not blink";
  EXPECT_LE(cizilen, 14) << "a focused field keeps drawing";
  EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, filtre) << "the field lost the keyboard";
  // Left alone, the caret stops blinking and stands shown: the field then costs the process
  // almost no processor time (all its threads, the software renderer's included).
  bostaCizilen(*p, ImGuiKatman::IMLEC_YANIP_SURESI - 5.1 + 0.5);
  const double islemciOnce = islemciSaniyesi();
  const auto duvarOnce = std::chrono::steady_clock::now();
  const int durgun = bostaCizilen(*p, 3.6);
  const double islemci = islemciSaniyesi() - islemciOnce;
  const double duvar = std::chrono::duration<double>(std::chrono::steady_clock::now() - duvarOnce).count();
  std::printf("focused field, caret at rest: %d frames in 3.6 s, %.1f %% of a core\n", durgun,
              100.0 * islemci / duvar);
  EXPECT_LE(durgun, 1) << "a caret at rest is still drawn";
  EXPECT_LT(islemci / duvar, 0.05) << "a focused field uses " << 100.0 * islemci / duvar << " % of a core";
  EXPECT_TRUE(ImGui::GetIO().WantTextInput) << "the field lost the keyboard";
  EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, filtre) << "the field lost the keyboard";
  // A letter typed is drawn at once.
  const int once = p->saat.kareSayisi;
  yaz(p->pencere, U"k");
  bostaCizilen(*p, 0.2);
  EXPECT_GT(p->saat.kareSayisi, once);
  EXPECT_STREQ(urunAgaciDurumu().filtre, "k");
  // Typing starts the blink again.
  EXPECT_GE(bostaCizilen(*p, 2.5), 2) << "the caret does not blink after typing";
}

// The text field with id `alan` of window `w` takes the keyboard by a click, as a person gives it:
// the pointer goes down the window's left part until the field is under it.
void alanaTikla(ZerkaBelgePenceresi& p, ImGuiWindow* w, ImGuiID alan) {
  ImVec2 n(-1, -1);
  for (float y = w->Pos.y + 2.0f; y < w->Pos.y + w->Size.y && n.x < 0; y += 3.0f) {
    fareGit(p.pencere, w->Pos.x + 30.0f, y);
    kareler(p, 1);
    if (ImGui::GetCurrentContext()->HoveredId == alan) n = ImVec2(w->Pos.x + 30.0f, y);
  }
  ASSERT_GE(n.x, 0.0f) << "the field was not found";
  fareTusu(p.pencere, pencere_mesaj::SolBasildi, n.x, n.y);
  kareler(p, 1);
  fareTusu(p.pencere, pencere_mesaj::SolBirakildi, n.x, n.y);
  kareler(p, 2);
  ASSERT_TRUE(ImGui::GetIO().WantTextInput) << "the field did not take the keyboard";
  ASSERT_EQ(ImGui::GetCurrentContext()->ActiveId, alan);
}

// A frame the caret's blink alone asks for keeps the 3D view's image and draws and shows only the
// field's part of the window: no scene draw, and well under half the processor time of a whole
// frame. What it shows there is what a whole frame shows. Both fields a person types into while
// the window otherwise rests: the tree's filter and the macro console's input line.
TEST_F(BostaKareTest, ImlecKaresiYalnizcaAlaniCizer) {
  parcaYap();
  ImGui::SetCurrentContext(p->arayuz.baglam());
  const struct {
    const char* ad;
    std::function<std::pair<ImGuiWindow*, ImGuiID>()> alan;
  } tablo[] = {
      {"agac filtresi",
       [&]() -> std::pair<ImGuiWindow*, ImGuiID> {
         for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
           if (std::strstr(w->Name, "##agacOverlay")) return {w, ImHashStr("##agacFiltre", 0, w->ID)};
         return {nullptr, 0};
       }},
      {"makro konsolu",
       [&]() -> std::pair<ImGuiWindow*, ImGuiID> {
         d().makroKonsoluAcik = true;
         kareler(*p, 3);
         ImGuiWindow* w = ImGui::FindWindowByName("Makro Konsolu");
         return {w, w ? ImHashStr("##satir", 0, w->ID) : 0};
       }},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    const auto [w, alan] = t.alan();
    ASSERT_NE(w, nullptr);
    alanaTikla(*p, w, alan);
    // The hover look fades; then only the caret asks for frames.
    bostaCizilen(*p, 1.5);
    const uint64_t sahneOnce = p->sahneCizimSayisi, kismiOnce = p->kismiKareSayisi;
    const double islemciOnce = islemciSaniyesi();
    const int cizilen = bostaCizilen(*p, 3.6);
    const double islemci = islemciSaniyesi() - islemciOnce;
    const int kismi = static_cast<int>(p->kismiKareSayisi - kismiOnce);
    EXPECT_GE(cizilen, 4) << "the caret does not blink";
    EXPECT_EQ(p->sahneCizimSayisi, sahneOnce) << "a caret frame drew the 3D view again";
    // Most of them draw only the field's part (a hovered element's look elsewhere may ask for a
    // whole one now and then).
    EXPECT_GE(2 * kismi, cizilen) << "caret frames drew the whole window";
    // The same frames drawn whole, for the processor time of one.
    const double tamOnce = islemciSaniyesi();
    kareler(*p, 6);
    const double tamKare = (islemciSaniyesi() - tamOnce) / 6.0;
    const double imlecKaresi = islemci / std::max(cizilen, 1);
    std::printf(
        "%s: %d caret frames in 3.6 s (%d drawn in part), %.1f ms of processor time each, a whole "
        "frame %.1f ms; %.1f %% of a core\n",
        t.ad, cizilen, kismi, 1e3 * imlecKaresi, 1e3 * tamKare, 100.0 * islemci / 3.6);
    EXPECT_LT(imlecKaresi, 0.75 * tamKare) << "a caret frame costs as much as a whole one";
    EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, alan) << "the field lost the keyboard";

    // The window's picture after a caret frame drawn in part, and after a whole frame at the same
    // moment: the field's window shows the same pixels. The frame clock stands still between them.
    ustePlanaAl(*p);
    bostaCizilen(*p, 0.5);
    SaatNoktasi an = std::chrono::steady_clock::now();
    p->saatKaynagi = [&an] { return an; };
    kareler(*p, 2);
    const Goruntu once = ekranGoruntusu(p->pencere);
    const uint64_t k0 = p->kismiKareSayisi;
    for (int i = 0; i < 60 && p->kismiKareSayisi == k0; ++i) {
      an += std::chrono::milliseconds(50);
      if (!p->bostaIsle()) continue;
      Pencere::mesajlariIsle();
      ASSERT_TRUE(p->kareIsle());
      kareTuket();
    }
    ASSERT_GT(p->kismiKareSayisi, k0) << "no caret frame was drawn in part";
    const Goruntu kismiResim = ekranGoruntusu(p->pencere);
    kareler(*p, 1);
    const Goruntu tamResim = ekranGoruntusu(p->pencere);
    p->saatKaynagi = nullptr;
    const int x0 = static_cast<int>(w->Pos.x), y0 = static_cast<int>(w->Pos.y);
    const int x1 = static_cast<int>(w->Pos.x + w->Size.x), y1 = static_cast<int>(w->Pos.y + w->Size.y);
    int farkli = 0, degisen = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        farkli += kismiResim.at(x, y) != tamResim.at(x, y);
        degisen += kismiResim.at(x, y) != once.at(x, y);
      }
    const std::string ad =
        std::string("imlec_karesi_") + (alan == ImHashStr("##satir", 0, w->ID) ? "makro" : "agac");
    pngKaydet(kismiResim, ad + "_kismi.png");
    pngKaydet(tamResim, ad + "_tam.png");
    EXPECT_GT(degisen, 0) << "the caret frame did not reach the window";
    EXPECT_EQ(farkli, 0) << "the field drawn in part differs from a whole frame";
  }
}

}  // namespace
}  // namespace zerka
