#pragma once
// One shape-design element as a body: the wire builders by type key and parameters, the surfaces
// from their sketch's outline as one polyline with the sketch's frame.
#include <string>
#include <vector>

#include "zerka/geometri/brep_govde.h"
#include "zerka/parca/profil.h"

namespace zerka {
class Cekirdek;
class Sahne;
}  // namespace zerka

namespace zerka::gsd {

class GsdFeature;

// The element's body, empty on failure; the failure text is written only where the element has
// one for it.
geometri::BrepGovde gsdGeometriOlustur(Cekirdek& cekirdek, Sahne& sahne, const GsdFeature& f, std::string& hata);

// The sketch's outline chained from its first segment, in world space, with the frame; false
// unless at least two points are found. The frame is left alone on failure.
bool gsdProfilCikar(Cekirdek& cekirdek, Sahne& sahne, VarlikId sketch, std::vector<Vec3<double>>& noktalar,
                    bool& kapali, Vec3<double>& normal, Vec3<double>& xEkseni, Vec3<double>& yEkseni,
                    Vec3<double>& merkez);

// One chain grown at its end from the first segment; closed when it returns to its start with at
// least four points (the last one then dropped). True with at least two points.
bool zincirKur(const std::vector<parca::Segment>& segmentler, std::vector<Vec2<double>>& noktalar, bool& kapali);
bool noktalarCakisik(Vec2<double> a, Vec2<double> b);

}  // namespace zerka::gsd
