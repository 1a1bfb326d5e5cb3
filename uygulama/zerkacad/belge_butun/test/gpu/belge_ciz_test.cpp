// Document frame draw on the headless device: the picture of a box with its edges and the axis
// system, pick gating, the merged batches, skipped empty nodes, section caps and colourings.
#include "zerka/belge/belge_ciz.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "gpu/kare_kaydi.h"
#include "ortak_baglam.h"
#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/belge/analiz_renkleri.h"
#include "zerka/belge/belge.h"
#include "zerka/belge/sahne_cizici.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/geometri/gsd_geometri.h"
#include "zerka/render/viewport_hedef.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {
namespace {

struct Piksel {
  int r = 0, g = 0, b = 0;
  int parlaklik() const { return r + g + b; }
};

// The suite's shared context also carries the renderer and the frame recorder of every test.
class BelgeCizTest : public test::OrtakBaglamTesti {
 protected:
  static void SetUpTestSuite() {
    OrtakBaglamTesti::SetUpTestSuite();
    vb_->beklemeSiniriAyarla(20'000'000'000ull);
    cizici_ = std::make_unique<SahneCizici>(*vb_, shaderKlasoru());
    kayit_ = std::make_unique<test::KareKaydi>(*vb_);
  }
  static void TearDownTestSuite() {
    vb_->bekle();
    kayit_.reset();
    cizici_.reset();
    OrtakBaglamTesti::TearDownTestSuite();
  }
  static std::string shaderKlasoru() { return uygulamaDizini() + "shader/"; }

  void SetUp() override {
    belge = std::make_unique<Belge>(*vb_, shaderKlasoru());
    belge->sahne.varsayilanlariKur();
    belge->secimGpu.yenidenBoyutla(1280, 720);
    hedef = std::make_unique<ViewportHedef>(*vb_, 1280, 720);
    kutu = belge->sahne.primitifEkle(dugum_tip::Kutu)->varlik;
  }
  void TearDown() override {
    vb_->bekle();
    belge.reset();
    hedef.reset();
  }

  void ciz(const AnalizCizimVerisi& analiz = {}) {
    float a = 0, w = 0, h = 0;
    ASSERT_TRUE(kayit_->calistir([&](VkCommandBuffer kb) {
      belgeCiz(*belge, *hedef, *vb_, *cizici_, onbellek, isik, kb, girdi, analiz, a, w, h);
    }));
    EXPECT_FLOAT_EQ(w, 1280.0f);
    EXPECT_FLOAT_EQ(h, 720.0f);
    EXPECT_FLOAT_EQ(a, 1280.0f / 720.0f);
    ++girdi.kareNo;
  }

  // Cursor at p inside the view, then two frames: the second decodes the pick of the first.
  void fareIleCiz(Vec2<float> p) {
    girdi.fareIcinde = true;
    girdi.fareX = p.x;
    girdi.fareY = p.y;
    ciz();
    ciz();
  }

  // Pixel of a world point in the last frame's view.
  Vec2<float> ekran(const Vec3<float>& p) const {
    const Mat4<float> vp = belge->kamera.izdusum(1280.0f / 720.0f) * belge->kamera.gorunumMatrisi();
    const Vec4<float> c = vp * Vec4<float>{p, 1.0f};
    return {(c.x / c.w + 1.0f) * 0.5f * 1280.0f, (c.y / c.w + 1.0f) * 0.5f * 720.0f};
  }

  std::vector<uint8_t> resimOku(const std::string& yol) {
    int w = 0, h = 0, n = 0;
    stbi_uc* veri = stbi_load(yol.c_str(), &w, &h, &n, 4);
    EXPECT_NE(veri, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    std::vector<uint8_t> v;
    if (veri) v.assign(veri, veri + size_t(w) * h * 4);
    stbi_image_free(veri);
    return v;
  }

  std::vector<uint8_t> kareResmi(const char* ad) {
    const std::string klasor = uygulamaDizini() + "test_cikti/";
    std::filesystem::create_directories(klasor);
    const std::string yol = klasor + ad;
    EXPECT_TRUE(hedef->pngKaydet(yol.c_str()));
    return resimOku(yol);
  }

  static Piksel piksel(const std::vector<uint8_t>& r, Vec2<float> p) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= 1280 || y >= 720 || r.empty()) return {};
    const uint8_t* q = &r[(size_t(y) * 1280 + x) * 4];
    return {q[0], q[1], q[2]};
  }

