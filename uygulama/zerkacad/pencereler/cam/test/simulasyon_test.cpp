// The simulation window on the CPU stock engines: a computed pocket cut out of a part operation's
// box stock, the removed volume the engine's, a rapid through the stock counted as a collision,
// the time the path's own, the stock node updated in place, and the body-offset stock.
#include <array>

#include "sim_fikstur.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::cam_pencere::deneme {
namespace {

using SimulasyonTest = SimFikstur;

TEST_F(SimulasyonTest, CepHerCpuMotorundaOyulur) {
  ac(cam::KayitTuru::Operasyon, cep);
  const SimProgrami& p = simOynatma().program;
  ASSERT_FALSE(p.demo);
  EXPECT_NEAR(p.toplamSure, cam.opBul(cep)->yol.sure, 1e-12);
  // The pocket: its outline with corners of the tool's radius, 4 mm deep.
  const double beklenen = (30 * 20 - (4 - 3.14159265) * 9) * 4;
  for (int kip : {0, 1, 2}) {
    KutukSimDurumu& k = kutukHazirla(kip);
    ASSERT_TRUE(k.hazir) << k.mesaj;
    EXPECT_EQ(k.mesaj, "Kütük kuruldu");
    hepsiniOy();
    EXPECT_EQ(k.islenen, int(p.noktalar.size()) - 1);
    EXPECT_DOUBLE_EQ(k.kaldirilanHacim, k.motor->kaldirilanHacim());
    EXPECT_NEAR(k.kaldirilanHacim, beklenen, 0.06 * beklenen) << kip;
    EXPECT_EQ(k.carpismaSayisi, 0) << kip;
    EXPECT_FALSE(k.motor->icerideMi({0, 0, -2}));
    EXPECT_TRUE(k.motor->icerideMi({0, 0, -6}));
  }
}

// "Çarpışma yok" is a finding about moves that were cut: a stock set up and not yet cut says
// nothing about collisions, the pocket cut whole says it.
TEST_F(SimulasyonTest, CarpismaYokYalnizcaOyulunca) {
  ac(cam::KayitTuru::Operasyon, cep);
  KutukSimDurumu& k = kutukHazirla(0);
  ASSERT_TRUE(k.hazir) << k.mesaj;
  std::string metin = gorunenMetin();
  EXPECT_EQ(metin.find("Çarpışma"), std::string::npos) << metin;
  hepsiniOy();
  ASSERT_GT(k.islenen, 0);
  metin = gorunenMetin();
  EXPECT_NE(metin.find("Çarpışma yok"), std::string::npos) << metin;
}

TEST_F(SimulasyonTest, HizliHareketMalzemedenGecinceCarpisma) {
  ac(cam::KayitTuru::Islem, 0);  // the whole program: the pocket, then the colliding operation
  const SimProgrami& p = simOynatma().program;
  ASSERT_EQ(p.operasyonlar.size(), 2u);
  KutukSimDurumu& k = kutukDurumu();
  k.kareBasina = 512;
  kutukKur(cam, sahne, nullptr);
  ASSERT_TRUE(k.hazir);
  hepsiniOy();
  // The rapid down into the stock and the rapid across it; the rise in its own slot is clear.
  EXPECT_EQ(k.carpismaSayisi, 2);
  const int bas = p.operasyonlar[1].baslangic;
  EXPECT_EQ(k.carpismaNoktalari, (std::vector<int>{bas + 1, bas + 2}));
  // The rapid removed its material like a cut.
  EXPECT_FALSE(k.motor->icerideMi({0, -21, -5}));
  kutukSifirla(sahne);
  EXPECT_EQ(k.carpismaSayisi, 0);
  EXPECT_DOUBLE_EQ(k.motor->kaldirilanHacim(), 0.0);
}

// A drilling işlem picked on the walls of a through hole (Ø10) and a blind one (Ø8 x 15) of a box
// X-40..40 Y-30..30 Z0..30, its stock the part's box: each hole is drilled to its own depth, so a
// Ø6 end mill removes 30 + 15 mm of its section and no more.
TEST_F(SimulasyonTest, DelmeIslemiHerDeligiKendiDerinligineOyar) {
  using namespace geometri;
  const auto tasi = [](BrepGovde g, Vec3<double> v) {
    DonusumBilesen t;
    t.konum = v;
    return donustur(g, t);
  };
  BrepGovde parca = kutuOlustur(80, 60, 30);
  parca = cikar(parca, tasi(silindirOlustur(5, 40), {25, 15, 0}));
  parca = cikar(parca, tasi(silindirOlustur(4, 30), {25, -15, 15}));
  cam::PartOperasyon& po = cam.parcaOperasyonlari().front();
  po.orijin = {-40, -30, 30};
  po.stok.boyut = {80, 60, 30};
  po.stok.orijin = {-40, -30, 0};
  const Dugum* d = govdeEkle(std::move(parca), {0, 0, 15});
  for (int f = 1; f <= 64; ++f) {
    YuzBilgisi b;
    if (!d->govde->yuzBilgisi(f, b)) break;
    if (b.silindir) sahne.sec({d->varlik, f}, true);
  }
  const uint32_t k = cam.islemEkle(2);
  cam.geometriAta(*cam.islemBul(k));
  ASSERT_TRUE(cam.islemBul(k)->mesaj.empty()) << cam.islemBul(k)->mesaj;
  cam.islemBul(k)->takimNo = 2;  // 6 mm end mill
  ASSERT_TRUE(cam.hesapla(k));
  havuzuBitir();
  ASSERT_FALSE(cam.islemBul(k)->yol.bos()) << cam.islemBul(k)->mesaj;
  ac(cam::KayitTuru::Islem, k);
  const double beklenen = 3.14159265 * 9 * (30 + 15);
  for (int kip : {0, 1, 2}) {
    KutukSimDurumu& ks = kutukHazirla(kip);
    ASSERT_TRUE(ks.hazir) << ks.mesaj;
    hepsiniOy();
    EXPECT_NEAR(ks.kaldirilanHacim, beklenen, 0.06 * beklenen) << kip;
    EXPECT_EQ(ks.carpismaSayisi, 0) << kip;
  }
}

// A waterline roughing of an 80 x 60 x 20 box with a dome R15 on its top, in a stock 1 mm over the
// part on every side: going down, the dome's rings step out onto stock no level above has cut, and
// each is entered by rapid only to 1 mm over the material there. The simulation, like the writer,
// finds no rapid through the stock.
TEST_F(SimulasyonTest, WaterlineGirisleriStogaHizliInmez) {
  using namespace geometri;
  DonusumBilesen kure;
  kure.konum = {0, 0, 10};
  BrepGovde parca = birlestir(kutuOlustur(80, 60, 20), donustur(kureOlustur(15), kure));
  cam::PartOperasyon& po = cam.parcaOperasyonlari().front();
  po.stok.boyut = {82, 62, 37};
  po.stok.orijin = {-41, -31, -1};
  const Dugum* d = govdeEkle(std::move(parca), {0, 0, 10});
  sahne.sec({d->varlik, 0}, false);
  const uint32_t k = cam.islemEkle(3);
  cam.geometriAta(*cam.islemBul(k));
  ASSERT_NEAR(cam.islemBul(k)->ustZ, 36, 1e-6);
  ASSERT_TRUE(cam.hesapla(k));
  havuzuBitir();
  ASSERT_FALSE(cam.islemBul(k)->yol.bos()) << cam.islemBul(k)->mesaj;
  ac(cam::KayitTuru::Islem, k);
  KutukSimDurumu& ks = kutukHazirla(0);
  ASSERT_TRUE(ks.hazir) << ks.mesaj;
  hepsiniOy();
  EXPECT_EQ(ks.carpismaSayisi, 0);
  // The writer checks the whole program, the fixture's pocket and its colliding operation too.
  cam::NcDenetimi denetim;
  cam.gkodMetni(&denetim);
  for (const cam::HizliCarpma& c : denetim.carpmalar)
    EXPECT_NE(c.islemAdi, cam.islemBul(k)->ad) << "N" << c.satir;
}

// "⏩ Sona Kadar Oy" is pressed once and cuts the whole program over the next frames, with its
// progress shown; "✕ İptal" stops a run where it is.
TEST_F(SimulasyonTest, SonaKadarOyTekBasista) {
  ac(cam::KayitTuru::Islem, 0);
  const int n = int(simOynatma().program.noktalar.size());
  KutukSimDurumu& k = kutukDurumu();
  k.kareBasina = 8;
  k.sonaKadarKareMs = 0;  // one batch a frame: the run spans frames
  kutukKur(cam, sahne, nullptr);
  ASSERT_TRUE(k.hazir);
  const auto ciz = [this] { camSimPaneliCiz(cekirdek, sahne, cam, nullptr); };
  cerceve(ciz);
  // The stock section opens as a person opens it, then the button.
  const std::string ad = "🎬 CAM Simülasyon###cam_sim";
  yerlestir(ad, 40, 1000);
  cerceve(ciz);
  const ImGuiID w = pencereKimligi(ad);
  ASSERT_TRUE(ogeTikla(ad, kimlik("Kütük Simülasyonu (Talaş Kaldırma)", w), ciz));
  // "✕ İptal" takes the button's place while the run goes on.
  const ImVec2 dugme = ogeBul(ad, kimlik("⏩ Sona Kadar Oy", w), ciz);
  ASSERT_GE(dugme.x, 0);
  tiklaCiplak(dugme, ciz);
  EXPECT_TRUE(k.sonaKadar);
  const int ilk = k.islenen;
  EXPECT_LT(ilk, n - 1);
  tiklaCiplak(dugme, ciz);
  EXPECT_FALSE(k.sonaKadar);
  const int durdu = k.islenen;
  EXPECT_LT(durdu, n - 1);
  cerceve(ciz);
  EXPECT_EQ(k.islenen, durdu);
  tiklaCiplak(dugme, ciz);
  EXPECT_TRUE(k.sonaKadar);
  for (int i = 0; i < 2 * n && k.sonaKadar; ++i) cerceve(ciz);
  EXPECT_FALSE(k.sonaKadar);
  EXPECT_EQ(k.islenen, n - 1);
  EXPECT_NE(k.meshVarlik, 0u);
  EXPECT_NE(k.mesaj.find("sona kadar oyuldu"), std::string::npos) << k.mesaj;
}

// A run of "⏩ Sona Kadar Oy" goes on to the end, asking for frames, while the window is collapsed.
TEST_F(SimulasyonTest, SonaKadarOyPencereKapaliykenSurer) {
  ac(cam::KayitTuru::Islem, 0);
  const int n = int(simOynatma().program.noktalar.size());
  KutukSimDurumu& k = kutukDurumu();
  k.kareBasina = 8;
  k.sonaKadarKareMs = 0;
  kutukKur(cam, sahne, nullptr);
  ASSERT_TRUE(k.hazir);
  const auto ciz = [this] { camSimPaneliCiz(cekirdek, sahne, cam, nullptr); };
  const std::string ad = "🎬 CAM Simülasyon###cam_sim";
  const ImGuiID w = kutukBolumunuAc(ciz);
  ASSERT_TRUE(ogeTikla(ad, kimlik("⏩ Sona Kadar Oy", w), ciz));
  ASSERT_TRUE(k.sonaKadar);
  const auto kapaliCiz = [&] {
    ImGui::SetWindowCollapsed(ad.c_str(), true);
    ciz();
  };
  cerceve(kapaliCiz);
  ASSERT_TRUE(ImGui::FindWindowByName(ad.c_str())->Collapsed);
  for (int i = 0; i < 2 * n && k.sonaKadar; ++i) {
    const int once = k.islenen;
    cerceve(kapaliCiz);
    EXPECT_GT(k.islenen, once);
    if (k.sonaKadar) {
      EXPECT_GT(bekleyenKare(), 0);
    }
  }
  EXPECT_FALSE(k.sonaKadar);
  EXPECT_EQ(k.islenen, n - 1);
}

// Another engine chosen in the window drops the stock cut so far: its removed volume, its counts
// and its node in the scene; a new document's content drops the program and the stock.
TEST_F(SimulasyonTest, MotorDegisinceEskiKutukGider) {
  ac(cam::KayitTuru::Operasyon, cep);
  KutukSimDurumu& k = kutukHazirla(0);
  ASSERT_TRUE(k.hazir);
  hepsiniOy();
  kutukMeshGoster(sahne);
  ASSERT_GT(k.kaldirilanHacim, 100);
  const uint32_t dugum = k.meshVarlik;
  ASSERT_NE(sahne.dugum(dugum), nullptr);
  const auto ciz = [this] { camSimPaneliCiz(cekirdek, sahne, cam, nullptr); };
  const std::string ad = "🎬 CAM Simülasyon###cam_sim";
  const ImGuiID w = kutukBolumunuAc(ciz);
  ASSERT_TRUE(ogeTikla(ad, kimlik("##kutukKip", w), ciz));
  cerceve(ciz);  // the list lays itself out
  cerceve(ciz);
  ImGuiWindow* acilir = ImGui::GetCurrentContext()->NavWindow;
  ASSERT_NE(acilir, nullptr);
  const std::string acilirAd = acilir->Name;
  ASSERT_TRUE(ogeTikla(acilirAd, kimlik("ZBuffer6 (hızlı)", kimlik(1, acilir->ID)), ciz));
  EXPECT_EQ(k.motorKipi, 1);
  EXPECT_FALSE(k.hazir);
  EXPECT_EQ(k.kaldirilanHacim, 0.0);
  EXPECT_EQ(k.islenen, 0);
  EXPECT_EQ(k.meshVarlik, 0u);
  EXPECT_EQ(sahne.dugum(dugum), nullptr);

  kutukHazirla(1);
  hepsiniOy();
  ASSERT_GT(k.kaldirilanHacim, 100);
  camSimulasyonunuSifirla();
  EXPECT_TRUE(simOynatma().program.noktalar.empty());
  EXPECT_FALSE(k.hazir);
  EXPECT_EQ(k.kaldirilanHacim, 0.0);
  EXPECT_EQ(k.motorKipi, 1);  // the settings stay
}

// The indicator names the record the point belongs to, also where an işlem and an operation
// share an id.
TEST_F(SimulasyonTest, GostergeNoktaninKaydiniAdlandirir) {
  const uint32_t islem = cam.islemEkle(0);
  ASSERT_EQ(islem, cep);  // ids of işlemler and operations count apart
  cam::CamIslem& i = *cam.islemBul(islem);
  i.ad = "Profil.1";
  i.yol.hamleler = {{0, {20, 20, 10}, 0}, {1, {20, 20, 5}, 500}, {0, {20, 20, 10}, 0}};
  cam.opBul(carpan)->bastirildi = true;
  ac(cam::KayitTuru::Islem, 0);
  const SimProgrami& p = simOynatma().program;
  ASSERT_EQ(p.operasyonlar.size(), 2u);
  EXPECT_EQ(std::string(noktaKaydiAdi(p, 0)), cam.opBul(cep)->ad);
  EXPECT_EQ(std::string(noktaKaydiAdi(p, p.operasyonlar[1].baslangic - 1)), cam.opBul(cep)->ad);
  EXPECT_EQ(std::string(noktaKaydiAdi(p, p.operasyonlar[1].baslangic)), "Profil.1");
}

// The simulation, at its default engine and resolution, and the NC writer flag the same moves by
// one rule: the rapids into the stock, the plunges deeper than the step-down, each in its record;
// a rapid straight up out of the slot a tool cut is not one of them.
TEST_F(SimulasyonTest, SimulasyonVeYaziciAyniHamleleri) {
  const uint32_t dalan = cam.opEkle(2);
  cam::CamOperasyon& d = *cam.opBul(dalan);
  d.takimId = 2;
  d.strateji.kesimDerinligi = 2;
  d.yol.hamleler = {{0, {-20, 15, 10}, 0},   {1, {-20, 15, -8}, 300}, {1, {-10, 15, -8}, 800},
                    {0, {-10, 15, 10}, 0},   {0, {10, 15, 10}, 0},    {1, {10, 15, -3}, 300},
                    {1, {20, 15, -12}, 300}, {0, {20, 15, 10}, 0}};
  d.yol.sureHesapla();
  d.yolGecerli = true;
  ac(cam::KayitTuru::Islem, 0);
  const SimProgrami& p = simOynatma().program;
  KutukSimDurumu& k = kutukDurumu();
  k.kareBasina = 512;
  kutukKur(cam, sahne, nullptr);  // Dexel3 at 1 mm, as the window starts
  ASSERT_TRUE(k.hazir) << k.mesaj;
  hepsiniOy();
  cam::NcDenetimi denetim;
  cam.gkodMetni(&denetim);
  ASSERT_EQ(denetim.carpmalar.size(), 2u) << cam::ncDenetimMetni(denetim);
  ASSERT_EQ(denetim.dalmalar.size(), 2u) << cam::ncDenetimMetni(denetim);
  ASSERT_EQ(k.carpismaSayisi, int(denetim.carpmalar.size()));
  ASSERT_EQ(k.dalmaSayisi, int(denetim.dalmalar.size()));
  for (size_t i = 0; i < denetim.carpmalar.size(); ++i)
    EXPECT_EQ(noktaKaydiAdi(p, k.carpismaNoktalari[i]), denetim.carpmalar[i].islemAdi);
  for (size_t i = 0; i < denetim.dalmalar.size(); ++i) {
    EXPECT_EQ(noktaKaydiAdi(p, k.dalmaNoktalari[i]), denetim.dalmalar[i].islemAdi);
    EXPECT_NEAR(p.noktalar[size_t(k.dalmaNoktalari[i])].konum.z, denetim.dalmalar[i].konum.z, 1e-9);
  }
  EXPECT_NEAR(k.ilkDalmaDerinligi, denetim.dalmalar.front().derinlik, 1e-9);
}

// A second set-up turned onto the stock's +X side (its Z along world X, G55): each record is judged
// in its own set-up's frame on that set-up's stock, as the writer judges it. A sound program has
// nothing reported by either; with a rapid 3 mm into the side and a feed plunging 5 mm into it
// (step-down 2) both report the same two moves of the side operation, at the same points.
TEST_F(SimulasyonTest, IkiKurulumdaSimulasyonVeYaziciAyni) {
  cam.opBul(carpan)->bastirildi = true;
  const uint32_t p2 = cam.parcaOpEkle();
  cam::PartOperasyon& yan = *cam.parcaOpBul(p2);
  yan.zEkseni = {1, 0, 0};
  yan.xEkseni = {0, 1, 0};
  yan.yEkseni = {0, 0, 1};
  yan.orijin = {30, 0, -10};
  yan.isOfseti = 1;
  yan.stok = cam.kayitParcaOpu({cam::KayitTuru::Operasyon, cep})->stok;
  const uint32_t op = cam.opEkle(2);
  ASSERT_EQ(cam.kayitParcaOpu({cam::KayitTuru::Operasyon, op})->kimlik, p2);
  cam::CamOperasyon& o = *cam.opBul(op);
  o.takimId = 2;
  o.strateji.kesimDerinligi = 2;
  o.takimEkseni.yon = {1, 0, 0};
  const cam::EksenTakimi F{{30, 0, -10}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  // Moves given in the set-up's frame: (kind, x, y, z).
  const auto yol = [&](std::vector<std::array<double, 4>> h) {
    o.yol.hamleler.clear();
    for (const auto& m : h)
      o.yol.hamleler.push_back({uint8_t(m[0]), F.disina({m[1], m[2], m[3]}), m[0] == 0 ? 0.0 : 400.0});
    o.yol.sureHesapla();
    o.yolGecerli = true;
  };
  const struct {
    std::vector<std::array<double, 4>> hamleler;
    size_t carpma, dalma;
  } durumlar[] = {
      {{{0, -20, 0, 15}, {1, -20, 0, -2}, {1, 20, 0, -2}, {0, 20, 0, 15}}, 0, 0},
      {{{0, -20, 0, 15},
        {0, -20, 0, -3},  // rapid into the side
        {0, -20, 0, 15},
        {0, 10, 0, 15},
        {1, 10, 0, -5},  // feed 5 mm down into it
        {1, 18, 0, -5},
        {0, 18, 0, 15}},
       1,
       1},
  };
  for (const auto& d : durumlar) {
    yol(d.hamleler);
    ac(cam::KayitTuru::Islem, 0);
    const SimProgrami& p = simOynatma().program;
    ASSERT_EQ(p.operasyonlar.size(), 2u);
    KutukSimDurumu& k = kutukDurumu();
    k.kareBasina = 512;
    kutukKur(cam, sahne, nullptr);
    ASSERT_TRUE(k.hazir) << k.mesaj;
    hepsiniOy();
    cam::NcDenetimi denetim;
    cam.gkodMetni(&denetim);
    ASSERT_EQ(denetim.carpmalar.size(), d.carpma) << cam::ncDenetimMetni(denetim);
    ASSERT_EQ(denetim.dalmalar.size(), d.dalma) << cam::ncDenetimMetni(denetim);
    ASSERT_EQ(k.carpismaSayisi, int(d.carpma));
    ASSERT_EQ(k.dalmaSayisi, int(d.dalma));
    for (size_t i = 0; i < d.carpma; ++i) EXPECT_EQ(noktaKaydiAdi(p, k.carpismaNoktalari[i]), o.ad);
    for (size_t i = 0; i < d.dalma; ++i) {
      EXPECT_EQ(noktaKaydiAdi(p, k.dalmaNoktalari[i]), o.ad);
      const Vec3<double> m = cam.makineKoordinati({cam::KayitTuru::Operasyon, op},
                                                  p.noktalar[size_t(k.dalmaNoktalari[i])].konum);
      EXPECT_NEAR((m - denetim.dalmalar[i].konum).uzunluk(), 0, 1e-9);
      EXPECT_NEAR(k.ilkDalmaDerinligi, denetim.dalmalar[i].derinlik, 1e-9);
    }
    camSimulasyonunuSifirla();
  }
}

// A facing picked on the +X face of the box X-40..40 Y-30..30 Z0..30, in a set-up turned onto
// that face, is swept along the set-up's Z (world X): it takes the 1 mm of stock off the face and
// leaves the part whole.
TEST_F(SimulasyonTest, YanYuzKurulumundaAlinParcayiKesmez) {
  cam.opBul(cep)->bastirildi = true;
  cam.opBul(carpan)->bastirildi = true;
  Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
  d->boyut[0] = 80;
  d->boyut[1] = 60;
  d->boyut[2] = 30;
  sahne.geometriGuncelle(*d);
  d = sahne.dugum(d->varlik);
  d->donusum.konum.z = -double(d->kutu.min.z);
  const VarlikId g = d->varlik;
  // The first set-up's stock as a new one's: the part's box and 1 mm.
  cam::Stok& s1 = cam.parcaOpBul(cam.aktifParcaOp)->stok;
  s1.orijin = {-41, -31, -1};
  s1.boyut = {82, 62, 32};
  const uint32_t p2 = cam.parcaOpEkle();
  cam::PartOperasyon& yan = *cam.parcaOpBul(p2);
  yan.zEkseni = {1, 0, 0};
  yan.xEkseni = {0, 1, 0};
  yan.yEkseni = {0, 0, 1};
  yan.orijin = {40, 0, 15};
  yan.isOfseti = 1;
  int artiX = 0;
  for (int f = 1; f <= 64; ++f) {
    geometri::YuzBilgisi b;
    if (!d->govde->yuzBilgisi(f, b)) break;
    if (b.duzlem && b.normal.x > 0.99) artiX = f;
  }
  ASSERT_NE(artiX, 0);
  const uint32_t alin = cam.opEkle(0);
  cam.opBul(alin)->takimId = 1;  // Ø10
  cam::CamSecimSistemi& secim = cam.secimSistemi();
  for (uint8_t hedef : {8, 1}) {
    secim.secimBaslat(*cam.opBul(alin), hedef, {});
    secim.tiklamaIsle({g, artiX}, 1, nullptr);
  }
  ASSERT_TRUE(cam.opHesapla(alin));
  havuzuBitir();
  ASSERT_TRUE(cam.opBul(alin)->yolGecerli) << cam.opBul(alin)->mesaj;
  ac(cam::KayitTuru::Islem, 0);
  ASSERT_FALSE(simOynatma().program.demo);
  KutukSimDurumu& k = kutukHazirla(0);
  ASSERT_TRUE(k.hazir) << k.mesaj;
  hepsiniOy();
  EXPECT_EQ(k.carpismaSayisi, 0);
  EXPECT_EQ(k.dalmaSayisi, 0);
  EXPECT_FALSE(k.motor->icerideMi({40.5, 0, 15}));
  EXPECT_FALSE(k.motor->icerideMi({40.5, 20, 10}));
  for (const Vec3<double>& p : {Vec3<double>{39.6, 0, 15}, Vec3<double>{39.6, 29.6, 0.4},
                                Vec3<double>{39.6, -29.6, 29.6}, Vec3<double>{0, 0, 29.6}})
    EXPECT_TRUE(k.motor->icerideMi(p)) << p.x << " " << p.y << " " << p.z;
  // At most the 1 mm slab of stock beyond the face, 62 x 32; at least the face's 60 x 30 but for
  // the strips along its long edges that the raster's 4 mm rows leave (1537 mm³ measured).
  EXPECT_LE(k.kaldirilanHacim, 62 * 32 * 1.05);
  EXPECT_GE(k.kaldirilanHacim, 1400);
}

// A feed move that plunges deeper than its record's step-down into the stock is counted and
// named with its record and point; the pocket's own helical entries, 2 mm a level, are not.
TEST_F(SimulasyonTest, AdimdanDerinDalmaIsaretlenir) {
  const uint32_t dalan = cam.opEkle(2);
  cam::CamOperasyon& d = *cam.opBul(dalan);
  d.takimId = 2;
  d.strateji.kesimDerinligi = 2;
  d.yol.hamleler = {
      {0, {-20, 15, 10}, 0}, {1, {-20, 15, -8}, 300}, {1, {-10, 15, -8}, 800}, {0, {-10, 15, 10}, 0}};
  d.yol.sureHesapla();
  cam.opBul(carpan)->bastirildi = true;
  for (int kip : {0, 2}) {
    ac(cam::KayitTuru::Islem, 0);
    const SimProgrami& p = simOynatma().program;
    KutukSimDurumu& k = kutukHazirla(kip);
    ASSERT_TRUE(k.hazir) << k.mesaj;
    hepsiniOy();
    ASSERT_EQ(k.dalmaSayisi, 1) << kip;
    const int nokta = k.dalmaNoktalari.front();
    EXPECT_EQ(p.noktalar[size_t(nokta)].islemId, dalan);
    EXPECT_NEAR(p.noktalar[size_t(nokta)].konum.z, -8, 1e-9);
    EXPECT_NEAR(k.ilkDalmaDerinligi, 8, 1.0) << kip;
    kutukSifirla(sahne);
    EXPECT_EQ(k.dalmaSayisi, 0);
  }
}

// A ball mill that goes down from above by its step-down a level at a time into the dimple it cut
// before engages only the step-down all across its ball: no plunge is reported.
TEST_F(SimulasyonTest, KureselFrezeAdimAdimDalmaUyarmaz) {
  const uint32_t dalan = cam.opEkle(2);
  cam::CamOperasyon& d = *cam.opBul(dalan);
  d.takimId = 3;  // Ø6 ball mill
  d.strateji.kesimDerinligi = 2;
  d.yol.hamleler = {{0, {-20, 15, 10}, 0},   {1, {-20, 15, -2}, 300}, {0, {-20, 15, 10}, 0},
                    {1, {-20, 15, -4}, 300}, {0, {-20, 15, 10}, 0},   {1, {-20, 15, -6}, 300},
                    {0, {-20, 15, 10}, 0}};
  d.yol.sureHesapla();
  cam.opBul(carpan)->bastirildi = true;
  for (int kip : {0, 1, 2}) {
    ac(cam::KayitTuru::Islem, 0);
    KutukSimDurumu& k = kutukHazirla(kip);
    ASSERT_TRUE(k.hazir) << k.mesaj;
    hepsiniOy();
    EXPECT_EQ(k.dalmaSayisi, 0) << kip << " " << k.ilkDalmaDerinligi;
    kutukSifirla(sahne);
  }
  // The G-code writer's check agrees.
  cam::NcDenetimi denetim;
  cam.gkodMetni(&denetim);
  EXPECT_TRUE(denetim.dalmalar.empty());
}

TEST_F(SimulasyonTest, KutukDugumuYerindeGuncellenir) {
  ac(cam::KayitTuru::Operasyon, cep);
  KutukSimDurumu& k = kutukDurumu();
  k.kareBasina = 40;
  k.senkron = true;
  kutukKur(cam, sahne, nullptr);
  int eklenen = 0, silinen = 0;
  cekirdek.olaylar().abone<VarlikEklendi>([&](const VarlikEklendi&) { ++eklenen; });
  cekirdek.olaylar().abone<VarlikSilindi>([&](const VarlikSilindi&) { ++silinen; });
  // Playing with the cut following: one node, made once, refreshed in place every frame.
  simOynatma().yon = 1;
  simOynatma().simHizi = 1000;
  for (int i = 0; i < 10; ++i) cerceve([this] { camSimPaneliCiz(cekirdek, sahne, cam, nullptr); });
  EXPECT_GT(k.islenen, 40);
  EXPECT_NE(k.meshVarlik, 0u);
  ASSERT_NE(sahne.dugum(k.meshVarlik), nullptr);
  EXPECT_EQ(eklenen, 1);
  EXPECT_EQ(silinen, 0);
}

TEST_F(SimulasyonTest, GovdeOfsetStoguGovdedenKurulur) {
  // A 20 mm box body standing on z = -20 .. 0 with 2 mm of allowance.
  Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
  for (float& b : d->boyut) b *= 10.0f;
  sahne.geometriGuncelle(*d);
  d = sahne.dugum(d->varlik);
  d->donusum.konum.z = -double(d->kutu.maks.z);
  cam::Stok& s = cam.parcaOpBul(cam.aktifParcaOp)->stok;
  s.tip = 2;
  s.pay = 2;
  s.kaynakGovde = 0;
  ac(cam::KayitTuru::Operasyon, cep);
  KutukSimDurumu& k = kutukDurumu();
  k.cozunurluk = 0.5f;
  kutukKur(cam, sahne, nullptr);
  EXPECT_FALSE(k.hazir);
  EXPECT_NE(k.mesaj.find("kaynak gövde yok"), std::string::npos);

  s.kaynakGovde = d->varlik;
  kutukKur(cam, sahne, nullptr);
  ASSERT_TRUE(k.hazir) << k.mesaj;
  EXPECT_DOUBLE_EQ(k.kaldirilanHacim, 0.0);  // the carving is the stock, not the program's
  EXPECT_NEAR(k.sinir.maks.z, 2.0f, 1e-4f);
  EXPECT_NEAR(k.sinir.min.x, -12.0f, 1e-4f);
  EXPECT_TRUE(k.motor->icerideMi({9, 9, -1}));
  EXPECT_TRUE(k.motor->icerideMi({0, 0, 1.5}));           // within the allowance
  EXPECT_FALSE(k.motor->icerideMi({-11.8, -11.8, 1.8}));  // a grown corner is round
  kutukSifirla(sahne);
  EXPECT_FALSE(k.motor->icerideMi({-11.8, -11.8, 1.8}));  // a reset keeps the body's shape
}

}  // namespace
}  // namespace zerka::cam_pencere::deneme
