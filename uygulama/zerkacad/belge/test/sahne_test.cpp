// Nodes, naming counters, default scene, visibility and removal.
#include "test_ortak.h"
#include "zerka/belge/geometri_nesnesi.h"
#include "zerka/belge/grup_nesnesi.h"
#include "zerka/belge/sahne_cizici.h"
#include "zerka/belge/sistem_taban.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/geometri/gsd_geometri.h"

using namespace zerka;
using zerka::test::OlayKayit;
using zerka::test::SahneTest;

// Each kind counts for itself, and removing a node does not free its number: after Kutu.2 is gone
// the next box is Kutu.3.
TEST_F(SahneTest, AdSayaclari) {
  EXPECT_EQ(sahne.primitifEkle(0)->ad, "Kutu.1");
  const VarlikId k2 = sahne.primitifEkle(0)->varlik;
  EXPECT_EQ(sahne.dugum(k2)->ad, "Kutu.2");
  sahne.sil(k2);
  EXPECT_EQ(sahne.primitifEkle(0)->ad, "Kutu.3");
  EXPECT_EQ(sahne.primitifEkle(1)->ad, "Silindir.1");
  EXPECT_EQ(sahne.dugumEkle(7)->ad, "Govde.1");
  EXPECT_EQ(sahne.dugumEkle(4)->ad, "Birlesim.1");
  // A scene emptied and filled again as a document opens: the names it brings are passed, not
  // repeated; a name that is no number of the kind changes nothing.
  sahne.temizle();
  // The next number follows the highest one found in the names, so a box renamed to 7 makes the
  // next one 8, not 2.
  sahne.primitifEkle(0)->ad = "Kutu.7";
  sahne.primitifEkle(1)->ad = "Kutu.x";
  EXPECT_EQ(sahne.primitifEkle(0)->ad, "Kutu.8");
  // Clearing started the count again: the renamed cylinder had number 1, so this one gets 2.
  // Without the restart it would be 3.
  EXPECT_EQ(sahne.primitifEkle(1)->ad, "Silindir.2");
}

TEST_F(SahneTest, PrimitifZeminde) {
  struct Durum {
    DugumTip tip;
    float boyut0, boyut2;
  };
  for (const Durum& d : {Durum{0, 2, 2}, Durum{1, 0.8f, 2}, Durum{2, 1, 1}, Durum{3, 1, 2}}) {
    // Emptied on each pass so that the exact comparison below sees the events of one primitive
    // only.
    olaylar.clear();
    const Dugum* n = sahne.primitifEkle(d.tip);
    EXPECT_FLOAT_EQ(n->boyut[0], d.boyut0);
    EXPECT_FLOAT_EQ(n->boyut[2], d.boyut2);
    // The centre is lifted so that the lowest point touches the ground: half of boyut[2] = 2 for
    // types 0, 1 and 3, the whole boyut[2] = 1 for type 2.
    EXPECT_NEAR(n->donusum.konum.z, 1.0, 1e-3) << d.tip;  // rests on z = 0
    EXPECT_GT(n->indeksSayisi, 0u);
    EXPECT_GT(n->hacim, 0.0);
    EXPECT_EQ(n->indeksler.size(), n->indeksSayisi);
    EXPECT_NE(nesneBul(cekirdek.dunya(), n->varlik), nullptr);
    // The order matters to subscribers: the node is announced first, and the event for its body
    // follows.
    EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Eklendi", n->varlik}, {"Brep", n->varlik}}));
  }
  // Entity 1 is the box from the first pass, and 2 * 2 * 2 = 8.
  EXPECT_NEAR(sahne.dugum(1)->hacim, 8.0, 1e-6);
}