  // Darkest and most strongly tinted pixels of the 5 x 5 block around p.
  static Piksel enKoyu(const std::vector<uint8_t>& r, Vec2<float> p) {
    Piksel en{255, 255, 255};
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const Piksel q = piksel(r, {p.x + dx, p.y + dy});
        if (q.parlaklik() < en.parlaklik()) en = q;
      }
    return en;
  }
  template <typename F>
  static bool bloktaVar(const std::vector<uint8_t>& r, Vec2<float> p, F kosul) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (kosul(piksel(r, {p.x + dx, p.y + dy}))) return true;
    return false;
  }

  // A side face of the box that faces the camera: its outward normal.
  Vec3<float> gorunenYan() const {
    const Vec3<float> goz = belge->kamera.konum();
    const Vec3<float> adaylar[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    Vec3<float> en = adaylar[0];
    float enIyi = -1e30f;
    for (const Vec3<float>& n : adaylar) {
      const float v = n.nokta(goz - (n + Vec3<float>{0, 0, 1}));
      if (v > enIyi) {
        enIyi = v;
        en = n;
      }
    }
    return en;
  }

  static inline std::unique_ptr<SahneCizici> cizici_;
  static inline std::unique_ptr<test::KareKaydi> kayit_;
  std::unique_ptr<Belge> belge;
  std::unique_ptr<ViewportHedef> hedef;
  CizimOnbellegi onbellek;
  Isiklandirma isik;
  BelgeCizimGirdisi girdi;
  VarlikId kutu = VARLIK_YOK;
};

TEST_F(BelgeCizTest, KareGovdeKenarlarVeEksenSistemiGorunur) {
  ciz();
  const std::vector<uint8_t> r = kareResmi("belge_kare.png");
  ASSERT_FALSE(r.empty());

  // Background: the clear colour (0.075, 0.082, 0.11) stored as sRGB.
  const Piksel arka = piksel(r, {4, 4});
  EXPECT_NEAR(arka.r, 77, 3);
  EXPECT_NEAR(arka.g, 80, 3);
  EXPECT_NEAR(arka.b, 93, 3);

  // Body: a side face facing the camera, lit, in the node's blue-grey.
  const Vec3<float> n = gorunenYan();
  const Vec3<float> yanMerkez = n + Vec3<float>{0, 0, 1.3f} + Vec3<float>{n.y, n.x, 0} * 0.4f;
  const Piksel govde = piksel(r, ekran(yanMerkez));
  EXPECT_GT(govde.parlaklik(), arka.parlaklik() + 60);
  EXPECT_GT(govde.b, govde.r + 10);

  // Edge between the top face and that side face: clearly darker than the face beside it.
  const Piksel kenar = enKoyu(r, ekran(n + Vec3<float>{0, 0, 2}));
  EXPECT_LT(kenar.parlaklik(), govde.parlaklik() - 120);

  // Axis system: X red, Y green, Z blue, screen-steady length 5 * mesafe / 9 * 0.32 * 0.7.
  const float eksenBoyu = 5.0f * referansBoyutCarpani(belge->kamera.mesafe(), 0.7f, 1.0f);
  const Vec3<float> eksenler[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    const Vec2<float> p = ekran(eksenler[i] * (0.6f * eksenBoyu));
    EXPECT_TRUE(bloktaVar(r, p,
                          [i](Piksel q) {
                            const int c[3] = {q.r, q.g, q.b};
                            return c[i] > c[(i + 1) % 3] + 50 && c[i] > c[(i + 2) % 3] + 50;
                          }))
        << "eksen " << i;
  }

  // Default scene and a box: body batch, edge batch and six axis-system lines.
  EXPECT_EQ(onbellek.sonCizimSayisi, 8u);
}

