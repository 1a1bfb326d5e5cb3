// Modelling operations: planes and sketches, booleans, fillets and chamfers, export, snapshots.
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "test_ortak.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/geometri/gsd_geometri.h"

using namespace zerka;
using zerka::test::OlayKayit;
using zerka::test::SahneTest;

// The first sketch creates the body group it belongs to on demand.
TEST_F(SahneTest, IlkSketchGovdeGrubuAltinda) {
  sahne.varsayilanlariKur();
  olaylar.clear();
  const VarlikId s = sahne.sketchEkle(0);
  EXPECT_EQ(s, 3u);
  EXPECT_EQ(sahne.dugum(s)->ad, "Sketch.1");
  const VarlikId grup = sahne.govdeGrubu();
  EXPECT_EQ(grup, 4u);
  EXPECT_EQ(cekirdek.dunya().bul<AdBilesen>(grup)->ad, "Gövde (PartBody)");
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(s)->ebeveyn, grup);
  // The group has the higher number, 4, yet it is announced before the sketch, so a listener
  // already knows the parent when the child arrives.
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Eklendi", 4}, {"Eklendi", 3}}));
}

// Sketches are numbered within their document: past the highest number it holds (a deleted last
// one's number is given again, a renamed one is not counted), and from 1 again once the scene is
// emptied for a new document, however many entities came before.
TEST_F(SahneTest, SketchNumaralariBelgeIcinde) {
  sahne.varsayilanlariKur();
  const VarlikId a = sahne.sketchEkle(0);
  const VarlikId b = sahne.sketchEkle(0);
  EXPECT_EQ(sahne.dugum(b)->ad, "Sketch.2");
  sahne.dugum(a)->ad = "Taban";
  // The first sketch is now called "Taban" and no longer counts. The highest number left is 2, so
  // the next is 3; after the rename to "Sketch.41" below it is 42.
  EXPECT_EQ(sahne.dugum(sahne.sketchEkle(0))->ad, "Sketch.3");
  sahne.dugum(b)->ad = "Sketch.41";
  EXPECT_EQ(sahne.dugum(sahne.sketchEkle(0))->ad, "Sketch.42");
  // The boxes push the entity numbers up so that the two counters can be told apart after
  // clearing. Entities 1 to 37 are used by then, the new defaults take 38 and 39, and the sketch
  // gets 40, yet it is named "Sketch.1".
  for (int i = 0; i < 30; ++i) sahne.primitifEkle(dugum_tip::Kutu);
  sahne.temizle();
  sahne.varsayilanlariKur();
  const VarlikId yeni = sahne.sketchEkle(0);
  EXPECT_GE(yeni, 40u);
  EXPECT_EQ(sahne.dugum(yeni)->ad, "Sketch.1");
}

// The group is made once and handed out again on later calls, but a remembered number may belong
// to a deleted entity. It has to be checked for life, or new bodies would be hung below a dead
// parent.
TEST_F(SahneTest, GovdeGrubuSilinmisseYenisi) {
  const VarlikId g = sahne.govdeGrubu();
  EXPECT_EQ(sahne.govdeGrubu(), g);
  sahne.sil(g);
  const VarlikId yeni = sahne.govdeGrubu();
  EXPECT_NE(yeni, g);
  EXPECT_TRUE(cekirdek.dunya().yasiyor(yeni));
}

