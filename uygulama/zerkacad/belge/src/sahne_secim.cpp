// Scene selection list, selection mode and the CPU ray cast against the visible meshes.
#include <algorithm>
#include <cmath>

#include "donusum_ters.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/geometri/bvh.h"

namespace zerka {

namespace {

constexpr float YOK_MESAFE = 3e30f;

bool slabTesti(const Vec3<float>& r0, const Vec3<float>& yon, const SinirKutusu& k) {
  if (!k.gecerli()) return true;
  float tmin = -3e30f, tmax = 3e30f;
  const float o[3] = {r0.x, r0.y, r0.z};
  const float d[3] = {yon.x, yon.y, yon.z};
  const float lo[3] = {k.min.x, k.min.y, k.min.z};
  const float hi[3] = {k.maks.x, k.maks.y, k.maks.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-9f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i];
    float t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmax < tmin) return false;
  }
  return tmax >= 0.0f;
}

// Moller-Trumbore against triangle of index base i; updates the hit when it is nearer.
void ucgenTesti(const Dugum& d, size_t i, const Vec3<float>& oL, const Vec3<float>& dL, const Vec3<float>& O,
                const Vec3<float>& D, Sahne::IsinVurus& vurus, bool& sonuc) {
  const Vec3<float>& v0 = d.konumlar[d.indeksler[i]];
  const Vec3<float>& v1 = d.konumlar[d.indeksler[i + 1]];
  const Vec3<float>& v2 = d.konumlar[d.indeksler[i + 2]];
  const Vec3<float> e1 = v1 - v0, e2 = v2 - v0;
  const Vec3<float> h = dL.capraz(e2);
  const float det = e1.nokta(h);
  if (std::fabs(det) < 1e-8f) return;
  const float f = 1.0f / det;
  const Vec3<float> s = oL - v0;
  const float u = f * s.nokta(h);
  if (u < 0.0f || u > 1.0f) return;
  const Vec3<float> q = s.capraz(e1);
  const float v = f * dL.nokta(q);
  if (v < 0.0f || u + v > 1.0f) return;
  const float t = f * e2.nokta(q);
  if (t < 1e-4f) return;
  const Vec3<float> P = oL + dL * t;
  const Vec3<double> Wd = d.donusum.noktaDonustur(Vec3<double>{P.x, P.y, P.z});
  const Vec3<float> W{float(Wd.x), float(Wd.y), float(Wd.z)};
  const float mesafe = (W - O).nokta(D);
  if (!(mesafe < vurus.mesafe)) return;
  Vec3<float> n = e1.capraz(e2).birim();
  if (n.nokta(dL) > 0.0f) n = -n;
  const Vec3<double> nd = normalDonustur(d.donusum, Vec3<double>{n.x, n.y, n.z});
  vurus.varlik = d.varlik;
  vurus.nokta = W;
  vurus.normal = {float(nd.x), float(nd.y), float(nd.z)};
  vurus.mesafe = mesafe;
  sonuc = true;
}

}  // namespace

void Sahne::sec(SecimOgesi oge, bool ekle) {
  if (!ekle) secim_.clear();
  if (oge.varlik == VARLIK_YOK) {
    if (!ekle) olaylar_->yayinla(SecimDegisti{});
    return;
  }
  auto it = std::find(secim_.begin(), secim_.end(), oge);
  if (it == secim_.end())
    secim_.push_back(oge);
  else
    secim_.erase(it);
  olaylar_->yayinla(SecimDegisti{});
}

void Sahne::secimdenKaldir(SecimOgesi oge) {
  auto it = std::find(secim_.begin(), secim_.end(), oge);
  if (it == secim_.end()) return;
  secim_.erase(it);
  olaylar_->yayinla(SecimDegisti{});
}

bool Sahne::ogeSeciliMi(SecimOgesi oge) const {
  return std::find(secim_.begin(), secim_.end(), oge) != secim_.end();
}

bool Sahne::seciliMi(VarlikId id) const {
  return std::any_of(secim_.begin(), secim_.end(), [id](const SecimOgesi& o) { return o.varlik == id; });
}

std::vector<VarlikId> Sahne::seciliVarliklar() const {
  std::vector<VarlikId> sonuc;
  for (const SecimOgesi& o : secim_)
    if (std::find(sonuc.begin(), sonuc.end(), o.varlik) == sonuc.end()) sonuc.push_back(o.varlik);
  return sonuc;
}

void Sahne::secimKipiAyarla(SecimKipi kip) {
  if (kip == kip_) return;
  kip_ = kip;
  secim_.clear();
  vurgu = {};
  olaylar_->yayinla(KipDegisti{kip});
}

bool Sahne::isinAt(Vec3<float> O, Vec3<float> D, IsinVurus& vurus) {
  vurus.mesafe = YOK_MESAFE;
  bool sonuc = false;
  for (Dugum& d : dugumler()) {
    if (d.indeksler.empty() || !gorunurMu(d.varlik)) continue;
    const Vec3<double> a = yereleDonustur(d.donusum, Vec3<double>{O.x, O.y, O.z});
    const Vec3<double> b = yereleDonustur(d.donusum, Vec3<double>{O.x + D.x, O.y + D.y, O.z + D.z});
    const Vec3<float> oL{float(a.x), float(a.y), float(a.z)};
    const Vec3<float> dL = (Vec3<float>{float(b.x), float(b.y), float(b.z)} - oL).birim();
    if (!slabTesti(oL, dL, d.kutu)) continue;
    if (!d.bvh) d.bvh = IsinBvh::kur(d.konumlar, d.indeksler);
    if (d.bvh && !d.bvh->dugumler.empty()) {
      // Depth-first walk with a bounded stack. A tree too deep for it (never made by the median
      // split, but possible for a tree from elsewhere) falls back to testing every triangle.
      int32_t yigin[64];
      int n = 0;
      bool tasti = false;
      yigin[n++] = 0;
      while (n > 0 && !tasti) {
        const BvhDugumu& bd = d.bvh->dugumler[static_cast<size_t>(yigin[--n])];
        if (!slabTesti(oL, dL, bd.kutu)) continue;
        if (bd.yaprak) {
          for (uint32_t k = 0; k < bd.adet; ++k) {
            const size_t t = d.bvh->ucgenSirasi[bd.ilk + k];
            if (3 * t + 2 < d.indeksler.size()) ucgenTesti(d, 3 * t, oL, dL, O, D, vurus, sonuc);
          }
        } else if (n + 2 <= 64) {
          yigin[n++] = static_cast<int32_t>(bd.ilk);
          yigin[n++] = static_cast<int32_t>(bd.adet);
        } else {
          tasti = true;
        }
      }
      if (tasti) {
        for (size_t t = 0; 3 * t + 2 < d.indeksler.size(); ++t) ucgenTesti(d, 3 * t, oL, dL, O, D, vurus, sonuc);
      }
    } else if (!d.konumlar.empty()) {
      for (size_t t = 0; 3 * t + 2 < d.indeksler.size(); ++t)
        ucgenTesti(d, 3 * t, oL, dL, O, D, vurus, sonuc);
    }
  }
  return sonuc;
}

}  // namespace zerka
