// Selection through the GPU picking target on lavapipe: a box seen from the isometric view is
// picked by face, edge, vertex and body under the filters; clicks select; removed entities and the
// reference geometry drawn on top.
#include "zerka/belge/secim_sistemi.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ortak_baglam.h"
#include "zerka/belge/belge.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/geometri/sorgu.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {
namespace {

class SecimSistemiGpu : public test::OrtakBaglamTesti {
 protected:
  static constexpr uint32_t W = 320, H = 240;

  void SetUp() override {
    belge_ = std::make_unique<Belge>(*vb_, uygulamaDizini() + "shader/");
    belge_->secimGpu.yenidenBoyutla(W, H);
    kutu_ = belge_->sahne.primitifEkle(dugum_tip::Kutu)->varlik;  // x, y in -1..1, z in 0..2
    belge_->kamera.durumAyarla(standartGorunumDonusu(6), {0, 0, 1}, 9, 45, false);
    vp_ = belge_->kamera.izdusum(float(W) / float(H)) * belge_->kamera.gorunumMatrisi();
    belge_->cekirdek.olaylar().abone<VurguDegisti>([this](const VurguDegisti& e) { vurgular_.push_back(e); });
  }
  void TearDown() override {
    EXPECT_TRUE(vb_->bekle());
    belge_.reset();
  }

  SecimSistemi& ss() { return belge_->secimSistemi; }
  Sahne& sahne() { return belge_->sahne; }

  // One pick pass at (x, y) and the hover update from its slot.
  void sec(int x, int y) {
    ASSERT_TRUE(vb_->anindaGonder(
        [&](VkCommandBuffer kb) { ss().secimGecisiCiz(kb, vp_, x, y, belge_->kamera.mesafe()); }));
    ss().vurguGuncelle(vb_->kareIndeksi(), true);
  }
  void piksel(Vec3<float> p, int& x, int& y) const {
    const Vec4<float> c = vp_ * Vec4<float>(p, 1.0f);
    x = int((c.x / c.w * 0.5f + 0.5f) * W);
    y = int((c.y / c.w * 0.5f + 0.5f) * H);
  }
  void secNokta(Vec3<float> p, int dx = 0, int dy = 0) {
    int x, y;
    piksel(p, x, y);
    sec(x + dx, y + dy);
  }
  int yuzNo(Vec3<double> normal) {
    geometri::YuzBilgisi b;
    for (int j = 1; sahne().dugum(kutu_)->govde->yuzBilgisi(j, b = {}); ++j)
      if (b.duzlem && (b.normal - normal).uzunluk() < 1e-6) return j;
    return 0;
  }

