// The file menu's STEP import, exports, APT import and export and open by extension, run through
// the menu items with the dialog's hook, and opening a document in place of the scene.
#include "zerka/kabuk/dosya_komutlari.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IGESControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "kurulum_fikstur.h"
#include "montaj_uret.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cam/apt.h"
#include "zerka/cam/cam_belge.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cam/katalog.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/geometri/degisim.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/step_ithal.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/parca/part_design_sistemi.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;

class DosyaKomutTest : public Kurulum {
 protected:
  cam::CamSistemi cam{cekirdek, sahne};
  fs::path klasor;
  std::vector<DosyaSecimIstegi> istekler;
  std::string cevap;
  std::vector<std::string> mesajlar, sonDosyalar, sorular;
  int soruCevabi = 1;  // "Kaydetme"
  std::optional<std::string> eskiDurum;

  void SetUp() override {
    Kurulum::SetUp();
    baglam->cam = &cam;
    baglam->mesajGoster = [this](std::string m) { mesajlar.push_back(std::move(m)); };
    baglam->sonDosyaEkle = [this](const std::string& y) { sonDosyalar.push_back(y); };
    dosyaKomutlariniKur(*baglam);
    klasor = fs::path(::testing::TempDir()) / ("zerka_dosya_komut_" + std::to_string(::getpid()));
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    // STEP imports write a key into the state folder: one of the test's own.
    if (const char* d = std::getenv("XDG_STATE_HOME")) eskiDurum = d;
    ::setenv("XDG_STATE_HOME", (klasor / "durum").c_str(), 1);
    dosyaSecimKancaFiltresi() = 0;
    dosyaSecimKancasi() = [this](const DosyaSecimIstegi& i) {
      istekler.push_back(i);
      return cevap;
    };
    soruKancasi() = [this](const std::string& soru, const std::vector<std::string>& dugmeler) {
      sorular.push_back(soru);
      EXPECT_EQ(dugmeler, (std::vector<std::string>{"Kaydet", "Kaydetme"}));
      return soruCevabi;
    };
  }
  void TearDown() override {
    dosyaSecimKancasi() = nullptr;
    soruKancasi() = nullptr;
    dosyaSecimKancaFiltresi() = 0;
    if (eskiDurum) {
      ::setenv("XDG_STATE_HOME", eskiDurum->c_str(), 1);
    } else {
      ::unsetenv("XDG_STATE_HOME");
    }
    fs::remove_all(klasor);
    Kurulum::TearDown();
  }
  // Runs the pool's per-frame step until no task is left (60 s at most).
  void bekle() {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < son) {
      cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
      if (cekirdek.gorevHavuzu().gorevler().empty()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    FAIL() << "task did not finish";
  }
  bool menu(const char* etiket) {
    const bool r = calistir("Dosya", etiket);
    bekle();
    return r;
  }
  // A write through the File menu item to the path the file dialog answers, and the last message
  // the person is shown.
  std::function<std::string(const std::string&)> menuIle(const char* etiket) {
    return [this, etiket](const std::string& hedef) {
      cevap = hedef;
      EXPECT_TRUE(menu(etiket));
      return mesajlar.empty() ? std::string() : mesajlar.back();
    };
  }
  // A primitive through its menu item, built as the next frame would.
  void ilkel(const char* etiket) {
    ASSERT_TRUE(komutCalistir(cekirdek, oge("Geometri", etiket), "menu"));
    sahne.kirlileriYenile();
  }
  std::string yol(const std::string& ad) const { return (klasor / ad).string(); }
  std::vector<const Dugum*> govdeler() {
    std::vector<const Dugum*> v;
    for (const Dugum& d : sahne.dugumler())
      if (d.govde && d.govde->gecerli()) v.push_back(&d);
    return v;
  }
  VarlikId ebeveyn(VarlikId id) {
    const HiyerarsiBilesen* h = cekirdek.dunya().bul<HiyerarsiBilesen>(id);
    return h ? h->ebeveyn : VARLIK_YOK;
  }
  std::string ad(VarlikId id) {
    const AdBilesen* a = cekirdek.dunya().bul<AdBilesen>(id);
    return a ? a->ad : std::string();
  }
};

std::string oku(const std::string& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Standard output of a shell command and its exit status.
int komut(const std::string& satir, std::string& cikti) {
  cikti.clear();
  std::FILE* p = ::popen((satir + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char tampon[4096];
  size_t n = 0;
  while ((n = std::fread(tampon, 1, sizeof tampon, p)) > 0) cikti.append(tampon, n);
  return ::pclose(p);
}

bool programVar(const char* ad) {
  std::string c;
  return komut(std::string("command -v ") + ad, c) == 0;
}

TEST_F(DosyaKomutTest, MenuSirasiVeEtkinlik) {
  std::vector<std::string> dosya;
  for (const MenuOge& o : cekirdek.menuListesi().ogeler())
    if (o.grup == "Dosya") dosya.push_back(o.etiket + "|" + o.simge);
  EXPECT_EQ(dosya, (std::vector<std::string>{"Yeni Belge|🗎", "Olay Günlüğü Yaz (.zerkalog)|",
                                             "STEP İçe Aktar (sahneye ekler)...|", "STEP Dışa Aktar...|",
                                             "Dışa Aktar (STL/OBJ/IGES)...|⭳", "APT Aç...|⭱",
                                             "APT Aktar...|⭳"}));
  // Without a body the exports are disabled; the imports never are.
  for (const char* e : {"STEP Dışa Aktar...", "Dışa Aktar (STL/OBJ/IGES)...", "APT Aktar..."})
    EXPECT_FALSE(etkin("Dosya", e)) << e;
  EXPECT_TRUE(etkin("Dosya", "STEP İçe Aktar (sahneye ekler)..."));
  EXPECT_TRUE(etkin("Dosya", "APT Aç..."));
  sahne.primitifEkle(0);
  sahne.kirlileriYenile();
  for (const char* e : {"STEP Dışa Aktar...", "Dışa Aktar (STL/OBJ/IGES)...", "APT Aktar..."})
    EXPECT_TRUE(etkin("Dosya", e)) << e;
}

TEST_F(DosyaKomutTest, StepIceAktarGruplarGovdelerRenkler) {
  const std::string step = yol("montaj.step");
  ASSERT_TRUE(geometri::test::montajYaz(step, 2, 3));
  cevap = step;
  std::vector<std::string> adlar;
  baglam->belgeAdiAyarla = [&](const std::string& a) { adlar.push_back(a); };
  ASSERT_TRUE(menu("STEP İçe Aktar (sahneye ekler)..."));
  ASSERT_EQ(istekler.size(), 1u);
  EXPECT_FALSE(istekler[0].kaydet);
  EXPECT_EQ(istekler[0].filtreler.at(0).aciklama, "STEP Dosyaları (*.step;*.stp)");
  EXPECT_EQ(istekler[0].varsayilanUzanti, "step");
  EXPECT_EQ(mesajlar.back(), "6 gövde içe aktarıldı");
  EXPECT_EQ(sonDosyalar, (std::vector<std::string>{step}));
  EXPECT_EQ(adlar, (std::vector<std::string>{"montaj"}));
  EXPECT_TRUE(fs::exists(step + ".zrcache"));

  const auto v = govdeler();
  ASSERT_EQ(v.size(), 6u);
  for (const Dugum* d : v) {
    // "Parça a.m" under "Alt Montaj a" under "Montaj" under the file's group with its icon.
    ASSERT_EQ(d->ad.rfind("Parça ", 0), 0u) << d->ad;
    const int a = d->ad[d->ad.size() - 3] - '0';
    const int m = d->ad.back() - '0';
    const VarlikId alt = ebeveyn(d->varlik);
    EXPECT_EQ(ad(alt), "Alt Montaj " + std::to_string(a));
    const VarlikId kok = ebeveyn(alt);
    EXPECT_EQ(ad(kok), "Montaj");
    const VarlikId dosya = ebeveyn(kok);
    EXPECT_EQ(ad(dosya), "montaj");
    ASSERT_NE(cekirdek.dunya().bul<SimgeBilesen>(dosya), nullptr);
    EXPECT_EQ(cekirdek.dunya().bul<SimgeBilesen>(dosya)->simge, "📦");
    const Quantity_Color c = geometri::test::montajRengi(m - 1);
    EXPECT_NEAR(d->renk.x, c.Red(), 1e-3);
    EXPECT_NEAR(d->renk.y, c.Green(), 1e-3);
    EXPECT_NEAR(d->renk.z, c.Blue(), 1e-3);
    EXPECT_FALSE(d->konumlar.empty()) << "meshed";
  }

  // The same file again, by its upper-case extension from the palette or a drop: it adds.
  const std::string buyuk = yol("KOPYA.STP");
  fs::copy_file(step, buyuk);
  dosyaYol(*baglam, buyuk);
  bekle();
  EXPECT_EQ(mesajlar.back(), "6 gövde içe aktarıldı");
  EXPECT_EQ(govdeler().size(), 12u);

  dosyaYol(*baglam, yol("yok.step"));
  bekle();
  EXPECT_EQ(mesajlar.back(), "STEP okunamadı / boş");
}

// A cache beside the STEP file whose mesh names a face the body does not have (face number
// 2^31 - 1): the import reads the STEP file instead, and the document saves and opens again.
TEST_F(DosyaKomutTest, BozukAgliOnbellekIleIthalVeKayit) {
  const std::string step = yol("montaj.step");
  ASSERT_TRUE(geometri::test::montajYaz(step, 1, 2));
  GorevBaglam g;
  std::vector<geometri::HazirDugum> agac = geometri::stepIthalEt(step, g);
  ASSERT_FALSE(agac.empty());
  agac[0].cocuklar[0].cocuklar[0].ag.kosesler[0].yuz = INT32_MAX;
  ASSERT_TRUE(geometri::onbellekYaz(step + ".zrcache", geometri::kaynakKimligiOku(step), agac));
  dosyaYol(*baglam, step);
  bekle();
  EXPECT_EQ(mesajlar.back(), "2 gövde içe aktarıldı");
  for (const Dugum* d : govdeler())
    for (int32_t yuz : d->yuzler)
      ASSERT_TRUE(yuz >= 1 && yuz <= d->govde->altSekilSayisi(TopAbs_FACE)) << d->ad;
  const std::string belge = yol("montaj.zerkacad");
  bool tamam = false;
  zerkaKaydetYol(*baglam, belge, [&](bool t) { tamam = t; });
  bekle();
  EXPECT_TRUE(tamam);
  EXPECT_EQ(mesajlar.back(), "Belge kaydedildi: " + belge);
}

// A cache beside the STEP file that others could have written (writable by everyone) is not read:
// the import reads the STEP file and the status bar says, besides the count, that the cache was
// passed over.
TEST_F(DosyaKomutTest, BaskalarininYazabildigiOnbellekDurumCubugunda) {
  const std::string step = yol("montaj.step");
  ASSERT_TRUE(geometri::test::montajYaz(step, 1, 2));
  std::vector<geometri::HazirDugum> sahte(1);
  sahte[0].ad = "SAHTE_KUTU";
  sahte[0].govdeVar = true;
  sahte[0].govde.govde = geometri::kutuOlustur(2, 3, 4);
  sahte[0].ag = sahte[0].govde.govde.ucgenle({1, 0, 0}, 0.05);
  ASSERT_TRUE(geometri::onbellekYaz(step + ".zrcache", geometri::kaynakKimligiOku(step), sahte));
  ASSERT_EQ(::chmod((step + ".zrcache").c_str(), 0666), 0);
  dosyaYol(*baglam, step);
  bekle();
  EXPECT_EQ(mesajlar.back(),
            "2 gövde içe aktarıldı; STEP önbelleği kullanılmadı (başka bir hesabın ya da "
            "başkalarınca yazılabilir): " +
                step + ".zrcache");
  for (const Dugum* d : govdeler()) EXPECT_NE(d->ad, "SAHTE_KUTU");
  EXPECT_EQ(govdeler().size(), 2u);
}

// A save whose snapshot runs out of memory is that save's failure: it says so and the program,
// with the document in it, goes on.
TEST_F(DosyaKomutTest, BellekYetmeyenKayitBildirilir) {
  struct Tasan : io::BelgeEki {
    void belgeyeYaz(io::ZerkaBelge&) override { throw std::bad_alloc(); }
    size_t belgedenUygula(const io::HazirYukleme&) override { return 0; }
  } tasan;
  ilkel("Kutu");
  sahne.belgeEkiKaydet(&tasan);
  const std::string belge = yol("bellek.zerkacad");
  bool tamam = true;
  EXPECT_NO_THROW(zerkaKaydetYol(*baglam, belge, [&](bool t) { tamam = t; }));
  sahne.belgeEkiBirak(&tasan);
  bekle();
  EXPECT_FALSE(tamam);
  EXPECT_EQ(mesajlar.back(), "Kaydedilemedi — bellek yetersiz");
  EXPECT_FALSE(fs::exists(belge));
  // The next save goes through.
  zerkaKaydetYol(*baglam, belge, [&](bool t) { tamam = t; });
  bekle();
  EXPECT_TRUE(tamam);
}

// Roots that are bodies go straight under the file's group; an unnamed assembly becomes "Grup",
// its own body first, and counts.
TEST_F(DosyaKomutTest, AgacKurallari) {
  auto govdeli = [](const char* ad) {
    geometri::HazirDugum d;
    d.ad = ad;
    d.govdeVar = true;
    d.govde.govde = geometri::govdeOlustur(BRepPrimAPI_MakeBox(1, 1, 1).Shape());
    d.ag = d.govde.govde.ucgenle({0.5f, 0.5f, 0.5f}, 0.05);
    return d;
  };
  std::vector<geometri::HazirDugum> kokler;
  kokler.push_back(govdeli("Tek"));
  kokler.push_back(govdeli(""));
  kokler.back().cocuklar.push_back(govdeli("Alt"));
  kokler.back().cocuklar.emplace_back();  // neither body nor children: nothing
  const size_t once = sahne.dugumler().size();
  EXPECT_EQ(stepAgaciniEkle(sahne, kokler, "dosya"), 3u);
  EXPECT_EQ(sahne.dugumler().size(), once + 3);
  VarlikId tek = VARLIK_YOK, alt = VARLIK_YOK, grubunGovdesi = VARLIK_YOK;
  for (const Dugum& d : sahne.dugumler()) {
    if (d.ad == "Tek") tek = d.varlik;
    if (d.ad == "Alt") alt = d.varlik;
    if (d.govde && d.ad != "Tek" && d.ad != "Alt") grubunGovdesi = d.varlik;
  }
  ASSERT_NE(tek, VARLIK_YOK);
  ASSERT_NE(alt, VARLIK_YOK);
  ASSERT_NE(grubunGovdesi, VARLIK_YOK);
  EXPECT_EQ(ad(ebeveyn(tek)), "dosya");
  EXPECT_EQ(ad(ebeveyn(alt)), "Grup");
  EXPECT_EQ(ebeveyn(grubunGovdesi), ebeveyn(alt));
  EXPECT_EQ(ad(ebeveyn(ebeveyn(alt))), "dosya");
  EXPECT_LT(grubunGovdesi, alt) << "the assembly's own body first";
}

TEST_F(DosyaKomutTest, DisaAktarmaYoluTablosu) {
  const struct {
    const char* yol;
    int filtre;
    const char* beklenen;
  } tablo[] = {
      {"/k/parca", 1, "/k/parca.stl"},
      {"/k/parca", 2, "/k/parca.obj"},
      {"/k/parca", 3, "/k/parca.iges"},
      {"/k/parca", 0, "/k/parca.step"},
      {"/k/parca", 4, "/k/parca.step"},
      {"/k.b/parca", 1, "/k.b/parca.stl"},
      {"/k/parca.obj", 0, "/k/parca.obj"},
      {"/k/parca.", 2, "/k/parca.obj"},
      {"/k.v1/p.yedek.stl", 3, "/k.v1/p.yedek.stl"},
  };
  for (const auto& t : tablo)
    EXPECT_EQ(disaAktarmaYolu(t.yol, t.filtre), t.beklenen) << t.yol << " " << t.filtre;
}

// The dialog itself gives a typed name the extension of the filter shown, so that its overwrite
// question asks about the file that will be written.
TEST(DosyaDiyalogu, FiltreninUzantisiEklenir) {
  DosyaSecimIstegi i;
  i.kaydet = true;
  i.filtreler = {{"STEP (*.step)", {"step"}}, {"STL (*.stl)", {"stl"}}};
  i.filtreUzantisi = true;
  EXPECT_EQ(kayitUzantisi("/k.b/parca", i, 1), "/k.b/parca.stl");
  EXPECT_EQ(kayitUzantisi("/k.b/parca", i, 0), "/k.b/parca.step");
  EXPECT_EQ(kayitUzantisi("/k/parca.obj", i, 1), "/k/parca.obj");
  EXPECT_EQ(kayitUzantisi("/k/parca", i, 2), "/k/parca") << "\"Tümü\" without a default extension";
  i.filtreUzantisi = false;
  i.varsayilanUzanti = "step";
  EXPECT_EQ(kayitUzantisi("/k/parca", i, 1), "/k/parca.step");
}

// Each format written through the four-format dialog and read back: STEP and IGES by the kernel,
// STL and OBJ by reading the files, and by admesh and assimp where they are installed.
TEST_F(DosyaKomutTest, DortBicimDisaAktarilirVeGeriOkunur) {
  const VarlikId kutu = sahne.primitifEkle(0)->varlik;
  sahne.primitifEkle(1)->donusum.konum = {5, 0, 0};
  sahne.kirlileriYenile();
  ASSERT_EQ(govdeler().size(), 2u);
  fs::create_directories(klasor / "a.b");

  // STEP filter, name without extension, in a folder with a dot in its name.
  cevap = (klasor / "a.b" / "parca").string();
  dosyaSecimKancaFiltresi() = 0;
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  ASSERT_EQ(istekler.size(), 1u);
  EXPECT_TRUE(istekler[0].kaydet);
  EXPECT_TRUE(istekler[0].varsayilanUzanti.empty());
  ASSERT_EQ(istekler[0].filtreler.size(), 4u);
  EXPECT_EQ(istekler[0].filtreler[2].aciklama, "Wavefront OBJ (*.obj)");
  const std::string step = cevap + ".step";
  EXPECT_EQ(mesajlar.back(), "Dışa aktarıldı: " + step);
  EXPECT_EQ(geometri::stepOku(step, {}).size(), 2u);

  // STL filter, the same folder: STL, not STEP.
  dosyaSecimKancaFiltresi() = 1;
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  const std::string stl = cevap + ".stl";
  EXPECT_EQ(mesajlar.back(), "Dışa aktarıldı: " + stl);
  const std::string stlBayt = oku(stl);
  ASSERT_GE(stlBayt.size(), 84u);
  uint32_t ucgen = 0;
  std::memcpy(&ucgen, stlBayt.data() + 80, 4);
  EXPECT_GT(ucgen, 12u);
  EXPECT_EQ(stlBayt.size(), 84u + 50u * ucgen) << "binary STL";
  if (programVar("admesh")) {
    std::string c;
    EXPECT_EQ(komut("admesh '" + stl + "'", c), 0) << c;
    EXPECT_NE(c.find("Number of facets"), std::string::npos) << c;
    EXPECT_NE(c.find(std::to_string(ucgen)), std::string::npos) << c;
  }

  // A typed extension wins over the filter: OBJ with the STEP filter shown.
  cevap = yol("parca.obj");
  dosyaSecimKancaFiltresi() = 0;
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  EXPECT_EQ(mesajlar.back(), "Dışa aktarıldı: " + cevap);
  std::istringstream obj(oku(cevap));
  size_t v = 0, f = 0, o = 0;
  for (std::string satir; std::getline(obj, satir);) {
    v += satir.rfind("v ", 0) == 0;
    f += satir.rfind("f ", 0) == 0;
    o += satir.rfind("o ", 0) == 0;
  }
  EXPECT_EQ(o, 2u);
  EXPECT_GT(v, 8u);
  EXPECT_GT(f, 12u);
  if (programVar("assimp")) {
    std::string c;
    EXPECT_EQ(komut("assimp info '" + cevap + "'", c), 0) << c;
    EXPECT_NE(c.find("Meshes:"), std::string::npos) << c;
  }

  // IGES, only the selected body.
  sahne.sec({kutu, 0}, false);
  cevap = yol("secili");
  dosyaSecimKancaFiltresi() = 3;
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  EXPECT_EQ(mesajlar.back(), "Dışa aktarıldı: " + cevap + ".iges");
  IGESControl_Reader iges;
  ASSERT_EQ(iges.ReadFile((cevap + ".iges").c_str()), IFSelect_RetDone);
  iges.TransferRoots();
  EXPECT_EQ(iges.NbShapes(), 1);

  // STEP export: the selected body only, then every body; the dialog is the STEP one.
  cevap = yol("step_secili");
  ASSERT_TRUE(menu("STEP Dışa Aktar..."));
  EXPECT_EQ(istekler.back().filtreler.at(0).aciklama, "STEP Dosyaları (*.step;*.stp)");
  EXPECT_EQ(mesajlar.back(), "STEP kaydedildi");
  EXPECT_EQ(geometri::stepOku(cevap + ".step", {}).size(), 1u);
  sahne.secimTemizle();
  cevap = yol("hepsi.step");
  ASSERT_TRUE(menu("STEP Dışa Aktar..."));
  EXPECT_EQ(geometri::stepOku(cevap, {}).size(), 2u);
  EXPECT_EQ(sonDosyalar.back(), cevap);

  // Cancelled: nothing written, nothing said; a folder that does not exist: the failure.
  const size_t mesajSayisi = mesajlar.size();
  cevap.clear();
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  ASSERT_TRUE(menu("STEP Dışa Aktar..."));
  EXPECT_EQ(mesajlar.size(), mesajSayisi);
  cevap = yol("yok/parca.stl");
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  EXPECT_EQ(mesajlar.back(), "Dışa aktarılamadı — Dosya yazılamadı: " + cevap);
  cevap = yol("yok/parca.step");
  ASSERT_TRUE(menu("STEP Dışa Aktar..."));
  EXPECT_EQ(mesajlar.back(), "STEP kaydedilemedi — Dosya yazılamadı: " + cevap);
}

// Without the exchange module beside the program, an export tells the person why in its message and
// writes nothing; with the module found again, the next export writes.
TEST_F(DosyaKomutTest, DisaAktarmaModuluYoksaNedeniBildirilir) {
  struct GeriAl {
    ~GeriAl() { geometri::degisimModuluYoluAyarla(""); }
  } geriAl;
  sahne.primitifEkle(0);
  sahne.kirlileriYenile();
  const std::string modul = yol("yok/zerka_degisim.so");
  geometri::degisimModuluYoluAyarla(modul);
  const std::string neden = "Dışa aktarma modülü yüklenemedi: " + modul + ": ";
  cevap = yol("parca.stl");
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  EXPECT_EQ(mesajlar.back().rfind("Dışa aktarılamadı — " + neden, 0), 0u) << mesajlar.back();
  cevap = yol("parca.step");
  ASSERT_TRUE(menu("STEP Dışa Aktar..."));
  EXPECT_EQ(mesajlar.back().rfind("STEP kaydedilemedi — " + neden, 0), 0u) << mesajlar.back();
  EXPECT_FALSE(fs::exists(yol("parca.stl")));
  EXPECT_FALSE(fs::exists(cevap));

  geometri::degisimModuluYoluAyarla("");
  ASSERT_TRUE(menu("STEP Dışa Aktar..."));
  EXPECT_EQ(mesajlar.back(), "STEP kaydedildi");
  EXPECT_EQ(geometri::stepOku(cevap, {}).size(), 1u);
}

// Counts of the shapes of a kind in a shape, and of those outside any shape of a second kind.
int sayi(const TopoDS_Shape& s, TopAbs_ShapeEnum tur, TopAbs_ShapeEnum disinda = TopAbs_SHAPE) {
  int n = 0;
  for (TopExp_Explorer e(s, tur, disinda); e.More(); e.Next()) ++n;
  return n;
}

// The first number after the label and its ':' in admesh's report; NaN when the label is missing.
double admeshSayisi(const std::string& rapor, const std::string& etiket) {
  const size_t i = rapor.find(etiket);
  if (i == std::string::npos) return std::nan("");
  const size_t iki = rapor.find(':', i);
  return iki == std::string::npos ? std::nan("") : std::strtod(rapor.c_str() + iki + 1, nullptr);
}

// A part as a person makes it: a pad cut by a hole (the pad's body stays in the scene, hidden),
// beside a point, a line and an open surface of shape design.
class DisaAktarmaSahnesi : public DosyaKomutTest {
 protected:
  parca::PartDesignSistemi pd{cekirdek, sahne};
  gsd::GsdSistemi gsd{cekirdek, sahne};
  VarlikId pad = VARLIK_YOK, delik = VARLIK_YOK, yuzey = VARLIK_YOK;

  VarlikId dikdortgen(double cx, double cy, double yx, double yy) {
    const VarlikId s = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
    eskizBul(cekirdek.dunya(), s)->merkezliDikdortgenEkle(cx, cy, yx, yy);
    return s;
  }
  void SetUp() override {
    DosyaKomutTest::SetUp();
    pad = pd.featureEkle("pad", dikdortgen(0, 0, 20, 20), VARLIK_YOK);
    pd.parametreAyarla(pad, "uzunluk", 30);
    delik = pd.featureEkle("hole", VARLIK_YOK, pd.featureBul(pad)->sonuc());
    pd.parametreAyarla(delik, "konumZ", 30);
    ASSERT_EQ(pd.featureBul(delik)->hata(), "");
    ASSERT_NE(gsd.featureEkle("nokta", 0), VARLIK_YOK);
    ASSERT_NE(gsd.featureEkle("cizgi", 0), VARLIK_YOK);
    yuzey = gsd.featureEkle("yuzeyExtrude", dikdortgen(60, 0, 5, 5));
    ASSERT_NE(yuzey, VARLIK_YOK);
    ASSERT_NE(gsd.dugumBul(yuzey)->govde, nullptr);
  }
  double delikliHacim() const { return 48000.0 - 62.5 * 3.14159265358979323846; }
};

TEST_F(DisaAktarmaSahnesi, YalnizGorunurKatilarYazilir) {
  // STEP, read back with the kernel's own reader: one solid, the holed block.
  cevap = yol("parca.step");
  ASSERT_TRUE(menu("STEP Dışa Aktar..."));
  EXPECT_EQ(mesajlar.back(), "STEP kaydedildi");
  {
    STEPControl_Reader r;
    ASSERT_EQ(r.ReadFile(cevap.c_str()), IFSelect_RetDone);
    r.TransferRoots();
    const TopoDS_Shape s = r.OneShape();
    EXPECT_EQ(sayi(s, TopAbs_SOLID), 1);
    EXPECT_EQ(sayi(s, TopAbs_FACE, TopAbs_SOLID), 0);
    EXPECT_EQ(sayi(s, TopAbs_EDGE, TopAbs_FACE), 0);
    EXPECT_EQ(sayi(s, TopAbs_VERTEX, TopAbs_EDGE), 0);
    const auto govde = geometri::stepOku(cevap, {});
    ASSERT_EQ(govde.size(), 1u);
    EXPECT_NEAR(govde[0].govde.hacim(), delikliHacim(), 1e-3);
  }

  // IGES: the holed block's faces only, no loose edges or points.
  cevap = yol("parca.iges");
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  {
    IGESControl_Reader r;
    ASSERT_EQ(r.ReadFile(cevap.c_str()), IFSelect_RetDone);
    r.TransferRoots();
    const TopoDS_Shape s = r.OneShape();
    const TopoDS_Shape yazilan = sahne.dugum(pd.featureBul(delik)->sonuc())->govde->sekil();
    EXPECT_EQ(sayi(s, TopAbs_FACE), sayi(yazilan, TopAbs_FACE));
    EXPECT_EQ(sayi(s, TopAbs_EDGE, TopAbs_FACE), 0);
    EXPECT_EQ(sayi(s, TopAbs_VERTEX, TopAbs_EDGE), 0);
  }

  // STL: one closed part for admesh.
  cevap = yol("parca.stl");
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  ASSERT_EQ(mesajlar.back(), "Dışa aktarıldı: " + cevap);
  ASSERT_TRUE(programVar("admesh")) << "admesh is installed by scripts/setup";
  std::string c;
  ASSERT_EQ(komut("admesh '" + cevap + "'", c), 0) << c;
  EXPECT_EQ(admeshSayisi(c, "Number of parts"), 1.0) << c;
  EXPECT_EQ(admeshSayisi(c, "Total disconnected facets"), 0.0) << c;
  EXPECT_EQ(admeshSayisi(c, "Edges fixed"), 0.0) << c;
  EXPECT_EQ(admeshSayisi(c, "Backwards edges"), 0.0) << c;
  // The faceted hole takes a little less than the round one.
  EXPECT_NEAR(admeshSayisi(c, "Volume"), delikliHacim(), 5.0) << c;

  // OBJ: one mesh for assimp.
  cevap = yol("parca.obj");
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  ASSERT_TRUE(programVar("assimp")) << "assimp-utils is installed by scripts/setup";
  ASSERT_EQ(komut("assimp info '" + cevap + "'", c), 0) << c;
  EXPECT_NE(c.find("Meshes:             1"), std::string::npos) << c;
}

TEST_F(DisaAktarmaSahnesi, SecimVeBosSonuc) {
  // The open surface alone goes to STEP when it is selected, never to a mesh.
  sahne.sec({gsd.dugumBul(yuzey)->varlik, 0}, false);
  cevap = yol("yuzey.step");
  ASSERT_TRUE(menu("STEP Dışa Aktar..."));
  EXPECT_EQ(mesajlar.back(), "STEP kaydedildi");
  {
    STEPControl_Reader r;
    ASSERT_EQ(r.ReadFile(cevap.c_str()), IFSelect_RetDone);
    r.TransferRoots();
    EXPECT_EQ(sayi(r.OneShape(), TopAbs_SOLID), 0);
    EXPECT_EQ(sayi(r.OneShape(), TopAbs_FACE), 4);
  }
  cevap = yol("yuzey.stl");
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  EXPECT_EQ(mesajlar.back(), "Seçimde dışa aktarılacak katı gövde yok");
  EXPECT_FALSE(fs::exists(cevap));

  // Only a sketch selected: said before any file name is asked for, for both export commands.
  const VarlikId sketch = dikdortgen(0, 0, 3, 3);
  for (const char* komut : {"STEP Dışa Aktar...", "Dışa Aktar (STL/OBJ/IGES)..."}) {
    SCOPED_TRACE(komut);
    sahne.sec({sketch, 0}, false);
    const size_t sorulan = istekler.size();
    mesajlar.clear();
    cevap = yol("sketch.step");
    ASSERT_TRUE(menu(komut));
    EXPECT_EQ(istekler.size(), sorulan) << "no file dialog";
    ASSERT_FALSE(mesajlar.empty());
    EXPECT_EQ(mesajlar.back(), "Seçimde dışa aktarılacak katı gövde yok");
    EXPECT_FALSE(fs::exists(cevap));
  }

  // With the holed block hidden too nothing visible is left: said, and no file.
  sahne.secimTemizle();
  sahne.dugum(pd.featureBul(delik)->sonuc())->gorunur = false;
  cevap = yol("bos.step");
  const size_t sorulan = istekler.size();
  ASSERT_TRUE(menu("STEP Dışa Aktar..."));
  EXPECT_EQ(mesajlar.back(), "Dışa aktarılacak görünür katı gövde yok");
  EXPECT_EQ(istekler.size(), sorulan) << "said before the dialog";
  EXPECT_FALSE(fs::exists(cevap));
}

// An APT file of 120 moves in through "APT Aç...", out again through "APT Aktar...", and read back.
TEST_F(DosyaKomutTest, AptMenuIleGidipDoner) {
  std::vector<cam::Hamle> hamleler;
  for (int i = 0; i < 120; ++i) hamleler.push_back({1, {double(i), double(i % 7), -1.0}, 600.0});
  cam::Takim takim;
  takim.cap = 6.0;
  const std::string giris = yol("yol.apt");
  ASSERT_TRUE(cam::aptKaydet(giris, hamleler, takim));

  cevap = giris;
  ASSERT_TRUE(menu("APT Aç..."));
  EXPECT_FALSE(istekler.back().kaydet);
  EXPECT_EQ(istekler.back().filtreler.at(0).aciklama, "APT / CL (*.ZerkaApt;*.apt)");
  EXPECT_TRUE(istekler.back().varsayilanUzanti.empty());
  EXPECT_EQ(mesajlar.back(), "APT içe aktarıldı (120 GOTO)");
  EXPECT_EQ(sonDosyalar.back(), giris);
  ASSERT_EQ(cam.operasyonlar().size(), 1u);
  EXPECT_TRUE(cam.programPaneliAcik);
  EXPECT_EQ(cam.aktifOp, cam.operasyonlar()[0].kimlik);
  // The import is one undo step: Geri Al takes it away, Yinele brings it back.
  ASSERT_TRUE(cekirdek.geriAlYigini().geriAlinabilir());
  cekirdek.geriAl();
  EXPECT_TRUE(cam.operasyonlar().empty());
  cekirdek.yinele();
  ASSERT_EQ(cam.operasyonlar().size(), 1u);
  cam.aktifOp = cam.operasyonlar()[0].kimlik;

  sahne.primitifEkle(0);  // the export item needs a body
  sahne.kirlileriYenile();
  cevap = yol("geri");
  ASSERT_TRUE(menu("APT Aktar..."));
  EXPECT_TRUE(istekler.back().kaydet);
  EXPECT_EQ(istekler.back().varsayilanUzanti, "apt");
  // The record written is named before the dialog and after it.
  const std::string ad = cam.operasyonlar()[0].ad;
  ASSERT_GE(mesajlar.size(), 2u);
  EXPECT_EQ(mesajlar[mesajlar.size() - 2], "APT: yalnız seçili \"" + ad + "\" dışa aktarılır");
  EXPECT_EQ(mesajlar.back(), "APT dışa aktarıldı: \"" + ad + "\" (.apt)");
  const cam::AptSonuc geri = cam::aptOku(cevap);
  ASSERT_TRUE(geri.basarili) << geri.hata;
  EXPECT_EQ(geri.hamleSayisi, 120u);
  ASSERT_EQ(geri.yol.hamleler.size(), cam.operasyonlar()[0].yol.hamleler.size());
  EXPECT_NEAR(geri.yol.hamleler.back().konum.x, 119.0, 1e-3);
  EXPECT_NEAR(geri.takim.cap, 6.0, 1e-6);

  // The CAM menu's item runs the same export.
  cevap = yol("cam_menusu.apt");
  fs::remove(cevap);
  cam.aktifOp = 0;
  cam.aktifIslem = 3;  // no such işlem: nothing to write
  aptDisaAktarKomut(*baglam);
  EXPECT_EQ(mesajlar.back(), "APT aktarılamadı (yol hesaplı mı?)");
  cam.aktifIslem = 0;
  const size_t istekSayisi = istekler.size();
  ASSERT_TRUE(menu("APT Aktar..."));
  EXPECT_EQ(mesajlar.back(), "Önce üretim ağacından bir operasyon seçin");
  EXPECT_EQ(istekler.size(), istekSayisi) << "no dialog";
}

// Every export goes through the program's one safe writer, with the link rule of documents: a
// link another account planted at the target, or at the name the old writers wrote through
// first, changes no outside file, and the person is told which link was refused. The person's own
// link at the target is followed, and the file it names gets the export. Needs root, to make
// links of another account.
TEST_F(DosyaKomutTest, DisaAktarmalarBaskasininBaglantisindanYazmaz) {
  if (::geteuid() != 0) GTEST_SKIP() << "root gerekir (baska hesabin baglantisi lchown ile yapilir)";
  sahne.primitifEkle(0);
  sahne.kirlileriYenile();
  // A computed path for the APT and NC rows.
  std::vector<cam::Hamle> hamleler;
  for (int i = 0; i < 20; ++i) hamleler.push_back({1, {double(i), double(i % 3), -1.0}, 600.0});
  cam::Takim takim;
  takim.cap = 6.0;
  ASSERT_TRUE(cam::aptKaydet(yol("giris.apt"), hamleler, takim));
  cevap = yol("giris.apt");
  ASSERT_TRUE(menu("APT Aç..."));
  ASSERT_EQ(cam.operasyonlar().size(), 1u);
  fs::remove(yol("giris.apt"));

  const struct {
    const char* ad;
    std::function<std::string(const std::string&)> aktar;  // the text the person is shown
  } tablo[] = {
      {"parca.step", menuIle("STEP Dışa Aktar...")},
      {"parca.stl", menuIle("Dışa Aktar (STL/OBJ/IGES)...")},
      {"parca.obj", menuIle("Dışa Aktar (STL/OBJ/IGES)...")},
      {"parca.iges", menuIle("Dışa Aktar (STL/OBJ/IGES)...")},
      {"yol.apt", menuIle("APT Aktar...")},
      {"program.nc",
       [this](const std::string& hedef) {
         std::string neden;
         return cam.gkodYaz(hedef, neden, true) ? std::string("yazildi") : neden;
       }},
  };
  const fs::path disari = klasor / "disari";
  fs::create_directories(disari);
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    const std::string hedef = yol(t.ad);
    // The target and the old writers' temporary name, each a link of another account to a file
    // of this user's outside the folder.
    const std::vector<std::string> adlar = {hedef, hedef + ".yaziliyor"};
    for (size_t i = 0; i < adlar.size(); ++i) {
      const fs::path dosya = disari / (std::string(t.ad) + std::to_string(i));
      std::ofstream(dosya) << "disari";
      fs::create_symlink(dosya, adlar[i]);
      ASSERT_EQ(::lchown(adlar[i].c_str(), 54321, 54321), 0);
    }
    std::vector<std::string> once;
    for (const auto& e : fs::directory_iterator(klasor)) once.push_back(e.path().filename());
    std::sort(once.begin(), once.end());
    const std::string metin = t.aktar(hedef);
    EXPECT_NE(metin.find("Başka bir hesabın bağlantısı izlenmedi, dosya yazılmadı: " + hedef),
              std::string::npos)
        << metin;
    for (size_t i = 0; i < adlar.size(); ++i) {
      EXPECT_TRUE(fs::is_symlink(adlar[i]));
      EXPECT_EQ(oku((disari / (std::string(t.ad) + std::to_string(i))).string()), "disari");
    }
    std::vector<std::string> sonra;
    for (const auto& e : fs::directory_iterator(klasor)) sonra.push_back(e.path().filename());
    std::sort(sonra.begin(), sonra.end());
    EXPECT_EQ(sonra, once) << "nothing new left in the folder";
    // The person's own link: followed, and the file it names is the export.
    ASSERT_EQ(::lchown(hedef.c_str(), 0, 0), 0);
    const std::string kendi = t.aktar(hedef);
    EXPECT_EQ(kendi.find("Başka bir hesabın"), std::string::npos) << kendi;
    EXPECT_TRUE(fs::is_symlink(hedef));
    const std::string yazilan = oku((disari / (std::string(t.ad) + "0")).string());
    EXPECT_GT(yazilan.size(), 6u) << kendi;
    EXPECT_EQ(oku((disari / (std::string(t.ad) + "1")).string()), "disari");
  }
}

// Another account's link never leads an export or a save to this user's file, wherever it stands:
// in a folder of that account's own that no one else may write (0755), or as a folder on the way
// (that account's link in the shared temporary folder, pointing at this user's folder). STEP, STL,
// OBJ, IGES and the document writer each stop, tell the person which link was refused, and leave
// this user's document as it was, with nothing new beside it. Needs root, to make the other
// account's folder and links.
TEST_F(DosyaKomutTest, BaskaHesabinKlasorundekiBaglantidanYazilmaz) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "root gerekir (baska hesabin klasoru ve baglantisi chown ile yapilir)";
  sahne.primitifEkle(0);
  sahne.kirlileriYenile();
  const uid_t baska = 54321;
  const fs::path benim = klasor / "benim";
  const fs::path onemli = benim / "onemli.zerkacad";
  fs::create_directories(benim);
  const fs::path kendisinin = klasor / "baskasinin";
  const fs::path paylasilan = klasor / "tmp";
  fs::create_directories(kendisinin);
  fs::create_directories(paylasilan);
  ASSERT_EQ(::chown(kendisinin.c_str(), baska, baska), 0);
  ASSERT_EQ(::chmod(kendisinin.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(paylasilan.c_str(), 01777), 0);
  const fs::path klasorBaglantisi = paylasilan / "proje";
  fs::create_symlink(benim, klasorBaglantisi);
  ASSERT_EQ(::lchown(klasorBaglantisi.c_str(), baska, baska), 0);

  const struct {
    const char* uzanti;
    std::function<std::string(const std::string&)> yaz;  // the text the person is shown
  } tablo[] = {
      {"step", menuIle("STEP Dışa Aktar...")},
      {"stl", menuIle("Dışa Aktar (STL/OBJ/IGES)...")},
      {"obj", menuIle("Dışa Aktar (STL/OBJ/IGES)...")},
      {"iges", menuIle("Dışa Aktar (STL/OBJ/IGES)...")},
      {"zerkacad",
       [this](const std::string& hedef) {
         zerkaKaydetYol(*baglam, hedef);
         bekle();
         return mesajlar.empty() ? std::string() : mesajlar.back();
       }},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.uzanti);
    std::ofstream(onemli, std::ios::binary | std::ios::trunc) << "onemli";
    // The other account's link in its own folder, to this user's document.
    const fs::path baglanti = kendisinin / (std::string("disari.") + t.uzanti);
    fs::create_symlink(onemli, baglanti);
    ASSERT_EQ(::lchown(baglanti.c_str(), baska, baska), 0);
    const struct {
      fs::path hedef;
      fs::path reddedilen;
    } yollar[] = {{baglanti, baglanti},
                  {klasorBaglantisi / ("onemli." + std::string(t.uzanti)), klasorBaglantisi}};
    for (const auto& y : yollar) {
      SCOPED_TRACE(y.hedef.string());
      if (std::string(t.uzanti) != "zerkacad") {
        // The folder link leads to this user's document only under its own name.
        fs::remove(benim / ("onemli." + std::string(t.uzanti)));
      }
      const std::string metin = t.yaz(y.hedef.string());
      EXPECT_NE(
          metin.find("Başka bir hesabın bağlantısı izlenmedi, dosya yazılmadı: " + y.reddedilen.string()),
          std::string::npos)
          << metin;
      EXPECT_EQ(oku(onemli.string()), "onemli");
      std::vector<std::string> adlar;
      for (const auto& e : fs::directory_iterator(benim)) adlar.push_back(e.path().filename());
      EXPECT_EQ(adlar, std::vector<std::string>{"onemli.zerkacad"}) << "nothing new beside it";
    }
    fs::remove(baglanti);
  }
}

TEST_F(DosyaKomutTest, AptOkumaHatalari) {
  cevap = yol("yok.apt");
  ASSERT_TRUE(menu("APT Aç..."));
  ASSERT_FALSE(mesajlar.empty());
  EXPECT_EQ(mesajlar.back().rfind("APT: ", 0), 0u) << mesajlar.back();
  EXPECT_EQ(sonDosyalar.back(), cevap) << "kept in the recent files";
  std::ofstream(yol("bos_yol.apt")) << "PARTNO TEST\nFINI\n";
  cevap = yol("bos_yol.apt");
  ASSERT_TRUE(menu("APT Aç..."));
  EXPECT_EQ(mesajlar.back(), "APT yolu boş / yüklenemedi");
  EXPECT_TRUE(cam.operasyonlar().empty());
  // A file written in a set-up turned onto a side, opened with an upright set-up active: refused,
  // and the message says why.
  cam.parcaOpEkle();
  cam::AptYazmaAyari a;
  a.cerceveYaz = true;
  a.cerceveAdi = "Yan (G55)";
  a.xEkseni = {0, 1, 0};
  a.yEkseni = {0, 0, 1};
  a.zEkseni = {1, 0, 0};
  a.orijin = {40, 0, 15};
  ASSERT_TRUE(cam::aptKaydet(yol("yan.apt"), {{0, {0, 0, 10}, 0}, {1, {0, 0, -2}, 300}}, cam::Takim{}, a));
  cevap = yol("yan.apt");
  ASSERT_TRUE(menu("APT Aç..."));
  EXPECT_EQ(mesajlar.back().rfind("APT içe aktarılamadı: dosyanın takım ekseni (1.000, 0.000, 0.000)", 0), 0u)
      << mesajlar.back();
  EXPECT_TRUE(cam.operasyonlar().empty());
}

TEST_F(DosyaKomutTest, UzantiyaGoreAcma) {
  const struct {
    const char* yol;
    const char* uzanti;
  } tablo[] = {
      {"a/b.ZerkaCAD", ".zerkacad"}, {"a.b/c", ".b/c"}, {"parca", ""}, {"X.STP", ".stp"}, {"y.Cl", ".cl"}};
  for (const auto& t : tablo) EXPECT_EQ(dosyaUzantisi(t.yol), t.uzanti) << t.yol;

  // Each kind reaches its own command: a missing file of each says so in its own words.
  const std::string yok = yol("yok");
  const struct {
    std::string yol;
    std::string mesajBasi;
  } acilis[] = {
      {yok + ".zerkacad", "Belge açılamadı — Dosya açılamadı: "},
      {yok + ".STEP", "STEP okunamadı / boş"},
      {yok + ".stp", "STEP okunamadı / boş"},
      {yok + ".apt", "APT: "},
      {yok + ".ZerkaApt", "APT: "},
      {yok + ".cl", "APT: "},
      {yok + ".txt", "Desteklenmeyen dosya türü — .zerkacad, STEP (.step/.stp) ve .ZerkaApt açılabilir"}};
  for (const auto& a : acilis) {
    mesajlar.clear();
    dosyaYol(*baglam, a.yol);
    bekle();
    ASSERT_EQ(mesajlar.size(), 1u) << a.yol;
    EXPECT_EQ(mesajlar[0].rfind(a.mesajBasi, 0), 0u) << a.yol << ": " << mesajlar[0];
  }
  mesajlar.clear();
  dosyaYol(*baglam, "");
  EXPECT_TRUE(mesajlar.empty());
}

// A file given to "Aç" is judged by its signature before it is read whole: 3 GB that are no
// document are refused at once; a FIFO or a link to /dev/zero is refused without waiting.
TEST_F(DosyaKomutTest, AcilanBelgeImzasiylaYargilanir) {
  const std::string buyuk = yol("buyuk.zerkacad");
  {
    const int fd = ::open(buyuk.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(3) << 30), 0);
    ::close(fd);
  }
  const std::string fifo = yol("fifo.zerkacad");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sifir = yol("sifir.zerkacad");
  fs::create_symlink("/dev/zero", sifir);
  const struct {
    std::string yol;
    std::string mesaj;
  } tablo[] = {{buyuk, "Belge açılamadı — Geçersiz .zerkacad dosyası (imza yok)"},
               {fifo, "Belge açılamadı — Dosya açılamadı: " + fifo},
               {sifir, "Belge açılamadı — Dosya açılamadı: " + sifir}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.yol);
    mesajlar.clear();
    const auto bas = std::chrono::steady_clock::now();
    dosyaYol(*baglam, t.yol);
    bekle();
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(2));
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0], t.mesaj);
  }
}

