// A CAM job through the real windows under Xvfb: a pocket picked on a face in the 3D view, its
// tool chosen and its depth typed in the operation window, computed, and its G-code written from
// the program window; the written file is read back and checked move by move. Screenshots of the
// program window, the operation window with each tab, the strategy diagram and the macro preview.
#include <imgui_internal.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "../../../cam/test/nc_okuyucu.h"
#include "../../../pencereler/dokum/test/cizilen_yazi.h"
#include "kutu_gorunum_fikstur.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/pencereler/cam/cam_simulasyon.h"
#include "zerka/pencereler/cam/eksen_pencereleri.h"
#include "zerka/platform/tus_kodu.h"
#include "zerka/ui/bildirim.h"

namespace zerka {
namespace {

using namespace pencere_test;

class CamPencereTest : public KutuGorunumTest {
 protected:
  void SetUp() override {
    KutuGorunumTest::SetUp();
    // A 20 mm box whose top face is the plane z = 0 (the stock's top at Z0), seen whole.
    Dugum* d = belge().sahne.dugum(kutu);
    for (float& b : d->boyut) b *= 10.0f;
    belge().sahne.geometriGuncelle(*d);
    d = belge().sahne.dugum(kutu);
    d->donusum.konum.z = -double(d->kutu.maks.z);
    belge().kamera.durumAyarla(standartGorunumDonusu(6), {0, 0, -10}, 75.0f, 45.0f, false);
    kareler(*p, 3);
  }
  void TearDown() override {
    dosyaSecimKancasi() = nullptr;
    KutuGorunumTest::TearDown();
  }

  static ImGuiID kimlik(const char* etiket, ImGuiID kapsam) { return ImHashStr(etiket, 0, kapsam); }
  static ImGuiID kimlik(int n, ImGuiID kapsam) { return ImHashData(&n, sizeof n, kapsam); }
  static ImGuiWindow* pencere(const std::string& ad) { return ImGui::FindWindowByName(ad.c_str()); }
  static std::string cocuk(const std::string& ad, const char* str) {
    ImGuiWindow* w = pencere(ad);
    if (!w) return "";
    char son[16];
    std::snprintf(son, sizeof son, "_%08X", ImHashStr(str, 0, w->ID));
    return std::string(w->Name) + "/" + str + son;
  }
  void yerlestir(const std::string& ad, float x, float y) {
    ImGui::SetWindowPos(pencere(ad), ImVec2(x, y));
    kareler(*p, 2);
  }
  // The point over the item, found by moving the mouse over a part of the window (fractions of
  // its size) in steps.
  ImVec2 bul(const std::string& ad, ImGuiID id, ImVec2 a = {0, 0}, ImVec2 b = {1, 1}, float dx = 1000,
             float dy = 4) {
    ImGuiWindow* w = pencere(ad);
    if (!w) {
      ADD_FAILURE() << "no window " << ad;
      return ImVec2(-1, -1);
    }
    const ImVec2 p0 = w->Pos, s = w->Size;
    for (float y = p0.y + s.y * a.y + 1; y < p0.y + s.y * b.y; y += dy)
      for (float x = p0.x + s.x * a.x + (dx >= 1000 ? 60 : 12); x < p0.x + s.x * b.x - 4; x += dx) {
        git(ImVec2(x, y));
        if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
      }
    ADD_FAILURE() << "no item in " << ad << " at " << p0.x << "," << p0.y << " size " << s.x << "x" << s.y;
    return ImVec2(-1, -1);
  }
  // A tab of a tab bar: clicked at its middle, from the bar's own layout.
  bool sekmeTikla(ImGuiID cubuk, ImGuiID sekme) {
    ImGuiTabBar* t = ImGui::GetCurrentContext()->TabBars.GetByKey(cubuk);
    if (!t) {
      ADD_FAILURE() << "no tab bar";
      return false;
    }
    for (const ImGuiTabItem& k : t->Tabs)
      if (k.ID == sekme) {
        KutuGorunumTest::tikla(
            ImVec2(t->BarRect.Min.x + k.Offset + k.Width * 0.5f, t->BarRect.GetCenter().y));
        return true;
      }
    ADD_FAILURE() << "no tab";
    return false;
  }
  bool tikla(const std::string& ad, ImGuiID id, ImVec2 a = {0, 0}, ImVec2 b = {1, 1}, float dx = 1000,
             float dy = 4) {
    const ImVec2 s = bul(ad, id, a, b, dx, dy);
    if (s.x < 0) return false;
    KutuGorunumTest::tikla(s);
    return true;
  }
  // Pixels of the colour in the window's rectangle of the last screenshot.
  int renkSay(const Goruntu& g, const std::string& ad, int r, int gg, int b, int tolerans = 10) {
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
};

std::string dosyaOku(const std::string& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> satirlar(const std::string& metin) {
  std::vector<std::string> r;
  std::istringstream s(metin);
  for (std::string l; std::getline(s, l);) r.push_back(l);
  return r;
}

// "N120 G01 X..." -> "G01 X..."
std::string numarasiz(const std::string& l) {
  if (l.empty() || l[0] != 'N') return l;
  const size_t b = l.find(' ');
  return b == std::string::npos ? l : l.substr(b + 1);
}

TEST_F(CamPencereTest, CepPencerelerleYapilirGkoduHamleHamleDogru) {
  cam::CamSistemi& c = belge().cam;
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "Cep (Pocketing)"));
  kareler(*p, 3);
  const uint32_t op = 1;
  ASSERT_NE(c.opBul(op), nullptr);
  const std::string opAd = "###catop_1";
  ASSERT_NE(pencere(opAd), nullptr) << "the command opened the operation window";
  yerlestir(opAd, 1270, 40);
  ImGui::SetWindowSize(pencere(opAd), ImVec2(320, 800));
  kareler(*p, 2);
  const std::string sekmeler = cocuk(opAd, "##sekmeler");
  const ImGuiID cubuk = kimlik("catopSekmeler", pencere(sekmeler)->ID);
  const ImGuiID geo = kimlik("⚠ Geometri###geoSekme", cubuk);

