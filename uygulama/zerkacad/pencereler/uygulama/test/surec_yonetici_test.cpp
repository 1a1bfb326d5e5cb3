// The process manager's texts, main-instance rule, command filter, bounded event stream and the
// events it publishes for changes of the process list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

#include "kopru_yardimci.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/pencereler/surec_yonetici_paneli.h"

namespace zerka {
namespace {

using kopru::SurecKaydi;

TEST(SurecYoneticisi, SureVeBellekMetinleri) {
  // Each pair sits on one side of a format switch: bare seconds below 60, minutes from 60, hours
  // from 3600. Hours do not roll over into days, so 90061 = 25 * 3600 + 60 + 1 reads 25:01:01.
  const std::pair<uint64_t, const char*> sureler[] = {
      {0, "0s"}, {59, "59s"}, {60, "1:00"}, {3599, "59:59"}, {3600, "1:00:00"}, {90061, "25:01:01"}};
  for (const auto& [s, m] : sureler) EXPECT_EQ(sureMetni(s), m) << s;
  // Zero has its own text, while a small nonzero amount is divided by 1024 and cut down, so 1023
  // reads 0 MB and 2048 reads 2 MB.
  EXPECT_EQ(bellekMetni(0), "--");
  EXPECT_EQ(bellekMetni(1023), "0 MB");
  EXPECT_EQ(bellekMetni(2048), "2 MB");
}

TEST(SurecYoneticisi, AnaSurecEnEskiBaslangic) {
  std::vector<SurecKaydi> l(4);
  l[0].baslangic = 0;
  l[1].baslangic = 200;
  l[2].baslangic = 100;
  l[3].baslangic = 100;
  EXPECT_EQ(anaSurecIndeksi(l), 2) << "the first of a tie; no start time never counts";
  // An empty list has no index to give, so callers must handle -1.
  EXPECT_EQ(anaSurecIndeksi({}), -1);
}

TEST(SurecYoneticisi, KomutFiltresiAsciiBuyukHarf) {
  EXPECT_TRUE(komutFiltresiEslesir("Yeni Belge", "YENI"));
  EXPECT_TRUE(komutFiltresiEslesir("Yeni Belge", ""));
  // The capital here is a multi-byte UTF-8 letter, which folding of A to Z leaves as it is.
  EXPECT_FALSE(komutFiltresiEslesir("İzometrik", "izo")) << "Turkish capitals are not folded";
  EXPECT_FALSE(komutFiltresiEslesir("Kutu", "küre"));
}

class SurecPanelTest : public ::testing::Test {
 protected:
  kopru_test::GeciciKlasor klasor;  // before the bridge
  Cekirdek cekirdek;
  kopru::SurecKopru kopru;
  // Built from the bridge and the core, so it must stay declared after both; members are destroyed
  // in reverse order, which ends the panel first.
  ZerkaSurecYoneticiPanel panel{kopru, cekirdek};