  std::unique_ptr<Belge> belge_;
  VarlikId kutu_ = 0;
  Mat4<float> vp_;
  std::vector<VurguDegisti> vurgular_;
};

TEST_F(SecimSistemiGpu, YuzKenarNoktaVeGovde) {
  ASSERT_GT(belge_->kamera.konum().z, 2.0f);  // the top face faces the camera
  const int ust = yuzNo({0, 0, 1});
  secNokta({0, 0, 2});
  EXPECT_EQ(sahne().vurgu, (SecimOgesi{kutu_, ust}));
  EXPECT_EQ(ss().vurguTuru(), 1);
  ASSERT_EQ(vurgular_.size(), 1u);
  EXPECT_EQ(vurgular_[0].varlik, kutu_);
  EXPECT_EQ(vurgular_[0].alt, ust);
  EXPECT_EQ(vurgular_[0].eleman, 1);
  secNokta({0, 0, 2});  // the same element again: no event
  EXPECT_EQ(vurgular_.size(), 1u);

  secNokta({1, 0, 2});  // middle of the edge between the top and +X faces
  EXPECT_EQ(ss().vurguTuru(), 2);
  EXPECT_EQ(sahne().vurgu.varlik, kutu_);
  EXPECT_NE(sahne().vurgu.alt, 0);

  secNokta({1, -1, 2}, 3, -2);  // a few pixels off the nearest corner: the vertex wins
  EXPECT_EQ(ss().vurguTuru(), 3);
  Vec3<double> p;
  ASSERT_TRUE(sahne().dugum(kutu_)->govde->noktaKonumu(sahne().vurgu.alt, p));
  EXPECT_NEAR((p - Vec3<double>{1, -1, 1}).uzunluk(), 0.0, 1e-9);  // node frame: z from -1 to 1

  // Only bodies: any hit on the box becomes the whole body.
  ss().yuzFiltresi = ss().kenarFiltresi = ss().noktaFiltresi = false;
  secNokta({1, -1, 2});
  EXPECT_EQ(sahne().vurgu, (SecimOgesi{kutu_, 0}));
  EXPECT_EQ(ss().vurguTuru(), 0);
  EXPECT_EQ(ss().filtreBitleri(), 8u);

  // Faces and bodies off: edges are not hidden by faces.
  ss().govdeFiltresi = false;
  ss().kenarFiltresi = true;
  secNokta({1, 0, 2}, 0, 2);
  EXPECT_EQ(ss().vurguTuru(), 2);

  // Nothing under the cursor.
  ss().yuzFiltresi = ss().noktaFiltresi = ss().govdeFiltresi = true;
  const size_t once = vurgular_.size();
  sec(2, 2);
  EXPECT_EQ(sahne().vurgu, (SecimOgesi{}));
  ASSERT_EQ(vurgular_.size(), once + 1);
  EXPECT_EQ(vurgular_.back().varlik, 0u);
}

TEST_F(SecimSistemiGpu, ImlecDisaridaykenVurguKalir) {
  secNokta({0, 0, 2});
  const SecimOgesi v = sahne().vurgu;
  const size_t once = vurgular_.size();
  // A pass over the background is recorded, but the cursor is outside the view when it is read.
  ASSERT_TRUE(vb_->anindaGonder(
      [&](VkCommandBuffer kb) { ss().secimGecisiCiz(kb, vp_, 2, 2, belge_->kamera.mesafe()); }));
  ss().vurguGuncelle(vb_->kareIndeksi(), false);
  EXPECT_EQ(sahne().vurgu, v);
  EXPECT_EQ(ss().vurguTuru(), 1);
  EXPECT_EQ(vurgular_.size(), once);
}

TEST_F(SecimSistemiGpu, TiklamaSecer) {
  std::vector<uint32_t> kipler;
  belge_->cekirdek.olaylar().abone<KipDegisti>([&](const KipDegisti& e) { kipler.push_back(e.kip); });
  const int ust = yuzNo({0, 0, 1});
  secNokta({0, 0, 2});
  ss().vurguluyuSec(false);  // body mode becomes face mode, then the face is selected
  EXPECT_EQ(kipler, std::vector<uint32_t>{1});
  EXPECT_EQ(sahne().kip(), 1u);
  EXPECT_EQ(sahne().secim(), (std::vector<SecimOgesi>{{kutu_, ust}}));
  secNokta({0, 0, 2});      // the mode switch cleared the hover; the next frame finds it again
  ss().vurguluyuSec(true);  // Ctrl on the selected face removes it
  EXPECT_TRUE(sahne().secim().empty());
  sec(2, 2);
  ss().vurguluyuSec(false);  // a click on nothing: body mode and an empty selection
  EXPECT_EQ(sahne().kip(), 0u);
  EXPECT_TRUE(sahne().secim().empty());
}

TEST_F(SecimSistemiGpu, SilinenVarlikVurgulanmaz) {
  secNokta({0, 0, 2});
  ASSERT_EQ(sahne().vurgu.varlik, kutu_);
  sahne().sil(kutu_);
  EXPECT_EQ(sahne().vurgu, (SecimOgesi{}));
  // The slot still holds the pick recorded before the removal: it must not bring the box back.
  ss().vurguGuncelle(vb_->kareIndeksi(), true);
  EXPECT_EQ(sahne().vurgu, (SecimOgesi{}));
  EXPECT_EQ(ss().vurguTuru(), 0);
  ss().vurguluyuSec(false);
  EXPECT_TRUE(sahne().secim().empty());
}

TEST_F(SecimSistemiGpu, PencereyeGenisCizgiyleUlasanDugumCizilir) {
  // Only nodes that can reach the pixels around the cursor are drawn. A box shrunk to about one
  // pixel lies wholly outside the 9 x 9 window 7 pixels beside it, yet its 7-pixel-wide vertices
  // and edges reach into the window and must still be picked.
  sahne().sil(kutu_);
  Dugum* d = sahne().primitifEkle(dugum_tip::Kutu);
  const VarlikId minik = d->varlik;
  d->donusum.olcek = {0.005, 0.005, 0.005};
  d->donusum.konum = {0, 0, 1};
  int x, y;
  piksel({0, 0, 1}, x, y);
  sec(x + 7, y);
  EXPECT_EQ(sahne().vurgu.varlik, minik);
  EXPECT_GE(ss().vurguTuru(), 2);
  sec(x - 7, y);
  EXPECT_EQ(sahne().vurgu.varlik, minik);
  sec(x, y + 14);  // beyond the reach of the wide vertices: nothing
  EXPECT_EQ(sahne().vurgu, (SecimOgesi{}));
}

TEST_F(SecimSistemiGpu, ReferansGeometriUsttenSecilir) {
  sahne().varsayilanlariKur();  // the axis system: lines and an origin point, no triangles
  const VarlikId es = sahne().eksenSistemi();
  secNokta({0, 0, 2});  // nodes without triangles are left out of the face pass
  EXPECT_EQ(sahne().vurgu.varlik, kutu_);
  // The origin lies under the box, yet the axis system's point is picked on top.
  secNokta({0, 0, 0});
  EXPECT_EQ(sahne().vurgu, (SecimOgesi{es, 7}));
  EXPECT_EQ(ss().vurguTuru(), 3);
  // The X axis is picked at its screen-steady size: 5 units scaled by 9 / 9 x 0.32 x 0.7 end at
  // x = 1.12, so x = 0.9 lies on it and x = 2.5 beyond it.
  secNokta({0.9f, 0, 0});
  EXPECT_EQ(sahne().vurgu, (SecimOgesi{es, 1}));
  EXPECT_EQ(ss().vurguTuru(), 2);
  secNokta({2.5f, 0, 0});
  EXPECT_NE(sahne().vurgu.varlik, es);
  // Hidden reference geometry takes no part.
  sahne().dugum(es)->gorunur = false;
  secNokta({0, 0, 0});
  EXPECT_EQ(sahne().vurgu.varlik, kutu_);
}

}  // namespace
}  // namespace zerka
