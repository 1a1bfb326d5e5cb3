// Castings filled by particles from the casting window's button, as a person does in the real
// window: the documents people made, opened from their files, and a set-up built in the window;
// what the window says before, while and after the run, and after the document is saved and opened
// again; wrong inputs refused where the person looks.
#include <imgui_internal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "cizilen_yazi.h"
#include "kimlik_cakismasi.h"
#include "kutu_gorunum_fikstur.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/pencereler/dokum/dokum_kurulum_bolumu.h"
#include "zerka/pencereler/dokum/dokum_penceresi.h"
#include "zerka/ui/bildirim.h"

namespace zerka {
namespace {

using namespace pencere_test;
namespace fs = std::filesystem;

// What the casting window shows, read down its whole scroll: the lines top to bottom, and those
// drawn cut at the window's edge.
struct Okunan {
  std::vector<std::string> satirlar;
  std::vector<std::string> kesikler;
  // The first line that holds `parca` with the line after it (a wrapped line goes on there), empty
  // when none does.
  std::string bul(const std::string& parca) const {
    for (size_t i = 0; i < satirlar.size(); ++i)
      if (satirlar[i].find(parca) != std::string::npos)
        return i + 1 < satirlar.size() ? satirlar[i] + " " + satirlar[i + 1] : satirlar[i];
    return {};
  }
  // The lines from the one that is or starts with the word(s) `bas` up to (not with) the one `son`.
  std::vector<std::string> aralik(const std::string& bas, const std::string& son) const {
    auto basi = [](const std::string& s, const std::string& b) { return s == b || s.starts_with(b + " "); };
    std::vector<std::string> r;
    bool icinde = false;
    for (const std::string& s : satirlar) {
      if (!icinde && basi(s, bas)) icinde = true;
      if (icinde && !r.empty() && basi(s, son)) break;
      if (icinde) r.push_back(s);
    }
    return r;
  }
};

// The figures of a line by a pattern whose groups are numbers.
std::vector<double> sayilar(const std::string& satir, const char* desen) {
  std::smatch m;
  std::vector<double> r;
  if (!std::regex_search(satir, m, std::regex(desen))) return r;
  for (size_t i = 1; i < m.size(); ++i) r.push_back(std::stod(m[i].str()));
  return r;
}

class DokumBelgesiPencereTest : public KutuGorunumTest {
 protected:
  fs::path klasor;

