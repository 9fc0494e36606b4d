#pragma once
// A recycling allocator for the small blocks that routines are made of: coroutine frames, their
// shared states and their lists of waiters.  A routine started in a frame of play would otherwise
// take its memory from the heap every time; with the pool, a block given back is kept on a free
// list of its size class (multiples of 16 bytes up to `MaxPooledBytes`) and handed out again, so
// once play has warmed up, starting and ending routines allocates nothing.
//
//   void* frame = RecyclingPool::Allocate(bytes);   // a block of at least `bytes`
//   RecyclingPool::Free(frame, bytes);              // the same size it was asked for
//   std::allocate_shared<State>(PoolAllocator<State>{});
//
// The free lists belong to the thread that frees a block and are released when that thread ends
// (the main thread's at exit), so what the pool keeps is the most that was ever live at once.
// Larger blocks go to the heap as they are.  Under AddressSanitizer a kept block is poisoned, so
// a routine touching a frame that ended is still reported.
#include <cstddef>
#include <new>

namespace host {

class RecyclingPool {
public:
    /// Blocks up to this many bytes are recycled; larger ones come from the heap each time.
    static constexpr std::size_t MaxPooledBytes = 4096;

    /// A block of at least `bytes` bytes, aligned for any standard type; throws std::bad_alloc.
    static void* Allocate(std::size_t bytes);
    /// Gives back a block from Allocate(`bytes`).
    static void Free(void* block, std::size_t bytes) noexcept;
    /// Blocks kept on this thread's free lists now (for tests).
    static std::size_t KeptBlocks() noexcept;
};

/// A standard allocator over RecyclingPool, for allocate_shared and containers.
template <class T>
struct PoolAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "the pool's blocks are not aligned more");
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(RecyclingPool::Allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { RecyclingPool::Free(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace host
