// Catalogue names, the default tool library, materials and cutting data.
#include "zerka/cam/katalog.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace zerka::cam {
namespace {

// One row per code-to-name function, so the same two tests can run over the whole set: one walks
// the listed codes, the other asks for codes past the list. A new name function is covered by
// adding its row to the table, with no new test code.
struct Katalog {
  const char* ad;
  // A plain function pointer, which works because the name functions all take a uint8_t code and
  // return a C string.
  const char* (*islev)(uint8_t);
  std::vector<std::string> beklenen;  // names for codes 0..n-1
};

// The expected names are written out by hand, and a name's position in its row is its code. The
// order is therefore part of what is checked: a name put into the middle of a catalogue shifts the
// codes behind it and fails here.
const std::vector<Katalog>& kataloglar() {
  static const std::vector<Katalog> k{
      {"islemTipAdi",
       islemTipAdi,
       {"Profil", "Cep", "Delik", "3D Kaba (Waterline)", "3D Finiş (Paralel)", "Kabadan Kalan (Rest)",
        "Sweep Finiş", "Advanced Finiş (Eğime Duyarlı)", "Kontur Güdümlü", "Kalan Finiş (Pencil)"}},
      {"islemTipSimgesi", islemTipSimgesi, {"▭", "▣", "◉", "≋", "≡", "⧉", "↝", "◈", "◠", "✎"}},
      {"opTipAdi",
       opTipAdi,
       {"Yüzey Tarama",
        "Cep Boşaltma",
        "Profil Kontur",
        "Eğri Takip",
        "Noktadan Noktaya",
        "Dairesel Frezeleme",
        "Punta Delme",
        "Delme",
        "Derin Delik",
        "Talaş Kırma",
        "Kılavuz Çekme",
        "Ters Kılavuz",
        "Diş Frezeleme (Kılavuzsuz)",
        "Bara İşleme",
        "Bara + Pah",
        "Bara + Duraklama",
        "Rayba",
        "Silindirik Havşa",
        "Konik Havşa",
        "Pah",
        "Ters Lamaj",
        "T-Kanalı",
        "Diş Frezeleme"}},
      {"opTipSimgesi", opTipSimgesi, {"▤", "▣", "▭", "◠", "⁚", "◎", "◈", "◉", "⇊", "⇅", "⌁", "⌐",
                                      "≀", "○", "◔", "◑", "◍", "⊙", "▽", "◣", "⊚", "⊤", "≋"}},
      {"girisTipAdi", girisTipAdi, {"Dikey Dalma", "Rampa", "Helisel"}},
      {"delikDongusuAdi",
       delikDongusuAdi,
       {"Punta (G81)", "Delme (G81)", "Kademeli Delme (G83)", "Kılavuz (G84)", "Rayba (G85)", "Havşa (G82)"}},
      {"hareketTipAdi",
       hareketTipAdi,
       {"Yaklaşma", "Geri Çekme", "Bağlantı Yaklaşma", "Bağlantı Geri Çekme", "Seviye İçi Dönüş",
        "Seviyeler Arası Dönüş", "Güvenlik Düzlemi"}},
      {"takimEkseniKipAdi", takimEkseniKipAdi, {"Z Ekseni", "Yüzey Normali", "Düzlem", "Manuel (IJK)"}},
      {"takimTipAdi",
       takimTipAdi,
       {"Parmak Freze", "Küresel Freze", "Torus Freze", "Konik Freze", "Matkap", "Punta Matkap", "Kılavuz",
        "Rayba", "Havşa", "Kademeli Matkap", "Pah Frezesi", "T-Kanal Frezesi", "Diş Frezesi", "Bara (Boring)",
        "Punta Matkap (Merkez)", "Lamaj (Counterbore)"}},
      {"kontrolcuAdi", kontrolcuAdi, {"Fanuc", "Heidenhain", "Siemens", "Genel"}},
      {"kinematikAdi", kinematikAdi, {"3 Eksen", "3+2 Eksen", "5 Eksen"}},
      {"isOfsetiAdi", isOfsetiAdi, {"G54", "G55", "G56", "G57", "G58", "G59"}},
      {"stokTipAdi", stokTipAdi, {"Kutu", "Silindir", "Gövde Ofset"}},
  };
  return k;
}

// The expected side is a std::string, so EXPECT_EQ compares the text and not the pointers. The
// function's name and the code are added to a failure's message, since every row shares this one
// line.
TEST(CamKatalog, HerKodunAdi) {
  for (const Katalog& k : kataloglar())
    for (size_t i = 0; i < k.beklenen.size(); ++i)
      EXPECT_EQ(k.islev(static_cast<uint8_t>(i)), k.beklenen[i]) << k.ad << "(" << i << ")";
}

// The first code past each list and the largest uint8_t must both give "?". girisTipAdi has three
// names, so codes 3 and 255 are asked. The first of the two also catches a name added to the
// catalogue but not to the table above.
TEST(CamKatalog, TabloDisiSoruIsaretiVerir) {
  for (const Katalog& k : kataloglar()) {
    EXPECT_STREQ(k.islev(static_cast<uint8_t>(k.beklenen.size())), "?") << k.ad;
    EXPECT_STREQ(k.islev(255), "?") << k.ad;
  }
  // The same name text every call: callers may keep the pointer.
  EXPECT_EQ(opTipAdi(7), opTipAdi(7));
}

// The library is compared row by row in its order, with tip being the code that takimTipAdi names:
// row 3 has tip 1, a ball, and its corner radius 3 is half its diameter 6.
TEST(CamKatalog, VarsayilanTakimlar) {
  struct Satir {
    int numara;
    const char* ad;
    int tip;
    double cap, koseR, ucAcisi, kesiciBoyu;
    int agiz;
  };
  const Satir tablo[] = {
      {1, "Parmak Freze Ø10", 0, 10, 0, 0, 50, 4}, {2, "Parmak Freze Ø6", 0, 6, 0, 0, 40, 3},
      {3, "Küresel Ø6", 1, 6, 3, 0, 40, 2},        {4, "Torus Ø10 R1", 2, 10, 1, 0, 50, 4},
      {5, "Punta Ø8 90°", 5, 8, 0, 90, 40, 2},     {6, "Matkap Ø5", 4, 5, 0, 118, 60, 2},
      {7, "Matkap Ø8.5", 4, 8.5, 0, 118, 70, 2},   {8, "Kılavuz M10", 6, 10, 0, 0, 60, 1},
      {9, "Rayba Ø10", 7, 10, 0, 0, 60, 6},        {10, "Havşa 90°", 8, 12, 0, 90, 40, 1},
  };
  std::vector<Takim> ilk = varsayilanTakimlar();
  ilk[0].ad = "degisti";  // a caller's copy never reaches the next call
  ilk.pop_back();
  const std::vector<Takim> t = varsayilanTakimlar();
  // An ASSERT, because the loop below indexes ten tools and would read past the end of a shorter
  // vector.
  ASSERT_EQ(t.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    const Satir& s = tablo[i];
    SCOPED_TRACE(s.ad);
    EXPECT_EQ(t[i].numara, s.numara);
    EXPECT_EQ(t[i].ad, s.ad);
    EXPECT_EQ(t[i].tip, s.tip);
    EXPECT_EQ(t[i].cap, s.cap);
    EXPECT_EQ(t[i].koseYaricapi, s.koseR);
    EXPECT_EQ(t[i].ucAcisi, s.ucAcisi);
    EXPECT_EQ(t[i].kesiciBoyu, s.kesiciBoyu);
    EXPECT_EQ(t[i].agiz, s.agiz);
    // The sizes the table has no column for must be exactly 0 in every default tool.
    for (double v :
         {t[i].kademeCapi2, t[i].kademeCapi3, t[i].girisCapi, t[i].kademeBoyu1, t[i].kademeBoyu2, t[i].aci2,
          t[i].taperAcisi, t[i].ustKesimYaricapi, t[i].sapCapi, t[i].toplamBoy, t[i].hatve})
      EXPECT_EQ(v, 0.0);
  }
}

// The order counts as well as the values, since the cutting data test picks its materials by
// index.
TEST(CamKatalog, Malzemeler) {
  struct Satir {
    const char* ad;
    double vc, fz;
  };
  const Satir tablo[] = {{"Alüminyum", 300, 0.1}, {"Yumuşak Çelik", 120, 0.06}, {"Alaşımlı Çelik", 90, 0.05},
                         {"Paslanmaz", 70, 0.04}, {"Döküm Demir", 100, 0.08},   {"Pirinç", 200, 0.1},
                         {"Bakır", 180, 0.09},    {"Titanyum", 45, 0.04},       {"Plastik", 400, 0.15},
                         {"Ahşap", 500, 0.2}};
  const std::vector<IsMalzemesi>& m = malzemeKatalogu();
  ASSERT_EQ(m.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_STREQ(m[i].ad, tablo[i].ad);
    EXPECT_EQ(m[i].vc, tablo[i].vc) << tablo[i].ad;
    EXPECT_EQ(m[i].fz, tablo[i].fz) << tablo[i].ad;
  }
}

// Two threads ask for the table and must get the same object, as must a later call from the test's
// own thread. Addresses are compared, so an equal second copy would fail.
TEST(CamKatalog, MalzemeTablosuBirKezKurulur) {
  const std::vector<IsMalzemesi>* a = nullptr;
  const std::vector<IsMalzemesi>* b = nullptr;
  std::thread t1([&] { a = &malzemeKatalogu(); });
  std::thread t2([&] { b = &malzemeKatalogu(); });
  // Both joins must come before a and b are read: they make the threads' writes visible here.
  t1.join();
  t2.join();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, &malzemeKatalogu());
}

