#ifndef KAVO_BENCH_ALLOCATION_COUNTER_H_
#define KAVO_BENCH_ALLOCATION_COUNTER_H_

// Counts the heap allocations of a benchmark executable by replacing the
// global operator new. Include it in one source file of an executable only:
// it defines the replacement operators.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace kavo::bench {

// Allocations made so far by this process.
inline std::atomic<long> allocations{0};

}  // namespace kavo::bench

// Out of line, so that the compiler pairs no inlined malloc with a delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  kavo::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

#endif  // KAVO_BENCH_ALLOCATION_COUNTER_H_