  // Summaries of the core's records of one kind, in stored order, so a test can compare the whole
  // history at once.
  std::vector<std::string> kayitlar(OlayTuru tur) {
    std::vector<std::string> l;
    for (const OlayKaydi& k : cekirdek.olaylar().kayitlar())
      if (k.tur == static_cast<uint16_t>(tur)) l.push_back(k.ozet);
    return l;
  }
};

TEST_F(SurecPanelTest, OlayAkisiSinirliKalir) {
  kopru::SurecOlayi o;
  for (uint64_t i = 0; i < 2048; ++i) {
    o.sira = i;
    panel.olayEkle(o);
  }
  EXPECT_EQ(panel.olaylar.size(), 2048u);
  o.sira = 5000;
  panel.olayEkle(o);
  // The stream was full at 2048, so this one event costs a block of 256: 2048 - 256 + 1 = 1793.
  EXPECT_EQ(panel.olaylar.size(), 1793u);
  EXPECT_EQ(panel.olaylar.front().sira, 256u) << "the oldest 256 went";
  EXPECT_EQ(panel.olaylar.back().sira, 5000u);
  // A long stream never holds more than the bound.
  for (uint64_t i = 0; i < 10000; ++i) panel.olayEkle(o);
  EXPECT_LE(panel.olaylar.size(), ZerkaSurecYoneticiPanel::OLAY_SINIRI);
}

TEST_F(SurecPanelTest, ListeDegisimleriOlayOlurIlkOkumaSessiz) {
  kopru.baslat("Bu");
  std::optional<kopru_test::Cocuk> diger;
  // A real child process gives the second row an id that is alive until the test ends it.
  diger.emplace(std::vector<std::string>{"/bin/sleep", "30"});
  const auto satirEkle = [&](uint32_t kimlik, const char* ad, uint32_t durum) {
    // Held until the lambda returns, so that reading the list and writing it back are one step.
    kopru::ListeKilidi kilit;
    SurecKaydi k;
    k.kimlik = kimlik;
    k.ad = ad;
    k.baslangic = kopru::zamanSaniye();
    k.durum = durum;
    k.sonKalpAtisi = kopru::zamanSaniye();
    std::string metin;
    for (const SurecKaydi& v : kopru::surecListesiCoz(kopru::listeDosyasiOku()))
      if (v.kimlik != kimlik) metin += kopru::surecSatiri(v);
    kopru::listeDosyasiYaz(metin + kopru::surecSatiri(k));
  };

  // The first read only remembers.
  panel.listeyiTazele(0.0);
  EXPECT_EQ(panel.surecler.size(), 1u);
  EXPECT_TRUE(kayitlar(OlayTuru::SurecKatildi).empty());
  // Within half a second the list is not read again.
  satirEkle(diger->kimlik(), "Diğer", 0);
  panel.listeyiTazele(0.3);
  EXPECT_EQ(panel.surecler.size(), 1u);
  panel.listeyiTazele(0.6);
  EXPECT_EQ(panel.surecler.size(), 2u);
  EXPECT_EQ(kayitlar(OlayTuru::SurecKatildi), (std::vector<std::string>{"Diğer"}));
  satirEkle(diger->kimlik(), "Diğer", 1);
  panel.listeyiTazele(1.2);
  EXPECT_EQ(kayitlar(OlayTuru::SurecDurumDegisti), (std::vector<std::string>{"Meşgul"}));
  diger.reset();  // killed and reaped
  // The child's row was not taken out of the file here; its end alone has to produce the leaving
  // event.
  panel.listeyiTazele(1.8);
  EXPECT_EQ(kayitlar(OlayTuru::SurecAyrildi), (std::vector<std::string>{"Süreç ayrıldı"}));
  kopru.durdur();
}

TEST_F(SurecPanelTest, KomutYereldeVeSecilenSureceGonderilir) {
  int calisan = 0;
  MenuOge o;
  o.grup = "Dosya";
  o.etiket = "Yeni Belge";
  o.eylem = [&](Cekirdek&) { ++calisan; };
  cekirdek.menuListesi().ekle(o);
  kopru.baslat("Bu");
  panel.secilenKomut = "Yeni Belge";
  // Broadcast with nobody else still runs here.
  panel.herkeseGonder();
  EXPECT_EQ(calisan, 1);
  // This process as the target runs the command here.
  panel.hedef = kopru.surecKimligi();
  panel.seciliyeGonder();
  EXPECT_EQ(calisan, 2);
  // An unknown label does nothing.
  panel.secilenKomut = "Yok";
  panel.seciliyeGonder();
  EXPECT_EQ(calisan, 2);
  kopru.durdur();
}

TEST_F(SurecPanelTest, KapatmaAbonelikBitirir) {
  EXPECT_FALSE(panel.acik);
  // The bridge is never started in this test, so opening and closing must work without it.
  panel.acKapa();
  EXPECT_TRUE(panel.acik);
  panel.acKapa();
  EXPECT_FALSE(panel.acik);
}

}  // namespace
}  // namespace zerka
