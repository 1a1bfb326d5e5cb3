#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "baglanti/yol_denemesi.h"
#include "zerka/cekirdek/yol.h"

using namespace zerka;
using namespace zerka::cam;

namespace {

// Runs a command line; its output and exit status.
std::pair<std::string, int> calistir(const std::string& komut) {
  std::string cikti;
  FILE* f = popen(komut.c_str(), "r");
  if (!f) return {"", -1};
  char tampon[512];
  while (std::fgets(tampon, sizeof tampon, f)) cikti += tampon;
  const int durum = pclose(f);
  return {cikti, WIFEXITED(durum) ? WEXITSTATUS(durum) : -1};
}

std::string onaltilik(uint64_t h) {
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(h));
  return s;
}

}  // namespace

// Nothing puts OpenMP's waiting policy or a restart's mark into the environment: not this test
// program, and not what it starts (the shell below sees the environment it inherits).
TEST(Baglanti, OrtamaBeklemePolitikasiKonmaz) {
  EXPECT_EQ(test::beklemeOrtami(), "");
  const auto [cikti, durum] =
      calistir("sh -c 'echo \"${GOMP_SPINCOUNT-yok} ${OMP_WAIT_POLICY-yok} ${ZERKA_OMP_BEKLEME-yok}\"'");
  EXPECT_EQ(durum, 0);
  EXPECT_EQ(cikti, "yok yok yok\n");
}

// A program linked from the static libraries alone and a shared object linking the scene layer and
// the toolpath library both build, run, and give this program's results bit for bit; the program
// runs the same when started through the dynamic loader, and sets no policy of its own.
TEST(Baglanti, DuzBaglananProgramVePaylasilanNesne) {
  const std::string dizin = uygulamaDizini();
  const std::string program = dizin + "zerka_yol_duz_program",
                    eklenti = dizin + "deneme_eklentiler/yol_denemesi.so";
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  ASSERT_TRUE(std::filesystem::exists(eklenti)) << eklenti;
  const std::string bir = onaltilik(test::yolDenemesi(1)), sekiz = onaltilik(test::yolDenemesi(8));
  EXPECT_EQ(bir, sekiz);
  const std::string beklenen = "ozet " + bir + " " + bir + " ortam - eklenti " + bir + "\n";
  // Started plainly and through the dynamic loader, with the policy variables cleared.
  for (const std::string on : {"", "/lib64/ld-linux-x86-64.so.2 "}) {
    const auto [cikti, durum] = calistir("env -u GOMP_SPINCOUNT -u OMP_WAIT_POLICY -u ZERKA_OMP_BEKLEME " +
                                         on + "'" + program + "' '" + eklenti + "'");
    EXPECT_EQ(durum, 0) << on << cikti;
    EXPECT_EQ(cikti, beklenen) << on;
  }
  // The shared object loaded into this program.
  void* so = dlopen(eklenti.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(so, nullptr) << dlerror();
  auto f = reinterpret_cast<unsigned long long (*)(int)>(dlsym(so, "zerkaYolDenemesi"));
  ASSERT_NE(f, nullptr);
  for (int is : {1, 2, 8}) EXPECT_EQ(onaltilik(f(is)), bir) << is << " is";
  dlclose(so);
}
