// Behaviour every CPU engine shares, run on each through the factory.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "test_yardim.h"
#include "zerka/kutuk/dexel3_motoru.h"
#include "zerka/kutuk/sdf_motoru.h"
#include "zerka/kutuk/zbuffer6_motoru.h"

namespace zerka::kutuk {
namespace {

using test::kesici;
using test::kutu;
constexpr double kPi = std::numbers::pi;

struct MotorDurumu {
  uint8_t tur;
  double hata;  // relative volume error allowed at resolution 0.5
};
const MotorDurumu kMotorlar[] = {{kMotorDexel3, 0.03}, {kMotorSdf, 0.06}, {kMotorZBuffer6, 0.03}};

std::unique_ptr<KutukSimMotoru> kurulu(uint8_t tur, SinirKutusu s, double coz = 0.5, cam::Stok stok = {}) {
  auto m = kutukMotoruOlustur(tur);
  EXPECT_TRUE(m->kur(stok, s, coz));
  return m;
}

TEST(KutukMotoru, KurHatalari) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (uint8_t tur : {kMotorDexel3, kMotorSdf, kMotorZBuffer6}) {
    auto m = kutukMotoruOlustur(tur);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tur(), tur);
    auto sonHata = [&]() -> std::string {
      if (auto* d = dynamic_cast<Dexel3Motoru*>(m.get())) return d->sonHata();
      if (auto* s = dynamic_cast<SdfMotoru*>(m.get())) return s->sonHata();
      return dynamic_cast<ZBuffer6Motoru*>(m.get())->sonHata();
    };
    EXPECT_FALSE(m->kur({}, kutu(0, 0, 5, 10, 10, 0), 1));
    EXPECT_EQ(sonHata(), kHataSinir);
    EXPECT_FALSE(m->kur({}, kutu(0, 0, 0, 10, static_cast<float>(nan), 10), 1));
    EXPECT_EQ(sonHata(), kHataSinir);
    for (double coz : {0.0, 1e-10, inf, nan, -1.0}) {
      EXPECT_FALSE(m->kur({}, kutu(0, 0, 0, 10, 10, 10), coz));
      EXPECT_EQ(sonHata(), kHataCozunurluk);
    }
    // After a failed kur nothing cuts and nothing is inside.
    m->takimUygula({5, 5, 5}, kesici(0, 4, 0));
    EXPECT_EQ(m->kaldirilanHacim(), 0);
    EXPECT_FALSE(m->icerideMi({5, 5, 5}));
    MeshVeri mesh;
    m->meshCikar(mesh);
    EXPECT_EQ(mesh.vertexSayisi(), 0u);
    // A resolution too fine for memory is refused with the engine's budget text.
    EXPECT_FALSE(m->kur({}, kutu(0, 0, 0, 1000, 1000, 1000), 0.01));
    EXPECT_NE(sonHata().find("bellek butcesi asildi"), std::string::npos);
  }
}

TEST(KutukMotoru, DuzKutuMalzemesiz) {
  for (uint8_t tur : {kMotorDexel3, kMotorSdf, kMotorZBuffer6}) {
    auto m = kurulu(tur, kutu(0, 0, 0, 10, 10, 0));
    m->takimUygula({5, 5, 0}, kesici(0, 4, 0));
    m->sweptUygula({0, 5, 0}, {10, 5, 0}, kesici(0, 4, 0));
    EXPECT_EQ(m->kaldirilanHacim(), 0);
    EXPECT_FALSE(m->icerideMi({5, 5, 0}));
    MeshVeri mesh;
    m->meshCikar(mesh);
    EXPECT_EQ(mesh.vertexSayisi(), 0u) << int(tur);
  }
}

