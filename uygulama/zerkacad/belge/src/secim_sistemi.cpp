#include "zerka/belge/secim_sistemi.h"

#include "zerka/belge/sahne.h"
#include "zerka/belge/sahne_cizici.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/render/secim_gpu.h"

namespace zerka {

namespace {

Mat4<float> secimMatrisi(const Dugum& d, const Mat4<float>& vp, float kameraMesafesi) {
  if (referansMi(d.tip) && kameraMesafesi > 0.0f) {
    const Vec3<float> p{static_cast<float>(d.donusum.konum.x), static_cast<float>(d.donusum.konum.y),
                        static_cast<float>(d.donusum.konum.z)};
    return referansMatrisi(vp, d.matris(), p, kameraMesafesi, referansTurCarpani(d.tip), d.boyutCarpani);
  }
  return vp * d.matris();
}

// View volume of the pick window: the 9 x 9 rectangle widened on each side by more than half the
// 7-pixel width of the pick lines and points. A node outside it cannot write a pixel of the window,
// so culling by it instead of by the whole view leaves the result unchanged.
GorusHacmi secimHacmi(const Mat4<float>& vp, const OkumaBolgesi& b, VkExtent2D boyut) {
  if (boyut.width == 0 || boyut.height == 0) return GorusHacmi::matristenKur(vp);
  constexpr float PAY = 5.0f;
  const float w = static_cast<float>(boyut.width), h = static_cast<float>(boyut.height);
  const float x0 = 2.0f * (static_cast<float>(b.x) - PAY) / w - 1.0f;
  const float x1 = 2.0f * (static_cast<float>(b.x + b.genislik) + PAY) / w - 1.0f;
  const float y0 = 2.0f * (static_cast<float>(b.y) - PAY) / h - 1.0f;
  const float y1 = 2.0f * (static_cast<float>(b.y + b.yukseklik) + PAY) / h - 1.0f;
  // Maps the window's clip-space x and y ranges onto -w..w.
  Mat4<float> pencere = Mat4<float>::birim();
  pencere.m[0][0] = 2.0f / (x1 - x0);
  pencere.m[3][0] = -(x0 + x1) / (x1 - x0);
  pencere.m[1][1] = 2.0f / (y1 - y0);
  pencere.m[3][1] = -(y0 + y1) / (y1 - y0);
  return GorusHacmi::matristenKur(pencere * vp);
}

void tamponBagla(VkCommandBuffer kb, const GpuTampon& t) {
  const VkBuffer b = t.gecerli();
  const VkDeviceSize ofset = 0;
  vkCmdBindVertexBuffers(kb, 0, 1, &b, &ofset);
}

}  // namespace

SecimSistemi::SecimSistemi(Sahne* sahne, SecimGpu* secimGpu, OlayGunlugu* olaylar)
    : sahne_(sahne), secimGpu_(secimGpu), olaylar_(olaylar) {}

void SecimSistemi::secimGecisiCiz(VkCommandBuffer komut, const Mat4<float>& gorunumIzdusum, int x, int y,
                                  float kameraMesafesi) {
  SecimGpu& g = *secimGpu_;
  g.gecisBasla(komut, x, y);
  const GorusHacmi hacim = secimHacmi(gorunumIzdusum, g.bolge(), g.boyut());
  std::vector<Dugum>& dugumler = sahne_->dugumler();
  // Visible and inside the pick window, decided once per node for all the passes below.
  katilanlar_.resize(dugumler.size());
  for (size_t i = 0; i < dugumler.size(); ++i)
    katilanlar_[i] =
        !dugumler[i].secilmez && sahne_->gorunurMu(dugumler[i].varlik) && dugumler[i].gorusAlanindaMi(hacim);
  auto katilir = [&](const Dugum& d) { return katilanlar_[static_cast<size_t>(&d - dugumler.data())] != 0; };

  // Each pipeline is bound just before its first draw: one that draws nothing is never bound, so a
  // pipeline made on first use is not made for an empty pass.
  // Triangles: faces, and whole bodies derived from face hits. Nodes without triangles (planes,
  // sketches, line nodes) or without buffers are skipped rather than drawn with null buffers.
  if (yuzFiltresi || govdeFiltresi) {
    bool bagli = false;
    for (const Dugum& d : dugumler) {
      if (d.indeksSayisi == 0 || !d.kosTampon.gecerli() || !d.indeksTampon.gecerli() || !katilir(d)) continue;
      if (!bagli) g.yuzBoruBagla(komut);
      bagli = true;
      g.nesneSabitleri(komut, secimMatrisi(d, gorunumIzdusum, kameraMesafesi), d.varlik, 1);
      tamponBagla(komut, d.kosTampon);
      vkCmdBindIndexBuffer(komut, d.indeksTampon.gecerli(), 0, VK_INDEX_TYPE_UINT32);
      vkCmdDrawIndexed(komut, d.indeksSayisi, 1, 0, 0, 0);
    }
  }
  // Lines and points, first depth-tested for bodies, then on top for reference geometry.
  auto cizgiGecisi = [&](bool referans, uint32_t tur, void (SecimGpu::*bagla)(VkCommandBuffer)) {
    bool bagli = false;
    for (const Dugum& d : dugumler) {
      if (referansMi(d.tip) != referans) continue;
      if (yalnizGovdeKenarlari && d.indeksSayisi == 0) continue;
      const uint32_t sayi = tur == 2 ? d.kenarSayisi : d.noktaSayisi;
      const GpuTampon& t = tur == 2 ? d.kenarTampon : d.noktaTampon;
      if (sayi == 0 || !t.gecerli() || !katilir(d)) continue;
      if (!bagli) (g.*bagla)(komut);
      bagli = true;
      g.nesneSabitleri(komut, secimMatrisi(d, gorunumIzdusum, kameraMesafesi), d.varlik, tur);
      tamponBagla(komut, t);
      vkCmdDraw(komut, sayi, 1, 0, 0);
    }
  };
  if (kenarFiltresi) cizgiGecisi(false, 2, &SecimGpu::kenarBoruBagla);
  if (noktaFiltresi) cizgiGecisi(false, 3, &SecimGpu::noktaBoruBagla);
  if (kenarFiltresi) cizgiGecisi(true, 2, &SecimGpu::kenarUstteBoruBagla);
  if (noktaFiltresi) cizgiGecisi(true, 3, &SecimGpu::noktaUstteBoruBagla);
  g.gecisBitir(komut);
}

void SecimSistemi::govdeVurgula(uint32_t varlik) {
  sahne_->vurgu = {varlik, 0};
  vurguTuru_ = 0;
}

void SecimSistemi::vurguGuncelle(uint32_t kareSlotu, bool imlecGorunumde) {
  secimGpu_->okumaSonucu(kareSlotu);
  if (!imlecGorunumde) return;
  const GpuSecimSonucu r = secimGpu_->sonuc();
  SecimOgesi yeni{};
  int32_t tur = 0;
  // A result recorded before its entity was removed is dropped: nothing is hovered.
  if (!sketchOgesiUstte && r.varlik != VARLIK_YOK && sahne_->dugum(r.varlik)) {
    const int32_t alt = static_cast<int32_t>(r.alt);
    if (r.tur == 3 && noktaFiltresi) {
      yeni = {r.varlik, alt};
      tur = 3;
    } else if (r.tur == 2 && kenarFiltresi) {
      yeni = {r.varlik, alt};
      tur = 2;
    } else if (r.tur == 1 && yuzFiltresi) {
      yeni = {r.varlik, alt};
      tur = 1;
    } else if (govdeFiltresi) {
      yeni = {r.varlik, 0};
      tur = 0;
    }
  }
  const bool degisti = !(yeni == sahne_->vurgu && tur == vurguTuru_);
  sahne_->vurgu = yeni;
  vurguTuru_ = tur;
  if (degisti) olaylar_->yayinla(VurguDegisti{yeni.varlik, yeni.alt, tur});
}

bool SecimSistemi::vurguNoktada(int x, int y) const {
  if (!secimGpu_) return true;
  const VkExtent2D b = secimGpu_->boyut();
  return secimGpu_->sonucBolgesi() == secimBolgesiHesapla(x, y, b.width, b.height);
}

void SecimSistemi::vurguluyuSec(bool ekle) {
  const SecimKipi kip = (vurguTuru_ >= 1 && vurguTuru_ <= 3) ? static_cast<SecimKipi>(vurguTuru_) : 0;
  SecimOgesi oge = sahne_->vurgu;
  // A hover whose entity has gone since counts as a click on nothing.
  if (oge.varlik != VARLIK_YOK && !sahne_->dugum(oge.varlik)) oge = {};
  if (sahne_->kip() != kip) sahne_->secimKipiAyarla(kip);
  sahne_->sec(oge, ekle);
}

}  // namespace zerka