  // The geometry tab with its diagram, before anything was picked.
  Goruntu g = resim("cam_strateji_semasi_bos.png");
  EXPECT_GT(renkSay(g, sekmeler, 0x18, 0x1a, 0x20, 2), 2000) << "diagram background";
  EXPECT_GT(renkSay(g, sekmeler, 0xff, 0x60, 0x5c, 12), 30) << "red contour placeholder";

  // Pick the top face in the view for the contour.
  ASSERT_TRUE(tikla(sekmeler, kimlik("⬚ Profil/Kontur (yüzden)", geo)));
  ASSERT_EQ(c.secimSistemi().hedef, 1);
  const ImVec2 ust = ekran({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(uzerineGel(ust, 1));
  KutuGorunumTest::tikla(ust);
  const cam::CamOperasyon* o = c.opBul(op);
  ASSERT_EQ(o->geometri.konturlar.size(), 1u);
  EXPECT_NEAR(o->geometri.ustZ, 0.0, 1e-6);
  EXPECT_NE(o->geometri.ustZYuzu, 0u);
  EXPECT_FALSE(c.secimSistemi().aktif());
  EXPECT_FALSE(o->geometriEksik());

  // The floor typed into "Alt Z (taban)": a double click turns the drag into a text field.
  const ImVec2 alt = bul(sekmeler, kimlik("Alt Z (taban)", geo));
  ASSERT_GE(alt.x, 0);
  KutuGorunumTest::tikla(alt);
  KutuGorunumTest::tikla(alt);
  yaz(p->pencere, U"-6");
  tus(tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 2);
  EXPECT_NEAR(c.opBul(op)->geometri.altZ, -6.0, 1e-9);

  g = resim("cam_operasyon_geometri.png");
  EXPECT_GT(renkSay(g, sekmeler, 0x33, 0xd6, 0xff, 12), 30) << "picked contour on the diagram";
  EXPECT_GT(renkSay(g, sekmeler, 0x18, 0x1a, 0x20, 2), 2000) << "diagram background";

  // The tool: tab "Takım", its combo, the 6 mm end mill.
  const ImGuiID takimSekmesi = kimlik("Takım", cubuk);
  ASSERT_TRUE(sekmeTikla(cubuk, takimSekmesi));
  ASSERT_TRUE(tikla(sekmeler, kimlik("Takım", takimSekmesi), {0, 0}, {1, 0.3f}));
  kareler(*p, 1);
  const std::string popup = "##Combo_00";
  ASSERT_NE(pencere(popup), nullptr);
  ASSERT_TRUE(tikla(popup, kimlik("T2  Parmak Freze Ø6 (Ø6.00)", kimlik(2, pencere(popup)->ID))));
  EXPECT_EQ(c.opBul(op)->takimId, 2u);
  g = resim("cam_operasyon_takim.png");

  for (const char* sekme : {"Strateji", "Hız"}) {
    ASSERT_TRUE(sekmeTikla(cubuk, kimlik(sekme, cubuk))) << sekme;
    g = resim((std::string("cam_operasyon_") + (sekme[0] == 'S' ? "strateji" : "hiz") + ".png").c_str());
    EXPECT_GT(say(g, int(pencere(sekmeler)->Pos.x), int(pencere(sekmeler)->Pos.y),
                  int(pencere(sekmeler)->Pos.x + 300), int(pencere(sekmeler)->Pos.y + 400),
                  [](int r, int gg, int b) { return r + gg + b > 600; }),
              200)
        << sekme;
  }

  // The macro tab with the approach macro's preview.
  const ImGuiID makro = kimlik("Makro", cubuk);
  ASSERT_TRUE(sekmeTikla(cubuk, makro));
  ASSERT_TRUE(tikla(sekmeler, kimlik("Yaklaşma", kimlik(1, makro)), {0, 0}, {1, 0.5f}));
  g = resim("cam_makro_onizleme.png");
  EXPECT_GT(renkSay(g, sekmeler, 0x34, 0xd3, 0x99, 12), 40) << "approach path";
  EXPECT_GT(renkSay(g, sekmeler, 0x18, 0x1a, 0x20, 2), 1500) << "preview background";

  // Compute: "⚙ Hesapla" below the tabs, then wait for the job.
  ASSERT_TRUE(tikla(opAd, kimlik("⚙ Hesapla", pencere(opAd)->ID), {0, 0.8f}, {1, 1}));
  for (int i = 0; i < 600 && (c.opBul(op)->hesaplaniyor || !c.opBul(op)->yolGecerli); ++i) kareler(*p, 1);
  o = c.opBul(op);
  ASSERT_TRUE(o->yolGecerli) << o->mesaj;
  ASSERT_FALSE(o->yol.bos());

  // The program window lists the operation; "⭳ G-Kod" writes it through the save dialog.
  if (!c.programPaneliAcik) {
    ASSERT_TRUE(menuCalistir(belge(), "CAM", "Üretim Programı"));
  }
  kareler(*p, 2);
  const std::string program = "⚙ Üretim Programı";
  ASSERT_NE(pencere(program), nullptr);
  yerlestir(program, 920, 40);
  const std::string yol = uygulamaDizini() + "test_cikti/cam_cep.nc";
  std::filesystem::create_directories(uygulamaDizini() + "test_cikti");
  std::filesystem::remove(yol);
  DosyaSecimIstegi istek;
  dosyaSecimKancasi() = [&](const DosyaSecimIstegi& i) {
    istek = i;
    return yol;
  };
  g = resim("cam_program_penceresi.png");
  EXPECT_GT(renkSay(g, program, 26, 217, 255, 20), 20) << "accent total line";
  ASSERT_TRUE(tikla(program, kimlik("⭳ G-Kod", pencere(program)->ID), {0.55f, 0.02f}, {1, 0.14f}, 10, 3));
  EXPECT_TRUE(istek.kaydet);
  EXPECT_EQ(istek.varsayilanUzanti, "nc");
  const std::string nc = dosyaOku(yol);
  ASSERT_FALSE(nc.empty()) << yol;

  // Move by move: the operation's section holds its tool change, spindle, coolant, safe height,
  // then one line per move of its path in the same order, then the coolant off.
  const std::vector<std::string> l = satirlar(nc);
  size_t i = 0;
  while (i < l.size() && l[i] != "(=== Cep Bosaltma.1 - Cep Bosaltma ===)") ++i;
  ASSERT_LT(i, l.size()) << nc;
  ++i;
  ASSERT_LT(i + 5, l.size());
  EXPECT_EQ(numarasiz(l[i++]), "M05");
  EXPECT_EQ(numarasiz(l[i++]), "T2 M06 (Parmak Freze O6)");
  char beklenen[128];
  std::snprintf(beklenen, sizeof beklenen, "S%.0f M03", o->ilerlemeler.devir);
  EXPECT_EQ(numarasiz(l[i++]), beklenen);
  EXPECT_EQ(numarasiz(l[i++]), "M08");
  ++i;  // the safe height
  double sonF = -1;
  double enAltKesim = 1e300;
  for (const cam::Hamle& h : o->yol.hamleler) {
    ASSERT_LT(i, l.size());
    std::snprintf(beklenen, sizeof beklenen, "%s X%.3f Y%.3f Z%.3f", h.tip == 0 ? "G00" : "G01", h.konum.x,
                  h.konum.y, h.konum.z);
    std::string b = beklenen;
    if (h.tip == 0) {
      sonF = -1;
    } else {
      const double f = cam::etkinIlerleme(h.ilerleme);
      if (std::fabs(f - sonF) > 0.5) {
        std::snprintf(beklenen, sizeof beklenen, " F%.1f", f);
        b += beklenen;
        sonF = f;
      }
      enAltKesim = std::min(enAltKesim, h.konum.z);
    }
    EXPECT_EQ(numarasiz(l[i++]), b);
    // Every move stays inside the pocket less the tool's radius, between the floor and safe height.
    EXPECT_LE(std::fabs(h.konum.x), 10.0 - 3.0 + 1e-6);
    EXPECT_LE(std::fabs(h.konum.y), 10.0 - 3.0 + 1e-6);
    EXPECT_GE(h.konum.z, -6.0 - 1e-9);
    EXPECT_LE(h.konum.z, 25.0 + 1e-9);
  }
  EXPECT_EQ(numarasiz(l[i]), "M09");
  EXPECT_NEAR(enAltKesim, -6.0, 1e-9);
  EXPECT_EQ(l.back(), "%");
}

// The program window's "⭳ G-Kod" over a job in a set-up whose origin sits at the stock's corner:
// an operation with a rapid into the stock stops the file, with the record and the line named in
// the window, the status bar and a toast; "Yine de yaz" writes it anyway. Without that operation
// the program is written at once and read back move by move: every move in the machining axis
// system, every rapid over the stock above its top, every cut inside the stock.
TEST_F(CamPencereTest, GkoduKurulumCercevesindeVeHizliCarpmaUyarisi) {
  cam::CamSistemi& c = belge().cam;
  // The box spans z -20..0; the stock 64 x 44 x 22 stands 2 mm above it, its corner the origin.
  cam::PartOperasyon& kurulum = *c.parcaOpBul(c.parcaOpEkle());
  kurulum.orijin = {-32, -22, -20};
  kurulum.guvenlikDuzlemi = 40;
  kurulum.stok.orijin = {-32, -22, -20};
  kurulum.stok.boyut = {64, 44, 22};
  const uint32_t cep = c.opEkle(1);
  c.opBul(cep)->takimId = 2;
  c.opBul(cep)->geometri.konturlar = {{{-8, -8}, {8, -8}, {8, 8}, {-8, 8}}};
  c.opBul(cep)->geometri.ustZ = 2;
  c.opBul(cep)->geometri.altZ = -4;
  ASSERT_TRUE(c.opHesapla(cep));
  for (int i = 0; i < 600 && c.opBul(cep)->hesaplaniyor; ++i) kareler(*p, 1);
  ASSERT_TRUE(c.opBul(cep)->yolGecerli) << c.opBul(cep)->mesaj;
  // A profile whose path drops at rapid into the stock beside the pocket.
  const uint32_t kotu = c.opEkle(2);
  cam::CamOperasyon& k = *c.opBul(kotu);
  k.takimId = 2;
  k.yol.hamleler = {{0, {20, 0, 50}, 0}, {0, {20, 0, -5}, 0}, {1, {25, 0, -5}, 800}, {0, {25, 0, 50}, 0}};
  k.yolGecerli = true;
  k.kirli = false;

  if (!c.programPaneliAcik) {
    ASSERT_TRUE(menuCalistir(belge(), "CAM", "Üretim Programı"));
  }
  kareler(*p, 2);
  const std::string program = "⚙ Üretim Programı";
  ASSERT_NE(pencere(program), nullptr);
  yerlestir(program, 920, 40);
  ImGui::SetWindowSize(pencere(program), ImVec2(360, 460));
  kareler(*p, 2);
  const std::string yol = uygulamaDizini() + "test_cikti/cam_kurulum.nc";
  std::filesystem::create_directories(uygulamaDizini() + "test_cikti");
  std::filesystem::remove(yol);
  dosyaSecimKancasi() = [&](const DosyaSecimIstegi&) { return yol; };
  const ImGuiID gkod = kimlik("⭳ G-Kod", pencere(program)->ID);
  ASSERT_TRUE(tikla(program, gkod, {0.55f, 0.02f}, {1, 0.14f}, 10, 3));
  kareler(*p, 2);
  EXPECT_FALSE(std::filesystem::exists(yol)) << "a program with a rapid into the stock was written";
  // Named where the person looks: the status bar, a toast and the window.
  const std::string durum = d().durumMesaji;
  EXPECT_NE(durum.find("hızlı hareket malzemeden geçer"), std::string::npos) << durum;
  EXPECT_NE(durum.find("\"" + k.ad + "\" N"), std::string::npos) << durum;
  bool toast = false;
  for (const ui::Bildirim& b : ui::bildirimler()) toast |= b.metin == durum && b.tur == 3;
  EXPECT_TRUE(toast);
  Goruntu g = resim("cam_program_hizli_carpma.png");
  EXPECT_GT(renkSay(g, program, 255, 107, 97, 14), 40) << "the warning in red";
  const ImGuiID yineDe = kimlik("Yine de yaz", pencere(program)->ID);
  ASSERT_TRUE(tikla(program, yineDe, {0, 0.05f}, {1, 0.4f}));
  kareler(*p, 2);
  ASSERT_TRUE(std::filesystem::exists(yol)) << "written after the warning";
  // The line the warning named is the rapid into the stock, written in the machining frame:
  // world (20, 0, -5) is (52, 22, 15) there.
  const std::string metin = dosyaOku(yol);
  const size_t n = durum.find("\" N") + 3;
  const std::string satir = "N" + durum.substr(n, durum.find(' ', n) - n) + " ";
  const size_t yer = metin.find("\n" + satir);
  ASSERT_NE(yer, std::string::npos) << satir;
  EXPECT_EQ(metin.substr(yer + 1 + satir.size(), 28), "G00 X52.000 Y22.000 Z15.000\n");

  // Without the bad operation the program goes out at once.
  c.opBul(kotu)->bastirildi = true;
  std::filesystem::remove(yol);
  ASSERT_TRUE(tikla(program, gkod, {0.55f, 0.02f}, {1, 0.14f}, 10, 3));
  kareler(*p, 2);
  const std::string nc = dosyaOku(yol);
  ASSERT_FALSE(nc.empty());
  EXPECT_EQ(nc.find(k.ad), std::string::npos);
  const cam::deneme::NcOkumasi oku = cam::deneme::ncOku(nc);
  ASSERT_TRUE(oku.hatalar.empty()) << oku.hatalar.front();
  ASSERT_GT(oku.hamleler.size(), 10u);
  const auto stoktaMi = [](double x, double y) { return x > -3 && x < 67 && y > -3 && y < 47; };
  int kesim = 0;
  for (const cam::deneme::NcHamlesi& h : oku.hamleler) {
    if (h.hizli) {
      const bool yana = std::hypot(h.b.x - h.a.x, h.b.y - h.a.y) > 1e-6;
      if (!yana && h.b.z >= h.a.z) continue;  // a retract straight up
      for (int j = 0; j <= 20; ++j) {
        const Vec3<double> q = h.a + (h.b - h.a) * (j / 20.0);
        if (stoktaMi(q.x, q.y)) {
          EXPECT_GE(q.z, 22 - 1e-6) << "N" << h.satir;
        }
      }
      if (yana && stoktaMi(h.b.x, h.b.y)) {
        EXPECT_GE(std::min(h.a.z, h.b.z), 40 - 1e-6) << "N" << h.satir;
      }
      continue;
    }
    ++kesim;
    // The pocket's cuts: inside 8 - 3 of the centre (32, 22), between its floor 16 and top 22.
    EXPECT_LE(std::fabs(h.b.x - 32), 5 + 1e-6) << "N" << h.satir;
    EXPECT_LE(std::fabs(h.b.y - 22), 5 + 1e-6) << "N" << h.satir;
    EXPECT_GE(h.b.z, 16 - 1e-6) << "N" << h.satir;
    EXPECT_LE(h.b.z, 22 + 1e-6) << "N" << h.satir;
  }
  EXPECT_GT(kesim, 10);
  EXPECT_NE(nc.find("G00 Z100.000"), std::string::npos) << "the tool-change position";
  ui::bildirimleriTemizle();  // the warning's toasts would lie over the next test's windows

  // The pocket's window gives its heights as the program has them (top 22, floor 16 in the frame)
  // and, in the accent colour under them, the safety plane the tool goes up to (Z40).
  camOperasyonPenceresiAc(cep);
  kareler(*p, 2);
  const std::string opAd = "###catop_" + std::to_string(cep);
  ASSERT_NE(pencere(opAd), nullptr);
  yerlestir(opAd, 1270, 40);
  ImGui::SetWindowSize(pencere(opAd), ImVec2(320, 800));
  kareler(*p, 2);
  const std::string sekmeler = cocuk(opAd, "##sekmeler");
  g = resim("cam_operasyon_kurulum_cercevesi.png");
  // Below the strategy diagram (the top 230 pixels of the tabs' region, drawn in the accent too).
  ImGuiWindow* w = pencere(sekmeler);
  ASSERT_NE(w, nullptr);
  const int satirlar =
      say(g, int(w->Pos.x), int(w->Pos.y) + 230, int(w->Pos.x + w->Size.x), int(w->Pos.y + w->Size.y),
          [](int r, int gg, int b) {
            return std::abs(r - 26) <= 20 && std::abs(gg - 217) <= 20 && std::abs(b - 255) <= 20;
          });
  EXPECT_GT(satirlar, 40) << "the clearance line in the accent colour";
}

// Tools of every type with their half silhouettes, the tool axis bound to a face by a pick, then
// flipped, fixed and typed, a part operation with a box, a cylinder and a body-offset stock, and the
// simulation of a computed pocket caught mid-way.
TEST_F(CamPencereTest, TakimEkseniParcaOpVeSimulasyonPencereleri) {
  cam::CamSistemi& c = belge().cam;
  // Tool window from the menu command; every type's silhouette in the profile area.
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "🔧 Takım Tanımla"));
  kareler(*p, 2);
  const int32_t no = c.takimlar().back().numara;
  const std::string takim = "###tk_" + std::to_string(no);
  ASSERT_NE(pencere(takim), nullptr);
  yerlestir(takim, 700, 60);
  const std::string profil = cocuk(takim, "profil");
  for (uint8_t tip = 0; tip < 16; ++tip) {
    cam::Takim& t = *c.takimBul(no);
    t.tip = tip;
    t.koseYaricapi = tip == 1 ? 5 : tip == 2 ? 2 : 0;
    kareler(*p, 2);
    Goruntu g = resim(("cam_takim_" + std::to_string(tip) + ".png").c_str());
    EXPECT_GT(renkSay(g, profil, 176, 192, 208, 6), 300) << "body of type " << int(tip);
    EXPECT_GT(renkSay(g, profil, 56, 189, 248, 25), 30) << "outline of type " << int(tip);
  }

