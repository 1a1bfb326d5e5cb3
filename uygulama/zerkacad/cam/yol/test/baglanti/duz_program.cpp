// A program linked from the static libraries on its link line, with nothing added to the link:
// prints "ozet <hash at 1 thread> <hash at 8 threads> ortam <policy variables or ->" and, given the
// path of the shared object, the same hash run inside it.
#include <dlfcn.h>

#include <cstdio>

#include "yol_denemesi.h"

int main(int argc, char** argv) {
  using zerka::cam::test::yolDenemesi;
  const std::string ortam = zerka::cam::test::beklemeOrtami();
  std::printf("ozet %016llx %016llx ortam %s", static_cast<unsigned long long>(yolDenemesi(1)),
              static_cast<unsigned long long>(yolDenemesi(8)), ortam.empty() ? "-" : ortam.c_str());
  if (argc > 1) {
    void* so = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    auto f = so ? reinterpret_cast<unsigned long long (*)(int)>(dlsym(so, "zerkaYolDenemesi")) : nullptr;
    if (!f) {
      std::printf(" eklenti yuklenemedi: %s\n", dlerror());
      return 1;
    }
    std::printf(" eklenti %016llx", f(8));
  }
  std::printf("\n");
  return 0;
}
