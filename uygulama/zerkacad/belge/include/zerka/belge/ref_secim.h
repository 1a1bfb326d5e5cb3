#pragma once
// One-shot reference pick that a panel requests from the scene: while it runs, every click in
// the 3D view hands a hit to the requester's callback until the callback has enough, the user
// presses Escape or the requester toggles the request off.
#include <cstdint>
#include <functional>
#include <string>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

class OlayGunlugu;
class Sahne;

class SahneRefSecim {
 public:
  struct Vurus {
    Vec3<double> konum{};
    Vec3<double> normal{};
    bool normalVar = false;
    VarlikId varlik = VARLIK_YOK;
    int32_t alt = 0;
    bool yuzeyNoktasi = false;
  };

  SahneRefSecim() = default;

  // Starts a pick; the same requester and label again ends the running one instead (toggle).
  // `beklenenTur`: 0 or 1 faces, 2 edges, 3 vertices.
  void baslat(int isteyen, const std::string& etiket, std::function<bool(const Vurus&)> geriCagir,
              std::string ipucu, int beklenenTur, bool yuzeyNoktasiKabul);
  // Hands a hit to the callback; a false answer ends the pick. Hits with a NaN are dropped.
  void vurusIsle(const Vurus& v);
  void bitir();
  void ipucuAyarla(std::string ipucu) { ipucu_ = std::move(ipucu); }
  bool istekEslesir(int isteyen, const std::string& etiket) const {
    return aktif_ && isteyen_ == isteyen && etiket_ == etiket;
  }

  bool aktif() const { return aktif_; }
  int isteyen() const { return isteyen_; }
  int beklenenTur() const { return beklenenTur_; }
  bool yuzeyNoktasiKabul() const { return yuzeyNoktasiKabul_; }
  const char* ipucu() const { return ipucu_.c_str(); }

 private:
  bool aktif_ = false;
  int32_t isteyen_ = 0;
  std::string etiket_;
  std::function<bool(const Vurus&)> geriCagir_;
  std::string ipucu_;
  int32_t beklenenTur_ = 0;
  bool yuzeyNoktasiKabul_ = true;
};

// Click of the 3D view while a reference pick runs: casts a ray from `baslangic` along `yon`,
// hands the hit to the pick and publishes RefSecimYapildi with the requester taken before the
// callback, so the event names it also when the callback ends the pick. Returns whether a hit was
// delivered.
bool refSecimTikla(SahneRefSecim& ref, Sahne& sahne, OlayGunlugu& olaylar, Vec3<float> baslangic,
                   Vec3<float> yon);

}  // namespace zerka
