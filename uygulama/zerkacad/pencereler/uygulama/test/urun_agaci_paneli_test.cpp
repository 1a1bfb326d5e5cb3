// The product tree: row keys, rows and their filter, icons and row kinds of entity and CAM nodes,
// the selection kept in step both ways, rename, and a group deleted and brought back by one undo.
#include "panel_fikstur.h"
// The fixture first: it asks the UI library for its math operators.
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cam/cam_agac.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/pencereler/silme_sorusu.h"
#include "zerka/pencereler/urun_agaci_paneli.h"

namespace zerka::test {
namespace {

// An object of a system that has no scene node (nothing the scene can snapshot).
class SistemNesnesi : public DokumanNesnesi {
 public:
  using DokumanNesnesi::DokumanNesnesi;
  std::string ad() const override { return "Sistem Nesnesi"; }
};

AgacDugum dugum(const char* ad, VarlikId varlik, uint32_t nesneId, uint8_t tur) {
  AgacDugum d;
  d.ad = ad;
  d.varlik = varlik;
  d.nesneId = nesneId;
  d.tur = tur;
  return d;
}

const ui::AgacDugum* satirBul(const std::vector<ui::AgacDugum>& satirlar, uint64_t kimlik) {
  for (const ui::AgacDugum& s : satirlar) {
    if (s.kimlik == kimlik) return &s;
    if (const ui::AgacDugum* c = satirBul(s.cocuklar, kimlik)) return c;
  }
  return nullptr;
}

class UrunAgaciTest : public PanelTest {
 protected:
  UrunAgaciDurumu durum;
  VarlikId grup = 0, a = 0, bb = 0, disarida = 0;

  void SetUp() override {
    PanelTest::SetUp();
    cekirdek.urunAgaciSaglayicilari().ekle(urunAgaciSaglayici);
    cekirdek.urunAgaciSaglayicilari().ekle(
        [this](Cekirdek& c, std::vector<AgacDugum>& d) { cam::camAgacSaglayici(c, cam, d); });
    grup = sahne.grupEkle("Parçalar", VARLIK_YOK);
    a = kutuEkle();
    bb = kutuEkle(5, 0, 0);
    disarida = kutuEkle(10, 0, 0);
    sahne.ebeveynAyarla(a, grup);
    sahne.ebeveynAyarla(bb, grup);
  }
  void kur() { urunAgaciSatirlariniKur(b, durum); }
  const ui::AgacDugum* satir(uint64_t k) { return satirBul(durum.agac.dugumler, k); }
  std::string ad(VarlikId v) { return nesneBul(cekirdek.dunya(), v)->ad(); }
  ui::AgacOlaylari secim(std::vector<uint64_t> anahtarlar) {
    ui::AgacOlaylari o;
    o.secimDegisti = true;
    o.secim = std::move(anahtarlar);
    return o;
  }
  int secimOlayi() {
    return static_cast<int>(std::count(olaylar.begin(), olaylar.end(), OlayKayit{"Secim", 0}));
  }
};

TEST(DugumAnahtari, VarlikKimligiVeKayitAlanlari) {
  EXPECT_EQ(dugumAnahtari(dugum("Kutu.1", 7, 0, 0)), 7u);
  const uint64_t k = dugumAnahtari(dugum("⚙ Op", 0, 0x12345, 5));
  EXPECT_EQ(k >> 63, 1u);
  EXPECT_EQ((k >> 52) & 0xFF, 5u);
  EXPECT_EQ((k >> 20) & 0xFFFFFFFFu, 0x12345u);
  // The same name under other kinds or ids gives other keys; an entity key never has bit 63.
  const struct {
    uint8_t tur;
    uint32_t id;
  } durumlar[] = {{5, 1}, {6, 1}, {7, 1}, {5, 2}, {2, 1}};
  std::vector<uint64_t> anahtarlar;
  for (const auto& d : durumlar) anahtarlar.push_back(dugumAnahtari(dugum("Aynı", 0, d.id, d.tur)));
  std::sort(anahtarlar.begin(), anahtarlar.end());
  EXPECT_EQ(std::unique(anahtarlar.begin(), anahtarlar.end()), anahtarlar.end());
  EXPECT_EQ(dugumAnahtari(dugum("x", 0xFFFFFFFFu, 0, 0)) >> 63, 0u);
}

TEST_F(UrunAgaciTest, SatirlarSimgeTurVeEylemler) {
  kur();
  ASSERT_EQ(durum.agac.dugumler.size(), 2u);
  const ui::AgacDugum* g = satir(grup);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->tur, 14);
  EXPECT_TRUE(g->kalin);
  EXPECT_EQ(g->detay, "2 öğe");
  EXPECT_EQ(g->eylemMaskesi, 3u);
  ASSERT_EQ(g->cocuklar.size(), 2u);
  const ui::AgacDugum* k = satir(a);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->ad, ad(a));
  EXPECT_STREQ(k->simge.glif, gorunumBul<GorunumSaglayici>(cekirdek.dunya(), a)->simge());
  EXPECT_EQ(k->tur, 1);
  EXPECT_EQ(k->renk[3], 1.0f) << "a body shows its colour tag";