TEST_F(SahneTest, BrepDegistiYeniSinirlarlaYayinlanir) {
  // Subscribers of the rebuild event measure the new body.
  Dugum* d = sahne.primitifEkle(0);
  const VarlikId id = d->varlik;
  float gorulen = 0;
  // The handler reads the node while the event is being sent, so it sees whatever is stored at
  // that moment. An event sent before the bounds were updated would give the old 1 instead of 5.
  cekirdek.olaylar().abone<BrepDegisti>([&](const BrepDegisti& e) {
    const Dugum* n = sahne.dugum(e.varlik);
    gorulen = n->kutu.maks.x;
  });
  d->boyut[0] = 10;
  // Changing a size rebuilds nothing by itself; the flag is what kirlileriYenile goes by, and it
  // is cleared afterwards.
  d->kirli = true;
  sahne.kirlileriYenile();
  EXPECT_FLOAT_EQ(gorulen, 5.0f);
  EXPECT_FALSE(sahne.dugum(id)->kirli);
}

TEST_F(SahneTest, GecersizGovdeSinirGuvencesi) {
  Dugum* d = sahne.dugumEkle(7);
  // The node was added without a body, so the rebuild has nothing to mesh. It logs this once and
  // sets a box of +-0.01 around the origin, which leaves the node with usable bounds.
  const std::string gunluk = zerka::test::gunlukYakala([&] { sahne.geometriGuncelle(*d); });
  EXPECT_EQ(zerka::test::kacKez(gunluk, "Gecersiz govde: Govde.1\n"), 1u) << gunluk;
  EXPECT_FLOAT_EQ(d->kutu.min.x, -0.01f);
  EXPECT_FLOAT_EQ(d->kutu.maks.z, 0.01f);
}

