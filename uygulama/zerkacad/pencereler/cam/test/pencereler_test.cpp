// The CAM windows drawn in a UI context of their own, used with the mouse: the operation window's
// tabs, compute gate and delete, the macro tab, the speeds tab, the program window's rows, NC
// export and deletes, the tool window.
#include <filesystem>

#include "cam_pencere_fikstur.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/katalog.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/pencereler/cam/takim_penceresi.h"

namespace zerka::cam_pencere::deneme {
namespace {

class OperasyonPenceresiTest : public CamPencereTest {
 protected:
  std::function<void()> ciz = [this] { camIslemPencereleriCiz(cekirdek, sahne, cam); };
  std::string ad(uint32_t op) {
    char a[32];
    std::snprintf(a, sizeof a, "###catop_%u", op);
    return a;
  }
  // The tabs' region of the window, its tab bar and one of its tabs.
  std::string sekmeler(uint32_t op) { return altPencere(ad(op), "##sekmeler"); }
  ImGuiID sekme(uint32_t op, const char* etiket) {
    return kimlik(etiket, kimlik("catopSekmeler", pencereKimligi(sekmeler(op))));
  }
  // Draws once, then places the window at x and shows it whole.
  void goster(uint32_t op, float x = 60) {
    cerceve(ciz);
    yerlestir(ad(op), x);
    cerceve(ciz);
  }
};

// An operation stays in the set-up it was made in until the person moves it in its window.
TEST_F(OperasyonPenceresiTest, KurulumuKisiDegistirir) {
  const uint32_t p1 = cam.parcaOpEkle();
  const uint32_t op = cam.opEkle(1);
  const uint32_t p2 = cam.parcaOpEkle();
  ASSERT_EQ(cam.kayitParcaOpu({cam::KayitTuru::Operasyon, op}), cam.parcaOpBul(p1));
  cam.opBul(op)->kirli = false;
  camOperasyonPenceresiAc(op);
  goster(op);
  ASSERT_TRUE(ogeTikla(ad(op), kimlik("Parça Operasyonu", pencereKimligi(ad(op))), ciz));
  cerceve(ciz);
  cerceve(ciz);
  ImGuiWindow* liste = ImGui::GetCurrentContext()->NavWindow;
  ASSERT_NE(liste, nullptr);
  const std::string ad2 = cam.parcaOpBul(p2)->ad;
  ASSERT_TRUE(ogeTikla(liste->Name, kimlik(ad2.c_str(), kimlik(int(p2), liste->ID)), ciz));
  EXPECT_EQ(cam.kayitParcaOpu({cam::KayitTuru::Operasyon, op}), cam.parcaOpBul(p2));
  EXPECT_TRUE(cam.parcaOpBul(p1)->operasyonlar.empty());
  EXPECT_TRUE(cam.opBul(op)->kirli);
  EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
}

TEST_F(OperasyonPenceresiTest, GeometriEksikkenHesaplaNedeniniSoylerSonraHesaplar) {
  const uint32_t op = cam.opEkle(1);
  camOperasyonPenceresiAc(op);
  camOperasyonPenceresiAc(op);  // opening twice shows one window
  goster(op);
  ASSERT_NE(ImGui::FindWindowByName(ad(op).c_str()), nullptr);
  const ImGuiID hesapla = kimlik("⚙ Hesapla", pencereKimligi(ad(op)));
  ASSERT_TRUE(ogeTikla(ad(op), hesapla, ciz));
  EXPECT_FALSE(cam.opBul(op)->hesaplaniyor);
  EXPECT_TRUE(bildirimVar("önce zorunlu geometriyi seçin"));

  // A contour but no tool: the CAM system's reason is shown.
  cam.opBul(op)->geometri.konturlar = {{{0, 0}, {40, 0}, {40, 30}, {0, 30}}};
  cam.opBul(op)->geometri.ustZ = 0;
  cam.opBul(op)->geometri.altZ = -2;
  cam.opBul(op)->takimId = 0;
  ui::bildirimleriTemizle();
  ASSERT_TRUE(ogeTikla(ad(op), hesapla, ciz));
  EXPECT_EQ(cam.opBul(op)->mesaj, "Takım bulunamadı (#0)");
  EXPECT_TRUE(bildirimVar("Takım bulunamadı (#0)"));

  cam.opBul(op)->takimId = 2;
  ASSERT_TRUE(ogeTikla(ad(op), hesapla, ciz));
  EXPECT_TRUE(cam.opBul(op)->hesaplaniyor || cam.opBul(op)->yolGecerli);
  havuzuBitir();
  EXPECT_TRUE(cam.opBul(op)->yolGecerli);
  EXPECT_FALSE(cam.opBul(op)->yol.bos());
}

TEST_F(OperasyonPenceresiTest, SecimDugmeleriHedefe) {
  const uint32_t cep = cam.opEkle(1), delme = cam.opEkle(7);
  camOperasyonPenceresiAc(cep);
  goster(cep);
  const cam::CamSecimSistemi& s = cam.secimSistemi();
  const ImGuiID geo = sekme(cep, "⚠ Geometri###geoSekme");
  struct {
    const char* etiket;
    uint8_t hedef;
  } const cepDugmeleri[] = {{"⬚ Profil/Kontur (yüzden)", 1},
                            {"╱ Kenar Zinciri", 4},
                            {"🏝 Ada Ekle", 2},
                            {"🎯 Yüzeyden Takım Ekseni", 8}};
  for (const auto& d : cepDugmeleri) {
    ASSERT_TRUE(ogeTikla(sekmeler(cep), kimlik(d.etiket, geo), ciz)) << d.etiket;
    EXPECT_EQ(s.hedef, d.hedef) << d.etiket;
    EXPECT_EQ(s.opId, cep);
  }
  // Pressing the running pick's button again ends it.
  ASSERT_TRUE(ogeTikla(sekmeler(cep), kimlik("🎯 Yüzeyden Takım Ekseni", geo), ciz));
  EXPECT_FALSE(s.aktif());

  camOperasyonPenceresiAc(delme);
  goster(delme, 500);
  ASSERT_TRUE(ogeTikla(sekmeler(delme),
                       kimlik("🎯 Delik Merkezi (sahneden)", sekme(delme, "⚠ Geometri###geoSekme")), ciz));
  EXPECT_EQ(s.hedef, 3);
  EXPECT_EQ(s.opId, delme);
}

TEST_F(OperasyonPenceresiTest, SilmeGeriAlinirVeSecimiBitirir) {
  cam.opEkle(0);
  const uint32_t op = cam.opEkle(1);
  camOperasyonPenceresiAc(op);
  goster(op);
  cam.secimSistemi().secimBaslat(*cam.opBul(op), 1, {});
  ASSERT_TRUE(ogeTikla(ad(op), kimlik("🗑", pencereKimligi(ad(op))), ciz));
  EXPECT_EQ(cam.opBul(op), nullptr);
  EXPECT_FALSE(cam.secimSistemi().aktif());
  cekirdek.geriAl();
  ASSERT_NE(cam.opBul(op), nullptr);
  EXPECT_EQ(cam.operasyonlar()[1].kimlik, op);
  cerceve(ciz);  // its window was closed with the delete
  EXPECT_FALSE(ImGui::FindWindowByName(ad(op).c_str())->Active);
}

TEST_F(OperasyonPenceresiTest, MakroSecimiPencereyeAit) {
  const uint32_t a = cam.opEkle(1), b = cam.opEkle(1);
  ASSERT_EQ(cam.opBul(a)->makrolar.size(), 3u);
  camOperasyonPenceresiAc(a);
  camOperasyonPenceresiAc(b);
  goster(a);
  goster(b, 500);
  // Open the "Makro" tab of both windows, select the retract macro (index 2) in window a.
  ASSERT_TRUE(ogeTikla(sekmeler(a), sekme(a, "Makro"), ciz));
  ASSERT_TRUE(ogeTikla(sekmeler(b), sekme(b, "Makro"), ciz));
  const ImGuiID makroA = sekme(a, "Makro"), makroB = sekme(b, "Makro");
  ASSERT_TRUE(ogeTikla(sekmeler(a), kimlik("Geri Çekme", kimlik(2, makroA)), ciz));
  // Deleting in window b removes b's selected macro (its first), not index 2.
  ASSERT_TRUE(ogeTikla(sekmeler(b), kimlik("✕ Seçili Makroyu Sil", makroB), ciz));
  ASSERT_EQ(cam.opBul(b)->makrolar.size(), 2u);
  EXPECT_EQ(cam.opBul(b)->makrolar[0].tip, 0);
  EXPECT_EQ(cam.opBul(b)->makrolar[1].tip, 1);
  EXPECT_TRUE(cam.opBul(b)->kirli);
  ASSERT_TRUE(ogeTikla(sekmeler(a), kimlik("✕ Seçili Makroyu Sil", makroA), ciz));
  ASSERT_EQ(cam.opBul(a)->makrolar.size(), 2u);
  EXPECT_EQ(cam.opBul(a)->makrolar[1].tip, 0);  // the retract went
}

void alanaYaz(CamPencereTest& t, ImVec2 alan, const char* metin, const std::function<void()>& ciz,
              const std::function<void(float, float)>& fare, const std::function<void(bool)>& tus);

// A feed of 0 and a step-down deeper than the tool's diameter are refused where they are typed,
// with the reason; a sound value goes in.
TEST_F(OperasyonPenceresiTest, SifirIlerlemeVeDerinKademeReddedilir) {
  const uint32_t op = cam.opEkle(1);
  cam::Takim t;
  t.numara = 20;
  t.cap = 10;
  t.ad = "Deneme";
  cam.takimlar().push_back(t);
  cam.opBul(op)->takimId = 20;
  camOperasyonPenceresiAc(op);
  goster(op);
  const auto fare = [this](float x, float y) { fareKonum(x, y); };
  const auto tus = [this](bool b) { fareTus(b); };
  const auto kare = [this] { cerceve(ciz); };
  ASSERT_TRUE(ogeTikla(sekmeler(op), sekme(op, "Hız"), ciz));
  const double ilerleme = cam.opBul(op)->ilerlemeler.ilerleme;
  const ImVec2 f = ogeBul(sekmeler(op), kimlik("İlerleme (mm/dk)", sekme(op, "Hız")), ciz);
  ASSERT_GE(f.x, 0);
  alanaYaz(*this, f, "0", kare, fare, tus);
  EXPECT_EQ(cam.opBul(op)->ilerlemeler.ilerleme, ilerleme);
  EXPECT_TRUE(bildirimVar("İlerleme 0'dan büyük olmalı (girilen 0)"));

  ASSERT_TRUE(ogeTikla(sekmeler(op), sekme(op, "Strateji"), ciz));
  // Typed values are checked once, when committed: "1" on the way to "15" is never taken, and the
  // refused "15" puts back the value the field had, with one toast.
  cam.opBul(op)->strateji.kesimDerinligi = 2;
  const double kademe = cam.opBul(op)->strateji.kesimDerinligi;
  const ImVec2 k = ogeBul(sekmeler(op), kimlik("Kesim Derinliği (mm)", sekme(op, "Strateji")), ciz);
  ASSERT_GE(k.x, 0);
  ui::bildirimleriTemizle();
  alanaYaz(*this, k, "15", kare, fare, tus);
  EXPECT_EQ(cam.opBul(op)->strateji.kesimDerinligi, kademe);
  EXPECT_TRUE(bildirimVar("Kademe derinliği (15 mm) takım çapını (Ø10) aşamaz"));
  EXPECT_EQ(ui::bildirimler().size(), 1u);
  alanaYaz(*this, k, "4", kare, fare, tus);
  EXPECT_DOUBLE_EQ(cam.opBul(op)->strateji.kesimDerinligi, 4);
}

TEST_F(OperasyonPenceresiTest, OtomatikHizVeTakimDugmeleri) {
  const uint32_t op = cam.opEkle(1);
  cam::Takim t;
  t.numara = 20;
  t.cap = 10;
  t.agiz = 2;
  t.ad = "Deneme";
  cam.takimlar().push_back(t);
  cam.opBul(op)->takimId = 20;
  camOperasyonPenceresiAc(op);
  goster(op);
  ASSERT_TRUE(ogeTikla(sekmeler(op), sekme(op, "Hız"), ciz));
  ASSERT_TRUE(ogeTikla(sekmeler(op), kimlik("⚡ Otomatik Hesapla (Vc/fz)", sekme(op, "Hız")), ciz));
  const cam::IlerlemeHizlari& h = cam.opBul(op)->ilerlemeler;
  EXPECT_NEAR(h.devir, 9549.3, 0.05);
  EXPECT_NEAR(h.ilerleme, 1909.9, 0.05);
  EXPECT_NEAR(h.dalmaIlerlemesi, 573.0, 0.05);
  EXPECT_DOUBLE_EQ(h.kesmeHizi, 300);
  EXPECT_DOUBLE_EQ(h.disBasinaIlerleme, 0.1);

  // "＋ Yeni Takım Ekle" adds a tool, gives it to the operation and opens its window.
  ASSERT_TRUE(ogeTikla(sekmeler(op), sekme(op, "Takım"), ciz));
  ASSERT_TRUE(ogeTikla(sekmeler(op), kimlik("＋ Yeni Takım Ekle", sekme(op, "Takım")), ciz));
  EXPECT_EQ(cam.opBul(op)->takimId, 21u);
  ASSERT_NE(cam.takimBul(21), nullptr);
  cerceve([this] { takimPencereleriCiz(cekirdek, sahne, cam); });
  EXPECT_NE(ImGui::FindWindowByName("###tk_21"), nullptr);
}

// From a hole operation the new tool is of the operation's kind: a spot drill for a spot, a drill
// for drilling, with its own point.
TEST_F(OperasyonPenceresiTest, DelikOperasyonundaYeniTakimOperasyonunTurunde) {
  const struct {
    uint8_t opTip, takimTip;
    double ucAcisi;
  } durumlar[] = {{6, 5, 90}, {7, 4, 118}};
  for (const auto& d : durumlar) {
    const uint32_t op = cam.opEkle(d.opTip);
    camOperasyonPenceresiAc(op);
    goster(op);
    ASSERT_TRUE(ogeTikla(sekmeler(op), sekme(op, "Takım"), ciz));
    ASSERT_TRUE(ogeTikla(sekmeler(op), kimlik("＋ Yeni Takım Ekle", sekme(op, "Takım")), ciz));
    const cam::Takim* t = cam.takimBul(int32_t(cam.opBul(op)->takimId));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tip, d.takimTip) << int(d.opTip);
    EXPECT_EQ(t->ucAcisi, d.ucAcisi) << int(d.opTip);
  }
}

// The status line of a computed hole operation gives the depths the path drills below the holes'
// tops (a spot: 4 mm in one hole, 3.4 in two), not the operation's typed depth.
TEST_F(OperasyonPenceresiTest, DelikDurumuYolunDerinlikleriniVerir) {
  const uint32_t op = cam.opEkle(6);
  cam::CamOperasyon& o = *cam.opBul(op);
  o.geometri.noktalar = {{{40, 50, 65}, true, false, 12, 65},
                         {{95, 50, 38}, true, false, 6.8, 10},
                         {{115, 50, 38}, true, false, 6.8, 10}};
  o.geometri.derinlik = 65;
  o.yol.hamleler = {{0, {40, 50, 90}, 0}, {2, {40, 50, 61}, 500}, {0, {40, 50, 90}, 0}};
  o.yol.delikNoktalari = {{40, 50, 65}, {95, 50, 38}, {115, 50, 38}};
  o.yol.delikTabanlari = {61, 34.6, 34.6};
  o.yolGecerli = true;
  o.kirli = false;
  camOperasyonPenceresiAc(op);
  goster(op);
  const std::string metin = gorunenMetin(ciz);
  EXPECT_NE(metin.find("3 delik × 3.4–4.0 mm derinlik"), std::string::npos) << metin;
  EXPECT_EQ(metin.find("65.0 mm"), std::string::npos) << metin;
}

class ProgramPenceresiTest : public CamPencereTest {
 protected:
  bool ustte = false;
  std::string secilecek;
  NcDosyasiSec dosyaSec = [this](std::function<void(const std::string&)> sonuc) { sonuc(secilecek); };
  std::function<void()> ciz = [this] { uretimProgramiPaneliCiz(cekirdek, sahne, cam, ustte, dosyaSec); };
  static constexpr const char* kAd = "⚙ Üretim Programı";
};

TEST_F(ProgramPenceresiTest, GkodYazilamayincaYolVeNedenGorunur) {
  cam.programPaneliAcik = true;
  cam.islemEkle(0);
  cam.islemBul(1)->yol.hamleler = {{0, {0, 0, 5}, 0}, {1, {1, 0, 0}, 100}};
  cerceve(ciz);
  secilecek = "/yok/klasor/x.nc";
  ASSERT_TRUE(ogeTikla(kAd, kimlik("⭳ G-Kod", pencereKimligi(kAd)), ciz));
  EXPECT_TRUE(bildirimVar("NC programı yazılamadı: /yok/klasor/x.nc — Dosya yazılamadı: /yok/klasor/x.nc"));

  // Cancel does nothing; a good path writes the program.
  ui::bildirimleriTemizle();
  secilecek.clear();
  ASSERT_TRUE(ogeTikla(kAd, kimlik("⭳ G-Kod", pencereKimligi(kAd)), ciz));
  EXPECT_TRUE(ui::bildirimler().empty());
  secilecek = ::testing::TempDir() + "/program_penceresi.nc";
  ASSERT_TRUE(ogeTikla(kAd, kimlik("⭳ G-Kod", pencereKimligi(kAd)), ciz));
  // With no set-up and no part nothing could be checked, and the person is told so.
  EXPECT_TRUE(bildirimVar("NC programı uyarıyla yazıldı: " + secilecek +
                          " — stok yok: 1 bölümün hareketleri malzemeye karşı denetlenmedi"));
  EXPECT_TRUE(std::filesystem::exists(secilecek));
  std::filesystem::remove(secilecek);
}

// A record the writer refuses: the reason follows the path once, under one "NC programı
// yazılamadı" prefix, in the window and the toast; a new document (the CAM windows closing) takes
// the old document's failure away.
TEST_F(ProgramPenceresiTest, YazilamadiOnekiBirKezYeniBelgedeSilinir) {
  const auto gorunenMetin = [this] {
    std::string metin;
    cerceve([&] {
      ImGui::LogToBuffer();
      ciz();
      metin = ImGui::GetCurrentContext()->LogBuffer.c_str();
      ImGui::LogFinish();
    });
    return metin;
  };
  const auto adet = [](const std::string& metin, const std::string& parca) {
    size_t n = 0;
    for (size_t i = metin.find(parca); i != std::string::npos; i = metin.find(parca, i + 1)) ++n;
    return n;
  };
  cam.programPaneliAcik = true;
  cam.islemEkle(0);
  cam::CamIslem& i = *cam.islemBul(1);
  i.ad = "Deneme";
  i.takimNo = 42;
  i.yol.hamleler = {{0, {0, 0, 5}, 0}, {1, {1, 0, 0}, 100}};
  cerceve(ciz);
  secilecek = ::testing::TempDir() + "/onek.nc";
  ASSERT_TRUE(ogeTikla(kAd, kimlik("⭳ G-Kod", pencereKimligi(kAd)), ciz));
  const std::string beklenen =
      "NC programı yazılamadı: " + secilecek + " — \"Deneme\" işleminin takımı (T42) kütüphanede yok";
  ASSERT_EQ(ui::bildirimler().size(), 1u);
  EXPECT_EQ(ui::bildirimler().front().metin, beklenen);
  const std::string metin = gorunenMetin();
  EXPECT_EQ(adet(metin, "NC programı yazılamadı"), 1u) << metin;
  EXPECT_NE(metin.find(beklenen), std::string::npos) << metin;
  EXPECT_FALSE(std::filesystem::exists(secilecek));

  camPencereleriniKapat();
  EXPECT_EQ(gorunenMetin().find("⚠"), std::string::npos);
}

TEST_F(ProgramPenceresiTest, SatirlarIslemVeOperasyonlarSilmeGeriAlma) {
  cam.programPaneliAcik = true;
  cam.islemEkle(1);
  cam.opEkle(1);
  cam.islemEkle(0);
  cerceve(ciz);
  // The rows, in program order, under the tree node.
  const ImGuiID agac = kimlik("Manufacturing Program", pencereKimligi(kAd));
  const ImGuiID satir1 = kimlik("  ▣ Cep.1  ⟳", kimlik(1, agac));
  const ImGuiID satirOp = kimlik("  ▣ Cep Boşaltma.1  ⟳", kimlik(1, kimlik("op", agac)));
  const ImVec2 a = ogeBul(kAd, satir1, ciz), b = ogeBul(kAd, satirOp, ciz);
  ASSERT_GE(a.y, 0);
  ASSERT_GE(b.y, 0);
  EXPECT_LT(a.y, b.y);
  // A double click on the işlem row opens its editor.
  fareKonum(a.x, a.y);
  for (int i = 0; i < 2; ++i) {
    fareTus(true);
    cerceve(ciz);
    fareTus(false);
    cerceve(ciz);
  }
  EXPECT_EQ(cam.acikEditorler, std::vector<uint32_t>{1});
  EXPECT_EQ(cam.aktifIslem, 1u);
}

// With set-ups the program lists each in the order they are machined, the active one marked, with
// its own records under it in the order they are written: an işlem added to the first set-up after
// the second was made stands with the first. A record's menu moves it within its set-up, a
// set-up's menu moves the set-up or makes it active; each move is one undo step.
TEST_F(ProgramPenceresiTest, KurulumlarVeSiraDegistirme) {
  cam.programPaneliAcik = true;
  const uint32_t p1 = cam.parcaOpEkle();
  cam.islemEkle(1);
  const uint32_t p2 = cam.parcaOpEkle();
  cam.islemEkle(0);
  cam.aktifParcaOp = p1;
  const uint32_t delme = cam.islemEkle(2);
  cam.aktifIslem = 0;
  cerceve(ciz);
  yerlestir(kAd, 40, 700);
  // The texts in the window's order, as the names given.
  const auto sira = [this](std::initializer_list<const char*> adlar) {
    const std::string metin = gorunenMetin(ciz);
    std::string r;
    std::vector<std::pair<size_t, std::string>> y;
    for (const char* a : adlar)
      if (const size_t i = metin.find(a); i != std::string::npos) y.push_back({i, a});
    std::sort(y.begin(), y.end());
    for (const auto& e : y) r += (r.empty() ? "" : " < ") + e.second;
    return r;
  };
  const auto adlar = {"Parça Operasyonu.1", "◉ aktif", "Parça Operasyonu.2", "Cep.1", "Profil.1", "Delik.1"};
  EXPECT_EQ(sira(adlar), "Parça Operasyonu.1 < ◉ aktif < Cep.1 < Delik.1 < Parça Operasyonu.2 < Profil.1");

  // A right click on a row or a node, then a click on the item of the menu it opened.
  const auto menudenSec = [this](ImGuiID satir, const char* oge) {
    const ImVec2 s = ogeBul(kAd, satir, ciz);
    if (s.x < 0) return false;
    ImGui::GetIO().AddMouseButtonEvent(1, true);
    cerceve(ciz);
    ImGui::GetIO().AddMouseButtonEvent(1, false);
    cerceve(ciz);
    cerceve(ciz);
    ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.OpenPopupStack.empty() || !g.OpenPopupStack.back().Window) return false;
    const std::string menu = g.OpenPopupStack.back().Window->Name;
    return ogeTikla(menu, kimlik(oge, pencereKimligi(menu)), ciz);
  };
  const ImGuiID agac = kimlik("Manufacturing Program", pencereKimligi(kAd));
  const auto kurulum = [&](uint32_t p) {
    return kimlik("##kurulum", kimlik(int(p), kimlik("kurulum", agac)));
  };
  const ImGuiID delmeSatiri = kimlik((std::string("  ") + cam::islemTipSimgesi(2) + " Delik.1  ⟳").c_str(),
                                     kimlik(int(delme), kurulum(p1)));
  const size_t adim = cekirdek.geriAlYigini().boyut();
  ASSERT_TRUE(menudenSec(delmeSatiri, "▲ Yukarı Taşı"));
  EXPECT_EQ(sira(adlar), "Parça Operasyonu.1 < ◉ aktif < Delik.1 < Cep.1 < Parça Operasyonu.2 < Profil.1");
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), adim + 1);
  ASSERT_TRUE(menudenSec(kurulum(p2), "▲ Yukarı Taşı"));
  EXPECT_EQ(sira(adlar), "Parça Operasyonu.2 < Profil.1 < Parça Operasyonu.1 < ◉ aktif < Delik.1 < Cep.1");
  ASSERT_TRUE(menudenSec(kurulum(p2), "◉ Aktif Yap"));
  EXPECT_EQ(cam.aktifParcaOp, p2);
  cekirdek.geriAl();
  cekirdek.geriAl();
  EXPECT_EQ(cam.parcaOperasyonlari().front().kimlik, p1);
  EXPECT_EQ(cam.programSirasi()[0].kimlik, 1u);  // Cep.1 first again
  EXPECT_EQ(cam.programSirasi()[1].kimlik, delme);
  EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
}

