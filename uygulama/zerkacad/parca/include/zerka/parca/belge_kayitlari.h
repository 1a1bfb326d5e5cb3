#pragma once
// Part-design features (chunks FEAT, KNAR and KNBY) and shape-design elements (chunk GSDE) in the document
// file: written with a save and brought back on load with their parameters, sketches, targets and result
// nodes. Each system registers one of these with its scene for its lifetime.
#include <memory>

#include "zerka/belge/belge_dosyasi.h"

namespace zerka::parca {
class PartDesignSistemi;
}
namespace zerka::gsd {
class GsdSistemi;
}

namespace zerka::parca {

inline constexpr uint32_t FEAT_ETIKETI = io::etiket("FEAT");
inline constexpr uint32_t GSDE_ETIKETI = io::etiket("GSDE");
// The features' fillets and chamfers. Written with every save, so that its presence also tells a
// document whose feature results are exact as saved from an older one.
inline constexpr uint32_t KNAR_ETIKETI = io::etiket("KNAR");
// The sizes of the edges those fillets and chamfers are on, in the same order; a document without
// it keeps its edges' sizes unknown.
inline constexpr uint32_t KNBY_ETIKETI = io::etiket("KNBY");

// Registered with the system's scene on construction, withdrawn on destruction.
std::unique_ptr<io::BelgeEki> featureBelgeEkiKur(PartDesignSistemi* sistem);
std::unique_ptr<io::BelgeEki> gsdBelgeEkiKur(gsd::GsdSistemi* sistem);

}  // namespace zerka::parca
