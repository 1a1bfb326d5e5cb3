// A job of three set-ups through the real windows: a bracket with a slot open at one end and two
// deep holes from the top, a step along its +X face from the side and a recess underneath. The
// holes' drill is made with "＋ Yeni Takım Ekle" and keeps its 30 mm cutting length: the operation
// window refuses the path with the figures, in red and in the status bar; a drill that reaches
// gets the deep-hole warning and the offered peck cycle, which the person takes. The program is
// written, read back with the tests' own reader and walked through the tests' own grid set-up by
// set-up, every cut against its tool's cutting length; the simulation runs it on every engine.
#include <imgui_internal.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "../../../cam/test/nc_okuyucu.h"
#include "../../../cam/test/stok_izgarasi.h"
#include "kutu_gorunum_fikstur.h"
#include "zerka/cam/katalog.h"
#include "zerka/cam/op_yolu.h"
#include "zerka/geometri/islemler.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/pencereler/cam/cam_simulasyon.h"
#include "zerka/ui/bildirim.h"

namespace zerka {
namespace {

using namespace pencere_test;
constexpr double kPi = std::numbers::pi;

class CamErisimPencereTest : public KutuGorunumTest {
 protected:
  // The CAM windows, the simulation's stock and the toasts live for the process: the next test's
  // window must not find them over its view.
  void TearDown() override {
    dosyaSecimKancasi() = nullptr;
    camPencereleriniKapat();
    camSimulasyonunuSifirla();
    ui::bildirimleriTemizle();
    KutuGorunumTest::TearDown();
  }

  static ImGuiID kimlik(const char* etiket, ImGuiID kapsam) { return ImHashStr(etiket, 0, kapsam); }
  static ImGuiWindow* pencere(const std::string& ad) { return ImGui::FindWindowByName(ad.c_str()); }
  static std::string cocuk(const std::string& ad, const char* str) {
    ImGuiWindow* w = pencere(ad);
    if (!w) return "";
    char son[16];
    std::snprintf(son, sizeof son, "_%08X", ImHashStr(str, 0, w->ID));
    return std::string(w->Name) + "/" + str + son;
  }
  void yerlestir(const std::string& ad, float x, float y, float en, float boy) {
    ImGui::SetWindowPos(pencere(ad), ImVec2(x, y));
    ImGui::SetWindowSize(pencere(ad), ImVec2(en, boy));
    kareler(*p, 2);
  }
  // Clicks the item, found by moving the mouse over a part of the window (fractions of its size)
  // in steps, a frame a step.
  bool tikla(const std::string& ad, ImGuiID id, ImVec2 a = {0.5f, 0}, ImVec2 b = {0.5f, 1}, float dx = 20,
             float dy = 5) {
    ImGuiWindow* w = pencere(ad);
    if (!w) return false;
    for (float y = w->Pos.y + w->Size.y * a.y + 1; y < w->Pos.y + w->Size.y * b.y; y += dy)
      for (float x = w->Pos.x + w->Size.x * a.x; x <= w->Pos.x + w->Size.x * b.x; x += dx) {
        git(ImVec2(x, y));
        if (ImGui::GetCurrentContext()->HoveredId == id) {
          KutuGorunumTest::tikla(ImVec2(x, y));
          return true;
        }
      }
    ADD_FAILURE() << "no item in " << ad;
    return false;
  }
  bool tabTikla(ImGuiID cubuk, ImGuiID sekme) {
    ImGuiTabBar* t = ImGui::GetCurrentContext()->TabBars.GetByKey(cubuk);
    if (!t) return false;
    for (const ImGuiTabItem& k : t->Tabs)
      if (k.ID == sekme) {
        KutuGorunumTest::tikla(
            ImVec2(t->BarRect.Min.x + k.Offset + k.Width * 0.5f, t->BarRect.GetCenter().y));
        return true;
      }
    return false;
  }
  int renkSay(const Goruntu& g, const std::string& ad, int r, int gg, int b, int tolerans = 14) {
    ImGuiWindow* w = pencere(ad);
    if (!w) return 0;
    return say(g, int(w->Pos.x), int(w->Pos.y), int(w->Pos.x + w->Size.x), int(w->Pos.y + w->Size.y),
               [&](int R, int G, int B) {
                 return std::abs(R - r) <= tolerans && std::abs(G - gg) <= tolerans &&
                        std::abs(B - b) <= tolerans;
               });
  }
  Goruntu resim(const char* dosya) {
    ustePlanaAl(*p);
    Goruntu g = ekranGoruntusu(p->pencere);
    pngKaydet(g, dosya);
    return g;
  }
  // Frames until the document's jobs are done and their results applied.
  void bekle() {
    gorevleriBekle(*p);
    kareler(*p, 3);
  }

