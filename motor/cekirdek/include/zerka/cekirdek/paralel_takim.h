#pragma once

#include <type_traits>

namespace zerka {

// Runs f() on up to omp_get_max_threads() threads at once, the calling thread one of them, and
// returns when every thread that took part is done with it. The other threads are a team that
// waits for jobs inside one long parallel region, asleep: idle, they take no processor time, and,
// woken, they are not behind other programs that kept their cores busy, as threads that spun
// waiting for the next region would be. A thread of the team that wakes after the caller has
// finished its own part finds the job closed and leaves it alone, so f must finish the whole job
// on whichever threads take part (hand its work out piece by piece). While it runs, takimNo() is
// the thread's place (0 for the caller) and takimBoyu() the most threads that take part. A job
// that finds the team busy with another thread's job runs on a parallel region of its own; inside
// a parallel region, f runs on the calling thread alone.
void takimdaCalistir(void (*cagir)(void*), void* f);

template <class F>
void takimda(F&& f) {
  takimdaCalistir([](void* g) { (*static_cast<std::remove_reference_t<F>*>(g))(); }, &f);
}

int takimNo();
int takimBoyu();

}  // namespace zerka
