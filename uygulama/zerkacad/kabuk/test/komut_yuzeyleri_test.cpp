// The command surfaces' wiring on a CPU-only scene: ribbon after set-up, shortcuts, context engine,
// suggestions, ring choices and the search sources.
#include <string>
#include <vector>

#include "kurulum_fikstur.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/kabuk/baglam_motoru.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/komut_yuzeyleri.h"
#include "zerka/kabuk/son_dosyalar.h"

namespace zerka {
namespace {

// The window's set-up (the shared fixture) followed by the command surfaces, as the window does it.
class KomutYuzeyiTest : public Kurulum {
 protected:
  KomutYuzeyleri y;
  KisayolTablosu kisayollar;
  struct Calisan {
    std::string ad, kategori, kaynak;
    bool basarili;
  };
  std::vector<Calisan> calisanlar;
  std::vector<BaglamCozuldu> cozulenler;

  void SetUp() override {
    Kurulum::SetUp();
    baglam->sonDosyaEkle = nullptr;  // keep the test's settings file alone
    baglam->belgeAdiAyarla = nullptr;
    komutYuzeyleriniKur(y, *baglam, durum, kisayollar);
    cekirdek.olaylar().abone<KomutCalisti>([this](const KomutCalisti& k) {
      calisanlar.push_back({k.ad ? k.ad : "", k.kategori ? k.kategori : "", k.kaynak ? k.kaynak : "", k.basarili});
    });
    cekirdek.olaylar().abone<BaglamCozuldu>([this](const BaglamCozuldu& b) { cozulenler.push_back(b); });
  }
  void TearDown() override {
    dosyaSecimKancasi() = nullptr;
    Kurulum::TearDown();
  }

