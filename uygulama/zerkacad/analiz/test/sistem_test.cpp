// Analysis system: creation and removal with their events, the picks, stale marking, clip planes,
// drawing records, the once-a-frame section rebuild, evaluation reports and section displays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analiz_ornekleri.h"
#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/analiz/kesit_renkleri.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/cekirdek/urun_agaci.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::analiz {
namespace {

using test::AnalizSahnesi;

struct Sayac {
  int eklendi = 0, hesaplandi = 0, bayatladi = 0, silindi = 0, kesitEklendi = 0, kesitDegisti = 0, secim = 0;
  AnalizSecimYapildi sonSecim;
  explicit Sayac(OlayGunlugu& o) {
    o.abone<AnalizEklendi>([this](const AnalizEklendi&) { ++eklendi; });
    o.abone<AnalizHesaplandi>([this](const AnalizHesaplandi&) { ++hesaplandi; });
    o.abone<AnalizBayatladi>([this](const AnalizBayatladi&) { ++bayatladi; });
    o.abone<AnalizSilindi>([this](const AnalizSilindi&) { ++silindi; });
    o.abone<KesitEklendi>([this](const KesitEklendi&) { ++kesitEklendi; });
    o.abone<KesitDegisti>([this](const KesitDegisti&) { ++kesitDegisti; });
    o.abone<AnalizSecimYapildi>([this](const AnalizSecimYapildi& e) {
      ++secim;
      sonSecim = e;
    });
  }
};

class AnalizSistemiTest : public testing::Test {
 protected:
  void SetUp() override { varsayilanModAyarla(analiz_modu::Kesin); }
  void TearDown() override { varsayilanModAyarla(analiz_modu::Hizli); }
  AnalizSahnesi s;
  Sayac sayac{s.cekirdek.olaylar()};
};

TEST_F(AnalizSistemiTest, EkleSilVeNumaralar) {
  const VarlikId kutu = s.govdeEkle(geometri::kutuOlustur(10, 10, 10));
  const VarlikId a1 = s.sistem.analizEkle(analiz_turu::CekmeAcisi, 0);
  const VarlikId a2 = s.sistem.analizEkle(analiz_turu::CekmeAcisi, 0);
  EXPECT_EQ(sayac.eklendi, 2);
  EXPECT_EQ(sayac.hesaplandi, 2);
  EXPECT_EQ(s.sistem.aktifAnaliz, a2);
  EXPECT_EQ(s.sistem.analiz(a1)->ad(), "Çekme Açısı 1");
  EXPECT_EQ(s.sistem.analiz(a1)->hedefGovde, kutu);  // 0 becomes the body used
  EXPECT_EQ(s.sistem.analiz(a1)->yaricapSiniflari.size(), 3u);
  EXPECT_FALSE(s.sistem.analiz(a1)->bayat);
  EXPECT_EQ(s.sistem.analiz(a1)->mod, analiz_modu::Kesin);

  EXPECT_FALSE(s.sistem.analizSil(9999));
  EXPECT_EQ(sayac.silindi, 0);
  EXPECT_TRUE(s.sistem.analizSil(a1));
  EXPECT_EQ(s.sistem.analiz(a1), nullptr);
  EXPECT_EQ(sayac.silindi, 1);
  // Numbering counts the analyses present: the next one is "2" again.
  const VarlikId a3 = s.sistem.analizEkle(analiz_turu::CekmeAcisi, 0);
  EXPECT_EQ(s.sistem.analiz(a3)->ad(), "Çekme Açısı 2");
  EXPECT_TRUE(s.sistem.analizSil(a3));
  EXPECT_EQ(s.sistem.aktifAnaliz, VARLIK_YOK);
  // Both under the one "Analizler" group.
  const VarlikId grup = s.cekirdek.dunya().bul<HiyerarsiBilesen>(a2)->ebeveyn;
  EXPECT_EQ(s.cekirdek.dunya().bul<AdBilesen>(grup)->ad, "Analizler");
  EXPECT_EQ(s.cekirdek.dunya().bul<AdBilesen>(a2)->ad, "Çekme Açısı 2");
}

// A group an opened document brought (marked to stand at the tree's end, with its kind) is taken
// over by the analyses or the sections of that kind, whatever its name now; a file that did not
// tell the kind is matched by the name, which then gets the kind. An unmarked group of the same
// name and the other kind's group are left alone.
TEST_F(AnalizSistemiTest, AcilanBelgeninGrubunuDevralir) {
  struct Durum {
    const char* ad;
    int tur;  // -1: not marked
    bool analizGirer, kesitGirer;
  };
  const Durum durumlar[] = {
      {"Analizler", ANALIZ_GRUBU_TURU, true, false},
      {"Benim analizlerim", ANALIZ_GRUBU_TURU, true, false},
      {"Analizler", 0, true, false},
      {"Kesitler", KESIT_GRUBU_TURU, false, true},
      {"Kesitler", 0, false, true},
      {"Analizler", -1, false, false},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(std::string(d.ad) + " " + std::to_string(d.tur));
    AnalizSahnesi t;
    Dunya& w = t.cekirdek.dunya();
    const VarlikId grup = t.sahne.grupEkle(d.ad, VARLIK_YOK);
    if (d.tur >= 0) w.ekle<AgacSonundaBilesen>(grup, {static_cast<uint8_t>(d.tur)});
    const VarlikId a = t.sistem.analizEkle(analiz_turu::CekmeAcisi, 0);
    const VarlikId k = t.sistem.kesitEkle(0);
    const VarlikId ag = w.bul<HiyerarsiBilesen>(a)->ebeveyn;
    const VarlikId kg = w.bul<HiyerarsiBilesen>(k)->ebeveyn;
    EXPECT_EQ(ag == grup, d.analizGirer);
    EXPECT_EQ(kg == grup, d.kesitGirer);
    EXPECT_NE(ag, kg);
    // Whichever group each went into is marked with its kind; a new one has the usual name.
    ASSERT_NE(w.bul<AgacSonundaBilesen>(ag), nullptr);
    ASSERT_NE(w.bul<AgacSonundaBilesen>(kg), nullptr);
    EXPECT_EQ(w.bul<AgacSonundaBilesen>(ag)->tur, ANALIZ_GRUBU_TURU);
    EXPECT_EQ(w.bul<AgacSonundaBilesen>(kg)->tur, KESIT_GRUBU_TURU);
    if (ag != grup) {
      EXPECT_EQ(w.bul<AdBilesen>(ag)->ad, "Analizler");
    }
    if (kg != grup) {
      EXPECT_EQ(w.bul<AdBilesen>(kg)->ad, "Kesitler");
    }
    // A second one joins the first.
    EXPECT_EQ(w.bul<HiyerarsiBilesen>(t.sistem.analizEkle(analiz_turu::CekmeAcisi, 0))->ebeveyn, ag);
    EXPECT_EQ(w.bul<HiyerarsiBilesen>(t.sistem.kesitEkle(0))->ebeveyn, kg);
  }
}

TEST_F(AnalizSistemiTest, HedefYokRaporu) {
  const VarlikId a = s.sistem.analizEkle(analiz_turu::Radius, 0);
  EXPECT_EQ(s.sistem.analiz(a)->rapor, "Hedef katı gövde yok");
  EXPECT_TRUE(s.sistem.analiz(a)->bayat);
  EXPECT_EQ(sayac.hesaplandi, 0);
  // An evaluated analysis keeps its body: once deleted, it does not fall back to another one.
  const VarlikId k1 = s.govdeEkle(geometri::kutuOlustur(10, 10, 10));
  s.govdeEkle(geometri::kutuOlustur(5, 5, 5));
  EXPECT_TRUE(s.sistem.hesapla(a));
  EXPECT_EQ(s.sistem.analiz(a)->hedefGovde, k1);
  s.sahne.sil(k1);
  EXPECT_FALSE(s.sistem.hesapla(a));
  EXPECT_EQ(s.sistem.analiz(a)->rapor, "Hedef katı gövde yok");
}

// The fast mode colours live on the GPU and still gives the numbers: here no device is used, so
// they come from the faces on the CPU.
TEST_F(AnalizSistemiTest, HizliModDraft) {
  varsayilanModAyarla(analiz_modu::Hizli);
  s.govdeEkle(geometri::kutuOlustur(10, 10, 10));
  const VarlikId a = s.sistem.analizEkle(analiz_turu::Undercut, 0);
  const AnalizNesnesi* n = s.sistem.analiz(a);
  EXPECT_EQ(n->mod, analiz_modu::Hizli);
  EXPECT_EQ(n->rapor, "Yüz: 6  MinDraft: -90.0°  Ters: 1");
  EXPECT_FALSE(n->bayat);
  EXPECT_TRUE(n->sonuc.hesaplandi);
  EXPECT_EQ(n->sonuc.degerler.size(), 7u);
  EXPECT_EQ(n->sonuc.uyariSayisi, 1u);
  EXPECT_EQ(sayac.hesaplandi, 1);
  EXPECT_TRUE(s.sistem.govdeCizimParametreleri(n->hedefGovde).etkin);
  // A change of the body makes it stale; computing again clears that.
  s.cekirdek.olaylar().yayinla(BrepDegisti{n->hedefGovde});
  EXPECT_TRUE(n->bayat);
  EXPECT_TRUE(s.sistem.hesapla(a));
  EXPECT_FALSE(n->bayat);
  EXPECT_EQ(sayac.hesaplandi, 2);
}

// Walls parallel to the pull direction, flat and curved, are neither undercut nor drawable: they
// read exactly 0, fall in the "Dik Duvar" band the legend states, and are not counted. A face
// counts as undercut exactly when its smallest draft gets the red of the body's colouring.
TEST_F(AnalizSistemiTest, UndercutDikDuvarlarSayilmaz) {
  struct Durum {
    const char* ad;
    geometri::BrepGovde (*govde)();
    uint32_t ters;
    double egikAci;  // draft of the +x side; NAN when it has none
  } durumlar[] = {
      {"delikli kutu", test::delikliKutu, 1, NAN},
      {"5 derece", [] { return test::egikKutu(5.0); }, 1, 5.0},
      {"-3 derece", [] { return test::egikKutu(-3.0); }, 2, -3.0},
      {"0.005 derece", [] { return test::egikKutu(0.005); }, 1, 0.005},
  };
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.ad);
    const VarlikId g = s.govdeEkle(c.govde());
    const geometri::BrepGovde& govde = *s.sahne.dugum(g)->govde;
    const AnalizNesnesi* n = s.sistem.analiz(s.sistem.analizEkle(analiz_turu::Undercut, g));
    ASSERT_TRUE(n->sonuc.hesaplandi);
    EXPECT_EQ(n->sonuc.uyariSayisi, c.ters);
    ASSERT_EQ(n->yaricapSiniflari.size(), 3u);
    EXPECT_EQ(n->yaricapSiniflari[1].ad, "Dik Duvar");
    EXPECT_FLOAT_EQ(n->yaricapSiniflari[1].min, -0.01f);
    EXPECT_FLOAT_EQ(n->yaricapSiniflari[1].maks, 0.01f);
    float alt = 0, ust = 0;
    cekmeSinirlari(analiz_turu::Undercut, alt, ust);
    uint32_t kirmizi = 0;
    for (size_t f = 1; f < n->sonuc.degerler.size(); ++f) {
      const float v = n->sonuc.degerler[f];
      geometri::YuzBilgisi b;
      ASSERT_TRUE(govde.yuzBilgisi(int(f), b));
      const bool egik = !std::isnan(c.egikAci) && b.duzlem && b.normal.x > 1e-6;
      const bool dik = !egik && (b.silindir || std::fabs(b.normal.z) < 1e-12);
      if (dik) {
        EXPECT_EQ(v, 0.0f) << f;
        EXPECT_EQ(cekmeBandRengi(v, alt, ust), CEKME_DIK_RENGI) << f;
      }
      if (egik) {
        EXPECT_NEAR(v, c.egikAci, 1e-6) << f;
      }
      if (cekmeBandRengi(v, alt, ust) == CEKME_TERS_RENGI) ++kirmizi;
    }
    EXPECT_EQ(kirmizi, c.ters);
    for (const RaporSatiri& r : n->raporSatirlari) EXPECT_LT(r.deger, -0.01);
  }
}