  // CAM nodes: a set-up with its axis system, stock and program, an operation with tool and NC.
  const uint32_t p = cam.parcaOpEkle();
  const uint32_t op = cam.opEkle(1);
  kur();
  ASSERT_EQ(durum.agac.dugumler.size(), 3u);
  const ui::AgacDugum& kok = durum.agac.dugumler[2];
  EXPECT_EQ(kok.kimlik, dugumAnahtari(dugum(("⚙ " + cam.parcaOpBul(p)->ad).c_str(), 0, p, 2)));
  const struct {
    const ui::AgacDugum* satir;
    const char* simge;
    uint8_t tur;
  } beklenen[] = {{&kok, "⚙", 14},
                  {&kok.cocuklar[0], "✛", 0},
                  {&kok.cocuklar[1], "▦", 0},
                  {&kok.cocuklar[2], nullptr, 0},
                  {&kok.cocuklar[2].cocuklar[0], "▣", 7},
                  {&kok.cocuklar[2].cocuklar[0].cocuklar[0], "🔧", 8},
                  {&kok.cocuklar[2].cocuklar[0].cocuklar[1], "〰", 0}};
  for (const auto& e : beklenen) {
    SCOPED_TRACE(e.satir->ad);
    // The CAM labels start with the kind's icon, so the row shows no second one.
    if (e.simge) {
      EXPECT_EQ(e.satir->ad.rfind(e.simge, 0), 0u);
    }
    EXPECT_TRUE(e.satir->simge.bos());
    EXPECT_EQ(e.satir->tur, e.tur);
    EXPECT_EQ(e.satir->eylemMaskesi, 4u) << "only the window action";
  }
  EXPECT_EQ(kok.detay, "3 öğe");
  EXPECT_EQ(durum.tablo.at(kok.cocuklar[2].cocuklar[0].kimlik)->nesneId, op);

  // Every record of the program, whatever its type's glyph, shows that glyph alone at the head of
  // its label: the names of records one beside the other start in one column.
  cam.opEkle(2);
  cam.islemEkle(1);
  cam.islemEkle(4);
  kur();
  const ui::AgacDugum& program = durum.agac.dugumler[2].cocuklar[2];
  ASSERT_EQ(program.cocuklar.size(), 4u);
  for (const ui::AgacDugum& r : program.cocuklar) {
    SCOPED_TRACE(r.ad);
    EXPECT_TRUE(r.simge.bos());
    EXPECT_EQ(r.tur, 7);
  }
}

