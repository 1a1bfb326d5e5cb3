/*
 * Checks the byte layout that processes use to talk to each other, by encoding values, decoding
 * them again and feeding the decoders damaged input. A message is a fixed header followed by a
 * payload, and the payload of some types has its own layout: a command with name and value pairs,
 * or a list of events. The tests go from the outer layer inwards, so a failure in the message
 * tests can explain later ones. Nothing here opens a socket; the data stays in strings.
 */
#include "zerka/kopru/mesaj.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zerka::kopru;

namespace {

// Builds a header field by field instead of through mesajYaz, so a test can announce a length or
// version that does not match the data. The fields add up to 4 + 2 + 2 + 4 + 4 + 8 + 4 = 28 bytes,
// which is why cutting to 27 gives a record that is one byte short.
std::string baslik(uint16_t surum, uint16_t tur, uint32_t gonderen, uint32_t alici, uint64_t deger,
                   uint32_t uzunluk) {
  std::string s = "ZRPC";
  u16Yaz(s, surum);
  u16Yaz(s, tur);
  u32Yaz(s, gonderen);
  u32Yaz(s, alici);
  u64Yaz(s, deger);
  u32Yaz(s, uzunluk);
  return s;
}

bool coz(const std::string& veri, SurecMesaji& m) { return mesajCoz(veri.data(), veri.size(), m); }

}  // namespace

TEST(Mesaj, BaslikBaytBaytYazilir) {
  SurecMesaji m;
  m.tur = 2;
  m.gonderen = 0x01020304;
  m.alici = 0xA0B0C0D0;
  m.deger = 0x1122334455667788ull;
  m.veri = "xy";
  // The length 30 (28 header bytes and "xy") must be given, because the literal holds zero bytes
  // and would otherwise end at the first one. Numbers are stored low byte first.
  const std::string beklenen(
      "ZRPC\x01\x00\x02\x00\x04\x03\x02\x01\xD0\xC0\xB0\xA0"
      "\x88\x77\x66\x55\x44\x33\x22\x11\x02\x00\x00\x00xy",
      30);
  EXPECT_EQ(mesajYaz(m), beklenen);

  SurecMesaji c;
  ASSERT_TRUE(coz(beklenen, c));
  EXPECT_EQ(c.tur, 2);
  EXPECT_EQ(c.gonderen, 0x01020304u);
  EXPECT_EQ(c.alici, 0xA0B0C0D0u);
  EXPECT_EQ(c.deger, 0x1122334455667788ull);
  EXPECT_EQ(c.veri, "xy");
}

TEST(Mesaj, BaslikSinirlari) {
  SurecMesaji m;
  // Exactly a header with payload length 0.
  ASSERT_TRUE(coz(baslik(1, 5, 7, 8, 0, 0), m));
  EXPECT_EQ(m.tur, 5);
  EXPECT_TRUE(m.veri.empty());
  // One byte short of a header: rejected.
  EXPECT_FALSE(coz(baslik(1, 5, 7, 8, 0, 0).substr(0, 27), m));
  // Payload shorter than announced: what arrived.
  ASSERT_TRUE(coz(baslik(1, 1, 7, 8, 0, 100) + std::string(10, 'a'), m));
  EXPECT_EQ(m.veri, std::string(10, 'a'));
  // Payload longer than announced: the announced bytes.
  ASSERT_TRUE(coz(baslik(1, 1, 7, 8, 0, 2) + "abcd", m));
  EXPECT_EQ(m.veri, "ab");
  // The version field is not looked at: any version decodes like version 1.
  for (uint16_t surum : {0, 2, 7, 0xFFFF}) {
    // A fresh message for each version, so fields left from the previous round cannot satisfy the
    // checks.
    SurecMesaji v;
    ASSERT_TRUE(coz(baslik(surum, 3, 9, 4, 6, 3) + "abc", v)) << surum;
    EXPECT_EQ(v.tur, 3) << surum;
    EXPECT_EQ(v.gonderen, 9u) << surum;
    EXPECT_EQ(v.alici, 4u) << surum;
    EXPECT_EQ(v.deger, 6u) << surum;
    EXPECT_EQ(v.veri, "abc") << surum;
  }
  // A wrong version does not make a short record decode.
  EXPECT_FALSE(coz(baslik(7, 1, 9, 0, 0, 0).substr(0, 27), m));
}