  void SetUp() override {
    KutuGorunumTest::SetUp();
    klasor = fs::path(::testing::TempDir()) / ("zerka_dokum_belgesi_" + std::to_string(::getpid()));
    fs::create_directories(klasor);
    // The window's conflicting-id check over every item of every frame.
    kimlikDenetimi() = {};
    kimlikDenetimi().acik = true;
    ImGui::GetIO().ConfigDebugHighlightIdConflicts = true;
    soruKancasi() = [](const std::string&, const std::vector<std::string>&) { return 1; };  // "Kaydetme"
    // The CPU filling: the GPU path on a software device is slower.
    sistem().gpuIzinli = false;
  }
  void TearDown() override {
    kimlikDenetimi().acik = false;
    soruKancasi() = nullptr;
    std::error_code h;
    fs::remove_all(klasor, h);
    KutuGorunumTest::TearDown();
  }
  DokumSistemi& sistem() { return belge().dokum; }
  // The scene's box made `x` × `y` × `z` mm (rebuilt on the next frame); null without it.
  Dugum* kutuBoyutla(float x, float y, float z) {
    Dugum* blok = belge().sahne.dugum(kutu);
    if (!blok) return nullptr;
    blok->boyut[0] = x;
    blok->boyut[1] = y;
    blok->boyut[2] = z;
    blok->kirli = true;
    return blok;
  }
  // "Gerçek SPH (dk)" picked in the casting window's "Dolum fiziği" list, as a person picks it.
  bool parcacikDolumuSec(ImGuiWindow* w) {
    if (!kaydirarakTikla(w, "Dolum fiziği", 60)) return false;
    kareler(*p, 2);
    ImGuiWindow* liste = nullptr;
    for (ImGuiWindow* x : ImGui::GetCurrentContext()->Windows)
      if (x->Active && std::string(x->Name).starts_with("##Combo_")) liste = x;
    if (!liste) return false;
    // The list's items stand under their index.
    const int ikinci = 1;
    return kaydirarakTikla(
        liste, ImHashStr("Gerçek SPH (dk)", 0, ImHashData(&ikinci, sizeof ikinci, liste->ID)), 40);
  }
  ImGuiWindow* dokumPenceresi(VarlikId sim) {
    const std::string son = "###dokum_" + std::to_string(sim);
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string(w->Name).ends_with(son) && w->Active) return w;
    return nullptr;
  }
  // The casting window of the simulation, opened where it opens first, stretched down to the 3D
  // view's bottom (its width as it opens): all of it in sight, above the status line and the ribbon.
  ImGuiWindow* pencereAc(VarlikId sim) {
    dokumPenceresiAc(sistem(), sim);
    kareler(*p, 2);
    ImGuiWindow* w = dokumPenceresi(sim);
    if (!w) return nullptr;
    // Full height at the view's right edge, off the parts the tests pick on (it opens where the
    // view is free, over the part when a fit fills the view with it).
    const float ust = 40.0f, alt = float(d().gorunumY + d().gorunumYukseklik) - 4.0f;
    const float x = float(d().gorunumX + d().gorunumGenislik) - w->Size.x - 12.0f;
    ImGui::SetWindowPos(w, ImVec2(x, ust), ImGuiCond_Always);
    ImGui::SetWindowSize(w, ImVec2(w->Size.x, alt - ust), ImGuiCond_Always);
    kareler(*p, 2);
    return w;
  }
  // The window's text page by page down its scroll: a line counts on the page that shows it whole.
  Okunan oku(ImGuiWindow* w) {
    std::map<long, dokum_test::CizilenSatir> satirlar;
    const float yazi = ImGui::GetFontSize();
    for (float kaydirma = 0.0f;; kaydirma += w->Size.y - 200.0f) {
      ImGui::SetScrollY(w, kaydirma);
      kareler(*p, 2);
      const ImRect alan = w->InnerClipRect;
      for (dokum_test::CizilenSatir& s : dokum_test::cizilenSatirlarKonumlu(w))
        if (s.y >= alan.Min.y && s.y + yazi <= alan.Max.y) satirlar[std::lround(s.y + w->Scroll.y)] = s;
      if (kaydirma >= w->ScrollMax.y) break;
    }
    ImGui::SetScrollY(w, 0.0f);
    kareler(*p, 2);
    Okunan o;
    for (const auto& [y, s] : satirlar) {
      if (!s.metin.empty()) o.satirlar.push_back(s.metin);
      if (s.kesik) o.kesikler.push_back(s.metin);
    }
    return o;
  }
  // Scrolls the window until the line holding `parca` shows whole: its top on the screen, -1 when
  // no line holds it.
  float satiraKaydir(ImGuiWindow* w, const std::string& parca) {
    for (float kaydirma = 0.0f;; kaydirma += w->Size.y - 200.0f) {
      ImGui::SetScrollY(w, kaydirma);
      kareler(*p, 2);
      const ImRect alan = w->InnerClipRect;
      for (const dokum_test::CizilenSatir& s : dokum_test::cizilenSatirlarKonumlu(w))
        if (s.metin.find(parca) != std::string::npos && s.y >= alan.Min.y &&
            s.y + ImGui::GetFontSize() <= alan.Max.y)
          return s.y;
      if (kaydirma >= w->ScrollMax.y) return -1.0f;
    }
  }
  // The picture of the window with the line holding `parca` in sight, the line's top in it.
  Goruntu satirResmi(ImGuiWindow* w, const std::string& parca, const std::string& ad, int& y) {
    y = int(satiraKaydir(w, parca));
    ustePlanaAl(*p);
    Goruntu g = ekranGoruntusu(p->pencere);
    pngKaydet(g, ad);
    return g;
  }
  // The filling started from the window's button, its progress shown while it runs; frames until
  // the casting system is idle. The CPU seconds the process spent on it.
  double doldur(ImGuiWindow* w, VarlikId sim, const std::string& resim) {
    const dokum::DokumSimulasyonu& s = *sistem().simulasyon(sim);
    const std::clock_t bas = std::clock();
    EXPECT_TRUE(kaydirarakTikla(w, s.dolumBayat ? "🌊 Kalıbı Doldur" : "🌊 Yeniden Doldur", 200));
    EXPECT_TRUE(sistem().calisiyorMu(sim));
    // While it runs: the section says so, and the task's progress bar stands under the
    // solidification section's title.
    bool cozuluyor = false, ilerleme = false;
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(400);
    while (sistem().mesgulMu() && std::chrono::steady_clock::now() < son) {
      kareler(*p, 1);
      if (cozuluyor && ilerleme) continue;
      for (const std::string& satir : dokum_test::cizilenSatirlar(w)) {
        cozuluyor |= satir == "Çözülüyor...";
        ilerleme |= satir.find('%') != std::string::npos && satir.find("Doluluk") == std::string::npos;
      }
      if (cozuluyor && ilerleme) {
        ustePlanaAl(*p);
        pngKaydet(ekranGoruntusu(p->pencere), resim + "_suruyor.png");
      }
    }
    EXPECT_FALSE(sistem().mesgulMu()) << "the filling ended";
    EXPECT_TRUE(cozuluyor) << "the window says it is solving";
    EXPECT_TRUE(ilerleme) << "the task's progress is shown";
    kareler(*p, 3);
    return double(std::clock() - bas) / CLOCKS_PER_SEC;
  }
  std::string kimlikRaporu() const {
    std::string r;
    for (const KimlikCakismasi& c : kimlikDenetimi().cakismalar)
      r += "  id " + std::to_string(c.kimlik) + " in \"" + c.pencere + "\"\n";
    return r;
  }
};

// A line break inside a group that reads as one item: a figure and its unit, a list of figures, a
// sign between figures; empty when the lines read whole.
std::string bolunmusGrup(const std::vector<std::string>& satirlar) {
  const std::regex sayiSonu(R"(([0-9]|[0-9][%)])$)"),
      birimBasi(R"(^(mm|mm³|mm²|kg|g|s|m/s|°C|J|adım|hücre)([ ,;:.)]|$))");
  const std::regex listeSonu(R"([0-9],$)"), sayiBasi(R"(^\(?[-−]?[0-9])");
  const std::regex isaretSonu(R"((^| )[/×≈=]$)"), isaretBasi(R"(^[/×≈=]( |$))");
  for (size_t i = 1; i < satirlar.size(); ++i) {
    const std::string &a = satirlar[i - 1], &b = satirlar[i];
    if ((std::regex_search(a, sayiSonu) && std::regex_search(b, birimBasi)) ||
        (std::regex_search(a, listeSonu) && std::regex_search(b, sayiBasi)) ||
        std::regex_search(a, isaretSonu) || std::regex_search(b, isaretBasi))
      return a + " ⏎ " + b;
  }
  return {};
}

// What the window says of a particle run is what the run found, and says it whole: the end, the
// energy against what came in, the speeds under their bound, no misrun where the run was short of
// metal, the estimate against the run, and no line cut at the window's edge or garbled.
void sonucuDenetle(const Okunan& o, const dokum::DokumSimulasyonu& s) {
  const dokum::SphDolumSonuc& r = s.sphSonuc;
  EXPECT_FALSE(o.bul("Sonuç: Gerçek SPH").empty());
  EXPECT_TRUE(r.kararsizlik.empty()) << r.kararsizlik;
  const std::string bitis = o.bul("Durdu: ");
  EXPECT_FALSE(bitis.empty()) << "the run's end is said";
  if (r.bitis == dokum::SPH_BITIS_DOLDU) {
    EXPECT_NE(bitis.find("kalıp doldu"), std::string::npos) << bitis;
  }
  // Short of metal where cells stayed empty: the delivered mass against what was due.
  if (r.teslimEksik && s.dolum.eksikDolum) {
    const std::vector<double> kg =
        sayilar(o.bul("teslim edilen"), R"(teslim edilen ([0-9.]+) / ([0-9.]+) kg)");
    ASSERT_EQ(kg.size(), 2u) << "the delivered mass is said";
    EXPECT_NEAR(kg[0], r.kutle, 0.006);
    EXPECT_LT(kg[0], kg[1]);
  }
  // "Full" as a mass balance: the metal in the cavity (under the head where cells lie over it)
  // against what its cells hold at the particles' packing, both shown; "doldu" only with them so.
  const bool doldu = r.bitis == dokum::SPH_BITIS_DOLDU || r.bitis == dokum::SPH_BITIS_SEVIYEDE;
  const std::vector<double> denge =
      sayilar(o.bul(doldu ? "doldu: " : "dolmadı: "),
              doldu ? R"(doldu: ([0-9.]+) / ([0-9.]+) kg)" : R"(dolmadı: ([0-9.]+) / ([0-9.]+) kg)");
  ASSERT_EQ(denge.size(), 2u) << "the balance's line";
  EXPECT_NEAR(denge[0], r.kaviteMetali, 0.006 * std::max(1.0, r.kaviteMetali));
  EXPECT_NEAR(denge[1], r.kaviteAlir, 0.006 * std::max(1.0, r.kaviteAlir));
  if (doldu) {
    EXPECT_GE(r.kaviteMetali, dokum::SPH_RET_DOLU_ORANI * r.kaviteAlir);
  }
  // The metal cells under the inlets' head (every one without it) left dry: a misrun, said with
  // their count, whatever else the run fell short of.
  const dokum::VoxelKafes& k = s.kafes;
  uint32_t kuru = 0;
  for (uint32_t z = 0; z < k.nz; ++z)
    for (uint32_t y = 0; y < k.ny; ++y)
      for (uint32_t x = 0; x < k.nx; ++x) {
        const uint32_t c = k.indeks(x, y, z);
        const bool havali = (s.dolum.havaKilitli.size() == k.hucreSayisi() && s.dolum.havaKilitli[c]) ||
                            (s.dolum.havaKapani.size() == k.hucreSayisi() && s.dolum.havaKapani[c]);
        kuru += k.metalMi(c) && s.dolum.varisZamani[c] < 0.0 && !havali &&
                (r.basmaUstuHucre == 0 || k.hucreMerkezi(x, y, z).z <= r.basmaSeviyesi);
      }
  const std::string misrun = o.bul("⚠ Eksik dolum (misrun)");
  EXPECT_EQ(misrun.empty(), kuru == 0) << misrun;
  if (kuru > 0) {
    EXPECT_NE(misrun.find(std::to_string(kuru) + " hücreye metal ulaşmadı"), std::string::npos) << misrun;
  }
  // The end names the head only with the pool standing at it.
  EXPECT_EQ(bitis.find("basma yüksekliği") != std::string::npos, r.bitis == dokum::SPH_BITIS_SEVIYEDE)
      << bitis;
  // The energy: what the metal holds never above what the inlets brought in (5 % allowed).
  const std::vector<double> j =
      sayilar(o.bul("Enerji: giren"), R"(Enerji: giren ([0-9.]+) J, akışkan ([0-9.]+) J)");
  ASSERT_EQ(j.size(), 2u) << "the energy line";
  EXPECT_NEAR(j[0], r.girenEnerji, 0.0006);
  EXPECT_NEAR(j[1], r.mekanikEnerji, 0.0006);
  EXPECT_LE(j[1], 1.05 * j[0] + 0.001);
  EXPECT_LE(r.enerjiOrani, 1.05);
  // The speeds: the 99th percentile never above the fastest, the fastest within the bound or named
  // spray, and then within twice it.
  const std::vector<double> dilim = sayilar(o.bul("partiküllerin %99'u"), R"(: ([0-9.]+) m/s)");
  const std::string hizSatiri = o.bul("Hızlar: ");
  const std::vector<double> hiz = sayilar(
      hizSatiri, R"(giriş ([0-9.]+) m/s, en hızlı ([0-9.]+) m/s(?: \(sıçrantı\))?, sınır ([0-9.]+) m/s)");
  ASSERT_EQ(dilim.size(), 1u);
  ASSERT_EQ(hiz.size(), 3u) << hizSatiri;
  EXPECT_LE(dilim[0], hiz[1]);
  EXPECT_LE(hiz[1], dokum::SPH_HIZ_KATI * hiz[2]);
  EXPECT_EQ(hizSatiri.find("(sıçrantı)") != std::string::npos, r.azamiHiz > r.hizSiniri) << hizSatiri;
  EXPECT_LE(r.dilimHizi, r.azamiHiz);
  // The estimate's steps against the run's (its seconds depend on the machine's speed).
  const std::vector<double> adim = sayilar(o.bul("⏱ Tahmini süre"), R"(· ([0-9]+) adım)");
  ASSERT_EQ(adim.size(), 1u);
  EXPECT_LE(adim[0], 2.0 * double(r.adimSayisi));
  EXPECT_GE(adim[0], 0.5 * double(r.adimSayisi));
  // The part's cells under the Niyama threshold are a share of the part's cells.
  const std::vector<double> pay = sayilar(o.bul("⚠ Porozite riski:"), R"(\(parçanın %([0-9]+)\))");
  if (!pay.empty()) {
    EXPECT_LE(pay[0], 100.0) << o.bul("⚠ Porozite riski:");
  }
  // Nothing cut at the window's edge, nothing garbled.
  EXPECT_EQ(o.kesikler, std::vector<std::string>{}) << "lines cut at the window's edge";
  for (const std::string& satir : o.satirlar) {
    EXPECT_EQ(satir.find("≈ ≈"), std::string::npos) << satir;
    EXPECT_EQ(satir.find(" k kg"), std::string::npos) << satir;
    EXPECT_FALSE(std::regex_search(satir, std::regex(R"([0-9]\.$)")))
        << "a figure split across lines: " << satir;
  }
  EXPECT_EQ(bolunmusGrup(o.satirlar), "");
  for (size_t i = 1; i < o.satirlar.size(); ++i)
    EXPECT_FALSE(std::regex_search(o.satirlar[i - 1], std::regex("[0-9]$")) &&
                 std::regex_search(o.satirlar[i], std::regex("^[0-9]")))
        << "a figure split across lines: " << o.satirlar[i - 1] << " / " << o.satirlar[i];
}

// The person's two documents: opened, filled from the window, saved and opened again.
TEST_F(DokumBelgesiPencereTest, BelgelerinParcacikDolumuPenceredeOkunur) {
  const struct {
    const char* dosya;
    const char* resim;
  } belgeler[] = {{"boss-top-inlet.zerkacad", "dokum_belgesi_boss"},
                  {"wheel-side-inlet.zerkacad", "dokum_belgesi_tekerlek"}};
  for (const auto& b : belgeler) {
    SCOPED_TRACE(b.dosya);
    zerkaYol(*d().baglam, std::string(ZERKA_DOKUM_BELGELERI "/") + b.dosya);
    gorevleriBekle(*p);
    kareler(*p, 3);
    ASSERT_EQ(sistem().simulasyonlar().size(), 1u);
    const VarlikId sim = sistem().simulasyonlar()[0];
    ASSERT_TRUE(sistem().simulasyon(sim)->sphDolum);
    ImGuiWindow* w = pencereAc(sim);
    ASSERT_NE(w, nullptr);
    const Okunan once = oku(w);
    const std::string tahmin = once.bul("⏱ Tahmini süre");
    EXPECT_FALSE(tahmin.empty()) << "the estimate before the run";

    const double cpu = doldur(w, sim, b.resim);
    const dokum::DokumSimulasyonu& s = *sistem().simulasyon(sim);
    ASSERT_TRUE(s.sphSonuc.sphSonucu);
    const Okunan sonra = oku(w);
    // As seen: the end line in its colour (green when full, yellow when short), and the playback
    // strip's row with nothing drawn in the last few pixels before the window's edge (its speed
    // words ran into it, cut).
    int y = 0;
    const Goruntu g = satirResmi(w, "Durdu: ", std::string(b.resim) + "_sonuc.png", y);
    ASSERT_GE(y, 0);
    const int x0 = int(w->InnerClipRect.Min.x), x1 = int(w->InnerClipRect.Max.x),
              h = int(ImGui::GetFontSize());
    const bool doldu = s.sphSonuc.bitis == dokum::SPH_BITIS_DOLDU;
    EXPECT_GT(say(g, x0, y, x1, y + h,
                  [&](int r, int gr, int bl) {
                    return doldu ? gr > 180 && r < 110 && bl < 150 : r > 200 && gr > 170 && bl < 100;
                  }),
              40)
        << "the end line in its colour";
    const Goruntu serit = satirResmi(w, "gerçek zam", std::string(b.resim) + "_serit.png", y);
    ASSERT_GE(y, 0);
    EXPECT_EQ(say(serit, x1 - 10, y, x1, y + h,
                  [](int r, int gr, int bl) {
                    return std::max({r, gr, bl}) > 110;
                  }),
              0)
        << "text drawn up to the window's edge";
    // The estimate read before the run, against it.
    const std::vector<double> adim = sayilar(tahmin, R"(· ([0-9]+) adım)");
    ASSERT_EQ(adim.size(), 1u);
    EXPECT_LE(adim[0], 2.0 * double(s.sphSonuc.adimSayisi)) << tahmin;
    EXPECT_GE(adim[0], 0.5 * double(s.sphSonuc.adimSayisi)) << tahmin;
    sonucuDenetle(sonra, s);
    // At a narrow width the same lines wrap between their items, none cut at the edge.
    {
      SCOPED_TRACE("320 px");
      const float genislik = w->Size.x;
      ImGui::SetWindowSize(w, ImVec2(320.0f, w->Size.y), ImGuiCond_Always);
      kareler(*p, 2);
      const Okunan dar = oku(w);
      EXPECT_EQ(dar.kesikler, std::vector<std::string>{}) << "lines cut at the window's edge";
      EXPECT_EQ(bolunmusGrup(dar.satirlar), "");
      ustePlanaAl(*p);
      pngKaydet(ekranGoruntusu(p->pencere), std::string(b.resim) + "_dar.png");
      ImGui::SetWindowSize(w, ImVec2(genislik, w->Size.y), ImGuiCond_Always);
      kareler(*p, 2);
    }
    std::printf("%s: %.1f s CPU, %llu steps, solve %.1f s; before: %s; after: %s; %s\n", b.dosya, cpu,
                static_cast<unsigned long long>(s.sphSonuc.adimSayisi), s.sphSonuc.cozumSuresi,
                tahmin.c_str(), sonra.bul("⏱ Tahmini süre").c_str(), sonra.bul("⚠ Porozite riski:").c_str());

    // Saved and opened again: every figure of the filling and the solidification as it was.
    const std::string yol = (klasor / b.dosya).string();
    bool kaydedildi = false;
    zerkaKaydetYol(*d().baglam, yol, [&](bool t) { kaydedildi = t; });
    gorevleriBekle(*p);
    ASSERT_TRUE(kaydedildi);
    ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Yeni Belge"));
    kareler(*p, 3);
    zerkaYol(*d().baglam, yol);
    gorevleriBekle(*p);
    kareler(*p, 3);
    ASSERT_EQ(sistem().simulasyonlar().size(), 1u);
    ImGuiWindow* w2 = pencereAc(sistem().simulasyonlar()[0]);
    ASSERT_NE(w2, nullptr);
    const Okunan acilan = oku(w2);
    for (const auto& [bas, son] : {std::pair<std::string, std::string>{"Sonuç: Gerçek SPH", "Havalandırma"},
                                   {"Sonuç", "3B Hacim"},
                                   {"Porozite", "🗑 Sil"}})
      EXPECT_EQ(acilan.aralik(bas, son), sonra.aralik(bas, son)) << bas;
    ustePlanaAl(*p);
    pngKaydet(ekranGoruntusu(p->pencere), std::string(b.resim) + "_yeniden_acildi.png");
    ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Yeni Belge"));
    kareler(*p, 3);
  }
  EXPECT_EQ(kimlikRaporu(), "");
}

// The thin-walled box the engineer made (120 × 80 × 60, 4 mm walls, grey iron in steel, fed from
// below into its floor), opened from its file and filled from the window. A particle radius of
// 5 mm, larger than the floor one lattice cell thick takes, is refused at its field and at the
// button with the section and the radius that fits (it ran and said "kalıp doldu" with no metal in
// the mould). Then the automatic radius: the window says why the run stopped by what stopped it
// (it said "basma yüksekliği z = 50 mm, üstü dolamaz" with the metal a few millimetres deep), the
// metal in the box against what it holds, and the cells under the level left dry as a misrun (it
// said none) — in the colours of a warning and a fault.
TEST_F(DokumBelgesiPencereTest, InceKutuAlttanPenceredeOkunur) {
  zerkaYol(*d().baglam, std::string(ZERKA_DOKUM_BELGELERI "/thin-box-bottom-inlet.zerkacad"));
  gorevleriBekle(*p);
  kareler(*p, 3);
  ASSERT_EQ(sistem().simulasyonlar().size(), 1u);
  const VarlikId sim = sistem().simulasyonlar()[0];
  dokum::DokumSimulasyonu& s = *sistem().simulasyon(sim);
  ASSERT_TRUE(s.sphDolum);
  ImGuiWindow* w = pencereAc(sim);
  ASSERT_NE(w, nullptr);

  // A radius of 5 mm typed into its field: the floor is one cell of 5.4 mm on the lattice, and the
  // walls hold particle centres 1.5 r off each face, so it takes 1.8 mm.
  s.sph.partikulYaricapi = 5.0;
  s.dolumBayat = true;
  kareler(*p, 3);
  const Okunan red = oku(w);
  // The refusal wraps over several lines under the field.
  std::string alanda;
  for (size_t i = 0; i < red.satirlar.size() && alanda.empty(); ++i)
    if (red.satirlar[i].starts_with("⚠ Partikül yarıçapı 5.0 mm"))
      for (size_t j = i; j < std::min(i + 4, red.satirlar.size()); ++j) alanda += red.satirlar[j] + " ";
  EXPECT_NE(alanda.find("kesit 5.4 mm"), std::string::npos) << alanda;
  EXPECT_NE(alanda.find("en çok 1.8 mm"), std::string::npos) << alanda;
  const dokum::SphDolumSonuc onceki = s.sphSonuc;
  ASSERT_TRUE(kaydirarakTikla(w, s.dolumBayat ? "🌊 Kalıbı Doldur" : "🌊 Yeniden Doldur", 200));
  EXPECT_FALSE(sistem().calisiyorMu(sim)) << "no run starts";
  kareler(*p, 3);
  const std::string& hata = sistem().sonHata(sim);
  EXPECT_TRUE(hata.starts_with(s.ad() + ": Kalıp doldurma başlatılamadı — Partikül yarıçapı 5.0 mm")) << hata;
  EXPECT_NE(hata.find("en çok 1.8 mm"), std::string::npos) << hata;
  EXPECT_EQ(d().durumMesaji, hata) << "in the status bar";
  bool toast = false;
  for (const ui::Bildirim& n : ui::bildirimler()) toast |= n.metin == hata;
  EXPECT_TRUE(toast);
  EXPECT_EQ(s.sphSonuc.adimSayisi, onceki.adimSayisi) << "the result on show as it was";
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "dokum_ince_kutu_yaricap.png");

