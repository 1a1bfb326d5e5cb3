// Feature operations: chamfer, fillet, prism, revolution, hole tool, plane sections and caps,
// thickness rays and curvature, with their refusals and messages.
#include "zerka/geometri/ozellik_islemleri.h"

#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Compound.hxx>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "gunluk_yakala.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::geometri {
namespace {

using V = Vec3<double>;

// One corner sits at the origin, so the box fills 0 to x, 0 to y and 0 to z.
BrepGovde kutu(double x, double y, double z) { return govdeOlustur(BRepPrimAPI_MakeBox(x, y, z).Shape()); }
// Centred on the origin, so that planes through the origin cut it in the middle.
BrepGovde ortaliKutu(double x, double y, double z) {
  return govdeOlustur(BRepPrimAPI_MakeBox(gp_Pnt(-x / 2, -y / 2, -z / 2), x, y, z).Shape());
}

struct Sinir {
  V min, max;
};
// The body must have a shape: the kernel throws when asked for the limits of an empty box.
Sinir sinir(const BrepGovde& g) {
  Bnd_Box b;
  BRepBndLib::Add(g.sekil(), b);
  // The kernel widens the box by the shape's tolerance; taking that off lets the limits be
  // compared to within 1e-7.
  b.SetGap(0.0);
  double x0, y0, z0, x1, y1, z1;
  b.Get(x0, y0, z0, x1, y1, z1);
  return {{x0, y0, z0}, {x1, y1, z1}};
}

using test::Gunluk;
using test::yakala;

// Counter-clockwise seen from +Z, centred on the Z axis, and without repeating the first point at
// the end: kare(10) runs through the corners at ±5.
Profil kare(double a, double z = 0.0) {
  return {{{-a / 2, -a / 2, z}, {a / 2, -a / 2, z}, {a / 2, a / 2, z}, {-a / 2, a / 2, z}}};
}

// --- chamfer and fillet --------------------------------------------------------------------

TEST(PahYuvarlatma, HacimFormulleri) {
  // All edges of a cube are alike, so edge 1 stands for any of them. The chamfer takes off a
  // triangular prism of 0.5 * 1 * 1 * 10 = 5, leaving 995.
  const BrepGovde k = kutu(10, 10, 10);
  const BrepGovde pah = pahKir(k, {1}, 1.0);
  ASSERT_TRUE(pah.gecerli());
  EXPECT_NEAR(pah.hacim(), 1000.0 - 0.5 * 1.0 * 1.0 * 10.0, 1e-6);
  const BrepGovde yuv = kenarYuvarlat(k, {1}, 1.0);
  ASSERT_TRUE(yuv.gecerli());
  // The fillet removes the unit square less a quarter circle along the edge: (1 - 0.7854) * 10 =
  // 2.146, leaving about 997.854.
  EXPECT_NEAR(yuv.hacim(), 1000.0 - (1.0 - M_PI / 4.0) * 10.0, 1e-3);
  // Edge 1 occurs again under another number: listing both changes nothing.
  EXPECT_NEAR(pahKir(k, {1, 1}, 1.0).hacim(), pah.hacim(), 1e-9);
}

TEST(PahYuvarlatma, Reddedilenler) {
  const BrepGovde k = kutu(10, 10, 10);
  const BrepGovde bos;
  // Each case spoils one argument and keeps the others usable, so a refusal can only come from
  // that one. The 1e-9 case shows that a tiny positive distance is refused as well, not just zero.
  const test::RedDurumu durumlar[] = {
      {"pah gecersiz govde", [&] { return pahKir(bos, {1}, 1.0); }},
      {"pah kenar yok", [&] { return pahKir(k, {}, 1.0); }},
      {"pah mesafe 1e-9", [&] { return pahKir(k, {1}, 1e-9); }},
      {"yuvarlatma gecersiz govde", [&] { return kenarYuvarlat(bos, {1}, 1.0); }},
      {"yuvarlatma kenar yok", [&] { return kenarYuvarlat(k, {}, 1.0); }},
      {"yuvarlatma yaricap 0", [&] { return kenarYuvarlat(k, {1}, 0.0); }},
  };
  test::sessizReddedilir(durumlar);
}

TEST(PahYuvarlatma, EslesmeyenKenarNumarasi) {
  const BrepGovde k = kutu(10, 10, 10);
  // Edge numbers start at 1. A box has 12 edges, each met once from both of its faces, which makes
  // 24 numbers, so 0 and 25 lie just outside at either end.
  for (const int32_t n : {0, 25}) {
    SCOPED_TRACE(n);
    BrepGovde sonuc;
    const Gunluk g = yakala([&] { sonuc = pahKir(k, {n}, 1.0); });
    EXPECT_FALSE(sonuc.gecerli());
    // Unlike an empty edge list, a number that matches no edge has to leave a message.
    EXPECT_TRUE(g.var("3B pah"));
  }
}

TEST(PahYuvarlatma, CokBuyukYaricapBasarisiz) {
  BrepGovde sonuc;
  // A radius of 20 cannot fit on a cube of side 10. Either message is accepted, so the test does
  // not depend on the way the kernel gives up.
  const Gunluk g = yakala([&] { sonuc = kenarYuvarlat(kutu(10, 10, 10), {1}, 20.0); });
  EXPECT_FALSE(sonuc.gecerli());
  EXPECT_TRUE(g.var("3B yuvarlatma basarisiz") || g.var("3B yuvarlatma hatasi: "));
}

// Faces untouched by the chamfer keep their colour; the new face takes a neighbour's.
TEST(PahYuvarlatma, RenklerKorunur) {
  BrepGovde k = kutu(10, 10, 10);
  std::vector<Vec3<float>> renkler;
  // Red runs from 0.1 to 0.6 with the other channels at zero, so red alone tells which face a
  // colour came from.
  for (int i = 0; i < 6; ++i) renkler.push_back({0.1f * static_cast<float>(i + 1), 0.0f, 0.0f});
  k.yuzRenkleriAyarla(renkler);
  // Face numbers may change in the operation, so a face is found again by its normal. The new
  // chamfer face is slanted and matches none of the six directions asked for. Faces count from 1
  // and colours from 0, hence the `i - 1`.
  const auto normalRengi = [](const BrepGovde& g, const V& n) {
    for (int i = 1; i <= static_cast<int>(g.yuzRenkleri().size()); ++i) {
      YuzBilgisi b;
      if (g.yuzBilgisi(i, b) && b.duzlem && (b.normal - n).uzunluk() < 1e-9) return g.yuzRenkleri()[i - 1].x;
    }
    // No face was given this value, so a side missing from the chamfered body cannot pass as a
    // match.
    return -1.0f;
  };
  const BrepGovde pah = pahKir(k, {1}, 1.0);
  ASSERT_TRUE(pah.gecerli());
  // The six sides and the chamfer face.
  ASSERT_EQ(pah.yuzRenkleri().size(), 7u);
  for (const V n : {V{1, 0, 0}, V{-1, 0, 0}, V{0, 1, 0}, V{0, -1, 0}, V{0, 0, 1}, V{0, 0, -1}}) {
    EXPECT_FLOAT_EQ(normalRengi(pah, n), normalRengi(k, n));
  }
}

// --- prism and revolution ------------------------------------------------------------------

TEST(Prizma, KareVeSimetrik) {
  const BrepGovde p = prizmaOlustur(kare(10), {0, 0, 3}, 10.0, false);  // direction length ignored
  ASSERT_TRUE(p.gecerli());
  EXPECT_NEAR(p.hacim(), 1000.0, 1e-6);
  EXPECT_NEAR(sinir(p).min.z, 0.0, 1e-7);
  EXPECT_NEAR(sinir(p).max.z, 10.0, 1e-7);
  // The distance is the whole length, split evenly to both sides of the profile, not 10 each way.
  const BrepGovde s = prizmaOlustur(kare(10), {0, 0, 1}, 10.0, true);
  ASSERT_TRUE(s.gecerli());
  EXPECT_NEAR(sinir(s).min.z, -5.0, 1e-7);
  EXPECT_NEAR(sinir(s).max.z, 5.0, 1e-7);
}

TEST(Prizma, DelikliProfil) {
  Profil profil = kare(10);
  profil.push_back({{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}});  // clockwise hole
  profil.push_back({{0, 0, 0}, {1, 1, 0}});                            // no wire: skipped
  const BrepGovde p = prizmaOlustur(profil, {0, 0, 1}, 10.0, false);
  ASSERT_TRUE(p.gecerli());
  // The hole takes 4 * 4 * 10 = 160 away and the two-point ring nothing. The same kind of ring is
  // refused when it is the outer boundary, as the refusal cases below show.
  EXPECT_NEAR(p.hacim(), 1000.0 - 160.0, 1e-6);
}

// A hole removes its area whichever way it and the outer boundary turn, as two concentric
// sketch circles (both counter-clockwise) need.
TEST(Prizma, DelikYonuFarketmez) {
  const std::vector<V> dis{{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
  const std::vector<V> delik{{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
  // The same ring turned into the XZ plane at x = 20, for a revolution about Z.
  const auto kaydir = [](const std::vector<V>& p) {
    std::vector<V> q;
    // The point (-5, -5) becomes (15, 0, -5). The shifted ring spans x = 15 to 25 and so stays
    // clear of the Z axis.
    for (const V& v : p) q.push_back({v.x + 20, 0, v.y});
    return q;
  };
  const double halka = 2.0 * M_PI * 20.0 * (100.0 - 16.0);  // area times the path of its centroid
  for (const bool disTers : {false, true}) {
    for (const bool delikTers : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "dis " << disTers << " delik " << delikTers);
      // Fresh copies for each pass, because the reversal works in place and would carry over into
      // the next combination.
      std::vector<V> d = dis, h = delik;
      if (disTers) std::reverse(d.begin(), d.end());
      if (delikTers) std::reverse(h.begin(), h.end());
      const BrepGovde p = prizmaOlustur({d, h}, {0, 0, 1}, 10.0, false);
      ASSERT_TRUE(p.gecerli());
      // (100 - 16) * 10. A hole that was ignored would give 1000, and one that was added 1160.
      EXPECT_NEAR(p.hacim(), 840.0, 1e-6);
      EXPECT_TRUE(topolojiRaporu(p).gecerli);
      const BrepGovde r = dondurmeOlustur({kaydir(d), kaydir(h)}, {0, 0, 0}, {0, 0, 1}, 360.0);
      ASSERT_TRUE(r.gecerli());
      EXPECT_NEAR(r.hacim(), halka, 1e-6 * halka);
    }
  }
}

TEST(Prizma, Reddedilenler) {
  const Profil ikiNokta{{{0, 0, 0}, {1, 0, 0}}};
  struct Durum {
    const char* ad;
    Profil profil;
    V yon;
    double mesafe;
  };
  // NaN compares false with every number and infinity lies above any lower bound, so a check for
  // "too short" alone would let these values through. All of these refusals must also be silent,
  // which is checked through the empty log.
  const Durum durumlar[] = {
      {"bos profil", {}, {0, 0, 1}, 10},
      {"mesafe 1e-9", kare(10), {0, 0, 1}, 1e-9},
      {"sifir yon", kare(10), {0, 0, 0}, 10},
      {"iki noktali dis cizgi", ikiNokta, {0, 0, 1}, 10},
      {"mesafe NaN", kare(10), {0, 0, 1}, std::nan("")},
      {"mesafe sonsuz", kare(10), {0, 0, 1}, HUGE_VAL},
      {"yon NaN", kare(10), {0, std::nan(""), 1}, 10},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    BrepGovde sonuc;
    const Gunluk g = yakala([&] { sonuc = prizmaOlustur(d.profil, d.yon, d.mesafe, false); });
    EXPECT_FALSE(sonuc.gecerli());
    EXPECT_TRUE(g.bos());
  }
}

TEST(Dondurme, HacimVeAciSiniri) {
  // Ring section x 5..10, z 0..10 in the XZ plane, about the Z axis.
  const Profil halka{{{5, 0, 0}, {10, 0, 0}, {10, 0, 10}, {5, 0, 10}}};
  // About 2356.19. The same comes from the section's area of 50 times the path of its centroid, 2π
  // * 7.5.
  const double tam = M_PI * (100.0 - 25.0) * 10.0;
  struct Durum {
    double aci, hacim;
  };
  // An angle of 400 must give one full turn: it is limited to 360, not wrapped round to 40. The
  // axis has length 5 here, which must not matter either.
  for (const Durum d : {Durum{360, tam}, Durum{400, tam}, Durum{180, tam / 2}, Durum{90, tam / 4}}) {
    SCOPED_TRACE(d.aci);
    const BrepGovde g = dondurmeOlustur(halka, {0, 0, 0}, {0, 0, 5}, d.aci);
    ASSERT_TRUE(g.gecerli());
    EXPECT_NEAR(g.hacim(), d.hacim, 1e-6 * tam);
  }
}

TEST(Dondurme, Reddedilenler) {
  const Profil halka{{{5, 0, 0}, {10, 0, 0}, {10, 0, 10}}};
  // An angle of almost nothing and an axis without direction are both refused without a message.
  for (const auto& [aci, eksen] : {std::pair{1e-6, V{0, 0, 1}}, std::pair{90.0, V{0, 0, 0}}}) {
    BrepGovde sonuc;
    const Gunluk g = yakala([&] { sonuc = dondurmeOlustur(halka, {0, 0, 0}, eksen, aci); });
    EXPECT_FALSE(sonuc.gecerli());
    EXPECT_TRUE(g.bos());
  }
  BrepGovde sonuc;
  // A two-point outline does leave a message here, whereas the prism refuses the same outline
  // silently.
  const Gunluk g = yakala([&] {
    sonuc = dondurmeOlustur({{{5, 0, 0}, {10, 0, 0}}}, {0, 0, 0}, {0, 0, 1}, 90);
  });
  EXPECT_FALSE(sonuc.gecerli());
  EXPECT_TRUE(g.var("Döndürme: yuz kurulamadi"));
}

// Profiles the kernel cannot take: a warped outline gives no face, a section crossing the axis
// no solid of revolution.
TEST(Dondurme, KurulamayanProfilUyarilari) {
  // Three corners lie at z = 0 and the fourth at z = 5, so no single plane holds them all.
  const Profil egik{{{0, 0, 0}, {10, 0, 0}, {10, 10, 5}, {0, 10, 0}}};
  // The section reaches from x = -5 to x = 5, so its two halves would sweep through the same
  // space.
  const Profil ekseniKesen{{{-5, 0, 0}, {5, 0, 0}, {5, 0, 10}, {-5, 0, 10}}};
  struct Durum {
    const char* ad;
    // A callable lets one table hold both operations with their different arguments.
    std::function<BrepGovde()> f;
    const char* mesaj;
  };
  const Durum durumlar[] = {
      {"egik prizma",
       [&] {
         return prizmaOlustur(egik, {0, 0, 1}, 10.0, false);
       },
       "Prizma: yuz kurulamadi"},
      {"egik dondurme",
       [&] {
         return dondurmeOlustur(egik, {0, 0, 0}, {0, 0, 1}, 90.0);
       },
       "Döndürme: yuz kurulamadi"},
      {"ekseni kesen",
       [&] {
         return dondurmeOlustur(ekseniKesen, {0, 0, 0}, {0, 0, 1}, 360.0);
       },
       "Döndürme basarisiz (eksen profili kesiyor olabilir)"},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    BrepGovde sonuc;
    const Gunluk g = yakala([&] { sonuc = d.f(); });
    EXPECT_FALSE(sonuc.gecerli());
    // The warning mark and the text are looked for separately, so whatever stands between them
    // does not matter.
    EXPECT_NE(g.cikti.find(std::string("[UYARI] ")), std::string::npos);
    EXPECT_TRUE(g.var(d.mesaj));
  }
}

// --- hole tool -----------------------------------------------------------------------------

TEST(DelikAraci, TiplerVeFormuller) {
  // These must agree with the default diameter and depth of `DelikParametreleri`, since the cases
  // below leave both unset.
  const double r = 2.5, L = 10.0;
  const double silindir = M_PI * r * r * L;
  // Half of the 118 degree tip angle is 59, which makes the tip 2.5 / tan(59°) = 1.502 long.
  const double dipH = r / std::tan(59.0 * M_PI / 180.0);
  const double dipKoni = M_PI * r * r * dipH / 3.0;
  const double havsaH = 2.5;  // (5 - 2.5) / tan(45°)
  // A cone frustum between radii 5 and 2.5, less the stretch of cylinder inside it that `silindir`
  // already counts. What remains is the ring around the hole, about 65.45.
  const double havsa = M_PI * havsaH / 3.0 * (25.0 + 12.5 + 6.25) - M_PI * r * r * havsaH;
  struct Durum {
    const char* ad;
    DelikParametreleri p;
    double hacim;
  };
  DelikParametreleri duz;
  DelikParametreleri dip;
  dip.vDip = true;
  DelikParametreleri hav;
  hav.tip = 1;
  DelikParametreleri havKucuk = hav;
  // Equal to the hole's own diameter, so no wider step is left to cut and the tool stays a plain
  // cylinder.
  havKucuk.ikinciCap = 5.0;
  DelikParametreleri hav0 = hav;
  hav0.cbDerinlik = 1e-6;
  DelikParametreleri hvs;
  hvs.tip = 2;
  DelikParametreleri hvsDip = hvs;
  hvsDip.vDip = true;
  DelikParametreleri bilinmeyen;
  bilinmeyen.tip = 7;
  const Durum durumlar[] = {
      {"duz", duz, silindir},
      {"matkap ucu 118", dip, silindir + dipKoni},
      {"havsa", hav, silindir + M_PI * (25.0 - r * r) * 4.0},
      {"havsa capi buyuk degil", havKucuk, silindir},
      {"havsa derinligi 1e-6", hav0, silindir},
      {"gomme 90", hvs, silindir + havsa},
      {"gomme ve matkap ucu", hvsDip, silindir + havsa + dipKoni},
      {"bilinmeyen tip duz gibi", bilinmeyen, silindir},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    // The direction has length 3, yet the volumes expect a depth of 10: only where it points
    // counts.
    const BrepGovde g = delikAraci({0, 0, 0}, {0, 0, -3}, d.p);
    ASSERT_TRUE(g.gecerli());
    EXPECT_NEAR(g.hacim(), d.hacim, 1e-6 * d.hacim);
    EXPECT_NEAR(sinir(g).max.z, 0.0, 1e-7);  // starts at the start point, goes along -Z
  }
  // The tip comes on top of the depth: the tool ends at -(10 + 1.502) = -11.502.
  EXPECT_NEAR(sinir(delikAraci({0, 0, 0}, {0, 0, -1}, dip)).min.z, -L - dipH, 1e-6);
}

TEST(DelikAraci, Reddedilenler) {
  // Diameters and depths of 1e-6 count as nothing. Only the refusal is checked here, not what is
  // logged.
  DelikParametreleri cap0;
  cap0.cap = 1e-6;
  DelikParametreleri derinlik0;
  derinlik0.derinlik = 1e-6;
  EXPECT_FALSE(delikAraci({0, 0, 0}, {0, 0, 1}, cap0).gecerli());
  EXPECT_FALSE(delikAraci({0, 0, 0}, {0, 0, 1}, derinlik0).gecerli());
  EXPECT_FALSE(delikAraci({0, 0, 0}, {0, 0, 0}, DelikParametreleri{}).gecerli());
}

// Tip and countersink angles outside (0, 180) degrees are refused with a message naming the angle.
TEST(DelikAraci, AciAralikDisindaReddedilir) {
  struct Durum {
    bool vDip;
    int32_t tip;
    double dipAci, csAci;
    const char* mesaj;  // null: accepted
  };
  // The limits themselves are refused and 1 and 179 are accepted. At 0 the cone would be endlessly
  // long and at 180 it would have no height; at 1 degree the tip is already 2.5 / tan(0.5°), about
  // 286 long. An angle is judged only when its cone is built, so an unused bad value does no harm.
  const Durum durumlar[] = {
      {true, 0, 0.0, 90.0, "Delik araci: matkap ucu acisi 0 ile 180 derece arasinda olmali (0)"},
      {true, 0, 180.0, 90.0, "Delik araci: matkap ucu acisi 0 ile 180 derece arasinda olmali (180)"},
      {true, 0, -30.0, 90.0, "matkap ucu acisi"},
      {true, 0, std::nan(""), 90.0, "matkap ucu acisi"},
      {false, 0, 0.0, 90.0, nullptr},  // without a tip the angle is not used
      {true, 0, 1.0, 90.0, nullptr},
      {true, 0, 179.0, 90.0, nullptr},
      {false, 2, 118.0, 0.0, "Delik araci: gomme acisi 0 ile 180 derece arasinda olmali (0)"},
      {false, 2, 118.0, 180.0, "gomme acisi"},
      {false, 1, 118.0, 0.0, nullptr},  // a counterbore has no cone
  };
  for (const Durum& d : durumlar) {
    DelikParametreleri p;
    p.vDip = d.vDip;
    p.tip = d.tip;
    p.dipAci = d.dipAci;
    p.csAci = d.csAci;
    BrepGovde g;
    const test::Gunluk gunluk = test::yakala([&] { g = delikAraci({0, 0, 0}, {0, 0, -1}, p); });
    SCOPED_TRACE(testing::Message() << d.dipAci << " " << d.csAci << " tip " << d.tip);
    if (d.mesaj) {
      EXPECT_FALSE(g.gecerli());
      EXPECT_TRUE(gunluk.var(d.mesaj)) << gunluk.hata;
    } else {
      EXPECT_TRUE(g.gecerli());
      EXPECT_GT(g.hacim(), 0.0);
    }
  }
}

// --- sections and caps ---------------------------------------------------------------------

TEST(Kesit, KutuDortKenar) {
  // The plane crosses the four upright sides. Each gives a straight line, for which two points are
  // enough whatever the deviation allowed.
  const auto cizgiler = duzlemKesiti(ortaliKutu(10, 10, 10), {0, 0, 0}, {0, 0, 1}, 0.01);
  ASSERT_EQ(cizgiler.size(), 4u);
  for (const auto& c : cizgiler) {
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR((c[1] - c[0]).uzunluk(), 10.0, 1e-7);
    EXPECT_NEAR(c[0].z, 0.0, 1e-9);
  }
  // A plane that misses the body, a normal of zero length and an empty body all give an empty
  // list.
  EXPECT_TRUE(duzlemKesiti(ortaliKutu(10, 10, 10), {0, 0, 50}, {0, 0, 1}, 0.01).empty());
  EXPECT_TRUE(duzlemKesiti(ortaliKutu(10, 10, 10), {0, 0, 0}, {0, 0, 0}, 0.01).empty());
  EXPECT_TRUE(duzlemKesiti(BrepGovde{}, {0, 0, 0}, {0, 0, 1}, 0.01).empty());
}

// Every cap triangle lies in the plane and faces along the plane normal, whatever the normal.
TEST(KesitKapagi, KureDiskiTekYoneBakar) {
  const BrepGovde kure = govdeOlustur(BRepPrimAPI_MakeSphere(10.0).Shape());
  for (const V n : {V{0, 0, 1}, V{0, 0, -1}, V{1, 1, 0}, V{-1, 2, 3}}) {
    SCOPED_TRACE(testing::Message() << n.x << " " << n.y << " " << n.z);
    // The cap is asked for with the normal as given, but distances need length 1: {-1, 2, 3} is
    // about 3.742 long and would scale them up.
    const V birim = n / n.uzunluk();
    const auto u = kesitKapagi(kure, {0, 0, 0}, n, 0.01);
    ASSERT_FALSE(u.empty());
    // The result is a flat list of points, three to a triangle, with no sharing between triangles.
    ASSERT_EQ(u.size() % 3, 0u);
    double alan = 0.0;
    for (size_t i = 0; i < u.size(); i += 3) {
      // The plane passes through the origin, so this product is the signed distance from it.
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(u[i + k].nokta(birim), 0.0, 1e-7);
      // The length of the cross product is twice the triangle's area, and its direction follows
      // the order of the corners, so one vector serves both checks.
      const V c = (u[i + 1] - u[i]).capraz(u[i + 2] - u[i]);
      EXPECT_GT(c.nokta(birim), 0.0);
      alan += 0.5 * c.uzunluk();
    }
    // Straight chords replace the circle, so the area falls a little short of 314.16; 2 % leaves
    // room for about 6.3.
    EXPECT_NEAR(alan, M_PI * 100.0, 0.02 * M_PI * 100.0);
  }
  EXPECT_TRUE(kesitKapagi(kure, {0, 0, 20}, {0, 0, 1}, 0.01).empty());
  EXPECT_TRUE(kesitKapagi(kure, {0, 0, 0}, {0, 0, 0}, 0.01).empty());
}

// A cut through box A's middle and along box B's bottom face: the face taken over from B is
// reversed in the result, and its triangles must still face the same way as A's.
TEST(KesitKapagi, EsDuzlemliYuzDeAyniYoneBakar) {
  BRep_Builder kurucu;
  TopoDS_Compound iki;
  kurucu.MakeCompound(iki);
  kurucu.Add(iki, BRepPrimAPI_MakeBox(gp_Pnt(-5, -5, -5), 10, 10, 10).Shape());
  // This box spans x = 20 to 30 and stands on z = 0, exactly in the cutting plane, while the first
  // reaches from -5 to 5 on either side of it.
  kurucu.Add(iki, BRepPrimAPI_MakeBox(gp_Pnt(20, -5, 0), 10, 10, 10).Shape());
  const BrepGovde govde = govdeOlustur(iki);
  for (const V n : {V{0, 0, 1}, V{0, 0, -1}}) {
    SCOPED_TRACE(n.z);
    const auto u = kesitKapagi(govde, {0, 0, 0}, n, 0.01);
    // Two squares need at least two triangles each: 4 * 3 = 12 points.
    ASSERT_GE(u.size(), 12u);
    bool ikinciKutu = false;
    for (size_t i = 0; i < u.size(); i += 3) {
      EXPECT_GT((u[i + 1] - u[i]).capraz(u[i + 2] - u[i]).nokta(n), 0.0);
      // The first box ends at x = 5 and the second starts at 20, so 15 tells them apart. Without
      // this a cap that left out the second box's face could pass the direction check.
      ikinciKutu = ikinciKutu || u[i].x > 15.0;
    }
    EXPECT_TRUE(ikinciKutu);
  }
}

// --- thickness and curvature ---------------------------------------------------------------

TEST(Kalinlik, PlakaKalinligi) {
  // The plate reaches from z = -1.5 to 1.5. The ray starts on the top face with the outward normal
  // and is measured inwards, against it.
  const BrepGovde plaka = ortaliKutu(20, 20, 3);
  EXPECT_NEAR(kalinlikIsini(plaka, {0, 0, 1.5}, {0, 0, 1}, 10.0), 3.0, 1e-7);
  EXPECT_NEAR(kalinlikIsini(plaka, {0, 0, 1.5}, {0, 0, 7}, 10.0), 3.0, 1e-7);
  // The far side is 3 away, beyond the limit of 2. The value -1 stands for "no thickness found",
  // as it does for a zero normal and an empty body.
  EXPECT_EQ(kalinlikIsini(plaka, {0, 0, 1.5}, {0, 0, 1}, 2.0), -1.0);
  EXPECT_EQ(kalinlikIsini(plaka, {0, 0, 1.5}, {0, 0, 0}, 10.0), -1.0);
  EXPECT_EQ(kalinlikIsini(BrepGovde{}, {0, 0, 1.5}, {0, 0, 1}, 10.0), -1.0);
}

// Grid points of the faces: a 10 mm cube at 1 mm gets 10 x 10 cell centres a face, each with its
// outward normal; a cube at 4 mm still gets the least count across; a hole has no points.
TEST(YuzIzgarasi, HucreMerkezleriVeDisNormaller) {
  const BrepGovde kup = kutuOlustur(10, 10, 10);
  const std::vector<YuzOrnegi> o = yuzIzgaraOrnekleri(kup, 1.0, 3, 64);
  ASSERT_EQ(o.size(), 600u);
  for (const YuzOrnegi& y : o) {
    EXPECT_NEAR(y.normal.uzunluk(), 1.0, 1e-12);
    EXPECT_NEAR(y.nokta.nokta(y.normal), 5.0, 1e-9);  // the normal points out of its face
    // Across the face the coordinates are cell centres, none on an edge.
    const double p[3] = {y.nokta.x, y.nokta.y, y.nokta.z}, n[3] = {y.normal.x, y.normal.y, y.normal.z};
    for (int i = 0; i < 3; ++i) {
      // Along the normal the coordinate is the face's own position, 5, which is no cell centre, so
      // only the other two are checked.
      if (std::fabs(n[i]) > 0.5) continue;
      EXPECT_NEAR(std::fmod(std::fabs(p[i]), 1.0), 0.5, 1e-9) << p[i];
    }
  }
  // At least 3 cells across are asked for, so the six faces give 6 * 9 = 54 points.
  EXPECT_EQ(yuzIzgaraOrnekleri(kup, 4.0, 3, 64).size(), 6u * 3 * 3);
  EXPECT_TRUE(yuzIzgaraOrnekleri(kup, 0.0, 3, 64).empty());
  const BrepGovde delikli = cikar(kutuOlustur(10, 10, 2), silindirOlustur(3, 4));
  size_t duz = 0;
  for (const YuzOrnegi& y : yuzIzgaraOrnekleri(delikli, 0.25, 3, 256)) {
    // Keeps the top and bottom and leaves out the outer sides and the wall of the hole, whose
    // normals are horizontal.
    if (std::fabs(y.normal.z) < 0.5) continue;
    EXPECT_GT(std::hypot(y.nokta.x, y.nokta.y), 3.0);
    ++duz;
  }
  // Twice the area 100 - 28.27, divided by the cell area 0.0625, gives about 2295. Cells crossed
  // by the rim count or not by where their centre falls, hence the wide margin of 40.
  EXPECT_NEAR(double(duz), 2.0 * (100.0 - M_PI * 9.0) / (0.25 * 0.25), 40.0);
}

TEST(Egrilik, DuzlemKureVeKenar) {
  const YuzEgriligi duz = yuzMerkezEgriligi(kutu(10, 10, 10), 1);
  EXPECT_TRUE(duz.gecerli);
  EXPECT_EQ(duz.gauss, 0.0);
  EXPECT_EQ(duz.enBuyuk, 0.0);

  // Signed against the outward normal: a ball bulges (+), the cavity of a hollow ball is hollow (-).
  const BrepGovde kure = govdeOlustur(BRepPrimAPI_MakeSphere(10.0).Shape());
  // A ball bends equally in all directions: 1 / 10 for the curvatures and 0.1 * 0.1 = 0.01 for the
  // Gauss value.
  const YuzEgriligi k = yuzMerkezEgriligi(kure, 1);
  ASSERT_TRUE(k.gecerli);
  EXPECT_NEAR(k.enKucuk, 0.1, 1e-9);
  EXPECT_NEAR(k.enBuyuk, 0.1, 1e-9);
  EXPECT_NEAR(k.ortalama, 0.1, 1e-9);
  EXPECT_NEAR(k.gauss, 0.01, 1e-9);
  const BrepGovde kabuk = cikar(kure, govdeOlustur(BRepPrimAPI_MakeSphere(8.0).Shape()));
  int oyuk = 0;
  // The order of the two faces is left open; the sign of the mean curvature tells which one is at
  // hand. The Gauss value is positive on both, because two negative curvatures multiply to 1 / 64.
  for (int f = 1; f <= 2; ++f) {
    const YuzEgriligi c = yuzMerkezEgriligi(kabuk, f);
    ASSERT_TRUE(c.gecerli);
    if (c.ortalama < 0.0) {
      EXPECT_NEAR(c.ortalama, -1.0 / 8.0, 1e-9);
      EXPECT_NEAR(c.enKucuk, -1.0 / 8.0, 1e-9);
      EXPECT_NEAR(c.gauss, 1.0 / 64.0, 1e-9);
      ++oyuk;
    } else {
      EXPECT_NEAR(c.ortalama, 0.1, 1e-9);
    }
  }
  EXPECT_EQ(oyuk, 1);
  EXPECT_TRUE(yuzEgriligi(kure, 1, 0.3, 0.2).gecerli);
  // A ball has a single face, so number 2 does not exist.
  EXPECT_FALSE(yuzMerkezEgriligi(kure, 2).gecerli);
  EXPECT_FALSE(yuzEgriligi(BrepGovde{}, 1, 0, 0).gecerli);

  const BrepGovde k10 = kutu(10, 10, 10);
  const KenarEgriligi duzKenar = kenarEgriligi(k10, 1, 0.5);
  ASSERT_TRUE(duzKenar.gecerli);
  EXPECT_EQ(duzKenar.egrilik, 0.0);
  // A straight edge has no bending direction, which is reported as a zero vector instead of an
  // arbitrary one.
  EXPECT_EQ(duzKenar.normal, (V{0, 0, 0}));
  const V uc = kenarEgriligi(k10, 1, 1.0).nokta;
  // The position along the edge runs up to 1, and a larger value stays at the end point.
  EXPECT_EQ(kenarEgriligi(k10, 1, 2.0).nokta, uc);
  EXPECT_FALSE(kenarEgriligi(k10, 25, 0.5).gecerli);

  const BrepGovde sil = govdeOlustur(BRepPrimAPI_MakeCylinder(5.0, 10.0).Shape());
  bool cemberBulundu = false;
  // Nine is more than the cylinder's edges need; numbers past the last come back invalid and are
  // passed over, as is the straight seam with its zero curvature.
  for (int e = 1; e <= 9; ++e) {
    const KenarEgriligi c = kenarEgriligi(sil, e, 0.25);
    if (c.gecerli && c.egrilik > 1e-9) {
      cemberBulundu = true;
      EXPECT_NEAR(c.egrilik, 0.2, 1e-9);
      EXPECT_NEAR(c.normal.uzunluk(), 1.0, 1e-9);
    }
  }
  // The checks in the loop run only for a curved edge, so without this the test could pass having
  // compared nothing.
  EXPECT_TRUE(cemberBulundu);
}

}  // namespace
}  // namespace zerka::geometri