// Zebra and reflection stripes are drawn live from the normals: computed, with a report that says
// so and no per-face values.
TEST_F(AnalizSistemiTest, ZebraVeYansimaHesaplanmis) {
  const VarlikId g = s.govdeEkle(geometri::kureOlustur(5.0));
  for (uint8_t tur : {analiz_turu::Zebra, analiz_turu::Yansima}) {
    const AnalizNesnesi* n = s.sistem.analiz(s.sistem.analizEkle(tur, g));
    EXPECT_TRUE(n->sonuc.hesaplandi);
    EXPECT_EQ(n->sonuc.durum, 2u);
    EXPECT_NE(n->rapor.find("piksel"), std::string::npos) << n->rapor;
    EXPECT_TRUE(s.sistem.govdeCizimParametreleri(g).etkin);
  }
}

// Report text and rows of every kind.
TEST_F(AnalizSistemiTest, RaporSatirlari) {
  const VarlikId kutu = s.govdeEkle(test::cikintiliKutu());
  const VarlikId u = s.sistem.analizEkle(analiz_turu::Undercut, kutu);
  const AnalizNesnesi* n = s.sistem.analiz(u);
  EXPECT_EQ(n->rapor.rfind("Yüz: ", 0), 0u) << n->rapor;
  EXPECT_NE(n->rapor.find("MinDraft: -90.0°  Ters: "), std::string::npos) << n->rapor;
  ASSERT_FALSE(n->raporSatirlari.empty());
  for (const RaporSatiri& r : n->raporSatirlari) {
    EXPECT_EQ(r.metin.rfind("Yüz #", 0), 0u);
    EXPECT_TRUE(r.vurgu);
    EXPECT_LT(r.deger, 0.0);
  }
  EXPECT_EQ(n->sonuc.uyariSayisi, n->raporSatirlari.size());
  EXPECT_EQ(n->sonuc.birim, "°");

  const VarlikId silindir = s.govdeEkle(geometri::silindirOlustur(2.0, 10.0));
  const VarlikId r = s.sistem.analizEkle(analiz_turu::Radius, silindir);
  n = s.sistem.analiz(r);
  EXPECT_EQ(n->rapor, "Min R: 2.00 mm  Eşik<3.0: 1 yüz");
  ASSERT_EQ(n->raporSatirlari.size(), 1u);
  EXPECT_EQ(n->raporSatirlari[0].metin.rfind("Yüz #", 0), 0u);
  EXPECT_NE(n->raporSatirlari[0].metin.find("  R2.00"), std::string::npos);
  EXPECT_EQ(n->sonuc.maks, 50.0f);
  AnalizNesnesi* rn = s.sistem.analiz(r);
  rn->yaricapSiniflari.push_back({1.0f, 2.5f, {1, 0, 0}, "Kucuk", 1.5f, 0.2f});
  s.sistem.hesapla(r);
  EXPECT_EQ(rn->rapor, "Min R: 2.00 mm  Eşik<3.0: 1 yüz\nSınıflar: Kucuk=1 (1 tol✗)  ");

  // A body without cylinders or spheres: every entry -1, smallest radius 0.00, no rows.
  const VarlikId r2 = s.sistem.analizEkle(analiz_turu::Radius, kutu);
  n = s.sistem.analiz(r2);
  EXPECT_EQ(n->rapor, "Min R: 0.00 mm  Eşik<3.0: 0 yüz");
  EXPECT_TRUE(n->raporSatirlari.empty());
  for (size_t f = 1; f < n->sonuc.degerler.size(); ++f) EXPECT_EQ(n->sonuc.degerler[f], -1.0f);

  const VarlikId kabuk = s.govdeEkle(test::kureKabuk(10.0, 2.0));
  const VarlikId t = s.sistem.analizEkle(analiz_turu::EtKalinligi, kabuk);
  n = s.sistem.analiz(t);
  ASSERT_EQ(n->raporSatirlari.size(), 2u);
  EXPECT_EQ(n->raporSatirlari[0].metin, "En ince yüz");
  EXPECT_EQ(n->raporSatirlari[1].metin, "En kalın yüz");
  EXPECT_TRUE(n->raporSatirlari[0].vurgu == (n->sonuc.uyariSayisi > 0));
  EXPECT_NEAR(n->raporSatirlari[0].deger, 2.0, 0.04);
  EXPECT_EQ(n->rapor.rfind("Kalınlık min 2.0", 0), 0u) << n->rapor;
  EXPECT_NE(n->rapor.find("mm  İnce(<2.0): "), std::string::npos);
  EXPECT_NE(n->rapor.find("  Yüz: 2"), std::string::npos);

  const VarlikId kure = s.govdeEkle(geometri::kureOlustur(5.0));
  const VarlikId e = s.sistem.analizEkle(analiz_turu::Kurvatur, kure);
  n = s.sistem.analiz(e);
  EXPECT_TRUE(n->raporSatirlari.empty());
  EXPECT_EQ(n->sonuc.birim, "1/mm");
  EXPECT_NEAR(n->sonuc.maks, 0.2f, 1e-6);  // |H| = 0.2 is not above egrilikMaks
  EXPECT_NE(n->rapor.find("Yüz: 1"), std::string::npos) << n->rapor;
  AnalizNesnesi* en = s.sistem.analiz(e);
  en->egrilikOlcusu = 0;
  s.sistem.hesapla(e);
  EXPECT_EQ(en->sonuc.birim, "1/mm²");
  EXPECT_NEAR(en->sonuc.min, -0.04f, 1e-6);
  EXPECT_NEAR(en->sonuc.maks, 0.04f, 1e-6);

  const VarlikId c = s.sistem.analizEkle(analiz_turu::Sureklilik, kutu);
  n = s.sistem.analiz(c);
  EXPECT_EQ(n->rapor.rfind("İç kenar: ", 0), 0u);
  EXPECT_NE(n->rapor.find("G0(kırık): "), std::string::npos);
  ASSERT_EQ(n->raporSatirlari.size(), 12u);
  EXPECT_EQ(n->raporSatirlari[0].metin.rfind("Kenar #", 0), 0u);
  EXPECT_NE(n->raporSatirlari[0].metin.find(") G0"), std::string::npos);
  EXPECT_TRUE(n->raporSatirlari[0].vurgu);
  EXPECT_EQ(n->sonuc.durum, 2u);
  // The legend's range covers the measured angles: the largest is the first row's.
  EXPECT_EQ(n->sonuc.min, 0.0f);
  EXPECT_FLOAT_EQ(n->sonuc.maks, float(n->raporSatirlari[0].deger));
  EXPECT_GT(n->sonuc.maks, 0.0f);
  AnalizCizimParametreleri p;
  EXPECT_FALSE(AnalizSistemi::cizimParametreleriDoldur(s.sistem.analiz(c), p));
}

