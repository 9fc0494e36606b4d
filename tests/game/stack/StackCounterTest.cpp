// The floating counter over the stack: bursts of gains and losses, and the label's animation.
#include <string>

#include "host/graphics/Camera.h"
#include "host/text/TextLabel.h"
#include "tests/game/stack/StackFixture.h"

namespace {

class StackCounterTest : public StackFixture {
protected:
    StackCounterTest() : StackFixture("scenes/Counter.json") {}

    host::TextLabel& Label() { return *NodeNamed("Label").GetComponent<host::TextLabel>(); }
    std::string Shown() { return Label().text; }
    void Gain() { Stack().OnAddBricks.Raise(); }
    void Lose() { Stack().OnSubtractBricks.Raise(); }
};

}  // namespace

TEST_F(StackCounterTest, GainsWithinHalfASecondAddUpAndTheLabelEmptiesHalfASecondAfterTheLast) {
    Gain();
    EXPECT_EQ(Shown(), "+1");
    Wait(0.2f);
    Gain();
    EXPECT_EQ(Shown(), "+2");
    Wait(0.2f);
    Gain();
    EXPECT_EQ(Shown(), "+3");
    Wait(0.45f);
    EXPECT_EQ(Shown(), "+3");
    Wait(0.1f);
    EXPECT_EQ(Shown(), "");

    Wait(0.6f);  // a new burst starts from one again
    Gain();
    EXPECT_EQ(Shown(), "+1");
}

TEST_F(StackCounterTest, AnInterruptedBurstKeepsItsCountForItsNextBurst) {
    Lose();
    Lose();
    EXPECT_EQ(Shown(), "-2");
    Wait(0.2f);
    Gain();
    EXPECT_EQ(Shown(), "+1");
    Wait(0.6f);
    EXPECT_EQ(Shown(), "");
    Lose();
    EXPECT_EQ(Shown(), "-3");
}

TEST_F(StackCounterTest, TheLabelPulsesFadesInFacesTheScreenAndFadesOut) {
    host::Node& label = NodeNamed("Label");
    Gain();
    Frames(12);  // 0.2 s: the pulse's peak, 1.5 times its resting scale
    ExpectNear(label.LocalScale(), host::Vec3(0.75f), 0.03f);
    Frames(8);  // 0.05 of alpha a frame
    EXPECT_FLOAT_EQ(Label().color.a, 1.0f);
    ExpectNear(NodeNamed("Counter").Forward(), host::Camera::Main()->GetNode().Forward(), 1e-4f);

    Wait(0.25f);  // pulse and burst are over
    ExpectNear(label.LocalScale(), host::Vec3(0.5f), 1e-3f);
    Wait(0.4f);
    EXPECT_FLOAT_EQ(Label().color.a, 0.0f);
}

TEST_F(StackCounterTest, ADisabledCounterNoLongerListens) {
    host::Node& counter = NodeNamed("Counter");
    counter.SetActive(false);
    counter.SetActive(true);
    Gain();
    EXPECT_EQ(Shown(), "");
}