  // A set-up: origin and axes (Z the tool's side), work offset, the bracket's box as its stock.
  uint32_t kurulumEkle(Vec3<double> orijin, Vec3<double> z, Vec3<double> x, uint8_t ofset) {
    cam::CamSistemi& c = belge().cam;
    const uint32_t k = c.parcaOpEkle();
    cam::PartOperasyon& p = *c.parcaOpBul(k);
    p.orijin = orijin;
    p.zEkseni = z;
    p.xEkseni = x;
    p.yEkseni = z.capraz(x);
    p.isOfseti = ofset;
    p.stok.tip = 0;
    p.stok.orijin = {0, 0, 0};
    p.stok.boyut = {120, 80, 45};
    return k;
  }
  // An operation of the set-up with its contour and heights in the set-up's frame.
  uint32_t opEkle(uint32_t kurulum, uint8_t tip, int32_t takim, std::vector<Vec2<double>> kontur, double ust,
                  double alt, double kademe) {
    cam::CamSistemi& c = belge().cam;
    c.aktifParcaOp = kurulum;
    const uint32_t k = c.opEkle(tip);
    cam::CamOperasyon& o = *c.opBul(k);
    o.takimId = uint32_t(takim);
    o.geometri.cerceve = c.hesapCercevesi({cam::KayitTuru::Operasyon, k});
    o.geometri.konturlar = {std::move(kontur)};
    o.geometri.ustZ = ust;
    o.geometri.altZ = alt;
    o.strateji.kesimDerinligi = kademe;
    return k;
  }
};

std::string dosyaOku(const std::string& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The bracket: 120 x 80 x 45 from the origin up; a slot 12 wide and 8 deep along X at Y40, open at
// X0, to X50; Ø8 holes 36 deep from the top at (80, 20) and (80, 60); a step 10 wide and 15 deep
// along the +X face's top edge; a recess 40 x 30 x 5 in the bottom centred at (60, 40).
geometri::BrepGovde kosebent() {
  using namespace geometri;
  const auto tasi = [](BrepGovde g, Vec3<double> v) {
    DonusumBilesen t;
    t.konum = v;
    return donustur(g, t);
  };
  BrepGovde g = tasi(kutuOlustur(120, 80, 45), {60, 40, 22.5});
  g = cikar(g, tasi(kutuOlustur(60, 12, 10), {20, 40, 42}));
  for (double y : {20.0, 60.0}) g = cikar(g, tasi(silindirOlustur(4, 36), {80, y, 27}));
  g = cikar(g, tasi(kutuOlustur(12, 90, 16), {116, 40, 38}));
  g = cikar(g, tasi(kutuOlustur(40, 30, 10), {60, 40, 0}));
  return g;
}

TEST_F(CamErisimPencereTest, UcKurulumluIsDerinDeliklerPenceredenVeIkinciOkuyucu) {
  cam::CamSistemi& c = belge().cam;
  Sahne& sahne = belge().sahne;
  sahne.sil(kutu);
  {
    geometri::BrepGovde g = kosebent();
    geometri::UcgenAgi ag = g.ucgenle({0.7f, 0.7f, 0.7f}, -1.0);
    geometri::KenarCizgileri kenarlar = g.kenarlariCikar(-1.0);
    geometri::KoseNoktalari noktalar = g.noktalariCikar();
    geometri::RenkliGovde r;
    r.govde = std::move(g);
    ASSERT_NE(sahne.ithalGovdeEkle(std::move(r), std::move(ag), std::move(kenarlar), std::move(noktalar),
                                   VARLIK_YOK),
              nullptr);
  }
  belge().kamera.durumAyarla(standartGorunumDonusu(6), {60, 40, 20}, 260.0f, 45.0f, false);
  // Top (G54), the +X side (G55: its Z along world X), underneath (G56: its Z down).
  const uint32_t ust = kurulumEkle({0, 0, 45}, {0, 0, 1}, {1, 0, 0}, 0);
  const uint32_t yan = kurulumEkle({120, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1);
  const uint32_t alt = kurulumEkle({0, 80, 0}, {0, 0, -1}, {1, 0, 0}, 2);
  // The slot with the library's Ø10 end mill, 3 mm a level, its contour past the open end; the
  // step faced in one pass 10 deep by a Ø16 end mill; the recess 2.5 mm a level.
  const int32_t yuzeyci = c.yeniTakimEkle(0);
  c.takimBul(yuzeyci)->cap = 16;
  c.takimBul(yuzeyci)->kesiciBoyu = 48;
  const uint32_t kanal = opEkle(ust, 1, 1, {{-15, 34}, {50, 34}, {50, 46}, {-15, 46}}, 45, 37, 3);
  const uint32_t basamak = opEkle(yan, 0, yuzeyci, {{-20, 30}, {100, 30}, {100, 53}, {-20, 53}}, 0, -10, 10);
  const uint32_t cukur = opEkle(alt, 1, 1, {{40, 25}, {80, 25}, {80, 55}, {40, 55}}, 0, -5, 2.5);
  for (uint32_t k : {kanal, basamak, cukur}) ASSERT_TRUE(c.opHesapla(k));
  bekle();
  for (uint32_t k : {kanal, basamak, cukur}) ASSERT_TRUE(c.opBul(k)->yolGecerli) << c.opBul(k)->mesaj;

  // The holes: a drilling operation from the menu, in the top set-up, its two points as a pick
  // reads them.
  c.aktifParcaOp = ust;
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "Delme (Drilling)"));
  kareler(*p, 3);
  const uint32_t delme = c.aktifOp;
  ASSERT_EQ(c.opBul(delme)->tip, 7);
  ASSERT_EQ(c.kayitParcaOpu({cam::KayitTuru::Operasyon, delme})->kimlik, ust);
  c.opBul(delme)->geometri.noktalar = {{{80, 20, 45}, true, false, 8, 36, false},
                                       {{80, 60, 45}, true, false, 8, 36, false}};
  const std::string opAd = "###catop_" + std::to_string(delme);
  ASSERT_NE(pencere(opAd), nullptr);
  yerlestir(opAd, 1180, 40, 380, 880);
  const std::string sekmeler = cocuk(opAd, "##sekmeler");
  const ImGuiID cubuk = kimlik("catopSekmeler", pencere(sekmeler)->ID);
  const ImGuiID takimSekmesi = kimlik("Takım", cubuk);
  ASSERT_TRUE(tabTikla(cubuk, takimSekmesi));
  kareler(*p, 2);
  // "＋ Yeni Takım Ekle": a drill of the operation's kind, its window opened; the person turns it to
  // Ø8 there and leaves its cutting length of 30.
  ASSERT_TRUE(tikla(sekmeler, kimlik("＋ Yeni Takım Ekle", takimSekmesi)));
  const int32_t matkap = int32_t(c.opBul(delme)->takimId);
  cam::Takim* t = c.takimBul(matkap);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->tip, 4);
  {
    const cam::Takim onceki = *t;
    t->cap = 8;
    cam::takimAdiniGuncelle(*t, onceki);
  }
  EXPECT_EQ(t->ad, "Matkap Ø8");
  EXPECT_EQ(t->kesiciBoyu, 30);
  // Its window set aside, beside the operation's.
  kareler(*p, 2);
  const std::string takimAd = "###tk_" + std::to_string(matkap);
  ASSERT_NE(pencere(takimAd), nullptr);
  yerlestir(takimAd, 20, 500, 340, 300);

