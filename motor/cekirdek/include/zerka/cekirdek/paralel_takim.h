#pragma once

#include <algorithm>
#include <climits>
#include <type_traits>

#include "zerka/cekirdek/is_dagitimi.h"

namespace zerka {

// Runs f() on up to omp_get_max_threads() threads at once, the calling thread one of them, and
// returns when every thread that took part is done with it. The other threads are a team that
// waits for jobs inside one long parallel region, awake after a job while jobs come close together
// (for twice the last gap between them, at most a millisecond, so that the next run of a batch
// starts at once) and otherwise asleep: idle, they take no processor
// time, and, woken, they are not behind other programs that kept their cores busy, as threads that
// spun waiting for the next region would be. A thread of the team that wakes after the caller has
// finished its own part finds the job closed and leaves it alone, so f must finish the whole job
// on whichever threads take part (hand its work out piece by piece). While it runs, takimNo() is
// the thread's place (0 for the caller) and takimBoyu() the most threads that take part. A job
// that finds the team busy with another thread's job runs on a parallel region of its own; inside
// a parallel region, f runs on the calling thread alone. A job that comes while the team sleeps
// wakes at most `uyandir` of its threads (the job's size worth that many, the caller's guess), so
// that a small job now and then costs about its own work in processor time; threads that are
// awake take part whatever it is.
void takimdaCalistir(void (*cagir)(void*), void* f, int uyandir = INT_MAX);

template <class F>
void takimda(F&& f, int uyandir = INT_MAX) {
  takimdaCalistir([](void* g) { (*static_cast<std::remove_reference_t<F>*>(g))(); }, &f, uyandir);
}

int takimNo();
int takimBoyu();
// Threads a job of the team can take part in (the calling one included).
int takimKapasitesi();
// Jobs handed in with takimda since the program started (on the team or on a region of their own):
// how a solver's tests see how many parallel regions its work takes.
unsigned long takimIsSayisi();

// A loop over 0..n-1 as one job of the team, handed out a run of indices at a time (a few runs a
// thread, at least `enAz` indices each, so a thread that lost its core is covered by the others);
// on the calling thread alone when `paralel` is false. f(i) runs once for each i, in any order;
// returns when all have.
template <class F>
void takimdaDongu(long n, bool paralel, F&& f, long enAz = 16) {
  if (!paralel || n < 2) {
    for (long i = 0; i < n; ++i) f(i);
    return;
  }
  const long t = std::max(1, takimKapasitesi());
  const long parca = std::max<long>(std::max(enAz, 1l), (n + 4 * t - 1) / (4 * t));
  IsDagitimi is((n + parca - 1) / parca);
  takimda([&] {
    is.al([&](long p) {
      const long son = std::min(n, (p + 1) * parca);
      for (long i = p * parca; i < son; ++i) f(i);
    });
  });
}

}  // namespace zerka
