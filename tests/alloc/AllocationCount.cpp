/*
 * Keeps one running count of heap allocations for each thread, never reset.
 */
#include "tests/alloc/AllocationCount.h"

#include "app/CountedHeap.h"

namespace {

thread_local std::uint64_t counted = 0;

}  // namespace

void OnHeapAllocation(std::size_t) {
    ++counted;
}

std::uint64_t ThreadAllocations() {
    return counted;
}
