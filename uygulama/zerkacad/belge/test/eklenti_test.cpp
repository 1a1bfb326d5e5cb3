// Plug-in manager: folder scan, the export and version checks, start refusals, the order of the
// calls a plug-in sees, and shut-down in reverse load order.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "test_ortak.h"
#include "zerka/belge/eklenti_yoneticisi.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/cekirdek/komut.h"
#include "zerka/cekirdek/yol.h"

namespace zerka::test {
namespace {

namespace fs = std::filesystem;

class EklentiTest : public SahneTest {
 protected:
  fs::path klasor, izDosyasi, durumKlasoru;
  std::vector<std::string> kopyalar;
  std::optional<std::string> eskiDurum;

  void SetUp() override {
    SahneTest::SetUp();
    klasor = fs::temp_directory_path() / ("zerka_eklenti_" + std::to_string(::getpid()));
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    izDosyasi = klasor / "iz.txt";
    ::setenv("ZERKA_DENEME_IZ", izDosyasi.c_str(), 1);
    // The load markers go to a state folder of the test's own.
    if (const char* d = std::getenv("XDG_STATE_HOME")) eskiDurum = d;
    durumKlasoru = fs::temp_directory_path() / ("zerka_eklenti_durum_" + std::to_string(::getpid()));
    fs::remove_all(durumKlasoru);
    ::setenv("XDG_STATE_HOME", durumKlasoru.c_str(), 1);
    ayarYaz("eklentiler.kapali", "");
    ayarYaz("eklentiler.bozuk", "");
  }
  void TearDown() override {
    ::unsetenv("ZERKA_DENEME_IZ");
    if (eskiDurum)
      ::setenv("XDG_STATE_HOME", eskiDurum->c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
    fs::remove_all(durumKlasoru);
    fs::remove_all(klasor);
    ayarYaz("eklentiler.kapali", "");
    ayarYaz("eklentiler.bozuk", "");
  }

  // Copies a built test plug-in into the folder under `ad`.
  std::string kopyala(const std::string& tur, const std::string& ad, const fs::path& hedef = {}) {
    const fs::path h = (hedef.empty() ? klasor : hedef) / ad;
    fs::copy_file(fs::path(uygulamaDizini()) / "deneme_eklentiler" / (tur + ".so"), h,
                  fs::copy_options::overwrite_existing);
    return h.string();
  }
  std::string iz() {
    std::ifstream f(izDosyasi);
    std::stringstream s;
    s << f.rdbuf();
    fs::remove(izDosyasi);
    return s.str();
  }
};

TEST_F(EklentiTest, EksikKlasorHicbirSeyYuklemez) {
  EklentiYoneticisi e(cekirdek, sahne);
  EXPECT_EQ(e.dizinTara((klasor / "yok").string()), 0u);
  EXPECT_TRUE(e.sonHata().empty());
}

TEST_F(EklentiTest, TaramaYalnizcaSoDosyalariniYukler) {
  kopyala("iyi", "iyi.so");
  kopyala("iyi", "buyuk.SO");  // the extension is compared exactly
  kopyala("iyi", ".so");       // no extension at all
  fs::create_directories(klasor / "alt");
  kopyala("iyi", "altta.so", klasor / "alt");  // subfolders are not entered
  fs::create_directories(klasor / "klasor.so");
  EklentiYoneticisi e(cekirdek, sahne);
  EXPECT_EQ(e.dizinTara(klasor.string()), 1u);
  ASSERT_EQ(e.eklentiler().size(), 1u);
  const YukluEklenti& y = e.eklentiler()[0];
  EXPECT_EQ(y.yol, (klasor / "iyi.so").string());
  EXPECT_TRUE(y.etkin);
  EXPECT_STREQ(y.bilgi.ad, "Deneme");
  EXPECT_STREQ(y.bilgi.surum, "1.0");
  EXPECT_EQ(iz(), "surum iyi.so\nolustur iyi.so\nbaslat iyi.so\nbilgi iyi.so\n");

  EXPECT_EQ(e.dizinTara(klasor.string()), 0u);  // loaded once
  e.guncelle(0.016f);
  EXPECT_EQ(iz(), "guncelle iyi.so\n");
  EXPECT_FALSE(e.kaldir(1));
  EXPECT_TRUE(e.kaldir(0));
  EXPECT_EQ(iz(), "kapat iyi.so\nyokEt iyi.so\n");
  EXPECT_TRUE(e.eklentiler().empty());
  EXPECT_TRUE(e.sonHata().empty());
}

TEST_F(EklentiTest, YuklemeHatalari) {
  EklentiYoneticisi e(cekirdek, sahne);
  struct Durum {
    const char* tur;
    const char* ad;
    std::string hataOnEki;
    const char* izMetni;
  };
  { std::ofstream(klasor / "bozuk.so") << "not a library"; }
  const Durum durumlar[] = {
      {nullptr, "bozuk.so", "Paylaşımlı nesne (.so) yüklenemedi: ", ""},
      {"eksik", "eksik.so", "Eklenti export'ları eksik: ", ""},
      {"surum2", "surum2.so", "Eklenti API sürümü uyumsuz (2 != 1): ", "surum surum2.so\n"},
      {"bos", "bos.so", "Eklenti başlatılamadı: ", "surum bos.so\nolustur bos.so\n"},
      {"reddeden", "reddeden.so", "Eklenti başlatılamadı: ",
       "surum reddeden.so\nolustur reddeden.so\nbaslat reddeden.so\nyokEt reddeden.so\n"},
  };
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.ad);
    const std::string yol = c.tur ? kopyala(c.tur, c.ad) : (klasor / c.ad).string();
    EXPECT_FALSE(e.yukle(yol));
    EXPECT_EQ(e.sonHata(), c.hataOnEki + yol);
    EXPECT_EQ(iz(), c.izMetni);
  }
  EXPECT_TRUE(e.eklentiler().empty());
  // A later success leaves the failure text in place.
  EXPECT_TRUE(e.yukle(kopyala("iyi", "iyi.so")));
  EXPECT_EQ(e.sonHata(), "Eklenti başlatılamadı: " + (klasor / "reddeden.so").string());
}

// The load and removal lines; a plug-in without a name or version is logged with "?" and "-" and
// is kept and shut down like any other.
TEST_F(EklentiTest, YuklemeVeKaldirmaSatirlari) {
  const std::string iyi = kopyala("iyi", "iyi.so");
  const std::string bosMetin = kopyala("bosmetin", "bosmetin.so");
  auto e = std::make_unique<EklentiYoneticisi>(cekirdek, sahne);
  std::string gunluk = gunlukYakala([&] {
    EXPECT_TRUE(e->yukle(iyi));
    EXPECT_TRUE(e->yukle(bosMetin));
  });
  EXPECT_EQ(kacKez(gunluk, "Eklenti yüklendi: Deneme 1.0 (" + iyi + ")"), 1u);
  EXPECT_EQ(kacKez(gunluk, "Eklenti yüklendi: ? - (" + bosMetin + ")"), 1u);
  ASSERT_EQ(e->eklentiler().size(), 2u);
  EXPECT_EQ(e->eklentiler()[1].bilgi.ad, nullptr);
  EXPECT_TRUE(e->eklentiler()[1].etkin);
  iz();
  gunluk = gunlukYakala([&] { e.reset(); });
  EXPECT_EQ(iz(), "kapat bosmetin.so\nyokEt bosmetin.so\nkapat iyi.so\nyokEt iyi.so\n");
  EXPECT_LT(gunluk.find("Eklenti kaldırıldı: " + bosMetin), gunluk.find("Eklenti kaldırıldı: " + iyi));
}

TEST_F(EklentiTest, AyniAdliDosyaIkinciKezYuklenmez) {
  fs::create_directories(klasor / "ikinci");
  const std::string a = kopyala("iyi", "iyi.so");
  const std::string b = kopyala("iyi", "iyi.so", klasor / "ikinci");
  EklentiYoneticisi e(cekirdek, sahne);
  EXPECT_TRUE(e.yukle(a));
  EXPECT_FALSE(e.yukle(b));
  EXPECT_TRUE(e.sonHata().empty());
  EXPECT_TRUE(e.kaldir(0));
  EXPECT_TRUE(e.yukle(b));
}

// A plug-in that throws from baslat, guncelle or kapat is shut down and unloaded, named in a
// message for the person, and passed over at the next start until it is turned on again; the
// plug-ins beside it go on.
TEST_F(EklentiTest, AtanEklentiKapatilirVeSonrakiAcilistaAtlanir) {
  struct Durum {
    const char* tur;
    const char* cagri;
    const char* neden;
    bool tekrarYuklenir;  // whether turning it on again loads it (its start does not throw)
  };
  const Durum durumlar[] = {
      {"baslatatar", "baslat", "baslat atti", false},
      {"guncelleatar", "guncelle", "bilinmeyen bir istisna", true},
      {"kapatatar", "kapat", "kapat atti", true},
  };
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.tur);
    ayarYaz("eklentiler.kapali", "");
    const std::string ad = std::string(c.tur) + ".so";
    kopyala("iyi", "iyi.so");
    kopyala(c.tur, ad);
    {
      EklentiYoneticisi e(cekirdek, sahne);
      e.dizinTara(klasor.string());
      e.guncelle(0.016f);
      for (size_t i = 0; i < e.eklentiler().size(); ++i)
        if (fs::path(e.eklentiler()[i].yol).filename() == ad) e.kaldir(i);
      ASSERT_EQ(e.eklentiler().size(), 1u);
      EXPECT_EQ(fs::path(e.eklentiler()[0].yol).filename(), "iyi.so");
      const std::vector<std::string> mesajlar = e.bildirimleriAl();
      ASSERT_EQ(mesajlar.size(), 1u);
      EXPECT_EQ(mesajlar[0].rfind("Eklenti '" + ad + "' " + c.cagri + " sırasında hata verdi (" + c.neden + ")", 0),
                0u)
          << mesajlar[0];
      EXPECT_EQ(e.sonHata(), mesajlar[0]);
      EXPECT_TRUE(e.bildirimleriAl().empty());
      EXPECT_EQ(EklentiYoneticisi::kapaliEklentiler(), std::vector<std::string>{ad});
      // Its object went back to its library whatever threw.
      EXPECT_NE(iz().find("yokEt " + ad), std::string::npos);
    }
    // The next start passes it over without calling it.
    {
      EklentiYoneticisi e(cekirdek, sahne);
      EXPECT_EQ(e.dizinTara(klasor.string()), 1u);
      EXPECT_EQ(iz().find(ad), std::string::npos);
      EXPECT_TRUE(e.bildirimleriAl().empty());
      // Turned on again from the manager, it is loaded once more (or fails and is turned off again).
      EXPECT_EQ(e.yenidenEtkinlestir(klasor.string(), ad), c.tekrarYuklenir);
      EXPECT_EQ(EklentiYoneticisi::kapaliEklentiler().empty(), c.tekrarYuklenir);
      if (c.tekrarYuklenir) {
        EXPECT_EQ(e.eklentiler().size(), 2u);
        for (size_t i = 0; i < e.eklentiler().size(); ++i)
          if (fs::path(e.eklentiler()[i].yol).filename() == ad) e.kaldir(i);
        e.bildirimleriAl();
      }
    }
    iz();
    fs::remove(klasor / ad);
  }
  ayarYaz("eklentiler.kapali", "");
}