// Radii known by construction: the Ø1 hole (0.5), the torus rounding its rim (tube 0.6) and the
// rounded vertical edge (0.6); every planar face has none.
TEST_F(AnalizSistemiTest, YaricapSilindirVeTorus) {
  varsayilanModAyarla(analiz_modu::Kesin);
  const VarlikId govde = s.govdeEkle(test::delikliFiletoluBlok());
  const VarlikId a = s.sistem.analizEkle(analiz_turu::Radius, govde);
  const AnalizNesnesi* n = s.sistem.analiz(a);
  ASSERT_TRUE(n->sonuc.hesaplandi);
  EXPECT_EQ(n->rapor, "Min R: 0.50 mm  Eşik<3.0: 3 yüz");
  std::vector<float> yaricaplar;
  for (float v : n->sonuc.degerler)
    if (v > 0.0f) yaricaplar.push_back(v);
  std::sort(yaricaplar.begin(), yaricaplar.end());
  ASSERT_EQ(yaricaplar.size(), 3u);
  EXPECT_NEAR(yaricaplar[0], 0.5f, 1e-6f);
  EXPECT_NEAR(yaricaplar[1], 0.6f, 1e-6f);
  EXPECT_NEAR(yaricaplar[2], 0.6f, 1e-6f);
  ASSERT_EQ(n->raporSatirlari.size(), 3u);
  for (const RaporSatiri& r : n->raporSatirlari) EXPECT_TRUE(r.vurgu);
  // The other six faces, all planar, have none.
  EXPECT_EQ(std::count(n->sonuc.degerler.begin() + 1, n->sonuc.degerler.end(), -1.0f),
            static_cast<long>(n->sonuc.degerler.size()) - 1 - 3);

  // Continuity of a box: every edge a 90 degree break, and the legend's range reaches 90.
  const VarlikId kutu = s.govdeEkle(geometri::kutuOlustur(10, 10, 10));
  const VarlikId c = s.sistem.analizEkle(analiz_turu::Sureklilik, kutu);
  const AnalizNesnesi* k = s.sistem.analiz(c);
  EXPECT_NE(k->rapor.find("G1: 0  G2: 0"), std::string::npos) << k->rapor;
  EXPECT_NEAR(k->sonuc.maks, 90.0f, 1e-3f);
  EXPECT_EQ(k->sonuc.min, 0.0f);
}