TEST_F(SahneTest, AnaDuzlemler) {
  const VarlikId origin = sahne.varsayilanlariKur();
  const VarlikId xy = sahne.anaDuzlemEkle(4);
  // Asking for a principal plane a second time returns the existing one, so a plane is never
  // doubled.
  EXPECT_EQ(sahne.anaDuzlemEkle(4), xy);
  EXPECT_EQ(sahne.dugum(xy)->ad, "XY Düzlemi");
  EXPECT_EQ(sahne.dugum(xy)->kenarSayisi, 8u);
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(xy)->ebeveyn, origin);
  const VarlikId yz = sahne.anaDuzlemEkle(5);
  // The plane's normal is its local +Z axis turned by the node's rotation; sketches on the plane
  // depend on this direction.
  const Vec3<double> n = sahne.dugum(yz)->donusum.donus.dondur(Vec3<double>{0, 0, 1});
  EXPECT_NEAR(n.x, 1.0, 1e-9);  // faces +X
  const VarlikId zx = sahne.anaDuzlemEkle(6);
  EXPECT_NEAR(sahne.dugum(zx)->donusum.donus.dondur(Vec3<double>{0, 0, 1}).y, -1.0, 1e-9);
  // Only 4, 5 and 6 name principal planes. The neighbours on both sides are refused and create
  // nothing.
  EXPECT_EQ(sahne.anaDuzlemEkle(7), VARLIK_YOK);
  EXPECT_EQ(sahne.anaDuzlemEkle(3), VARLIK_YOK);
  // After a deletion the same index must give a fresh entity and not the number of the dead one.
  sahne.sil(xy);
  EXPECT_NE(sahne.anaDuzlemEkle(4), xy);
  EXPECT_TRUE(duzlemIndisiMi(4) && duzlemIndisiMi(6));
  EXPECT_FALSE(duzlemIndisiMi(3) || duzlemIndisiMi(7) || duzlemIndisiMi(0));
}

// The new plane must lie at the centre of a flat face and face outward. The box of edge 2 is
// centred at (10, 0, 1), so its top face is centred at x = 10, z = 2.
TEST_F(SahneTest, YuzDuzlemi) {
  const VarlikId k = kutuEkle(10, 0, 1);
  // Find the top face (+Z) of the box among its six faces.
  int ust = 0;
  // Face numbers start at 1, and their order depends on the geometry kernel, so the top face is
  // found by its normal rather than by a fixed number.
  for (int f = 1; f <= 6; ++f) {
    const VarlikId p = sahne.yuzDuzlemiEkle(k, f);
    ASSERT_NE(p, VARLIK_YOK);
    const Dugum* d = sahne.dugum(p);
    const Vec3<double> n = d->donusum.donus.dondur(Vec3<double>{0, 0, 1});
    if (n.z > 0.99) {
      ust = f;
      EXPECT_NEAR(d->donusum.konum.x, 10.0, 1e-6);
      EXPECT_NEAR(d->donusum.konum.z, 2.0, 1e-6);
      EXPECT_EQ(d->ad, "Yüz Düzlemi");
    }
  }
  EXPECT_NE(ust, 0);
  // Number 0 stands for the whole body in a selection and names no face, so no plane can be made
  // from it.
  EXPECT_EQ(sahne.yuzDuzlemiEkle(k, 0), VARLIK_YOK);
  const VarlikId kure = sahne.primitifEkle(2)->varlik;
  EXPECT_EQ(sahne.yuzDuzlemiEkle(kure, 1), VARLIK_YOK);  // curved
}

// The boxes of edge 2 overlap by 1 * 2 * 2 = 4, so 8 - 4 = 4 is left after the subtraction.
TEST_F(SahneTest, BooleanFarkIkiKutu) {
  const VarlikId a = kutuEkle(0, 0, 1);
  const VarlikId b = kutuEkle(1, 0, 1);
  EXPECT_EQ(sahne.booleanUygula(5), VARLIK_YOK);  // nothing selected
  sahne.sec({a, 1}, false);
  sahne.sec({a, 2}, true);  // the same body twice counts once
  sahne.sec({b, 0}, true);
  olaylar.clear();
  const VarlikId r = sahne.booleanUygula(5);
  ASSERT_NE(r, VARLIK_YOK);
  EXPECT_EQ(sahne.dugum(r)->ad, "Cikarma.1");
  EXPECT_NEAR(sahne.dugum(r)->hacim, 4.0, 1e-6);
  EXPECT_EQ(sahne.dugum(a), nullptr);
  EXPECT_EQ(sahne.dugum(b), nullptr);
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{r, 0}}));
  // The result is added before the operands go, and the selection changes last, when the body it
  // names already exists and the old ones are gone.
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{
                           {"Eklendi", r}, {"Brep", r}, {"Silindi", a}, {"Silindi", b}, {"Secim", 0}}));
}

