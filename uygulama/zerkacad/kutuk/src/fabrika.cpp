/*
 * Creates the CPU engine that belongs to a type code; an unknown code gives a null pointer, so
 * callers must test the result.
 */
#include "zerka/kutuk/dexel3_motoru.h"
#include "zerka/kutuk/kutuk_motoru.h"
#include "zerka/kutuk/sdf_motoru.h"
#include "zerka/kutuk/zbuffer6_motoru.h"

namespace zerka::kutuk {

std::unique_ptr<KutukSimMotoru> kutukMotoruOlustur(uint8_t tur) {
  switch (tur) {
    case kMotorDexel3:
      return std::make_unique<Dexel3Motoru>();
    case kMotorSdf:
      return std::make_unique<SdfMotoru>();
    case kMotorZBuffer6:
      return std::make_unique<ZBuffer6Motoru>();
    default:
      return nullptr;
  }
}

}  // namespace zerka::kutuk