TEST(Mesaj, SiniriAsanVeriReddedilir) {
  SurecMesaji m;
  // A header announcing more than the limit.
  EXPECT_FALSE(coz(baslik(1, 1, 7, 8, 0, static_cast<uint32_t>(MESAJ_SINIRI)), m));
  EXPECT_FALSE(coz(baslik(1, 1, 7, 8, 0, 0xFFFFFFFFu), m));
  // The limit covers header and payload together, so this is the largest length a header may
  // announce. It decodes although no payload follows, since a short payload is accepted.
  EXPECT_TRUE(coz(baslik(1, 1, 7, 8, 0, static_cast<uint32_t>(MESAJ_SINIRI - MESAJ_BASLIK_BOYU)), m));
  // Data longer than the limit, binary or plain.
  std::string buyuk(MESAJ_SINIRI + 1, 'a');
  EXPECT_FALSE(mesajCoz(buyuk.data(), buyuk.size(), m));
  // The header now announces only 4 bytes, yet the buffer is still one byte over the limit and is
  // refused for its total size. Passing one byte less is accepted.
  std::memcpy(buyuk.data(), baslik(1, 1, 7, 8, 0, 4).data(), MESAJ_BASLIK_BOYU);
  EXPECT_FALSE(mesajCoz(buyuk.data(), buyuk.size(), m));
  EXPECT_TRUE(mesajCoz(buyuk.data(), MESAJ_SINIRI, m));
}

TEST(Mesaj, DuzMetin) {
  struct Durum {
    std::string veri;
    std::string metin;
  };
  // Data without the full four-byte marker is plain text: everything up to the first tab is
  // dropped, and later tabs stay in the text.
  const Durum durumlar[] = {
      {"abc\tKutu", "Kutu"}, {"Kutu", "Kutu"},         {"ZRP", "ZRP"}, {"a\tb\tc", "b\tc"}, {"\t", ""},
      {"xyz", "xyz"},        {"ZRPc----", "ZRPc----"},
  };
  for (const Durum& d : durumlar) {
    SurecMesaji m;
    // Set beforehand so the zero checks below show that the decoder clears old values.
    m.gonderen = 5;
    m.deger = 9;
    ASSERT_TRUE(coz(d.veri, m)) << d.veri;
    EXPECT_EQ(m.tur, 1) << d.veri;
    EXPECT_EQ(m.veri, d.metin) << d.veri;
    EXPECT_EQ(m.gonderen, 0u);
    EXPECT_EQ(m.alici, 0u);
    EXPECT_EQ(m.deger, 0u);
  }
}

TEST(KomutYuku, GidisDonus) {
  const ParametreListesi p = {{"kalinlik", "2.5"}, {"", ""}, {"ad", "Kutu ğüş"}};
  const std::string yuk = komutYukuYaz("Kutu", p);
  // Two length bytes, four letters and a two-byte pair count of 3 make the first 8 bytes.
  EXPECT_EQ(yuk.substr(0, 8), std::string("\x04\x00Kutu\x03\x00", 8));
  std::string komut;
  // The old pair must be gone after decoding: the list is replaced, not extended.
  ParametreListesi c = {{"eski", "x"}};
  ASSERT_TRUE(komutYukuCoz(yuk, komut, c));
  EXPECT_EQ(komut, "Kutu");
  EXPECT_EQ(c, p);
}

