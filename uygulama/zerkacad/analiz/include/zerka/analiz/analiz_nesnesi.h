#pragma once
// The two document objects of the analyses: one analysis of one body (kind, parameters, mode,
// last result and report) and one section plane; the record that hands an analysis to the scene
// renderer; the legend's histogram.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/belge/belge_ciz.h"
#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/cekirdek/donusum.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::analiz {

// The kinds are the renderer's colouring kinds.
using AnalizTuru = uint8_t;
namespace analiz_turu = ::zerka::analiz_turu;

using AnalizModu = uint8_t;
namespace analiz_modu {
inline constexpr AnalizModu Hizli = 0;
inline constexpr AnalizModu Hibrit = 1;
inline constexpr AnalizModu Kesin = 2;
}  // namespace analiz_modu

// Display name and glyph of a kind (low 8 bits); "Analiz" and a microscope for unknown kinds.
const char* analizTuruAdi(uint32_t tur);
const char* analizTuruSimgesi(uint32_t tur);
// "Hızlı (GPU)", "Hibrit (GPU + arka rapor)", "Kesin (tam CPU)", else "?".
const char* analizModuAdi(uint32_t mod);
// Names of the curvature measures: "Gauss (K)", "Ortalama (H)", "Maks |k|"; "?" outside.
const char* egrilikOlcusuAdi(uint32_t olcu);
// The sign convention of a curvature measure as the legend states it: against the outward normal,
// a bulge is positive and a hole negative (Gauss: a ball positive, a saddle negative).
const char* egrilikIsaretiMetni(uint32_t olcu);

// The mode every new analysis starts in; process-wide, not saved.
AnalizModu varsayilanMod();
void varsayilanModAyarla(AnalizModu mod);

struct AnalizSonucu {
  uint32_t durum = 2;           // 1: per-face values stored; 2: none to draw
  std::vector<float> degerler;  // by face number; below -900 means no value
  float min = 0.0f;             // legend range
  float maks = 0.0f;
  std::string birim;
  uint32_t uyariSayisi = 0;  // flagged items
  bool hesaplandi = false;
  float ornekAraligi = 0.0f;  // spacing of the sample points of a sampled measure, world units; 0 none
};

// Back to the defaults; the unit stays.
void sonucSifirla(AnalizSonucu& s);

struct RaporSatiri {
  std::string metin;
  double deger = 0.0;
  bool vurgu = false;
};

struct YaricapSinifi {
  float min = 0.0f;
  float maks = 0.0f;
  Vec3<float> renk{0.6f, 0.6f, 0.6f};
  std::string ad;
  float nominal = 0.0f;
  float tolerans = 0.0f;
};

class AnalizNesnesi : public DokumanNesnesi {
 public:
  AnalizNesnesi(VarlikId varlik, AnalizTuru tur);

  const char* tipAdi() const override { return "Analiz"; }
  std::string ad() const override { return adMetni; }
  void adAyarla(const std::string& yeniAd) override { adMetni = yeniAd; }
  std::vector<Ozellik> ozellikler(Dunya& dunya) override;

  // Pull direction normalised; a vector of squared length up to 1e-8 becomes (0, 0, 1).
  void cekimYonuAyarla(Vec3<float> v);

  VarlikId hedefGovde = VARLIK_YOK;
  bool aktif = true;
  AnalizModu mod;
  Vec3<float> cekimYonu{0.0f, 0.0f, 1.0f};
  std::vector<YaricapSinifi> yaricapSiniflari;
  float minYaricapEsigi = 3.0f;
  float yaricapLejantMaks = 50.0f;
  float inceEsik = 2.0f;
  float kalinlikLejantMaks = 40.0f;
  uint8_t egrilikOlcusu = 1;
  float egrilikMaks = 0.2f;
  uint32_t renkRampasi = 1;
  float seritSayisi = 16.0f;
  float faz = 0.0f;
  float g1Esik = 5.0f;
  AnalizSonucu sonuc;
  std::vector<RaporSatiri> raporSatirlari;
  std::string rapor;
  const AnalizTuru tur;
  std::string adMetni;
  bool bayat = true;
};

class KesitDuzlemi : public DokumanNesnesi {
 public:
  explicit KesitDuzlemi(VarlikId varlik) : DokumanNesnesi(varlik) {}

  const char* tipAdi() const override { return "Kesit"; }
  std::string ad() const override { return adMetni; }
  void adAyarla(const std::string& yeniAd) override { adMetni = yeniAd; }
  std::vector<Ozellik> ozellikler(Dunya& dunya) override;

  // merkez + normal * mesafe.
  Vec3<float> nokta() const { return merkez + normal * mesafe; }

  bool aktif = true;
  bool ters = false;
  Vec3<float> normal{0.0f, 0.0f, 1.0f};
  Vec3<float> merkez{0.0f, 0.0f, 0.0f};
  float mesafe = 0.0f;
  // The body the base point belongs to (its centre at creation, or a picked point on one of its
  // faces) and that point in the body's coordinates: the base point moves with the body. 0 when
  // the base point is fixed in the world.
  VarlikId referansGovde = VARLIK_YOK;
  Vec3<double> yerelMerkez{0.0, 0.0, 0.0};
  bool yuzeyReferansi = false;  // the base point was picked on a face
  bool profilGoster = true;
  VarlikId profilVarligi = VARLIK_YOK;
  VarlikId kapakVarligi = VARLIK_YOK;
  std::string adMetni;
};

// The plane in the coordinates of a body placed by `donusum`: its point through the inverse
// transform, its normal through the inverse transpose (so that an uneven scale keeps it normal).
void yereleDuzlem(const DonusumBilesen& donusum, const KesitDuzlemi& k, Vec3<double>& nokta,
                  Vec3<double>& normal);

// How one analysed body is coloured this frame.
struct AnalizCizimParametreleri {
  bool etkin = false;
  AnalizTuru tur = 0;
  VarlikId analiz = VARLIK_YOK;
  const AnalizSonucu* sonuc = nullptr;
  Vec3<float> cekimYonu{0.0f, 0.0f, 1.0f};
  float aralikMin = 0.0f;
  float aralikMaks = 1.0f;
  float draftEsigi = 0.0f;
  float seritSayisi = 16.0f;
  float faz = 0.0f;
  uint32_t renkRampasi = 1;
  const std::vector<YaricapSinifi>* siniflar = nullptr;
};

// The legend's 20 bins over [min, maks]: bins 0 to 18 split the range evenly and bin 19 holds the
// values at or above maks. Values below -900 are not counted.
inline constexpr int HISTOGRAM_KUTU = 20;
std::array<uint32_t, HISTOGRAM_KUTU> degerHistogrami(const std::vector<float>& degerler, float min,
                                                     float maks, uint32_t& sayilan);

}  // namespace zerka::analiz
