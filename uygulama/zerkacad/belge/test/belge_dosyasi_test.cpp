// Container file: payload reader and writer, packing sizes, round trips through the scene, the
// decoder's refusals and the atomic write.
#include "zerka/belge/belge_dosyasi.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>

#include "sonlu_olmayan.h"
#include "test_ortak.h"
#include "zerka/belge/kamera.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/urun_agaci.h"
#include "zerka/geometri/degisim.h"
#include "zerka/geometri/islemler.h"

using namespace zerka;
using namespace zerka::io;
namespace fs = std::filesystem;

namespace {

std::string dosyaOku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void dosyaYaz(const fs::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << s;
}

std::string baslik(uint16_t surum = 1) {
  Yazici y;
  y.yaz("ZRCD", 4);
  y.yaz<uint16_t>(surum);
  y.yaz<uint16_t>(1);
  y.yaz<uint32_t>(1);
  return y.tampon;
}

std::string metaYuk() {
  Yazici y;
  y.yaz<uint32_t>(0);
  y.yaz<uint32_t>(0);
  y.yaz<float>(1.0f);
  return y.tampon;
}

// A raw chunk header with the given fields and payload.
std::string hamChunk(const char (&tag)[5], uint8_t bayrak, uint64_t ham, uint64_t saklanan,
                     const std::string& yuk) {
  Yazici y;
  y.yaz<uint32_t>(etiket(tag));
  y.yaz<uint8_t>(bayrak);
  const uint8_t z[3] = {0, 0, 0};
  y.yaz(z, 3);
  y.yaz<uint64_t>(ham);
  y.yaz<uint64_t>(saklanan);
  return y.tampon + yuk;
}

class DosyaTest : public zerka::test::SahneTest {
 protected:
  fs::path klasor;
  Kamera kamera;
  void SetUp() override {
    SahneTest::SetUp();
    klasor = fs::temp_directory_path() / ("zerka_belge_" + std::to_string(::getpid()));
    fs::create_directories(klasor);
  }
  void TearDown() override { fs::remove_all(klasor); }
};

}  // namespace

TEST(Okuyucu, TumTurlerVeKesikOkuma) {
  Yazici y;
  y.yaz<uint8_t>(7);
  y.yaz<uint16_t>(0xBEEF);
  y.yaz<uint32_t>(0xDEADBEEF);
  y.yaz<uint64_t>(0x0123456789ABCDEFull);
  y.yaz<float>(1.5f);
  y.yaz<double>(-2.25);
  y.metinYaz("Gövde");
  EXPECT_EQ(y.tampon.size(), 1u + 2 + 4 + 8 + 4 + 8 + 4 + 6);
  EXPECT_EQ(static_cast<uint8_t>(y.tampon[3]), 0xEF);  // little-endian
  Okuyucu o(y.tampon);
  EXPECT_EQ(o.oku<uint8_t>(), 7);
  EXPECT_EQ(o.oku<uint16_t>(), 0xBEEF);
  EXPECT_EQ(o.oku<uint32_t>(), 0xDEADBEEFu);
  EXPECT_EQ(o.oku<uint64_t>(), 0x0123456789ABCDEFull);
  EXPECT_EQ(o.oku<float>(), 1.5f);
  EXPECT_EQ(o.oku<double>(), -2.25);
  EXPECT_EQ(o.metinOku(), "Gövde");
  EXPECT_EQ(o.kalan(), 0u);
  EXPECT_FALSE(o.kesik);
  EXPECT_EQ(o.oku<uint32_t>(), 0u);
  EXPECT_TRUE(o.kesik);
  // A string length past the end marks the reader short.
  Yazici s;
  s.yaz<uint32_t>(100);
  s.yaz("ab", 2);
  Okuyucu o2(s.tampon);
  EXPECT_EQ(o2.metinOku(), "");
  EXPECT_TRUE(o2.kesik);
}

TEST_F(DosyaTest, VarsayilanSahneBoyutu) {
  sahne.varsayilanlariKur();
  std::string veri, hata;
  ASSERT_TRUE(belgePaketle(sahnedenBelge(sahne, kamera), veri, hata, {}));
  // Header 12, META 24+12, CMRA 24+53, TREE 24+8 (no groups, no appended records), NODE 24+4,
  // REFG 24+8, SKCH 24+4, and the document's order SIRA 24+20 (the default entities' places,
  // compressed).
  EXPECT_EQ(veri.size(), 289u);
  EXPECT_EQ(veri.compare(245, 4, "SIRA"), 0);
  EXPECT_EQ(veri.compare(0, 4, "ZRCD"), 0);
  EXPECT_EQ(veri.compare(12, 4, "META"), 0);
  Okuyucu meta(veri.data() + 36, veri.data() + 48);
  EXPECT_EQ(meta.oku<uint32_t>(), 0u);
  EXPECT_EQ(meta.oku<uint32_t>(), 0u);
  EXPECT_EQ(veri.compare(48, 4, "CMRA"), 0);
  EXPECT_EQ(veri.compare(125, 4, "TREE"), 0);
  EXPECT_EQ(veri[129], 0);  // stored as is
  EXPECT_EQ(veri.compare(157, 4, "NODE"), 0);
  EXPECT_EQ(veri[161], 0);
  const fs::path yol = klasor / "bos.zerkacad";
  std::string h;
  const std::string gunluk =
      zerka::test::gunlukYakala([&] { ASSERT_TRUE(belgeKaydet(sahne, kamera, yol.string(), h)); });
  EXPECT_EQ(fs::file_size(yol), 289u);
  EXPECT_EQ(
      zerka::test::kacKez(gunluk, ".zerkacad kaydedildi: " + yol.string() + " (0 grup, 0 gövde, 289 bayt)\n"),
      1u)
      << gunluk;
}