  // "⚙ Hesapla": refused, the figures in the window, the status bar and a toast.
  const ImGuiID hesapla = kimlik("⚙ Hesapla", pencere(opAd)->ID);
  ASSERT_TRUE(tikla(opAd, hesapla, {0.3f, 0.75f}, {0.3f, 1}));
  bekle();
  const cam::CamOperasyon* o = c.opBul(delme);
  ASSERT_FALSE(o->yolGecerli);
  char beklenen[400];
  std::snprintf(
      beklenen, sizeof beklenen,
      "Takım erişemez: T%d \"Matkap Ø8\" kesici boyu 30.000 mm, kesim 36.000 mm derin (X80.000 Y20.000 "
      "Z-36.000; 2 kesim) — daha uzun kesicili takım seçin ya da derinliği azaltın",
      matkap);
  EXPECT_EQ(o->mesaj, beklenen);
  EXPECT_EQ(d().durumMesaji, o->ad + ": " + beklenen);
  bool toast = false;
  for (const ui::Bildirim& b : ui::bildirimler()) toast |= b.metin == d().durumMesaji && b.tur == 3;
  EXPECT_TRUE(toast);
  Goruntu g = resim("cam_erisim_reddi.png");
  EXPECT_GT(renkSay(g, opAd, 255, 107, 97), 60) << "the refusal in red";
  ui::bildirimleriTemizle();

