#include "host/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>

#include "host/core/PoisonedMemory.h"

namespace host {

namespace {

constexpr std::size_t kGranule = 16;        // bytes between size classes
constexpr std::size_t kLargestKept = 2048;  // bytes; larger blocks go straight back
constexpr std::size_t kClasses = kLargestKept / kGranule;
constexpr std::size_t kKeptPerClass = 4096;  // blocks; a burst beyond goes back to the heap
constexpr std::size_t kSpares = 8;           // blocks kept ready of each size Bullet has used

/// Before each block: its size class (0: not kept), padded to keep Bullet's alignment room.
struct alignas(kGranule) Header {
    std::size_t sizeClass;
};

struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    std::mutex mutex;
    FreeBlock* heads[kClasses + 1] = {};
    std::size_t counts[kClasses + 1] = {};
    long reserved[kClasses + 1] = {};  // blocks to keep ready, by class
    bool used[kClasses + 1] = {};      // asked for at least once
};

/// Never destroyed: Bullet objects may be freed by static destructors at exit.
FreeLists& Lists() {
    static FreeLists* lists = new FreeLists;
    return *lists;
}

std::size_t SizeClass(std::size_t size) {
    std::size_t sizeClass = (size + kGranule - 1) / kGranule;
    return sizeClass > kClasses ? 0 : sizeClass;
}

Header* NewBlock(std::size_t sizeClass, std::size_t size) {
    std::size_t bytes = sizeClass ? sizeClass * kGranule : size;
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + bytes));
    header->sizeClass = sizeClass;
    return header;
}

void Push(FreeLists& lists, std::size_t sizeClass, void* memory) {
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = lists.heads[sizeClass];
    lists.heads[sizeClass] = block;
    ++lists.counts[sizeClass];
    // A kept block is off limits until handed out again, but for its link: the leak checker
    // follows the list through it (the lists live until the program ends).
    Poison(block + 1, sizeClass * kGranule - sizeof(FreeBlock));
}

void* Allocate(std::size_t size) {
    std::size_t sizeClass = SizeClass(size);
    if (sizeClass) {
        FreeLists& lists = Lists();
        std::lock_guard lock(lists.mutex);
        lists.used[sizeClass] = true;
        if (FreeBlock* block = lists.heads[sizeClass]) {
            Unpoison(block + 1, sizeClass * kGranule - sizeof(FreeBlock));
            lists.heads[sizeClass] = block->next;
            --lists.counts[sizeClass];
            return block;
        }
    }
    return NewBlock(sizeClass, size) + 1;
}

void Free(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    if (std::size_t sizeClass = header->sizeClass) {
        FreeLists& lists = Lists();
        std::lock_guard lock(lists.mutex);
        if (lists.counts[sizeClass] < kKeptPerClass) return Push(lists, sizeClass, memory);
    }
    ::operator delete(header);
}

// Installed during static initialisation, before anything can ask Bullet for memory, so that
// every block Bullet frees was handed out here.
const bool installed = [] {
    btAlignedAllocSetCustom(Allocate, Free);
    return true;
}();

/// Fills a class's free list up to its reservation and its spares; the lists' mutex is held.
void Refill(FreeLists& lists, std::size_t sizeClass) {
    auto wanted = std::max(static_cast<std::size_t>(lists.reserved[sizeClass]),
                           lists.used[sizeClass] ? kSpares : 0);
    wanted = std::min(wanted, kKeptPerClass);
    while (lists.counts[sizeClass] < wanted) Push(lists, sizeClass, NewBlock(sizeClass, 0) + 1);
}

}  // namespace

void UseBulletHeap() {
    (void)installed;
}

void ReserveBulletObjects(std::size_t objectBytes, int count) {
    // Bullet asks for room to align the object and to keep the block's own address before it.
    std::size_t sizeClass = SizeClass(objectBytes + 15 + sizeof(void*));
    if (!sizeClass) return;
    FreeLists& lists = Lists();
    std::lock_guard lock(lists.mutex);
    lists.reserved[sizeClass] = std::max(lists.reserved[sizeClass] + count, 0L);
    if (count > 0) Refill(lists, sizeClass);
}

void RefillBulletReserve() {
    FreeLists& lists = Lists();
    std::lock_guard lock(lists.mutex);
    for (std::size_t sizeClass = 1; sizeClass <= kClasses; ++sizeClass) Refill(lists, sizeClass);
}

}  // namespace host