TEST_F(BelgeCizTest, PickGecisiYalnizDegisinceKosar) {
  girdi.fareIcinde = false;
  girdi.fareX = 5;
  girdi.fareY = 5;
  ciz();
  EXPECT_EQ(onbellek.pickSayisi, 0u);  // first frame, cursor outside: nothing would read it
  girdi.fareX = 50;
  ciz();
  EXPECT_EQ(onbellek.pickSayisi, 0u);  // moving outside never runs it

  const Vec2<float> p = ekran(gorunenYan() + Vec3<float>{0, 0, 1});
  girdi.fareX = p.x;
  girdi.fareY = p.y;
  girdi.fareIcinde = true;
  ciz();
  EXPECT_EQ(onbellek.pickSayisi, 1u);  // entered
  ciz();
  EXPECT_EQ(onbellek.pickSayisi, 1u);  // nothing changed
  // The pick of the previous frame is decoded: the box is hovered.
  EXPECT_EQ(belge->sahne.vurgu.varlik, kutu);
  EXPECT_EQ(belge->secimSistemi.vurguTuru(), 1);

  girdi.fareX += 1;
  ciz();
  EXPECT_EQ(onbellek.pickSayisi, 2u);  // moved inside
  belge->kamera.durumAyarla(belge->kamera.yon(), {0, 0, 0.5f}, 9.5f, 45.0f, false);
  ciz();
  EXPECT_EQ(onbellek.pickSayisi, 3u);  // camera
  belge->secimSistemi.kenarFiltresi = false;
  ciz();
  EXPECT_EQ(onbellek.pickSayisi, 4u);  // filters
  belge->sahne.dugum(kutu)->donusum.konum.x = 0.1;
  ciz();
  EXPECT_EQ(onbellek.pickSayisi, 5u);  // scene
  ciz();
  EXPECT_EQ(onbellek.pickSayisi, 5u);
  EXPECT_EQ(onbellek.kareSayisi, 9u);
}

TEST_F(BelgeCizTest, SecimVeRenkPartiyiYenidenKurarVurguKurmaz) {
  ciz();
  ASSERT_EQ(onbellek.modelAnahtar.size(), 1u);
  ASSERT_EQ(onbellek.kenarAnahtar.size(), 1u);
  EXPECT_GT(onbellek.modelIndeksSayisi, 0u);
  EXPECT_EQ(onbellek.kenarKoseSayisi, belge->sahne.dugum(kutu)->kenarNoktalari.size());
  const std::vector<uint64_t> ilk = onbellek.modelAnahtar;

  // Selected: out of both batches, drawn singly (body, edges) plus its highlight.
  belge->sahne.sec({kutu, 0}, false);
  ciz();
  EXPECT_TRUE(onbellek.modelAnahtar.empty());
  EXPECT_EQ(onbellek.modelIndeksSayisi, 0u);
  EXPECT_EQ(onbellek.kenarKoseSayisi, 0u);
  EXPECT_EQ(onbellek.sonCizimSayisi, 9u);

  belge->sahne.secimTemizle();
  ciz();
  EXPECT_EQ(onbellek.modelAnahtar, ilk);
  EXPECT_EQ(onbellek.sonCizimSayisi, 8u);

  // Hovering the batched body: one overlay draw, no rebuild.
  belge->sahne.vurgu = {kutu, 0};
  ciz();
  EXPECT_EQ(onbellek.modelAnahtar, ilk);
  EXPECT_EQ(onbellek.sonCizimSayisi, 9u);
  belge->sahne.vurgu = {};

  // A colour component changes the key.
  belge->sahne.dugum(kutu)->renk.y = 0.1f;
  ciz();
  ASSERT_EQ(onbellek.modelAnahtar.size(), 1u);
  EXPECT_NE(onbellek.modelAnahtar, ilk);
}

