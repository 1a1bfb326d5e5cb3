/*
 * Checks the event log from the outside: typed payloads go in through yayinla, and the tests look
 * at what subscribers, listeners, triggers, the in-memory records and the written files get out of
 * it. Almost every test builds its own OlayGunlugu, so sequence numbers start at 0 and can be
 * compared with literals. A publication is recorded first and dispatched afterwards, which several
 * tests rely on when a handler publishes again or throws. The file tests write to a path from
 * geciciYol, read it back with satirlar and delete it at the end.
 */
#include "zerka/cekirdek/olay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zerka;

namespace {

// The process id in the name keeps test processes that run side by side apart. Within one process
// the same `ad` gives the same path again, so each test needs its own.
std::string geciciYol(const std::string& ad) {
  const auto yol =
      std::filesystem::temp_directory_path() / (ad + "_" + std::to_string(::getpid()) + ".zerkalog");
  // A leftover file would add its lines to the counts, because the log appends. Removing a file
  // that does not exist is not an error here.
  std::filesystem::remove(yol);
  return yol.string();
}

// A file that cannot be opened gives an empty vector, so a missing file and an empty one look the
// same to the caller.
std::vector<std::string> satirlar(const std::string& yol) {
  std::ifstream f(yol);
  std::vector<std::string> s;
  for (std::string satir; std::getline(f, satir);) s.push_back(satir);
  return s;
}

}  // namespace

TEST(OlayTuru, AdlarVeBayraklar) {
  struct Durum {
    uint16_t tur;
    const char* ad;
  };
  // The numbers have a gap: 82 and 87 are the named neighbours of the unnamed 83 and 86, and 92 is
  // the first one past the last name. Numbers without a name must still give a printable text.
  for (const Durum& d : {Durum{0, "VarlikEklendi"}, Durum{63, "KomutCalisti"}, Durum{82, "PanelAcildi"},
                         Durum{83, "Bilinmeyen"}, Durum{86, "Bilinmeyen"}, Durum{87, "GuncellemeMevcut"},
                         Durum{91, "GuncellemeKuruldu"}, Durum{92, "Bilinmeyen"}, Durum{65535, "Bilinmeyen"}})
    EXPECT_STREQ(olayTuruAdi(d.tur), d.ad) << d.tur;
  // Values outside the enum fall back to a fixed name: "Bilgi" for a level, "Sistem" for a source.
  EXPECT_STREQ(olaySeviyesiAdi(static_cast<OlaySeviyesi>(7)), "Bilgi");
  EXPECT_STREQ(olaySeviyesiAdi(OlaySeviyesi::Kritik), "Kritik");
  EXPECT_STREQ(olayKaynagiAdi(static_cast<OlayKaynagi>(9)), "Sistem");
  EXPECT_STREQ(olayKaynagiAdi(OlayKaynagi::Ag), "Ag");

  OlayGunlugu g;
  int kapali = 0;
  // Adds 1 for each type whose file flag is off by default. A new type that starts switched off
  // changes the expected 16.
  for (uint16_t t = 0; t < OLAY_TURU_SAYISI; ++t) kapali += !g.dosyayaYazilir(static_cast<OlayTuru>(t));
  EXPECT_EQ(kapali, 16);
  EXPECT_FALSE(g.dosyayaYazilir(OlayTuru::HoverDegisti));
  EXPECT_TRUE(g.dosyayaYazilir(OlayTuru::VarlikEklendi));
  EXPECT_FALSE(g.dosyayaYazilir(static_cast<OlayTuru>(92)));
  // Setting the flag of a number that is no event type is ignored, so reading it back still gives
  // false.
  g.dosyayaYazilirAyarla(static_cast<OlayTuru>(92), true);
  EXPECT_FALSE(g.dosyayaYazilir(static_cast<OlayTuru>(92)));
  g.dosyayaYazilirAyarla(OlayTuru::HoverDegisti, true);
  EXPECT_TRUE(g.turAcik(54));
}

