#pragma once
// Counts the heap allocations of the whole benchmark program (app/CountedHeap replaces operator
// new, which Bullet's blocks come from too), so that a benchmark can report allocations per
// frame.  For finding what allocates, the counter can also keep the call stacks of the
// allocations made while recording (in a fixed buffer: recording allocates nothing itself) and
// write them out later as module offsets, for addr2line.
#include <cstdint>
#include <cstdio>

/// Allocations made so far by this program.
std::uint64_t AllocationCount();

/// Starts or stops keeping the call stack of each allocation (up to a fixed number); the first
/// call, either way, makes the allocations the stack walk needs once.
void RecordAllocationStacks(bool on);
/// Forgets the stacks kept so far.
void ClearAllocationStacks();
/// Writes the stacks kept so far, one allocation a line ("alloc BYTES module+0xOFFSET ..."),
/// after a line "== `title`", and forgets them.
void WriteAllocationStacks(std::FILE* file, const char* title);