  // The tool axis of an operation, opened by the macro API.
  const uint32_t op = c.opEkle(1);
  ASSERT_TRUE(
      belge().makro.metinCalistir("assert(zerka.cam.takimEkseniPencere(" + std::to_string(op) + "))"));
  kareler(*p, 2);
  const std::string eksen = "###ta_" + std::to_string(op);
  ASSERT_NE(pencere(eksen), nullptr);
  yerlestir(eksen, 1300, 60);
  ImGui::SetWindowSize(pencere(eksen), ImVec2(280, 560));
  kareler(*p, 2);
  const ImGuiID w = pencere(eksen)->ID;
  ASSERT_TRUE(tikla(eksen, kimlik("🎯 Yüzeyden Takım Ekseni (yüz normali)", w), {0, 0.45f}, {1, 1}));
  ASSERT_EQ(c.secimSistemi().hedef, 8);
  // Bound to the front face (normal -Y) by a click in the view.
  const ImVec2 on = ekran({0.0f, -10.0f, -10.0f});
  ASSERT_TRUE(uzerineGel(on, 1));
  KutuGorunumTest::tikla(on);
  const cam::TakimEkseni& e = c.opBul(op)->takimEkseni;
  EXPECT_EQ(e.kip, 1);
  EXPECT_NE(e.yuz, 0u);
  EXPECT_NEAR(e.yon.y, -1.0, 1e-6);
  Goruntu g = resim("cam_takim_ekseni_bagli.png");
  EXPECT_GT(renkSay(g, eksen, 77, 217, 115, 4), 20) << "green bound status";
  // Flipped: no longer the face normal, so fixed and typed.
  ASSERT_TRUE(tikla(eksen, kimlik("⇅ Yönü Ters Çevir", w), {0, 0.45f}, {1, 1}));
  EXPECT_EQ(e.kip, 3);
  EXPECT_EQ(e.yuz, 0u);
  EXPECT_NEAR(e.yon.y, 1.0, 1e-6);
  EXPECT_TRUE(c.opBul(op)->kirli);
  // Fixed to a principal axis.
  ASSERT_TRUE(tikla(eksen, kimlik("⊥ XZ (Y)", w), {0, 0.45f}, {1, 1}, 20, 4));
  EXPECT_EQ(e.kip, 2);
  EXPECT_EQ(e.yon, (Vec3<double>{0, 1, 0}));
  g = resim("cam_takim_ekseni_sabit.png");
  EXPECT_LT(renkSay(g, eksen, 77, 217, 115, 4), 5) << "no bound status any more";
  // Typed: an IJK entry is normalised into the typed mode.
  ASSERT_TRUE(cam_pencere::eksenYaz(c.opBul(op)->takimEkseni, {2, 0, 1}));
  kareler(*p, 2);
  EXPECT_EQ(e.kip, 3);
  EXPECT_NEAR(e.yon.x, 2 / std::sqrt(5.0), 1e-9);
  resim("cam_takim_ekseni_yazilan.png");