// Two faces of one box selected: that box leaves both batches once, the other box stays in them,
// and each selection element gets its own highlight.
TEST_F(BelgeCizTest, IkiYuzuSeciliKutuPartidenBirKezCikar) {
  Dugum* ikinci = belge->sahne.primitifEkle(dugum_tip::Kutu);
  ikinci->donusum.konum.x = 3.0;
  const VarlikId diger = ikinci->varlik;
  ciz();
  EXPECT_EQ(onbellek.modelAnahtar.size(), 2u);
  EXPECT_EQ(onbellek.kenarAnahtar.size(), 2u);

  belge->sahne.secimKipiAyarla(secim_kipi::Yuz);
  belge->sahne.sec({kutu, 1}, false);
  belge->sahne.sec({kutu, 2}, true);
  ciz();
  ASSERT_EQ(onbellek.modelAnahtar.size(), 1u);
  EXPECT_EQ(onbellek.modelAnahtar[0], modelPartiAnahtari(*belge->sahne.dugum(diger)));
  ASSERT_EQ(onbellek.kenarAnahtar.size(), 1u);
  EXPECT_EQ(onbellek.kenarAnahtar[0], kenarPartiAnahtari(*belge->sahne.dugum(diger)));
  // Batch and single body, batch and single edges, six axis lines, two face highlights.
  EXPECT_EQ(onbellek.sonCizimSayisi, 2u + 2u + 6u + 2u);
}

TEST_F(BelgeCizTest, BosTamponluDugumlerAtlanir) {
  ciz();
  const uint32_t taban = onbellek.sonCizimSayisi;

  // A node that claims indices, edges and points but holds no buffers (and no CPU mesh).
  Dugum* d = belge->sahne.dugumEkle(dugum_tip::Govde);
  const VarlikId bos = d->varlik;
  d->indeksSayisi = 36;
  d->kenarSayisi = 24;
  d->noktaSayisi = 8;
  ciz();
  EXPECT_EQ(onbellek.sonCizimSayisi, taban);

  // Selected in every mode: nothing to highlight either.
  for (SecimKipi kip : {secim_kipi::Govde, secim_kipi::Kenar, secim_kipi::Nokta}) {
    belge->sahne.secimKipiAyarla(kip);
    belge->sahne.sec({bos, 1}, false);
    ciz();
    EXPECT_EQ(onbellek.sonCizimSayisi, taban) << "kip " << kip;
  }

  // A sketch node (no lines yet) selected in edge mode.
  const VarlikId sketch = belge->sahne.sketchEkle(VARLIK_YOK);
  belge->sahne.secimKipiAyarla(secim_kipi::Kenar);
  belge->sahne.sec({sketch, 0}, false);
  ciz();
  EXPECT_EQ(onbellek.sonCizimSayisi, taban);
}

TEST_F(BelgeCizTest, KesitKapagiVeBoyama) {
  const Dugum* d = belge->sahne.dugum(kutu);
  const Vec3<float> c = d->dunyaMerkezi();
  const Vec3<float> goz = belge->kamera.konum();

  // Plane through the box centre facing away from the eye: the near half is cut off and the cap
  // closes the far half in front of the camera.
  AnalizCizimVerisi analiz;
  const Vec3<float> n = (c - goz).birim();
  analiz.duzlemler.push_back({n, -n.nokta(c), 900});
  ciz(analiz);
  std::vector<uint8_t> r = kareResmi("belge_kesit.png");
  // Off the axis system's Z line, which runs through the box centre.
  const Piksel kapak = piksel(r, ekran(c + n.capraz({0, 0, 1}).birim() * 0.4f));
  EXPECT_NEAR(kapak.r, kapak.b, 12);  // cap grey (0.72, 0.73, 0.77), not the blue-grey body
  EXPECT_GT(kapak.r, 150);
  // Bodies drawn clipped (1), count (1) and cap fill (1), no batch; edges and axis lines.
  EXPECT_EQ(onbellek.modelIndeksSayisi, 0u);
  EXPECT_EQ(onbellek.sonCizimSayisi, 3u + 1u + 6u);

  // Only the first four planes are used: four cap quads for five planes that have no cap mesh.
  AnalizCizimVerisi bes;
  for (VarlikId p = 1; p <= 5; ++p) bes.duzlemler.push_back({{0, 0, 1}, 100.0f, 900 + p});
  ciz(bes);
  EXPECT_EQ(onbellek.sonCizimSayisi, 1u + 1u + 4u + 1u + 6u);

  // A plane closed by its own cap mesh gets no stencil cap: the box stands in as that mesh.
  analiz.kapakAglari[kutu] = 900;
  ciz(analiz);
  EXPECT_EQ(onbellek.sonCizimSayisi, 1u + 1u + 6u);

  // Scalar colouring at the top of its range: the body turns red.
  AnalizSonucu sonuc;
  sonuc.durum = 1;
  sonuc.altDeger = 0.0f;
  sonuc.ustDeger = 10.0f;
  sonuc.yuzDegerleri.assign(8, 10.0f);
  AnalizCizimVerisi boyama;
  BoyamaKaydi kayit;
  kayit.tur = analiz_turu::EtKalinligi;
  kayit.analiz = 901;
  kayit.sonuc = &sonuc;
  boyama.boyamalar[kutu] = kayit;
  ciz(boyama);
  r = kareResmi("belge_boyama.png");
  const Vec3<float> yn = gorunenYan();
  const Piksel p = piksel(r, ekran(yn + Vec3<float>{0, 0, 1.3f} + Vec3<float>{yn.y, yn.x, 0} * 0.4f));
  EXPECT_GT(p.r, p.g + 40);
  EXPECT_GT(p.r, p.b + 40);
  EXPECT_EQ(onbellek.analizTamponlari.count(901), 1u);

  // Face numbers shorter than the vertex buffer: a zero stream covering every vertex instead.
  belge->sahne.dugum(kutu)->yuzler.clear();
  kayit.analiz = 902;
  boyama.boyamalar[kutu] = kayit;
  ciz(boyama);
  EXPECT_EQ(onbellek.analizTamponlari.count(902), 0u);
  EXPECT_GE(onbellek.sifirKapasite, belge->sahne.dugum(kutu)->konumlar.size());
}