// The thinnest wall the report and the legend give is the part's, and the legend states the
// spacing of the points it was sampled at.
TEST_F(AnalizSistemiTest, KalinlikBilinenDuvarlar) {
  for (const test::BilinenDuvar& b : test::BILINEN_DUVARLAR) {
    SCOPED_TRACE(b.ad);
    const VarlikId g = s.govdeEkle(b.govde());
    const AnalizNesnesi* n = s.sistem.analiz(s.sistem.analizEkle(analiz_turu::EtKalinligi, g));
    ASSERT_EQ(n->raporSatirlari.size(), 2u);
    EXPECT_NEAR(n->raporSatirlari[0].deger, b.duvar, 0.05);
    char bas[40];
    std::snprintf(bas, sizeof(bas), "Kalınlık min %.1f", b.duvar);
    EXPECT_EQ(n->rapor.rfind(bas, 0), 0u) << n->rapor;
    EXPECT_EQ(n->sonuc.uyariSayisi > 0, b.duvar < 2.0);
    EXPECT_EQ(n->raporSatirlari[0].vurgu, b.duvar < 2.0);
    EXPECT_GT(n->sonuc.ornekAraligi, 0.0f);
    EXPECT_LT(n->sonuc.ornekAraligi, 0.5f);
  }
}

