// Tree view, toolbars, ribbon, tool ring and workbench pie on a real UI context without back-ends.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "ui_fikstur.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/ui/agac_gorunum.h"
#include "zerka/ui/arac_cubugu.h"
#include "zerka/ui/arac_halkasi.h"
#include "zerka/ui/pasta_menusu.h"
#include "zerka/ui/serit.h"

namespace zerka::ui {
namespace {

using AgacTest = UiFikstur;

AgacDugum dugum(uint64_t id, const char* ad, std::vector<AgacDugum> cocuklar = {}) {
  AgacDugum d;
  d.kimlik = id;
  d.ad = ad;
  d.cocuklar = std::move(cocuklar);
  return d;
}

// Rows whose ids and places add up alike (a body 30 with its sketches 29 and 28 below it, a node
// listed twice) each keep an identity of their own: the library's conflicting-id check stays quiet
// over every row, and a single click on any row selects that row's node alone.
TEST_F(AgacTest, KomsuSatirlarinKimlikleriCakismazTekTikSecer) {
  ImGui::GetIO().ConfigDebugHighlightIdConflicts = true;
  struct Durum {
    const char* ad;
    std::vector<AgacDugum> dugumler;
    std::vector<uint64_t> satirlar;  // node of each row, top to bottom
  };
  const std::vector<Durum> durumlar = {
      {"gövdenin eskizleri",
       {dugum(30, "Gövde", {dugum(29, "Eskiz.1"), dugum(28, "Eskiz.2")}), dugum(27, "Nokta")},
       {30, 29, 28, 27}},
      {"iki kez listelenen düğüm", {dugum(5, "Grup", {dugum(7, "Eskiz")}), dugum(7, "Eskiz")}, {5, 7, 7}},
      {"64 bitin üst yarısı",
       {dugum(0x100000003ull, "A"), dugum(1, "B"), dugum(0x200000000ull, "C")},
       {0x100000003ull, 1, 0x200000000ull}},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    AgacGorunum g;
    g.dugumler = d.dugumler;
    AgacOlaylari o;
    float h = 0, y0 = 0, x0 = 0;
    auto ciz = [&] {
      h = ImGui::GetFontSize() + 2 * ImGui::GetStyle().FramePadding.y;
      y0 = ImGui::GetCursorScreenPos().y;
      x0 = ImGui::GetCursorScreenPos().x;
      o = g.ciz("agac");
    };
    kare(ciz);
    for (size_t i = 0; i < d.satirlar.size(); ++i) {
      const ImVec2 p(x0 + 200, y0 + h * float(i) + h * 0.5f);
      fareKonum(p.x, p.y);
      kare(ciz);
      kare(ciz);
      kare(ciz);
      const ImGuiContext& c = *ImGui::GetCurrentContext();
      EXPECT_EQ(c.DebugDrawIdConflictsId, 0u) << "row " << i;
      EXPECT_LE(c.HoveredIdPreviousFrameItemCount, 1) << "row " << i;
      EXPECT_EQ(o.uzerindeki, d.satirlar[i]) << "row " << i;
      tikla(p.x, p.y, ciz);
      EXPECT_EQ(g.secim, std::vector<uint64_t>{d.satirlar[i]}) << "row " << i;
    }
  }
}

TEST_F(AgacTest, SatirlarAcKapaSecimVeAdlandirma) {
  AgacGorunum g;
  g.dugumler = {dugum(1, "Gövde", {dugum(2, "Kutu.1"), dugum(3, "Silindir.1")}), dugum(4, "Eskiz.1")};
  AgacOlaylari o;
  float h = 0, y0 = 0, x0 = 0;
  auto ciz = [&] {
    h = ImGui::GetFontSize() + 2 * ImGui::GetStyle().FramePadding.y;
    y0 = ImGui::GetCursorScreenPos().y;
    x0 = ImGui::GetCursorScreenPos().x;
    o = g.ciz("agac");
  };
  kare(ciz);
  // The row under the mouse, by row index; label area to the right of the arrow.
  auto satir = [&](int i) { return ImVec2(x0 + 200, y0 + h * i + h * 0.5f); };
  auto uzerindeki = [&](int i) {
    fareKonum(satir(i).x, satir(i).y);
    kare(ciz);
    kare(ciz);
    return o.uzerindeki;
  };
  // A new view shows every node expanded, depth first.
  EXPECT_EQ(uzerindeki(0), 1u);
  EXPECT_EQ(uzerindeki(1), 2u);
  EXPECT_EQ(uzerindeki(2), 3u);
  EXPECT_EQ(uzerindeki(3), 4u);
  EXPECT_TRUE(o.satirUzerinde);

  // The arrow of the first row collapses it at once.
  tikla(x0 + 22 + 9, y0 + h * 0.5f, ciz);
  EXPECT_FALSE(g.acikMi(1));
  EXPECT_EQ(uzerindeki(1), 4u);
  g.tumunuAc(true);
  kare(ciz);
  EXPECT_TRUE(g.acikMi(1));

  // A plain click selects one node, Ctrl-click toggles more in and out.
  tikla(satir(1).x, satir(1).y, ciz);
  EXPECT_EQ(g.secim, (std::vector<uint64_t>{2}));
  ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
  kare(ciz);
  tikla(satir(2).x, satir(2).y, ciz);
  EXPECT_EQ(o.secim, (std::vector<uint64_t>{2, 3}));
  tikla(satir(1).x, satir(1).y, ciz);
  EXPECT_EQ(o.secim, (std::vector<uint64_t>{3}));
  ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
  kare(ciz);

  // Double-clicking a leaf starts renaming with the text selected; typing and Enter report the name.
  fareKonum(satir(3).x, satir(3).y);
  kare(ciz);
  bool ciftTik = false;
  for (int i = 0; i < 2; ++i) {
    fareTus(true);
    kare(ciz);
    ciftTik |= o.ciftTiklandi;
    fareTus(false);
    kare(ciz);
  }
  EXPECT_TRUE(ciftTik);
  EXPECT_EQ(g.adlandirilan, 4u);
  EXPECT_STREQ(g.adTamponu, "Eskiz.1");
  kare(ciz);
  ImGui::GetIO().AddInputCharactersUTF8("Çizim");
  kare(ciz);
  ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
  kare(ciz);
  EXPECT_TRUE(o.adDegisti);
  EXPECT_EQ(o.adDugum, 4u);
  EXPECT_EQ(o.yeniAd, "Çizim");
  EXPECT_EQ(g.adlandirilan, 0u);
  ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
  kare(ciz);

  // The eye reports the inverted visibility; the caller's model is untouched.
  tikla(x0 + 11, y0 + h * 0.5f, ciz);
  EXPECT_TRUE(g.dugumler[0].gorunur);
  fareTus(true);
  kare(ciz);
  fareTus(false);
  kare(ciz);
  EXPECT_TRUE(o.gozTiklandi);
  EXPECT_EQ(o.gozDugum, 1u);
  EXPECT_FALSE(o.yeniGorunur);
}

TEST(AgacGorunumDurum, SecAdlandirVeKaydir) {
  AgacGorunum g;
  g.sec(5, false);
  g.sec(6, true);
  g.sec(5, true);
  EXPECT_EQ(g.secim, (std::vector<uint64_t>{6}));
  EXPECT_EQ(g.sonTiklanan, 5u);
  std::string uzun(400, 'a');
  g.yenidenAdlandirBaslat(9, uzun.c_str());
  EXPECT_EQ(std::strlen(g.adTamponu), 255u);
  EXPECT_TRUE(g.odakIste);
  g.yenidenAdlandirBaslat(9, nullptr);
  EXPECT_STREQ(g.adTamponu, "");
}

using AracCubuguTest = UiFikstur;

AracCubugu cubuk(const char* ad, int yan, int butonSayisi) {
  AracCubugu c;
  c.ad = ad;
  c.yapisma = yan;
  c.butonlar.resize(static_cast<size_t>(butonSayisi));
  return c;
}

TEST(AracCubuguYerlesim, BoyutYanVeSiraliYapisma) {
  EXPECT_EQ(cubuk("a", 3, 0).boyut().x, 28.0f);
  EXPECT_EQ(cubuk("a", 3, 0).boyut().y, 46.0f);
  EXPECT_EQ(cubuk("a", 1, 4).boyut().y, 28.0f + 4 * 34 + 3 * 4);
  EXPECT_EQ(cubuk("a", 1, 4).boyut().x, 46.0f);

  const ImVec2 a(0, 20), b(1000, 820);
  struct Satir {
    ImVec2 fare;
    int yan;
  };
  const Satir tablo[] = {{{500, 400}, 0}, {{46, 400}, 1}, {{47, 400}, 0}, {{30, 50}, 1},
                         {{980, 400}, 2}, {{500, 30}, 3}, {{500, 810}, 4}};
  for (const Satir& s : tablo) EXPECT_EQ(yapismaYonuBul(s.fare, a, b), s.yan) << s.fare.x << "," << s.fare.y;

  // Two toolbars on the top edge follow each other, the pair centred; one on the left is centred.
  AracCubuguSistemi sis;
  sis.ekle(cubuk("bir", 3, 2));  // 100 wide
  sis.ekle(cubuk("iki", 3, 1));  // 62 wide
  sis.ekle(cubuk("sol", 1, 1));
  AracCubugu serbest = cubuk("serbest", 0, 1);
  serbest.konum = ImVec2(300, 300);
  sis.ekle(serbest);
  AracCubugu gizli = cubuk("gizli", 3, 5);
  gizli.gorunur = false;
  sis.ekle(gizli);
  const std::vector<ImVec2> k = sis.konumlar(a, b);
  const float toplam = 100 + 4 + 62;
  EXPECT_FLOAT_EQ(k[0].x, 500 - toplam / 2);
  EXPECT_FLOAT_EQ(k[0].y, 24);
  EXPECT_FLOAT_EQ(k[1].x, 500 - toplam / 2 + 100 + 4);
  EXPECT_FLOAT_EQ(k[1].y, 24);
  EXPECT_FLOAT_EQ(k[2].x, 4);
  EXPECT_FLOAT_EQ(k[2].y, 20 + (800 - 62) / 2.0f);
  EXPECT_FLOAT_EQ(k[3].x, 300);

  // `ekle` with an existing name replaces every field in place.
  AracCubugu yeni = cubuk("bir", 4, 0);
  yeni.gorunur = false;
  sis.ekle(yeni);
  ASSERT_EQ(sis.cubuklar.size(), 5u);
  EXPECT_EQ(sis.cubuklar[0].yapisma, 4);
  EXPECT_TRUE(sis.cubuklar[0].butonlar.empty());
  EXPECT_FALSE(sis.bul("bir")->gorunur);
  EXPECT_EQ(sis.bul("yok"), nullptr);

  sis.cubuklar[1].workbenchler = {"cam"};
  sis.workbenchAyarla("part");
  EXPECT_FALSE(sis.cubuklar[1].aktifWorkbenchte);
  EXPECT_TRUE(sis.cubuklar[0].aktifWorkbenchte);
}

// A core with a part workbench and commands of a few groups; `calisan` records "group/label source".
struct KomutCekirdegi {
  Cekirdek cekirdek;
  std::vector<std::string> calisan;
  std::string kaynak;
  KomutCekirdegi() {
    cekirdek.workbenchler().kaydet({"part", "Part Design", "⬡", {}, {}});
    cekirdek.workbenchler().kaydet({"cam", "CAM", "", {}, {}});
    cekirdek.olaylar().abone<KomutCalisti>([this](const KomutCalisti& k) { kaynak = k.kaynak; });
  }
  void ekle(const char* grup, const char* etiket, const char* simge, const char* wb = "",
            std::function<bool(Cekirdek&)> etkin = {}) {
    MenuOge o;
    o.grup = grup;
    o.etiket = etiket;
    o.simge = simge;
    o.workbench = wb;
    o.etkin = std::move(etkin);
    o.eylem = [this, ad = std::string(grup) + "/" + etiket](Cekirdek&) { calisan.push_back(ad); };
    cekirdek.menuListesi().ekle(o);
  }
};

TEST_F(AracCubuguTest, KomutlardanButonlarVeTiklama) {
  KomutCekirdegi k;
  k.ekle("Geometri", "Kutu", "◼", "part");
  k.ekle("Geometri", "Silindir", "", "part", [](Cekirdek&) { return false; });
  k.ekle("CAM", "Program", "", "cam");
  AracCubuguSistemi sis;
  sis.menudenAdaylar(k.cekirdek, "part");
  ASSERT_EQ(sis.adaylar.size(), 2u);
  EXPECT_EQ(sis.adaylar[1].kimlik, "Geometri/Silindir");
  EXPECT_EQ(sis.adaylar[1].simgeMetni, "◻");
  sis.menudenDoldur(k.cekirdek, "yok", "Geometri");  // no such toolbar: nothing
  AracCubugu c;
  c.ad = "geometri_cubugu";
  c.yapisma = 0;
  c.konum = ImVec2(100, 100);
  sis.ekle(c);
  sis.menudenDoldur(k.cekirdek, "geometri_cubugu", "Geometri");
  ASSERT_EQ(sis.cubuklar[0].butonlar.size(), 2u);
  EXPECT_FALSE(sis.cubuklar[0].butonlar[1].etkin());

  // Buttons start 22 px along and 6 px across; the disabled second one ignores clicks.
  tikla(100 + 22 + 17, 100 + 6 + 17, nullptr);
  ciplakKare([&] { sis.ciz(); });
  auto tik = [&](float x, float y) {
    fareKonum(x, y);
    ciplakKare([&] { sis.ciz(); });
    fareTus(true);
    ciplakKare([&] { sis.ciz(); });
    fareTus(false);
    ciplakKare([&] { sis.ciz(); });
  };
  tik(100 + 22 + 17, 100 + 6 + 17);
  tik(100 + 60 + 17, 100 + 6 + 17);
  EXPECT_EQ(k.calisan, (std::vector<std::string>{"Geometri/Kutu"}));
  EXPECT_EQ(k.kaynak, "toolbar");
  // The close button at the far end of the grip hides the toolbar.
  tik(100 + 2 + 7, 100 + 46 - 18 + 7);
  EXPECT_FALSE(sis.cubuklar[0].gorunur);
}

using SeritTest = UiFikstur;

TEST_F(SeritTest, GruplarSiraBasliklarVeGizliler) {
  KomutCekirdegi k;
  k.ekle("Dosya", "Yeni Belge", "🗎");
  k.ekle("Düzenle", "Geri Al", "↶", "", [](Cekirdek&) { return false; });
  k.ekle("Düzenle", "Seçimi Temizle", "");
  k.ekle("Görünüm", "İzometrik", "");
  k.ekle("Geometri", "Kutu", "", "part");
  k.ekle("CAM", "Program", "", "cam");
  k.ekle("Araçlar", "Süreç", "");
  k.ekle("Boolean", "Birleştir", "", "part", [](Cekirdek&) { return false; });
  Serit s;
  s.ayar().grupSirasi = {"Düzenle", "Geometri", "Boolean", "Dosya", "Görünüm", "Düzenle"};
  s.ayar().gizliGruplar = {"Görünüm"};
  s.ayar().grupBasliklari = {{"Düzenle", "DÜZENLE"}, {"Geometri", "PRİMİTİF KATI"}, {"Dosya", "DOSYA"}};
  s.yerlesimKur(k.cekirdek, "part");
  std::vector<std::string> basliklar;
  for (const SeritGrup& g : s.gruplar()) basliklar.push_back(s.grupBasligi(g));
  // Disabled commands keep their slots: the Booleans show, undo stands before the clear.
  EXPECT_EQ(basliklar, (std::vector<std::string>{"DÜZENLE", "PRİMİTİF KATI", "Boolean", "DOSYA", "Araçlar"}));
  ASSERT_EQ(s.gruplar()[0].son - s.gruplar()[0].bas, 2);
  EXPECT_EQ(k.cekirdek.menuListesi().ogeler()[s.sira()[0]].etiket, "Geri Al");
  EXPECT_EQ(k.cekirdek.menuListesi().ogeler()[s.sira()[1]].etiket, "Seçimi Temizle");

  // Drawn: a click on the second button runs it through the executor as "toolbar"; a click on the
  // disabled first one runs nothing.
  bool cizildi = false;
  auto ciz = [&] {
    s.ciz(k.cekirdek);
    cizildi = ImGui::FindWindowByName("##zerka_serit") != nullptr;
  };
  ciplakKare(ciz);
  EXPECT_TRUE(cizildi);
  const ImGuiWindow* w = ImGui::FindWindowByName("##zerka_serit");
  auto tikla = [&](float x) {
    fareKonum(w->Pos.x + x, w->Pos.y + 8 + 19);
    ciplakKare(ciz);
    fareTus(true);
    ciplakKare(ciz);
    fareTus(false);
    ciplakKare(ciz);
  };
  tikla(154 + 28);
  EXPECT_TRUE(k.calisan.empty());
  tikla(154 + 59 + 28);
  EXPECT_EQ(k.calisan, (std::vector<std::string>{"Düzenle/Seçimi Temizle"}));
  EXPECT_EQ(k.kaynak, "toolbar");

  // A long label is cut with an ellipsis; a short one is kept.
  char b[40];
  kare([&] { metniSigdir(b, sizeof(b), "Dışa Aktar (STL/OBJ/IGES)...", 11, 50); });
  EXPECT_LT(std::strlen(b), std::strlen("Dışa Aktar (STL/OBJ/IGES)..."));
  EXPECT_EQ(std::string(b).substr(std::strlen(b) - 3), "…");
  kare([&] { metniSigdir(b, sizeof(b), "Kutu", 11, 50); });
  EXPECT_STREQ(b, "Kutu");
}

// A change of enabled states (a new selection) moves no button: each command keeps its rectangle,
// and a click meant for one lands on it.
TEST_F(SeritTest, EtkinlikDegisinceButonlarYerindeKalir) {
  KomutCekirdegi k;
  bool secimVar = false;
  auto secimle = [&](Cekirdek&) { return secimVar; };
  k.ekle("Düzenle", "Geri Al", "↶");
  k.ekle("Düzenle", "Seçileni Sil", "", "", secimle);
  k.ekle("Sketch", "Sketch Oluştur", "✎");
  k.ekle("Boolean", "Birleştir", "∪", "", secimle);
  k.ekle("Boolean", "Kesişim", "∩", "", secimle);
  k.ekle("Dosya", "Yeni Belge", "🗎");
  Serit s;
  s.ayar().grupSirasi = {"Düzenle", "Sketch", "Boolean", "Dosya"};
  auto kutular = [&] {
    ciplakKare([&] { s.ciz(k.cekirdek); });
    std::vector<std::tuple<int, float, float>> r;
    for (const Serit::ButonKutusu& b : s.sonButonlar()) r.emplace_back(b.komut, b.min.x, b.max.x);
    return r;
  };
  const auto once = kutular();
  ASSERT_EQ(once.size(), 6u);
  secimVar = true;
  EXPECT_EQ(kutular(), once);
  secimVar = false;
  EXPECT_EQ(kutular(), once);

  // The click aimed at "Sketch Oluştur" before the change still runs it after.
  const Serit::ButonKutusu sketch = s.sonButonlar()[2];
  ASSERT_EQ(k.cekirdek.menuListesi().ogeler()[static_cast<size_t>(sketch.komut)].etiket, "Sketch Oluştur");
  secimVar = true;
  const ImVec2 m((sketch.min.x + sketch.max.x) * 0.5f, (sketch.min.y + sketch.max.y) * 0.5f);
  fareKonum(m.x, m.y);
  ciplakKare([&] { s.ciz(k.cekirdek); });
  fareTus(true);
  ciplakKare([&] { s.ciz(k.cekirdek); });
  fareTus(false);
  ciplakKare([&] { s.ciz(k.cekirdek); });
  EXPECT_EQ(k.calisan, (std::vector<std::string>{"Sketch/Sketch Oluştur"}));
}

// A greyed button says what it needs where its command tells, else that it cannot run now.
TEST(SeritIpucu, KapaliButonNeGerektiginiSoyler) {
  MenuOge m;
  m.etiket = "Pad (Kabartma)";
  EXPECT_EQ(kapaliButonIpucu(m), "Pad (Kabartma) — şu an kullanılamıyor");
  m.kapaliIpucu = "Önce bir sketch seçin";
  EXPECT_EQ(kapaliButonIpucu(m), "Pad (Kabartma) — Önce bir sketch seçin");
}

// The right-hand area (the frame rate) is drawn while the buttons leave room for it and given up
// when they fill the width, so it never covers a button.
TEST_F(SeritTest, SagAlanButonlarSigmayincaCizilmez) {
  KomutCekirdegi k;
  for (int i = 0; i < 3; ++i) k.ekle("Geometri", ("Kutu " + std::to_string(i)).c_str(), "");
  Serit s;
  int sag = 0;
  s.ayar().sagAlan = [&](Cekirdek&) { ++sag; };
  s.yerlesimKur(k.cekirdek, "");
  ciplakKare([&] { s.ciz(k.cekirdek); });
  EXPECT_EQ(sag, 1);
  for (int i = 3; i < 80; ++i) k.ekle("Geometri", ("Kutu " + std::to_string(i)).c_str(), "");
  s.yerlesimKur(k.cekirdek, "");
  ciplakKare([&] { s.ciz(k.cekirdek); });
  EXPECT_EQ(sag, 1) << "the right-hand area is drawn over the buttons";
}

using HalkaTest = UiFikstur;

// A sector's label never runs under the centre disc: in every slot, at the ring's sizes (inner
// radius 34, outer 92, the icon half-way), from a short label to "Sketch Oluştur" and "Kenar
// Yuvarlat" at 12 px, the label clears the disc, stays near its icon, and one that was clear already
// stays where it was.
TEST(HalkaEtiketi, MerkezDiskininAltinaGirmez) {
  const ImVec2 c(400.0f, 300.0f);
  const float ri = 34.0f, ro = 92.0f, disk = ri * 1.04f + 2.0f, rm = (ri + 3.0f + ro) * 0.5f;
  for (float genislik : {20.0f, 60.0f, 86.0f})
    for (int yuva = 0; yuva < 8; ++yuva) {
      const float a = halkaYuvaAcilari[yuva];
      const ImVec2 simge(c.x + std::cos(a) * rm, c.y + std::sin(a) * rm - 6.0f);
      const ImVec2 boyut(genislik, 14.0f);
      const ImVec2 p = halkaEtiketKonumu(c, a, simge, boyut, disk);
      const float nx = std::clamp(c.x, p.x, p.x + boyut.x) - c.x,
                  ny = std::clamp(c.y, p.y, p.y + boyut.y) - c.y;
      EXPECT_GE(std::sqrt(nx * nx + ny * ny), disk - 1e-3f) << genislik << " in slot " << yuva;
      // Near its icon: moved out along the slot, at most as far as the label is wide.
      const ImVec2 ilk(simge.x - genislik * 0.5f, simge.y + 12.0f);
      const float kayma = std::hypot(p.x - ilk.x, p.y - ilk.y);
      EXPECT_LE(kayma, genislik + 1.0f) << genislik << " in slot " << yuva;
      if (kayma > 0.0f) {
        EXPECT_GT((p.x - ilk.x) * std::cos(a) + (p.y - ilk.y) * std::sin(a), 0.0f) << "outward";
      }
      // Inside the ring's window (half-size 92 + 36).
      EXPECT_GE(p.x, c.x - 128.0f);
      EXPECT_LE(p.x + boyut.x, c.x + 128.0f);
    }
  // Below the disc (the bottom slot) nothing moves.
  const ImVec2 alt(c.x, c.y + rm - 6.0f);
  EXPECT_EQ(halkaEtiketKonumu(c, IM_PI / 2, alt, ImVec2(86, 14), disk).x, alt.x - 43.0f);
  EXPECT_EQ(halkaEtiketKonumu(c, IM_PI / 2, alt, ImVec2(86, 14), disk).y, alt.y + 12.0f);
}

TEST_F(HalkaTest, YuvalarSecimVeKapatma) {
  HalkaOgesi ogeler[3] = {{"Bir", "◼"}, {"İki", "●"}, {"Üç", "▲"}};
  // Items take up, right, down; a disabled item cannot be hovered.
  EXPECT_EQ(halkaYuvaBul(-IM_PI / 2, ogeler, 2), 0);
  EXPECT_EQ(halkaYuvaBul(0.0f, ogeler, 2), 1);
  EXPECT_EQ(halkaYuvaBul(IM_PI / 2, ogeler, 2), -1);
  EXPECT_EQ(halkaYuvaBul(0.38f, ogeler, 3), 1);
  ogeler[1].etkin = false;
  EXPECT_EQ(halkaYuvaBul(0.0f, ogeler, 3), -1);
  ogeler[1].etkin = true;

  int sonuc = -1, alt = 5;
  auto ciz = [&] {
    const int r = aracHalkasi("deneme", ImVec2(400, 400), true, ogeler, 3, 1, &alt);
    if (r != -1) sonuc = r;
  };
  aracHalkasiAc("deneme");
  // A click in the first frames of the opening is ignored.
  fareKonum(400 + 60, 400);
  ciplakKare(ciz);
  fareTus(true);
  ciplakKare(ciz);
  fareTus(false);
  ciplakKare(ciz);
  EXPECT_EQ(sonuc, -1);
  for (int i = 0; i < 30; ++i) ciplakKare(ciz);
  fareTus(true);
  ciplakKare(ciz);
  fareTus(false);
  ciplakKare(ciz);
  EXPECT_EQ(sonuc, 1);
  EXPECT_EQ(alt, -1);
  // The hub dismisses.
  sonuc = -1;
  fareKonum(400, 400);
  ciplakKare(ciz);
  fareTus(true);
  ciplakKare(ciz);
  fareTus(false);
  ciplakKare(ciz);
  EXPECT_EQ(sonuc, -2);
  int n = 0;
  EXPECT_STREQ(halkaOgeleriYuz(&n)[0].etiket, "Kenar Yuvarlat");
  EXPECT_EQ(n, 5);
}

using PastaTest = UiFikstur;

// Every family and workbench name is shown whole in its sector's room (60 pixels on the inner
// ring, 70 on the outer): smaller, or on two or three lines, never cut with "…".
TEST_F(PastaTest, EtiketlerKesilmez) {
  struct Durum {
    const char* ad;
    float oda;
  };
  const Durum durumlar[] = {{"Modelleme", 60},         {"Üretim", 60},   {"Analiz", 60},
                            {"Part Design", 70},       {"Sketcher", 70}, {"Generative Shape Design", 70},
                            {"Döküm Simülasyonu", 70}, {"CAM", 70}};
  kare([&] {
    for (const Durum& d : durumlar) {
      const PastaEtiketi e = pastaEtiketiYerlestir(d.ad, d.oda);
      std::string birlesik;
      for (const std::string& s : e.satirlar) {
        EXPECT_LE(ImGui::GetFont()->CalcTextSizeA(e.boyut, FLT_MAX, 0, s.c_str()).x, d.oda)
            << d.ad << ": " << s;
        birlesik += (birlesik.empty() ? "" : " ") + s;
      }
      EXPECT_EQ(birlesik, d.ad);
      EXPECT_GE(e.boyut, 10.0f);
      EXPECT_LE(e.satirlar.size(), 3u);
    }
    const PastaEtiketi kisa = pastaEtiketiYerlestir("Kutu", 60);
    EXPECT_EQ(kisa.satirlar, std::vector<std::string>{"Kutu"});
    EXPECT_EQ(kisa.boyut, 14.0f);
  });
}

TEST(PastaMenusu, AilelerVeDilimler) {
  Cekirdek c;
  for (const char* id : {"part", "sketcher", "gsd", "analiz", "dokum", "cam"})
    c.workbenchler().kaydet({id, id, "", {}, {}});
  const std::vector<PastaDilimi> o = pastaOgeleri(c);
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(o[0].etiket, "Modelleme");
  EXPECT_EQ(o[0].altlar.size(), 3u);
  EXPECT_EQ(o[1].kimlik, "cam");
  EXPECT_EQ(o[1].simge, "•");
  EXPECT_EQ(o[2].altlar.size(), 2u);

  Cekirdek tek;
  tek.workbenchler().kaydet({"part", "Part Design", "⬡", {}, {}});
  tek.workbenchler().kaydet({"ozel", "Özel", "", {}, {}});
  const std::vector<PastaDilimi> t = pastaOgeleri(tek);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].kimlik, "part");  // a family with one member is that workbench
  EXPECT_EQ(t[1].kimlik, "ozel");

  // Three sectors split the quarter into 30 degree parts from the left edge to the top.
  EXPECT_EQ(pastaDilimBul(-IM_PI + 0.1f, 3), 0);
  EXPECT_EQ(pastaDilimBul(-IM_PI * 0.75f, 3), 1);
  EXPECT_EQ(pastaDilimBul(-IM_PI / 2 - 0.1f, 3), 2);
  EXPECT_EQ(pastaDilimBul(-IM_PI / 2 + 0.01f, 3), 2);
}

}  // namespace
}  // namespace zerka::ui
