// Event bridges: names macros may listen to, the payload tables, failing handlers, handlers that
// register handlers, and handlers that try to change the document inside an operation.
#include <functional>

#include "makro_test_ortak.h"
#include "zerka/belge/sahne_islemleri.h"

namespace zerka::test {
namespace {

using Satirlar = std::vector<std::string>;

// Prints the table's keys and values in key order.
constexpr const char* DOK = R"(
  function dok(t)
    local k = {}
    for a in pairs(t) do k[#k + 1] = a end
    table.sort(k)
    local p = {}
    for _, a in ipairs(k) do p[#p + 1] = a .. '=' .. tostring(t[a]) .. ':' .. (math.type(t[a]) or type(t[a])) end
    return table.concat(p, ',')
  end
)";

// Event names must match in full and with their case; a name that is not found gives nil instead
// of a Lua error.
TEST_F(MakroTest, DinleAdlari) {
  EXPECT_EQ(deger("zerka.olay.dinle('VarlikEklendi', print)"), "true");
  EXPECT_EQ(deger("zerka.olay.dinle('VarlikEkle', print)"), "nil");
  EXPECT_EQ(deger("zerka.olay.dinle('varlikeklendi', print)"), "nil");
  EXPECT_EQ(deger("zerka.olay.dinle('CamOpYoluHesaplandi', print)"), "true");
  EXPECT_EQ(deger("zerka.olay.dinle('AyarDegisti', print)"), "true");
  // The handler is checked before the name is looked up.
  const Satirlar s = calistir("zerka.olay.dinle('Yok', 5)", false);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0], "HATA: makro:1: bad argument #2 to 'dinle' (function expected, got number)");
  EXPECT_EQ(betik::MakroMotor::olayTuruBul("KomutCalisti"), 63);
  // SketchSecimDegisti is an event type that can be published, but it has no bridge, so the lookup
  // gives -1. The end of the next test publishes it to show that no handler hears it.
  EXPECT_EQ(betik::MakroMotor::olayTuruBul("SketchSecimDegisti"), -1);
}

TEST_F(MakroTest, HerKopruAlanlariAdlariylaTasir) {
  struct Durum {
    const char* ad;
    // Each event has its own C++ type, so a row wraps its typed yayinla call in a function that
    // the loop can call the same way for every row.
    std::function<void(OlayGunlugu&)> yayinla;
    // The text dok builds: keys in sorted order, each as key=value:type, where numbers show their
    // math.type. An event without fields gives an empty string.
    std::string beklenen;
  };
  // The numbers inside a row differ, so swapped fields would show. 5000000000 does not fit in 32
  // bits, which proves that kimlik is passed whole. A null kaynak arrives as an empty string, not
  // as a missing key.
  const Durum durumlar[] = {
      {"VarlikEklendi", [](OlayGunlugu& o) { o.yayinla(VarlikEklendi{11}); }, "varlik=11:integer"},
      {"VarlikSilindi", [](OlayGunlugu& o) { o.yayinla(VarlikSilindi{12}); }, "varlik=12:integer"},
      {"DonusumDegisti", [](OlayGunlugu& o) { o.yayinla(DonusumDegisti{13}); }, "varlik=13:integer"},
      {"BrepDegisti", [](OlayGunlugu& o) { o.yayinla(BrepDegisti{14}); }, "varlik=14:integer"},
      {"GorunurlukDegisti", [](OlayGunlugu& o) { o.yayinla(GorunurlukDegisti{15, false}); },
       "gorunur=false:boolean,varlik=15:integer"},
      {"RenkDegisti", [](OlayGunlugu& o) { o.yayinla(RenkDegisti{16}); }, "varlik=16:integer"},
      {"SecimDegisti", [](OlayGunlugu& o) { o.yayinla(SecimDegisti{}); }, ""},
      {"KipDegisti", [](OlayGunlugu& o) { o.yayinla(KipDegisti{2}); }, "kip=2:integer"},
      {"VurguDegisti", [](OlayGunlugu& o) { o.yayinla(VurguDegisti{17, 3, 1}); },
       "alt=3:integer,eleman=1:integer,varlik=17:integer"},
      {"GorevBasladi", [](OlayGunlugu& o) { o.yayinla(GorevBasladi{5000000000ull}); },
       "kimlik=5000000000:integer"},
      {"GorevBitti", [](OlayGunlugu& o) { o.yayinla(GorevBitti{7, true}); },
       "hatali=true:boolean,kimlik=7:integer"},
      {"OlcumEklendi", [](OlayGunlugu& o) { o.yayinla(OlcumEklendi{18}); }, "varlik=18:integer"},
      {"OlcumSilindi", [](OlayGunlugu& o) { o.yayinla(OlcumSilindi{19}); }, "varlik=19:integer"},
      {"WorkbenchDegisti", [](OlayGunlugu& o) { o.yayinla(WorkbenchDegisti{}); }, ""},
      {"SketchGirildi", [](OlayGunlugu& o) { o.yayinla(SketchGirildi{20}); }, "sketch=20:integer"},
      {"SketchCikildi", [](OlayGunlugu& o) { o.yayinla(SketchCikildi{21}); }, "sketch=21:integer"},
      {"ParametreDegisti", [](OlayGunlugu& o) { o.yayinla(ParametreDegisti{22}); }, "varlik=22:integer"},
      {"HesaplamaBitti", [](OlayGunlugu& o) { o.yayinla(HesaplamaBitti{4}); }, "sayi=4:integer"},
      {"CamIslemEklendi", [](OlayGunlugu& o) { o.yayinla(CamIslemEklendi{23}); }, "varlik=23:integer"},
      {"CamIslemSilindi", [](OlayGunlugu& o) { o.yayinla(CamIslemSilindi{24}); }, "varlik=24:integer"},
      {"CamYoluHesaplandi", [](OlayGunlugu& o) { o.yayinla(CamYoluHesaplandi{25, 300}); },
       "hamle=300:integer,varlik=25:integer"},
      {"CamOpYoluHesaplandi", [](OlayGunlugu& o) { o.yayinla(CamOpYoluHesaplandi{26, 301}); },
       "hamle=301:integer,varlik=26:integer"},
      // A negative signed field reads as its unsigned 32-bit value.
      {"AlanSecimYapildi", [](OlayGunlugu& o) { o.yayinla(AlanSecimYapildi{-1, 9}); },
       "adet=9:integer,tip=4294967295:integer"},
      {"AptYazildi", [](OlayGunlugu& o) { o.yayinla(AptYazildi{27, 302}); },
       "hamle=302:integer,varlik=27:integer"},
      {"RefSecimYapildi", [](OlayGunlugu& o) { o.yayinla(RefSecimYapildi{28, 29, 5, 1}); },
       "alt=5:integer,govde=29:integer,kaynak=1:integer,varlik=28:integer"},
      {"OlcumSecimYapildi", [](OlayGunlugu& o) { o.yayinla(OlcumSecimYapildi{30, 2, true}); },
       "alt=2:integer,serbest=true:boolean,varlik=30:integer"},
      {"AyarDegisti", [](OlayGunlugu& o) { o.yayinla(AyarDegisti{"kamera.fov"}); }, "anahtar=kamera.fov:string"},
      {"KomutCalisti", [](OlayGunlugu& o) { o.yayinla(KomutCalisti{"Kutu", "Geometri", nullptr, true}); },
       "ad=Kutu:string,basarili=true:boolean,kategori=Geometri:string,kaynak=:string"},
  };
  // dok becomes a Lua global, which the handlers registered next look up when they run; globals
  // last from one calistir call to the next.
  calistir(DOK);
  // All handlers are in place before the first event, so an event that also reached a wrong bridge
  // would add a second line and fail the comparison.
  for (const Durum& d : durumlar)
    calistir(std::string("zerka.olay.dinle('") + d.ad + "', function(t) print('" + d.ad + "', dok(t)) end)");
  for (const Durum& d : durumlar) {
    motor.ciktiTemizle();
    d.yayinla(cekirdek.olaylar());
    EXPECT_EQ(motor.cikti(), (Satirlar{std::string(d.ad) + "\t" + d.beklenen})) << d.ad;
  }
  // Types without a bridge reach no handler.
  motor.ciktiTemizle();
  cekirdek.olaylar().yayinla(SketchSecimDegisti{1, 2});
  EXPECT_TRUE(motor.cikti().empty());
}

TEST_F(MakroTest, HataVerenIsleyiciCikarilirDigerleriSurer) {
  calistir(R"(
    zerka.olay.dinle('RenkDegisti', function(t) error('ilk') end)
    zerka.olay.dinle('RenkDegisti', function(t) print('ikinci', t.varlik) end)
    zerka.olay.dinle('RenkDegisti', function(t) t.varlik = 0 end)
    zerka.olay.dinle('RenkDegisti', function(t) print('dorduncu', t.varlik) end)
  )");
  motor.ciktiTemizle();
  cekirdek.olaylar().yayinla(RenkDegisti{3});
  // The first handler was dropped after failing on the event for 3, so 'ilk' is reported once and
  // this event reaches only the others.
  cekirdek.olaylar().yayinla(RenkDegisti{4});
  // Every handler gets a table of its own.
  EXPECT_EQ(motor.cikti(), (Satirlar{"HATA: makro:2: ilk", "ikinci\t3", "dorduncu\t3", "ikinci\t4",
                                     "dorduncu\t4"}));
}

// A handler that registers another for its own event: the new one waits for the next event, so a
// dispatch always ends.
TEST_F(MakroTest, DagitimSirasindaKaydedilenSonrakiOlaydaCalisir) {
  // Each run of h adds one more registration: the first event calls it once, the second twice, and
  // a third would call it four times.
  calistir("function h(t) print('h', t.varlik) zerka.olay.dinle('BrepDegisti', h) end "
           "zerka.olay.dinle('BrepDegisti', h)");
  motor.ciktiTemizle();
  cekirdek.olaylar().yayinla(BrepDegisti{1});
  EXPECT_EQ(motor.cikti(), (Satirlar{"h\t1"}));
  cekirdek.olaylar().yayinla(BrepDegisti{2});
  EXPECT_EQ(motor.cikti(), (Satirlar{"h\t1", "h\t2", "h\t2"}));
}

// Nested dispatches of one event over the same handler list: a failure inside the inner one does
// not make the outer one skip or repeat a handler.
TEST_F(MakroTest, IcIceDagitimdaCikarmaSirayiBozmaz) {
  // derin lets only the first call add another entity; without it each added box would trigger the
  // next and the dispatch would not end.
  calistir(R"(
    derin = 0
    zerka.olay.dinle('VarlikEklendi', function(t)
      print('a', t.varlik)
      if derin == 0 then derin = 1 zerka.sahne.ekle('kutu') end
    end)
    zerka.olay.dinle('VarlikEklendi', function(t) if t.varlik == 2 then error('b') end print('b', t.varlik) end)
    zerka.olay.dinle('VarlikEklendi', function(t) print('c', t.varlik) end)
  )");
  motor.ciktiTemizle();
  // The entity is added directly, not through cekirdek.islemUygula, so the handler may call
  // zerka.sahne.ekle here, unlike in the next test.
  sahne.primitifEkle(0);
  // Entity 1 reaches a, which adds entity 2. The inner dispatch prints a, drops b for its error
  // and prints c. The outer one then resumes with b gone and goes on to c with 1; if the removal
  // had shifted its position, that last line would be missing.
  EXPECT_EQ(motor.cikti(), (Satirlar{"a\t1", "a\t2", "HATA: makro:7: b", "c\t2", "c\t1"}));
}

// Handlers reached from inside an undoable operation may not undo, redo or change the scene:
// each gets a Lua error that says why, and the operation finishes untouched.
TEST_F(MakroTest, IslemSirasindaGeriAlVeSahneDegisikligiReddedilir) {
  calistir(R"(
    zerka.olay.dinle('VarlikEklendi', function(t) zerka.geriAl() end)
    zerka.olay.dinle('VarlikEklendi', function(t) zerka.yinele() end)
    zerka.olay.dinle('VarlikEklendi', function(t) zerka.sahne.sil(t.varlik) end)
    zerka.olay.dinle('VarlikEklendi', function(t) zerka.sahne.ekle('kure') end)
    zerka.olay.dinle('VarlikEklendi', function(t) zerka.sahne.konumAyarla(t.varlik, 1, 2, 3) end)
    zerka.olay.dinle('VarlikEklendi', function(t) print('okuma', zerka.sahne.ad(t.varlik)) end)
  )");
  motor.ciktiTemizle();
  // VarlikEklendi is published while the operation is still being applied, so the handlers run at
  // the very moment when changes are refused.
  cekirdek.islemUygula(std::make_unique<EkleIslem>(&sahne, dugum_tip::Kutu));
  const char* islevler[] = {"zerka.geriAl", "zerka.yinele", "zerka.sahne.sil", "zerka.sahne.ekle",
                            "zerka.sahne.konumAyarla"};
  ASSERT_EQ(motor.cikti().size(), 6u);
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(motor.cikti()[i], "HATA: makro:" + std::to_string(i + 2) + ": " + islevler[i] +
                                    " bir işlem uygulanırken çağrılamaz: geri alma, yineleme ve sahne "
                                    "değişikliği işlem bitince yapılabilir");
  EXPECT_EQ(motor.cikti()[5], "okuma\tKutu.1");
  ASSERT_NE(sahne.dugum(1), nullptr);
  EXPECT_EQ(sahne.dugum(1)->donusum.konum.x, 0.0);
  EXPECT_EQ(sahne.dugumler().size(), 1u);
  // One entry with the cursor after it: the operation was recorded once, and no handler undid it
  // or added a second one.
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), 1u);
  EXPECT_EQ(cekirdek.geriAlYigini().imlec(), 1u);

  // Outside an operation a handler may undo.
  calistir("zerka.olay.dinle('SecimDegisti', function() zerka.geriAl() end)");
  motor.ciktiTemizle();
  // This triggers SecimDegisti with no operation running, so geriAl takes back the EkleIslem
  // above. Empty output shows that it raised no error, and node 1 is gone.
  calistir("zerka.secim.temizle()");
  EXPECT_TRUE(motor.cikti().empty());
  EXPECT_EQ(sahne.dugum(1), nullptr);
}

}  // namespace
}  // namespace zerka::test
