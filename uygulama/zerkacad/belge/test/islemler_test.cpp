// Undoable scene operations through the core's undo stack.
#include "test_ortak.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/bilesenler.h"

using namespace zerka;
using zerka::test::OlayKayit;
using zerka::test::SahneTest;

// Adds only a shorthand to the shared scene fixture. Scene, core and the recorded event list come
// from SahneTest, so a test that checks events clears olaylar right before the call it wants to
// observe.
class IslemTest : public SahneTest {
 protected:
  // Ownership moves into the core here. From then on a test reaches the operation only through
  // cekirdek.geriAl() and cekirdek.yinele(), which act on the step applied or undone last.
  void uygula(std::unique_ptr<Islem> i) { cekirdek.islemUygula(std::move(i)); }
};

// Adding, undoing and redoing must give back the same entity number, because later steps on the
// stack refer to nodes by that number.
TEST_F(IslemTest, EkleGeriAlYinele) {
  uygula(std::make_unique<EkleIslem>(&sahne, 0));
  // The operation does not hand back the number it created, so the test relies on an empty scene
  // numbering its first entity 1.
  const VarlikId id = 1;
  ASSERT_NE(sahne.dugum(id), nullptr);
  // Changed without an undo step of its own (as a macro's setters do): the redo brings the body
  // back as it was undone, not as it was first made.
  sahne.dugum(id)->renk = {0.1f, 0.2f, 0.3f};
  cekirdek.geriAl();
  EXPECT_EQ(sahne.dugum(id), nullptr);
  olaylar.clear();
  cekirdek.yinele();
  const Dugum* d = sahne.dugum(id);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->ad, "Kutu.1");
  EXPECT_FLOAT_EQ(d->boyut[0], 2.0f);
  // The box has an edge of 2.0 and its centre is lifted by half of that, so it stands on the plane
  // z = 0.
  EXPECT_NEAR(d->donusum.konum.z, 1.0, 1e-6);
  EXPECT_EQ(d->renk, (Vec3<float>{0.1f, 0.2f, 0.3f}));
  // The node is announced before its body, so a listener for the body event can already look the
  // node up.
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Eklendi", id}, {"Brep", id}}));
}

// The node vanishes behind the operation's back. Undoing the addition must cope with the missing
// node, and it still reports the deletion once more for number 1.
TEST_F(IslemTest, EkleGeriAlBaskaYoldanSilinmis) {
  uygula(std::make_unique<EkleIslem>(&sahne, 1));
  sahne.sil(1);
  olaylar.clear();
  cekirdek.geriAl();
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Silindi", 1}}));
}

TEST_F(IslemTest, SilCanliVeOluListe) {
  const VarlikId a = kutuEkle(), b = kutuEkle(5, 0, 0);
  // Number 77 belongs to no entity. A dead entry in the list is skipped and must not stop the
  // entries after it, here a, from being deleted.
  uygula(std::make_unique<SilIslem>(&sahne, std::vector<VarlikId>{b, 77, a}));
  EXPECT_EQ(sahne.dugum(a), nullptr);
  EXPECT_EQ(sahne.dugum(b), nullptr);
  olaylar.clear();
  cekirdek.geriAl();
  // Restoring follows the order of the list given to the operation, b before a, and not the order
  // in which the boxes were made. Nothing is reported for 77.
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Eklendi", b}, {"Brep", b}, {"Eklendi", a}, {"Brep", a}}));
  EXPECT_NEAR(sahne.dugum(b)->donusum.konum.x, 5.0, 1e-9);
  cekirdek.yinele();
  EXPECT_EQ(sahne.dugum(a), nullptr);
}