TEST_F(DosyaTest, KaydetYukleAyniHacimVeAdlar) {
  sahne.varsayilanlariKur();
  const VarlikId montaj = sahne.grupEkle("Montaj", 0);
  const VarlikId alt = sahne.grupEkle("Alt Grup", montaj);
  cekirdek.dunya().ekle<GorunurBilesen>(alt, {false});
  const VarlikId a = kutuEkle();
  const VarlikId b = kutuEkle(1, 0, 1);
  sahne.sec({a, 0}, false);
  sahne.sec({b, 0}, true);
  const VarlikId fark = sahne.booleanUygula(5);
  ASSERT_NE(fark, VARLIK_YOK);
  Dugum* s = sahne.primitifEkle(1);
  const VarlikId sil = s->varlik;
  s->donusum.konum = {10, -3, 2.5};
  s->donusum.donus = Quat<double>::eksenAci({1, 1, 0}, 0.7);
  s->donusum.olcek = {1.5, 1.5, 1.5};
  s->renk = {0.2f, 0.3f, 0.4f};
  s->saydamlik = 0.5f;
  s->gorunur = false;
  sahne.ebeveynAyarla(sil, alt);
  sahne.ebeveynAyarla(fark, montaj);
  kamera.durumAyarla(standartGorunumDonusu(4), {1, 2, 3}, 42, 60, true);
  kamera.zoomOranAyarla(0.7f);

  const fs::path yol = klasor / "sahne.zerkacad";
  std::string hata;
  ASSERT_TRUE(belgeKaydet(sahne, kamera, yol.string(), hata)) << hata;

  Cekirdek c2;
  Sahne s2(nullptr, &c2.dunya(), &c2.olaylar());
  Kamera k2;
  const std::string gunluk =
      zerka::test::gunlukYakala([&] { ASSERT_TRUE(belgeYukle(s2, k2, yol.string(), hata)) << hata; });
  EXPECT_EQ(zerka::test::kacKez(gunluk, ".zerkacad yüklendi: " + yol.string() + " (2 grup, 2 gövde)\n"), 1u)
      << gunluk;
  Dunya& w = c2.dunya();
  ASSERT_EQ(s2.dugumler().size(), 2u);
  const Dugum* f2 = nullptr;
  const Dugum* c = nullptr;
  for (const Dugum& d : s2.dugumler()) (d.ad == "Cikarma.1" ? f2 : c) = &d;
  ASSERT_NE(f2, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ad, "Silindir.1");
  EXPECT_EQ(f2->tip, 5);
  EXPECT_EQ(c->tip, 1);
  EXPECT_NEAR(f2->hacim, sahne.dugum(fark)->hacim, 1e-6);
  EXPECT_NEAR(c->hacim, sahne.dugum(sil)->hacim, 1e-6);
  EXPECT_EQ(c->donusum, sahne.dugum(sil)->donusum);
  EXPECT_EQ(c->renk, (Vec3<float>{0.2f, 0.3f, 0.4f}));
  EXPECT_FLOAT_EQ(c->saydamlik, 0.5f);
  EXPECT_FALSE(c->gorunur);
  EXPECT_FLOAT_EQ(c->boyut[0], 0.8f);
  EXPECT_GT(c->indeksSayisi, 0u);
  // Groups come back with names, visibility and nesting; "Origin" is not saved.
  const VarlikId m2 = w.bul<HiyerarsiBilesen>(f2->varlik)->ebeveyn;
  EXPECT_EQ(w.bul<AdBilesen>(m2)->ad, "Montaj");
  const VarlikId a2 = w.bul<HiyerarsiBilesen>(c->varlik)->ebeveyn;
  EXPECT_EQ(w.bul<AdBilesen>(a2)->ad, "Alt Grup");
  EXPECT_FALSE(w.bul<GorunurBilesen>(a2)->gorunur);
  EXPECT_EQ(w.bul<HiyerarsiBilesen>(a2)->ebeveyn, m2);
  for (VarlikId v : w.depo<AdBilesen>().varliklar()) EXPECT_NE(w.bul<AdBilesen>(v)->ad, "Origin");
  // Camera without a glide.
  EXPECT_NEAR(k2.mesafe(), 42.0f, 1e-5f);
  EXPECT_NEAR(k2.fovDerece(), 60.0f, 1e-3f);
  EXPECT_TRUE(k2.ortografik());
  EXPECT_NEAR(k2.zoomOran(), 0.7f, 1e-6f);
  EXPECT_EQ(k2.merkez(), (Vec3<float>{1, 2, 3}));

  // Loading merges into what is there: a second load doubles the content with new ids.
  ASSERT_TRUE(belgeYukle(s2, k2, yol.string(), hata));
  EXPECT_EQ(s2.dugumler().size(), 4u);
}

TEST_F(DosyaTest, YuzRenkleriKaydedilir) {
  geometri::BrepGovde g = geometri::kutuOlustur(2, 2, 2);
  std::vector<Vec3<float>> renkler(6, Vec3<float>{0.5f, 0.5f, 0.5f});
  renkler[2] = {1, 0, 0};
  g.yuzRenkleriAyarla(renkler);
  Dugum* d = sahne.dugumEkle(7);
  d->govde = std::make_shared<geometri::BrepGovde>(std::move(g));
  sahne.geometriGuncelle(*d);
  ZerkaBelge b = sahnedenBelge(sahne, kamera);
  ASSERT_EQ(b.dugumler.size(), 1u);
  EXPECT_EQ(b.dugumler[0].yuzRenkleri, renkler);
  // A body without own colours whose vertices all carry the node colour stores none.
  Dugum* k = sahne.primitifEkle(0);
  EXPECT_TRUE(yuzRenkleriTopla(*k).empty());
  k->renkler[0] = {0, 1, 0};
  EXPECT_EQ(yuzRenkleriTopla(*k).size(), 6u);
  // The table has one entry per face of the body, whatever face number a mesh vertex carries.
  for (int32_t yuz : {7, 1000}) {
    k->yuzler[0] = yuz;
    const std::vector<Vec3<float>> r = yuzRenkleriTopla(*k);
    ASSERT_EQ(r.size(), 6u) << yuz;
    for (const Vec3<float>& c : r) EXPECT_EQ(c, k->renk) << yuz;
  }
}

