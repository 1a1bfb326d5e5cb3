// zerka.cam: işlemler with undo, operations and set-ups, the lists, picks, the tool-axis window
// request, toolpath jobs started from a macro and the NC and APT/CL files they write.
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "makro_test_ortak.h"
#include "zerka/cam/apt.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cam/katalog.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::test {
namespace {

using CamYokTest = MakroTest;

// Before the document hands over its CAM system every call fails with its quiet value; the calls
// that read their first argument first still check its type.
TEST_F(CamYokTest, HerCagriBosDoner) {
  const struct {
    const char* ifade;
    const char* beklenen;
  } durumlar[] = {
      {"#zerka.cam.islemler(), #zerka.cam.takimlar(), #zerka.cam.oplar(), #zerka.cam.parcaOplar()",
       "0\t0\t0\t0"},
      {"zerka.cam.islemEkle('profil'), zerka.cam.opEkle('drilling'), zerka.cam.parcaOpEkle()", "nil\tnil\tnil"},
      {"zerka.cam.islemSil(1), zerka.cam.geometriAta(1), zerka.cam.hesapla(1)", "false\tfalse\tfalse"},
      {"zerka.cam.gkodYaz('/tmp/x.nc'), zerka.cam.aptYaz(1, '/tmp/x.apt')", "false\tfalse"},
      {"zerka.cam.opSil(1), zerka.cam.opHesapla(1), zerka.cam.secimBaslat(1, 'kontur')", "false\tfalse\tfalse"},
      {"zerka.cam.takimEkseniPencere(1), select('#', zerka.cam.secimBitir())", "false\t0"},
      // The others fail before they look at their arguments.
      {"zerka.cam.islemEkle(), zerka.cam.gkodYaz(), zerka.cam.aptYaz()", "nil\tfalse\tfalse"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(deger(d.ifade), d.beklenen) << d.ifade;
  for (const char* hatali : {"zerka.cam.islemSil('a')", "zerka.cam.opSil()", "zerka.cam.secimBaslat({})",
                             "zerka.cam.takimEkseniPencere(nil)"}) {
    const std::vector<std::string> satirlar = calistir(hatali, false);
    ASSERT_EQ(satirlar.size(), 1u) << hatali;
    EXPECT_NE(satirlar[0].find("bad argument #1"), std::string::npos) << satirlar[0];
  }
}

// A headless document with its CAM system handed to the engine, and a 16 mm box to machine.
class CamApiTest : public MakroTest {
 protected:
  cam::CamSistemi cam{cekirdek, sahne};

  void SetUp() override {
    MakroTest::SetUp();
    motor.camSistemiAyarla(&cam);
  }

  // The box and the index of its top face.
  std::pair<VarlikId, int> kutuVeUstYuz() {
    Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
    for (float& b : d->boyut) b *= 8.0f;
    sahne.geometriGuncelle(*d);
    d = sahne.dugum(d->varlik);
    int ust = 0;
    for (int f = 1; f <= 64; ++f) {
      geometri::YuzBilgisi b;
      if (!d->govde->yuzBilgisi(f, b)) break;
      if (b.duzlem && b.normal.z > 0.99) ust = f;
    }
    return {d->varlik, ust};
  }

  // Hands the pool's finished jobs to the main thread until none is left (20 s at most).
  void havuzuBitir() {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
      if (cekirdek.gorevHavuzu().gorevler().empty() || std::chrono::steady_clock::now() > son) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::string dosya(const std::string& ad) const { return (klasor / ad).string(); }

  static std::string oku(const std::string& yol) {
    std::ifstream f(yol, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(CamApiTest, IslemEkleGeriAlYinele) {
  const struct {
    const char* anahtar;
    const char* tip;
  } tipler[] = {{"profil", "Profil"},
                {"cep", "Cep"},
                {"delik", "Delik"},
                {"kaba3d", "3D Kaba (Waterline)"},
                {"finis3d", "3D Finiş (Paralel)"}};
  int beklenen = 0;
  for (const auto& t : tipler) {
    ++beklenen;
    EXPECT_EQ(deger(std::string("zerka.cam.islemEkle('") + t.anahtar + "')"), std::to_string(beklenen));
    EXPECT_EQ(cam.aktifIslem, static_cast<uint32_t>(beklenen));
    EXPECT_EQ(deger("zerka.cam.islemler()[" + std::to_string(beklenen) + "].tip"), t.tip);
  }
  // Keys are the lower-case keywords only; the types without one cannot be added.
  EXPECT_EQ(deger("zerka.cam.islemEkle('Profil'), zerka.cam.islemEkle('rest'), zerka.cam.islemEkle('')"),
            "nil\tnil\tnil");
  EXPECT_EQ(cam.islemListesi().size(), 5u);

  EXPECT_EQ(deger("(function(i) return i.kimlik, i.ad, i.tip, i.kirli, i.hamle end)(zerka.cam.islemler()[1])"),
            "1\tProfil.1\tProfil\ttrue\t0");
  EXPECT_EQ(calistir("zerka.cam.islemEkle(5)").size(), 0u);  // a number is read as its text: no keyword
  EXPECT_EQ(calistir("zerka.cam.islemEkle({})", false).size(), 1u);

  // Undo removes the last addition; redo brings it back under its id as the active işlem.
  calistir("zerka.geriAl()");
  EXPECT_EQ(deger("#zerka.cam.islemler()"), "4");
  EXPECT_EQ(cam.islemBul(5), nullptr);
  cam.aktifIslem = 1;
  calistir("zerka.yinele()");
  EXPECT_EQ(deger("#zerka.cam.islemler(), zerka.cam.islemler()[5].kimlik"), "5\t5");
  EXPECT_EQ(cam.aktifIslem, 5u);
}

TEST_F(CamApiTest, IslemSilGeriAlinir) {
  std::vector<std::string> ozetler;
  cekirdek.olaylar().abone<CamIslemSilindi>(
      [&](const CamIslemSilindi&) { ozetler.push_back(cekirdek.olaylar().kayitlar().back().ozet); });
  ASSERT_EQ(deger("zerka.cam.islemEkle('cep'), zerka.cam.islemEkle('delik')"), "1\t2");
  cam.islemBul(1)->altZ = -4.0;
  const size_t adim = cekirdek.geriAlYigini().boyut();

  EXPECT_EQ(deger("zerka.cam.islemSil(1), zerka.cam.islemSil(1), zerka.cam.islemSil(99), zerka.cam.islemSil(-1)"),
            "true\tfalse\tfalse\tfalse");
  EXPECT_EQ(cam.islemBul(1), nullptr);
  EXPECT_EQ(ozetler, (std::vector<std::string>{"CAM işlem silindi"}));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), adim + 1);  // the refused calls left no step

  // Undo puts the record back whole under its id at its place in the program; redo deletes it again.
  calistir("zerka.geriAl()");
  EXPECT_EQ(deger("#zerka.cam.islemler(), zerka.cam.islemler()[1].kimlik"), "2\t1");
  ASSERT_NE(cam.islemBul(1), nullptr);
  EXPECT_EQ(cam.islemBul(1)->altZ, -4.0);
  EXPECT_EQ(cam.islemBul(1)->ad, "Cep.1");
  calistir("zerka.yinele()");
  EXPECT_EQ(deger("#zerka.cam.islemler(), zerka.cam.islemler()[1].kimlik"), "1\t2");
  EXPECT_EQ(ozetler.size(), 2u);
}

TEST_F(CamApiTest, OperasyonlarParcaOperasyonlariTakimlar) {
  EXPECT_EQ(deger("zerka.cam.opEkle('drilling'), zerka.cam.opEkle('Drilling'), zerka.cam.opEkle('facing')"),
            "1\tnil\t2");
  EXPECT_EQ(cam.opBul(1)->tip, 7);
  EXPECT_EQ(deger("(function(o) return o.kimlik, o.ad, o.tip, o.takimId, o.hazir end)(zerka.cam.oplar()[1])"),
            "1\tDelme.1\tDelme\t6\tfalse");
  // First and last key of the table, and their display names.
  EXPECT_EQ(deger("zerka.cam.opEkle('threadMilling'), zerka.cam.oplar()[2].tip, zerka.cam.oplar()[3].tip"),
            "3\tYüzey Tarama\tDiş Frezeleme");
  EXPECT_EQ(deger("zerka.cam.opSil(2), zerka.cam.opSil(2), #zerka.cam.oplar(), zerka.cam.oplar()[2].kimlik"),
            "true\tfalse\t2\t3");
  calistir("zerka.geriAl()");  // operations are not on the undo stack
  EXPECT_EQ(deger("#zerka.cam.oplar()"), "2");

  EXPECT_EQ(deger("zerka.cam.parcaOpEkle(), zerka.cam.parcaOpEkle()"), "1\t2");
  cam.parcaOpBul(2)->kontrolcu = 1;
  const std::string beklenen = std::string("2\tParça Operasyonu.2\t") + cam::kontrolcuAdi(1) + "\t" +
                               cam::kinematikAdi(0);
  EXPECT_EQ(deger("(function(p) return p.kimlik, p.ad, p.kontrolcu, p.kinematik end)(zerka.cam.parcaOplar()[2])"),
            beklenen);

  ASSERT_EQ(deger("#zerka.cam.takimlar()"), std::to_string(cam.takimlar().size()));
  const cam::Takim& t = cam.takimlar()[5];
  EXPECT_EQ(deger("(function(t) return t.numara, t.ad, t.cap, t.agiz, math.type(t.numara) end)"
                  "(zerka.cam.takimlar()[6])"),
            std::to_string(t.numara) + "\t" + t.ad + "\t5.0\t" + std::to_string(t.agiz) + "\tinteger");
}

TEST_F(CamApiTest, GeometriAtaSecimsizYanlis) {
  ASSERT_EQ(deger("zerka.cam.islemEkle('cep')"), "1");
  EXPECT_EQ(deger("zerka.cam.geometriAta(1), zerka.cam.geometriAta(7)"), "false\tfalse");
  EXPECT_EQ(cam.islemBul(1)->mesaj, "Önce 3D sahneden geometri seçin (yüz kipi: 1)");
  // Computing without geometry is refused and says why.
  EXPECT_EQ(deger("zerka.cam.hesapla(1), zerka.cam.hesapla(7)"), "false\tfalse");
  EXPECT_FALSE(cam.islemBul(1)->mesaj.empty());
  EXPECT_EQ(calistir("zerka.cam.geometriAta('bir')", false).size(), 1u);
}

TEST_F(CamApiTest, SecimBaslatBitir) {
  std::vector<int> olaylar;  // 1 started, 0 ended
  cekirdek.olaylar().abone<CamSecimBasladi>([&](const CamSecimBasladi&) { olaylar.push_back(1); });
  cekirdek.olaylar().abone<CamSecimBitti>([&](const CamSecimBitti&) { olaylar.push_back(0); });
  ASSERT_EQ(deger("zerka.cam.opEkle('pocketing')"), "1");

  // A missing operation fails before the target is read; a present one needs the target.
  EXPECT_EQ(deger("zerka.cam.secimBaslat(9)"), "false");
  const std::vector<std::string> hata = calistir("zerka.cam.secimBaslat(1)", false);
  ASSERT_EQ(hata.size(), 1u);
  EXPECT_NE(hata[0].find("bad argument #2"), std::string::npos) << hata[0];
  EXPECT_EQ(deger("zerka.cam.secimBaslat(1, 'guvenlik'), zerka.cam.secimBaslat(1, 'Kontur')"), "false\tfalse");
  EXPECT_TRUE(olaylar.empty());

  // The same operation and target twice starts and ends the pick.
  EXPECT_EQ(deger("zerka.cam.secimBaslat(1, 'ada')"), "true");
  EXPECT_TRUE(cam.secimSistemi().aktif());
  EXPECT_EQ(cam.secimSistemi().hedef, 2);
  EXPECT_EQ(deger("zerka.cam.secimBaslat(1, 'ada')"), "true");
  EXPECT_FALSE(cam.secimSistemi().aktif());
  // Another target replaces a running pick; ending it from the macro stops it.
  EXPECT_EQ(deger("zerka.cam.secimBaslat(1, 'kontur'), zerka.cam.secimBaslat(1, 'toolaxis')"), "true\ttrue");
  EXPECT_EQ(cam.secimSistemi().hedef, 8);
  EXPECT_EQ(deger("select('#', zerka.cam.secimBitir())"), "0");
  EXPECT_FALSE(cam.secimSistemi().aktif());
  EXPECT_EQ(olaylar, (std::vector<int>{1, 0, 1, 0, 1, 0}));
}

TEST_F(CamApiTest, TakimEkseniPenceresiIstegi) {
  ASSERT_EQ(deger("zerka.cam.opEkle('contouring')"), "1");
  EXPECT_EQ(deger("zerka.cam.takimEkseniPencere(1)"), "false");  // no request set
  std::vector<std::pair<std::string, uint32_t>> istekler;
  motor.pencereAcAyarla([&](const std::string& ad, uint32_t id) { istekler.emplace_back(ad, id); });
  EXPECT_EQ(deger("zerka.cam.takimEkseniPencere(1), zerka.cam.takimEkseniPencere(2)"), "true\tfalse");
  EXPECT_EQ(istekler, (std::vector<std::pair<std::string, uint32_t>>{{"takimEkseni", 1}}));
}

// Paths set by hand: the file of an operation wins over an işlem with the same id, and files that
// cannot be made report false.
TEST_F(CamApiTest, AptVeGkodDosyalari) {
  ASSERT_EQ(deger("zerka.cam.islemEkle('profil'), zerka.cam.opEkle('facing')"), "1\t1");
  auto yolYap = [](cam::TakimYolu& yol, int n) {
    for (int k = 0; k < n; ++k) yol.hamleler.push_back({uint8_t(k == 0 ? 0 : 1), {double(k), 0.0, -1.0}, 800.0});
  };
  EXPECT_EQ(deger("zerka.cam.aptYaz(1, '" + dosya("bos.apt") + "')"), "false");  // empty path
  yolYap(cam.islemBul(1)->yol, 3);
  EXPECT_EQ(deger("zerka.cam.aptYaz(1, '" + dosya("bos.apt") + "')"), "false");  // the operation's is empty
  yolYap(cam.opBul(1)->yol, 5);
  EXPECT_EQ(deger("zerka.cam.aptYaz(1, '" + dosya("op.apt") + "'), zerka.cam.aptYaz(2, '" + dosya("x.apt") + "')"),
            "true\tfalse");
  EXPECT_EQ(cam::aptOku(dosya("op.apt")).yol.hamleler.size(), 5u);
  EXPECT_FALSE(fs::exists(dosya("bos.apt")));
  EXPECT_EQ(deger("zerka.cam.aptYaz(1, '" + dosya("yok/op.apt") + "')"), "false");
  EXPECT_EQ(calistir("zerka.cam.aptYaz(1)", false).size(), 1u);

  // The program holds the işlem; an işlem whose tool is missing leaves no file.
  EXPECT_EQ(deger("zerka.cam.gkodYaz('" + dosya("p.nc") + "'), zerka.cam.gkodYaz('" + dosya("yok/p.nc") + "')"),
            "true\tfalse");
  EXPECT_NE(oku(dosya("p.nc")).find("G01 X2.000 Y0.000 Z-1.000"), std::string::npos);
  cam.islemBul(1)->takimNo = 99;
  EXPECT_EQ(deger("zerka.cam.gkodYaz('" + dosya("t.nc") + "')"), "false");
  EXPECT_FALSE(fs::exists(dosya("t.nc")));
}

// A handler that runs inside the undoable addition may not add or delete işlemler under it.
TEST_F(CamApiTest, IslemIcindenIslemReddedilir) {
  calistir("zerka.olay.dinle('CamIslemEklendi', function(e) zerka.cam.islemEkle('cep') end)");
  const std::vector<std::string> satirlar = calistir("zerka.cam.islemEkle('profil')");
  ASSERT_EQ(satirlar.size(), 1u);
  EXPECT_EQ(satirlar[0].rfind("HATA: ", 0), 0u);
  EXPECT_NE(satirlar[0].find("zerka.cam.islemEkle bir işlem uygulanırken çağrılamaz"), std::string::npos);
  EXPECT_EQ(cam.islemListesi().size(), 1u);
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), 1u);
}

// One G-code line's words: the letter and the number after it.
std::vector<std::pair<char, double>> kelimeler(const std::string& satir) {
  std::vector<std::pair<char, double>> k;
  size_t i = 0;
  while (i < satir.size()) {
    const char c = satir[i];
    if (c == '(') {
      i = satir.find(')', i);
      if (i == std::string::npos) break;
      ++i;
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c))) {
      size_t son = 0;
      const double d = std::stod(satir.substr(i + 1), &son);
      k.emplace_back(char(std::toupper(static_cast<unsigned char>(c))), d);
      i += 1 + son;
      continue;
    }
    ++i;
  }
  return k;
}

// The end positions of the program's straight moves, X, Y and Z kept modal between lines.
std::vector<Vec3<double>> gkodHamleleri(const std::string& metin) {
  std::vector<Vec3<double>> sonuc;
  Vec3<double> p{};
  std::istringstream s(metin);
  for (std::string satir; std::getline(s, satir);) {
    if (satir.empty() || satir[0] == '%' || satir[0] == 'O') continue;
    bool hareket = false, xy = false;
    for (const auto& [h, d] : kelimeler(satir)) {
      if (h == 'G' && (d == 0.0 || d == 1.0)) hareket = true;
      if (h == 'X') p.x = d, xy = true;
      if (h == 'Y') p.y = d, xy = true;
      if (h == 'Z') p.z = d;
    }
    if (hareket && xy) sonuc.push_back(p);
  }
  return sonuc;
}

// The whole run from a macro: an işlem on the top face of a body computed in the pool, the NC
// program and APT/CL file written from the handler of the finished path, then a drilling operation
// computed and written the same way.
TEST_F(CamApiTest, MakrodanYolHesaplanipDosyalaraYazilir) {
  const auto [govde, ust] = kutuVeUstYuz();
  ASSERT_NE(ust, 0);
  const std::string nc = dosya("program.nc"), apt = dosya("profil.apt"), opApt = dosya("delme.apt");
  const std::string makro = yaz("cam.lua", R"(
local govde, ust, nc, apt, opApt = ...
zerka.olay.dinle('CamYoluHesaplandi', function(e)
  local i = zerka.cam.islemler()[1]
  print('islem', e.varlik, e.hamle == i.hamle, i.kirli)
  print('dosyalar', zerka.cam.gkodYaz(nc), zerka.cam.aptYaz(e.varlik, apt))
end)
zerka.olay.dinle('CamOpYoluHesaplandi', function(e)
  print('op', e.varlik, e.hamle > 0, zerka.cam.oplar()[1].hazir, zerka.cam.aptYaz(e.varlik + 100, opApt),
        zerka.cam.aptYaz(e.varlik, opApt))
end)
ISLEM = zerka.cam.islemEkle('profil')
zerka.secim.kip('yuz')
zerka.secim.sec(govde, ust)
print('geometri', zerka.cam.geometriAta(ISLEM))
print('hesapla', zerka.cam.hesapla(ISLEM), zerka.cam.hesapla(ISLEM))
)");
  // The file is run as a chunk whose arguments come from the console line.
  ASSERT_TRUE(motor.metinCalistir("loadfile('" + makro + "')(" + std::to_string(govde) + ", " +
                                  std::to_string(ust) + ", '" + nc + "', '" + apt + "', '" + opApt + "')"))
      << (motor.cikti().empty() ? "" : motor.cikti().back());
  havuzuBitir();
  EXPECT_EQ(motor.cikti(), (std::vector<std::string>{"geometri\ttrue", "hesapla\ttrue\tfalse",
                                                     "islem\t1\ttrue\tfalse", "dosyalar\ttrue\ttrue"}));

  // A drilling operation, its points as a pick in the 3D view would give them. Its id is that of
  // the işlem too: the APT/CL file is the operation's.
  ASSERT_EQ(deger("zerka.cam.opEkle('drilling')"), "1");
  cam::CamOperasyon* op = cam.opBul(1);
  op->geometri.noktalar = {{{4.0, 4.0, 0.0}}, {{-4.0, 4.0, 0.0}}};
  EXPECT_EQ(deger("zerka.cam.opHesapla(1), zerka.cam.opHesapla(1), zerka.cam.oplar()[1].hazir"),
            "true\tfalse\tfalse");
  havuzuBitir();
  EXPECT_EQ(motor.cikti().back(), "op\t1\ttrue\ttrue\tfalse\ttrue");
  EXPECT_EQ(deger("zerka.cam.oplar()[1].hazir"), "true");
  op->kirli = true;  // its source changed: the path is stale
  EXPECT_EQ(deger("zerka.cam.oplar()[1].hazir"), "false");

  // Both files are read back by readers of their own: every move of the path is in them.
  const cam::CamIslem& islem = *cam.islemBul(1);
  ASSERT_GE(islem.yol.hamleler.size(), 4u);
  const std::vector<Vec3<double>> okunan = gkodHamleleri(oku(nc));
  ASSERT_EQ(okunan.size(), islem.yol.hamleler.size());
  for (size_t k = 0; k < okunan.size(); ++k) {
    EXPECT_NEAR(okunan[k].x, islem.yol.hamleler[k].konum.x, 1e-3) << k;
    EXPECT_NEAR(okunan[k].y, islem.yol.hamleler[k].konum.y, 1e-3) << k;
    EXPECT_NEAR(okunan[k].z, islem.yol.hamleler[k].konum.z, 1e-3) << k;
  }
  const cam::AptSonuc a = cam::aptOku(apt);
  ASSERT_TRUE(a.basarili) << a.hata;
  ASSERT_EQ(a.yol.hamleler.size(), islem.yol.hamleler.size());
  EXPECT_NEAR(a.yol.hamleler.back().konum.x, islem.yol.hamleler.back().konum.x, 1e-3);
  EXPECT_NEAR(a.takim.cap, cam.takimBul(int32_t(islem.takimNo))->cap, 1e-6);
  const cam::AptSonuc b = cam::aptOku(opApt);
  ASSERT_TRUE(b.basarili) << b.hata;
  EXPECT_EQ(b.yol.hamleler.size(), op->yol.hamleler.size());
}

}  // namespace
}  // namespace zerka::test
