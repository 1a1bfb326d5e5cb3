// STEP import with its geometry cache: groups, bodies and colours; the cache written, re-used,
// refused for changed content and rebuilt when damaged; the bounded record reader.
#include "zerka/geometri/step_ithal.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "bozuk_onbellek.h"
#include "gunluk_yakala.h"
#include "montaj_uret.h"
#include "onbellek_dosyasi.h"
#include "onbellek_imzasi.h"
#include "sonlu_olmayan.h"
#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/geometri/degisim.h"

namespace zerka::geometri {
namespace {

namespace fs = std::filesystem;

class StepIthal : public ::testing::Test {
 protected:
  void SetUp() override {
    klasor_ = fs::temp_directory_path() / ("zerka_step_ithal_" + std::to_string(::getpid()));
    fs::create_directories(klasor_);
    // The key that marks this user's caches lives in the state folder: one of the test's own.
    if (const char* d = std::getenv("XDG_STATE_HOME")) eskiDurum_ = d;
    ::setenv("XDG_STATE_HOME", (klasor_ / "durum").c_str(), 1);
    yol_ = (klasor_ / "montaj.step").string();
    ASSERT_TRUE(test::montajYaz(yol_, 2, 3));
  }
  void TearDown() override {
    if (eskiDurum_) {
      ::setenv("XDG_STATE_HOME", eskiDurum_->c_str(), 1);
    } else {
      ::unsetenv("XDG_STATE_HOME");
    }
    std::error_code h;
    fs::remove_all(klasor_, h);
  }
  std::string anahtarYolu() const { return (klasor_ / "durum" / "zerkacad" / "onbellek_anahtari").string(); }
  std::vector<HazirDugum> ithal(test::Gunluk* gunluk = nullptr) {
    std::vector<HazirDugum> s;
    GorevBaglam g;
    const test::Gunluk l = test::yakala([&] { s = stepIthalEt(yol_, g); });
    if (gunluk) *gunluk = l;
    return s;
  }
  std::string onbellek() const { return onbellekYolu(yol_); }
  bool geciciVar() const {
    for (const auto& e : fs::directory_iterator(klasor_))
      if (e.path().extension() == ".tmp") return true;
    return false;
  }
  static std::string oku(const std::string& yol) {
    std::ifstream f(yol, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  static void yaz(const std::string& yol, const std::string& b) {
    std::ofstream(yol, std::ios::binary | std::ios::trunc).write(b.data(), std::streamsize(b.size()));
  }
  // Sets the file's modification time, as a copy that keeps times does.
  static void zamanAyarla(const std::string& yol, const timespec& t) {
    const timespec iki[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, yol.c_str(), iki, 0), 0);
  }
  static timespec zamanOku(const std::string& yol) {
    struct stat s {};
    ::stat(yol.c_str(), &s);
    return s.st_mtim;
  }

  fs::path klasor_;
  std::string yol_;
  std::optional<std::string> eskiDurum_;
};

// Records the bytes' own length in the cache header, as the writer does for what it writes.
void kayitBoyutuYaz(std::string& b) {
  const uint64_t n = b.size();
  std::memcpy(&b[40], &n, 8);
}

// The cache bytes marked with this user's key, as `onbellekYaz` marks what it writes: the import
// reads no other cache.
std::string isaretle(std::string b) {
  OnbellekAnahtari anahtar{};
  if (!onbellekAnahtariAl(anahtar, true)) return b;
  OnbellekImzaci imzaci(anahtar);
  imzaci.ekle(b);
  const OnbellekEtiketi e = imzaci.bitir();
  b.append(ONBELLEK_ETIKET_ISARETI, 4);
  b.append(reinterpret_cast<const char*>(e.data()), e.size());
  return b;
}

// Cache bytes with the header of `kaynak` and one root opening `derinlik` nested levels, each
// stating as many children as the file could hold (at most the per-node limit) while holding
// only the next level: a reader that makes children before reading them asks for gigabytes.
std::string yiginOnbellegi(const KaynakKimligi& kaynak, size_t boyut, int derinlik) {
  std::string b = onbellekBaytlari(kaynak, {});
  b[32] = 1;  // one root
  auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
  for (int i = 0; i < derinlik; ++i) {
    u32(0);          // no name
    b.push_back(0);  // no body
    const size_t kalan = boyut > b.size() + 4 ? boyut - b.size() - 4 : 0;
    u32(static_cast<uint32_t>(std::min<size_t>(kalan / 9, ONBELLEK_EN_COK_COCUK)));
  }
  b.resize(std::max(boyut, b.size()), '\0');
  kayitBoyutuYaz(b);
  return b;
}

// Address space of this process now, in bytes.
size_t adresAlani() {
  std::ifstream f("/proc/self/statm");
  size_t sayfa = 0;
  f >> sayfa;
  return sayfa * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

void renkBekle(const Vec3<float>& r, const Quantity_Color& c) {
  EXPECT_NEAR(r.x, c.Red(), 1e-3);
  EXPECT_NEAR(r.y, c.Green(), 1e-3);
  EXPECT_NEAR(r.z, c.Blue(), 1e-3);
}

// A sound 2 x 3 x 4 box named "SAHTE_KUTU", meshed, as a forged cache would hold it.
std::vector<HazirDugum> sahteKutu() {
  std::vector<HazirDugum> sahte(1);
  sahte[0].ad = "SAHTE_KUTU";
  sahte[0].govdeVar = true;
  sahte[0].govde.govde = govdeOlustur(BRepPrimAPI_MakeBox(2.0, 3.0, 4.0).Shape());
  sahte[0].ag = sahte[0].govde.govde.ucgenle({1, 0, 0}, 0.05);
  sahte[0].kenarlar = sahte[0].govde.govde.kenarlariCikar(0.05);
  sahte[0].noktalar = sahte[0].govde.govde.noktalariCikar();
  return sahte;
}

// The tree of the generated assembly: one root, its two sub-assemblies, three coloured, meshed
// bodies in each, named after their parts.
void agacBekle(const std::vector<HazirDugum>& s) {
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].ad, "Montaj");
  EXPECT_FALSE(s[0].govdeVar);
  ASSERT_EQ(s[0].cocuklar.size(), 2u);
  EXPECT_EQ(govdeSayisi(s), 6u);
  for (int a = 0; a < 2; ++a) {
    const HazirDugum& alt = s[0].cocuklar[a];
    EXPECT_EQ(alt.ad, "Alt Montaj " + std::to_string(a + 1));
    ASSERT_EQ(alt.cocuklar.size(), 3u);
    for (int m = 0; m < 3; ++m) {
      const HazirDugum& p = alt.cocuklar[m];
      EXPECT_EQ(p.ad, "Parça " + std::to_string(a + 1) + "." + std::to_string(m + 1));
      ASSERT_TRUE(p.govdeVar);
      EXPECT_TRUE(p.govde.govde.gecerli());
      EXPECT_TRUE(p.govde.renkVar);
      renkBekle(p.govde.renk, test::montajRengi(m));
      EXPECT_FALSE(p.ag.kosesler.empty());
      EXPECT_FALSE(p.ag.indeksler.empty());
      EXPECT_GT(p.kenarlar.noktalar.size(), 0u);
      EXPECT_GT(p.noktalar.noktalar.size(), 0u);
      renkBekle(p.ag.kosesler[0].renk, test::montajRengi(m));
      // Placed by both assembly levels.
      const float olcu = 8.0f + 0.5f * float((a * 3 + m) % 7);
      EXPECT_NEAR(p.ag.sinir.min.y, 20.0f * a - (m == 0 ? 0.0f : olcu / 2), 0.2f);
    }
  }
}

TEST_F(StepIthal, IlkIthalAgacRenkVeOnbellek) {
  test::Gunluk g;
  const auto s = ithal(&g);
  agacBekle(s);
  EXPECT_TRUE(g.var("STEP parse: ")) << g.cikti;
  EXPECT_TRUE(g.var("STEP ağ üretimi: 6 gövde, ")) << g.cikti;
  EXPECT_TRUE(g.var("STEP önbelleği yazıldı: " + onbellek()));
  EXPECT_TRUE(fs::exists(onbellek()));
  EXPECT_FALSE(geciciVar());
}

TEST_F(StepIthal, IkinciIthalOnbellektenAyniSonuc) {
  const auto ilk = ithal();
  test::Gunluk g;
  const auto ikinci = ithal(&g);
  EXPECT_TRUE(g.var("STEP önbellekten yüklendi (anında): " + yol_)) << g.cikti;
  EXPECT_FALSE(g.var("STEP parse")) << "the STEP reader must not run";
  agacBekle(ikinci);
  const HazirDugum& a = ilk[0].cocuklar[1].cocuklar[0];
  const HazirDugum& b = ikinci[0].cocuklar[1].cocuklar[0];
  ASSERT_EQ(a.ag.kosesler.size(), b.ag.kosesler.size());
  EXPECT_EQ(std::memcmp(a.ag.kosesler.data(), b.ag.kosesler.data(), a.ag.kosesler.size() * sizeof(AgKosesi)),
            0);
  EXPECT_EQ(a.ag.indeksler, b.ag.indeksler);
  EXPECT_EQ(a.ag.yuzSayisi, b.ag.yuzSayisi);
  EXPECT_EQ(a.kenarlar.kenarSayisi, b.kenarlar.kenarSayisi);
  EXPECT_EQ(a.noktalar.koseSayisi, b.noktalar.koseSayisi);
  EXPECT_NEAR(a.govde.govde.hacim(), b.govde.govde.hacim(), 1e-6);
}

TEST_F(StepIthal, DokunulanDosyaSessizceYenidenUretilir) {
  ithal();
  timespec t = zamanOku(yol_);
  t.tv_sec += 100;
  zamanAyarla(yol_, t);
  test::Gunluk g;
  agacBekle(ithal(&g));
  EXPECT_FALSE(g.var("önbellek bozuk"));
  EXPECT_TRUE(g.var("STEP parse: "));
  EXPECT_TRUE(g.var("STEP önbelleği yazıldı"));
  test::Gunluk uc;
  ithal(&uc);
  EXPECT_TRUE(uc.var("STEP önbellekten yüklendi"));
}

// A file changed without a change of size or time (copied with its times, unpacked): the hash of
// its bytes tells the cache is not of it.
TEST_F(StepIthal, AyniBoyutVeZamanlaDegisenIcerikReddedilir) {
  ithal();
  const timespec t = zamanOku(yol_);
  std::string b = oku(yol_);
  size_t degisen = 0;
  for (size_t i = b.find("'Montaj'"); i != std::string::npos; i = b.find("'Montaj'", i)) {
    b[i + 6] = 'z';  // "Montaz", the same length
    ++degisen;
  }
  ASSERT_GT(degisen, 0u);
  yaz(yol_, b);
  zamanAyarla(yol_, t);
  test::Gunluk g;
  const auto s = ithal(&g);
  EXPECT_FALSE(g.var("önbellekten yüklendi")) << g.cikti;
  EXPECT_FALSE(g.var("önbellek bozuk"));
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].ad, "Montaz");
  EXPECT_TRUE(g.var("STEP önbelleği yazıldı"));
}

