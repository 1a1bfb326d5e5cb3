// The application's settings: the catalogue, the settings file round trip with a restore that calls
// no change callback, the change callback's file line and event (reaching a Lua macro), the ranges
// applied to stored values, and the settings window's search rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "kurulum_fikstur.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/makro/makro_motor.h"
#include "zerka/pencereler/ayarlar_penceresi.h"
#include "zerka/ui/tema.h"

namespace zerka {
namespace {

using ayar::AyarDeger;
using ayar::AyarSistemi;

// Tests change a value through sistem.ata and then look in three places: the live value in durum
// or kamera, the text of the settings file, and the event ring. The context can be built a second
// time over the same file to act as a restart.
class AyarlarTest : public Kurulum {
 protected:
  AyarSistemi& sistem = AyarSistemi::ornek();

  void TearDown() override {
    // The theme is chosen through a free function, outside the fixture's members, so a test that
    // picks "Açık" would otherwise leave it to the tests after it.
    ui::temaSec("Koyu");
    Kurulum::TearDown();
  }
  // Opens the file anew at each call, so it sees the latest write. A missing file gives an empty
  // string, the same as an empty one.
  std::string dosya() {
    std::ifstream f(ayarYolu);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // A new start's context over fresh live values, on the same core and scene.
  std::unique_ptr<UygulamaBaglam> yenidenBaslat(ArayuzDurumu& yeni, Kamera& yeniKamera) {
    // Core and scene stay the fixture's, so an event published by the restore would land in the
    // ring the test counts. Callers declare yeni and yeniKamera before the context, which makes
    // them outlive it.
    BelgeParcalari p;
    p.cekirdek = &cekirdek;
    p.sahne = &sahne;
    p.kamera = &yeniKamera;
    p.olcum = &olcum;
    return baglamKur(yeni, p, nullptr, &olayYolu, nullptr);
  }
  // Summaries of the AyarDegisti records in the core's ring.
  Liste ayarOlaylari() {
    Liste l;
    for (const OlayKaydi& k : cekirdek.olaylar().kayitlar())
      if (k.tur == static_cast<uint16_t>(OlayTuru::AyarDegisti)) l.push_back(k.ozet);
    return l;
  }
};

TEST_F(AyarlarTest, OtuzIkiAyarKategorileriyleSirali) {
  Liste anahtarlar;
  for (const ayar::AyarTanim& t : sistem.tanimlar()) anahtarlar.push_back(t.anahtar);
  // The whole ordered list is compared, so adding, removing or moving a setting fails here. The
  // keys come in blocks of 3, 2, 10, 5, 3, 6, 2 and 1, in the order of the eight categories below,
  // 32 in all.
  EXPECT_EQ(anahtarlar, (Liste{"gorunum.tema",
                               "gorunum.hoverBilgi",
                               "gorunum.kalite_ince",
                               "performans.talep_uzerine_render",
                               "performans.fps_tavan",
                               "aydinlatma.ortam_siddet",
                               "aydinlatma.ortam_renk",
                               "aydinlatma.isik1_aktif",
                               "aydinlatma.isik1_siddet",
                               "aydinlatma.isik1_renk",
                               "aydinlatma.isik1_kamera_takip",
                               "aydinlatma.isik2_aktif",
                               "aydinlatma.isik2_siddet",
                               "aydinlatma.isik2_renk",
                               "aydinlatma.isik2_kamera_takip",
                               "izgara.gorunur",
                               "izgara.snap",
                               "izgara.aralik",
                               "izgara.aci_snap",
                               "izgara.hizalama",
                               "sketcher.oto_geo_kisit",
                               "sketcher.oto_olcu_kisit",
                               "sketcher.poly_kenar",
                               "kamera.ortografik",
                               "kamera.fov",
                               "kamera.orbitHassasiyet",
                               "kamera.panHassasiyet",
                               "kamera.zoomOran",
                               "kamera.yumusatma",
                               "hizli3d.ozkutle",
                               "hizli3d.kutuk_saydam",
                               "dokum.cozunurluk"}));
  EXPECT_EQ(sistem.kategoriler(), (Liste{"Görünüm", "Performans", "Aydınlatma", "Izgara & Snap", "Sketcher",
                                         "Kamera", "Hızlı 3D", "Döküm"}));
  const ayar::AyarTanim* isik = sistem.bul("aydinlatma.isik1_siddet");
  ASSERT_NE(isik, nullptr);
  EXPECT_EQ(isik->etiket, "Ana ışık (key) şiddeti");
  // The default is the float 0.95 widened to double. The comparison is exact, so writing 0.95 here
  // would fail.
  EXPECT_EQ(isik->varsayilan.d, 0.949999988079071);
  EXPECT_EQ(isik->maks, 3.0);
  EXPECT_EQ(sistem.bul("aydinlatma.ortam_siddet")->varsayilan.d, 0.3199999928474426);
  // The theme choices: dark, light, accent; each a built-in theme's name.
  EXPECT_EQ(sistem.bul("gorunum.tema")->secenekler, (Liste{"Koyu", "Açık", "Neon"}));
  Liste temalar;
  for (int i = 0; i < ui::temaSayisi(); ++i) temalar.push_back(ui::temaAl(i).ad);
  // Sorting both lists leaves the order of the built-in themes free, while a missing, extra or
  // misspelt choice still fails.
  std::sort(temalar.begin(), temalar.end());
  Liste secenekler = sistem.bul("gorunum.tema")->secenekler;
  std::sort(secenekler.begin(), secenekler.end());
  EXPECT_EQ(secenekler, temalar);
  EXPECT_EQ(sistem.bul("dokum.cozunurluk")->maks, 1000.0);
  // With an empty settings file nothing shows as changed, and nothing was written or published.
  for (const ayar::AyarTanim& t : sistem.tanimlar()) EXPECT_FALSE(sistem.degistiMi(t)) << t.anahtar;
  EXPECT_TRUE(ayarOlaylari().empty());
  EXPECT_TRUE(dosya().empty());
  // The command opens the window.
  EXPECT_TRUE(calistir("Araçlar", "⚙ Ayarlar…"));
  EXPECT_TRUE(durum.ayarlarPencere.acik);
  EXPECT_EQ(oge("Araçlar", "⚙ Ayarlar…").simge, "⚙");
}

TEST_F(AyarlarTest, DegisiklikDosyayaYazilirYenidenBaslangictaGeriGelir) {
  struct Satir {
    const char* anahtar;
    AyarDeger deger;
    const char* satir;
  };
  // The expected lines fix the text form: a boolean becomes 1 or 0, a double with a whole value
  // drops its fraction (60.0 gives 60), and a colour is three numbers joined by commas.
  const Satir tablo[] = {
      {"kamera.fov", AyarDeger(60.0), "ayar.kamera.fov=60"},
      {"izgara.snap", AyarDeger(true), "ayar.izgara.snap=1"},
      {"aydinlatma.ortam_renk", AyarDeger(Vec3<float>{1.0f, 0.9f, 0.8f}),
       "ayar.aydinlatma.ortam_renk=1,0.9,0.8"},
      {"aydinlatma.isik2_siddet", AyarDeger(0.5), "ayar.aydinlatma.isik2_siddet=0.5"},
      {"sketcher.poly_kenar", AyarDeger(7), "ayar.sketcher.poly_kenar=7"},
      {"izgara.aci_snap", AyarDeger(15.0), "ayar.izgara.aci_snap=15"},
      {"gorunum.hoverBilgi", AyarDeger(false), "ayar.gorunum.hoverBilgi=0"},
      {"hizli3d.ozkutle", AyarDeger(7.85), "ayar.hizli3d.ozkutle=7.85"},
      {"performans.fps_tavan", AyarDeger(30), "ayar.performans.fps_tavan=30"},
      {"dokum.cozunurluk", AyarDeger(64), "ayar.dokum.cozunurluk=64"},
  };
  Liste beklenenOlaylar;
  for (const Satir& s : tablo) {
    ASSERT_TRUE(sistem.ata(s.anahtar, s.deger)) << s.anahtar;
    // The added newline ties the match to the end of the value: without it
    // "ayar.izgara.aci_snap=15" would also be found in a line that ends in 150. Reading at once
    // shows that ata writes the file before it returns.
    EXPECT_NE(dosya().find(std::string(s.satir) + "\n"), std::string::npos) << s.satir;
    beklenenOlaylar.push_back(s.anahtar);
  }
  EXPECT_EQ(ayarOlaylari(), beklenenOlaylar);
  // The theme is not written under "ayar.".
  ASSERT_TRUE(sistem.ata("gorunum.tema", AyarDeger("Açık")));
  EXPECT_STREQ(ui::aktifTema().ad, "Açık");
  EXPECT_EQ(dosya().find("ayar.gorunum.tema"), std::string::npos);
  // The theme change adds no AyarDegisti record either, so a theme row in the table above would
  // fail on both the line and the event.
  EXPECT_EQ(ayarOlaylari().size(), beklenenOlaylar.size());
  const std::string yazilan = dosya();
  EXPECT_EQ(durum.sketchDurumu.cokgenKenar, 7);
  EXPECT_EQ(dokumCozunurlukAyari(), 64u);
  EXPECT_NEAR(kamera.fovDerece(), 60.0f, 1e-4f);

  // A new start: fresh live values, the file read anew by a new store.
  dokumCozunurlukAyarla(40);
  // This cap and the casting resolution set above it live behind free functions, so the fresh
  // objects below do not reset them. Moving them to 60 and 40 first means that finding 30 and 64
  // later proves the restore set them.
  fpsTavanAyarla(60);
  ArayuzDurumu yeni;
  Kamera yeniKamera;
  auto yeniBaglam = yenidenBaslat(yeni, yeniKamera);
  // Counted after the new context is built, so events from building it cannot be taken for events
  // of the restore.
  const size_t olaySayisi = cekirdek.olaylar().kayitSayaci();
  auto depo = yeniAyarDeposu();
  ayarlarKaydet(*yeniBaglam, yeni.ayarlarPencere, depo.get());
  EXPECT_EQ(cekirdek.olaylar().kayitSayaci(), olaySayisi) << "the restore publishes nothing";
  EXPECT_EQ(dosya(), yazilan) << "the restore writes nothing";
  EXPECT_NEAR(yeniKamera.fovDerece(), 60.0f, 1e-4f);
  EXPECT_TRUE(yeni.sketchDurumu.izgaraYakala);
  EXPECT_FLOAT_EQ(yeni.isiklandirma.ortamRenk.y, 0.9f);
  EXPECT_FLOAT_EQ(yeni.isiklandirma.isik2.siddet, 0.5f);
  EXPECT_EQ(yeni.sketchDurumu.cokgenKenar, 7);
  EXPECT_EQ(yeni.sketchDurumu.yakalamaAyari.aciAdimi, 15.0);
  EXPECT_FALSE(yeni.hoverKartiAcik);
  EXPECT_FLOAT_EQ(yeni.hizli3d.ozkutle, 7.85f);
  EXPECT_EQ(fpsTavan(), 30);
  EXPECT_EQ(dokumCozunurlukAyari(), 64u);
  // Changed means different from the default, not from the file: the field of view was just
  // restored to 60 and still counts, while the zoom ratio was never set.
  EXPECT_TRUE(sistem.degistiMi(*sistem.bul("kamera.fov")));
  EXPECT_FALSE(sistem.degistiMi(*sistem.bul("kamera.zoomOran")));
}

TEST_F(AyarlarTest, DosyadakiDegerlerSinirlanirOkunamayanAtlanir) {
  {
    // The block ends the stream's life, so the text is flushed and the file closed before the new
    // store reads it.
    std::ofstream f(ayarYolu);
    // The first four values are numbers outside their ranges. The next three do not parse as their
    // setting's type, among them a colour with two parts instead of three. The last names a key
    // the catalogue does not have.
    f << "ayar.kamera.fov=150\n"
         "ayar.performans.fps_tavan=-5\n"
         "ayar.dokum.cozunurluk=100000\n"
         "ayar.izgara.aralik=0\n"
         "ayar.izgara.snap=evet\n"
         "ayar.sketcher.poly_kenar=yedi\n"
         "ayar.aydinlatma.ortam_renk=1,0.5\n"
         "ayar.bilinmeyen=3\n";
  }
  ArayuzDurumu yeni;
  Kamera yeniKamera;
  auto yeniBaglam = yenidenBaslat(yeni, yeniKamera);
  auto depo = yeniAyarDeposu();
  ayarlarKaydet(*yeniBaglam, yeni.ayarlarPencere, depo.get());
  // A number out of range is moved into it and not dropped: 150 becomes 100, -5 becomes 0, 100000
  // becomes 1000 and 0 becomes 0.1.
  EXPECT_NEAR(yeniKamera.fovDerece(), 100.0f, 1e-3f);
  EXPECT_EQ(fpsTavan(), 0);
  EXPECT_EQ(dokumCozunurlukAyari(), 1000u) << "the casting cap";
  EXPECT_FLOAT_EQ(yeni.sketchDurumu.izgaraAraligi, 0.1f) << "a zero grid would hang the sketcher";
  // Texts that do not parse leave the start values.
  EXPECT_FALSE(yeni.sketchDurumu.izgaraYakala);
  EXPECT_EQ(yeni.sketchDurumu.cokgenKenar, 6);
  // The file does give this second part, as 0.5, so the start value 1.0 shows that an incomplete
  // colour is not applied in part.
  EXPECT_FLOAT_EQ(yeni.isiklandirma.ortamRenk.y, 1.0f);
  // The user is told on the status bar (the last clamped value).
  EXPECT_EQ(yeni.durumMesaji,
            "Ayar dosyası: dokum.cozunurluk=100000 aralık dışı (10..1000), 1000 kullanıldı");
  // The file keeps the unreadable texts until the setting changes.
  std::ifstream f(ayarYolu);
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_NE(s.str().find("ayar.izgara.snap=evet"), std::string::npos);
}

TEST_F(AyarlarTest, DegisiklikLuaMakrosunaUlasir) {
  betik::MakroMotor makro(cekirdek, sahne);
  ASSERT_TRUE(
      makro.metinCalistir("zerka.olay.dinle('AyarDegisti', function(t) print('ayar', t.anahtar) end)"));
  makro.ciktiTemizle();
  ASSERT_TRUE(sistem.ata("izgara.snap", AyarDeger(true)));
  // Lua's print puts a tab between its arguments. The single entry shows that one change reaches
  // the listener once, before ata returns.
  EXPECT_EQ(makro.cikti(), (Liste{"ayar\tizgara.snap"}));
  // A macro changing a setting goes through the same callback.
  makro.ciktiTemizle();
  ASSERT_TRUE(makro.metinCalistir("zerka.ayar.ata('sketcher.poly_kenar', 9)"));
  EXPECT_EQ(durum.sketchDurumu.cokgenKenar, 9);
  // The listener set up by the first script is still active when the second one runs, and its
  // output is there once metinCalistir returns.
  EXPECT_EQ(makro.cikti(), (Liste{"ayar\tsketcher.poly_kenar"}));
  EXPECT_NE(dosya().find("ayar.sketcher.poly_kenar=9\n"), std::string::npos);
}

TEST_F(AyarlarTest, SifirlamaVeKategoriSifirlama) {
  ASSERT_TRUE(sistem.ata("kamera.fov", AyarDeger(70.0)));
  ASSERT_TRUE(sistem.ata("kamera.zoomOran", AyarDeger(0.6)));
  int degisen = 0;
  // degistiMi gives a bool, so the sum counts the changed settings of the category, here the field
  // of view and the zoom ratio.
  sistem.kategoriyiGez("Kamera", [&](const ayar::AyarTanim& t) { degisen += sistem.degistiMi(t); });
  EXPECT_EQ(degisen, 2);
  // The result counts all six settings of the category, not just the two that had changed.
  EXPECT_EQ(sistem.kategoriSifirla("Kamera"), 6);
  EXPECT_NEAR(kamera.fovDerece(), 45.0f, 1e-4f);
  // A reset stores the default as a value of its own; it does not take the line out of the file.
  EXPECT_NE(dosya().find("ayar.kamera.fov=45\n"), std::string::npos);
  EXPECT_FALSE(sistem.degistiMi(*sistem.bul("kamera.fov")));
  // The density edited outside the settings shows as changed without any file line.
  durum.hizli3d.ozkutle = 7.85f;
  // degistiMi compares the live value with the default, so it also notices an assignment that
  // never went through ata.
  EXPECT_TRUE(sistem.degistiMi(*sistem.bul("hizli3d.ozkutle")));
  EXPECT_EQ(dosya().find("hizli3d"), std::string::npos);
  ASSERT_TRUE(sistem.sifirla("hizli3d.ozkutle"));
  EXPECT_FLOAT_EQ(durum.hizli3d.ozkutle, 2.71f);
}

TEST(AyarArama, HarfBuyuklugu) {
  struct Durum {
    const char* ara;
    // Picks an entry of tanimlar by its short name, not by the setting's full key.
    const char* anahtar;
    bool eslesir;
  };
  ayar::AyarTanim tema;
  tema.anahtar = "gorunum.tema";
  tema.kategori = "Görünüm";
  tema.etiket = "Tema";
  // "anında" occurs in no other field of this setting, so the row that searches for it proves that
  // the description is searched too.
  tema.aciklama = "ZerkaUi tema seçimi (tüm pencereler anında değişir).";
  ayar::AyarTanim ozkutle;
  ozkutle.anahtar = "hizli3d.ozkutle";
  ozkutle.kategori = "Hızlı 3D";
  ozkutle.etiket = "Özkütle (g/cm³)";
  ayar::AyarTanim aralik;
  aralik.anahtar = "izgara.aralik";
  // The key and the label do not contain "snap", so the rows with "snap" and "SNAP" can match
  // through the category alone.
  aralik.kategori = "Izgara & Snap";
  aralik.etiket = "Izgara aralığı";
  const std::pair<const char*, const ayar::AyarTanim*> tanimlar[] = {
      {"tema", &tema}, {"ozkutle", &ozkutle}, {"aralik", &aralik}};
  auto bul = [&](const char* ad) {
    for (const auto& [a, t] : tanimlar)
      if (std::string(a) == ad) return t;
    // The cast gives both returns the same type, which the lambda's deduced return type needs. The
    // loop below dereferences the result at once, so a row may use just the three names in
    // tanimlar.
    return static_cast<const ayar::AyarTanim*>(nullptr);
  };
  // Case is ignored for plain letters, so "TEMA" finds "Tema", but "özkütle" does not find
  // "Özkütle" because ö and Ö count as different. "ozkutle" matches through the key, and an empty
  // search matches.
  const Durum tablo[] = {
      {"TEMA", "tema", true},       {"ozkutle", "ozkutle", true}, {"özkütle", "ozkutle", false},
      {"Özkütle", "ozkutle", true}, {"snap", "aralik", true},     {"SNAP", "aralik", true},
      {"", "tema", true},           {"yok", "tema", false},       {"anında", "tema", true},
  };
  for (const Durum& d : tablo) EXPECT_EQ(ayarAramaEslesir(*bul(d.anahtar), d.ara), d.eslesir) << d.ara;
}

}  // namespace
}  // namespace zerka