  // The automatic radius, and the run from the button.
  s.sph.partikulYaricapi = 0.0;
  kareler(*p, 2);
  const double cpu = doldur(w, sim, "dokum_ince_kutu");
  const dokum::SphDolumSonuc& r = s.sphSonuc;
  ASSERT_TRUE(r.sphSonucu) << sistem().sonHata(sim);
  const Okunan sonra = oku(w);
  sonucuDenetle(sonra, s);
  const bool doldu = r.bitis == dokum::SPH_BITIS_DOLDU || r.bitis == dokum::SPH_BITIS_SEVIYEDE;
  const std::string denge = sonra.bul(doldu ? "doldu: " : "dolmadı: ");
  const std::string misrun = sonra.bul("⚠ Eksik dolum (misrun)");
  // As seen: the end line, the balance in its colour, the misrun in the fault's.
  const int x0 = int(w->InnerClipRect.Min.x), x1 = int(w->InnerClipRect.Max.x), h = int(ImGui::GetFontSize());
  const auto sari = [](int r, int gr, int bl) { return r > 200 && gr > 170 && bl < 100; };
  const auto yesil = [](int r, int gr, int bl) { return gr > 180 && r < 110 && bl < 150; };
  const auto kirmizi = [](int r, int gr, int bl) { return r > 200 && gr > 70 && gr < 150 && bl < 140; };
  int y = -1;
  const Goruntu dengeResmi = satirResmi(w, doldu ? "doldu: " : "dolmadı: ", "dokum_ince_kutu_sonuc.png", y);
  ASSERT_GE(y, 0);
  EXPECT_GT(say(dengeResmi, x0, y, x1, y + h, doldu ? std::function<bool(int, int, int)>(yesil) : sari), 40)
      << "the balance in its colour";
  if (!misrun.empty()) {
    const Goruntu misrunResmi = satirResmi(w, "⚠ Eksik dolum (misrun)", "dokum_ince_kutu_misrun.png", y);
    ASSERT_GE(y, 0);
    EXPECT_GT(say(misrunResmi, x0, y, x1, y + h, kirmizi), 40) << "the misrun in the fault's colour";
  }
  std::printf("thin box: %.1f s CPU, %llu steps, end %d at %.2f s; %s | %s | %s\n", cpu,
              static_cast<unsigned long long>(r.adimSayisi), int(r.bitis), r.bitisAni,
              sonra.bul("Durdu: ").c_str(), denge.c_str(), misrun.c_str());
  for (const std::string& satir : sonra.aralik("Sonuç: Gerçek SPH", "Dolum Animasyonu"))
    std::printf("  | %s\n", satir.c_str());
  EXPECT_EQ(kimlikRaporu(), "");
}

