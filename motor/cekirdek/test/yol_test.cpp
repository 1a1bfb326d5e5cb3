/*
 * Checks that the directory part of a path keeps its final slash, and that the application
 * directory is the one holding the running program.
 */
#include "zerka/cekirdek/yol.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

using namespace zerka;

TEST(Yol, DizinKismi) {
  struct Durum {
    const char* yol;
    const char* dizin;
  };
  const Durum durumlar[] = {
      {"/a/b/prog", "/a/b/"}, {"/prog", "/"},          {"prog", ""}, {"", ""},
      {"a/b/", "a/b/"},       {"/a b/ç/p", "/a b/ç/"},
  };
  for (const Durum& d : durumlar) EXPECT_EQ(dizinKismi(d.yol), d.dizin) << d.yol;
}

TEST(Yol, UygulamaDiziniProgramiIcerir) {
  const std::string dizin = uygulamaDizini();
  ASSERT_FALSE(dizin.empty());
  EXPECT_EQ(dizin.front(), '/');
  EXPECT_EQ(dizin.back(), '/');
  char tampon[4096];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", tampon, sizeof tampon - 1);
  ASSERT_GT(n, 0);
  const std::string program(tampon, n);
  EXPECT_EQ(program.substr(0, dizin.size()), dizin);
  // No further slash after the prefix means the program lies directly in that directory.
  EXPECT_EQ(program.find('/', dizin.size()), std::string::npos);
  // Computed anew each call, with the same result.
  EXPECT_EQ(uygulamaDizini(), dizin);
}
