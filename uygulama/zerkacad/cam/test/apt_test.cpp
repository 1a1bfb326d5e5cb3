// APT/CL text: the writer's exact text, reading back our own files with cuts kept as cuts, and
// the parser's handling of hand-written and malformed files.
#include "zerka/cam/apt.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zerka/cam/katalog.h"

namespace zerka::cam {
namespace {

namespace fs = std::filesystem;

// Expected byte for byte from kCepHamleleri, cepAyari and the first default tool. The two cutting
// moves share one FEDRAT, because the feed does not change between them.
const char* const kCepApt =
    "$$ -----------------------------------------------------------------\n"
    "$$     TOLVERA APT VERSION 1.0\n"
    "$$ -----------------------------------------------------------------\n"
    "$$ Cep.1\n"
    "PARTNO Cep.1\n"
    "TLAXIS/ 0.000000, 0.000000, 1.000000\n"
    "CUTTER/ 10.000000, 0.000000,  0.000000, 0.000000,  0.000000,$\n"
    "         0.000000, 50.000000\n"
    "SPINDL/ 3000.0000,RPM,CLW\n"
    "RAPID\n"
    "GOTO  /    0.00000,    0.00000,   25.00000\n"
    "FEDRAT/500.0000,MMPM\n"
    "GOTO  /    0.00000,    0.00000,   -2.00000\n"
    "GOTO  /   10.00000,    0.00000,   -2.00000\n"
    "SPINDL/OFF\n"
    "REWIND/0\n"
    "FINI\n";

// One rapid above the start, then a plunge and a cut at the same feed. Type 0 is the rapid and
// carries no feed.
const std::vector<Hamle> kCepHamleleri{{0, {0, 0, 25}, 0}, {1, {0, 0, -2}, 500}, {1, {10, 0, -2}, 500}};

// The same text serves as the header note and the part name, which is why Cep.1 appears in both a
// $$ line and the PARTNO record.
AptYazmaAyari cepAyari() {
  AptYazmaAyari a;
  a.parcaAdi = a.baslikNotu = "Cep.1";
  a.devir = 3000;
  return a;
}

// The size check is fatal, so the loop cannot index past the shorter list. It leaves this helper
// alone, though: the calling test goes on. Positions must match exactly, while feeds may differ by
// a few units in the last place.
void hamlelerEsit(const std::vector<Hamle>& g, const std::vector<Hamle>& b) {
  ASSERT_EQ(g.size(), b.size());
  for (size_t i = 0; i < g.size(); ++i) {
    EXPECT_EQ(g[i].tip, b[i].tip) << "hamle " << i;
    EXPECT_EQ(g[i].konum, b[i].konum) << "hamle " << i;
    EXPECT_DOUBLE_EQ(g[i].ilerleme, b[i].ilerleme) << "hamle " << i;
  }
}

class GeciciKlasor : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder,
    // which TearDown deletes with all its contents.
    klasor = fs::temp_directory_path() / ("zerka_apt_" + std::to_string(::getpid()));
    fs::create_directories(klasor);
  }
  // Runs after a failed ASSERT too, so an aborted test leaves no files behind.
  void TearDown() override { fs::remove_all(klasor); }
  fs::path klasor;
};

TEST(AptYaz, DisariAktarilanDosyaMetni) {
  Takim t = varsayilanTakimlar()[0];
  EXPECT_EQ(aptUret(kCepHamleleri, t, cepAyari()), kCepApt);

  std::string cikti = "eski metin";  // the second form clears what the caller had
  aptUret(kCepHamleleri, t, cepAyari(), cikti);
  EXPECT_EQ(cikti, kCepApt);
}

