// The bridge inside the test process: its list line, the server thread's checks and the queues.
#include "zerka/kopru/surec_kopru.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "kopru_yardimci.h"
#include "zerka/kopru/boru.h"

using namespace zerka::kopru;

namespace {

const uint32_t BEN = static_cast<uint32_t>(::getpid());
const uint32_t EBEVEYN = static_cast<uint32_t>(::getppid());

std::vector<std::string> satirlar(const std::string& metin) {
  std::vector<std::string> s;
  size_t bas = 0, son;
  while ((son = metin.find('\n', bas)) != std::string::npos) {
    s.push_back(metin.substr(bas, son - bas));
    bas = son + 1;
  }
  EXPECT_EQ(bas, metin.size()) << "every line ends with \\n";
  return s;
}

SurecMesaji mesaj(uint16_t tur, std::string veri, uint32_t gonderen = BEN) {
  SurecMesaji m;
  m.tur = tur;
  m.gonderen = gonderen;
  m.alici = BEN;
  m.veri = std::move(veri);
  return m;
}

// Sends a marker and collects what the bridge queued up to it. The server handles connections in
// order, so whatever was sent before the marker has been handled (queued or dropped) by then.
std::vector<IpcMesaj> isareteKadar(SurecKopru& k) {
  EXPECT_TRUE(k.metinGonder(k.kimlik(), "isaret"));
  std::vector<IpcMesaj> hepsi;
  for (int i = 0; i < 400; ++i) {
    for (IpcMesaj& m : k.gelenMesajlariAl()) hepsi.push_back(std::move(m));
    if (!hepsi.empty() && hepsi.back().metin == "isaret") {
      hepsi.pop_back();
      return hepsi;
    }
    ::usleep(5000);
  }
  ADD_FAILURE() << "marker did not arrive";
  return hepsi;
}

class KopruTest : public ::testing::Test {
 protected:
  kopru_test::GeciciKlasor gecici;
};

}  // namespace

TEST_F(KopruTest, BaslatinceTekSatirDurdurunceSilinir) {
  SurecKopru k;
  EXPECT_EQ(k.kimlik(), 0u);
  const int64_t once = zamanSaniye();
  k.baslat("");
  ASSERT_TRUE(k.calisiyorMu());
  EXPECT_EQ(k.kimlik(), BEN);
  const auto s = satirlar(listeDosyasiOku());
  ASSERT_EQ(s.size(), 1u);
  SurecKaydi r;
  ASSERT_TRUE(surecSatiriCoz(s[0], r));
  EXPECT_EQ(r.kimlik, BEN);
  EXPECT_EQ(r.ad, "Adsız");
  EXPECT_GE(r.baslangic, once);
  EXPECT_EQ(r.sonKalpAtisi, r.baslangic);
  EXPECT_EQ(r.durum, 0u);
  EXPECT_GT(r.bellekKB, 0u);
  EXPECT_EQ(s[0], fmt::format("{}\tAdsız\t{}\t0\t{}\t{}", BEN, r.baslangic, r.baslangic, r.bellekKB));

  const auto liste = k.listeyiOku();
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].kimlik, BEN);

  k.durdur();
  EXPECT_FALSE(k.calisiyorMu());
  EXPECT_EQ(listeDosyasiOku(), "");
  EXPECT_NE(::access(boruAdi(BEN).c_str(), F_OK), 0) << "socket file removed";
  k.durdur();  // a second stop does nothing
  k.kalpAtisi();
  EXPECT_EQ(listeDosyasiOku(), "");
}

TEST_F(KopruTest, AdinKontrolKarakterleriBoslukOlur) {
  SurecKopru k;
  k.baslat("Parça\t1\nA\rB");
  const auto s = satirlar(listeDosyasiOku());
  ASSERT_EQ(s.size(), 1u);
  SurecKaydi r;
  ASSERT_TRUE(surecSatiriCoz(s[0], r));
  EXPECT_EQ(r.ad, "Parça 1 A B");
  k.belgeAdiAyarla("");
  EXPECT_EQ(k.belgeAdi(), "Adsız");
}

TEST_F(KopruTest, BaslatEskiKendiSatiriniAtarDigerleriniKorur) {
  listeDosyasiYaz(fmt::format("{}\tEski ben\t1\t0\t1\t1\n{}\tEbeveyn\t5\t0\t0\t7\n", BEN, EBEVEYN));
  SurecKopru k;
  k.baslat("Yeni");
  auto liste = k.listeyiOku();
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0].kimlik, EBEVEYN);
  EXPECT_EQ(liste[1].kimlik, BEN);
  EXPECT_EQ(liste[1].ad, "Yeni");
  k.durdur();
  liste = k.listeyiOku();
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].ad, "Ebeveyn");
}

