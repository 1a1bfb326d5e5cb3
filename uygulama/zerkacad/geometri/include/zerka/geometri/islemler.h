#pragma once
// Builders of new bodies: centred primitives, booleans with face-colour transfer and the
// transform of a body by a node transform. None of them changes its inputs.
#include "zerka/geometri/brep_govde.h"

namespace zerka {
struct DonusumBilesen;
}

namespace zerka::geometri {

// Primitives centred on the origin; empty on a kernel failure.
BrepGovde kutuOlustur(double dx, double dy, double dz);
BrepGovde silindirOlustur(double r, double h);  // axis Z, z from -h/2 to h/2
BrepGovde kureOlustur(double r);
BrepGovde koniOlustur(double r, double h);  // base at z = -h/2, apex at z = h/2

// Runs kernel boolean algorithm `Algoritma` on (a, b) and carries both operands' face colours
// onto the result; `ad` names the operation in log lines. Instantiated for BRepAlgoAPI_Fuse,
// BRepAlgoAPI_Cut and BRepAlgoAPI_Common.
template <class Algoritma>
BrepGovde booleanIslemi(const BrepGovde& a, const BrepGovde& b, const char* ad);

BrepGovde birlestir(const BrepGovde& a, const BrepGovde& b);  // a ∪ b
BrepGovde cikar(const BrepGovde& a, const BrepGovde& b);      // a − b
BrepGovde kesistir(const BrepGovde& a, const BrepGovde& b);   // a ∩ b

// p' = s · R(p) + konum, with s = olcek.x (uniform); face colours are kept.
BrepGovde donustur(const BrepGovde& govde, const DonusumBilesen& donusum);

}  // namespace zerka::geometri
