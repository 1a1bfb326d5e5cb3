#pragma once
// The kernel's mesher run within the layer's limits (see ucgenlemeSiniri in brep_govde.h).
#include <TopoDS_Shape.hxx>
#include <string>

namespace zerka::geometri {

// Meshes `sekil` at linear deflection `sapma` and angular deflection `aci`. Before the run the
// smallest element is floored at diagonal / sqrt(triangle budget), so a face cannot be refined
// far past the budget; during it a watch stops the mesher at its next checkpoint when the run
// passes the time limit or the process's resident memory grows past the memory limit. False with
// the reason ("sure siniri asildi ...", "bellek siniri asildi ...") when stopped; faces meshed
// before the stop keep their triangulation.
bool sinirliAgOlustur(const TopoDS_Shape& sekil, double sapma, double aci, std::string& neden);

}  // namespace zerka::geometri