TEST(OlayGunlugu, YeniGunlukVeKayitAlanlari) {
  OlayGunlugu g;
  EXPECT_EQ(g.kayitSayaci(), 0u);
  EXPECT_TRUE(g.kayitlar().empty());
  EXPECT_EQ(g.aktifKomut(), 0u);
  // Subscription ids come from one counter shared by the event types: the second id is 2 although
  // it belongs to another type.
  EXPECT_EQ(g.abone<VarlikEklendi>([](const VarlikEklendi&) {}), 1u);
  EXPECT_EQ(g.abone<BrepDegisti>([](const BrepDegisti&) {}), 2u);

  g.zamanAyarla(1.5);
  g.yayinla(VarlikEklendi{5}, "Kutu.1");
  g.yayinla(SketchGirildi{7});
  g.yayinla(SketchCozuldu{8, 2});
  // The three numbers differ so that the record shows which field it took: `deger` must become 12,
  // not 99 or 5.
  SurecOlayAlindi alinan;
  alinan.sira = 99;
  alinan.varlik = 12;
  alinan.tur = 5;
  // Level and source are given here, and the record stores them as the numbers 2 and 4. The
  // publications above leave them out and get 1 and 0.
  g.yayinla(alinan, nullptr, OlaySeviyesi::Uyari, OlayKaynagi::Ipc);
  const auto& k = g.kayitlar();
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0].sira, 0u);
  EXPECT_EQ(k[0].zaman, 1.5);
  EXPECT_EQ(k[0].tur, 0u);
  EXPECT_EQ(k[0].deger, 5u);
  EXPECT_STREQ(k[0].ozet, "Kutu.1");
  EXPECT_EQ(k[0].seviye, 1u);
  EXPECT_EQ(k[0].kaynak, 0u);
  // The field is `sketch`, not `varlik`: the value stays 0; the name stands in for the summary.
  EXPECT_EQ(k[1].deger, 0u);
  EXPECT_STREQ(k[1].ozet, "SketchGirildi");
  EXPECT_EQ(k[2].deger, 0u);
  EXPECT_EQ(k[3].deger, 12u);
  EXPECT_EQ(k[3].seviye, 2u);
  EXPECT_EQ(k[3].kaynak, 4u);
}

// Macros read payload fields by name: the received record keeps its entity in `varlik` right
// after the 64-bit sequence number, and the payloads without an entity field carry none.
template <typename T>
constexpr bool varlikAlaniVar = requires(T t) { t.varlik; };

TEST(OlayGunlugu, YukAlanAdlari) {
  // These checks run at compile time: a payload that gains or loses a field called `varlik` stops
  // the build instead of silently changing what `deger` holds.
  static_assert(!varlikAlaniVar<SketchCozuldu>);
  static_assert(!varlikAlaniVar<FareJestiOldu>);
  static_assert(!varlikAlaniVar<HoverDegisti>);
  static_assert(!varlikAlaniVar<BaglamCozuldu>);
  static_assert(varlikAlaniVar<SurecOlayAlindi>);
  EXPECT_EQ(offsetof(SurecOlayAlindi, varlik), offsetof(SurecOlayAlindi, sira) + sizeof(uint64_t));

  OlayGunlugu g;
  // The values 30, 31 and 32 would show up in `deger` if a field other than `varlik` were picked
  // up; all three records must hold 0.
  g.yayinla(FareJestiOldu{1, 2, 30});
  g.yayinla(HoverDegisti{31, 1});
  g.yayinla(BaglamCozuldu{1, 32, 4});
  SurecOlayAlindi alinan;
  alinan.surec = 4242;
  // Needs more than 32 bits, so a sequence number narrowed on its way to the subscriber would not
  // compare equal.
  alinan.sira = 1ull << 40;
  alinan.varlik = 33;
  alinan.tur = 3;
  SurecOlayAlindi gorulen;
  // The record keeps only one value of the payload, so the other fields can be checked only in the
  // copy a subscriber receives.
  g.abone<SurecOlayAlindi>([&](const SurecOlayAlindi& e) { gorulen = e; });
  g.yayinla(alinan);
  const auto& k = g.kayitlar();
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0].deger, 0u);
  EXPECT_EQ(k[1].deger, 0u);
  EXPECT_EQ(k[2].deger, 0u);
  EXPECT_EQ(k[3].deger, 33u);
  EXPECT_EQ(gorulen.sira, 1ull << 40);
  EXPECT_EQ(gorulen.varlik, 33u);
  EXPECT_EQ(gorulen.tur, 3u);
}

TEST(OlayGunlugu, OzetKirpma) {
  struct Durum {
    std::string ozet;
    std::string beklenen;
  };
  // 47 characters is the longest summary kept whole. With "b" appended it has 48, and only the
  // last character is lost.
  const std::string s47(47, 'a');
  for (const Durum& d : {Durum{s47, s47}, Durum{s47 + "b", s47}, Durum{"", ""}, Durum{"a\tb", "a\tb"}}) {
    OlayGunlugu g;
    g.yayinla(DonusumDegisti{1}, d.ozet.c_str());
    EXPECT_EQ(std::string(g.kayitlar()[0].ozet), d.beklenen);
  }
}