// A plug-in whose library throws from a constructor while it is opened ends the process that
// loads it. That start leaves the plug-in's marker; the next start turns the plug-in off and names
// it, loads the one beside it, and the start after that passes it over in silence.
TEST_F(EklentiTest, YuklenirkenOldurenEklentiSonrakiAcilistaKapanir) {
  kopyala("iyi", "iyi.so");
  kopyala("yuklemeatar", "yuklemeatar.so");
  const pid_t cocuk = ::fork();
  ASSERT_GE(cocuk, 0);
  if (cocuk == 0) {
    // As the program ends on an exception that reaches its top.
    try {
      EklentiYoneticisi e(cekirdek, sahne);
      e.dizinTara(klasor.string());
    } catch (...) {
      std::_Exit(3);
    }
    std::_Exit(0);
  }
  int durum = 0;
  ASSERT_EQ(::waitpid(cocuk, &durum, 0), cocuk);
  ASSERT_FALSE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0) << "the load did not end the first start";
  EXPECT_TRUE(fs::exists(durumKlasoru / "zerkacad" / ("eklenti-calisiyor-" + std::to_string(cocuk))));
  iz();
  {
    EklentiYoneticisi e(cekirdek, sahne);
    EXPECT_EQ(e.dizinTara(klasor.string()), 1u);
    ASSERT_EQ(e.eklentiler().size(), 1u);
    EXPECT_EQ(fs::path(e.eklentiler()[0].yol).filename(), "iyi.so");
    const std::string mesaj =
        "Eklenti 'yuklemeatar.so' yüklenirken program kapandı; kapatıldı ve sonraki açılışlarda "
        "yüklenmeyecek. Eklenti Yöneticisi'nden yeniden açılabilir.";
    EXPECT_EQ(e.bildirimleriAl(), std::vector<std::string>{mesaj});
    EXPECT_EQ(e.sonHata(), mesaj);
    EXPECT_EQ(EklentiYoneticisi::kapaliEklentiler(), std::vector<std::string>{"yuklemeatar.so"});
  }
  EXPECT_TRUE(fs::is_empty(durumKlasoru / "zerkacad")) << "no marker is left";
  {
    EklentiYoneticisi e(cekirdek, sahne);
    EXPECT_EQ(e.dizinTara(klasor.string()), 1u);
    EXPECT_TRUE(e.bildirimleriAl().empty());
    EXPECT_TRUE(e.sonHata().empty());
  }
  EXPECT_EQ(iz().find("yuklemeatar"), std::string::npos);
}

