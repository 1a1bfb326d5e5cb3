#pragma once

namespace zerka {

// How OpenMP's threads wait for work and at barriers in this program. OpenMP reads its waiting
// policy once, when its library starts; every program linking this module has it in its
// environment from the start (see paralel_bekleme.cpp), so a thread with nothing to do spins only
// briefly and then sleeps instead of taking a core from a sibling that was pre-empted or from
// other programs. A policy the person set in the environment (OMP_WAIT_POLICY or GOMP_SPINCOUNT)
// is kept as it is.
struct ParalelBekleme {
  // The spin count the program set; 0 when the environment's policy was kept.
  long donus = 0;
  // Whether the environment already held a waiting policy (then nothing was set).
  bool ortamdan = false;
};

// Spins before a waiting thread sleeps: about 10-30 microseconds, enough to catch the next
// chunk of a busy loop without sleeping, far below a scheduler's time slice.
inline constexpr long kParalelDonus = 10000;

// What was set at start-up.
const ParalelBekleme& paralelBekleme();

}  // namespace zerka
