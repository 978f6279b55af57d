// LD_PRELOAD shim for scripts/bench: times every SDL_RenderPresent of the program it is loaded into
// and, when the program exits, writes the intervals between presents (after the first SKIP_S
// seconds) to $FRAME_INTERVALS_FILE as one line:
//   frames=N median_ms=M p99_ms=P max_ms=X over20ms=K
// Build: cc -O2 -shared -fPIC -o frame_intervals.so frame_intervals.c -ldl
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxFrames = 1 << 18 };
static double stamps[kMaxFrames];  // seconds; static storage, so the shim allocates nothing
static int count;

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  if (count < kMaxFrames) stamps[count++] = Now();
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
  int n = 0, over = 0;
  for (int i = 1; i < count; ++i) {
    if (stamps[i - 1] - stamps[0] < skip) continue;
    double ms = (stamps[i] - stamps[i - 1]) * 1000.0;
    intervals[n++] = ms;
    over += ms > 20.0;
  }
  if (n == 0) return;
  qsort(intervals, (size_t)n, sizeof(double), Compare);
  FILE* f = fopen(path, "w");
  if (!f) return;
  fprintf(f, "frames=%d median_ms=%.2f p99_ms=%.2f max_ms=%.2f over20ms=%d\n", n, intervals[n / 2],
          intervals[(int)((n - 1) * 0.99)], intervals[n - 1], over);
  fclose(f);
}