// Holes of 0.5 to 0.9 made five ways: the same sign, the mean curvature -1/(2R); every edge
// counted once, the seams as smooth joins.
TEST_F(AnalizSistemiTest, BesDelikEgrilikVeSureklilik) {
  const VarlikId g = s.govdeEkle(test::besDelikliBlok());
  const AnalizNesnesi* e = s.sistem.analiz(s.sistem.analizEkle(analiz_turu::Kurvatur, g));
  EXPECT_EQ(e->rapor, "Egrilik [-1.0000, 0.0000] 1/mm  Yüz: 11");
  std::vector<float> delikler;
  for (size_t f = 1; f < e->sonuc.degerler.size(); ++f)
    if (e->sonuc.degerler[f] != 0.0f) delikler.push_back(e->sonuc.degerler[f]);
  std::sort(delikler.begin(), delikler.end());
  ASSERT_EQ(delikler.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(delikler[i], -1.0 / (2 * (0.5 + 0.1 * double(i))), 1e-6) << i;

  const AnalizNesnesi* c = s.sistem.analiz(s.sistem.analizEkle(analiz_turu::Sureklilik, g));
  EXPECT_EQ(c->rapor, "İç kenar: 27  G0(kırık): 22  G1: 0  G2: 5");
  EXPECT_EQ(c->sonuc.uyariSayisi, 22u);
}

TEST_F(AnalizSistemiTest, SecimMakinesi) {
  const VarlikId kutu = s.govdeEkle(geometri::kutuOlustur(10, 10, 10));
  const VarlikId a = s.sistem.analizEkle(analiz_turu::CekmeAcisi, kutu);
  int bir = 0, iki = 0;
  s.sistem.secimBaslat(a, 1, [&] { ++bir; });
  EXPECT_EQ(s.sistem.secimMetni(), "Çekim yönü: bir YÜZ tıkla (normal = yön)");
  EXPECT_EQ(s.sistem.secimDurumu(), 1);
  // Toggled off by the same call: the first callback runs once, the second never.
  s.sistem.secimBaslat(a, 1, [&] { ++iki; });
  EXPECT_FALSE(s.sistem.secimAktif());
  EXPECT_EQ(bir, 1);
  EXPECT_EQ(iki, 0);
  EXPECT_TRUE(s.sistem.secimMetni().empty());

  // A face pick ignores a hovered edge and a failed hit, then takes the face normal.
  s.sistem.secimBaslat(a, 1, [&] { ++bir; });
  auto yanYuz = [](Vec3<float>& p, Vec3<float>& n) {
    p = {5, 0, 0};
    n = {2, 0, 0};
    return true;
  };
  s.sistem.secimIsle(kutu, 3, 2, yanYuz);
  EXPECT_TRUE(s.sistem.secimAktif());
  s.sistem.secimIsle(kutu, 3, 1, [](Vec3<float>&, Vec3<float>&) { return false; });
  EXPECT_TRUE(s.sistem.secimAktif());
  s.sistem.secimIsle(kutu, 3, 1, yanYuz);
  EXPECT_FALSE(s.sistem.secimAktif());
  EXPECT_EQ(bir, 2);
  EXPECT_EQ(s.sistem.analiz(a)->cekimYonu, (Vec3<float>{1, 0, 0}));
  EXPECT_EQ(sayac.secim, 1);
  EXPECT_EQ(sayac.sonSecim.varlik, a);
  EXPECT_EQ(sayac.sonSecim.alt, 3);
  EXPECT_FALSE(s.sistem.analiz(a)->bayat);  // evaluated again

  // A body pick ignores empty space.
  s.sistem.secimBaslat(a, 2, nullptr);
  EXPECT_EQ(s.sistem.secimDurumu(), 0);
  EXPECT_EQ(s.sistem.secimMetni(), "Hedef gövde: bir gövde tıkla");
  s.sistem.secimIsle(VARLIK_YOK, 0, 0, nullptr);
  EXPECT_TRUE(s.sistem.secimAktif());
  s.sistem.secimIsle(kutu, 0, 0, nullptr);
  EXPECT_FALSE(s.sistem.secimAktif());
  EXPECT_EQ(sayac.sonSecim.alt, 0);

  // Section normal pick.
  const VarlikId k = s.sistem.kesitEkle(kutu);
  s.sistem.kesitNormalSecimi(k, nullptr);
  EXPECT_EQ(s.sistem.secimMetni(), "Kesit düzlemi normali: bir yüz tıkla");
  s.sistem.secimIsle(kutu, 2, 1, [](Vec3<float>& p, Vec3<float>& n) {
    p = {1, 2, 3};
    n = {0, 3, 0};
    return true;
  });
  EXPECT_EQ(s.sistem.kesit(k)->normal, (Vec3<float>{0, 1, 0}));
  EXPECT_EQ(s.sistem.kesit(k)->merkez, (Vec3<float>{1, 2, 3}));
  EXPECT_EQ(sayac.sonSecim.varlik, VARLIK_YOK);
  EXPECT_EQ(sayac.kesitDegisti, 1);
  EXPECT_EQ(s.sistem.secimDurumu(), -1);
}

TEST_F(AnalizSistemiTest, BayatlamaVeKirpmaDuzlemleri) {
  const VarlikId kutu = s.govdeEkle(geometri::kutuOlustur(10, 10, 10));
  const VarlikId diger = s.govdeEkle(geometri::kutuOlustur(4, 4, 4));
  const VarlikId a = s.sistem.analizEkle(analiz_turu::CekmeAcisi, kutu);
  s.cekirdek.olaylar().yayinla(DonusumDegisti{diger});
  EXPECT_FALSE(s.sistem.analiz(a)->bayat);
  s.cekirdek.olaylar().yayinla(DonusumDegisti{kutu});
  s.cekirdek.olaylar().yayinla(BrepDegisti{kutu});
  EXPECT_TRUE(s.sistem.analiz(a)->bayat);
  EXPECT_EQ(sayac.bayatladi, 1);  // only the transition

  std::vector<VarlikId> kesitler;
  for (int i = 0; i < 5; ++i) kesitler.push_back(s.sistem.kesitEkle(kutu));
  s.sistem.kesit(kesitler[1])->aktif = false;
  s.sistem.kesit(kesitler[0])->ters = true;
  s.sistem.kesit(kesitler[0])->mesafe = 2.0f;
  const auto d = s.sistem.kesitKirpmaDuzlemleri();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].kesit, kesitler[0]);
  EXPECT_EQ(d[1].kesit, kesitler[2]);
  EXPECT_EQ(d[3].kesit, kesitler[4]);
  // Flipped: the material above the point (0, 0, 2) stays, z - 2 >= 0; unflipped: below it.
  EXPECT_EQ(d[0].normal, (Vec3<float>{0, 0, 1}));
  EXPECT_FLOAT_EQ(d[0].d, -2.0f);
  EXPECT_EQ(d[1].normal, (Vec3<float>{0, 0, -1}));
  EXPECT_FLOAT_EQ(d[1].d, 0.0f);

  s.sistem.kapakModu = 2;
  EXPECT_FLOAT_EQ(s.sistem.kapakOpakligi(), 0.5f);
  s.sistem.kapakModu = 3;
  EXPECT_FLOAT_EQ(s.sistem.kapakOpakligi(), 0.15f);
  s.sistem.kapakModu = 0;
  EXPECT_FLOAT_EQ(s.sistem.kapakOpakligi(), 1.0f);
}