TEST_F(UrunAgaciTest, FiltreAtalariTutarDigerDallariAtar) {
  const std::string hedef = ad(bb);
  std::string kucuk = hedef;
  for (char& c : kucuk) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::snprintf(durum.filtre, sizeof durum.filtre, "%s", kucuk.c_str());
  kur();
  ASSERT_EQ(durum.agac.dugumler.size(), 1u) << "the other top-level body is dropped";
  const ui::AgacDugum& g = durum.agac.dugumler[0];
  EXPECT_EQ(g.kimlik, grup) << "the ancestor of the match stays";
  ASSERT_EQ(g.cocuklar.size(), 1u);
  EXPECT_EQ(g.cocuklar[0].kimlik, bb);
  EXPECT_EQ(g.detay, "1 öğe");
  EXPECT_EQ(satir(a), nullptr);

  std::snprintf(durum.filtre, sizeof durum.filtre, "%s", "yok-böyle-bir-ad");
  kur();
  EXPECT_TRUE(durum.agac.dugumler.empty()) << "a group whose children are all hidden disappears";
}

TEST_F(UrunAgaciTest, SecimIkiYonlu) {
  // Document to tree, with the reveal request.
  sahne.sec({bb, 0}, false);
  agactaGoster = true;
  kur();
  EXPECT_EQ(durum.agac.secim, std::vector<uint64_t>{bb});
  EXPECT_FALSE(agactaGoster);
  EXPECT_EQ(durum.agac.kaydirHedef, bb);

  // Tree to document: a group row selects every body below it, one event per addition.
  olaylar.clear();
  urunAgaciOlaylariniIsle(b, durum, secim({grup}));
  EXPECT_EQ(sahne.seciliVarliklar(), (std::vector<VarlikId>{a, bb}));
  EXPECT_EQ(secimOlayi(), 2);
  kur();
  EXPECT_EQ(durum.agac.secim, (std::vector<uint64_t>{a, bb}));

  // Only CAM rows: the active operation changes and the emptied scene selection is announced.
  const uint32_t op1 = cam.opEkle(1);
  cam.opEkle(2);
  kur();
  const uint64_t opAnahtari = durum.agac.dugumler.back().cocuklar[0].kimlik;
  ASSERT_EQ(durum.tablo.at(opAnahtari)->nesneId, op1);
  olaylar.clear();
  urunAgaciOlaylariniIsle(b, durum, secim({opAnahtari}));
  EXPECT_TRUE(sahne.secim().empty());
  EXPECT_EQ(cam.aktifOp, op1);
  EXPECT_EQ(secimOlayi(), 1) << "the cleared selection is published";
  kur();
  EXPECT_EQ(durum.agac.secim, std::vector<uint64_t>{opAnahtari});

  // A key that vanished between frames does nothing.
  urunAgaciOlaylariniIsle(b, durum, secim({0x7FFFFFFFull}));
  EXPECT_TRUE(sahne.secim().empty());
}

// Selecting a set-up's row (or double-clicking it to open its window, which selects it first) only
// looks at it: the active set-up, where new records go, stays and is the one with the "aktif"
// badge; the looked-at row shows selected.
TEST_F(UrunAgaciTest, KurulumaBakmakAktifYapmaz) {
  const uint32_t p1 = cam.parcaOpEkle();
  const uint32_t p2 = cam.parcaOpEkle();
  cam.aktifParcaOp = p1;
  kur();
  const auto kurulumSatiri = [&](uint32_t p) -> const ui::AgacDugum* {
    for (const ui::AgacDugum& r : durum.agac.dugumler)
      if (durum.tablo.count(r.kimlik) && durum.tablo.at(r.kimlik)->tur == cam::cam_dugum::ParcaOp &&
          durum.tablo.at(r.kimlik)->nesneId == p)
        return &r;
    return nullptr;
  };
  const auto rozetli = [&](uint32_t p) {
    const ui::AgacDugum* r = kurulumSatiri(p);
    return r && std::any_of(r->rozetler.begin(), r->rozetler.end(),
                            [](const ui::AgacRozet& z) { return z.metin == "aktif"; });
  };
  ASSERT_NE(kurulumSatiri(p2), nullptr);
  EXPECT_TRUE(rozetli(p1));
  EXPECT_FALSE(rozetli(p2));
  const uint64_t ikinci = kurulumSatiri(p2)->kimlik;
  // The second set-up's row and its stock row, selected in turn.
  for (uint64_t anahtar : {ikinci, kurulumSatiri(p2)->cocuklar[1].kimlik}) {
    urunAgaciOlaylariniIsle(b, durum, secim({anahtar}));
    EXPECT_EQ(cam.aktifParcaOp, p1);
    kur();
    EXPECT_EQ(durum.agac.secim, std::vector<uint64_t>{ikinci});
    EXPECT_TRUE(rozetli(p1));
    EXPECT_FALSE(rozetli(p2));
  }
  const uint32_t op = cam.opEkle(1);
  EXPECT_EQ(cam.kayitParcaOpu({cam::KayitTuru::Operasyon, op})->kimlik, p1);
  // Made active by its command, the badge moves.
  cam.aktifParcaOp = p2;
  kur();
  EXPECT_FALSE(rozetli(p1));
  EXPECT_TRUE(rozetli(p2));
}

