#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zerka/cekirdek/cekirdek.h"
#include "zerka/ui/komut_paleti.h"
#include "zerka/ui/universal_arama.h"

namespace zerka::ui {
namespace {

using Basliklar = std::vector<std::string>;

Basliklar basliklar(const std::vector<ZerkaAramaOgesi>& v) {
  Basliklar b;
  for (const ZerkaAramaOgesi& o : v) b.push_back(o.baslik);
  return b;
}

ZerkaAramaKaynagi sabitKaynak(const char* ad, Basliklar basliklar, std::vector<std::string>* calisan = nullptr) {
  return {ad, [ad, basliklar, calisan] {
            std::vector<ZerkaAramaOgesi> v;
            for (const std::string& b : basliklar)
              v.push_back({b, ad, [calisan, b] {
                             if (calisan) calisan->push_back(b);
                           }});
            return v;
          }};
}

TEST(BulanikPuan, OrneklerVeSinirlar) {
  struct Satir {
    const char* sorgu;
    const char* metin;
    int puan;
  };
  const Satir tablo[] = {
      {"kut", "Kutu", 36},
      {"kt", "Kutu", 26},
      {"ux", "Kutu", -1},
      {"", "Kutu", 0},
      {"a", "", -1},
      {"KUTU", "kutu", 9 + 4 + 7 + 10 + 16},
      // 20 bytes or more: no length bonus.
      {"a", "aaaaaaaaaaaaaaaaaaaa", 9},
      // A Turkish letter is one letter: before the match it is no word start, and it counts once
      // towards the length.
      {"k", "Çk", 1 + 18},
      {"k", "−k", 7 + 16},  // a byte of another character is a boundary
      // A Turkish letter finds itself in either case; a plain letter finds its Turkish letters too.
      {"ç", "Çıkar", 9 + 15},
      {"Ç", "Çıkar", 9 + 15},
      {"ı", "Çıkar", 1 + 15},
      {"i", "Çıkar", 1 + 15},
      {"olcum", "Ölçüm", 9 + (1 + 3) + (1 + 6) + (1 + 9) + (1 + 12) + 15},
      {"ÖLÇÜM", "ölçüm", 58},
      {"eslesme", "Eşleşme yok", 9 + 4 + 7 + 10 + 13 + 16 + 19 + 9},
      {"ölçüm", "Olcum", -1},  // but a Turkish letter never finds its plain one
      {"ş", "Kesim", -1},
  };
  for (const Satir& s : tablo) EXPECT_EQ(bulanikPuan(s.sorgu, s.metin), s.puan) << s.sorgu << " / " << s.metin;
  // Byte positions where the matched letters start.
  EXPECT_EQ(eslesmeKonumlari("ckr", "Çıkar (A−B)"), (std::vector<int>{0, 4, 6}));
  EXPECT_EQ(eslesmeKonumlari("kr", "Çıkar (A−B)"), (std::vector<int>{4, 6}));
  EXPECT_EQ(eslesmeKonumlari("ık", "Çıkar"), (std::vector<int>{2, 4}));
  EXPECT_EQ(eslesmeKonumlari("olcum", "Ölçüm"), (std::vector<int>{0, 2, 3, 5, 7}));
  EXPECT_EQ(eslesmeKonumlari("xk", "Çıkar"), (std::vector<int>{}));
}

TEST(UniversalArama, SiralamaKaynakVeTurkceHarfler) {
  ZerkaUniversalArama a;
  a.kaynakEkle(sabitKaynak("Komut", {"Çıkar (A−B)", "Kesişim", "Kutu", "Köşe Yuvarlat"}));
  a.kaynakEkle(sabitKaynak("Nesne", {"Kutu.1"}));
  a.kaynakEkle(sabitKaynak("Dosya", {"parça.zerkacad"}));
  a.yenile();
  EXPECT_EQ(basliklar(a.ara("")), (Basliklar{"Çıkar (A−B)", "Kesişim", "Kutu", "Köşe Yuvarlat", "Kutu.1",
                                              "parça.zerkacad"}));
  // "ku": "Kutu" 29, "Kutu.1" 27, "Köşe Yuvarlat" 17, then the other commands through their source's
  // name "Komut" (25 / 2 = 12), in refresh order.
  EXPECT_EQ(basliklar(a.ara("ku")), (Basliklar{"Kutu", "Kutu.1", "Köşe Yuvarlat", "Çıkar (A−B)", "Kesişim"}));
  // "ş" is a two-byte letter: it finds only the titles that hold it.
  EXPECT_EQ(basliklar(a.ara("ş")), (Basliklar{"Kesişim", "Köşe Yuvarlat"}));
  EXPECT_EQ(basliklar(a.ara("kö")), (Basliklar{"Köşe Yuvarlat"}));
  // Typed without Turkish letters: "kose" and "cikar" find theirs.
  EXPECT_EQ(basliklar(a.ara("kose")), (Basliklar{"Köşe Yuvarlat"}));
  EXPECT_EQ(basliklar(a.ara("cikar")), (Basliklar{"Çıkar (A−B)"}));
  // Only the source's name matches: every item of it, at half the source's score.
  EXPECT_EQ(basliklar(a.ara("dosya")), (Basliklar{"parça.zerkacad"}));
}

TEST(KomutKaynagi, AyniEtiketliKomutlarKendiKomutunuCalistirir) {
  Cekirdek cekirdek;
  cekirdek.workbenchler().kaydet({"part", "Part Design", "⬡", {}, {}});
  std::vector<std::string> calisan;
  auto ekle = [&](const char* grup, const char* etiket, const char* wb, std::function<bool(Cekirdek&)> etkin = {}) {
    MenuOge o;
    o.grup = grup;
    o.etiket = etiket;
    o.workbench = wb;
    o.etkin = std::move(etkin);
    o.eylem = [&calisan, grup](Cekirdek&) { calisan.push_back(grup); };
    cekirdek.menuListesi().ekle(o);
  };
  ekle("Düzenle", "Sil", "");
  ekle("Sketch", "Sil", "part");
  ekle("CAM", "Sil", "cam");                                     // another workbench
  ekle("Ölçüm", "Sil", "", [](Cekirdek&) { return false; });  // disabled
  std::vector<std::string> kaynaklar;
  cekirdek.olaylar().abone<KomutCalisti>([&](const KomutCalisti& k) { kaynaklar.push_back(k.kaynak); });

  KomutKaydi kayit;
  ZerkaUniversalArama a;
  a.kaynakEkle(komutKaynagi(cekirdek, kayit));
  KomutPaleti p;
  p.baslat(a);
  p.ac();
  p.sorguAyarla("sil");
  ASSERT_EQ(p.sonucSayisi(), 2);
  p.seciliAyarla(1);
  EXPECT_TRUE(p.calistir());
  EXPECT_FALSE(p.acikMi());
  p.ac();
  p.sorguAyarla("sil");
  EXPECT_TRUE(p.calistir());
  EXPECT_EQ(calisan, (std::vector<std::string>{"Sketch", "Düzenle"}));
  EXPECT_EQ(kaynaklar, (std::vector<std::string>{"palet", "palet"}));
}

TEST(KomutPaleti, GezinmeSarmaVeBosSonuc) {
  std::vector<std::string> calisan;
  Basliklar yetmis;
  for (int i = 0; i < 70; ++i) yetmis.push_back("oge " + std::to_string(i));
  ZerkaUniversalArama a;
  a.kaynakEkle(sabitKaynak("Komut", yetmis, &calisan));
  KomutPaleti p;
  EXPECT_FALSE(p.calistir());  // no engine
  p.baslat(a);
  p.ac();
  EXPECT_TRUE(p.acikMi());
  EXPECT_EQ(p.sonucSayisi(), 70);
  EXPECT_EQ(p.secili(), 0);
  p.onceki();
  EXPECT_EQ(p.secili(), 69);  // past the 60 drawn rows, still selectable
  p.sonraki();
  EXPECT_EQ(p.secili(), 0);
  p.seciliAyarla(500);
  EXPECT_EQ(p.secili(), 69);
  p.sorguAyarla("oge 6");
  EXPECT_EQ(p.secili(), 0);
  EXPECT_EQ(p.sonuclar().front().baslik, "oge 6");
  p.sorguAyarla("yok");
  EXPECT_EQ(p.sonucSayisi(), 0);
  EXPECT_FALSE(p.calistir());
  EXPECT_TRUE(p.acikMi());
  p.sorguAyarla("oge 69");
  EXPECT_TRUE(p.calistir());
  EXPECT_EQ(calisan, (std::vector<std::string>{"oge 69"}));
}

}  // namespace
}  // namespace zerka::ui
