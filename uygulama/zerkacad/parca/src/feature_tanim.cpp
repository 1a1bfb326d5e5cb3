/*
 * Holds the fixed table of part feature types, with the parameters, defaults, limits and display
 * conditions of each, and the metric thread list. The table is built once on first use and then
 * only read, so pointers from featureTanimBul stay valid until the program shuts down. Choices are
 * stored as zero-based indexes in a double, which ties the order of the option texts to the
 * conditions that test them. A check for values that are not finite sits beside the table.
 */
#include "zerka/parca/feature_tanim.h"

#include <algorithm>
#include <cmath>

namespace zerka::parca {

std::string sayiDegilMesaji(const std::string& anahtar) { return "Değer sayı değil: " + anahtar; }

std::string sayiOlmayanParametre(const ParametreHaritasi& harita) {
  // Picks the smallest offending key, so the message does not depend on the map's iteration order.
  // With b = NaN and a = infinity it names a. An empty string means that all values are finite.
  const std::string* ilk = nullptr;
  for (const auto& [k, v] : harita)
    if (!std::isfinite(v) && (!ilk || k < *ilk)) ilk = &k;
  return ilk ? sayiDegilMesaji(*ilk) : std::string();
}

namespace {

// Stores the limits as given, without checking them against each other or clamping the default.
ParametreTanim sayi(const char* anahtar, const char* etiket, double varsayilan, double enAz, double enCok,
                    double adim, const char* birim) {
  ParametreTanim p;
  p.anahtar = anahtar;
  p.etiket = etiket;
  p.tur = Sayi;
  p.varsayilan = varsayilan;
  p.enAz = enAz;
  p.enCok = enCok;
  p.adim = adim;
  p.birim = birim;
  return p;
}

ParametreTanim bayrak(const char* anahtar, const char* etiket) {
  ParametreTanim p;
  p.anahtar = anahtar;
  p.etiket = etiket;
  p.tur = Bayrak;
  return p;
}

ParametreTanim secim(const char* anahtar, const char* etiket, std::vector<std::string> secenekler) {
  ParametreTanim p;
  p.anahtar = anahtar;
  p.etiket = etiket;
  p.tur = Secim;
  p.secenekler = std::move(secenekler);
  return p;
}

// Shown while the key holds a choice that truncates to `deger`.
std::function<bool(const ParametreHaritasi&)> secimEsit(const char* anahtar, int deger) {
  // The key is copied into the closure, so the condition does not rely on the caller's pointer. A
  // missing key hides the row, and 1.9 matches deger 1.
  return [anahtar = std::string(anahtar), deger](const ParametreHaritasi& p) {
    const auto it = p.find(anahtar);
    return it != p.end() && static_cast<int>(it->second) == deger;
  };
}

// Shared by shaft and groove, so a change here alters both.
std::vector<ParametreTanim> donmeParametreleri() {
  return {sayi("aci", "Açı", 360, 0.001, 360, 1, "°"),
          secim("eksen", "Eksen", {"Sketch X (U)", "Sketch Y (V)", "Dünya X", "Dünya Y", "Dünya Z"}),
          bayrak("tersYon", "Eksen Ters")};
}

std::vector<FeatureTanim> tabloKur() {
  std::vector<FeatureTanim> t;
  t.push_back({"pad", "Pad (Kabartma)", "\u2B12", "Feature", true,
               {sayi("uzunluk", "Uzunluk", 10, 0.001, 0, 0.5, "mm"), bayrak("tersYon", "Yön Ters"),
                bayrak("simetrik", "Simetrik (iki yön)")}});
  t.push_back({"pocket", "Pocket (Cep)", "\u2B13", "Feature", false,
               {sayi("derinlik", "Derinlik", 10, 0.001, 0, 0.5, "mm"), bayrak("tersYon", "Yön Ters"),
                bayrak("simetrik", "Simetrik (iki yön)")}});
  t.push_back({"shaft", "Shaft (Döndür)", "\u27F3", "Feature", true, donmeParametreleri()});
  t.push_back({"groove", "Groove (Oyuk)", "\u25E0", "Feature", false, donmeParametreleri()});

  std::vector<ParametreTanim> d;
  d.push_back(secim("tip", "Delik Türü", {"Basit", "Counterbore", "Countersink"}));
  d.push_back(sayi("konumX", "Konum X", 0, -1000000, 0, 0.5, "mm"));
  d.push_back(sayi("konumY", "Konum Y", 0, -1000000, 0, 0.5, "mm"));
  d.push_back(sayi("konumZ", "Konum Z", 0, -1000000, 0, 0.5, "mm"));
  d.push_back(sayi("eksenX", "Eksen X", 0, -1000000, 0, 0.05, ""));
  d.push_back(sayi("eksenY", "Eksen Y", 0, -1000000, 0, 0.05, ""));
  d.push_back(sayi("eksenZ", "Eksen Z", 0, -1000000, 0, 0.05, ""));
  d.push_back(sayi("cap", "Çap Ø", 5, 0.001, 0, 0.5, "mm"));
  d.push_back(sayi("derinlik", "Derinlik", 10, 0.001, 0, 0.5, "mm"));
  d.push_back(sayi("cbCap", "CB Çap", 10, 0.001, 0, 0.5, "mm"));
  // The condition belongs to the row pushed just before it, so each pair of lines must stay
  // together. Index 1 is Counterbore and 2 is Countersink in the choice list above.
  d.back().kosul = secimEsit("tip", 1);
  d.push_back(sayi("cbDerinlik", "CB Derinlik", 4, 0.001, 0, 0.5, "mm"));
  d.back().kosul = secimEsit("tip", 1);
  d.push_back(sayi("csCap", "CS Çap", 10, 0.001, 0, 0.5, "mm"));
  d.back().kosul = secimEsit("tip", 2);
  d.push_back(sayi("csAci", "CS Açı", 90, 1, 179, 1, "°"));
  d.back().kosul = secimEsit("tip", 2);
  d.push_back(bayrak("vDip", "Matkap Ucu (V-118°)"));
  d.push_back(bayrak("tersYon", "Yön Ters"));
  d.push_back(bayrak("disli", "Dişli (metrik)"));
  // These names follow the order of DISLILER: a choice's index is also the position of its entry
  // there.
  d.push_back(secim("disliStd", "Standart", {"M3", "M4", "M5", "M6", "M8", "M10", "M12", "M16", "M20", "M24"}));
  // The standard matters only for a threaded hole, so its row follows the disli flag.
  d.back().kosul = [](const ParametreHaritasi& p) {
    const auto it = p.find("disli");
    return it != p.end() && it->second > 0.5;
  };
  t.push_back({"hole", "Hole (Delik)", "\u25CE", "Feature", false, std::move(d)});
  return t;
}

// The size must agree with the upper bound 9 in metrikDisli.
constexpr MetrikDisli DISLILER[10] = {{"M3", 2.5},  {"M4", 3.3},   {"M5", 4.2},   {"M6", 5.0},   {"M8", 6.8},
                                      {"M10", 8.5}, {"M12", 10.2}, {"M16", 14.0}, {"M20", 17.5}, {"M24", 21.0}};

}  // namespace

const std::vector<FeatureTanim>& featureTanimlari() {
  // A function-local static is initialised on the first call, and the language makes that
  // initialisation thread-safe.
  static const std::vector<FeatureTanim> tablo = tabloKur();
  return tablo;
}

// Exact, case-sensitive match on the type key. Callers must handle null for an unknown type.
const FeatureTanim* featureTanimBul(const std::string& tip) {
  for (const FeatureTanim& t : featureTanimlari())
    if (t.tip == tip) return &t;
  return nullptr;
}

// An index outside the list is pulled to the nearest end: -1 gives M3, 4 gives M8 and 12 gives
// M24.
const MetrikDisli& metrikDisli(int i) { return DISLILER[std::clamp(i, 0, 9)]; }

}  // namespace zerka::parca