  // A part operation from the menu, its stock as a box, a cylinder and a body offset.
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "◫ Part Operation Ekle"));
  kareler(*p, 2);
  const std::string parca = "###camparcaop_" + std::to_string(c.aktifParcaOp);
  ASSERT_NE(pencere(parca), nullptr);
  yerlestir(parca, 20, 40);
  ImGui::SetWindowSize(pencere(parca), ImVec2(340, 820));
  cam::Stok& stok = c.parcaOpBul(c.aktifParcaOp)->stok;
  const char* adlar[3] = {"cam_parca_op_kutu.png", "cam_parca_op_silindir.png", "cam_parca_op_govde.png"};
  for (uint8_t tip = 0; tip < 3; ++tip) {
    stok.tip = tip;
    stok.boyut = {40, 40, 20};
    stok.orijin = {-20, -20, -20};
    stok.pay = 1.5;
    stok.kaynakGovde = tip == 2 ? kutu : 0;
    kareler(*p, 2);
    g = resim(adlar[tip]);
    EXPECT_GT(say(g, 20, 40, 360, 860, [](int r, int gg, int b) { return r + gg + b > 600; }), 300)
        << int(tip);
  }
  EXPECT_GT(renkSay(g, parca, 77, 217, 115, 20), 10) << "source body line in green";

