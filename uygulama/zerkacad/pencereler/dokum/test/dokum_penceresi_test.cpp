#include "zerka/pencereler/dokum/dokum_penceresi.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <thread>

#include "cizilen_yazi.h"
#include "kafes_fikstur.h"
#include "oge_arama.h"
#include "ui_fikstur.h"
#include "zerka/belge/dugum.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/donusum.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/dolum_ozeti.h"
#include "zerka/dokum/hava_porozite.h"
#include "zerka/dokum/kafes_kur.h"
#include "zerka/dokum/katilasma.h"
#include "zerka/dokum/kesin_moduller.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/yolluk_tasarimi.h"
#include "zerka/geometri/islemler.h"
#include "zerka/pencereler/dokum/dokum_kurulum_bolumu.h"
#include "zerka/pencereler/dokum/dokum_oynatma.h"

namespace zerka {
namespace {

using dokum::DokumSimulasyonu;

TEST(DokumPenceresiTablolari, YerlesikGorunumlerVeRampalar) {
  struct Satir {
    uint8_t tur;
    const char* etiket;
    const char* birim;
    bool dolum;
  } satirlar[] = {{0, "Kapalı", "", false},
                  {5, "Son Hava", "", true},
                  {6, "Kabarcık Riski", "", true},
                  {7, "Porozite %", "%", false},
                  {3, "?", "", false}};
  for (const Satir& s : satirlar) {
    EXPECT_STREQ(gorunumEtiketi(s.tur), s.etiket);
    EXPECT_STREQ(gorunumBirimi(s.tur), s.birim);
    EXPECT_EQ(dolumGerektirir(s.tur), s.dolum);
  }
  // Named after what is drawn: every value but 0 and 2 draws Turbo.
  EXPECT_STREQ(rampaAdi(0), "Jet");
  EXPECT_STREQ(rampaAdi(1), "Turbo");
  EXPECT_STREQ(rampaAdi(2), "İnferno");
  EXPECT_STREQ(rampaAdi(3), "Turbo");
  EXPECT_STREQ(rampaAdi(255), "Turbo");
}

// Every verdict line under a filling agrees with its own figures and says what they count.
TEST(DokumPenceresiTablolari, DolumSatirlariKendiSayilariyla) {
  // A bar of four cells, the last one never reached.
  DokumSimulasyonu s(1);
  s.kafes = dokum::test::kafesYap(
      4, 1, 1, 2.0, [](int, int, int) { return true; }, false);
  dokum::DolumSonuc& d = s.dolum;
  d.varisZamani = {0.0, 0.1, 0.2, -1.0};
  d.gecerli = true;
  dokum::dolumOzetle(s.kafes, {0, 0, -1}, d);
  dokum::HavaAnalizi h;
  h.gecerli = true;
  h.hapsolanCep = 37;
  h.riskliHucre = 0;
  h.azamiCepheHizi = 0.02;
  auto metinler = [&](const dokum::HavaAnalizi* hava) {
    std::vector<std::string> m;
    for (const DolumSatiri& satir : dolumSatirlari(s, hava)) m.push_back(satir.metin);
    return m;
  };
  // Closed pockets with no cell flagged below a filled one: still an air-trap risk, never "✓ ... yok".
  EXPECT_EQ(metinler(&h), (std::vector<std::string>{
                              "⚠ Eksik dolum (misrun): 1 hücreye metal ulaşmadı",
                              "✓ Soğuk-birleşme riski yok",
                              "⚠ Hava kapanı riski: 0 hücre (havası yukarı kaçamıyor), 37 kapalı cep",
                              "✓ Kabarcık riski yok",
                              "Azami cephe hızı (varış zamanlarından): 0.02 m/s",
                          }));
  // A filling that left a cell unreached gives no fill time; one that filled does.
  EXPECT_FALSE(dolumTamamlandi(d));
  EXPECT_EQ(dolumSuresiMetni(d), "— kalıp dolmadı (son varış 0.2000 s)");
  d.varisZamani[3] = 0.3;
  dokum::dolumOzetle(s.kafes, {0, 0, -1}, d);
  EXPECT_TRUE(dolumTamamlandi(d));
  EXPECT_EQ(dolumSuresiMetni(d), "0.3000 s");
  // A particle filling with every cell wet is full by its mass balance alone: one that stood
  // blocked with the metal short of what the cavity holds has no fill time (it said one, with
  // "Doluluk %100").
  dokum::SphDolumSonuc& r = s.sphSonuc;
  r.sphSonucu = true;
  r.bitis = dokum::SPH_BITIS_TIKANDI;
  r.kaviteMetali = 0.2;
  r.kaviteAlir = 0.3;
  EXPECT_FALSE(dolumTamamlandi(s));
  EXPECT_EQ(dolumSuresiMetni(s), "— kalıp dolmadı (son varış 0.3000 s)");
  r.bitis = dokum::SPH_BITIS_DOLDU;
  r.kaviteMetali = 0.29;
  EXPECT_TRUE(dolumTamamlandi(s));
  EXPECT_EQ(dolumSuresiMetni(s), "0.3000 s");
  r = dokum::SphDolumSonuc{};
  h.hapsolanCep = 0;
  h.riskliHucre = 48;
  h.azamiCepheHizi = 1.2;
  EXPECT_EQ(metinler(&h), (std::vector<std::string>{
                              "✓ Soğuk-birleşme riski yok",
                              "✓ Hava kapanı riski yok",
                              "⚠ Kabarcık riski: 48 hücre (risk 0.5'in üstünde)",
                              "Azami cephe hızı (varış zamanlarından): 1.20 m/s",
                              "⚠ Campbell kritik hız aşımı (eşik 0.5 m/s) — hava/oksit riski",
                          }));
  // The particle filling: the robust speed, and the fastest particle for a result stored before it.
  s.sphSonuc.sphSonucu = true;
  s.sphSonuc.azamiHiz = 24.4;
  s.sphSonuc.dilimHizi = 0.42;
  EXPECT_EQ(metinler(nullptr), (std::vector<std::string>{
                                   "Akış hızı (SPH, partiküllerin %99'u): 0.42 m/s",
                                   "✓ Soğuk-birleşme riski yok",
                                   "✓ Hava kapanı riski yok",
                               }));
  s.sphSonuc.dilimHizi = -1.0;
  const std::vector<DolumSatiri> eski = dolumSatirlari(s, nullptr);
  ASSERT_GE(eski.size(), 2u);
  EXPECT_EQ(eski[0].metin, "Azami akış hızı (SPH, en hızlı partikül): 24.40 m/s");
  EXPECT_EQ(eski[1].metin, "⚠ Campbell kritik hız aşımı (eşik 0.5 m/s) — oksit/hava riski");
  // The arrival-time filling with a mould tells the cells trapped air kept empty on a line of their
  // own: what the run did, beside the verdict on the shape.
  s.sphSonuc.sphSonucu = false;
  d.varisZamani = {0.0, 0.1, 0.2, -1.0};
  d.havaKilitli = {0, 0, 0, 1};
  d.havaKapani = {0, 0, 0, 1};
  d.havaKapaniSayisi = 1;
  d.kapaliCepSayisi = 1;
  dokum::dolumOzetle(s.kafes, {0, 0, -1}, d);
  EXPECT_EQ(metinler(nullptr), (std::vector<std::string>{
                                   "✓ Soğuk-birleşme riski yok",
                                   "⚠ Hava kapanı riski: 1 hücre (havası yukarı kaçamıyor), 0 kapalı cep",
                                   "⚠ Hapsolan havayla boş kalan: 1 hücre",
                               }));
}

// A row of four 4 mm cells, two wet and two dry, filled by 84 particles of 0.5 mm radius (0.8 mm³
// each: 67.2 mm³ of aluminium at 2680 kg/m³, 0.00018 kg), which is the exact casting's metal. At
// that packing a cell keeps 1/8 of its edge off each mould face: the middle cells hold 0.5625 and
// the end ones 0.4921875 of 64 mm³, 135 mm³ (0.00036 kg) in all, the wet ones 67.5 mm³ with the
// metal at 0.9956 of that, and the dry ones 67.5 mm³. The lattice holds more than the casting's
// metal: its two dry cells are its share, told with the figures, not a misrun. Without the exact
// casting's metal known, with the metal refused at the inlet or with half of it poured, they are.
TEST(DokumPenceresiTablolari, KafesinPayiEksikDolumDegil) {
  DokumSimulasyonu s(1);
  ASSERT_EQ(s.alasim.yogunluk, 2680.0);
  s.kafes = dokum::test::kafesYap(
      4, 1, 1, 4.0, [](int, int, int) { return true; }, false);
  dokum::DolumSonuc& d = s.dolum;
  d.varisZamani = {0.0, 0.1, -1.0, -1.0};
  d.gecerli = true;
  dokum::dolumOzetle(s.kafes, {0, 0, -1}, d);
  ASSERT_TRUE(d.eksikDolum);
  const double metal = 67.2e-9 * 2680.0;
  dokum::SphDolumSonuc& r = s.sphSonuc;
  r.sphSonucu = true;
  r.bitis = dokum::SPH_BITIS_DURDU;
  r.partikulSayisi = 84;
  r.kutle = r.dokulenKutle = r.kurulumKutlesi = r.kaviteMetali = metal;
  r.kaviteAlir = 135e-9 * 2680.0;
  const auto satirlar = [&] {
    std::vector<std::string> m;
    for (const DolumSatiri& satir : dolumSatirlari(s, nullptr)) m.push_back(satir.metin);
    return m;
  };
  const std::string dolmadi =
      "dolmadı: 0.00018 / 0.00036 kg (kalıptaki metal ve kalıbın partikül dizilişinde aldığı; eşik %95)";
  const std::string misrun = "⚠ Eksik dolum (misrun): 2 hücreye metal ulaşmadı";
  const auto var = [](const std::vector<std::string>& m, const std::string& satir) {
    return std::find(m.begin(), m.end(), satir) != m.end();
  };
  // The exact casting's metal not measured: the dry cells are a misrun, as they were.
  EXPECT_TRUE(var(satirlar(), misrun));
  EXPECT_FALSE(dokum::eksikDolumKarari(s).kafesPayi);
  s.kesinDokumHacmi = 67.2;
  s.kesinHacimImzasi = dokum::gatingImzasi(s.kurulum);
  const dokum::EksikDolumKarari k = dokum::eksikDolumKarari(s);
  EXPECT_EQ(k.kuru, 2u);
  EXPECT_TRUE(k.kafesPayi);
  EXPECT_NEAR(k.kuruAlir, 67.5e-9 * 2680.0, 1e-12);
  EXPECT_EQ(satirlar(),
            (std::vector<std::string>{
                dolmadi,
                "Kuru kalan 2 hücre kafesin payı, eksik dolum değil: teslim edilen 0.00018 kg (parçanın "
                "kesin metali 0.00018 kg), kalıpta 0.00018 kg; kafesin hücreleri 0.00036 kg, kuru "
                "kalanlar 0.00018 kg alır",
                "✓ Soğuk-birleşme riski yok", "✓ Hava kapanı riski yok"}));
  // A real misrun: the metal refused at the inlet, or a pour of half the casting's metal.
  r.teslimEksik = true;
  EXPECT_FALSE(dokum::eksikDolumKarari(s).kafesPayi);
  EXPECT_TRUE(var(satirlar(), misrun));
  r.teslimEksik = false;
  s.kesinDokumHacmi = 2.0 * 67.2;
  EXPECT_FALSE(dokum::eksikDolumKarari(s).kafesPayi);
  EXPECT_TRUE(var(satirlar(), misrun));
}

// A particle filling's lines: its speeds against the bound it held, the metal's energy against what
// came in, the 99th percentile never over the fastest particle (a stored wheel had 1.09 over 1.08),
// and a run that could not pour all its metal in says what it delivered instead of a misrun.
TEST(DokumPenceresiTablolari, SphHizEnerjiVeTeslimSatirlari) {
  DokumSimulasyonu s(1);
  s.kafes = dokum::test::kafesYap(
      4, 1, 1, 2.0, [](int, int, int) { return true; }, false);
  dokum::DolumSonuc& d = s.dolum;
  d.varisZamani = {0.0, 0.1, -1.0, -1.0};
  d.gecerli = true;
  dokum::dolumOzetle(s.kafes, {0, 0, -1}, d);
  dokum::SphDolumSonuc& r = s.sphSonuc;
  r.sphSonucu = true;
  r.azamiHiz = 0.45;
  r.dilimHizi = 0.46;  // the upper edge of the percentile's bin
  r.girisHizi = 0.40;
  r.hizSiniri = 0.62;
  r.girenEnerji = 0.0123;
  r.mekanikEnerji = 0.0098;
  r.enerjiOrani = 1.02;
  r.kutle = 0.21;
  r.dokulenKutle = 0.59;
  r.kurulumKutlesi = 0.59;
  const struct {
    const char* ad;
    bool teslimEksik;
    std::vector<std::string> satirlar;  // the lines on the cells left empty
  } durumlar[] = {
      {"metal teslim edildi", false, {"⚠ Eksik dolum (misrun): 2 hücreye metal ulaşmadı"}},
      // The cells it left dry are a misrun all the same (it was said in place of the misrun).
      {"metal girmedi",
       true,
       {"⚠ Metal eksik döküldü: teslim edilen 0.21 / 0.59 kg",
        "⚠ Eksik dolum (misrun): 2 hücreye metal ulaşmadı"}},
  };
  for (const auto& c : durumlar) {
    SCOPED_TRACE(c.ad);
    r.teslimEksik = c.teslimEksik;
    std::vector<std::string> m;
    for (const DolumSatiri& satir : dolumSatirlari(s, nullptr)) m.push_back(satir.metin);
    std::vector<std::string> beklenen{"Akış hızı (SPH, partiküllerin %99'u): 0.45 m/s",
                                      "Hızlar: giriş 0.40 m/s, en hızlı 0.45 m/s, sınır 0.62 m/s",
                                      "Enerji: giren 0.012 J, akışkan 0.010 J"};
    beklenen.insert(beklenen.end(), c.satirlar.begin(), c.satirlar.end());
    beklenen.insert(beklenen.end(), {"✓ Soğuk-birleşme riski yok", "✓ Hava kapanı riski yok"});
    EXPECT_EQ(m, beklenen);
  }
  // All its metal in, and the cells hold more than it at the particles' packing (a lattice thicker
  // than the part's thin walls): the misrun is said with the figures that make it.
  r.teslimEksik = false;
  r.bitis = dokum::SPH_BITIS_SURE;
  r.kaviteMetali = 0.5;
  r.kaviteAlir = 0.7;
  {
    std::vector<std::string> m;
    for (const DolumSatiri& satir : dolumSatirlari(s, nullptr)) m.push_back(satir.metin);
    EXPECT_EQ(
        m, (std::vector<std::string>{
               "Akış hızı (SPH, partiküllerin %99'u): 0.45 m/s",
               "Hızlar: giriş 0.40 m/s, en hızlı 0.45 m/s, sınır 0.62 m/s",
               "Enerji: giren 0.012 J, akışkan 0.010 J",
               "dolmadı: 0.50 / 0.70 kg (kalıptaki metal ve kalıbın partikül dizilişinde aldığı; eşik %95)",
               "⚠ Eksik dolum (misrun): 2 hücreye metal ulaşmadı",
               "Dökülecek metal 0.590 kg, hücrelerin partikül dizilişinde aldığının (0.700 kg) %95'inden az: "
               "metal hücrelerin hepsine yetmez — daha ince bir kafes gerekir",
               "✓ Soğuk-birleşme riski yok",
               "✓ Hava kapanı riski yok",
           }));
  }
  r.kaviteMetali = r.kaviteAlir = -1.0;
  // A column of four 2 mm cells whose inlet's head lifts the metal to z = 4 mm: the two cells over
  // it are out of the inlet's reach, named so with their metal, not as a misrun, once the pool
  // stands at the level; a cell under it left empty is a misrun, always, and then the metal did
  // not reach the level either. A result that kept its balance names the head only with the metal
  // at it: the run that stopped with its inlet taking no metal and its metal a quarter of what the
  // part under the head holds said "basma yüksekliği z = 4 mm, üstü dolamaz" and no misrun. One
  // stored before the balance was kept reads as it did.
  s.kafes = dokum::test::kafesYap(
      1, 1, 4, 2.0, [](int, int, int) { return true; }, false);
  r.basmaSeviyesi = 4.0;
  r.basmaUstuHucre = 2;
  r.basmaAltiKutle = 0.05;
  r.basmaUstuKutle = 0.05;
  r.bitis = dokum::SPH_BITIS_TIKANDI;
  r.bitisAni = 1.47;
  const struct {
    const char* ad;
    dokum::SphBitis bitis;
    double metal, alir;  // the balance, kg; -1: stored before it was kept
    bool teslimEksik;
    std::vector<double> varis;
    std::vector<std::string> satirlar;  // the lines on the metal and the cells left empty
  } basmalar[] = {
      {"basmanin ustu bos",
       dokum::SPH_BITIS_TIKANDI,
       -1.0,
       -1.0,
       true,
       {0.0, 0.1, -1.0, -1.0},
       {"⚠ Metal eksik döküldü: teslim edilen 0.21 / 0.59 kg — girişin basma yüksekliği z = 4 mm'ye kadar; "
        "üstündeki boşluk bu girişten dolamaz",
        "Girişin erişemediği: 2 hücre (0.05 kg) z = 4 mm'nin üstünde — eksik dolum değil"}},
      {"altta da bos",
       dokum::SPH_BITIS_TIKANDI,
       -1.0,
       -1.0,
       false,
       {0.0, -1.0, -1.0, -1.0},
       {"⚠ Eksik dolum (misrun): 1 hücreye metal ulaşmadı — girişin basma seviyesinin (z = 4 mm) altında",
        "Girişin erişemediği: 2 hücre (0.05 kg) z = 4 mm'nin üstünde — metal bu seviyeye de ulaşmadı"}},
      {"seviyeye ulasmadan durdu",
       dokum::SPH_BITIS_TIKANDI,
       0.01,
       0.04,
       true,
       {0.0, -1.0, -1.0, -1.0},
       {"dolmadı: 0.010 / 0.040 kg (basma seviyesinin altındaki metal ve o kısmın partikül dizilişinde "
        "aldığı; eşik %90, girişler metal almıyorken)",
        "⚠ Metal eksik döküldü: teslim edilen 0.21 / 0.59 kg — giriş metal almadı",
        "⚠ Eksik dolum (misrun): 1 hücreye metal ulaşmadı — girişin basma seviyesinin (z = 4 mm) altında",
        "Girişin erişemediği: 2 hücre (0.05 kg) z = 4 mm'nin üstünde — metal bu seviyeye de ulaşmadı"}},
      {"seviyede",
       dokum::SPH_BITIS_SEVIYEDE,
       0.038,
       0.04,
       true,
       {0.0, 0.1, -1.0, -1.0},
       {"doldu: 0.038 / 0.040 kg (basma seviyesinin altındaki metal ve o kısmın partikül dizilişinde aldığı; "
        "eşik %90, girişler metal almıyorken)",
        "⚠ Metal eksik döküldü: teslim edilen 0.21 / 0.59 kg — girişin basma yüksekliği z = 4 mm'ye kadar; "
        "üstündeki boşluk bu girişten dolamaz",
        "Girişin erişemediği: 2 hücre (0.05 kg) z = 4 mm'nin üstünde — eksik dolum değil"}},
  };
  for (const auto& c : basmalar) {
    SCOPED_TRACE(c.ad);
    r.bitis = c.bitis;
    r.kaviteMetali = c.metal;
    r.kaviteAlir = c.alir;
    r.teslimEksik = c.teslimEksik;
    d.varisZamani = c.varis;
    dokum::dolumOzetle(s.kafes, {0, 0, -1}, d);
    std::vector<std::string> m;
    for (const DolumSatiri& satir : dolumSatirlari(s, nullptr)) m.push_back(satir.metin);
    std::vector<std::string> beklenen{"Akış hızı (SPH, partiküllerin %99'u): 0.45 m/s",
                                      "Hızlar: giriş 0.40 m/s, en hızlı 0.45 m/s, sınır 0.62 m/s",
                                      "Enerji: giren 0.012 J, akışkan 0.010 J"};
    beklenen.insert(beklenen.end(), c.satirlar.begin(), c.satirlar.end());
    beklenen.insert(beklenen.end(), {"✓ Soğuk-birleşme riski yok", "✓ Hava kapanı riski yok"});
    EXPECT_EQ(m, beklenen);
  }
  // The porosity's line on the part the metal did not reach: no misrun where the head stood short.
  dokum::PoroziteBolgeleri pb;
  pb.dolmayanHacim = 1250.0;
  EXPECT_EQ(
      poroziteEkSatirlari(pb),
      (std::vector<std::string>{"Eksik dolum: 1250 mm³ parçaya metal ulaşmadı — gözenek değil, misrun"}));
  EXPECT_EQ(poroziteEkSatirlari(pb, true),
            (std::vector<std::string>{"Metal ulaşmayan: 1250 mm³ parça — gözenek değil; girişin basma "
                                      "yüksekliğinin üstü bu girişten dolamaz"}));
  EXPECT_EQ(
      poroziteEkSatirlari(pb, false, true),
      (std::vector<std::string>{"Metal ulaşmayan: 1250 mm³ — gözenek değil; kafesin payı (ince kesitler "
                                "kafeste parçadan kalın), eksik dolum değil"}));
  // Why the run stopped: the pool stands at the head's level; the inlet took no metal with the metal
  // under it; a result stored before the balance was kept, blocked, as it read then.
  EXPECT_EQ(dokum::sphBitisMetni(r, 3, {0.0f, 0.0f, -1.0f}),
            "Durdu: giriş daha fazla metal basamıyor — basma yüksekliği z = 4 mm, üstü dolamaz (t = 1.47 s)");
  r.bitis = dokum::SPH_BITIS_TIKANDI;
  EXPECT_EQ(dokum::sphBitisMetni(r, 3, {0.0f, 0.0f, -1.0f}),
            "Durdu: giriş metal almıyor — metal girişin önünde birikti, basma seviyesinin (z = 4 mm) altında "
            "kaldı (t = 1.47 s)");
  r.kaviteMetali = r.kaviteAlir = -1.0;
  EXPECT_EQ(dokum::sphBitisMetni(r, 3, {0.0f, 0.0f, -1.0f}),
            "Durdu: giriş daha fazla metal basamıyor — basma yüksekliği z = 4 mm, üstü dolamaz (t = 1.47 s)");
  r.bitis = dokum::SPH_BITIS_SURE;
  EXPECT_EQ(
      dokum::sphBitisMetni(r, 3, {0.0f, 0.0f, -1.0f}),
      "Durdu: süre sınırı (t = 1.47 s) — 3 hücreye metal ulaşmadı; girişin basma yüksekliğinin (z = 4 mm) "
      "üstü bu girişten dolamaz");
  // A run stopped by its time limit with the bottom cell wet: the window's line counts the cell under
  // the level a longer run could still reach, not the two over it (it said "3 hücreye metal
  // ulaşmadı ... metal hâlâ akıyordu"); a result stored before the balance was kept, all three.
  d.varisZamani = {0.0, -1.0, -1.0, -1.0};
  dokum::dolumOzetle(s.kafes, {0, 0, -1}, d);
  EXPECT_EQ(
      dokum::sphBitisMetni(s),
      "Durdu: süre sınırı (t = 1.47 s) — 3 hücreye metal ulaşmadı; girişin basma yüksekliğinin (z = 4 mm) "
      "üstü bu girişten dolamaz");
  r.kaviteMetali = 0.01;
  r.kaviteAlir = 0.04;
  EXPECT_EQ(
      dokum::sphBitisMetni(s),
      "Durdu: süre sınırı (t = 1.47 s) — 1 hücreye metal ulaşmadı: benzetim bitiş zamanında (dökümün sonu "
      "+ yarısı + 0.5 s) metal hâlâ akıyordu; dökülen metalin bir kısmı girişte bekledi");
}

// A 32 mm block with an 8 mm plate from the middle of one side (4 mm cells, AlSi7Mg in sand): the
// block's centre is the hot spot, with the lowest Niyama value and the most porosity. The Niyama
// count and the porosity regions are over the same cells as the porosity, and say so.
TEST(DokumPenceresiTablolari, SicakNoktaliDokumdePoroziteSatirlari) {
  const int pay = 2, B = 8, L = 24, T = 2;
  const int nx = B + L + 2 * pay, ny = B + 2 * pay, nz = B + 2 * pay;
  dokum::VoxelKafes k = dokum::test::kafesYap(nx, ny, nz, 4.0, [=](int x, int y, int z) {
    const bool yz = y >= pay && y < pay + B;
    const bool blok = x >= pay && x < pay + B && yz && z >= pay && z < pay + B;
    const int z0 = pay + B / 2 - T / 2;
    return blok || (x >= pay + B && x < pay + B + L && yz && z >= z0 && z < z0 + T);
  });
  const dokum::Alasim a = dokum::alasimAlSi7Mg();
  const dokum::KatilasmaSonuc s =
      dokum::katilasmaCoz(k, a, dokum::kalipSilikaKum(), dokum::FdmAyar{}, 1.0, nullptr);
  ASSERT_TRUE(s.gecerli);
  // By hand: the lowest Niyama value lies in the block's centre, between cells 5 and 6 on y and z.
  uint32_t enDusuk = 0, parca = 0, alti = 0;
  for (uint32_t c = 0; c < k.hucreSayisi(); ++c) {
    if (!k.iceriMi(c)) continue;
    ++parca;
    alti += s.niyama[c] < 1.0;
    if (s.niyama[c] < s.niyama[enDusuk] || !k.iceriMi(enDusuk)) enDusuk = c;
  }
  const uint32_t x = enDusuk % nx, y = (enDusuk / nx) % ny, z = enDusuk / (nx * ny);
  EXPECT_TRUE(x >= 4 && x <= 7 && y >= 5 && y <= 6 && z >= 5 && z <= 6) << x << " " << y << " " << z;
  // The count is of the part's cells (its skin is left out, as from the porosity).
  EXPECT_EQ(s.esikAltiHucre, alti);
  EXPECT_EQ(niyamaRiskSatiri(s.esikAltiHucre, 1.0, parca),
            fmt::format("⚠ Porozite riski: {} hücre Niyama 1.00 altında (parçanın %{:.0f})", alti,
                        100.0 * alti / parca));
  // After the threshold changed the count is still the last solve's: no threshold is named for it.
  EXPECT_EQ(niyamaRiskSatiri(s.esikAltiHucre, 0.0, parca),
            fmt::format("⚠ Porozite riski: {} hücre Niyama eşiğinin altında (parçanın %{:.0f})", alti,
                        100.0 * alti / parca));

  dokum::PoroziteAyar ayar;
  const dokum::PoroziteBolgeleri p = dokum::poroziteBolgeleriBul(k, s, nullptr, a, ayar);
  ASSERT_TRUE(p.gecerli);
  EXPECT_DOUBLE_EQ(p.parcaHacmi, parca * 64.0);
  // The hot spot's porosity is the shrinkage curve's at its Niyama value, the highest of the part.
  EXPECT_NEAR(p.porozite[enDusuk], dokum::cekmePorozitesi(s.niyama[enDusuk], a, 1.0), 1e-5);
  EXPECT_FLOAT_EQ(float(p.azamiYuzde), p.porozite[enDusuk]);
  // Listed first: the region with the most pores, which holds the hot spot.
  ASSERT_GE(p.bolgeler.size(), 2u);
  const std::vector<size_t> sira = poroziteBolgeSirasi(p);
  const dokum::PoroziteBolgesi& ilk = p.bolgeler[sira[0]];
  for (size_t i = 1; i < sira.size(); ++i) EXPECT_GE(ilk.gozenekHacmi, p.bolgeler[sira[i]].gozenekHacmi);
  EXPECT_NEAR(ilk.azamiYuzde, p.azamiYuzde, 1e-5);
  EXPECT_LT(ilk.merkez.x, float(4.0 * (pay + B)));  // in the block
  double gozenek = 0.0, hacim = 0.0;
  for (const dokum::PoroziteBolgesi& b : p.bolgeler) {
    gozenek += b.gozenekHacmi;
    hacim += b.hacim;
  }
  EXPECT_LE(gozenek, p.toplamHacim + 1e-9);
  EXPECT_EQ(
      poroziteBolgeBasligi(p, 0.5f),
      fmt::format("Bölgeler ({}), porozite > %0.5: {:.0f} mm³ gözenek (toplamın %{:.0f}), {:.0f} mm³ bölge "
                  "(parçanın %{:.0f})",
                  p.bolgeler.size(), gozenek, 100.0 * gozenek / p.toplamHacim, hacim,
                  100.0 * hacim / p.parcaHacmi));
  EXPECT_EQ(poroziteBolgeSatiri(ilk, 1),
            fmt::format("1. Çekme ⬇  {:.1f} mm³ gözenek · {:.0f} mm³ · ({:.0f}, {:.0f}, {:.0f}) mm",
                        ilk.gozenekHacmi, ilk.hacim, ilk.sicakNokta.x, ilk.sicakNokta.y, ilk.sicakNokta.z));
  // The region holding the part's last cell to freeze (its skin left out) names it as its hot spot.
  uint32_t son = 0;
  for (uint32_t c = 0; c < k.hucreSayisi(); ++c)
    if (k.iceriMi(c) && (!k.iceriMi(son) || s.katilasmaZamani[c] > s.katilasmaZamani[son])) son = c;
  bool sicakNoktaBolgede = false;
  const Vec3<double> sn = k.hucreMerkezi(son % nx, (son / nx) % ny, son / (nx * ny));
  for (const dokum::PoroziteBolgesi& b : p.bolgeler)
    sicakNoktaBolgede |= b.sicakNokta.x == float(sn.x) && b.sicakNokta.y == float(sn.y) &&
                         b.sicakNokta.z == float(sn.z) && b.sicakNoktaSuresi == s.katilasmaZamani[son];
  EXPECT_TRUE(sicakNoktaBolgede);
}

// The automatic inlet's line states the sprue and its basis, or that it is sized with the lattice.
TEST(DokumPenceresiTablolari, OtomatikGirisSatiri) {
  dokum::OtomatikGiris o;
  EXPECT_EQ(otomatikGirisMetni(o, false),
            "Giriş: en üst metal hücre (oto) — döküm ağzı kafes kurulunca boyutlanır");
  o.gecerli = true;
  o.cap = 16.0;
  o.kutle = 0.335;
  o.sure = 1.38910;
  o.hiz = 0.44755;
  o.kritikHiz = 0.5;
  EXPECT_EQ(
      otomatikGirisMetni(o, false),
      "Giriş: en üst metal hücre (oto), Ø16 mm döküm ağzı — 0.335 kg / 1.39 s, 0.45 m/s (kritik 0.5 m/s)");
  EXPECT_EQ(otomatikGirisMetni(o, true).rfind("Giriş: seçilen hücre (oto), Ø16 mm", 0), 0u);
}

// The estimate tells the poured particles (the automatic size's target) from the wall particles.
TEST(DokumPenceresiTablolari, SphTahminiDokulenVeDuvar) {
  dokum::SphSureTahmini t;
  t.partikul = 3751;
  t.duvar = 16000;
  t.adim = 1075;
  t.saniye = 38;
  t.gecerli = true;
  EXPECT_EQ(sphTahminiMetni(t), "⏱ Tahmini süre ≈ 38 s (3.8K dökülen + 16.0K duvar partikülü · 1075 adım)");
  t.saniye = 150;
  EXPECT_EQ(sphTahminiMetni(t), "⏱ Tahmini süre ≈ 2 dk (3.8K dökülen + 16.0K duvar partikülü · 1075 adım)");
  // Before this machine's cost of a step is known: the steps, and that it is being measured.
  t.saniye = 0;
  EXPECT_EQ(sphTahminiMetni(t),
            "⏱ Tahmini süre: makine hızı ölçülüyor (3.8K dökülen + 16.0K duvar partikülü · 1075 adım)");
  // What the figure is made of, under it: the particles, the steps from the simulated time and
  // the mean CFL step, the particle-steps, and the work at the measured cost.
  t.zaman = 0.86;
  t.girisHizi = 0.52;
  t.ortalamaPartikul = 2100;
  t.ortalamaGecis = 4.3;
  t.is = 2.9e6;
  t.saniye = 5.8;
  EXPECT_EQ(sphTahminAyrintisi(t, 2e-6),
            "Dökülen 3751 partikül (kalıbın aldığı metal) + 16000 duvar partikülü\n"
            "1075 adım = 0.86 s dolum / ortalama 0.800 ms adım (CFL: en hızlı giriş 0.52 m/s ve düşüşü)\n"
            "Adım başına ortalama 2100 partikül, 4.3 çözücü geçişi: 2.26e+06 partikül-adım\n"
            "İş 2.9e+06 birim × 2e-06 s (bu makinede kısa bir ölçüm koşusuyla bir kez ölçülen)\n"
            "Kısaltmak için partikül yarıçapını büyütün.");
  const std::string olculurken = sphTahminAyrintisi(t, 0.0);
  EXPECT_EQ(olculurken.find("İş "), std::string::npos) << olculurken;
  t.saniye = 0;
  // A run the inlets' head will leave short of the cavity's top is told so before it runs, whether
  // it will stand blocked or run to its end time; one whose cavity lies under the head is not.
  t.basmaSeviyesi = 52.4;
  const struct {
    uint8_t bitis;
    uint32_t ustHucre;
    Vec3<float> yercekimi;
    const char* metin;
  } durumlar[] = {
      {dokum::SPH_BITIS_TIKANDI,
       405,
       {0.0f, 0.0f, -1.0f},
       "⚠ Girişin basma yüksekliği z = 52 mm: üstündeki 405 hücre bu girişten dolmaz"},
      {dokum::SPH_BITIS_SURE,
       405,
       {0.0f, -1.0f, 0.0f},
       "⚠ Girişin basma yüksekliği h = 52 mm: üstündeki 405 hücre bu girişten dolmaz"},
      {dokum::SPH_BITIS_DOLDU, 0, {0.0f, 0.0f, -1.0f}, ""},
  };
  for (const auto& d : durumlar) {
    t.bitis = d.bitis;
    t.basmaUstuHucre = d.ustHucre;
    EXPECT_EQ(sphTahminBasmaMetni(t, d.yercekimi), d.metin);
  }
}

// An inlet whose disc the walls cut pours at its own speed over a longer time, told under the
// estimate with both times; one that keeps too little of its disc is refused with the figures. A
// disc whose particles carry a share of the set-up's flow off 1 by more than 5 % at the set-up's
// speed pours over its time divided by that share too, told likewise.
TEST(DokumPenceresiTablolari, SphTahminiKesikDisk) {
  dokum::DokumKurulum k;
  dokum::DokumGiris g;
  g.kutle = 0.5;
  g.sure = 2.0;
  dokum::DokumGiris kapali = g;
  kapali.aktif = 0;
  k.girisler = {kapali, g, g};
  // The walls' share of each pouring inlet's disc and its particles' share of the flow, and the lines
  // told.
  const struct {
    std::vector<double> disk, akis;
    std::vector<std::string> satirlar;
  } durumlar[] = {
      {{1.0, 0.4}, {}, {"⚠ Giriş 3: duvarlar diskinin %40 kadarına yer bırakıyor — aynı hızla 2.0 s yerine 5.0 s'de dökülür"}},
      {{0.05, 0.4},
       {},
       {"⚠ Giriş 2 akışı alamaz: duvarlar diskinin yalnız %5 kadarına yer bırakıyor, 0.50 kg 2.0 s yerine 40.0 s'de "
        "dökülürdü (en çok 10 katı) — girişi kesitin içine al, çapını küçült"}},
      {{1.0, 1.0}, {}, {}},
      {{1.0, 1.0},
       {0.8, 1.04},
       {"⚠ Giriş 2: diskinin partikülleri kesitin akışının %80 kadarını taşıyor — aynı hızla 2.0 s yerine 2.5 s'de "
        "dökülür"}},
      {{1.0, 0.4},
       {1.29, 0.77},
       {"⚠ Giriş 2: diskinin partikülleri kesitin akışının %129 kadarını taşıyor — aynı hızla 2.0 s yerine 1.6 s'de "
        "dökülür",
        "⚠ Giriş 3: duvarlar diskinin %40 kadarına yer bırakıyor, partikülleri kesitin akışının %77 kadarını "
        "taşıyor — aynı hızla 2.0 s yerine 6.5 s'de dökülür"}},
      {{1.0, 0.4},
       {1.0, 0.97},
       {"⚠ Giriş 3: duvarlar diskinin %40 kadarına yer bırakıyor — aynı hızla 2.0 s yerine 5.2 s'de dökülür"}},
      {{0.05, 0.4},
       {0.8, 0.8},
       {"⚠ Giriş 2 akışı alamaz: duvarlar diskinin yalnız %5 kadarına yer bırakıyor, 0.50 kg 2.0 s yerine 50.0 s'de "
        "dökülürdü (en çok 10 katı) — girişi kesitin içine al, çapını küçült"}},
  };
  for (const auto& d : durumlar) {
    dokum::SphSureTahmini t;
    t.gecerli = true;
    t.diskPaylari = d.disk;
    t.akisPaylari = d.akis;
    EXPECT_EQ(sphTahminDiskMetinleri(t, k), d.satirlar);
  }
}

TEST(DokumPenceresiTablolari, HucreTahmini) {
  struct Satir {
    uint32_t cozunurluk;
    const char* satir;
    int sinif;
  } satirlar[] = {{40, "≈373K hücre (kalıp payı dahil)", 0},
                  {80, "⏱ ≈3.0M hücre — çözüm dakikalar sürebilir", 1},
                  {128, "⚠ ≈12.2M hücre — çözüm ÇOK uzun sürer + yüksek RAM", 2}};
  for (const Satir& r : satirlar) {
    DokumSimulasyonu s(1);
    s.cozunurluk = r.cozunurluk;
    int sinif = -1;
    EXPECT_EQ(hucreTahminiSatiri(hucreTahmini(s), sinif), r.satir);
    EXPECT_EQ(sinif, r.sinif);
  }
  DokumSimulasyonu s(1);
  s.cozunurluk = 40;
  EXPECT_DOUBLE_EQ(hucreTahmini(s), 72.0 * 72.0 * 72.0);
}

TEST(DokumPenceresiTablolari, PoroziteRenkSinifi) {
  EXPECT_EQ(poroziteRenkSinifi(0.3), 0);
  EXPECT_EQ(poroziteRenkSinifi(0.31), 1);
  EXPECT_EQ(poroziteRenkSinifi(1.0), 1);
  EXPECT_EQ(poroziteRenkSinifi(1.01), 2);
}

TEST(DokumPenceresiTablolari, YonVeSogutucuEtiketleri) {
  EXPECT_STREQ(dokumYonuEtiketi({0.0005f, 0.0f, -1.0f}), "−Z (aşağı, standart)");
  EXPECT_STREQ(dokumYonuEtiketi({0.002f, 0.0f, -1.0f}), "özel");
  EXPECT_STREQ(dokumYonuEtiketi({0.0f, 1.0f, 0.0f}), "+Y");
  EXPECT_STREQ(sogutucuMalzemeEtiketi(4999.5), "Bakır (5000)");
  EXPECT_STREQ(sogutucuMalzemeEtiketi(4998.0), "özel");
  EXPECT_STREQ(sogutucuMalzemeEtiketi(1500.0), "Dökme demir (1500)");
}

TEST(DokumSeritIsaretleri, SinirdakiIsaretler) {
  SeritIsaretleri m(8);
  m.isaretEkle(10.0, 10.0, "uc", {});
  m.isaretEkle(10.0005, 10.0, "hemen sonra", {});
  m.isaretEkle(10.002, 10.0, "disarida", {});
  m.isaretEkle(0.0, 10.0, "bas", {});
  m.isaretEkle(-0.1, 10.0, "once", {});
  m.isaretEkle(0.0, 0.0, "sifir sure", {});
  const auto& l = m.isaretler();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].t, 1.0f);
  EXPECT_STREQ(l[0].metin, "uc");
  EXPECT_EQ(l[1].t, 1.0f);
  EXPECT_EQ(l[2].t, 0.0f);
  EXPECT_STREQ(l[2].metin, "bas");
}

