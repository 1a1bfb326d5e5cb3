#include "zerka/render/gonderim_olcer.h"

#include <gtest/gtest.h>

namespace zerka {
namespace {

TEST(GonderimOlcer, IlkGonderimTekAdimSonraButceyeSigan) {
  GonderimOlcer o(12'000'000);
  EXPECT_EQ(o.adimSayisi(32), 1u);  // nothing measured yet
  EXPECT_EQ(o.adimSayisi(0), 0u);
  o.olc(1, 2'000'000);  // 2 ms a step: six fit
  EXPECT_EQ(o.adimSayisi(32), 6u);
  EXPECT_EQ(o.adimSayisi(4), 4u);  // never more than the batch has left
  EXPECT_EQ(o.gonderimSayisi(), 1u);
  EXPECT_EQ(o.enBuyukAdim(), 1u);
}

TEST(GonderimOlcer, OlcumlereUyar) {
  // The time per step follows each new measurement with half weight.
  struct Durum {
    uint32_t adim;
    uint64_t ns;
    double adimNs;
    uint32_t sonraki;  // steps of the next submission out of 32
  };
  const Durum durumlar[] = {
      {1, 1'000'000, 1e6, 12},    // 1 ms a step
      {12, 36'000'000, 2e6, 6},   // slower: 3 ms a step, mean 2 ms
      {6, 240'000'000, 21e6, 1},  // one very slow submission: a single step next
      {1, 1'000, 10.5005e6, 1},   // fast again, but the mean still says 10.5 ms
      {1, 1'000, 5.25075e6, 2},   // recovering
      {2, 2'000, 2.62588e6, 4},
  };
  GonderimOlcer o(12'000'000);
  for (const Durum& d : durumlar) {
    o.olc(d.adim, d.ns);
    EXPECT_NEAR(o.adimNs(), d.adimNs, 1e-4 * d.adimNs) << d.ns;
    EXPECT_EQ(o.adimSayisi(32), d.sonraki) << d.ns;
  }
  EXPECT_EQ(o.gonderimSayisi(), 6u);
  EXPECT_EQ(o.enBuyukAdim(), 12u);
  o.olc(0, 5);  // an empty submission measures nothing
  EXPECT_EQ(o.gonderimSayisi(), 6u);
}

TEST(GonderimOlcer, KuyruktakiKareButceyiUzatir) {
  // 1 ms a step. Submissions that waited 30 ms behind a frame: the budget becomes 30 ms (half of
  // the queue for the run); never above 50 ms; back to 12 ms once frames are short again.
  struct Durum {
    uint64_t kuyrukNs;
    uint64_t butceNs;
    uint32_t sonraki;
  };
  const Durum durumlar[] = {
      {30'000'000, 30'000'000, 30},
      {30'000'000, 30'000'000, 30},
      {1'000'000'000, 50'000'000, 32},  // one long stall: the mean is 515 ms, the budget 50 ms
      {0, 50'000'000, 32},
      {0, 50'000'000, 32},
      {0, 50'000'000, 32},
      {0, 32'187'500, 32},
      {0, 16'093'750, 16},
      {0, 12'000'000, 12},
  };
  GonderimOlcer o;
  for (const Durum& d : durumlar) {
    o.olc(1, 1'000'000, d.kuyrukNs);
    EXPECT_NEAR(double(o.etkinButceNs()), double(d.butceNs), 1.0) << d.kuyrukNs;
    EXPECT_EQ(o.adimSayisi(32), d.sonraki) << d.kuyrukNs;
  }
  GonderimOlcer sabitButce(12'000'000, 12'000'000);  // no stretching
  sabitButce.olc(1, 1'000'000, 30'000'000);
  EXPECT_EQ(sabitButce.etkinButceNs(), 12'000'000u);
  EXPECT_EQ(sabitButce.adimSayisi(32), 12u);
}

TEST(GonderimOlcer, SabitBoyutVeHizliAdimlar) {
  GonderimOlcer o;
  EXPECT_EQ(o.butceNs(), GonderimOlcer::VARSAYILAN_BUTCE_NS);
  o.olc(1, 10);  // far below the budget: the whole rest of the batch
  EXPECT_EQ(o.adimSayisi(32), 32u);
  o.sabitle(5);
  EXPECT_EQ(o.adimSayisi(32), 5u);
  EXPECT_EQ(o.adimSayisi(3), 3u);
  o.sabitle(0);  // at least one step
  EXPECT_EQ(o.adimSayisi(32), 1u);
  GonderimOlcer sifir(0);  // a zero budget still moves one step at a time
  sifir.olc(1, 1'000);
  EXPECT_EQ(sifir.adimSayisi(8), 1u);
  GonderimOlcer anlik;  // steps too short for the clock: the whole rest
  anlik.olc(1, 0);
  EXPECT_EQ(anlik.adimSayisi(8), 8u);
}

}  // namespace
}  // namespace zerka
