// Analysis objects: names, property rows, section point and the legend histogram.
#include <gtest/gtest.h>

#include "zerka/analiz/analiz_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"

namespace zerka::analiz {
namespace {

// Checks the analysis and section objects by themselves, without the system that evaluates them.
// Most tests put an object in a world, fetch it back by id, ask it for its property rows and write
// through those rows. What matters is the effect on the object: which values are corrected and
// which edits set bayat. The remaining tests cover the name lookups, the mode a new object takes
// and the binning of values.
TEST(AnalizNesnesi, AdlarVeSimgeler) {
  EXPECT_STREQ(analizTuruAdi(0), "Çekme Açısı");
  EXPECT_STREQ(analizTuruAdi(6), "Süreklilik");
  EXPECT_STREQ(analizTuruAdi(8), "Analiz");
  EXPECT_STREQ(analizTuruAdi(0x102), "Et Kalınlığı");  // low 8 bits only
  EXPECT_STREQ(analizTuruSimgesi(8), "🔬");
  EXPECT_STREQ(analizTuruSimgesi(1), "⛏");
  EXPECT_STREQ(analizModuAdi(2), "Kesin (tam CPU)");
  EXPECT_STREQ(analizModuAdi(3), "?");
  EXPECT_STREQ(egrilikOlcusuAdi(2), "Maks |k|");
}

// Finds a row by its label.
Ozellik* satir(std::vector<Ozellik>& s, const char* ad) {
  for (Ozellik& o : s)
    if (o.ad == ad) return &o;
  // A row that the object's kind does not offer gives null; a found one points into s, so s must
  // outlive it and not be resized.
  return nullptr;
}

TEST(AnalizNesnesi, OzellikSatirlari) {
  Cekirdek c;
  const VarlikId id = c.dunya().olustur();
  c.dunya().nesneEkle(std::make_unique<AnalizNesnesi>(id, analiz_turu::CekmeAcisi));
  auto* a = dynamic_cast<AnalizNesnesi*>(nesneBul(c.dunya(), id));
  ASSERT_NE(a, nullptr);
  a->adAyarla("Çekme Açısı 1");
  std::vector<Ozellik> s = a->ozellikler(c.dunya());
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].ad, "Tip");
  EXPECT_EQ(s[2].ad, "Çekim Yönü");
  EXPECT_EQ(s[2].tur, OzellikTuru::Konum);

  a->bayat = false;
  // The type row takes no edits: writing another kind's name leaves both the kind and the object's
  // name as they were.
  s[0].metinAyarla("Radius");
  EXPECT_EQ(a->tur, analiz_turu::CekmeAcisi);
  EXPECT_EQ(a->ad(), "Çekme Açısı 1");
  // Length is dropped, so (0, 0, 5) is stored as (0, 0, 1), and a zero vector, which has no
  // direction, also ends as unit Z. Both writes set bayat although the stored direction comes out
  // the same.
  for (const Vec3<float>& v : {Vec3<float>{0, 0, 0}, Vec3<float>{0, 0, 5}}) {
    a->bayat = false;
    s[2].vecAyarla(v);
    EXPECT_EQ(a->cekimYonu, (Vec3<float>{0, 0, 1}));
    EXPECT_TRUE(a->bayat);
  }
  a->bayat = false;
  s[1].boolAyarla(false);
  EXPECT_FALSE(a->aktif);
  EXPECT_FALSE(a->bayat);

  const VarlikId zid = c.dunya().olustur();
  c.dunya().nesneEkle(std::make_unique<AnalizNesnesi>(zid, analiz_turu::Zebra));
  auto* z = dynamic_cast<AnalizNesnesi*>(nesneBul(c.dunya(), zid));
  std::vector<Ozellik> zs = z->ozellikler(c.dunya());
  // The stripe count has a floor of 1, so 0 and -3 are both stored as 1.
  for (double v : {0.0, -3.0}) {
    satir(zs, "Şerit Sayısı")->sayiAyarla(v);
    EXPECT_EQ(z->seritSayisi, 1.0f);
  }
  EXPECT_EQ(satir(zs, "Renk Rampası (0 jet/1 turbo/3 tolerans)"), nullptr);

