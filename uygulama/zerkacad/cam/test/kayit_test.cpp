// Defaults of the CAM records, deep copies and the empty-path test.
#include <gtest/gtest.h>

#include <vector>

#include "zerka/cam/kayitlar.h"

namespace zerka::cam {
namespace {

// Pins the values a freshly made CAM record starts with, so that a changed default shows up here.
// Each defaults test builds its records with no arguments, checks strings, lists and vectors
// directly, and hands the numeric fields to one shared routine as rows of name, actual value and
// expected value. The last two tests go further: one fixes when a tool path counts as empty, the
// other that a copied record shares no storage with its source yet keeps its state flags.
struct Varsayilan {
  const char* alan;
  // Holds ids, enums and flags as well as lengths, so true is expected as 1. The rows are braced,
  // and braces refuse a narrowing conversion from an integer variable, which is why the rows spell
  // out double(...) for fields that are not already double.
  double gercek;
  double beklenen;
};

// Uses EXPECT, not ASSERT, so one wrong default does not hide the rows after it. A failure is
// reported at this line whatever the table, so the name streamed from the row is what tells the
// fields apart. The comparison allows a few units in the last place, enough for values such as
// 0.05.
void denetle(const std::vector<Varsayilan>& tablo) {
  for (const Varsayilan& s : tablo) EXPECT_DOUBLE_EQ(s.gercek, s.beklenen) << s.alan;
}

TEST(CamKayit, IslemVarsayilanlari) {
  // A const object without an initializer compiles only if its type has its own default
  // constructor or its plain members have initializers. Adding a bare number to a record without a
  // constructor therefore breaks the build here before any row is checked.
  const CamIslem i;
  EXPECT_TRUE(i.ad.empty());
  EXPECT_TRUE(i.delikYuzleri.empty());
  EXPECT_TRUE(i.surusKenarlari.empty());
  EXPECT_TRUE(i.mesaj.empty());
  EXPECT_TRUE(i.yol.bos());
  // A new işlem starts with kirli at 1, while CamOperasyon starts with it at 0 and with yolGecerli
  // at 0. The two records do not share their defaults, so a row must not be carried from one table
  // to the other unchecked.
  denetle({
      {"kimlik", double(i.kimlik), 0},
      {"tip", double(i.tip), 0},
      {"aktif", double(i.aktif), 1},
      {"kaynakGovde", double(i.kaynakGovde), 0},
      {"yuzId", double(i.yuzId), 0},
      {"takimNo", double(i.takimNo), 1},
      {"guvenliZ", i.guvenliZ, 25},
      {"geriCekmeZ", i.geriCekmeZ, 5},
      {"ustZ", i.ustZ, 0},
      {"altZ", i.altZ, -10},
      {"zHatvesi", i.zHatvesi, 2},
      {"yanalHatve", i.yanalHatve, 0.4},
      {"yuzeyPayi", i.yuzeyPayi, 0},
      {"ofsetYonu", double(i.ofsetYonu), 0},
      {"girisTipi", double(i.girisTipi), 1},
      {"rampaAcisi", i.rampaAcisi, 5},
      {"helisCapi", i.helisCapi, 0.6},
      {"tabEtkin", double(i.tabEtkin), 0},
      {"tabGenisligi", i.tabGenisligi, 5},
      {"tabYuksekligi", i.tabYuksekligi, 2},
      {"tabSayisi", double(i.tabSayisi), 4},
      {"delikDongusu", double(i.delikDongusu), 1},
      {"peckDerinligi", i.peckDerinligi, 5},
      {"bekleme", i.bekleme, 0},
      {"disAdimi", i.disAdimi, 1},
      {"devir", i.devir, 3000},
      {"ilerleme", i.ilerleme, 1500},
      {"dalmaIlerlemesi", i.dalmaIlerlemesi, 500},
      {"ornekleme", i.ornekleme, 0.5},
      {"minOrnekleme", i.minOrnekleme, 0.05},
      {"taramaAcisi", i.taramaAcisi, 0},
      {"cepIciDoldur", double(i.cepIciDoldur), 1},
      {"oncekiTakimCapi", i.oncekiTakimCapi, 12},
      {"scallop", i.scallop, 0},
      {"dikEsigi", i.dikEsigi, 45},
      {"ofsetPaso", double(i.ofsetPaso), 8},
      {"kirli", double(i.kirli), 1},
      {"hesaplaniyor", double(i.hesaplaniyor), 0},
      {"yolVarlik", double(i.yolVarlik), 0},
  });
}

TEST(CamKayit, OperasyonVarsayilanlari) {
  const CamOperasyon o;
  // These are references into o, not copies, so the rows read the nested records as the operation
  // itself built them.
  const OperasyonGeometrisi& g = o.geometri;
  const StratejiParametreleri& s = o.strateji;
  const IlerlemeHizlari& f = o.ilerlemeler;
  const TakimEkseni& e = o.takimEkseni;
  EXPECT_TRUE(o.ad.empty() && o.aciklama.empty() && o.makrolar.empty() && o.mesaj.empty());
  EXPECT_TRUE(g.konturlar.empty() && g.adalar.empty() && g.noktalar.empty() && g.yedekListe.empty() &&
              g.acikKenarlar.empty());
  EXPECT_EQ(e.yon, Vec3<double>(0, 0, 1));
  EXPECT_EQ(e.nokta, Vec3<double>(0, 0, 0));
  EXPECT_EQ(g.ustDuzlem, Vec2<double>(0, 0));
  EXPECT_EQ(g.altDuzlem, Vec2<double>(0, 0));
  // The prefixes g, s, f and e name the nested record a row comes from. Some defaults belong
  // together: ustZ 0 less derinlik 10 gives altZ -10, and 40 percent of the default tool's cap of
  // 10 is the 4 in yanalHatveMm. Changing one of a pair leaves the other behind.
  denetle({
      {"kimlik", double(o.kimlik), 0},
      {"tip", double(o.tip), 1},
      {"takimId", double(o.takimId), 0},
      {"yolGecerli", double(o.yolGecerli), 0},
      {"kirli", double(o.kirli), 0},
      {"bastirildi", double(o.bastirildi), 0},
      {"yolVarlik", double(o.yolVarlik), 0},
      {"hesaplaniyor", double(o.hesaplaniyor), 0},
      {"g.hedefCap", g.hedefCap, 0},
      {"g.yedekBayrak1", double(g.yedekBayrak1), 0},
      {"g.yedekBayrak2", double(g.yedekBayrak2), 0},
      {"g.ustZ", g.ustZ, 0},
      {"g.altZ", g.altZ, -10},
      {"g.ustZYuzu", double(g.ustZYuzu), 0},
      {"g.altZYuzu", double(g.altZYuzu), 0},
      {"g.yedekKimlik", double(g.yedekKimlik), 0},
      {"g.kaynakGovde", double(g.kaynakGovde), 0},
      {"g.derinlik", g.derinlik, 10},
      {"g.ofsetUst", g.ofsetUst, 0},
      {"g.ofsetKontur", g.ofsetKontur, 0},
      {"g.ofsetTaban", g.ofsetTaban, 0},
      {"g.ofsetCheck", g.ofsetCheck, 0},
      {"g.acikTaban", double(g.acikTaban), 0},
      {"g.gecisPayi", g.gecisPayi, 0},
      {"s.yolStili", double(s.yolStili), 1},
      {"s.frezYonu", double(s.frezYonu), 0},
      {"s.koseTipi", double(s.koseTipi), 1},
      {"s.radyalMod", double(s.radyalMod), 0},
      {"s.eksenelMod", double(s.eksenelMod), 0},
      {"s.finisMod", double(s.finisMod), 0},
      {"s.koseYaricapi", s.koseYaricapi, 1},
      {"s.makineToleransi", s.makineToleransi, 0.01},
      {"s.takimTarafi", double(s.takimTarafi), 2},
      {"s.kompanzasyon", double(s.kompanzasyon), 0},
      {"s.kompanzasyonEtkin", double(s.kompanzasyonEtkin), 0},
      {"s.tabEtkin", double(s.tabEtkin), 0},
      {"s.tabAdet", double(s.tabAdet), 4},
      {"s.tabGenisligi", s.tabGenisligi, 5},
      {"s.tabYuksekligi", s.tabYuksekligi, 2},
      {"s.radyalPas", double(s.radyalPas), 1},
      {"s.pasMesafe", s.pasMesafe, 1},
      {"s.yanalCapYuzde", s.yanalCapYuzde, 40},
      {"s.yanalHatveMm", s.yanalHatveMm, 4},
      {"s.seviyeSayisi", double(s.seviyeSayisi), 1},
      {"s.kesimDerinligi", s.kesimDerinligi, 2},
      {"s.yanPay", s.yanPay, 0},
      {"s.tabanPayi", s.tabanPayi, 0},
      {"s.tamFinis", double(s.tamFinis), 0},
      {"s.scallopOnle", double(s.scallopOnle), 0},
      {"s.rasterAcisi", s.rasterAcisi, 0},
      {"s.trokoidalEtkin", double(s.trokoidalEtkin), 0},
      {"s.trokoidalAdim", s.trokoidalAdim, 1},
      {"s.trokoidalGenislik", s.trokoidalGenislik, 5},
      {"s.dongu", double(s.dongu), 0},
      {"s.dwellModu", double(s.dwellModu), 0},
      {"s.noktaSirasi", double(s.noktaSirasi), 0},
      {"s.peckDerinlik", s.peckDerinlik, 5},
      {"s.geriCekme", s.geriCekme, 2},
      {"s.dwellDeger", s.dwellDeger, 0},
      {"s.peckAzaltma", s.peckAzaltma, 0},
      {"s.minPeck", s.minPeck, 0.5},
      {"f.devir", f.devir, 3000},
      {"f.kesmeHizi", f.kesmeHizi, 150},
      {"f.ilerleme", f.ilerleme, 1500},
      {"f.dalmaIlerlemesi", f.dalmaIlerlemesi, 500},
      {"f.yaklasmaIlerlemesi", f.yaklasmaIlerlemesi, 800},
      {"f.geriCekmeIlerlemesi", f.geriCekmeIlerlemesi, 2000},
      {"f.disBasinaIlerleme", f.disBasinaIlerleme, 0.05},
      {"f.finisIlerlemesi", f.finisIlerlemesi, 1000},
      {"e.kip", double(e.kip), 0},
      {"e.yuz", double(e.yuz), 0},
  });
}

TEST(CamKayit, MakroVeNoktaVarsayilanlari) {
  const HareketMakrosu m;
  const MakroAdimi a;
  const DelikNoktasi d;
  EXPECT_TRUE(m.adimlar.empty());
  EXPECT_EQ(d.konum, Vec3<double>(0, 0, 0));
  // A macro and a single step start with the same mesafe 5, aci 5 and yaricap 3, but they are
  // separate fields in separate types and are pinned separately. The copy test at the end also
  // counts on a step's mesafe being 5.
  denetle({
      {"m.tip", double(m.tip), 0},
      {"m.aktif", double(m.aktif), 1},
      {"m.ozel", double(m.ozel), 0},
      {"m.hareket", double(m.hareket), 1},
      {"m.aci", m.aci, 5},
      {"m.yaricap", m.yaricap, 3},
      {"m.mesafe", m.mesafe, 5},
      {"m.guvenliZ", m.guvenliZ, 25},
      {"m.yaklasmaZ", m.yaklasmaZ, 5},
      {"m.sicrama", m.sicrama, 3},
      {"m.yedekSayi1", double(m.yedekSayi1), 0},
      {"m.yedekSayi2", double(m.yedekSayi2), 0},
      {"a.tip", double(a.tip), 0},
      {"a.mesafe", a.mesafe, 5},
      {"a.aci", a.aci, 5},
      {"a.yaricap", a.yaricap, 3},
      {"a.hedefZ", a.hedefZ, 0},
      {"a.yedekDeger", a.yedekDeger, 0},
      {"d.aktif", double(d.aktif), 1},
      {"d.baslangic", double(d.baslangic), 0},
  });
}

TEST(CamKayit, PartOperasyonVarsayilanlari) {
  const PartOperasyon p;
  EXPECT_TRUE(p.ad.empty());
  EXPECT_EQ(p.makineAdi, "Genel 3-Eksen");
  EXPECT_EQ(p.orijin, Vec3<double>(0, 0, 0));
  // The default axes are square, right-handed and equal to the world's. With the origin at zero, a
  // point has the same coordinates in a new set-up as in the world until someone turns or moves
  // it.
  EXPECT_EQ(p.xEkseni, Vec3<double>(1, 0, 0));
  EXPECT_EQ(p.yEkseni, Vec3<double>(0, 1, 0));
  EXPECT_EQ(p.zEkseni, Vec3<double>(0, 0, 1));
  // The set-up tests leave out rapids at Z99 and above when they look for the highest retract, so
  // that this Z100 position is not taken for one. Lowering it below 99 would upset them.
  EXPECT_EQ(p.takimDegisimPozisyonu, Vec3<double>(0, 0, 100));
  EXPECT_EQ(p.stok.boyut, Vec3<double>(100, 100, 30));
  EXPECT_EQ(p.stok.orijin, Vec3<double>(0, 0, 0));
  EXPECT_TRUE(p.operasyonlar.empty());
  // isOfseti counts from 0: 0 is written as G54 and 1 as G55. The guvenlikDuzlemi of 50 is also
  // the retract height the set-up tests expect where they set none.
  denetle({
      {"kimlik", double(p.kimlik), 0},
      {"kinematik", double(p.kinematik), 0},
      {"kontrolcu", double(p.kontrolcu), 0},
      {"isOfseti", double(p.isOfseti), 0},
      {"hizliHareket", p.hizliHareket, 10000},
      {"devirMin", p.devirMin, 100},
      {"devirMaks", p.devirMaks, 12000},
      {"sogutma", double(p.sogutma), 1},
      {"guvenlikDuzlemi", p.guvenlikDuzlemi, 50},
      {"fikstur", double(p.fikstur), 0},
      {"stok.tip", double(p.stok.tip), 0},
      {"stok.pay", p.stok.pay, 0},
      {"stok.kaynakGovde", double(p.stok.kaynakGovde), 0},
  });
}

TEST(CamKayit, TakimVeAptSonucVarsayilanlari) {
  const Takim t;
  const AptSonuc a;
  EXPECT_TRUE(t.ad.empty());
  EXPECT_TRUE(a.parcaAdi.empty() && a.operasyonAdi.empty() && a.hata.empty());
  EXPECT_TRUE(a.yol.bos());
  EXPECT_EQ(a.orijin, Vec3<double>(0, 0, 0));
  EXPECT_EQ(a.xEkseni, Vec3<double>(1, 0, 0));
  EXPECT_EQ(a.yEkseni, Vec3<double>(0, 1, 0));
  EXPECT_EQ(a.zEkseni, Vec3<double>(0, 0, 1));
  EXPECT_EQ(a.takimEkseni, Vec3<double>(0, 0, 1));
  // The result carries a whole tool, and a.takim.cap shows that it starts as a default Takim of
  // 10. basarili starts at 0, so a result that was never filled in does not read as a success.
  denetle({
      {"numara", double(t.numara), 1},
      {"tip", double(t.tip), 0},
      {"cap", t.cap, 10},
      {"koseYaricapi", t.koseYaricapi, 0},
      {"ucAcisi", t.ucAcisi, 118},
      {"kesiciBoyu", t.kesiciBoyu, 50},
      {"agiz", double(t.agiz), 2},
      {"kademeCapi2", t.kademeCapi2, 0},
      {"kademeCapi3", t.kademeCapi3, 0},
      {"girisCapi", t.girisCapi, 0},
      {"kademeBoyu1", t.kademeBoyu1, 0},
      {"kademeBoyu2", t.kademeBoyu2, 0},
      {"aci2", t.aci2, 0},
      {"taperAcisi", t.taperAcisi, 0},
      {"ustKesimYaricapi", t.ustKesimYaricapi, 0},
      {"sapCapi", t.sapCapi, 0},
      {"toplamBoy", t.toplamBoy, 0},
      {"hatve", t.hatve, 0},
      {"a.takim.cap", a.takim.cap, 10},
      {"a.devir", a.devir, 0},
      {"a.hamleSayisi", double(a.hamleSayisi), 0},
      {"a.atlananKomut", double(a.atlananKomut), 0},
      {"a.basarili", double(a.basarili), 0},
  });
}

// A path is empty when it has fewer than two moves and no hole point. One move is a lone position
// with nothing to travel to, so it still counts as empty; two moves make a path, and a single hole
// is enough without any move.
TEST(CamKayit, BosYolTesti) {
  struct Durum {
    const char* ad;
    size_t hamle;
    size_t delik;
    bool bos;
  };
  // The rows name Durum explicitly because a bare nested brace list gives the loop no element type
  // to deduce.
  for (const Durum& d :
       {Durum{"varsayilan", 0, 0, true}, Durum{"tek hamle", 1, 0, true}, Durum{"iki hamle", 2, 0, false},
        Durum{"yalniz delik", 0, 1, false}, Durum{"tek hamle ve delik", 1, 1, false}}) {
    TakimYolu y;
    // Only the counts matter, so the moves and holes are left at their default contents.
    y.hamleler.resize(d.hamle);
    y.delikNoktalari.resize(d.delik);
    EXPECT_EQ(y.bos(), d.bos) << d.ad;
  }
}

TEST(CamKayit, KopyaDerindirVeDurumBayraklariniTasir) {
  CamIslem a;
  a.ad = "Cep.1";
  // These three values are the opposite of the defaults (0, 1 and 0), so a copy that reset them
  // would be noticed.
  a.yolVarlik = 7;
  a.kirli = false;
  a.hesaplaniyor = true;
  a.delikYuzleri = {3, 4};
  a.yol.hamleler = {Hamle{0, {0, 0, 25}, 0}, Hamle{1, {10, 0, 0}, 800}};
  // The copy must come before the edits below. Each edit changes the source in place or grows it,
  // which would show in b if the two shared a buffer.
  CamIslem b = a;
  a.ad[0] = 'X';
  a.delikYuzleri.push_back(9);
  a.yol.hamleler[1].konum.x = -1;
  EXPECT_EQ(b.ad, "Cep.1");
  EXPECT_EQ(b.delikYuzleri, (std::vector<uint32_t>{3, 4}));
  EXPECT_EQ(b.yol.hamleler[1].konum.x, 10);
  // The copy keeps the same yolVarlik, 7, and still says it is being computed. Copying resets none
  // of this, so code that duplicates a record must clear whatever should not carry over.
  EXPECT_EQ(b.yolVarlik, 7u);
  EXPECT_FALSE(b.kirli);
  EXPECT_TRUE(b.hesaplaniyor);

  // The same check one level deeper, for lists held inside list elements: steps within a macro and
  // points within a contour.
  CamOperasyon o;
  o.makrolar.push_back(HareketMakrosu{});
  o.makrolar[0].adimlar.push_back(MakroAdimi{});
  o.geometri.konturlar.push_back({{0, 0}, {1, 0}, {1, 1}});
  CamOperasyon p = o;
  // The source's step goes from its default 5 to 99 and the contour's second point from x 1 to 99;
  // the copy must still read 5 and 1.
  o.makrolar[0].adimlar[0].mesafe = 99;
  o.geometri.konturlar[0][1].x = 99;
  EXPECT_EQ(p.makrolar[0].adimlar[0].mesafe, 5.0);
  EXPECT_EQ(p.geometri.konturlar[0][1].x, 1.0);
}

}  // namespace
}  // namespace zerka::cam
