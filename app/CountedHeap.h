#pragma once
// Routes every heap allocation of a program through one counting hook: CountedHeap.cpp replaces
// operator new and delete (each form, over malloc and free).  Bullet's allocations reach the
// hook too: host/physics/BulletHeap takes Bullet's blocks from operator new.  A program that
// links it defines OnHeapAllocation, which sees each allocation before it is made;
// the benchmarks and the steady-play allocation test count with it.
#include <cstddef>

/// Called before each allocation of `bytes` bytes, on the allocating thread; must not allocate.
void OnHeapAllocation(std::size_t bytes);