  // The simulation of a computed pocket on the body-offset stock, caught mid-way.
  cam::CamOperasyon& o = *c.opBul(op);
  o.geometri.konturlar = {{{-6, -6}, {6, -6}, {6, 6}, {-6, 6}}};
  o.geometri.ustZ = 0;
  o.geometri.altZ = -3;
  o.takimId = 2;
  o.takimEkseni = cam::TakimEkseni{};
  ASSERT_TRUE(c.opHesapla(op));
  for (int i = 0; i < 600 && (c.opBul(op)->hesaplaniyor || !c.opBul(op)->yolGecerli); ++i) kareler(*p, 1);
  ASSERT_TRUE(c.opBul(op)->yolGecerli) << c.opBul(op)->mesaj;
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "🎬 Simülasyon"));
  kareler(*p, 2);
  const std::string sim = "###cam_sim";
  ASSERT_NE(pencere(sim), nullptr);
  yerlestir(sim, 380, 40);
  ImGui::SetWindowSize(pencere(sim), ImVec2(440, 780));
  cam_pencere::KutukSimDurumu& k = cam_pencere::kutukDurumu();
  k.senkron = true;
  k.cozunurluk = 0.5f;
  cam_pencere::kutukKur(c, belge().sahne, p->vb);
  ASSERT_TRUE(k.hazir) << k.mesaj;
  cam_pencere::SimOynatma& oy = cam_pencere::simOynatma();
  const int n = int(oy.program.noktalar.size());
  oy.pozisyon = n / 2;
  kareler(*p, 4);
  EXPECT_GT(k.islenen, 0);
  EXPECT_NE(k.meshVarlik, 0u);
  g = resim("cam_simulasyon_yarida.png");
  EXPECT_GT(renkSay(g, sim, 70, 210, 110, 12), 40) << "cutting moves on the timeline";
  EXPECT_NEAR(oy.program.toplamSure, c.opBul(op)->yol.sure, 1e-12);
}

