#include "bench/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};

// The stacks kept while recording; a thread's own recording (backtrace may allocate the first
// time it runs) is not recorded again.
constexpr int kStackDepth = 24;
constexpr int kStacksKept = 4096;
struct Stack {
    std::size_t bytes;
    int depth;
    void* frames[kStackDepth];
};
Stack stacks[kStacksKept];
std::atomic<int> stacksKept{0};
std::atomic<bool> recording{false};
thread_local bool insideRecording = false;

void Record(std::size_t bytes) {
    if (!recording.load(std::memory_order_relaxed) || insideRecording) return;
    int index = stacksKept.fetch_add(1, std::memory_order_relaxed);
    if (index >= kStacksKept) return;
    insideRecording = true;
    stacks[index].bytes = bytes;
    stacks[index].depth = backtrace(stacks[index].frames, kStackDepth);
    insideRecording = false;
}

void Count(std::size_t bytes) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Record(bytes);
}

void* Allocate(std::size_t size) {
    Count(size);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count(size);
    std::size_t alignment = static_cast<std::size_t>(align);
    std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* memory = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return memory;
    throw std::bad_alloc();
}

void* BulletAllocate(std::size_t size) {
    Count(size);
    return std::malloc(size);
}

// Bullet's own allocations are counted too.
const bool bulletCounted = [] {
    btAlignedAllocSetCustom(BulletAllocate, std::free);
    return true;
}();

}  // namespace

std::uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void RecordAllocationStacks(bool on) {
    // backtrace loads its unwinder the first time, which allocates: on the first call, then.
    static const bool warm = [] {
        void* frame[1];
        insideRecording = true;
        backtrace(frame, 1);
        insideRecording = false;
        return true;
    }();
    (void)warm;
    recording.store(on, std::memory_order_relaxed);
}

void ClearAllocationStacks() {
    stacksKept.store(0, std::memory_order_relaxed);
}

void WriteAllocationStacks(std::FILE* file, const char* title) {
    int kept = std::min(stacksKept.load(std::memory_order_relaxed), kStacksKept);
    std::fprintf(file, "== %s\n", title);
    for (int i = 0; i < kept; ++i) {
        std::fprintf(file, "alloc %zu", stacks[i].bytes);
        for (int f = 0; f < stacks[i].depth; ++f) {
            Dl_info info{};
            void* frame = stacks[i].frames[f];
            if (dladdr(frame, &info) && info.dli_fname)
                std::fprintf(file, " %s+%#zx", info.dli_fname,
                             static_cast<std::size_t>(static_cast<char*>(frame) -
                                                      static_cast<char*>(info.dli_fbase)));
            else
                std::fprintf(file, " ?+%p", frame);
        }
        std::fprintf(file, "\n");
    }
    ClearAllocationStacks();
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
