#include "zerka/dokum/dokum_sistemi.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "zerka/belge/dugum.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/hava_porozite.h"
#include "zerka/dokum/kafes_kur.h"
#include "zerka/dokum/yolluk_tasarimi.h"

namespace zerka {
namespace {

using dokum::DokumSimulasyonu;
using dokum::PoroziteBolgeleri;

class DokumSistemiTest : public ::testing::Test {
 protected:
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  std::unique_ptr<DokumSistemi> sistem = std::make_unique<DokumSistemi>(cekirdek, sahne);
  std::vector<std::string> olaylar;

  void SetUp() override {
    auto& o = cekirdek.olaylar();
    o.abone<DokumBasladi>(
        [this](const DokumBasladi& e) { olaylar.push_back("Basladi:" + std::to_string(e.varlik)); });
    o.abone<DokumBitti>(
        [this](const DokumBitti& e) { olaylar.push_back("Bitti:" + std::to_string(e.varlik)); });
    o.abone<DolumBasladi>(
        [this](const DolumBasladi& e) { olaylar.push_back("DolumBasladi:" + std::to_string(e.varlik)); });
    o.abone<DolumBitti>(
        [this](const DolumBitti& e) { olaylar.push_back("DolumBitti:" + std::to_string(e.varlik)); });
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

void sphAyarla(DokumSimulasyonu& s, const Dugum& govde);

// A first start on a machine with no cost kept: the seconds of the particle filling's estimate came
// from a figure measured on another machine, off by this machine's ratio (28 s before a restart,
// 9 s after). The cost is measured once by a short run of the CPU step in a task of its own while
// the window shows the steps (cost 0), kept in the settings file and read back the same after a
// restart. A filling leaves it as it was: its own cost replaced it, so the same set-up's estimate
// read another figure after its run (4 s before, 3 s after), and the last run's after a restart.
TEST_F(DokumSistemiTest, IlkBaslangictaAdimMaliyetiBirKezOlculur) {
  const auto kayitli = [] {
    AyarDeposu depo([] { return AyarYollari{{}, ayarDosyasiYolu()}; });
    return std::strtod(depo.oku("dokum.sph_kalibrasyon_maliyeti", "0").c_str(), nullptr);
  };
  ayarYaz("dokum.sph_kalibrasyon_maliyeti", "");
  // Costs earlier versions kept, a filling's own or per unit of a work without the solvers'
  // passes, are not taken.
  ayarYaz("dokum.sph_adim_maliyeti", "8.2e-06");
  ayarYaz("dokum.sph_is_maliyeti", "3.1e-06");
  dokum::sphAdimMaliyetiBelleginiSil();
  ASSERT_FALSE(dokum::sphAdimMaliyetiBilinir());
  const uint64_t sayi = dokum::sphAdimMaliyetiOlcumSayisi();
  // Asked on every frame while it runs: one measurement, no seconds meanwhile.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sistem->sphAdimMaliyeti(), 0.0);
  bekle();
  EXPECT_EQ(dokum::sphAdimMaliyetiOlcumSayisi() - sayi, 1u);
  ASSERT_TRUE(dokum::sphAdimMaliyetiBilinir());
  const double olculen = sistem->sphAdimMaliyeti();
  EXPECT_GT(olculen, 0.0);
  EXPECT_EQ(olculen, dokum::sphAdimMaliyeti());
  EXPECT_EQ(kayitli(), olculen);
  // A restart: read back from the file, the same figure, nothing measured again.
  dokum::sphAdimMaliyetiBelleginiSil();
  EXPECT_EQ(sistem->sphAdimMaliyeti(), olculen);
  bekle();
  EXPECT_EQ(dokum::sphAdimMaliyetiOlcumSayisi() - sayi, 1u);
  // A particle filling of a cube run from the system, long enough for its own cost to show
  // (thousands of steps of a few thousand particles): the cost, the settings file and the set-up's
  // estimate stay as they were.
  const VarlikId sim = hazirSimulasyon(8);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  const Dugum& govde = *sahne.dugum(s.hedefGovde);
  sphAyarla(s, govde);
  s.sph.partikulYaricapi = 0.6;
  s.sph.bitisZamani = 0.6;
  s.kurulum.girisler[0].kutle = 0.03;
  s.kurulum.girisler[0].sure = 0.5;
  ASSERT_TRUE(s.kafesHazirla(*govde.govde));
  const auto tahmin = [&] {
    const dokum::VoxelKafes& k = dokum::tahminKafesi(s);
    return dokum::sphSureTahmini(s, k.hucreBoyu, double(dokum::metalKalipYuzu(k)), sistem->sphAdimMaliyeti());
  };
  const dokum::SphSureTahmini once = tahmin();
  ASSERT_TRUE(once.gecerli);
  ASSERT_TRUE(sistem->dolumBaslat(sim));
  bekle();
  ASSERT_TRUE(s.sphSonuc.sphSonucu);
  EXPECT_GT(s.sphSonuc.adimSayisi, 100u);
  const dokum::SphSureTahmini sonra = tahmin();
  EXPECT_EQ(sistem->sphAdimMaliyeti(), olculen) << "run " << s.sphSonuc.cozumSuresi << " s";
  EXPECT_EQ(kayitli(), olculen);
  EXPECT_EQ(sonra.saniye, once.saniye);
  EXPECT_EQ(sonra.adim, once.adim);
  EXPECT_EQ(sonra.partikul, once.partikul);
}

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
  const std::vector<std::string> adlar = {"Döküm sıcaklığı [°C]",
                                          "Çözünürlük (hücre)",
                                          "Niyama eşiği",
                                          "Alaşım",
                                          "Kalıp",
                                          "Katılaşma süresi [s]",
                                          "SPH dolum",
                                          "SPH maks hız [m/s]",
                                          "SPH dökülen kütle [kg]",
                                          "SPH teslim edilen kütle [kg]",
                                          "SPH teslim",
                                          "Giriş sayısı",
                                          "Soğutucu sayısı",
                                          "Besleyici sayısı",
                                          "Yolluk sayısı",
                                          "Gravite yönü"};
  ASSERT_EQ(satirlar.size(), adlar.size());
  for (size_t i = 0; i < adlar.size(); ++i) EXPECT_EQ(satirlar[i].ad, adlar[i]);
  EXPECT_EQ(satirlar[15].metinAl(), "(0.00, 0.00, -1.00)");
  // The Niyama threshold shows the alloy's critical value until one is typed.
  EXPECT_DOUBLE_EQ(satirlar[2].sayiAl(), 0.5);
  satirlar[2].sayiAyarla(1.5);
  EXPECT_FALSE(s->niyamaEsigiOto);
  EXPECT_DOUBLE_EQ(satirlar[2].sayiAl(), 1.5);
  EXPECT_DOUBLE_EQ(s->etkinNiyamaEsigi(), 1.5);
  EXPECT_EQ(satirlar[10].metinAl(), "");
  for (int i : {8, 9, 10}) EXPECT_TRUE(satirlar[i].saltOkunur);

  // The delivery line: full, or the share that did not enter.
  dokum::SphDolumSonuc r;
  r.sphSonucu = true;
  r.dokulenKutle = 0.03;
  r.kutle = 0.03;
  EXPECT_EQ(dokum::sphTeslimMetni(r), "Tam");
  r.kutle = 0.02829;
  r.teslimEksik = dokum::teslimEksikMi(r.dokulenKutle, r.kutle);
  EXPECT_EQ(dokum::sphTeslimMetni(r), "Uyarı: dökülen kütlenin %5.7'i kalıba girmedi (giriş doldu)");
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

TEST_F(DokumSistemiTest, CozumSonrasiGorunumlerVeIsaretler) {
  const VarlikId sim = hazirSimulasyon();
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  bekle();
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  ASSERT_TRUE(s->katilasma.gecerli);
  // The completion shows the final temperature field and marks the hot spot.
  EXPECT_EQ(sistem->pencereDurumu(sim).seciliAlanAdi, "Sıcaklık (Son)");
  ASSERT_NE(sahne.dugum(s->alanDugumu), nullptr);
  EXPECT_EQ(sahne.dugum(s->alanDugumu)->ad, "Döküm Isı-Haritası");
  EXPECT_GT(s->alanElemanSayisi, 0u);
  ASSERT_NE(sahne.dugum(s->sicakNoktaDugumu), nullptr);
  EXPECT_EQ(sahne.dugum(s->sicakNoktaDugumu)->ad, "Hot-Spot");
  const VarlikId govdeId = s->hedefGovde;
  auto saydamlik = [&] { return sahne.dugum(govdeId)->saydamlik; };
  // The heat map's cubes are the lattice's cells: while they show, the body keeps only its edges
  // (its faces at the faintest opacity), so its surface cuts no stripes across them; it is
  // opaque again once they go, and 0.15 under the other views.
  EXPECT_EQ(saydamlik(), ISI_HARITASI_GOVDE_OPAKLIGI);
  EXPECT_EQ(sistem->gorunumBayragi(sim), 8);
  sistem->isiHaritasiDugumunuKaldir(sim);
  EXPECT_EQ(saydamlik(), 1.0f);
  sistem->sonucAlaniGoster(sim, "Sıcaklık (Son)", -0.5f);
  EXPECT_EQ(saydamlik(), ISI_HARITASI_GOVDE_OPAKLIGI);
  sistem->gorunumBayragiAyarla(sim, true, 4);
  EXPECT_EQ(saydamlik(), ISI_HARITASI_GOVDE_OPAKLIGI);
  sistem->isiHaritasiDugumunuKaldir(sim);
  EXPECT_EQ(saydamlik(), 0.15f);
  sistem->gorunumBayragiAyarla(sim, false, 4);
  EXPECT_EQ(saydamlik(), 1.0f);
  sistem->sonucAlaniGoster(sim, "Sıcaklık (Son)", -0.5f);
  sistem->sonucAlaniGoster(sim, "Yok Böyle Alan", -0.5f);
  EXPECT_EQ(s->alanDugumu, VARLIK_YOK);
  EXPECT_EQ(saydamlik(), 1.0f);

  // The solidification front halfway between the first and the last cell to freeze makes the
  // body see-through until it is removed.
  double ilk = 1e30, son = 0.0;
  for (uint32_t c = 0; c < s->kafes.hucreSayisi(); ++c)
    if (s->kafes.metalMi(c) && s->katilasma.katilasmaZamani[c] >= 0.0) {
      ilk = std::min(ilk, s->katilasma.katilasmaZamani[c]);
      son = std::max(son, s->katilasma.katilasmaZamani[c]);
    }
  const double orta = 0.5 * (ilk + son);
  sistem->katilasmaGorunumuKur(sim, orta, false);
  ASSERT_NE(sahne.dugum(s->katilasmaDugumu), nullptr);
  EXPECT_EQ(sahne.dugum(s->katilasmaDugumu)->ad, "Katılaşma Cephesi");
  EXPECT_EQ(saydamlik(), 0.15f);
  const VarlikId cephe = s->katilasmaDugumu;
  sistem->katilasmaGorunumuKur(sim, 0.5 * (orta + son), false);
  EXPECT_EQ(s->katilasmaDugumu, cephe);  // updated in place
  sistem->katilasmaGorunumuKur(sim, orta, true);
  EXPECT_EQ(sahne.dugum(s->katilasmaDugumu)->ad, "Sıvı Bölgeler");
  sistem->katilasmaDugumunuKaldir(sim);
  EXPECT_EQ(s->katilasmaDugumu, VARLIK_YOK);
  EXPECT_EQ(saydamlik(), 1.0f);

  // Built-in kinds and unknown field names.
  s->gorunum.tur = 3;
  sistem->isiHaritasiKur(sim);
  EXPECT_NE(sahne.dugum(s->alanDugumu), nullptr);
  sistem->sonucAlaniGoster(sim, "Yok Böyle Alan", -0.5f);
  EXPECT_EQ(s->alanDugumu, VARLIK_YOK);
  ASSERT_NE(sistem->sonucAlanlari(sim), nullptr);
  EXPECT_GE(sistem->sonucAlanlari(sim)->size(), 9u);

  // Feeder suggestion: a ghost of its own; accepted, it becomes the set-up's feeder (once: the
  // suggestion goes with its ghost), drawn as the set-up's feeders are; then a new outline.
  sistem->besleyiciOnerisiKur(sim);
  ASSERT_TRUE(s->besleyiciOnerisi.var);
  const dokum::BesleyiciOnerisi onerilen = s->besleyiciOnerisi;
  const VarlikId oneri = s->besleyiciOneriDugumu;
  ASSERT_NE(sahne.dugum(oneri), nullptr);
  EXPECT_TRUE(sistem->besleyiciOnerisiniKabulEt(sim));
  EXPECT_EQ(s->besleyiciOneriDugumu, VARLIK_YOK);
  EXPECT_EQ(sahne.dugum(oneri), nullptr);
  EXPECT_FALSE(s->besleyiciOnerisi.var);
  ASSERT_EQ(s->kurulum.besleyiciler.size(), 1u);
  EXPECT_DOUBLE_EQ(s->kurulum.besleyiciler[0].cap, onerilen.cap);
  EXPECT_DOUBLE_EQ(s->kurulum.besleyiciler[0].yukseklik, onerilen.boy);
  EXPECT_TRUE(s->katilasmaBayat);
  const VarlikId kabul = s->kurulum.besleyiciler[0].isaretVarlik;
  ASSERT_NE(sahne.dugum(kabul), nullptr);
  EXPECT_EQ(sahne.dugum(kabul)->ad.rfind("Besleyici 1 ⌀", 0), 0u);
  EXPECT_FALSE(sistem->besleyiciOnerisiniKabulEt(sim));  // nothing more to add
  EXPECT_EQ(s->kurulum.besleyiciler.size(), 1u);
  sistem->besleyiciOnerisiKur(sim);
  EXPECT_NE(s->besleyiciOneriDugumu, VARLIK_YOK);

  // Deleting the simulation removes its views, its hot-spot marker and its set-up's visuals.
  const VarlikId sicak = s->sicakNoktaDugumu, oneri2 = s->besleyiciOneriDugumu;
  sistem->isiHaritasiKur(sim);
  const VarlikId alan = s->alanDugumu;
  ASSERT_TRUE(sistem->simulasyonSil(sim));
  for (VarlikId d : {sicak, oneri2, alan, kabul}) EXPECT_EQ(sahne.dugum(d), nullptr);
}

// The hot-spot marker, the window's verdict and the porosity read one hot spot: a plate
// 200 × 100 × 8 with a feeder Ø40 × 60 on its top. The marker stands on the core cell that freezes
// last (the solver's last cell was a skin cell under the plate, with a Niyama value of 88 and no
// pores, while the verdict called it an unfed hot spot), an unfed one has the shrinkage pores
// the porosity counts there, and the feeders' pores, counted apart, stay with the run's results
// when the feeder is turned off after it, and go with the next run.
TEST_F(DokumSistemiTest, SicakNoktaIsaretiHukumVePorozite) {
  Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
  d->boyut[0] = 200.0f;
  d->boyut[1] = 100.0f;
  d->boyut[2] = 8.0f;
  sahne.geometriGuncelle(*d);
  const VarlikId sim = sistem->simulasyonOlustur(d->varlik);
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  s->cozunurluk = 24;
  dokum::DokumBesleyici b;
  b.konum = {-4.0f, -4.0f, 4.0f};
  s->kurulum.besleyiciler = {b};
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  bekle();
  ASSERT_TRUE(s->katilasma.gecerli);
  const dokum::SicakNokta* h = sistem->sicakNokta(sim);
  ASSERT_NE(h, nullptr);
  const Dugum* isaret = sahne.dugum(s->sicakNoktaDugumu);
  ASSERT_NE(isaret, nullptr);
  const Vec3<float> orta = (isaret->kutu.min + isaret->kutu.maks) * 0.5f;
  const VarlikId hucre = static_cast<VarlikId>(dokum::enYakinMetalHucre(s->kafes, {orta.x, orta.y, orta.z}));
  EXPECT_EQ(hucre, h->hucre) << "the marker stands on the hot spot";
  EXPECT_TRUE(s->kafes.iceriMi(h->hucre)) << "a core cell, not the mould's side of the skin";
  const PoroziteBolgeleri* pb = sistem->poroziteBolgeleri(sim, sistem->poroziteEsigi(sim));
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(h->cekme, pb->cekme[h->hucre]);
  if (h->beslenmiyor) {
    EXPECT_EQ(h->grup, 0);
    EXPECT_GT(pb->cekme[h->hucre], 0.0f);
    EXPECT_GT(pb->ortalamaYuzde, 0.0);
  }
  EXPECT_GT(pb->gatingHacmi, 0.0);
  // By hand: the part's and the feeder's cells make up the cavity's, and the feeder (Ø40 × 60 over
  // the part's top) holds π · 20² · 60 mm³ within the lattice's steps.
  uint32_t cekirdek = 0;
  for (uint32_t c = 0; c < s->kafes.hucreSayisi(); ++c) cekirdek += s->kafes.iceriMi(c);
  const double hucreHacmi = std::pow(s->kafes.hucreBoyu, 3.0);
  EXPECT_NEAR(pb->parcaHacmi + pb->gatingHacmi, cekirdek * hucreHacmi, 1e-6 * cekirdek * hucreHacmi);
  EXPECT_NEAR(pb->gatingHacmi, std::numbers::pi * 400.0 * 60.0, 0.15 * std::numbers::pi * 400.0 * 60.0);
  // The feeder turned off after the run: the results are stale and read as they were, the feeder
  // apart from the part (the part read the feeder's cells as its own: its pores and volume grew
  // past the part's); the next run has none.
  const double gating = pb->gatingHacmi, parca = pb->parcaHacmi, gozenek = pb->toplamHacim;
  const uint32_t esikAlti = pb->niyamaAltiHucre;
  s->kurulum.besleyiciler[0].aktif = 0;
  s->katilasmaBayat = true;
  pb = sistem->poroziteBolgeleri(sim, sistem->poroziteEsigi(sim));
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(pb->gatingHacmi, gating);
  EXPECT_EQ(pb->parcaHacmi, parca);
  EXPECT_EQ(pb->toplamHacim, gozenek);
  EXPECT_EQ(pb->niyamaAltiHucre, esikAlti);
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  bekle();
  pb = sistem->poroziteBolgeleri(sim, sistem->poroziteEsigi(sim));
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(pb->gatingHacmi, 0.0) << "the feeders' line goes with the feeder's run";
}

TEST_F(DokumSistemiTest, BesleyiciOnerisiDokumYonuneKarsiDurur) {
  const VarlikId sim = hazirSimulasyon();
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  bekle();
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  s->kurulum.yercekimiYonu = {1.0f, 0.0f, 0.0f};  // poured along +x: the feeder rises towards -x
  sistem->besleyiciOnerisiKur(sim);
  const Dugum* d = sahne.dugum(s->besleyiciOneriDugumu);
  ASSERT_NE(d, nullptr);
  // It stands on the cube's face against the pouring direction (x = -10, on a cell face within half
  // a cell of it) and rises from there.
  const Vec3<double>& taban = s->besleyiciOnerisi.konum;
  EXPECT_NEAR(taban.x, -10.0, 0.5 * s->kafes.hucreBoyu + 1e-9);
  const Vec3<double> p = sahne.dugum(s->hedefGovde)->donusum.noktaDonustur(Vec3<double>{taban.x, 0, 0});
  EXPECT_NEAR(d->kutu.min.x, p.x - s->besleyiciOnerisi.boy, 1e-3);
  EXPECT_NEAR(d->kutu.maks.x, p.x, 1e-3);
}

TEST_F(DokumSistemiTest, YollukGorunumleri) {
  const VarlikId sim = sistem->simulasyonOlustur(kup());
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  s->kurulum.girisler.resize(2);
  s->kurulum.girisler[1].cap = 30.0;
  s->kurulum.sogutucular.resize(1);
  s->kurulum.sogutucular[0].aktif = 0;
  s->kurulum.besleyiciler.resize(1);
  s->kurulum.yolluklar.resize(2);
  s->kurulum.yolluklar[0].noktalar = {{0, 0, 0}, {10, 0, 0}};
  sistem->yollukGorunumleriKur(sim);
  auto ad = [&](VarlikId d) { return sahne.dugum(d) ? sahne.dugum(d)->ad : std::string("<yok>"); };
  EXPECT_EQ(ad(s->kurulum.girisler[0].isaretVarlik), "Giriş 1 ⌀20");
  EXPECT_EQ(ad(s->kurulum.girisler[1].isaretVarlik), "Giriş 2 ⌀30");
  EXPECT_EQ(s->kurulum.sogutucular[0].isaretVarlik, VARLIK_YOK);
  EXPECT_EQ(ad(s->kurulum.besleyiciler[0].isaretVarlik), "Besleyici 1 ⌀40×60");
  EXPECT_EQ(ad(s->kurulum.yolluklar[0].isaretVarlik), "Yolluk 1");
  EXPECT_EQ(s->kurulum.yolluklar[1].isaretVarlik, VARLIK_YOK);  // no route
  EXPECT_EQ(sahne.dugum(s->kurulum.girisler[0].isaretVarlik)->saydamlik, 0.45f);
  // The inlet funnel is as wide as the inlet's diameter.
  const Dugum* huni = sahne.dugum(s->kurulum.girisler[0].isaretVarlik);
  EXPECT_NEAR(huni->kutu.maks.x - huni->kutu.min.x, 20.0f, 0.5f);
  // Rebuilding keeps every element; deactivating one removes only its node.
  const VarlikId eski = s->kurulum.girisler[0].isaretVarlik;
  s->kurulum.girisler[0].aktif = 0;
  sistem->yollukGorunumleriKur(sim);
  EXPECT_EQ(s->kurulum.girisler.size(), 2u);
  EXPECT_EQ(sahne.dugum(eski), nullptr);
  EXPECT_EQ(s->kurulum.girisler[0].isaretVarlik, VARLIK_YOK);
  sistem->yollukGorunumleriniKaldir(sim);
  EXPECT_EQ(s->kurulum.besleyiciler[0].isaretVarlik, VARLIK_YOK);
  EXPECT_EQ(s->kurulum.besleyiciler.size(), 1u);
}

TEST_F(DokumSistemiTest, DolumGoreviHavaVePorozite) {
  const VarlikId sim = hazirSimulasyon();
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  // Without a lattice of a solidification run a filling has nothing to fill.
  EXPECT_FALSE(s->dolumCalistir({}));
  ASSERT_TRUE(sistem->dolumBaslat(sim));
  EXPECT_TRUE(sistem->calisiyorMu(sim));
  EXPECT_FALSE(sistem->cozumBaslat(sim));
  bekle();
  ASSERT_TRUE(s->dolum.gecerli);
  EXPECT_FALSE(s->dolumBayat);
  EXPECT_FALSE(s->katilasmaBayat);  // the run solidified the lattice too
  EXPECT_TRUE(s->katilasma.gecerli);
  const std::string id = std::to_string(sim);
  EXPECT_EQ(olaylar, (std::vector<std::string>{"DolumBasladi:" + id, "DolumBitti:" + id}));
  // The liquid surface at the end of the filling over the see-through body.
  ASSERT_NE(sahne.dugum(s->dolumDugumu), nullptr);
  EXPECT_EQ(sahne.dugum(s->dolumDugumu)->ad, "Sıvı Yüzeyi");
  EXPECT_EQ(sistem->gorunumBayragi(sim), 1);
  EXPECT_EQ(sistem->pencereDurumu(sim).dolumOynatma.t, 1.0f);
  // Arrival-time cubes make the body opaque again and keep the node.
  const VarlikId dolumDugumu = s->dolumDugumu;
  sistem->dolumGorunumuKur(sim, -1.0, 0, 0);
  EXPECT_EQ(s->dolumDugumu, dolumDugumu);
  EXPECT_EQ(sahne.dugum(dolumDugumu)->ad, "Dolum Varış-Zamanı");
  EXPECT_EQ(sistem->gorunumBayragi(sim), 0);
  EXPECT_GE(sistem->sonucAlanlari(sim)->size(), 15u);

  // Air analysis and vents: the same vents when shown twice.
  ASSERT_NE(sistem->havaAnalizi(sim), nullptr);
  sistem->ventOnerisiKur(sim);
  const size_t ventler = sistem->ventDugumleri[sim].size();
  EXPECT_EQ(ventler, sistem->havaAnalizi(sim)->ventNoktalari.size());
  sistem->ventOnerisiKur(sim);
  EXPECT_EQ(sistem->ventDugumleri[sim].size(), ventler);

  // Porosity regions are reused for a threshold within 1e-6 and rebuilt beyond it.
  ASSERT_NE(sistem->poroziteBolgeleri(sim, 0.5f), nullptr);
  sistem->poroziteBolgeleri(sim, 0.5f + 1e-7f);
  EXPECT_EQ(sistem->poroziteAnalizleri[sim].esik, 0.5f);
  sistem->poroziteBolgeleri(sim, 0.501f);
  EXPECT_EQ(sistem->poroziteAnalizleri[sim].esik, 0.501f);
  // Bubbles above every cell's porosity: no node, the view bit as it was.
  sistem->poroziteBaloncuklariKur(sim, true, 1000.0f);
  EXPECT_FALSE(sistem->baloncukVarMi(sim));
  EXPECT_EQ(sistem->gorunumBayragi(sim), 0);
  int odaklama = 0;
  sistem->odakla = [&](Vec3<double>, double) { ++odaklama; };
  sistem->poroziteBolgesiGoster(sim, -1);
  EXPECT_EQ(odaklama, 0);
  sistem->poroziteEsigi(sim) = 0.0f;
  const PoroziteBolgeleri* hepsi = sistem->poroziteBolgeleri(sim, 0.0f);
  ASSERT_NE(hepsi, nullptr);
  ASSERT_FALSE(hepsi->bolgeler.empty());
  sistem->poroziteBolgesiGoster(sim, int(hepsi->bolgeler.size()));
  EXPECT_EQ(odaklama, 0);
  sistem->poroziteBolgesiGoster(sim, 0);
  EXPECT_EQ(odaklama, 1);
  EXPECT_TRUE(sistem->bolgeDugumleri.count(sim));
  sistem->poroziteKapat(sim);
  EXPECT_FALSE(sistem->bolgeDugumleri.count(sim));
  EXPECT_FALSE(sistem->poroziteAnalizleri.count(sim));
}

// A small particle filling of the 20 mm cube: 1 mm particles from an 8 mm inlet on its top
// face, a few hundred particles over a tenth of a second.
void sphAyarla(DokumSimulasyonu& s, const Dugum& govde) {
  s.sphDolum = true;
  s.sph.partikulYaricapi = 1.0;
  s.sph.kareSayisi = 8;
  s.sph.bitisZamani = 0.12;
  s.sph.viskozite = 0.00001;
  dokum::DokumGiris g;
  g.konum = {0.5f * (govde.kutu.min.x + govde.kutu.maks.x), 0.5f * (govde.kutu.min.y + govde.kutu.maks.y),
             govde.kutu.maks.z - 2.0f};
  g.kutle = 0.008;
  g.sure = 0.08;
  g.cap = 8.0;
  s.kurulum.girisler = {g};
}

TEST_F(DokumSistemiTest, SphDolumGoreviSonucuVeGorunumu) {
  const VarlikId sim = hazirSimulasyon(8);
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  sphAyarla(*s, *sahne.dugum(s->hedefGovde));
  s->fdm.dokumSicakligi = 720.0;
  ASSERT_TRUE(sistem->dolumBaslat(sim));
  const std::vector<GorevOzeti> gorevler = cekirdek.gorevHavuzu().gorevler();
  ASSERT_EQ(gorevler.size(), 1u);
  EXPECT_EQ(gorevler[0].ad, "Kalıp doldurma çözümü (SPH)");
  bekle();
  EXPECT_FALSE(sistem->mesgulMu());
  ASSERT_TRUE(s->dolum.gecerli);
  EXPECT_FALSE(s->dolumBayat);
  EXPECT_TRUE(s->katilasma.gecerli);
  // The metal arrives from the simulation's single pouring temperature.
  double enSicak = 0.0;
  for (double t : s->dolum.cepheSicakligi) enSicak = std::max(enSicak, t);
  EXPECT_GT(enSicak, 705.0);
  EXPECT_LE(enSicak, 720.0);
  // The filling part moved into `dolum`; the particle result keeps frames and counters.
  EXPECT_EQ(s->dolum.varisZamani.size(), s->kafes.hucreSayisi());
  EXPECT_GT(s->dolum.doluHucre, 0u);
  EXPECT_TRUE(s->sphSonuc.varisZamani.empty());
  EXPECT_TRUE(s->sphSonuc.sphSonucu);
  EXPECT_GT(s->sphSonuc.partikulSayisi, 0u);
  ASSERT_FALSE(s->sphSonuc.kareler.empty());
  EXPECT_EQ(s->sphSonuc.kareler.front().doluluk.size(), s->kafes.hucreSayisi());
  EXPECT_GT(s->ozellikler(cekirdek.dunya())[7].sayiAl(), 0.0);  // "SPH maks hız [m/s]"
  // The front reads no faster than the fastest particle, in the air analysis and in its field.
  ASSERT_NE(sistem->havaAnalizi(sim), nullptr);
  EXPECT_GT(sistem->havaAnalizi(sim)->azamiCepheHizi, 0.0);
  EXPECT_LE(sistem->havaAnalizi(sim)->azamiCepheHizi, s->sphSonuc.azamiHiz);
  ASSERT_NE(sistem->sonucAlanlari(sim), nullptr);
  float cephe = -1.0f;
  for (const dokum::SonucAlani& a : *sistem->sonucAlanlari(sim))
    if (a.ad == "Cephe Hızı") cephe = *std::max_element(a.degerler.begin(), a.degerler.end());
  EXPECT_GT(cephe, 0.0f);
  EXPECT_LE(cephe, s->sphSonuc.azamiHiz * (1.0 + 1e-6));
  // Poured and delivered mass side by side, and the delivery line that goes with them.
  EXPECT_GT(s->ozellikler(cekirdek.dunya())[8].sayiAl(), 0.0);
  EXPECT_LE(s->ozellikler(cekirdek.dunya())[9].sayiAl(), s->ozellikler(cekirdek.dunya())[8].sayiAl());
  EXPECT_EQ(s->ozellikler(cekirdek.dunya())[10].metinAl(), dokum::sphTeslimMetni(s->sphSonuc));
  EXPECT_FALSE(s->ozellikler(cekirdek.dunya())[10].metinAl().empty());
  const std::string id = std::to_string(sim);
  EXPECT_EQ(olaylar, (std::vector<std::string>{"DolumBasladi:" + id, "DolumBitti:" + id}));
  // The liquid surface of the last stored frame over the see-through body.
  ASSERT_NE(sahne.dugum(s->dolumDugumu), nullptr);
  EXPECT_EQ(sahne.dugum(s->dolumDugumu)->ad, "Sıvı Yüzeyi");
  EXPECT_EQ(sistem->gorunumBayragi(sim), 1);

  // Back to the arrival-time front: the particle result is emptied.
  s->sphDolum = false;
  ASSERT_TRUE(sistem->dolumBaslat(sim));
  bekle();
  EXPECT_TRUE(s->dolum.gecerli);
  EXPECT_FALSE(s->sphSonuc.sphSonucu);
  EXPECT_TRUE(s->sphSonuc.kareler.empty());
}

TEST_F(DokumSistemiTest, SphDolumIptalVeGirissizHata) {
  struct Durum {
    const char* ad;
    bool iptal;
  } durumlar[] = {{"iptal", true}, {"aktif giris yok", false}};
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    olaylar.clear();
    const VarlikId sim = hazirSimulasyon(8);
    DokumSimulasyonu* s = sistem->simulasyon(sim);
    sphAyarla(*s, *sahne.dugum(s->hedefGovde));
    if (d.iptal)
      s->sph.bitisZamani = 30.0;  // long enough to be cancelled on its way
    else
      s->kurulum.girisler[0].aktif = 0;
    ASSERT_TRUE(sistem->dolumBaslat(sim));
    if (d.iptal) {
      // Cancelled once the particles run.
      for (int i = 0; i < 2000 && cekirdek.gorevHavuzu().gorevler()[0].ilerleme <= 0.0f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      cekirdek.gorevHavuzu().iptalEt(sistem->gorevKimligi);
    }
    bekle();
    EXPECT_FALSE(sistem->mesgulMu());
    EXPECT_FALSE(s->dolum.gecerli);
    EXPECT_TRUE(s->dolumBayat);
    EXPECT_EQ(olaylar.size(), 2u);
  }
}

TEST_F(DokumSistemiTest, BirlesikCalismaDolumSicakliklarindanKatilasir) {
  // A fast-cooling front: the metal arrives well below the pouring temperature, so starting
  // from the arrival temperatures solidifies sooner than starting from the pour.
  double sure[2] = {0.0, 0.0};
  for (int kullan = 0; kullan < 2; ++kullan) {
    const VarlikId sim = hazirSimulasyon(12);
    DokumSimulasyonu* s = sistem->simulasyon(sim);
    s->hizliDolum.cepheSogumasi = 4000.0;
    s->dolumSicakliginiKullan = kullan == 1;
    int gecis = 0;
    double onceki = 2.0;
    const bool tamam =
        s->dolumKatilasmaCalistir(*sahne.dugum(s->hedefGovde)->govde, [&](double k, const char*) {
          if (k < onceki) ++gecis;
          onceki = k;
          return true;
        });
    ASSERT_TRUE(tamam);
    EXPECT_TRUE(s->dolum.gecerli);
    EXPECT_TRUE(s->katilasma.gecerli);
    EXPECT_FALSE(s->katilasmaBayat);
    EXPECT_FALSE(s->dolumBayat);
    EXPECT_EQ(gecis, 2);  // the progress runs once for the filling and once for the solidification
    sure[kullan] = s->katilasma.toplamSure;
  }
  EXPECT_LT(sure[1], sure[0]);

  // A lattice that cannot be laid out stops the run before the filling.
  const VarlikId sim = hazirSimulasyon(100000);
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  EXPECT_FALSE(s->dolumKatilasmaCalistir(*sahne.dugum(s->hedefGovde)->govde, {}));
  EXPECT_FALSE(s->dolum.gecerli);
  EXPECT_TRUE(s->dolumBayat);
  EXPECT_TRUE(s->katilasmaBayat);
}

TEST_F(DokumSistemiTest, ElleGirisHucresi) {
  const VarlikId sim = hazirSimulasyon(8);
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  ASSERT_TRUE(s->katilasmaCalistir(*sahne.dugum(s->hedefGovde)->govde, {}));
  const uint32_t n = s->kafes.hucreSayisi();
  const uint32_t ust = s->kafes.enUstMetalHucre({0, 0, -1});
  uint32_t alt = 0;
  while (!s->kafes.metalMi(alt)) ++alt;  // the lowest metal cell
  const struct {
    int32_t giris;
    uint32_t kaynak;
  } durumlar[] = {{-1, ust}, {int32_t(n), ust}, {-7, ust}, {int32_t(alt), alt}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.giris);
    s->girisHucresi = d.giris;
    ASSERT_TRUE(s->dolumCalistir({}));
    EXPECT_EQ(s->dolum.varisZamani[d.kaynak], 0.0);
  }
  // An active inlet wins over the manual cell, however far outside the part it stands.
  dokum::DokumGiris g;
  g.konum = {1000.0f, 1000.0f, 1000.0f};
  s->kurulum.girisler = {g};
  ASSERT_TRUE(s->dolumCalistir({}));
  EXPECT_NE(s->dolum.varisZamani[alt], 0.0);
}

TEST_F(DokumSistemiTest, SonuclariTemizle) {
  const VarlikId sim = hazirSimulasyon();
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  s->kurulum.girisler.resize(1);
  ASSERT_TRUE(sistem->dolumBaslat(sim));
  EXPECT_FALSE(sistem->sonuclariTemizle(sim));  // its task runs
  EXPECT_FALSE(sistem->sonuclariTemizle(9999));
  bekle();
  ASSERT_TRUE(s->dolum.gecerli);
  sistem->ventOnerisiKur(sim);
  sistem->poroziteBaloncuklariKur(sim, true, 0.0f);
  sistem->sicakNoktaGoster(sim);
  sistem->sonucAlaniGoster(sim, "Sıcaklık (Son)", -0.5f);
  sistem->yollukGorunumleriKur(sim);
  const VarlikId govde = s->hedefGovde;
  ASSERT_LT(sahne.dugum(govde)->saydamlik, 1.0f);
  // The heat map took the filling surface's place (they lie on the same surface).
  EXPECT_EQ(s->dolumDugumu, VARLIK_YOK);
  const std::vector<VarlikId> sonucDugumleri = {s->alanDugumu, s->sicakNoktaDugumu,
                                                sistem->baloncukDugumleri[sim]};
  for (VarlikId d : sonucDugumleri) ASSERT_NE(sahne.dugum(d), nullptr);
  const VarlikId giris = s->kurulum.girisler[0].isaretVarlik;
  ASSERT_NE(sahne.dugum(giris), nullptr);

  EXPECT_TRUE(sistem->sonuclariTemizle(sim));
  for (VarlikId d : sonucDugumleri) EXPECT_EQ(sahne.dugum(d), nullptr);
  EXPECT_EQ(sahne.dugum(govde)->saydamlik, 1.0f);
  EXPECT_EQ(sistem->gorunumBayragi(sim), 0);
  EXPECT_FALSE(sistem->ventlerGorunurMu(sim));
  EXPECT_FALSE(sistem->baloncukVarMi(sim));
  for (size_t n : {sistem->varisAlanlari.count(sim), sistem->havaAnalizleri.count(sim),
                   sistem->poroziteAnalizleri.count(sim), sistem->sonucAlanlariOnbellegi.count(sim)})
    EXPECT_EQ(n, 0u);
  // The set-up and the results stay: the gating visual, the inlet, the fields can be rebuilt.
  EXPECT_NE(sahne.dugum(giris), nullptr);
  EXPECT_EQ(s->kurulum.girisler.size(), 1u);
  EXPECT_TRUE(s->dolum.gecerli);
  EXPECT_NE(sistem->sonucAlanlari(sim), nullptr);
  sistem->dolumGorunumuKur(sim, -1.0, 1, 0);
  const VarlikId dolum = s->dolumDugumu;
  ASSERT_NE(sahne.dugum(dolum), nullptr);
  EXPECT_TRUE(sistem->sonuclariTemizle(sim));
  EXPECT_EQ(sahne.dugum(dolum), nullptr);
}

TEST_F(DokumSistemiTest, PencereDurumuVarsayilanlariVeSilinince) {
  const VarlikId sim = sistem->simulasyonOlustur(VARLIK_YOK);
  const DokumPencereDurumu& d = sistem->pencereDurumu(sim);
  EXPECT_EQ(d.poroziteEsigi, 0.5f);
  EXPECT_EQ(d.dolumGorunumKipi, 1);
  EXPECT_EQ(d.dolumRenkKaynagi, 0);
  EXPECT_TRUE(d.seciliAlanAdi.empty());
  for (const ui::OynatmaDurumu* o : {&d.dolumOynatma, &d.esikOynatma, &d.kesitOynatma, &d.cepheOynatma}) {
    EXPECT_EQ(o->t, 0.0f);
    EXPECT_FALSE(o->oynuyor);
    EXPECT_EQ(o->hiz, 2);  // 1×
    EXPECT_EQ(o->dongu, 0);
  }
  EXPECT_FALSE(d.cepheGosterilir || d.esikTaramasi || d.poroziteIsiHaritasi || d.baloncukYuzeyiEtkin);
  EXPECT_EQ(d.cepheKipi, 0);
  EXPECT_FALSE(sistem->pencereBayraklari(sim).acik);
  // Deleting the simulation drops its display state; the window flags stay for the window.
  sistem->poroziteEsigi(sim) = 2.0f;
  sistem->pencereBayraklari(sim) = {true, true};
  ASSERT_TRUE(sistem->simulasyonSil(sim));
  EXPECT_FALSE(sistem->pencereDurumlari.count(sim));
  EXPECT_TRUE(sistem->pencereBayraklari(sim).ustteTut);
}

// The heat map, the filling surface and the solidification front all lie on the part's surface:
// shown together they fight for its pixels. Each one shown takes the other two away, with the
// window's choices that asked for them.
TEST_F(DokumSistemiTest, OrtusenGorunumlerTekTek) {
  const VarlikId sim = hazirSimulasyon();
  ASSERT_TRUE(sistem->dolumBaslat(sim));
  bekle();
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  ASSERT_TRUE(s.dolum.gecerli && s.katilasma.gecerli);
  DokumPencereDurumu& p = sistem->pencereDurumu(sim);
  auto gorunenler = [&] {
    return std::string(s.dolumDugumu != VARLIK_YOK && sahne.dugum(s.dolumDugumu) ? "dolum " : "") +
           (s.katilasmaDugumu != VARLIK_YOK && sahne.dugum(s.katilasmaDugumu) ? "cephe " : "") +
           (s.alanDugumu != VARLIK_YOK && sahne.dugum(s.alanDugumu) ? "isi" : "");
  };
  EXPECT_EQ(gorunenler(), "dolum ");
  p.seciliAlanAdi = "Niyama";
  sistem->sonucAlaniGoster(sim, "Niyama", -0.5f);
  EXPECT_EQ(gorunenler(), "isi");
  p.cepheGosterilir = true;
  sistem->katilasmaGorunumuKur(sim, 0.0, true);  // every cell still liquid at the start
  EXPECT_EQ(gorunenler(), "cephe ");
  EXPECT_TRUE(p.seciliAlanAdi.empty());
  s.gorunum.tur = 1;
  sistem->isiHaritasiKur(sim);
  EXPECT_EQ(gorunenler(), "isi");
  EXPECT_FALSE(p.cepheGosterilir);
  sistem->dolumGorunumuKur(sim, -1.0, 0, 0);
  EXPECT_EQ(gorunenler(), "dolum ");
  EXPECT_EQ(s.gorunum.tur, 0);
}

// A run that ends without a result says why: the text stays with the simulation for its window
// and goes to the shell's notifier; a later good run clears it.
TEST_F(DokumSistemiTest, SonucsuzBitenCalismaNedeniniSoyler) {
  std::vector<std::string> bildirimler;
  sistem->bildir = [&](const std::string& m) { bildirimler.push_back(m); };
  struct Durum {
    const char* ad;
    bool iptal;
    const char* beklenen;
  } durumlar[] = {
      {"iptal", true, "Katılaşma çözümü iptal edildi"},
      {"gecersiz sonuc", false, "Katılaşma çözümü başarısız — Çözüm başarısız (geçersiz mesh/kafes)"}};
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    bildirimler.clear();
    const VarlikId sim = hazirSimulasyon(d.iptal ? 40 : 100000);
    ASSERT_TRUE(sistem->cozumBaslat(sim));
    if (d.iptal) cekirdek.gorevHavuzu().iptalEt(sistem->gorevKimligi);
    bekle();
    ASSERT_EQ(bildirimler.size(), 1u);
    EXPECT_EQ(bildirimler[0], sistem->simulasyon(sim)->ad() + ": " + d.beklenen);
    EXPECT_EQ(sistem->sonHata(sim), bildirimler[0]);
    sistem->simulasyon(sim)->cozunurluk = 10;
    ASSERT_TRUE(sistem->cozumBaslat(sim));
    bekle();
    EXPECT_TRUE(sistem->sonHata(sim).empty());
    EXPECT_EQ(bildirimler.size(), 1u);
  }
}

// The task of a simulation is its own, whatever else the pool runs first.
TEST_F(DokumSistemiTest, SimulasyonunGoreviKendiGorevi) {
  std::atomic<bool> birak{false};
  const uint64_t baska =
      cekirdek.gorevHavuzu().gonder("CAM yolu",
                                    [&](GorevBaglam&) {
                                      while (!birak)
                                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                    },
                                    {});
  const VarlikId sim = hazirSimulasyon(10);
  EXPECT_EQ(sistem->simulasyonGorevi(sim), 0u);
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  EXPECT_EQ(cekirdek.gorevHavuzu().gorevler().front().id, baska);
  EXPECT_EQ(sistem->simulasyonGorevi(sim), sistem->gorevKimligi);
  EXPECT_NE(sistem->simulasyonGorevi(sim), baska);
  birak = true;
  bekle();
  EXPECT_EQ(sistem->simulasyonGorevi(sim), 0u);
}

// Removing the filling surface, also when the surface at t = 0 is empty, gives the body its
// opacity back.
TEST_F(DokumSistemiTest, BosDolumYuzeyiGovdeyiSaydamBirakmaz) {
  const VarlikId sim = hazirSimulasyon();
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  ASSERT_TRUE(sistem->dolumBaslat(sim));
  bekle();
  ASSERT_TRUE(s->dolum.gecerli);
  ASSERT_NE(s->dolumDugumu, VARLIK_YOK);
  const Dugum* govde = DokumSistemi::dokumGovdesi(sahne, s->hedefGovde);
  EXPECT_LT(govde->saydamlik, 1.0f);
  sistem->dolumGorunumuKur(sim, 0.0, 1, 0);
  EXPECT_EQ(s->dolumDugumu, VARLIK_YOK);
  EXPECT_EQ(sistem->gorunumBayragi(sim), 0);
  EXPECT_EQ(govde->saydamlik, 1.0f);
}

// Milestones follow every new result, also one with the same total time as the last.
TEST_F(DokumSistemiTest, ZamanCizelgesiHerSonuctaYenilenir) {
  const VarlikId sim = hazirSimulasyon();
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  // Four cells filled in order 2, 0, 3, 1.
  s.dolum.gecerli = true;
  s.dolum.dolumSuresi = 4.0;
  s.dolum.varisZamani = {1.0, 4.0, 0.5, 2.0};
  s.dolum.dolumSirasi = {2, 0, 3, 1};
  s.katilasma.gecerli = true;
  s.katilasma.toplamSure = 10.0;
  s.katilasma.katilasmaZamani = {-1.0, 8.0, 2.0, 0.0, 6.0, 4.0};
  DokumZamanCizelgesi& z = sistem->zamanCizelgesi(s);
  // Order entries 1, 2, 3 and 3.
  EXPECT_EQ(std::vector<double>(z.dolumAnlari, z.dolumAnlari + 4), (std::vector<double>{1.0, 2.0, 4.0, 4.0}));
  EXPECT_EQ(z.siraliKatilasma, (std::vector<double>{2.0, 4.0, 6.0, 8.0}));
  EXPECT_EQ(z.katilasmaBaslangici, 2.0);
  EXPECT_EQ(std::vector<double>(z.katilasmaAnlari, z.katilasmaAnlari + 4),
            (std::vector<double>{4.0, 6.0, 8.0, 8.0}));

  // A new solidification result with the same total time.
  s.katilasma.katilasmaZamani = {3.0, 3.0, 3.0, 3.0};
  sistem->katilasmaNesilleri[sim] += 1;
  sistem->zamanCizelgesi(s);
  EXPECT_EQ(z.katilasmaBaslangici, 3.0);
  EXPECT_EQ(z.siraliKatilasma.size(), 4u);
  // Cells all at time 0 or below: no milestone.
  s.katilasma.katilasmaZamani = {0.0, -1.0};
  sistem->katilasmaNesilleri[sim] += 1;
  sistem->zamanCizelgesi(s);
  EXPECT_EQ(z.katilasmaBaslangici, -1.0);
  EXPECT_EQ(z.katilasmaAnlari[3], -1.0);
  EXPECT_TRUE(z.siraliKatilasma.empty());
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

namespace zerka {
namespace {

// Inputs that cannot give a casting start no run: the reason is kept for the window, told to the
// person and the run is not begun (no start event); a pour just above the liquidus runs.
TEST_F(DokumSistemiTest, OlanaksizGirdiCalismaBaslatmaz) {
  std::vector<std::string> bildirimler;
  sistem->bildir = [&](const std::string& m) { bildirimler.push_back(m); };
  const struct Durum {
    const char* ad;
    void (*ayarla)(DokumSimulasyonu&);
    const char* neden;  // empty: the run starts
  } durumlar[] = {
      {"likidüs altı", [](DokumSimulasyonu& s) { s.fdm.dokumSicakligi = 500.0; },
       "Döküm sıcaklığı (500 °C) alaşımın likidüsünün (615 °C) üstünde olmalı"},
      {"likidüste", [](DokumSimulasyonu& s) { s.fdm.dokumSicakligi = 615.0; },
       "Döküm sıcaklığı (615 °C) alaşımın likidüsünün (615 °C) üstünde olmalı"},
      {"likidüs üstü", [](DokumSimulasyonu& s) { s.fdm.dokumSicakligi = 616.0; }, ""},
      {"ters aralık", [](DokumSimulasyonu& s) { s.alasim.solidus = 700.0; },
       "Alaşımın solidüsü (700 °C) likidüsünün (615 °C) üstünde"},
      {"kütlesiz alaşım", [](DokumSimulasyonu& s) { s.alasim.yogunluk = 0.0; },
       "Alaşımın yoğunluğu, özgül ısısı ve iletkenliği pozitif olmalı"},
      {"iletkensiz kalıp", [](DokumSimulasyonu& s) { s.kalip.iletkenlik = -1.0; },
       "Kalıbın yoğunluğu, özgül ısısı ve iletkenliği pozitif olmalı"},
      {"sıcak kalıp", [](DokumSimulasyonu& s) { s.kalip.baslangicSicakligi = 560.0; },
       "Kalıp sıcaklığı (560 °C) alaşımın solidüsünün (555 °C) altında olmalı"},
      {"sıfır Niyama eşiği",
       [](DokumSimulasyonu& s) {
         s.niyamaEsigi = 0.0;
         s.niyamaEsigiOto = false;
       },
       "Niyama eşiği pozitif olmalı"},
      // A document can hold one: the run said "geçersiz mesh/kafes" of it.
      {"sıfır döküm süresi",
       [](DokumSimulasyonu& s) {
         s.kurulum.girisler.resize(2);
         s.kurulum.girisler[1].sure = 0.0;
       },
       "Giriş 2 döküm süresi (0.0 s) pozitif olmalı"},
      {"kapalı girişin sıfır süresi",
       [](DokumSimulasyonu& s) {
         s.kurulum.girisler.resize(1);
         s.kurulum.girisler[0].sure = 0.0;
         s.kurulum.girisler[0].aktif = 0;
       },
       ""},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    for (bool dolum : {false, true}) {
      bildirimler.clear();
      olaylar.clear();
      const VarlikId sim = hazirSimulasyon();
      DokumSimulasyonu* s = sistem->simulasyon(sim);
      d.ayarla(*s);
      const bool basladi = dolum ? sistem->dolumBaslat(sim) : sistem->cozumBaslat(sim);
      if (*d.neden == '\0') {
        EXPECT_TRUE(basladi);
        bekle();
        EXPECT_TRUE(s->katilasma.gecerli);
        EXPECT_TRUE(sistem->sonHata(sim).empty());
        continue;
      }
      EXPECT_FALSE(basladi);
      EXPECT_FALSE(sistem->mesgulMu());
      EXPECT_TRUE(olaylar.empty());
      const std::string beklenen =
          s->ad() + (dolum ? ": Kalıp doldurma" : ": Katılaşma çözümü") + " başlatılamadı — " + d.neden;
      EXPECT_EQ(sistem->sonHata(sim), beklenen);
      ASSERT_EQ(bildirimler.size(), 1u);
      EXPECT_EQ(bildirimler[0], beklenen);
      // Called directly, the runs refuse the same inputs instead of "succeeding" on them.
      EXPECT_FALSE(s->katilasmaCalistir(*sahne.dugum(s->hedefGovde)->govde, {}));
      EXPECT_FALSE(s->katilasma.gecerli);
      // Set right again, the inputs no longer carry the refusal, with or without a run.
      const DokumSimulasyonu varsayilan(VARLIK_YOK);
      s->alasim = varsayilan.alasim;
      s->kalip = varsayilan.kalip;
      s->fdm = varsayilan.fdm;
      s->niyamaEsigi = varsayilan.niyamaEsigi;
      s->kurulum = varsayilan.kurulum;
      EXPECT_TRUE(sistem->sonHata(sim).empty());
    }
  }
  EXPECT_EQ(dokum::dokumSicakligiHatasi(dokum::alasimAlSi7Mg(), 615.5), "");
}

// A resolution dragged past the cap is capped and logged once, not on every frame of the drag.
TEST_F(DokumSistemiTest, CozunurlukSiniriBirKezGunluklenir) {
  const VarlikId sim = sistem->simulasyonOlustur(VARLIK_YOK);
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  testing::internal::CaptureStdout();
  for (double v : {900.0, 1200.0, 1300.0, 1400.0, 1500.0, 1600.0}) dokum::cozunurlukAyarla(*s, v);
  std::string cikti = testing::internal::GetCapturedStdout();
  EXPECT_EQ(s->cozunurluk, dokum::AZAMI_COZUNURLUK);
  size_t n = 0;
  for (size_t p = cikti.find("sınırlandı"); p != std::string::npos; p = cikti.find("sınırlandı", p + 1)) ++n;
  EXPECT_EQ(n, 1u) << cikti;
  // Through the property row too; a value below the cap logs nothing.
  testing::internal::CaptureStdout();
  std::vector<Ozellik> satirlar = s->ozellikler(cekirdek.dunya());
  satirlar[1].sayiAyarla(50);
  satirlar[1].sayiAyarla(2000);
  satirlar[1].sayiAyarla(2001);
  cikti = testing::internal::GetCapturedStdout();
  EXPECT_EQ(s->cozunurluk, dokum::AZAMI_COZUNURLUK);
  n = 0;
  for (size_t p = cikti.find("sınırlandı"); p != std::string::npos; p = cikti.find("sınırlandı", p + 1)) ++n;
  EXPECT_EQ(n, 1u) << cikti;
}

// The casting system shows the first field of a name, as the window's lookup finds it.
TEST_F(DokumSistemiTest, AyniAdliAlanlardanIlkiGosterilir) {
  const VarlikId sim = hazirSimulasyon();
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  bekle();
  ASSERT_NE(sistem->sonucAlanlari(sim), nullptr);
  std::vector<dokum::SonucAlani>& alanlar = sistem->sonucAlanlariOnbellegi[sim].alanlar;
  const dokum::SonucAlani* ilk = dokum::sonucAlaniBul(alanlar, "Niyama");
  ASSERT_NE(ilk, nullptr);
  const float ilkMaks = ilk->aralikMaks;
  sistem->sonucAlaniGoster(sim, "Niyama", -0.5f);
  const DokumSimulasyonu* s = sistem->simulasyon(sim);
  const float gosterilenMin = s->alanAralikMin, gosterilenMaks = s->alanAralikMaks;
  dokum::SonucAlani ikinci = *ilk;
  ikinci.aralikMin = ilkMaks + 10.0f;
  ikinci.aralikMaks = ilkMaks + 20.0f;
  alanlar.push_back(ikinci);
  EXPECT_EQ(dokum::sonucAlaniBul(alanlar, "Niyama"), &alanlar[size_t(ilk - alanlar.data())]);
  sistem->sonucAlaniGoster(sim, "Niyama", -0.5f);
  EXPECT_EQ(s->alanAralikMin, gosterilenMin);
  EXPECT_EQ(s->alanAralikMaks, gosterilenMaks);
}

// The moduli follow the set-up and the lattice: a feeder added after a solve and solved again
// shows apart, and the part's figure loses the face the feeder covers (a 20 mm cube, a feeder
// Ø10 × 15 on its top: 8000 / (2400 − 78.5) = 3.446 mm; the feeder 1178 mm³ over 471 + 78.5).
TEST_F(DokumSistemiTest, ModullerKurulumVeKafesDegisinceYenilenir) {
  const VarlikId sim = hazirSimulasyon(20);
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  bekle();
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  ASSERT_TRUE(s->katilasma.gecerli);
  sistem->modulleriGuncelle(sim);
  ASSERT_TRUE(s->modul.gecerli);
  EXPECT_NEAR(s->modul.modul, 20.0 / 6.0, 1e-3);
  EXPECT_NEAR(s->dokumHacmi, 8000.0, 1.0);
  EXPECT_FALSE(s->besleyiciModulu.gecerli);

  dokum::DokumBesleyici b;
  b.konum = dokum::ustYuzeyNoktasi(s->kafes, s->kurulum.yercekimiYonu);
  b.cap = 10.0;
  b.yukseklik = 15.0;
  s->kurulum.besleyiciler = {b};
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  bekle();
  sistem->modulleriGuncelle(sim);
  const double taban = 3.14159265358979 * 25.0;
  ASSERT_TRUE(s->modul.gecerli);
  EXPECT_NEAR(s->modul.alan, 2400.0 - taban, 1.0);
  EXPECT_NEAR(s->modul.modul, 8000.0 / (2400.0 - taban), 2e-3);
  ASSERT_TRUE(s->besleyiciModulu.gecerli);
  // The base stands within the lattice's half cell of the top face: the feeder's metal above it.
  const double h = std::fabs(b.konum.z - 10.0);
  EXPECT_LE(h, 0.5 * s->kafes.hucreBoyu + 1e-6);
  EXPECT_NEAR(s->besleyiciModulu.hacim, taban * 15.0, taban * (h + 0.01));
  ASSERT_EQ(s->besleyiciKesitleri.size(), 1u);
  EXPECT_TRUE(s->besleyiciKesitleri[0].gecerli);
  // The feeder switched off: the part's figure is the cube's again, with no feeder row.
  s->kurulum.besleyiciler[0].aktif = 0;
  sistem->modulleriGuncelle(sim);
  EXPECT_NEAR(s->modul.modul, 20.0 / 6.0, 1e-3);
  EXPECT_FALSE(s->besleyiciModulu.gecerli);
}

// An inlet or feeder that does not touch the casting stops the run with the reason, in the status
// bar and the window; set right, the refusal goes.
TEST_F(DokumSistemiTest, DokumeDegmeyenBesleyiciVeGirisCalismaBaslatmaz) {
  std::vector<std::string> bildirimler;
  sistem->bildir = [&](const std::string& m) { bildirimler.push_back(m); };
  const VarlikId sim = hazirSimulasyon(10);
  DokumSimulasyonu* s = sistem->simulasyon(sim);
  dokum::DokumBesleyici b;
  b.konum = {40.0f, 0.0f, 0.0f};  // 20 mm beside the cube's side, in the air
  b.cap = 10.0;
  b.yukseklik = 10.0;
  s->kurulum.besleyiciler = {b};
  for (bool dolum : {false, true}) {
    bildirimler.clear();
    EXPECT_FALSE(dolum ? sistem->dolumBaslat(sim) : sistem->cozumBaslat(sim));
    EXPECT_FALSE(sistem->mesgulMu());
    const std::string beklenen = fmt::format(
        "Döküm Sim 1: {} başlatılamadı — Besleyici 1 döküme değmiyor: tabanı dökümden 25.0 mm uzakta — "
        "parçanın yüzeyine koyun",
        dolum ? "Kalıp doldurma" : "Katılaşma çözümü");
    EXPECT_EQ(sistem->sonHata(sim), beklenen);
    ASSERT_EQ(bildirimler.size(), 1u);
    EXPECT_EQ(bildirimler[0], beklenen);
  }
  // On the top face it touches; an inlet on another body then stops the run.
  s->kurulum.besleyiciler[0].konum = {0.0f, 0.0f, 10.0f};
  EXPECT_TRUE(sistem->sonHata(sim).empty());
  dokum::DokumGiris g;
  g.konum = {0.0f, 0.0f, 60.0f};  // 40 mm over the feeder's top
  s->kurulum.girisler = {g};
  EXPECT_FALSE(sistem->dolumBaslat(sim));
  EXPECT_NE(sistem->sonHata(sim).find("Giriş 1 döküme değmiyor: dökümden 40.0 mm uzakta"), std::string::npos)
      << sistem->sonHata(sim);
  // On the feeder's top it touches the casting: the run starts.
  s->kurulum.girisler[0].konum = {0.0f, 0.0f, 20.0f};
  EXPECT_TRUE(sistem->dolumBaslat(sim));
  bekle();
  EXPECT_TRUE(sistem->sonHata(sim).empty());
}

}  // namespace
}  // namespace zerka
