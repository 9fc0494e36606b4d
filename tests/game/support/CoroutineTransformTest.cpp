// Moves, scales, rotations and colour fades: axis selection, space, start values.
#include <gtest/gtest.h>

#include "game/support/CoroutineTemplate.h"
#include "tests/game/support/RoutineFixture.h"

using host::Color;
using host::Vec3;
using Axis = CoroutineTemplate::Axis;
using Space = CoroutineTemplate::Space;

namespace {

// Compares by component with a small tolerance, because positions and angles pass through rotation
// maths that rounds.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The axis is kept as a plain int so that the table can also hold values such as 7 and -1, which
// select no component.
struct AxisCase {
    int axis;
    Vec3 moved;  ///< (1, 2, 3) moved towards (10, 20, 30)
};

void PrintTo(const AxisCase& c, std::ostream* out) {
    *out << "Axis" << c.axis;
}

}  // namespace

class CoroutineAxisTest : public RoutineFixture, public ::testing::WithParamInterface<AxisCase> {};

// The duration of zero writes the final value inside the call, so no frame is stepped. Components
// that are not selected keep their start: axis 3 turns (1, 2, 3) into (10, 20, 3).
TEST_P(CoroutineAxisTest, MoveAndScaleWriteOnlySelectedComponents) {
    Axis axis = static_cast<Axis>(GetParam().axis);
    owner->GetNode().SetPosition(Vec3(1, 2, 3));
    owner->GetNode().SetLocalScale(Vec3(1, 2, 3));
    CoroutineTemplate::MoveTo(*owner, Vec3(10, 20, 30), 0.0f, axis);
    CoroutineTemplate::ScaleTo(*owner, Vec3(10, 20, 30), 0.0f, axis);
    ExpectNear(owner->GetNode().Position(), GetParam().moved);
    ExpectNear(owner->GetNode().LocalScale(), GetParam().moved);
}

// 0 to 2 select x, y or z alone, 3 to 5 the pairs xy, xz and yz, and 6 all three. With 7 and -1
// the vector stays as it was.
INSTANTIATE_TEST_SUITE_P(Coroutine, CoroutineAxisTest,
                         ::testing::Values(AxisCase{0, {10, 2, 3}}, AxisCase{1, {1, 20, 3}},
                                           AxisCase{2, {1, 2, 30}}, AxisCase{3, {10, 20, 3}},
                                           AxisCase{4, {10, 2, 30}}, AxisCase{5, {1, 20, 30}},
                                           AxisCase{6, {10, 20, 30}}, AxisCase{7, {1, 2, 3}},
                                           AxisCase{-1, {1, 2, 3}}));

class CoroutineTransformTest : public RoutineFixture {
protected:
    // parent at (5, 0, 0) turned 90° about y; child at local (1, 0, 0).
    host::Node* parent = MakeNode("parent");
    // Members are initialised in the order of declaration, so parent has to stay above child,
    // which is created under it.
    host::Node* child = MakeNode("child", parent);

    CoroutineTransformTest() {
        parent->SetPosition(Vec3(5, 0, 0));
        parent->SetEulerAngles(Vec3(0, 90, 0));
        child->SetLocalPosition(Vec3(1, 0, 0));
    }
};

// The same target is used for both spaces. Since the parent is moved and turned, local (0, 0, 2)
// and world (0, 0, 2) are different places, and mixing up the spaces would show.
TEST_F(CoroutineTransformTest, MoveWritesTheChosenSpace) {
    CoroutineTemplate::MoveTo(*owner, *child, Vec3(0, 0, 2), 0.0f, Axis::ALL, Space::Local);
    ExpectNear(child->LocalPosition(), Vec3(0, 0, 2));
    CoroutineTemplate::MoveTo(*owner, *child, Vec3(0, 0, 2), 0.0f, Axis::ALL, Space::World);
    ExpectNear(child->Position(), Vec3(0, 0, 2));
}

