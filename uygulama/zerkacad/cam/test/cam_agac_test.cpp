// The CAM nodes of the product tree: which nodes appear for which records, their labels and
// kinds, and where unclaimed operations go.
#include "zerka/cam/cam_agac.h"

#include "cam_sahne_fikstur.h"
#include "zerka/cam/katalog.h"

namespace zerka::cam::deneme {
namespace {

class CamAgacTest : public CamSahneTest {
 protected:
  std::vector<AgacDugum> dugumler() {
    std::vector<AgacDugum> d;
    camAgacSaglayici(cekirdek, cam, d);
    return d;
  }
  static std::vector<uint32_t> opIdleri(const AgacDugum& program) {
    std::vector<uint32_t> ids;
    for (const AgacDugum& c : program.cocuklar) ids.push_back(c.nesneId);
    return ids;
  }
};

TEST_F(CamAgacTest, KayitYokkenHicDugumYok) { EXPECT_TRUE(dugumler().empty()); }

TEST_F(CamAgacTest, ParcaOpYokkenTekProgramDugumu) {
  const uint32_t op = cam.opEkle(1);
  const std::vector<AgacDugum> d = dugumler();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].ad, "🗂 Manufacturing Program");
  EXPECT_EQ(d[0].tur, cam_dugum::Program);
  EXPECT_EQ(d[0].varlik, VARLIK_YOK);
  ASSERT_EQ(d[0].cocuklar.size(), 1u);
  const AgacDugum& o = d[0].cocuklar[0];
  const CamOperasyon& kayit = *cam.opBul(op);
  EXPECT_EQ(o.ad, std::string(opTipSimgesi(kayit.tip)) + " " + kayit.ad + " ⏳");
  EXPECT_EQ(o.tur, cam_dugum::Operasyon);
  ASSERT_EQ(o.cocuklar.size(), 2u);
  EXPECT_EQ(o.cocuklar[0].tur, cam_dugum::Takim);
  EXPECT_EQ(o.cocuklar[1].ad, "〰 Nc Programlar — yol yok");
  EXPECT_EQ(o.cocuklar[1].nesneId, op);
}

TEST_F(CamAgacTest, EtiketlerVeDurumSimgeleri) {
  const uint32_t op = cam.opEkle(1);
  CamOperasyon& o = *cam.opBul(op);
  o.takimId = 1;
  const Takim& t = *cam.takimBul(1);
  char beklenen[128];
  std::snprintf(beklenen, sizeof beklenen, "T%d %s  Ø%.1f", t.numara, t.ad.c_str(), t.cap);
  EXPECT_EQ(takimEtiketi(cam, 1), beklenen);
  EXPECT_EQ(takimEtiketi(cam, 999), "");

  const struct {
    bool hesaplandi, kirli;
    const char* simge;
  } durumlar[] = {{false, false, "⏳"}, {true, false, "✓"}, {true, true, "⟳"}, {false, true, "⟳"}};
  for (const auto& d : durumlar) {
    o.yolGecerli = d.hesaplandi;
    o.kirli = d.kirli;
    EXPECT_STREQ(durumSimgesi(o), d.simge);
  }
  o.yolGecerli = true;
  o.kirli = true;
  const AgacDugum n = operasyonDugumu(cam, o);
  EXPECT_EQ(n.cocuklar[0].ad, std::string("🔧 ") + beklenen);
  EXPECT_EQ(n.cocuklar[1].ad, "〰 Nc Programlar");
  o.takimId = 999;
  EXPECT_EQ(operasyonDugumu(cam, o).cocuklar[0].ad, "🔧 takım atanmadı");

  // Stock labels: a cylinder by diameter and length, any other kind as a box.
  const uint32_t p = cam.parcaOpEkle();
  PartOperasyon& po = *cam.parcaOpBul(p);
  po.stok.tip = 1;
  po.stok.boyut = {80, 0, 120};
  EXPECT_EQ(dugumler()[0].cocuklar[1].ad, "▦ Stok — Ø80 × 120");
  po.stok.tip = 2;
  po.stok.boyut = {10, 20, 30};
  EXPECT_EQ(dugumler()[0].cocuklar[1].ad, "▦ Stok — 10×20×30");
  EXPECT_EQ(dugumler()[0].cocuklar[0].ad,
            std::string("✛ Machining Axis System (") + isOfsetiAdi(po.isOfseti) + ")");
}

// Each set-up lists the records machined in it: the first takes those made before it, a later
// one starts empty whichever set-up is active, and a record in no list is under the active one.
TEST_F(CamAgacTest, HerKurulumKendiKayitlari) {
  const uint32_t o1 = cam.opEkle(1), o2 = cam.opEkle(2);
  const uint32_t p1 = cam.parcaOpEkle(), p2 = cam.parcaOpEkle();
  for (const uint32_t aktif : {0u, p1, p2}) {
    cam.aktifParcaOp = aktif;
    const std::vector<AgacDugum> d = dugumler();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].nesneId, p1);
    EXPECT_EQ(d[0].tur, cam_dugum::ParcaOp);
    ASSERT_EQ(d[0].cocuklar.size(), 3u);
    EXPECT_EQ(opIdleri(d[0].cocuklar[2]), (std::vector<uint32_t>{o1, o2})) << aktif;
    EXPECT_TRUE(d[1].cocuklar[2].cocuklar.empty()) << aktif;
  }
  // A record moved into the second set-up is listed there alone.
  ASSERT_TRUE(cam.parcaOpaBagla({KayitTuru::Operasyon, o2}, p2));
  std::vector<AgacDugum> d = dugumler();
  EXPECT_EQ(opIdleri(d[0].cocuklar[2]), (std::vector<uint32_t>{o1}));
  EXPECT_EQ(opIdleri(d[1].cocuklar[2]), (std::vector<uint32_t>{o2}));
  // Out of every list: under the active set-up.
  cam.parcaOpBul(p2)->operasyonlar.clear();
  cam.aktifParcaOp = p2;
  d = dugumler();
  EXPECT_EQ(opIdleri(d[1].cocuklar[2]), (std::vector<uint32_t>{o2}));
}

// The işlemler the program window lists (a 3D finish among the operations) are in the tree's
// program too, in program order, with their type glyph, name and state.
TEST_F(CamAgacTest, IslemlerProgramdaSirasiyla) {
  const uint32_t cep = cam.opEkle(1);
  const uint32_t finis = cam.islemEkle(4);
  const uint32_t delme = cam.opEkle(7);
  std::vector<AgacDugum> d = dugumler();
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(d[0].cocuklar.size(), 3u);
  EXPECT_EQ(d[0].cocuklar[0].nesneId, cep);
  EXPECT_EQ(d[0].cocuklar[1].tur, cam_dugum::Islem);
  EXPECT_EQ(d[0].cocuklar[1].nesneId, finis);
  EXPECT_EQ(d[0].cocuklar[1].ad, std::string(islemTipSimgesi(4)) + " " + cam.islemBul(finis)->ad + " ⟳");
  EXPECT_EQ(d[0].cocuklar[2].nesneId, delme);
  // Under a set-up: where its unclaimed operations are.
  cam.parcaOpEkle();
  d = dugumler();
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(d[0].cocuklar[2].cocuklar.size(), 3u);
  EXPECT_EQ(d[0].cocuklar[2].cocuklar[1].nesneId, finis);
  // A tree of işlemler alone still shows its program.
  cam.opSil(cep);
  cam.opSil(delme);
  cam.parcaOpSil(cam.aktifParcaOp);
  d = dugumler();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].cocuklar.size(), 1u);
}

}  // namespace
}  // namespace zerka::cam::deneme