  // With a 50 mm drill the path stands: 4.5 × D in one stroke is said, and the peck cycle offered.
  t->kesiciBoyu = 50;
  ASSERT_TRUE(tikla(opAd, hesapla, {0.3f, 0.75f}, {0.3f, 1}));
  bekle();
  ASSERT_TRUE(o->yolGecerli) << o->mesaj;
  EXPECT_EQ(
      o->mesaj,
      "Derin delik: 2 delik tek darbede 3×D'den (24.000 mm) derin — ilk 36.000 mm (4.5 × D) (X80.000 Y20.000 "
      "Z-36.000) — Kademeli (G83) döngüsü önerilir");
  EXPECT_EQ(d().durumMesaji, o->ad + ": " + o->mesaj);
  ASSERT_TRUE(o->kademeliOnerisi);
  kareler(*p, 2);
  const ImGuiID oneri = kimlik("⇊ Kademeli (G83) ile yeniden hesapla", pencere(opAd)->ID);
  g = resim("cam_derin_delik_onerisi.png");
  EXPECT_GT(renkSay(g, opAd, 255, 107, 97), 60) << "the warning in red";
  ui::bildirimleriTemizle();
  ASSERT_TRUE(tikla(opAd, oneri, {0.5f, 0.75f}, {0.5f, 1}));
  bekle();
  EXPECT_EQ(o->strateji.dongu, 1);
  EXPECT_EQ(cam::delikDongusuBul(*o), 2);
  ASSERT_TRUE(o->yolGecerli) << o->mesaj;
  EXPECT_EQ(o->mesaj, "");
  EXPECT_FALSE(o->kademeliOnerisi);

  // The program written from the program window.
  if (!c.programPaneliAcik) {
    ASSERT_TRUE(menuCalistir(belge(), "CAM", "Üretim Programı"));
  }
  kareler(*p, 2);
  const std::string program = "⚙ Üretim Programı";
  ASSERT_NE(pencere(program), nullptr);
  yerlestir(program, 860, 40, 300, 460);
  const std::string yol = uygulamaDizini() + "test_cikti/cam_uc_kurulum_derin_delik.nc";
  std::filesystem::create_directories(uygulamaDizini() + "test_cikti");
  std::filesystem::remove(yol);
  dosyaSecimKancasi() = [&](const DosyaSecimIstegi&) { return yol; };
  ASSERT_TRUE(tikla(program, kimlik("⭳ G-Kod", pencere(program)->ID), {0.55f, 0.02f}, {1, 0.14f}, 10, 3));
  kareler(*p, 2);
  const std::string nc = dosyaOku(yol);
  ASSERT_FALSE(nc.empty()) << d().durumMesaji;