// Two kinds of refusal are told apart: a wrong number of bodies is turned down silently, while a
// boolean that ran and came out empty leaves one message in the log. Either way the operands stay.
TEST_F(SahneTest, BooleanBosKesisimVeYanlisSecim) {
  const VarlikId a = kutuEkle();
  const VarlikId b = kutuEkle(10, 0, 1);
  const VarlikId c = kutuEkle(20, 0, 1);
  sahne.sec({a, 0}, false);
  sahne.sec({b, 0}, true);
  sahne.sec({c, 0}, true);
  std::string gunluk = zerka::test::gunlukYakala([&] {
    EXPECT_EQ(sahne.booleanUygula(4), VARLIK_YOK);  // three bodies
  });
  EXPECT_EQ(gunluk.find("Boolean"), std::string::npos);  // nothing logged
  sahne.secimdenKaldir({c, 0});
  gunluk = zerka::test::gunlukYakala([&] {
    EXPECT_EQ(sahne.booleanUygula(6), VARLIK_YOK);  // disjoint intersection
  });
  EXPECT_EQ(zerka::test::kacKez(gunluk, "Boolean sonucu bos\n"), 1u) << gunluk;
  EXPECT_NE(sahne.dugum(a), nullptr);
  EXPECT_NE(sahne.dugum(b), nullptr);
  // Two bodies are still selected here, so it is the unknown operation number alone that causes
  // the refusal.
  EXPECT_EQ(sahne.booleanUygula(9), VARLIK_YOK);
}

// The return value is the number of bodies changed. An edge number counts only if it was picked in
// edge mode; anything else must leave the body alone and return 0.
TEST_F(SahneTest, PahYalnizKenarSecimiyle) {
  const VarlikId k = kutuEkle();
  const double hacim = sahne.dugum(k)->hacim;
  // A face picked in face mode is not an edge number.
  sahne.secimKipiAyarla(secim_kipi::Yuz);
  sahne.sec({k, 1}, false);
  EXPECT_EQ(sahne.pahYuvarlatmaUygula(0.2, false), 0);
  EXPECT_DOUBLE_EQ(sahne.dugum(k)->hacim, hacim);
  sahne.secimKipiAyarla(secim_kipi::Kenar);
  sahne.sec({k, 0}, false);
  // Element 0 selects the body as a whole and so names no edge to round.
  EXPECT_EQ(sahne.pahYuvarlatmaUygula(0.2, true), 0);  // whole body
  sahne.sec({k, 1}, false);
  EXPECT_EQ(sahne.pahYuvarlatmaUygula(0, true), 0);
  EXPECT_EQ(sahne.pahYuvarlatmaUygula(0.2, false), 1);
  // The chamfer cuts a triangular prism off an edge of length 2: 0.5 * 0.2 * 0.2 * 2 = 0.04.
  EXPECT_NEAR(sahne.dugum(k)->hacim, hacim - 0.5 * 0.2 * 0.2 * 2.0, 1e-6);
  EXPECT_EQ(sahne.dugum(k)->tip, dugum_tip::Govde);  // no longer rebuilt from its sizes
  // Were the node still a box, this update would rebuild it from its stored sizes and the chamfer
  // would be lost.
  sahne.geometriGuncelle(*sahne.dugum(k));
  EXPECT_NEAR(sahne.dugum(k)->hacim, hacim - 0.04, 1e-6);
  // The selection is emptied after a success, since the picked edge numbers belonged to the old
  // body and may name other edges on the new one.
  EXPECT_TRUE(sahne.secim().empty());
  sahne.sec({k, 2}, false);
  EXPECT_EQ(sahne.pahYuvarlatmaUygula(0.2, true), 1);
  EXPECT_LT(sahne.dugum(k)->hacim, hacim - 0.04);
  // Two bodies in one call; then a radius the edge cannot take: the warning names the node,
  // which keeps its body, and the selection stays.
  const VarlikId k2 = kutuEkle(10, 0, 1);
  sahne.sec({k, 3}, false);
  sahne.sec({k2, 1}, true);
  EXPECT_EQ(sahne.pahYuvarlatmaUygula(0.3, false), 2);
  EXPECT_LT(sahne.dugum(k2)->hacim, hacim);
  // Kept to compare the pointer afterwards: the failed call must leave the very same body in
  // place, not an equal copy.
  const auto govde = sahne.dugum(k)->govde;
  sahne.sec({k, 4}, false);
  const std::string gunluk =
      zerka::test::gunlukYakala([&] { EXPECT_EQ(sahne.pahYuvarlatmaUygula(50, true), 0); });
  EXPECT_EQ(zerka::test::kacKez(gunluk, "3B pah/yuvarlatma başarısız: Kutu.1\n"), 1u) << gunluk;
  EXPECT_EQ(sahne.dugum(k)->govde, govde);
  EXPECT_EQ(sahne.secim().size(), 1u);
}

