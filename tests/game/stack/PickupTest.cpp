// Collecting loose bricks with the real physics: by the runner or by a carried brick.
#include <vector>

#include "game/stack/BrickEffect.h"
#include "host/core/Log.h"
#include "host/physics/RigidBody.h"
#include "tests/game/stack/StackFixture.h"

namespace {

// Who touches the second brick in the parameterised test; the first is collected by the runner
// either way, since a carried brick has to exist before it can touch another.
enum class Toucher { Runner, CarriedBrick };

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in the namespace of Toucher.
void PrintTo(Toucher toucher, std::ostream* out) {
    *out << (toucher == Toucher::Runner ? "the runner" : "a carried brick");
}

class PickupTest : public StackFixture, public ::testing::WithParamInterface<Toucher> {};
// For tests that do not depend on the toucher, so that they run once and not once per parameter.
class BrickPickupTest : public StackFixture {};

// Compares the x and z drives exactly and leaves the y drive unchecked.
void ExpectDrive(const host::ConfigurableJoint& joint, float spring, float damper) {
    EXPECT_EQ(joint.xDrive.positionSpring, spring);
    EXPECT_EQ(joint.xDrive.positionDamper, damper);
    EXPECT_EQ(joint.zDrive.positionSpring, spring);
    EXPECT_EQ(joint.zDrive.positionDamper, damper);
}

}  // namespace

TEST_P(PickupTest, SecondBrickJoinsTheSameWayWhoeverTouchesIt) {
    std::vector<int> countsAtAdd;
    Stack().OnAddBricks.Add([&] { countsAtAdd.push_back(Stack().QuantityBricks()); });
    Brick& first = BrickNamed("Brick A");
    Brick& second = BrickNamed("Brick B");

    CollectByRunner(first);
    ASSERT_TRUE(Stack().Contains(first));
    host::ConfigurableJoint* firstJoint = first.Joint();
    ASSERT_NE(firstJoint, nullptr);
    // The first brick hangs on the runner itself with a stiff drive; the second, further down,
    // hangs on the first brick with a much softer one.
    EXPECT_EQ(firstJoint->ConnectedBody(), Runner().GetComponent<host::RigidBody>());
    EXPECT_TRUE(firstJoint->AutoConfigureConnectedAnchor());
    ExpectDrive(*firstJoint, 20000.0f, 200.0f);
    ExpectNear(first.GetNode().Position(), StartPlace(), 0.05f);

    host::Vec3 firstAt = first.GetNode().Position();
    if (GetParam() == Toucher::Runner)
        CollectByRunner(second);
    else
        PutAt(second, firstAt + host::Vec3(0, 0, 0.7f));  // overlaps the carried brick only

    ASSERT_EQ(Stack().QuantityBricks(), 2);
    EXPECT_EQ(Stack().Bricks()[1].Get(), &second);
    EXPECT_EQ(countsAtAdd, (std::vector<int>{0, 1}));  // raised before the brick is listed
    EXPECT_TRUE(second.isPickUp);
    EXPECT_EQ(second.GetNode().tag, "Player");
    host::ConfigurableJoint* joint = second.Joint();
    ASSERT_NE(joint, nullptr);
    // The joint goes to the previous brick in the stack even when the runner made the touch, so
    // the bricks form a chain.
    EXPECT_EQ(joint->ConnectedBody(), first.ThisRigidbody());
    EXPECT_EQ(joint->connectedMassScale, 0.0f);
    ExpectDrive(*joint, 1500.0f, 30.0f);  // the head of the stack sways on the whole mass
    EXPECT_FALSE(joint->limitDrivenMass);
    // A locked axis cannot move whatever its drive says, so of the two drives checked above only
    // the z one has any play to work on.
    EXPECT_EQ(joint->xMotion, host::JointMotion::Locked);
    EXPECT_EQ(joint->yMotion, host::JointMotion::Locked);
    EXPECT_EQ(joint->zMotion, host::JointMotion::Free);
    EXPECT_EQ(joint->angularYMotion, host::JointMotion::Locked);
    // Straight behind the first brick: no sideways part in the first brick's frame.
    EXPECT_FALSE(joint->AutoConfigureConnectedAnchor());
    // Carried bricks are turned by 90 degrees, so their own x axis lies along world z and their
    // own z axis points sideways. A distance of 2 along world z, divided by the x scale of 2,
    // gives an anchor of 1 on x; the sign depends on the direction of the turn and is ignored.
    EXPECT_EQ(joint->ConnectedAnchor().z, 0.0f);
    EXPECT_NEAR(std::abs(joint->ConnectedAnchor().x), 1.0f,
                0.05f);  // 2 along z, in units of a brick scaled 2 on x

    // The jointed stack holds its shape while the physics runs.
    Wait(1.0f);
    ExpectNear(first.GetNode().Position(), StartPlace(), 0.05f);
    ExpectNear(second.GetNode().Position(), StartPlace() + host::Vec3(0, 0, 2), 0.05f);
    EXPECT_NEAR(Yaw(second.GetNode().Rotation()), 90.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Touchers, PickupTest,
                         ::testing::Values(Toucher::Runner, Toucher::CarriedBrick),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // PrintTo texts with their spaces cannot serve here.
                             return info.param == Toucher::Runner ? "Runner" : "CarriedBrick";
                         });