TEST_F(UrunAgaciTest, UzerindekiSatirGovdeyiVurgular) {
  kur();
  ui::AgacOlaylari o;
  o.uzerindeki = bb;
  urunAgaciOlaylariniIsle(b, durum, o);
  EXPECT_EQ(sahne.vurgu, (SecimOgesi{bb, 0}));
  o.uzerindeki = grup;  // a group has no scene node: nothing of its own to highlight
  urunAgaciOlaylariniIsle(b, durum, o);
  EXPECT_EQ(sahne.vurgu, SecimOgesi{});
  o.uzerindeki = a;
  urunAgaciOlaylariniIsle(b, durum, o);
  sahne.vurgu = {disarida, 3};  // the view's pick took over meanwhile
  o.uzerindeki = 0;
  urunAgaciOlaylariniIsle(b, durum, o);
  EXPECT_EQ(sahne.vurgu, (SecimOgesi{disarida, 3})) << "only the tree's own highlight is taken away";
}

TEST_F(UrunAgaciTest, YenidenAdlandirGozVeSigdir) {
  kur();
  ui::AgacOlaylari o;
  o.eylemTiklandi = true;
  o.eylemKimlik = 2;
  o.eylemDugum = a;
  urunAgaciOlaylariniIsle(b, durum, o);
  EXPECT_EQ(durum.agac.adlandirilan, a);
  EXPECT_EQ(std::string(durum.agac.adTamponu), ad(a));

  ui::AgacOlaylari ad1;
  ad1.adDegisti = true;
  ad1.adDugum = a;
  ad1.yeniAd = "Kapak";
  urunAgaciOlaylariniIsle(b, durum, ad1);
  EXPECT_EQ(ad(a), "Kapak");
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), 0u) << "renaming is not an undo step";
  kur();
  EXPECT_EQ(satir(a)->ad, "Kapak");

  ui::AgacOlaylari goz;
  goz.gozTiklandi = true;
  goz.gozDugum = bb;
  goz.yeniGorunur = false;
  urunAgaciOlaylariniIsle(b, durum, goz);
  EXPECT_FALSE(sahne.dugum(bb)->gorunur);

  ui::AgacOlaylari sig;
  sig.eylemTiklandi = true;
  sig.eylemKimlik = 1;
  sig.eylemDugum = grup;
  urunAgaciOlaylariniIsle(b, durum, sig);
  EXPECT_EQ(sahne.seciliVarliklar(), (std::vector<VarlikId>{a, bb}));
  EXPECT_EQ(cercevele, 1);
}