TEST(DokumSeritIsaretleri, DolumVeCepheIsaretleri) {
  DokumSimulasyonu s(1);
  s.dolum.dolumSuresi = 4.0;
  dokum::DokumGiris g;
  g.gecikme = 1.5;
  s.kurulum.girisler = {dokum::DokumGiris{}, g};
  DokumZamanCizelgesi z;
  z.dolumAnlari[0] = 1.0;
  z.dolumAnlari[3] = 4.0;
  z.sonHavaAni = 3.5;
  z.katilasmaBaslangici = 2.0;
  z.katilasmaAnahtari = 10.0;
  z.katilasmaAnlari[3] = 10.0;
  SeritIsaretleri d(s.kurulum.girisler.size() + 8);
  dolumIsaretleri(s, z, d);
  std::vector<std::string> metinler;
  for (const auto& i : d.isaretler()) metinler.push_back(i.metin);
  EXPECT_EQ(metinler, (std::vector<std::string>{"Giriş 2 açılır — 1.5 s", "%25 doluluk — 1.00 s",
                                                "%100 doluluk — 4.00 s", "Son hava bölgesi — 3.50 s",
                                                "Katılaşma başlar — 2.00 s"}));
  SeritIsaretleri c(6);
  cepheIsaretleri(z, c);
  ASSERT_EQ(c.isaretler().size(), 2u);
  EXPECT_STREQ(c.isaretler()[1].metin, "Tam katılaşma — 10.00 s");
  EXPECT_EQ(c.isaretler()[1].renk.y, 0.85f);  // the good colour
}

