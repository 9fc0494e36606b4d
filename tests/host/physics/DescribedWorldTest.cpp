// A bare Bullet world built from what the host's world hands Bullet (the benchmarks'
// BareBulletWorld) goes on as the host's world does: replaying the host's recorded steps, it puts
// the same broadphase leaves in the tree again, step for step, and holds the same leaves.  Turning
// loose pickups wear their leaves down to a margin that only the world's history sets; a world
// built afresh would re-insert every one of them in its first steps, and later as often as its own
// history has it, so a benchmark would compare the game with a world doing other work.
#include <gtest/gtest.h>

#include <vector>

#include "bench/BareBulletWorld.h"
#include "host/physics/BulletWorldDescription.h"
#include "tests/host/physics/PhysicsFixture.h"

namespace {

class DescribedWorld : public PhysicsFixture {
protected:
    /// Ground, a static post, a static trigger, and a row of trigger pickups turning at
    /// different rates.
    void Build() {
        MakeBox("ground", {0, -0.5f, 0}, {40, 1, 40});
        post = &MakeBox("post", {0, 1, -8}, {1, 2, 1})->GetNode();
        zone = &MakeBox("zone", {0, 1, 8}, {2, 2, 2}, true)->GetNode();
        for (int i = 0; i < 12; ++i) {
            host::RigidBody* pickup =
                MakeBody("pickup", {3.0f * i - 18, 0.5f, 0}, {2, 0.5f, 1}, 1.0f, true);
            pickup->SetUseGravity(false);
            pickup->SetSpin({0, 60.0f + 11.0f * i, 0});
        }
    }

    /// Records the next `steps` steps of the host's world (the first one whole) and its moved
    /// leaves after each.
    void Record(int steps) {
        Physics().SetBulletStepHook([this](bool after) {
            if (after)
                hostMoved.push_back(Physics().CountMovedLeaves(hostLeaves));
            else
                Physics().RecordBulletInput(inputs);
        });
        Steps(steps);
        Physics().SetBulletStepHook({});
    }

    host::Node *post = nullptr, *zone = nullptr;
    std::vector<host::BulletStepInput> inputs;
    std::vector<long> hostMoved;
    std::vector<btDbvtVolume> hostLeaves;
};

TEST_F(DescribedWorld, ReplayPutsTheHostsLeavesInTheTreeAgain) {
    Build();
    Steps(50);  // the pickups' leaves take the margins of their turns
    // The post moves in the last two steps before the description is taken, and comes to rest
    // in the broadphase after it; the zone is rebuilt at a new scale as the description is
    // taken, and its bounds are handed to the broadphase again, at the same pose, in the step
    // after.
    for (float x : {0.5f, 1.0f}) {
        post->SetPosition({x, 1, -8});
        Steps(1);
    }
    Physics().CountMovedLeaves(hostLeaves);
    zone->SetLocalScale({1.5f, 1.5f, 1.5f});
    Record(1);
    zone->SetPosition(zone->Position());
    Record(120);
    ASSERT_TRUE(inputs.front().whole);

    BareBulletWorld bare(inputs.front().description);
    bare.StepAsIs(Step);
    std::vector<btDbvtVolume> bareLeaves;
    bare.Counts(bareLeaves);
    long moved = 0;
    for (std::size_t step = 1; step < inputs.size(); ++step) {
        SCOPED_TRACE(step);
        ASSERT_FALSE(inputs[step].whole);
        bare.Replay(inputs[step], Step);
        EXPECT_EQ(bare.Counts(bareLeaves).movedLeaves, hostMoved[step]);
        moved += hostMoved[step];
    }
    EXPECT_GT(moved, 0);  // the pickups' turns did move leaves
    ASSERT_EQ(bareLeaves.size(), hostLeaves.size());
    for (std::size_t i = 0; i < hostLeaves.size(); ++i) {
        EXPECT_EQ(bareLeaves[i].Mins(), hostLeaves[i].Mins()) << "object " << i;
        EXPECT_EQ(bareLeaves[i].Maxs(), hostLeaves[i].Maxs()) << "object " << i;
    }
}

}  // namespace
