// Saving and opening the document through the dialog's hook, as background tasks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "test_ortak.h"
#include "zerka/belge/kamera.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/baglam/uygulama_baglam.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;

// One document: core, scene, camera and the context the commands receive, with its messages.
struct Belgecik {
  // Declared before the scene, which is built with pointers to this core's world and events;
  // members are destroyed in reverse order, so the core also goes last.
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  Kamera kamera;
  UygulamaBaglam baglam;
  std::vector<std::string> mesajlar, sonDosyalar, adlar;
  // The hooks capture this, so a Belgecik has to stay where it was built: in a copy they would
  // still write to the first object's lists.
  Belgecik() {
    baglam.cekirdek = &cekirdek;
    baglam.sahne = &sahne;
    baglam.kamera = &kamera;
    baglam.mesajGoster = [this](std::string m) { mesajlar.push_back(std::move(m)); };
    baglam.sonDosyaEkle = [this](const std::string& y) { sonDosyalar.push_back(y); };
    baglam.belgeAdiAyarla = [this](const std::string& a) { adlar.push_back(a); };
  }
  // Runs the pool's per-frame step until no task is left (5 s at most).
  void bekle() {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < son) {
      // The step comes before the check, so with no task in the pool the function returns after
      // one pass.
      cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
      if (cekirdek.gorevHavuzu().gorevler().empty()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // FAIL leaves this function alone; the calling test goes on, and its own checks then run on an
    // unfinished task.
    FAIL() << "task did not finish";
  }
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class BelgeKomutTest : public ::testing::Test {
 protected:
  fs::path klasor;
  std::vector<DosyaSecimIstegi> istekler;
  // The answer the dialog hook gives: the chosen path, or an empty string for a cancelled dialog.
  std::string cevap;
  void SetUp() override {
    // One folder per process: ctest runs these tests side by side.
    klasor = fs::path(::testing::TempDir()) / ("zerka_belge_komut_" + std::to_string(::getpid()));
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    dosyaSecimKancasi() = [this](const DosyaSecimIstegi& i) {
      istekler.push_back(i);
      return cevap;
    };
  }
  void TearDown() override {
    // The hook is reached through a free function and captures the fixture, so it must be cleared
    // before the fixture is destroyed.
    dosyaSecimKancasi() = nullptr;
    fs::remove_all(klasor);
  }
};

TEST_F(BelgeKomutTest, KaydetKapatYeniPenceredeAc) {
  const fs::path yol = klasor / "parça.zerkacad";
  std::string kimlikler;
  {
    // The block destroys the first document before the second is made, so what the second one
    // shows has to come from the file.
    Belgecik a;
    Dugum* kutu = a.sahne.primitifEkle(0);
    kutu->renk = {0.9f, 0.2f, 0.1f};
    Dugum* silindir = a.sahne.primitifEkle(1);
    silindir->donusum.konum = {4, 0, 1};
    const VarlikId grup = a.sahne.grupEkle("Montaj", VARLIK_YOK);
    a.sahne.ebeveynAyarla(silindir->varlik, grup);
    // Centre {1, 2, 3}, distance 17, field of view 50 and orthographic on; these four are read
    // back from the second document's camera at the end.
    a.kamera.durumAyarla(standartGorunumDonusu(4), {1, 2, 3}, 17, 50, true);
    cevap = yol.string();
    bool sonuc = false;
    zerkaKaydetKomut(a.baglam, [&](bool t) { sonuc = t; });
    // Checked before the wait: the dialog is asked inside the command's own call, and the pool is
    // left with the rest.
    ASSERT_EQ(istekler.size(), 1u);
    EXPECT_TRUE(istekler[0].kaydet);
    EXPECT_EQ(istekler[0].varsayilanUzanti, "zerkacad");
    EXPECT_EQ(istekler[0].filtreler.at(0).aciklama, "ZerkaCAD Belgesi (*.zerkacad)");
    // The callback writes to sonuc by reference, so the task has to finish inside this block.
    a.bekle();
    EXPECT_TRUE(sonuc);
    EXPECT_EQ(a.mesajlar, (std::vector<std::string>{"Belge kaydedildi: " + yol.string()}));
    EXPECT_EQ(a.sonDosyalar, (std::vector<std::string>{yol.string()}));
    EXPECT_EQ(a.adlar, (std::vector<std::string>{"parça"}));
  }
  // A new window: its own document, opened from the same file.
  Belgecik b;
  bool sonuc = false;
  // cevap still holds the saved path, so the open dialog answers with the same file.
  zerkaAcKomut(b.baglam, [&](bool t) { sonuc = t; });
  EXPECT_FALSE(istekler.back().kaydet);
  b.bekle();
  EXPECT_TRUE(sonuc);
  EXPECT_EQ(b.mesajlar, (std::vector<std::string>{"Belge açıldı: " + yol.string()}));
  // The opened bodies beside the new scene's own axis system.
  ASSERT_EQ(b.sahne.dugumler().size(), 3u);
  const Dugum* kutu = nullptr;
  const Dugum* silindir = nullptr;
  // The bodies are found by type, so the test does not depend on ids surviving the file. The group
  // is not among these nodes; it is reached below as the cylinder's parent.
  for (const Dugum& d : b.sahne.dugumler()) {
    if (d.tip == 0) kutu = &d;
    if (d.tip == 1) silindir = &d;
  }
  ASSERT_TRUE(kutu && silindir);
  EXPECT_TRUE(kutu->govde && kutu->govde->gecerli());
  EXPECT_EQ(kutu->renk, (Vec3<float>{0.9f, 0.2f, 0.1f}));
  EXPECT_EQ(silindir->donusum.konum, (Vec3<double>{4, 0, 1}));
  Dunya& w = b.cekirdek.dunya();
  const VarlikId grup = w.bul<HiyerarsiBilesen>(silindir->varlik)->ebeveyn;
  ASSERT_NE(grup, VARLIK_YOK);
  EXPECT_EQ(w.bul<AdBilesen>(grup)->ad, "Montaj");
  EXPECT_EQ(b.kamera.merkez(), (Vec3<float>{1, 2, 3}));
  EXPECT_NEAR(b.kamera.mesafe(), 17.0f, 1e-5f);
  EXPECT_NEAR(b.kamera.fovDerece(), 50.0f, 1e-3f);
  EXPECT_TRUE(b.kamera.ortografik());
}

TEST_F(BelgeKomutTest, YazilamayanDosyaEskisiniKorur) {
  // The new file cannot be made beside the old one: the old name is as long as a name may be, so
  // the temporary name beside it is too long.
  const fs::path yol = klasor / (std::string(255 - 9, 'e') + ".zerkacad");
  {
    std::ofstream f(yol, std::ios::binary);
    f << "eski icerik";
  }
  // 246 letters and the 9 characters of ".zerkacad" make a name of 255. If the file system refused
  // it, the text would read back empty and the test would stop here, before the save.
  ASSERT_EQ(oku(yol), "eski icerik");
  Belgecik a;
  a.sahne.primitifEkle(0);
  cevap = yol.string();
  // Starts as true, so finding false afterwards proves that the callback ran and reported the
  // failure.
  bool sonuc = true;
  zerkaKaydetKomut(a.baglam, [&](bool t) { sonuc = t; });
  a.bekle();
  EXPECT_FALSE(sonuc);
  ASSERT_EQ(a.mesajlar.size(), 1u);
  EXPECT_EQ(a.mesajlar[0], "Kaydedilemedi — Dosya yazılamadı: " + yol.string());
  EXPECT_EQ(oku(yol), "eski icerik");
  EXPECT_TRUE(a.sonDosyalar.empty());
}

TEST_F(BelgeKomutTest, IptalIkinciKayitVeBozukDosyalar) {
  Belgecik a;
  // Cancelled dialog: nothing at all.
  cevap.clear();
  bool sonuc = true;
  // There is no wait after this call: a cancelled dialog calls back with false before the command
  // returns, and no task is queued.
  zerkaKaydetKomut(a.baglam, [&](bool t) { sonuc = t; });
  EXPECT_FALSE(sonuc);
  EXPECT_TRUE(a.mesajlar.empty());
  EXPECT_TRUE(a.cekirdek.gorevHavuzu().gorevler().empty());

  // A second save while the first is queued is refused.
  cevap = (klasor / "iki.zerkacad").string();
  zerkaKaydetKomut(a.baglam);
  zerkaKaydetKomut(a.baglam);
  // The first save has not reported yet, so the refusal of the second is the one message in the
  // list.
  EXPECT_EQ(a.mesajlar, (std::vector<std::string>{"Kayıt sürüyor, lütfen bekleyin…"}));
  a.bekle();

  struct Durum {
    const char* ad;
    const char* icerik;  // null: no file
    std::string beklenen;
  };
  const fs::path bos = klasor / "bos.zerkacad", yok = klasor / "yok.zerkacad";
  // Opening and closing the stream leaves a file of zero bytes, which separates the empty-file
  // message from the one for a file that is not there.
  std::ofstream(bos).close();
  const Durum tablo[] = {{"bos", "", "Belge açılamadı — Boş dosya: " + bos.string()},
                         {"yok", nullptr, "Belge açılamadı — Dosya açılamadı: " + yok.string()}};
  for (const Durum& d : tablo) {
    // A new document for each row keeps its message list to that row's one message.
    Belgecik b;
    zerkaYol(b.baglam, (klasor / (std::string(d.ad) + ".zerkacad")).string());
    b.bekle();
    EXPECT_EQ(b.mesajlar, (std::vector<std::string>{d.beklenen})) << d.ad;
    EXPECT_TRUE(b.sahne.dugumler().empty());
  }
  Belgecik c;
  // An empty path is dropped before a task is queued.
  zerkaYol(c.baglam, "");
  EXPECT_TRUE(c.cekirdek.gorevHavuzu().gorevler().empty());
}

TEST(BelgeKomutlari, UzantisizAdVeFiltre) {
  struct Satir {
    const char* yol;
    const char* ad;
  };
  // Both kinds of slash separate folders on every platform, and just the last extension is
  // removed: "parca.yedek.zerkacad" gives "parca.yedek". A dot in a folder name does not count, so
  // "D:\x.y\belge" gives "belge".
  for (const Satir& s : {Satir{"C:\\a\\b.c\\parca.yedek.zerkacad", "parca.yedek"}, Satir{"D:\\x.y\\belge", "belge"},
                         Satir{"/ev/kullanıcı/çark.zerkacad", "çark"}, Satir{"yalin", "yalin"}})
    EXPECT_EQ(uzantisizDosyaAdi(s.yol), s.ad) << s.yol;
  const DosyaFiltresi f{"ZerkaCAD Belgesi (*.zerkacad)", {"zerkacad"}};
  EXPECT_TRUE(filtreyeUyar("a.ZerkaCAD", f));
  EXPECT_FALSE(filtreyeUyar("a.step", f));
  // A name that is nothing but the extension does not pass, while a filter without extensions, as
  // in the next line, lets "a.step" through.
  EXPECT_FALSE(filtreyeUyar(".zerkacad", f));
  EXPECT_TRUE(filtreyeUyar("a.step", DosyaFiltresi{"Tümü (*.*)", {}}));
  EXPECT_EQ(uzantiTamamla("/t/parca", "zerkacad"), "/t/parca.zerkacad");
  // An extension already there is not added twice, and an empty one leaves the path as it was.
  EXPECT_EQ(uzantiTamamla("/t/parca.zerkacad", "zerkacad"), "/t/parca.zerkacad");
  EXPECT_EQ(uzantiTamamla("/t/parca", ""), "/t/parca");
}

}  // namespace
}  // namespace zerka