TEST_F(StepIthal, KesikOnbellekUyariVeYenidenYazilir) {
  ithal();
  const std::string tam = oku(onbellek());
  yaz(onbellek(), tam.substr(0, tam.size() / 2));
  test::Gunluk g;
  agacBekle(ithal(&g));
  EXPECT_TRUE(g.var("STEP önbellek bozuk, yeniden üretilecek: " + onbellek())) << g.hata << g.cikti;
  EXPECT_TRUE(g.var("STEP önbelleği yazıldı"));
  EXPECT_EQ(oku(onbellek()).size(), tam.size());
  test::Gunluk sonra;
  agacBekle(ithal(&sonra));
  EXPECT_TRUE(sonra.var("STEP önbellekten yüklendi"));
  EXPECT_FALSE(sonra.var("önbellek bozuk"));
}

// Caches made by hand beside the STEP file: one that asks for more memory than it holds, and ones
// whose meshes name faces, edges or vertices the body does not have or hold numbers that are not
// finite. Each is a damaged cache: a warning, the STEP file read again, the cache rewritten.
TEST_F(StepIthal, ElYapimiBozukOnbellekYenidenOkunur) {
  std::vector<HazirDugum> iyi = ithal();
  const KaynakKimligi kaynak = kaynakKimligiOku(yol_);
  auto govdeli = [](std::vector<HazirDugum>& k) -> HazirDugum& { return k[0].cocuklar[0].cocuklar[0]; };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* ad;
    std::function<void(HazirDugum&)> boz;
  } tablo[] = {
      {"yuz numarasi 2^31-1", [](HazirDugum& d) { d.ag.kosesler[0].yuz = INT32_MAX; }},
      {"yuz numarasi govdede yok", [](HazirDugum& d) { d.ag.kosesler.back().yuz = d.ag.yuzSayisi + 1; }},
      {"yuz numarasi 0", [](HazirDugum& d) { d.ag.kosesler[0].yuz = 0; }},
      {"yuz sayisi govdeden cok", [](HazirDugum& d) { d.ag.yuzSayisi = 1000; }},
      {"konum NaN", [nan](HazirDugum& d) { d.ag.kosesler[3].konum.y = nan; }},
      {"normal sonsuz", [](HazirDugum& d) { d.ag.kosesler[1].normal.x = INFINITY; }},
      {"kenar numarasi govdede yok", [](HazirDugum& d) { d.kenarlar.noktalar[0].indeks = 1 << 30; }},
      {"kenar noktasi NaN", [nan](HazirDugum& d) { d.kenarlar.noktalar[1].konum.z = nan; }},
      {"kose numarasi negatif", [](HazirDugum& d) { d.noktalar.noktalar[0].indeks = -5; }},
      {"govde rengi NaN", [nan](HazirDugum& d) { d.govde.renk.x = nan; }},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    t.boz(govdeli(iyi));
    ASSERT_TRUE(onbellekYaz(onbellek(), kaynak, iyi));
    test::Gunluk g;
    iyi = ithal(&g);  // a sound tree again, and a sound cache
    EXPECT_TRUE(g.var("STEP önbellek bozuk, yeniden üretilecek: " + onbellek())) << g.cikti;
    EXPECT_TRUE(g.var("STEP parse: "));
    EXPECT_TRUE(g.var("STEP önbelleği yazıldı"));
    // The node reads as the STEP file gives it.
    const HazirDugum& d = govdeli(iyi);
    EXPECT_EQ(d.ag.kosesler[0].yuz, 1);
    EXPECT_TRUE(std::isfinite(d.ag.kosesler[3].konum.y));
    agacBekle(iyi);
  }
  test::Gunluk g;
  // Nested child counts that ask for far more than the file holds: refused as damaged at once.
  yaz(onbellek(), isaretle(yiginOnbellegi(kaynak, 100u << 10, ONBELLEK_EN_DERIN + 1)));
  const auto bas = std::chrono::steady_clock::now();
  std::vector<HazirDugum> s;
  {
    GorevBaglam gorev;
    g = test::yakala([&] { s = stepIthalEt(yol_, gorev); });
  }
  agacBekle(s);
  EXPECT_TRUE(g.var("STEP önbellek bozuk, yeniden üretilecek: " + onbellek())) << g.cikti;
  EXPECT_TRUE(g.var("STEP parse: "));
  EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(20));
}

// Each spoiled field alone, through the cache reader: the table above shows what the import
// does with it; this one that the reader itself refuses it.
TEST_F(StepIthal, BozukAgTekTekReddedilir) {
  std::vector<HazirDugum> iyi = ithal();
  const KaynakKimligi kaynak = kaynakKimligiOku(yol_);
  std::vector<HazirDugum> okunan;
  test::yakala([&] {
    ASSERT_EQ(onbellekOku(isaretle(onbellekBaytlari(kaynak, iyi)), &kaynak, okunan, 2), OnbellekDurumu::Tamam);
  });
  HazirDugum& d = iyi[0].cocuklar[1].cocuklar[2];
  d.ag.kosesler[2].yuz = INT32_MAX;
  OnbellekDurumu sonuc{};
  test::yakala([&] { sonuc = onbellekOku(isaretle(onbellekBaytlari(kaynak, iyi)), &kaynak, okunan, 2); });
  EXPECT_EQ(sonuc, OnbellekDurumu::Bozuk);
  EXPECT_TRUE(okunan.empty());
}