TEST_F(KopruTest, KalpAtisiKilitsizYazmazSonraListeyiTemizler) {
  SurecKopru k;
  k.baslat("A");
  const std::string ilk = listeDosyasiOku();
  const uint32_t olu = kopru_test::bitmisSurec();
  const std::string cop =
      fmt::format("0\tSifir\n\nabc\tHarf\n{}\tOlu\n{}\tEbeveyn\t5\t0\t0\t7\n", olu, EBEVEYN);
  {
    ListeKilidi kilit;
    listeDosyasiYaz(ilk + cop);
  }
  k.belgeAdiAyarla("B");
  k.durumAyarla(1);
  k.kalpAtisi();  // less than a second since the start: nothing
  EXPECT_EQ(listeDosyasiOku(), ilk + cop);

  ::usleep(1050 * 1000);
  {
    // Another instance holds the lock for longer than the wait: the update fails, nothing is written.
    ListeKilidi baskasi;
    ASSERT_TRUE(baskasi.alindi());
    k.kalpAtisi();
    EXPECT_EQ(listeDosyasiOku(), ilk + cop);
  }

  ::usleep(1050 * 1000);
  k.kalpAtisi();
  const auto s = satirlar(listeDosyasiOku());
  ASSERT_EQ(s.size(), 2u);
  SurecKaydi r;
  ASSERT_TRUE(surecSatiriCoz(s[0], r));
  EXPECT_EQ(r.kimlik, BEN);
  EXPECT_EQ(r.ad, "B");
  EXPECT_EQ(r.durum, 1u);
  EXPECT_GE(r.sonKalpAtisi, r.baslangic + 2);
  EXPECT_EQ(s[1], fmt::format("{}\tEbeveyn\t5\t0\t0\t7", EBEVEYN));
}

TEST_F(KopruTest, MesajTurlerininKuyrugu) {
  SurecKopru k;
  k.baslat("A");
  std::string baskaSurum = mesajYaz(mesaj(1, "surum7"));
  baskaSurum[4] = 7;

  EXPECT_TRUE(k.gonder(BEN, mesaj(1, "metin")));
  EXPECT_TRUE(k.gonder(BEN, mesaj(3, "uc")));
  EXPECT_TRUE(k.komutGonder(BEN, "Kutu", {{"a", "1"}}));
  EXPECT_TRUE(k.gonder(BEN, mesaj(2, "\x04")));  // a command payload that does not decode
  EXPECT_TRUE(k.gonder(BEN, mesaj(4, "")));
  EXPECT_TRUE(k.gonder(BEN, mesaj(4, "1")));
  EXPECT_TRUE(k.gonder(BEN, mesaj(4, "0")));
  for (uint16_t tur : {0, 6, 7, 8, 11, 999}) EXPECT_TRUE(k.gonder(BEN, mesaj(tur, "at")));
  EXPECT_TRUE(boruyaYaz(BEN, baskaSurum));
  EXPECT_TRUE(boruyaYaz(BEN, "abc\tSilindir"));
  EXPECT_TRUE(boruyaYaz(BEN, std::string("ZRPC", 4) + std::string(23, '\0')));  // 27 bytes
  EXPECT_TRUE(boruyaYaz(BEN, ""));

  const auto m = isareteKadar(k);
  ASSERT_EQ(m.size(), 8u);
  const struct {
    int16_t tur;
    const char* metin;
    bool zorla;
  } beklenen[] = {{1, "metin", false}, {1, "uc", false}, {2, "Kutu", false},   {4, "", false},
                  {4, "", true},       {4, "", false},   {1, "surum7", false}, {1, "Silindir", false}};
  for (size_t i = 0; i < m.size(); ++i) {
    EXPECT_EQ(m[i].tur, beklenen[i].tur) << i;
    EXPECT_EQ(m[i].metin, beklenen[i].metin) << i;
    EXPECT_EQ(m[i].zorla, beklenen[i].zorla) << i;
    EXPECT_EQ(m[i].gonderen, BEN) << i;  // plain text too: the sender comes from the socket
  }
  EXPECT_EQ(m[2].parametreler, (ParametreListesi{{"a", "1"}}));
  EXPECT_TRUE(k.gelenOlaylariAl().empty());

  // Only texts and commands are kept by the text taker.
  k.metinGonder(BEN, "t");
  k.komutGonder(BEN, "c", {});
  k.gonder(BEN, mesaj(4, ""));
  k.metinGonder(BEN, "son");
  std::vector<std::string> metinler;
  for (int i = 0; i < 400 && (metinler.empty() || metinler.back() != "son"); ++i) {
    ::usleep(5000);
    for (auto& s : k.gelenMetinleriAl()) metinler.push_back(s);
  }
  EXPECT_EQ(metinler, (std::vector<std::string>{"t", "c", "son"}));
}