// "Aç" takes every type the program opens and opens each by its extension (a STEP file through the
// import); a type it does not open says which ones it does.
TEST_F(DosyaKomutTest, AcDiyaloguUzantiyaGoreAcar) {
  const std::string step = yol("parca.STP");
  ASSERT_TRUE(geometri::test::montajYaz(step, 1, 2));
  ilkel("Kutu");
  const std::string belge = yol("belge.zerkacad");
  zerkaKaydetYol(*baglam, belge);
  bekle();
  const std::string obj = yol("govde.obj");
  std::ofstream(obj) << "v 0 0 0\n";
  const struct {
    std::string yol;
    std::string mesaj;
    bool tamam;
  } tablo[] = {
      {step, "2 gövde içe aktarıldı", true},
      {belge, "Belge açıldı: " + belge, true},
      {obj, "Desteklenmeyen dosya türü — .zerkacad, STEP (.step/.stp) ve .ZerkaApt açılabilir", false},
  };
  for (const auto& t : tablo) {
    istekler.clear();
    mesajlar.clear();
    cevap = t.yol;
    std::optional<bool> sonuc;
    zerkaAcKomut(*baglam, [&](bool s) { sonuc = s; });
    bekle();
    ASSERT_EQ(istekler.size(), 1u);
    EXPECT_FALSE(istekler[0].kaydet);
    const DosyaFiltresi& hepsi = istekler[0].filtreler.at(0);
    for (const char* u : {"zerkacad", "step", "stp", "apt", "cl"})
      EXPECT_TRUE(filtreyeUyar(std::string("a.") + u, hepsi)) << u;
    EXPECT_FALSE(filtreyeUyar("a.obj", hepsi));
    ASSERT_FALSE(mesajlar.empty()) << t.yol;
    EXPECT_EQ(mesajlar.back(), t.mesaj);
    EXPECT_EQ(sonuc, std::optional<bool>(t.tamam)) << t.yol;
  }
}

