/*
 * Keeps an orbit camera as a rotation, a centre and a distance, with a current value and a target
 * for each. Zooming, fitting and the view setters move the targets, and guncelle eases the current
 * values towards them with the elapsed time. Dragging changes both together, so it takes effect at
 * once. The view and projection matrices are built from the current values. The last part
 * registers the tunable values as settings.
 */
#include "zerka/belge/kamera.h"

#include <algorithm>
#include <cmath>

#include "zerka/cekirdek/ayar.h"

namespace zerka {

Quat<float> standartGorunumDonusu(int indeks) {
  // The diagonal direction serves any index outside 0 to 5; the constructor relies on this with 6.
  Vec3<float> yon{1.0f, -1.0f, 1.0f};
  Vec3<float> yukari{0.0f, 0.0f, 1.0f};
  switch (indeks) {
    case 0:
      yon = {0.0f, -1.0f, 0.0f};
      break;
    case 1:
      yon = {0.0f, 1.0f, 0.0f};
      break;
    case 2:
      yon = {-1.0f, 0.0f, 0.0f};
      break;
    case 3:
      yon = {1.0f, 0.0f, 0.0f};
      break;
    case 4:
      yon = {0.0f, 0.0f, 1.0f};
      // Views along Z need another up vector, because the default one would be parallel to the
      // direction and leave the roll undefined.
      yukari = {0.0f, 1.0f, 0.0f};
      break;
    case 5:
      yon = {0.0f, 0.0f, -1.0f};
      yukari = {0.0f, 1.0f, 0.0f};
      break;
    default:
      break;
  }
  return Quat<float>::yoneBak(yon.birim(), yukari);
}

Kamera::Kamera() {
  // Target and current start equal, so the first update has nothing to ease.
  hedefDonus_ = standartGorunumDonusu(6);
  donus_ = hedefDonus_;
}

void Kamera::dondur(float dx, float dy) {
  // A drag of almost no length has no direction to derive an axis from.
  if (dx * dx + dy * dy < 1e-12f) return;
  const Vec3<float> b = donus_.dondur(Vec3<float>{0.0f, 0.0f, 1.0f});
  const Vec3<float> u = donus_.dondur(Vec3<float>{0.0f, 1.0f, 0.0f});
  const Vec3<float> r = u.capraz(b);
  // The drag expressed in world space, in the plane of the screen. Its cross product with the view
  // axis gives a rotation axis perpendicular to both.
  const Vec3<float> v = u * (-dy) + r * dx;
  const Vec3<float> eksen = v.capraz(b);
  if (eksen.uzunlukKare() < 1e-12f) return;
  // At sensitivity 1, a drag of 100 turns the camera by 0.5 radians, about 29 degrees.
  const float aci = std::sqrt(dx * dx + dy * dy) * 0.005f * orbitHassasiyet_;
  // The axis is in world space, so the new turn multiplies from the left. Normalising stops
  // rounding errors from building up over many small drags.
  donus_ = (Quat<float>::eksenAci(eksen.birim(), aci) * donus_).birim();
  // Ends any view transition still running, which would otherwise pull the camera away from the
  // drag.
  hedefDonus_ = donus_;
}

void Kamera::kaydir(float dx, float dy, bool ince) {
  const Vec3<float> r = donus_.dondur(Vec3<float>{1.0f, 0.0f, 0.0f});
  const Vec3<float> u = donus_.dondur(Vec3<float>{0.0f, 1.0f, 0.0f});
  // The step grows with the distance so that panning feels alike at any zoom: at distance 1000 and
  // sensitivity 1, one unit of drag moves 1.6, or 0.4 in fine mode.
  const float adim = mesafe_ * (ince ? 0.0004f : 0.0016f) * panHassasiyet_;
  const Vec3<float> d = r * (-dx * adim) + u * (dy * adim);
  // Both centres move by the same amount, so an easing in progress keeps its remaining path.
  merkez_ += d;
  hedefMerkez_ += d;
}

void Kamera::imlecleKaydir(float dx, float dy, float yukseklik, bool ince) {
  // Written as a negation so that a NaN height also takes the fixed-rate path instead of reaching
  // the division.
  if (!(yukseklik > 0.0f)) return kaydir(dx, dy, ince);
  // The view's height at the centre's distance is 2 d tan(fov / 2), in perspective and orthographic.
  const Vec3<float> r = donus_.dondur(Vec3<float>{1.0f, 0.0f, 0.0f});
  const Vec3<float> u = donus_.dondur(Vec3<float>{0.0f, 1.0f, 0.0f});
  // World units per pixel: distance 500, a 90 degree view and a height of 1000 pixels give 1, so
  // the point at the centre's depth stays under the cursor. panHassasiyet_ is left out, as it
  // would break that match.
  const float adim = 2.0f * mesafe_ * std::tan(fov_ * 0.5f) / yukseklik * (ince ? 0.25f : 1.0f);
  const Vec3<float> d = r * (-dx * adim) + u * (dy * adim);
  merkez_ += d;
  hedefMerkez_ += d;
}

void Kamera::yakinlas(float adim) {
  // The ratio is below 1, so a positive step comes closer: with 0.82, one step takes 100 to 82.
  // Working on the target lets quick wheel steps add up.
  hedefMesafe_ = std::clamp(hedefMesafe_ * std::pow(zoomOran_, adim), 0.01f, 1e9f);
}

void Kamera::imleceYakinlas(const Vec3<float>& p, float adim) {
  const float eski = hedefMesafe_;
  const float yeni = std::clamp(eski * std::pow(zoomOran_, adim), 0.01f, 1e9f);
  hedefMesafe_ = yeni;
  // The share of the distance removed, taken after clamping. Going from 100 to 82 gives 0.18, so
  // the centre moves 16.2% of the way to p. Zooming out gives a negative share and moves it away,
  // and at the distance limit the centre stays put.
  const float k = eski > 1e-4f ? 1.0f - yeni / eski : 0.0f;
  hedefMerkez_ += (p - hedefMerkez_) * (0.9f * k);
}

void Kamera::gorunumAyarla(int indeks) { hedefDonus_ = standartGorunumDonusu(indeks); }
void Kamera::yonAyarla(const Quat<float>& q) { hedefDonus_ = q.birim(); }
void Kamera::merkezAyarla(const Vec3<float>& m) { hedefMerkez_ = m; }

void Kamera::sigdir(const Vec3<float>& merkez, float yaricap) {
  hedefMerkez_ = merkez;
  // The sine makes the view cone touch the sphere: radius 10 at 45 degrees needs about 26.1. The
  // floor covers a zero radius.
  hedefMesafe_ = std::max(yaricap / std::sin(fov_ * 0.5f), 0.1f);
}

void Kamera::sigdir(const Vec3<float>& merkez, float yaricap, float enBoy, float yariGenislik,
                    float yariYukseklik) {
  const float t = std::tan(fov_ * 0.5f);
  const float dikey = t * std::clamp(yariYukseklik, 0.05f, 1.0f);
  // The half sizes are the fractions of the view that may be filled. The horizontal tangent also
  // scales with the aspect ratio, and the smaller of the two decides, so the sphere fits both
  // ways.
  const float yatay = t * std::max(enBoy, 0.05f) * std::clamp(yariGenislik, 0.05f, 1.0f);
  const float aci = std::atan(std::min(dikey, yatay));
  hedefMerkez_ = merkez;
  hedefMesafe_ = std::max(yaricap / std::sin(aci), 0.1f);
}

void Kamera::guncelle(float dt) {
  // The exponential makes the easing independent of the frame rate: two steps of dt close the same
  // gap as one of 2 dt. With rate 14 and dt 1/60 about 21% of the gap is closed, and dt 0 changes
  // nothing.
  const float a = 1.0f - std::exp(-yumusatma_ * dt);
  donus_ = Quat<float>::slerp(donus_, hedefDonus_, a).birim();
  mesafe_ += (hedefMesafe_ - mesafe_) * a;
  merkez_ += (hedefMerkez_ - merkez_) * a;
}

void Kamera::durumAyarla(const Quat<float>& q, const Vec3<float>& merkez, float mesafe, float fovDerece,
                         bool ortografik) {
  // Current and target are set together, so a restored view appears at once without gliding.
  hedefDonus_ = q.birim();
  donus_ = hedefDonus_;
  hedefMerkez_ = merkez;
  merkez_ = merkez;
  hedefMesafe_ = std::clamp(mesafe, 0.01f, 1e9f);
  mesafe_ = hedefMesafe_;
  fovAyarla(fovDerece);
  ortografik_ = ortografik;
}

Vec3<float> Kamera::konum() const { return merkez_ + donus_.dondur(Vec3<float>{0.0f, 0.0f, 1.0f}) * mesafe_; }
Vec3<float> Kamera::gozYonu() const { return donus_.dondur(Vec3<float>{0.0f, 0.0f, 1.0f}); }
Vec3<float> Kamera::yukari() const { return donus_.dondur(Vec3<float>{0.0f, 1.0f, 0.0f}); }

Mat4<float> Kamera::gorunumMatrisi() const { return Mat4<float>::bakis(konum(), merkez_, yukari()); }

Mat4<float> Kamera::izdusum(float enBoy) const {
  float yakin = std::max(mesafe_ * 0.004f, 0.004f);
  // The hints only widen the depth range: this one can pull the near plane in but not push it out.
  // A negative near hint means none, while 0 is valid and gives the 0.004 floor.
  if (yakinIpucu_ >= 0.0f) yakin = std::min(yakin, std::max(yakinIpucu_ * 0.5f, 0.004f));
  float uzak = mesafe_ * 50.0f + 100.0f;
  if (uzakIpucu_ > 0.0f) uzak = std::max(uzak, uzakIpucu_ * 1.05f + yakin);
  if (ortografik_) {
    // The same half height that perspective shows at the centre's distance, so switching
    // projection keeps the size of what lies there.
    const float h = mesafe_ * std::tan(fov_ * 0.5f);
    return Mat4<float>::ortografik(-h * enBoy, h * enBoy, -h, h, yakin, uzak);
  }
  return Mat4<float>::perspektif(fov_, enBoy, yakin, uzak);
}

// Stored in radians. The limits keep the half angle between 10 and 50 degrees, so the sines and
// tangents divided by or multiplied elsewhere stay well away from zero and infinity.
void Kamera::fovAyarla(float derece) { fov_ = std::clamp(derece, 20.0f, 100.0f) * 0.0174533f; }
void Kamera::orbitHassasiyetAyarla(float v) { orbitHassasiyet_ = std::clamp(v, 0.1f, 5.0f); }
void Kamera::panHassasiyetAyarla(float v) { panHassasiyet_ = std::clamp(v, 0.1f, 5.0f); }
// Must stay below 1, or the zoom direction would reverse.
void Kamera::zoomOranAyarla(float v) { zoomOran_ = std::clamp(v, 0.5f, 0.98f); }
void Kamera::yumusatmaAyarla(float v) { yumusatma_ = std::clamp(v, 1.0f, 40.0f); }

namespace {

ayar::AyarTanim f32Ayar(const char* anahtar, const char* etiket, const char* aciklama, double varsayilan,
                        double min, double maks, std::function<float()> al, std::function<void(float)> ata) {
  ayar::AyarTanim t;
  t.anahtar = anahtar;
  t.kategori = "Kamera";
  t.etiket = etiket;
  t.aciklama = aciklama;
  t.tur = ayar::AyarTuru::F32;
  t.varsayilan = ayar::AyarDeger(varsayilan);
  t.min = min;
  t.maks = maks;
  // Settings carry doubles and the camera floats, so both directions convert here.
  t.al = [al = std::move(al)]() { return ayar::AyarDeger(static_cast<double>(al())); };
  t.ata = [ata = std::move(ata)](const ayar::AyarDeger& d) { ata(static_cast<float>(d.d)); };
  return t;
}

}  // namespace

void kameraAyarlariniKaydet(ayar::AyarSistemi& sistem, Kamera& kamera) {
  // The callbacks keep this pointer, so the camera must outlive the registered settings.
  Kamera* k = &kamera;
  ayar::AyarTanim orto;
  orto.anahtar = "kamera.ortografik";
  orto.kategori = "Kamera";
  orto.etiket = "Ortografik izdüşüm";
  orto.aciklama = "Kapalı = perspektif, açık = ortografik (paralel).";
  orto.tur = ayar::AyarTuru::Bool;
  orto.varsayilan = ayar::AyarDeger(false);
  orto.al = [k]() { return ayar::AyarDeger(k->ortografik()); };
  orto.ata = [k](const ayar::AyarDeger& d) { k->ortografikAyarla(d.b); };
  sistem.kaydet(std::move(orto));
  sistem.kaydet(f32Ayar(
      "kamera.fov", "Görüş açısı (°)", "Perspektif dikey FOV. Küçük = tele, büyük = geniş açı.", 45, 20, 100,
      // Degrees come back from radians a few ulps off (45 reads 45.000008): rounded to 1e-4 degree,
      // a value set is read back as set and the default shows as unchanged.
      [k] { return std::round(k->fovDerece() * 1e4f) / 1e4f; }, [k](float v) { k->fovAyarla(v); }));
  // The limits given here and in the other numeric settings equal the clamps in the camera's
  // setters; change them together, or the value read back will differ from the one entered.
  sistem.kaydet(f32Ayar(
      "kamera.orbitHassasiyet", "Döndürme hassasiyeti", "Orbit sürükleme hız çarpanı (1 = varsayılan).", 1,
      0.1, 5, [k] { return k->orbitHassasiyet(); }, [k](float v) { k->orbitHassasiyetAyarla(v); }));
  sistem.kaydet(f32Ayar(
      "kamera.panHassasiyet", "Kaydırma hassasiyeti", "Pan sürükleme hız çarpanı (1 = varsayılan).", 1, 0.1,
      5, [k] { return k->panHassasiyet(); }, [k](float v) { k->panHassasiyetAyarla(v); }));
  sistem.kaydet(f32Ayar(
      "kamera.zoomOran", "Yakınlaştırma oranı", "Tekerlek adımı başına mesafe oranı. Düşük = hızlı zoom.",
      0.82, 0.5, 0.98, [k] { return k->zoomOran(); }, [k](float v) { k->zoomOranAyarla(v); }));
  sistem.kaydet(f32Ayar(
      "kamera.yumusatma", "Hareket yumuşatma",
      "Kamera geçiş yumuşaklığı. Düşük = ağır süzülme, yüksek = anında.", 14, 1, 40,
      [k] { return k->yumusatma(); }, [k](float v) { k->yumusatmaAyarla(v); }));
}

}  // namespace zerka