TEST_F(DosyaTest, BozukDosyalarReddedilir) {
  const std::string meta = hamChunk("META", 0, 12, 12, metaYuk());
  // A NODE payload cut inside its name.
  Yazici kesikDugum;
  kesikDugum.yaz<uint32_t>(1);
  kesikDugum.tampon += std::string(126, '\0');
  kesikDugum.yaz<uint32_t>(50);
  kesikDugum.yaz("abc", 3);
  // A NODE record whose face colour count exceeds what remains.
  DugumKaydi dk;
  dk.ad = "x";
  ZerkaBelge tek;
  tek.dugumler.push_back(dk);
  std::string tam;
  std::string h;
  belgePaketle(tek, tam, h, {});
  Yazici renkli;
  renkli.yaz<uint32_t>(1);
  {
    Yazici r;
    r.yaz<uint32_t>(0);
    r.yaz<uint32_t>(0);
    r.yaz<uint8_t>(0);
    r.yaz<uint8_t>(1);
    r.tampon += std::string(126 - 10, '\0');
    r.metinYaz("x");
    r.metinYaz("");
    r.yaz<uint32_t>(3);
    r.tampon += std::string(24, '\0');  // room for two colours only
    renkli.tampon += r.tampon;
  }
  std::string sikisik;
  ASSERT_TRUE(sikistir(std::string(1000, 'a'), sikisik));

  struct Durum {
    const char* ad;
    std::string veri;
    std::string hata;
  };
  const std::string gecerli = baslik() + meta;
  const std::vector<Durum> durumlar = {
      {"cok kisa", std::string("ZRCD1234567", 11),
       "Dosya bozuk: bir .zerkacad belgesi olamayacak kadar kısa"},
      {"imza", "ZRCX" + baslik().substr(4) + meta, "Geçersiz .zerkacad dosyası (imza yok)"},
      {"surum", baslik(2) + meta, "Sürüm uyumsuz: dosya v2, uygulama v1 — güncelleme gerekli"},
      {"yalniz baslik surum", baslik(2), "Sürüm uyumsuz: dosya v2, uygulama v1 — güncelleme gerekli"},
      // The right magic with damaged bytes after it is damage: no word of updating.
      {"hasarli surum", baslik(26400) + meta, "Dosya bozuk: başlığı hasarlı (sürüm alanında 26400 var)"},
      {"surumden sonra cop", baslik(2) + std::string(40, 'g'),
       "Dosya bozuk: başlığı hasarlı (sürüm alanında 2 var)"},
      {"meta yok", baslik(), "Dosya bozuk: belge bilgisi bölümü bulunamadı"},
      {"eksik govde", baslik() + hamChunk("META", 0, 12, 40, metaYuk()),
       "Dosya bozuk ya da yarıda kesilmiş: belgenin bir bölümü eksik"},
      {"dev saklanan", baslik() + hamChunk("META", 0, 12, ~uint64_t{0} - 8, metaYuk()),
       "Dosya bozuk ya da yarıda kesilmiş: belgenin bir bölümü eksik"},
      // Deflate opens to at most 1032 times its bytes: a claim past that is damage, one at it is
      // inflated (and found wrong here).
      {"asiri acilim", gecerli + hamChunk("TREE", 1, sikisik.size() * 1032 + 1, sikisik.size(), sikisik),
       fmt::format(
           "Dosya bozuk: sıkıştırılmış bir bölümün boyutu geçersiz (\"TREE\" bölümü {} bayttan {} bayta "
           "açılır diyor; sıkıştırılmış veri en çok 1032 katına açılır)",
           sikisik.size(), sikisik.size() * 1032 + 1)},
      {"sinirda acilim", gecerli + hamChunk("TREE", 1, sikisik.size() * 1032, sikisik.size(), sikisik),
       "Dosya bozuk: sıkıştırılmış bir bölüm açılamadı"},
      {"acilimindan uzun", gecerli + hamChunk("TREE", 1, 1, sikisik.size(), sikisik),
       fmt::format(
           "Dosya bozuk: sıkıştırılmış bir bölümün boyutu geçersiz (\"TREE\" bölümü {} bayttan 1 bayta "
           "açılır diyor; sıkıştırılmış veri en çok 1032 katına açılır)",
           sikisik.size())},
      // A record of fixed fields holds no more than its kind does.
      {"dev meta", baslik() + hamChunk("META", 0, 0, 5000, metaYuk() + std::string(4988, '\0')),
       "Dosya bozuk: \"META\" bölümü 5000 bayt; bu tür bir bölüm en çok 4096 bayt tutar"},
      {"dev kamera", gecerli + hamChunk("CMRA", 1, 5000, sikisik.size(), sikisik),
       "Dosya bozuk: \"CMRA\" bölümü 5000 bayt; bu tür bir bölüm en çok 4096 bayt tutar"},
      {"yanlis ham boyut", gecerli + hamChunk("TREE", 1, 999, sikisik.size(), sikisik),
       "Dosya bozuk: sıkıştırılmış bir bölüm açılamadı"},
      {"kesik dugum", gecerli + hamChunk("NODE", 0, 0, kesikDugum.tampon.size(), kesikDugum.tampon),
       "Dosya bozuk: bir bölümün verisi yarıda kesilmiş"},
      {"renk sayisi", gecerli + hamChunk("NODE", 0, 0, renkli.tampon.size(), renkli.tampon),
       "Dosya bozuk: bir bölümün verisi yarıda kesilmiş"},
      {"kesik meta", baslik() + hamChunk("META", 0, 8, 8, metaYuk().substr(0, 8)),
       "Dosya bozuk: bir bölümün verisi yarıda kesilmiş"},
  };
  sahne.varsayilanlariKur();
  const size_t onceki = cekirdek.dunya().canlilar().size();
  for (const Durum& d : durumlar) {
    ZerkaBelge b;
    std::string hata;
    EXPECT_FALSE(belgeCoz(d.veri, b, hata, {})) << d.ad;
    EXPECT_EQ(hata, d.hata) << d.ad;
    // Through the whole load: the error comes back and the scene is left as it was.
    const fs::path yol = klasor / "bozuk.zerkacad";
    dosyaYaz(yol, d.veri);
    std::string h2;
    EXPECT_FALSE(belgeYukle(sahne, kamera, yol.string(), h2)) << d.ad;
    EXPECT_EQ(h2, d.hata) << d.ad;
    EXPECT_EQ(cekirdek.dunya().canlilar().size(), onceki) << d.ad;
  }
  std::string hata;
  EXPECT_FALSE(belgeYukle(sahne, kamera, (klasor / "yok.zerkacad").string(), hata));
  EXPECT_EQ(hata, "Dosya açılamadı: " + (klasor / "yok.zerkacad").string());
  dosyaYaz(klasor / "bos.zerkacad", "");
  EXPECT_FALSE(belgeYukle(sahne, kamera, (klasor / "bos.zerkacad").string(), hata));
  EXPECT_EQ(hata, "Boş dosya: " + (klasor / "bos.zerkacad").string());
}

TEST_F(DosyaTest, BilinmeyenEtiketSurum0VeBayrak2) {
  const std::string meta = hamChunk("META", 0, 12, 12, metaYuk());
  Yazici agac;
  agac.yaz<uint32_t>(1);
  agac.yaz<uint32_t>(9);
  agac.yaz<uint32_t>(0);
  agac.yaz<uint8_t>(1);
  agac.metinYaz("G");
  std::string dksm;
  ASSERT_TRUE(sikistir(std::string(4000, 'd'), dksm));
  const std::string veri = baslik(0) + hamChunk("XTRA", 0, 3, 3, "abc") + meta +
                           hamChunk("TREE", 2, 12345, agac.tampon.size(), agac.tampon) +
                           hamChunk("DKSM", 1, 4000, dksm.size(), dksm) + hamChunk("CAMK", 0, 0, 2, "ck") +
                           "\x01\x02\x03";
  ZerkaBelge b;
  std::string hata;
  ASSERT_TRUE(belgeCoz(veri, b, hata, {})) << hata;
  ASSERT_EQ(b.agac.size(), 1u);
  EXPECT_EQ(b.agac[0].ad, "G");
  EXPECT_EQ(b.agac[0].varlik, 9u);
  // The systems' chunks are carried for them as stored (opened); the unknown one is read by nothing
  // and passed over.
  ASSERT_EQ(b.ekler.size(), 2u);
  EXPECT_EQ(b.ekler[0].etiket, etiket("DKSM"));
  EXPECT_EQ(b.ekler[0].yuk, std::string(4000, 'd'));
  EXPECT_EQ(b.ekler[1].etiket, etiket("CAMK"));
  EXPECT_EQ(b.ekler[1].yuk, "ck");
  // The same from a file.
  const fs::path yol = klasor / "etiketler.zerkacad";
  dosyaYaz(yol, veri);
  ZerkaBelge c;
  ASSERT_TRUE(belgeDosyasiOku(yol.string(), c, hata)) << hata;
  ASSERT_EQ(c.ekler.size(), 2u);
  EXPECT_EQ(c.ekler[0].yuk, b.ekler[0].yuk);
  EXPECT_EQ(c.ekler[1].yuk, b.ekler[1].yuk);
  EXPECT_EQ(c.agac.size(), 1u);
}

TEST_F(DosyaTest, KameraDegerleriSinirlanir) {
  ZerkaBelge b;
  b.kamera.mesafe = 0;
  b.kamera.fovDerece = 150;
  b.kamera.zoomOran = 1.2f;
  b.kamera.yumusatma = 0;
  std::string veri, hata;
  belgePaketle(b, veri, hata, {});
  const fs::path yol = klasor / "kamera.zerkacad";
  dosyaYaz(yol, veri);
  ASSERT_TRUE(belgeYukle(sahne, kamera, yol.string(), hata)) << hata;
  EXPECT_FLOAT_EQ(kamera.mesafe(), 0.01f);
  EXPECT_NEAR(kamera.fovDerece(), 100.0f, 1e-3f);
  EXPECT_FLOAT_EQ(kamera.zoomOran(), 0.98f);
  EXPECT_FLOAT_EQ(kamera.yumusatma(), 1.0f);
}

