#include "bench/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>

#include "app/CountedHeap.h"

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
    // If backtrace allocates, the heap calls back into here on the same thread; the thread-local
    // flag ends that recursion while other threads go on recording.
    if (!recording.load(std::memory_order_relaxed) || insideRecording) return;
    int index = stacksKept.fetch_add(1, std::memory_order_relaxed);
    // The counter runs on when the array is full: after 5000 allocations it stands at 5000, but
    // only slots 0 to 4095 are filled. WriteAllocationStacks therefore clamps it.
    if (index >= kStacksKept) return;
    insideRecording = true;
    stacks[index].bytes = bytes;
    stacks[index].depth = backtrace(stacks[index].frames, kStackDepth);
    insideRecording = false;
}

}  // namespace

// Bullet's own allocations are counted too (host/physics/BulletHeap takes them from operator new).
void OnHeapAllocation(std::size_t bytes) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Record(bytes);
}

std::uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void RecordAllocationStacks(bool on) {
    // backtrace loads its unwinder the first time, which allocates: on the first call, then.
    static const bool warm = [] {
        void* frame[1];
        // These allocations still count in the total, but the flag keeps them out of the stacks.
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
            // Subtracting the load address gives an offset that holds wherever the module is
            // loaded: frame 0x7f0000001234 with base 0x7f0000000000 prints +0x1234.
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