// A toolpath drawn over the part's top face and the simulated stock mesh around the part are there
// to be seen: a face pick for a pocket's contour hovers and takes the part's face through both, and
// both are still on screen.
TEST_F(CamPencereTest, YolVeStokYuzSeciminiGecirir) {
  cam::CamSistemi& c = belge().cam;
  c.parcaOpEkle();
  const uint32_t op = c.opEkle(1);
  cam::CamOperasyon& o = *c.opBul(op);
  o.takimId = 2;
  // A cross of feed moves over the top face's middle, 0.2 mm above it.
  o.yol.hamleler = {{0, {-8, 0, 5}, 0},     {1, {-8, 0, 0.2}, 300}, {1, {8, 0, 0.2}, 600}, {0, {0, -8, 5}, 0},
                    {1, {0, -8, 0.2}, 300}, {1, {0, 8, 0.2}, 600},  {0, {0, 8, 5}, 0}};
  o.yol.sureHesapla();
  o.yolGecerli = true;
  o.kirli = false;
  c.yolGorselGuncelle(o);
  ASSERT_NE(belge().sahne.dugum(o.yolVarlik), nullptr);
  // The stock as the simulation shows it, before anything was cut: a box 1 mm around the part.
  camSimulasyonuAc(cam::KayitTuru::Operasyon, op);
  kareler(*p, 2);
  cam_pencere::KutukSimDurumu& k = cam_pencere::kutukDurumu();
  k.senkron = true;
  k.cozunurluk = 0.5f;
  cam_pencere::kutukKur(c, belge().sahne, p->vb);
  ASSERT_TRUE(k.hazir) << k.mesaj;
  cam_pencere::kutukMeshGoster(belge().sahne);
  ASSERT_NE(belge().sahne.dugum(k.meshVarlik), nullptr);
  camPencereleriniKapat();
  kareler(*p, 2);

  // The pocket's contour picked on the top face, through the lines and the stock.
  c.secimSistemi().secimBaslat(*c.opBul(op), 1, {});
  ASSERT_TRUE(c.secimSistemi().aktif());
  const ImVec2 ust = ekran({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(uzerineGel(ust, 1));
  const Goruntu g = resim("cam_yol_stok_secim.png");
  KutuGorunumTest::tikla(ust);
  EXPECT_FALSE(c.secimSistemi().aktif());
  ASSERT_EQ(c.opBul(op)->geometri.konturlar.size(), 1u);
  EXPECT_EQ(c.opBul(op)->geometri.kaynakGovde, kutu);
  EXPECT_TRUE(c.opBul(op)->mesaj.empty()) << c.opBul(op)->mesaj;
  // The path's cyan lines are drawn over the face's middle.
  EXPECT_GT(say(g, int(ust.x) - 60, int(ust.y) - 60, int(ust.x) + 60, int(ust.y) + 60,
                [](int r, int gg, int b) { return r < 90 && gg > 170 && b > 200; }),
            20)
      << "toolpath lines";
}

// The program window with two set-ups: each a node with its records, the active one marked in
// cyan beside its name; the mark moves with the active set-up. After "Yeni Belge" the next set-up
// is "Parça Operasyonu.1" again.
TEST_F(CamPencereTest, ProgramdaKurulumlarVeYeniBelgeNumaralari) {
  cam::CamSistemi& c = belge().cam;
  for (int n = 0; n < 2; ++n) ASSERT_TRUE(menuCalistir(belge(), "CAM", "◫ Part Operation Ekle"));
  const uint32_t p1 = c.parcaOperasyonlari()[0].kimlik, p2 = c.parcaOperasyonlari()[1].kimlik;
  c.aktifParcaOp = p1;
  c.islemEkle(1);
  c.aktifParcaOp = p2;
  c.islemEkle(0);
  c.aktifIslem = 0;  // no row highlighted
  camPencereleriniKapat();
  c.programPaneliAcik = true;
  kareler(*p, 2);
  const std::string ad = "⚙ Üretim Programı";
  ASSERT_NE(pencere(ad), nullptr);
  yerlestir(ad, 900, 60);
  ImGui::SetWindowSize(pencere(ad), ImVec2(300, 420));
  kareler(*p, 2);
  // Mean height of the cyan mark's pixels below the window's first lines.
  const auto isaretY = [&](const Goruntu& g) {
    ImGuiWindow* w = pencere(ad);
    double toplam = 0;
    int n = 0;
    for (int y = int(w->Pos.y) + 70; y < int(w->Pos.y + w->Size.y) - 60; ++y)
      for (int x = int(w->Pos.x); x < int(w->Pos.x + w->Size.x); ++x) {
        const auto px = g.at(x, y);
        if (std::abs(px[0] - 26) < 30 && std::abs(px[1] - 217) < 30 && px[2] > 225) toplam += y, ++n;
      }
    return n > 10 ? toplam / n : -1.0;
  };
  const double ikincide = isaretY(resim("uretim_programi_kurulumlar.png"));
  c.aktifParcaOp = p1;
  kareler(*p, 2);
  const double ilkte = isaretY(resim("uretim_programi_kurulumlar_ilk_aktif.png"));
  ASSERT_GT(ilkte, 0) << "the mark is drawn";
  ASSERT_GT(ikincide, 0) << "the mark is drawn";
  // Set-up 1's node, its record, then set-up 2's node: the mark stands two rows lower.
  EXPECT_GT(ikincide - ilkte, 1.5 * ImGui::GetTextLineHeight());

  // The unsaved-changes question answered "Kaydetme".
  soruKancasi() = [](const std::string&, const std::vector<std::string>&) { return 1; };
  ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Yeni Belge"));
  soruKancasi() = nullptr;
  kareler(*p, 2);
  ASSERT_TRUE(c.parcaOperasyonlari().empty());
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "◫ Part Operation Ekle"));
  ASSERT_EQ(c.parcaOperasyonlari().size(), 1u);
  EXPECT_EQ(c.parcaOperasyonlari()[0].ad, "Parça Operasyonu.1");
}

