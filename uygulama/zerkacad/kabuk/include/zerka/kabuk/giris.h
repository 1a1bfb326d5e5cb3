#pragma once
// The program's entry: crash handler, the switches, the scenario log, and the application main
// run inside a handler that turns an escaped std::exception into a crash record and exit status 3.
// Crash records and the scenario log go to the user's state folder, never beside the program.
#include <functional>
#include <string>

namespace zerka {

inline constexpr int OTO_TEST_KARE = 30;
inline constexpr int CIKIS_ISTISNA = 3;

struct KomutSatiri {
  int otoTestKare = 0;   // 30 with "--oto-test"
  bool senaryo = false;  // "--senaryo-dokum"
  bool yardim = false;   // "--help" or "-h" as a whole argument: the options are printed, no window
};

// The text "--help" prints.
extern const char* const YARDIM_METNI;

// The arguments after the program name joined by single spaces.
std::string komutSatiriBirlestir(int argc, const char* const* argv);

// Each run switch is found by a plain substring search in the joined line, so switches may stand in
// any order, together, or inside a longer argument; the help switch must be a whole argument.
KomutSatiri komutSatiriOku(const std::string& satir);

// Sends standard output and error to "senaryo.log" in `klasor` (or the state folder when it cannot be
// written there), unbuffered, both to the one file in write order. Returns the path, empty on failure.
std::string senaryoGunlugunuAc(const std::string& klasor);

// The whole entry, in order: the help switch (prints YARDIM_METNI to standard output and returns 0
// without running `uygulama`), crash handler, switches, scenario log, then `uygulama` inside the
// std::exception handler. Returns its result, or 3 after an escaped std::exception (recorded in
// `kayitKlasoru`, the user's state folder when empty).
int girisCalistir(int argc, const char* const* argv, const std::function<int(int, bool)>& uygulama,
                  const std::string& kayitKlasoru = {});

}  // namespace zerka