// A draft analysis of the document drawn through its own analysis system: the top of the box
// faces the pull direction (green), its sides stand at 0 degrees (yellow); a section plane of the
// system clips the frame.
TEST_F(BelgeCizTest, CekmeAcisiAnaliziBelgedenCizilir) {
  const VarlikId a = belge->analiz.analizEkle(analiz::analiz_turu::CekmeAcisi, kutu);
  ASSERT_NE(belge->analiz.analiz(a), nullptr);
  float oran = 0, w = 0, h = 0;
  ASSERT_TRUE(kayit_->calistir([&](VkCommandBuffer kb) {
    belgeCiz(*belge, *hedef, *vb_, *cizici_, onbellek, isik, kb, girdi, oran, w, h);
  }));
  ++girdi.kareNo;
  const std::vector<uint8_t> r = kareResmi("analiz_cekme_acisi.png");
  const Piksel ust = piksel(r, ekran({0.3f, -0.3f, 2.0f}));
  EXPECT_GT(ust.g, ust.r + 40) << ust.r << " " << ust.g << " " << ust.b;
  EXPECT_GT(ust.g, ust.b + 40);
  const Vec3<float> yn = gorunenYan();
  const Piksel yan = piksel(r, ekran(yn + Vec3<float>{0, 0, 1.3f} + Vec3<float>{yn.y, yn.x, 0} * 0.4f));
  EXPECT_GT(yan.r, yan.b + 60) << yan.r << " " << yan.g << " " << yan.b;
  EXPECT_GT(yan.g, yan.b + 60);

  // The record handed to the renderer: one colouring, no planes; then a section plane clips.
  AnalizCizimVerisi veri;
  std::vector<AnalizSonucu> sonuclar;
  analizCizimVerisiKur(*belge, veri, sonuclar);
  ASSERT_EQ(veri.boyamalar.count(kutu), 1u);
  EXPECT_EQ(veri.boyamalar.at(kutu).analiz, a);
  EXPECT_TRUE(veri.duzlemler.empty());
  const VarlikId k = belge->analiz.kesitEkle(kutu);
  analizCizimVerisiKur(*belge, veri, sonuclar);
  ASSERT_EQ(veri.duzlemler.size(), 1u);
  EXPECT_EQ(veri.duzlemler[0].varlik, k);
  EXPECT_FLOAT_EQ(veri.kapakOpakligi, 1.0f);
}

