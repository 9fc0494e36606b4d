// Carried bricks reaching the finish zone are released and laid into the column on the zone's
// first child; from then on the stack collects nothing.
#include "game/stack/ColumnBricks.h"
#include "host/particles/ParticleSystem.h"
#include "tests/game/stack/StackFixture.h"

namespace {

class FinishZoneTest : public StackFixture {};

}  // namespace

TEST_F(FinishZoneTest, TheBrickThatEntersIsLaidIntoTheColumnAndPickupsEnd) {
    Brick* bricks[3] = {&BrickNamed("Brick A"), &BrickNamed("Brick B"), &BrickNamed("Brick C")};
    for (Brick* brick : bricks) CollectByRunner(*brick);
    ASSERT_EQ(Stack().QuantityBricks(), 3);
    host::Node& zone = NodeNamed("Finish");
    host::Node& columnNode = NodeNamed("Column");
    ColumnBricks& column = *columnNode.GetComponent<ColumnBricks>();
    Brick& last = *bricks[2];

    // The zone reaches only the last brick (2 long along z, its centre 4 in front of the first).
    zone.SetPosition(last.GetNode().Position() + host::Vec3(0, 0, 0.6f));
    Frames(2);
    EXPECT_FALSE(Stack().isCanPickUp);
    EXPECT_TRUE(last.isFinish);
    EXPECT_TRUE(last.isPickUp);
    EXPECT_EQ(last.Joint(), nullptr);
    EXPECT_EQ(last.GetNode().tag, "Untagged");
    EXPECT_EQ(column.QuantityBricks(), 0);  // laid in a tenth of a second later
    zone.SetPosition({0, 0.5f, -40});

    Wait(0.15f);
    ASSERT_EQ(column.QuantityBricks(), 1);
    ExpectNear(last.GetNode().Position(), columnNode.Position(), 1e-3f);
    EXPECT_NEAR(Yaw(last.GetNode().Rotation()), 90.0f, 1e-2f);
    // Still listed by the stack until the finish empties it; the others stay carried.
    EXPECT_EQ(Stack().QuantityBricks(), 3);
    EXPECT_NE(bricks[0]->Joint(), nullptr);
    EXPECT_NE(bricks[1]->Joint(), nullptr);

    // The smoke was left behind where the brick met the zone.
    host::ParticleSystem* smoke = nullptr;
    world.ForEachLiveNode([&](host::Node& node) {
        if (node.name.find("Smoke") != std::string::npos && !node.Parent() &&
            node.GetComponent<host::ParticleSystem>())
            smoke = node.GetComponent<host::ParticleSystem>();
    });
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->IsPlaying());

    Brick& loose = BrickNamed("Brick D");
    CollectByRunner(loose);
    EXPECT_FALSE(loose.isPickUp);
    EXPECT_EQ(Stack().QuantityBricks(), 3);
}
