// The casting window on the real window: a simulation made from the menu, an inlet picked on the
// box in the 3D view, a filling run from the window's button, the solidification front played back
// with its caption, and a failed run told in the window and the status bar.
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <regex>

#include "kimlik_cakismasi.h"
#include "kutu_gorunum_fikstur.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/dokum/sph_gpu.h"
#include "zerka/ui/bildirim.h"

namespace zerka {
namespace {

using namespace pencere_test;

class DokumPenceresiPencereTest : public KutuGorunumTest {
 protected:
  DokumSistemi& sistem() { return belge().dokum; }

  ImGuiWindow* dokumPenceresi(VarlikId sim) {
    const std::string son = "###dokum_" + std::to_string(sim);
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string(w->Name).ends_with(son) && w->Active) return w;
    return nullptr;
  }
  // Puts the window at the left of the view, tall enough for all its sections.
  void yerlestir(ImGuiWindow* w) {
    ImGui::SetWindowPos(w, ImVec2(8, 110), ImGuiCond_Always);
    ImGui::SetWindowSize(w, ImVec2(430, 860), ImGuiCond_Always);
    kareler(*p, 2);
  }
  // The box made a cube of `kenar` mm, the toasts and the status bar cleared, and a new casting
  // simulation of it from the menu.
  dokum::DokumSimulasyonu& kupSimulasyonu(float kenar) {
    Dugum* d0 = belge().sahne.dugum(kutu);
    d0->boyut[0] = d0->boyut[1] = d0->boyut[2] = kenar;
    belge().sahne.geometriGuncelle(*d0);
    ui::bildirimleriTemizle();
    d().durumMesaji.clear();
    EXPECT_TRUE(menuCalistir(belge(), "Döküm", "Döküm Sim Oluştur"));
    return *sistem().simulasyon(sistem().simulasyonlar().back());
  }
  // The toast that says `metin`, null without one.
  static const ui::Bildirim* bildirim(const std::string& metin) {
    const ui::Bildirim* t = nullptr;
    for (const ui::Bildirim& b : ui::bildirimler())
      if (b.metin == metin) t = &b;
    return t;
  }
  // Frames until the casting system is idle (60 s at most).
  void bitir() {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sistem().mesgulMu() && std::chrono::steady_clock::now() < son) kareler(*p, 1);
    kareler(*p, 2);
  }
};