// Deleting a group takes its whole subtree along. The tree is g with the children k1 and alt, and
// k2 below alt, so k2 shows that the walk goes deeper than one level; disarda lies outside and
// must survive.
TEST_F(IslemTest, GrupSilmeCocuklariylaBirlikte) {
  const VarlikId g = sahne.grupEkle("Montaj", 0);
  const VarlikId alt = sahne.grupEkle("Alt", g);
  const VarlikId k1 = kutuEkle();
  const VarlikId k2 = kutuEkle(3, 0, 0);
  const VarlikId disarda = kutuEkle(9, 0, 0);
  sahne.ebeveynAyarla(k1, g);
  sahne.ebeveynAyarla(k2, alt);
  // A group has no render node to carry its visibility, so the flag sits in a component. Setting
  // it to false, unlike a visible default, proves that undo restores the stored value.
  cekirdek.dunya().ekle<GorunurBilesen>(alt, {false});
  uygula(std::make_unique<SilIslem>(&sahne, std::vector<VarlikId>{g}));
  for (VarlikId v : {g, alt, k1, k2}) EXPECT_FALSE(cekirdek.dunya().yasiyor(v)) << v;
  EXPECT_TRUE(cekirdek.dunya().yasiyor(disarda));
  cekirdek.geriAl();
  for (VarlikId v : {g, alt, k1, k2}) EXPECT_TRUE(cekirdek.dunya().yasiyor(v)) << v;
  Dunya& w = cekirdek.dunya();
  EXPECT_EQ(w.bul<AdBilesen>(alt)->ad, "Alt");
  EXPECT_FALSE(w.bul<GorunurBilesen>(alt)->gorunur);
  // Links inside the subtree must name the same entities as before: alt goes back under g, and k2
  // under alt rather than directly under g.
  EXPECT_EQ(w.bul<HiyerarsiBilesen>(alt)->ebeveyn, g);
  EXPECT_EQ(w.bul<HiyerarsiBilesen>(k1)->ebeveyn, g);
  EXPECT_EQ(w.bul<HiyerarsiBilesen>(k2)->ebeveyn, alt);
  // The entity being alive is not enough; the group object attached to it has to be back as well,
  // or the entity would no longer count as a group.
  EXPECT_STREQ(nesneBul(w, g)->tipAdi(), "Grup");
  // The redo runs on restored entities and must again reach k2, two levels down.
  cekirdek.yinele();
  EXPECT_FALSE(w.yasiyor(k2));
}

TEST_F(IslemTest, GrupSilmeKaydiOlmayanCocuguGeriBaglar) {
  // An entity below the group that has neither a render node nor a group object stays alive;
  // it moves up while the group is gone and returns below it on undo.
  Dunya& w = cekirdek.dunya();
  const VarlikId ust = sahne.grupEkle("Ust", 0);
  const VarlikId g = sahne.grupEkle("G", ust);
  const VarlikId yabanci = w.olustur();
  // The link is written straight into the world, since this entity is unknown to the scene and has
  // no node there.
  w.ekle<HiyerarsiBilesen>(yabanci, {g});
  uygula(std::make_unique<SilIslem>(&sahne, std::vector<VarlikId>{g}));
  EXPECT_FALSE(w.yasiyor(g));
  EXPECT_TRUE(w.yasiyor(yabanci));
  // The orphan is handed to the parent of the deleted group, so its link never names a dead
  // entity: ust > g > yabanci becomes ust > yabanci.
  EXPECT_EQ(w.bul<HiyerarsiBilesen>(yabanci)->ebeveyn, ust);
  cekirdek.geriAl();
  EXPECT_EQ(w.bul<HiyerarsiBilesen>(yabanci)->ebeveyn, g);
}

// Sketches, planes and the axis system are drawn with lines and points and not from a solid, so
// undo has to bring back those drawings and the sketch's own geometry data.
TEST_F(IslemTest, SketchSilmeGeriAlCizimVeVeri) {
  sahne.varsayilanlariKur();
  const VarlikId xy = sahne.anaDuzlemEkle(4);
  const VarlikId s = sahne.sketchEkle(xy);
  eskizBul(cekirdek.dunya(), s)->daireEkle(0, 0, 2);
  const VarlikId es = sahne.eksenSistemi();
  // The sketch is listed together with the plane it lies on, so both are gone at once and both
  // must return in a single undo.
  uygula(std::make_unique<SilIslem>(&sahne, std::vector<VarlikId>{s, xy, es}));
  cekirdek.geriAl();
  EXPECT_EQ(eskizBul(cekirdek.dunya(), s)->geometriSayisi(), 1u);
  // The count is of line ends, two for each segment: 8 means four segments for the plane, and 18
  // means nine for the axis system.
  EXPECT_EQ(sahne.dugum(xy)->kenarSayisi, 8u);
  EXPECT_EQ(sahne.dugum(es)->kenarSayisi, 18u);
  EXPECT_EQ(sahne.dugum(es)->noktaSayisi, 1u);
  // The circle has radius 2 and reaches only x = -2, so the bound of -5 shows that the sketch's
  // wider drawn extent came back, not just a box around its geometry.
  EXPECT_FLOAT_EQ(sahne.dugum(s)->kutu.min.x, -5.0f);
}

