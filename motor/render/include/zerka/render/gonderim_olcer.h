#pragma once
// Sizes the submissions of a long compute run by measured time. A submission on the window's
// queue holds the frame back until it finishes, so each one gets as many steps as fit a budget of
// about one frame's time, from the time per step the last submissions took. The budget is 12 ms,
// or the time the queue spent on the work queued before a submission (a frame's own GPU time)
// when that is longer, up to 50 ms: on a software device, where a frame takes tens of
// milliseconds, the run still gets about half of the queue. The first submission of a run has
// one step, as nothing has been measured yet. A fixed size (tests) turns the measurement off.
#include <algorithm>
#include <cstdint>

namespace zerka {

class GonderimOlcer {
 public:
  // Time budget of one submission: about one frame at 60-80 frames per second.
  static constexpr uint64_t VARSAYILAN_BUTCE_NS = 12'000'000;
  static constexpr uint64_t EN_BUYUK_BUTCE_NS = 50'000'000;

  // `butceNs` is the budget, `enBuyukNs` how far a long queue wait may stretch it.
  explicit GonderimOlcer(uint64_t butceNs = VARSAYILAN_BUTCE_NS, uint64_t enBuyukNs = EN_BUYUK_BUTCE_NS)
      : butceNs_(std::max<uint64_t>(butceNs, 1)), enBuyukNs_(enBuyukNs) {}

  // Every submission takes `adim` steps (at least 1), whatever their time.
  void sabitle(uint32_t adim) { sabit_ = std::max<uint32_t>(adim, 1); }

  // Steps for the next submission, between 1 and `kalan` (the steps left in the caller's batch).
  uint32_t adimSayisi(uint32_t kalan) const {
    if (kalan == 0) return 0;
    if (sabit_ > 0) return std::min(sabit_, kalan);
    if (gonderimSayisi_ == 0) return 1;
    if (adimNs_ <= 0.0) return kalan;
    const double sigan = double(etkinButceNs()) / adimNs_;
    return sigan >= double(kalan) ? kalan : std::max<uint32_t>(1, uint32_t(sigan));
  }

  // A submission of `adim` steps took `ns` and waited `kuyrukNs` behind earlier work on the
  // queue. Both follow the newest measurement with half weight, so one slow submission (another
  // program's load) shrinks the next ones without making them jump back and forth.
  void olc(uint32_t adim, uint64_t ns, uint64_t kuyrukNs = 0) {
    if (adim == 0) return;
    const double birAdim = double(ns) / adim;
    adimNs_ = gonderimSayisi_ == 0 ? birAdim : 0.5 * (adimNs_ + birAdim);
    kuyrukNs_ = gonderimSayisi_ == 0 ? double(kuyrukNs) : 0.5 * (kuyrukNs_ + double(kuyrukNs));
    ++gonderimSayisi_;
    enBuyukAdim_ = std::max(enBuyukAdim_, adim);
  }

  // The budget of the next submission.
  uint64_t etkinButceNs() const {
    const uint64_t kuyruk = uint64_t(std::min(kuyrukNs_, double(enBuyukNs_)));
    return std::max(butceNs_, kuyruk);
  }
  uint64_t butceNs() const { return butceNs_; }
  double adimNs() const { return adimNs_; }
  uint32_t gonderimSayisi() const { return gonderimSayisi_; }
  uint32_t enBuyukAdim() const { return enBuyukAdim_; }

 private:
  uint64_t butceNs_, enBuyukNs_;
  uint32_t sabit_ = 0;
  double adimNs_ = 0.0;    // measured time per step
  double kuyrukNs_ = 0.0;  // measured wait behind earlier work
  uint32_t gonderimSayisi_ = 0;
  uint32_t enBuyukAdim_ = 0;
};

}  // namespace zerka