// Values that are not finite numbers take the defaults: the view stays usable.
TEST_F(DosyaTest, SonluOlmayanKameraDegerleriVarsayilanOlur) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float sonsuz = std::numeric_limits<float>::infinity();
  ZerkaBelge b;
  b.kamera.donus = {nan, 0, 0, 1};
  b.kamera.merkez = {1, sonsuz, 0};
  b.kamera.mesafe = nan;
  b.kamera.fovDerece = -sonsuz;
  b.kamera.orbitHassasiyet = nan;
  b.kamera.panHassasiyet = nan;
  b.kamera.zoomOran = nan;
  b.kamera.yumusatma = sonsuz;
  std::string veri, hata;
  belgePaketle(b, veri, hata, {});
  const fs::path yol = klasor / "kamera_nan.zerkacad";
  dosyaYaz(yol, veri);
  ASSERT_TRUE(belgeYukle(sahne, kamera, yol.string(), hata)) << hata;
  const KameraKaydi v;
  EXPECT_FLOAT_EQ(kamera.mesafe(), v.mesafe);
  EXPECT_NEAR(kamera.fovDerece(), v.fovDerece, 1e-3f);
  EXPECT_FLOAT_EQ(kamera.orbitHassasiyet(), v.orbitHassasiyet);
  EXPECT_FLOAT_EQ(kamera.panHassasiyet(), v.panHassasiyet);
  EXPECT_FLOAT_EQ(kamera.zoomOran(), v.zoomOran);
  EXPECT_FLOAT_EQ(kamera.yumusatma(), v.yumusatma);
  EXPECT_EQ(kamera.merkez(), v.merkez);
  const Vec3<float> p = kamera.konum();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  const Mat4<float> m = kamera.izdusum(1.5f) * kamera.gorunumMatrisi();
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(m.m[i / 4][i % 4])) << i;
}

TEST_F(DosyaTest, GecersizBrepAtlanir) {
  ZerkaBelge b;
  for (int i = 0; i < 3; ++i) {
    DugumKaydi d;
    d.ad = "G" + std::to_string(i);
    d.brep = i == 1 ? std::string("bozuk") : geometri::brepBaytYaz(geometri::kutuOlustur(1, 1, 1));
    b.dugumler.push_back(std::move(d));
  }
  std::string veri, hata;
  belgePaketle(b, veri, hata, {});
  ZerkaBelge c;
  ASSERT_TRUE(belgeCoz(veri, c, hata, {}));
  HazirYukleme hazir;
  const std::string gunluk =
      zerka::test::gunlukYakala([&] { EXPECT_TRUE(govdeleriHazirla(c, hazir, {}, {})); });
  EXPECT_EQ(zerka::test::kacKez(gunluk, ".zerkacad: geçersiz B-rep atlandı (G1)\n"), 1u) << gunluk;
  EXPECT_EQ(hazir.atlanan, 1u);
  ASSERT_EQ(hazir.govdeler.size(), 2u);
  EXPECT_EQ(hazir.govdeler[1].kayit.ad, "G2");
  EXPECT_TRUE(hazir.govdeler[0].kayit.brep.empty());
  // Cancellation stops at once.
  HazirYukleme iptal;
  EXPECT_FALSE(govdeleriHazirla(c, iptal, {}, [] { return true; }));
  EXPECT_TRUE(iptal.govdeler.empty());
}

// A document holding one body of the given B-rep bytes, packed, unpacked and its bodies prepared as
// opening does: what the log got.
namespace {
std::string tekGovdeliBelgeHazirla(const std::string& ad, std::string brep, HazirYukleme& hazir) {
  ZerkaBelge b;
  DugumKaydi k;
  k.ad = ad;
  k.brep = std::move(brep);
  b.dugumler.push_back(std::move(k));
  std::string veri, hata;
  EXPECT_TRUE(belgePaketle(b, veri, hata, {})) << hata;
  ZerkaBelge c;
  EXPECT_TRUE(belgeCoz(veri, c, hata, {})) << hata;
  return zerka::test::gunlukYakala([&] { EXPECT_TRUE(govdeleriHazirla(c, hazir, {}, {})); });
}
}  // namespace

// A document whose body carries one NaN or infinity in any geometry record (a line's origin or
// direction, a plane's axis, a radius, a spline's pole, weight or knot, a placement) opens
// without that body, named in the log and counted in what the person is told.
TEST_F(DosyaTest, SonluOlmayanGeometriliGovdeAtlanir) {
  for (const geometri::test::SonluOlmayanDurum& d : geometri::test::sonluOlmayanDurumlar()) {
    SCOPED_TRACE(d.ad);
    std::string brep = geometri::brepBaytYaz(geometri::test::sonluOlmayanGovdesi(d.govde));
    ASSERT_TRUE(geometri::test::sayiyiBoz(brep, 0, d));
    HazirYukleme hazir;
    const std::string gunluk = tekGovdeliBelgeHazirla(d.ad, std::move(brep), hazir);
    EXPECT_EQ(zerka::test::kacKez(gunluk, std::string(".zerkacad: geçersiz B-rep atlandı (") + d.ad + ")\n"),
              1u)
        << gunluk;
    EXPECT_TRUE(hazir.govdeler.empty());
    EXPECT_EQ(yuklemeUyarisi(hazir), "1 gövde okunamadı ve atlandı");
  }
}

// A document whose body keeps a face triangulation with one NaN or infinity in it, or a node
// number past its nodes, opens without that body, as any other body with a number that is not
// finite; the same body with its sound triangulation opens.
TEST_F(DosyaTest, SonluOlmayanUcgenlemeliGovdeAtlanir) {
  std::vector<std::pair<std::string, std::string>> durumlar{
      {"saglam", geometri::test::ucgenliKutuBaytlari({})}};
  for (const geometri::test::UcgenlemeDurumu& d : geometri::test::ucgenlemeDurumlari())
    durumlar.emplace_back(d.ad, geometri::test::ucgenliKutuBaytlari(d.boz));
  for (const auto& [ad, brep] : durumlar) {
    SCOPED_TRACE(ad);
    ASSERT_FALSE(brep.empty());
    HazirYukleme hazir;
    const std::string gunluk = tekGovdeliBelgeHazirla(ad, brep, hazir);
    if (ad == "saglam") {
      ASSERT_EQ(hazir.govdeler.size(), 1u) << gunluk;
      EXPECT_NEAR(hazir.govdeler[0].govde.govde.hacim(), 24.0, 1e-9);
      continue;
    }
    EXPECT_EQ(zerka::test::kacKez(gunluk, ".zerkacad: geçersiz B-rep atlandı (" + ad + ")\n"), 1u) << gunluk;
    EXPECT_TRUE(hazir.govdeler.empty());
    EXPECT_EQ(yuklemeUyarisi(hazir), "1 gövde okunamadı ve atlandı");
  }
}