TEST_F(ProgramPenceresiTest, IslemDuzenleyicisiSilGeriAlYerineKoyar) {
  cam.islemEkle(1);
  cam.islemEkle(0);
  cam.islemEkle(2);
  cam.duzenlemeAc(2);
  cerceve(ciz);
  const char* editor = "###op_2";
  ASSERT_NE(ImGui::FindWindowByName(editor), nullptr);
  ASSERT_TRUE(ogeTikla(editor, kimlik("🗑", pencereKimligi(editor)), ciz));
  EXPECT_EQ(cam.islemBul(2), nullptr);
  EXPECT_TRUE(cam.acikEditorler.empty());
  cekirdek.geriAl();
  ASSERT_EQ(cam.islemListesi().size(), 3u);
  EXPECT_EQ(cam.islemListesi()[1].kimlik, 2u);  // back in its place, so the NC order is kept
  EXPECT_EQ(cam.programSirasi()[1].kimlik, 2u);
}

// An işlem's warning (a finish deeper than the stock, say) wraps inside the editor: nothing of it
// lies past the window's right edge.
TEST_F(ProgramPenceresiTest, IslemUyarisiPencereyeSarilir) {
  const uint32_t k = cam.islemEkle(4);
  cam.islemBul(k)->mesaj =
      "Finiş yolu stoğun üstünden 12.5 mm derine iniyor — önce kaba işleme ile malzemeyi alın veya "
      "Üst Z / kademe derinliğini stoğa göre ayarlayın";
  cam.duzenlemeAc(k);
  cerceve(ciz);
  const std::string editor = "###op_" + std::to_string(k);
  ImGuiWindow* w = ImGui::FindWindowByName(editor.c_str());
  ASSERT_NE(w, nullptr);
  ImGui::SetWindowSize(w, ImVec2(320, 500));
  cerceve(ciz);
  cerceve(ciz);
  EXPECT_LE(w->ContentSize.x, w->Size.x - 2 * ImGui::GetStyle().WindowPadding.x + 1)
      << "the warning is cut off";
}