// A marker another instance holds while it loads (its process runs) is left alone.
TEST_F(EklentiTest, CalisanSurecinIsaretiBeklenir) {
  kopyala("iyi", "iyi.so");
  fs::create_directories(durumKlasoru / "zerkacad");
  const fs::path isaret = durumKlasoru / "zerkacad" / ("eklenti-calisiyor-" + std::to_string(::getppid()));
  std::ofstream(isaret) << (klasor / "iyi.so").string() << "\n";
  EklentiYoneticisi e(cekirdek, sahne);
  EXPECT_EQ(e.dizinTara(klasor.string()), 1u);
  EXPECT_TRUE(e.bildirimleriAl().empty());
  EXPECT_TRUE(EklentiYoneticisi::kapaliEklentiler().empty());
  EXPECT_TRUE(fs::exists(isaret));
}

// A file that is no plug-in is reported at the start that finds it and listed with its reason; the
// next starts pass it over without opening it, until the file changes: a changed file is tried
// again, a good plug-in put in its place loads, and a file taken away is forgotten.
TEST_F(EklentiTest, BozukDosyaBirKezBildirilirDegisinceYenidenDenenir) {
  { std::ofstream(klasor / "metin.so") << "not a library"; }
  kopyala("eksik", "eksik.so");
  kopyala("surum2", "surum2.so");
  const std::vector<std::pair<std::string, std::string>> beklenen = {
      {"eksik.so", "Eklenti export'ları eksik"},
      {"metin.so", "Paylaşımlı nesne (.so) yüklenemedi"},
      {"surum2.so", "Eklenti API sürümü uyumsuz (2 != 1)"},
  };
  const auto sirali = [] {
    auto b = EklentiYoneticisi::bozukEklentiler();
    std::sort(b.begin(), b.end());
    return b;
  };
  {
    EklentiYoneticisi e(cekirdek, sahne);
    EXPECT_EQ(e.dizinTara(klasor.string()), 0u);
    EXPECT_FALSE(e.sonHata().empty());
    EXPECT_EQ(sirali(), beklenen);
    EXPECT_EQ(iz(), "surum surum2.so\n");
  }
  std::string gunluk = gunlukYakala([&] {
    EklentiYoneticisi e(cekirdek, sahne);
    EXPECT_EQ(e.dizinTara(klasor.string()), 0u);
    EXPECT_TRUE(e.sonHata().empty()) << e.sonHata();
  });
  EXPECT_EQ(iz(), "") << "a file that did not change is not opened again";
  EXPECT_EQ(kacKez(gunluk, "yeniden denenmedi"), 3u);
  EXPECT_EQ(sirali(), beklenen);

  { std::ofstream(klasor / "metin.so") << "still not a library"; }
  kopyala("iyi", "surum2.so");
  fs::remove(klasor / "eksik.so");
  {
    EklentiYoneticisi e(cekirdek, sahne);
    EXPECT_EQ(e.dizinTara(klasor.string()), 1u);
    EXPECT_EQ(e.sonHata(), "Paylaşımlı nesne (.so) yüklenemedi: " + (klasor / "metin.so").string());
    ASSERT_EQ(e.eklentiler().size(), 1u);
    EXPECT_EQ(fs::path(e.eklentiler()[0].yol).filename(), "surum2.so");
  }
  EXPECT_EQ(sirali(), (std::vector<std::pair<std::string, std::string>>{beklenen[1]}));
}