// The spindle speed is vc * 1000 / (pi * diameter) and the feed is speed * fz * flutes. Aluminium
// with a 10 mm, 4-flute tool: 300000 / 31.416 = 9549.2966, times 0.1 * 4 = 3819.7186. A zero or
// negative diameter gives 0 for both instead of a division by zero; zero flutes leave the speed
// and give no feed.
TEST(CamKatalog, KesmeVerisi) {
  struct Durum {
    size_t malzeme;
    double cap;
    int agiz;
    double devir, ilerleme;
  };
  for (const Durum& d : {Durum{0, 10, 4, 9549.2966, 3819.7186}, Durum{1, 6, 3, 6366.1977, 1145.9156},
                         Durum{7, 12, 2, 1193.6621, 95.4930}, Durum{0, 0, 4, 0, 0}, Durum{0, -5, 4, 0, 0},
                         Durum{9, 8, 0, 19894.3679, 0}}) {
    const KesmeVerisi v = kesmeVerisiHesapla(malzemeKatalogu()[d.malzeme], d.cap, d.agiz);
    // The expected values are rounded to four decimals, so the tolerance is half a unit of the
    // last one.
    EXPECT_NEAR(v.devir, d.devir, 5e-5) << d.malzeme << " D" << d.cap;
    EXPECT_NEAR(v.ilerleme, d.ilerleme, 5e-5) << d.malzeme << " D" << d.cap;
  }
}

