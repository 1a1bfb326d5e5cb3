// Toolpath jobs in the document's task pool: refusals before queueing, results applied and drawn,
// cancellation and failure freeing only their own record, stale results dropped.
#include <atomic>
#include <numbers>

#include "cam_sahne_fikstur.h"

namespace zerka::cam::deneme {
namespace {

class CamIsleriTest : public CamSahneTest {
 protected:
  // Occupies every worker of the pool until `serbest` is set, so that jobs queued meanwhile wait.
  std::atomic<bool> serbest{false};
  void havuzuTikat() {
    for (size_t i = 0; i < cekirdek.gorevHavuzu().isciSayisi(); ++i)
      cekirdek.gorevHavuzu().gonder(
          "tikac",
          [this](GorevBaglam&) {
            while (!serbest.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          },
          nullptr);
  }
  uint64_t gorevKimligi(const std::string& ad) {
    for (const GorevOzeti& g : cekirdek.gorevHavuzu().gorevler())
      if (g.ad == ad) return g.id;
    return 0;
  }
  // A pocket işlem on the top face of a 20 mm box.
  uint32_t cepKur() {
    const VarlikId g = kutuEkle({}, 10.0f);
    const uint32_t k = cam.islemEkle(1);
    sahne.sec({g, yuzBul(g, {0, 0, 1})}, false);
    CamIslem& i = *cam.islemBul(k);
    cam.geometriAta(i);
    i.takimNo = 3;  // 6 mm
    i.ustZ = 20;
    i.altZ = 18;
    return k;
  }
};

TEST_F(CamIsleriTest, CepIsiSonucuUygularVeCizer) {
  const uint32_t k = cepKur();
  OlaySayaci<CamYoluHesaplandi> hesaplandi(cekirdek.olaylar());
  ASSERT_TRUE(cam.hesapla(k)) << cam.islemBul(k)->mesaj;
  EXPECT_TRUE(cam.islemBul(k)->hesaplaniyor);
  EXPECT_FALSE(cam.hesapla(k));  // one job per record
  havuzuBitir();
  const CamIslem& i = *cam.islemBul(k);
  EXPECT_FALSE(i.hesaplaniyor);
  EXPECT_FALSE(i.kirli);
  ASSERT_FALSE(i.yol.bos()) << i.mesaj;
  ASSERT_EQ(hesaplandi.adet(), 1u);
  EXPECT_EQ(hesaplandi.gorulen[0].hamle, i.yol.hamleler.size());
  const Dugum* d = sahne.dugum(i.yolVarlik);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->tip, dugum_tip::CizgiDugumu);
  EXPECT_EQ(d->ad, i.ad + " Yolu");
  EXPECT_FALSE(d->cizgiKosesleri.empty());
  const HiyerarsiBilesen* h = cekirdek.dunya().bul<HiyerarsiBilesen>(i.yolVarlik);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->ebeveyn, cam.programGrubu);
  // Every drawn segment is a feed move: no vertex sits at the safe height.
  for (const geometri::CizgiKosesi& v : d->cizgiKosesleri) EXPECT_LT(v.konum.z, i.guvenliZ - 1);

