#pragma once
// Plain entity components shared by the document, the shell and the panels.
#include <string>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

// Name of an entity (groups and other entities without a render node).
struct AdBilesen {
  std::string ad;
};

// Visibility; an entity without one counts as visible.
struct GorunurBilesen {
  bool gorunur = true;
};

// Parent entity; absent or VARLIK_YOK means top level.
struct HiyerarsiBilesen {
  VarlikId ebeveyn = VARLIK_YOK;
};

// Icon glyph in UTF-8, set on imported nodes.
struct SimgeBilesen {
  std::string simge;
};

// Colour of an entity, components 0..1.
struct RenkBilesen {
  Vec3<float> renk;
};

}  // namespace zerka
