#pragma once
// Moving bodies between the program and exchange files or byte buffers: STEP import (flat with
// colours, or as the assembly tree), STEP / STL / IGES / OBJ export, deep copies and the
// kernel's binary B-rep bytes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/geometri/brep_govde.h"

namespace zerka::geometri {

// Progress report: fraction 0..1 and a step text. Called on the reading thread with the
// reader's lock held; may be empty.
using IlerlemeGeriCagrisi = std::function<void(float, std::string_view)>;

// One node of an imported assembly tree. Move-only like its body; members are destroyed in
// reverse order: children, body, name.
struct IthalDugum {
  std::string ad;                    // label name as UTF-8, "" without one
  bool govdeVar = false;             // the node carries a valid body
  RenkliGovde govde;                 // placed in world position; empty for an assembly
  std::vector<IthalDugum> cocuklar;  // components of an assembly, in document order
};

// Body list of the writers: not owned; null pointers and invalid bodies are skipped.
using GovdeListesi = std::vector<const BrepGovde*>;

std::vector<RenkliGovde> stepOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme);
std::vector<IthalDugum> stepHiyerarsiOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme);

bool stepYaz(const GovdeListesi& govdeler, const std::string& yol);
bool stlYaz(const GovdeListesi& govdeler, const std::string& yol, bool ikili, double sapma);
bool igesYaz(const GovdeListesi& govdeler, const std::string& yol);
bool objYaz(const GovdeListesi& govdeler, const std::string& yol, double sapma);

// A copy that shares no topology or geometry with its source (no face colours).
BrepGovde derinKopya(const BrepGovde& govde);

// Kernel binary B-rep bytes (format version 4, no triangulations, no normals, no colours).
std::string brepBaytYaz(const BrepGovde& govde);
BrepGovde brepBaytOku(const std::string& baytlar);

}  // namespace zerka::geometri