TEST_F(IslemTest, AgGovdesiSilmeGeriAlCizileniGeriGetirir) {
  // A mesh-only body (no B-rep to rebuild from): a quad of two triangles with its own colours and
  // face numbers, two edge segments and one point.
  geometri::UcgenAgi ag;
  const Vec3<float> konumlar[] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    geometri::AgKosesi k;
    k.konum = konumlar[i];
    k.normal = {0, 0, 1};
    k.renk = {0.1f * i, 0.5f, 1.0f};
    // Integer division gives the corners the face numbers 1, 1, 2, 2, so a restore that filled in
    // a single number for the whole mesh would be noticed.
    k.yuz = 1 + i / 2;
    ag.kosesler.push_back(k);
    // The bounds are not worked out from the corner list; they have to be widened by hand. They
    // end at (0, 0, 0) and (2, 1, 0.5), the values checked below.
    ag.sinir.genislet(k.konum);
  }
  ag.indeksler = {0, 1, 2, 0, 2, 3};
  geometri::KenarCizgileri kenarlar;
  // Each two entries form one segment and carry its edge number, so the corner (2, 0, 0) appears
  // twice, once for edge 1 and once for edge 2.
  kenarlar.noktalar = {{{0, 0, 0}, 1}, {{2, 0, 0}, 1}, {{2, 0, 0}, 2}, {{2, 1, 0}, 2}};
  geometri::KoseNoktalari noktalar;
  noktalar.noktalar = {{{2, 1, 0}, 3}};
  const VarlikId id = sahne.agGovdesiEkle("Doluluk", 0, {0.2f, 0.4f, 0.6f}, ag, kenarlar, noktalar);

  // Compares a node with the mesh that was put in, and is run before the deletion and after each
  // undo. A failing ASSERT leaves only this lambda, so the test body goes on after it.
  auto ayniCizim = [&](const Dugum* d) {
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ad, "Doluluk");
    EXPECT_EQ(d->govde, nullptr);
    EXPECT_EQ(d->indeksSayisi, 6u);
    EXPECT_EQ(d->indeksler, ag.indeksler);
    ASSERT_EQ(d->konumlar.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(d->konumlar[i], ag.kosesler[i].konum);
      EXPECT_EQ(d->normaller.at(i), ag.kosesler[i].normal);
      EXPECT_EQ(d->renkler.at(i), ag.kosesler[i].renk);
      EXPECT_EQ(d->yuzler.at(i), ag.kosesler[i].yuz);
    }
    EXPECT_EQ(d->kutu.min, (Vec3<float>{0, 0, 0}));
    EXPECT_EQ(d->kutu.maks, (Vec3<float>{2, 1, 0.5f}));
    EXPECT_EQ(d->kenarSayisi, 4u);
    ASSERT_EQ(d->cizgiKosesleri.size(), 4u);
    EXPECT_EQ(d->cizgiKosesleri[2].indeks, 2);  // edge numbers survive for picking
    EXPECT_EQ(d->kenarNoktalari.at(3), (Vec3<float>{2, 1, 0}));
    EXPECT_EQ(d->noktaSayisi, 1u);
    ASSERT_EQ(d->noktaKosesleri.size(), 1u);
    EXPECT_EQ(d->noktaKosesleri[0].indeks, 3);
  };
  ayniCizim(sahne.dugum(id));

  uygula(std::make_unique<SilIslem>(&sahne, std::vector<VarlikId>{id}));
  ASSERT_EQ(sahne.dugum(id), nullptr);
  olaylar.clear();
  // The log is captured because the node has no body: a restore that tried to rebuild from one
  // would log the invalid-body message even if the drawing looked right afterwards.
  const std::string gunluk = zerka::test::gunlukYakala([&] { cekirdek.geriAl(); });
  EXPECT_EQ(gunluk.find("Gecersiz govde"), std::string::npos) << gunluk;
  ayniCizim(sahne.dugum(id));
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Eklendi", id}}));  // no body, so no rebuild event

  // Redo snapshots the restored node; undoing it again gives the same drawing.
  cekirdek.yinele();
  ASSERT_EQ(sahne.dugum(id), nullptr);
  cekirdek.geriAl();
  ayniCizim(sahne.dugum(id));
}