// The wheel document read through its window as it opens and at a narrow width: every line of the
// filling, solidification and porosity sections whole and unbroken inside a figure, nothing cut at
// the window's edge. The porosity region line kept its coordinates apart ("(12,⏎34, 5) mm").
TEST_F(DokumBelgesiPencereTest, TekerPenceresiHerGenisliktekiSatirlarButun) {
  zerkaYol(*d().baglam, std::string(ZERKA_DOKUM_BELGELERI "/wheel-side-inlet.zerkacad"));
  gorevleriBekle(*p);
  kareler(*p, 3);
  ASSERT_EQ(sistem().simulasyonlar().size(), 1u);
  const VarlikId sim = sistem().simulasyonlar()[0];
  ImGuiWindow* w = pencereAc(sim);
  ASSERT_NE(w, nullptr);
  const float varsayilan = w->Size.x;
  const dokum::DokumSimulasyonu& s = *sistem().simulasyon(sim);
  if (!s.sphSonuc.sphSonucu || !s.katilasma.gecerli) {
    const double cpu = doldur(w, sim, "dokum_teker_okuma");
    std::printf("wheel filling: %.1f s CPU\n", cpu);
  }
  ASSERT_TRUE(s.sphSonuc.sphSonucu);
  ASSERT_TRUE(s.katilasma.gecerli);
  const std::regex ucluKonum(R"(\(-?[0-9]+, -?[0-9]+, -?[0-9]+\) mm)");
  // As it opens, narrow, and the width at which the region line's place broke after its first
  // coordinate.
  std::vector<float> genislikler = {varsayilan, 320.0f};
  for (size_t i = 0; i < genislikler.size(); ++i) {
    const float genislik = genislikler[i];
    SCOPED_TRACE(genislik);
    ImGui::SetWindowSize(w, ImVec2(genislik, w->Size.y), ImGuiCond_Always);
    kareler(*p, 2);
    const Okunan o = oku(w);
    EXPECT_EQ(o.kesikler, std::vector<std::string>{}) << "lines cut at the window's edge";
    EXPECT_EQ(bolunmusGrup(o.satirlar), "");
    // The region line: its place whole on one drawn line, seen on the screen.
    const std::string bolge = o.bul("1. ");
    ASSERT_NE(bolge.find("mm³ gözenek"), std::string::npos) << "the first porosity region";
    std::string konumlu;
    for (const std::string& satir : o.satirlar)
      if (std::regex_search(satir, ucluKonum)) konumlu = satir;
    EXPECT_FALSE(konumlu.empty()) << "the region's place on one line: " << bolge;
    if (i == 0) {
      const dokum::PoroziteBolgeleri* pb = sistem().poroziteBolgeleri(sim, sistem().poroziteEsigi(sim));
      ASSERT_NE(pb, nullptr);
      const std::string tam = poroziteBolgeSatiri(pb->bolgeler[poroziteBolgeSirasi(*pb)[0]], 1);
      const std::string ilkKoordinat = tam.substr(0, tam.find(", ", tam.find('(')) + 1);
      genislikler.push_back(ImGui::CalcTextSize(ilkKoordinat.c_str()).x +
                            (w->Size.x - w->WorkRect.GetWidth()) + 2.0f);
    }
    int y = 0;
    const std::string ad = i == 0   ? "dokum_teker_bolge_satiri.png"
                           : i == 1 ? "dokum_teker_bolge_satiri_dar.png"
                                    : "dokum_teker_bolge_satiri_kesen.png";
    const Goruntu g = satirResmi(w, konumlu.empty() ? "mm³ gözenek" : konumlu, ad, y);
    ASSERT_GE(y, 0);
    const int x0 = int(w->InnerClipRect.Min.x), x1 = int(w->InnerClipRect.Max.x),
              h = int(ImGui::GetFontSize());
    EXPECT_GT(say(g, x0, y, x1, y + h,
                  [](int r, int gr, int b) {
                    return std::max({r, gr, b}) > 150;
                  }),
              60)
        << "the line with the region's place drawn";
    EXPECT_EQ(say(g, x1 - 6, y, x1, y + h,
                  [](int r, int gr, int b) {
                    return std::max({r, gr, b}) > 110;
                  }),
              0)
        << "text drawn up to the window's edge";
  }
  EXPECT_EQ(kimlikRaporu(), "");
}