TEST_F(DokumPenceresiPencereTest, KurulumDolumOynatmaVeHata) {
  ustePlanaAl(*p);
  const Goruntu bas = ekranGoruntusu(p->pencere);  // no casting caption yet
  ASSERT_TRUE(menuCalistir(belge(), "Döküm", "Döküm Sim Oluştur"));
  ASSERT_FALSE(sistem().simulasyonlar().empty());
  const VarlikId sim = sistem().simulasyonlar().back();
  dokum::DokumSimulasyonu& s = *sistem().simulasyon(sim);
  s.cozunurluk = 16;
  kareler(*p, 2);
  ImGuiWindow* w = dokumPenceresi(sim);
  ASSERT_NE(w, nullptr) << "the menu command opens the casting window";
  yerlestir(w);

  // Set-up: an inlet, placed by a pick on the top face of the box in the view.
  ASSERT_TRUE(kaydirarakTikla(w, "🏭 Döküm Kurulumu", 200));
  ASSERT_TRUE(kaydirarakTikla(w, "➕##giris", 100));
  ASSERT_EQ(s.kurulum.girisler.size(), 1u);
  const int sifir = 0;
  ImGuiID kapsam = ImHashData(&sifir, sizeof sifir, w->ID);
  kapsam = ImHashStr("kur_giris_0", 0, kapsam);
  ASSERT_TRUE(kaydirarakTikla(w, ImHashStr("🎯", 0, kapsam), 100));
  ASSERT_TRUE(belge().refSecim.aktif());
  tikla(ekran({0.4f, -0.3f, 2.0f}));
  EXPECT_FALSE(belge().refSecim.aktif()) << "one pick";
  // Stored in the box's own frame.
  const Vec3<double> govdede =
      belge().sahne.dugum(kutu)->donusum.ters().noktaDonustur(Vec3<double>{0.4, -0.3, 2.0});
  EXPECT_NEAR(s.kurulum.girisler[0].konum.x, govdede.x, 0.05);
  EXPECT_NEAR(s.kurulum.girisler[0].konum.y, govdede.y, 0.05);
  EXPECT_NEAR(s.kurulum.girisler[0].konum.z, govdede.z, 0.05);
  EXPECT_NEAR(s.kurulum.girisler[0].yon.z, -1.0f, 1e-4f) << "against the face normal";
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "dokum_penceresi_kurulum.png");

  // Filling from the window's button, then its result in the window.
  ASSERT_TRUE(kaydirarakTikla(w, "🌊 Kalıbı Doldur", 200));
  EXPECT_TRUE(sistem().calisiyorMu(sim));
  bitir();
  ASSERT_TRUE(s.dolum.gecerli);
  ASSERT_TRUE(s.katilasma.gecerli);
  EXPECT_FALSE(s.dolumBayat);
  EXPECT_TRUE(sistem().sonHata(sim).empty());
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "dokum_penceresi_sonuc.png");

  // The solidification front at half solid, played back: a caption over the bottom-left of the view's
  // uncovered part, above the status bar and the ribbon.
  DokumPencereDurumu& pd = sistem().pencereDurumu(sim);
  const DokumZamanCizelgesi& z = sistem().zamanCizelgesi(s);
  ASSERT_GT(z.katilasmaAnlari[1], 0.0);
  const float yari = static_cast<float>(z.katilasmaAnlari[1] / s.katilasma.toplamSure);
  pd.cepheOynatma.t = yari;
  ASSERT_TRUE(kaydirarakTikla(w, "Katılaşma cephesi (pürüzsüz)", 14));
  ASSERT_TRUE(pd.cepheGosterilir);
  EXPECT_NE(s.katilasmaDugumu, VARLIK_YOK);
  ustePlanaAl(*p);
  const Goruntu once = ekranGoruntusu(p->pencere);
  pd.cepheOynatma.t = yari;
  pd.cepheOynatma.hiz = 0;
  // Looping: slow frames must not carry a single pass to its end (and the caption away) before the
  // picture is taken.
  pd.cepheOynatma.dongu = 1;
  pd.cepheOynatma.oynuyor = true;
  kareler(*p, 3);
  ustePlanaAl(*p);
  const Goruntu oynarken = ekranGoruntusu(p->pencere);
  pngKaydet(oynarken, "dokum_katilasma_oynatma.png");
  pd.cepheOynatma.oynuyor = false;
  const float* a = d().gorunumSerbestAlani;
  const int x0 = int(a[0]), alt = int(a[1] + a[3]), h = oynarken.yukseklik;
  int farkli = 0, cubukta = 0;
  for (int y = alt - 120; y < alt; ++y)
    for (int x = x0; x < x0 + 500; ++x) farkli += once.at(x, y) != oynarken.at(x, y);
  EXPECT_GT(farkli, 500) << "the playback caption is drawn over the bottom-left of the view's uncovered part";
  // Left of the ribbon, from its top down, the view's background shows as before the casting
  // began: no caption at the ribbon's level.
  const ImVec2 serit = p->komutYuzeyleri.serit.sonKonum();
  ASSERT_GT(serit.x, 12.0f);
  ASSERT_GE(serit.y, float(alt));
  for (int y = int(serit.y); y < h; ++y)
    for (int x = 4; x < int(serit.x) - 2; ++x) {
      const auto c0 = bas.at(x, y), c1 = oynarken.at(x, y);
      cubukta += std::abs(c0[0] - c1[0]) + std::abs(c0[1] - c1[1]) + std::abs(c0[2] - c1[2]) > 6;
    }
  EXPECT_EQ(cubukta, 0) << "a caption drawn at the ribbon's level";

  // A run that cannot lay out its lattice fails, and says so in the window and the status bar.
  s.cozunurluk = 100000;
  s.katilasmaBayat = true;
  ASSERT_TRUE(kaydirarakTikla(w, "⟳ Çözümü Çalıştır", 200));
  bitir();
  EXPECT_NE(sistem().sonHata(sim).find("başarısız"), std::string::npos);
  EXPECT_EQ(d().durumMesaji, sistem().sonHata(sim));
  bool toast = false;
  for (const ui::Bildirim& b : ui::bildirimler()) toast |= b.metin == sistem().sonHata(sim) && b.tur == 3;
  EXPECT_TRUE(toast);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "dokum_penceresi_hata.png");
}

