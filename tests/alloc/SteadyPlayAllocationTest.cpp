// Steady play takes nothing from the heap.  The real game runs headless with 1/60 s frames and
// the bot plays it (the bot's own work, between the frames, is not counted).  Three levels warm
// the game up (the first time an effect plays, its memory is made); the fourth is watched whole,
// from the frame its scene comes in until the next level's does: the drag hint as the runner
// starts, the run, the finish and the win panel with the bot's press of its button.  Every
// steady frame of it (app/SteadyFrames.h: no brick joins or leaves the stack, sets off for the
// column, reaches it or the house, and the level neither loads nor ends, while the effects of
// earlier pickups — the counter's pulse, the "+1"s flying in, the sparks — still play) must
// allocate nothing on the main thread, the physics step included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/SteadyFrames.h"
#include "host/app/Host.h"
#include "host/core/Log.h"
#include "tests/alloc/AllocationCount.h"

namespace {

constexpr int kLevel = 4;  // the level watched, counted from 1; those before warm up
constexpr int kMaxFrames = 20000;

}  // namespace

TEST(SteadyPlayAllocationTest, SteadyFramesOfAWholeLevelAllocateNothing) {
    host::Log::SetEcho(false);
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
    options.seed = 1;
    host::Host game(options);
    game.Start();
    Autoplay bot(game.GetWorld());

    int levels = 0;  // level scenes that have come in
    int steady = 0, events = 0, afterEnd = 0;
    std::vector<std::string> allocating;  // "frame N: K allocations"
    SteadyFrames frames(game.GetWorld());
    for (int frame = 0; levels <= kLevel && frame < kMaxFrames; ++frame) {
        bot.BeforeFrame();
        std::uint64_t start = ThreadAllocations();
        game.RunFrame();
        std::uint64_t made = ThreadAllocations() - start;
        const host::Scene* level = frames.Now().level;
        FrameKind kind = frames.AfterFrame();
        if (frames.Now().level && frames.Now().level != level) ++levels;
        if (levels != kLevel || kind == FrameKind::Load) continue;
        if (kind == FrameKind::Event) {
            ++events;
            continue;
        }
        ++steady;
        if (frames.Now().levelEnds == kLevel) ++afterEnd;
        if (made > 0 && allocating.size() < 20)
            allocating.push_back("frame " + std::to_string(frame) + ": " + std::to_string(made));
    }
    ASSERT_GT(levels, kLevel) << "the bot did not finish the level and press on";
    // Enough of a level to mean something: pickups, losses and the finish, and their effects,
    // and the win panel up until the bot's press.
    EXPECT_GT(events, 50);
    EXPECT_GT(steady, 600);
    EXPECT_GT(afterEnd, 5);
    EXPECT_TRUE(allocating.empty()) << ::testing::PrintToString(allocating);
}
