// Bricks knocked off the stack by an obstacle: the throw of the tail to the landing points,
// the half second in which thrown bricks cannot be collected, and stacks with nowhere to land.
#include <string>
#include <vector>

#include "host/camera/ImpulseSource.h"
#include "host/graphics/Camera.h"
#include "host/physics/RigidBody.h"
#include "tests/game/stack/StackFixture.h"

namespace {

const char* kNames[] = {"Brick A", "Brick B", "Brick C", "Brick D", "Brick E", "Brick F"};

class KnockOffTest : public StackFixture {
protected:
    /// Collects the first `count` fixture bricks, in order, by the runner.
    std::vector<Brick*> CollectBricks(int count) {
        std::vector<Brick*> bricks;
        for (int i = 0; i < count; ++i) {
            bricks.push_back(&BrickNamed(kNames[i]));
            CollectByRunner(*bricks.back());
        }
        return bricks;
    }
    /// Landing points far off to the side, one per stack position.
    std::vector<host::Vec3> LandingPoints(int count) {
        std::vector<host::Vec3> points;
        for (int i = 0; i < count; ++i) points.push_back({-10.0f, 0.5f, 10.0f + 4.0f * i});
        return points;
    }
    /// Puts the obstacle onto `brick` for one frame, then parks it again.
    void Hit(Brick& brick) {
        host::Vec3 parked = Obstacle().Position();
        Obstacle().SetPosition(brick.GetNode().Position());
        Frames(2);
        Obstacle().SetPosition(parked);
    }
};

}  // namespace

TEST_F(KnockOffTest, HitAtBrickTwoThrowsTheTailBackToFrontAndTheStackGoesOnFromItsPrefix) {
    SetArrangement("PyramidalHorizontalPlace");
    std::vector<Brick*> bricks = CollectBricks(5);
    ASSERT_EQ(Stack().QuantityBricks(), 5);
    std::vector<host::Vec3> points = LandingPoints(5);
    Drop().SetPoints(points);
    std::vector<Brick*> thrownOrder;
    Stack().OnSubtractBricks.Add([&] { thrownOrder.push_back(Stack().Bricks().back().Get()); });

    Hit(*bricks[2]);

    EXPECT_EQ(thrownOrder, (std::vector<Brick*>{bricks[4], bricks[3], bricks[2]}));
    ASSERT_EQ(Stack().QuantityBricks(), 2);
    EXPECT_EQ(Stack().Bricks()[0].Get(), bricks[0]);
    EXPECT_EQ(Stack().Bricks()[1].Get(), bricks[1]);
    EXPECT_TRUE(Drop().Points().empty());
    host::ImpulseSystem* shakes = world.FindSystem<host::ImpulseSystem>();
    ASSERT_NE(shakes, nullptr);
    EXPECT_GE(shakes->GeneratedCount(), 1);
    ExpectNear(glm::normalize(shakes->Active().front().velocity),
               host::Camera::Main()->GetNode().Right(), 1e-3f);
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(bricks[i]->Joint(), nullptr);
        EXPECT_TRUE(bricks[i]->isPickUp);
        EXPECT_EQ(bricks[i]->GetNode().tag, "Untagged");
    }

    Wait(0.3f);  // the jumps take 0.2 s: brick i lands on point i
    for (int i = 2; i < 5; ++i) ExpectNear(bricks[i]->GetNode().Position(), points[i], 0.01f);
    for (int i = 0; i < 2; ++i) EXPECT_NE(bricks[i]->Joint(), nullptr);

    Brick& next = BrickNamed("Brick F");
    CollectByRunner(next);
    ASSERT_EQ(Stack().QuantityBricks(), 3);
    host::Vec3 b0 = bricks[0]->GetNode().Position();
    host::Vec3 b1 = bricks[1]->GetNode().Position();
    // Brick n = 2 sits on top, between bricks 0 and 1.
    ExpectNear(next.GetNode().Position(), {b1.x, b1.y + 0.5f, (b0.z + b1.z) * 0.5f}, 0.02f);
}

TEST_F(KnockOffTest, AThrownBrickIsCollectedOnlyAfterHalfASecondAndThenHangsStifflyAsTheFirst) {
    std::vector<Brick*> bricks = CollectBricks(2);
    std::vector<host::Vec3> points = LandingPoints(2);
    Drop().SetPoints(points);
    int losses = 0;
    Stack().OnSubtractBricks.Add([&] { ++losses; });

    Hit(*bricks[0]);
    EXPECT_EQ(losses, 2);
    EXPECT_EQ(Stack().QuantityBricks(), 0);
    Brick& thrown = *bricks[0];

    Wait(0.25f);  // landed, still in its half second
    ExpectNear(thrown.GetNode().Position(), points[0], 0.01f);
    // An obstacle still shakes the camera at a thrown brick; the stack ignores it.
    int shakes = world.System<host::ImpulseSystem>().GeneratedCount();
    Hit(thrown);
    EXPECT_EQ(world.System<host::ImpulseSystem>().GeneratedCount(), shakes + 1);
    EXPECT_EQ(losses, 2);
    float landedYaw = Yaw(thrown.GetNode().Rotation());
    host::Vec3 home = Runner().Position();
    Runner().SetPosition(points[0]);
    Wait(0.1f);
    EXPECT_FALSE(Stack().Contains(thrown));
    EXPECT_NEAR(Yaw(thrown.GetNode().Rotation()), landedYaw, 0.5f);  // a thrown brick does not spin
    Runner().SetPosition(home);

    Wait(0.3f);  // the half second is over
    EXPECT_FALSE(thrown.isPickUp);
    CollectByRunner(thrown);
    ASSERT_TRUE(Stack().Contains(thrown));
    ASSERT_NE(thrown.Joint(), nullptr);
    EXPECT_EQ(thrown.Joint()->ConnectedBody(), Runner().GetComponent<host::RigidBody>());
    EXPECT_EQ(thrown.Joint()->xDrive.positionSpring, 20000.0f);
    EXPECT_EQ(thrown.Joint()->xDrive.positionDamper, 200.0f);
    EXPECT_EQ(thrown.GetNode().tag, "Player");
}

