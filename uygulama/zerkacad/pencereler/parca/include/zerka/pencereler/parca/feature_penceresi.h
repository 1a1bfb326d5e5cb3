#pragma once
// Edit windows of the part-design features, one per open feature, keyed by its entity id. A new
// feature is pending until "✔ Tamam" records it as one undo step; "✖ İptal" and the close box
// throw a pending feature away without an undo entry. Edits rebuild the feature at once; closing
// the window of an existing feature records them as one undo step.
#include <string>
#include <vector>

#include "zerka/cekirdek/dunya.h"

namespace zerka {

class Cekirdek;
class Sahne;
class SahneRefSecim;
namespace parca {
class PartDesignSistemi;
class Feature;
struct FeatureTanim;
}  // namespace parca

// Opens the feature's window (again); nothing when it is open.
void featurePenceresiAc(VarlikId id);
bool featurePenceresiAcikMi(VarlikId id);
// Draws every open window; drops the entries of closed windows and of features that are gone.
void featurePencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, parca::PartDesignSistemi& sistem,
                           SahneRefSecim& ref);
void featurePenceresiCiz(Cekirdek& cekirdek, Sahne& sahne, parca::PartDesignSistemi& sistem,
                         parca::Feature& f, SahneRefSecim& ref);
void featureParametreleriCiz(parca::PartDesignSistemi& sistem, parca::Feature& f,
                             const parca::FeatureTanim& tanim);

// The window's steps, also run by its buttons. Confirm: false, with nothing changed, while the
// feature has a failure; a pending feature becomes one "Feature Ekle" step, an existing one a
// "Feature Düzenle" step when its values or links changed. Closing a pending feature's window
// cancels it; closing an existing feature's window records its edits as one "Feature Düzenle" step
// (a failed build stays, failed with its reason), so that the next undo takes back exactly them.
bool featureOnayla(Cekirdek& cekirdek, parca::PartDesignSistemi& sistem, SahneRefSecim& ref, VarlikId id);
// "✖ İptal" of a pending feature (removed, no undo entry) or "🗑 Sil" of an existing one (one
// "Feature Sil" step).
void featureIptal(Cekirdek& cekirdek, parca::PartDesignSistemi& sistem, SahneRefSecim& ref, VarlikId id);
void featurePenceresiKapat(Cekirdek& cekirdek, parca::PartDesignSistemi& sistem, SahneRefSecim& ref,
                           VarlikId id);
// "🗑 Sil" of the window: a feature nothing is built on goes at once (featureIptal, false); one with
// features built on it keeps its window, which names them and offers "🗑 Hepsini Sil" (all of them in
// one undo step) or "✖ Vazgeç" (true).
bool featureSilmeSorusu(Cekirdek& cekirdek, parca::PartDesignSistemi& sistem, SahneRefSecim& ref,
                        VarlikId id);
// The names the feature's window asks about, or null while it asks nothing.
const std::vector<std::string>* featureSilmeBagimlilari(VarlikId id);

// Starts the hole's placement pick: a click on a face writes the position, the drilling axis (into
// the face) and the picked body as target; the feature's own result keeps the old target.
void delikKonumSecimiBaslat(parca::PartDesignSistemi& sistem, SahneRefSecim& ref, VarlikId id);
// Starts the target pick of a removing feature: the picked body becomes its target, its own result
// (or a body built on it) is refused.
void hedefSecimiBaslat(parca::PartDesignSistemi& sistem, SahneRefSecim& ref, VarlikId id);

// Forgets every window, snapshot and pin (a new document, and the tests).
void featurePencereleriniSifirla();

}  // namespace zerka