// A warning in an işlem editor and in an operation window wraps at the window's edge and carries
// one "⚠", whether its text brings its own or not.
TEST_F(ProgramPenceresiTest, UyarilarSarilirTekIsaretle) {
  const std::string uzun =
      "Finiş işlenmemiş stoğa kademe derinliğinden (0.55 mm) derin giriyor: 12 hamle, en derin 12.27 mm "
      "(X13.000 Y56.502 Z25.000) — önce kaba işleme ekleyin";
  const auto hepsi = [this] {
    uretimProgramiPaneliCiz(cekirdek, sahne, cam, ustte, dosyaSec);
    camIslemPencereleriCiz(cekirdek, sahne, cam);
  };
  for (const std::string& mesaj : {"⚠ " + uzun, uzun}) {
    SCOPED_TRACE(mesaj.substr(0, 8));
    camPencereleriniKapat();
    const uint32_t k = cam.islemEkle(4);
    cam.islemBul(k)->mesaj = mesaj;
    cam.duzenlemeAc(k);
    const uint32_t op = cam.opEkle(1);
    cam::CamOperasyon& o = *cam.opBul(op);
    o.geometri.konturlar = {{{-15, -10}, {15, -10}, {15, 10}, {-15, 10}}};
    o.mesaj = mesaj;
    ASSERT_FALSE(o.geometriEksik());
    camOperasyonPenceresiAc(op);
    cerceve(hepsi);
    const std::string pencereler[2] = {"###op_" + std::to_string(k), "###catop_" + std::to_string(op)};
    for (const std::string& ad : pencereler) {
      ImGuiWindow* w = ImGui::FindWindowByName(ad.c_str());
      ASSERT_NE(w, nullptr) << ad;
      ImGui::SetWindowSize(w, ImVec2(320, 600));
    }
    cerceve(hepsi);
    const std::string metin = gorunenMetin(hepsi);
    size_t isaret = 0;
    for (size_t i = metin.find("⚠"); i != std::string::npos; i = metin.find("⚠", i + 1)) ++isaret;
    EXPECT_EQ(isaret, 2u) << metin;
    EXPECT_EQ(metin.find("⚠ ⚠"), std::string::npos) << metin;
    for (const std::string& ad : pencereler) {
      ImGuiWindow* w = ImGui::FindWindowByName(ad.c_str());
      EXPECT_LE(w->ContentSize.x, w->Size.x - 2 * ImGui::GetStyle().WindowPadding.x + 1) << ad << " cut off";
    }
    cam.islemSil(k);
    cam.opSil(op);
  }
}