TEST_F(UrunAgaciTest, GrupSilmeBirGeriAlmaAdimiVeHepsiGeriGelir) {
  const size_t adim = cekirdek.geriAlYigini().boyut();
  kur();
  agacDugumunuSil(b, *durum.tablo.at(grup));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), adim + 1);
  for (VarlikId v : {grup, a, bb}) EXPECT_FALSE(cekirdek.dunya().yasiyor(v)) << v;
  EXPECT_TRUE(cekirdek.dunya().yasiyor(disarida));
  EXPECT_TRUE(mesajlar.empty());

  cekirdek.geriAl();
  for (VarlikId v : {grup, a, bb}) ASSERT_TRUE(cekirdek.dunya().yasiyor(v)) << v;
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(a)->ebeveyn, grup);
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(bb)->ebeveyn, grup);
  EXPECT_TRUE(sahne.gorunurMu(a)) << "under a live, visible parent";
  kur();
  EXPECT_EQ(satir(grup)->cocuklar.size(), 2u);

  cekirdek.yinele();
  EXPECT_FALSE(cekirdek.dunya().yasiyor(grup));
  EXPECT_FALSE(cekirdek.dunya().yasiyor(a));
}

TEST_F(UrunAgaciTest, SahneDugumuOlmayanSistemNesnesiYerindeKalir) {
  const VarlikId s = cekirdek.dunya().olustur();
  cekirdek.dunya().nesneEkle(std::make_unique<SistemNesnesi>(s));
  cekirdek.dunya().ekle<HiyerarsiBilesen>(s, {grup});
  kur();
  ASSERT_NE(satir(s), nullptr);
  agacDugumunuSil(b, *durum.tablo.at(grup));
  EXPECT_TRUE(cekirdek.dunya().yasiyor(s)) << "nothing that cannot come back is deleted";
  ASSERT_EQ(mesajlar.size(), 1u);
  EXPECT_EQ(mesajlar[0], "1 öğe geri alınamayacağı için silinmedi");
  cekirdek.geriAl();
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(s)->ebeveyn, grup);
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(a)->ebeveyn, grup);
}

TEST_F(UrunAgaciTest, PenceredeSatiraTiklamakGovdeyiSecer) {
  float yer[4] = {0, 20, 260, 600};
  b.agacYeri = yer;
  auto govde = [this] { urunAgaciPaneliCiz(b); };
  kare(govde);
  ImGuiWindow* w = pencere("Ürün Ağacı");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Pos.x, 0.0f);
  EXPECT_EQ(w->Size.x, 260.0f);
  // Rows follow the filter line: the group (which selects both of its bodies), its two bodies,
  // then the top-level body.
  std::vector<std::vector<VarlikId>> gorulen;
  for (float y = w->Pos.y + 30; y < w->Pos.y + 200; y += 4) {
    tikla(ImVec2(120, y), govde);
    const std::vector<VarlikId> s = sahne.seciliVarliklar();
    if (!s.empty() && (gorulen.empty() || gorulen.back() != s)) gorulen.push_back(s);
  }
  const std::vector<std::vector<VarlikId>> beklenen = {{a, bb}, {a}, {bb}, {disarida}};
  EXPECT_EQ(gorulen, beklenen);
  EXPECT_EQ(urunAgaciDurumu().agac.secim, std::vector<uint64_t>{disarida});

  // Closed, or drawn inside the 3D view: no window.
  agacIcinde = true;
  kare(govde);
  kare(govde);
  EXPECT_FALSE(pencere("Ürün Ağacı")->Active);
}

