// zerka.komut, zerka.workbench and zerka.ayar.
#include "makro_test_ortak.h"
#include "zerka/cekirdek/ayar.h"

namespace zerka::test {
namespace {

using Satirlar = std::vector<std::string>;
using ayar::AyarDeger;
using ayar::AyarSistemi;
using ayar::AyarTanim;
using ayar::AyarTuru;

// Two of the four menu entries share the label 'Kutu', one is disabled and one has no action. This
// separates the results of zerka.komut.calistir: true when the action ran, false when the entry
// exists but could not run, nil when no entry has that name.
TEST_F(MakroTest, KomutListesiVeCalistir) {
  std::vector<std::string> calisan;
  auto ekle = [&](const char* grup, const char* etiket, std::function<void(Cekirdek&)> eylem,
                  std::function<bool(Cekirdek&)> etkin = {}) {
    MenuOge oge;
    oge.grup = grup;
    oge.etiket = etiket;
    oge.eylem = std::move(eylem);
    oge.etkin = std::move(etkin);
    cekirdek.menuListesi().ekle(std::move(oge));
  };
  ekle("Geometri", "Kutu", [&](Cekirdek&) { calisan.push_back("geometri"); });
  ekle("Baska", "Kutu", [&](Cekirdek&) { calisan.push_back("baska"); });
  ekle("Geometri", "Kapali", [&](Cekirdek&) { calisan.push_back("kapali"); }, [](Cekirdek&) { return false; });
  ekle("Geometri", "Eylemsiz", {});
  // Lua counts from 1, so [2] is the second entry added. The length of 4 shows that the disabled
  // entry and the one without an action are listed too.
  EXPECT_EQ(deger("#zerka.komut.listesi(), zerka.komut.listesi()[2].grup, zerka.komut.listesi()[2].ad"),
            "4\tBaska\tKutu");
  calistir("zerka.olay.dinle('KomutCalisti', function(t) print('olay', t.ad, t.kategori, t.kaynak, t.basarili) end)");
  // The handler runs inside the call, before its result is printed.
  EXPECT_EQ(calistir("print('sonuc', zerka.komut.calistir('Kutu'))"),
            (Satirlar{"olay\tKutu\tGeometri\tmakro\ttrue", "sonuc\ttrue"}));
  EXPECT_EQ(calisan, (std::vector<std::string>{"geometri"}));
  // Names are matched with their case. The handler above is still registered and deger accepts
  // exactly one line, so this also proves that no KomutCalisti was published for the unknown name.
  EXPECT_EQ(deger("zerka.komut.calistir('kutu')"), "nil");
  EXPECT_EQ(calistir("print(zerka.komut.calistir('Kapali'))"),
            (Satirlar{"olay\tKapali\tGeometri\tmakro\tfalse", "false"}));
  EXPECT_EQ(calistir("print(zerka.komut.calistir('Eylemsiz'))").back(), "false");
  EXPECT_EQ(calisan.size(), 1u);
}

TEST_F(MakroTest, Workbenchler) {
  // With nothing registered the active key is an empty string, not nil, so the printed line starts
  // with the tab.
  EXPECT_EQ(deger("zerka.workbench.aktif(), #zerka.workbench.liste()"), "\t0");
  WorkbenchYoneticisi& wb = cekirdek.workbenchler();
  wb.kaydet({"part", "Parça", "", {}, {}});
  wb.kaydet({"cam", "CAM", "", {}, {}});
  int degisim = 0;
  cekirdek.olaylar().abone<WorkbenchDegisti>([&](const WorkbenchDegisti&) { ++degisim; });
  EXPECT_EQ(deger("zerka.workbench.aktif(), table.concat(zerka.workbench.liste(), ',')"), "part\tpart,cam");
  // The first workbench registered is already active; choosing it again succeeds but publishes no
  // WorkbenchDegisti, so the count stays 0.
  EXPECT_EQ(deger("zerka.workbench.ayarla('part')"), "true");
  EXPECT_EQ(degisim, 0);
  EXPECT_EQ(deger("zerka.workbench.ayarla('cam'), zerka.workbench.aktif()"), "true\tcam");
  EXPECT_EQ(degisim, 1);
  EXPECT_EQ(deger("zerka.workbench.ayarla('CAM'), zerka.workbench.aktif()"), "nil\tcam");
}

// Settings of every kind, kept in the fixture, registered under keys of their own.
class AyarTest : public MakroTest {
 protected:
  // Slot k holds the value of the k-th entry of turler and adlar in SetUp: degerler[0] is the bool
  // 'b', degerler[5] the colour 'r'. The registered getters and setters work on these slots, so a
  // test can check a value without going through Lua.
  AyarDeger degerler[7];
  std::vector<std::string> degisimler;