TEST(OlayGunlugu, HalkaSarilir) {
  OlayGunlugu g;
  // One more than the 4096 records held, so the record with sequence number 0 is dropped while the
  // counter goes on to 4097. The records are listed oldest first: index 0 holds number 1 and index
  // 4095 holds number 4096.
  for (uint32_t i = 0; i < 4097; ++i) g.yayinla(VarlikEklendi{i});
  EXPECT_EQ(g.kayitSayaci(), 4097u);
  const auto& k = g.kayitlar();
  ASSERT_EQ(k.size(), 4096u);
  for (size_t i = 0; i < k.size(); ++i) {
    ASSERT_EQ(k[i].sira, i + 1);
    ASSERT_EQ(k[i].deger, i + 1);
  }
  // The 4098th publication pushes out number 1, which leaves number 2 at the front.
  g.yayinla(VarlikEklendi{9999});
  EXPECT_EQ(g.kayitlar().front().sira, 2u);
  EXPECT_EQ(g.kayitlar().back().deger, 9999u);
}

TEST(OlayGunlugu, IcIceYayinSirasi) {
  OlayGunlugu g;
  std::vector<std::string> iz;
  // Publishing inside a handler dispatches at once: the BrepDegisti subscriber finishes before the
  // second VarlikEklendi subscriber gets its turn. The outer record was stored before its
  // dispatch, so it has number 0 and the inner one 1.
  g.abone<VarlikEklendi>([&](const VarlikEklendi& e) {
    iz.push_back("dis1:" + std::to_string(e.varlik));
    g.yayinla(BrepDegisti{e.varlik});
  });
  g.abone<BrepDegisti>([&](const BrepDegisti&) { iz.push_back("ic"); });
  g.abone<VarlikEklendi>([&](const VarlikEklendi&) { iz.push_back("dis2"); });
  g.yayinla(VarlikEklendi{3});
  EXPECT_EQ(iz, (std::vector<std::string>{"dis1:3", "ic", "dis2"}));
  const auto& k = g.kayitlar();
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0].tur, 0u);
  EXPECT_EQ(k[1].tur, 3u);
  EXPECT_EQ(k[1].sira, 1u);
}

TEST(OlayGunlugu, DagitimSirasindaEklenenAboneCagrilmaz) {
  OlayGunlugu g;
  int ic = 0;
  // Each call adds one more subscriber, which first hears the next publication. The first event
  // therefore leaves `ic` at 0; the second reaches the one added during the first, giving 1, and
  // adds another that is not called yet.
  g.abone<VarlikEklendi>(
      [&](const VarlikEklendi&) { g.abone<VarlikEklendi>([&](const VarlikEklendi&) { ++ic; }); });
  g.yayinla(VarlikEklendi{1});
  EXPECT_EQ(ic, 0);
  g.yayinla(VarlikEklendi{2});
  EXPECT_EQ(ic, 1);
}

TEST(OlayGunlugu, AboneIstisnasiYayinlayanaGecer) {
  OlayGunlugu g;
  int sonraki = 0;
  g.abone<VarlikEklendi>([](const VarlikEklendi&) { throw std::runtime_error("x"); });
  g.abone<VarlikEklendi>([&](const VarlikEklendi&) { ++sonraki; });
  // The exception leaves yayinla and the remaining subscribers are skipped, but the event stays
  // recorded, so the counter is already 1.
  EXPECT_THROW(g.yayinla(VarlikEklendi{1}), std::runtime_error);
  EXPECT_EQ(sonraki, 0);
  EXPECT_EQ(g.kayitSayaci(), 1u);
}

TEST(OlayGunlugu, KomutKimligi) {
  OlayGunlugu g;
  // Command ids count up from 1. Records published between komutBaslat and komutBitir carry the
  // id, and those outside a command carry 0.
  EXPECT_EQ(g.komutBaslat(), 1u);
  g.yayinla(VarlikEklendi{1});
  g.komutBitir();
  g.yayinla(VarlikEklendi{2});
  EXPECT_EQ(g.komutBaslat(), 2u);
  g.komutBitir();
  EXPECT_EQ(g.kayitlar()[0].komutKimligi, 1u);
  EXPECT_EQ(g.kayitlar()[1].komutKimligi, 0u);
}