// Spheres in a document file, read back as a new start would.
size_t dosyadakiKureler(const std::string& yol) {
  io::ZerkaBelge b;
  std::string hata;
  if (!io::belgeCoz(oku(yol), b, hata, {})) return 0;
  size_t n = 0;
  for (const io::DugumKaydi& d : b.dugumler) n += d.tip == dugum_tip::Kure;
  return n;
}

// Leaving a document with unsaved changes (opening another, a new document) asks first: "Kaydet"
// writes the changes before going on (to the document's file, or where the dialog says for a new
// one; a cancelled dialog stays), "Kaydetme" goes on, "İptal" keeps everything.
TEST_F(DosyaKomutTest, KaydedilmemisDegisiklikCikistaSorulur) {
  // The document another one is opened from: a box.
  ilkel("Kutu");
  const std::string hedef = yol("hedef.zerkacad");
  zerkaKaydetYol(*baglam, hedef);
  bekle();
  const struct {
    const char* ad;
    bool yeniBelge;       // "Yeni Belge", else opening `hedef`
    bool dosyasiVar;      // the changed document has a file of its own
    int cevap;            // 0 "Kaydet", 1 "Kaydetme", -1 "İptal"
    const char* diyalog;  // the save dialog's answer for a document without a file
    bool gecer;           // the document is left
    bool kaydedilir;      // the sphere reaches a file
  } tablo[] = {
      {"ac-iptal", false, true, -1, "", false, false},
      {"ac-kaydetme", false, true, 1, "", true, false},
      {"ac-kaydet", false, true, 0, "", true, true},
      {"ac-kaydet-yeni", false, false, 0, "yeni.zerkacad", true, true},
      {"ac-kaydet-diyalog-iptal", false, false, 0, "", false, false},
      {"yeni-iptal", true, true, -1, "", false, false},
      {"yeni-kaydetme", true, false, 1, "", true, false},
      {"yeni-kaydet", true, true, 0, "", true, true},
      {"yeni-kaydet-yeni", true, false, 0, "yeni.zerkacad", true, true},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    // A fresh document, saved to its own file or not, then a sphere not yet saved.
    soruCevabi = 1;
    yeniBelgeKomut(*baglam);
    ASSERT_TRUE(govdeler().empty());
    ASSERT_TRUE(baglam->belgeYolu.empty());
    const std::string kendi = yol(std::string(t.ad) + ".zerkacad");
    if (t.dosyasiVar) {
      zerkaKaydetYol(*baglam, kendi);
      bekle();
    }
    ilkel("Küre");
    ASSERT_TRUE(baglam->kaydedilmemisDegisiklikVar());
    const std::string onceki = baglam->belgeYolu;

    sorular.clear();
    istekler.clear();
    soruCevabi = t.cevap;
    cevap = t.diyalog[0] ? yol(t.diyalog) : std::string();
    bool sonuc = false, geldi = false;
    if (t.yeniBelge) {
      yeniBelgeKomut(*baglam, [&](bool s) {
        sonuc = s;
        geldi = true;
      });
    } else {
      dosyaYol(*baglam, hedef, [&](bool s) {
        sonuc = s;
        geldi = true;
      });
    }
    bekle();
    ASSERT_EQ(sorular.size(), 1u);
    EXPECT_NE(sorular[0].find("kaydedilmemiş değişiklikler"), std::string::npos) << sorular[0];
    EXPECT_TRUE(geldi);
    EXPECT_EQ(sonuc, t.gecer);
    // A save of a document without a file asks where, once.
    EXPECT_EQ(istekler.size(), t.cevap == 0 && !t.dosyasiVar ? 1u : 0u);
    const std::string kayit = t.dosyasiVar ? kendi : cevap;
    if (t.gecer) {
      EXPECT_FALSE(baglam->kaydedilmemisDegisiklikVar());
      if (t.yeniBelge) {
        EXPECT_TRUE(govdeler().empty());
        EXPECT_TRUE(baglam->belgeYolu.empty());
      } else {
        ASSERT_EQ(govdeler().size(), 1u);
        EXPECT_EQ(govdeler()[0]->tip, dugum_tip::Kutu);
        EXPECT_EQ(baglam->belgeYolu, hedef);
      }
    } else {
      ASSERT_EQ(govdeler().size(), 1u);
      EXPECT_EQ(govdeler()[0]->tip, dugum_tip::Kure);
      EXPECT_TRUE(baglam->kaydedilmemisDegisiklikVar());
      EXPECT_EQ(baglam->belgeYolu, onceki);
    }
    if (!kayit.empty()) {
      EXPECT_EQ(dosyadakiKureler(kayit), t.kaydedilir ? 1u : 0u);
    }
  }
}