TEST(AptYaz, Secenekler) {
  Takim t;
  t.cap = 6;
  t.koseYaricapi = 3;
  t.kesiciBoyu = 40.5;
  AptYazmaAyari a;
  a.baslikYaz = false;
  // Moves at 4000 are above this limit and come out as RAPID even though their type is 1; their
  // FEDRAT is still written first.
  a.hizliEsik = 3000;
  // Followed in order: 800 writes a FEDRAT, 800.4 is too close to write another, 801 writes one,
  // feed 0 writes none, 4000 writes one plus RAPID, and 801 has to be written again after it.
  // Coordinates are rounded to five decimals, so 0.000004 becomes 0.00000.
  const std::vector<Hamle> h{{1, {-123.456789, 0.000004, 1000}, 800},
                             {1, {1, 2, 3}, 800.4},
                             {1, {1, 2, 4}, 801},
                             {1, {1, 2, 5}, 0},
                             {1, {1, 2, 6}, 4000},
                             {1, {1, 2, 7}, 801}};
  EXPECT_EQ(aptUret(h, t, a),
            "PARTNO TOLVERA\n"
            "TLAXIS/ 0.000000, 0.000000, 1.000000\n"
            "CUTTER/ 6.000000, 3.000000,  0.000000, 3.000000,  0.000000,$\n"
            "         0.000000, 40.500000\n"
            "FEDRAT/800.0000,MMPM\n"
            "GOTO  / -123.45679,    0.00000, 1000.00000\n"
            "GOTO  /    1.00000,    2.00000,    3.00000\n"
            "FEDRAT/801.0000,MMPM\n"
            "GOTO  /    1.00000,    2.00000,    4.00000\n"
            "GOTO  /    1.00000,    2.00000,    5.00000\n"
            "FEDRAT/4000.0000,MMPM\n"
            "RAPID\n"
            "GOTO  /    1.00000,    2.00000,    6.00000\n"
            "FEDRAT/801.0000,MMPM\n"
            "GOTO  /    1.00000,    2.00000,    7.00000\n"
            "REWIND/0\n"
            "FINI\n");

  // Spindle records need both the switch and a speed above 0.
  a.devir = 1200;
  a.isMiliYaz = false;
  EXPECT_EQ(aptUret({}, t, a).find("SPINDL"), std::string::npos);
  a.isMiliYaz = true;
  a.devir = 0;
  EXPECT_EQ(aptUret({}, t, a).find("SPINDL"), std::string::npos);
}

// A name can never start a record of its own in the written file.
TEST(AptYaz, AdTekSatirdaKalir) {
  AptYazmaAyari a;
  // Written unchanged, the second half would stand on a line of its own and be read as a move.
  a.parcaAdi = "A\nGOTO/1,2,3";
  a.baslikNotu = "not\r\nFINI";
  const std::string s = aptUret({}, Takim{}, a);
  EXPECT_NE(s.find("PARTNO A GOTO/1,2,3\n"), std::string::npos);
  // CR and LF are each replaced by one space, hence two spaces before FINI.
  EXPECT_NE(s.find("$$ not  FINI\n"), std::string::npos);
  // Reading the text back shows the effect that matters: no move came out of the name, and the
  // name survives with its space.
  const AptSonuc r = aptMetniOku(s);
  EXPECT_EQ(r.hamleSayisi, 0u);
  EXPECT_EQ(r.parcaAdi, "A GOTO/1,2,3");
}