// Transparent bodies are blended farthest first: where a near green box covers a far red one, the
// green one, blended last, dominates.
TEST_F(BelgeCizTest, SeffafGovdelerUzaktanYakina) {
  const Vec3<float> goz = belge->kamera.konum();
  const Vec3<float> c = belge->sahne.dugum(kutu)->dunyaMerkezi();
  const VarlikId yakinId = belge->sahne.primitifEkle(dugum_tip::Kutu)->varlik;
  // Colours reach the vertices through the tessellation.
  auto hazirla = [&](VarlikId id, Vec3<float> renk) {
    Dugum* d = belge->sahne.dugum(id);
    d->renk = renk;
    d->saydamlik = 0.5f;
    belge->sahne.geometriGuncelle(*d);
  };
  hazirla(kutu, {1.0f, 0.0f, 0.0f});
  hazirla(yakinId, {0.0f, 1.0f, 0.0f});
  const Vec3<float> yakinMerkez = c + (goz - c).birim() * 3.5f;
  belge->sahne.dugum(yakinId)->donusum.konum = {yakinMerkez.x, yakinMerkez.y, yakinMerkez.z - 1.0f};
  ciz();
  const std::vector<uint8_t> r = kareResmi("belge_seffaf.png");
  // Beside the axis system's Z line, which runs through the far box's centre.
  const Vec2<float> orta = ekran(c);
  const Piksel p = piksel(r, {orta.x + 40.0f, orta.y - 20.0f});
  EXPECT_GT(p.g, p.r + 20);
  EXPECT_GT(p.r, 60);  // the far box still shows through
  EXPECT_LT(p.b, 80);  // background blue only
  EXPECT_TRUE(onbellek.modelAnahtar.empty());
  EXPECT_EQ(onbellek.sonCizimSayisi, 2u + 1u + 6u);
}

// Depth hints: a far body pushes the far plane out; with no body left the hints are cleared and the
// projection is the camera's own again.
TEST_F(BelgeCizTest, DerinlikIpuclari) {
  const float a = 1280.0f / 720.0f;
  const Mat4<float> kendi = Kamera().izdusum(a);
  belge->sahne.dugum(kutu)->donusum.konum.x = -2000.0;
  ciz();
  EXPECT_NE(belge->kamera.izdusum(a), kendi);
  belge->sahne.sil(kutu);
  ciz();
  EXPECT_EQ(belge->kamera.izdusum(a), kendi);
}

// The pick-gating and draw-call lines come on frames 0, 600, 1200 ...; a batch rebuild always logs.
TEST_F(BelgeCizTest, PerfSatirlari) {
  girdi.fareIcinde = true;  // resting over the view: the first frame picks, the others do not
  auto yakala = [&](int kareNo) {
    girdi.kareNo = kareNo;
    testing::internal::CaptureStdout();
    ciz();
    return testing::internal::GetCapturedStdout();
  };
  const std::string s0 = yakala(0);
  EXPECT_NE(
      s0.find("[perf] pick-gating: 1/1 karede pick koştu (100.0%) — sabit sahne+fare+kamera'da atlanır"),
      std::string::npos);
  EXPECT_NE(s0.find("[perf] model geçişi draw-call: 1 (toplu=1, mega-indeks=36)"), std::string::npos);
  EXPECT_NE(s0.find("[perf] model mega-parti pişirme: "), std::string::npos);
  EXPECT_NE(s0.find(" ms (24 vertex, 36 indeks) — hover değişimi artık tetiklemez"), std::string::npos);
  EXPECT_NE(s0.find(" ms (48 vertex) — hover değişimi artık tetiklemez"), std::string::npos);
  EXPECT_EQ(yakala(1).find("[perf]"), std::string::npos);
  EXPECT_EQ(yakala(599).find("[perf]"), std::string::npos);
  const std::string s600 = yakala(600);
  EXPECT_NE(s600.find("[perf] pick-gating: 1/4 karede pick koştu (25.0%)"), std::string::npos);
  EXPECT_NE(s600.find("[perf] model geçişi draw-call: 1 (toplu=1, mega-indeks=36)"), std::string::npos);
  EXPECT_EQ(s600.find("pişirme"), std::string::npos);
  EXPECT_NE(yakala(1200).find("[perf] pick-gating: 1/5"), std::string::npos);
}