// The program window, a new set-up's window and a new pocket's window open in free space at the
// view's edges: none over another, none over the part in the middle of the view where a person
// picks, each in front when it comes. The set-up window shows every label whole at the size it
// opens at, and a warning of two lines keeps the operation window's "⚙ Hesapla" row inside it.
TEST_F(CamPencereTest, YeniPencerelerBosYerdeVeYazilariTam) {
  cam::CamSistemi& c = belge().cam;
  c.programPaneliAcik = true;
  kareler(*p, 2);
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "◫ Part Operation Ekle"));
  kareler(*p, 2);
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "Cep (Pocketing)"));
  kareler(*p, 3);
  const uint32_t po = c.parcaOperasyonlari().front().kimlik;
  const std::string adlar[] = {"⚙ Üretim Programı", "###camparcaop_" + std::to_string(po), "###catop_1"};
  std::vector<ImGuiWindow*> pencereler;
  for (const std::string& ad : adlar) {
    ImGuiWindow* w = pencere(ad);
    ASSERT_NE(w, nullptr) << ad;
    pencereler.push_back(w);
  }
  const ImVec2 orta(float(d().gorunumX + d().gorunumGenislik / 2), float(d().gorunumY + d().gorunumYukseklik / 2));
  const ImVec2 parca = ekran({0.0f, 0.0f, 0.0f});
  for (size_t i = 0; i < pencereler.size(); ++i) {
    SCOPED_TRACE(adlar[i]);
    EXPECT_FALSE(pencereler[i]->Rect().Contains(orta));
    EXPECT_FALSE(pencereler[i]->Rect().Contains(parca));
    for (size_t j = i + 1; j < pencereler.size(); ++j) EXPECT_FALSE(pencereler[i]->Rect().Overlaps(pencereler[j]->Rect())) << adlar[j];
  }
  // The newest window stands in front of the set-up's (the program window is kept on top, pinned).
  const ImVector<ImGuiWindow*>& sira = ImGui::GetCurrentContext()->Windows;
  EXPECT_GT(sira.index_from_ptr(std::find(sira.begin(), sira.end(), pencereler[2])),
            sira.index_from_ptr(std::find(sira.begin(), sira.end(), pencereler[1])));

  // The set-up window at its opening size: every line whole, the labels among them.
  Goruntu g = resim("cam_yeni_pencereler.png");
  std::vector<std::string> kesikler, yazilar;
  for (const dokum_test::CizilenSatir& l : dokum_test::cizilenSatirlarKonumlu(pencereler[1])) {
    yazilar.push_back(l.metin);
    if (l.kesik) kesikler.push_back(l.metin);
  }
  std::string hepsi;
  for (const std::string& k : kesikler) hepsi += "[" + k + "]";
  EXPECT_TRUE(kesikler.empty()) << hepsi;
  for (const char* e : {"Çalışma Sıfırı", "Hızlı Hareket (mm/dk)", "Takım Değişim Poz."})
    EXPECT_TRUE(std::any_of(yazilar.begin(), yazilar.end(),
                            [e](const std::string& l) { return l.find(e) != std::string::npos; }))
        << e;

  // A warning of two lines and more over the command row: the row stays in the window.
  c.opBul(1)->geometri.konturlar = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
  c.opBul(1)->mesaj = "Takım kesme boyundan derin keser: delik 43.704 mm, takımın kesici boyu 30.000 mm — daha uzun bir takım seçin ya da derinliği azaltın";
  kareler(*p, 3);
  ImGuiWindow* op = pencereler[2];
  float hesapla = -1.0f;
  std::string durum;
  for (const dokum_test::CizilenSatir& l : dokum_test::cizilenSatirlarKonumlu(op)) {
    if (l.metin.find("Hesapla") != std::string::npos) hesapla = l.y;
    if (l.metin.find("⚠") != std::string::npos || l.metin.find("azaltın") != std::string::npos) durum += l.metin + "|";
  }
  g = resim("cam_operasyon_iki_satir_uyari.png");
  ASSERT_GE(hesapla, 0.0f) << "the Hesapla row is drawn whole";
  EXPECT_LE(hesapla + ImGui::GetFontSize(), op->InnerClipRect.Max.y);
  EXPECT_NE(durum.find("azaltın"), std::string::npos) << durum;
}

