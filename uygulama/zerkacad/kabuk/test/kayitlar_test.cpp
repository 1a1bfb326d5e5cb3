#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/kabuk/baglam_turu.h"
#include "zerka/kabuk/kisayol.h"
#include "zerka/kabuk/son_dosyalar.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;
using Liste = std::vector<std::string>;

TEST(SonDosyalar, OnBirinciEskiyiDusururYenidenEklemeOneAlir) {
  ZerkaSonDosyalar s;
  for (int i = 0; i < 11; ++i) s.ekle("/p/" + std::to_string(i));
  ASSERT_EQ(s.dosyalar.size(), 10u);
  EXPECT_EQ(s.dosyalar.front(), "/p/10");
  EXPECT_EQ(s.dosyalar.back(), "/p/1");
  s.ekle("/p/5");
  EXPECT_EQ(s.dosyalar.size(), 10u);
  EXPECT_EQ(s.dosyalar.front(), "/p/5");
  EXPECT_EQ(s.dosyalar[1], "/p/10");
  // Paths are compared as given: another spelling is another entry.
  s.ekle("/p//5");
  EXPECT_EQ(s.dosyalar[0], "/p//5");
  EXPECT_EQ(s.dosyalar[1], "/p/5");
}

// Only files the program opens stay in the list: an export's STL, OBJ or IGES file does not.
TEST(SonDosyalar, YalnizAcilabilenlerKalir) {
  ZerkaSonDosyalar s;
  metniSatirlaraAyir(s,
                     "/a/p.STEP\n/a/m.stl\n/a/b.zerkacad\n/a/c.obj\n/a/d.iges\n/a/e.cl\n/a/f.stp\n/a/g.apt\n"
                     "/a/h.ZerkaApt\n/a.step/i\n");
  acilamayanlariAt(s);
  EXPECT_EQ(s.dosyalar, (std::vector<std::string>{"/a/p.STEP", "/a/b.zerkacad", "/a/e.cl", "/a/f.stp",
                                                  "/a/g.apt", "/a/h.ZerkaApt"}));
}

TEST(SonDosyalar, BosYolHicbirSeyDegistirmez) {
  ZerkaSonDosyalar s;
  int cagri = 0;
  s.degisince = [&](const std::string&) { ++cagri; };
  s.ekle("a");
  s.ekle("");
  EXPECT_EQ(s.dosyalar, Liste{"a"});
  EXPECT_EQ(cagri, 1);
  EXPECT_EQ(s.serilestir(), "a\n");
}

TEST(SonDosyalar, MetinYukleme) {
  struct Durum {
    const char* metin;
    Liste beklenen;
  };
  const Durum tablo[] = {
      {"a\r\nb\n\nc", {"a", "b", "c"}},
      {"", {}},
      {"\n\r\n", {}},
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
  };
  for (const Durum& d : tablo) {
    ZerkaSonDosyalar s;
    s.dosyalar = {"eski"};
    metniSatirlaraAyir(s, d.metin);
    EXPECT_EQ(s.dosyalar, d.beklenen) << d.metin;
  }
}

TEST(SonDosyalar, KacisliMetinGidipGelir) {
  const std::string ham = "/ev/a b\\c.zerkacad\n/ev/d\r\n/e\\n\n";
  const std::string kacisli = sonDosyaMetniKacisla(ham);
  EXPECT_EQ(kacisli.find('\n'), std::string::npos);
  EXPECT_EQ(kacisli.find('\r'), std::string::npos);
  EXPECT_EQ(sonDosyaMetniCoz(kacisli), ham);
  // The plain form with real line breaks reads as it is.
  EXPECT_EQ(sonDosyaMetniCoz("/a\n/b\n"), "/a\n/b\n");
}

// Two stores on the same file stand for two runs of the program.
TEST(SonDosyalar, YenidenBaslatmadaHepsiKalir) {
  const fs::path klasor = fs::temp_directory_path() / ("zerka_son_" + std::to_string(::getpid()));
  fs::remove_all(klasor);
  fs::create_directories(klasor);
  const auto yollar = [&] { return AyarYollari{(klasor / "zerkacad.ayar").string(), ""}; };
  Liste eklenen;
  {
    AyarDeposu depo(yollar);
    ZerkaSonDosyalar s;
    for (int i = 0; i < 11; ++i) s.ekle("/ev/belge " + std::to_string(i) + ".zerkacad");
    s.ekle("/ev/belge 3.zerkacad");
    s.ekle("/ev/ters\\bolu.zerkacad");
    sonDosyalariKaydet(s, depo);
    depo.yaz("tema", "Koyu");
    eklenen = s.dosyalar;
  }
  AyarDeposu depo(yollar);
  ZerkaSonDosyalar s;
  sonDosyalariOku(s, depo);
  EXPECT_EQ(s.dosyalar, eklenen);
  ASSERT_EQ(s.dosyalar.size(), 10u);
  EXPECT_EQ(s.dosyalar[0], "/ev/ters\\bolu.zerkacad");
  EXPECT_EQ(s.dosyalar[1], "/ev/belge 3.zerkacad");
  // The entries after the list are intact.
  EXPECT_EQ(depo.oku("tema", ""), "Koyu");
  fs::remove_all(klasor);
}