TEST_F(UrunAgaciTest, CiftTiklamaPencereAcarSigdirirAmaAdlandirmaz) {
  std::vector<uint32_t> oplar, sketchler;
  b.camOperasyonPenceresiAc = [&](uint32_t i) { oplar.push_back(i); };
  b.sketchAc = [&](unsigned i) { sketchler.push_back(i); };
  const VarlikId sk = sahne.sketchEkle(VARLIK_YOK);
  const uint32_t op = cam.opEkle(1);
  kur();
  auto cift = [&](uint64_t k) {
    ui::AgacOlaylari o;
    o.ciftTiklandi = true;
    o.ciftTiklananDugum = k;
    urunAgaciOlaylariniIsle(b, durum, o);
  };
  cift(a);
  EXPECT_EQ(cercevele, 1) << "a body fits the view";
  cift(sk);
  EXPECT_EQ(sketchler, std::vector<uint32_t>{sk});
  const AgacDugum* opDugumu = nullptr;
  for (const auto& [k, d] : durum.tablo)
    if (d->tur == cam::cam_dugum::NcProgram) opDugumu = d;
  ASSERT_NE(opDugumu, nullptr);
  cift(dugumAnahtari(*opDugumu));
  EXPECT_EQ(oplar, std::vector<uint32_t>{op}) << "an operation's NC node opens the operation";
  EXPECT_EQ(durum.agac.adlandirilan, 0u) << "a double click never starts renaming";
  EXPECT_FALSE(durum.agac.ciftTiklaAdlandir);
  // A casting simulation's row opens its window and does not fit the view to it; any other entity
  // the casting windows do not know goes on as before.
  std::vector<uint32_t> dokumler;
  b.dokumPenceresiAc = [&](uint32_t i) {
    if (i != bb) return false;
    dokumler.push_back(i);
    return true;
  };
  cift(bb);
  EXPECT_EQ(dokumler, std::vector<uint32_t>{bb});
  EXPECT_EQ(cercevele, 1);
  cift(a);
  EXPECT_EQ(cercevele, 2);
  EXPECT_EQ(dokumler, std::vector<uint32_t>{bb});
}

// A part-design feature and a shape-design element open their edit windows again from the tree:
// by a double click and by the row's window action.
TEST_F(UrunAgaciTest, FeatureVeGsdPenceresiAgactanAcilir) {
  parca::PartDesignSistemi pd(cekirdek, sahne);
  gsd::GsdSistemi gs(cekirdek, sahne);
  std::vector<uint32_t> featurelar, gsdler;
  b.featurePenceresiAc = [&](uint32_t i) { featurelar.push_back(i); };
  b.gsdPenceresiAc = [&](uint32_t i) { gsdler.push_back(i); };
  const VarlikId delik = pd.featureEkle("hole", VARLIK_YOK, a);
  const VarlikId nokta = gs.featureEkle("nokta", VARLIK_YOK);
  ASSERT_NE(delik, VARLIK_YOK);
  ASSERT_NE(nokta, VARLIK_YOK);
  b.partDesign = &pd;
  b.gsd = &gs;
  kur();
  // The element stands as its result node (in its set), whose row opens the element's window.
  const VarlikId noktaSonucu = gs.featureBul(nokta)->sonuc();
  ASSERT_NE(noktaSonucu, VARLIK_YOK);
  ASSERT_NE(satir(delik), nullptr);
  ASSERT_NE(satir(noktaSonucu), nullptr);
  EXPECT_EQ(satir(nokta), nullptr);
  EXPECT_EQ(satir(delik)->eylemMaskesi, 7u) << "fit, rename and the window";
  EXPECT_EQ(satir(noktaSonucu)->eylemMaskesi, 7u);
  EXPECT_EQ(satir(a)->eylemMaskesi, 3u) << "a body has no window";
  ui::AgacOlaylari cift;
  cift.ciftTiklandi = true;
  cift.ciftTiklananDugum = delik;
  urunAgaciOlaylariniIsle(b, durum, cift);
  cift.ciftTiklananDugum = noktaSonucu;
  urunAgaciOlaylariniIsle(b, durum, cift);
  EXPECT_EQ(featurelar, std::vector<uint32_t>{delik});
  EXPECT_EQ(gsdler, std::vector<uint32_t>{nokta});
  EXPECT_EQ(cercevele, 0) << "a feature's double click opens its window instead of fitting";
  ui::AgacOlaylari eylem;
  eylem.eylemTiklandi = true;
  eylem.eylemKimlik = 3;
  eylem.eylemDugum = noktaSonucu;
  urunAgaciOlaylariniIsle(b, durum, eylem);
  EXPECT_EQ(gsdler, (std::vector<uint32_t>{nokta, nokta}));
  EXPECT_EQ(cercevele, 0);
  b.partDesign = nullptr;
  b.gsd = nullptr;
}