TEST_F(CoroutineTransformTest, OffsetFormsStartFromTheOwnersTransform) {
    owner->GetNode().SetPosition(Vec3(1, 0, 0));
    owner->GetNode().SetEulerAngles(Vec3(0, 30, 0));
    host::Node* other = MakeNode("other");
    // The start is the owner's transform, not that of the node being moved: the other node ends at
    // (1, 0, 0) + (0, 5, 0), and its angle is 30 + 45 = 75, although it began untouched at
    // neither.
    CoroutineTemplate::MoveTo(*owner, 0.0f, *other, 0.0f, 5.0f, 0.0f);
    CoroutineTemplate::Rotate(*owner, 0.0f, *other, 0.0f, 45.0f, 0.0f);
    ExpectNear(other->Position(), Vec3(1, 5, 0));
    ExpectNear(other->EulerAngles(), Vec3(0, 75, 0));

    // Local offsets of a child add to its local pose.
    auto* childOwner = child->AddComponent<Owner>();
    // The first number is the duration and the next three are the offset. Local x goes from 1 to 1
    // + 1 = 2.
    CoroutineTemplate::MoveTo(*childOwner, 0.0f, 1.0f, 0.0f, 0.0f, Axis::ALL, Space::Local);
    ExpectNear(child->LocalPosition(), Vec3(2, 0, 0));
}

TEST_F(CoroutineTransformTest, RotateInterpolatesAnglesWithoutWrapping) {
    owner->GetNode().SetEulerAngles(Vec3(0, 10, 0));
    // The angles are interpolated as plain numbers: after a quarter of the second y is 10 + 340 /
    // 4 = 95. The short way, through 0, would give 5.
    CoroutineTemplate::RotateTo(*owner, 1.0f, Vec3(0, 350, 0), Axis::Y);
    Step(1);
    ExpectNear(owner->GetNode().EulerAngles(), Vec3(0, 95, 0));  // the long way round
    // The local target of 20 degrees adds to the parent's 90, which makes 110 in world space.
    CoroutineTemplate::RotateTo(*owner, 0.0f, *child, Vec3(0, 20, 0), Axis::ALL, Space::Local);
    ExpectNear(child->LocalEulerAngles(), Vec3(0, 20, 0));
    ExpectNear(child->EulerAngles(), Vec3(0, 110, 0));
}

// An axis value that selects nothing does not make the rotation idle. It stores the angles at the
// call and writes them back on every step, so a turn made by other code in the meantime is
// overwritten: 0 becomes 30 again after one frame.
TEST_F(CoroutineTransformTest, RotationWithNoAxisKeepsWritingTheStartAngles) {
    owner->GetNode().SetEulerAngles(Vec3(0, 30, 0));
    CoroutineTemplate::RotateTo(*owner, 1.0f, Vec3(90, 90, 90), static_cast<Axis>(7));
    owner->GetNode().SetEulerAngles(Vec3(0, 0, 0));
    Step(1);
    ExpectNear(owner->GetNode().EulerAngles(), Vec3(0, 30, 0));
}

TEST_F(CoroutineTransformTest, ChangeAlphaKeepsTheColourAtTheCall) {
    auto* graphic = MakeNode("image")->AddComponent<host::Graphic>();
    graphic->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    // The Link role delays the fade but not the reading of the start colour, which happens here.
    auto fade = CoroutineTemplate::ChangeAlpha(*owner, ChainRole::Link, 1.0f, *graphic, 0.0f);
    graphic->color = Color(1, 0, 0, 1);  // changed after the call: not the start any more
    // Start() performs the first step at once and so puts the stored colour back over the red.
    // From there alpha falls by 0.25 a frame, to 0.5 after two frames and 0 after four, while red,
    // green and blue stay as stored.
    fade->Start();
    EXPECT_EQ(graphic->color, Color(0.2f, 0.4f, 0.6f, 1.0f));
    Step(2);
    EXPECT_EQ(graphic->color, Color(0.2f, 0.4f, 0.6f, 0.5f));
    Step(2);
    EXPECT_EQ(graphic->color, Color(0.2f, 0.4f, 0.6f, 0.0f));

    CoroutineTemplate::ChangeColor(*owner, 0.0f, *graphic, Color(1, 1, 0, 1));
    EXPECT_EQ(graphic->color, Color(1, 1, 0, 1));
}