// CAM edits publish no scene event: a drilling's depth, its computed path, a tool's name and a
// set-up's safety plane each leave the document unsaved, and "Yeni Belge" then asks first.
TEST_F(DosyaKomutTest, CamDuzenlemesiKaydedilmemisSayilir) {
  const std::unique_ptr<io::BelgeEki> ek = cam::camBelgeEkiKur(&cam);
  const uint32_t po = cam.parcaOpEkle();
  const uint32_t delme = cam.opEkle(7);
  cam.opBul(delme)->takimId = 6;
  cam.opBul(delme)->geometri.noktalar = {{{0, 0, 10}, true, false, 5, 10}};
  const std::function<void()> duzenlemeler[] = {
      [&] { cam.opBul(delme)->geometri.derinlik = 12; },
      [&] {
        ASSERT_TRUE(cam.opHesapla(delme));
        bekle();
      },
      [&] { cam.takimBul(6)->ad = "Matkap 5"; },
      [&] { cam.parcaOpBul(po)->guvenlikDuzlemi = 15; },
  };
  for (size_t i = 0; i < std::size(duzenlemeler); ++i) {
    baglam->kayitNoktasiAyarla(baglam->degisiklikSayaci());
    ASSERT_FALSE(baglam->kaydedilmemisDegisiklikVar()) << i;
    duzenlemeler[i]();
    EXPECT_TRUE(baglam->kaydedilmemisDegisiklikVar()) << i;
  }
  // The document is left only once the person answers.
  sorular.clear();
  soruCevabi = -1;
  bool sonuc = true;
  yeniBelgeKomut(*baglam, [&](bool s) { sonuc = s; });
  bekle();
  ASSERT_EQ(sorular.size(), 1u);
  EXPECT_FALSE(sonuc);
  EXPECT_NE(cam.opBul(delme), nullptr);
}