TEST(KutukMotoru, GecersizGirdilerYokSayilir) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (uint8_t tur : {kMotorDexel3, kMotorSdf, kMotorZBuffer6}) {
    auto m = kurulu(tur, kutu(0, 0, 0, 20, 20, 10));
    m->takimUygula({10, nan, 5}, kesici(0, 4, 0));
    m->sweptUygula({0, 10, 5}, {nan, 10, 5}, kesici(0, 4, 0));
    m->takimUygula({10, 10, 5}, kesici(0, 0, 0));
    m->takimUygula({100, 100, 100}, kesici(0, 4, 0));
    EXPECT_EQ(m->kaldirilanHacim(), 0) << int(tur);
    EXPECT_FALSE(m->icerideMi({nan, 1, 1}));
    // A NaN axis cuts as a vertical one.
    m->takimUygula({10, 10, 5}, kesici(0, 4, 0, 50, {nan, 0, 0}));
    EXPECT_FALSE(m->icerideMi({10, 10, 7}));
    EXPECT_TRUE(m->icerideMi({10, 10, 4}));
  }
}

// One plunge of each cutter removes the cutter's volume below the top face; every engine agrees.
TEST(KutukMotoru, DalmaAnalitikHacim) {
  const TakimGeo kesiciler[] = {kesici(0, 10, 0), kesici(1, 10, 5), kesici(2, 10, 2), kesici(2, 8, 3)};
  for (const TakimGeo& t : kesiciler) {
    const double beklenen = test::dalmaHacmi(t, 10);
    for (const MotorDurumu& md : kMotorlar) {
      auto m = kurulu(md.tur, kutu(0, 0, 0, 40, 40, 30));
      m->takimUygula({20.2, 19.9, 20}, t);
      SCOPED_TRACE(testing::Message() << "motor " << int(md.tur) << " tip " << int(t.tip));
      EXPECT_NEAR(m->kaldirilanHacim(), beklenen, beklenen * md.hata);
      // The same plunge again removes nothing more.
      const double once = m->kaldirilanHacim();
      m->takimUygula({20.2, 19.9, 20}, t);
      EXPECT_DOUBLE_EQ(m->kaldirilanHacim(), once);
      EXPECT_FALSE(m->icerideMi({20.2, 19.9, 22}));
      EXPECT_TRUE(m->icerideMi({20.2, 19.9, 18.5}));
      EXPECT_TRUE(m->icerideMi({30, 30, 25}));
    }
  }
}

// The tip is the reference point of every profile: a ball placed at z reaches down to z, not R below.
TEST(KutukMotoru, UcNoktasiHerMotordaAyni) {
  for (const MotorDurumu& md : kMotorlar) {
    auto m = kurulu(md.tur, kutu(0, 0, 0, 40, 40, 30));
    m->takimUygula({20, 20, 20}, kesici(1, 10, 5));
    EXPECT_FALSE(m->icerideMi({20, 20, 20.6})) << int(md.tur);
    EXPECT_TRUE(m->icerideMi({20, 20, 19.4})) << int(md.tur);
  }
}

TEST(KutukMotoru, DuzKanal) {
  // Flat D10 from x 10 to 30 at depth 5: a 20 x 10 box and two half discs.
  const double beklenen = (20 * 10 + kPi * 25) * 5;
  for (const MotorDurumu& md : kMotorlar) {
    auto m = kurulu(md.tur, kutu(0, 0, 0, 40, 40, 30));
    m->sweptUygula({10, 20, 25}, {30, 20, 25}, kesici(0, 10, 0));
    EXPECT_NEAR(m->kaldirilanHacim(), beklenen, beklenen * md.hata) << int(md.tur);
    EXPECT_FALSE(m->icerideMi({20, 20, 27}));
    EXPECT_FALSE(m->icerideMi({20, 24, 26}));
    EXPECT_TRUE(m->icerideMi({20, 26, 26}));
    EXPECT_TRUE(m->icerideMi({20, 20, 24}));
  }
}

TEST(KutukMotoru, KureselTarama) {
  // Ball D6, tip 3 below the top, four passes 8 apart: each a half cylinder and two quarter balls.
  const double R = 3, gecis = 20 * kPi * R * R / 2 + 2 * (kPi * R * R * R / 3);
  for (const MotorDurumu& md : kMotorlar) {
    auto m = kurulu(md.tur, kutu(0, 0, 0, 40, 40, 30));
    const TakimGeo t = kesici(1, 6, 3);
    for (int i = 0; i < 4; ++i) {
      const double y = 8 + 8 * i;
      // Raster: alternate directions, joined by moves above the stock.
      const double x0 = i % 2 ? 30 : 10, x1 = i % 2 ? 10 : 30;
      m->sweptUygula({x0, y, 40}, {x0, y, 27}, t);
      m->sweptUygula({x0, y, 27}, {x1, y, 27}, t);
      m->sweptUygula({x1, y, 27}, {x1, y, 40}, t);
    }
    EXPECT_NEAR(m->kaldirilanHacim(), 4 * gecis, 4 * gecis * md.hata * 1.5) << int(md.tur);
    EXPECT_FALSE(m->icerideMi({20, 16, 27.5}));
    EXPECT_TRUE(m->icerideMi({20, 12, 29.5}));
  }
}