TEST_F(KopruTest, OlayListesiKuyrugaGirer) {
  SurecKopru k;
  k.baslat("A");
  std::vector<SurecOlayi> olaylar(3);
  for (int i = 0; i < 3; ++i) {
    olaylar[i].sira = 10u + static_cast<uint64_t>(i);
    olaylar[i].tur = 3;
    std::snprintf(olaylar[i].ozet, OZET_BOYU, "olay %d", i);
  }
  EXPECT_TRUE(k.gonder(BEN, mesaj(5, olayListesiYaz(olaylar))));
  EXPECT_TRUE(k.gonder(BEN, mesaj(5, "\x05")));  // nothing decodes
  EXPECT_TRUE(isareteKadar(k).empty());
  const auto gelen = k.gelenOlaylariAl();
  ASSERT_EQ(gelen.size(), 3u);
  EXPECT_EQ(gelen[2].surec, BEN);
  EXPECT_EQ(gelen[2].sira, 12u);
  EXPECT_STREQ(gelen[2].ozet, "olay 2");
  EXPECT_TRUE(k.gelenOlaylariAl().empty());
}

TEST_F(KopruTest, SahteGonderenReddedilir) {
  SurecKopru k;
  k.baslat("A");
  // A header naming another process than the one that connected.
  EXPECT_TRUE(k.gonder(BEN, mesaj(1, "Kutu", EBEVEYN)));
  EXPECT_TRUE(k.gonder(BEN, mesaj(9, "", EBEVEYN)));
  EXPECT_TRUE(k.gonder(BEN, mesaj(4, "1", 0)));
  EXPECT_TRUE(isareteKadar(k).empty());
  EXPECT_EQ(k.abone(), 0u);
}

TEST_F(KopruTest, SiniriAsanMesajBaglantiyiKeser) {
  SurecKopru k;
  k.baslat("A");
  // Plain data one byte beyond the limit: the connection is dropped. (Whether the sender notices
  // depends on what still fitted into the socket buffer.)
  boruyaYaz(BEN, std::string(MESAJ_SINIRI + 1, 'a'));
  // A header announcing more than the limit is dropped after the header.
  SurecMesaji buyuk = mesaj(1, "");
  std::string veri = mesajYaz(buyuk);
  const uint32_t fazla = static_cast<uint32_t>(MESAJ_SINIRI);
  std::memcpy(veri.data() + 24, &fazla, 4);
  veri += std::string(1 << 20, 'b');
  boruyaYaz(BEN, veri);
  EXPECT_TRUE(isareteKadar(k).empty());
  // The sender refuses what the receiver would drop.
  EXPECT_FALSE(k.gonder(BEN, mesaj(1, std::string(MESAJ_SINIRI, 'c'))));
  // Exactly at the limit is accepted.
  EXPECT_TRUE(k.gonder(BEN, mesaj(1, std::string(MESAJ_SINIRI - MESAJ_BASLIK_BOYU, 'd'))));
  const auto m = isareteKadar(k);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].metin.size(), MESAJ_SINIRI - MESAJ_BASLIK_BOYU);
}

TEST_F(KopruTest, BaskaKullaniciReddedilir) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  SurecKopru k;
  k.baslat("A");
  const std::string yol = boruAdi(BEN);
  const std::string veri = mesajYaz(mesaj(1, "Kutu"));

  // The folder is ours alone: the other user cannot even reach the socket.
  EXPECT_EQ(kopru_test::baskaKullanicidanYaz(yol, veri), 20);

  // Even when the file modes let it in, the server refuses the connection by its user id.
  ASSERT_EQ(::chmod(gecici.kok().c_str(), 0711), 0);
  ASSERT_EQ(::chmod(gecici.klasor().c_str(), 0711), 0);
  ASSERT_EQ(::chmod(yol.c_str(), 0666), 0);
  EXPECT_EQ(kopru_test::baskaKullanicidanYaz(yol, veri), 0);
  EXPECT_TRUE(isareteKadar(k).empty());
}

TEST_F(KopruTest, DurdurSessizIstemciyiBeklemez) {
  SurecKopru k;
  k.baslat("A");
  // A client that connects and never writes or closes.
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un adres = kopru_test::soketAdresi(boruAdi(BEN));
  ASSERT_EQ(::connect(s, reinterpret_cast<const sockaddr*>(&adres), sizeof(adres)), 0);
  ::usleep(50000);
  const uint64_t bas = tikMs();
  k.durdur();
  EXPECT_LT(tikMs() - bas, 500u);
  ::close(s);
}

TEST_F(KopruTest, SonlandirReddeder) {
  SurecKopru k;
  k.baslat("A");
  listeDosyasiYaz(listeDosyasiOku() + fmt::format("{}\tEbeveyn\t5\t0\t0\t7\n", EBEVEYN));
  EXPECT_FALSE(k.sonlandir(0, false));
  EXPECT_FALSE(k.sonlandir(BEN, true));
  EXPECT_FALSE(k.sonlandir(BEN, false));
  EXPECT_FALSE(k.sonlandir(1, true));        // not in the list
  EXPECT_FALSE(k.sonlandir(EBEVEYN, true));  // listed, but without a socket
  EXPECT_TRUE(isareteKadar(k).empty());
  EXPECT_TRUE(surecYasiyor(EBEVEYN));
}
