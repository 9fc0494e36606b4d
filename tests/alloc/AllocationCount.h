#pragma once
// Counts the heap allocations of this test program per thread: app/CountedHeap replaces
// operator new, which Bullet's blocks come from too (host/physics/BulletHeap).  That is why these
// tests are a program of their own.
#include <cstdint>

/// Heap allocations the calling thread has made so far.
std::uint64_t ThreadAllocations();
