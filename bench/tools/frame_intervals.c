// LD_PRELOAD shim for scripts/bench: times every SDL_RenderPresent of the program it is loaded into
// and counts the heap allocations (malloc, calloc, realloc: ours through operator new, SDL's and
// its image and font libraries') made between presents on the thread that presents, leaving out
// the X client libraries' (libX11, libxcb: presenting to the X server, not the program's doing);
// when the program exits it writes, for the frames after the first SKIP_S seconds, to
// $FRAME_INTERVALS_FILE as one line:
//   frames=N median_ms=M p99_ms=P max_ms=X over20ms=K allocs_per_frame=A frames_allocating=F
// Build: cc -O2 -shared -fPIC -o frame_intervals.so frame_intervals.c -ldl
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kMaxFrames = 1 << 18 };
static double stamps[kMaxFrames];  // seconds; static storage, so the shim allocates nothing
static long long allocsAt[kMaxFrames];  // allocations counted when each frame was presented
static int count;
static __thread int presenting;  // set on the thread that presents
static long long allocs;

extern void* __libc_malloc(size_t n);
extern void* __libc_calloc(size_t n, size_t size);
extern void* __libc_realloc(void* p, size_t n);
// Whether the allocation called from `caller` counts: not from the X client libraries.
static int Counts(void* caller) {
  static __thread int inside;  // dladdr may allocate
  if (inside) return 0;
  inside = 1;
  Dl_info info;
  int counts = !(dladdr(caller, &info) && info.dli_fname && (strstr(info.dli_fname, "libX11") || strstr(info.dli_fname, "libxcb")));
  inside = 0;
  return counts;
}
void* malloc(size_t n) {
  if (presenting && Counts(__builtin_return_address(0))) allocs++;
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  if (presenting && Counts(__builtin_return_address(0))) allocs++;
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  if (presenting && Counts(__builtin_return_address(0))) allocs++;
  return __libc_realloc(p, n);
}

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  presenting = 1;
  if (count < kMaxFrames) {
    allocsAt[count] = allocs;
    stamps[count++] = Now();
  }
}

static int Compare(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

__attribute__((destructor)) static void Report(void) {
  const char* path = getenv("FRAME_INTERVALS_FILE");
  const char* skipText = getenv("FRAME_INTERVALS_SKIP_S");
  double skip = skipText ? atof(skipText) : 1.0;
  if (!path || count < 3) return;
  static double intervals[kMaxFrames];
  int n = 0, over = 0, allocating = 0;
  long long frameAllocs = 0;
  for (int i = 1; i < count; ++i) {
    if (stamps[i - 1] - stamps[0] < skip) continue;
    double ms = (stamps[i] - stamps[i - 1]) * 1000.0;
    intervals[n++] = ms;
    over += ms > 20.0;
    frameAllocs += allocsAt[i] - allocsAt[i - 1];
    allocating += allocsAt[i] != allocsAt[i - 1];
  }
  if (n == 0) return;
  qsort(intervals, (size_t)n, sizeof(double), Compare);
  FILE* f = fopen(path, "w");
  if (!f) return;
  fprintf(f, "frames=%d median_ms=%.2f p99_ms=%.2f max_ms=%.2f over20ms=%d allocs_per_frame=%.2f frames_allocating=%d\n",
          n, intervals[n / 2], intervals[(int)((n - 1) * 0.99)], intervals[n - 1], over, (double)frameAllocs / n,
          allocating);
  fclose(f);
}