// An inlet on the box's side pointing into it, which the pool covers. Poured fast, its head
// stands over the box's top and the GPU filling solves the run: nothing tells of the CPU. Poured
// slowly, its head stands under the top, where the pool has to stand at the head's level: the GPU
// path leaves it to the CPU, and the window says why the GPU filling was not used, in the status
// bar and a toast, not only in the log.
TEST_F(DokumPenceresiPencereTest, GpuDolumuKullanilmayincaNedeniSoylenir) {
  ASSERT_TRUE(sistem().gpuIzinli);
  const std::string onek = "GPU parçacık dolumu kullanılmadı";
  for (const double sure : {0.08, 0.8}) {
    const bool gpuda = sure < 0.1;
    SCOPED_TRACE(gpuda ? "hızlı: GPU'da" : "yavaş: CPU'da");
    dokum::DokumSimulasyonu& s = kupSimulasyonu(20.0f);
    const VarlikId sim = s.varlik();
    s.cozunurluk = 8;
    s.sphDolum = true;
    s.sph.partikulYaricapi = 1.0;
    s.sph.kareSayisi = 4;
    s.sph.bitisZamani = 0.03;
    // A copy: the run adds nodes to the scene, which may move the box's node.
    const SinirKutusu k = belge().sahne.dugum(kutu)->kutu;
    dokum::DokumGiris g;
    g.konum = {k.min.x + 2.0f, 0.5f * (k.min.y + k.maks.y), 0.5f * (k.min.z + k.maks.z)};
    g.yon = {1.0f, 0.0f, 0.0f};
    g.kutle = 0.008;
    g.sure = sure;
    g.cap = 8.0;
    s.kurulum.girisler = {g};
    ASSERT_TRUE(sistem().dolumBaslat(sim));
    EXPECT_TRUE(sistem().sonGorevGpu);
    bitir();
    ASSERT_TRUE(s.dolum.gecerli);
    EXPECT_TRUE(s.sphSonuc.sphSonucu);
    kareler(*p, 12);  // a toast slides in
    if (gpuda) {
      EXPECT_EQ(d().durumMesaji.find(onek), std::string::npos) << d().durumMesaji;
      for (const ui::Bildirim& b : ui::bildirimler())
        EXPECT_EQ(b.metin.find(onek), std::string::npos) << b.metin;
      EXPECT_GT(s.sphSonuc.basmaSeviyesi, k.maks.z);
      ustePlanaAl(*p);
      pngKaydet(ekranGoruntusu(p->pencere), "dokum_gpu_dolumu_yandan.png");
      continue;
    }
    // The level the message names is the one the run reports, under the box's top.
    char seviye[32];
    std::snprintf(seviye, sizeof seviye, "%.1f", s.sphSonuc.basmaSeviyesi);
    EXPECT_LT(s.sphSonuc.basmaSeviyesi, k.maks.z);
    const std::string metin = s.ad() + ": " + onek +
                              ", dolum CPU'da çözüldü: giriş 1 yandan ya da aşağıdan döküyor, havuz basma "
                              "seviyesinde (" +
                              seviye + " mm) durmalı";
    EXPECT_EQ(d().durumMesaji, metin);
    const ui::Bildirim* toast = bildirim(metin);
    ASSERT_NE(toast, nullptr);
    // The run gave its result: a warning, not the failure's red. Its colour is read as seen, on the
    // toast's edge strip.
    EXPECT_EQ(toast->tur, 2);
    ASSERT_FLOAT_EQ(toast->giris, 1.0f);
    const float* kt = toast->kutu;
    ustePlanaAl(*p);
    const Goruntu resim = ekranGoruntusu(p->pencere);
    pngKaydet(resim, "dokum_gpu_dolumu_kullanilmadi.png");
    const auto serit = resim.at(int(kt[0]) + 2, int(0.5f * (kt[1] + kt[3])));
    EXPECT_TRUE(serit[0] > 200 && serit[1] > 150 && serit[2] < 120)
        << "edge strip " << int(serit[0]) << "," << int(serit[1]) << "," << int(serit[2]);
    const int sari = say(resim, int(kt[0]), int(kt[1]), int(kt[0]) + 4, int(kt[3]),
                         [](int r, int gr, int b) { return r > 200 && gr > 150 && b < 120; });
    const int kirmizi = say(resim, int(kt[0]), int(kt[1]), int(kt[2]), int(kt[3]),
                            [](int r, int gr, int b) { return r > 200 && gr < 110 && b < 130; });
    EXPECT_GT(sari, int(kt[3] - kt[1])) << "the edge strip in the warning's colour down its height";
    EXPECT_EQ(kirmizi, 0) << "nothing of the toast in the failure's red";
  }
}

