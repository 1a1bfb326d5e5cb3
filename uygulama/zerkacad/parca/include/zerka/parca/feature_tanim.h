#pragma once
// Definition rows of the part-design features and the shape-design elements: type key, name,
// glyph, category and the ordered parameters with their defaults, editor limits and conditions.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zerka::parca {

using ParametreHaritasi = std::unordered_map<std::string, double>;

// The message refusing a value that is not a finite number for a parameter key.
std::string sayiDegilMesaji(const std::string& anahtar);
// The message for the first (by key) value of the map that is not a finite number; empty when
// every value is one.
std::string sayiOlmayanParametre(const ParametreHaritasi& harita);

enum ParametreTuru : int32_t { Sayi = 0, Aralik = 1, Tamsayi = 2, Bayrak = 3, Secim = 4, Nokta = 5 };

struct ParametreTanim {
  std::string anahtar;
  std::string etiket;
  int32_t tur = Sayi;
  double varsayilan = 0.0;
  double enAz = 0.0;
  double enCok = 0.0;  // 0 or less: no upper limit
  double adim = 0.0;
  std::string birim;
  std::vector<std::string> secenekler;
  // Empty: always shown; otherwise shown while it holds for the current parameters.
  std::function<bool(const ParametreHaritasi&)> kosul;
};

struct FeatureTanim {
  std::string tip;
  std::string ad;
  std::string simge;
  std::string kategori;
  bool ekleme = true;  // adds material (a body of its own) or removes it from a target
  std::vector<ParametreTanim> parametreler;
};

struct MetrikDisli {
  const char* ad;
  double matkapCapi;  // tap drill diameter, mm
};

// The five rows pad, pocket, shaft, groove, hole; built once.
const std::vector<FeatureTanim>& featureTanimlari();
// The row of the type key, or null.
const FeatureTanim* featureTanimBul(const std::string& tip);
// Thread row i, with i clamped to 0..9.
const MetrikDisli& metrikDisli(int i);

// Value of a key, or the default when the map lacks it.
inline double parametreOku(const ParametreHaritasi& p, const std::string& anahtar, double varsayilan) {
  const auto it = p.find(anahtar);
  return it == p.end() ? varsayilan : it->second;
}

}  // namespace zerka::parca
