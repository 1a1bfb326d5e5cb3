#pragma once
// One shape-design element as a body: the wire builders by type key and parameters, the surfaces
// from every line, arc and curve of their sketch, chained into polylines, with the sketch's frame.
#include <string>
#include <vector>

#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/gsd_geometri.h"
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

// Every non-construction line, arc and curve of the sketch, chained (zincirleriKur), in world space,
// with the frame; false when the sketch gives no chain. The frame is left alone on failure.
bool gsdProfilCikar(Cekirdek& cekirdek, Sahne& sahne, VarlikId sketch,
                    std::vector<geometri::YuzeyProfili>& zincirler, Vec3<double>& normal,
                    Vec3<double>& xEkseni, Vec3<double>& yEkseni, Vec3<double>& merkez);

struct Zincir2 {
  std::vector<Vec2<double>> noktalar;
  bool kapali = false;
  // The segments taken, in travel order, with the way each is run.
  std::vector<parca::ZincirAdimi> adimlar;
};
// Every segment in exactly one chain: a chain starts at the first free segment in list order and
// grows at both ends, each time by the first free segment in list order that touches the end, until
// none does or it closes. Closed when it returns to its start with at least four points (the last
// one then dropped). Chains whose points all coincide (lines of no length) are left out.
std::vector<Zincir2> zincirleriKur(const std::vector<parca::Segment>& segmentler);
bool noktalarCakisik(Vec2<double> a, Vec2<double> b);

}  // namespace zerka::gsd
