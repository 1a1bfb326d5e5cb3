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

// Spins before a waiting thread sleeps: a few microseconds, OpenMP's own figure for more threads
// than cores. Measured beside other work, 8 threads ran as fast with it as with no spinning and
// 1.3-6 times faster than with OpenMP's default (300,000), which took the cores of pre-empted
// siblings; a longer spin (10,000) lost up to a third.
inline constexpr long kParalelDonus = 1000;

// What was set at start-up.
const ParalelBekleme& paralelBekleme();

}  // namespace zerka