// A document file is judged by its header before the rest is read: a file that is no document
// costs one small read however large, a FIFO or device is refused without waiting, and a cancel
// ends the read of a large one with nothing.
TEST_F(DosyaTest, BelgeDosyasiBasligiylaYargilanir) {
  ZerkaBelge b;
  b.agac.push_back({1, 0, true, "Grup"});
  std::string iyi, hata;
  ASSERT_TRUE(belgePaketle(b, iyi, hata, {}));
  const auto yaz = [&](const char* ad, const std::string& bas, off_t boyut) {
    const fs::path yol = klasor / ad;
    std::ofstream(yol, std::ios::binary) << bas;
    if (boyut > 0) {
      EXPECT_EQ(::truncate(yol.c_str(), boyut), 0);
    }
    return yol.string();
  };
  const std::string belge = yaz("iyi.zerkacad", iyi, 0);
  const std::string imzasiz = yaz("imzasiz.zerkacad", "PK", off_t(3) << 30);
  const std::string yeni =
      yaz("yeni.zerkacad", std::string("ZRCD\x09\x00", 6) + std::string(6, '\0') + "META", off_t(3) << 30);
  // A whole document whose last chunk (one the program reads) runs on over 3 GB of the file.
  std::string uzun = iyi;
  uzun += "CAMK";
  uzun.append(12, '\0');
  const uint64_t uc = (uint64_t(3) << 30) - uzun.size() - 8;
  uzun.append(reinterpret_cast<const char*>(&uc), 8);
  const std::string imzali = yaz("imzali.zerkacad", uzun, off_t(3) << 30);
  const std::string kisa = yaz("kisa.zerkacad", "ZRCD", 0);
  const std::string fifo = (klasor / "fifo.zerkacad").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sifir = (klasor / "sifir.zerkacad").string();
  fs::create_symlink("/dev/zero", sifir);
  const struct {
    std::string yol;
    bool iptal;
    bool tamam;
    std::string hata;
  } tablo[] = {
      {belge, false, true, ""},
      {imzasiz, false, false, "Geçersiz .zerkacad dosyası (imza yok)"},
      {yeni, false, false,
       "Sürüm uyumsuz: dosya v9, uygulama v" + std::to_string(BELGE_SURUMU) + " — güncelleme gerekli"},
      {imzali, true, false, ""},
      {kisa, false, false, "Dosya bozuk: bir .zerkacad belgesi olamayacak kadar kısa"},
      {fifo, false, false, "Dosya açılamadı: " + fifo},
      {sifir, false, false, "Dosya açılamadı: " + sifir},
      {(klasor / "yok.zerkacad").string(), false, false,
       "Dosya açılamadı: " + (klasor / "yok.zerkacad").string()}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.yol);
    ZerkaBelge okunan;
    okunan.agac.push_back({9, 0, true, "eski"});
    hata = "eski";
    const std::clock_t bas = std::clock();
    const bool tamam = belgeDosyasiOku(t.yol, okunan, hata, [&] { return t.iptal; });
    EXPECT_EQ(tamam, t.tamam);
    EXPECT_LT(double(std::clock() - bas) / CLOCKS_PER_SEC, 1.0) << "CPU seconds";
    EXPECT_EQ(hata, t.hata);
    if (t.tamam) {
      ASSERT_EQ(okunan.agac.size(), 2u);
      EXPECT_EQ(okunan.agac[1].ad, "Grup");
    }
  }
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

// A file that starts as a document is read only as far as its chunks' headers allow, judged before
// any payload is read: 3 GB (sparse) after the signature or after a whole document, a chunk that
// says it runs past the end, more chunks than any document has, a chunk holding more than its kind
// holds (one valid header over 3 GB), or one chunk over 3 GB and no META chunk, cost a few reads; a
// chunk of a tag nothing reads is passed over unread, however large; a document with fewer than 24
// bytes after its last chunk still opens.
TEST_F(DosyaTest, BelgeDosyasiBolumBoyutlariylaSinirlanir) {
  ZerkaBelge b;
  b.agac.push_back({1, 0, true, "Grup"});
  std::string iyi, hata;
  ASSERT_TRUE(belgePaketle(b, iyi, hata, {}));
  const size_t node = iyi.find("NODE");
  ASSERT_NE(node, std::string::npos);
  std::string uzunBolum = iyi;
  const uint64_t uc = uint64_t(3) << 30;
  std::memcpy(&uzunBolum[node + 16], &uc, 8);
  std::string bosBolumler = iyi;
  for (int i = 0; i < 70000; ++i) {
    bosBolumler += "XTRA";
    bosBolumler.append(20, '\0');
  }
  // One chunk header whose payload runs over 3 GB of the file (sparse), of the given tag.
  const auto ucGb = [&](const std::string& once, const char* tag) {
    std::string s = once + tag;
    s.append(12, '\0');
    const uint64_t saklanan = uc - s.size() - 8;
    s.append(reinterpret_cast<const char*>(&saklanan), 8);
    return s;
  };
  const std::string gecersiz = "Dosya bozuk: bir bölümün başlığı geçersiz";
  const struct {
    const char* ad;
    std::string bas;
    off_t boyut;  // sparse size; 0 keeps the bytes' own
    bool tamam;
    std::string hata;
  } tablo[] = {
      {"imzadan sonra 3 GB", iyi.substr(0, 12), off_t(3) << 30, false, gecersiz},
      {"belgeden sonra 3 GB", iyi, off_t(3) << 30, false, gecersiz},
      {"bolum dosyadan uzun", uzunBolum, 0, false,
       "Dosya bozuk ya da yarıda kesilmiş: belgenin bir bölümü eksik"},
      {"70000 bos bolum", bosBolumler, 0, false, gecersiz},
      {"3 GB META", ucGb(iyi.substr(0, 12), "META"), off_t(uc), false,
       fmt::format("Dosya bozuk: \"META\" bölümü {} bayt; bu tür bir bölüm en çok 4096 bayt tutar", uc - 36)},
      {"tek bolum 3 GB, META yok", ucGb(iyi.substr(0, 12), "NODE"), off_t(uc), false,
       "Dosya bozuk: belge bilgisi bölümü bulunamadı"},
      {"bilinmeyen 3 GB", ucGb(iyi, "XTRA"), off_t(uc), true, ""},
      {"sonda 23 bayt", iyi + std::string(23, 'x'), 0, true, ""},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    const fs::path yol = klasor / "sinir.zerkacad";
    fs::remove(yol);
    std::ofstream(yol, std::ios::binary) << t.bas;
    if (t.boyut > 0) {
      ASSERT_EQ(::truncate(yol.c_str(), t.boyut), 0);
    }
    ZerkaBelge okunan;
    hata = "eski";
    const uint64_t once = okunanBayt();
    EXPECT_EQ(belgeDosyasiOku(yol.string(), okunan, hata), t.tamam);
    const uint64_t okunanBaytlar = okunanBayt() - once;
    EXPECT_EQ(hata, t.hata);
    EXPECT_LT(okunanBaytlar, uint64_t(4) << 20) << "bytes read";
    if (t.tamam) {
      ASSERT_EQ(okunan.agac.size(), 1u);
      EXPECT_TRUE(okunan.ekler.empty()) << "the unknown chunk is not kept";
    } else {
      EXPECT_TRUE(okunan.agac.empty());
    }
  }
}