// What a plug-in hands the program to call later goes through the same guard as its own operations:
// a command run over the bridge from another instance, an enabled predicate asked by a menu, an
// event handler, a product-tree provider. What it throws is caught where it is thrown: the command
// counts as not run, the predicate as false, the event reaches the handlers after it; the plug-in
// is named once, turned off for later starts and removed, with all it registered, at the next
// frame. Before, the exception ran out of the call and ended the program.
TEST_F(EklentiTest, EklentininKayitlariKorumaAltinda) {
  struct Durum {
    const char* tur;
    const char* cagri;
    const char* neden;
  };
  const Durum durumlar[] = {
      {"komutatar", "'Atan Komut' komutu", "komut atti"},
      {"etkinatar", "'Atan Komut' komutunun etkinlik denetimi", "denetim atti"},
      {"dinleyiciatar", "'VarlikEklendi' olay dinleyicisi", "dinleyici atti"},
      {"agacatar", "ürün ağacı sağlayıcısı", "agac atti"},
  };
  const size_t menuOnce = cekirdek.menuListesi().ogeler().size();
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.tur);
    ayarYaz("eklentiler.kapali", "");
    const std::string ad = std::string(c.tur) + ".so";
    kopyala("iyi", "iyi.so");
    kopyala(c.tur, ad);
    {
      EklentiYoneticisi e(cekirdek, sahne);
      ASSERT_EQ(e.dizinTara(klasor.string()), 2u);
      iz();
      // A handler of the program's made after the plug-in's.
      int sonraki = 0, yayin = 0;
      const uint64_t a1 = cekirdek.olaylar().abone<VarlikEklendi>([&](const VarlikEklendi&) { ++sonraki; });
      bool calisti = true;
      std::vector<std::string> kaynaklar;
      const uint64_t a2 = cekirdek.olaylar().abone<KomutCalisti>([&](const KomutCalisti& k) {
        calisti = k.basarili;
        kaynaklar.push_back(k.kaynak);
      });
      const MenuOge* oge = cekirdek.menuListesi().bul("Deneme", "Atan Komut");
      std::vector<AgacDugum> dugumler;
      if (std::string(c.tur) == "komutatar") {
        ASSERT_NE(oge, nullptr);
        EXPECT_FALSE(komutCalistir(cekirdek, *oge, "ipc"));
        EXPECT_FALSE(calisti);
        EXPECT_EQ(kaynaklar, std::vector<std::string>{"ipc"});
        EXPECT_EQ(cekirdek.olaylar().aktifKomut(), 0u) << "the command's bracket is closed";
      } else if (std::string(c.tur) == "etkinatar") {
        ASSERT_NE(oge, nullptr);
        EXPECT_FALSE(oge->etkin(cekirdek));
        EXPECT_FALSE(komutCalistir(cekirdek, *oge, "menu")) << "a plug-in turned off runs nothing";
      } else if (std::string(c.tur) == "dinleyiciatar") {
        cekirdek.olaylar().yayinla(VarlikEklendi{7});
        ++yayin;
        EXPECT_EQ(sonraki, 1) << "the handlers after it still get the event";
      } else {
        for (const UrunAgaciSaglayici& s : cekirdek.urunAgaciSaglayicilari()) s(cekirdek, dugumler);
      }
      EXPECT_NE(iz().find(ad), std::string::npos) << "its code ran";
      const std::vector<std::string> mesajlar = e.bildirimleriAl();
      ASSERT_EQ(mesajlar.size(), 1u);
      EXPECT_EQ(mesajlar[0], "Eklenti '" + ad + "' " + c.cagri + " sırasında hata verdi (" + c.neden +
                                 "); kapatıldı ve sonraki açılışlarda yüklenmeyecek. Eklenti Yöneticisi'nden "
                                 "yeniden açılabilir.");
      EXPECT_EQ(e.sonHata(), mesajlar[0]);
      EXPECT_EQ(EklentiYoneticisi::kapaliEklentiler(), std::vector<std::string>{ad});
      // Nothing calls it again, also before it is removed.
      cekirdek.olaylar().yayinla(VarlikEklendi{8});
      ++yayin;
      for (const UrunAgaciSaglayici& s : cekirdek.urunAgaciSaglayicilari()) s(cekirdek, dugumler);
      if (oge) {
        EXPECT_FALSE(komutCalistir(cekirdek, *oge, "menu"));
      }
      EXPECT_EQ(iz(), "");
      // The next frame removes it with what it registered; the plug-in beside it stays.
      e.guncelle(0.016f);
      EXPECT_EQ(iz(), "kapat " + ad + "\nyokEt " + ad + "\nguncelle iyi.so\n");
      ASSERT_EQ(e.eklentiler().size(), 1u);
      EXPECT_EQ(fs::path(e.eklentiler()[0].yol).filename(), "iyi.so");
      EXPECT_EQ(cekirdek.menuListesi().ogeler().size(), menuOnce);
      EXPECT_EQ(cekirdek.urunAgaciSaglayicilari().size(), 0u);
      cekirdek.olaylar().yayinla(VarlikEklendi{9});
      EXPECT_EQ(sonraki, yayin + 1);
      EXPECT_TRUE(e.bildirimleriAl().empty());
      cekirdek.olaylar().aboneligiKaldir(a1);
      cekirdek.olaylar().aboneligiKaldir(a2);
    }
    // The next start passes it over.
    {
      EklentiYoneticisi e(cekirdek, sahne);
      EXPECT_EQ(e.dizinTara(klasor.string()), 1u);
      EXPECT_EQ(iz().find(ad), std::string::npos);
    }
    iz();
    fs::remove(klasor / ad);
  }
  ayarYaz("eklentiler.kapali", "");
}