// A 24 mm box at resolution 3 (7 metal cells, one of them core, of 14.4 mm) poured into from its
// top. Every point of its little pool stands within a smoothing length of a wall: the GPU run
// counts the mould in its density and in where its emission places metal. With particles of 2 mm
// radius it stands within what the cell takes (judged by the metal alone it packed 1.27 times
// that and was refused). The GPU result is the one the window keeps, nothing tells of the CPU, and
// it fills the cells the CPU filling of the same set-up fills. Particles as wide as the cell, whose
// walls leave their centres no room, place no metal on either path: such a radius is refused
// before a run, with the one the section takes (it ran, and gave a result with no metal in it).
TEST_F(DokumPenceresiPencereTest, KucukKutununGpuDolumuKullanilir) {
  ASSERT_TRUE(sistem().gpuIzinli);
  for (const double yaricap : {2.0, 20.0}) {  // mm
    SCOPED_TRACE(yaricap);
    double doluOran[2] = {0.0, 0.0};
    for (const bool gpu : {true, false}) {
      SCOPED_TRACE(gpu ? "GPU" : "CPU");
      sistem().gpuIzinli = gpu;
      dokum::DokumSimulasyonu& s = kupSimulasyonu(24.0f);
      const VarlikId sim = s.varlik();
      s.cozunurluk = 3;
      s.sphDolum = true;
      s.sph.partikulYaricapi = yaricap;
      s.sph.viskozite = 0.00001;
      const SinirKutusu k = belge().sahne.dugum(kutu)->kutu;
      dokum::DokumGiris g;
      g.konum = {0.5f * (k.min.x + k.maks.x), 0.5f * (k.min.y + k.maks.y), k.maks.z - 2.0f};
      g.yon = {0.0f, 0.0f, -1.0f};
      g.kutle = 0.03;
      g.sure = 0.2;
      g.cap = 8.0;
      s.kurulum.girisler = {g};
      if (yaricap > 10.0) {
        // By hand: the core cell of 14.4 mm is the section, and the walls hold particle centres
        // 1.5 r off each face: it takes 4.8 mm. Refused at the button where the lattice is known
        // already, else by the run as it lays the lattice out, before any particle.
        if (sistem().dolumBaslat(sim)) bitir();
        EXPECT_FALSE(sistem().calisiyorMu(sim));
        kareler(*p, 2);
        const std::string& hata = sistem().sonHata(sim);
        EXPECT_NE(hata.find("Partikül yarıçapı 20.0 mm giriş 1'in önündeki kesite sığmaz: kesit 14.4 mm"),
                  std::string::npos)
            << hata;
        EXPECT_NE(hata.find("en çok 4.8 mm"), std::string::npos) << hata;
        EXPECT_EQ(d().durumMesaji, hata) << "in the status bar";
        EXPECT_FALSE(s.dolum.gecerli);
        EXPECT_FALSE(s.sphSonuc.sphSonucu);
        continue;
      }
      ASSERT_TRUE(sistem().dolumBaslat(sim));
      EXPECT_EQ(sistem().sonGorevGpu, gpu);
      bitir();
      kareler(*p, 12);  // a toast would slide in
      ASSERT_TRUE(s.dolum.gecerli);
      const dokum::SphDolumSonuc& r = s.sphSonuc;
      ASSERT_TRUE(r.sphSonucu);
      EXPECT_EQ(d().durumMesaji.find("GPU parçacık dolumu kullanılmadı"), std::string::npos)
          << d().durumMesaji;
      EXPECT_EQ(s.gpuDolumNotu, "");
      // The GPU fluid has no wall particles: the result kept is the GPU run's.
      EXPECT_EQ(r.sinirPartikulSayisi == 0, gpu);
      // What the core cell takes at rest density with the particles' packing; the radius is held
      // to half the cell edge.
      const dokum::VoxelKafes& kf = s.kafes;
      ASSERT_EQ(kf.hucreSayisi(), 27u);
      const double rm = std::min(yaricap, 0.5 * kf.hucreBoyuM() * 1000.0) * 0.001;
      double alir = 0.0;
      for (uint32_t h = 0; h < kf.hucreSayisi(); ++h)
        if (kf.iceriMi(h))
          alir += kf.hucreHacmi() * s.alasim.yogunluk *
                  dokum::sphHucreDoluPayi(kf, rm, h % kf.nx, h / kf.nx % kf.ny, h / (kf.nx * kf.ny));
      EXPECT_EQ(alir > 0.0, yaricap < 10.0);
      EXPECT_EQ(r.kutle > 0.0, yaricap < 10.0);
      EXPECT_LE(r.kutle, dokum::SPH_GPU_SIKISMA_PAYI * alir);
      doluOran[gpu ? 0 : 1] = r.metalHucre ? double(r.doluHucre) / r.metalHucre : 0.0;
      if (gpu && yaricap < 10.0) {
        ustePlanaAl(*p);
        pngKaydet(ekranGoruntusu(p->pencere), "dokum_gpu_dolumu_kucuk_kutu.png");
      }
    }
    if (yaricap < 10.0) {
      EXPECT_NEAR(doluOran[0], doluOran[1], 0.1);
    }
  }
}

