#pragma once
// Settings registry: the process-wide list of user-adjustable settings. The registry owns no live
// values; each definition reads and writes its value through its own getter and setter.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::ayar {

// Kind of a setting; values above Secenek are not valid kinds.
enum class AyarTuru : uint8_t { Bool = 0, Int = 1, F32 = 2, F64 = 3, Metin = 4, Renk = 5, Secenek = 6 };
using AyarTur = AyarTuru;

// A setting's value: every field is present, the definition's kind says which one counts.
struct AyarDeger {
  bool b = false;
  int64_t i = 0;
  double d = 0.0;
  Vec3<float> renk{};
  std::string metin;

  AyarDeger() = default;
  AyarDeger(bool v) : b(v) {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) AyarDeger(I v) : i(static_cast<int64_t>(v)) {}
  AyarDeger(double v) : d(v) {}
  AyarDeger(std::string v) : metin(std::move(v)) {}
  // Keeps a string literal from choosing the bool constructor.
  AyarDeger(const char* v) : metin(v ? v : "") {}
  AyarDeger(const Vec3<float>& v) : renk(v) {}
};

struct AyarTanim {
  std::string anahtar;  // unique, dotted by group ("performans.fps_tavan"); must not be empty
  std::string kategori;
  std::string etiket;
  std::string aciklama;
  AyarTuru tur = AyarTuru::Bool;
  AyarDeger varsayilan;
  double min = 0.0;  // range offered by the settings window for kinds 1 to 3
  double maks = 0.0;
  std::vector<std::string> secenekler;        // allowed texts of a Secenek setting
  std::function<AyarDeger()> al;              // reads the live value; required
  std::function<void(const AyarDeger&)> ata;  // writes the live value; required
};

using DegisimCagrisi = std::function<void(const AyarTanim&, const AyarDeger&)>;

class AyarSistemi {
 public:
  static AyarSistemi& ornek();

  // Change callback: called with the definition and the value read back after every change
  // made through ata, sifirla, kategoriSifirla and bildir.
  DegisimCagrisi degisince;

  // Adds the definition, or replaces the one with the same key in its place. A definition without
  // key, getter or setter is ignored.
  void kaydet(AyarTanim tanim);

  AyarTanim* bul(std::string_view anahtar);
  const AyarTanim* bul(std::string_view anahtar) const;

  const std::vector<AyarTanim>& tanimlar() const { return tanimlar_; }

  // Distinct categories in order of first appearance.
  std::vector<std::string> kategoriler() const;

  // Calls fn for every definition of the category in list order; an empty category means all.
  void kategoriGez(std::string_view kategori, const std::function<void(const AyarTanim&)>& fn) const;
  void kategoriyiGez(std::string_view kategori, const std::function<void(const AyarTanim&)>& fn) const {
    kategoriGez(kategori, fn);
  }

  void degisimCagrisiAyarla(DegisimCagrisi cagri) { degisince = std::move(cagri); }

  bool ata(std::string_view anahtar, const AyarDeger& deger);
  void bildir(std::string_view anahtar);
  bool sifirla(std::string_view anahtar);
  // Resets every definition whose category is exactly the given one; returns how many.
  int kategoriSifirla(std::string_view kategori);

  // True when the live value's text form differs from the default's.
  bool degistiMi(const AyarTanim& tanim) const;

  // Text form of a value for the definition's kind. Numbers are written so that they read back to
  // the same value (f32 at single precision).
  static std::string metne(const AyarTanim& tanim, const AyarDeger& deger);
  // Parses the text into the field of `deger` that the kind uses; false (and `deger` untouched)
  // when it does not parse.
  static bool metindenOku(const AyarTanim& tanim, std::string_view metin, AyarDeger& deger);

  // "key=value\n" for every changed setting, in list order.
  std::string disaAktar() const;
  // Applies such lines through the setters, without the change callback; returns how many.
  int iceAktar(std::string_view metin);

 private:
  std::vector<AyarTanim> tanimlar_;
};

// The registry's text form and parsing as free functions.
inline std::string metneCevir(const AyarTanim& tanim, const AyarDeger& deger) {
  return AyarSistemi::metne(tanim, deger);
}
inline bool metindenCoz(const AyarTanim& tanim, std::string_view metin, AyarDeger& deger) {
  return AyarSistemi::metindenOku(tanim, metin, deger);
}

// A number read by strtod: whatever follows a valid number is ignored; false when nothing is read.
bool sayiOku(std::string_view metin, double& sayi);

}  // namespace zerka::ayar