TEST(KomutYuku, EksikYukReddedilir) {
  std::string komut;
  ParametreListesi p;
  std::string yalnizKomut;
  kisaMetinYaz(yalnizKomut, "Kutu");
  EXPECT_FALSE(komutYukuCoz(yalnizKomut, komut, p));           // no count
  EXPECT_FALSE(komutYukuCoz(yalnizKomut + "\x01", komut, p));  // half a count

  std::string ikiSayili = yalnizKomut;
  u16Yaz(ikiSayili, 2);
  kisaMetinYaz(ikiSayili, "a");
  kisaMetinYaz(ikiSayili, "1");
  EXPECT_FALSE(komutYukuCoz(ikiSayili, komut, p));  // count 2, one pair
  kisaMetinYaz(ikiSayili, "b");
  EXPECT_FALSE(komutYukuCoz(ikiSayili, komut, p));  // second pair without its value
  kisaMetinYaz(ikiSayili, "2");
  EXPECT_TRUE(komutYukuCoz(ikiSayili, komut, p));
  EXPECT_EQ(p.size(), 2u);

  EXPECT_FALSE(komutYukuCoz("", komut, p));
  EXPECT_FALSE(komutYukuCoz(std::string("\x05\x00Ku", 4), komut, p));  // string runs short
}

TEST(KomutYuku, UzunMetinKesilir) {
  // Lengths take 16 bits, so 70000 is cut to 65535 instead of wrapping round to 4464.
  const std::string uzun(70000, 'k');
  const std::string yuk = komutYukuYaz(uzun, {});
  std::string komut;
  ParametreListesi p;
  ASSERT_TRUE(komutYukuCoz(yuk, komut, p));
  EXPECT_EQ(komut, std::string(65535, 'k'));
  EXPECT_TRUE(p.empty());
}

TEST(OlayListesi, GidisDonus) {
  std::vector<SurecOlayi> olaylar(2);
  olaylar[0].sira = 41;
  olaylar[0].zaman = 1.25;
  olaylar[0].tur = 3;
  olaylar[0].deger = 17;
  std::strcpy(olaylar[0].ozet, "Kutu.1");
  // Needs more than 32 bits, so a narrowed sequence number would show.
  olaylar[1].sira = 1ull << 40;
  olaylar[1].zaman = -0.5;
  olaylar[1].tur = 91;
  std::memset(olaylar[1].ozet, 'x', OZET_BOYU);  // not terminated: the writer ends it
  const std::string yuk = olayListesiYaz(olaylar);
  ASSERT_EQ(yuk.size(), 2 + 2 * OLAY_KAYDI_BOYU);

  const auto c = olayListesiCoz(yuk, 4242);
  ASSERT_EQ(c.size(), 2u);
  // The process id is the one passed to the decoder, not one set in the events.
  EXPECT_EQ(c[0].surec, 4242u);
  EXPECT_EQ(c[0].sira, 41u);
  EXPECT_DOUBLE_EQ(c[0].zaman, 1.25);
  EXPECT_EQ(c[0].tur, 3);
  EXPECT_EQ(c[0].deger, 17u);
  EXPECT_STREQ(c[0].ozet, "Kutu.1");
  EXPECT_EQ(c[1].sira, 1ull << 40);
  EXPECT_DOUBLE_EQ(c[1].zaman, -0.5);
  EXPECT_EQ(std::string(c[1].ozet), std::string(OZET_BOYU - 1, 'x'));
}

TEST(OlayListesi, KisaVeFazlaVeri) {
  std::vector<SurecOlayi> uc(3);
  for (int i = 0; i < 3; ++i) uc[i].sira = static_cast<uint64_t>(i);
  std::string yuk = olayListesiYaz(uc) + std::string(10, '\x7f');
  yuk[0] = 5;  // count 5, three whole records and 10 stray bytes
  const auto c = olayListesiCoz(yuk, 1);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[2].sira, 2u);

  // A last byte of the summary that is not 0 is forced to 0.
  std::string tek = olayListesiYaz(std::vector<SurecOlayi>(1));
  // The summary is the last field of a record, so the final byte of the payload is its terminator.
  tek.back() = 'z';
  EXPECT_EQ(olayListesiCoz(tek, 1).at(0).ozet[OZET_BOYU - 1], 0);

  EXPECT_TRUE(olayListesiCoz("", 1).empty());
  EXPECT_TRUE(olayListesiCoz("\x01", 1).empty());
  EXPECT_TRUE(olayListesiCoz(std::string("\x01\x00", 2) + std::string(69, 'a'), 1).empty());
  // Count smaller than the records present: only the counted ones.
  yuk[0] = 1;
  EXPECT_EQ(olayListesiCoz(yuk, 1).size(), 1u);
}