// A typed "Alt Z" of a drilling işlem holds for every hole: the depths its pick read give way.
TEST_F(ProgramPenceresiTest, DelmeIslemindeYazilanAltZHerDeligeGecer) {
  const uint32_t k = cam.islemEkle(2);
  cam::CamIslem& i = *cam.islemBul(k);
  i.delikYuzleri = {3, 5};
  i.delikler = {{{25, 15, 30}, true, false, 10, 30}, {{25, -15, 30}, true, false, 8, 15}};
  cam.duzenlemeAc(k);
  cerceve(ciz);
  const std::string editor = "###op_" + std::to_string(k);
  yerlestir(editor, 60);
  cerceve(ciz);
  const std::string sekmeler = altPencere(editor, "##sekmeler");
  const ImGuiID yukseklik = kimlik("Yükseklik", kimlik("camSekmeler", pencereKimligi(sekmeler)));
  ASSERT_TRUE(ogeTikla(sekmeler, yukseklik, ciz));
  const ImVec2 f = ogeBul(sekmeler, kimlik("Alt Z", yukseklik), ciz);
  ASSERT_GE(f.x, 0);
  alanaYaz(
      *this, f, "-5", [this] { cerceve(ciz); }, [this](float x, float y) { fareKonum(x, y); },
      [this](bool b) { fareTus(b); });
  EXPECT_DOUBLE_EQ(cam.islemBul(k)->altZ, -5);
  for (const cam::DelikNoktasi& n : cam.islemBul(k)->delikler) EXPECT_EQ(n.derinlik, 0);
}