// A colour edit on a mesh without a body recolours it in place: no failed rebuild, same mesh.
TEST_F(SahneTest, AgGovdesiRenkDegisimiYerinde) {
  geometri::UcgenAgi ag;
  ag.kosesler.resize(3);
  ag.kosesler[0].konum = {0, 0, 0};
  ag.kosesler[1].konum = {1, 0, 0};
  ag.kosesler[2].konum = {0, 1, 0};
  for (auto& k : ag.kosesler) {
    k.renk = {0.2f, 0.2f, 0.2f};
    // The mesh carries its own bounds, so they have to be grown by hand when the vertices are
    // filled in directly.
    ag.sinir.genislet(k.konum);
  }
  ag.indeksler = {0, 1, 2};
  const VarlikId id = sahne.agGovdesiEkle("Ag", 0, {0.2f, 0.2f, 0.2f}, ag, {}, {});
  Dugum* d = sahne.dugum(id);
  ASSERT_NE(d, nullptr);
  // Kept for the comparison at the end: a recolour must leave the version alone, while the vertex
  // colours do change.
  const uint64_t surum = d->agSurumu;
  d->renk = {1.0f, 0.0f, 0.0f};
  d->kirli = true;
  const std::string gunluk = zerka::test::gunlukYakala([&] { sahne.kirlileriYenile(); });
  EXPECT_EQ(gunluk.find("Gecersiz govde"), std::string::npos) << gunluk;
  // Looked up again by id, so the checks do not depend on the old pointer outliving the refresh.
  d = sahne.dugum(id);
  EXPECT_FALSE(d->kirli);
  ASSERT_EQ(d->renkler.size(), 3u);
  for (const Vec3<float>& r : d->renkler) EXPECT_EQ(r, (Vec3<float>{1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(d->indeksler, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(d->agSurumu, surum);  // the same mesh, only recoloured
  EXPECT_EQ(d->indeksSayisi, 3u);
}

TEST_F(SahneTest, VarsayilanSahne) {
  const VarlikId origin = sahne.varsayilanlariKur();
  // Ids are handed out from 1 in order of creation, so the checks below can use 2 for the axis
  // system.
  EXPECT_EQ(origin, 1u);
  EXPECT_EQ(cekirdek.dunya().canlilar().size(), 2u);
  EXPECT_EQ(cekirdek.dunya().bul<AdBilesen>(origin)->ad, "Origin");
  const Dugum* es = sahne.dugum(2);
  ASSERT_NE(es, nullptr);
  EXPECT_EQ(es->ad, "Eksen Sistemi");
  EXPECT_EQ(es->tip, 14);
  // kenarSayisi counts points, not segments: 18 points drawn in pairs are nine lines.
  EXPECT_EQ(es->kenarSayisi, 18u);
  EXPECT_EQ(es->kenarNoktalari.size(), 18u);
  EXPECT_EQ(es->noktaSayisi, 1u);
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(2)->ebeveyn, origin);
  EXPECT_EQ(sahne.eksenSistemi(), 2u);
  EXPECT_STREQ(nesneBul(cekirdek.dunya(), 2)->tipAdi(), "Eksen Sistemi");
  // No body event here, in contrast to a primitive: the axis system consists of lines and a point.
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Eklendi", 1}, {"Eklendi", 2}}));
}

TEST_F(SahneTest, GorunurlukZinciri) {
  const VarlikId g = sahne.grupEkle("G", 0);
  const VarlikId k = kutuEkle();
  sahne.ebeveynAyarla(k, g);
  EXPECT_TRUE(sahne.gorunurMu(k));
  EXPECT_TRUE(sahne.gorunurMu(999));  // no components: visible
  // Only the group is hidden; the box keeps its own flag and disappears because the walk goes up
  // through its parents.
  gorunumBul(cekirdek.dunya(), g)->gorunurAyarla(false);
  EXPECT_FALSE(sahne.gorunurMu(k));
  EXPECT_FALSE(sahne.gorunurMu(g));
  // A parent chain longer than 4096 steps ends the walk visible.
  Dunya& w = cekirdek.dunya();
  VarlikId onceki = w.olustur();
  // The one hidden entity sits at the far end of the chain. The 4100 above it carry only a parent
  // link, so the result depends on whether the walk gets that far. The limit also ends a walk
  // through parents that form a loop.
  w.ekle<GorunurBilesen>(onceki, {false});
  for (int i = 0; i < 4100; ++i) {
    const VarlikId v = w.olustur();
    w.ekle<HiyerarsiBilesen>(v, {onceki});
    onceki = v;
  }
  EXPECT_TRUE(sahne.gorunurMu(onceki));
}

TEST_F(SahneTest, SilSecimiVeVurguyuTemizlerCocuklariTasir) {
  const VarlikId ust = sahne.grupEkle("Ust", 0);
  const VarlikId g = sahne.grupEkle("G", ust);
  const VarlikId k = kutuEkle();
  const VarlikId c = kutuEkle();
  sahne.ebeveynAyarla(c, g);
  // Two picks on the same entity with different numbers, plus one on another. Removing k must drop
  // both of its picks, which takes the selection from three to one.
  sahne.sec({k, 1}, true);
  sahne.sec({k, 2}, true);
  sahne.sec({c, 0}, true);
  // The number 3 matches none of the picks: the highlight is cleared because of its entity alone.
  sahne.vurgu = {k, 3};
  olaylar.clear();
  sahne.sil(k);
  EXPECT_EQ(sahne.secim().size(), 1u);
  EXPECT_EQ(sahne.vurgu, (SecimOgesi{}));
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Silindi", k}}));
  // Children of a removed group move up to its parent; with no live parent, to the top level.
  sahne.sil(g);
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(c)->ebeveyn, ust);
  sahne.sil(ust);
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(c)->ebeveyn, VARLIK_YOK);
  olaylar.clear();
  sahne.sil(12345);  // not alive: still announced
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Silindi", 12345}}));
}

TEST_F(SahneTest, GrupVeReferansEkleme) {
  const VarlikId g = sahne.grupEkle("G", 0);
  EXPECT_NE(cekirdek.dunya().bul<HiyerarsiBilesen>(g), nullptr);  // even with parent 0
  // A group exists only as an entity with components; code that looks up its node has to expect
  // null.
  EXPECT_EQ(sahne.dugum(g), nullptr);
  const VarlikId r = sahne.referansEkle(8, "D", 0, REFERANS_RENGI, {}, {})->varlik;
  // Unlike a group, a reference with parent 0 gets no hierarchy component, so a lookup of its
  // parent has to allow for null.
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(r), nullptr);
  EXPECT_FLOAT_EQ(sahne.dugum(r)->kutu.maks.y, 5.0f);
  SinirKutusu k;
  k.genislet({0, 0, 0});
  k.genislet({1, 1, 1});
  std::vector<geometri::CizgiKosesi> cizgiler(4);
  const VarlikId cd = sahne.cizgiDugumuEkle("Yol", 0, {1, 0, 0}, cizgiler, k);
  EXPECT_EQ(sahne.dugum(cd)->kenarSayisi, 4u);
  // An empty list removes the lines, but the bounds still come from the caller and are not derived
  // from the points.
  sahne.cizgiDugumuGuncelle(cd, {}, k);
  EXPECT_EQ(sahne.dugum(cd)->kenarSayisi, 0u);
  EXPECT_FLOAT_EQ(sahne.dugum(cd)->kutu.maks.x, 1.0f);
}