// Volume missing from the z-buffer's first Z map.
double zHaritasiEksigi(const ZBuffer6Motoru& m) {
  const YukseklikHaritasi& h = m.haritalar()[4];
  double v = 0;
  for (size_t c = 0; c < h.dolu.size(); ++c)
    v += (h.ustSinir - h.altSinir) - (h.dolu[c] ? static_cast<double>(h.ustler[c]) - h.altlar[c] : 0.0);
  return v * h.du * h.dv;
}

// A tilted cutter cut from the top: its oblique cylinder below the top face, counted once. The
// z-buffer cannot hold the undercut side of a tilted hole; its volume is what its Z map lost.
TEST(KutukMotoru, EgikEksenHacmiBirKezSayilir) {
  struct Durum {
    SinirKutusu kutu;
    Vec3<double> uc, eksen;
    TakimGeo t;
    double beklenen;
  };
  const Vec3<double> egik{0.6, 0, 0.8}, capraz = Vec3<double>{1, 1, 1}.birim();
  const Durum durumlar[] = {
      {kutu(0, 0, 0, 40, 40, 30), {15, 20, 20}, egik, kesici(0, 10, 0, 50, egik), kPi * 25 * 10 / 0.8},
      // Equal axis components: the cylinder from the tip to where it leaves through the far corner.
      {kutu(0, 0, 0, 60, 60, 60),
       {10, 10, 10},
       capraz,
       kesici(0, 6, 0, 100, capraz),
       kPi * 9 * (50 / capraz.x)},
  };
  for (const Durum& d : durumlar) {
    for (const MotorDurumu& md : kMotorlar) {
      auto m = kurulu(md.tur, d.kutu);
      m->takimUygula(d.uc, d.t);
      if (md.tur == kMotorZBuffer6) {
        const double z = zHaritasiEksigi(*dynamic_cast<ZBuffer6Motoru*>(m.get()));
        EXPECT_GT(z, 0);
        EXPECT_NEAR(m->kaldirilanHacim(), z, z * 1e-6);
        EXPECT_LT(m->kaldirilanHacim(), d.beklenen);
      } else {
        EXPECT_NEAR(m->kaldirilanHacim(), d.beklenen, d.beklenen * (md.hata + 0.03)) << int(md.tur);
        EXPECT_FALSE(m->icerideMi(d.uc + d.eksen * 5.0)) << int(md.tur);
      }
    }
  }
}

// Cuts from different directions over the same metal: every engine counts the removed volume once,
// never more than the stock, whichever direction came first.
TEST(KutukMotoru, KarisikYonlerdeKaldirilanStoguAsmaz) {
  const double stok = 5.0 * 3.0 * 2.0;
  for (const MotorDurumu& d : kMotorlar) {
    SCOPED_TRACE(static_cast<int>(d.tur));
    auto m = kurulu(d.tur, kutu(0, 0, 0, 5, 3, 2), 0.1);
    m->sweptUygula({-20, 1.5, 0.5}, {-20, 1.5, 1.5}, kesici(0, 2, 0, 60, {1, 0, 0}));
    m->sweptUygula({1, -20, 1}, {4, -20, 1}, kesici(0, 1, 0, 60, {0, 1, 0}));
    const double yan = m->kaldirilanHacim();
    EXPECT_GT(yan, 0.0);
    EXPECT_LE(yan, stok + 1e-9);
    // A flat cutter from above then takes all of it.
    m->sweptUygula({-10, 1.5, -1}, {15, 1.5, -1}, kesici(0, 20, 0, 50, {0, 0, 1}));
    EXPECT_LE(m->kaldirilanHacim(), stok + 1e-9);
    EXPECT_NEAR(m->kaldirilanHacim(), stok, stok * d.hata);
  }
}