// A drilling işlem's breakthrough margin is typed in its passes tab.
TEST_F(ProgramPenceresiTest, DelmeIslemindeGecisPayiYazilir) {
  const uint32_t k = cam.islemEkle(2);
  EXPECT_DOUBLE_EQ(cam.islemBul(k)->delikGecisPayi, 1.0);
  cam.duzenlemeAc(k);
  cerceve(ciz);
  const std::string editor = "###op_" + std::to_string(k);
  yerlestir(editor, 60);
  cerceve(ciz);
  const std::string sekmeler = altPencere(editor, "##sekmeler");
  const ImGuiID gecisler = kimlik("Geçişler", kimlik("camSekmeler", pencereKimligi(sekmeler)));
  ASSERT_TRUE(ogeTikla(sekmeler, gecisler, ciz));
  const ImVec2 f = ogeBul(sekmeler, kimlik("Delik Geçiş Payı (mm)", gecisler), ciz);
  ASSERT_GE(f.x, 0);
  alanaYaz(
      *this, f, "2.5", [this] { cerceve(ciz); }, [this](float x, float y) { fareKonum(x, y); },
      [this](bool b) { fareTus(b); });
  EXPECT_DOUBLE_EQ(cam.islemBul(k)->delikGecisPayi, 2.5);
}

class TakimPenceresiTest : public CamPencereTest {
 protected:
  std::function<void()> ciz = [this] { takimPencereleriCiz(cekirdek, sahne, cam); };
};

TEST_F(TakimPenceresiTest, KopyalaVeSilGosterileniSiler) {
  cam.takimlar().clear();
  cam::Takim t;
  t.numara = 3;
  t.ad = "Matkap Ø5";
  t.tip = 4;
  t.cap = 5;
  cam.takimlar().push_back(t);
  t.numara = 7;
  t.ad = "Yedi";
  cam.takimlar().push_back(t);
  takimPenceresiAc(3);
  cerceve(ciz);
  ASSERT_TRUE(ogeTikla("###tk_3", kimlik("⧉ Kopyala", pencereKimligi("###tk_3")), ciz));
  ASSERT_EQ(cam.takimlar().size(), 3u);
  EXPECT_EQ(cam.takimlar()[2].numara, 8);
  EXPECT_EQ(cam.takimlar()[2].ad, "Matkap Ø5 (Kopya)");
  cerceve(ciz);
  EXPECT_NE(ImGui::FindWindowByName("###tk_8"), nullptr);

  // A tool in use cannot be deleted; a free one is, and only that one.
  cam.islemEkle(0);
  cam.islemBul(1)->takimNo = 3;
  cam.opEkle(0);
  cam.opBul(1)->takimId = 3;
  cam.opEkle(0);
  cam.opBul(2)->takimId = 3;
  EXPECT_EQ(takimKullanimSayisi(cam, 3), 3);  // its "🗑 Sil" is disabled
  ASSERT_TRUE(ogeTikla("###tk_8", kimlik("🗑 Sil", pencereKimligi("###tk_8")), ciz));
  ASSERT_EQ(cam.takimlar().size(), 2u);
  EXPECT_EQ(cam.takimlar()[0].numara, 3);
  EXPECT_EQ(cam.takimlar()[1].numara, 7);
}

