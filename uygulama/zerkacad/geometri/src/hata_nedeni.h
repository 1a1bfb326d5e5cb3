#pragma once
// The reason of the exception being handled, for the layer's error lines: the kernel failure's
// type and message, "bellek yetersiz" when memory ran out, or the standard exception's text. Only
// called inside a catch block; nothing escapes it.
#include <Standard_Failure.hxx>
#include <Standard_Type.hxx>
#include <exception>
#include <new>
#include <string>

#include "zerka/cekirdek/gunluk.h"

namespace zerka::geometri {

inline std::string yakalananHata() noexcept {
  try {
    try {
      throw;
    } catch (const Standard_Failure& e) {
      std::string ad = e.DynamicType().IsNull() ? "Standard_Failure" : e.DynamicType()->Name();
      const char* m = e.GetMessageString();
      if (m && *m) ad += std::string(": ") + m;
      return ad;
    } catch (const std::bad_alloc&) {
      return "bellek yetersiz";
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "bilinmeyen hata";
    }
  } catch (...) {
    return {};
  }
}

// Runs `is`; any exception is logged as "<baslik>: <reason>" and gives `yedek`.
template <typename T, typename F>
T korumali(const char* baslik, T yedek, F&& is) {
  try {
    return is();
  } catch (...) {
    gunlukHata("{}: {}", baslik, yakalananHata());
    return yedek;
  }
}

}  // namespace zerka::geometri