// Two boxes of edge 2 are shifted by 1 along x and joined: 8 + 8 minus the overlap 1 * 2 * 2 = 4
// gives the volume 12.
TEST_F(IslemTest, BooleanGeriAlVeYinele) {
  const VarlikId a = kutuEkle(0, 0, 1);
  const VarlikId b = kutuEkle(1, 0, 1);
  sahne.sec({a, 0}, false);
  sahne.sec({b, 0}, true);
  uygula(std::make_unique<BooleanIslem>(&sahne, 4));
  // The result's number is read from the selection, which the operation leaves on the new body.
  const VarlikId r = sahne.secim().at(0).varlik;
  EXPECT_EQ(sahne.dugum(r)->ad, "Birlesim.1");
  EXPECT_NEAR(sahne.dugum(r)->hacim, 12.0, 1e-6);
  // Moved and renamed without an undo step of its own: the redo brings it back so.
  sahne.dugum(r)->ad = "Sonuc";
  sahne.dugum(r)->donusum.konum = {0.0, 5.0, 0.0};
  olaylar.clear();
  cekirdek.geriAl();
  // The result goes first and the operands follow in the order they were selected, each with its
  // node event before its body event.
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{
                           {"Silindi", r}, {"Eklendi", a}, {"Brep", a}, {"Eklendi", b}, {"Brep", b}}));
  EXPECT_TRUE(sahne.secim().empty());
  // Redo combines the recorded operands again, whatever is selected now.
  sahne.sec({b, 0}, false);
  cekirdek.yinele();
  // The result must come back under its old number r, although it is computed anew from the
  // operands.
  ASSERT_NE(sahne.dugum(r), nullptr);
  EXPECT_NEAR(sahne.dugum(r)->hacim, 12.0, 1e-6);
  EXPECT_EQ(sahne.dugum(r)->ad, "Sonuc");
  EXPECT_EQ(sahne.dugum(r)->donusum.konum, (Vec3<double>{0.0, 5.0, 0.0}));
  EXPECT_EQ(sahne.dugum(a), nullptr);
  EXPECT_EQ(sahne.dugum(b), nullptr);
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{r, 0}}));
  // The redo has deleted the operands again, so a second undo must be able to restore them once
  // more.
  cekirdek.geriAl();
  EXPECT_NE(sahne.dugum(a), nullptr);
}

// A boolean needs exactly two bodies. With three selected the operation changes nothing, and its
// undo and redo must stay without effect too: no event is raised by any of the three calls.
TEST_F(IslemTest, BooleanUcSeciliHicbirSey) {
  const VarlikId a = kutuEkle(), b = kutuEkle(1, 0, 0), c = kutuEkle(2, 0, 0);
  for (VarlikId v : {a, b, c}) sahne.sec({v, 0}, true);
  olaylar.clear();
  uygula(std::make_unique<BooleanIslem>(&sahne, 5));
  EXPECT_TRUE(olaylar.empty());
  cekirdek.geriAl();
  EXPECT_TRUE(olaylar.empty());
  cekirdek.yinele();
  EXPECT_TRUE(olaylar.empty());
}

// An intersection of two apart bodies is empty: the operands stay, nothing goes on the stack, and
// an undo afterwards undoes the step before it instead of restoring the operands a second time.
TEST_F(IslemTest, BosBooleanYiginaGirmez) {
  uygula(std::make_unique<EkleIslem>(&sahne, 0));
  const VarlikId a = 1;
  // This box is added directly to the scene and leaves no undo step, so the stack holds just the
  // one step for a.
  const VarlikId b = kutuEkle(10, 0, 0);
  sahne.sec({a, 0}, false);
  sahne.sec({b, 0}, true);
  uygula(std::make_unique<BooleanIslem>(&sahne, 6));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), 1u);
  EXPECT_NE(sahne.dugum(a), nullptr);
  EXPECT_NE(sahne.dugum(b), nullptr);
  // Counting the nodes shows that the undo took away a and nothing else; restored operands would
  // have raised the count.
  const size_t dugumSayisi = sahne.dugumler().size();
  cekirdek.geriAl();
  EXPECT_EQ(sahne.dugum(a), nullptr);
  EXPECT_EQ(sahne.dugumler().size(), dugumSayisi - 1);
}

