#pragma once
// Area selection: rectangle (inside or crossing), polygon, brush stroke, or the outside of a
// rectangle. Candidates are the elements of the scene's selection mode, projected to the screen
// and tested against the area; the result replaces, toggles or removes from the selection.
#include <array>
#include <cstdint>
#include <vector>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

class OlayGunlugu;

// Area modes: 0 rectangle (inside), 1 crossing rectangle, 2 polygon, 3 brush stroke, 4 outside,
// 5 outside crossing.
const char* alanSecimKipAdi(uint8_t kip);
uint8_t sonrakiAlanSecimKipi(uint8_t kip);

class AlanSecimAraci {
 public:
  AlanSecimAraci(Sahne* sahne, OlayGunlugu* olaylar);

  uint8_t kip = 0;

  void basla(float x, float y);
  void noktaEkle(float x, float y);
  void fareHareket(float x, float y);
  // Applies the area to the selection: `tur` 0 replaces, 1 toggles, 2 removes. Returns the number
  // of candidates; 0 when no area is active. `orijin` and `boyut` are the viewport in pixels.
  uint32_t bitir(const Mat4<float>& gorunumIzdusum, Vec2<float> orijin, Vec2<float> boyut, int tur);
  void iptal();
  // Number of candidates of the current area (preview counter); changes nothing.
  uint32_t adaySayisi(const Mat4<float>& gorunumIzdusum, Vec2<float> orijin, Vec2<float> boyut);
  // Whether a shape drawn as the polyline `noktalar` (viewport pixels, one point for a point) is
  // taken by the current area under its mode, as a scene element would be; false while no area is
  // active. Changes no selection (the sketch editor selects its own geometry with it).
  bool cizgiAlanda(const std::vector<Vec2<float>>& noktalar);

  bool aktif() const { return aktif_; }
  Vec2<float> baslangic() const { return baslangic_; }
  Vec2<float> bitis() const { return bitis_; }
  const std::vector<Vec2<float>>& izNoktalari() const { return izNoktalari_; }
  bool kesenMi() const { return kip == 1 || kip == 3 || kip == 5; }
  bool poligonMu() const { return kip == 2; }
  void kameraMesafesiAyarla(float m) { kameraMesafesi_ = m; }

 private:
  void adaylariTopla(const Mat4<float>& vp, Vec2<float> orijin, Vec2<float> boyut,
                     std::vector<SecimOgesi>& aday);
  // Bounds of the area: the stroke's or polygon's points, or the rectangle.
  void alanSinirlari(Vec2<float>& amin, Vec2<float>& amax) const;
  // Candidates of one node against the area with bounds amin..amax.
  void dugumAdaylari(const Dugum& d, const Mat4<float>& vp, Vec2<float> orijin, Vec2<float> boyut,
                     Vec2<float> amin, Vec2<float> amax, std::vector<SecimOgesi>& aday);
  // Whether the element held in ekranNoktalari_ / kenarCiftleri_ is taken by the area.
  bool bolgeTesti(Vec2<float> amin, Vec2<float> amax) const;

  Sahne* sahne_;
  OlayGunlugu* olaylar_;
  bool aktif_ = false;
  float kameraMesafesi_ = 0.0f;
  Vec2<float> baslangic_{};
  Vec2<float> bitis_{};
  std::vector<Vec2<float>> izNoktalari_;
  std::vector<Vec2<float>> ekranNoktalari_;            // scratch: projected points of one element
  std::vector<std::array<int32_t, 2>> kenarCiftleri_;  // scratch: segments between them
  std::vector<SecimOgesi> aday_;                       // scratch: candidate list
  std::vector<Vec3<double>> ornekler_;                 // scratch: samples of one body's elements
  std::vector<uint32_t> ornekSinirlari_;               // scratch: where each element's samples end
};

}  // namespace zerka
