/*
 * Each thread adds to its own counter, so counting needs no lock; one atomic flag shared by the
 * threads suspends it.
 */
#include "tests/alloc/AllocationCount.h"

#include <atomic>

#include "app/CountedHeap.h"

namespace {

thread_local std::uint64_t counted = 0;
std::atomic<bool> countPaused{false};

}  // namespace

void OnHeapAllocation(std::size_t) {
    if (!countPaused.load(std::memory_order_relaxed)) ++counted;
}

std::uint64_t ThreadAllocations() {
    return counted;
}

void PauseAllocationCount(bool paused) {
    countPaused.store(paused, std::memory_order_relaxed);
}
