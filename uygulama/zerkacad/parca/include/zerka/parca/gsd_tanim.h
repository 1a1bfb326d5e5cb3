#pragma once
// Definition rows of the shape-design elements: four wire elements (point, line, circle, spline)
// and two surfaces built from a sketch profile. Mode and count values are read by adding 0.5 and
// truncating.
#include <functional>
#include <string>
#include <vector>

#include "zerka/parca/feature_tanim.h"

namespace zerka::gsd {

using parca::FeatureTanim;
using parca::ParametreHaritasi;
using parca::ParametreTanim;
using Kosul = std::function<bool(const ParametreHaritasi&)>;

// The rows nokta, cizgi, cember, spline, yuzeyExtrude, yuzeyRevolve; built once.
const std::vector<FeatureTanim>& gsdTanimlari();
const FeatureTanim* gsdTanimBul(const std::string& tip);
// A wire element (category "GSD-Tel"); everything else counts as a surface.
bool telMi(const FeatureTanim& tanim);
// Mode value of a stored double: plus 0.5, truncated toward zero.
inline int modDegeri(double deger) { return static_cast<int>(deger + 0.5); }
// True while the map holds the key and its mode value equals `deger`.
Kosul modEsit(const char* anahtar, int deger);

ParametreTanim sayiParametresi(const char* anahtar, const char* etiket, double varsayilan, const char* birim,
                               Kosul kosul = {});
ParametreTanim aralikParametresi(const char* anahtar, const char* etiket, double varsayilan, double enAz,
                                 double enCok, double adim, Kosul kosul = {});
ParametreTanim secimParametresi(const char* anahtar, const char* etiket, std::vector<std::string> secenekler);
// A point stored under anahtar + "x", "y", "z"; its default stands in varsayilan, enAz, enCok.
ParametreTanim noktaParametresi(const char* anahtar, const char* etiket, double x, double y, double z,
                                Kosul kosul = {});

}  // namespace zerka::gsd
