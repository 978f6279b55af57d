#pragma once
// Counts heap allocations of the whole process, so benchmarks can report allocations per frame:
// C++ allocations (it replaces operator new) and SDL's own (its memory functions are swapped for
// counting ones before main, e.g. the temporary surfaces of clipped scaled blits). Include in
// exactly one translation unit of a benchmark binary.
#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> g_allocations{0};
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// SDL's defaults are the C library's, so memory SDL took before the swap is still freed correctly.
struct SdlAllocationCounter {
  static void* Malloc(size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
  }
  static void* Calloc(size_t n, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(n, size);
  }
  static void* Realloc(void* p, size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, n);
  }
  static void Free(void* p) { std::free(p); }
  SdlAllocationCounter() { SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free); }
};
inline SdlAllocationCounter g_sdlAllocationCounter;
}  // namespace bench

// The replacements below pair malloc with free on purpose; GCC cannot see that they belong together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