// A set-up of the person's own, built in the window: a block, a simulation from the menu, the
// particle physics chosen in its list, an inlet placed by a pick on the block's side near its floor.
// Wrong inputs are refused where the person looks: an inlet picked on another body, a pouring time
// of 0 typed into its field. Then the filling runs from the button and the window reads as it should.
// A first start on a machine with no measured cost of the particle step: the window shows the
// estimate's steps at once and says the machine is being measured; a short run measures it once
// off the window's thread, and then the same line gives the seconds. The seconds came from a
// figure measured on another machine, off by this machine's ratio until a filling had run.
TEST_F(DokumBelgesiPencereTest, IlkBaslangictaTahminAdimlarlaBaslarSaniyeOlculunceGelir) {
  ayarYaz("dokum.sph_kalibrasyon_maliyeti", "");
  dokum::sphAdimMaliyetiBelleginiSil();
  ASSERT_FALSE(dokum::sphAdimMaliyetiBilinir());
  const uint64_t sayi = dokum::sphAdimMaliyetiOlcumSayisi();
  // Every worker of the task pool held, so the measurement waits in the queue while the window is
  // read (it takes a fraction of a second).
  GorevHavuzu& havuz = belge().cekirdek.gorevHavuzu();
  auto birak = std::make_shared<std::atomic<bool>>(false);
  for (size_t i = 0; i < havuz.isciSayisi(); ++i)
    havuz.gonder(
        "bekle",
        [birak](GorevBaglam&) {
          while (!birak->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        [] {});
  Dugum* blok = belge().sahne.dugum(kutu);
  blok->boyut[0] = blok->boyut[1] = blok->boyut[2] = 20.0f;
  belge().sahne.geometriGuncelle(*blok);
  ASSERT_TRUE(menuCalistir(belge(), "Döküm", "Döküm Sim Oluştur"));
  const VarlikId sim = sistem().simulasyonlar().back();
  dokum::DokumSimulasyonu& s = *sistem().simulasyon(sim);
  s.cozunurluk = 10;
  s.sphDolum = true;
  const SinirKutusu& k = blok->kutu;
  dokum::DokumGiris g;
  g.konum = {0.5f * (k.min.x + k.maks.x), 0.5f * (k.min.y + k.maks.y), k.maks.z};
  g.yon = {0.0f, 0.0f, -1.0f};
  g.kutle = 0.02;
  g.sure = 0.5;
  g.cap = 8.0;
  s.kurulum.girisler = {g};
  ImGuiWindow* w = pencereAc(sim);
  ASSERT_NE(w, nullptr);
  const std::string once = oku(w).bul("⏱ Tahmini süre");
  const std::vector<double> adimOnce = sayilar(once, R"(· ([0-9]+) adım)");
  ASSERT_EQ(adimOnce.size(), 1u) << once;
  EXPECT_NE(once.find("⏱ Tahmini süre: makine hızı ölçülüyor ("), std::string::npos) << once;
  EXPECT_EQ(once.find("≈"), std::string::npos) << once;
  int y = 0;
  const Goruntu resimOnce = satirResmi(w, "⏱ Tahmini süre", "dokum_tahmin_olculuyor.png", y);
  ASSERT_GE(y, 0);
  const int x0 = int(w->InnerClipRect.Min.x), x1 = int(w->InnerClipRect.Max.x), h = int(ImGui::GetFontSize());
  const auto yazi = [](int r, int gr, int bl) { return std::max({r, gr, bl}) > 110; };
  EXPECT_GT(say(resimOnce, x0, y, x1, y + h, yazi), 40) << "the steps are shown at once";

  birak->store(true);
  gorevleriBekle(*p);
  kareler(*p, 3);
  EXPECT_EQ(dokum::sphAdimMaliyetiOlcumSayisi() - sayi, 1u);
  ASSERT_TRUE(dokum::sphAdimMaliyetiBilinir());
  const std::string sonra = oku(w).bul("⏱ Tahmini süre");
  EXPECT_TRUE(std::regex_search(sonra, std::regex(R"(^⏱ Tahmini süre ≈ [0-9.]+ (s|dk|sa) \()"))) << sonra;
  EXPECT_EQ(sayilar(sonra, R"(· ([0-9]+) adım)"), adimOnce) << sonra;
  const Goruntu resimSonra = satirResmi(w, "⏱ Tahmini süre", "dokum_tahmin_saniye.png", y);
  ASSERT_GE(y, 0);
  int farkli = 0;
  for (int yy = y; yy < y + h; ++yy)
    for (int x = x0; x < x1; ++x) farkli += resimOnce.at(x, yy) != resimSonra.at(x, yy);
  EXPECT_GT(farkli, 40) << "the line changed as the seconds came";
  // Measured once: a later frame or a new window measures nothing again.
  kareler(*p, 5);
  EXPECT_EQ(dokum::sphAdimMaliyetiOlcumSayisi() - sayi, 1u);
  EXPECT_EQ(kimlikRaporu(), "");
}

TEST_F(DokumBelgesiPencereTest, YanGirisliYeniKurulumPenceredeDolar) {
  Belge& b = belge();
  Dugum* blok = kutuBoyutla(60.0f, 30.0f, 20.0f);
  ASSERT_NE(blok, nullptr);
  // A second block away from the first: a pick on it is off the casting.
  b.cekirdek.islemUygula(std::make_unique<EkleIslem>(&b.sahne, dugum_tip::Kutu));
  Dugum& baska = b.sahne.dugumler().back();
  baska.boyut[0] = baska.boyut[1] = baska.boyut[2] = 12.0f;
  baska.donusum.konum = {0.0, -45.0, 0.0};
  baska.kirli = true;
  b.sahne.secimTemizle();
  kareler(*p, 3);
  ASSERT_TRUE(d().baglam->tumunuSigdir);
  d().baglam->tumunuSigdir();
  kareler(*p, 30);  // the fit settles
  b.sahne.sec({kutu, 0}, false);
  ASSERT_TRUE(menuCalistir(b, "Döküm", "Döküm Sim Oluştur"));
  b.sahne.secimTemizle();
  const VarlikId sim = sistem().simulasyonlar().back();
  dokum::DokumSimulasyonu& s = *sistem().simulasyon(sim);
  ASSERT_EQ(s.hedefGovde, kutu);
  s.cozunurluk = 16;  // a coarse lattice keeps the run short
  ImGuiWindow* w = pencereAc(sim);
  ASSERT_NE(w, nullptr);

  // The particle physics, chosen in its list.
  ASSERT_TRUE(parcacikDolumuSec(w));
  ASSERT_TRUE(s.sphDolum);

  // An inlet, placed by a pick on the block's +X side a fifth of its height over its floor.
  ASSERT_TRUE(kaydirarakTikla(w, "🏭 Döküm Kurulumu", 200));
  ASSERT_TRUE(kaydirarakTikla(w, "➕##giris", 100));
  ASSERT_EQ(s.kurulum.girisler.size(), 1u);
  const int sifir = 0;
  const ImGuiID satir = ImHashData(&sifir, sizeof sifir, w->ID);
  const ImGuiID hedef = ImHashStr("🎯", 0, ImHashStr("kur_giris_0", 0, satir));
  blok = b.sahne.dugum(kutu);  // the list of nodes grew since
  const Vec3<float> a = blok->kutu.min, z = blok->kutu.maks;
  ASSERT_NEAR(z.x - a.x, 60.0f, 0.01f);
  // In the block's own frame, where the set-up keeps it.
  const Vec3<float> yan{z.x, 0.5f * (a.y + z.y), a.z + 0.2f * (z.z - a.z)};
  const Vec3<float> yanDunyada = blok->donusum.noktaDonustur(yan);

  // First on the other block: refused, said in the window and as a toast; the set-up as it was.
  const dokum::DokumGiris ilk = s.kurulum.girisler[0];
  ASSERT_TRUE(kaydirarakTikla(w, hedef, 100));
  const ImVec2 oteki = ekran({6.0f, -45.0f, 6.0f});  // its +X side
  tikla(oteki);
  EXPECT_EQ(s.kurulum.girisler[0].konum, ilk.konum) << "an inlet off the casting is refused";
  const std::string& red = sistem().pencereDurumu(sim).yerlesimHatasi;
  EXPECT_TRUE(red.starts_with("Reddedildi: ")) << red;
  bool toast = false;
  for (const ui::Bildirim& n : ui::bildirimler()) toast |= n.metin == red;
  EXPECT_TRUE(toast);
  const Okunan redOkunan = oku(w);
  EXPECT_FALSE(redOkunan.bul("⚠ Reddedildi: ").empty()) << "the refusal in the window";
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "dokum_yeni_kurulum_red.png");
  if (b.refSecim.aktif()) b.refSecim.bitir();

  // Then on the block's side.
  ASSERT_TRUE(kaydirarakTikla(w, hedef, 100));
  tikla(ekran(yanDunyada));
  const dokum::DokumGiris& g = s.kurulum.girisler[0];
  EXPECT_NEAR(g.konum.x, yan.x, 0.5f);
  EXPECT_NEAR(g.konum.z, yan.z, 0.5f);
  EXPECT_NEAR(g.yon.x, -1.0f, 1e-3f) << "pointing into the block, level";
  EXPECT_NEAR(g.yon.z, 0.0f, 1e-3f);
  EXPECT_TRUE(sistem().pencereDurumu(sim).yerlesimHatasi.empty());
  if (b.refSecim.aktif()) b.refSecim.bitir();

  // A pouring time of 0 typed into its field: refused at the field, and no run starts.
  const double sure = g.sure;
  ASSERT_GT(sure, 0.0);
  const ImGuiStyle& st = ImGui::GetStyle();
  const float xSure = st.WindowPadding.x + 18.0f + 80.0f + st.ItemInnerSpacing.x +
                      ImGui::CalcTextSize("kg").x + st.ItemSpacing.x + 35.0f;
  const ImVec2 alan = kaydirarakBul(w, ImHashStr("süre##s", 0, satir), xSure);
  ASSERT_GE(alan.x, 0.0f);
  tikla(alan);
  tikla(alan);
  yaz(p->pencere, U"0");
  tus(tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 3);
  const Okunan sifirSure = oku(w);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "dokum_yeni_kurulum_sifir_sure.png");
  EXPECT_EQ(s.kurulum.girisler[0].sure, sure) << "a pouring time of 0 is not taken";
  EXPECT_FALSE(sifirSure.bul("⚠ Giriş 1 döküm süresi 0.0 s reddedildi: pozitif olmalı").empty())
      << "the refusal at the field";
  // One a document holds: the run is refused before it starts, with the reason, in the window and
  // the status bar (it failed as "geçersiz mesh/kafes").
  s.kurulum.girisler[0].sure = 0.0;
  ASSERT_TRUE(kaydirarakTikla(w, "🌊 Kalıbı Doldur", 200));
  EXPECT_FALSE(sistem().calisiyorMu(sim));
  kareler(*p, 3);
  const std::string sebep =
      "Döküm Sim 1: Kalıp doldurma başlatılamadı — Giriş 1 döküm süresi (0.0 s) pozitif olmalı";
  EXPECT_EQ(sistem().sonHata(sim), sebep);
  EXPECT_EQ(d().durumMesaji, sebep);
  const Okunan sifirBelgede = oku(w);
  EXPECT_FALSE(sifirBelgede.bul("⚠ Döküm Sim 1: Kalıp doldurma başlatılamadı").empty()) << "in the window";
  s.kurulum.girisler[0].sure = sure;

  // The filling from the button, and what the window says of it.
  const double cpu = doldur(w, sim, "dokum_yeni_kurulum");
  ASSERT_TRUE(s.sphSonuc.sphSonucu);
  const Okunan sonra = oku(w);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "dokum_yeni_kurulum_sonuc.png");
  sonucuDenetle(sonra, s);
  // The 20 mm inlet picked 4 mm over the floor has its disc cut by it: the window says, in the
  // warnings' colour, that the inlet pours longer at its own speed (the share of the disc left).
  const std::string kesik = sonra.bul("⚠ Giriş 1: duvarlar diskinin %");
  EXPECT_FALSE(kesik.empty()) << "the cut disc told in the window";
  if (!kesik.empty()) {
    int y = -1;
    const Goruntu kesikResmi = satirResmi(w, "duvarlar diskinin", "dokum_yeni_kurulum_kesik_disk.png", y);
    ASSERT_GE(y, 0);
    const int x0 = int(w->InnerClipRect.Min.x), x1 = int(w->InnerClipRect.Max.x),
              h = int(ImGui::GetFontSize());
    const auto sari = [](int r, int gr, int bl) { return r > 200 && gr > 170 && bl < 100; };
    EXPECT_GT(say(kesikResmi, x0, y, x1, y + h, sari), 40) << "the warning in its colour";
  }
  std::printf("side inlet block: %.1f s CPU, %llu steps, %.3f of %.3f kg, end %d at %.2f s; %s\n", cpu,
              static_cast<unsigned long long>(s.sphSonuc.adimSayisi), s.sphSonuc.kutle,
              s.sphSonuc.dokulenKutle, int(s.sphSonuc.bitis), s.sphSonuc.bitisAni,
              sonra.bul("⏱ Tahmini süre").c_str());
  EXPECT_EQ(kimlikRaporu(), "");
}