// What a plug-in registered leaves with it: removed from the manager, its command, handler and
// provider are gone from the core, and a copy of its command kept elsewhere (a toolbar's) runs
// nothing and is disabled; at the document's end the core's registries hold none of its code.
// Before, the copy and the core kept code of a library that was no longer there, and calling or
// destroying it ended the program.
TEST_F(EklentiTest, KaldirilanEklentininKayitlariOnunlaGider) {
  const std::string yol = kopyala("kayitli", "kayitli.so");
  const size_t menuOnce = cekirdek.menuListesi().ogeler().size();
  MenuOge kopya;
  {
    EklentiYoneticisi e(cekirdek, sahne);
    ASSERT_TRUE(e.yukle(yol));
    const MenuOge* oge = cekirdek.menuListesi().bul("Deneme", "Kayıtlı Komut");
    ASSERT_NE(oge, nullptr);
    kopya = *oge;
    iz();
    EXPECT_TRUE(komutCalistir(cekirdek, kopya, "toolbar"));
    cekirdek.olaylar().yayinla(VarlikEklendi{3});
    std::vector<AgacDugum> dugumler;
    for (const UrunAgaciSaglayici& s : cekirdek.urunAgaciSaglayicilari()) s(cekirdek, dugumler);
    ASSERT_EQ(dugumler.size(), 1u);
    EXPECT_EQ(dugumler[0].ad, "Deneme Düğümü");
    EXPECT_EQ(iz(), "etkin kayitli.so\nkomut kayitli.so\ndinleyici kayitli.so\nagac kayitli.so\n");
    EXPECT_TRUE(e.kaldir(0));
    EXPECT_EQ(iz(), "kapat kayitli.so\nyokEt kayitli.so\n");
    EXPECT_EQ(cekirdek.menuListesi().ogeler().size(), menuOnce);
    EXPECT_EQ(cekirdek.urunAgaciSaglayicilari().size(), 0u);
    cekirdek.olaylar().yayinla(VarlikEklendi{4});
    EXPECT_FALSE(kopya.etkin(cekirdek));
    EXPECT_FALSE(komutCalistir(cekirdek, kopya, "toolbar"));
    EXPECT_EQ(iz(), "");
    EXPECT_TRUE(e.bildirimleriAl().empty());
    // Loaded again, and left to the manager's end.
    ASSERT_TRUE(e.yukle(yol));
    EXPECT_EQ(cekirdek.menuListesi().ogeler().size(), menuOnce + 1);
  }
  EXPECT_EQ(cekirdek.menuListesi().ogeler().size(), menuOnce);
  EXPECT_EQ(cekirdek.urunAgaciSaglayicilari().size(), 0u);
  cekirdek.olaylar().yayinla(VarlikEklendi{5});
  EXPECT_FALSE(komutCalistir(cekirdek, kopya, "toolbar"));
  EXPECT_EQ(iz(),
            "surum kayitli.so\nolustur kayitli.so\nbaslat kayitli.so\nbilgi kayitli.so\nkapat kayitli.so\n"
            "yokEt kayitli.so\n")
      << "nothing of it ran after it was gone";
}