TEST(DokumAltyazilari, DolumVeCephe) {
  DokumSimulasyonu s(1);
  s.dolum.dolumSuresi = 4.0;
  s.dolum.metalHucre = 4;
  s.dolum.varisZamani = {1.0, 4.0, 0.5, 2.0};
  s.dolum.dolumSirasi = {2, 0, 3, 1};
  ui::OynatmaDurumu o;
  EXPECT_EQ(dolumAltyazisiMetni(s, o), "");  // only while playing
  o.oynuyor = true;
  o.t = 0.5f;
  o.hiz = 3;
  EXPECT_EQ(dolumAltyazisiMetni(s, o), "t = 2.00 s  ·  %75 doluluk  ·  2×");
  const std::vector<double> sirali{2.0, 4.0, 6.0, 8.0};
  o.hiz = 9;  // clamped to the fastest
  EXPECT_EQ(cepheAltyazisiMetni(sirali, 10.0, o), "t = 5.00 s  ·  %50.0 sıvı  ·  4×");
  EXPECT_EQ(cepheAltyazisiMetni({}, 10.0, o), "");
  EXPECT_EQ(cepheAltyazisiMetni(sirali, 0.0, o), "");
}

// A casting system with a 20 mm cube and a real UI context.
class DokumPenceresiTest : public ui::UiFikstur {
 protected:
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  SahneRefSecim refSecim;
  std::unique_ptr<DokumSistemi> sistem = std::make_unique<DokumSistemi>(cekirdek, sahne);
  VarlikId kup = VARLIK_YOK;