// A filling whose metal stands over its inlets' head breaks its guard: the block of 60 × 30 × 20
// fed on its side 4 mm over its floor, the level the guard reads lowered to 10 mm under its floor
// (a test's setting: the inlet's stream stands over it at once). The run started from the button
// stops with the step, the place, the height and the level, and leaves no result: the window says
// so in its colour under the solidification's button, the status bar and a toast say the same, and
// no end line, figure or verdict of a filling is shown.
TEST_F(DokumBelgesiPencereTest, BasmaSeviyesiniAsanDolumPenceredeSoylenir) {
  Belge& b = belge();
  Dugum* blok = kutuBoyutla(60.0f, 30.0f, 20.0f);
  ASSERT_NE(blok, nullptr);
  kareler(*p, 3);
  b.sahne.sec({kutu, 0}, false);
  ASSERT_TRUE(menuCalistir(b, "Döküm", "Döküm Sim Oluştur"));
  b.sahne.secimTemizle();
  const VarlikId sim = sistem().simulasyonlar().back();
  dokum::DokumSimulasyonu& s = *sistem().simulasyon(sim);
  s.cozunurluk = 16;
  ImGuiWindow* w = pencereAc(sim);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(parcacikDolumuSec(w));
  ASSERT_TRUE(kaydirarakTikla(w, "🏭 Döküm Kurulumu", 200));
  ASSERT_TRUE(kaydirarakTikla(w, "➕##giris", 100));
  ASSERT_EQ(s.kurulum.girisler.size(), 1u);
  // On the block's +X side a fifth of its height over its floor, pointing into it, level (the pick
  // that puts it there is tested above).
  blok = b.sahne.dugum(kutu);
  const Vec3<float> a = blok->kutu.min, z = blok->kutu.maks;
  dokum::DokumGiris& g = s.kurulum.girisler[0];
  g.konum = {z.x, 0.5f * (a.y + z.y), a.z + 0.2f * (z.z - a.z)};
  g.yon = {-1.0f, 0.0f, 0.0f};
  g.cap = 8.0;
  s.dolumBayat = true;
  struct Seviye {
    ~Seviye() { dokum::sphBasmaDenetimSeviyesi() = std::numeric_limits<double>::infinity(); }
  } geriAl;
  dokum::sphBasmaDenetimSeviyesi() = (a.z - 10.0) * 0.001;

  // From the button; it stops at its first step, after the solidification run.
  ASSERT_TRUE(kaydirarakTikla(w, "🌊 Kalıbı Doldur", 200));
  EXPECT_TRUE(sistem().calisiyorMu(sim));
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(400);
  while (sistem().mesgulMu() && std::chrono::steady_clock::now() < son) kareler(*p, 1);
  ASSERT_FALSE(sistem().mesgulMu());
  kareler(*p, 3);
  EXPECT_FALSE(s.sphSonuc.sphSonucu) << "no result";
  EXPECT_FALSE(s.dolum.gecerli);
  const std::string& hata = sistem().sonHata(sim);
  EXPECT_TRUE(std::regex_match(
      hata, std::regex("Döküm Sim 1: Kalıp doldurma başarısız — Dolum kararsız: adım [0-9]+, "
                       "t = [0-9.]+ s, \\(-?[0-9.]+, -?[0-9.]+, -?[0-9.]+\\) mm: seviyenin [0-9.]+ mm "
                       "üstünde [0-9]+ / [0-9]+ partikül \\(en çok [0-9]+\\); en yüksek partikül "
                       "yüksekliği -?[0-9.]+ mm, girişlerin basma seviyesi -?[0-9.]+ mm; .*")))
      << hata;
  EXPECT_EQ(d().durumMesaji, hata) << "in the status bar";
  bool toast = false;
  for (const ui::Bildirim& n : ui::bildirimler()) toast |= n.metin == hata;
  EXPECT_TRUE(toast);
  // In the window, wrapped over its lines.
  const Okunan o = oku(w);
  const std::string beklenen = "⚠ " + hata;
  std::string pencerede;
  for (size_t i = 0; i < o.satirlar.size(); ++i)
    if (o.satirlar[i].starts_with("⚠ Döküm Sim 1: Kalıp doldurma başarısız")) {
      for (size_t j = i; j < o.satirlar.size() && pencerede.size() < beklenen.size(); ++j)
        pencerede += (j == i ? "" : " ") + o.satirlar[j];
      break;
    }
  EXPECT_EQ(pencerede, beklenen);
  EXPECT_TRUE(o.bul("Durdu: ").empty() && o.bul("Doluluk: ").empty()) << "no end line or fill of a filling";
  EXPECT_TRUE(o.bul("Enerji: giren").empty() && o.bul("Eksik dolum").empty()) << "no figure or verdict";
  int y = -1;
  const Goruntu resim =
      satirResmi(w, "⚠ Döküm Sim 1: Kalıp doldurma başarısız", "dokum_basma_kararsiz.png", y);
  ASSERT_GE(y, 0);
  const int x0 = int(w->InnerClipRect.Min.x), x1 = int(w->InnerClipRect.Max.x), h = int(ImGui::GetFontSize());
  EXPECT_GT(say(resim, x0, y, x1, y + h,
                [](int r, int gr, int bl) { return r > 200 && gr > 70 && gr < 150 && bl < 140; }),
            40)
      << "the message in the failure's colour";
  EXPECT_EQ(kimlikRaporu(), "");
}

