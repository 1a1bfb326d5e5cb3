// The heights of a record's window are those of its set-up's frame, as the NC program writes them:
// shown so, taken so when typed, and the height the tool actually retracts to is shown with what
// set it.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cam_pencere_fikstur.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"

namespace zerka::cam_pencere::deneme {
namespace {

// The lines of one record's section of the program: from its "(=== name" comment up to the next
// section's comment or the end.
std::vector<std::string> bolumSatirlari(const std::string& gkod, const std::string& ad) {
  std::vector<std::string> satirlar;
  std::istringstream s(gkod);
  bool icinde = false;
  for (std::string satir; std::getline(s, satir);) {
    if (satir.rfind("(===", 0) == 0) icinde = satir.rfind("(=== " + ad + " ", 0) == 0;
    if (icinde) satirlar.push_back(satir);
  }
  return satirlar;
}

// The Z word of a line; false when it has none.
bool zKelimesi(const std::string& satir, double& z) {
  const size_t i = satir.find(" Z");
  if (i == std::string::npos) return false;
  z = std::strtod(satir.c_str() + i + 2, nullptr);
  return true;
}

// What a section says of heights: the lowest and highest Z of its feed moves, the first height it
// goes to after the coolant comes on (the clearance) and the Z of its canned cycle.
struct BolumZleri {
  double enAltKesim = 1e300, enUstKesim = -1e300, guvenli = 1e300, dongu = 1e300;
};

BolumZleri zler(const std::vector<std::string>& satirlar) {
  BolumZleri b;
  bool sogutmaGeldi = false;
  for (const std::string& s : satirlar) {
    double z = 0;
    if (s.find("M08") != std::string::npos) sogutmaGeldi = true;
    if (!zKelimesi(s, z)) continue;
    if (sogutmaGeldi && b.guvenli > 1e299) b.guvenli = z;
    if (s.find("G01") != std::string::npos) {
      b.enAltKesim = std::min(b.enAltKesim, z);
      b.enUstKesim = std::max(b.enUstKesim, z);
    }
    if (s.find("G81") != std::string::npos) b.dongu = z;
  }
  return b;
}

std::string mm(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  return b;
}

// A drag field as the text log shows it: its value in braces, then its label.
std::string alanMetni(double v, const char* etiket) { return "{ " + mm(v) + " } " + etiket; }

class KurulumYukseklikleriTest : public CamPencereTest {
 protected:
  std::function<void()> opCiz = [this] { camIslemPencereleriCiz(cekirdek, sahne, cam); };
  bool programUstte = false;
  NcDosyasiSec dosyaSec = [](std::function<void(const std::string&)>) {};
  std::function<void()> islemCiz = [this] {
    cam.programPaneliAcik = true;
    uretimProgramiPaneliCiz(cekirdek, sahne, cam, programUstte, dosyaSec);
  };