// Where a row's name starts in a screenshot of the tree: the ink (text, icons, arrows) of the row's
// band split into runs at gaps of 4 blank columns or more; the first run with bright pixels is the
// row's icon or type glyph, the last its status glyph, and the name is the run before the status.
struct SatirMurekkebi {
  int simge = -1, ad = -1;
};

SatirMurekkebi satirMurekkebi(const Goruntu& g, int x0, int x1, int y0, int y1) {
  std::vector<std::pair<int, bool>> sutunlar;  // ink columns, with "bright" (a text pixel)
  for (int x = x0; x < x1; ++x) {
    bool murekkep = false, parlak = false;
    for (int y = y0; y <= y1; ++y) {
      const auto c = g.at(x, y);
      const int l = c[0] + c[1] + c[2];
      murekkep |= l > 330;
      parlak |= l > 480;  // arrows read about 400, the dimmest type glyph about 535
    }
    if (murekkep) sutunlar.push_back({x, parlak});
  }
  std::vector<std::pair<int, bool>> kosular;  // run start, bright
  for (size_t i = 0; i < sutunlar.size(); ++i) {
    if (i == 0 || sutunlar[i].first - sutunlar[i - 1].first > 4)
      kosular.push_back(sutunlar[i]);
    else
      kosular.back().second |= sutunlar[i].second;
  }
  SatirMurekkebi m;
  size_t ilk = 0;
  while (ilk < kosular.size() && !kosular[ilk].second) ++ilk;  // arrows and guide lines are dim
  if (ilk + 2 >= kosular.size()) return m;
  m.simge = kosular[ilk].first;
  m.ad = kosular[kosular.size() - 2].first;
  return m;
}

// A set-up with operations and işlemler in turn (a pocket and a finish, whose type glyphs are the
// kinds' own icons, a rough pocket işlem and a profile): in the product tree every record is a row
// of the set-up's program, its type glyph in one column and its name in another, none under the
// record before it.
TEST_F(CamPencereTest, AgactaKayitlarKardes) {
  cam::CamSistemi& c = belge().cam;
  c.parcaOpEkle();
  const uint32_t cep = c.opEkle(1);
  const uint32_t kaba = c.islemEkle(1);
  const uint32_t profil = c.opEkle(2);
  const uint32_t finis = c.islemEkle(4);
  c.opBul(cep)->ad = "Cep";
  c.islemBul(kaba)->ad = "Kaba";
  c.opBul(profil)->ad = "Profil";
  c.islemBul(finis)->ad = "Finis";
  // No record selected: a selected row's highlight would be read as ink.
  c.aktifOp = 0;
  c.aktifIslem = 0;
  // Half a second of the driven clock: the new rows' arrows have turned open.
  kareler(*p, 30);
  ASSERT_TRUE(d().urunAgaciAcik && d().agacGorunumIcinde);
  const Goruntu g = resim("cam_agac_kayitlar.png");

  // The tree's rows over the view's top-left corner, split into bands at blank lines; the first
  // 22 columns hold the eyes.
  const int x0 = int(d().gorunumX) + 34, x1 = int(d().gorunumX) + 340;
  const int y0 = int(d().gorunumY) + 34, y1 = int(d().gorunumY) + 520;
  std::vector<std::pair<int, int>> bantlar;
  for (int y = y0; y < y1; ++y) {
    bool murekkep = false;
    for (int x = x0; x < x1 && !murekkep; ++x) {
      const auto px = g.at(x, y);
      murekkep = px[0] + px[1] + px[2] > 330;
    }
    if (!murekkep) continue;
    if (bantlar.empty() || y > bantlar.back().second + 1)
      bantlar.push_back({y, y});
    else
      bantlar.back().second = y;
  }
  // Origin, its axis system, the box, the set-up, its axis system, its stock, the program; then
  // Cep with its tool and NC rows, Kaba, Profil with its tool and NC rows, Finis.
  ASSERT_EQ(bantlar.size(), 15u) << "rows";
  const struct {
    const char* ad;
    size_t bant;
  } kayitlar[] = {{"Cep", 7}, {"Kaba", 10}, {"Profil", 11}, {"Finis", 14}};
  const SatirMurekkebi ilk = satirMurekkebi(g, x0, x1, bantlar[7].first, bantlar[7].second);
  ASSERT_GE(ilk.ad, 0);
  for (const auto& k : kayitlar) {
    const SatirMurekkebi m = satirMurekkebi(g, x0, x1, bantlar[k.bant].first, bantlar[k.bant].second);
    EXPECT_NEAR(m.simge, ilk.simge, 2) << k.ad << ": its glyph in the records' column";
    EXPECT_NEAR(m.ad, ilk.ad, 5) << k.ad << ": its name in the records' column";
  }
  // An operation's own rows stand one step in: their icons start right of the records' glyphs.
  const SatirMurekkebi takim = satirMurekkebi(g, x0, x1, bantlar[8].first, bantlar[8].second);
  EXPECT_GE(takim.simge, ilk.simge + 12);
}

}  // namespace
}  // namespace zerka