  void SetUp() override {
    MakroTest::SetUp();
    const AyarTuru turler[] = {AyarTuru::Bool,  AyarTuru::Int,  AyarTuru::F32,    AyarTuru::F64,
                               AyarTuru::Metin, AyarTuru::Renk, AyarTuru::Secenek};
    const char* adlar[] = {"b", "i", "f", "d", "m", "r", "s"};
    for (int k = 0; k < 7; ++k) {
      AyarTanim t;
      t.anahtar = std::string("makrotest.") + adlar[k];
      t.kategori = "Makro";
      t.etiket = std::string("Etiket ") + adlar[k];
      t.tur = turler[k];
      if (k == 3) {  // f64 has a range
        t.min = -1.0;
        t.maks = 1.0;
      }
      // k is captured by value, so each pair of lambdas keeps its own slot number after the loop
      // has moved on.
      t.al = [this, k] { return degerler[k]; };
      t.ata = [this, k](const AyarDeger& d) { degerler[k] = d; };
      AyarSistemi::ornek().kaydet(std::move(t));
    }
    AyarSistemi::ornek().degisimCagrisiAyarla(
        [this](const AyarTanim& t, const AyarDeger& d) { degisimler.push_back(t.anahtar + "=" + AyarSistemi::metne(t, d)); });
  }
  void TearDown() override {
    // The callback holds this, and the settings system is not owned by the fixture. Clearing it
    // keeps later changes from writing to degisimler after the fixture is destroyed.
    AyarSistemi::ornek().degisimCagrisiAyarla({});
    MakroTest::TearDown();
  }
};

// The rows run in order on the same settings, so a refused row must read back what the last
// accepted row for that key left: after '7' is stored, {} returns false and 'i' still reads 7.
// Moving a row can change what later rows must expect.
TEST_F(AyarTest, SayiAyarlariAralikVeSonluluk) {
  struct Durum {
    const char* anahtar;
    // Lua source pasted into the call as it stands: '7' with its quotes is a Lua string, while
    // 2^63 is evaluated to a float first.
    const char* deger;
    const char* sonuc;
    const char* okunan;  // zerka.ayar.al afterwards
  };
  // Fractions are cut towards zero: -2.9 gives -2, where rounding down would give -3. 2^63 is one
  // more than the largest 64-bit integer and is refused, while -2^63 is exactly the smallest and
  // passes. Bools follow Lua truth, so 0 is true. Range limits are included: 'd' takes -1.
  const Durum durumlar[] = {
      {"i", "2.9", "true", "2"},
      {"i", "-2.9", "true", "-2"},
      {"i", "'7'", "true", "7"},
      {"i", "{}", "false", "7"},
      {"i", "0/0", "false", "7"},
      {"i", "math.huge", "false", "7"},
      {"i", "-math.huge", "false", "7"},
      {"i", "2^63", "false", "7"},
      {"i", "-2^63", "true", "-9223372036854775808"},
      {"i", "'abc'", "false", "-9223372036854775808"},
      {"f", "0.5", "true", "0.5"},
      {"f", "1e300", "false", "0.5"},  // no float holds it
      {"d", "'0.25'", "true", "0.25"},
      {"d", "1.5", "false", "0.25"},  // outside the range -1 .. 1
      {"d", "-1", "true", "-1.0"},
      {"d", "0/0", "false", "-1.0"},
      {"b", "0", "true", "true"},
      {"b", "nil", "true", "false"},
      {"b", "'x'", "true", "true"},
      {"m", "5", "true", "5"},
      {"m", "{}", "false", "5"},
      {"s", "'ikinci'", "true", "ikinci"},
  };
  for (const Durum& d : durumlar) {
    const std::string k = std::string("'makrotest.") + d.anahtar + "'";
    EXPECT_EQ(deger("zerka.ayar.ata(" + k + ", " + d.deger + ")"), d.sonuc) << d.anahtar << " " << d.deger;
    EXPECT_EQ(deger("zerka.ayar.al(" + k + ")"), d.okunan) << d.anahtar << " " << d.deger;
  }
  // An absent value is nil: false for a bool.
  calistir("zerka.ayar.ata('makrotest.b', true) zerka.ayar.ata('makrotest.b')");
  EXPECT_FALSE(degerler[0].b);
  EXPECT_EQ(deger("math.type(zerka.ayar.al('makrotest.i'))"), "integer");
}

TEST_F(AyarTest, RenkAyari) {
  EXPECT_EQ(deger("zerka.ayar.ata('makrotest.r', {1, 0.5})"), "false");
  EXPECT_EQ(deger("zerka.ayar.ata('makrotest.r', {1, 'x', 0})"), "false");
  EXPECT_EQ(deger("zerka.ayar.ata('makrotest.r', setmetatable({}, {__index = function() return 1 end}))"),
            "false");  // entries are read raw
  EXPECT_EQ(deger("zerka.ayar.ata('makrotest.r', {1, '0.5', 0.25})"), "true");
  EXPECT_EQ(degerler[5].renk, (Vec3<float>{1.0f, 0.5f, 0.25f}));
  EXPECT_EQ(deger("table.concat(zerka.ayar.al('makrotest.r'), ',')"), "1.0,0.5,0.25");
  // Lua compares tables by identity, so this shows that each read returns a new table.
  EXPECT_EQ(deger("zerka.ayar.al('makrotest.r') ~= zerka.ayar.al('makrotest.r')"), "true");
}

TEST_F(AyarTest, ListeSifirlaVeBilinmeyenAnahtar) {
  degisimler.clear();
  calistir("zerka.ayar.ata('makrotest.i', 3) zerka.ayar.ata('makrotest.i', 'x')");
  EXPECT_EQ(degisimler, (std::vector<std::string>{"makrotest.i=3"}));  // a refused value changes nothing
  calistir(R"(
    for _, t in ipairs(zerka.ayar.liste()) do
      if t.kimlik == 'makrotest.i' or t.kimlik == 'makrotest.r' then
        print(t.kimlik, t.kategori, t.ad, t.tip, t.degisti)
      end
    end
  )");
  // Only the last two lines matter here; the ASSERT keeps the unsigned n - 2 from wrapping around.
  const size_t n = motor.cikti().size();
  ASSERT_GE(n, 2u);
  EXPECT_EQ(motor.cikti()[n - 2], "makrotest.i\tMakro\tEtiket i\tint\ttrue");
  EXPECT_EQ(motor.cikti()[n - 1], "makrotest.r\tMakro\tEtiket r\trenk\tfalse");
  EXPECT_EQ(deger("zerka.ayar.sifirla('makrotest.i')"), "true");
  EXPECT_EQ(deger("zerka.ayar.al('makrotest.i')"), "0");
  calistir("for _, t in ipairs(zerka.ayar.liste()) do if t.kimlik == 'makrotest.i' then print(t.degisti) end end");
  EXPECT_EQ(motor.cikti().back(), "false");
  // An unknown key gives nil from all three functions, which keeps it apart from the false of a
  // refused value.
  EXPECT_EQ(deger("zerka.ayar.al('yok'), zerka.ayar.ata('yok', 1), zerka.ayar.sifirla('yok')"), "nil\tnil\tnil");
}

}  // namespace
}  // namespace zerka::test
