#pragma once
// Work of a GPU engine that its CPU mirror has not seen: cuts queued for the next submission, and
// cuts already run on the GPU since the mirror last matched the buffers. Cutting the same place
// twice changes nothing, so the mirror can always repeat both lists after a failure.
#include <cstddef>
#include <vector>

namespace zerka::kutuk {

template <class Is>
struct GpuKuyrugu {
  // Submitted work kept at most, before the mirror is brought up to date.
  static constexpr size_t kGunlukSiniri = 4096;

  std::vector<Is> bekleyen;
  std::vector<Is> gunluk;
  bool aynaGuncel = true;

  void temizle() {
    bekleyen.clear();
    gunluk.clear();
    aynaGuncel = true;
  }
  // After a successful submission. True when the mirror should now be brought up to date.
  bool gonderildi() {
    gunluk.insert(gunluk.end(), bekleyen.begin(), bekleyen.end());
    bekleyen.clear();
    aynaGuncel = false;
    return gunluk.size() >= kGunlukSiniri;
  }
  // The mirror matches the buffers again.
  void eslendi() {
    gunluk.clear();
    aynaGuncel = true;
  }
  // Hands every unseen cut to the mirror, oldest first.
  template <class F>
  void aynayaVer(F&& f) {
    for (const Is& i : gunluk) f(i);
    for (const Is& i : bekleyen) f(i);
    temizle();
  }
};

}  // namespace zerka::kutuk