TEST_F(UrunAgaciTest, BaglamMenusundenSilGrubuTekAdimdaSiler) {
  float yer[4] = {0, 20, 300, 600};
  b.agacYeri = yer;
  UrunAgaciDurumu& d = urunAgaciDurumu();
  d.filtre[0] = '\0';
  auto govde = [this] { urunAgaciPaneliCiz(b); };
  kare(govde);
  kare(govde);
  ImGuiWindow* w = pencere("Ürün Ağacı");
  ASSERT_NE(w, nullptr);
  // The first row under the filter line is the group; a right click opens its menu.
  float y = w->Pos.y + 30;
  for (; y < w->Pos.y + 120 && d.baglamDugumu != grup; y += 4) tikla(ImVec2(150, y), govde, 1);
  ASSERT_EQ(d.baglamDugumu, static_cast<uint64_t>(grup));
  ImGuiContext& g = *ImGui::GetCurrentContext();
  ASSERT_FALSE(g.OpenPopupStack.empty());
  ImGuiWindow* menu = g.OpenPopupStack.back().Window;
  ASSERT_NE(menu, nullptr);
  const ImVec2 sil = bul(ImHashStr("🗑  Sil", 0, menu->ID), menu->Pos.x + 30, menu->Pos.y,
                         menu->Pos.y + menu->Size.y, govde);
  ASSERT_GE(sil.x, 0.0f);
  const size_t adim = cekirdek.geriAlYigini().boyut();
  tikla(sil, govde);
  EXPECT_FALSE(cekirdek.dunya().yasiyor(grup));
  EXPECT_FALSE(cekirdek.dunya().yasiyor(a));
  EXPECT_FALSE(cekirdek.dunya().yasiyor(bb));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), adim + 1);
  cekirdek.geriAl();
  EXPECT_TRUE(cekirdek.dunya().yasiyor(grup) && cekirdek.dunya().yasiyor(a) && cekirdek.dunya().yasiyor(bb));
}