TEST_F(SahneTest, DisaAktarUzantiyaGore) {
  // The process number in the folder name keeps test runs at the same time from writing over each
  // other's files.
  const auto klasor = std::filesystem::temp_directory_path() / ("zerka_disa_aktar_" + std::to_string(::getpid()));
  std::filesystem::create_directories(klasor);
  // With no body to write, the export fails and must not leave an empty file behind.
  EXPECT_FALSE(sahne.disaAktar((klasor / "bos.step").string(), false));
  EXPECT_FALSE(std::filesystem::exists(klasor / "bos.step"));
  kutuEkle();
  // Reads the first 80 bytes, enough to tell the formats apart. The buffer starts filled with zero
  // bytes, so a shorter file still gives a string of full length.
  auto bas = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::string s(80, '\0');
    f.read(s.data(), 80);
    return s;
  };
  // The extension is matched without regard to case, so "STL" works like "stl".
  ASSERT_TRUE(sahne.disaAktar((klasor / "a.STL").string(), false));
  const auto stlBoyut = std::filesystem::file_size(klasor / "a.STL");  // binary: 84 + 50 per triangle
  EXPECT_GT(stlBoyut, 84u);
  // The binary format has an 80 byte header, a 4 byte count and 50 bytes per triangle, so any
  // other remainder would mean a text or damaged file.
  EXPECT_EQ((stlBoyut - 84u) % 50u, 0u);
  ASSERT_TRUE(sahne.disaAktar((klasor / "noktasiz").string(), false));
  // A name without an extension is written as STEP. Searching backwards from position 0 can match
  // only at the very start, which makes this a prefix test.
  EXPECT_EQ(bas(klasor / "noktasiz").rfind("ISO-10303-21", 0), 0u);
  ASSERT_TRUE(sahne.disaAktar((klasor / "b.stp").string(), false));
  EXPECT_EQ(bas(klasor / "b.stp").rfind("ISO-10303-21", 0), 0u);
  {
    // The body's name goes with it, for the program that reads the file.
    std::ifstream f(klasor / "b.stp");
    const std::string step((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(step.find("PRODUCT('Kutu.1','Kutu.1'"), std::string::npos);
  }
  ASSERT_TRUE(sahne.disaAktar((klasor / "c.igs").string(), false));
  EXPECT_NE(bas(klasor / "c.igs").rfind("ISO-10303-21", 0), 0u);
  EXPECT_GT(std::filesystem::file_size(klasor / "c.igs"), 0u);
  // The last argument limits the export to the selection. It is empty here, so the call fails even
  // though the scene has a box.
  EXPECT_FALSE(sahne.disaAktar((klasor / "d.step").string(), true));  // nothing selected
  std::filesystem::remove_all(klasor);
}

TEST_F(SahneTest, AnlikGoruntuVeGeriYukle) {
  Dugum* d = sahne.primitifEkle(0);
  const VarlikId id = d->varlik;
  d->renk = {1, 0, 0};
  // The size is changed without updating the geometry, so the body still has its old volume of 8
  // when the snapshot is taken.
  d->boyut[0] = 4;
  d->donusum.konum = {3, 4, 5};
  const AnlikGoruntu s = sahne.anlikGoruntu(id);
  // Groups have no node and 999 does not exist. Both give an empty snapshot, recognised by its
  // VARLIK_YOK number, instead of an error.
  EXPECT_EQ(sahne.anlikGoruntu(sahne.grupEkle("G", 0)).varlik, VARLIK_YOK);
  EXPECT_EQ(sahne.anlikGoruntu(999).varlik, VARLIK_YOK);
  sahne.sil(id);
  olaylar.clear();
  sahne.geriYukle(s);
  const Dugum* g = sahne.dugum(id);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->ad, "Kutu.1");
  EXPECT_FLOAT_EQ(g->boyut[0], 4);
  EXPECT_EQ(g->renk, (Vec3<float>{1, 0, 0}));
  EXPECT_EQ(g->donusum.konum, (Vec3<double>{3, 4, 5}));
  // The volume 4 * 2 * 2 = 16 can come only from a body built anew from the stored sizes, as the
  // deleted one was never updated.
  EXPECT_NEAR(g->hacim, 16.0, 1e-6);  // rebuilt from the sizes
  EXPECT_GT(g->indeksSayisi, 0u);
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Eklendi", id}, {"Brep", id}}));
  EXPECT_EQ(sahne.primitifEkle(0)->ad, "Kutu.2");  // counter not advanced
}