// A plug-in that ends the process from code the guard cannot catch (a destructor that throws, a
// command that aborts) is named by the marker its call left: the next start turns it off and names
// it with the call, and the start after that passes it over. Before, a marker stood only while a
// plug-in loaded, and such a plug-in ended every start.
TEST_F(EklentiTest, KoduSureciBitirenEklentiSonrakiAcilistaKapanir) {
  struct Durum {
    const char* tur;
    const char* cagri;
    bool komut;  // the command ends it, else the document's end
  };
  const Durum durumlar[] = {
      {"yoketatar", "zerkaEklentiYokEt", false},
      {"komutcoker", "'Çöken Komut' komutu", true},
  };
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.tur);
    ayarYaz("eklentiler.kapali", "");
    const std::string ad = std::string(c.tur) + ".so";
    kopyala("iyi", "iyi.so");
    const std::string yol = kopyala(c.tur, ad);
    const pid_t cocuk = ::fork();
    ASSERT_GE(cocuk, 0);
    if (cocuk == 0) {
      {
        EklentiYoneticisi e(cekirdek, sahne);
        e.dizinTara(klasor.string());
        if (const MenuOge* o = cekirdek.menuListesi().bul("Deneme", "Çöken Komut"); c.komut && o)
          komutCalistir(cekirdek, *o, "ipc");
      }
      std::_Exit(0);
    }
    int durum = 0;
    ASSERT_EQ(::waitpid(cocuk, &durum, 0), cocuk);
    ASSERT_TRUE(WIFSIGNALED(durum) && WTERMSIG(durum) == SIGABRT) << "the plug-in aborted the first start";
    std::string isaret;
    {
      std::ifstream f(durumKlasoru / "zerkacad" / ("eklenti-calisiyor-" + std::to_string(cocuk)));
      std::getline(f, isaret, '\0');
    }
    EXPECT_EQ(isaret, yol + "\n" + c.cagri);
    {
      EklentiYoneticisi e(cekirdek, sahne);
      EXPECT_EQ(e.dizinTara(klasor.string()), 1u);
      ASSERT_EQ(e.eklentiler().size(), 1u);
      EXPECT_EQ(fs::path(e.eklentiler()[0].yol).filename(), "iyi.so");
      const std::string mesaj = "Eklenti '" + ad + "' " + c.cagri +
                                " sırasında program kapandı; kapatıldı ve sonraki açılışlarda yüklenmeyecek. "
                                "Eklenti Yöneticisi'nden yeniden açılabilir.";
      EXPECT_EQ(e.bildirimleriAl(), std::vector<std::string>{mesaj});
      EXPECT_EQ(EklentiYoneticisi::kapaliEklentiler(), std::vector<std::string>{ad});
    }
    {
      EklentiYoneticisi e(cekirdek, sahne);
      EXPECT_EQ(e.dizinTara(klasor.string()), 1u);
      EXPECT_TRUE(e.bildirimleriAl().empty());
    }
    EXPECT_TRUE(fs::is_empty(durumKlasoru / "zerkacad")) << "no marker is left";
    iz();
    fs::remove(klasor / ad);
  }
  ayarYaz("eklentiler.kapali", "");
}

