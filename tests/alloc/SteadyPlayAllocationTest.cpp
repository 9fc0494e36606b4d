// Steady play takes nothing from the heap.  The real game runs headless with 1/60 s frames and
// the bot plays it (the bot's own work, between the frames, is not counted).  Three levels warm
// the game up (the first time an effect plays, its memory is made); through the fourth, from its
// first pickup to its end, every steady frame (app/SteadyFrames.h: no brick joins or leaves the
// stack, sets off for the column, reaches it or the house, and the level neither loads nor ends,
// while the effects of earlier pickups — the counter's pulse, the "+1"s flying in, the sparks —
// still play) must allocate nothing on the main thread.  Left out: the frames before the level's
// first pickup (the drag hint shown as the runner starts builds its path and tweens on the heap)
// and the win panel after the end (its button's press feedback starts a tween, and tweens are made
// on the heap).
//
// The physics step is left out, between two marker systems made around the physics world: its
// contact sorts still take a buffer from the heap in every step that has contacts, and joints
// and bodies that change build Bullet objects (bench/README.md has the figures).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/SteadyFrames.h"
#include "host/app/Host.h"
#include "host/core/Log.h"
#include "host/physics/PhysicsWorld.h"
#include "tests/alloc/AllocationCount.h"

namespace {

/// Stops the count for the systems' physics step; made before the physics world.
class PhysicsStepBegins : public host::WorldSystem {
public:
    explicit PhysicsStepBegins(host::World&) {}
    void PhysicsStep(float) override { PauseAllocationCount(true); }
};

/// Counts again after the physics world's step; made after it.
class PhysicsStepEnds : public host::WorldSystem {
public:
    explicit PhysicsStepEnds(host::World&) {}
    void PhysicsStep(float) override { PauseAllocationCount(false); }
};

constexpr int kLevel = 4;  // the level watched, counted from 1; those before warm up
constexpr int kMaxFrames = 20000;

}  // namespace

TEST(SteadyPlayAllocationTest, SteadyFramesOfALevelAllocateNothingOutsideThePhysicsStep) {
    host::Log::SetEcho(false);
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
    options.seed = 1;
    host::Host game(options);
    host::World& world = game.GetWorld();
    world.System<PhysicsStepBegins>();
    world.System<host::PhysicsWorld>();
    world.System<PhysicsStepEnds>();
    game.Start();
    Autoplay bot(world);

    int levels = 0;  // level scenes that have come in
    int steady = 0, events = 0;
    bool picked = false;
    std::vector<std::string> allocating;  // "frame N: K allocations"
    SteadyFrames frames(world);
    for (int frame = 0; frames.Now().levelEnds < kLevel && frame < kMaxFrames; ++frame) {
        bot.BeforeFrame();
        std::uint64_t start = ThreadAllocations();
        game.RunFrame();
        std::uint64_t made = ThreadAllocations() - start;
        const host::Scene* level = frames.Now().level;
        FrameKind kind = frames.AfterFrame();
        if (frames.Now().level && frames.Now().level != level) ++levels;
        if (levels != kLevel || kind == FrameKind::Load) continue;
        if (frames.Now().carried > 0) picked = true;
        if (!picked) continue;  // from the first pickup on
        if (kind == FrameKind::Event) {
            ++events;
            continue;
        }
        ++steady;
        if (made > 0 && allocating.size() < 20)
            allocating.push_back("frame " + std::to_string(frame) + ": " + std::to_string(made));
    }
    ASSERT_EQ(frames.Now().levelEnds, kLevel) << "the bot did not finish the level";
    // Enough of a level to mean something: pickups, losses and the finish, and their effects.
    EXPECT_GT(events, 50);
    EXPECT_GT(steady, 600);
    EXPECT_TRUE(allocating.empty()) << ::testing::PrintToString(allocating);
}