// Two set-ups of the person's own made in the window: a T-bracket (a flange 80 × 40 × 6 with a web
// 6 × 40 × 50 on it, joined) with an inlet picked on the web's side at mid-height, and a flange ring
// Ø100 × 10 with a hub Ø50 × 30 and a bore Ø30 fed from below (its bottom face is out of sight: the
// inlet goes where the pick puts it). Both filled from the button, at 36 cells. The T-bracket's
// head cannot lift the metal up its web: the window says what it delivered, which cells its inlet
// cannot reach and no misrun, and the hot spot it marks where metal froze, unfed, as the fast
// filling says (it stood in the empty top of the web, with no pores: no warning).
TEST_F(DokumBelgesiPencereTest, YeniKurulumlarPenceredeOkunur) {
  Belge& b = belge();
  b.sahne.sil(kutu);
  auto parca = [&](DugumTip tip, float a, float c, float h, Vec3<double> merkez) {
    Dugum* n = b.sahne.primitifEkle(tip);
    n->boyut[0] = a;
    n->boyut[1] = c;
    n->boyut[2] = h;
    n->donusum.konum = merkez;
    b.sahne.geometriGuncelle(*n);
    return n->varlik;
  };
  auto boolean = [&](VarlikId x, VarlikId y, DugumTip tur) {
    b.sahne.secimTemizle();
    b.sahne.sec({x, 0}, false);
    b.sahne.sec({y, 0}, true);
    return b.sahne.booleanUygula(tur);
  };
  const struct {
    const char* ad;
    bool yandan;
  } kurulumlar[] = {{"dokum_yeni_t_dirsek", true}, {"dokum_yeni_flans_alttan", false}};
  for (const auto& k : kurulumlar) {
    SCOPED_TRACE(k.ad);
    for (const VarlikId sim : std::vector<VarlikId>(sistem().simulasyonlar())) sistem().simulasyonSil(sim);
    std::vector<VarlikId> govdeler;
    for (const Dugum& n : b.sahne.dugumler())
      if (n.govde) govdeler.push_back(n.varlik);
    for (const VarlikId id : govdeler)
      if (b.sahne.dugum(id)) b.sahne.sil(id);
    const VarlikId govde =
        k.yandan ? boolean(parca(dugum_tip::Kutu, 80, 40, 6, {0, 0, 3}),
                           parca(dugum_tip::Kutu, 6, 40, 50, {0, 0, 31}), dugum_tip::Birlesim)
                 : boolean(boolean(parca(dugum_tip::Silindir, 50, 0, 10, {0, 0, 5}),
                                   parca(dugum_tip::Silindir, 25, 0, 30, {0, 0, 25}), dugum_tip::Birlesim),
                           parca(dugum_tip::Silindir, 15, 0, 50, {0, 0, 20}), dugum_tip::Cikarma);
    ASSERT_NE(govde, VARLIK_YOK);
    kareler(*p, 3);
    d().baglam->tumunuSigdir();
    kareler(*p, 30);
    b.sahne.secimTemizle();
    b.sahne.sec({govde, 0}, false);
    ASSERT_TRUE(menuCalistir(b, "Döküm", "Döküm Sim Oluştur"));
    b.sahne.secimTemizle();
    const VarlikId sim = sistem().simulasyonlar().back();
    dokum::DokumSimulasyonu& s = *sistem().simulasyon(sim);
    ASSERT_EQ(s.hedefGovde, govde);
    s.cozunurluk = 36;
    ImGuiWindow* w = pencereAc(sim);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(parcacikDolumuSec(w));
    ASSERT_TRUE(s.sphDolum);
    ASSERT_TRUE(kaydirarakTikla(w, "🏭 Döküm Kurulumu", 200));
    ASSERT_TRUE(kaydirarakTikla(w, "➕##giris", 100));
    ASSERT_EQ(s.kurulum.girisler.size(), 1u);
    s.kurulum.girisler[0].cap = 12.0;  // typed into its field
    if (k.yandan) {
      // Picked on the web's +X side at mid-height, in the 3D view.
      const int sifir = 0;
      const ImGuiID hedef =
          ImHashStr("🎯", 0, ImHashStr("kur_giris_0", 0, ImHashData(&sifir, sizeof sifir, w->ID)));
      ASSERT_TRUE(kaydirarakTikla(w, hedef, 100));
      tikla(ekran({3.0f, 0.0f, 31.0f}));
      if (b.refSecim.aktif()) b.refSecim.bitir();
    } else {
      kurulumSecimiIsle(
          sistem(), b.sahne, sim, {37.0, 0.0, 0.0}, {0.0, 0.0, -1.0}, true,
          [](dokum::DokumSimulasyonu& d, Vec3<float> q, Vec3<float> n, bool) {
            d.kurulum.girisler[0].konum = q;
            d.kurulum.girisler[0].yon = {-n.x, -n.y, -n.z};
            d.dolumBayat = true;
          },
          false);
    }
    const dokum::DokumGiris& g = s.kurulum.girisler[0];
    if (k.yandan) {
      EXPECT_NEAR(g.konum.x, 3.0f, 0.5f);
      EXPECT_NEAR(g.konum.z, 31.0f, 1.0f);
      EXPECT_NEAR(g.yon.x, -1.0f, 1e-3f) << "pointing into the web, level";
    } else {
      EXPECT_NEAR(g.yon.z, 1.0f, 1e-3f) << "pointing up";
    }
    EXPECT_TRUE(sistem().pencereDurumu(sim).yerlesimHatasi.empty())
        << sistem().pencereDurumu(sim).yerlesimHatasi;
    kareler(*p, 3);
    const Okunan once = oku(w);
    const std::string tahmin = once.bul("⏱ Tahmini süre");
    EXPECT_FALSE(tahmin.empty()) << "the estimate before the run";

    const double cpu = doldur(w, sim, k.ad);
    ASSERT_TRUE(s.sphSonuc.sphSonucu);
    const Okunan sonra = oku(w);
    ustePlanaAl(*p);
    pngKaydet(ekranGoruntusu(p->pencere), std::string(k.ad) + "_sonuc.png");
    sonucuDenetle(sonra, s);
    const std::vector<double> adim = sayilar(tahmin, R"(· ([0-9]+) adım)");
    ASSERT_EQ(adim.size(), 1u);
    EXPECT_LE(adim[0], 2.0 * double(s.sphSonuc.adimSayisi)) << tahmin;
    EXPECT_GE(adim[0], 0.5 * double(s.sphSonuc.adimSayisi)) << tahmin;
    // The hot spot the window judges and marks holds metal.
    const dokum::SicakNokta* h = sistem().sicakNokta(sim);
    ASSERT_NE(h, nullptr);
    EXPECT_GE(s.dolum.varisZamani[h->hucre], 0.0) << "the hot spot froze where no metal came";
    if (k.yandan) {
      // Short of its head: what it delivered and what its inlet cannot reach, no misrun, and the
      // unfed hot spot.
      EXPECT_FALSE(sonra.bul("teslim edilen").empty());
      EXPECT_FALSE(sonra.bul("Girişin erişemediği").empty());
      EXPECT_TRUE(sonra.bul("Eksik dolum (misrun)").empty());
      EXPECT_FALSE(sonra.bul("Beslenmeyen sıcak nokta").empty()) << "as the fast filling says";
    }
    std::printf("%s: %.1f s CPU, %llu steps, %.4f of %.4f kg, end %d at %.2f s; before: %s\n", k.ad, cpu,
                static_cast<unsigned long long>(s.sphSonuc.adimSayisi), s.sphSonuc.kutle,
                s.sphSonuc.dokulenKutle, int(s.sphSonuc.bitis), s.sphSonuc.bitisAni, tahmin.c_str());
    for (const std::string& satir : sonra.satirlar) std::printf("  | %s\n", satir.c_str());
  }
  EXPECT_EQ(kimlikRaporu(), "");
}

}  // namespace
}  // namespace zerka
