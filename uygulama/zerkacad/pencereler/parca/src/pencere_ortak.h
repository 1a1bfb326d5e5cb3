#pragma once
// What the feature and the shape-design windows share: their colours, the title, the name field,
// one parameter's widget and the failure line.
#include <imgui.h>

#include <string>

#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/parca/feature_tanim.h"

namespace zerka::pencere {

inline const ImVec4 BILGI_RENGI{0.10f, 0.85f, 1.00f, 1.0f};
inline const ImVec4 SORUN_RENGI{1.00f, 0.42f, 0.38f, 1.0f};
inline const ImVec4 IPUCU_RENGI{0.55f, 0.60f, 0.68f, 1.0f};
inline const ImVec4 CANLI_RENGI{0.30f, 0.90f, 0.45f, 1.0f};
inline const ImVec4 SECIM_DUGMESI_RENGI{0.16f, 0.45f, 0.22f, 1.0f};

// "glyph name###<kimlik><id>": the name is shortened on a character boundary when it is long, the
// identity after "###" is always whole, so a rename never merges or moves windows.
std::string pencereBasligi(const std::string& simge, const std::string& ad, const char* kimlik, uint32_t id);

// Full-width name field; every edit renames the object at once.
void adAlani(DokumanNesnesi& nesne);

// How a choice value picks its option: part design truncates, shape design rounds half up.
enum class SecimOkuma { Kes, Yuvarla };

// One parameter's widget with its label; true when the user changed it, with the new value.
bool parametreSatiri(const parca::ParametreTanim& p, double deger, SecimOkuma okuma, double& yeni);

// The failure text of a build, "⚠ %s" in the problem colour; nothing for an empty text.
void hataSatiri(const std::string& hata);

}  // namespace zerka::pencere