TEST(OlayGunlugu, DinleyicilerVeTetikleyiciDerinlikSiniri) {
  OlayGunlugu g;
  int dinlenen = 0, filtresiz = 0, tetik = 0;
  g.dinleyiciEkle([](const OlayKaydi& k) { return k.tur == 0; }, [&](const OlayKaydi&) { ++dinlenen; });
  // A null filter does not mean "accept everything": this listener is never called.
  g.dinleyiciEkle(nullptr, [&](const OlayKaydi&) { ++filtresiz; });
  // A trigger that sets itself off: it runs at nesting levels 1 to 8, then the chain ends.
  g.tetikleyiciEkle([](const OlayKaydi& k) { return k.tur == 0; },
                    [&] {
                      ++tetik;
                      g.yayinla(VarlikEklendi{1});
                    });
  // This publication runs the trigger, whose own publication runs it again, and so on. The outer
  // event plus one from each of the 8 trigger runs makes 9 records; the ninth runs no trigger.
  g.yayinla(VarlikEklendi{1});
  EXPECT_EQ(tetik, 8);
  EXPECT_EQ(dinlenen, 9);  // listeners still see the records beyond the limit
  EXPECT_EQ(filtresiz, 0);
  EXPECT_EQ(g.kayitSayaci(), 9u);
  // The depth is back to 0: the next publication runs the chain again.
  g.yayinla(VarlikEklendi{1});
  EXPECT_EQ(tetik, 16);
}

TEST(OlayGunlugu, DosyaSatirlari) {
  const std::string yol = geciciYol("olaylar");
  OlayGunlugu g;
  g.dosyayaYaz(yol);
  EXPECT_FALSE(std::filesystem::exists(yol));  // nothing new: not even opened
  g.zamanAyarla(2.25);
  g.yayinla(VarlikEklendi{4}, "Kutu.1");
  // A record kept out of the file still uses up a sequence number, which is why the lines below go
  // from 0 to 2.
  g.yayinla(HoverDegisti{4, 1});  // flag off
  g.yayinla(GorunurlukDegisti{4, false}, "a\tb");
  // Fields are separated by tabs: sequence number, time with six decimals, type name, value,
  // summary. A tab inside the summary is written as it is, so that line has one more.
  g.dosyayaYaz(yol);
  EXPECT_EQ(satirlar(yol), (std::vector<std::string>{"0\t2.250000\tVarlikEklendi\t4\tKutu.1",
                                                     "2\t2.250000\tGorunurlukDegisti\t4\ta\tb"}));
  // A write with only a flag-off record writes nothing but moves on.
  g.yayinla(HoverDegisti{5, 1});
  g.dosyayaYaz(yol);
  // Switching the flag on later does not bring back record 3, because the previous call has
  // already passed it. The file stays at two lines, and the next one written is number 4.
  g.dosyayaYazilirAyarla(OlayTuru::HoverDegisti, true);
  g.dosyayaYaz(yol);
  EXPECT_EQ(satirlar(yol).size(), 2u);
  g.yayinla(BrepDegisti{6});
  g.dosyayaYaz(yol);
  const auto s = satirlar(yol);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[2], "4\t2.250000\tBrepDegisti\t6\tBrepDegisti");
  std::filesystem::remove(yol);

  // An unopenable path leaves the records pending for the next call.
  OlayGunlugu h;
  h.yayinla(VarlikEklendi{1});
  h.dosyayaYaz("/nonexistent-dir/x/y.zerkalog");
  h.dosyayaYaz(yol);
  EXPECT_EQ(satirlar(yol).size(), 1u);
  std::filesystem::remove(yol);
}