// A ball mill plunging into the same hole three times, a level deeper each time, with rapids out
// between: every plunge cuts its own level.
TEST(KutukMotoru, AyniDelikteArdisikDalmalar) {
  for (const MotorDurumu& md : kMotorlar) {
    SCOPED_TRACE(static_cast<int>(md.tur));
    auto m = kurulu(md.tur, kutu(0, 0, 0, 40, 40, 30));
    for (const test::DalmaOlcumu& o : test::ardisikDalmalar(*m))
      EXPECT_NEAR(o.olculen, o.beklenen, o.beklenen * md.hata);
  }
}

TEST(KutukMotoru, MotorlarBirbiriyleUyusur) {
  double hacim[3];
  int i = 0;
  for (const MotorDurumu& md : kMotorlar) {
    auto m = kurulu(md.tur, kutu(0, 0, 0, 50, 40, 20));
    const TakimGeo t = kesici(2, 8, 2);
    m->sweptUygula({5, 5, 30}, {5, 5, 16}, t);
    m->sweptUygula({5, 5, 16}, {45, 5, 16}, t);
    m->sweptUygula({45, 5, 16}, {45, 35, 13}, t);
    m->sweptUygula({45, 35, 13}, {5, 35, 13}, t);
    hacim[i++] = m->kaldirilanHacim();
  }
  EXPECT_NEAR(hacim[1], hacim[0], hacim[0] * 0.05);
  EXPECT_NEAR(hacim[2], hacim[0], hacim[0] * 0.03);
}

// Meshes are closed (the enclosed volume does not depend on the reference point) and wound outward
// (it is positive): stock minus removed volume.
TEST(KutukMotoru, MeshKapaliVeDisaDonuk) {
  for (const MotorDurumu& md : kMotorlar) {
    for (int stokTip : {0, 1}) {
      cam::Stok stok;
      stok.tip = static_cast<uint8_t>(stokTip);
      stok.boyut = {36, 36, 20};
      auto m = kurulu(md.tur, kutu(0, 0, 0, 36, 36, 20), 0.5, stok);
      MeshVeri bos;
      m->meshCikar(bos);
      const double stokHacmi = test::meshHacmi(bos);
      const double beklenenStok = stokTip ? kPi * 18 * 18 * 20 : 36.0 * 36 * 20;
      EXPECT_NEAR(stokHacmi, beklenenStok, beklenenStok * 0.03) << int(md.tur) << " " << stokTip;
      m->sweptUygula({8, 18, 16}, {28, 18, 16}, kesici(0, 8, 0));
      m->takimUygula({18, 8, 12}, kesici(1, 6, 3));
      MeshVeri mesh;
      mesh.vertexEkle({1000, 1000, 1000}, {0, 0, 1});  // replaced, and gone from the bounds
      m->meshCikar(mesh);
      ASSERT_GT(mesh.indeksler.size(), 0u);
      EXPECT_EQ(mesh.pozisyonlar.size(), mesh.normaller.size());
      EXPECT_LE(mesh.sinir.maks.x, 36.6f);
      const double v = test::meshHacmi(mesh);
      EXPECT_NEAR(test::meshHacmi(mesh, {57, -31, 12}), v, std::abs(v) * 1e-5) << int(md.tur);
      // The tri-dexel's mesh is the height field of its Z rays: it leaves what those rays lost; its
      // figure, the mean of its three ray families, stands within a percent of that.
      const auto* dexel = dynamic_cast<const Dexel3Motoru*>(m.get());
      const double kalan = stokHacmi - (dexel ? dexel->izgaraKaldirilan(2) : m->kaldirilanHacim());
      EXPECT_NEAR(v, kalan, md.tur == kMotorSdf ? kalan * 0.01 : kalan * 1e-4)
          << int(md.tur) << " " << stokTip;
      EXPECT_NEAR(v, stokHacmi - m->kaldirilanHacim(), kalan * 0.01) << int(md.tur) << " " << stokTip;
    }
  }
}

