// Steering keys and sticks become a press and drags of the steering pointer on the play area;
// key shortcuts press their buttons while the buttons would take a click.
#include <gtest/gtest.h>

#include "host/input/Keys.h"
#include "host/input/Steering.h"
#include "host/ui/Button.h"
#include "host/ui/InputField.h"
#include "host/ui/KeyShortcut.h"
#include "tests/host/ui/UiFixture.h"

using namespace host;

namespace {

// Records what reaches the play area: positions for presses and releases, movement for drags.
class PlayArea : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler {
public:
    std::vector<Vec2> downs, drags, ups;
    void OnPointerDown(const PointerEventData& data) override { downs.push_back(data.position); }
    void OnDrag(const PointerEventData& data) override { drags.push_back(data.delta); }
    void OnPointerUp(const PointerEventData& data) override { ups.push_back(data.position); }
};

// Sets a play area outside the canvas against a button that covers the whole screen. Were steering
// routed like a finger, the button would swallow its press, so coverClicks has to stay at 0 while
// area records the gesture.
class SteeringTest : public UiFixture {
protected:
    SteeringTest() {
        // A button over the whole screen: the steering pointer must not press it.
        cover = ImageBox("Cover", {0, 0}, {720, 1280})->GetNode().AddComponent<Button>();
        cover->onClick.Add([this] { ++coverClicks; });
        area = MakeNode("Input")->AddComponent<PlayArea>();
        Frames(1);
    }
    // Advance comes first so that the events it pushes are delivered by the frame that follows.
    void Frame() {
        steering.Advance(world);
        Frames(1);
    }
    // Pointer travel in one frame at full deflection, in pixels on a screen 720 wide.
    float Step() const {
        return Steering::GroundWidthsPerSecond * 720.0f * world.GetClock().fixedDeltaTime;
    }

    Steering steering;
    Button* cover = nullptr;
    int coverClicks = 0;
    PlayArea* area = nullptr;
};

}  // namespace

TEST_F(SteeringTest, AHeldKeyPressesOnThePlayAreaDragsEachFrameAndLiftsWhenLetGo) {
    Frame();
    EXPECT_TRUE(area->downs.empty()) << "nothing held, nothing pressed";
    EXPECT_TRUE(steering.Key(Keys::Right, true));
    EXPECT_FALSE(steering.Key('x', true)) << "not a steering key";
    // The first frame brings both the press and a drag, the second only a drag: one down, two
    // drags.
    Frame();
    Frame();
    ASSERT_EQ(area->downs.size(), 1u);
    EXPECT_EQ(area->downs[0], Vec2(360.0f, 640.0f)) << "pressed in the middle of the screen";
    ASSERT_EQ(area->drags.size(), 2u);
    EXPECT_NEAR(area->drags[1].x, Step(), 1e-3f);
    EXPECT_EQ(area->drags[1].y, 0.0f);

    steering.Key('a', true);  // left and right together cancel out: the pointer lifts
    Frame();
    EXPECT_EQ(area->ups.size(), 1u);
    // With Right let go, only the left key is still held, so the axis is -1 and steering starts
    // over with a press.
    steering.Key(Keys::Right, false);
    Frame();
    EXPECT_EQ(area->downs.size(), 2u) << "a new press for the next input";
    EXPECT_NEAR(area->drags.back().x, -Step(), 1e-3f);
    EXPECT_EQ(coverClicks, 0);
}

TEST_F(SteeringTest, StickAndPadSteerInProportionAndReleaseLetsGoOfEverything) {
    struct Case {
        const char* what;
        float stick;
        bool padLeft, padRight;
        float axis;
    } cases[] = {
        {"half the stick right", 0.5f, false, false, 0.5f},
        {"stick left", -1.0f, false, false, -1.0f},
        {"d-pad right", 0.0f, false, true, 1.0f},
        {"d-pad right against the stick left", -1.0f, false, true, 0.0f},
        {"both pushed left, no faster than one", -1.0f, true, false, -1.0f},
    };
    for (const Case& c : cases) {
        // A new Steering for each case, so no input stays held from the one before. Stick and pad
        // add up and are limited to one: -1 + 1 = 0, and -1 - 1 = -2 becomes -1.
        Steering input;
        input.Stick(c.stick);
        input.Pad(true, c.padLeft);
        input.Pad(false, c.padRight);
        EXPECT_FLOAT_EQ(input.Axis(), c.axis) << c.what;
    }

    steering.Stick(0.5f);
    Frame();
    Frame();
    ASSERT_EQ(area->drags.size(), 2u);
    EXPECT_NEAR(area->drags[1].x, 0.5f * Step(), 1e-3f);
    // The stick was never centred, so the zero axis below comes from Release, which also lifts the
    // pointer.
    steering.Release(world);
    Frames(1);
    EXPECT_EQ(area->ups.size(), 1u);
    EXPECT_EQ(steering.Axis(), 0.0f);
}

TEST_F(UiFixture, KeyShortcutPressesItsButtonOnlyWhenTheButtonWouldTakeAClick) {
    Button* button = ImageBox("Button", {0, 0}, {100, 100})->GetNode().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    auto* shortcut = button->GetNode().AddComponent<KeyShortcut>();
    shortcut->keys = {"Return", "ControllerA", "R"};
    button->GetNode().SetActive(false);  // the keys are read as it wakes
    button->GetNode().SetActive(true);
    // Both halves of the key stroke go into one frame, and must count as one click.
    auto press = [&](int key) {
        world.PushKey(key, true);
        world.PushKey(key, false);
        Frames(1);
    };

    press(Keys::Return);
    press(Keys::ControllerA);
    press('r');
    press(Keys::Space);  // not one of its keys
    EXPECT_EQ(clicks, 3);

    button->SetInteractable(false);
    press(Keys::Return);
    // Interactable again before it is hidden, so that each of the two presses is refused for one
    // reason alone.
    button->SetInteractable(true);
    button->GetNode().SetActive(false);
    press(Keys::Return);
    button->GetNode().SetActive(true);
    EXPECT_EQ(clicks, 3) << "not while off or hidden";

    InputField* field =
        ImageBox("Field", {200, 200}, {300, 300})->GetNode().AddComponent<InputField>();
    Frames(1);
    field->Focus();
    press('r');
    EXPECT_EQ(clicks, 3) << "a key typed into a field presses nothing";
    field->Unfocus();
    press('r');
    EXPECT_EQ(clicks, 4);
}

// Checks how key names turn into key codes: Return and Enter share one code, letters become lower
// case, and an unknown name gives -1.
TEST(Keys, NamesOfKeysInSceneFiles) {
    EXPECT_EQ(Keys::Named("Return"), '\r');
    EXPECT_EQ(Keys::Named("Enter"), '\r');
    EXPECT_EQ(Keys::Named("Escape"), 27);
    EXPECT_EQ(Keys::Named("R"), 'r');
    EXPECT_EQ(Keys::Named("Left"), Keys::Left);
    EXPECT_EQ(Keys::Named("ControllerA"), Keys::ControllerButton);
    EXPECT_EQ(Keys::Named("Hyper"), -1);
    EXPECT_EQ(Keys::Named(""), -1);
}