// A document is read in the memory of its own chunks, never of the file's whole: a chunk whose
// stored bytes open to more than this process may hold (here 3 GB from 3 MB, within deflate's
// bound, under a 1 GB address-space limit) is refused with both figures before any of it is read
// or any memory is taken for it.
TEST_F(DosyaTest, BelgeBellegeSigmayanBolumuReddeder) {
  ZerkaBelge b;
  std::string iyi, hata;
  ASSERT_TRUE(belgePaketle(b, iyi, hata, {}));
  const uint64_t ham = uint64_t(3) << 30;
  // As many stored bytes as deflate needs for 3 GB at its best: they are never read.
  const std::string sikisik(static_cast<size_t>(ham / 1032 + 1), '\0');
  const fs::path yol = klasor / "dev.zerkacad";
  dosyaYaz(yol, iyi + hamChunk("DKSM", 1, ham, sikisik.size(), sikisik));
  // In a child process under a 1 GB address-space limit: the refusal's text comes back in a pipe.
  int boru[2];
  ASSERT_EQ(::pipe(boru), 0);
  const pid_t cocuk = ::fork();
  ASSERT_GE(cocuk, 0);
  if (cocuk == 0) {
    ::close(boru[0]);
    const rlimit sinir{uint64_t(1) << 30, uint64_t(1) << 30};
    ::setrlimit(RLIMIT_AS, &sinir);
    ZerkaBelge c;
    std::string h;
    const bool okundu = belgeDosyasiOku(yol.string(), c, h);
    const std::string cevap = (okundu ? "1" : "0") + h;
    (void)!::write(boru[1], cevap.data(), cevap.size());
    ::_exit(0);
  }
  ::close(boru[1]);
  std::string cevap;
  char t[512];
  for (ssize_t n; (n = ::read(boru[0], t, sizeof t)) > 0;) cevap.append(t, size_t(n));
  ::close(boru[0]);
  int durum = 0;
  ::waitpid(cocuk, &durum, 0);
  EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0) << "the child ended by a signal";
  std::smatch m;
  ASSERT_TRUE(
      std::regex_match(cevap, m,
                       std::regex("0Belge belleğe sığmaz: okunması ([0-9]+) bayt \\([0-9.]+ GB\\) ister, "
                                  "bu işlemin belleği 1073741824 bayt \\(1\\.1 GB\\)")))
      << cevap;
  // What it asks: the chunk read and opened, and its opened bytes kept, with the small chunks.
  const uint64_t gerekli = std::stoull(m[1].str());
  EXPECT_GE(gerekli, 2 * ham + sikisik.size());
  EXPECT_LE(gerekli, 2 * ham + sikisik.size() + iyi.size());
}

// Damaged documents: the container's bytes flipped or cut, and bodies whose B-rep bytes are.
// Opening never crashes or throws; a document that opens with bodies left out says how many.
TEST_F(DosyaTest, BozukBelgelerCokmez) {
  ZerkaBelge b;
  const std::string kutu = geometri::brepBaytYaz(geometri::kutuOlustur(1, 2, 3));
  for (int i = 0; i < 4; ++i) {
    DugumKaydi d;
    d.ad = "G" + std::to_string(i);
    d.brep = kutu;
    if (i == 1) d.brep.resize(kutu.size() / 2);   // cut body bytes
    if (i == 2) d.brep[kutu.size() / 3] ^= 0x5A;  // a flipped byte inside them
    b.dugumler.push_back(std::move(d));
  }
  std::string veri, hata;
  ASSERT_TRUE(belgePaketle(b, veri, hata, {}));

  // The body damage alone: the document opens, and says what was left out.
  const fs::path yol = klasor / "bozuk.zerkacad";
  dosyaYaz(yol, veri);
  hata.clear();
  zerka::test::gunlukYakala([&] { EXPECT_TRUE(belgeYukle(sahne, kamera, yol.string(), hata)); });
  EXPECT_GE(sahne.dugumler().size(), 2u);
  EXPECT_TRUE(hata.find(" gövde okunamadı ve atlandı") != std::string::npos) << hata;

  // The container's bytes: cut at a few lengths, single bytes flipped across it.
  std::vector<std::string> bozuklar;
  for (const double oran : {0.05, 0.5, 0.95})
    bozuklar.push_back(veri.substr(0, size_t(double(veri.size()) * oran)));
  for (size_t k = 1; k < 8; ++k) {
    std::string v = veri;
    v[k * veri.size() / 8] ^= 0x21;
    bozuklar.push_back(std::move(v));
  }
  for (size_t i = 0; i < bozuklar.size(); ++i) {
    SCOPED_TRACE(i);
    dosyaYaz(yol, bozuklar[i]);
    std::string h;
    zerka::test::gunlukYakala([&] { EXPECT_NO_THROW(belgeYukle(sahne, kamera, yol.string(), h)); });
  }
}

TEST_F(DosyaTest, SikistirmaYalnizKisaysa) {
  ZerkaBelge b;
  for (int i = 0; i < 50; ++i) b.agac.push_back({uint32_t(i + 1), 0, true, "Ayni grup adi"});
  std::string veri, hata;
  belgePaketle(b, veri, hata, {});
  const size_t tree = veri.find("TREE");
  ASSERT_NE(tree, std::string::npos);
  EXPECT_EQ(veri[tree + 4], 1);
  ZerkaBelge c;
  ASSERT_TRUE(belgeCoz(veri, c, hata, {}));
  EXPECT_EQ(c.agac.size(), 50u);
  EXPECT_EQ(c.agac[49].varlik, 50u);
}

TEST_F(DosyaTest, BasarisizKayitEskiDosyayaDokunmaz) {
  const fs::path yol = klasor / "belge.zerkacad";
  auto geciciYok = [&] {
    for (const auto& g : fs::directory_iterator(klasor)) EXPECT_NE(g.path().extension(), ".tmp") << g.path();
  };
  dosyaYaz(yol, "ESKI");
  std::string hata;
  // The temporary file cannot be opened: its folder is gone.
  const fs::path yoktaki = klasor / "yok" / "belge.zerkacad";
  EXPECT_FALSE(atomikYaz(yoktaki.string(), "YENI", hata));
  EXPECT_EQ(hata, "Dosya yazılamadı: " + yoktaki.string());
  EXPECT_EQ(dosyaOku(yol), "ESKI");
  // Writing fails as on a full disk: a file size limit stops the write.
  signal(SIGXFSZ, SIG_IGN);
  rlimit eski{};
  getrlimit(RLIMIT_FSIZE, &eski);
  rlimit sinir = eski;
  sinir.rlim_cur = 2;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &sinir), 0);
  const bool yazildi = atomikYaz(yol.string(), "YENI", hata);
  setrlimit(RLIMIT_FSIZE, &eski);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(yazildi);
  EXPECT_EQ(hata, "Dosya yazma hatası: " + yol.string());
  EXPECT_EQ(dosyaOku(yol), "ESKI");
  geciciYok();
  // A folder at the path is no file to replace: it stays, and no temporary file is left.
  const fs::path klasorYol = klasor / "dizin.zerkacad";
  fs::create_directories(klasorYol / "icerik");
  EXPECT_FALSE(atomikYaz(klasorYol.string(), "YENI", hata));
  EXPECT_EQ(hata, "Dosya yazılamadı: " + klasorYol.string());
  EXPECT_TRUE(fs::is_directory(klasorYol / "icerik"));
  geciciYok();
  // Bytes that do not read back as a document never replace it: the reason is said.
  EXPECT_FALSE(atomikYaz(yol.string(), "YENI", hata));
  EXPECT_EQ(hata, "Yazılan dosya geri okunamadı, önceki dosya olduğu gibi duruyor: " + yol.string() +
                      " (Dosya bozuk: bir .zerkacad belgesi olamayacak kadar kısa)");
  EXPECT_EQ(dosyaOku(yol), "ESKI");
  geciciYok();
  // A successful write replaces the content.
  ZerkaBelge b;
  b.agac.push_back({1, 0, true, "Grup"});
  std::string yeni;
  ASSERT_TRUE(belgePaketle(b, yeni, hata, {}));
  EXPECT_TRUE(atomikYaz(yol.string(), yeni, hata)) << hata;
  EXPECT_EQ(dosyaOku(yol), yeni);
  geciciYok();
}

