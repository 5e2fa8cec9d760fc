/*
 * Replaces the global operator new and delete and installs hooks in Detour and Bullet, so that all
 * three end in the same counted path to malloc. Allocate adds each request to two process-wide
 * totals, and while tracing is on it also passes the request to AllocationTraced. A benchmark
 * reads the totals before and after the measured part and takes the difference, since they are not
 * reset. The hooks go in during static initialisation.
 */
#include "bench/AllocCounter.h"

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <execinfo.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {
namespace {

std::atomic<uint64_t> g_count{0};
std::atomic<uint64_t> g_bytes{0};
std::atomic<bool> g_trace{false};
// Counts down over the whole process: switching tracing off and on again does not refill it.
int g_traceLeft = -1;  // -1: not read from the environment yet
thread_local bool t_inTrace = false;

// Counts the size asked for, before any rounding and whether or not the allocation then succeeds.
// Relaxed order is enough because no other data is published through these totals.
void Count(std::size_t size, AllocSource source) {
  g_count.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(size, std::memory_order_relaxed);
  if (g_trace.load(std::memory_order_relaxed) && !t_inTrace) AllocationTraced(size, source);
}

void* Allocate(std::size_t size, std::size_t align, AllocSource source) {
  Count(size, source);
  // malloc(0) may return null, which AllocateOrThrow would take for a failure.
  if (size == 0) size = 1;
  if (align <= alignof(std::max_align_t)) return std::malloc(size);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc requires in C11: 100
  // bytes at 64 become 128.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* AllocateOrThrow(std::size_t size, std::size_t align) {
  if (void* p = Allocate(size, align, AllocSource::New)) return p;
  throw std::bad_alloc();
}

// An alignment of 0 selects plain malloc. Going there directly, not through operator new, keeps a
// block from being counted twice.
void* DetourAlloc(size_t size, dtAllocHint) { return Allocate(size, 0, AllocSource::Detour); }
void* BulletAlloc(size_t size) { return Allocate(size, 0, AllocSource::Bullet); }
void Free(void* p) { std::free(p); }

// Both libraries fall back to malloc and free, so blocks made before these are
// installed are freed correctly too.
[[maybe_unused]] const bool g_installed = [] {
  dtAllocSetCustom(&DetourAlloc, &Free);
  btAlignedAllocSetCustom(&BulletAlloc, &Free);
  return true;
}();

}  // namespace

AllocTally AllocationsSoFar() {
  return {g_count.load(std::memory_order_relaxed), g_bytes.load(std::memory_order_relaxed)};
}

void TraceAllocations(bool on) { g_trace.store(on, std::memory_order_relaxed); }

double HeapInUseMiB() {
  const struct mallinfo2 m = mallinfo2();
  // Large blocks that malloc maps on their own are in hblkhd and not in uordblks, so both are
  // added.
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
}

void AllocationTraced(std::size_t size, AllocSource source) {
  // The flag is per thread, so a nested allocation is still counted but does not come back in
  // here.
  t_inTrace = true;  // backtrace() itself may allocate the first time
  if (g_traceLeft < 0) {
    const char* env = std::getenv("ROTORTREAD_BENCH_TRACE");
    g_traceLeft = env ? std::atoi(env) : 0;
  }
  if (g_traceLeft > 0) {
    --g_traceLeft;
    // Indexed by AllocSource, so the order must match the enum.
    static const char* const kNames[] = {"operator new", "Detour", "Bullet"};
    std::fprintf(stderr, "--- allocation of %zu bytes through %s after warm-up:\n", size,
                 kNames[static_cast<int>(source)]);
    void* frames[48];
    const int n = backtrace(frames, 48);
    // Writes straight to the descriptor, where backtrace_symbols would allocate its result.
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
  }
  t_inTrace = false;
}

}  // namespace bench

// Counting replacements of every form of the global allocation functions, so
// that nothing goes past the count and no pair is mismatched.
void* operator new(std::size_t n) { return bench::AllocateOrThrow(n, 0); }
void* operator new[](std::size_t n) { return bench::AllocateOrThrow(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return bench::AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) {
  return bench::AllocateOrThrow(n, static_cast<std::size_t>(a));
}
// The nothrow forms hand a null from Allocate to the caller instead of throwing.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return bench::Allocate(n, 0, bench::AllocSource::New);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return bench::Allocate(n, 0, bench::AllocSource::New);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return bench::Allocate(n, static_cast<std::size_t>(a), bench::AllocSource::New);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return bench::Allocate(n, static_cast<std::size_t>(a), bench::AllocSource::New);
}
// One free serves every form, because blocks from malloc and aligned_alloc are both released by
// it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