TEST(OlayGunlugu, ZincirliGunlukDuzenlemeyiYakalar) {
  const std::string yol = geciciYol("zincir");
  OlayGunlugu g;
  g.yayinla(VarlikEklendi{1}, "Kutu.1");
  g.yayinla(DonusumDegisti{1});
  // Called twice on the same file: the second call appends only the new record and must continue
  // the chain the first one left.
  g.zincirliYaz(yol);
  g.yayinla(BrepDegisti{1}, std::string(60, 'u').c_str());
  g.zincirliYaz(yol);
  auto s = satirlar(yol);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].rfind("0\t0.000000\tVarlikEklendi\t1\tBilgi\tKutu.1\t", 0), 0u) << s[0];
  // The last field of a chained line is 16 characters long; the other fields come before the last
  // tab.
  EXPECT_EQ(s[0].size() - s[0].rfind('\t') - 1, 16u);
  EXPECT_TRUE(OlayGunlugu::zincirDogrula(yol));

  struct Bozma {
    const char* ad;
    std::function<void(std::vector<std::string>&)> yap;
  };
  // The first two cases alter text inside a line and leave its last field alone. Deleting or
  // swapping lines leaves each line intact, so only the link from one line to the next can reveal
  // it. The last case adds a line with no tab to split at.
  for (const Bozma& b : std::vector<Bozma>{
           {"metin", [](auto& v) { v[1][0] = '7'; }},
           {"ozet", [](auto& v) { v[0].replace(v[0].find("Kutu"), 4, "Kure"); }},
           {"satir silindi", [](auto& v) { v.erase(v.begin() + 1); }},
           {"sira degisti", [](auto& v) { std::swap(v[0], v[1]); }},
           {"sekmesiz", [](auto& v) { v.push_back("sekmesiz satir"); }},
       }) {
    // Starting from the good lines each time means every case contains a single kind of damage.
    auto kopya = s;
    b.yap(kopya);
    const std::string bozuk = yol + ".bozuk";
    {
      // The enclosing block closes the stream, so the lines are on disk before zincirDogrula reads
      // them.
      std::ofstream f(bozuk);
      for (const auto& satir : kopya) f << satir << "\n";
    }
    EXPECT_FALSE(OlayGunlugu::zincirDogrula(bozuk)) << b.ad;
    std::filesystem::remove(bozuk);
  }
  EXPECT_FALSE(OlayGunlugu::zincirDogrula(yol + ".yok"));
  std::filesystem::remove(yol);
}

TEST(OlayGunlugu, ZincirliSatir255BaytaKesilir) {
  const std::string yol = geciciYol("zincir_uzun");
  OlayGunlugu g;
  g.zamanAyarla(1e300);  // "%.6f" of the clock alone is longer than the line buffer
  g.yayinla(VarlikEklendi{1}, "Kutu.1");
  g.zincirliYaz(yol);
  const auto s = satirlar(yol);
  ASSERT_EQ(s.size(), 1u);
  // The text is cut to 255 bytes, then a tab and the 16 characters follow, 272 in total. The
  // digits of the clock fill the line, so type name and summary are lost, yet the chain must still
  // verify against the shortened text.
  EXPECT_EQ(s[0].rfind('\t'), 255u);
  EXPECT_EQ(s[0].size(), 255u + 1 + 16);
  EXPECT_EQ(s[0].rfind("0\t1", 0), 0u);
  EXPECT_TRUE(OlayGunlugu::zincirDogrula(yol));
  std::filesystem::remove(yol);
}

TEST(OlayGunlugu, AbonelikKaldirilir) {
  OlayGunlugu g;
  int a = 0, b = 0;
  const uint64_t ka = g.abone<VarlikEklendi>([&](const VarlikEklendi&) { ++a; });
  g.abone<VarlikEklendi>([&](const VarlikEklendi&) { ++b; });
  // Removal reports whether the id was still subscribed: true once, then false, and false for an
  // id that was never given out.
  EXPECT_TRUE(g.aboneligiKaldir(ka));
  EXPECT_FALSE(g.aboneligiKaldir(ka));
  EXPECT_FALSE(g.aboneligiKaldir(999));
  g.yayinla(VarlikEklendi{1});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST(OlayGunlugu, YayinSirasindaKaldirmaGuvenli) {
  OlayGunlugu g;
  int kendi = 0, sonraki = 0;
  // Both ids are captured by reference because they are assigned only after the lambdas are made;
  // the handler reads them when the event arrives.
  uint64_t kk = 0, ks = 0;
  // The first handler removes itself and the one after it while the dispatch runs.
  kk = g.abone<VarlikEklendi>([&](const VarlikEklendi&) {
    ++kendi;
    g.aboneligiKaldir(kk);
    g.aboneligiKaldir(ks);
  });
  ks = g.abone<VarlikEklendi>([&](const VarlikEklendi&) { ++sonraki; });
  g.yayinla(VarlikEklendi{1});
  g.yayinla(VarlikEklendi{2});
  EXPECT_EQ(kendi, 1);
  // The second handler was subscribed when the dispatch began and is still not called, so a
  // removal counts at once, unlike an addition.
  EXPECT_EQ(sonraki, 0);
  // A throwing handler still ends the dispatch, so removals take effect at once afterwards.
  const uint64_t kf = g.abone<BrepDegisti>([](const BrepDegisti&) { throw std::runtime_error("x"); });
  EXPECT_THROW(g.yayinla(BrepDegisti{1}), std::runtime_error);
  EXPECT_TRUE(g.aboneligiKaldir(kf));
  // Would throw and fail the test if the removed handler were still called.
  g.yayinla(BrepDegisti{1});
}