// A shape-design element stands once in the tree, as its node in the set, with its own name and
// state. Deleting the sketch it is made from names it and asks; "Hepsini Sil" takes both in one
// step that one undo brings back whole, "Vazgeç" leaves both.
TEST_F(UrunAgaciTest, GsdOgesiBirKezGorunurSketchiSilmekSorarTekAdimdaGeriGelir) {
  parca::PartDesignSistemi pd(cekirdek, sahne);
  gsd::GsdSistemi gs(cekirdek, sahne);
  b.partDesign = &pd;
  b.gsd = &gs;
  const VarlikId sketch = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
  eskizBul(cekirdek.dunya(), sketch)->cizgiEkle(0, 0, 10, 0);
  const VarlikId yuzey = gs.featureEkle("yuzeyExtrude", sketch);
  ASSERT_NE(yuzey, VARLIK_YOK);
  ASSERT_EQ(gs.featureBul(yuzey)->hata(), "");
  ASSERT_TRUE(gs.onayla(yuzey));
  const VarlikId dugum = gs.featureBul(yuzey)->sonuc();
  const double alan = gs.dugumBul(yuzey)->govde->alan();
  EXPECT_GT(alan, 0.0);

  gs.featureBul(yuzey)->adAyarla("Kanat");
  kur();
  EXPECT_EQ(satir(yuzey), nullptr) << "the element's own row goes while its node stands for it";
  ASSERT_NE(satir(dugum), nullptr);
  EXPECT_EQ(satir(dugum)->ad, "Kanat");
  EXPECT_EQ(satir(dugum)->eylemMaskesi, 7u);
  int kez = 0;
  std::function<void(const std::vector<ui::AgacDugum>&)> say = [&](const std::vector<ui::AgacDugum>& s) {
    for (const ui::AgacDugum& d : s) {
      kez += d.ad == "Kanat";
      say(d.cocuklar);
    }
  };
  say(durum.agac.dugumler);
  EXPECT_EQ(kez, 1);

  auto sil = [&] {
    AgacDugum d;
    d.varlik = sketch;
    agacDugumunuSil(b, d);
  };
  auto govde = [this] { silmeSorusuCiz(b); };
  // The question names the element; nothing goes before it is answered.
  const size_t adim = cekirdek.geriAlYigini().imlec();
  sil();
  EXPECT_EQ(silmeSorusuBagimlilari(), std::vector<std::string>{"Kanat"});
  EXPECT_TRUE(cekirdek.dunya().yasiyor(sketch));
  kare(govde);
  kare(govde);
  ImGuiWindow* w = nullptr;
  for (ImGuiWindow* p : ImGui::GetCurrentContext()->Windows)
    if (p->Active && std::string(p->Name).find("###silmeSorusu") != std::string::npos) w = p;
  ASSERT_NE(w, nullptr) << "no question is shown";
  const ImVec2 vazgec =
      bul(ImHashStr("✖ Vazgeç", 0, w->ID), w->Pos.x + 170.0f, w->Pos.y, w->Pos.y + w->Size.y, govde);
  ASSERT_GE(vazgec.x, 0);
  tikla(vazgec, govde);
  EXPECT_TRUE(silmeSorusuBagimlilari().empty());
  EXPECT_TRUE(cekirdek.dunya().yasiyor(sketch));
  EXPECT_NE(gs.featureBul(yuzey), nullptr);
  EXPECT_EQ(cekirdek.geriAlYigini().imlec(), adim);

  sil();
  kare(govde);
  kare(govde);
  w = nullptr;
  for (ImGuiWindow* p : ImGui::GetCurrentContext()->Windows)
    if (p->Active && std::string(p->Name).find("###silmeSorusu") != std::string::npos) w = p;
  ASSERT_NE(w, nullptr);
  const ImVec2 evet =
      bul(ImHashStr("🗑 Hepsini Sil", 0, w->ID), w->Pos.x + 30.0f, w->Pos.y, w->Pos.y + w->Size.y, govde);
  ASSERT_GE(evet.x, 0);
  tikla(evet, govde);
  EXPECT_FALSE(cekirdek.dunya().yasiyor(sketch));
  EXPECT_EQ(gs.featureBul(yuzey), nullptr);
  EXPECT_EQ(sahne.dugum(dugum), nullptr);
  ASSERT_EQ(cekirdek.geriAlYigini().imlec(), adim + 1);

  // One undo: the sketch and the surface made from it, under their ids, with the surface's name.
  for (int tur = 0; tur < 2; ++tur) {
    cekirdek.geriAl();
    EXPECT_TRUE(cekirdek.dunya().yasiyor(sketch));
    ASSERT_NE(gs.featureBul(yuzey), nullptr);
    EXPECT_EQ(gs.featureBul(yuzey)->sketch(), sketch);
    EXPECT_EQ(gs.featureBul(yuzey)->ad(), "Kanat");
    ASSERT_NE(gs.dugumBul(yuzey), nullptr);
    EXPECT_NEAR(gs.dugumBul(yuzey)->govde->alan(), alan, 1e-9);
    cekirdek.yinele();
    EXPECT_FALSE(cekirdek.dunya().yasiyor(sketch));
    EXPECT_EQ(gs.featureBul(yuzey), nullptr);
  }
  cekirdek.geriAl();

  // The element's row (its node) deletes the element with its node, without a question.
  kur();
  const VarlikId yeniDugum = gs.featureBul(yuzey)->sonuc();
  AgacDugum d;
  d.varlik = yeniDugum;
  agacDugumunuSil(b, d);
  EXPECT_TRUE(silmeSorusuBagimlilari().empty());
  EXPECT_EQ(gs.featureBul(yuzey), nullptr);
  EXPECT_TRUE(cekirdek.dunya().yasiyor(sketch));
  cekirdek.geriAl();
  ASSERT_NE(gs.featureBul(yuzey), nullptr);
  EXPECT_NEAR(gs.dugumBul(yuzey)->govde->alan(), alan, 1e-9);
  b.partDesign = nullptr;
  b.gsd = nullptr;
}

}  // namespace
}  // namespace zerka::test
