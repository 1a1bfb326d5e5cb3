#include "zerka/dokum/dokum_sistemi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "zerka/belge/dugum.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/dokum/kafes_kur.h"

namespace zerka {
namespace {

using dokum::DokumSimulasyonu;

class DokumSistemiTest : public ::testing::Test {
 protected:
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  std::unique_ptr<DokumSistemi> sistem = std::make_unique<DokumSistemi>(cekirdek, sahne);
  std::vector<std::string> olaylar;

  void SetUp() override {
    auto& o = cekirdek.olaylar();
    o.abone<DokumBasladi>([this](const DokumBasladi& e) { olaylar.push_back("Basladi:" + std::to_string(e.varlik)); });
    o.abone<DokumBitti>([this](const DokumBitti& e) { olaylar.push_back("Bitti:" + std::to_string(e.varlik)); });
  }

  // A 20 mm cube body.
  VarlikId kup() {
    Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
    d->boyut[0] = d->boyut[1] = d->boyut[2] = 20.0f;
    sahne.geometriGuncelle(*d);
    return d->varlik;
  }
  VarlikId hazirSimulasyon(uint32_t cozunurluk = 10) {
    const VarlikId sim = sistem->simulasyonOlustur(kup());
    sistem->simulasyon(sim)->cozunurluk = cozunurluk;
    return sim;
  }
  // Runs the pool's per-frame processing until the system is idle (or about 20 s passed).
  void bekle() {
    for (int i = 0; i < 4000 && (sistem->mesgulMu() || !cekirdek.gorevHavuzu().gorevler().empty()); ++i) {
      cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(DokumSistemiTest, YeniNesneninVarsayilanlari) {
  const DokumSimulasyonu s(7);
  EXPECT_STREQ(s.tipAdi(), "DokumSim");
  EXPECT_EQ(s.ad(), "Döküm Simülasyonu");
  EXPECT_TRUE(s.katilasmaBayat);
  EXPECT_TRUE(s.dolumBayat);
  EXPECT_FALSE(s.kafes.gecerli());
  EXPECT_FALSE(s.sphDolum);
  EXPECT_EQ(s.gorunum.tur, 0);
  EXPECT_EQ(s.gorunum.bantSayisi, 15);
  EXPECT_EQ(s.alasim.ad, "AlSi7Mg");
  EXPECT_EQ(s.alasim.cekme, 0.065);
  EXPECT_EQ(s.kalip.ad, "Silika kum");
  EXPECT_EQ(s.kalip.htc, 1000.0);
}

TEST_F(DokumSistemiTest, OzellikSatirlariVeCozunurlukSiniri) {
  const VarlikId sim = sistem->simulasyonOlustur(VARLIK_YOK);
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  std::vector<Ozellik> satirlar = s->ozellikler(cekirdek.dunya());
  const std::vector<std::string> adlar = {"Döküm sıcaklığı [°C]", "Çözünürlük (hücre)", "Niyama eşiği", "Alaşım",
                                          "Kalıp", "Katılaşma süresi [s]", "SPH dolum", "SPH maks hız [m/s]",
                                          "Giriş sayısı", "Soğutucu sayısı", "Besleyici sayısı", "Yolluk sayısı",
                                          "Gravite yönü"};
  ASSERT_EQ(satirlar.size(), adlar.size());
  for (size_t i = 0; i < adlar.size(); ++i) EXPECT_EQ(satirlar[i].ad, adlar[i]);
  EXPECT_EQ(satirlar[12].metinAl(), "(0.00, 0.00, -1.00)");
  EXPECT_TRUE(satirlar[3].saltOkunur);
  const struct {
    double girilen;
    uint32_t saklanan;
  } durumlar[] = {{2.7, 4}, {63.9, 63}, {1e6, dokum::AZAMI_COZUNURLUK}, {-5, 4}};
  for (const auto& d : durumlar) {
    s->katilasmaBayat = false;
    satirlar[1].sayiAyarla(d.girilen);
    EXPECT_EQ(s->cozunurluk, d.saklanan) << d.girilen;
    EXPECT_TRUE(s->katilasmaBayat);
  }
  s->dolumBayat = false;
  s->katilasmaBayat = false;
  satirlar[6].boolAyarla(true);
  EXPECT_TRUE(s->sphDolum);
  EXPECT_TRUE(s->dolumBayat);
  EXPECT_FALSE(s->katilasmaBayat);
  // Rows outlive their object without touching it.
  sistem->simulasyonSil(sim);
  EXPECT_EQ(satirlar[0].sayiAl(), 0.0);
  satirlar[0].sayiAyarla(800.0);
}

TEST_F(DokumSistemiTest, OlusturSilVeAdlar) {
  const VarlikId a = sistem->simulasyonOlustur(VARLIK_YOK);
  const VarlikId b = sistem->simulasyonOlustur(VARLIK_YOK);
  const VarlikId c = sistem->simulasyonOlustur(VARLIK_YOK);
  EXPECT_EQ(sistem->simulasyon(c)->ad(), "Döküm Sim 3");
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(a)->ebeveyn, sistem->grupVarligi);
  EXPECT_EQ(sistem->simulasyon(a)->cozunurluk, dokumCozunurlukAyari());
  EXPECT_TRUE(sistem->simulasyonSil(b));
  EXPECT_FALSE(sistem->simulasyonSil(b));
  EXPECT_EQ(sistem->simulasyon(b), nullptr);
  EXPECT_FALSE(cekirdek.dunya().yasiyor(b));
  const VarlikId d = sistem->simulasyonOlustur(VARLIK_YOK);
  EXPECT_EQ(sistem->simulasyon(d)->ad(), "Döküm Sim 3");
  EXPECT_EQ(sistem->simulasyonlar(), (std::vector<VarlikId>{a, c, d}));
  EXPECT_EQ(sistem->simulasyon(sistem->grupVarligi), nullptr);
  EXPECT_FALSE(sistem->calisiyorMu(a));
}

TEST_F(DokumSistemiTest, GovdesizCozumReddedilir) {
  const VarlikId sim = sistem->simulasyonOlustur(VARLIK_YOK);
  EXPECT_FALSE(sistem->cozumBaslat(sim));
  EXPECT_FALSE(sistem->cozumBaslat(9999));
  EXPECT_FALSE(sistem->mesgulMu());
  EXPECT_TRUE(olaylar.empty());
  // With a visible body the run adopts it.
  const VarlikId govde = kup();
  sistem->simulasyon(sim)->cozunurluk = 10;
  EXPECT_TRUE(sistem->cozumBaslat(sim));
  EXPECT_EQ(sistem->simulasyon(sim)->hedefGovde, govde);
  bekle();
}

TEST_F(DokumSistemiTest, KatilasmaGorevleUygulanir) {
  const VarlikId sim = hazirSimulasyon();
  const VarlikId diger = hazirSimulasyon();
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  EXPECT_TRUE(sistem->calisiyorMu(sim));
  // One run at a time, whatever simulation is asked for.
  EXPECT_FALSE(sistem->cozumBaslat(sim));
  EXPECT_FALSE(sistem->cozumBaslat(diger));
  // The live object stays untouched until the completion.
  EXPECT_FALSE(sistem->simulasyon(sim)->kafes.gecerli());
  bekle();
  EXPECT_FALSE(sistem->mesgulMu());
  const DokumSimulasyonu* s = sistem->simulasyon(sim);
  ASSERT_TRUE(s->katilasma.gecerli);
  EXPECT_FALSE(s->katilasmaBayat);
  EXPECT_TRUE(s->kafes.gecerli());
  EXPECT_GT(s->katilasma.toplamSure, 0.0);
  const std::string id = std::to_string(sim);
  EXPECT_EQ(olaylar, (std::vector<std::string>{"Basladi:" + id, "Bitti:" + id}));
  // Editing the cast body marks the results out of date and keeps them.
  cekirdek.olaylar().yayinla(BrepDegisti{s->hedefGovde});
  EXPECT_TRUE(s->katilasmaBayat);
  EXPECT_TRUE(s->dolumBayat);
  EXPECT_TRUE(s->katilasma.gecerli);
}

TEST_F(DokumSistemiTest, IptalVeHataSistemiBosBirakir) {
  struct Durum {
    const char* ad;
    bool iptal;
  } durumlar[] = {{"iptal", true}, {"gecersiz sonuc", false}};
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    olaylar.clear();
    // Too many cells for the lattice: the run cannot lay it out, so its result stays invalid.
    const VarlikId sim = hazirSimulasyon(d.iptal ? 40 : 100000);
    ASSERT_TRUE(sistem->cozumBaslat(sim));
    if (d.iptal) cekirdek.gorevHavuzu().iptalEt(sistem->gorevKimligi);
    bekle();
    EXPECT_FALSE(sistem->mesgulMu());
    const DokumSimulasyonu* s = sistem->simulasyon(sim);
    EXPECT_FALSE(s->katilasma.gecerli);
    EXPECT_TRUE(s->katilasmaBayat);
    EXPECT_EQ(olaylar.size(), 2u);
    // The next run is accepted.
    s = nullptr;
    sistem->simulasyon(sim)->cozunurluk = 10;
    EXPECT_TRUE(sistem->cozumBaslat(sim));
    bekle();
    EXPECT_TRUE(sistem->simulasyon(sim)->katilasma.gecerli);
  }
}

TEST_F(DokumSistemiTest, CalisanSimulasyonSilinince) {
  const VarlikId sim = hazirSimulasyon(40);
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  EXPECT_TRUE(sistem->simulasyonSil(sim));
  EXPECT_FALSE(sistem->mesgulMu());
  bekle();
  EXPECT_EQ(sistem->simulasyon(sim), nullptr);
  // The end of the cancelled task does not reach the deleted simulation.
  EXPECT_EQ(olaylar.size(), 1u);
}

TEST_F(DokumSistemiTest, SistemYokEdilinceGorevIptalVeTamamlamaKorunur) {
  const VarlikId sim = hazirSimulasyon(40);
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  sistem.reset();
  for (int i = 0; i < 4000 && !cekirdek.gorevHavuzu().gorevler().empty(); ++i) {
    cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(cekirdek.gorevHavuzu().gorevler().empty());
  // Events after the system is gone reach no dead subscriber.
  cekirdek.olaylar().yayinla(VarlikSilindi{sim});
  cekirdek.olaylar().yayinla(BrepDegisti{sim});
  auto* s = dokum::simulasyonBul(cekirdek.dunya(), sim);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->katilasma.gecerli);
}

TEST_F(DokumSistemiTest, KullaniciDugumuSilinceGirisKalkar) {
  const VarlikId sim = sistem->simulasyonOlustur(VARLIK_YOK);
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  const VarlikId isaret = sahne.grupEkle("isaret", VARLIK_YOK);
  s->kurulum.girisler.resize(2);
  s->kurulum.girisler[1].isaretVarlik = isaret;
  s->katilasmaBayat = s->dolumBayat = false;
  sahne.sil(isaret);
  EXPECT_EQ(s->kurulum.girisler.size(), 1u);
  EXPECT_TRUE(s->dolumBayat);
  EXPECT_TRUE(s->katilasmaBayat);
}

TEST_F(DokumSistemiTest, GovdeAramasiGorunurlugeBakar) {
  const VarlikId a = kup();
  const VarlikId b = kup();
  EXPECT_EQ(DokumSistemi::dokumGovdesi(sahne, VARLIK_YOK)->varlik, a);
  EXPECT_EQ(DokumSistemi::dokumGovdesi(sahne, b)->varlik, b);
  sahne.dugum(a)->gorunur = false;
  EXPECT_EQ(DokumSistemi::dokumGovdesi(sahne, VARLIK_YOK)->varlik, b);
}

}  // namespace
}  // namespace zerka
