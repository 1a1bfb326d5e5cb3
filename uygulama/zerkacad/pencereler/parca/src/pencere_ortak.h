#pragma once
// What the feature and the shape-design windows share: their colours, the title, the name field,
// one parameter's widget and the failure line.
#include <imgui.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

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

// One pass over a window family's open-window map: closed entries are erased, open ones are drawn
// by `ciz` (false when their object is gone, which erases the entry after `gitti`). The pass runs
// over a sorted copy of the ids, since a window's buttons change the map.
template <typename Ciz, typename Gitti>
void acikPencereleriGez(std::unordered_map<VarlikId, bool>& acik, Ciz&& ciz, Gitti&& gitti) {
  std::vector<VarlikId> idler;
  idler.reserve(acik.size());
  for (const auto& [id, a] : acik) idler.push_back(id);
  std::sort(idler.begin(), idler.end());
  for (const VarlikId id : idler) {
    const auto it = acik.find(id);
    if (it == acik.end()) continue;
    if (!it->second) {
      acik.erase(it);
    } else if (!ciz(id)) {
      gitti(id);
      acik.erase(id);
    }
  }
}

// The failure text of a build, "⚠ %s" in the problem colour; nothing for an empty text.
void hataSatiri(const std::string& hata);

}  // namespace zerka::pencere