TEST_F(SahneTest, AgGovdesiGuncelle) {
  geometri::UcgenAgi ag;
  ag.kosesler.resize(3);
  ag.kosesler[1].konum = {1, 0, 0};
  ag.kosesler[2].konum = {0, 1, 0};
  ag.indeksler = {0, 1, 2};
  for (auto& k : ag.kosesler) ag.sinir.genislet(k.konum);
  const VarlikId id = sahne.agGovdesiEkle("Ag", 0, {1, 1, 1}, ag, {}, {});
  EXPECT_EQ(sahne.dugum(id)->ad, "Ag");
  EXPECT_EQ(sahne.dugum(id)->indeksSayisi, 3u);
  // The same three vertices with twice the indices, so the new count can only come from the
  // replaced index list.
  ag.indeksler = {0, 2, 1, 0, 1, 2};
  EXPECT_TRUE(sahne.agGovdesiGuncelle(id, ag, {}, {}));
  EXPECT_EQ(sahne.dugum(id)->indeksSayisi, 6u);
  EXPECT_TRUE(sahne.dugum(id)->dinamik);
  const VarlikId kutu = sahne.dugumEkle(7)->varlik;
  // A node that owns a body refuses a plain mesh, since the mesh would no longer match the body.
  sahne.dugum(kutu)->govde = std::make_shared<geometri::BrepGovde>();
  EXPECT_FALSE(sahne.agGovdesiGuncelle(kutu, ag, {}, {}));
}

namespace {
// Counts the calls, so the test can tell which of the base class's steps reaches the override.
struct DenemeFeature {
  int kurulum = 0;
};
class DenemeSistemi : public ZerkaSistemTaban<DenemeFeature> {
 public:
  using ZerkaSistemTaban::ZerkaSistemTaban;
  void featureOlustur(DenemeFeature& f) override { ++f.kurulum; }
};
}  // namespace

TEST_F(SahneTest, SistemTabani) {
  DenemeSistemi sistem(cekirdek, sahne);
  EXPECT_EQ(sistem.cekirdek, &cekirdek);
  EXPECT_EQ(sistem.sahne, &sahne);
  EXPECT_TRUE(sistem.featureler.empty());
  EXPECT_EQ(sistem.sonFeature, VARLIK_YOK);
  DenemeFeature f;
  // The base version does not call featureOlustur: after both calls the counter stands at 1, not
  // 2.
  sistem.olusturmaSonrasi(f);
  sistem.featureOlustur(f);
  EXPECT_EQ(f.kurulum, 1);
}