  // Read back by the tests' own reader: every line taken, a stop before each re-clamp.
  const cam::deneme::NcOkumasi oku = cam::deneme::ncOku(nc);
  ASSERT_TRUE(oku.hatalar.empty()) << oku.hatalar.front();
  ASSERT_EQ(oku.duruslar.size(), 2u);
  for (const cam::deneme::NcDurusu& s : oku.duruslar)
    EXPECT_NE(s.yorum.find("SONRAKI KURULUM"), std::string::npos);
  // The tool of each line: "T.. M06" lines by their numbers.
  std::map<int, int32_t> takimDegisimi;
  {
    std::istringstream s(nc);
    for (std::string l; std::getline(s, l);) {
      const size_t tt = l.find(" T");
      if (l[0] == 'N' && tt != std::string::npos && l.find(" M06") != std::string::npos)
        takimDegisimi[std::atoi(l.c_str() + 1)] = std::atoi(l.c_str() + tt + 2);
    }
  }
  ASSERT_EQ(takimDegisimi.size(), 4u);  // the slot's, the drill, the step's, the slot's again
  // Each set-up's stock in its own frame, a grid of the tests' own, walked by the cuts read back:
  // how high material stands over each cut's tip within its tool's radius and a little beyond,
  // against that tool's cutting length, and how deep a drill goes into material at once.
  std::map<int, cam::deneme::Izgara> stoklar;
  stoklar.emplace(54, cam::deneme::Izgara({0, 0, -45}, {120, 80, 0}));
  stoklar.emplace(55, cam::deneme::Izgara({0, 0, -120}, {80, 45, 0}));
  stoklar.emplace(56, cam::deneme::Izgara({0, 0, -45}, {120, 80, 0}));
  std::map<int32_t, double> enYuksek;
  double enDerinDarbe = 0;
  int kesim = 0;
  for (const cam::deneme::NcHamlesi& h : oku.hamleler) {
    auto tk = takimDegisimi.upper_bound(h.satir);
    if (tk == takimDegisimi.begin()) {
      EXPECT_TRUE(h.hizli) << "N" << h.satir << ": a cut before the first tool";  // to the change position
      continue;
    }
    const cam::Takim& tt = *c.takimBul((--tk)->second);
    cam::deneme::Izgara& s = stoklar.at(h.isOfseti);
    const double r = tt.cap / 2;
    if (h.hizli) {
      EXPECT_LT(s.derinlik(h.b, r, false), 0.3) << "N" << h.satir << ": a rapid into material";
      continue;
    }
    ++kesim;
    double duvar = 0;
    const double e = r + 0.3;
    const int i0 = std::max(0, int((std::min(h.a.x, h.b.x) - e - s.x0) / s.h)),
              i1 = std::min(s.nx - 1, int((std::max(h.a.x, h.b.x) + e - s.x0) / s.h));
    const int j0 = std::max(0, int((std::min(h.a.y, h.b.y) - e - s.y0) / s.h)),
              j1 = std::min(s.ny - 1, int((std::max(h.a.y, h.b.y) + e - s.y0) / s.h));
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        const double cx = s.x0 + (i + 0.5) * s.h, cy = s.y0 + (j + 0.5) * s.h;
        // The nearest point of the move's line in XY.
        const Vec2<double> a{h.a.x, h.a.y}, ab{h.b.x - h.a.x, h.b.y - h.a.y};
        const double u =
            std::clamp(((cx - a.x) * ab.x + (cy - a.y) * ab.y) / std::max(1e-12, ab.uzunlukKare()), 0.0, 1.0);
        if (std::hypot(cx - a.x - ab.x * u, cy - a.y - ab.y * u) > e) continue;
        duvar = std::max(duvar, s.ust[size_t(j * s.nx + i)] - std::min(h.a.z, h.b.z));
      }
    EXPECT_LE(duvar, tt.kesiciBoyu + 0.01) << "N" << h.satir << " T" << tt.numara;
    enYuksek[tt.numara] = std::max(enYuksek[tt.numara], duvar);
    if (tt.numara == matkap && h.b.z < h.a.z)
      enDerinDarbe = std::max(enDerinDarbe, s.derinlik(h.b, r, false));
    s.kes(h.a, h.b, r, false);
  }
  EXPECT_GT(kesim, 100);
  EXPECT_NEAR(enYuksek[matkap], 36, 0.01) << "the holes' wall up the drill";
  EXPECT_NEAR(enYuksek[yuzeyci], 10, 0.01) << "the step's depth";
  EXPECT_LE(enDerinDarbe, o->strateji.peckDerinlik + 0.01) << "pecks";
  EXPECT_GT(enDerinDarbe, o->strateji.peckDerinlik - 0.01);