// The markers are read and written only in a state folder of this account's own that no one else
// can write: in one another account owns (made so as root), one others can write, or a link standing
// for the folder, a marker planted for a gone process turns nothing off, no marker is written there,
// and the person is told once why. In a folder of its own the same marker turns the plug-in off.
TEST_F(EklentiTest, BaskasininYazabildigiDurumKlasorundeIsaretKullanilmaz) {
  const std::string iyi = kopyala("iyi", "iyi.so");
  // A process id that is surely gone: a child that has ended and been waited for.
  const pid_t olu = ::fork();
  if (olu == 0) std::_Exit(0);
  ASSERT_GT(olu, 0);
  ::waitpid(olu, nullptr, 0);
  struct Durum {
    const char* ad;
    std::function<void(const fs::path&)> kur;  // makes the state folder's "zerkacad"
    bool kullanilir;
  };
  const Durum durumlar[] = {
      {"kendi",
       [](const fs::path& k) {
         fs::create_directories(k);
         fs::permissions(k, fs::perms::owner_all);
       },
       true},
      {"herkes yazar",
       [](const fs::path& k) {
         fs::create_directories(k);
         fs::permissions(k, fs::perms::all);
       },
       false},
      {"baskasinin",
       [](const fs::path& k) {
         fs::create_directories(k);
         fs::permissions(k, fs::perms::owner_all);
         ASSERT_EQ(::chown(k.c_str(), 65534, 65534), 0);
       },
       false},
      {"baglanti",
       [](const fs::path& k) {
         fs::create_directories(k.parent_path() / "asil");
         fs::permissions(k.parent_path() / "asil", fs::perms::owner_all);
         fs::create_directory_symlink(k.parent_path() / "asil", k);
       },
       false},
  };
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.ad);
    if (std::string(c.ad) == "baskasinin" && ::geteuid() != 0) {
      std::cout << "[ NOTE ] another account's folder is made only as root: not tried\n";
      continue;
    }
    ayarYaz("eklentiler.kapali", "");
    const fs::path kok = durumKlasoru / c.ad;
    ::setenv("XDG_STATE_HOME", kok.c_str(), 1);
    const fs::path zk = kok / "zerkacad";
    c.kur(zk);
    const fs::path planli = zk / ("eklenti-calisiyor-" + std::to_string(olu));
    {
      std::ofstream f(planli, std::ios::binary);
      f << iyi << "\nbaslat" << '\0';
    }
    {
      EklentiYoneticisi e(cekirdek, sahne);
      EXPECT_EQ(e.dizinTara(klasor.string()), c.kullanilir ? 0u : 1u);
      const std::vector<std::string> mesajlar = e.bildirimleriAl();
      ASSERT_EQ(mesajlar.size(), 1u);
      if (c.kullanilir) {
        EXPECT_EQ(mesajlar[0].rfind("Eklenti 'iyi.so' baslat sırasında program kapandı", 0), 0u)
            << mesajlar[0];
        EXPECT_FALSE(fs::exists(planli));
      } else {
        EXPECT_EQ(mesajlar[0],
                  "Eklenti işaretleri kullanılmıyor: durum klasörü (" + zk.string() +
                      ") bu hesabın değil ya da başkaları da yazabiliyor; program bir eklentinin "
                      "içinde kapanırsa o eklenti sonraki açılışta kapatılamaz.");
        EXPECT_TRUE(fs::exists(planli)) << "another's marker is left alone";
        size_t dosya = 0;
        for ([[maybe_unused]] const auto& g : fs::directory_iterator(zk)) ++dosya;
        EXPECT_EQ(dosya, 1u) << "no marker of its own is written there";
      }
    }
    {
      EklentiYoneticisi e(cekirdek, sahne);
      e.dizinTara(klasor.string());
      EXPECT_TRUE(e.bildirimleriAl().empty()) << "told once";
    }
    fs::remove_all(kok);
  }
  ::setenv("XDG_STATE_HOME", durumKlasoru.c_str(), 1);
  ayarYaz("eklentiler.kapali", "");
}

// What the plug-in given the hook does from its next per-frame call (once).
std::function<void(EklentiYoneticisi*, Eklenti*)> kancaIsi;

void kanca(EklentiYoneticisi* ev, Eklenti* ben) {
  if (!kancaIsi) return;
  auto is = std::move(kancaIsi);
  kancaIsi = nullptr;
  is(ev, ben);
}