  void SetUp() override {
    UiFikstur::SetUp();
    Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
    d->boyut[0] = d->boyut[1] = d->boyut[2] = 20.0f;
    sahne.geometriGuncelle(*d);
    kup = d->varlik;
    sistem->refSecim = &refSecim;
  }
  void TearDown() override {
    sistem.reset();
    UiFikstur::TearDown();
  }
  void ciz() {
    ciplakKare([&] { dokumPencereleriCiz(cekirdek, sahne, *sistem); });
  }
  // Makes the window tall enough to show all of it.
  void uzat(ImGuiWindow* w) {
    ImGui::GetIO().DisplaySize = ImVec2(1024, 3000);
    const std::string ad = w->Name;
    ciplakKare([&] {
      ImGui::SetWindowPos(ad.c_str(), ImVec2(10, 10));
      ImGui::SetWindowSize(ad.c_str(), ImVec2(380, 2900));
      dokumPencereleriCiz(cekirdek, sahne, *sistem);
    });
    ciz();
  }
  void bekle() {
    for (int i = 0; i < 4000 && sistem->mesgulMu(); ++i) {
      cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
  }
  ImGuiWindow* pencere(VarlikId sim) {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string(w->Name).ends_with("###dokum_" + std::to_string(sim)) && w->Active) return w;
    return nullptr;
  }
  // Opens the simulation's window with its set-up section and clicks the small "➕" beside the
  // inlets' heading, looked for down columns across the window's left; the window, or null when
  // the button was not found.
  ImGuiWindow* girisEkle(VarlikId sim, const char* dugme = "➕##giris") {
    dokumPenceresiAc(*sistem, sim);
    ciz();
    ImGuiWindow* w = pencere(sim);
    if (!w) return nullptr;
    w->StateStorage.SetInt(ui::pencereKimligi(w, "🏭 Döküm Kurulumu"), 1);
    uzat(w);
    const ImGuiID arti = ui::pencereKimligi(w, dugme);
    ImVec2 a(-1.0f, -1.0f);
    for (float x = w->Pos.x + 20.0f; a.x < 0.0f && x < w->Pos.x + 300.0f; x += 8.0f)
      a = ui::fareyleBul(arti, ImVec2(x, w->Pos.y), ImVec2(x, w->Pos.y + w->Size.y), 4.0f, [&](ImVec2 f) {
        ImGui::GetIO().AddMousePosEvent(f.x, f.y);
        ciz();
      });
    if (a.x < 0.0f) return nullptr;
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    ciz();
    ImGui::GetIO().AddMouseButtonEvent(0, false);
    ciz();
    return w;
  }
  // Clicks the top-level button `etiket` of the window, found by moving the mouse down its middle
  // (or down the column `sol` px from its left).
  bool tikla(ImGuiWindow* w, const char* etiket, float sol = -1.0f) {
    const ImGuiID id = ui::pencereKimligi(w, etiket);
    const float x = w->Pos.x + (sol >= 0.0f ? sol : w->Size.x * 0.5f);
    const ImVec2 p =
        ui::fareyleBul(id, ImVec2(x, w->Pos.y), ImVec2(x, w->Pos.y + w->Size.y), 4.0f, [&](ImVec2 f) {
          ImGui::GetIO().AddMousePosEvent(f.x, f.y);
          ciz();
        });
    if (p.x < 0) return false;
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    ciz();
    ImGui::GetIO().AddMouseButtonEvent(0, false);
    ciz();
    return true;
  }
};

TEST_F(DokumPenceresiTest, YeniSimulasyonPenceresiVeCalistirma) {
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  sistem->simulasyon(sim)->cozunurluk = 10;
  ciz();
  EXPECT_EQ(pencere(sim), nullptr);  // not open yet
  dokumPenceresiAc(*sistem, sim);
  ciz();
  ciz();
  ImGuiWindow* w = pencere(sim);
  ASSERT_NE(w, nullptr);
  uzat(w);
  EXPECT_TRUE(std::string(w->Name).starts_with("🔥 Döküm Sim 1 *###")) << w->Name;
  // The run button of a new simulation starts its solidification.
  ASSERT_TRUE(tikla(w, "⟳ Çözümü Çalıştır"));
  EXPECT_TRUE(sistem->calisiyorMu(sim));
  bekle();
  ASSERT_TRUE(sistem->simulasyon(sim)->katilasma.gecerli);
  EXPECT_FALSE(sistem->simulasyon(sim)->katilasmaBayat);
  ciz();
  // "🗑 Sil" deletes the simulation and closes its window.
  ASSERT_TRUE(tikla(pencere(sim), "🗑 Sil"));
  EXPECT_EQ(sistem->simulasyon(sim), nullptr);
  ciz();
  EXPECT_EQ(pencere(sim), nullptr);
}

