#include "zerka/belge/ref_secim.h"

#include <cmath>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/olay.h"

namespace zerka {

void SahneRefSecim::baslat(int isteyen, const std::string& etiket,
                           std::function<bool(const Vurus&)> geriCagir, std::string ipucu, int beklenenTur,
                           bool yuzeyNoktasiKabul) {
  if (istekEslesir(isteyen, etiket)) {
    bitir();
    return;
  }
  aktif_ = true;
  isteyen_ = isteyen;
  etiket_ = etiket;
  geriCagir_ = std::move(geriCagir);
  ipucu_ = ipucu.empty() ? etiket + " seç · ESC=bitir" : std::move(ipucu);
  beklenenTur_ = beklenenTur;
  yuzeyNoktasiKabul_ = yuzeyNoktasiKabul;
}

void SahneRefSecim::vurusIsle(const Vurus& v) {
  if (!aktif_ || !geriCagir_) return;
  if (std::isnan(v.konum.x) || std::isnan(v.konum.y) || std::isnan(v.konum.z)) return;
  // A copy runs, so a callback that ends the pick itself does not destroy the running function.
  const std::function<bool(const Vurus&)> f = geriCagir_;
  if (!f(v)) bitir();
}

void SahneRefSecim::bitir() { *this = SahneRefSecim(); }

bool refSecimTikla(SahneRefSecim& ref, Sahne& sahne, OlayGunlugu& olaylar, Vec3<float> baslangic,
                   Vec3<float> yon) {
  if (!ref.aktif()) return false;
  // Without surface points a click counts only over a hovered element.
  if (!ref.yuzeyNoktasiKabul() && sahne.vurgu.varlik == VARLIK_YOK) return false;
  Sahne::IsinVurus iv;
  if (!sahne.isinAt(baslangic, yon, iv) || iv.varlik == VARLIK_YOK) return false;

  SahneRefSecim::Vurus v;
  v.konum = {iv.nokta.x, iv.nokta.y, iv.nokta.z};
  v.varlik = iv.varlik;
  v.alt = sahne.vurgu.alt;
  if (ref.yuzeyNoktasiKabul() && iv.normal.uzunlukKare() > 1e-8f) {
    const Vec3<float> n = iv.normal.birim();
    v.normal = {n.x, n.y, n.z};
    v.normalVar = true;
    v.yuzeyNoktasi = true;
  }
  // The requester is read before the callback, which may end the pick and reset it.
  const int isteyen = ref.isteyen();
  ref.vurusIsle(v);
  RefSecimYapildi olay;
  olay.varlik = static_cast<VarlikId>(isteyen);
  olay.govde = v.varlik;
  olay.alt = v.alt;
  olay.kaynak = v.yuzeyNoktasi ? 1u : 0u;
  olaylar.yayinla(olay, "RefSecim");
  return true;
}

}  // namespace zerka