// Cursor on the middle of a box edge: the GPU pick hovers the edge, which is drawn once more alone
// over the merged edge batch.
TEST_F(BelgeCizTest, KenarVurgusuTopluKenarUstundeTekCizim) {
  const Vec3<float> n = gorunenYan();
  fareIleCiz(ekran(n + Vec3<float>{0, 0, 2}));
  ASSERT_EQ(belge->sahne.vurgu.varlik, kutu);
  ASSERT_EQ(belge->secimSistemi.vurguTuru(), 2);
  EXPECT_NE(belge->sahne.vurgu.alt, 0);
  EXPECT_EQ(onbellek.sonCizimSayisi, 9u);
  EXPECT_EQ(onbellek.kenarAnahtar.size(), 1u);
}

// A selected transparent body: blended with the transparent ones and drawn again, opaque, among the
// selection highlights.
TEST_F(BelgeCizTest, SeciliSeffafGovdeIkiKezCizilir) {
  belge->sahne.dugum(kutu)->saydamlik = 0.5f;
  ciz();
  EXPECT_EQ(onbellek.sonCizimSayisi, 1u + 1u + 6u);  // blended body, edge batch, axis lines
  belge->sahne.sec({kutu, 0}, false);
  ciz();
  EXPECT_EQ(onbellek.sonCizimSayisi, 1u + 1u + 6u + 1u);  // single edges and the highlight
}

// Cursor on a top corner of the box: the corner is hovered and drawn as a point, but only while the
// vertex filter is on (the hover itself stays while the cursor is outside the view).
TEST_F(BelgeCizTest, NoktaVurgusuYalnizNoktaFiltresiyle) {
  const Vec3<float> n = gorunenYan();
  fareIleCiz(ekran(n + Vec3<float>{n.y, n.x, 2.0f}));
  ASSERT_EQ(belge->sahne.vurgu.varlik, kutu);
  ASSERT_EQ(belge->secimSistemi.vurguTuru(), 3);
  EXPECT_NE(belge->sahne.vurgu.alt, 0);
  EXPECT_EQ(onbellek.sonCizimSayisi, 8u + 1u);

  girdi.fareIcinde = false;
  belge->secimSistemi.noktaFiltresi = false;
  ciz();
  EXPECT_EQ(belge->secimSistemi.vurguTuru(), 3);
  EXPECT_EQ(onbellek.sonCizimSayisi, 8u);
}

// Axis-system lines: a selected line turns orange; selecting the axis system adds a draw only in
// point mode (its origin point).
TEST_F(BelgeCizTest, EksenSistemiSecimi) {
  const VarlikId es = belge->sahne.eksenSistemi();
  belge->sahne.secimKipiAyarla(secim_kipi::Kenar);
  belge->sahne.sec({es, 1}, false);
  ciz();
  EXPECT_EQ(onbellek.sonCizimSayisi, 8u);
  const std::vector<uint8_t> r = kareResmi("belge_eksen_secim.png");
  const float boy = 5.0f * referansBoyutCarpani(belge->kamera.mesafe(), 0.7f, 1.0f);
  EXPECT_TRUE(bloktaVar(r, ekran({0.6f * boy, 0, 0}),
                        [](Piksel q) { return q.r > 230 && q.g > 150 && q.g < 225 && q.b < 130; }));

  belge->sahne.secimKipiAyarla(secim_kipi::Govde);
  belge->sahne.sec({es, 0}, false);
  ciz();
  EXPECT_EQ(onbellek.sonCizimSayisi, 8u);
  belge->sahne.secimKipiAyarla(secim_kipi::Nokta);
  belge->sahne.sec({es, 7}, false);
  ciz();
  EXPECT_EQ(onbellek.sonCizimSayisi, 9u);
}

