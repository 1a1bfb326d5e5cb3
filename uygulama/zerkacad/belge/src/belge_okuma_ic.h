#pragma once
// Between the container's record codec and its reader: one chunk's payload decoded into the
// document by its tag (META, CMRA and the scene's own lists; any other tag is kept as stored).
#include <cstdint>

#include "zerka/belge/belge_dosyasi.h"

namespace zerka::io {

void bolumCoz(uint32_t tag, Okuyucu& o, ZerkaBelge& belge, bool& metaGoruldu);

}  // namespace zerka::io