  // Computing again updates the same node.
  cam.islemBul(k)->altZ = 19;
  ASSERT_TRUE(cam.hesapla(k));
  havuzuBitir();
  EXPECT_EQ(cam.islemBul(k)->yolVarlik, d->varlik);
}

TEST_F(CamIsleriTest, HesaplamaOncesiRetler) {
  const VarlikId g = kutuEkle({}, 5.0f);
  const int ust = yuzBul(g, {0, 0, 1});
  struct Durum {
    uint8_t tip;
    std::function<void(CamIslem&)> hazirla;
    const char* mesaj;
  };
  const std::vector<Durum> durumlar = {
      {1, [](CamIslem& i) { i.takimNo = 99; }, "Takım bulunamadı (#99)"},
      {1, [](CamIslem& i) { i.kaynakGovde = 0; }, "Kaynak gövde geçersiz — Geometri sekmesinden seçim yapın"},
      {1, [](CamIslem& i) { i.yuzId = 0; }, "Yüz seçilmedi (Geometri sekmesi → Seçimden Al)"},
      {2, [&](CamIslem& i) { i.delikYuzleri = {uint32_t(ust)}; },
       "Delik merkezi bulunamadı (silindirik yüz seçin)"},
      {6, [](CamIslem& i) { i.surusKenarlari.clear(); },
       "Sürüş kenarı çıkarılamadı (Geometri → Seçimden Al ile kenar seçin)"},
  };
  for (const Durum& d : durumlar) {
    const uint32_t k = cam.islemEkle(d.tip);
    CamIslem& i = *cam.islemBul(k);
    i.kaynakGovde = g;
    i.yuzId = uint32_t(ust);
    d.hazirla(i);
    EXPECT_FALSE(cam.hesapla(k));
    EXPECT_EQ(cam.islemBul(k)->mesaj, d.mesaj);
    EXPECT_FALSE(cam.islemBul(k)->hesaplaniyor);
  }
  // A body without its CPU mesh copy cannot feed a 3D job.
  const uint32_t k = cam.islemEkle(4);
  cam.islemBul(k)->kaynakGovde = g;
  sahne.dugum(g)->indeksler.clear();
  EXPECT_FALSE(cam.hesapla(k));
  EXPECT_EQ(cam.islemBul(k)->mesaj, "Gövdenin üçgen mesh verisi yok");
  cam.takimlar().clear();
  EXPECT_FALSE(cam.hesapla(k));
  EXPECT_EQ(cam.islemBul(k)->mesaj, "Takım kütüphanesi boş");
  EXPECT_TRUE(cekirdek.gorevHavuzu().gorevler().empty());
}

TEST_F(CamIsleriTest, EgikYuzReddedilirSinirKabul) {
  // Turned about X, the box's top face spans a height range of about 20·sin(a); a small angle
  // keeps it within half a millimetre.
  struct Durum {
    double aci;
    bool kabul;
  };
  for (const Durum d : {Durum{0.5, true}, Durum{3.0, false}}) {
    const VarlikId g = kutuEkle({}, 10.0f);
    sahne.dugum(g)->donusum.donus = Quat<double>::eksenAci({1, 0, 0}, d.aci * std::numbers::pi / 180);
    const uint32_t k = cam.islemEkle(1);
    CamIslem& i = *cam.islemBul(k);
    i.kaynakGovde = g;
    i.yuzId = uint32_t(yuzBul(g, {0, 0, 1}));
    EXPECT_EQ(cam.hesapla(k), d.kabul) << d.aci;
    if (!d.kabul) {
      EXPECT_EQ(cam.islemBul(k)->mesaj,
                "Yüz yatay (XY düzlemine paralel) değil — 2.5D operasyon için yatay yüz gerekli");
    }
  }
  havuzuBitir();
}

TEST_F(CamIsleriTest, IptalYalnizKendiKaydiniSerbestBirakir) {
  const uint32_t a = cepKur();
  const uint32_t b = cam.islemEkle(1);
  {
    CamIslem& ib = *cam.islemBul(b);
    const CamIslem& ia = *cam.islemBul(a);
    ib.kaynakGovde = ia.kaynakGovde;
    ib.yuzId = ia.yuzId;
    ib.takimNo = 3;
    ib.ustZ = 20;
    ib.altZ = 19;
  }
  const uint32_t op = cam.opEkle(1);  // no geometry: the builder rejects it on the worker
  cam.opBul(op)->takimId = 3;
  havuzuTikat();
  ASSERT_TRUE(cam.hesapla(a));
  ASSERT_TRUE(cam.hesapla(b));
  ASSERT_TRUE(cam.opHesapla(op));
  OlaySayaci<CamYoluHesaplandi> hesaplandi(cekirdek.olaylar());

  // Another task failing touches no CAM record.
  cekirdek.olaylar().yayinla(GorevBitti{999999, true});
  EXPECT_TRUE(cam.islemBul(a)->hesaplaniyor);
  EXPECT_TRUE(cam.islemBul(b)->hesaplaniyor);

  cekirdek.gorevHavuzu().iptalEt(gorevKimligi("CAM: " + cam.islemBul(a)->ad));
  serbest = true;
  havuzuBitir();
  EXPECT_FALSE(cam.islemBul(a)->hesaplaniyor);
  EXPECT_TRUE(cam.islemBul(a)->yol.bos());
  EXPECT_TRUE(cam.islemBul(a)->kirli);
  EXPECT_FALSE(cam.islemBul(b)->hesaplaniyor);
  EXPECT_FALSE(cam.islemBul(b)->yol.bos());
  ASSERT_EQ(hesaplandi.adet(), 1u);
  EXPECT_EQ(hesaplandi.gorulen[0].varlik, b);
  // The rejected operation reports the builder's message and no valid path.
  const CamOperasyon& o = *cam.opBul(op);
  EXPECT_FALSE(o.hesaplaniyor);
  EXPECT_FALSE(o.yolGecerli);
  EXPECT_FALSE(o.mesaj.empty());
}

TEST_F(CamIsleriTest, EskiSonucAtilir) {
  const uint32_t k = cepKur();
  havuzuTikat();
  ASSERT_TRUE(cam.hesapla(k));
  // Deleted while the job waits, then restored and computed again with another bottom.
  CamIslem kopya = *cam.islemBul(k);
  ASSERT_TRUE(cam.islemSil(k));
  cam.islemGeriEkle(kopya);
  cam.islemBul(k)->altZ = 19.5;
  ASSERT_TRUE(cam.hesapla(k));
  OlaySayaci<CamYoluHesaplandi> hesaplandi(cekirdek.olaylar());
  serbest = true;
  havuzuBitir();
  ASSERT_EQ(hesaplandi.adet(), 1u);
  const CamIslem& i = *cam.islemBul(k);
  EXPECT_FALSE(i.hesaplaniyor);
  double enAlt = 1e300;
  for (const Hamle& h : i.yol.hamleler) enAlt = std::min(enAlt, h.konum.z);
  EXPECT_NEAR(enAlt, 19.5, 1e-9);
}

TEST_F(CamIsleriTest, IsBitmedenSilinenKayitDirilmez) {
  const uint32_t k = cepKur();
  ASSERT_TRUE(cam.hesapla(k));
  ASSERT_TRUE(cam.islemSil(k));
  OlaySayaci<CamYoluHesaplandi> hesaplandi(cekirdek.olaylar());
  havuzuBitir();
  EXPECT_EQ(cam.islemBul(k), nullptr);
  EXPECT_EQ(hesaplandi.adet(), 0u);
}

TEST_F(CamIsleriTest, UcBoyutluIsVeKirliIslemler) {
  const VarlikId g = kutuEkle({}, 5.0f);
  const uint32_t a = cam.islemEkle(4), b = cam.islemEkle(4), c = cam.islemEkle(4);
  for (uint32_t k : {a, b, c}) {
    sahne.secimTemizle();
    sahne.sec({g, 0}, false);
    cam.geometriAta(*cam.islemBul(k));
    cam.islemBul(k)->yanalHatve = 0.5;
  }
  cam.islemBul(b)->aktif = false;
  cam.islemBul(c)->kirli = false;
  cam.kirliIslemleriHesapla();
  EXPECT_TRUE(cam.islemBul(a)->hesaplaniyor);
  EXPECT_FALSE(cam.islemBul(b)->hesaplaniyor);
  EXPECT_FALSE(cam.islemBul(c)->hesaplaniyor);
  havuzuBitir();
  const CamIslem& i = *cam.islemBul(a);
  ASSERT_FALSE(i.yol.bos()) << i.mesaj;
  // The finishing pass runs over the top of the 10 mm box.
  double enUst = -1e300;
  for (const Hamle& h : i.yol.hamleler)
    if (h.tip != 0) enUst = std::max(enUst, h.konum.z);
  EXPECT_NEAR(enUst, 10.0, 1e-3);
}

TEST_F(CamIsleriTest, YalnizDelikVeHizliYolCizgiBirakmaz) {
  cam.islemEkle(0);
  CamIslem& i = *cam.islemBul(1);
  i.yol.hamleler = {{0, {0, 0, 5}, 0}, {1, {5, 0, 5}, 100}};
  cam.yolGorselGuncelle(i);
  const uint32_t eski = i.yolVarlik;
  ASSERT_NE(eski, 0u);
  i.yol.hamleler.clear();
  i.yol.delikNoktalari = {{1, 1, 0}, {2, 2, 0}};
  cam.yolGorselGuncelle(i);
  EXPECT_EQ(i.yolVarlik, 0u);
  EXPECT_EQ(sahne.dugum(eski), nullptr);
  i.yol.delikNoktalari.clear();
  i.yol.hamleler = {{0, {0, 0, 5}, 0}, {0, {5, 0, 5}, 0}};
  cam.yolGorselGuncelle(i);
  EXPECT_EQ(i.yolVarlik, 0u);
}

// A drilling işlem takes a hole once, however many of its walls are picked: a Ø6 hole through a
// 30 mm box with a Ø10 x 5 counterbore is one hole whose top is the counterbore's opening, drilled
// through to the box's bottom.
TEST_F(CamIsleriTest, DelmeIslemiHavsaliDeligiBirKezDeler) {
  using namespace geometri;
  const auto tasi = [](BrepGovde g, Vec3<double> v) {
    DonusumBilesen t;
    t.konum = v;
    return donustur(g, t);
  };
  BrepGovde parca = cikar(kutuOlustur(80, 60, 30), tasi(silindirOlustur(3, 40), {10, 5, 0}));
  parca = cikar(parca, tasi(silindirOlustur(5, 10), {10, 5, 15}));
  const VarlikId g = govdeEkle(std::move(parca), {0, 0, 15});
  const Dugum* d = sahne.dugum(g);
  int duvar = 0;
  for (int f = 1; f <= 64; ++f) {
    YuzBilgisi b;
    if (!d->govde->yuzBilgisi(f, b)) break;
    if (!b.silindir) continue;
    sahne.sec({g, f}, true);
    ++duvar;
  }
  ASSERT_GE(duvar, 2);
  const uint32_t k = cam.islemEkle(2);
  cam.geometriAta(*cam.islemBul(k));
  const CamIslem& i = *cam.islemBul(k);
  ASSERT_TRUE(i.mesaj.empty()) << i.mesaj;
  ASSERT_EQ(i.delikYuzleri.size(), 1u);
  ASSERT_EQ(i.delikler.size(), 1u);
  EXPECT_NEAR((i.delikler[0].konum - Vec3<double>{10, 5, 30}).uzunluk(), 0, 1e-6);
  EXPECT_NEAR(i.delikler[0].derinlik, 30, 1e-6);
  ASSERT_TRUE(cam.hesapla(k));
  havuzuBitir();
  ASSERT_EQ(cam.islemBul(k)->yol.delikNoktalari.size(), 1u);
  ASSERT_EQ(cam.islemBul(k)->yol.delikTabanlari.size(), 1u);
  // Through: past the exit at 0 by the Ø5 drill's 118° point and the 1 mm margin.
  const Takim& matkap = *cam.takimBul(int32_t(i.takimNo));
  EXPECT_NEAR(cam.islemBul(k)->yol.delikTabanlari[0],
              -(matkap.cap / 2 / std::tan(59 * 3.14159265358979323846 / 180) + 1), 1e-6);
}

}  // namespace
}  // namespace zerka::cam::deneme
