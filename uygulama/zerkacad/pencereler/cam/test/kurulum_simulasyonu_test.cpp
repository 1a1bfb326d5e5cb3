// The whole program simulated as the machine runs it: each set-up's moves on their own (a change of
// set-up is a re-clamp, nothing is swept across it), every move whose tool or holder touches the
// part reported as a collision, and what the NC writer refuses not cut, with the writer's reason
// shown.
#include <array>
#include <cmath>

#include "sim_fikstur.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/eksen_takimi.h"

namespace zerka::cam_pencere::deneme {
namespace {

using KurulumSimulasyonuTest = SimFikstur;

// Moves given in a frame: (kind, x, y, z); feeds at 400 mm/min.
cam::TakimYolu cerceveYolu(const cam::EksenTakimi& f, const std::vector<std::array<double, 4>>& h) {
  cam::TakimYolu y;
  for (const auto& m : h)
    y.hamleler.push_back({uint8_t(m[0]), f.disina({m[1], m[2], m[3]}), m[0] == 0 ? 0.0 : 400.0});
  y.sureHesapla();
  return y;
}

// A slot 2 mm deep across the top (set-up 1, G54), then one of two second set-ups (G55): turned
// onto the +X side (its Z along world X) with a slot across that side half way down, or turned a
// quarter about Z with a slot across the top near the +X edge, whose first point lies beside the
// stock low down. The top slot ends 1 mm over the middle, so that a straight line from there to
// the second set-up's first point runs through the stock. Each engine removes for the whole
// program what it removes for the two set-ups one by one, within a cell. (The six-direction
// z-buffer counts a removal in one direction only: it is measured where both cuts open upwards.)
TEST_F(KurulumSimulasyonuTest, IkiKurulumunHacmiKurulumlarinToplami) {
  cam.opBul(cep)->bastirildi = true;
  cam.opBul(carpan)->bastirildi = true;
  const uint32_t ust = cam.opEkle(2);
  cam.opBul(ust)->takimId = 2;
  cam.opBul(ust)->strateji.kesimDerinligi = 3;
  cam.opBul(ust)->yol = cerceveYolu(
      {},
      {{0, -20, 10, 10}, {0, -20, 10, 2}, {1, -20, 10, -2}, {1, 20, 10, -2}, {0, 20, 10, 10}, {0, 0, 0, 1}});
  cam.opBul(ust)->yolGecerli = true;
  const cam::Stok stok = cam.kayitParcaOpu({cam::KayitTuru::Operasyon, ust})->stok;
  const struct {
    cam::EksenTakimi f;
    std::vector<std::array<double, 4>> hamleler;  // in the set-up's frame
    double hacim;
    std::vector<int> motorlar;
  } durumlar[] = {
      {{{30, 0, -10}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
       {{0, -20, 0, 15}, {0, -20, 0, 2}, {1, -20, 0, -2}, {1, 20, 0, -2}, {0, 20, 0, 15}},
       (40 * 6 + 3.14159265 * 9) * 2,
       {0, 2}},
      {{{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
       {{0, -40, -27, -8},
        {0, -40, -27, 10},
        {0, -15, -27, 10},
        {0, -15, -27, 2},
        {1, -15, -27, -2},
        {1, 15, -27, -2},
        {0, 15, -27, 10}},
       (30 * 6 + 3.14159265 * 9) * 2,
       {0, 1, 2}},
  };
  std::vector<uint32_t> ikinciler;
  for (const auto& d : durumlar) {
    const uint32_t p = cam.parcaOpEkle();
    cam::PartOperasyon& y = *cam.parcaOpBul(p);
    y.orijin = d.f.orijin;
    y.xEkseni = d.f.x;
    y.yEkseni = d.f.y;
    y.zEkseni = d.f.z;
    y.isOfseti = 1;
    y.stok = stok;
    const uint32_t op = cam.opEkle(2);
    cam.opBul(op)->takimId = 2;
    cam.opBul(op)->strateji.kesimDerinligi = 3;
    cam.opBul(op)->takimEkseni.yon = d.f.z;
    cam.opBul(op)->yol = cerceveYolu(d.f, d.hamleler);
    cam.opBul(op)->yolGecerli = true;
    ASSERT_EQ(cam.kayitParcaOpu({cam::KayitTuru::Operasyon, op})->kimlik, p);
    ASSERT_TRUE(cam.yazimHatasi({cam::KayitTuru::Operasyon, op}).empty());
    ikinciler.push_back(op);
  }
  const double slot = (40 * 6 + 3.14159265 * 9) * 2;  // 40 long, 6 wide with round ends, 2 deep
  for (size_t i = 0; i < ikinciler.size(); ++i) {
    for (size_t j = 0; j < ikinciler.size(); ++j) cam.opBul(ikinciler[j])->bastirildi = i != j;
    for (int kip : durumlar[i].motorlar) {
      double v[3];
      const std::pair<cam::KayitTuru, uint32_t> kayitlar[3] = {{cam::KayitTuru::Operasyon, ust},
                                                               {cam::KayitTuru::Operasyon, ikinciler[i]},
                                                               {cam::KayitTuru::Islem, 0}};
      for (int n = 0; n < 3; ++n) {
        ac(kayitlar[n].first, kayitlar[n].second);
        ASSERT_FALSE(simOynatma().program.demo);
        KutukSimDurumu& k = kutukHazirla(kip);
        ASSERT_TRUE(k.hazir) << k.mesaj;
        hepsiniOy();
        EXPECT_EQ(k.carpismaSayisi, 0) << i << " " << kip << " " << n;
        EXPECT_EQ(k.temasSayisi, 0) << i << " " << kip << " " << n;
        v[n] = k.kaldirilanHacim;
        camSimulasyonunuSifirla();
      }
      EXPECT_NEAR(v[0], slot, 0.06 * slot) << kip;
      EXPECT_NEAR(v[1], durumlar[i].hacim, 0.06 * durumlar[i].hacim) << i << " " << kip;
      const double hucre = 0.5 * 0.5 * 0.5;
      EXPECT_NEAR(v[2], v[0] + v[1], hucre) << i << " " << kip << ": " << v[0] << " + " << v[1];
    }
  }
}

// The whole program runs as it is written: a record added to the first set-up after the second
// set-up was made is cut with the first set-up's records, before the re-clamp, and the set-ups'
// order is the order they are cut in.
TEST_F(KurulumSimulasyonuTest, ProgramKurulumSirasindaOynar) {
  const uint32_t p1 = cam.parcaOperasyonlari().front().kimlik;
  const uint32_t p2 = cam.parcaOpEkle();
  cam.parcaOpBul(p2)->isOfseti = 1;
  const auto yolluOp = [&](double x) {
    const uint32_t op = cam.opEkle(2);
    cam.opBul(op)->takimId = 2;
    cam.opBul(op)->yol =
        cerceveYolu({}, {{0, x, 0, 10}, {1, x, 0, -1}, {1, x + 5, 0, -1}, {0, x + 5, 0, 10}});
    cam.opBul(op)->yolGecerli = true;
    return op;
  };
  const uint32_t yan = yolluOp(-10);
  cam.aktifParcaOp = p1;
  const uint32_t son = yolluOp(10);
  // The records the program plays, in order, and the set-up of each point as it changes.
  const auto oynanan = [&] {
    const SimProgrami p = simProgramiKur(cam, cam::KayitTuru::Islem, 0);
    std::vector<uint32_t> kayitlar, kurulumlar;
    for (const SimOperasyonu& e : p.operasyonlar) kayitlar.push_back(e.id);
    for (const SimNoktasi& n : p.noktalar)
      if (kurulumlar.empty() || kurulumlar.back() != n.kurulum) kurulumlar.push_back(n.kurulum);
    return std::make_pair(kayitlar, kurulumlar);
  };
  EXPECT_EQ(oynanan(),
            std::make_pair(std::vector<uint32_t>{cep, carpan, son, yan}, std::vector<uint32_t>{p1, p2}));
  ASSERT_TRUE(cam.parcaOpTasi(p2, -1));
  EXPECT_EQ(oynanan(),
            std::make_pair(std::vector<uint32_t>{yan, cep, carpan, son}, std::vector<uint32_t>{p2, p1}));
}

// The part, a box 80 x 60 x 30 on Z0, in its default stock; a Ø6 end mill cutting 5 mm long with
// a Ø16 holder above. A face pass with its tip on the part's top touches nothing; a feed planted
// through the part and a plunge beside its wall whose holder reaches over the part are collisions,
// counted per move, named with their record and point, and the window no longer says "Çarpışma
// yok".
TEST_F(KurulumSimulasyonuTest, ParcayaDegenTakimVeTutucuCarpisma) {
  cam.opBul(cep)->bastirildi = true;
  cam.opBul(carpan)->bastirildi = true;
  Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
  d->boyut[0] = 80;
  d->boyut[1] = 60;
  d->boyut[2] = 30;
  sahne.geometriGuncelle(*d);
  d = sahne.dugum(d->varlik);
  d->donusum.konum.z = -double(d->kutu.min.z);
  cam::Stok& s = cam.parcaOpBul(cam.aktifParcaOp)->stok;
  s.orijin = {-41, -31, -1};
  s.boyut = {82, 62, 32};
  cam::Takim& t = *cam.takimBul(2);
  t.kesiciBoyu = 5;
  t.sapCapi = 16;
  const uint32_t op = cam.opEkle(2);
  cam.opBul(op)->takimId = 2;
  cam.opBul(op)->strateji.kesimDerinligi = 20;
  const struct {
    std::vector<std::array<double, 4>> hamleler;
    std::vector<int> temaslar;  // the points of the moves that touch
    bool tutucu;
  } durumlar[] = {
      {{{0, -45, 0, 40}, {0, -45, 0, 30}, {1, 45, 0, 30}, {0, 45, 0, 40}}, {}, false},
      {{{0, -55, 0, 40}, {0, -55, 0, 20}, {1, 55, 0, 20}, {0, 55, 0, 40}}, {2}, false},
      {{{0, -45, 0, 40}, {1, -45, 0, 24}, {0, -45, 0, 40}}, {1, 2}, true},
  };
  for (const auto& c : durumlar) {
    cam.opBul(op)->yol = cerceveYolu({}, c.hamleler);
    cam.opBul(op)->yolGecerli = true;
    ac(cam::KayitTuru::Islem, 0);
    const SimProgrami& p = simOynatma().program;
    for (int kip : {0, 2}) {
      KutukSimDurumu& k = kutukHazirla(kip);
      ASSERT_TRUE(k.hazir) << k.mesaj;
      hepsiniOy();
      EXPECT_EQ(k.carpismaSayisi, 0);
      ASSERT_EQ(k.temasSayisi, int(c.temaslar.size())) << kip;
      std::vector<int> beklenen;
      for (int n : c.temaslar) beklenen.push_back(p.operasyonlar.back().baslangic + n);
      EXPECT_EQ(k.temasNoktalari, beklenen) << kip;
      if (!c.temaslar.empty()) {
        EXPECT_EQ(k.ilkTemasTutucu, c.tutucu);
      }
      const std::string metin = gorunenMetin();
      EXPECT_EQ(metin.find("Çarpışma yok") == std::string::npos, !c.temaslar.empty()) << metin;
      if (!c.temaslar.empty()) {
        EXPECT_NE(metin.find(c.tutucu ? "tutucusu parçaya değdi" : "takımı parçaya değdi"), std::string::npos)
            << metin;
        EXPECT_NE(metin.find("\"" + cam.opBul(op)->ad + "\""), std::string::npos) << metin;
      }
    }
    camSimulasyonunuSifirla();
  }
}

// A pocket whose tool axis is tilted off its set-up's Z: the writer refuses it, and the simulation
// does not cut it and shows the writer's reason; with the axis along Z again it is cut.
TEST_F(KurulumSimulasyonuTest, YazicininReddettigiKayitKesilmez) {
  cam.opBul(carpan)->bastirildi = true;
  cam.opBul(cep)->takimEkseni.yon = {0.5, 0, 0.8660254};
  std::string neden;
  try {
    cam.gkodMetni();
  } catch (const cam::GkodHatasi& e) {
    neden = e.what();
  }
  ASSERT_NE(neden.find("takım ekseni"), std::string::npos) << neden;
  EXPECT_EQ(cam.yazimHatasi({cam::KayitTuru::Operasyon, cep}), neden);
  for (int kip : {0, 2}) {
    ac(cam::KayitTuru::Islem, 0);
    const SimProgrami& p = simOynatma().program;
    ASSERT_EQ(p.operasyonlar.size(), 1u);
    EXPECT_EQ(p.operasyonlar.front().yazimHatasi, neden);
    KutukSimDurumu& k = kutukHazirla(kip);
    ASSERT_TRUE(k.hazir) << k.mesaj;
    hepsiniOy();
    EXPECT_EQ(k.islenen, int(p.noktalar.size()) - 1);
    EXPECT_DOUBLE_EQ(k.kaldirilanHacim, 0.0) << kip;
    const std::string metin = gorunenMetin();
    EXPECT_NE(metin.find("⚠ Kesilmez: " + neden), std::string::npos) << metin;
    camSimulasyonunuSifirla();
  }
  cam.opBul(cep)->takimEkseni.yon = {0, 0, 1};
  ac(cam::KayitTuru::Islem, 0);
  EXPECT_TRUE(simOynatma().program.operasyonlar.front().yazimHatasi.empty());
  KutukSimDurumu& k = kutukHazirla(0);
  hepsiniOy();
  EXPECT_GT(k.kaldirilanHacim, 1000.0);
  EXPECT_EQ(gorunenMetin().find("Kesilmez"), std::string::npos);
}

// A parallel finish over a block with a dome, computed on the part with nothing left: the ball
// runs on the part and touches it nowhere below its surface; the same path 0.3 mm lower digs in.
TEST_F(KurulumSimulasyonuTest, FinisParcayaGomulmezAlcaltilanGomulur) {
  using namespace geometri;
  cam.opBul(cep)->bastirildi = true;
  cam.opBul(carpan)->bastirildi = true;
  DonusumBilesen kure;
  kure.konum = {0, 0, 10};
  BrepGovde parca = birlestir(kutuOlustur(80, 60, 20), donustur(kureOlustur(15), kure));
  cam::PartOperasyon& po = cam.parcaOperasyonlari().front();
  po.stok.boyut = {82, 62, 37};
  po.stok.orijin = {-41, -31, -1};
  const Dugum* d = govdeEkle(std::move(parca), {0, 0, 10});
  sahne.sec({d->varlik, 0}, false);
  const uint32_t f = cam.islemEkle(4);
  cam::CamIslem& i = *cam.islemBul(f);
  cam.geometriAta(i);
  i.takimNo = 3;  // Ø6 ball mill
  i.yanalHatve = 0.5;
  i.yuzeyPayi = 0;
  i.ornekleme = 0.5;
  ASSERT_TRUE(cam.hesapla(f));
  havuzuBitir();
  ASSERT_FALSE(cam.islemBul(f)->yol.bos()) << cam.islemBul(f)->mesaj;
  for (double dusum : {0.0, 0.3}) {
    cam::TakimYolu y = cam.islemBul(f)->yol;
    for (cam::Hamle& h : y.hamleler)
      if (h.tip != 0) h.konum.z -= dusum;
    std::swap(cam.islemBul(f)->yol, y);
    ac(cam::KayitTuru::Islem, f);
    KutukSimDurumu& k = kutukHazirla(0);
    ASSERT_TRUE(k.hazir) << k.mesaj;
    hepsiniOy();
    if (dusum == 0) {
      EXPECT_EQ(k.temasSayisi, 0);
    } else {
      EXPECT_GT(k.temasSayisi, 10);
      EXPECT_FALSE(k.ilkTemasTutucu);
    }
    std::swap(cam.islemBul(f)->yol, y);
    camSimulasyonunuSifirla();
  }
}

}  // namespace
}  // namespace zerka::cam_pencere::deneme