// Two planes through a body that is dragged: every move marks the sections once, the frame
// rebuilds them once, and the rebuild's own node changes do not ask for another.
TEST_F(AnalizSistemiTest, SurukleyenGovdeYenidenKurmaDongusuYok) {
  const VarlikId kutu = s.govdeEkle(test::delikliKutu());
  s.sistem.analizEkle(analiz_turu::CekmeAcisi, kutu);
  const VarlikId k1 = s.sistem.kesitEkle(kutu);
  const VarlikId k2 = s.sistem.kesitEkle(kutu);
  s.sistem.kesit(k2)->normal = {1, 0, 0};
  s.sistem.kesitGuncelle(k2);
  ASSERT_NE(s.sistem.kesit(k1)->profilVarligi, VARLIK_YOK);
  ASSERT_NE(s.sistem.kesit(k2)->kapakVarligi, VARLIK_YOK);

  int brep = 0;
  s.cekirdek.olaylar().abone<BrepDegisti>([&](const BrepDegisti&) { ++brep; });
  // The sections' own nodes change: no input.
  s.cekirdek.olaylar().yayinla(BrepDegisti{s.sistem.kesit(k1)->kapakVarligi});
  s.cekirdek.olaylar().yayinla(DonusumDegisti{s.sistem.kesit(k2)->profilVarligi});
  EXPECT_FALSE(s.sistem.kesitlerBekliyor());

  for (int kare = 0; kare < 3; ++kare) {
    for (int i = 0; i < 10; ++i) {
      s.sahne.dugum(kutu)->donusum.konum.x += 0.1;
      s.cekirdek.olaylar().yayinla(DonusumDegisti{kutu});
    }
    EXPECT_TRUE(s.sistem.kesitlerBekliyor());
    s.sistem.kareGuncelle();
    EXPECT_FALSE(s.sistem.kesitlerBekliyor());
  }
  EXPECT_EQ(s.sistem.kesitYenilemeSayisi(), 3u);
  s.sistem.kareGuncelle();
  EXPECT_EQ(s.sistem.kesitYenilemeSayisi(), 3u);
  // The outline followed the body.
  EXPECT_GT(s.sahne.dugum(s.sistem.kesit(k1)->profilVarligi)->kutu.maks.x, 20.0f);
}