// While a save is still being written (or its result not yet taken in), "Yeni Belge" and opening
// another document are refused: the save's end would otherwise name the new content after the
// saved file, and the next save would write it over that file.
TEST_F(DosyaKomutTest, KayitSurerkenBelgeDegismez) {
  const std::string hedef = yol("hedef.zerkacad");
  ilkel("Kutu");
  zerkaKaydetYol(*baglam, hedef);
  bekle();
  for (const bool yeniBelge : {true, false}) {
    SCOPED_TRACE(yeniBelge ? "yeni-belge" : "ac");
    ilkel("Küre");
    const size_t once = govdeler().size();
    const std::string kayit = yol(yeniBelge ? "yeni_surerken.zerkacad" : "ac_surerken.zerkacad");
    mesajlar.clear();
    soruCevabi = 1;  // "Kaydetme", were it asked
    zerkaKaydetYol(*baglam, kayit);
    bool sonuc = true;
    if (yeniBelge) {
      yeniBelgeKomut(*baglam, [&](bool s) { sonuc = s; });
    } else {
      dosyaYol(*baglam, hedef, [&](bool s) { sonuc = s; });
    }
    bekle();
    EXPECT_FALSE(sonuc);
    EXPECT_NE(std::find(mesajlar.begin(), mesajlar.end(), "Kayıt sürüyor, lütfen bekleyin…"), mesajlar.end());
    EXPECT_EQ(govdeler().size(), once);
    EXPECT_EQ(baglam->belgeYolu, kayit);
    EXPECT_FALSE(baglam->kaydedilmemisDegisiklikVar());
  }
}

