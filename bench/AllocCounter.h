#pragma once
// Heap allocations of the benchmark process: every global operator new, and
// Detour's and Bullet's own allocators, counted with their sizes.
//
// To find an allocation that should not happen, run with
// ROTORTREAD_BENCH_TRACE=N: each benchmark that turns tracing on prints a
// backtrace of the first N allocations after its warm-up to stderr (resolve
// the "(+0x...)" offsets with addr2line -Cfe rotortread_bench), or break in
// gdb on bench::AllocationTraced.
#include <cstddef>
#include <cstdint>

namespace bench {

enum class AllocSource : uint8_t { New, Detour, Bullet };

struct AllocTally {
  uint64_t count = 0;
  uint64_t bytes = 0;
};

// Totals since the process started.
AllocTally AllocationsSoFar();

// Bytes of the C heap in use now (every allocator above ends in malloc), and
// the process's peak resident set so far, both in MiB.
double HeapInUseMiB();
double PeakRssMiB();

// While on, every counted allocation also goes through AllocationTraced.
void TraceAllocations(bool on);

// Not inlined, so that a debugger can stop here.
[[gnu::noinline]] void AllocationTraced(std::size_t size, AllocSource source);

}  // namespace bench