TEST(Kisayol, IlkEslesenCalisirDegistiricilerTamEslesir) {
  KisayolTablosu t;
  std::vector<std::string> olan;
  t.bildirim = [&](const std::string& e) { olan.push_back("bildir:" + e); };
  t.ekle({90, true, false, false, "Geri Al", [&] { olan.push_back("geri"); }});
  t.ekle({90, true, false, false, "Ikinci", [&] { olan.push_back("ikinci"); }});
  t.ekle({83, true, false, false, "Bos", {}});
  EXPECT_TRUE(t.bas(90, true, false, false));
  EXPECT_FALSE(t.bas(90, false, false, false));
  EXPECT_FALSE(t.bas(90, true, true, false));
  EXPECT_TRUE(t.bas(83, true, false, false));
  EXPECT_EQ(olan, (Liste{"geri", "bildir:Geri Al", "bildir:Bos"}));
  EXPECT_EQ(t.bul(90, true, false, false)->etiket, "Geri Al");
  EXPECT_EQ(t.bul(1, false, false, false), nullptr);
}

TEST(BaglamTuru, AdlarOgeTurleriVeMaskeBiti) {
  EXPECT_STREQ(baglamTuruAdi(0), "Boşluk");
  EXPECT_STREQ(baglamTuruAdi(11), "Köşe");
  EXPECT_STREQ(baglamTuruAdi(12), "Referans Düzlem");
  EXPECT_STREQ(baglamTuruAdi(20), "Takım Yolu");
  EXPECT_STREQ(baglamTuruAdi(21), "");
  EXPECT_STREQ(baglamTuruAdi(255), "");
  EXPECT_TRUE(baglamTuruOgeMi(0));
  EXPECT_TRUE(baglamTuruOgeMi(11));
  EXPECT_FALSE(baglamTuruOgeMi(12));
  EXPECT_FALSE(baglamTuruOgeMi(255));
  EXPECT_EQ(baglamBiti(0), 1u);
  EXPECT_EQ(baglamBiti(12), 0x1000u);
  EXPECT_EQ(baglamBiti(31), 0x80000000u);
  EXPECT_EQ(baglamBiti(32), 0u);
  EXPECT_EQ(baglamBiti(255), 0u);
}

TEST(BaglamTuru, MenuGruplariIlkGorulmeSirasinda) {
  std::vector<MenuOge> ogeler;
  for (const char* g : {"Dosya", "Düzenle", "Dosya", "Geometri", "Düzenle", "Görünüm"}) {
    MenuOge o;
    o.grup = g;
    ogeler.push_back(o);
  }
  EXPECT_EQ(menuGruplari(ogeler), (Liste{"Dosya", "Düzenle", "Geometri", "Görünüm"}));
  EXPECT_TRUE(menuGruplari({}).empty());
}

// A workbench's items registered after the sketch items still stand in the model's place; a group
// the model does not name follows the model's groups in the order of its first item.
TEST(BaglamTuru, MenuGruplariModelinSirasinda) {
  std::vector<MenuOge> ogeler;
  for (const char* g : {"Sketch", "Özel Grup", "Kısıt", "CAM", "Makro", "Dosya", "Başka", "Çizim"}) {
    MenuOge o;
    o.grup = g;
    ogeler.push_back(o);
  }
  EXPECT_EQ(menuGruplari(ogeler),
            (Liste{"Dosya", "Makro", "CAM", "Sketch", "Çizim", "Kısıt", "Özel Grup", "Başka"}));
}

// The menu bar keeps its pieces in order from the left; what does not fit goes, in order, to the
// overflow menu, whose button needs room of its own only when something overflows.
TEST(BaglamTuru, MenuCubuguSiganParcalar) {
  const struct {
    std::vector<float> genislikler;
    float alan, tasma;
    size_t beklenen;
  } tablo[] = {
      {{100, 100, 100}, 300, 30, 3},  // exactly fits: no overflow button needed
      {{100, 100, 100}, 299, 30, 2},  // the last piece overflows; the button takes its room
      {{100, 100, 100}, 229, 30, 1},  // the button's room pushes out one more piece
      {{100, 10, 100}, 150, 30, 2},   // a narrow piece after a wide one still joins the bar
      {{500}, 100, 30, 0},            // nothing fits: everything is in the overflow menu
      {{}, 0, 30, 0},
  };
  for (const auto& t : tablo) EXPECT_EQ(menuCubuguSigan(t.genislikler, t.alan, t.tasma), t.beklenen) << t.alan;
}

// One icon per item: a label with a symbol of its own shows no second one.
TEST(BaglamTuru, MenuEtiketiTekSimge) {
  const struct {
    const char* simge;
    const char* etiket;
    const char* beklenen;
  } tablo[] = {
      {"◼", "Kutu", "◼  Kutu"},
      {"", "Tümünü Sığdır", "Tümünü Sığdır"},
      {"▤", "◫ Part Operation Ekle", "◫ Part Operation Ekle"},
      {"🎬", "🎬 Simülasyon", "🎬 Simülasyon"},
      {"⭳", "APT Aktar...", "⭳  APT Aktar..."},
      {"↶", "Geri Al", "↶  Geri Al"},
      {"✨", "✨ ZerkaUi Galerisi", "✨ ZerkaUi Galerisi"},
      {"⚙", "Çıkar", "⚙  Çıkar"},
      {"⚙", "", "⚙"},
  };
  for (const auto& t : tablo) {
    MenuOge o;
    o.simge = t.simge;
    o.etiket = t.etiket;
    EXPECT_EQ(menuEtiketi(o), t.beklenen);
  }
}

}  // namespace
}  // namespace zerka