// A plane's base point belongs to its body: the body's centre (or a point picked on its face)
// moves with the body, so the plane and its outline stay where they were on the part.
TEST_F(AnalizSistemiTest, KesitTabaniGovdeyiIzler) {
  const VarlikId kutu = s.govdeEkle(geometri::kutuOlustur(10, 10, 10));
  const VarlikId k = s.sistem.kesitEkle(kutu);
  const VarlikId y = s.sistem.kesitEkle(kutu);
  KesitDuzlemi& duz = *s.sistem.kesit(k);
  EXPECT_EQ(duz.referansGovde, kutu);
  s.sistem.kesitNormalSecimi(y, nullptr);
  s.sistem.secimIsle(kutu, 2, 1, [](Vec3<float>& p, Vec3<float>& n) {
    p = {5, 2, 3};
    n = {1, 0, 0};
    return true;
  });
  ASSERT_TRUE(s.sistem.kesit(y)->yuzeyReferansi);
  EXPECT_EQ(s.sistem.kesit(y)->referansGovde, kutu);

  // Up by 30 and turned a quarter about Z.
  Dugum& d = *s.sahne.dugum(kutu);
  d.donusum.konum = {0, 0, 30};
  d.donusum.donus = Quat<double>::eksenAci({0, 0, 1}, 3.14159265358979323846 / 2);
  s.cekirdek.olaylar().yayinla(DonusumDegisti{kutu});
  s.sistem.kareGuncelle();
  EXPECT_NEAR(duz.merkez.x, 0.0f, 1e-5f);
  EXPECT_NEAR(duz.merkez.y, 0.0f, 1e-5f);
  EXPECT_NEAR(duz.merkez.z, 30.0f, 1e-5f);
  const Vec3<float> m = s.sistem.kesit(y)->merkez;
  EXPECT_NEAR(m.x, -2.0f, 1e-4f);
  EXPECT_NEAR(m.y, 5.0f, 1e-4f);
  EXPECT_NEAR(m.z, 33.0f, 1e-4f);
  // The outline is on the moved body, at its middle.
  ASSERT_NE(duz.profilVarligi, VARLIK_YOK);
  const Dugum* profil = s.sahne.dugum(duz.profilVarligi);
  ASSERT_NE(profil, nullptr);
  EXPECT_NEAR(profil->kutu.min.z, 30.0f, 1e-3f);
  EXPECT_NEAR(profil->kutu.maks.z, 30.0f, 1e-3f);

  // Another body's move leaves the planes alone.
  const VarlikId diger = s.govdeEkle(geometri::kutuOlustur(2, 2, 2));
  s.sahne.dugum(diger)->donusum.konum = {50, 0, 0};
  s.cekirdek.olaylar().yayinla(DonusumDegisti{diger});
  EXPECT_NEAR(duz.merkez.z, 30.0f, 1e-5f);
}

// A slanted plane x + z = 0 through the box with a hole stretched twice along x (80 x 30 x 20):
// the outline lies on the plane, so it spans x and z over -10..10 only.
TEST_F(AnalizSistemiTest, OlcekliGovdeEgikKesit) {
  const VarlikId kutu = s.govdeEkle(test::delikliKutu());
  s.sahne.dugum(kutu)->donusum.olcek = {2, 1, 1};
  const VarlikId k = s.sistem.kesitEkle(kutu);
  KesitDuzlemi& d = *s.sistem.kesit(k);
  d.normal = Vec3<float>{1, 0, 1} * (1.0f / std::sqrt(2.0f));
  s.sistem.kesitGuncelle(k);
  ASSERT_NE(d.profilVarligi, VARLIK_YOK);
  const Dugum* profil = s.sahne.dugum(d.profilVarligi);
  ASSERT_NE(profil, nullptr);
  ASSERT_FALSE(profil->cizgiKosesleri.empty());
  for (const auto& c : profil->cizgiKosesleri) EXPECT_NEAR(c.konum.x + c.konum.z, 0.0f, 1e-3f);
  EXPECT_NEAR(profil->kutu.maks.x, 10.0f, 1e-3f);
  EXPECT_NEAR(profil->kutu.min.x, -10.0f, 1e-3f);
}