// With no landing point at all every knocked-off brick is released where it stands.
class NowhereToLandTest : public KnockOffTest, public ::testing::WithParamInterface<int> {};

TEST_P(NowhereToLandTest, ReleasesEveryKnockedOffBrickInPlace) {
    int count = GetParam();
    std::vector<Brick*> bricks = CollectBricks(count);
    int losses = 0;
    Stack().OnSubtractBricks.Add([&] { ++losses; });
    std::vector<host::Vec3> before;
    for (Brick* brick : bricks) before.push_back(brick->GetNode().Position());

    Stack().JumpBrick(*bricks[0]);  // the drop point has met no ground: no points

    EXPECT_EQ(losses, count);
    EXPECT_EQ(Stack().QuantityBricks(), 0);
    for (int i = 0; i < count; ++i) {
        EXPECT_FALSE(bricks[i]->isPickUp);
        EXPECT_EQ(bricks[i]->Joint(), nullptr);
        EXPECT_EQ(bricks[i]->GetNode().tag, "Untagged");
        ExpectNear(bricks[i]->GetNode().Position(), before[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(StackSizes, NowhereToLandTest, ::testing::Values(1, 3));

TEST_F(KnockOffTest, ObstaclesLeaveLooseBricksAlone) {
    Brick& loose = BrickNamed("Brick A");
    Hit(loose);
    EXPECT_FALSE(loose.isPickUp);
    host::ImpulseSystem* shakes = world.FindSystem<host::ImpulseSystem>();
    EXPECT_TRUE(!shakes || shakes->GeneratedCount() == 0);
}

TEST_F(KnockOffTest, ABrickWhoseJointVanishesIsReleasedWhereItStandsWithoutAnEvent) {
    std::vector<Brick*> bricks = CollectBricks(2);
    int losses = 0;
    Stack().OnSubtractBricks.Add([&] { ++losses; });
    world.Destroy(bricks[1]->Joint());
    Frames(2);
    EXPECT_EQ(Stack().QuantityBricks(), 1);
    EXPECT_FALSE(bricks[1]->isPickUp);
    EXPECT_EQ(bricks[1]->GetNode().tag, "Untagged");
    EXPECT_EQ(losses, 0);
}

TEST_F(KnockOffTest, DeleteBrickWithTheFirstEmptiesTheStackSilently) {
    std::vector<Brick*> bricks = CollectBricks(3);
    int losses = 0;
    Stack().OnSubtractBricks.Add([&] { ++losses; });
    Stack().DeleteBrick(*bricks[0]);
    EXPECT_EQ(Stack().QuantityBricks(), 0);
    EXPECT_EQ(losses, 0);
    for (Brick* brick : bricks) EXPECT_EQ(brick->Joint(), nullptr);
}

// However a carried brick becomes loose again, it turns as a loose brick does.
enum class LetGo { ThrownAndLanded, NowhereToLand, JointGone, SwitchedOffAndOn };

class LetGoTest : public KnockOffTest, public ::testing::WithParamInterface<LetGo> {
protected:
    /// Frees a carried brick the way the case says and returns it, loose.
    Brick& LetGoOfABrick() {
        std::vector<Brick*> bricks = CollectBricks(2);
        switch (GetParam()) {
            case LetGo::ThrownAndLanded:
                Drop().SetPoints(LandingPoints(2));
                Hit(*bricks[0]);
                Wait(0.6f);  // landed, and its half second is over
                return *bricks[0];
            case LetGo::NowhereToLand:
                Stack().JumpBrick(*bricks[0]);
                return *bricks[0];
            case LetGo::JointGone:
                world.Destroy(bricks[1]->Joint());
                Frames(2);
                return *bricks[1];
            case LetGo::SwitchedOffAndOn:
                break;
        }
        Brick& loose = BrickNamed("Brick C");
        loose.GetNode().SetActive(false);
        Frames(3);
        loose.GetNode().SetActive(true);
        return loose;
    }
};

TEST_P(LetGoTest, TheLooseBrickTurnsAgain) {
    Brick& brick = LetGoOfABrick();
    ASSERT_FALSE(brick.isPickUp);
    brick.GetNode().SetPosition({-10.0f, 0.5f, 40.0f});  // away from the stack, not collected
    float yaw = Yaw(brick.GetNode().Rotation());
    Wait(0.5f);
    EXPECT_FALSE(brick.isPickUp);
    // 90 degrees a second.
    EXPECT_NEAR(host::Math::DeltaAngle(yaw, Yaw(brick.GetNode().Rotation())), 45.0f, 3.0f);
}

std::string LetGoName(const ::testing::TestParamInfo<LetGo>& info) {
    const char* names[] = {"ThrownAndLanded", "NowhereToLand", "JointGone", "SwitchedOffAndOn"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, LetGoTest,
                         ::testing::Values(LetGo::ThrownAndLanded, LetGo::NowhereToLand,
                                           LetGo::JointGone, LetGo::SwitchedOffAndOn),
                         LetGoName);
