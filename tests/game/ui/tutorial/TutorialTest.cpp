// Tutorial hints and their controller, with touches through the pointer path.
#include <gtest/gtest.h>

#include "game/camera/CameraController.h"
#include "game/control/InputSystem.h"
#include "game/ui/tutorial/BernoulliLemniscate.h"
#include "game/ui/tutorial/TutorialController.h"
#include "game/ui/tutorial/Tutorial_DragToMove.h"
#include "game/ui/tutorial/Tutorial_HoldToMove.h"
#include "game/ui/tutorial/Tutorial_Swipe.h"
#include "game/ui/tutorial/Tutorial_TapToPlay.h"
#include "game/ui/tutorial/Tutorial_TypeText.h"
#include "host/graphics/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "tests/HostFixture.h"

using namespace Velmar::UI;

// Builds the scene that the controller and its hints work in: a camera tagged "MainCamera", an
// InputSystem for touches, a CameraController that announces the tutorial, and a canvas to hold
// the hints. Each start signal is appended to starts, so a test can check both that play began and
// how many times it did.
class TutorialTest : public HostFixture {
protected:
    TutorialTest() {
        host::Node* camera = MakeNode("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<host::Camera>();
        MakeNode("Input")->AddComponent<InputSystem>();
        director = MakeNode("Director")->AddComponent<CameraController>();
        canvas = MakeNode("Canvas");
        canvas->AddComponent<host::Canvas>();
        // StartPlayingEvent belongs to the class, not to one controller, and the handler captures
        // this. The destructor therefore has to remove it by startId, or a later test would call
        // into a destroyed fixture.
        startId = TutorialController::StartPlayingEvent.Add(
            [this](bool value) { starts.push_back(value); });
    }
    ~TutorialTest() override { TutorialController::StartPlayingEvent.Remove(startId); }

    // Puts the label on the hint's own node and fills it before any frame runs. The short time of
    // 0.1 is a default that a test may replace before it calls Play.
    Tutorial_TypeText* MakeTextHint(const std::string& text) {
        host::Node* node = MakeNode("Hint", canvas);
        auto* hint = node->AddComponent<Tutorial_TypeText>();
        hint->text = node->AddComponent<host::Label>();
        hint->text->text = text;
        hint->time = 0.1f;
        return hint;
    }

    // The list is filled before the first frame, and Init runs after it, so the start-up hooks of
    // that frame are done by then. An empty list simply leaves tutorialItems empty.
    TutorialController* MakeController(std::vector<TutorialItem*> items) {
        auto* controller = MakeNode("Tutorial", canvas)->AddComponent<TutorialController>();
        for (TutorialItem* item : items) controller->tutorialItems.emplace_back(item);
        Frames(1);
        controller->Init(0);  // what the level-loaded event does
        return controller;
    }

    // Queues the press and the release before one frame, so a whole tap is handled within that
    // frame.
    void Touch() {
        world.PushPointer({host::PointerAction::Down, {360, 640}});
        world.PushPointer({host::PointerAction::Up, {360, 640}});
        Frames(1);
    }

    CameraController* director = nullptr;
    host::Node* canvas = nullptr;
    std::vector<bool> starts;
    int startId = 0;
};

TEST_F(TutorialTest, FirstTouchWhileControlIsAllowedHidesTheHintAndStartsPlayOnce) {
    Tutorial_TypeText* hint = MakeTextHint("Tap");
    MakeController({hint});
    EXPECT_FALSE(hint->GetNode().ActiveSelf()) << "hints start hidden";
    Touch();
    EXPECT_TRUE(starts.empty()) << "no hint shown yet";

    // From here the hint is visible, but the next touch must neither start play nor hide it while
    // isPlayerCanControll is still false.
    director->ShowTutorial.Raise();
    EXPECT_TRUE(hint->GetNode().ActiveSelf());
    Touch();
    EXPECT_TRUE(starts.empty()) << "the camera has not let the player control yet";
    EXPECT_TRUE(hint->GetNode().ActiveSelf());

    director->isPlayerCanControll = true;
    Touch();
    // The second tap arrives when the hint is already dismissed. If it counted too, starts would
    // hold two values instead of one.
    Touch();
    EXPECT_EQ(starts, std::vector<bool>{true});
    EXPECT_FALSE(hint->GetNode().ActiveSelf());
}

TEST_F(TutorialTest, AnEmptyHintListIgnoresTheAnnouncementAndTouches) {
    MakeController({});
    // Control is allowed before the announcement, so the empty list is the one thing left that can
    // keep play from starting.
    director->isPlayerCanControll = true;
    director->ShowTutorial.Raise();
    Touch();
    EXPECT_TRUE(starts.empty());
}

TEST_F(TutorialTest, TypedTextAppearsCharacterByCharacter) {
    Tutorial_TypeText* hint = MakeTextHint("Drag");
    hint->time = 0.4f;
    // With FullTime the 0.4 s cover the whole text, so each of the four letters of "Drag" takes
    // 0.1 s. After 0.117 s one letter is due, and after 0.5 s all four are.
    hint->timeType = Tutorial_TypeText::TimeType::FullTime;
    Frames(1);
    hint->Play();
    // Play empties the label at once, so the hint has to keep the full text somewhere other than
    // in the label.
    EXPECT_EQ(hint->text->text, "");
    Frames(7);  // 0.117 s
    EXPECT_EQ(hint->text->text, "D");
    Frames(23);  // 0.5 s
    EXPECT_EQ(hint->text->text, "Drag");

    hint->Stop();
    hint->Play();
    // Seven frames leave just "D" in the label. A Play that took its text from there would end
    // with "D" and lose the rest.
    Frames(7);
    hint->Stop();  // dismissed while typing: the next play types the whole text again
    hint->Play();
    Frames(30);
    EXPECT_EQ(hint->text->text, "Drag");

    // With no letters to type, playing for two frames must leave the label empty and raise
    // nothing.
    Tutorial_TypeText* empty = MakeTextHint("");
    Frames(1);
    empty->Play();
    Frames(2);
    EXPECT_EQ(empty->text->text, "");
}

TEST_F(TutorialTest, DragHandTracesTheFigureEightAndStopsWithTheHint) {
    // The first point is the right tip of the figure, c·√2 from the centre: with c = 100 and a
    // centre at x = 10 that is about 151.4, at the height of the centre.
    std::vector<host::Vec2> points = BernoulliLemniscate::GeneratePoint({10, 20, 0}, 100.0f);
    ASSERT_EQ(points.size(), 63u);
    EXPECT_NEAR(points[0].x, 10 + 100 * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(points[0].y, 20, 1e-3f);

    host::Node* node = MakeNode("Drag", canvas);
    auto* hint = node->AddComponent<Tutorial_DragToMove>();
    hint->hand = MakeNode("Hand", node);
    hint->leftInfinityCenter = MakeNode("Left", node);
    hint->rightInfinityCenter = MakeNode("Right", node);
    // The two centres lie 100 to either side of the middle, which makes c = 100 and lets the hand
    // swing about 141.4 each way.
    hint->leftInfinityCenter->SetLocalPosition({-100, 0, 0});
    hint->rightInfinityCenter->SetLocalPosition({100, 0, 0});
    hint->moveTime = 6.3f;  // a new point every 0.1 s
    Frames(1);
    hint->Play();
    float widest = 0.0f;
    // Six seconds cover nearly all of the 6.3 s figure, enough to pass both tips. The absolute
    // value lets either side set the maximum.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Frames(1);
        widest = std::max(widest, std::abs(hint->hand->LocalPosition().x));
    }
    EXPECT_NEAR(widest, 100 * std::sqrt(2.0f), 2.0f) << "the figure is c·√2 wide on each side";
    Frames(30);
    // By now 6.5 s have passed, about 0.2 s into the second figure, and the wide tolerance allows
    // for that distance. The points were generated around (10, 20) while the hand moves around its
    // own origin, so the centre is subtracted first.
    EXPECT_LT(
        glm::distance(host::Vec2(hint->hand->LocalPosition()), points[0] - host::Vec2(10, 20)),
        40.0f)
        << "back near the first point after one figure";

    hint->Stop();
    // The position is compared exactly after another half second, so even one late step of the
    // movement would show.
    host::Vec3 stopped = hint->hand->LocalPosition();
    Frames(30);
    EXPECT_EQ(hint->hand->LocalPosition(), stopped);
}

// Dismissed at different moments of its figure, the drag hint starts every showing from the
// hand's own start point, so its figure stays where it was laid out.
TEST_F(TutorialTest, DragHandStartsEachShowingFromItsOwnStartPoint) {
    host::Node* node = MakeNode("Drag", canvas);
    auto* hint = node->AddComponent<Tutorial_DragToMove>();
    hint->hand = MakeNode("Hand", node);
    // The figure is laid out around this start point, so x should run from about 218.6 to 501.4 in
    // every showing.
    hint->hand->SetLocalPosition({360, 300, 0});
    hint->leftInfinityCenter = MakeNode("Left", node);
    hint->rightInfinityCenter = MakeNode("Right", node);
    hint->leftInfinityCenter->SetLocalPosition({-100, 0, 0});
    hint->rightInfinityCenter->SetLocalPosition({100, 0, 0});
    hint->moveTime = 2.0f;
    Frames(1);
    for (int showing = 0; showing < 8; ++showing) {
        hint->Play();
        // Starting values beyond any position the hand can reach, so the first frame sets both
        // limits.
        float left = 1e9f, right = -1e9f;
        for (int frame = 0; frame < 125; ++frame) {  // one figure, then a little of the next
            Frames(1);
            left = std::min(left, hint->hand->LocalPosition().x);
            right = std::max(right, hint->hand->LocalPosition().x);
        }
        EXPECT_NEAR(left, 360 - 100 * std::sqrt(2.0f), 3.0f) << "showing " << showing;
        EXPECT_NEAR(right, 360 + 100 * std::sqrt(2.0f), 3.0f) << "showing " << showing;
        // Adds 0 to 49 frames, so Stop catches the hand at a different place each time. If Play
        // centred the figure on wherever the hand was left, the limits of the next showing would
        // shift.
        Frames(7 * showing);  // dismissed somewhere else on the figure each time
        hint->Stop();
    }
}

// Plays three hints side by side and samples them at shared moments, so the frame counts below add
// up from one common start.
TEST_F(TutorialTest, HandHintsAnimateScaleAlphaAndPivot) {
    host::Node* holdNode = MakeNode("Hold", canvas);
    auto* hold = holdNode->AddComponent<Tutorial_HoldToMove>();
    hold->hand = MakeNode("Hand", holdNode)->AddComponent<host::RectTransform>();
    // The hold hint should press for 0.5 s, slide from the middle to the left edge in 0.5 s, cross
    // to the right edge in 1 s, return to the middle in 0.5 s and release in 0.5 s: 3 s in all.
    hold->moveTime = 1.0f;
    hold->pressTime = 0.5f;
    hold->interval = 1.0f;

    host::Node* tapNode = MakeNode("Tap", canvas);
    auto* tap = tapNode->AddComponent<Tutorial_TapToPlay>();
    tap->hand = MakeNode("Hand", tapNode)->AddComponent<host::RectTransform>();
    tap->circle = MakeNode("Circle", tapNode)->AddComponent<host::Image>();
    tap->moveTime = 1.0f;
    tap->interval = 1.0f;

    host::Node* swipeNode = MakeNode("Swipe", canvas);
    auto* swipe = swipeNode->AddComponent<Tutorial_Swipe>();
    // The swipe moves through the pivot of the RectTransform and fades through the Image, so its
    // hand needs both components on the same node.
    auto* swipeHand = MakeNode("Hand", swipeNode);
    swipeHand->AddComponent<host::RectTransform>();
    swipe->hand = swipeHand->AddComponent<host::Image>();
    swipe->moveTime = 2.0f;
    Frames(1);
    hold->Play();
    tap->Play();
    swipe->Play();
    EXPECT_FLOAT_EQ(tap->circle->color.a, 0.0f);

    Frames(30);  // 0.5 s: pressed; the swipe half way to one side
    EXPECT_NEAR(hold->hand->GetNode().LocalScale().x, 0.8f, 0.02f);
    // The pivot goes from 0.5 towards 0 and is at 0.25 after half a second, with the alpha at
    // about one half.
    EXPECT_NEAR(swipe->hand->GetComponent<host::RectTransform>()->pivot.x, 0.25f, 0.05f);
    EXPECT_NEAR(swipe->hand->color.a, 0.5f, 0.1f);
    Frames(30);  // 1 s: the hold hand slid to the left edge; the tap pressed, its circle lit
    EXPECT_NEAR(hold->hand->pivot.x, 0.0f, 0.02f);
    EXPECT_NEAR(tap->hand->GetNode().LocalScale().x, 0.9f, 0.02f);
    EXPECT_NEAR(tap->circle->color.a, 1.0f, 0.05f);
    Frames(60);  // 2 s: hold at the right edge; tap released, circle dark again
    EXPECT_NEAR(hold->hand->pivot.x, 1.0f, 0.02f);
    EXPECT_NEAR(tap->hand->GetNode().LocalScale().x, 1.0f, 0.02f);
    EXPECT_NEAR(tap->circle->color.a, 0.0f, 0.02f);
    // The two frames beyond a full second bring the total to 182 frames, about 3.03 s, so the
    // release has surely finished when it is checked.
    Frames(62);  // 3 s: hold back at the middle and released
    EXPECT_NEAR(hold->hand->pivot.x, 0.5f, 0.02f);
    EXPECT_NEAR(hold->hand->GetNode().LocalScale().x, 1.0f, 0.02f);

    // Stop also hides the hint: the node itself becomes inactive, not just its animation.
    hold->Stop();
    tap->Stop();
    EXPECT_FALSE(holdNode->ActiveSelf());
    EXPECT_FALSE(tapNode->ActiveSelf());
}