TEST_F(TakimPenceresiTest, NumaralarTekilKalir) {
  takimPenceresiAc(2);
  cerceve(ciz);
  const std::string form = altPencere("###tk_2", "form");
  const ImGuiID no = kimlik("Takım No (T)", pencereKimligi(form));
  // Typing a number in use is refused with a message; a free one moves the tool and its window.
  const ImVec2 alan = ogeBul(form, no, ciz);
  ASSERT_GE(alan.x, 0);
  auto yazVeOnayla = [&](const char* metin) {
    fareKonum(alan.x, alan.y);
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
    cerceve(ciz);
    fareTus(true);
    cerceve(ciz);
    fareTus(false);
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
    cerceve(ciz);
    ImGui::GetIO().AddInputCharactersUTF8(metin);
    cerceve(ciz);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
    cerceve(ciz);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
    cerceve(ciz);
  };
  yazVeOnayla("7");
  EXPECT_NE(cam.takimBul(2), nullptr);
  EXPECT_EQ(cam.takimlar().size(), 10u);
  EXPECT_TRUE(bildirimVar("T7 kütüphanede zaten var"));
  yazVeOnayla("42");
  EXPECT_EQ(cam.takimBul(2), nullptr);
  ASSERT_NE(cam.takimBul(42), nullptr);
  EXPECT_EQ(cam.takimBul(42)->ad, "Parmak Freze Ø6");
  cerceve(ciz);
  EXPECT_NE(ImGui::FindWindowByName("###tk_42"), nullptr);
}

// A field typed as a person does: Ctrl+click turns the drag into a text field, then the text and
// Enter.
void alanaYaz(CamPencereTest& t, ImVec2 alan, const char* metin, const std::function<void()>& ciz,
              const std::function<void(float, float)>& fare, const std::function<void(bool)>& tus) {
  fare(alan.x, alan.y);
  ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
  ciz();
  tus(true);
  ciz();
  tus(false);
  ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
  ciz();
  // One character a frame, as a person types.
  for (const char* c = metin; *c; ++c) {
    const char harf[2] = {*c, 0};
    ImGui::GetIO().AddInputCharactersUTF8(harf);
    ciz();
  }
  ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
  ciz();
  ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
  ciz();
  (void)t;
}

// Dimensions no tool can have are refused at their field: a corner radius over half the
// diameter (R5 on a 6 mm ball), a negative length; the tool keeps its values.
TEST_F(TakimPenceresiTest, OlanaksizOlculerReddedilir) {
  cam::Takim& top = *cam.takimBul(3);
  top.tip = 1;
  top.cap = 6;
  top.koseYaricapi = 3;
  takimPenceresiAc(3);
  cerceve(ciz);
  const std::string form = altPencere("###tk_3", "form");
  const auto fare = [this](float x, float y) { fareKonum(x, y); };
  const auto tus = [this](bool b) { fareTus(b); };
  const auto kare = [this] { cerceve(ciz); };
  struct D {
    const char* alan;
    const char* metin;
    const char* mesaj;
  } durumlar[] = {{"Köşe Yarıçap (Rc)", "5", "çapın yarısından"},
                  {"Kesici Boyu (Lc)", "-5", "negatif olamaz"}};
  for (const D& d : durumlar) {
    const cam::Takim once = *cam.takimBul(3);
    const ImVec2 yer = ogeBul(form, kimlik(d.alan, pencereKimligi(form)), ciz);
    ASSERT_GE(yer.x, 0) << d.alan;
    alanaYaz(*this, yer, d.metin, kare, fare, tus);
    const cam::Takim& sonra = *cam.takimBul(3);
    EXPECT_DOUBLE_EQ(sonra.cap, once.cap) << d.alan;
    EXPECT_DOUBLE_EQ(sonra.koseYaricapi, once.koseYaricapi) << d.alan;
    EXPECT_DOUBLE_EQ(sonra.kesiciBoyu, once.kesiciBoyu) << d.alan;
    EXPECT_TRUE(bildirimVar(d.mesaj)) << d.alan;
  }
  // The long reason under the radius field wraps within the form: the form is no wider with it
  // than without it.
  alanaYaz(*this, ogeBul(form, kimlik("Kesici Boyu (Lc)", pencereKimligi(form)), ciz), "30", kare, fare, tus);
  cerceve(ciz);
  const ImGuiWindow* fw = ImGui::FindWindowByName(form.c_str());
  ASSERT_NE(fw, nullptr);
  const float genislik = fw->ContentSize.x;
  const ImVec2 rc = ogeBul(form, kimlik("Köşe Yarıçap (Rc)", pencereKimligi(form)), ciz);
  alanaYaz(*this, rc, "5", kare, fare, tus);
  cerceve(ciz);
  ASSERT_TRUE(bildirimVar("çapın yarısından"));
  EXPECT_LE(fw->ContentSize.x, genislik + 1) << "the warning is cut off";
  // A valid radius goes in; a ball's radius follows a new diameter.
  const ImVec2 r = ogeBul(form, kimlik("Köşe Yarıçap (Rc)", pencereKimligi(form)), ciz);
  alanaYaz(*this, r, "2.5", kare, fare, tus);
  EXPECT_DOUBLE_EQ(cam.takimBul(3)->koseYaricapi, 2.5);
  const ImVec2 c = ogeBul(form, kimlik("Çap (D)", pencereKimligi(form)), ciz);
  alanaYaz(*this, c, "4", kare, fare, tus);
  EXPECT_DOUBLE_EQ(cam.takimBul(3)->cap, 4);
  EXPECT_DOUBLE_EQ(cam.takimBul(3)->koseYaricapi, 2);
}

