// The routine pool: blocks come back by size class, large ones bypass it, and routines that start
// and finish over and over reuse the same memory.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/routine/RecyclingPool.h"
#include "tests/HostFixture.h"

using namespace host;

namespace {

class Owner : public Behaviour {};

Routine Pulse(int* ends) {
    co_await WaitFrame{};
    ++*ends;
}

Routine ParentOf(int* ends) {
    co_await Pulse(ends);  // a child routine and a waiter entry
    ++*ends;
}

}  // namespace

TEST(RecyclingPoolTest, AFreedBlockIsHandedOutAgainForRequestsOfItsSizeClass) {
    struct Case {
        std::size_t freed, asked;
        bool same;
    };
    for (const Case& c : {Case{40, 40, true}, Case{40, 33, true}, Case{40, 48, true},
                          Case{40, 49, false}, Case{40, 32, false}, Case{1, 16, true}}) {
        SCOPED_TRACE(testing::Message() << c.freed << " then " << c.asked);
        void* block = RecyclingPool::Allocate(c.freed);
        std::memset(block, 0xab, c.freed);
        RecyclingPool::Free(block, c.freed);
        void* again = RecyclingPool::Allocate(c.asked);
        EXPECT_EQ(again == block, c.same);
        RecyclingPool::Free(again, c.asked);
    }
}

TEST(RecyclingPoolTest, LargeBlocksAreNotKept) {
    std::size_t kept = RecyclingPool::KeptBlocks();
    void* block = RecyclingPool::Allocate(RecyclingPool::MaxPooledBytes + 1);
    RecyclingPool::Free(block, RecyclingPool::MaxPooledBytes + 1);
    EXPECT_EQ(RecyclingPool::KeptBlocks(), kept);
}

TEST(RecyclingPoolTest, AContainerOverThePoolKeepsItsValues) {
    std::vector<int, PoolAllocator<int>> values;
    for (int i = 0; i < 300; ++i) values.push_back(i);  // grows past the largest pooled block
    int sum = 0;
    for (int v : values) sum += v;
    EXPECT_EQ(sum, 299 * 300 / 2);
}

class RoutinePoolTest : public HostFixture {
protected:
    Owner* owner = MakeNode("owner")->AddComponent<Owner>();
};

TEST_F(RoutinePoolTest, RoutinesStartedAgainAndAgainReuseTheirMemory) {
    int ends = 0;
    owner->StartRoutine(ParentOf(&ends));
    Frames(3);
    ASSERT_EQ(ends, 2);
    std::size_t kept = RecyclingPool::KeptBlocks();
    ASSERT_GT(kept, 0u);  // the frames, states and waiter list of the two routines
    for (int round = 0; round < 20; ++round) {
        owner->StartRoutine(ParentOf(&ends));
        EXPECT_LT(RecyclingPool::KeptBlocks(), kept);  // taken from the pool, not the heap
        Frames(3);
        EXPECT_EQ(RecyclingPool::KeptBlocks(), kept);  // and all of it given back
    }
    EXPECT_EQ(ends, 42);
}