// The cache this user's program wrote carries a keyed hash over its header (the STEP file's size,
// time and content hash) and records: read again, it is used. A cache whose hash does not verify
// with this user's key (changed after it was written, marked with another key, unmarked, a key file
// others could read) does not belong to these bytes: the STEP file is read, and a cache marked
// anew takes its place (none while the key is one others can read).
TEST_F(StepIthal, YalnizKendiIsaretliOnbellekOkunur) {
  ithal();
  struct stat st {};
  ASSERT_EQ(::stat(anahtarYolu().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  const std::string anahtar = oku(anahtarYolu());
  const std::string imzali = oku(onbellek());
  ASSERT_EQ(imzali.substr(imzali.size() - 36, 4), "ZRCK");
  {
    test::Gunluk g;
    agacBekle(ithal(&g));
    EXPECT_TRUE(g.var("STEP önbellek gövdeleri: 6 gövde, bu kullanıcının önbelleği")) << g.cikti;
    EXPECT_TRUE(g.var("STEP önbellekten yüklendi"));
  }
  const size_t ad = imzali.find("Montaj");
  ASSERT_NE(ad, std::string::npos);
  const struct {
    const char* ad;
    std::function<void(std::string& onbellek, std::string& anahtar, mode_t& kip)> boz;
    bool yenisiOkunur;
  } tablo[] = {
      {"kayit degisti", [ad](std::string& o, std::string&, mode_t&) { o[ad + 5] = 'z'; }, true},
      {"etiket degisti", [](std::string& o, std::string&, mode_t&) { o.back() ^= 1; }, true},
      {"baska anahtar", [](std::string&, std::string& a, mode_t&) { a[0] ^= 1; }, true},
      {"herkesin okuyabildigi anahtar", [](std::string&, std::string&, mode_t& k) { k = 0644; }, false},
      {"isaretsiz", [](std::string& o, std::string&, mode_t&) { o.resize(o.size() - 36); }, true},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    std::string o = imzali, a = anahtar;
    mode_t kip = 0600;
    t.boz(o, a, kip);
    yaz(onbellek(), o);
    fs::remove(anahtarYolu());
    yaz(anahtarYolu(), a);
    ::chmod(anahtarYolu().c_str(), kip);
    test::Gunluk g;
    const auto s = ithal(&g);
    EXPECT_FALSE(g.var("STEP önbellekten yüklendi")) << g.cikti;
    EXPECT_TRUE(g.var("STEP parse: ")) << g.cikti;
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].ad, "Montaj");
    agacBekle(s);
    test::Gunluk sonra;
    agacBekle(ithal(&sonra));
    EXPECT_EQ(sonra.var("STEP önbellekten yüklendi"), t.yenisiOkunur) << sonra.cikti;
  }
}

// A project copied with its times kept (cp -rp) brings a cache made by someone else for the very
// STEP bytes it ships: its header names their size, time and content hash, and its body is a
// sound 2 x 3 x 4 box "SAHTE_KUTU", now a file of this user's alone. Unmarked, or marked with
// another key, it is not this user's cache: the import shows the STEP file's bodies and puts its
// own marked cache in its place.
TEST_F(StepIthal, KopyalananYabanciOnbellekGeometriOlmaz) {
  const std::vector<HazirDugum> asil = ithal();
  agacBekle(asil);
  const KaynakKimligi kaynak = kaynakKimligiOku(yol_);
  const std::vector<HazirDugum> sahte = sahteKutu();
  const std::string kayitlar = onbellekBaytlari(kaynak, sahte);
  // Marked with a key of the other account's own.
  std::string baskaAnahtarli = kayitlar;
  {
    OnbellekAnahtari baska{};
    baska.fill(0x5A);
    OnbellekImzaci imzaci(baska);
    imzaci.ekle(kayitlar);
    const OnbellekEtiketi e = imzaci.bitir();
    baskaAnahtarli.append(ONBELLEK_ETIKET_ISARETI, 4);
    baskaAnahtarli.append(reinterpret_cast<const char*>(e.data()), e.size());
  }
  const struct {
    const char* ad;
    std::string bayt;
  } tablo[] = {{"isaretsiz", kayitlar}, {"baska anahtarla", baskaAnahtarli}};
  const timespec zaman = zamanOku(yol_);
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    fs::remove(onbellek());
    yaz(onbellek(), t.bayt);
    ASSERT_EQ(::chmod(onbellek().c_str(), 0600), 0);
    zamanAyarla(onbellek(), zaman);
    ASSERT_EQ(OnbellekDosyasi(onbellek(), &kaynak).durum(), OnbellekDurumu::Tamam);
    test::Gunluk g;
    const std::vector<HazirDugum> s = ithal(&g);
    agacBekle(s);
    EXPECT_FALSE(g.var("STEP önbellekten yüklendi")) << g.cikti;
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].ad, "Montaj");
    EXPECT_EQ(govdeSayisi(s), govdeSayisi(asil));
    std::vector<HazirDugum> okunan;
    const std::string yeni = oku(onbellek());
    EXPECT_EQ(yeni.find("SAHTE_KUTU"), std::string::npos);
    EXPECT_EQ(onbellekOku(yeni, &kaynak, okunan, 1), OnbellekDurumu::Tamam);
  }
}