// A type switch leaves no hidden size behind: "Küresel Freze" sets the corner radius to 5, "Matkap"
// hides it and puts it back to 0, and Ø8 typed into the window then goes in without a word about
// a corner radius.
TEST_F(TakimPenceresiTest, TipDegisinceGizliOlcuKisitlamaz) {
  takimPenceresiAc(1);
  cerceve(ciz);
  const std::string form = altPencere("###tk_1", "form");
  // The combo's choice (the same call the "Tip" entries make).
  cam::Takim& t = *cam.takimBul(1);
  cam::takimTipiAyarla(t, 1);
  EXPECT_DOUBLE_EQ(t.koseYaricapi, 5);
  cerceve(ciz);
  cam::takimTipiAyarla(t, 4);
  EXPECT_DOUBLE_EQ(t.koseYaricapi, 0);
  cerceve(ciz);
  const auto fare = [this](float x, float y) { fareKonum(x, y); };
  const auto tus = [this](bool b) { fareTus(b); };
  const auto kare = [this] { cerceve(ciz); };
  const ImVec2 c = ogeBul(form, kimlik("Çap (D)", pencereKimligi(form)), ciz);
  ASSERT_GE(c.x, 0);
  alanaYaz(*this, c, "8", kare, fare, tus);
  EXPECT_DOUBLE_EQ(cam.takimBul(1)->cap, 8);
  EXPECT_FALSE(bildirimVar("Köşe yarıçapı"));
}

// A new tool's name follows the diameter typed into its window and the type chosen; a name the
// person typed stays when the diameter changes again.
TEST_F(TakimPenceresiTest, OtomatikAdOlculeriIzler) {
  const int n = cam.yeniTakimEkle();
  // T1 of the library is "Parmak Freze Ø10" already.
  EXPECT_EQ(cam.takimBul(n)->ad, "Parmak Freze Ø10 (2)");
  takimPenceresiAc(n);
  cerceve(ciz);
  const std::string ad = "###tk_" + std::to_string(n);
  const std::string form = altPencere(ad, "form");
  const auto fare = [this](float x, float y) { fareKonum(x, y); };
  const auto tus = [this](bool b) { fareTus(b); };
  const auto kare = [this] { cerceve(ciz); };
  alanaYaz(*this, ogeBul(form, kimlik("Çap (D)", pencereKimligi(form)), ciz), "8", kare, fare, tus);
  EXPECT_EQ(cam.takimBul(n)->ad, "Parmak Freze Ø8");
  // The type combo's entry "Matkap".
  ASSERT_TRUE(ogeTikla(form, kimlik("Tip", pencereKimligi(form)), ciz));
  cerceve(ciz);
  cerceve(ciz);
  ImGuiWindow* liste = ImGui::GetCurrentContext()->NavWindow;
  ASSERT_NE(liste, nullptr);
  // The list scrolled to its end, where "Matkap" is in view.
  ImGui::SetScrollY(liste, liste->ScrollMax.y);
  cerceve(ciz);
  ASSERT_TRUE(ogeTikla(liste->Name, kimlik("Matkap", liste->ID), ciz));
  EXPECT_EQ(cam.takimBul(n)->tip, 4);
  EXPECT_EQ(cam.takimBul(n)->ad, "Matkap Ø8");
  cam.takimBul(n)->ad = "Matkap D8";
  alanaYaz(*this, ogeBul(form, kimlik("Çap (D)", pencereKimligi(form)), ciz), "8.5", kare, fare, tus);
  EXPECT_EQ(cam.takimBul(n)->ad, "Matkap D8");
  EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
}

// A tool made "Toroidal Freze" in the combo is named by that entry, and a second one like it is
// numbered apart; its diameter then renames it, number and all.
TEST_F(TakimPenceresiTest, TipEtiketiyleAdlanirAdlarTekil) {
  const auto fare = [this](float x, float y) { fareKonum(x, y); };
  const auto tus = [this](bool b) { fareTus(b); };
  const auto kare = [this] { cerceve(ciz); };
  const int ilk = cam.yeniTakimEkle(), ikinci = cam.yeniTakimEkle();
  EXPECT_EQ(cam.takimBul(ilk)->ad, "Parmak Freze Ø10 (2)");
  EXPECT_EQ(cam.takimBul(ikinci)->ad, "Parmak Freze Ø10 (3)");
  const struct {
    int numara;
    const char* ad;
  } tablo[] = {{ilk, "Toroidal Freze Ø10"}, {ikinci, "Toroidal Freze Ø10 (2)"}};
  for (const auto& s : tablo) {
    SCOPED_TRACE(s.ad);
    takimPenceresiAc(s.numara);
    cerceve(ciz);
    const std::string form = altPencere("###tk_" + std::to_string(s.numara), "form");
    ASSERT_TRUE(ogeTikla(form, kimlik("Tip", pencereKimligi(form)), ciz));
    cerceve(ciz);
    ImGuiWindow* liste = ImGui::GetCurrentContext()->NavWindow;
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(ogeTikla(liste->Name, kimlik("Toroidal Freze", liste->ID), ciz));
    EXPECT_EQ(cam.takimBul(s.numara)->tip, 2);
    EXPECT_EQ(cam.takimBul(s.numara)->ad, s.ad);
  }
  const std::string form = altPencere("###tk_" + std::to_string(ikinci), "form");
  alanaYaz(*this, ogeBul(form, kimlik("Çap (D)", pencereKimligi(form)), ciz), "8", kare, fare, tus);
  EXPECT_EQ(cam.takimBul(ikinci)->ad, "Toroidal Freze Ø8");
  EXPECT_EQ(cam.takimBul(ilk)->ad, "Toroidal Freze Ø10");
  EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
}

// The form shows the tip angle for the types made from it, the cone mill among them, under the
// name each type gives it.
TEST_F(TakimPenceresiTest, UcAcisiUcluTiplerde) {
  takimPenceresiAc(1);
  cerceve(ciz);
  const std::string form = altPencere("###tk_1", "form");
  const struct {
    uint8_t tip;
    const char* alan;
  } durumlar[] = {{3, "Uç Açısı"}, {4, "Uç Açısı"}, {14, "1. Açı (a1)"}};
  for (const auto& d : durumlar) {
    cam::takimTipiAyarla(*cam.takimBul(1), d.tip);
    cerceve(ciz);
    EXPECT_GE(ogeBul(form, kimlik(d.alan, pencereKimligi(form)), ciz).x, 0) << int(d.tip);
  }
}

class ParcaOpPenceresiTest : public CamPencereTest {
 protected:
  std::function<void()> ciz = [this] { parcaOpPencereleriCiz(cekirdek, sahne, cam); };
};