// A new casting window opens in free space of the view, in front, and never over the corner
// tripod (the view cube) in the view's top-right corner, which it covered each time it opened.
// Two simulations, two windows, both clear of the tripod, whose disc is seen at its centre in the
// window's picture.
TEST_F(DokumPenceresiPencereTest, YeniPencereKupuOrtmeden) {
  kimlikDenetimi() = {};
  kimlikDenetimi().acik = true;
  ImGui::GetIO().ConfigDebugHighlightIdConflicts = true;
  const ImVec2 c = tripodMerkezi(d().gorunumX, d().gorunumY, float(d().gorunumGenislik));
  const ImRect kup(c.x - TRIPOD_DISKI, c.y - TRIPOD_DISKI, c.x + TRIPOD_DISKI, c.y + TRIPOD_DISKI);
  std::vector<ImRect> acilan;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(menuCalistir(belge(), "Döküm", "Döküm Sim Oluştur"));
    const VarlikId sim = sistem().simulasyonlar().back();
    kareler(*p, 4);
    ImGuiWindow* w = dokumPenceresi(sim);
    ASSERT_NE(w, nullptr);
    const ImRect r = w->Rect();
    EXPECT_FALSE(r.Overlaps(kup)) << "window " << r.Min.x << "," << r.Min.y << " - " << r.Max.x << ","
                                  << r.Max.y << " over the tripod " << kup.Min.x << "," << kup.Min.y;
    // In the view's free part, in front of the tool windows.
    const float* a = d().gorunumSerbestAlani;
    EXPECT_GE(r.Min.x, a[0] - 1.0f);
    EXPECT_GE(r.Min.y, a[1] - 1.0f);
    EXPECT_LE(r.Max.x, a[0] + a[2] + 1.0f);
    EXPECT_LE(r.Max.y, a[1] + a[3] + 1.0f);
    EXPECT_EQ(
        ImGui::GetCurrentContext()->NavWindow ? ImGui::GetCurrentContext()->NavWindow->RootWindow : nullptr,
        w);
    // Not on the spot of the one opened before.
    for (const ImRect& o : acilan)
      EXPECT_FALSE(r.Min.x == o.Min.x && r.Min.y == o.Min.y) << "on the window before";
    acilan.push_back(r);
  }
  ustePlanaAl(*p);
  const Goruntu resim = ekranGoruntusu(p->pencere);
  pngKaydet(resim, "dokum_penceresi_kup.png");
  // The tripod's disc (dark, blue-grey) at its centre, not a window's background.
  const auto o = resim.at(int(c.x) + 30, int(c.y) + 30);
  const auto w0 = resim.at(int(acilan[0].Min.x) + 20, int(acilan[0].Max.y) - 20);
  EXPECT_GT(
      std::abs(int(o[0]) - int(w0[0])) + std::abs(int(o[1]) - int(w0[1])) + std::abs(int(o[2]) - int(w0[2])),
      6)
      << "the tripod's disc reads like the window's background";
  EXPECT_TRUE(kimlikDenetimi().cakismalar.empty());
  kimlikDenetimi().acik = false;
}

