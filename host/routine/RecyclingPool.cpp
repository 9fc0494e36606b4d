#include "host/routine/RecyclingPool.h"

#include <array>

#include "host/core/PoisonedMemory.h"

namespace host {
namespace {

constexpr std::size_t Granule = 16;
constexpr std::size_t Classes = RecyclingPool::MaxPooledBytes / Granule;

struct FreeBlock {
    FreeBlock* next;
};

/// One thread's free lists, one per size class.  Trivially destructible, so that a block freed
/// while the thread ends (by another thread-local or static object) still finds it.
struct FreeLists {
    std::array<FreeBlock*, Classes> heads;
    std::size_t kept;
    bool released;  // the thread is ending: blocks go straight back to the heap
};

thread_local FreeLists lists{};

/// Gives this thread's kept blocks back to the heap when the thread ends.
struct Releaser {
    ~Releaser() {
        for (std::size_t c = 0; c < Classes; ++c)
            while (FreeBlock* block = lists.heads[c]) {
                Unpoison(block, (c + 1) * Granule);
                lists.heads[c] = block->next;
                ::operator delete(block);
            }
        lists.kept = 0;
        lists.released = true;
    }
    void Arm() {}
};

thread_local Releaser releaser;

/// The size class of a request of `bytes` (1 ..= MaxPooledBytes).
std::size_t ClassOf(std::size_t bytes) {
    return (bytes + Granule - 1) / Granule - 1;
}

}  // namespace

void* RecyclingPool::Allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > MaxPooledBytes) return ::operator new(bytes);
    std::size_t c = ClassOf(bytes);
    FreeBlock* block = lists.heads[c];
    if (!block) return ::operator new((c + 1) * Granule);
    Unpoison(block, (c + 1) * Granule);
    lists.heads[c] = block->next;
    --lists.kept;
    return block;
}

void RecyclingPool::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (bytes > MaxPooledBytes) {
        ::operator delete(block);
        return;
    }
    if (lists.released) {
        ::operator delete(block);
        return;
    }
    releaser.Arm();  // constructs it on this thread's first kept block
    std::size_t c = ClassOf(bytes);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[c];
    lists.heads[c] = free;
    ++lists.kept;
    Poison(block, (c + 1) * Granule);
}

std::size_t RecyclingPool::KeptBlocks() noexcept {
    return lists.kept;
}

}  // namespace host