  size_t govdeSayisi() {
    size_t n = 0;
    for (const Dugum& d : sahne.dugumler()) n += d.govde != nullptr;
    return n;
  }
  const baglam::BaglamSonucu& guncelle(girdi::HoverBilgi h) {
    baglam::BaglamDurumu d;
    d.workbench = cekirdek.workbenchler().aktif();
    d.secimSayisi = static_cast<uint32_t>(sahne.seciliVarliklar().size());
    d.secimVar = d.secimSayisi > 0;
    return y.baglamMotoru->hoverGuncelle(h, d);
  }
  static Liste komutlar(const std::vector<baglam::BaglamOnerisi>& o) {
    Liste l;
    for (const auto& s : o) l.push_back(s.komut.empty() ? "[" + s.etiket + "]" : s.komut);
    return l;
  }
};

TEST_F(KomutYuzeyiTest, SeritBolumleriKurulumdanSonra) {
  y.serit.yerlesimKur(cekirdek, cekirdek.workbenchler().aktif());
  Liste basliklar;
  for (const ui::SeritGrup& g : y.serit.gruplar()) basliklar.push_back(y.serit.grupBasligi(g));
  // The sections in the configured order, then the tools group under its own name; disabled
  // commands keep their slots (the Booleans and the features without a selection), the sketcher's
  // groups belong to another workbench.
  EXPECT_EQ(basliklar, (Liste{"DÜZENLE", "ESKİZ", "PRİMİTİF KATI", "BOOLEAN", "FEATURE", "PAH / YUVARLAT",
                              "DOSYA", "Araçlar"}));
  Liste araclar;
  for (int i = y.serit.gruplar().back().bas; i < y.serit.gruplar().back().son; ++i)
    araclar.push_back(cekirdek.menuListesi().ogeler()[y.serit.sira()[i]].etiket);
  EXPECT_EQ(araclar, (Liste{"⚙ Ayarlar…", "🖧 Süreç Yöneticisi"}));
  const ui::SeritGrup& eskiz = y.serit.gruplar()[1];
  ASSERT_EQ(eskiz.son - eskiz.bas, 1);
  EXPECT_EQ(cekirdek.menuListesi().ogeler()[y.serit.sira()[eskiz.bas]].etiket, "Sketch Oluştur");
  Liste duzenle;
  for (int i = y.serit.gruplar()[0].bas; i < y.serit.gruplar()[0].son; ++i)
    duzenle.push_back(cekirdek.menuListesi().ogeler()[y.serit.sira()[i]].etiket);
  EXPECT_EQ(duzenle, (Liste{"Geri Al", "Yinele", "Seçileni Sil", "Seçimi Temizle"}));
  Liste dosya;
  for (int i = y.serit.gruplar()[6].bas; i < y.serit.gruplar()[6].son; ++i)
    dosya.push_back(cekirdek.menuListesi().ogeler()[y.serit.sira()[i]].etiket);
  EXPECT_EQ(dosya, (Liste{"Yeni Belge", "Aç (.zerkacad)...", "Kaydet (.zerkacad)...",
                          "Farklı Kaydet (.zerkacad)...", "Olay Günlüğü Yaz (.zerkalog)"}));

  // The toolbar exists hidden with the four primitives; the ribbon's mask follows the context.
  const ui::AracCubugu* c = y.aracCubuklari.bul("geometri_cubugu");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->gorunur);
  EXPECT_EQ(c->butonlar.size(), 4u);
  EXPECT_EQ(y.serit.ayar().aktifBaglamMaskesi(cekirdek), 0u);
  const VarlikId kutu = kutuEkle();
  guncelle({4, kutu, 0});
  EXPECT_EQ(y.serit.ayar().aktifBaglamMaskesi(cekirdek), 2u);
}

TEST_F(KomutYuzeyiTest, CtrlKisayollariVeKomutCalisti) {
  MenuOge* kutuKomutu = cekirdek.menuListesi().bul("Geometri", "Kutu");
  ASSERT_NE(kutuKomutu, nullptr);
  for (int i = 0; i < 4; ++i) komutCalistir(cekirdek, *kutuKomutu, "menu");
  ASSERT_EQ(govdeSayisi(), 4u);
  calisanlar.clear();

  EXPECT_TRUE(kisayollar.bas(90, true, false, false));
  EXPECT_EQ(govdeSayisi(), 3u);
  ASSERT_EQ(calisanlar.size(), 1u);
  EXPECT_EQ(calisanlar[0].ad, "Geri Al");
  EXPECT_EQ(calisanlar[0].kategori, "Kısayol");
  EXPECT_EQ(calisanlar[0].kaynak, "kisayol");
  EXPECT_TRUE(calisanlar[0].basarili);

  EXPECT_TRUE(kisayollar.bas(89, true, false, false));
  EXPECT_EQ(govdeSayisi(), 4u);
  EXPECT_TRUE(calisanlar.back().basarili);
  // Nothing to redo: reported as not done.
  kisayollar.bas(89, true, false, false);
  EXPECT_EQ(calisanlar.back().ad, "Yinele");
  EXPECT_FALSE(calisanlar.back().basarili);
  EXPECT_FALSE(kisayollar.bas(90, true, true, false));  // exact modifiers only

  // Save and open report when their dialog is cancelled.
  dosyaSecimKancasi() = [](const DosyaSecimIstegi&) { return std::string(); };
  const size_t once = calisanlar.size();
  kisayollar.bas(83, true, false, false);
  kisayollar.bas(79, true, false, false);
  ASSERT_EQ(calisanlar.size(), once + 2);
  EXPECT_EQ(calisanlar[once].ad, "Kaydet (.zerkacad)");
  EXPECT_FALSE(calisanlar[once].basarili);
  EXPECT_EQ(calisanlar[once + 1].ad, "Aç (.zerkacad)");
  EXPECT_FALSE(calisanlar[once + 1].basarili);
}

TEST_F(KomutYuzeyiTest, BaglamKategorileri) {
  struct Satir {
    int dugumTipi;
    uint8_t tur;
    int32_t alt;
    bool eskiz, duzlem, silindir, kure, cember;
    uint8_t kategori;
  };
  using namespace baglam;
  const Satir tablo[] = {
      {14, 4, 7, false, false, false, false, false, Orijin},
      {14, 2, 2, false, false, false, false, false, ReferansEksen},
      {14, 3, 5, false, false, false, false, false, ReferansDuzlem},
      {8, 3, 1, false, false, false, false, false, ReferansDuzlem},
      {9, 2, 1, false, false, false, false, false, ReferansEksen},
      {11, 2, 1, false, false, false, false, false, TakimYolu},
      {12, 2, 1, false, false, false, false, false, TelKafes},
      {13, 3, 1, false, false, false, false, false, Yuzey},
      {10, 2, 1, false, false, false, false, false, EskizOgesi},
      {0, 2, 1, true, false, false, false, false, EskizOgesi},
      {0, 3, 1, true, true, false, false, false, DuzYuz},
      {0, 1, 1, false, false, false, false, false, Kose},
      {0, 2, 1, false, false, false, false, true, CemberKenar},
      {0, 2, 1, false, false, false, false, false, DogruKenar},
      {0, 3, 1, false, false, true, false, false, SilindirikYuz},
      {0, 3, 1, false, false, false, true, false, KureselYuz},
      {0, 3, 1, false, false, false, false, false, EgriYuz},
      {0, 4, 0, false, false, false, false, false, Govde},
      {0, 0, 0, false, false, false, false, false, Bosluk},
  };
  for (const Satir& s : tablo)
    EXPECT_EQ(kategoriBelirle(s.dugumTipi, s.tur, s.alt, s.eskiz, s.duzlem, s.silindir, s.kure, s.cember), s.kategori)
        << s.dugumTipi << " " << int(s.tur) << " " << s.alt;
  std::string a, b;
  EXPECT_FALSE(ayiriciIleBol("kutu_ekle", a, b));
  EXPECT_TRUE(ayiriciIleBol(ayiriciIleBirlestir("Geometri", "Kutu"), a, b));
  EXPECT_EQ(a + "/" + b, "Geometri/Kutu");
}

TEST_F(KomutYuzeyiTest, BaglamOnerileriHerTurdeVeTezgahDegisince) {
  // Nothing under the cursor: the fixed empty-space list, published once for equal updates.
  const baglam::BaglamSonucu& bos = guncelle({});
  EXPECT_EQ(bos.kategori, 0);
  EXPECT_EQ(komutlar(bos.oneriler), (Liste{"[Ekle]", "tumunu_sigdir", "gorunum"}));
  EXPECT_EQ(bos.oneriler[0].alt.size(), 2u);
  guncelle({});
  EXPECT_EQ(cozulenler.size(), 1u);
  EXPECT_EQ(cozulenler[0].adet, 3u);

  // A planar face of a box: measured, the registry's face commands first, then "gizle".
  const VarlikId k1 = kutuEkle(), k2 = kutuEkle(3);
  const baglam::BaglamSonucu& yuz = guncelle({3, k1, 1});
  EXPECT_EQ(yuz.kategori, baglam::DuzYuz);
  EXPECT_GT(yuz.deger, 0.0);
  EXPECT_EQ(komutlar(yuz.oneriler), (Liste{"Feature\x1FPad (Kabartma)", "Feature\x1FPocket (Cep)", "İşlem\x1FPah (3B)",
                   "İşlem\x1FKenar Yuvarlat (3B)", "Ölçüm\x1FÖlçüm Penceresi (M)", "Sketch\x1FSketch Oluştur",
                   "gizle"}));
  const baglam::BaglamSonucu& kenar = guncelle({2, k1, 1});
  EXPECT_EQ(kenar.kategori, baglam::DogruKenar);
  EXPECT_GT(kenar.deger, 0.0);
  // A failing face query counts as a curved face with no measure.
  const baglam::BaglamSonucu& yok = guncelle({3, k1, 999});
  EXPECT_EQ(yok.kategori, baglam::EgriYuz);
  EXPECT_EQ(yok.deger, 0.0);

  // A body with two bodies selected gets the Booleans, in command-list order; with one selected it
  // does not.
  sahne.sec({k1, 0}, false);
  Liste govde1 = komutlar(guncelle({4, k1, 0}).oneriler);
  EXPECT_EQ(govde1, (Liste{"Ölçüm\x1FÖlçüm Penceresi (M)", "sec", "agirlik", "yakinlas", "sil", "gizle"}));
  sahne.sec({k2, 0}, true);
  const baglam::BaglamSonucu& govde2 = guncelle({4, k1, 0});
  EXPECT_EQ(komutlar(govde2.oneriler)[0], "Boolean\x1F" "Birleştir");
  EXPECT_EQ(govde2.oneriler[0].etkin, 1);
  EXPECT_EQ(govde2.oneriler.size(), 9u);

  // A change of the workbench alone rebuilds the suggestions.
  cekirdek.workbenchler().kaydet({"sketcher", "Sketcher", "✎", {}, {}});
  sahne.secimTemizle();
  guncelle({});
  const size_t onceki = cozulenler.size();
  cekirdek.workbenchler().etkinlestir(cekirdek, "sketcher");
  const baglam::BaglamSonucu& eskiz = guncelle({});
  EXPECT_EQ(komutlar(eskiz.oneriler), (Liste{"[Çizim]", "kisit"}));
  EXPECT_EQ(cozulenler.size(), onceki + 1);
}

TEST_F(KomutYuzeyiTest, AyniKomutTekKezVeHalkaSecimleri) {
  // Two commands with the same group and label: one suggestion.
  MenuOge kopya = *cekirdek.menuListesi().bul("Ölçüm", "Ölçüm Penceresi (M)");
  cekirdek.menuListesi().ekle(kopya);
  const VarlikId k1 = kutuEkle();
  EXPECT_EQ(komutlar(guncelle({3, k1, 1}).oneriler), (Liste{"Feature\x1FPad (Kabartma)", "Feature\x1FPocket (Cep)", "İşlem\x1FPah (3B)",
                   "İşlem\x1FKenar Yuvarlat (3B)", "Ölçüm\x1FÖlçüm Penceresi (M)", "Sketch\x1FSketch Oluştur",
                   "gizle"}));

  // The fixed ids the ring knows name the set-up's commands; an unknown one is left out.
  const MenuListesi& l = cekirdek.menuListesi();
  EXPECT_EQ(komutBul(l, "kutu_ekle"), cekirdek.menuListesi().bul("Geometri", "Kutu"));
  EXPECT_EQ(komutBul(l, "fillet"), cekirdek.menuListesi().bul("İşlem", "Kenar Yuvarlat (3B)"));
  EXPECT_EQ(komutBul(l, "cam_kontur"), nullptr);

  // The engine's suggestions as a ring menu.
  OneriMenusu m;
  oneriMenusuDoldur(guncelle({}).oneriler, m);
  ASSERT_TRUE(m.doluMu());
  EXPECT_TRUE(m.gecerli);
  EXPECT_EQ(m.ogeler[0].alt.size(), 2u);
  EXPECT_STREQ(m.ogeler[1].simge, "⤢");
}

TEST_F(KomutYuzeyiTest, AramaKaynaklari) {
  const VarlikId k = kutuEkle();
  ZerkaSonDosyalar son;
  son.dosyalar = {"/ev/a/parca.zerkacad", "C:\\b\\eski.zerkacad", "yalin.zerkacad"};
  std::vector<uint32_t> secilen;
  std::vector<std::string> acilan;
  ui::ZerkaUniversalArama arama;
  KomutKaydi kayit;
  ui::universalKaynaklariKur(
      arama, kayit, cekirdek, sahne, [&](uint32_t id) { secilen.push_back(id); }, son,
      [&](const std::string& yol) { acilan.push_back(yol); });
  arama.yenile();
  Liste kaynaklar, nesneler, dosyalar;
  for (const ui::ZerkaAramaOgesi& o : arama.ogeler) {
    if (kaynaklar.empty() || kaynaklar.back() != o.kaynak) kaynaklar.push_back(o.kaynak);
    if (o.kaynak == "Nesne") nesneler.push_back(o.baslik);
    if (o.kaynak == "Dosya") dosyalar.push_back(o.baslik);
  }
  EXPECT_EQ(kaynaklar, (Liste{"Komut", "Nesne", "Dosya", "Workbench"}));
  // Planes, axes and axis systems of the default scene are not searchable.
  EXPECT_EQ(nesneler, (Liste{sahne.dugum(k)->ad}));
  EXPECT_EQ(dosyalar, (Liste{"parca.zerkacad", "eski.zerkacad", "yalin.zerkacad"}));
  // Disabled commands are not listed.
  for (const ui::ZerkaAramaOgesi& o : arama.ogeler) EXPECT_NE(o.baslik, "Geri Al");

  for (const ui::ZerkaAramaOgesi& o : arama.ara(sahne.dugum(k)->ad))
    if (o.kaynak == "Nesne") o.eylem();
  EXPECT_EQ(sahne.seciliVarliklar(), (std::vector<VarlikId>{k}));
  EXPECT_EQ(secilen, (std::vector<uint32_t>{k}));
  arama.ara("eski")[0].eylem();
  EXPECT_EQ(acilan, (Liste{"C:\\b\\eski.zerkacad"}));
}

}  // namespace
}  // namespace zerka