// Every input control of the window marks the result it feeds out of date, and only that one: the
// solidification inputs the solidification, the filling inputs the filling.
TEST_F(DokumPenceresiTest, HerDenetimKendiSonucunuBayatlatir) {
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  dokumPenceresiAc(*sistem, sim);
  ciz();
  ImGuiWindow* w = pencere(sim);
  ASSERT_NE(w, nullptr);
  uzat(w);
  const struct Durum {
    const char* denetim;
    bool sph;  // shown with the particle filling chosen
    bool katilasma;
    bool dolum;
  } durumlar[] = {
      {"Döküm Sıcaklığı", false, true, false},    {"Çözünürlük (hücre)", false, true, false},
      {"Niyama Eşiği", false, true, false},       {"Giriş Hızı", false, false, true},
      {"Yukarı Akış Cezası", false, false, true}, {"Cephe Soğuması", false, false, true},
      {"Partikül yarıçapı", true, false, true},   {"Kare sayısı", true, false, true},
      {"Viskozite", true, false, true},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.denetim);
    s.sphDolum = d.sph;
    s.katilasmaBayat = s.dolumBayat = false;
    ciz();
    const double onceSicaklik = s.fdm.dokumSicakligi, onceNiyama = s.niyamaEsigi;
    // Found as a person finds it: the pointer down the window's left part until the field lights up.
    const ImGuiID id = ui::pencereKimligi(w, d.denetim);
    const float x = w->Pos.x + 40.0f;
    const ImVec2 p =
        ui::fareyleBul(id, ImVec2(x, w->Pos.y), ImVec2(x, w->Pos.y + w->Size.y), 3.0f, [&](ImVec2 f) {
          ImGui::GetIO().AddMousePosEvent(f.x, f.y);
          ciz();
        });
    ASSERT_GE(p.x, 0.0f);
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    ciz();
    for (int i = 1; i <= 4; ++i) {
      ImGui::GetIO().AddMousePosEvent(p.x + 12.0f * float(i), p.y);
      ciz();
    }
    ImGui::GetIO().AddMouseButtonEvent(0, false);
    ciz();
    EXPECT_EQ(s.katilasmaBayat, d.katilasma);
    EXPECT_EQ(s.dolumBayat, d.dolum);
    s.fdm.dokumSicakligi = onceSicaklik;
    s.niyamaEsigi = onceNiyama;
  }
}

// A new inlet pours the metal its cavity takes: the field shows that mass, the pouring time is
// suggested from it, and dragging the field sets the mass by hand.
TEST_F(DokumPenceresiTest, YeniGirisKaviteninKutlesiniDoker) {
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.cozunurluk = 10;
  ASSERT_TRUE(s.kafesHazirla(*sahne.dugum(kup)->govde));
  // By hand: the 20 mm cube's metal (its 10-cell lattice holds a quarter more).
  const double kavite = 20.0 * 20.0 * 20.0 * 1e-9 * s.alasim.yogunluk;
  EXPECT_GT(dokum::kaviteKutlesi(s.kafes, s.alasim), 1.2 * kavite);
  ImGuiWindow* w = girisEkle(sim);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(s.kurulum.girisler.size(), 1u);
  const dokum::DokumGiris& g = s.kurulum.girisler[0];
  EXPECT_EQ(g.kutleOto, 1);
  EXPECT_NEAR(dokum::dokulecekKurulum(s).girisler[0].kutle, kavite, 1e-6 * kavite);
  EXPECT_NEAR(g.sure, dokum::dokumSuresiOner(s.alasim, kavite, s.modul.gecerli ? s.modul.kalinlik : 0.0),
              1e-6 * g.sure);

  // The mass field of inlet 0 (its rows sit under the inlet's pushed id), dragged to the right.
  const int giris = 0;
  const ImGuiID id = ImHashStr("kg##m", 0, ImHashData(&giris, sizeof(giris), w->ID));
  const float x = w->Pos.x + 60.0f;
  const ImVec2 p =
      ui::fareyleBul(id, ImVec2(x, w->Pos.y), ImVec2(x, w->Pos.y + w->Size.y), 3.0f, [&](ImVec2 f) {
        ImGui::GetIO().AddMousePosEvent(f.x, f.y);
        ciz();
      });
  ASSERT_GE(p.x, 0.0f);
  s.dolumBayat = false;
  ImGui::GetIO().AddMouseButtonEvent(0, true);
  ciz();
  for (int i = 1; i <= 4; ++i) {
    ImGui::GetIO().AddMousePosEvent(p.x + 10.0f * float(i), p.y);
    ciz();
  }
  ImGui::GetIO().AddMouseButtonEvent(0, false);
  ciz();
  EXPECT_EQ(g.kutleOto, 0);
  EXPECT_GT(g.kutle, kavite);
  EXPECT_LT(g.kutle, 5.0);
  EXPECT_TRUE(s.dolumBayat);
  EXPECT_DOUBLE_EQ(dokum::dokulecekKurulum(s).girisler[0].kutle, g.kutle);
}

// A new inlet of a simulation that has not run stands on the part's top over its material, not
// at the origin inside the part nor over a pocket; its funnel rises from there, above the part.
TEST_F(DokumPenceresiTest, YeniGirisUstYuzeydeMalzemeninUstunde) {
  // A 40 × 40 × 16 block (z -8..8) with a 20 × 20 pocket 8 deep in the middle of its top.
  DonusumBilesen yukari;
  yukari.konum = {0.0, 0.0, 8.0};
  sahne.dugum(kup)->govde = std::make_shared<geometri::BrepGovde>(geometri::cikar(
      geometri::kutuOlustur(40, 40, 16), geometri::donustur(geometri::kutuOlustur(20, 20, 16), yukari)));
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.cozunurluk = 20;
  ASSERT_FALSE(s.kafes.gecerli());
  ASSERT_NE(girisEkle(sim), nullptr);
  ASSERT_EQ(s.kurulum.girisler.size(), 1u);
  const Vec3<float> p = s.kurulum.girisler[0].konum;
  // Within a cell (2 mm) of the top face: the lattice's top core cell plus half a cell.
  EXPECT_NEAR(p.z, 8.0f, 2.0f);
  EXPECT_TRUE(std::fabs(p.x) > 10.0f || std::fabs(p.y) > 10.0f) << p.x << ", " << p.y;
  EXPECT_LE(std::fabs(p.x), 20.0f);
  EXPECT_LE(std::fabs(p.y), 20.0f);
}

// A new feeder of the plate 200 × 100 × 8 (z −4..4) stands on the plate's top face, not on the
// top of the lattice's top cell (5 mm cells): its figures are the cylinder typed, Ø40 × 60 mm,
// V = π·20²·60 = 75,398 mm³ and M = 75,398 / (π·40·60 + π·20²) = 8.57 mm, in its own row and in
// the set-up's feeder total alike.
TEST_F(DokumPenceresiTest, YeniBesleyiciUstYuzeydeOturur) {
  sahne.dugum(kup)->govde = std::make_shared<geometri::BrepGovde>(geometri::kutuOlustur(200, 100, 8));
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.cozunurluk = 40;
  ASSERT_NE(girisEkle(sim, "➕##besle"), nullptr);
  ASSERT_EQ(s.kurulum.besleyiciler.size(), 1u);
  const dokum::DokumBesleyici& b = s.kurulum.besleyiciler[0];
  EXPECT_NEAR(b.konum.z, 4.0f, 1e-4f);
  ciz();
  const double V = 3.14159265358979 * 400.0 * 60.0, M = V / (3.14159265358979 * (2400.0 + 400.0));
  ASSERT_EQ(s.besleyiciGovdeleri.size(), 1u);
  EXPECT_NEAR(s.besleyiciGovdeleri[0].hacim, V, 1e-4 * V);
  EXPECT_NEAR(s.besleyiciGovdeleri[0].modul, M, 1e-3 * M);
  EXPECT_NEAR(s.besleyiciGovdeleri[0].modul, dokum::besleyiciModulu(40.0, 60.0), 1e-3 * M);
  EXPECT_DOUBLE_EQ(s.besleyiciModulu.modul, s.besleyiciGovdeleri[0].modul);
  EXPECT_NEAR(s.modul.hacim + s.besleyiciModulu.hacim, s.dokumHacmi, 1e-4 * s.dokumHacmi);
}

// The window's text as a person reads it, at widths from 300 to 440 px: a figure is never split
// at its decimal point across two lines (the library's wrapping breaks after a full stop), the
// Niyama risk line, the porosity regions, the porosity and the hot spot's time are wrapped whole
// instead of cut at the window's edge,
// the automatic mass reads "oto 0.02 kg" (the field once held "oto 0.02 kg" and cut it to
// "oto 0.02 k" before its "kg" label), and an approximate field is marked once in the list.
TEST_F(DokumPenceresiTest, YazilarBolunmezVeKesilmez) {
  ImGui::GetIO().ConfigDebugHighlightIdConflicts = true;
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.cozunurluk = 12;
  s.niyamaEsigi = 10.0;  // every cell below it: the risk line shows
  s.niyamaEsigiOto = false;
  ASSERT_NE(girisEkle(sim), nullptr);
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  bekle();
  ASSERT_TRUE(s.katilasma.gecerli);
  ASSERT_GT(s.katilasma.esikAltiHucre, 0u);
  ImGuiWindow* w = pencere(sim);
  ASSERT_NE(w, nullptr);
  const dokum::PoroziteBolgeleri* pb = sistem->poroziteBolgeleri(sim, sistem->poroziteEsigi(sim));
  ASSERT_NE(pb, nullptr);
  ASSERT_FALSE(pb->bolgeler.empty());
  // Read back with the spaces a person sees: runs of them are one gap.
  auto tekBosluk = [](std::string t) {
    t.erase(std::unique(t.begin(), t.end(), [](char a, char b) { return a == ' ' && b == ' '; }), t.end());
    return t;
  };
  const std::string risk = niyamaRiskSatiri(pb->niyamaAltiHucre, s.etkinNiyamaEsigi(),
                                            pb->parcaHacmi / (s.kafes.hucreHacmi() * 1e9));
  const std::string bolge = tekBosluk(poroziteBolgeSatiri(pb->bolgeler[poroziteBolgeSirasi(*pb)[0]], 1));
  const std::string sicak =
      fmt::format("Hot-spot süresi: {:.2f} s (en son katılaşan bölge)", sistem->sicakNokta(sim)->sure);
  const std::string kalite =
      fmt::format("Kalite: %{:.2f} porozite ({:.0f} mm³ gözenek)", pb->ortalamaYuzde, pb->toplamHacim);
  const std::string kutle = fmt::format("oto {:.2f} kg", dokum::otomatikGirisKutlesi(s));
  const std::string ad = w->Name;
  // The lines at a width; a figure split at its decimal point fails.
  auto oku = [&](float genislik) {
    ImGui::GetIO().DisplaySize = ImVec2(1024, 3000);
    ciplakKare([&] {
      ImGui::SetWindowPos(ad.c_str(), ImVec2(10, 10));
      ImGui::SetWindowSize(ad.c_str(), ImVec2(genislik, 2900));
      dokumPencereleriCiz(cekirdek, sahne, *sistem);
    });
    ciz();
    ciz();
    EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
    const std::vector<std::string> satirlar = dokum_test::cizilenSatirlar(w);
    EXPECT_GT(satirlar.size(), 20u);
    std::string hepsi;
    for (size_t i = 0; i < satirlar.size(); ++i) {
      hepsi += satirlar[i] + " ";
      if (i + 1 == satirlar.size()) break;
      const std::string& a = satirlar[i];
      const std::string& b = satirlar[i + 1];
      const bool bolunmus = a.size() >= 2 && a.back() == '.' &&
                            std::isdigit(static_cast<unsigned char>(a[a.size() - 2])) && !b.empty() &&
                            std::isdigit(static_cast<unsigned char>(b[0]));
      EXPECT_FALSE(bolunmus) << a << " ⏎ " << b;
    }
    return hepsi;
  };
  for (float genislik = 300.0f; genislik <= 440.0f; genislik += 7.0f) {
    SCOPED_TRACE(genislik);
    const std::string hepsi = oku(genislik);
    EXPECT_NE(hepsi.find(risk), std::string::npos) << hepsi;
    EXPECT_NE(hepsi.find(bolge), std::string::npos) << hepsi;
    EXPECT_NE(hepsi.find(kutle + " "), std::string::npos) << hepsi;  // whole, then the next field
    EXPECT_NE(hepsi.find(sicak), std::string::npos) << hepsi;
    EXPECT_NE(hepsi.find(kalite), std::string::npos) << hepsi;
    EXPECT_EQ(hepsi.find(kutle + " kg"), std::string::npos) << "the unit twice";
    EXPECT_EQ(hepsi.find(" k kg"), std::string::npos);
  }
  // Without an active inlet the automatic sprue's line says its mass and speeds, wrapped.
  s.kurulum.girisler[0].aktif = 0;
  for (float genislik = 300.0f; genislik <= 440.0f; genislik += 2.0f) {
    SCOPED_TRACE(genislik);
    oku(genislik);
  }
  // The field list, read through as it scrolls.
  ASSERT_TRUE(tikla(w, "Görselleştir"));
  ImGuiWindow* liste = nullptr;
  for (ImGuiWindow* p : ImGui::GetCurrentContext()->Windows)
    if (std::string(p->Name).starts_with("##Combo_") && p->Active) liste = p;
  ASSERT_NE(liste, nullptr);
  std::string okunan;
  for (float y = 0.0f;; y += 40.0f) {
    ImGui::SetScrollY(liste, y);
    ciz();
    for (const std::string& satir : dokum_test::cizilenSatirlar(liste)) okunan += satir + "\n";
    if (y >= liste->ScrollMax.y) break;
  }
  EXPECT_NE(okunan.find("Çarpılma Riski≈\n"), std::string::npos) << okunan;
  EXPECT_EQ(okunan.find("≈ ≈"), std::string::npos) << okunan;
}

