// Runs a person can stop: an endless loop gives each frame back after its slice and ends where it
// stands on "Durdur", keeping what it did; code that cannot give the frame back ends after its
// instruction limit; a coroutine the script made runs as written.
#include <chrono>
#include <ctime>

#include "makro_test_ortak.h"

namespace zerka::test {
namespace {

// Processor time of the calling thread, in milliseconds: a slice ends by the clock, so it cannot
// take more of it than its length, however late a busy machine lets it run.
double islemciMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1e3 * double(t.tv_sec) + 1e-6 * double(t.tv_nsec);
}

TEST_F(MakroTest, SonsuzDonguDilimlerdeDurdurulur) {
  motor.dilimAyarla(std::chrono::milliseconds(20));
  double bas = islemciMs();
  ASSERT_TRUE(motor.metinBaslat("adim = 1\nwhile true do adim = adim + 1 end"));
  EXPECT_LT(islemciMs() - bas, 500.0) << "the first slice gives the frame back";
  EXPECT_TRUE(motor.calisiyor());
  for (int i = 0; i < 5; ++i) {
    bas = islemciMs();
    motor.surdur();
    EXPECT_LT(islemciMs() - bas, 500.0);
    EXPECT_TRUE(motor.calisiyor());
  }
  // Another run waits for this one.
  EXPECT_FALSE(motor.metinBaslat("print('ikinci')"));
  EXPECT_EQ(motor.cikti().back(), "HATA: Bir makro zaten çalışıyor — önce Durdur");

  EXPECT_TRUE(motor.durdur());
  EXPECT_FALSE(motor.calisiyor());
  EXPECT_EQ(motor.cikti().back(), "Makro durduruldu");
  EXPECT_FALSE(motor.durdur()) << "nothing left to stop";
  // What the loop did stays; the engine takes the next line.
  EXPECT_EQ(calistir("print(adim > 1)"), std::vector<std::string>{"true"});
  ASSERT_TRUE(motor.metinBaslat("print('yeni')"));
  EXPECT_FALSE(motor.calisiyor());
  EXPECT_EQ(motor.cikti().back(), "yeni");
}

// A short run ends inside its first slice, with its output and its error as before; a file runs
// the same way.
TEST_F(MakroTest, KisaCalismaIlkDilimdeBiter) {
  EXPECT_TRUE(motor.metinBaslat("print('tek')"));
  EXPECT_FALSE(motor.calisiyor());
  EXPECT_EQ(motor.cikti().back(), "tek");
  EXPECT_FALSE(motor.metinBaslat("error('bozuk')"));
  EXPECT_EQ(motor.cikti().back(), "HATA: makro:1: bozuk");
  EXPECT_FALSE(motor.metinBaslat("x = = 1"));
  EXPECT_FALSE(motor.calisiyor());
  EXPECT_TRUE(motor.dosyaBaslat(yaz("d.lua", "print('dosya')")));
  EXPECT_EQ(motor.cikti().back(), "dosya");
}

// A long loop that ends by itself finishes over several slices with the right result, an error in
// a later slice is reported, and the script's own coroutines and pcall see no foreign yields.
TEST_F(MakroTest, UzunCalismaDilimlerdeDogruBiter) {
  motor.dilimAyarla(std::chrono::microseconds(0));
  ASSERT_TRUE(motor.metinBaslat(
      "local t = 0\n"
      "local co = coroutine.wrap(function() local s = 0 for i = 1, 200000 do s = s + i end return s end)\n"
      "local ok, v = pcall(function() local s = 0 for i = 1, 200000 do s = s + 1 end return s end)\n"
      "for i = 1, 200000 do t = t + 1 end\n"
      "print(co(), ok, v, t)\n"
      "error('sonra')"));
  EXPECT_TRUE(motor.calisiyor()) << "no time in a slice: it yields at the first hook";
  int dilim = 0;
  while (motor.calisiyor() && dilim < 100000) {
    motor.surdur();
    ++dilim;
  }
  EXPECT_GT(dilim, 10);
  ASSERT_GE(motor.cikti().size(), 2u);
  EXPECT_EQ(motor.cikti()[motor.cikti().size() - 2], "20000100000\ttrue\t200000\t200000");
  EXPECT_EQ(motor.cikti().back(), "HATA: makro:6: sonra");
}

// Where the frame cannot be given back (a comparator called by table.sort, a per-frame function, a
// line run at once) an endless loop ends at the instruction limit, and the engine goes on.
TEST_F(MakroTest, VerilemeyenKareSinirdaDurur) {
  motor.kesintisizSinirAyarla(2'000'000);
  const std::string hata = "HATA: Makro durduruldu: 2 milyon komut boyunca bitmedi";
  ASSERT_FALSE(motor.metinBaslat("table.sort({3, 2, 1}, function(a, b) while true do end end)"));
  EXPECT_FALSE(motor.calisiyor());
  EXPECT_EQ(motor.cikti().back(), hata);
  EXPECT_EQ(calistir("while true do end", false), std::vector<std::string>{hata});
  calistir("zerka.guncelle(function() while true do end end)");
  motor.guncelle(0.016f);
  EXPECT_EQ(motor.cikti().back(), hata);
  EXPECT_EQ(calistir("print(3)"), std::vector<std::string>{"3"});
}

}  // namespace
}  // namespace zerka::test
