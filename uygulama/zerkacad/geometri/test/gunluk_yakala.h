#pragma once
// Captures both log streams around a call, and checks tables of calls that must fail quietly.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "zerka/geometri/brep_govde.h"

namespace zerka::geometri::test {

struct Gunluk {
  std::string cikti, hata;
  bool var(const std::string& s) const { return (cikti + hata).find(s) != std::string::npos; }
  bool bos() const { return cikti.empty() && hata.empty(); }
};

template <typename F>
Gunluk yakala(F&& f) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  f();
  Gunluk g;
  g.cikti = testing::internal::GetCapturedStdout();
  g.hata = testing::internal::GetCapturedStderr();
  return g;
}

// A call refused before the kernel.
struct RedDurumu {
  const char* ad;
  std::function<BrepGovde()> f;
};

// Every call gives no body and logs nothing.
inline void sessizReddedilir(std::span<const RedDurumu> durumlar) {
  for (const RedDurumu& d : durumlar) {
    SCOPED_TRACE(d.ad);
    BrepGovde sonuc;
    const Gunluk g = yakala([&] { sonuc = d.f(); });
    EXPECT_FALSE(sonuc.gecerli());
    EXPECT_TRUE(g.bos());
  }
}

}  // namespace zerka::geometri::test