// A type switch puts the sizes the new type lacks back to a new tool's and gives a ball its radius.
TEST(Katalog, TakimTipiAyarla) {
  Takim t;
  t.cap = 10;
  takimTipiAyarla(t, 1);
  EXPECT_DOUBLE_EQ(t.koseYaricapi, 5);
  // A pitch set while the tool is a ball must be gone after the switch to a drill, together with
  // the ball's radius of 5.
  t.hatve = 2;
  takimTipiAyarla(t, 4);
  EXPECT_EQ(t.tip, 4);
  EXPECT_DOUBLE_EQ(t.koseYaricapi, 0);
  EXPECT_DOUBLE_EQ(t.hatve, 0);
  // The diameter can change after this switch without upsetting the check, as a drill has no
  // radius tied to it.
  t.cap = 8;
  EXPECT_EQ(takimOlcuHatasi(t), "");
  // The switch replaces an angle of 0 with 118, which is the new tool's value and not the 90 of
  // the library's own type 5 tool.
  t.ucAcisi = 0;
  takimTipiAyarla(t, 5);
  EXPECT_DOUBLE_EQ(t.ucAcisi, 118);
  // Runs through the 16 type codes that takimTipAdi names: each must be valid straight after the
  // switch, given only a diameter.
  for (uint8_t tip = 0; tip < 16; ++tip) {
    Takim k;
    // Set before the switch, because a ball takes its radius from the diameter at that moment: 6
    // gives 3.
    k.cap = 6;
    takimTipiAyarla(k, tip);
    EXPECT_EQ(takimOlcuHatasi(k), "") << int(tip);
  }
}

}  // namespace
}  // namespace zerka::cam

namespace zerka::cam {
namespace {

// Tools that cannot exist are named with the reason; every library default can exist.
TEST(Katalog, TakimOlcuHatasi) {
  for (const Takim& t : varsayilanTakimlar()) EXPECT_EQ(takimOlcuHatasi(t), "") << t.ad;
  // Each row changes a fresh default Takim through a captureless lambda, which converts to the
  // function pointer. Rows that set no diameter rely on the default one being valid. The rows on
  // hidden sizes show that a value the type does not use is ignored, even a negative pitch on an
  // end mill.
  struct D {
    const char* ad;
    void (*degistir)(Takim&);
    const char* parca;  // in the reason; empty: valid
  } durumlar[] = {
      {"küresel R = D/2", [](Takim& t) { t.tip = 1, t.cap = 6, t.koseYaricapi = 3; }, ""},
      {"küresel R5 D6", [](Takim& t) { t.tip = 1, t.cap = 6, t.koseYaricapi = 5; }, "D/2"},
      {"sıfır çap", [](Takim& t) { t.cap = 0; }, "Çap (D)"},
      {"negatif kesici boyu", [](Takim& t) { t.kesiciBoyu = -1; }, "negatif"},
      {"negatif sap", [](Takim& t) { t.sapCapi = -0.5; }, "negatif"},
      {"matkap 180°", [](Takim& t) { t.tip = 4, t.ucAcisi = 180; }, "Uç açısı"},
      {"parmak frezede açı sayılmaz", [](Takim& t) { t.tip = 0, t.ucAcisi = 0; }, ""},
      {"matkapta gizli köşe yarıçapı sayılmaz", [](Takim& t) { t.tip = 4, t.cap = 8, t.koseYaricapi = 5; },
       ""},
      {"parmak frezede gizli hatve sayılmaz", [](Takim& t) { t.tip = 0, t.hatve = -1; }, ""},
      {"konik frezenin açısı sayılır", [](Takim& t) { t.tip = 3, t.ucAcisi = 0; }, "Uç açısı"},
  };
  for (const D& d : durumlar) {
    Takim t;
    d.degistir(t);
    const std::string h = takimOlcuHatasi(t);
    // Valid rows need their own branch: find("") succeeds on any string, so the search below would
    // pass whatever reason came back.
    if (*d.parca == 0)
      EXPECT_EQ(h, "") << d.ad;
    else
      EXPECT_NE(h.find(d.parca), std::string::npos) << d.ad << ": " << h;
  }
}

}  // namespace
}  // namespace zerka::cam