// "Yeni Belge" starts with the default tool library, whatever the closed document's was; an
// opened document brings its own library.
TEST_F(DosyaKomutTest, YeniBelgeVarsayilanTakimKutuphanesiyleBaslar) {
  const std::unique_ptr<io::BelgeEki> ek = cam::camBelgeEkiKur(&cam);
  cam::Takim kendi;
  kendi.numara = 3;
  kendi.ad = "Kendi Ø3";
  kendi.cap = 3;
  cam.takimlar() = {kendi};
  const std::string belge = yol("kendi_kutuphane.zerkacad");
  zerkaKaydetYol(*baglam, belge);
  bekle();

  const std::vector<cam::Takim> varsayilan = cam::varsayilanTakimlar();
  const auto adlar = [](const std::vector<cam::Takim>& t) {
    std::vector<std::string> a;
    for (const cam::Takim& x : t) a.push_back(std::to_string(x.numara) + " " + x.ad);
    return a;
  };
  for (const bool bos : {false, true}) {
    SCOPED_TRACE(bos ? "bos" : "kendi");
    if (bos) cam.takimlar().clear();
    yeniBelgeKomut(*baglam);
    bekle();
    EXPECT_EQ(adlar(cam.takimlar()), adlar(varsayilan));
  }
  dosyaYol(*baglam, belge);
  bekle();
  EXPECT_EQ(adlar(cam.takimlar()), (std::vector<std::string>{"3 Kendi Ø3"}));
}

