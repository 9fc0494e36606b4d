#include <gtest/gtest.h>

#include "host/content/Registry.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/InputField.h"
#include "tests/host/ui/UiFixture.h"

using namespace host;

namespace {

// Records the pointer events it receives.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler {
public:
    // Events are kept in order of arrival; drags holds the movement of each drag, not its
    // position.
    std::vector<std::string> events;
    std::vector<Vec2> drags;
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnDrag(const PointerEventData& data) override {
        events.push_back("drag");
        drags.push_back(data.delta);
    }
};

}  // namespace

using PointerRoutingTest = UiFixture;

TEST_F(PointerRoutingTest, EventsReachTheTopmostElementOnly) {
    Image* under = ImageBox("Under", {0, 0}, {400, 400});
    auto* underRecorder = under->GetNode().AddComponent<Recorder>();
    Image* over = ImageBox("Over", {100, 100}, {300, 300});
    Node* child = Box("Child of over", {0, 0}, {50, 50}, &over->GetNode());
    child->AddComponent<Image>();  // a target without handlers: its parent's handlers take it
    auto* overRecorder = over->GetNode().AddComponent<Recorder>();
    auto* playArea = MakeNode("Input")->AddComponent<Recorder>();  // not on the canvas
    Frames(1);

    Tap({110, 110});  // on the child of the upper element
    EXPECT_EQ(overRecorder->events, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(underRecorder->events.empty());
    EXPECT_TRUE(playArea->events.empty());

    Tap({350, 350});  // only the lower element is there
    EXPECT_EQ(underRecorder->events, (std::vector<std::string>{"down", "up"}));

    // Both have to go: the child is a target of its own and would still hand its presses to the
    // parent.
    over->raycastTarget = false;
    child->SetActive(false);
    Tap({150, 150});  // no longer a target: the pointer falls through to the lower element
    EXPECT_EQ(underRecorder->events.size(), 4u);
    EXPECT_EQ(overRecorder->events.size(), 2u);

    Tap({600, 1000});  // nothing there: the play-area receiver
    EXPECT_EQ(playArea->events, (std::vector<std::string>{"down", "up"}));
}

// A press over no element goes to every receiver outside the canvases on active nodes, in the
// order of the scene tree (the loaded scenes', then the one kept across scene changes), however
// deep, and a node's receivers in their order on it: not in the order they came.
TEST_F(PointerRoutingTest, PressesOverNothingReachEveryActiveReceiverOutsideTheCanvas) {
    std::vector<std::string> order;
    struct Named : Recorder {
        std::vector<std::string>* order = nullptr;
        std::string name;
        void OnPointerDown(const PointerEventData& data) override {
            Recorder::OnPointerDown(data);
            order->push_back(name);
        }
    };
    auto receiver = [&](Node* node, const std::string& name) {
        auto* named = node->AddComponent<Named>();
        named->order = &order;
        named->name = name;
        return named;
    };
    Node* kept = MakeNode("Kept");
    world.KeepAlive(*kept);
    receiver(kept, "kept");
    Node* level = MakeNode("Level");
    Node* deep = MakeNode("Deep", MakeNode("Middle", level));
    receiver(deep, "deep");
    Node* off = MakeNode("Off", level);
    receiver(MakeNode("Below off", off), "below off");
    receiver(level, "level");
    receiver(level, "level again");
    receiver(Box("On the canvas", {0, 0}, {10, 10}), "on the canvas");
    receiver(MakeNode("Under the canvas", MakeNode("Plain", canvasNode)), "under the canvas");
    receiver(MakeNode("Last"), "last");
    off->SetActive(false);
    Frames(1);

    Tap({600, 1000});
    EXPECT_EQ(order, (std::vector<std::string>{"level", "level again", "deep", "last", "kept"}));
    order.clear();
    off->SetActive(true);
    Tap({600, 1000});
    EXPECT_EQ(order, (std::vector<std::string>{"level", "level again", "deep", "below off", "last",
                                               "kept"}));
}

TEST_F(PointerRoutingTest, DragsFollowThePressAndBlockingGroupsLetThrough) {
    Image* strip = ImageBox("Strip", {0, 0}, {720, 100});
    auto* playArea = MakeNode("Input")->AddComponent<Recorder>();
    auto* group = strip->GetNode().AddComponent<CanvasGroup>();
    Frames(1);

    Pointer(PointerAction::Down, {100, 500});
    Pointer(PointerAction::Move, {110, 500});
    Pointer(PointerAction::Move, {125, 50});  // over the strip now: the drag stays with the press
    Pointer(PointerAction::Up, {125, 50});
    EXPECT_EQ(playArea->events, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    // Each delta is taken from the previous event: 110 - 100 = 10, then 125 - 110 = 15 and 50 -
    // 500 = -450.
    EXPECT_EQ(playArea->drags, (std::vector<Vec2>{{10, 0}, {15, -450}}));

    Tap({100, 50});  // swallowed by the strip, which has no handlers
    EXPECT_EQ(playArea->events.size(), 4u);

    // The group now lets presses pass through the strip, so the tap adds a down and an up: 4 + 2 =
    // 6.
    group->blocksRaycasts = false;
    Tap({100, 50});
    EXPECT_EQ(playArea->events.size(), 6u);
}

TEST_F(PointerRoutingTest, ButtonPressesOnReleaseInsideWhileInteractable) {
    Image* image = ImageBox("Button", {100, 100}, {300, 200});
    auto* button = image->GetNode().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Frames(1);

    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    Pointer(PointerAction::Down, {150, 150});
    Pointer(PointerAction::Up, {500, 150});  // released outside
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->Tint().a, 0.5f);

    button->interactable = true;
    // A group on an ancestor switches the button off although its own interactable stays true.
    auto* group = canvasNode->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, FocusedInputFieldTakesKeys) {
    Image* background = ImageBox("Field", {100, 100}, {400, 160});
    auto* field = background->GetNode().AddComponent<InputField>();
    field->contentType = ContentType::IntegerNumber;
    auto* shown = Box("Text", {0, 0}, {300, 60}, &background->GetNode())->AddComponent<Label>();
    field->textComponent = shown;
    std::string submitted;
    field->onSubmit.Add([&](std::string text) { submitted = text; });
    Frames(1);

    // Lost rather than held back for later: the final text has no 7.
    world.PushKey('7', true);  // not focused yet
    Frames(1);
    EXPECT_EQ(field->text, "");

    Tap({200, 130});
    ASSERT_TRUE(field->IsFocused());
    // Typed in one frame and handled in order: - and 1 are taken, x is refused, 2 gives -12, the
    // second - is refused away from the start, Backspace leaves -1, 5 gives -15, and Return
    // submits it.
    for (int key :
         std::initializer_list<int>{'-', '1', 'x', '2', '-', Keys::Backspace, '5', Keys::Return})
        world.PushKey(key, true);
    Frames(1);
    EXPECT_EQ(field->text, "-15");
    EXPECT_EQ(shown->text, "-15");
    EXPECT_EQ(submitted, "-15");

    Tap({600, 600});  // a press elsewhere takes the focus away
    EXPECT_FALSE(field->IsFocused());
    world.PushKey('9', true);
    Frames(1);
    EXPECT_EQ(field->text, "-15");
}