TEST_F(SahneTest, SketchAnlikVerisiKopyalanir) {
  // The support number is only stored: no entity 7 exists in this scene, and the number must still
  // pass through the snapshot unchanged.
  const VarlikId s = sahne.sketchEkle(7);
  eskizBul(cekirdek.dunya(), s)->cizgiEkle(0, 0, 1, 0);
  const AnlikGoruntu a = sahne.anlikGoruntu(s);
  EXPECT_EQ(a.destek, 7u);
  ASSERT_TRUE(a.eskiz);
  // Changes the live sketch after the snapshot. Had the two shared their data, the snapshot would
  // now hold two geometries.
  eskizBul(cekirdek.dunya(), s)->noktaEkle(0, 0);
  EXPECT_EQ(a.eskiz->geometriSayisi(), 1u);  // a copy, not shared
  sahne.sil(s);
  sahne.geriYukle(a);
  auto* sk = dynamic_cast<SketchNesnesi*>(nesneBul(cekirdek.dunya(), s));
  ASSERT_NE(sk, nullptr);
  EXPECT_EQ(sk->duzlem(), 7u);
  // Only the line is back; the point was added after the snapshot and is lost with the deleted
  // sketch.
  EXPECT_EQ(sk->eskiz().geometriSayisi(), 1u);
  EXPECT_FLOAT_EQ(sahne.dugum(s)->kutu.maks.x, 5.0f);  // drawn as before
}

TEST_F(SahneTest, ReferansGeriYuklemeCizimiGeriGetirir) {
  sahne.varsayilanlariKur();
  const VarlikId xy = sahne.anaDuzlemEkle(4);
  for (VarlikId id : {sahne.eksenSistemi(), xy}) {
    // The counts are copied out first, because the node they are read from does not outlive the
    // deletion inside silVeGeriYukle.
    const uint32_t kenar = sahne.dugum(id)->kenarSayisi;
    const uint32_t nokta = sahne.dugum(id)->noktaSayisi;
    const Dugum* d = silVeGeriYukle(id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kenarSayisi, kenar);
    EXPECT_EQ(d->noktaSayisi, nokta);
    EXPECT_EQ(d->kenarNoktalari.size(), kenar);
    EXPECT_FLOAT_EQ(d->kutu.maks.z, 5.0f);
    // The object behind the entity must return with its own type. As a plain geometry object the
    // plane would no longer be recognised as a principal plane, which the check after the loop
    // relies on.
    EXPECT_STRNE(nesneBul(cekirdek.dunya(), id)->tipAdi(), "Geometri");
  }
  EXPECT_EQ(sahne.anaDuzlemEkle(4), xy);  // the restored plane is the principal plane again
  // A line node comes back with its lines and its own bounds.
  SinirKutusu kutu;
  kutu.genislet({-1, -2, -3});
  kutu.genislet({7, 8, 9});
  // Six corners make three segments. Only one corner is given a place, and the bounds are passed
  // in separately, so the -2 checked at the end can come only from the stored box and not from the
  // lines.
  std::vector<geometri::CizgiKosesi> cizgiler(6);
  cizgiler[1].konum = {7, 8, 9};
  const VarlikId yol = sahne.cizgiDugumuEkle("Yol", 0, {1, 0, 0}, cizgiler, kutu);
  const Dugum* d = silVeGeriYukle(yol);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->kenarSayisi, 6u);
  EXPECT_EQ(d->kenarNoktalari.at(1), (Vec3<float>{7, 8, 9}));
  EXPECT_FLOAT_EQ(d->kutu.maks.z, 9.0f);
  EXPECT_FLOAT_EQ(d->kutu.min.y, -2.0f);
}