TEST_F(SahneTest, GsdOgeleri) {
  const VarlikId nokta = sahne.gsdOgesiEkle(12, "Nokta", 0, {1, 0, 0});
  // Before it has a body the element gets a tiny box of its own, which the first update replaces.
  EXPECT_FLOAT_EQ(sahne.dugum(nokta)->kutu.maks.x, 0.001f);
  olaylar.clear();
  // A curve whose points all coincide gets bounds of +-0.01 around them.
  ASSERT_TRUE(sahne.gsdOgesiGuncelle(
      nokta, std::make_shared<geometri::BrepGovde>(geometri::noktaOlustur({1, 2, 3}))));
  const Dugum* d = sahne.dugum(nokta);
  // The box of a single point has no extent, so it is widened: 1 - 0.01 = 0.99 and 3 + 0.01 =
  // 3.01.
  EXPECT_NEAR(d->kutu.min.x, 0.99f, 1e-5f);
  EXPECT_NEAR(d->kutu.maks.z, 3.01f, 1e-5f);
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Brep", nokta}}));

  const VarlikId cizgi = sahne.gsdOgesiEkle(12, "Cizgi", 0, {1, 0, 0});
  ASSERT_TRUE(sahne.gsdOgesiGuncelle(
      cizgi, std::make_shared<geometri::BrepGovde>(geometri::cizgiOlustur({0, 0, 0}, {4, 0, 0}))));
  d = sahne.dugum(cizgi);
  EXPECT_NEAR(d->kutu.maks.x, 4.0f, 1e-5f);
  EXPECT_GT(d->kenarSayisi, 0u);
  EXPECT_EQ(d->indeksSayisi, 0u);
  EXPECT_EQ(d->hacim, 0.0);

  const VarlikId yuzey = sahne.gsdOgesiEkle(13, "Yuzey", 0, {0, 1, 0});
  // A line of length 2 swept over a height of 3 gives an area of 6. The surface is open, so it has
  // triangles and an area but its volume stays 0.
  auto g = std::make_shared<geometri::BrepGovde>(
      geometri::yuzeyExtrude({{0, 0, 0}, {2, 0, 0}}, false, {0, 0, 1}, 3));
  ASSERT_TRUE(sahne.gsdOgesiGuncelle(yuzey, g));
  d = sahne.dugum(yuzey);
  EXPECT_GT(d->indeksSayisi, 0u);
  EXPECT_EQ(d->hacim, 0.0);
  EXPECT_NEAR(d->alan, 6.0, 1e-6);

  // Two refusals: a box is not one of these elements, and an empty body is not accepted even for
  // an element that already has a good one.
  EXPECT_FALSE(sahne.gsdOgesiGuncelle(kutuEkle(), g));
  EXPECT_FALSE(sahne.gsdOgesiGuncelle(cizgi, std::make_shared<geometri::BrepGovde>()));
}

TEST_F(SahneTest, AgYukleKenarsizGovdeEskiKenarlariBirakmaz) {
  Dugum* d = sahne.primitifEkle(0);
  EXPECT_GT(d->kenarSayisi, 0u);
  // Triangles only, taken from the box's own body. With empty edge and point lists the load must
  // also reset the counts, or they would refer to edges that are gone.
  geometri::UcgenAgi ag = d->govde->ucgenle(d->renk, -1);
  sahne.agYukle(*d, std::move(ag), {}, {});
  EXPECT_EQ(d->kenarSayisi, 0u);
  EXPECT_EQ(d->noktaSayisi, 0u);
  EXPECT_TRUE(d->kenarNoktalari.empty());
}

// A rebuilt body whose mesh keeps its vertex count (a resized box) must change the keys of the
// merged batches, or the batch keeps drawing the old shape.
TEST_F(SahneTest, YenidenKurulanGovdePartiAnahtariniDegistirir) {
  Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
  const uint64_t model0 = modelPartiAnahtari(*d), kenar0 = kenarPartiAnahtari(*d);
  const size_t kose0 = d->konumlar.size(), kenarNokta0 = d->kenarNoktalari.size();
  d->boyut[0] = 5.0f;
  sahne.geometriGuncelle(*d);
  // Guards the point of the test: with equal counts, a key built from counts alone would not
  // change, so the keys must also take in something that a rebuild alters.
  ASSERT_EQ(d->konumlar.size(), kose0);
  ASSERT_EQ(d->kenarNoktalari.size(), kenarNokta0);
  EXPECT_NE(modelPartiAnahtari(*d), model0);
  EXPECT_NE(kenarPartiAnahtari(*d), kenar0);
}