// The edit is already made on the node when the operation is built from the two snapshots, so
// applying it for the first time must do nothing. Undo and redo are what write the snapshots back.
TEST_F(IslemTest, DuzenleIlkUygulamaAtlanir) {
  const VarlikId k = kutuEkle();
  const AnlikGoruntu once = sahne.anlikGoruntu(k);
  Dugum* d = sahne.dugum(k);
  d->renk = {1, 0, 0};
  d->ad = "Yeni";
  const AnlikGoruntu sonra = sahne.anlikGoruntu(k);
  olaylar.clear();
  uygula(std::make_unique<DuzenleIslem>(&sahne, once, sonra));
  EXPECT_TRUE(olaylar.empty());
  cekirdek.geriAl();
  // A changed colour also gives a body event, since colours are stored per mesh corner and the
  // mesh has to be built again. The changed name raises no event.
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Brep", k}, {"Renk", k}}));
  EXPECT_EQ(sahne.dugum(k)->ad, "Kutu.1");
  EXPECT_EQ(sahne.dugum(k)->renkler.at(0), once.renk);  // mesh rebuilt in the old colour
  olaylar.clear();
  cekirdek.yinele();
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Brep", k}, {"Renk", k}}));
  EXPECT_EQ(sahne.dugum(k)->ad, "Yeni");
}

TEST_F(IslemTest, DuzenleYalnizAdOlaysiz) {
  const VarlikId k = kutuEkle();
  const AnlikGoruntu once = sahne.anlikGoruntu(k);
  sahne.dugum(k)->ad = "X";
  sahne.dugum(k)->gorunur = false;
  sahne.dugum(k)->donusum.konum.x = 4;
  const AnlikGoruntu sonra = sahne.anlikGoruntu(k);
  uygula(std::make_unique<DuzenleIslem>(&sahne, once, sonra));
  olaylar.clear();
  cekirdek.geriAl();
  // One event for each kind of change, move before visibility. The body is not rebuilt, because
  // neither sizes nor colour differ, and the name goes back silently.
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Donusum", k}, {"Gorunurluk", k}}));
  AnlikGoruntu yalnizAd = sahne.anlikGoruntu(k);
  yalnizAd.ad = "Z";
  // The first snapshot is the node as it stands and the second differs in the name alone. Undo
  // writes the old name and redo then sets "Z", without an event in either direction.
  uygula(std::make_unique<DuzenleIslem>(&sahne, sahne.anlikGoruntu(k), yalnizAd));
  olaylar.clear();
  cekirdek.geriAl();
  cekirdek.yinele();
  EXPECT_TRUE(olaylar.empty());
  EXPECT_EQ(sahne.dugum(k)->ad, "Z");
}

// Unlike the general edit operation, a move reports itself on the first application as well,
// although the node already stands at the new place: apply, undo and redo give three events.
TEST_F(IslemTest, DonusumHerSeferindeBirOlay) {
  const VarlikId k = kutuEkle();
  DonusumBilesen once = sahne.dugum(k)->donusum, sonra = once;
  sonra.konum.x = 7;
  sahne.dugum(k)->donusum = sonra;
  olaylar.clear();
  uygula(std::make_unique<DonusumIslem>(&sahne, k, once, sonra));
  cekirdek.geriAl();
  EXPECT_DOUBLE_EQ(sahne.dugum(k)->donusum.konum.x, 0.0);
  cekirdek.yinele();
  EXPECT_DOUBLE_EQ(sahne.dugum(k)->donusum.konum.x, 7.0);
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Donusum", k}, {"Donusum", k}, {"Donusum", k}}));
}

TEST_F(IslemTest, DugumSilmeCocukBaginiGeriAlir) {
  const VarlikId s = sahne.sketchEkle(0);
  const VarlikId k = kutuEkle();
  sahne.ebeveynAyarla(k, s);
  uygula(std::make_unique<SilIslem>(&sahne, std::vector<VarlikId>{s}));
  EXPECT_TRUE(cekirdek.dunya().yasiyor(k));  // only groups take their children along
  // The child must not keep a link to the deleted sketch while the sketch is gone; undo puts that
  // link back.
  EXPECT_NE(cekirdek.dunya().bul<HiyerarsiBilesen>(k)->ebeveyn, s);
  cekirdek.geriAl();
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(k)->ebeveyn, s);
}
