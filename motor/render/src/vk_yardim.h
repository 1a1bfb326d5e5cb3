#pragma once
// The building blocks are public (the UI kit's overlay uses them too).
#include "zerka/render/vk_yardim.h"

namespace zerka {
// Counts a graphics pipeline made (boru_hazirlayici.cpp).
void boruOlusturulduSay();
}  // namespace zerka
