#pragma once
// Edit windows of the shape-design elements, one per open element, keyed by its entity id. Edits
// rebuild at once; points can be clicked in the scene, several in a row. "✔ Tamam" keeps the
// element, "✖ İptal" removes a new one and puts an existing one back.
#include <cstddef>
#include <string>
#include <vector>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

class Cekirdek;
class Sahne;
class SahneRefSecim;
namespace gsd {
class GsdSistemi;
class GsdFeature;
}  // namespace gsd
namespace parca {
struct FeatureTanim;
struct ParametreTanim;
}  // namespace parca

void gsdPenceresiAc(VarlikId id);
bool gsdPenceresiAcikMi(VarlikId id);
void gsdPencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, gsd::GsdSistemi& sistem, SahneRefSecim& ref);
void gsdPenceresiCiz(Cekirdek& cekirdek, Sahne& sahne, gsd::GsdSistemi& sistem, gsd::GsdFeature& f,
                     SahneRefSecim& ref);
void gsdParametreleriCiz(SahneRefSecim& ref, gsd::GsdSistemi& sistem, gsd::GsdFeature& f,
                         const parca::FeatureTanim& tanim);

// Keys of the row's point parameters shown for the element's values, in table order.
std::vector<std::string> noktaAnahtarlari(const gsd::GsdFeature& f, const parca::FeatureTanim& tanim);
void noktayiYaz(gsd::GsdSistemi& sistem, VarlikId id, const std::string& anahtar, const Vec3<double>& konum);
// Starts the pick that fills the keys from `baslangic` on, one per click; the prompt counts them.
void noktaSecBaslat(SahneRefSecim& ref, gsd::GsdSistemi& sistem, gsd::GsdFeature& f,
                    const std::string& anahtar, std::vector<std::string> anahtarlar, size_t baslangic);

// "✔ Tamam": false while the element has a failure. "✖ İptal": the element this window made is
// removed; an element that was there before gets back the values and name it had when its window
// opened. The close box keeps the edits. Kept edits of an element that was there before are one
// undo step (none when nothing changed).
bool gsdOnayla(gsd::GsdSistemi& sistem, SahneRefSecim& ref, VarlikId id);
void gsdIptal(gsd::GsdSistemi& sistem, SahneRefSecim& ref, VarlikId id);
void gsdPenceresiKapat(gsd::GsdSistemi& sistem, SahneRefSecim& ref, VarlikId id);

void gsdPencereleriniSifirla();

}  // namespace zerka