  const VarlikId tid = c.dunya().olustur();
  c.dunya().nesneEkle(std::make_unique<AnalizNesnesi>(tid, analiz_turu::EtKalinligi));
  auto* t = dynamic_cast<AnalizNesnesi*>(nesneBul(c.dunya(), tid));
  std::vector<Ozellik> ts = t->ozellikler(c.dunya());
  Ozellik* rampa = satir(ts, "Renk Rampası (0 jet/1 turbo/3 tolerans)");
  ASSERT_NE(rampa, nullptr);
  // Input is truncated, not rounded: 3.7 gives 3 and 0.9 gives 0. Numbers that name no ramp, here
  // 2 and -7, become 1.
  const struct {
    double girdi;
    uint32_t cikti;
  } rampalar[] = {{2.0, 1}, {3.7, 3}, {0.9, 0}, {1.0, 1}, {-7.0, 1}};
  for (const auto& r : rampalar) {
    t->bayat = false;
    rampa->sayiAyarla(r.girdi);
    EXPECT_EQ(t->renkRampasi, r.cikti) << r.girdi;
    // The ramp only affects colouring, so the measured values stay valid; the threshold below does
    // set bayat.
    EXPECT_FALSE(t->bayat);
  }
  satir(ts, "İnce Eşik")->sayiAyarla(1.5);
  EXPECT_EQ(t->inceEsik, 1.5f);
  EXPECT_TRUE(t->bayat);
  // Rows reach the object through the world: after its entity is gone they do nothing.
  c.dunya().yokEt(tid);
  satir(ts, "İnce Eşik")->sayiAyarla(3.0);
  // Reading gives 0.0 rather than the 1.5 stored earlier. From here on t must not be used, only
  // the rows.
  EXPECT_EQ(satir(ts, "İnce Eşik")->sayiAl(), 0.0);
}

TEST(AnalizNesnesi, VarsayilanMod) {
  // The default mode is shared by the whole process and read at construction, so a keeps Kesin
  // after the default changes. The test ends with Hizli set for whatever runs next.
  varsayilanModAyarla(analiz_modu::Kesin);
  AnalizNesnesi a(1, analiz_turu::CekmeAcisi);
  varsayilanModAyarla(analiz_modu::Hizli);
  AnalizNesnesi b(2, analiz_turu::CekmeAcisi);
  EXPECT_EQ(a.mod, analiz_modu::Kesin);
  EXPECT_EQ(b.mod, analiz_modu::Hizli);
  EXPECT_TRUE(a.bayat);
  EXPECT_EQ(a.sonuc.durum, 2u);
}

TEST(KesitDuzlemi, NoktaVeSatirlar) {
  KesitDuzlemi k(1);
  k.merkez = {1, 2, 3};
  k.mesafe = -2.0f;
  // The centre moved along the default normal, unit Z, by the distance: 3 + (-2) = 1.
  EXPECT_EQ(k.nokta(), (Vec3<float>{1, 2, 1}));
  Cekirdek c;
  const VarlikId id = c.dunya().olustur();
  c.dunya().nesneEkle(std::make_unique<KesitDuzlemi>(id));
  auto* d = dynamic_cast<KesitDuzlemi*>(nesneBul(c.dunya(), id));
  std::vector<Ozellik> s = d->ozellikler(c.dunya());
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].ad, "Aktif");
  EXPECT_EQ(s[1].ad, "Ters");
  EXPECT_EQ(s[2].ad, "Mesafe");
  s[1].boolAyarla(true);
  s[2].sayiAyarla(4.5);
  EXPECT_TRUE(d->ters);
  EXPECT_EQ(d->mesafe, 4.5f);
  EXPECT_STREQ(d->tipAdi(), "Kesit");
}

// The last bin holds the values at or above the maximum, the maximum itself included.
TEST(DegerHistogrami, SonKutuMaksimumuTutar) {
  uint32_t sayilan = 0;
  // Nineteen bins split the range and the twentieth takes the maximum and above: 9.99 / 10 * 19 =
  // 18.98 goes to bin 18, 5 gives 9.5 and goes to bin 9. Of the seven values only -1000 is left
  // out of the count.
  const auto h = degerHistogrami({0.0f, 10.0f, 12.0f, 9.99f, 5.0f, -1000.0f, -0.5f}, 0.0f, 10.0f, sayilan);
  EXPECT_EQ(sayilan, 6u);
  EXPECT_EQ(h[19], 2u);  // 10 and 12
  EXPECT_EQ(h[18], 1u);  // 9.99
  EXPECT_EQ(h[0], 2u);   // 0 and -0.5 (clamped)
  EXPECT_EQ(h[9], 1u);   // 5
  uint32_t n = 0;
  const auto bos = degerHistogrami({}, 0.0f, 1.0f, n);
  EXPECT_EQ(n, 0u);
  for (uint32_t v : bos) EXPECT_EQ(v, 0u);
}

}  // namespace
}  // namespace zerka::analiz