TEST_F(SahneTest, GsdGeriYuklemeCizgileriGeriGetirir) {
  // A restored shape-design curve is drawn from its body again: lines, points and bounds.
  const VarlikId egri = sahne.gsdOgesiEkle(12, "Cizgi", 0, {1, 0, 0});
  // The element is created without a shape and gets its body here, the curve a line of length 4,
  // the surface below a line of length 2 extruded by 3.
  ASSERT_TRUE(sahne.gsdOgesiGuncelle(
      egri, std::make_shared<geometri::BrepGovde>(geometri::cizgiOlustur({0, 0, 0}, {4, 0, 0}))));
  const VarlikId yuzey = sahne.gsdOgesiEkle(13, "Yuzey", 0, {0, 1, 0});
  ASSERT_TRUE(sahne.gsdOgesiGuncelle(yuzey, std::make_shared<geometri::BrepGovde>(geometri::yuzeyExtrude(
                                                {{0, 0, 0}, {2, 0, 0}}, false, {0, 0, 1}, 3))));
  for (VarlikId id : {egri, yuzey}) {
    const Dugum* once = sahne.dugum(id);
    const uint32_t kenar = once->kenarSayisi, nokta = once->noktaSayisi, indeks = once->indeksSayisi;
    const float maksX = once->kutu.maks.x;
    const Dugum* d = silVeGeriYukle(id);
    ASSERT_NE(d, nullptr);
    // Without this check the comparisons below would also pass for an element that had drawn
    // nothing in the first place, as 0 equals 0.
    EXPECT_GT(kenar, 0u);
    EXPECT_EQ(d->kenarSayisi, kenar);
    EXPECT_EQ(d->noktaSayisi, nokta);
    EXPECT_EQ(d->indeksSayisi, indeks);
    EXPECT_FLOAT_EQ(d->kutu.maks.x, maksX);
    // The body event shows that the drawing was built again from the body, unlike mesh-only nodes,
    // which return with the node event alone.
    EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Eklendi", id}, {"Brep", id}}));
  }
}

// Writes one box and reads it back into the same scene. The box is entity 1, so the imported body
// becomes entity 2.
TEST_F(SahneTest, StepIceAktar) {
  const auto yol = std::filesystem::temp_directory_path() / ("zerka_ice_aktar_" + std::to_string(::getpid()) + ".step");
  kutuEkle(0, 0, 1);
  ASSERT_TRUE(sahne.disaAktar(yol.string(), false));
  olaylar.clear();
  EXPECT_EQ(sahne.stepIceAktar(yol.string()), 1);
  const Dugum* d = sahne.dugum(2);
  ASSERT_NE(d, nullptr);
  // The import gives its own numbered name and does not take over "Kutu.1" from the file. The type
  // is a plain body, as the sizes of the box are not known any more.
  EXPECT_EQ(d->ad, "Govde.1");
  EXPECT_EQ(d->tip, dugum_tip::Govde);
  EXPECT_NEAR(d->hacim, 8.0, 1e-6);
  // An imported body hangs below no parent, so it does not even have a hierarchy component.
  EXPECT_EQ(cekirdek.dunya().bul<HiyerarsiBilesen>(2), nullptr);
  // A file that cannot be opened counts as zero imported bodies.
  EXPECT_EQ(sahne.stepIceAktar("/yok/dosya.step"), 0);
  std::filesystem::remove(yol);
}
