// Scene selection list, selection mode and the CPU ray cast against the visible meshes.
#include <algorithm>
#include <cmath>

#include "donusum_ters.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/geometri/bvh.h"

namespace zerka {

namespace {

// Starting distance of a ray cast, which any real hit undercuts.
constexpr float YOK_MESAFE = 3e30f;

// Cheap box test ahead of the triangle search. It narrows the ray's parameter range by the two
// planes of each axis and fails once the range is empty. An invalid box counts as hit, so that a
// node without usable bounds is still searched.
bool slabTesti(const Vec3<float>& r0, const Vec3<float>& yon, const SinirKutusu& k) {
  if (!k.gecerli()) return true;
  float tmin = -3e30f, tmax = 3e30f;
  const float o[3] = {r0.x, r0.y, r0.z};
  const float d[3] = {yon.x, yon.y, yon.z};
  const float lo[3] = {k.min.x, k.min.y, k.min.z};
  const float hi[3] = {k.maks.x, k.maks.y, k.maks.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of planes never crosses them, and dividing by d[i] would blow
    // up; it passes only if it starts between them.
    if (std::fabs(d[i]) < 1e-9f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i];
    float t2 = (hi[i] - o[i]) / d[i];
    // A ray running in the negative direction meets the far plane first in this order: from x = 10
    // along -1, a box from -5 to 5 gives t1 = 15 and t2 = 5, swapped to 5 and 15.
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmax < tmin) return false;
  }
  // A negative tmax puts the whole box behind the origin. An origin inside the box still passes.
  return tmax >= 0.0f;
}

// Records the node's nearest hit `bv` of the local ray when it is nearer than the hit so far.
void vurusKaydet(const Dugum& d, const BvhVurus& bv, const Vec3<float>& oL, const Vec3<float>& dL,
                 const Vec3<float>& O, const Vec3<float>& D, Sahne::IsinVurus& vurus, bool& sonuc) {
  const float t = bv.t;
  const Vec3<float> P = oL + dL * t;
  const Vec3<double> Wd = d.donusum.noktaDonustur(Vec3<double>{P.x, P.y, P.z});
  const Vec3<float> W{float(Wd.x), float(Wd.y), float(Wd.z)};
  // Measured along the world ray, because `t` is a length in the node's own coordinates and would
  // not compare between nodes of different scale.
  const float mesafe = (W - O).nokta(D);
  if (!(mesafe < vurus.mesafe)) return;
  Vec3<float> n = bv.normal.birim();
  // Turned to face the ray's origin, whatever the winding of the triangle.
  if (n.nokta(dL) > 0.0f) n = -n;
  const Vec3<double> nd = normalDonustur(d.donusum, Vec3<double>{n.x, n.y, n.z});
  vurus.varlik = d.varlik;
  vurus.nokta = W;
  vurus.normal = {float(nd.x), float(nd.y), float(nd.z)};
  vurus.mesafe = mesafe;
  sonuc = true;
}

}  // namespace

// With `ekle` the item is toggled: picking it again removes it. Without it, the item replaces the
// selection, and VARLIK_YOK just clears it. VARLIK_YOK with `ekle` changes nothing and sends no
// event.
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

// True if the entity itself or any part of it is selected, whereas ogeSeciliMi asks for one exact
// item.
bool Sahne::seciliMi(VarlikId id) const {
  return std::any_of(secim_.begin(), secim_.end(), [id](const SecimOgesi& o) { return o.varlik == id; });
}

// Each entity once, in the order of its first pick: two faces of one body count as one entity.
// booleanUygula takes its first and second operand from this order.
std::vector<VarlikId> Sahne::seciliVarliklar() const {
  std::vector<VarlikId> sonuc;
  for (const SecimOgesi& o : secim_)
    if (std::find(sonuc.begin(), sonuc.end(), o.varlik) == sonuc.end()) sonuc.push_back(o.varlik);
  return sonuc;
}

// Sub-element numbers mean different things in different modes, so the selection and highlight
// cannot outlive a change. Setting the current mode again keeps both.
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
    if (d.indeksler.empty() || d.secilmez || !gorunurMu(d.varlik)) continue;
    const Vec3<double> a = yereleDonustur(d.donusum, Vec3<double>{O.x, O.y, O.z});
    // A second point on the ray is mapped too, and the difference of the two gives the local
    // direction free of the node's translation.
    const Vec3<double> b = yereleDonustur(d.donusum, Vec3<double>{O.x + D.x, O.y + D.y, O.z + D.z});
    const Vec3<float> oL{float(a.x), float(a.y), float(a.z)};
    const Vec3<float> dL = (Vec3<float>{float(b.x), float(b.y), float(b.z)} - oL).birim();
    if (!slabTesti(oL, dL, d.kutu)) continue;
    // Built on the first ray that reaches the node's box, then kept on the node for later casts.
    if (!d.bvh) d.bvh = IsinBvh::kur(d.konumlar, d.indeksler);
    if (!d.bvh) continue;
    // The nearest local hit is also the nearest in the world: the node's map is affine.
    BvhVurus bv;
    if (d.bvh->isinKes(oL, dL, 1e-4f, 3e30f, d.konumlar, d.indeksler, bv))
      vurusKaydet(d, bv, oL, dL, O, D, vurus, sonuc);
  }
  return sonuc;
}

}  // namespace zerka