TEST_F(BrickPickupTest, LooseBricksSpinAndCarriedOnesDoNot) {
    Brick& loose = BrickNamed("Brick C");
    Brick& carried = BrickNamed("Brick A");
    CollectByRunner(carried);
    float looseYaw = Yaw(loose.GetNode().Rotation());
    float carriedYaw = Yaw(carried.GetNode().Rotation());
    Wait(0.5f);
    // 90 degrees a second.
    EXPECT_NEAR(host::Math::DeltaAngle(looseYaw, Yaw(loose.GetNode().Rotation())), 45.0f, 3.0f);
    // DeltaAngle takes the shorter way round, so a yaw that wraps past 360 still compares well:
    // from 340 to 25 counts as 45, not -315.
    EXPECT_NEAR(host::Math::DeltaAngle(carriedYaw, Yaw(carried.GetNode().Rotation())), 0.0f, 1.0f);
}

TEST_F(BrickPickupTest, APickupOfABrickThatHasAJointChangesNothing) {
    Brick& brick = BrickNamed("Brick A");
    // The joint is made by hand, without the stack, so the brick is not listed but already has one
    // when the runner touches it.
    brick.InstantiateJoint();
    CollectByRunner(brick);
    EXPECT_EQ(Stack().QuantityBricks(), 0);
    EXPECT_FALSE(brick.isPickUp);
}

TEST_F(BrickPickupTest, AMissingSparkTemplateIsReportedAndThePickupStillCompletes) {
    host::LogCapture log;
    host::Node& copy =
        *world.Instantiate(*world.GetSceneManager().Template("templates/Brick.json"));
    copy.SetPosition({-30, 0.5f, 0});
    // The field is cleared before the first frame runs, and the log capture is already open, so
    // the error raised during that frame is counted. The copy stands far off at x = -30 to keep it
    // out of the pickup until it is wanted.
    SetField(*copy.GetComponent<BrickEffect>(), "_sparkPrefab", nullptr);
    Frames(1);
    EXPECT_EQ(log.Count(host::LogLevel::Error, "Haven`t spark prefab effect"), 1);
    EXPECT_EQ(copy.ChildCount(), 0);  // the smoke is never made either

    Brick& brick = *copy.GetComponent<Brick>();
    CollectByRunner(brick);
    EXPECT_TRUE(Stack().Contains(brick));
    // A different message from the one above: that one reports the missing template during the
    // first frame, this one the missing effect at the pickup, and neither text contains the other.
    EXPECT_EQ(log.Count(host::LogLevel::Error, "Haven`t spark effect"), 1);
}
