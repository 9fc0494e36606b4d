#pragma once
// Bullet's memory.  Bullet takes a block of the heap for every body, broadphase proxy, tree
// node, constraint and shape it makes, and gives it back when they go: building a joint or
// taking a body out of the broadphase and back in costs a handful of allocations.  Blocks of up
// to 2 KB are kept on free lists by size when Bullet frees them and handed out again for the
// next request of that size, so play that makes what it earlier unmade reuses memory; larger
// blocks (Bullet's arrays) go to the heap.  The blocks come from operator new.  Blocks can be
// reserved ahead (while a level loads) for objects that play will make later, and a few blocks
// of every size Bullet has asked for are kept ready too (a shape for a collider set free in
// play).
#include <cstddef>

namespace host {

/// Makes sure Bullet allocates through the recycling lists (installed before main runs).
void UseBulletHeap();

/// Keeps blocks ready for `count` more (negative: fewer) Bullet objects of `objectBytes` bytes,
/// each allocated as Bullet allocates its objects (16-byte aligned); a rise makes any missing
/// now.
void ReserveBulletObjects(std::size_t objectBytes, int count);
/// Makes the reserved and spare blocks that are missing now: while a level loads, after play
/// took some (and in a benchmark, after its own Bullet world took some).
void RefillBulletReserve();

}  // namespace host
