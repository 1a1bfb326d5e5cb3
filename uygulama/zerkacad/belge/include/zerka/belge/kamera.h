#pragma once
// Orbit camera of one document view: turns about a pivot, pans, zooms and glides to targets.
#include "zerka/cekirdek/matematik.h"

namespace zerka {

namespace ayar {
class AyarSistemi;
}

// Orientation of standard view `indeks` (0 front, 1 back, 2 left, 3 right, 4 top, 5 bottom,
// anything else isometric).
Quat<float> standartGorunumDonusu(int indeks);

class Kamera {
 public:
  Kamera();

  // Input navigation: orbit and pan act at once, zooms set the target distance.
  void dondur(float dx, float dy);
  void kaydir(float dx, float dy, bool ince);
  // A pan by pixels of a view `yukseklik` pixels tall that keeps the plane through the centre,
  // across the view, under the cursor (a quarter of it when `ince`); the pan setting does not scale it.
  void imlecleKaydir(float dx, float dy, float yukseklik, bool ince);
  void yakinlas(float adim);
  void imleceYakinlas(const Vec3<float>& nokta, float adim);

  // Glide targets.
  void gorunumAyarla(int indeks);
  void yonAyarla(const Quat<float>& q);
  void merkezAyarla(const Vec3<float>& m);
  void sigdir(const Vec3<float>& merkez, float yaricap);
  // The same, the sphere kept at the view's centre and inside the part of the view left free: its
  // half width and half height as shares of the view's (1 = all of it), `enBoy` the view's aspect.
  void sigdir(const Vec3<float>& merkez, float yaricap, float enBoy, float yariGenislik, float yariYukseklik);

  // Moves the current state toward the targets; called once per frame.
  void guncelle(float dt);
  // Sets current and target together, without a glide.
  void durumAyarla(const Quat<float>& q, const Vec3<float>& merkez, float mesafe, float fovDerece,
                   bool ortografik);
  void derinlikIpuclariAyarla(float yakin, float uzak) {
    yakinIpucu_ = yakin;
    uzakIpucu_ = uzak;
  }

  Vec3<float> konum() const;
  Vec3<float> gozYonu() const;
  Vec3<float> yukari() const;
  const Quat<float>& yon() const { return donus_; }
  const Vec3<float>& merkez() const { return merkez_; }
  float mesafe() const { return mesafe_; }
  const Quat<float>& hedefYon() const { return hedefDonus_; }
  const Vec3<float>& hedefMerkez() const { return hedefMerkez_; }
  float hedefMesafe() const { return hedefMesafe_; }
  bool ortografik() const { return ortografik_; }
  void ortografikAyarla(bool acik) { ortografik_ = acik; }

  Mat4<float> gorunumMatrisi() const;
  Mat4<float> izdusum(float enBoy) const;

  // Setting accessors; setters clamp.
  float fovDerece() const { return fov_ * 57.29578f; }
  void fovAyarla(float derece);
  float orbitHassasiyet() const { return orbitHassasiyet_; }
  void orbitHassasiyetAyarla(float v);
  float panHassasiyet() const { return panHassasiyet_; }
  void panHassasiyetAyarla(float v);
  float zoomOran() const { return zoomOran_; }
  void zoomOranAyarla(float v);
  float yumusatma() const { return yumusatma_; }
  void yumusatmaAyarla(float v);

 private:
  Quat<float> donus_;
  Quat<float> hedefDonus_;
  Vec3<float> merkez_{0.0f, 0.0f, 0.0f};
  Vec3<float> hedefMerkez_{0.0f, 0.0f, 0.0f};
  float mesafe_ = 9.0f;
  float hedefMesafe_ = 9.0f;
  float fov_ = 0.7853982f;
  float yumusatma_ = 14.0f;
  float orbitHassasiyet_ = 1.0f;
  float panHassasiyet_ = 1.0f;
  float zoomOran_ = 0.82f;
  float yakinIpucu_ = -1.0f;
  float uzakIpucu_ = -1.0f;
  bool ortografik_ = false;
};

// Registers the six camera settings of category "Kamera" with the camera's getters and clamping
// setters; the camera must outlive the registration.
void kameraAyarlariniKaydet(ayar::AyarSistemi& sistem, Kamera& kamera);

}  // namespace zerka
