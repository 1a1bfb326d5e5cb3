#pragma once
// Name, visibility and colour of an entity whose data lives in its render node, shared by the
// document objects and view providers of bodies, reference geometry and sketches.
#include <string>

#include "zerka/cekirdek/dokuman_nesnesi.h"

namespace zerka {

// The node's name; "" without a node.
std::string dugumAdiniOku(Dunya& dunya, VarlikId id);
void dugumAdiniYaz(Dunya& dunya, VarlikId id, const std::string& ad);
// The node's visibility; hidden without a node.
bool dugumGorunurMu(Dunya& dunya, VarlikId id);
void dugumGorunurYaz(Dunya& dunya, VarlikId id, bool acik);
// The node's colour, or `yoksa` without a node.
Vec3<float> dugumRengi(Dunya& dunya, VarlikId id, const Vec3<float>& yoksa);
// The "Görünür" row over the node's visibility.
Ozellik dugumGorunurSatiri(Dunya& dunya, VarlikId id);

}  // namespace zerka