// A stock that cannot be machined is refused at the field it is typed in: a negative size, and a
// box that leaves part of the part outside; the stock stays as it was and the reason is shown.
TEST_F(ParcaOpPenceresiTest, OlanaksizStokReddedilir) {
  Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);  // the part: a 2 mm box
  ASSERT_TRUE(d->kutu.gecerli());
  const uint32_t po = cam.parcaOpEkle();
  const cam::Stok once = cam.parcaOpBul(po)->stok;
  camParcaOpPenceresiAc(po);
  cerceve(ciz);
  const std::string ad = "###camparcaop_" + std::to_string(po);
  yerlestir(ad, 60);
  cerceve(ciz);
  const ImGuiID w = pencereKimligi(ad);
  const auto fare = [this](float x, float y) { fareKonum(x, y); };
  const auto tus = [this](bool b) { fareTus(b); };
  const auto kare = [this] { cerceve(ciz); };
  const ImVec2 x = ogeBul(ad, kimlik(0, kimlik("Boyut (X/Y/Z)", w)), ciz);
  ASSERT_GE(x.x, 0);
  alanaYaz(*this, x, "-10", kare, fare, tus);
  EXPECT_EQ(cam.parcaOpBul(po)->stok.boyut, once.boyut);
  EXPECT_TRUE(bildirimVar("Stok boyutu 0'dan büyük olmalı (-10 × "));
  alanaYaz(*this, x, "1", kare, fare, tus);
  EXPECT_EQ(cam.parcaOpBul(po)->stok.boyut, once.boyut);
  EXPECT_TRUE(bildirimVar("Stok parçayı sarmıyor"));
  alanaYaz(*this, x, "10", kare, fare, tus);  // larger: taken
  EXPECT_DOUBLE_EQ(cam.parcaOpBul(po)->stok.boyut.x, 10);
  // "0.5" passes through "0" on the way: one check and one toast, at Enter, and 10 stays.
  ui::bildirimleriTemizle();
  alanaYaz(*this, x, "0.5", kare, fare, tus);
  EXPECT_DOUBLE_EQ(cam.parcaOpBul(po)->stok.boyut.x, 10);
  EXPECT_EQ(ui::bildirimler().size(), 1u);
  EXPECT_TRUE(bildirimVar("Stok parçayı sarmıyor"));
}

// The axis system's origin and the stock's origin are two fields: each is found under the mouse
// with an id of its own, and typing into the stock's leaves the axis system where it was.
TEST_F(ParcaOpPenceresiTest, EksenVeStokOrijiniAyriAlanlar) {
  const uint32_t po = cam.parcaOpEkle();
  camParcaOpPenceresiAc(po);
  cerceve(ciz);
  const std::string ad = "###camparcaop_" + std::to_string(po);
  yerlestir(ad, 60);
  cerceve(ciz);
  // The first of each field's three drags: the label's scope, then the component's.
  const ImGuiID w = pencereKimligi(ad);
  const ImVec2 eksen = ogeBul(ad, kimlik(0, kimlik("Origin", w)), ciz);
  const ImVec2 stok = ogeBul(ad, kimlik(0, kimlik("Origin##stok", w)), ciz);
  ASSERT_GE(eksen.x, 0);
  ASSERT_GE(stok.x, 0);
  EXPECT_GT(stok.y, eksen.y + 50);
  EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
  const auto fare = [this](float x, float y) { fareKonum(x, y); };
  const auto tus = [this](bool b) { fareTus(b); };
  const auto kare = [this] { cerceve(ciz); };
  alanaYaz(*this, stok, "-32", kare, fare, tus);
  EXPECT_DOUBLE_EQ(cam.parcaOpBul(po)->stok.orijin.x, -32);
  EXPECT_DOUBLE_EQ(cam.parcaOpBul(po)->orijin.x, 0);
}

}  // namespace
}  // namespace zerka::cam_pencere::deneme

namespace zerka::cam_pencere::deneme {
namespace {

class TakimEkseniPenceresiTest : public CamPencereTest {
 protected:
  std::function<void()> ciz = [this] { takimEkseniPencereleriCiz(cekirdek, sahne, cam); };
};

TEST_F(TakimEkseniPenceresiTest, DugmelerKipleri) {
  const uint32_t op = cam.opEkle(1);
  takimEkseniPenceresiAc(op);
  cerceve(ciz);
  const std::string ad = "###ta_" + std::to_string(op);
  yerlestir(ad, 60, 600);
  cerceve(ciz);
  const ImGuiID w = pencereKimligi(ad);
  ASSERT_TRUE(ogeTikla(ad, kimlik("🎯 Yüzeyden Takım Ekseni (yüz normali)", w), ciz));
  EXPECT_EQ(cam.secimSistemi().hedef, 8);
  cam.secimSistemi().secimBitir();
  ASSERT_TRUE(ogeTikla(ad, kimlik("⇅ Yönü Ters Çevir", w), ciz));
  EXPECT_EQ(cam.opBul(op)->takimEkseni.kip, 3);
  EXPECT_NEAR(cam.opBul(op)->takimEkseni.yon.z, -1, 1e-12);
  ASSERT_TRUE(ogeTikla(ad, kimlik("⊥ YZ (X)", w), ciz));
  EXPECT_EQ(cam.opBul(op)->takimEkseni.kip, 2);
  EXPECT_TRUE(cam.opBul(op)->kirli);
}

// The IJK typed component by component is kept as typed: the axis is the direction of (0, 0.52,
// 0.85), not of what renormalising after each field would have left of it.
TEST_F(TakimEkseniPenceresiTest, YazilanEksenOnaydaBirimlenir) {
  const uint32_t op = cam.opEkle(2);
  takimEkseniPenceresiAc(op);
  cerceve(ciz);
  const std::string ad = "###ta_" + std::to_string(op);
  yerlestir(ad, 60, 600);
  cerceve(ciz);
  const ImGuiID ijk = kimlik("##ijk", pencereKimligi(ad));
  const auto fare = [this](float x, float y) { fareKonum(x, y); };
  const auto tus = [this](bool b) { fareTus(b); };
  const auto kare = [this] { cerceve(ciz); };
  alanaYaz(*this, ogeBul(ad, kimlik(1, ijk), ciz), "0.52", kare, fare, tus);
  alanaYaz(*this, ogeBul(ad, kimlik(2, ijk), ciz), "0.85", kare, fare, tus);
  const Vec3<double> beklenen = Vec3<double>{0, 0.52, 0.85} * (1.0 / std::hypot(0.52, 0.85));
  const Vec3<double>& e = cam.opBul(op)->takimEkseni.yon;
  EXPECT_NEAR(e.x, beklenen.x, 1e-9);
  EXPECT_NEAR(e.y, beklenen.y, 1e-9);
  EXPECT_NEAR(e.z, beklenen.z, 1e-9);
  EXPECT_EQ(cam.opBul(op)->takimEkseni.kip, 3);
  // A button that sets the axis drops the typed values.
  ASSERT_TRUE(ogeTikla(ad, kimlik("⊥ XY (Z)", pencereKimligi(ad)), ciz));
  EXPECT_NEAR(cam.opBul(op)->takimEkseni.yon.z, 1, 1e-12);
  alanaYaz(*this, ogeBul(ad, kimlik(0, ijk), ciz), "1", kare, fare, tus);
  EXPECT_NEAR(cam.opBul(op)->takimEkseni.yon.x, std::sqrt(0.5), 1e-9);
  EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
}

}  // namespace
}  // namespace zerka::cam_pencere::deneme