// Links planted in the document's folder at the names a save's temporary file could take (the
// predictable names of process id and counter, and the next random names) neither stop the save
// nor lead it out of the folder: the files they name stay as they were.
TEST_F(DosyaTest, GeciciAdlardakiBaglantilarKaydiEngellemez) {
  kutuEkle();
  const fs::path yol = klasor / "belge.zerkacad";
  const fs::path disari = klasor / "disari.txt";
  dosyaYaz(disari, "dokunma");
  const std::string onEk = yol.string() + "." + std::to_string(::getpid()) + ".";
  for (int n = 1; n <= 64; ++n) fs::create_symlink(disari, onEk + std::to_string(n) + ".tmp");
  uint64_t sayac = 0;
  geciciAdKaynagiAyarla([&sayac] { return ++sayac; });
  for (uint64_t n = 1; n <= 4; ++n)
    fs::create_symlink(n == 4 ? klasor / "yok.txt" : disari, onEk + fmt::format("{:016x}", n) + ".tmp");
  std::string hata;
  bool kaydedildi = false;
  zerka::test::gunlukYakala([&] { kaydedildi = belgeKaydet(sahne, kamera, yol.string(), hata); });
  geciciAdKaynagiAyarla({});
  ASSERT_TRUE(kaydedildi) << hata;
  EXPECT_EQ(dosyaOku(disari), "dokunma");
  EXPECT_FALSE(fs::exists(klasor / "yok.txt"));
  EXPECT_FALSE(fs::is_symlink(yol));
  ZerkaBelge b;
  ASSERT_TRUE(belgeCoz(dosyaOku(yol), b, hata, {})) << hata;
  EXPECT_EQ(b.dugumler.size(), 1u);
}

TEST_F(DosyaTest, IlerlemeBildirimleri) {
  kutuEkle();
  kutuEkle(3, 0, 0);
  std::vector<std::pair<float, std::string>> adimlar;
  auto kaydet = [&](float f, std::string_view s) { adimlar.emplace_back(f, std::string(s)); };
  std::string veri, hata;
  belgePaketle(sahnedenBelge(sahne, kamera), veri, hata, kaydet);
  ZerkaBelge b;
  ASSERT_TRUE(belgeCoz(veri, b, hata, kaydet));
  HazirYukleme h;
  ASSERT_TRUE(govdeleriHazirla(b, h, kaydet, {}));
  const std::vector<std::pair<float, std::string>> beklenen = {
      {0.1f, "Paketleniyor"}, {0.5f, "Sıkıştırılıyor"}, {0.9f, "Paketlendi"},    {0.1f, "Çözülüyor"},
      {0.9f, "Ayrıştırıldı"}, {0.55f, "Ağ üretiliyor"}, {0.95f, "Ağ üretiliyor"}};
  ASSERT_EQ(adimlar.size(), beklenen.size());
  for (size_t i = 0; i < beklenen.size(); ++i) {
    EXPECT_NEAR(adimlar[i].first, beklenen[i].first, 1e-6f);
    EXPECT_EQ(adimlar[i].second, beklenen[i].second);
  }
}

TEST_F(DosyaTest, UygulamaEbeveynEslemesi) {
  // Child before parent in the records; a body whose parent was not saved lands at the top level.
  HazirYukleme h;
  h.agac.push_back({7, 5, true, "Cocuk"});
  h.agac.push_back({5, 0, false, "Ebeveyn"});
  h.agac.push_back({8, 99, true, "Yetim"});
  for (uint32_t ebeveyn : {7u, 1u}) {
    GovdeDugumKaydi g;
    g.kayit.ebeveyn = ebeveyn;
    g.kayit.ad = "B" + std::to_string(ebeveyn);
    g.kayit.tip = 0;
    g.govde.govde = geometri::kutuOlustur(1, 1, 1);
    g.ag = g.govde.govde.ucgenle({1, 1, 1}, -1);
    h.govdeler.push_back(std::move(g));
  }
  sahne.belgeUygula(kamera, h);
  Dunya& w = cekirdek.dunya();
  auto adla = [&](const std::string& ad) {
    for (VarlikId v : w.canlilar()) {
      if (const AdBilesen* a = w.bul<AdBilesen>(v); a && a->ad == ad) return v;
      if (const Dugum* d = sahne.dugum(v); d && d->ad == ad) return v;
    }
    return VARLIK_YOK;
  };
  const VarlikId cocuk = adla("Cocuk"), ebeveyn = adla("Ebeveyn"), yetim = adla("Yetim");
  EXPECT_EQ(w.bul<HiyerarsiBilesen>(cocuk)->ebeveyn, ebeveyn);
  EXPECT_EQ(w.bul<HiyerarsiBilesen>(yetim)->ebeveyn, VARLIK_YOK);
  EXPECT_FALSE(w.bul<GorunurBilesen>(ebeveyn)->gorunur);
  EXPECT_EQ(w.bul<HiyerarsiBilesen>(adla("B7"))->ebeveyn, cocuk);
  EXPECT_EQ(w.bul<HiyerarsiBilesen>(adla("B1")), nullptr);
  EXPECT_EQ(sahne.dugum(adla("B1"))->tip, 0);
  EXPECT_GT(sahne.dugum(adla("B1"))->indeksSayisi, 0u);
}

TEST_F(DosyaTest, YuklenenGovdeGrubuSahneninOlur) {
  // A document whose first sketch made the part-body group, with a body under that group.
  const VarlikId sk = sahne.sketchEkle(0);
  const VarlikId grup = sahne.govdeGrubu();
  sahne.ebeveynAyarla(kutuEkle(), grup);
  const fs::path yol = klasor / "govde_grubu.zerkacad";
  std::string hata;
  ASSERT_TRUE(belgeKaydet(sahne, kamera, yol.string(), hata)) << hata;
  sahne.sil(sk);

  auto gruplar = [](Dunya& w) {
    std::vector<VarlikId> g;
    for (VarlikId v : w.canlilar())
      if (const AdBilesen* a = w.bul<AdBilesen>(v); a && a->ad == GOVDE_GRUBU_ADI) g.push_back(v);
    return g;
  };
  auto grupSayisi = [&](Dunya& w) { return gruplar(w).size(); };
  // Into a new scene: the loaded group is the body group, and the next sketch goes into it.
  Cekirdek c2;
  Sahne s2(nullptr, &c2.dunya(), &c2.olaylar());
  Kamera k2;
  ASSERT_TRUE(belgeYukle(s2, k2, yol.string(), hata)) << hata;
  ASSERT_EQ(grupSayisi(c2.dunya()), 1u);
  const VarlikId yuklenen = s2.govdeGrubu();
  EXPECT_EQ(c2.dunya().bul<AdBilesen>(yuklenen)->ad, GOVDE_GRUBU_ADI);
  // The body and the saved sketch, both in the loaded group.
  ASSERT_EQ(s2.dugumler().size(), 2u);
  for (const Dugum& d : s2.dugumler())
    EXPECT_EQ(c2.dunya().bul<HiyerarsiBilesen>(d.varlik)->ebeveyn, yuklenen);
  const VarlikId yeniSketch = s2.sketchEkle(0);
  EXPECT_EQ(c2.dunya().bul<HiyerarsiBilesen>(yeniSketch)->ebeveyn, yuklenen);
  EXPECT_EQ(grupSayisi(c2.dunya()), 1u);

  // Into the scene that still has its own live group: that one stays the body group.
  ASSERT_TRUE(belgeYukle(sahne, kamera, yol.string(), hata)) << hata;
  EXPECT_EQ(sahne.govdeGrubu(), grup);
  EXPECT_EQ(grupSayisi(cekirdek.dunya()), 2u);
  // Once that group is gone, a later load hands over the group it brings.
  sahne.sil(grup);
  const std::vector<VarlikId> onceki = gruplar(cekirdek.dunya());
  ASSERT_TRUE(belgeYukle(sahne, kamera, yol.string(), hata)) << hata;
  const VarlikId son = sahne.govdeGrubu();
  EXPECT_EQ(grupSayisi(cekirdek.dunya()), 2u);
  EXPECT_EQ(cekirdek.dunya().bul<AdBilesen>(son)->ad, GOVDE_GRUBU_ADI);
  EXPECT_EQ(std::find(onceki.begin(), onceki.end(), son), onceki.end());
}