TEST_F(GeciciKlasor, KaydetVeOku) {
  const std::string yol = (klasor / "cep.apt").string();
  ASSERT_TRUE(aptKaydet(yol, kCepHamleleri, varsayilanTakimlar()[0], cepAyari()));
  // Binary mode keeps line ends untranslated, so the comparison covers the bytes on disk.
  std::ifstream f(yol, std::ios::binary);
  const std::string icerik((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(icerik, kCepApt);

  const AptSonuc r = aptOku(yol);
  EXPECT_TRUE(r.basarili);
  EXPECT_TRUE(r.hata.empty());
  EXPECT_EQ(r.hamleSayisi, 3u);

  // The parent folder does not exist: saving reports false and does not create it.
  EXPECT_FALSE(aptKaydet((klasor / "yok" / "x.apt").string(), kCepHamleleri, Takim{}, {}));
}

TEST_F(GeciciKlasor, OkunamayanDosyalar) {
  const std::string bos = (klasor / "bos.apt").string();
  // Opening and closing the stream is enough to leave a file of zero length.
  std::ofstream(bos).close();
  const std::string yok = (klasor / "yok.apt").string();
  struct Durum {
    std::string yol;
    std::string hata;
  };
  // A missing file and an empty one give different messages. A folder must be reported like a
  // missing file, although on POSIX systems opening one for reading can succeed and fail only at
  // the first read.
  for (const Durum& d : {Durum{yok, "APT dosyasi acilamadi: " + yok}, Durum{bos, "APT dosyasi bos: " + bos},
                         Durum{klasor.string(), "APT dosyasi acilamadi: " + klasor.string()}}) {
    const AptSonuc r = aptOku(d.yol);
    EXPECT_FALSE(r.basarili) << d.yol;
    EXPECT_EQ(r.hata, d.hata);
    EXPECT_TRUE(r.yol.hamleler.empty());
  }
}

// Our own file read back: rapids stay rapids and cuts stay cuts at their feeds, with the cutter,
// names, spindle speed and measures.
TEST(AptOku, KendiDosyamizKesmeleriKorur) {
  // The last move has the highest feed in the list and must still come back as a cut. That works
  // because the file contains RAPID records; without them the highest feed would be taken for
  // rapid, as RapidYokkenEnHizliIlerlemeHizlidir shows.
  std::vector<Hamle> h{{0, {0, 0, 25}, 0},        {1, {0, 0, -2}, 500}, {1, {10, 0, -2}, 500},
                       {1, {10, 10, -2}, 1500.3}, {0, {10, 10, 25}, 0}, {1, {-5, 3.25, 1}, 2000}};
  Takim t = varsayilanTakimlar()[3];
  AptYazmaAyari a;
  a.parcaAdi = "Parca";
  a.baslikNotu = "Not";
  a.devir = 6500;
  const AptSonuc r = aptMetniOku(aptUret(h, t, a));
  ASSERT_TRUE(r.basarili);
  h[3].ilerleme = 1500.300048828125;  // feeds come back in single precision
  hamlelerEsit(r.yol.hamleler, h);
  EXPECT_EQ(r.hamleSayisi, 6u);
  EXPECT_EQ(r.atlananKomut, 0u);
  EXPECT_EQ(r.parcaAdi, "Parca");
  EXPECT_EQ(r.devir, 6500);
  EXPECT_EQ(r.takim.cap, 10);
  EXPECT_EQ(r.takim.koseYaricapi, 1);
  EXPECT_EQ(r.takim.kesiciBoyu, 50);
  // The name is built from the diameter that was read, since the written file does not carry the
  // tool's own name.
  EXPECT_EQ(r.takim.ad, "APT Ø10");
  EXPECT_EQ(r.takimEkseni, Vec3<double>(0, 0, 1));
  EXPECT_EQ(r.xEkseni, Vec3<double>(1, 0, 0));

  // The reader must have filled in the totals itself. They are checked against sureHesapla on the
  // same moves, with the feed already changed to its single-precision value so that the times
  // agree.
  TakimYolu beklenen;
  beklenen.hamleler = h;
  beklenen.sureHesapla();
  EXPECT_DOUBLE_EQ(r.yol.kesmeUzunlugu, beklenen.kesmeUzunlugu);
  EXPECT_DOUBLE_EQ(r.yol.hizliUzunluk, beklenen.hizliUzunluk);
  EXPECT_DOUBLE_EQ(r.yol.sure, beklenen.sure);
  EXPECT_GT(r.yol.kesmeUzunlugu, 0);
}

// A file from elsewhere: header frame, notes, an arc record that is not read, mixed case and a
// continued GOTO.
TEST(AptOku, ElleYazilmisDosya) {
  const char* metin =
      "$$ *CL DOSYASI\n"
      "$$ 2024 05 17 1230\n"
      "$$  0.000000  -1.000000  0.000000  100.000000\n"
      "$$  1.000000   0.000000  0.000000   50.000000\n"
      "$$  0.000000   0.000000  1.000000  -20.000000\n"
      "$$ OPERATION NAME : Kaba Cep.3\n"
      "PARTNO  BRAKET-12 $\n"
      "MULTAX/OFF\n"
      "TLAXIS/ 0.000000, 0.000000, 1.000000\n"
      "LOADTL/2\n"
      "CUTTER/ 8.000000, 0.500000, 3.500000, 0.500000, 0.000000,$\n"
      "        0.000000, 30.000000\n"
      "spindl/ 4500.0,RPM,CLW\n"
      "Rapid\n"
      "GOTO  /   20.00000,   10.00000,   15.00000\n"
      "goto /   20.00000,   10.00000,    2.00000\n"
      "FEDRAT/ 300.0000,MMPM\n"
      "GOTO  /   20.00000,   10.00000,   -3.00000\n"
      "FEDRAT/ 1200.0000,MMPM\n"
      "INDIRV/ 0.000000, 1.000000, 0.000000\n"
      "CIRCLE/ 15.000000, 10.000000, -3.000000, 0.000000, 0.000000, 1.000000,$\n"
      "        5.000000, 0.050000, 0.500000, 8.000000, 0.000000\n"
      "GOTO  /   10.00000,   10.00000,   -3.00000\n"
      "GOTO  /   10.00000,$\n"
      "   -5.00000,   -3.00000\n"
      "PPRINT ARA NOT $\n"
      "TLAXIS/ 0.0, 0.6, 0.8\n"
      "RAPID\n"
      "GOTO  /   10.00000,   -5.00000,   50.00000\n"
      "SPINDL/OFF\n"
      "END\n"
      "FINI\n";
  const AptSonuc r = aptMetniOku(metin);
  ASSERT_TRUE(r.basarili);
  // RAPID holds for one GOTO, so the second move is a cut, and its feed is 0 because no FEDRAT has
  // come yet. The skipped arc leaves a straight move to the GOTO after it, and the GOTO split over
  // two lines gives the single point (10, -5, -3).
  hamlelerEsit(r.yol.hamleler, {{0, {20, 10, 15}, 0},
                                {1, {20, 10, 2}, 0},
                                {1, {20, 10, -3}, 300},
                                {1, {10, 10, -3}, 1200},
                                {1, {10, -5, -3}, 1200},
                                {0, {10, -5, 50}, 0}});
  EXPECT_EQ(r.hamleSayisi, 6u);
  EXPECT_EQ(r.atlananKomut, 2u);  // INDIRV and CIRCLE
  // In a name the final $ is text, not a continuation mark. The same goes for the PPRINT note,
  // whose following TLAXIS must still take effect.
  EXPECT_EQ(r.parcaAdi, "BRAKET-12 $");
  EXPECT_EQ(r.operasyonAdi, "Kaba Cep.3");
  EXPECT_EQ(r.devir, 4500);
  EXPECT_EQ(r.takim.cap, 8);
  // The second number of CUTTER is the corner radius and the seventh the length, here on the
  // continuation line.
  EXPECT_EQ(r.takim.koseYaricapi, 0.5);
  EXPECT_EQ(r.takim.kesiciBoyu, 30);
  EXPECT_EQ(r.takim.ad, "APT Ø8");
  // The later TLAXIS replaces the one in the header.
  EXPECT_EQ(r.takimEkseni, Vec3<double>(0, 0.6, 0.8));
  // The date row before the matrix is no part of the frame.
  EXPECT_EQ(r.xEkseni, Vec3<double>(0, 1, 0));
  // The frame's axes are the columns of the three note rows, not the rows: the first column (0, 1,
  // 0) is X, the second (-1, 0, 0) is Y, and the fourth holds the origin.
  EXPECT_EQ(r.yEkseni, Vec3<double>(-1, 0, 0));
  EXPECT_EQ(r.zEkseni, Vec3<double>(0, 0, 1));
  EXPECT_EQ(r.orijin, Vec3<double>(100, 50, -20));
  EXPECT_NEAR(r.yol.hizliUzunluk, 53, 1e-12);  // the first move only sets the start
  // From Z 15 to 2, from 2 to -3, then 10 along X and 15 along Y. The 13 counts as cutting despite
  // its feed of 0, since the type decides; the rapid 53 is the climb from -3 to 50.
  EXPECT_NEAR(r.yol.kesmeUzunlugu, 13 + 5 + 10 + 15, 1e-12);
  EXPECT_EQ(aptIceAktarmaMetni(r),
            "APT içe aktarıldı (6 GOTO) — 2 satır atlandı: 1 INDIRV tanınmıyor, 1 CIRCLE tanınmıyor");
}

// The import names every skipped record's reason with its count, in the order first met.
TEST(AptOku, AtlananSatirlarNedenleriyle) {
  // Two arcs in different letter case, a GOTO with two numbers and a second CUTTER are passed
  // over. The GOTOs to (1, 2, 3) and (7, 8, 9) remain.
  const AptSonuc r = aptMetniOku(
      "CUTTER/10\nGOTO/1,2,3\nCIRCLE/1,2,3\nGOTO/4,5\ncircle/4,5,6\nCUTTER/6\nGOTO/7,8,9\nFINI\n");
  ASSERT_TRUE(r.basarili);
  EXPECT_EQ(r.atlananKomut, 4u);
  using N = std::pair<std::string, uint64_t>;
  // Both spellings of CIRCLE fall under one reason, and the counts add up to atlananKomut: 2 + 1 +
  // 1 = 4.
  EXPECT_EQ(r.atlamaNedenleri,
            (std::vector<N>{{"CIRCLE tanınmıyor", 2}, {"GOTO'da eksik koordinat", 1}, {"ikinci CUTTER", 1}}));
  EXPECT_EQ(aptIceAktarmaMetni(r),
            "APT içe aktarıldı (2 GOTO) — 4 satır atlandı: 2 CIRCLE tanınmıyor, 1 GOTO'da eksik koordinat, "
            "1 ikinci CUTTER");
  // With nothing skipped, the part after the dash is left out.
  EXPECT_EQ(aptIceAktarmaMetni(aptMetniOku("GOTO/1,2,3\n")), "APT içe aktarıldı (1 GOTO)");
}

// A note or a name ending in "$" never swallows the record after it.
TEST(AptOku, MetinKayitlariDevamEtmez) {
  struct Durum {
    const char* ad;
    AptYazmaAyari ayar;
  };
  AptYazmaAyari bosNot;
  bosNot.baslikNotu = "";
  AptYazmaAyari dolarNot;
  dolarNot.baslikNotu = "Fiyat $";
  AptYazmaAyari dolarAd;
  dolarAd.parcaAdi = "Kalip$";
  const Durum tablo[] = {{"bos not", bosNot}, {"not $ ile biter", dolarNot}, {"ad $ ile biter", dolarAd}};
  for (const Durum& d : tablo) {
    AptYazmaAyari a = d.ayar;
    a.devir = 1000;
    const std::string s = aptUret(kCepHamleleri, Takim{}, a);
    // The written TLAXIS is swapped for (0, 1, 0). The writer's own (0, 0, 1) equals the reader's
    // default, so a swallowed record would otherwise go unnoticed. PARTNO stands right before
    // TLAXIS and the note right before PARTNO, so the checks on axis and name cover both.
    const AptSonuc r =
        aptMetniOku(s.substr(0, s.find("TLAXIS")) + "TLAXIS/ 0.0, 1.0, 0.0\n" + s.substr(s.find("CUTTER")));
    EXPECT_EQ(r.parcaAdi, a.parcaAdi) << d.ad;
    EXPECT_EQ(r.takimEkseni, Vec3<double>(0, 1, 0)) << d.ad;
    EXPECT_EQ(r.atlananKomut, 0u) << d.ad;
    EXPECT_EQ(r.hamleSayisi, 3u) << d.ad;
  }
}

TEST(AptOku, CerceveYalnizGercekMatristen) {
  struct Durum {
    const char* ad;
    std::string metin;
    Vec3<double> orijin;
  };
  const char* matris =
      "$$ 1 0 0 5\n"
      "$$ 0 1 0 6\n"
      "$$ 0 0 1 7\n";
  // Four numbers in a note are not enough: date rows give no frame, even three in a row. The
  // matrix rows must follow each other without a record between them and come before the operation
  // name. The origin is what tells the rows of this table apart, since the Z axis is (0, 0, 1) in
  // every one.
  const std::vector<Durum> tablo{
      {"yalniz tarih", "$$ 2024 05 17 1230\nPARTNO X\n", {0, 0, 0}},
      {"uc tarih satiri", "$$ 2024 05 17 1230\n$$ 2024 05 18 1230\n$$ 2024 05 19 1230\n", {0, 0, 0}},
      {"gercek matris", matris, {5, 6, 7}},
      {"tarih ve matris", std::string("$$ 17.05.2024 12:30\n") + matris, {5, 6, 7}},
      {"araya kayit giren satirlar", "$$ 1 0 0 5\n$$ 0 1 0 6\nPARTNO Y\n$$ 0 0 1 7\n", {0, 0, 0}},
      {"operasyon adindan sonra", std::string("$$ OPERATION NAME: A\n") + matris, {0, 0, 0}},
  };
  for (const Durum& d : tablo) {
    const AptSonuc r = aptMetniOku(d.metin);
    EXPECT_EQ(r.orijin, d.orijin) << d.ad;
    EXPECT_EQ(r.zEkseni, Vec3<double>(0, 0, 1)) << d.ad;
  }
}

TEST(AptOku, RapidYokkenEnHizliIlerlemeHizlidir) {
  struct Durum {
    const char* ad;
    const char* metin;
    std::vector<Hamle> beklenen;
  };
  // Without any RAPID the top feed marks rapids, which come back with feed 0: 1000 does, while 949
  // beside it stays a cut. With a single feed in the file every move becomes rapid, and with no
  // feed at all the moves stay cuts at 0. One RAPID anywhere turns the rule off, so 2000 in the
  // last row remains a cut.
  const std::vector<Durum> tablo{
      {"500 ve 1000",
       "FEDRAT/500\nGOTO/0,0,0\nGOTO/1,0,0\nFEDRAT/1000\nGOTO/2,0,0\nFEDRAT/949\nGOTO/3,0,0\n",
       {{1, {0, 0, 0}, 500}, {1, {1, 0, 0}, 500}, {0, {2, 0, 0}, 0}, {1, {3, 0, 0}, 949}}},
      {"tek ilerleme", "FEDRAT/500\nGOTO/0,0,0\nGOTO/1,0,0\n", {{0, {0, 0, 0}, 0}, {0, {1, 0, 0}, 0}}},
      {"ilerleme yok", "GOTO/0,0,0\nGOTO/1,0,0\n", {{1, {0, 0, 0}, 0}, {1, {1, 0, 0}, 0}}},
      {"rapid varsa esik yok",
       "FEDRAT/500\nGOTO/0,0,0\nRAPID\nGOTO/1,0,0\nGOTO/2,0,0\n",
       {{1, {0, 0, 0}, 500}, {0, {1, 0, 0}, 0}, {1, {2, 0, 0}, 500}}},
      {"kesme 1500.3, en buyuk 2000",
       "RAPID\nGOTO/0,0,9\nFEDRAT/1500.3\nGOTO/0,0,0\nFEDRAT/2000\nGOTO/1,0,0\n",
       {{0, {0, 0, 9}, 0}, {1, {0, 0, 0}, 1500.300048828125}, {1, {1, 0, 0}, 2000}}},
  };
  for (const Durum& d : tablo) {
    // Failures inside hamlelerEsit report the helper's own lines, so the trace has to name the
    // table row.
    SCOPED_TRACE(d.ad);
    hamlelerEsit(aptMetniOku(d.metin).yol.hamleler, d.beklenen);
  }
}

TEST(AptOku, KayitlarVeSayilar) {
  struct Durum {
    const char* metin;
    size_t hamle;
    uint64_t atlanan;
    Vec3<double> son;  // the last move, or the tool axis when there is no move
  };
  // A GOTO needs three numbers and ignores a fourth; empty fields and a stray dot between numbers
  // are passed over, so "1,,2 ..3" reads as 1, 2, 0.3. A short TLAXIS keeps the default axis
  // without counting as skipped, and blank lines do not count either. A lone CR does not end a
  // line, so the second GOTO after one is lost, whereas CR LF works and the last line needs no
  // line end.
  const std::vector<Durum> tablo{
      {"GOTO/1,2\n", 0, 1, {0, 0, 1}},
      {"GOTO/1,2,3,4\n", 1, 0, {1, 2, 3}},
      {"GOTOX/1,2,3\n", 0, 1, {0, 0, 1}},
      {"GoTo / +1.5, -.5, 2e1\n", 1, 0, {1.5, -0.5, 20}},
      {"GOTO/ 1,,2 ..3\n", 1, 0, {1, 2, 0.3}},
      {"TLAXIS/ 0, 1\n", 0, 0, {0, 0, 1}},
      {"TLAXIS/ 1.0e0, 0, 0\n", 0, 0, {1, 0, 0}},
      {"LOADTL/1\nREWIND/0\nCATMAT/X\nMACHIN/M,1\nMODE/MILL\nORIGIN/0,0,0\nMULTAX\nEND\nFINI\n",
       0,
       0,
       {0, 0, 1}},
      {"$\nPRINT/ON\nFROM/0,0,0\n\n   \n", 0, 2, {0, 0, 1}},
      {"GOTO/1,2,3\r\nGOTO/4,5,6\r\n", 2, 0, {4, 5, 6}},
      {"GOTO/1,2,3\rGOTO/4,5,6\r", 1, 0, {1, 2, 3}},
      {"GOTO/1,2,3", 1, 0, {1, 2, 3}},
  };
  for (const Durum& d : tablo) {
    const AptSonuc r = aptMetniOku(d.metin);
    EXPECT_TRUE(r.basarili);
    EXPECT_EQ(r.yol.hamleler.size(), d.hamle) << d.metin;
    EXPECT_EQ(r.atlananKomut, d.atlanan) << d.metin;
    EXPECT_EQ(d.hamle ? r.yol.hamleler.back().konum : r.takimEkseni, d.son) << d.metin;
  }
}

// A number below the double range reads as 0 (keeping its sign); one above it refuses the file
// with the line that holds it.
TEST(AptOku, AralikDisiSayilar) {
  struct Durum {
    const char* metin;
    Vec3<double> son;
  };
  // The third row has 1e-329 in X, below the smallest subnormal double of about 4.9e-324, and a
  // zero with a huge exponent in Y. The last one puts the small number on a continuation line.
  for (const Durum& d : {Durum{"GOTO/1e-400,5,6\n", {0, 5, 6}}, Durum{"GOTO/1,-2.5E-999,3\n", {1, 0, 3}},
                         Durum{"GOTO/0.000000001e-320,.00e-999999999999,7\n", {0, 0, 7}},
                         Durum{"GOTO/1,2,$\n 1e-400\n", {1, 2, 0}}}) {
    const AptSonuc r = aptMetniOku(d.metin);
    EXPECT_TRUE(r.basarili) << d.metin;
    EXPECT_EQ(r.atlananKomut, 0u) << d.metin;
    ASSERT_EQ(r.yol.hamleler.size(), 1u) << d.metin;
    EXPECT_EQ(r.yol.hamleler[0].konum, d.son) << d.metin;
  }
  // Checked by sign bit because -0.0 == 0.0, so the comparisons above cannot see a lost sign.
  EXPECT_TRUE(std::signbit(aptMetniOku("GOTO/-1e-400,5,6\n").yol.hamleler[0].konum.x));

  struct Red {
    const char* metin;
    const char* hata;
  };
  for (const Red& d : {Red{"GOTO/1e400,5,6\n", "APT satır 1: sayı çok büyük: 1e400"},
                       Red{"GOTO/1,2,3\nFEDRAT/100\nGOTO/4,-12345678901234567890e300,6\n",
                           "APT satır 3: sayı çok büyük: -12345678901234567890e300"},
                       Red{"GOTO/1,2,3\nGOTO/1,$\n2,$\n0.00001e99999\nGOTO/1,2,3\n",
                           "APT satır 2: sayı çok büyük: 0.00001e99999"},
                       Red{"CUTTER/1e309\n", "APT satır 1: sayı çok büyük: 1e309"}}) {
    const AptSonuc r = aptMetniOku(d.metin);
    EXPECT_FALSE(r.basarili) << d.metin;
    EXPECT_EQ(r.hata, d.hata);
    // Refusal covers the whole file: good moves read before the bad number are dropped too.
    EXPECT_TRUE(r.yol.hamleler.empty());
  }
  // In a note it only keeps the note from being a frame row.
  const AptSonuc not_ = aptMetniOku("$$ 1e999 2 3 4\nGOTO/1,2,3\n");
  EXPECT_TRUE(not_.basarili);
  EXPECT_EQ(not_.yol.hamleler.size(), 1u);
}

TEST(AptOku, CakiciVeAdlar) {
  struct Durum {
    const char* metin;
    double cap, koseR, kesiciBoyu;
    const char* ad;
    uint64_t atlanan;
  };
  // The first number is the diameter, the second the corner radius when more follow, and the
  // length is the last one up to the seventh: 50, 25 and 55 here, with 99 ignored. A lone diameter
  // leaves the length at 50. Names round halves up, 12.5 to 13, and -0.4 shows as 0 without a
  // sign. CUTTER/ BALL has no number, so it neither counts as skipped nor takes the place of the
  // first cutter; the one skip is the later 20.
  const Durum tablo[] = {
      {"CUTTER/ 8.5\n", 8.5, 0, 50, "APT Ø9", 0},
      {"CUTTER/ 10, 1, 50\n", 10, 1, 50, "APT Ø10", 0},
      {"CUTTER/ 6, 3, 0, 3, 25\n", 6, 3, 25, "APT Ø6", 0},
      {"CUTTER/ 12.5, 0, 1, 2, 3, 4, 55, 99\n", 12.5, 0, 55, "APT Ø13", 0},
      {"CUTTER/ -0.4\n", -0.4, 0, 50, "APT Ø0", 0},
      {"CUTTER/ BALL\nCUTTER/ 4\nCUTTER/ 20\n", 4, 0, 50, "APT Ø4", 1},
  };
  for (const Durum& d : tablo) {
    const AptSonuc r = aptMetniOku(d.metin);
    EXPECT_EQ(r.takim.cap, d.cap) << d.metin;
    EXPECT_EQ(r.takim.koseYaricapi, d.koseR) << d.metin;
    EXPECT_EQ(r.takim.kesiciBoyu, d.kesiciBoyu) << d.metin;
    EXPECT_EQ(r.takim.ad, d.ad) << d.metin;
    EXPECT_EQ(r.atlananKomut, d.atlanan) << d.metin;
  }

  // The first non-empty PARTNO counts, text after the keyword kept as written; the operation name
  // needs the upper-case phrase and a colon.
  const AptSonuc r = aptMetniOku(
      "PARTNO   \nPARTNO/PARCA 1\t \nPARTNO IKINCI\n$$ operation name: kucuk\n$$ OPERATION NAME yok\n"
      "$$ OPERATION NAME :  Cep.4 \n$$ OPERATION NAME : Sonraki\nSPINDL/ 800\nSPINDL/ 0\nSPINDL/OFF\n");
  // The slash stays because it belongs to the text after the keyword, while the tab and space at
  // the end are trimmed.
  EXPECT_EQ(r.parcaAdi, "/PARCA 1");
  EXPECT_EQ(r.operasyonAdi, "Cep.4");
  // Neither the later speed of 0 nor OFF replaces the speed already read.
  EXPECT_EQ(r.devir, 800);
}

}  // namespace
}  // namespace zerka::cam
