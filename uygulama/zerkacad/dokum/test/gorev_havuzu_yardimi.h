#pragma once

// Test helpers for casting runs started through the task pool, as the window starts them.

#include <omp.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/dokum/dokum_sistemi.h"

namespace zerka::dokum::test {

// Hands on the pool's notices until the casting system and the pool are idle (the cap is a
// deadline against a hang, not a measure).
inline void gorevlerBitsin(Cekirdek& cekirdek, const DokumSistemi& dokum) {
  for (int i = 0; i < 200000 && (dokum.mesgulMu() || !cekirdek.gorevHavuzu().gorevler().empty()); ++i) {
    cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Every worker of the task pool runs its OpenMP work on `n` threads.
inline void isciIplikleri(Cekirdek& cekirdek, const DokumSistemi& dokum, int n) {
  GorevHavuzu& h = cekirdek.gorevHavuzu();
  const size_t isci = h.isciSayisi();
  auto gelen = std::make_shared<std::atomic<size_t>>(0);
  for (size_t i = 0; i < isci; ++i)
    h.gonder(
        "iplik", [gelen, isci, n](GorevBaglam&) {
          omp_set_num_threads(n);
          ++*gelen;
          while (gelen->load() < isci) std::this_thread::yield();
        },
        [] {});
  gorevlerBitsin(cekirdek, dokum);
}

}  // namespace zerka::dokum::test