// A group that stands below the parts and features (the analyses' and sections' groups) keeps that
// place and its kind through a save and a load; the other groups do not take it.
TEST_F(DosyaTest, AgacSonundakiGrupKaydedilir) {
  const VarlikId montaj = sahne.grupEkle("Montaj", 0);
  const VarlikId analizler = sahne.grupEkle("Analizler", 0);
  cekirdek.dunya().ekle<AgacSonundaBilesen>(analizler, {1});
  sahne.grupEkle("Çekme Açısı 1", analizler);
  cekirdek.dunya().ekle<AgacSonundaBilesen>(sahne.grupEkle("Kesitler", 0), {2});
  const VarlikId kutu = kutuEkle();
  sahne.ebeveynAyarla(kutu, montaj);
  const fs::path yol = klasor / "agac_sonu.zerkacad";
  std::string hata;
  ASSERT_TRUE(belgeKaydet(sahne, kamera, yol.string(), hata)) << hata;

  Cekirdek c2;
  Sahne s2(nullptr, &c2.dunya(), &c2.olaylar());
  Kamera k2;
  ASSERT_TRUE(belgeYukle(s2, k2, yol.string(), hata)) << hata;
  Dunya& w = c2.dunya();
  std::vector<std::pair<std::string, int>> sonda;
  for (VarlikId v : w.depo<AgacSonundaBilesen>().varliklar())
    sonda.emplace_back(w.bul<AdBilesen>(v)->ad, w.bul<AgacSonundaBilesen>(v)->tur);
  std::sort(sonda.begin(), sonda.end());
  EXPECT_EQ(sonda, (std::vector<std::pair<std::string, int>>{{"Analizler", 1}, {"Kesitler", 2}}));
  // A group made after the load stands above the loaded analyses' group in the tree.
  s2.grupEkle("Yeni", 0);
  std::vector<AgacDugum> kokler;
  urunAgaciSaglayici(c2, kokler);
  std::vector<std::string> adlar;
  for (const AgacDugum& d : kokler) adlar.push_back(d.ad);
  EXPECT_EQ(adlar, (std::vector<std::string>{"Montaj", "Yeni", "Analizler", "Kesitler"}));
}

// The TREE chunk's appended records as files of each age hold them: an older file has none and
// opens with every group in its default place; a newer one may carry fields after the known ones,
// which are skipped; a count the bytes cannot hold is damage.
TEST_F(DosyaTest, AgacEkKayitlariEskiVeYeniDosyalarda) {
  Yazici gruplar;
  gruplar.yaz<uint32_t>(2);
  for (auto [varlik, ad] : {std::pair{3u, "Gövde"}, std::pair{4u, "Analizler"}}) {
    gruplar.yaz<uint32_t>(varlik);
    gruplar.yaz<uint32_t>(0);
    gruplar.yaz<uint8_t>(1);
    gruplar.metinYaz(ad);
  }
  // One appended record per group: its byte count, then its fields.
  auto ekler = [](std::initializer_list<std::string> kayitlar) {
    Yazici y;
    y.yaz<uint32_t>(static_cast<uint32_t>(kayitlar.size()));
    for (const std::string& k : kayitlar) {
      y.yaz<uint32_t>(static_cast<uint32_t>(k.size()));
      y.yaz(k.data(), k.size());
    }
    return y.tampon;
  };
  const std::string sonda = std::string("\x01\x01", 2);                     // at the end, kind 1
  const std::string yeniAlan = sonda + std::string("\x07\x00\x00\x00", 4);  // a later u32 field
  struct Durum {
    const char* ad;
    std::string ek;
    bool acilir;
    std::vector<bool> sonunda;
    int tur = 0;  // the second group's kind
  };
  const Durum durumlar[] = {
      {"eski dosya", "", true, {false, false}},
      {"turu yok", ekler({std::string("\x00", 1), std::string("\x01", 1)}), true, {false, true}},
      {"bu surum", ekler({std::string("\x00\x00", 2), sonda}), true, {false, true}, 1},
      {"yeni surum", ekler({std::string("\x00", 1), yeniAlan}), true, {false, true}, 1},
      {"bos ek kaydi", ekler({"", std::string("\x01", 1)}), true, {false, true}},
      {"kesik sayi", std::string("\x09\x00\x00\x00", 4), false, {}},
      {"kesik kayit", std::string("\x02\x00\x00\x00\x05\x00\x00\x00\x01", 9), false, {}},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const std::string agac = gruplar.tampon + d.ek;
    const std::string veri = baslik() + hamChunk("META", 0, 12, 12, metaYuk()) +
                             hamChunk("TREE", 0, agac.size(), agac.size(), agac);
    ZerkaBelge b;
    std::string hata;
    ASSERT_EQ(belgeCoz(veri, b, hata, {}), d.acilir) << hata;
    if (!d.acilir) {
      EXPECT_EQ(hata, "Dosya bozuk: bir bölümün verisi yarıda kesilmiş");
      continue;
    }
    ASSERT_EQ(b.agac.size(), 2u);
    EXPECT_EQ(b.agac[1].ad, "Analizler");
    EXPECT_EQ((std::vector<bool>{b.agac[0].agacSonunda, b.agac[1].agacSonunda}), d.sonunda);
    EXPECT_EQ(b.agac[0].agacSonuTuru, 0);
    EXPECT_EQ(b.agac[1].agacSonuTuru, d.tur);
    // Opened through the load, as a file is.
    const fs::path yol = klasor / "agac_ek.zerkacad";
    dosyaYaz(yol, veri);
    Cekirdek c2;
    Sahne s2(nullptr, &c2.dunya(), &c2.olaylar());
    Kamera k2;
    ASSERT_TRUE(belgeYukle(s2, k2, yol.string(), hata)) << hata;
    EXPECT_TRUE(hata.empty()) << hata;
    const auto& sondakiler = c2.dunya().depo<AgacSonundaBilesen>();
    ASSERT_EQ(sondakiler.boyut(), d.sonunda[1] ? 1u : 0u);
    if (d.sonunda[1]) {
      EXPECT_EQ(sondakiler.yogun()[0].tur, d.tur);
    }
  }
}
