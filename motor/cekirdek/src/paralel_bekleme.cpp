#include "zerka/cekirdek/paralel_bekleme.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zerka {

namespace {

ParalelBekleme gBekleme;

constexpr char kIsaret[] = "ZERKA_OMP_BEKLEME=";

bool basliyor(const char* s, const char* on) { return std::strncmp(s, on, std::strlen(on)) == 0; }

// Runs from the executable's .preinit_array, before any shared library's initialiser. OpenMP
// reads its environment in its own initialiser, but the C library's initialiser, which runs
// before it, puts back the environment the program was started with, so a variable set here
// would be lost: the program starts itself once more with the policy in its environment and a
// mark that it did. Where it cannot, it runs on with OpenMP's own policy.
void beklemeAyarla(int, char** argv, char** envp) {
  size_t n = 0;
  bool politika = false, isaretli = false;
  const char* donus = nullptr;
  for (; envp && envp[n]; ++n) {
    const char* e = envp[n];
    if (basliyor(e, "GOMP_SPINCOUNT=")) donus = e + 15;
    politika = politika || basliyor(e, "OMP_WAIT_POLICY=") || basliyor(e, "GOMP_SPINCOUNT=");
    isaretli = isaretli || basliyor(e, kIsaret);
  }
  if (isaretli) {
    gBekleme.donus = donus ? std::atol(donus) : 0;
    return;
  }
  if (politika) {
    gBekleme.ortamdan = true;
    return;
  }
  static char donusAyari[40], isaret[sizeof kIsaret + 1];
  std::snprintf(donusAyari, sizeof donusAyari, "GOMP_SPINCOUNT=%ld", kParalelDonus);
  std::snprintf(isaret, sizeof isaret, "%s1", kIsaret);
  char** yeni = static_cast<char**>(std::malloc((n + 3) * sizeof(char*)));
  if (!yeni || !argv || !argv[0]) return;
  std::memcpy(yeni, envp, n * sizeof(char*));
  yeni[n] = donusAyari;
  yeni[n + 1] = isaret;
  yeni[n + 2] = nullptr;
  // By the program's own path, so that it keeps its name in process lists.
  static char yol[4096];
  const ssize_t n2 = ::readlink("/proc/self/exe", yol, sizeof yol - 1);
  if (n2 > 0) {
    yol[n2] = 0;
    ::execve(yol, argv, yeni);
  }
  std::free(yeni);
}

}  // namespace

// The linker keeps this object (and so the entry below) in every program that links the core
// module: the module asks for this symbol on every link line.
extern "C" void zerka_paralel_bekleme_bagla() {}

__attribute__((section(".preinit_array"), used)) static void (*kBeklemeAyari)(int, char**,
                                                                              char**) = beklemeAyarla;

const ParalelBekleme& paralelBekleme() { return gBekleme; }

}  // namespace zerka
