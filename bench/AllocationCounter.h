#pragma once
// Counts the heap allocations of the whole benchmark program (operator new is replaced in
// AllocationCounter.cpp), so that a benchmark can report allocations per frame.
#include <cstdint>

/// Allocations made so far by this program.
std::uint64_t AllocationCount();