// Save, add a sphere, open the file again: the file's bodies alone, once, after the question.
TEST_F(DosyaKomutTest, AcmakSahneninYerineGecer) {
  ilkel("Kutu");
  const std::string belge = yol("belge.zerkacad");
  EXPECT_TRUE(baglam->kaydedilmemisDegisiklikVar());
  bool tamam = false;
  zerkaKaydetYol(*baglam, belge, [&](bool t) { tamam = t; });
  bekle();
  ASSERT_TRUE(tamam);
  EXPECT_FALSE(baglam->kaydedilmemisDegisiklikVar());

  ilkel("Küre");
  cam.opEkle(0);
  ASSERT_EQ(govdeler().size(), 2u);
  EXPECT_TRUE(baglam->kaydedilmemisDegisiklikVar());

  // Cancelled: nothing changes.
  soruCevabi = -1;
  dosyaYol(*baglam, belge);
  bekle();
  ASSERT_EQ(sorular.size(), 1u);
  EXPECT_NE(sorular[0].find("kaydedilmemiş değişiklikler"), std::string::npos) << sorular[0];
  EXPECT_EQ(govdeler().size(), 2u);
  EXPECT_EQ(cam.operasyonlar().size(), 1u);

  soruCevabi = 1;
  dosyaYol(*baglam, belge);
  bekle();
  EXPECT_EQ(sorular.size(), 2u);
  EXPECT_EQ(mesajlar.back(), "Belge açıldı: " + belge);
  ASSERT_EQ(govdeler().size(), 1u);
  EXPECT_EQ(govdeler()[0]->tip, dugum_tip::Kutu);
  EXPECT_TRUE(cam.operasyonlar().empty());
  EXPECT_FALSE(cekirdek.geriAlYigini().geriAlinabilir());
  EXPECT_NE(sahne.eksenSistemi(), VARLIK_YOK) << "the default content is back";
  EXPECT_FALSE(baglam->kaydedilmemisDegisiklikVar());

  // Opened again without changes: no question, still one body; saved and opened: still one.
  dosyaYol(*baglam, belge);
  bekle();
  EXPECT_EQ(sorular.size(), 2u);
  zerkaKaydetYol(*baglam, belge);
  bekle();
  dosyaYol(*baglam, belge);
  bekle();
  EXPECT_EQ(govdeler().size(), 1u);
  size_t gruplar = 0;
  for (VarlikId id : cekirdek.dunya().canlilar())
    if (ad(id) == "Origin") ++gruplar;
  EXPECT_EQ(gruplar, 1u);

  // A failed open leaves everything as it was.
  ilkel("Küre");
  dosyaYol(*baglam, yol("yok.zerkacad"));
  bekle();
  EXPECT_EQ(govdeler().size(), 2u);
}

