#pragma once
// Checks of values a person types into the CAM windows: the reason a value is refused, or an empty
// text when it is taken.
#include <string>

#include "zerka/cam/takim.h"

namespace zerka::cam {

// A feed, plunge feed or spindle speed: it must be a number above 0 ("İlerleme 0'dan büyük
// olmalı (girilen 0)").
std::string pozitifDegerHatasi(const char* ad, double deger);

// A step-down: above 0 and not deeper than the tool's diameter (a deeper step buries the tool in
// the material across its whole width); any positive value without a tool.
std::string kademeHatasi(double kademe, const Takim* takim);

}  // namespace zerka::cam