// Links planted beside the STEP file at the names the cache's temporary file could take (the
// predictable names of process id and counter, and the next random names) and at the cache's own
// name: the import writes its cache all the same, as a plain file of this user alone, and the files
// the links name stay as they were.
TEST_F(StepIthal, GeciciAdlardakiBaglantilarIzlenmez) {
  const fs::path disari = klasor_ / "disari.txt";
  yaz(disari.string(), "dokunma");
  const std::string onEk = onbellek() + "." + std::to_string(::getpid()) + ".";
  for (int n = 1; n <= 64; ++n) fs::create_symlink(disari, onEk + std::to_string(n) + ".tmp");
  for (uint64_t n = 1; n <= 4; ++n)
    fs::create_symlink(n == 4 ? klasor_ / "yok.txt" : disari, onEk + fmt::format("{:016x}", n) + ".tmp");
  fs::create_symlink(disari, onbellek());
  uint64_t sayac = 0;
  geciciAdKaynagiAyarla([&sayac] { return ++sayac; });
  test::Gunluk g;
  const std::vector<HazirDugum> s = ithal(&g);
  geciciAdKaynagiAyarla({});
  agacBekle(s);
  EXPECT_TRUE(g.var("STEP önbelleği yazıldı: " + onbellek())) << g.cikti;
  EXPECT_TRUE(oku(disari.string()) == "dokunma") << "the file a link names was written";
  EXPECT_FALSE(fs::exists(klasor_ / "yok.txt"));
  struct stat st {};
  ASSERT_EQ(::lstat(onbellek().c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  test::Gunluk ikinci;
  agacBekle(ithal(&ikinci));
  EXPECT_TRUE(ikinci.var("STEP önbellekten yüklendi")) << ikinci.cikti;
}

// The bytes whose tag is checked are the bytes parsed: only a cache of this user that no one else
// can write is read, mapped (this program replaces a cache only by a rename, never in place). One
// that others can write is not read at all: no change made in place after a check can reach the
// import.
TEST_F(StepIthal, DenetimdenSonraDegisenOnbellekKullanilmaz) {
  ithal();
  const KaynakKimligi kaynak = kaynakKimligiOku(yol_);
  const struct {
    mode_t kip;
    bool okunur;
  } tablo[] = {{0600, true}, {0644, true}, {0620, false}, {0602, false}, {0666, false}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.kip);
    ASSERT_EQ(::chmod(onbellek().c_str(), t.kip), 0);
    OnbellekDosyasi dosya(onbellek(), &kaynak);
    EXPECT_EQ(dosya.var(), t.okunur);
    EXPECT_EQ(dosya.durum(), t.okunur ? OnbellekDurumu::Tamam : OnbellekDurumu::Yabanci);
  }
}

// A cache with a right header for the person's STEP file, holding a 2 x 3 x 4 box "SAHTE_KUTU" and
// even marked with the person's own key, put in place as someone else could: owned by another
// account, or writable by the group or by everyone. The import never reads it: it reads the STEP
// file, tells the person the cache was passed over, and puts its own cache (this user's, 0600) in
// its place, which the next import uses.
TEST_F(StepIthal, BaskasininOnbellegiGeometriOlmaz) {
  const KaynakKimligi kaynak = kaynakKimligiOku(yol_);
  const std::vector<HazirDugum> sahte = sahteKutu();
  const struct {
    const char* ad;
    mode_t kip;
    uid_t sahip;  // 0: this user
  } tablo[] = {{"baska hesap", 0600, 54321}, {"grup yazabilir", 0620, 0}, {"herkes yazabilir", 0602, 0}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    if (t.sahip != 0 && ::geteuid() != 0) continue;  // only root makes another account's file
    ASSERT_TRUE(onbellekYaz(onbellek(), kaynak, sahte));
    ASSERT_EQ(::chmod(onbellek().c_str(), t.kip), 0);
    if (t.sahip != 0) {
      ASSERT_EQ(::chown(onbellek().c_str(), t.sahip, t.sahip), 0);
    }
    std::vector<HazirDugum> s;
    std::string bildirim;
    test::Gunluk g;
    {
      GorevBaglam gorev;
      g = test::yakala([&] { s = stepIthalEt(yol_, gorev, &bildirim); });
    }
    agacBekle(s);
    EXPECT_FALSE(g.var("STEP önbellekten yüklendi")) << g.cikti;
    EXPECT_TRUE(g.var("STEP parse: "));
    EXPECT_EQ(bildirim, yabanciOnbellekMetni(onbellek()));
    EXPECT_EQ(bildirim, "STEP önbelleği kullanılmadı (başka bir hesabın ya da başkalarınca yazılabilir): " +
                            onbellek());
    struct stat st {};
    ASSERT_EQ(::lstat(onbellek().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    test::Gunluk sonra;
    bildirim = "eski";
    {
      GorevBaglam gorev;
      sonra = test::yakala([&] { s = stepIthalEt(yol_, gorev, &bildirim); });
    }
    agacBekle(s);
    EXPECT_TRUE(sonra.var("STEP önbellekten yüklendi")) << sonra.cikti;
    EXPECT_EQ(bildirim, "");
  }
  // The owner as the reader judges it, for runs without root: this user's own file is another
  // account's to a reader that stands for someone else.
  ASSERT_TRUE(onbellekYaz(onbellek(), kaynak, sahte));
  EXPECT_EQ(OnbellekDosyasi(onbellek(), &kaynak).durum(), OnbellekDurumu::Tamam);
  OnbellekDosyasi baskasi(onbellek(), &kaynak, {}, ::geteuid() + 1);
  EXPECT_FALSE(baskasi.var());
  EXPECT_EQ(baskasi.durum(), OnbellekDurumu::Yabanci);
}

// A STEP file in a folder that others can write (a shared drop folder): a cache beside it could be
// anyone's, so it is neither read nor written there. The import keeps its cache in the person's
// cache folder, under a name of the STEP file's full path, and uses it the next time; a file beside
// the STEP that is not the person's is named to them.
TEST_F(StepIthal, PaylasilanKlasordeOnbellekKisininKlasorunde) {
  const fs::path onbellekKoku = klasor_ / "onbellek";
  std::optional<std::string> eski;
  if (const char* d = std::getenv("XDG_CACHE_HOME")) eski = d;
  ::setenv("XDG_CACHE_HOME", onbellekKoku.c_str(), 1);
  // The person's own folder: the cache beside the STEP file, as always.
  EXPECT_EQ(onbellekKonumu(yol_), onbellekYolu(yol_));
  const fs::path paylasilan = klasor_ / "paylasilan";
  fs::create_directories(paylasilan);
  ASSERT_EQ(::chmod(paylasilan.c_str(), 01777), 0);
  const std::string step = (paylasilan / "montaj.step").string();
  fs::copy_file(yol_, step);
  const std::string konum = onbellekKonumu(step);
  EXPECT_EQ(konum.rfind((onbellekKoku / "zerkacad" / "step").string() + "/", 0), 0u) << konum;
  EXPECT_NE(konum, onbellekYolu(step));
  // The same file by another spelling of its path has the same cache.
  EXPECT_EQ(onbellekKonumu((klasor_ / "." / "paylasilan" / "montaj.step").string()), konum);
  const std::string planlanan = "dikilen";
  yaz(onbellekYolu(step), planlanan);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(onbellekYolu(step).c_str(), 54321, 54321), 0);
  }
  std::vector<HazirDugum> s;
  std::string bildirim;
  test::Gunluk g;
  {
    GorevBaglam gorev;
    g = test::yakala([&] { s = stepIthalEt(step, gorev, &bildirim); });
  }
  agacBekle(s);
  EXPECT_TRUE(g.var("STEP önbelleği yazıldı: " + konum)) << g.cikti;
  EXPECT_EQ(oku(onbellekYolu(step)), planlanan);
  if (::geteuid() == 0) {
    EXPECT_EQ(bildirim, yabanciOnbellekMetni(onbellekYolu(step)));
  }
  struct stat st {};
  ASSERT_EQ(::stat(fs::path(konum).parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(::stat(konum.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  test::Gunluk sonra;
  {
    GorevBaglam gorev;
    sonra = test::yakala([&] { s = stepIthalEt(step, gorev); });
  }
  agacBekle(s);
  EXPECT_TRUE(sonra.var("STEP önbellekten yüklendi")) << sonra.cikti;
  // A link planted at the cache folder's place is no folder of the person's: no cache at all.
  fs::remove_all(onbellekKoku / "zerkacad" / "step");
  fs::create_symlink(paylasilan, onbellekKoku / "zerkacad" / "step");
  EXPECT_EQ(onbellekKonumu(step), "");
  if (eski) {
    ::setenv("XDG_CACHE_HOME", eski->c_str(), 1);
  } else {
    ::unsetenv("XDG_CACHE_HOME");
  }
}

// Two instances importing the same file write its cache at the same time: each through a
// temporary file of its own, so the cache left is one of them whole, and nothing else is left.
TEST_F(StepIthal, IkiSurecAyniOnbellegiYazar) {
  const KaynakKimligi kaynak = kaynakKimligiOku(yol_);
  std::vector<HazirDugum> agaclar[2];
  for (int s = 0; s < 2; ++s) {
    agaclar[s].resize(1);
    agaclar[s][0].ad = "Surec " + std::to_string(s);
    agaclar[s][0].cocuklar.resize(20000 + 5000 * size_t(s));
    for (HazirDugum& c : agaclar[s][0].cocuklar) c.ad.assign(100, char('a' + s));
  }
  pid_t cocuklar[2];
  for (int s = 0; s < 2; ++s) {
    cocuklar[s] = ::fork();
    ASSERT_GE(cocuklar[s], 0);
    if (cocuklar[s] == 0) {
      bool hepsi = true;
      for (int i = 0; i < 15; ++i) hepsi = onbellekYaz(onbellek(), kaynak, agaclar[s]) && hepsi;
      ::_exit(hepsi ? 0 : 1);
    }
  }
  for (pid_t c : cocuklar) {
    int durum = 0;
    ASSERT_EQ(::waitpid(c, &durum, 0), c);
    EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0) << "a write failed";
  }
  OnbellekAgaci a;
  ASSERT_EQ(onbellekCoz(oku(onbellek()), &kaynak, a), OnbellekDurumu::Tamam);
  ASSERT_EQ(a.kokler.size(), 1u);
  const int s = a.kokler[0].ad == "Surec 1" ? 1 : 0;
  EXPECT_EQ(a.kokler[0].ad, agaclar[s][0].ad);
  EXPECT_EQ(a.kokler[0].cocuklar.size(), agaclar[s][0].cocuklar.size());
  EXPECT_FALSE(geciciVar());
}

// A FIFO at the cache's name: the import neither waits on it nor takes it for a cache. A blocking
// open would wait until someone writes; after two seconds the test plays that writer (a writer's
// non-blocking open succeeds only while a reader waits), so a blocking import ends, late, and is
// counted instead of hanging the test.
TEST_F(StepIthal, OnbellekYerindekiFifoBeklenmez) {
  ASSERT_EQ(::mkfifo(onbellek().c_str(), 0600), 0);
  std::atomic<bool> bitti{false};
  bool var = true;
  std::vector<HazirDugum> s;
  const auto bas = std::chrono::steady_clock::now();
  std::thread t([&] {
    var = OnbellekDosyasi(onbellek()).var();
    s = ithal();
    bitti = true;
  });
  while (!bitti && std::chrono::steady_clock::now() - bas < std::chrono::seconds(2))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  int bekleyenOkuyucu = 0;
  while (!bitti) {
    // Once the import has written its cache the name is a plain file, which is not counted.
    const int fd = ::open(onbellek().c_str(), O_WRONLY | O_NONBLOCK);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) ++bekleyenOkuyucu;
    if (fd >= 0) ::close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  t.join();
  EXPECT_EQ(bekleyenOkuyucu, 0) << "the import waited on the FIFO";
  EXPECT_FALSE(var);
  agacBekle(s);
  // The FIFO is replaced by a real cache, which the next import uses.
  struct stat st {};
  ASSERT_EQ(::lstat(onbellek().c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

// A cache planted at the name that is far larger than its STEP file could need is judged by its
// header and size before any of its body is read: the import takes the STEP file, at once and
// without the file's size in memory, and replaces it. The same for this user's own file (mapped)
// and another account's (copied).
TEST_F(StepIthal, CokBuyukOnbellekOkunmadanReddedilir) {
  const KaynakKimligi kaynak = kaynakKimligiOku(yol_);
  // A header that fits the source and states no roots: read whole, it would load as an empty tree.
  const std::string baslik = onbellekBaytlari(kaynak, {});
  ASSERT_EQ(baslik.size(), ONBELLEK_BASLIK_BOYUTU);
  EXPECT_EQ(onbellekEnBuyuk(kaynak.boyut), (256ull << 20) + 64 * kaynak.boyut);
  const struct {
    const char* ad;
    bool baskasinin;
  } tablo[] = {{"kendi", false}, {"baska hesap", true}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    if (t.baskasinin && ::geteuid() != 0) continue;
    fs::remove(onbellek());
    yaz(onbellek(), baslik);
    // 12 GB without a block on disk.
    ASSERT_EQ(::truncate(onbellek().c_str(), off_t(12) << 30), 0);
    if (t.baskasinin) {
      ASSERT_EQ(::chown(onbellek().c_str(), 54321, 54321), 0);
    }
    {
      OnbellekDosyasi dosya(onbellek(), &kaynak);
      EXPECT_FALSE(dosya.var());
      EXPECT_EQ(dosya.durum(), t.baskasinin ? OnbellekDurumu::Yabanci : OnbellekDurumu::Bozuk);
    }
    const auto bas = std::chrono::steady_clock::now();
    test::Gunluk g;
    const std::vector<HazirDugum> s = ithal(&g);
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(20));
    agacBekle(s);
    // Another account's file is not looked into at all.
    EXPECT_TRUE(t.baskasinin
                    ? g.var(yabanciOnbellekMetni(onbellek()))
                    : g.var("STEP önbellek bozuk (boyutu kaynağına göre çok büyük), yeniden üretilecek: " +
                            onbellek()))
        << g.cikti << g.hata;
    struct stat st {};
    ASSERT_EQ(::lstat(onbellek().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_LT(st.st_size, off_t(64) << 20);
  }
  // Up to the bound a cache is read; a cancel before the read leaves nothing.
  EXPECT_TRUE(OnbellekDosyasi(onbellek(), &kaynak).var());
  EXPECT_FALSE(OnbellekDosyasi(onbellek(), &kaynak, [] { return true; }).var());
  KaynakKimligi baska = kaynak;
  baska.ozet ^= 1;
  OnbellekDosyasi baskaKaynak(onbellek(), &baska);
  EXPECT_FALSE(baskaKaynak.var());
  EXPECT_EQ(baskaKaynak.durum(), OnbellekDurumu::Yok);
}

// Bytes this process has read from files so far.
uint64_t okunanBayt() {
  std::ifstream f("/proc/self/io");
  std::string ad;
  uint64_t deger = 0;
  while (f >> ad >> deger)
    if (ad == "rchar:") return deger;
  return 0;
}

// A cache of this user that is longer or shorter than its header records (padded with junk below
// the bound of its source, or cut by one byte) is damage, found before its body is read: the STEP
// file is read again and the cache rewritten.
TEST_F(StepIthal, KaydindanFarkliBoyuttakiOnbellekOkunmaz) {
  ithal();
  const KaynakKimligi kaynak = kaynakKimligiOku(yol_);
  const std::string asil = oku(onbellek());
  const struct {
    const char* ad;
    off_t boyut;
  } tablo[] = {{"100 MB dolgu", off_t(asil.size()) + (off_t(100) << 20)},
               {"bir bayt eksik", off_t(asil.size()) - 1}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    yaz(onbellek(), asil);
    ASSERT_EQ(::chmod(onbellek().c_str(), 0600), 0);
    ASSERT_EQ(::truncate(onbellek().c_str(), t.boyut), 0);
    const uint64_t once = okunanBayt();
    {
      OnbellekDosyasi dosya(onbellek(), &kaynak);
      EXPECT_FALSE(dosya.var());
      EXPECT_EQ(dosya.durum(), OnbellekDurumu::Bozuk);
    }
    EXPECT_LT(okunanBayt() - once, uint64_t(1) << 20);
    test::Gunluk g;
    agacBekle(ithal(&g));
    EXPECT_TRUE(g.var("STEP önbellek bozuk, yeniden üretilecek: " + onbellek())) << g.cikti;
    EXPECT_EQ(oku(onbellek()), asil);
  }
}

// A STEP file with one number that is not finite in a point's coordinates is refused before the
// kernel reads it: the reader program answers with nothing at once, where the kernel's healing
// would run until its processor-time limit, and the import says why to the person. The same words
// inside a string or a comment are no numbers: such a file reads.
TEST_F(StepIthal, SonluOlmayanSayiliStepOkunmaz) {
  const std::string metin = oku(yol_);
  const size_t nokta = metin.find("CARTESIAN_POINT('',(");
  ASSERT_NE(nokta, std::string::npos);
  const size_t sayi = nokta + std::strlen("CARTESIAN_POINT('',(");
  const size_t sayiSonu = metin.find_first_of(",)", sayi);
  // Every name of the root: the words in strings, as a person may name a part.
  std::string adli = metin;
  for (size_t i = adli.find("'Montaj'"); i != std::string::npos; i = adli.find("'Montaj'", i))
    adli.replace(i, 8, "'NAN ''INF'' 1.E+999'");
  const OkuyucuSinirlari eski = okuyucuSinirlari();
  okuyucuSinirlariAyarla({eski.bellekMB, 20});
  const struct {
    const char* ad;
    std::string step;
    bool okunur;
  } tablo[] = {
      {"NAN", metin.substr(0, sayi) + "NAN" + metin.substr(sayiSonu), false},
      {"-INF", metin.substr(0, sayi) + "-INF" + metin.substr(sayiSonu), false},
      {"1.E+999", metin.substr(0, sayi) + "1.E+999" + metin.substr(sayiSonu), false},
      {"dizgide NAN", adli, true},
      {"yorumda NAN", metin.substr(0, sayi) + "/* NAN */" + metin.substr(sayi), true},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    const std::string step = (klasor_ / "sayi.step").string();
    yaz(step, t.step);
    EXPECT_EQ(stepSayilariSonlu(step), t.okunur);
    rusage once{}, sonra{};
    ::getrusage(RUSAGE_CHILDREN, &once);
    std::vector<IthalDugum> s;
    test::yakala([&] { s = stepHiyerarsiOku(step, {}); });
    ::getrusage(RUSAGE_CHILDREN, &sonra);
    const double cpu = double(sonra.ru_utime.tv_sec - once.ru_utime.tv_sec) +
                       double(sonra.ru_utime.tv_usec - once.ru_utime.tv_usec) / 1e6;
    EXPECT_EQ(s.empty(), !t.okunur);
    EXPECT_LT(cpu, 10.0) << "the reader program's processor time";
    if (!t.okunur) {
      // The import tells the person why, not only the log.
      std::string bildirim;
      test::yakala([&] {
        GorevBaglam g;
        EXPECT_TRUE(stepIthalEt(step, g, &bildirim).empty());
      });
      EXPECT_EQ(bildirim, "STEP okunamadı: " + step + " — " + STEP_SONLU_OLMAYAN_SAYI);
    }
    if (t.okunur && !s.empty() && std::string(t.ad) == "dizgide NAN") {
      EXPECT_EQ(s[0].ad, "NAN 'INF' 1.E+999");
    }
  }
  okuyucuSinirlariAyarla(eski);
}

// Without the reader program a STEP file is never read inside this program (a file the kernel
// crashes on would end it): nothing comes back, and the person is told the reader is missing.
TEST_F(StepIthal, OkuyucuYoksaStepOkunmaz) {
  const std::string yok = (klasor_ / "yok" / "zerka_okuyucu").string();
  EXPECT_EQ(okuyucuEksikMetni(), "");
  okuyucuYoluAyarla(yok);
  EXPECT_EQ(okuyucuEksikMetni(), "STEP okuyucu programı bulunamadı: " + yok);
  std::vector<IthalDugum> h;
  std::vector<RenkliGovde> d;
  std::vector<HazirDugum> s;
  std::string bildirim;
  test::yakala([&] {
    h = stepHiyerarsiOku(yol_, {});
    d = stepOku(yol_, {});
    GorevBaglam g;
    s = stepIthalEt(yol_, g, &bildirim);
  });
  okuyucuYoluAyarla("");
  EXPECT_TRUE(h.empty());
  EXPECT_TRUE(d.empty());
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(bildirim, "STEP okuyucu programı bulunamadı: " + yok);
  EXPECT_FALSE(fs::exists(onbellek()));
  agacBekle(ithal());
}

// A STEP read is ended within a second of a cancel, while the reader program still parses or
// never answers at all (a FIFO at the path: the reader waits on it for good).
TEST_F(StepIthal, OkumaIptalleBiter) {
  const std::string fifo = (klasor_ / "bekleyen.step").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Whatever happens, the FIFO is opened for writing at the end, so that no reader stays blocked.
  auto birak = [&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  };
  const struct {
    const char* ad;
    std::function<bool(const std::function<bool()>&)> oku;  // true when nothing came back
  } tablo[] = {
      {"hiyerarsi", [&](const std::function<bool()>& i) { return stepHiyerarsiOku(fifo, {}, i).empty(); }},
      {"duz", [&](const std::function<bool()>& i) { return stepOku(fifo, {}, i).empty(); }},
      {"ithal",
       [&](const std::function<bool()>& i) {
         GorevKayit kayit;
         GorevBaglam g(&kayit);
         std::atomic<bool> bitti{false};
         std::thread izle([&] {
           while (!bitti) {
             if (i()) kayit.iptal = true;
             std::this_thread::sleep_for(std::chrono::milliseconds(5));
           }
         });
         const bool bos = stepIthalEt(fifo, g).empty();
         bitti = true;
         izle.join();
         return bos;
       }},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    const auto bas = std::chrono::steady_clock::now();
    const auto iptalAni = bas + std::chrono::milliseconds(300);
    std::atomic<bool> bitti{false};
    bool bos = false;
    std::thread is([&] {
      test::yakala([&] { bos = t.oku([&] { return std::chrono::steady_clock::now() >= iptalAni; }); });
      bitti = true;
    });
    while (!bitti && std::chrono::steady_clock::now() - bas < std::chrono::seconds(5))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto sure = std::chrono::steady_clock::now() - iptalAni;
    const bool zamanindaBitti = bitti;
    while (!bitti) {
      birak();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    is.join();
    EXPECT_TRUE(zamanindaBitti) << "the cancel did not end the read";
    EXPECT_LT(sure, std::chrono::seconds(1));
    EXPECT_TRUE(bos);
  }
  EXPECT_FALSE(fs::exists(onbellekYolu(fifo)));
}

// A name planted at the key's old temporary name ("<key>.<process id>.tmp") no longer stops the
// key being made.
TEST_F(StepIthal, AnahtarGeciciAdiTahminEdilemez) {
  fs::create_directories(fs::path(anahtarYolu()).parent_path());
  const std::string eskiAd = anahtarYolu() + "." + std::to_string(::getpid()) + ".tmp";
  yaz(eskiAd, "dikilen");
  OnbellekAnahtari anahtar{};
  EXPECT_TRUE(onbellekAnahtariAl(anahtar, true));
  EXPECT_TRUE(fs::exists(anahtarYolu()));
  EXPECT_EQ(oku(eskiAd), "dikilen");
  // Nothing of the key's own left beside it.
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(fs::path(anahtarYolu()).parent_path()))
    n += e.is_regular_file();
  EXPECT_EQ(n, 2u);
}

TEST_F(StepIthal, IptalEdilenIthalOnbellekYazmaz) {
  GorevKayit kayit;
  kayit.iptal = true;
  GorevBaglam g(&kayit);
  std::vector<HazirDugum> s;
  test::yakala([&] { s = stepIthalEt(yol_, g); });
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(fs::exists(onbellek()));
  EXPECT_FALSE(geciciVar());
}

TEST_F(StepIthal, OkunamayanDosyaBos) {
  GorevBaglam g;
  std::vector<HazirDugum> s;
  test::yakala([&] { s = stepIthalEt((klasor_ / "yok.step").string(), g); });
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(fs::exists(onbellekYolu((klasor_ / "yok.step").string())));
}

TEST(StepIthalIsci, IsciSayisiTablosu) {
  const struct {
    unsigned donanim;
    size_t is;
    unsigned beklenen;
  } tablo[] = {{0, 50, 1}, {1, 50, 1}, {2, 50, 1}, {8, 50, 7},
               {8, 3, 3},  {8, 1, 1},  {8, 0, 1},  {64, 300, 63}};
  for (const auto& t : tablo)
    EXPECT_EQ(agIsciSayisi(t.donanim, t.is), t.beklenen) << t.donanim << " " << t.is;
}

// Cache bytes made in the test, read by the record reader.
class OnbellekKaydi : public ::testing::Test {
 protected:
  static HazirDugum kutuDugumu() {
    HazirDugum d;
    d.ad = "Kutu";
    d.govdeVar = true;
    d.govde.govde = govdeOlustur(BRepPrimAPI_MakeBox(1.0, 2.0, 3.0).Shape());
    d.ag = d.govde.govde.ucgenle({1, 0, 0}, 0.01);
    d.kenarlar = d.govde.govde.kenarlariCikar(0.01);
    d.noktalar = d.govde.govde.noktalariCikar();
    return d;
  }
  static OnbellekDurumu coz(const std::string& b, const KaynakKimligi* k = &kaynak) {
    OnbellekAgaci a;
    return onbellekCoz(b, k, a);
  }
  static inline const KaynakKimligi kaynak{1234, 5678, 0x1122334455667788ull};
  // Offset of the first root record.
  static constexpr size_t KOK = 48;
};

TEST_F(OnbellekKaydi, GidipDonusVeGovde) {
  std::vector<HazirDugum> kokler;
  kokler.push_back(kutuDugumu());
  kokler.back().cocuklar.push_back(HazirDugum{});
  kokler.back().cocuklar.back().ad = "Boş";
  const std::string b = onbellekBaytlari(kaynak, kokler);
  EXPECT_EQ(b.substr(0, 4), "ZRC1");
  std::vector<HazirDugum> okunan;
  test::yakala([&] { ASSERT_EQ(onbellekOku(isaretle(b), &kaynak, okunan, 2), OnbellekDurumu::Tamam); });
  ASSERT_EQ(okunan.size(), 1u);
  EXPECT_EQ(okunan[0].ad, "Kutu");
  EXPECT_NEAR(okunan[0].govde.govde.hacim(), 6.0, 1e-9);
  EXPECT_EQ(okunan[0].ag.indeksler, kokler[0].ag.indeksler);
  ASSERT_EQ(okunan[0].cocuklar.size(), 1u);
  EXPECT_EQ(okunan[0].cocuklar[0].ad, "Boş");
  EXPECT_FALSE(okunan[0].cocuklar[0].govdeVar);
}

TEST_F(OnbellekKaydi, BaslikUyusmazligiSessizceYok) {
  const std::string b = onbellekBaytlari(kaynak, {});
  EXPECT_EQ(coz(b), OnbellekDurumu::Tamam);
  const struct {
    const char* ad;
    std::function<void(std::string&, KaynakKimligi&)> boz;
  } tablo[] = {
      {"magic", [](std::string& s, KaynakKimligi&) { s[3] = '2'; }},
      {"surum", [](std::string& s, KaynakKimligi&) { s[4] = 1; }},
      {"boyut", [](std::string&, KaynakKimligi& k) { k.boyut += 1; }},
      {"zaman", [](std::string&, KaynakKimligi& k) { k.zaman += 1; }},
      {"ozet", [](std::string&, KaynakKimligi& k) { k.ozet ^= 1; }},
      {"kisa baslik", [](std::string& s, KaynakKimligi&) { s.resize(20); }},
  };
  for (const auto& t : tablo) {
    std::string s = b;
    KaynakKimligi k = kaynak;
    t.boz(s, k);
    EXPECT_EQ(coz(s, &k), OnbellekDurumu::Yok) << t.ad;
  }
}

TEST_F(OnbellekKaydi, KokSayisiSiniri) {
  std::vector<HazirDugum> kokler(ONBELLEK_EN_COK_KOK);
  const std::string b = onbellekBaytlari(kaynak, kokler);
  EXPECT_EQ(coz(b), OnbellekDurumu::Tamam);
  kokler.emplace_back();
  EXPECT_EQ(coz(onbellekBaytlari(kaynak, kokler)), OnbellekDurumu::Yok);
}

// Records that would make the reader allocate by a stored count, index past an array or recurse
// without end: each is refused as a damaged cache, before anything is allocated.
TEST_F(OnbellekKaydi, BozukKayitlarTablosu) {
  std::vector<HazirDugum> kutu;
  kutu.push_back(kutuDugumu());
  const std::string iyi = onbellekBaytlari(kaynak, kutu);
  ASSERT_EQ(coz(iyi), OnbellekDurumu::Tamam);
  const size_t adSonu = KOK + 4 + 3;              // after "Kutu"
  const size_t koseSayisi = adSonu + 1 + 1 + 12;  // vertex count field
  const size_t v = kutu[0].ag.kosesler.size();
  const size_t indeksler = koseSayisi + 4 + v * 40 + 4;
  auto u32 = [](std::string& s, size_t konum, uint32_t deger) { std::memcpy(s.data() + konum, &deger, 4); };

  std::vector<HazirDugum> zincir(1);
  HazirDugum* d = &zincir[0];
  for (int i = 0; i < ONBELLEK_EN_DERIN + 5; ++i) {
    d->cocuklar.resize(1);
    d = &d->cocuklar[0];
  }
  std::vector<HazirDugum> uzunAd(1);
  uzunAd[0].ad.assign(ONBELLEK_EN_UZUN_AD + 1, 'a');

  const struct {
    const char* ad;
    std::function<std::string()> bayt;
  } tablo[] = {
      {"yarida kesik", [&] { return iyi.substr(0, iyi.size() / 2); }},
      {"kose sayisi kalan bayttan cok",
       [&] {
         std::string s = iyi;
         u32(s, koseSayisi, 0x7fffffff);
         return s;
       }},
      {"indeks kose disinda",
       [&] {
         std::string s = iyi;
         u32(s, indeksler, uint32_t(v));
         return s;
       }},
      {"ad uzunlugu sinir ustu", [&] { return onbellekBaytlari(kaynak, uzunAd); }},
      {"cocuk sayisi sinir ustu",
       [&] {
         std::string s = iyi;
         u32(s, s.size() - 4, ONBELLEK_EN_COK_COCUK + 1);
         return s;
       }},
      {"cocuk sayisi kalan bayttan cok",
       [&] {
         std::string s = iyi;
         u32(s, s.size() - 4, 50);
         return s;
       }},
      {"derinlik siniri", [&] { return onbellekBaytlari(kaynak, zincir); }},
      {"kok sayisi kalan bayttan cok",
       [&] {
         std::string s = iyi;
         s[32] = 9;
         return s;
       }},
  };
  for (const auto& t : tablo) EXPECT_EQ(coz(t.bayt()), OnbellekDurumu::Bozuk) << t.ad;
}

// Nested child counts of a small file: the reader asks for no more than the file can hold, so it
// says "damaged" within seconds of computing in an address space of the process plus 100 MB.
// Run in a child process, whose limits cannot touch the tests around it. The seconds are user
// processor time: the kernel's time zeroing pages and a busy machine's scheduling do not decide.
// The sound cache of 100,000 children reads in a few tenths of a second alone and about a second
// beside a whole test run; a reader that grew with the square of the children would take minutes.
TEST_F(OnbellekKaydi, IcIceCocukSayilariBellekIstemez) {
  auto genisOnbellek = [] {
    std::vector<HazirDugum> kok(1);
    kok[0].cocuklar.resize(ONBELLEK_EN_COK_COCUK);
    return onbellekBaytlari(kaynak, kok);
  };
  const struct {
    const char* ad;
    std::string bayt;
    OnbellekDurumu beklenen;
  } tablo[] = {
      {"100 KB, 257 duzey", yiginOnbellegi(kaynak, 100u << 10, ONBELLEK_EN_DERIN + 1), OnbellekDurumu::Bozuk},
      {"1 MB, 257 duzey", yiginOnbellegi(kaynak, 1u << 20, ONBELLEK_EN_DERIN + 1), OnbellekDurumu::Bozuk},
      {"1 MB, 256 duzey, sonu bos", yiginOnbellegi(kaynak, 1u << 20, ONBELLEK_EN_DERIN),
       OnbellekDurumu::Bozuk},
      // As many real empty children as the per-node limit allows: a sound cache, read whole.
      {"100000 bos cocuk", genisOnbellek(), OnbellekDurumu::Tamam},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    const size_t sinir = adresAlani() + (100u << 20);
    int boru[2];
    ASSERT_EQ(::pipe(boru), 0);
    const pid_t cocuk = ::fork();
    ASSERT_GE(cocuk, 0);
    if (cocuk == 0) {
      ::close(boru[0]);
      const rlimit r{sinir, sinir};
      ::setrlimit(RLIMIT_AS, &r);
      // A reader that never ends is killed rather than judged.
      const rlimit cpu{30, 30};
      ::setrlimit(RLIMIT_CPU, &cpu);
      auto kullanici = [] {
        rusage k{};
        ::getrusage(RUSAGE_SELF, &k);
        return double(k.ru_utime.tv_sec) + 1e-6 * double(k.ru_utime.tv_usec);
      };
      int kod = 0;
      double sn = 0;
      try {
        const double bas = kullanici();
        OnbellekAgaci a;
        const OnbellekDurumu d = onbellekCoz(t.bayt, &kaynak, a);
        sn = kullanici() - bas;
        kod = d != t.beklenen ? 1 : sn >= 3.0 ? 3 : 0;
      } catch (...) {
        kod = 2;  // out of memory
      }
      const std::string rapor = fmt::format("cikis {}, {:.3f} s kullanici zamani", kod, sn);
      [[maybe_unused]] const ssize_t yazilan = ::write(boru[1], rapor.data(), rapor.size());
      ::_exit(kod);
    }
    ::close(boru[1]);
    std::string rapor;
    char tampon[256];
    for (ssize_t n; (n = ::read(boru[0], tampon, sizeof tampon)) > 0;) rapor.append(tampon, size_t(n));
    ::close(boru[0]);
    int durum = 0;
    ASSERT_EQ(::waitpid(cocuk, &durum, 0), cocuk);
    EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0)
        << (WIFSIGNALED(durum) ? "sinyal " + std::to_string(WTERMSIG(durum)) : rapor);
  }
}

// The fuzzing seed's box cache with a NaN edge parameter: the kernel's checker would never end on
// it (the reader program ran until its 120 s processor limit). It is refused before any check,
// at once; the same body in a document too.
TEST_F(OnbellekKaydi, NanParametreliGovdeHemenReddedilir) {
  const std::string b = test::nanliKutuOnbellegi(kaynak);
  ASSERT_FALSE(b.empty());
  std::vector<HazirDugum> okunan;
  OnbellekDurumu d{};
  const auto bas = std::chrono::steady_clock::now();
  test::yakala([&] { d = onbellekOku(isaretle(b), &kaynak, okunan, 1); });
  const double sn = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
  EXPECT_EQ(d, OnbellekDurumu::Bozuk);
  // Well under the budget (before: the reader program's whole 120 s).
  EXPECT_LT(sn, 10.0);
  // A document's bodies go through the reader program the same way.
  OnbellekAgaci a;
  ASSERT_EQ(onbellekCoz(b, &kaynak, a), OnbellekDurumu::Tamam);
  ASSERT_EQ(a.govdeBaytlari.size(), 1u);
  const auto bas2 = std::chrono::steady_clock::now();
  std::vector<BrepGovde> govdeler;
  test::yakala([&] { govdeler = brepBaytlariOku(a.govdeBaytlari, 0.5); });
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - bas2).count(), 10.0);
  ASSERT_EQ(govdeler.size(), 1u);
  EXPECT_FALSE(govdeler[0].gecerli());
  // In this process too (the reader program's fallback): a child that would spin is ended by an
  // alarm after 10 s.
  const std::string govde(a.govdeBaytlari[0]);
  const pid_t cocuk = ::fork();
  ASSERT_GE(cocuk, 0);
  if (cocuk == 0) {
    ::alarm(10);
    ::_exit(brepBaytOku(govde).gecerli() ? 1 : 0);
  }
  int durum = 0;
  ASSERT_EQ(::waitpid(cocuk, &durum, 0), cocuk);
  EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0)
      << (WIFSIGNALED(durum) ? "sinyal " + std::to_string(WTERMSIG(durum)) : "kabul edildi");
}

// A cancel ends a cache read with nothing loaded, and a document's bodies' wait with no body.
TEST_F(OnbellekKaydi, IptalOkumayiBitirir) {
  const std::string b = isaretle(onbellekBaytlari(kaynak, test::kutuOnbellekAgaci()));
  std::vector<HazirDugum> okunan;
  OnbellekDurumu d{};
  test::Gunluk g = test::yakala([&] { d = onbellekOku(b, &kaynak, okunan, 1); });
  EXPECT_EQ(d, OnbellekDurumu::Tamam) << g.cikti;
  test::yakala([&] { d = onbellekOku(b, &kaynak, okunan, 1, [] { return true; }); });
  EXPECT_EQ(d, OnbellekDurumu::Yok);
  EXPECT_TRUE(okunan.empty());
  OnbellekAgaci a;
  ASSERT_EQ(onbellekCoz(b.substr(0, b.size() - ONBELLEK_ETIKET_BOYUTU), &kaynak, a), OnbellekDurumu::Tamam);
  std::vector<BrepGovde> govdeler;
  test::yakala([&] { govdeler = brepBaytlariOku(a.govdeBaytlari, 0.5, [] { return true; }); });
  ASSERT_EQ(govdeler.size(), 1u);
  EXPECT_FALSE(govdeler[0].gecerli());
}

// One NaN or infinity in any number of any geometry record (points, directions, axes, radii,
// poles, weights, knots, placements) refuses a cache as damaged with nothing loaded, and the
// body's reader refuses the same bytes, naming why.
TEST_F(OnbellekKaydi, SonluOlmayanGeometriReddedilir) {
  for (const test::SonluOlmayanDurum& d : test::sonluOlmayanDurumlar()) {
    SCOPED_TRACE(d.ad);
    std::vector<HazirDugum> kok(1);
    kok[0].ad = d.ad;
    kok[0].govdeVar = true;
    kok[0].govde.govde = test::sonluOlmayanGovdesi(d.govde);
    ASSERT_TRUE(kok[0].govde.govde.gecerli());
    kok[0].ag = kok[0].govde.govde.ucgenle({1, 0, 0}, 0.05);
    kok[0].kenarlar = kok[0].govde.govde.kenarlariCikar(0.05);
    kok[0].noktalar = kok[0].govde.govde.noktalariCikar();
    std::string b = onbellekBaytlari(kaynak, kok);
    std::string brep = brepBaytYaz(kok[0].govde.govde);
    ASSERT_TRUE(brepBaytOku(brep).gecerli());
    ASSERT_TRUE(test::sayiyiBoz(b, 0, d));
    ASSERT_TRUE(test::sayiyiBoz(brep, 0, d));
    std::vector<HazirDugum> okunan;
    OnbellekDurumu durum{};
    const auto bas = std::chrono::steady_clock::now();
    test::yakala([&] { durum = onbellekOku(isaretle(b), &kaynak, okunan, 1); });
    EXPECT_EQ(durum, OnbellekDurumu::Bozuk);
    EXPECT_TRUE(okunan.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(5));
    BrepGovde g;
    const test::Gunluk gunluk = test::yakala([&] { g = brepBaytOku(brep); });
    EXPECT_FALSE(g.gecerli());
    EXPECT_TRUE(gunluk.var("BREP bayt okuma hatasi: sonlu olmayan sayi")) << gunluk.cikti << gunluk.hata;
  }
}

// A face's stored triangulation is outside bytes too: one NaN or infinity among its nodes, surface
// parameters, normals or deflection, or a node number past its nodes (in a triangle or in an
// edge's polygon on it), refuses the body, naming why, and a cache that holds it as damaged. The
// sound triangulated body is read.
TEST_F(OnbellekKaydi, SonluOlmayanUcgenlemeReddedilir) {
  const std::string iyi = test::ucgenliKutuBaytlari({});
  ASSERT_NE(iyi.find("Triangulations"), std::string::npos);
  std::vector<HazirDugum> kok(1);
  kok[0].ad = "Kutu";
  kok[0].govdeVar = true;
  test::yakala([&] { kok[0].govde.govde = brepBaytOku(iyi); });
  const BrepGovde& govde = kok[0].govde.govde;
  ASSERT_TRUE(govde.gecerli());
  kok[0].ag = govde.ucgenle({1, 0, 0}, 0.05);
  kok[0].kenarlar = govde.kenarlariCikar(0.05);
  kok[0].noktalar = govde.noktalariCikar();
  const std::string sablon = onbellekBaytlari(kaynak, kok);
  // The cache above with the body's kernel bytes (after their 4-byte length) replaced.
  auto onbellekle = [&](const std::string& brep) {
    std::string b = sablon;
    const size_t bas = b.find("Open CASCADE Topology") - 1;
    uint32_t n = 0;
    std::memcpy(&n, b.data() + bas - 4, 4);
    b.replace(bas, n, brep);
    n = static_cast<uint32_t>(brep.size());
    std::memcpy(&b[bas - 4], &n, 4);
    kayitBoyutuYaz(b);
    return b;
  };
  std::vector<HazirDugum> okunan;
  OnbellekDurumu durum{};
  test::yakala([&] { durum = onbellekOku(isaretle(onbellekle(iyi)), &kaynak, okunan, 1); });
  EXPECT_EQ(durum, OnbellekDurumu::Tamam);
  for (const test::UcgenlemeDurumu& d : test::ucgenlemeDurumlari()) {
    SCOPED_TRACE(d.ad);
    const std::string brep = test::ucgenliKutuBaytlari(d.boz);
    ASSERT_FALSE(brep.empty());
    BrepGovde g;
    const test::Gunluk gunluk = test::yakala([&] { g = brepBaytOku(brep); });
    EXPECT_FALSE(g.gecerli());
    EXPECT_TRUE(gunluk.var("BREP bayt okuma hatasi: sonlu olmayan sayi")) << gunluk.cikti << gunluk.hata;
    okunan.clear();
    test::yakala([&] { durum = onbellekOku(isaretle(onbellekle(brep)), &kaynak, okunan, 1); });
    EXPECT_EQ(durum, OnbellekDurumu::Bozuk);
    EXPECT_TRUE(okunan.empty());
  }
}

// Spoiled kernel bytes in a cache no key marked: never decoded, the cache counts as missing.
TEST_F(OnbellekKaydi, IsaretsizBozukGovdeOkunmaz) {
  std::vector<HazirDugum> kutu;
  kutu.push_back(kutuDugumu());
  std::string b = onbellekBaytlari(kaynak, kutu);
  // The body's bytes sit before the closing child count: spoil the kernel bytes there.
  for (size_t i = b.size() - 40; i < b.size() - 4; ++i) b[i] = char(0xA5);
  std::vector<HazirDugum> okunan;
  OnbellekDurumu d{};
  const test::Gunluk g = test::yakala([&] { d = onbellekOku(b, &kaynak, okunan, 1); });
  EXPECT_EQ(d, OnbellekDurumu::Yok);
  EXPECT_TRUE(okunan.empty());
  EXPECT_TRUE(g.var("STEP önbelleği bu kullanıcının işaretini taşımıyor, kullanılmadı")) << g.cikti;
}

}  // namespace
}  // namespace zerka::geometri
