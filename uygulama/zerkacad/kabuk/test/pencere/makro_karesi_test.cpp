// Macros' per-frame functions run once in every drawn frame of the window, with the frame's step
// (at most 0.1 s, as a float).
#include "pencere_yardim.h"

namespace zerka {
namespace {

using namespace pencere_test;

TEST(MakroKaresi, HerKareBirKezCagrilir) {
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  betik::MakroMotor& makro = p.arayuzDurumu.belge->makro;
  ASSERT_TRUE(makro.metinCalistir("n, adimlar = 0, 0\n"
                                  "zerka.guncelle(function(dt) n = n + 1; if dt >= 0 and dt <= 0.1001 then "
                                  "adimlar = adimlar + 1 end end)"));
  kareler(p, 4);
  ASSERT_TRUE(makro.metinCalistir("print(n, adimlar)"));
  ASSERT_FALSE(makro.cikti().empty());
  EXPECT_EQ(makro.cikti().back(), "4\t4");
  p.bekle();
}

}  // namespace
}  // namespace zerka