  // The simulation of the whole program on every engine: nothing touched, each engine's own
  // figure near the hand's (the drill as the engines cut it, flat at its tip): the slot (50 x 12
  // with the tool's round corners at its closed end, 8 deep), two Ø8 x 36, the step 10 x 15 x 80
  // and the recess (40 x 30 with round corners, 5 deep).
  const double elle = (50 * 12 - 2 * (1 - kPi / 4) * 25) * 8 + 2 * kPi * 16 * 36 + 10 * 15 * 80 +
                      (40 * 30 - (4 - kPi) * 25) * 5;
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "🎬 Simülasyon"));
  kareler(*p, 2);
  const std::string sim = "###cam_sim";
  ASSERT_NE(pencere(sim), nullptr);
  yerlestir(sim, 380, 40, 440, 900);
  cam_pencere::KutukSimDurumu& k = cam_pencere::kutukDurumu();
  double hacim[3];
  for (int kip : {0, 1, 2}) {
    k.motorKipi = kip;
    k.cozunurluk = 0.5f;
    k.kareBasina = 512;
    cam_pencere::kutukKur(c, sahne, p->vb);
    ASSERT_TRUE(k.hazir) << k.mesaj;
    const int n = int(cam_pencere::simOynatma().program.noktalar.size());
    for (int i = 0; i < 2000 && k.islenen < n - 1; ++i) cam_pencere::kutukOy(c, n - 1);
    EXPECT_EQ(k.carpismaSayisi, 0) << kip;
    EXPECT_EQ(k.temasSayisi, 0) << kip;
    EXPECT_EQ(k.erisimSayisi, 0) << kip;
    EXPECT_EQ(k.derinDelikSayisi, 0) << kip;
    hacim[kip] = k.kaldirilanHacim;
    EXPECT_NEAR(hacim[kip], elle, 0.01 * elle) << kip;
  }
  // The tri-dexel's figure is no longer the z-buffer's Z columns. (The z-buffer and the voxels may
  // agree to the last digit here: both count the same lattice of cell centres, and every floor of
  // this job lies on a cell boundary.)
  EXPECT_GT(std::abs(hacim[0] - hacim[1]), 0.05);
  // The drill's cutting length taken back to 30: the simulation finds its shank in the holes' walls.
  k.motorKipi = 0;
  t->kesiciBoyu = 30;
  cam_pencere::kutukKur(c, sahne, p->vb);
  const int n = int(cam_pencere::simOynatma().program.noktalar.size());
  for (int i = 0; i < 2000 && k.islenen < n - 1; ++i) cam_pencere::kutukOy(c, n - 1);
  EXPECT_EQ(k.erisimSayisi, 4) << "the last two pecks of each hole";
  EXPECT_NEAR(k.ilkErisim, 35, 1e-9);
  ImGuiWindow* w = pencere(sim);
  const ImGuiID baslik = ImHashStr("Kütük Simülasyonu (Talaş Kaldırma)", 0, w->ID);
  if (!w->StateStorage.GetInt(baslik, 0)) {
    for (float y = w->Pos.y + 20; y < w->Pos.y + w->Size.y; y += 4) {
      git(ImVec2(w->Pos.x + 80, y));
      if (ImGui::GetCurrentContext()->HoveredId == baslik) {
        KutuGorunumTest::tikla(ImVec2(w->Pos.x + 80, y));
        break;
      }
    }
  }
  kareler(*p, 2);
  ImGui::SetScrollY(pencere(sim), pencere(sim)->ScrollMax.y);
  kareler(*p, 2);
  g = resim("cam_erisim_simulasyon.png");
  EXPECT_GT(renkSay(g, sim, 255, 107, 97), 60) << "the shank's collision in red";
  // And the writer stops the program, saying why where the person looks.
  std::filesystem::remove(yol);
  ASSERT_TRUE(tikla(program, kimlik("⭳ G-Kod", pencere(program)->ID), {0.55f, 0.02f}, {1, 0.14f}, 10, 3));
  kareler(*p, 2);
  EXPECT_FALSE(std::filesystem::exists(yol));
  EXPECT_NE(d().durumMesaji.find("4 kesim takımın kesici boyundan derin — ilk: \"" + o->ad + "\" N"),
            std::string::npos)
      << d().durumMesaji;
  ui::bildirimleriTemizle();
}

}  // namespace
}  // namespace zerka