// A part whose pocket fails: the export says so before its dialog opens, then writes the part as the
// features are now (the block, uncut); an analysis says so too. With the pocket mended, nothing is
// said and the cut part is written.
TEST_F(DosyaKomutTest, BasarisizFeatureliParcaIcinUyariDiyalogdanOnce) {
  parca::PartDesignSistemi pd(cekirdek, sahne);
  baglam->partDesign = &pd;
  const VarlikId blokSketch = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
  eskizBul(cekirdek.dunya(), blokSketch)->merkezliDikdortgenEkle(5, 5, 5, 5);
  const VarlikId pad = pd.featureEkle("pad", blokSketch, VARLIK_YOK);
  pd.parametreAyarla(pad, "uzunluk", 5);
  const VarlikId delikSketch = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
  eskizBul(cekirdek.dunya(), delikSketch)->daireEkle(5, 5, 2);
  const VarlikId cep = pd.featureEkle("pocket", delikSketch, pd.featureBul(pad)->sonuc());
  pd.parametreAyarla(cep, "derinlik", 5);
  ASSERT_EQ(pd.featureBul(cep)->hata(), "");
  const double kesik = 500 - M_PI * 4 * 5;
  size_t diyalogdaMesaj = 0;
  dosyaSecimKancasi() = [&](const DosyaSecimIstegi&) {
    diyalogdaMesaj = mesajlar.size();
    return (klasor / "parca.step").string();
  };
  auto yazilan = [&] {
    double v = 0;
    for (const geometri::RenkliGovde& g : geometri::stepOku((klasor / "parca.step").string(), {}))
      v += g.govde.hacim();
    return v;
  };
  const std::string uyari =
      "⚠ Parça yeniden kurulamadı (Pocket (Cep) başarısız): dışa aktarma bu feature'lar olmadan yapılıyor";

  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  EXPECT_EQ(diyalogdaMesaj, 0u) << "nothing is said while every feature built";
  EXPECT_NEAR(yazilan(), kesik, 1e-3);

  // A depth of 0: the pocket fails and the block is written uncut.
  pd.parametreAyarla(cep, "derinlik", 0);
  ASSERT_NE(pd.featureBul(cep)->hata(), "");
  mesajlar.clear();
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  ASSERT_EQ(diyalogdaMesaj, 1u) << "the warning comes before the dialog";
  EXPECT_EQ(mesajlar[0], uyari);
  EXPECT_NEAR(yazilan(), 500, 1e-3);
  mesajlar.clear();
  yenidenKurulamayanUyar(*baglam, {pd.featureBul(cep)->sonuc()}, "analiz");
  ASSERT_EQ(mesajlar.size(), 1u);
  EXPECT_EQ(mesajlar[0],
            "⚠ Parça yeniden kurulamadı (Pocket (Cep) başarısız): analiz bu feature'lar olmadan yapılıyor");

  pd.parametreAyarla(cep, "derinlik", 5);
  mesajlar.clear();
  ASSERT_TRUE(menu("Dışa Aktar (STL/OBJ/IGES)..."));
  EXPECT_EQ(diyalogdaMesaj, 0u);
  EXPECT_NEAR(yazilan(), kesik, 1e-3);
  baglam->partDesign = nullptr;
}

}  // namespace
}  // namespace zerka
