#pragma once

#include <utility>

namespace zerka::cam::detay {

// Runs f() on every thread of a team of omp_get_max_threads() threads, as a parallel region's
// body (omp_get_thread_num and omp_get_num_threads say which thread and how many), and returns when
// all are done. The team stays inside one long parallel region between jobs, its threads asleep on
// a futex: they take no processor time while idle and, woken, are not behind other programs that
// kept their cores busy, as threads that spun waiting for the next region would be. A job that
// finds the team busy (another thread's job) or asks for another count of threads (the team is
// then made anew) still runs alike; inside a parallel region f runs as a nested region would.
void takimdaCalistir(void (*cagir)(void*), void* f);

template <class F>
void takimda(F&& f) {
  takimdaCalistir([](void* g) { (*static_cast<std::remove_reference_t<F>*>(g))(); }, &f);
}

}  // namespace zerka::cam::detay