// Toasts stack at the top right, where the casting window opens: a run's long messages used to
// cover its title bar, so the person could neither read nor grab it. They go below it now: by the
// rects, and as seen, the bar's pixels are those it had before the toasts came.
TEST_F(DokumPenceresiPencereTest, BildirimDokumPenceresininBasliginiOrtmez) {
  kimlikDenetimi() = {};
  kimlikDenetimi().acik = true;
  ImGui::GetIO().ConfigDebugHighlightIdConflicts = true;
  ui::bildirimleriTemizle();
  ASSERT_TRUE(menuCalistir(belge(), "Döküm", "Döküm Sim Oluştur"));
  const VarlikId sim = sistem().simulasyonlar().back();
  kareler(*p, 3);
  ImGuiWindow* w = dokumPenceresi(sim);
  ASSERT_NE(w, nullptr);
  const ImRect cubuk = w->TitleBarRect();
  ustePlanaAl(*p);
  const Goruntu once = ekranGoruntusu(p->pencere);
  // What a failed and a fallen-back run say, through the casting system's own channels.
  const std::string ad = sistem().simulasyon(sim)->ad();
  sistem().bildir(ad + ": Kalıp doldurma başarısız — Dolum kararsız: adım 50, (12.0, 34.0, 5.0) mm, enerji 2.14 × girenin");
  sistem().uyar(ad + ": GPU parçacık dolumu kullanılmadı, dolum CPU'da çözüldü: giriş 1 yandan ya da aşağıdan "
                     "döküyor, havuz onu örter");
  sistem().bildir(ad + ": Katılaşma çözümü iptal edildi");
  kareler(*p, 12);  // slid in
  ASSERT_EQ(ui::bildirimler().size(), 3u);
  EXPECT_EQ(w->TitleBarRect().Min.y, cubuk.Min.y) << "the window stays where it opened";
  float alt = 0.0f;
  for (const ui::Bildirim& b : ui::bildirimler()) {
    const float* k = b.kutu;
    EXPECT_FALSE(k[0] < cubuk.Max.x && k[2] > cubuk.Min.x && k[1] < cubuk.Max.y && k[3] > cubuk.Min.y)
        << b.metin << ": " << k[1] << ".." << k[3] << " over the title bar " << cubuk.Min.y << ".." << cubuk.Max.y;
    alt = std::max(alt, k[3]);
  }
  ASSERT_GT(alt, cubuk.Max.y) << "the stack reaches past the bar's height";
  ustePlanaAl(*p);
  const Goruntu sonra = ekranGoruntusu(p->pencere);
  pngKaydet(sonra, "dokum_bildirim_baslik.png");
  int degisen = 0;
  for (int y = int(cubuk.Min.y) + 1; y < int(cubuk.Max.y) - 1; ++y)
    for (int x = int(cubuk.Min.x) + 1; x < int(cubuk.Max.x) - 1; ++x) {
      const auto a = once.at(x, y), c = sonra.at(x, y);
      degisen += std::abs(a[0] - c[0]) + std::abs(a[1] - c[1]) + std::abs(a[2] - c[2]) > 24;
    }
  EXPECT_EQ(degisen, 0) << "the title bar as it was before the toasts";
  EXPECT_TRUE(kimlikDenetimi().cakismalar.empty());
  kimlikDenetimi().acik = false;
  ui::bildirimleriTemizle();
}