// Gives the loaded plug-in at `yol` the hook above.
void kancaVer(const std::string& yol) {
  void* modul = dlopen(yol.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(modul, nullptr);
  using Ayarla = void (*)(void (*)(EklentiYoneticisi*, Eklenti*));
  auto ayarla = reinterpret_cast<Ayarla>(dlsym(modul, "zerkaDenemeKancaAyarla"));
  ASSERT_NE(ayarla, nullptr);
  ayarla(&kanca);
  dlclose(modul);
}

size_t sirasi(EklentiYoneticisi* ev, const std::string& ad) {
  for (size_t i = 0; i < ev->eklentiler().size(); ++i)
    if (fs::path(ev->eklentiler()[i].yol).filename() == ad) return i;
  return ev->eklentiler().size();
}

TEST_F(EklentiTest, GuncellemeKancasiEklentiYukleyipKaldirabilir) {
  struct Durum {
    const char* kancali;     // the plug-in whose hook acts
    const char* kaldirilan;  // removed by that hook (a name), or null
    bool yukler;             // the hook loads e.so
    const char* iz;          // calls of the frame
    std::vector<std::string> kalan;
  } durumlar[] = {
      {"a.so",
       "a.so",
       false,
       "guncelle a.so\nkapat a.so\nguncelle b.so\nguncelle c.so\nguncelle d.so\nyokEt a.so\n",
       {"b.so", "c.so", "d.so"}},
      {"b.so",
       "a.so",
       false,
       "guncelle a.so\nguncelle b.so\nkapat a.so\nguncelle c.so\nguncelle d.so\nyokEt a.so\n",
       {"b.so", "c.so", "d.so"}},
      {"a.so",
       "c.so",
       false,
       "guncelle a.so\nkapat c.so\nguncelle b.so\nguncelle d.so\nyokEt c.so\n",
       {"a.so", "b.so", "d.so"}},
      {"d.so",
       "d.so",
       false,
       "guncelle a.so\nguncelle b.so\nguncelle c.so\nguncelle d.so\nkapat d.so\nyokEt d.so\n",
       {"a.so", "b.so", "c.so"}},
      // The fifth record moves the list to new storage in the middle of the walk.
      {"b.so",
       nullptr,
       true,
       "guncelle a.so\nguncelle b.so\nsurum e.so\nolustur e.so\nbaslat e.so\nbilgi e.so\n"
       "guncelle c.so\nguncelle d.so\nguncelle e.so\n",
       {"a.so", "b.so", "c.so", "d.so", "e.so"}},
  };
  for (const char* ad : {"a.so", "b.so", "c.so", "d.so"}) kopyalar.push_back(kopyala("iyi", ad));
  const std::string e = kopyala("iyi", "e.so");
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(std::string(c.kancali) + " " + (c.kaldirilan ? c.kaldirilan : "yukle"));
    EklentiYoneticisi ev(cekirdek, sahne);
    for (const std::string& y : kopyalar) ASSERT_TRUE(ev.yukle(y));
    ASSERT_EQ(ev.eklentiler().capacity(), 4u);
    kancaVer((klasor / c.kancali).string());
    kancaIsi = [&](EklentiYoneticisi* h, Eklenti*) {
      if (c.kaldirilan) {
        EXPECT_TRUE(h->kaldir(sirasi(h, c.kaldirilan)));
      }
      if (c.yukler) {
        EXPECT_TRUE(h->yukle(e));
      }
    };
    iz();
    ev.guncelle(0.016f);
    EXPECT_EQ(iz(), c.iz);
    std::vector<std::string> kalan;
    for (const YukluEklenti& y : ev.eklentiler()) kalan.push_back(fs::path(y.yol).filename().string());
    EXPECT_EQ(kalan, c.kalan);
    // The next frame calls each remaining plug-in once, in order.
    ev.guncelle(0.016f);
    std::string beklenen;
    for (const std::string& k : c.kalan) beklenen += "guncelle " + k + "\n";
    EXPECT_EQ(iz(), beklenen);
  }
}

TEST_F(EklentiTest, YikimTersSiradaKapatirVeHerYoneticiKendiNesnesiniYapar) {
  for (const char* ad : {"a.so", "b.so", "c.so"}) kopyalar.push_back(kopyala("iyi", ad));
  {
    EklentiYoneticisi e1(cekirdek, sahne);
    for (const std::string& y : kopyalar) ASSERT_TRUE(e1.yukle(y));
    EklentiYoneticisi e2(cekirdek, sahne);  // a second document starts its own instance
    ASSERT_TRUE(e2.yukle(kopyalar[0]));
    EXPECT_NE(e2.eklentiler()[0].nesne, e1.eklentiler()[0].nesne);
    iz();
  }
  EXPECT_EQ(iz(),
            "kapat a.so\nyokEt a.so\n"  // e2 goes first
            "kapat c.so\nyokEt c.so\nkapat b.so\nyokEt b.so\nkapat a.so\nyokEt a.so\n");
}

}  // namespace
}  // namespace zerka::test