TEST(KutukMotoru, SifirlaTumStoguGeriVerir) {
  for (const MotorDurumu& md : kMotorlar) {
    auto m = kutukMotoruOlustur(md.tur);
    m->sifirla();  // before kur: nothing
    EXPECT_FALSE(m->icerideMi({5, 5, 5}));
    ASSERT_TRUE(m->kur({}, kutu(0, 0, 0, 20, 20, 10), 0.5));
    // Cut a column region away completely, then reset.
    m->sweptUygula({10, 10, 20}, {10, 10, -5}, kesici(0, 6, 0, 40));
    EXPECT_FALSE(m->icerideMi({10, 10, 5}));
    m->sifirla();
    EXPECT_EQ(m->kaldirilanHacim(), 0);
    EXPECT_TRUE(m->icerideMi({10, 10, 5})) << int(md.tur);
    MeshVeri mesh;
    m->meshCikar(mesh);
    EXPECT_NEAR(test::meshHacmi(mesh), 4000, 4000 * 0.02);
  }
}

TEST(KutukMotoru, IceridelikBilinenNoktalar) {
  struct Nokta {
    Vec3<double> p;
    bool icinde;
  };
  const Nokta noktalar[] = {{{5, 5, 5}, true},     {{0.1, 0.1, 0.1}, true}, {{-0.1, 5, 5}, false},
                            {{5, 5, 10.2}, false}, {{19.9, 5, 5}, true},    {{25, 5, 5}, false},
                            {{10, 10, 9}, false},  {{10, 10, 7}, true}};
  for (const MotorDurumu& md : kMotorlar) {
    auto m = kurulu(md.tur, kutu(0, 0, 0, 20, 20, 10));
    m->takimUygula({10, 10, 8}, kesici(0, 4, 0));
    for (const Nokta& n : noktalar)
      EXPECT_EQ(m->icerideMi(n.p), n.icinde) << int(md.tur) << " " << n.p.x << "," << n.p.y << "," << n.p.z;
  }
}

TEST(KutukMotoru, SonucIsParcacigiSayisindanBagimsiz) {
  for (const MotorDurumu& md : kMotorlar) {
    double hacim[2];
    size_t ucgen[2];
    for (int k = 0; k < 2; ++k) {
      omp_set_num_threads(k == 0 ? 1 : 4);
      auto m = kurulu(md.tur, kutu(0, 0, 0, 40, 40, 20));
      for (int i = 0; i < 6; ++i)
        m->sweptUygula({5, 5.0 + 5 * i, 17}, {35, 8.0 + 5 * i, 15}, kesici(1, 6, 3));
      hacim[k] = m->kaldirilanHacim();
      MeshVeri mesh;
      m->meshCikar(mesh);
      ucgen[k] = mesh.indeksler.size();
    }
    omp_set_num_threads(omp_get_num_procs());
    EXPECT_EQ(hacim[0], hacim[1]) << int(md.tur);
    EXPECT_EQ(ucgen[0], ucgen[1]) << int(md.tur);
  }
}

TEST(KutukMotoru, Fabrika) {
  EXPECT_EQ(kutukMotoruOlustur(1), nullptr);
  EXPECT_EQ(kutukMotoruOlustur(4), nullptr);
  EXPECT_EQ(kutukMotoruOlustur(255), nullptr);
  EXPECT_NE(dynamic_cast<Dexel3Motoru*>(kutukMotoruOlustur(0).get()), nullptr);
  EXPECT_NE(dynamic_cast<SdfMotoru*>(kutukMotoruOlustur(2).get()), nullptr);
  EXPECT_NE(dynamic_cast<ZBuffer6Motoru*>(kutukMotoruOlustur(3).get()), nullptr);
  // Two calls give two independent engines.
  auto a = kutukMotoruOlustur(0), b = kutukMotoruOlustur(0);
  ASSERT_TRUE(a->kur({}, kutu(0, 0, 0, 10, 10, 10), 1));
  ASSERT_TRUE(b->kur({}, kutu(0, 0, 0, 10, 10, 10), 1));
  a->takimUygula({5, 5, 5}, kesici(0, 4, 0));
  EXPECT_GT(a->kaldirilanHacim(), 0);
  EXPECT_EQ(b->kaldirilanHacim(), 0);
}

}  // namespace
}  // namespace zerka::kutuk