// F with the casting simulation's row selected in the product tree frames the simulation's part:
// the row (the simulation has no scene node of its own) selects the cast body in the view. Before,
// it selected nothing and F left the view as it was. The camera starts looking past the box; after
// F the box's pixels fill the middle of the view.
TEST_F(DokumPenceresiPencereTest, AgactaSimulasyonSatirindaFParcayiCerceveler) {
  sistem().gpuIzinli = false;
  ASSERT_TRUE(menuCalistir(belge(), "Döküm", "Döküm Sim Oluştur"));
  const VarlikId sim = sistem().simulasyonlar().back();
  sistem().simulasyon(sim)->cozunurluk = 16;
  ASSERT_TRUE(sistem().cozumBaslat(sim));
  bitir();  // results with their markers under the casting group
  sistem().pencereBayraklari(sim).acik = false;
  d().agacGorunumIcinde = false;
  kareler(*p, 3);
  ImGuiWindow* agac = ImGui::FindWindowByName("Ürün Ağacı");
  ASSERT_NE(agac, nullptr);
  // The simulation's row: the one whose double click opens the casting window.
  const float x = agac->Pos.x + 120.0f;
  float ySim = -1.0f;
  for (float y = agac->Pos.y + 50.0f; y < agac->Pos.y + agac->Size.y - 10.0f; y += 8.0f) {
    saat.ilerle(std::chrono::milliseconds(400));
    tikla(ImVec2(x, y));
    tikla(ImVec2(x, y));
    kareler(*p, 2);
    if (sistem().pencereBayraklari(sim).acik) {
      ySim = y;
      break;
    }
  }
  ASSERT_GT(ySim, 0.0f) << "the simulation's row";
  sistem().pencereBayraklari(sim).acik = false;
  belge().kamera.durumAyarla(standartGorunumDonusu(6), {40, 0, 1}, 7.0f, 45.0f, false);
  saat.ilerle(std::chrono::milliseconds(400));
  tikla(ImVec2(x, ySim));
  EXPECT_EQ(belge().sahne.seciliVarliklar(), std::vector<VarlikId>{kutu}) << "the row selects the part";

  const ImVec2 orta(d().gorunumX + d().gorunumGenislik * 0.5f, d().gorunumY + d().gorunumYukseklik * 0.5f);
  git(ImVec2(orta.x + 200.0f, orta.y + 150.0f), 3);
  ustePlanaAl(*p);
  const Goruntu once = ekranGoruntusu(p->pencere);
  tus('F', GLFW_KEY_F);
  kareler(*p, 60);  // the fit settles
  const Vec3<float> m = belge().kamera.merkez();
  EXPECT_NEAR(m.x, 0.0f, 0.05f);
  EXPECT_NEAR(m.y, 0.0f, 0.05f);
  EXPECT_NEAR(m.z, 1.0f, 0.05f);
  EXPECT_LT(belge().kamera.mesafe(), 7.0f);
  ustePlanaAl(*p);
  const Goruntu sonra = ekranGoruntusu(p->pencere);
  pngKaydet(sonra, "dokum_agac_f.png");
  int degisen = 0;
  for (int y = int(orta.y) - 40; y < int(orta.y) + 40; ++y)
    for (int x2 = int(orta.x) - 40; x2 < int(orta.x) + 40; ++x2) {
      const auto a = once.at(x2, y), c = sonra.at(x2, y);
      degisen += std::abs(a[0] - c[0]) + std::abs(a[1] - c[1]) + std::abs(a[2] - c[2]) > 30;
    }
  EXPECT_GT(degisen, 3200) << "the part is drawn in the middle of the view after F";
}

