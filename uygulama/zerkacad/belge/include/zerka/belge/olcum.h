#pragma once
// Measurement tool: a calliper on one picked element (coordinates, length, radius, diameter,
// area, body centre) and a ruler between two picks (distance under a snap mode per pick, or the
// angle between two planes). Stored measurements follow the geometry they refer to.
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

class Sahne;
class OlayGunlugu;

// A raw pick.
struct OlcumHedefi {
  uint8_t gecerli = 0;
  VarlikId varlik = VARLIK_YOK;
  int32_t alt = 0;      // face, edge or vertex number from 1; 0 for a body or a free point
  int32_t eleman = 0;   // 0 body, 1 face, 2 edge, 3 vertex (free points too)
  uint8_t serbest = 0;  // free point on the entity's surface
  Vec3<float> nokta{};  // free point in the node's own frame
};

// What one pick is, in world space.
struct OlcumSecimi {
  bool gecerli = false;
  OlcumHedefi hedef;
  std::string tur;     // "Nokta", "Çizgi", "Yüzey", "Gövde"
  std::string altTur;  // "Serbest", "Çember", "Doğru", "Eğri", "Düzlem", "Silindir", "Küre"
  Vec3<float> konum{};
  Vec3<float> eksen{};  // circle axis, plane normal, cylinder axis
  Vec3<float> yon{};    // straight edge direction
  bool duzlem = false;
  bool silindir = false;
  bool kure = false;
  bool dogru = false;
  bool cember = false;
  float yaricap = 0.0f;
  double uzunluk = 0.0;
  double alan = 0.0;
  std::vector<Vec3<float>> noktalar;  // world samples used for snapping
};

// Kinds of a measurement.
namespace olcum_turu {
inline constexpr int32_t Mesafe = 0;
inline constexpr int32_t Uzunluk = 1;
inline constexpr int32_t Aci = 2;
inline constexpr int32_t Yaricap = 3;
inline constexpr int32_t Cap = 4;
inline constexpr int32_t Alan = 5;
inline constexpr int32_t Koordinat = 6;
}  // namespace olcum_turu

// Snap modes of a pick: 0 smart, 1 nearest then perpendicular, 2 nearest, 3 centre, 4 farthest,
// 5 farthest then perpendicular.
namespace olcum_modu {
inline constexpr int32_t Akilli = 0;
inline constexpr int32_t KisaDuz = 1;
inline constexpr int32_t EnKisa = 2;
inline constexpr int32_t Merkez = 3;
inline constexpr int32_t EnUzak = 4;
inline constexpr int32_t UzakDuz = 5;
}  // namespace olcum_modu

// One measurement, pending (kimlik 0) or stored.
struct OlcumKaydi {
  uint32_t kimlik = 0;
  int32_t tur = 0;
  int32_t mod1 = 0;
  int32_t mod2 = 0;
  OlcumHedefi hedef1;
  OlcumHedefi hedef2;
  // Dimension drawing, moved by the 3D view's handles.
  float ofset = 0.0f;
  float donus = 0.0f;
  float ucOfset1 = 0.0f;
  float ucOfset2 = 0.0f;
  float bosluk1 = 0.0f;
  float bosluk2 = 0.0f;
  bool gecerli = true;
  double deger = 0.0;
  std::string metin;
  std::string baslik;
  Vec3<float> nokta1{};
  Vec3<float> nokta2{};
  Vec3<float> etiket{};
  Vec3<float> yon{};
  std::vector<Vec3<float>> yayNoktalari;
};

const char* olcumModuAdi(int mod);
const char* olcumModuSimgesi(int mod);

class OlcumSistemi {
 public:
  OlcumSistemi(Sahne& sahne, OlayGunlugu& olaylar);
  OlcumSistemi(const OlcumSistemi&) = delete;
  OlcumSistemi& operator=(const OlcumSistemi&) = delete;

  bool aktif = false;  // the measurement window is open
  int32_t kip = 1;     // 0 calliper, 1 ruler, 2 settings
  int32_t filtre1 = 0;
  int32_t filtre2 = 0;  // 0 any, 1 faces, 2 edges, 3 vertices, 4 free surface point
  int32_t mod1 = 0;
  int32_t mod2 = 0;
  bool otomatikKalici = false;
  int32_t ondalik = 3;
  Vec3<float> kameraSag{1.0f, 0.0f, 0.0f};
  Vec3<float> kameraYukari{0.0f, 1.0f, 0.0f};
  OlcumSecimi secim1;
  OlcumSecimi secim2;
  bool sonucVar = false;
  OlcumKaydi bekleyen;

  // A picked scene element; `tur` is the hovered kind (1, 2, 3 kept, else body).
  void elemanSec(VarlikId varlik, int alt, int tur);
  // A free point on an entity's surface, in world space.
  void noktaEkle(VarlikId varlik, Vec3<float> dunyaNoktasi);
  void secimEkle(const OlcumHedefi& h);
  // Pick filter the 3D view applies for the next pick.
  int beklenenFiltre() const;
  void sifirla();
  void bekleyeniGuncelle();
  bool kayitEkle();
  void olcumSil(uint32_t kimlik);
  void hepsiniSil();
  void metinleriYenile();
  // Recomputes every measurement that refers to `v` (moved, rebuilt or removed).
  void varlikDegisti(VarlikId v);
  const std::vector<OlcumKaydi>& kaliciOlcumler() const { return olcumler_; }
  // The 3D view moves a stored dimension's offsets with its handles.
  std::vector<OlcumKaydi>& kaliciOlcumler() { return olcumler_; }

  // Analysis of one pick; not valid when its entity, body or element is missing.
  OlcumSecimi siniflandir(const OlcumHedefi& h) const;
  // Recomputes `k` from its picks and modes; `yeni` also sets the dimension offset.
  void hesapla(OlcumKaydi& k, bool yeni) const;

 private:
  Vec3<float> olcuYonu(const Vec3<float>& p1, const Vec3<float>& p2) const;

  Sahne* sahne_;
  OlayGunlugu* olaylar_;
  std::vector<OlcumKaydi> olcumler_;
  uint32_t sayac_ = 0;
};

}  // namespace zerka