// A shape-design point is a round marker in its colour, drawn while it is visible.
TEST_F(BelgeCizTest, GsdNoktasiIsaretOlarakCizilir) {
  const VarlikId nokta =
      belge->sahne.gsdOgesiEkle(dugum_tip::GsdEgri, "Nokta", VARLIK_YOK, {1.0f, 0.1f, 0.1f});
  ASSERT_TRUE(belge->sahne.gsdOgesiGuncelle(
      nokta, std::make_shared<geometri::BrepGovde>(geometri::noktaOlustur({0.0, 0.0, 2.5}))));
  ciz();
  EXPECT_EQ(onbellek.sonCizimSayisi, 9u);
  const std::vector<uint8_t> r = kareResmi("belge_gsd_nokta.png");
  // The colour 0.1 of green and blue comes out as about 89 in the picture's sRGB.
  const auto kirmizi = [](Piksel q) { return q.r > 200 && q.g < 120 && q.b < 120; };
  EXPECT_TRUE(kirmizi(piksel(r, ekran({0.0f, 0.0f, 2.5f}))));

  belge->sahne.dugum(nokta)->gorunur = false;
  ciz();
  EXPECT_EQ(onbellek.sonCizimSayisi, 8u);
  EXPECT_FALSE(kirmizi(piksel(kareResmi("belge_gsd_nokta_gizli.png"), ekran({0.0f, 0.0f, 2.5f}))));
}

// Value streams: the zero stream only grows; a scalar stream is reused while its values stay and
// rebuilt when they change; without a usable result the zero stream stands in.
TEST_F(BelgeCizTest, AnalizAkislari) {
  CizimOnbellegi o;
  const VkBuffer z10 = sifirAkisi(*vb_, o, 10);
  EXPECT_EQ(o.sifirKapasite, 10u);
  EXPECT_EQ(sifirAkisi(*vb_, o, 4), z10);
  EXPECT_EQ(o.sifirKapasite, 10u);
  sifirAkisi(*vb_, o, 0);
  EXPECT_EQ(o.sifirKapasite, 10u);
  sifirAkisi(*vb_, o, 25);
  EXPECT_EQ(o.sifirKapasite, 25u);

  AnalizSonucu s;
  s.durum = 1;
  s.yuzDegerleri = {0.0f, 1.0f, 2.0f};
  const std::vector<int32_t> yuzler = {1, 1, 2, 2};
  const uint8_t tur = analiz_turu::EtKalinligi;
  const VkBuffer a = skalerAkis(*vb_, o, 5, &s, tur, RAMPA_TURBO, yuzler);
  EXPECT_NE(a, o.sifirTampon.gecerli());
  EXPECT_EQ(skalerAkis(*vb_, o, 5, &s, tur, RAMPA_TURBO, yuzler), a);
  uint32_t ozet = o.analizTamponlari[5].ozet;
  s.yuzDegerleri[2] = 3.0f;
  skalerAkis(*vb_, o, 5, &s, tur, RAMPA_TURBO, yuzler);
  EXPECT_NE(o.analizTamponlari[5].ozet, ozet);
  // The stream holds colours: another ramp or range rebuilds it.
  ozet = o.analizTamponlari[5].ozet;
  skalerAkis(*vb_, o, 5, &s, tur, RAMPA_JET, yuzler);
  EXPECT_NE(o.analizTamponlari[5].ozet, ozet);
  ozet = o.analizTamponlari[5].ozet;
  s.ustDeger = 20.0f;
  skalerAkis(*vb_, o, 5, &s, tur, RAMPA_JET, yuzler);
  EXPECT_NE(o.analizTamponlari[5].ozet, ozet);

  s.durum = 2;
  EXPECT_EQ(skalerAkis(*vb_, o, 6, &s, tur, RAMPA_JET, yuzler), o.sifirTampon.gecerli());
  EXPECT_EQ(skalerAkis(*vb_, o, 6, nullptr, tur, RAMPA_JET, yuzler), o.sifirTampon.gecerli());
  EXPECT_EQ(o.analizTamponlari.count(6), 0u);
  s.durum = 1;
  EXPECT_EQ(sinifAkisi(*vb_, o, 7, &s, {}, yuzler), o.sifirTampon.gecerli());
  EXPECT_NE(sinifAkisi(*vb_, o, 7, &s, {{0.0f, 10.0f, {1, 0, 0}}}, yuzler), o.sifirTampon.gecerli());
  vb_->bekle();
}

}  // namespace
}  // namespace zerka