  // The block of the issue, 120 x 80 x 40 on the table, as the stock of a set-up whose frame
  // stands at `orijin` with Z along `z` and X along `x`.
  uint32_t kurulum(Vec3<double> orijin, Vec3<double> z, Vec3<double> x, uint8_t isOfseti, double guvenlik) {
    const uint32_t po = cam.parcaOpEkle();
    cam::PartOperasyon& p = *cam.parcaOpBul(po);
    p.orijin = orijin;
    p.zEkseni = z;
    p.xEkseni = x;
    p.yEkseni = z.capraz(x);
    p.isOfseti = isOfseti;
    p.guvenlikDuzlemi = guvenlik;
    p.stok.tip = 0;
    p.stok.orijin = {-1, -1, -1};
    p.stok.boyut = {122, 82, 42};
    return po;
  }
};

// The pocket of set-up 1 (G54, frame moved to Z40 of the world, safety plane 15) and a slot of the
// side set-up (G55 on the Y = 0 face: its Z is world -Y): each window shows the heights the
// program writes — the bottom is the lowest cut, every cut lies within one step-down under the
// top — and the safety plane the tool retracts to; a bottom typed in the window is the lowest
// cut of the program made after it.
TEST_F(KurulumYukseklikleriTest, OperasyonYukseklikleriProgramdakiGibi) {
  const struct Durum {
    const char* ad;
    Vec3<double> orijin, z, x;
    uint8_t isOfseti;
    double guvenlik;
    std::vector<Vec2<double>> kontur;  // in the set-up's frame
    double ustZ, altZ;                 // as the G-code has them
    const char* yazilanAlt;
    double yazilanAltZ;
  } durumlar[] = {
      {"Cep",
       {0, 0, 40},
       {0, 0, 1},
       {1, 0, 0},
       0,
       15,
       {{40, 20}, {80, 20}, {80, 60}, {40, 60}},
       0,
       -15,
       "-12",
       -12},
      {"Kanal",
       {0, 0, 40},
       {0, -1, 0},
       {1, 0, 0},
       1,
       20,
       {{20, -25}, {100, -25}, {100, -15}, {20, -15}},
       0,
       -5,
       "-4",
       -4},
  };
  float x = 40;
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const uint32_t po = kurulum(d.orijin, d.z, d.x, d.isOfseti, d.guvenlik);
    const uint32_t op = cam.opEkle(1);
    const cam::ProgramKaydi k{cam::KayitTuru::Operasyon, op};
    ASSERT_TRUE(cam.parcaOpaBagla(k, po));
    cam::CamOperasyon& o = *cam.opBul(op);
    o.ad = d.ad;
    o.takimId = 2;  // 6 mm end mill
    // The record holds its heights as a pick would leave them: world heights in a set-up along
    // world Z, its own frame's in a turned one.
    const cam::EksenTakimi e = cam.hesapCercevesi(k);
    o.geometri.cerceve = e;
    o.geometri.konturlar = {d.kontur};
    o.takimEkseni.yon = e.z;
    const double kayma = e.dunyaMi() ? d.orijin.z : 0;
    o.geometri.ustZ = d.ustZ + kayma;
    o.geometri.altZ = d.altZ + kayma;
    ASSERT_TRUE(cam.opHesapla(op));
    havuzuBitir();
    ASSERT_TRUE(cam.opBul(op)->yolGecerli) << cam.opBul(op)->mesaj;

    const BolumZleri g = zler(bolumSatirlari(cam.gkodMetni(), d.ad));
    EXPECT_NEAR(g.enAltKesim, d.altZ, 1e-3);
    EXPECT_LE(g.enUstKesim, d.ustZ + 1e-3);
    EXPECT_GE(g.enUstKesim, d.ustZ - cam.opBul(op)->strateji.kesimDerinligi - 1e-3);
    EXPECT_NEAR(g.guvenli, d.guvenlik, 1e-3);

    camOperasyonPenceresiAc(op);
    cerceve(opCiz);
    const std::string pencere = "###catop_" + std::to_string(op);
    yerlestir(pencere, x);
    x += 420;
    cerceve(opCiz);
    std::string m = gorunenMetin(opCiz);
    EXPECT_NE(m.find(alanMetni(d.ustZ, "Üst Z (yüzey)")), std::string::npos) << m;
    EXPECT_NE(m.find(alanMetni(d.altZ, "Alt Z (taban)")), std::string::npos) << m;
    EXPECT_NE(m.find("Kullanılan güvenli Z: " + mm(g.guvenli)), std::string::npos) << m;

    // The bottom typed as the program is to have it.
    const std::string sekmeler = altPencere(pencere, "##sekmeler");
    const ImGuiID geo = kimlik("✓ Geometri###geoSekme", kimlik("catopSekmeler", pencereKimligi(sekmeler)));
    const ImVec2 alan = ogeBul(sekmeler, kimlik("Alt Z (taban)", geo), opCiz);
    ASSERT_GE(alan.x, 0);
    yaz(alan, d.yazilanAlt, opCiz);
    EXPECT_NEAR(cam.opBul(op)->geometri.altZ, d.yazilanAltZ + kayma, 1e-9);
    ASSERT_TRUE(cam.opHesapla(op));
    havuzuBitir();
    EXPECT_NEAR(zler(bolumSatirlari(cam.gkodMetni(), d.ad)).enAltKesim, d.yazilanAltZ, 1e-3);
    m = gorunenMetin(opCiz);
    EXPECT_NE(m.find(alanMetni(d.yazilanAltZ, "Alt Z (taban)")), std::string::npos) << m;
    EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
    camPencereleriniKapat();
  }
}

// A drilling işlem of set-up 1 whose record holds world heights (clearance 65, retract 43, top 40,
// bottom 25): its height tab shows them in the set-up's frame as the canned cycle writes them, and
// the clearance the tool goes to is the set-up's safety plane until the işlem's own is typed.
TEST_F(KurulumYukseklikleriTest, IslemYukseklikleriProgramdakiGibi) {
  kurulum({0, 0, 40}, {0, 0, 1}, {1, 0, 0}, 0, 15);
  const uint32_t k = cam.islemEkle(2);
  cam::CamIslem& i = *cam.islemBul(k);
  i.ad = "Delme";
  i.guvenliZ = 65;
  i.geriCekmeZ = 43;
  i.ustZ = 40;
  i.altZ = 25;
  i.yol.delikNoktalari = {{60, 40, 40}};
  cam.duzenlemeAc(k);
  cerceve(islemCiz);
  const std::string editor = "###op_" + std::to_string(k);
  yerlestir(editor, 500);
  cerceve(islemCiz);
  const std::string sekmeler = altPencere(editor, "##sekmeler");
  const ImGuiID yukseklik = kimlik("Yükseklik", kimlik("camSekmeler", pencereKimligi(sekmeler)));
  ASSERT_TRUE(ogeTikla(sekmeler, yukseklik, islemCiz));

  BolumZleri g = zler(bolumSatirlari(cam.gkodMetni(), "Delme"));
  EXPECT_NEAR(g.guvenli, 15, 1e-9);
  EXPECT_NEAR(g.dongu, -15, 1e-9);
  std::string m = gorunenMetin(islemCiz);
  EXPECT_NE(m.find(alanMetni(25, "Güvenli Z")), std::string::npos) << m;
  EXPECT_NE(m.find(alanMetni(3, "Geri Çekme Z")), std::string::npos) << m;
  EXPECT_NE(m.find(alanMetni(0, "Üst Z")), std::string::npos) << m;
  EXPECT_NE(m.find(alanMetni(-15, "Alt Z")), std::string::npos) << m;
  EXPECT_NE(m.find("Kullanılan güvenli Z: 15.000"), std::string::npos) << m;

  // A typed clearance is the işlem's own: the tool retracts to it, and the window says so.
  const struct {
    const char* etiket;
    const char* metin;
    double kayitta;
  } yazilanlar[] = {{"Güvenli Z", "30", 70}, {"Alt Z", "-12", 28}};
  for (const auto& y : yazilanlar) {
    const ImVec2 alan = ogeBul(sekmeler, kimlik(y.etiket, yukseklik), islemCiz);
    ASSERT_GE(alan.x, 0) << y.etiket;
    yaz(alan, y.metin, islemCiz);
  }
  EXPECT_TRUE(cam.islemBul(k)->guvenliZKendi);
  EXPECT_NEAR(cam.islemBul(k)->guvenliZ, 70, 1e-9);
  EXPECT_NEAR(cam.islemBul(k)->altZ, 28, 1e-9);
  g = zler(bolumSatirlari(cam.gkodMetni(), "Delme"));
  EXPECT_NEAR(g.guvenli, 30, 1e-9);
  EXPECT_NEAR(g.dongu, -12, 1e-9);
  m = gorunenMetin(islemCiz);
  EXPECT_NE(m.find("Kullanılan güvenli Z: 30.000"), std::string::npos) << m;
  EXPECT_NE(m.find(alanMetni(-12, "Alt Z")), std::string::npos) << m;
  EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
}

}  // namespace
}  // namespace zerka::cam_pencere::deneme