// A particle filling its inlet's head held short, as a person reads the window at widths from 300
// to 440 px: what it delivered with the level, the cells over the level named out of the inlet's
// reach with their metal, the end reason with the level; no misrun line.
TEST_F(DokumPenceresiTest, BasmaYuksekligiSatirlariOkunur) {
  ImGui::GetIO().ConfigDebugHighlightIdConflicts = true;
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.cozunurluk = 12;
  ASSERT_NE(girisEkle(sim), nullptr);
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  bekle();
  ASSERT_TRUE(s.katilasma.gecerli);
  // The metal stood in the lower half of the cube: the level through its middle.
  const dokum::VoxelKafes& k = s.kafes;
  double alt = 1e9, ust = -1e9;
  for (uint32_t z = 0; z < k.nz; ++z)
    for (uint32_t y = 0; y < k.ny; ++y)
      for (uint32_t x = 0; x < k.nx; ++x)
        if (k.iceriMi(k.indeks(x, y, z))) {
          alt = std::min(alt, k.hucreMerkezi(x, y, z).z);
          ust = std::max(ust, k.hucreMerkezi(x, y, z).z);
        }
  dokum::SphDolumSonuc& r = s.sphSonuc;
  r.basmaSeviyesi = 0.5 * (alt + ust);
  dokum::DolumSonuc& d = s.dolum;
  d.varisZamani.assign(k.hucreSayisi(), -1.0);
  uint32_t ustteki = 0;
  for (uint32_t z = 0; z < k.nz; ++z)
    for (uint32_t y = 0; y < k.ny; ++y)
      for (uint32_t x = 0; x < k.nx; ++x) {
        const uint32_t h = k.indeks(x, y, z);
        if (!k.metalMi(h)) continue;
        if (k.hucreMerkezi(x, y, z).z < r.basmaSeviyesi)
          d.varisZamani[h] = 0.1;
        else
          ++ustteki;
        r.basmaUstuHucre += k.iceriMi(h) && k.hucreMerkezi(x, y, z).z > r.basmaSeviyesi ? 1 : 0;
      }
  d.gecerli = true;
  dokum::dolumOzetle(k, {0, 0, -1}, d);
  ASSERT_TRUE(d.eksikDolum);
  s.sphDolum = true;
  r.sphSonucu = true;
  r.bitis = dokum::SPH_BITIS_TIKANDI;
  r.bitisAni = 0.84;
  r.kutle = 0.021;
  r.dokulenKutle = 0.031;
  r.kurulumKutlesi = 0.043;
  r.teslimEksik = true;
  r.basmaAltiKutle = 0.0215;
  r.basmaUstuKutle = 0.0215;
  const std::string duzey = fmt::format("z = {:.0f} mm", r.basmaSeviyesi);
  const std::string teslim = fmt::format(
      "⚠ Metal eksik döküldü: teslim edilen 0.02 / 0.04 kg — girişin basma "
      "yüksekliği {}'ye kadar; üstündeki boşluk bu girişten dolamaz",
      duzey);
  const std::string erisemez = fmt::format(
      "Girişin erişemediği: {} hücre (0.02 kg) {}'nin üstünde — eksik dolum değil", ustteki, duzey);
  const std::string bitis = fmt::format(
      "Durdu: giriş daha fazla metal basamıyor — basma yüksekliği {}, üstü dolamaz (t = 0.84 s)", duzey);
  ImGuiWindow* w = pencere(sim);
  ASSERT_NE(w, nullptr);
  const std::string ad = w->Name;
  for (float genislik = 300.0f; genislik <= 440.0f; genislik += 35.0f) {
    SCOPED_TRACE(genislik);
    ImGui::GetIO().DisplaySize = ImVec2(1024, 3000);
    ciplakKare([&] {
      ImGui::SetWindowPos(ad.c_str(), ImVec2(10, 10));
      ImGui::SetWindowSize(ad.c_str(), ImVec2(genislik, 2900));
      dokumPencereleriCiz(cekirdek, sahne, *sistem);
    });
    ciz();
    ciz();
    EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
    std::string hepsi;
    for (const std::string& satir : dokum_test::cizilenSatirlar(w)) hepsi += satir + " ";
    hepsi.erase(std::unique(hepsi.begin(), hepsi.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                hepsi.end());
    EXPECT_NE(hepsi.find(teslim), std::string::npos) << hepsi;
    EXPECT_NE(hepsi.find(erisemez), std::string::npos) << hepsi;
    EXPECT_NE(hepsi.find(bitis), std::string::npos) << hepsi;
    EXPECT_EQ(hepsi.find("misrun"), std::string::npos) << hepsi;
  }
}

// The particle filling's estimate is worked out once per change of what it reads, not on every
// frame: frames that change nothing reuse it, and a new inlet mass, another alloy or a lattice
// laid out again in place (the same set-up and resolution) work it out again and show the new
// figure.
TEST_F(DokumPenceresiTest, SphTahminiDegisinceHesaplanir) {
  ImGui::GetIO().ConfigDebugHighlightIdConflicts = true;
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.cozunurluk = 12;
  ASSERT_TRUE(s.kafesHazirla(*sahne.dugum(kup)->govde));
  ImGuiWindow* w = girisEkle(sim);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(s.kurulum.girisler.size(), 1u);
  // Laid out for the set-up with its inlet: the estimate reads this lattice.
  ASSERT_TRUE(s.kafesHazirla(*sahne.dugum(kup)->govde));
  s.sphDolum = true;
  s.kurulum.girisler[0].kutleOto = 0;
  s.kurulum.girisler[0].kutle = 0.05;
  const char* baska = nullptr;
  for (const dokum::AlasimHaziri& h : dokum::alasimHazirlari)
    if (!baska && std::fabs(h.olustur().yogunluk - s.alasim.yogunluk) > 100.0) baska = h.etiket;
  ASSERT_NE(baska, nullptr);
  const struct Degisim {
    const char* ad;
    std::function<void()> yap;
  } degisimler[] = {
      {"hicbiri", [] {}},
      {"giris kutlesi", [&] { s.kurulum.girisler[0].kutle = 0.01; }},
      {"alasim",
       [&] {
         for (const dokum::AlasimHaziri& h : dokum::alasimHazirlari)
           if (std::string(h.etiket) == baska) s.alasim = h.olustur();
       }},
      {"kafes yeniden",
       [&] {
         dokum::Kalip kalip = s.kalip;
         ASSERT_TRUE(
             dokum::kafesHazirla(s.kafes, kalip, 0, 17, s.kurulum, *sahne.dugum(kup)->govde, nullptr));
       }},
  };
  std::string onceki;
  for (const Degisim& d : degisimler) {
    SCOPED_TRACE(d.ad);
    d.yap();
    const uint64_t sayi = dokum::sphSureTahminiSayisi();
    for (int i = 0; i < 5; ++i) ciz();
    // The first row draws the window's first frames with the inlet: worked out once too.
    EXPECT_EQ(dokum::sphSureTahminiSayisi() - sayi, 1u);
    const dokum::VoxelKafes& k = dokum::tahminKafesi(s);
    ASSERT_TRUE(k.gecerli());
    // At the cost the window reads: this machine's, or none while it is being measured.
    const dokum::SphSureTahmini t =
        dokum::sphSureTahmini(s, k.hucreBoyu, double(dokum::metalKalipYuzu(k)), sistem->sphAdimMaliyeti());
    ASSERT_TRUE(t.gecerli);
    const std::string beklenen = sphTahminiMetni(t);
    std::string hepsi;
    for (const std::string& satir : dokum_test::cizilenSatirlar(w)) hepsi += satir + " ";
    hepsi.erase(std::unique(hepsi.begin(), hepsi.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                hepsi.end());
    EXPECT_NE(hepsi.find(beklenen), std::string::npos) << beklenen << "\n" << hepsi;
    EXPECT_NE(beklenen, onceki);
    onceki = beklenen;
    EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
  }
  // Frames after the last change work nothing out.
  const uint64_t sayi = dokum::sphSureTahminiSayisi();
  for (int i = 0; i < 5; ++i) ciz();
  EXPECT_EQ(dokum::sphSureTahminiSayisi(), sayi);
}

// The automatic inlet mass is the metal of the set-up as it stands: a feeder added after the
// inlet (its lattice laid out without the feeder) counts at once, in the field the person reads,
// not only after the first run lays the lattice out again.
TEST_F(DokumPenceresiTest, OtomatikKutleYeniBesleyiciyiSayar) {
  sahne.dugum(kup)->govde = std::make_shared<geometri::BrepGovde>(geometri::kutuOlustur(40, 40, 40));
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.cozunurluk = 40;
  ASSERT_NE(girisEkle(sim), nullptr);
  const double parca = dokum::otomatikGirisKutlesi(s);
  ImGuiWindow* w = girisEkle(sim, "➕##besle");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(s.kurulum.besleyiciler.size(), 1u);
  ciz();
  // The casting a run of this set-up pours, by hand: the 40 mm cube and the feeder Ø40 × 60 on its
  // top, 75,398 mm³ (0.2 kg) of it.
  const double besleyici = std::numbers::pi * 20.0 * 20.0 * 60.0;
  const double dokum = (40.0 * 40.0 * 40.0 + besleyici) * 1e-9 * s.alasim.yogunluk;
  EXPECT_GT(dokum, parca + 0.1);
  EXPECT_NEAR(dokum::otomatikGirisKutlesi(s), dokum, 1e-6 * dokum);
  EXPECT_NEAR(dokum::dokulecekKurulum(s).girisler[0].kutle, dokum, 1e-6 * dokum);
  std::string hepsi;
  for (const std::string& satir : dokum_test::cizilenSatirlar(w)) hepsi += satir + " ";
  EXPECT_NE(hepsi.find(fmt::format("oto {:.2f} kg", dokum)), std::string::npos) << hepsi;
}

// The feeder suggested is sized on the alloy's shrinkage: choosing another alloy in the window
// sizes it again (AlSi7Mg shrinks 6.5 %, grey iron 2 %), as a new suggestion would be.
TEST_F(DokumPenceresiTest, AlasimDegisinceOneriYenilenir) {
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.cozunurluk = 12;
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  bekle();
  ASSERT_TRUE(s.katilasma.gecerli);
  sistem->besleyiciOnerisiKur(sim);
  ASSERT_TRUE(s.besleyiciOnerisi.var);
  const double once = s.besleyiciOnerisi.gerekliHacim;
  dokumPenceresiAc(*sistem, sim);
  ciz();
  ImGuiWindow* w = pencere(sim);
  ASSERT_NE(w, nullptr);
  uzat(w);
  const char* hedef = nullptr;
  for (const dokum::AlasimHaziri& h : dokum::alasimHazirlari)
    if (!hedef && std::fabs(h.olustur().cekme - s.alasim.cekme) > 0.01) hedef = h.etiket;
  ASSERT_NE(hedef, nullptr);
  ASSERT_TRUE(tikla(w, "Alaşım", 60.0f));
  ImGuiWindow* liste = nullptr;
  for (ImGuiWindow* p : ImGui::GetCurrentContext()->Windows)
    if (std::string(p->Name).starts_with("##Combo_") && p->Active) liste = p;
  ASSERT_NE(liste, nullptr);
  ciz();  // the list takes its size
  ciz();
  ASSERT_TRUE(tikla(liste, hedef));
  ASSERT_NE(s.alasim.ad, "AlSi7Mg");
  ASSERT_TRUE(s.besleyiciOnerisi.var);
  const double gosterilen = s.besleyiciOnerisi.gerekliHacim;
  EXPECT_NE(gosterilen, once);
  sistem->besleyiciOnerisiKur(sim);
  EXPECT_DOUBLE_EQ(gosterilen, s.besleyiciOnerisi.gerekliHacim);
}

// A new window's labels and the inlet's warning fit in it.
TEST_F(DokumPenceresiTest, IlkAcilistaAgaciOrtmezVeYazilarSigar) {
  ImGui::GetIO().DisplaySize = ImVec2(1600, 900);
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  sistem->simulasyon(sim)->kurulum.girisler = {dokum::DokumGiris{}};  // too fast: its warning shows
  dokumPenceresiAc(*sistem, sim);
  ciz();
  ImGuiWindow* w = pencere(sim);
  ASSERT_NE(w, nullptr);
  w->StateStorage.SetInt(ui::pencereKimligi(w, "🏭 Döküm Kurulumu"), 1);
  ciz();
  ciz();
  // Where it opens is the shell's (free space of the view, clear of the tree and the view's corner
  // tripod: DokumPenceresiPencereTest.YeniPencereKupuOrtmeden); its size fits the screen.
  EXPECT_LE(w->Size.x, 1600.0f);
  EXPECT_LE(w->Size.y, 900.0f);
  EXPECT_GE(w->Size.x, 400.0f);
  EXPECT_LE(w->ContentSizeIdeal.x, w->ContentRegionRect.GetWidth() + 1.0f)
      << "nothing runs past the right edge";
  // Narrowed by the user, the fields give way to their labels.
  const std::string ad = w->Name;
  ciplakKare([&] {
    ImGui::SetWindowSize(ad.c_str(), ImVec2(340, 600));
    dokumPencereleriCiz(cekirdek, sahne, *sistem);
  });
  ciz();
  ciz();
  EXPECT_LE(w->ContentSizeIdeal.x, w->ContentRegionRect.GetWidth() + 1.0f);
}

TEST_F(DokumPenceresiTest, TezgahIstegiSonSimulasyonuAcar) {
  sistem->pencereBayragi = true;
  ciz();  // no simulation yet: nothing opens, the request is taken
  EXPECT_FALSE(sistem->pencereBayragi);
  const VarlikId a = sistem->simulasyonOlustur(kup);
  const VarlikId b = sistem->simulasyonOlustur(kup);
  sistem->pencereBayragi = true;
  ciz();
  ciz();
  EXPECT_EQ(pencere(a), nullptr);
  ASSERT_NE(pencere(b), nullptr);
  // With a window open, the request opens no other.
  sistem->pencereBayraklari(b).acik = false;
  dokumPenceresiAc(*sistem, a);
  sistem->pencereBayragi = true;
  ciz();
  ciz();
  EXPECT_NE(pencere(a), nullptr);
  EXPECT_EQ(pencere(b), nullptr);
}

// A filling run that ends without a result leaves the earlier result on show and says so; the
// next run that gives one takes the line away.
TEST_F(DokumPenceresiTest, IptalEdilenDolumOncekiSonucuSoyler) {
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.cozunurluk = 10;
  ASSERT_TRUE(sistem->dolumBaslat(sim));
  bekle();
  ASSERT_TRUE(s.dolum.gecerli);
  EXPECT_EQ(oncekiDolumMetni(*sistem, sim), "");
  const struct {
    bool iptal;
    uint32_t cozunurluk;
    const char* beklenen;
  } durumlar[] = {
      {true, 40, "⚠ Önceki dolum sonucu gösteriliyor — son dolum iptal edildi"},
      {false, 100000, "⚠ Önceki dolum sonucu gösteriliyor — son dolum başarısız oldu"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.beklenen);
    s.cozunurluk = d.cozunurluk;
    ASSERT_TRUE(sistem->dolumBaslat(sim));
    if (d.iptal) cekirdek.gorevHavuzu().iptalEt(sistem->gorevKimligi);
    bekle();
    EXPECT_TRUE(s.dolum.gecerli);
    EXPECT_EQ(oncekiDolumMetni(*sistem, sim), d.beklenen);
    s.cozunurluk = 10;
    ASSERT_TRUE(sistem->dolumBaslat(sim));
    bekle();
    EXPECT_EQ(oncekiDolumMetni(*sistem, sim), "");
  }
  // A cancelled solidification run says nothing about the filling.
  s.cozunurluk = 40;
  ASSERT_TRUE(sistem->cozumBaslat(sim));
  cekirdek.gorevHavuzu().iptalEt(sistem->gorevKimligi);
  bekle();
  EXPECT_EQ(oncekiDolumMetni(*sistem, sim), "");
}

// The filling view's combo shows its choice whole, at the window's narrowest default width too: a
// fixed 158 px cut "Pürüzsüz sıvı yüzeyi" to "Pürüzsüz sıvı yüzey…". The colour choice beside it goes
// under it where the two do not fit on one line.
TEST_F(DokumPenceresiTest, DolumGorunumuSecimiKesilmez) {
  ImGui::GetIO().ConfigDebugHighlightIdConflicts = true;
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.cozunurluk = 10;
  ASSERT_TRUE(sistem->dolumBaslat(sim));
  bekle();
  ASSERT_TRUE(s.dolum.gecerli);
  dokumPenceresiAc(*sistem, sim);
  ciz();
  ImGuiWindow* w = pencere(sim);
  ASSERT_NE(w, nullptr);
  const std::string ad = w->Name;
  for (const int kip : {1, 2}) {
    SCOPED_TRACE(kip);
    sistem->pencereDurumu(sim).dolumGorunumKipi = kip;
    for (const float genislik : {340.0f, 440.0f}) {
      ImGui::GetIO().DisplaySize = ImVec2(1024, 3000);
      ciplakKare([&] {
        ImGui::SetWindowPos(ad.c_str(), ImVec2(10, 10));
        ImGui::SetWindowSize(ad.c_str(), ImVec2(genislik, 2900));
        dokumPencereleriCiz(cekirdek, sahne, *sistem);
      });
      ciz();
      ciz();
      EXPECT_EQ(ImGui::GetCurrentContext()->DebugDrawIdConflictsId, 0u);
      std::string hepsi;
      bool kesik = false;
      for (const dokum_test::CizilenSatir& l : dokum_test::cizilenSatirlarKonumlu(w)) {
        hepsi += l.metin + "\n";
        kesik |= l.kesik && (l.metin.find("Pürüzsüz") != std::string::npos ||
                             l.metin.find("Malzeme") != std::string::npos);
      }
      EXPECT_NE(hepsi.find(kip == 1 ? "Pürüzsüz sıvı yüzeyi" : "Malzeme İzi (x-ray)"), std::string::npos)
          << hepsi;
      EXPECT_EQ(hepsi.find("…"), std::string::npos) << hepsi;
      EXPECT_FALSE(kesik) << genislik;
    }
  }
}

// A feeder that cannot feed the shrinkage says the figures it is judged by, not a formula: by hand,
// 10 000 mm³ × 0.14 = 1 400 mm³ against 5 % × (100 000 + 10 000) mm³ = 5 500 mm³.
TEST(DokumPenceresiTablolari, BeslemeHacmiRakamlarla) {
  EXPECT_EQ(
      beslemeHacmiMetni(100000.0, 10000.0, 0.14, 0.05),
      "⚠ Besleme hacmi yetersiz: besleyici 10000 mm³ × verim 0.14 = 1400 mm³, çekme %5.0 × (100000 + 10000) "
      "mm³ = 5500 mm³ ister — büyüt");
  EXPECT_EQ(beslemeHacmiMetni(100000.0, 60000.0, 0.14, 0.05), "");  // 8 400 mm³ against 8 000
}

TEST_F(DokumPenceresiTest, SilinenSimulasyonunPenceresiKapanir) {
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  dokumPenceresiAc(*sistem, sim);
  ciz();
  ASSERT_NE(pencere(sim), nullptr);
  sistem->simulasyonSil(sim);
  ciz();
  ciz();
  EXPECT_EQ(pencere(sim), nullptr);
  EXPECT_EQ(sistem->pencereBayraklari_.count(sim), 0u);
}

// Picked points and normals go into the cast body's frame before they are stored.
TEST_F(DokumPenceresiTest, SecimGovdeCercevesineCevrilir) {
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.hedefGovde = kup;
  const KurulumUygula yon = [](DokumSimulasyonu& d, Vec3<float>, Vec3<float> n, bool normalVar) {
    if (normalVar) d.kurulum.yercekimiYonu = {-n.x, -n.y, -n.z};
  };
  EXPECT_FALSE(kurulumSecimiIsle(*sistem, sahne, sim, {0, 0, 10}, {0, 0, 1}, true, yon, false));
  EXPECT_EQ(s.kurulum.yercekimiYonu, (Vec3<float>{0, 0, -1}));
  // Turned 90° about x: the world's +Z normal is the body's -Y.
  Dugum* g = sahne.dugum(kup);
  const double h = std::sqrt(0.5);
  g->donusum.donus = Quat<double>{h, 0, 0, h};
  g->donusum.konum = {5, 0, 0};
  dokum::DokumGiris giris;
  s.kurulum.girisler = {giris};
  const KurulumUygula girisUygula = [](DokumSimulasyonu& d, Vec3<float> p, Vec3<float> n, bool normalVar) {
    d.kurulum.girisler[0].konum = p;
    if (normalVar) d.kurulum.girisler[0].yon = {-n.x, -n.y, -n.z};
  };
  kurulumSecimiIsle(*sistem, sahne, sim, {5, 0, 10}, {0, 0, 1}, true, girisUygula, false);
  const dokum::DokumGiris& sonra = s.kurulum.girisler[0];
  EXPECT_NEAR(sonra.konum.x, 0.0f, 1e-5f);
  EXPECT_NEAR(sonra.konum.y, 10.0f, 1e-5f);
  EXPECT_NEAR(sonra.konum.z, 0.0f, 1e-5f);
  EXPECT_NEAR(sonra.yon.y, -1.0f, 1e-5f);
  // A pick without a normal moves the inlet and keeps its direction.
  const Vec3<float> oncekiYon = sonra.yon;
  kurulumSecimiIsle(*sistem, sahne, sim, {5, 0, 0}, {}, false, girisUygula, false);
  EXPECT_EQ(s.kurulum.girisler[0].yon, oncekiYon);
  // A runner keeps picking; a pick of a deleted simulation ends.
  EXPECT_TRUE(kurulumSecimiIsle(*sistem, sahne, sim, {}, {}, false, girisUygula, true));
  sistem->simulasyonSil(sim);
  EXPECT_FALSE(kurulumSecimiIsle(*sistem, sahne, sim, {}, {}, false, girisUygula, true));
}

// A feeder or inlet picked where it does not touch the casting (on another body, in the air) is
// refused at the pick, with the reason in the window and the status bar; the set-up stays.
TEST_F(DokumPenceresiTest, DokumeDegmeyenSecimReddedilir) {
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.hedefGovde = kup;
  s.cozunurluk = 10;
  std::vector<std::string> bildirimler;
  sistem->bildir = [&](const std::string& m) { bildirimler.push_back(m); };
  dokum::DokumBesleyici b;
  b.konum = {0.0f, 0.0f, 10.0f};
  b.cap = 10.0;
  b.yukseklik = 10.0;
  s.kurulum.besleyiciler = {b};
  const KurulumUygula besleyiciUygula = [](DokumSimulasyonu& d, Vec3<float> p, Vec3<float>, bool) {
    d.kurulum.besleyiciler[0].konum = p;
  };
  // 40 mm beside the cube: refused, the feeder stays on the top.
  kurulumSecimiIsle(*sistem, sahne, sim, {60, 0, 0}, {0, 0, 1}, true, besleyiciUygula, false);
  EXPECT_EQ(s.kurulum.besleyiciler[0].konum, (Vec3<float>{0.0f, 0.0f, 10.0f}));
  const std::string beklenen =
      "Reddedildi: Besleyici 1 döküme değmiyor: tabanı dökümden 45.0 mm uzakta — parçanın yüzeyine koyun";
  EXPECT_EQ(sistem->pencereDurumu(sim).yerlesimHatasi, beklenen);
  ASSERT_EQ(bildirimler.size(), 1u);
  EXPECT_EQ(bildirimler[0], beklenen);
  // On the cube's side it touches: taken, and the refusal goes.
  kurulumSecimiIsle(*sistem, sahne, sim, {10, 0, 0}, {1, 0, 0}, true, besleyiciUygula, false);
  EXPECT_NEAR(s.kurulum.besleyiciler[0].konum.x, 10.0f, 1e-5f);
  EXPECT_TRUE(sistem->pencereDurumu(sim).yerlesimHatasi.empty());
  // An inlet picked on another body, 30 mm over the cube, is refused the same way.
  s.kurulum.girisler = {dokum::DokumGiris{}};
  s.kurulum.girisler[0].konum = {0.0f, 0.0f, 10.0f};
  const KurulumUygula girisUygula = [](DokumSimulasyonu& d, Vec3<float> p, Vec3<float>, bool) {
    d.kurulum.girisler[0].konum = p;
  };
  kurulumSecimiIsle(*sistem, sahne, sim, {0, 0, 40}, {0, 0, 1}, true, girisUygula, false);
  EXPECT_EQ(s.kurulum.girisler[0].konum, (Vec3<float>{0.0f, 0.0f, 10.0f}));
  EXPECT_EQ(sistem->pencereDurumu(sim).yerlesimHatasi.rfind("Reddedildi: Giriş 1 döküme değmiyor", 0), 0u);
}

// One shape gives one verdict on trapped air and bubbles whichever filling ran, word for word: a
// plain box, a part with a closed pocket (a slab with a column open at its top, where the metal
// pours in, and a leg rising from the slab's far end to a lower, closed top: the leg's air cannot
// rise out) and a tall box the metal falls 60 mm into are each filled by the arrival times and by
// particles (short runs on 2 mm cells). The pockets come from the shape, the bubble risk from the
// shape and the inlet's speed: the falling particles' fast fronts gave the tall box 183 risky cells
// against the arrival times' 3.
TEST_F(DokumPenceresiTest, HavaHukumleriIkiDolumdaAyni) {
  const struct Durum {
    const char* ad;
    std::function<bool(int, int, int)> metal;
    uint32_t nz;
    uint32_t cep;         // closed pockets
    bool yandan = false;  // fed through the slab's end face at its own level, not from the top
  } durumlar[] = {
      {"kutu", [](int x, int y, int z) { return x >= 1 && x <= 6 && y >= 1 && y <= 6 && z >= 1 && z <= 6; },
       8, 0},
      {"kapali cepli",
       [](int x, int y, int z) {
         if (y < 1 || y > 3 || z < 1) return false;
         return (x >= 1 && x <= 9 && z <= 2) || (x >= 1 && x <= 3 && z <= 10) || (x >= 7 && x <= 9 && z <= 6);
       },
       12, 1},
      {"uzun kutu",
       [](int x, int y, int z) { return x >= 1 && x <= 4 && y >= 1 && y <= 3 && z >= 1 && z <= 30; }, 32, 0},
      {"kapali cepli, yandan",
       [](int x, int y, int z) {
         if (y < 1 || y > 3 || z < 1) return false;
         return (x >= 1 && x <= 9 && z <= 2) || (x >= 1 && x <= 3 && z <= 10) || (x >= 7 && x <= 9 && z <= 6);
       },
       12, 1, true},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    std::vector<std::vector<std::string>> hukumler;
    std::vector<uint32_t> cepler, riskliler;
    for (bool sph : {false, true}) {
      SCOPED_TRACE(sph ? "SPH" : "hizli");
      const VarlikId sim = sistem->simulasyonOlustur(kup);
      DokumSimulasyonu& s = *sistem->simulasyon(sim);
      s.kafes = dokum::test::kafesYap(11, 5, d.nz, 2.0, d.metal);
      s.sphDolum = sph;
      s.sph.viskozite = 0.00001;
      s.sph.bitisZamani = 0.5;
      dokum::DokumGiris g;
      if (d.yandan) {
        // On the slab's end face (x = 2 mm), halfway up its two cells, pouring along +x.
        const Vec3<double> c = s.kafes.hucreMerkezi(1, 2, 1);
        g.konum = {float(c.x - 1.0), float(c.y), float(c.z + 1.0)};
        g.yon = {1.0f, 0.0f, 0.0f};
      } else {
        g.konum = dokum::ustYuzeyNoktasi(s.kafes, s.kurulum.yercekimiYonu);
        g.yon = s.kurulum.yercekimiYonu;
      }
      g.kutleOto = 1;
      g.sure = 0.3;
      g.cap = 4.0;
      s.kurulum.girisler = {g};
      ASSERT_TRUE(s.dolumCalistir(nullptr));
      const dokum::HavaAnalizi* h = sistem->havaAnalizi(sim);
      ASSERT_NE(h, nullptr);
      cepler.push_back(h->hapsolanCep);
      riskliler.push_back(h->riskliHucre);
      std::vector<std::string> m;
      for (const DolumSatiri& satir : dolumSatirlari(s, h))
        if (satir.metin.find("Hava kapanı") != std::string::npos ||
            satir.metin.find("Kabarcık") != std::string::npos)
          m.push_back(satir.metin);
      EXPECT_EQ(m.size(), 2u);
      hukumler.push_back(m);
    }
    EXPECT_EQ(cepler[0], d.cep);
    EXPECT_EQ(cepler[1], cepler[0]);
    EXPECT_EQ(riskliler[1], riskliler[0]);
    EXPECT_EQ(hukumler[1], hukumler[0]);
  }
}

// A particle radius typed below 0 is refused at the field with the reason; 0 (automatic) and a
// positive one are taken.
TEST_F(DokumPenceresiTest, NegatifPartikulYaricapiReddedilir) {
  const VarlikId sim = sistem->simulasyonOlustur(kup);
  DokumSimulasyonu& s = *sistem->simulasyon(sim);
  s.sphDolum = true;
  s.sph.partikulYaricapi = 1.5;
  dokumPenceresiAc(*sistem, sim);
  ciz();
  ImGuiWindow* w = pencere(sim);
  ASSERT_NE(w, nullptr);
  uzat(w);
  const ImGuiID id = ui::pencereKimligi(w, "Partikül yarıçapı");
  auto yaz = [&](const char* metin) {
    const float x = w->Pos.x + 40.0f;
    const ImVec2 p =
        ui::fareyleBul(id, ImVec2(x, w->Pos.y), ImVec2(x, w->Pos.y + w->Size.y), 3.0f, [&](ImVec2 f) {
          ImGui::GetIO().AddMousePosEvent(f.x, f.y);
          ciz();
        });
    ASSERT_GE(p.x, 0.0f);
    // Ctrl+click opens the field for typing; the text replaces its value on Enter.
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    ciz();
    ImGui::GetIO().AddMouseButtonEvent(0, false);
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
    ciz();
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_A, true);
    ciz();
    ImGui::GetIO().AddKeyEvent(ImGuiKey_A, false);
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
    ImGui::GetIO().AddInputCharactersUTF8(metin);
    ciz();
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
    ciz();
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
    ciz();
  };
  s.dolumBayat = false;
  yaz("-1");
  EXPECT_DOUBLE_EQ(s.sph.partikulYaricapi, 1.5);
  EXPECT_FALSE(s.dolumBayat);
  EXPECT_EQ(sistem->pencereDurumu(sim).alanHatasi,
            "Partikül yarıçapı -1.0 mm reddedildi: 0 (otomatik) ya da pozitif olmalı");
  for (int i = 0; i < 3; ++i) ciz();  // the typed field lets go
  yaz("2");
  EXPECT_NEAR(s.sph.partikulYaricapi, 2.0, 1e-6);
  EXPECT_TRUE(s.dolumBayat);
  EXPECT_TRUE(sistem->pencereDurumu(sim).alanHatasi.empty());
}

// The line under a field's colour scale says the scale the field uses: its quantiles, or the
// Niyama field's own 0 to three times the critical value.
TEST(DokumPenceresiTablolari, OlcekSatiriAlaninOlcegi) {
  dokum::SonucAlani a;
  a.altQuantil = 0.02f;
  a.ustQuantil = 0.98f;
  a.enKucuk = 0.1f;
  a.enBuyuk = 250.0f;
  EXPECT_EQ(olcekSatiri(a), "Ölçek %2–%98 dilim; değerler 0.1 … 250");
  a.sabitOlcek = true;
  a.aralikMin = 0.0f;
  a.aralikMaks = 1.5f;
  EXPECT_EQ(olcekSatiri(a), "Ölçek 0–1.5 (alanın sabit ölçeği); değerler 0.1 … 250");
}

// Two fillings of one shape give one air-trap verdict: a bar with a left column open at its top and
// a right leg closed at its top, whose air cannot rise out (3 cells, one pocket), filled from the
// left column's top down and from the right leg's foot up.
TEST(DokumPenceresiTablolari, HavaKapaniHukmuBicimden) {
  DokumSimulasyonu s(1);
  s.kafes = dokum::test::kafesYap(
      7, 3, 10, 2.0,
      [](int x, int y, int z) {
        return y == 1 &&
               ((x == 1 && z >= 1 && z <= 8) || (z == 1 && x >= 1 && x <= 5) || (x == 5 && z <= 4 && z >= 1));
      },
      false);
  const uint32_t n = s.kafes.hucreSayisi();
  auto hucre = [&](int x, int z) { return s.kafes.indeks(uint32_t(x), 1, uint32_t(z)); };
  // The path from the left column's top (cell 0) down, along the bar and up the leg.
  std::vector<uint32_t> yol;
  for (int z = 8; z >= 1; --z) yol.push_back(hucre(1, z));
  for (int x = 2; x <= 5; ++x) yol.push_back(hucre(x, 1));
  for (int z = 2; z <= 4; ++z) yol.push_back(hucre(5, z));
  std::vector<std::vector<std::string>> hukumler;
  for (bool tersten : {false, true}) {
    dokum::DolumSonuc& d = s.dolum;
    d = dokum::DolumSonuc{};
    d.varisZamani.assign(n, -1.0);
    for (size_t i = 0; i < yol.size(); ++i)
      d.varisZamani[yol[i]] = 0.1 * double(tersten ? yol.size() - 1 - i : i);
    d.gecerli = true;
    dokum::dolumOzetle(s.kafes, {0, 0, -1}, d);
    dokum::HavaAyar ayar;
    const dokum::HavaAnalizi h = dokum::havaAnaliziHesapla(s.kafes, d, ayar);
    ASSERT_TRUE(h.gecerli);
    EXPECT_EQ(h.hapsolanHucre, 3u);
    EXPECT_EQ(h.hapsolanCep, 1u);
    std::vector<std::string> m;
    for (const DolumSatiri& satir : dolumSatirlari(s, &h))
      if (satir.metin.find("Hava kapanı") != std::string::npos) m.push_back(satir.metin);
    hukumler.push_back(m);
  }
  EXPECT_EQ(
      hukumler[0],
      (std::vector<std::string>{"⚠ Hava kapanı riski: 3 hücre (havası yukarı kaçamıyor), 1 kapalı cep"}));
  EXPECT_EQ(hukumler[1], hukumler[0]);
}

// The cast's mass line: the whole cast and the part alone, in grams below a kilogram.
TEST(DokumPenceresiTablolari, DokumKutlesiMetni) {
  DokumSimulasyonu s(1);  // AlSi7Mg
  s.dokumHacmi = 86332.3 + 81430.1;
  s.modul.hacim = 86332.3;
  const double rho = s.alasim.yogunluk * 1e-9;
  EXPECT_EQ(dokumKutlesiMetni(s), fmt::format("Döküm 167762 mm³ · {:.1f} g (parça {:.1f} g)",
                                              167762.4 * rho * 1000.0, 86332.3 * rho * 1000.0));
  s.dokumHacmi = 1e6;
  EXPECT_EQ(dokumKutlesiMetni(s).rfind(fmt::format("Döküm 1000000 mm³ · {:.3f} kg", 1e6 * rho), 0), 0u);
}

}  // namespace
}  // namespace zerka