// A heat map of a curved part: the cubes are the lattice's cells, which step in and out of the
// cylinder's surface. The body keeps only its edges over them, so the view differs from one
// without the body only along those lines; an opaque body (as before) or one at 0.15 cut stripes
// across the map.
TEST_F(DokumPenceresiPencereTest, IsiHaritasiSilindirdeSeritsiz) {
  Belge& b = belge();
  sistem().gpuIzinli = false;  // the CPU solve is quicker on a software device
  b.sahne.sil(kutu);
  ASSERT_TRUE(menuCalistir(b, "Geometri", "Silindir"));
  Dugum& silindir = b.sahne.dugumler().back();
  const VarlikId govde = silindir.varlik;
  silindir.boyut[0] = 25.0f;
  silindir.boyut[2] = 60.0f;
  silindir.kirli = true;
  kareler(*p, 2);
  ASSERT_TRUE(p->arayuzDurumu.baglam->tumunuSigdir);
  p->arayuzDurumu.baglam->tumunuSigdir();
  const VarlikId sim = sistem().simulasyonOlustur(govde);
  dokum::DokumSimulasyonu& s = *sistem().simulasyon(sim);
  s.cozunurluk = 20;
  ASSERT_TRUE(sistem().cozumBaslat(sim));
  bitir();
  ASSERT_TRUE(s.katilasma.gecerli);
  sistem().sonucAlaniGoster(sim, "Katılaşma Süresi", -0.5f);
  ASSERT_NE(b.sahne.dugum(s.alanDugumu), nullptr);
  EXPECT_EQ(b.sahne.dugum(govde)->saydamlik, ISI_HARITASI_GOVDE_OPAKLIGI);
  kareler(*p, 30);  // the fit settles
  ustePlanaAl(*p);

  auto resim = [&](const char* ad) {
    kareler(*p, 3);
    Goruntu g = ekranGoruntusu(p->pencere);
    pngKaydet(g, ad);
    return g;
  };
  const Goruntu ile = resim("dokum_isi_haritasi_silindir.png");
  b.sahne.dugum(govde)->gorunur = false;
  const Goruntu govdesiz = resim("dokum_isi_haritasi_silindir_govdesiz.png");
  b.sahne.dugum(govde)->gorunur = true;
  b.sahne.dugum(govde)->saydamlik = 0.15f;
  const Goruntu seffaf = resim("dokum_isi_haritasi_silindir_015.png");
  b.sahne.dugum(govde)->saydamlik = 1.0f;
  const Goruntu opak = resim("dokum_isi_haritasi_silindir_opak.png");
  ASSERT_EQ(ile.genislik, govdesiz.genislik);
  ASSERT_EQ(ile.yukseklik, govdesiz.yukseklik);

  // The map's pixels: the ramp's colours, away from the grey UI.
  int x0 = govdesiz.genislik, x1 = 0, y0 = govdesiz.yukseklik, y1 = 0, harita = 0;
  const int gx = int(d().gorunumX), gy = int(d().gorunumY);
  for (int y = gy; y < gy + d().gorunumYukseklik && y < govdesiz.yukseklik; ++y)
    for (int x = gx; x < gx + d().gorunumGenislik && x < govdesiz.genislik; ++x) {
      const auto c = govdesiz.at(x, y);
      if (std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) <= 60) continue;
      ++harita;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  ASSERT_GT(harita, 5000) << "the map shows";
  // Share of the map's pixels that the body changes by more than a faint tint.
  auto fark = [&](const Goruntu& g) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const auto a = g.at(x, y), c = govdesiz.at(x, y);
        int en = 0;
        for (int k = 0; k < 3; ++k) en = std::max(en, std::abs(int(a[k]) - int(c[k])));
        n += en > 24;
      }
    return double(n) / harita;
  };
  EXPECT_LT(fark(ile), 0.05) << "only the body's edges";
  EXPECT_GT(fark(seffaf), 0.1) << "a see-through body tints the cubes it passes in front of";
  EXPECT_GT(fark(opak), 0.2) << "an opaque body cuts stripes";
}

}  // namespace
}  // namespace zerka