// A section through a box with a hole: an outline of two loops and a closed cap whose area is the
// box's cross-section less the hole.
TEST_F(AnalizSistemiTest, DelikliGovdeKesiti) {
  const VarlikId kutu = s.govdeEkle(test::delikliKutu());
  const VarlikId k = s.sistem.kesitEkle(kutu);
  const KesitDuzlemi* d = s.sistem.kesit(k);
  EXPECT_EQ(d->ad(), "Kesit 1");
  EXPECT_EQ(sayac.kesitEklendi, 1);
  ASSERT_NE(d->profilVarligi, VARLIK_YOK);
  // No analysis data yet: no cap.
  EXPECT_EQ(d->kapakVarligi, VARLIK_YOK);

  const Dugum* profil = s.sahne.dugum(d->profilVarligi);
  ASSERT_NE(profil, nullptr);
  EXPECT_EQ(profil->ad, "Kesit Profili");
  double uzunluk = 0.0;
  for (size_t i = 0; i + 1 < profil->cizgiKosesleri.size(); i += 2) {
    uzunluk += (profil->cizgiKosesleri[i + 1].konum - profil->cizgiKosesleri[i].konum).uzunluk();
    EXPECT_NEAR(profil->cizgiKosesleri[i].konum.z, 0.0f, 1e-4f);
  }
  EXPECT_NEAR(uzunluk, 2 * (40 + 30) + 2 * M_PI * 5, 0.5);

  // A Kesin draft evaluation gives the body data: the cap is built, closed and coloured.
  s.sistem.analizEkle(analiz_turu::CekmeAcisi, kutu);
  s.sistem.kesitGuncelle(k);
  d = s.sistem.kesit(k);
  ASSERT_NE(d->kapakVarligi, VARLIK_YOK);
  const Dugum* kapak = s.sahne.dugum(d->kapakVarligi);
  ASSERT_NE(kapak, nullptr);
  EXPECT_EQ(kapak->ad, "Kesit Kapağı");
  EXPECT_TRUE(kapak->dinamik);
  EXPECT_EQ(s.sistem.kesitVarligiBul(d->kapakVarligi), k);
  EXPECT_EQ(s.sistem.kesitVarligiBul(VARLIK_YOK), VARLIK_YOK);
  double alan = 0.0;
  for (size_t i = 0; i + 2 < kapak->indeksler.size(); i += 3) {
    const Vec3<float>& a = kapak->konumlar[kapak->indeksler[i]];
    const Vec3<float>& b = kapak->konumlar[kapak->indeksler[i + 1]];
    const Vec3<float>& c = kapak->konumlar[kapak->indeksler[i + 2]];
    alan += 0.5 * (b - a).capraz(c - a).uzunluk();
  }
  EXPECT_NEAR(alan, 40.0 * 30.0 - M_PI * 25.0, 2.0);
  for (const Vec3<float>& n : kapak->normaller) EXPECT_EQ(n, (Vec3<float>{0, 0, 1}));
  // No cap point lies in the hole.
  for (const Vec3<float>& p : kapak->konumlar) EXPECT_GT(std::hypot(p.x, p.y), 4.9f);

  // Flipped: the cap turns over, the cut stays.
  s.sistem.kesit(k)->ters = true;
  s.sistem.kesitGuncelle(k);
  kapak = s.sahne.dugum(s.sistem.kesit(k)->kapakVarligi);
  EXPECT_EQ(kapak->normaller.front(), (Vec3<float>{0, 0, -1}));

  // Cap mode 0 removes the cap and keeps the outline; a plane that misses removes both.
  s.sistem.kapakModu = 0;
  s.sistem.kesitGuncelle(k);
  EXPECT_EQ(s.sistem.kesit(k)->kapakVarligi, VARLIK_YOK);
  EXPECT_NE(s.sistem.kesit(k)->profilVarligi, VARLIK_YOK);
  s.sistem.kapakModu = 1;
  s.sistem.kesit(k)->mesafe = 100.0f;
  s.sistem.kesitGuncelle(k);
  EXPECT_EQ(s.sistem.kesit(k)->kapakVarligi, VARLIK_YOK);
  EXPECT_EQ(s.sistem.kesit(k)->profilVarligi, VARLIK_YOK);

  EXPECT_FALSE(s.sistem.kesitSil(9999));
  EXPECT_TRUE(s.sistem.kesitSil(k));
  EXPECT_EQ(s.sistem.kesit(k), nullptr);
}

TEST_F(AnalizSistemiTest, CizimParametreleri) {
  const VarlikId kutu = s.govdeEkle(geometri::kutuOlustur(10, 10, 10));
  const VarlikId u = s.sistem.analizEkle(analiz_turu::Undercut, kutu);
  const VarlikId z = s.sistem.analizEkle(analiz_turu::Zebra, kutu);
  AnalizCizimParametreleri p = s.sistem.govdeCizimParametreleri(kutu);
  EXPECT_TRUE(p.etkin);
  EXPECT_EQ(p.analiz, u);  // the first in list order wins
  EXPECT_EQ(p.draftEsigi, 0.0f);
  EXPECT_EQ(p.aralikMaks, 90.0f);
  s.sistem.analiz(u)->aktif = false;
  p = s.sistem.govdeCizimParametreleri(kutu);
  EXPECT_EQ(p.analiz, z);
  EXPECT_EQ(p.draftEsigi, -0.3f);
  EXPECT_EQ(s.sistem.tumCizimParametreleri().size(), 1u);

  AnalizNesnesi t(1, analiz_turu::EtKalinligi);
  EXPECT_FALSE(AnalizSistemi::cizimParametreleriDoldur(&t, p));
  t.sonuc.hesaplandi = true;
  t.sonuc.durum = 1;
  ASSERT_TRUE(AnalizSistemi::cizimParametreleriDoldur(&t, p));
  EXPECT_EQ(p.aralikMin, 2.0f);
  AnalizNesnesi c(2, analiz_turu::Sureklilik);
  EXPECT_FALSE(AnalizSistemi::cizimParametreleriDoldur(&c, p));
  EXPECT_FALSE(AnalizSistemi::cizimParametreleriDoldur(nullptr, p));
}

}  // namespace
}  // namespace zerka::analiz
