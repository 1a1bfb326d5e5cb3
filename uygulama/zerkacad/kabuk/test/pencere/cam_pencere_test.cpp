// A CAM job through the real windows under Xvfb: a pocket picked on a face in the 3D view, its
// tool chosen and its depth typed in the operation window, computed, and its G-code written from
// the program window; the written file is read back and checked move by move. Screenshots of the
// program window, the operation window with each tab, the strategy diagram and the macro preview.
#include <imgui_internal.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "kutu_gorunum_fikstur.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/platform/tus_kodu.h"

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
      for (float x = p0.x + s.x * a.x + 12; x < p0.x + s.x * b.x - 4; x += dx) {
        git(ImVec2(x, y));
        if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
      }
    ADD_FAILURE() << "no item in " << ad;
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

}  // namespace
}  // namespace zerka
