// The interface kit's widgets and fading panels, on nodes built in code.
#include <gtest/gtest.h>

#include "game/ui/hud/FPSCounter.h"
#include "game/ui/kit/CanvasGroupUI.h"
#include "game/ui/kit/LandscapePlacement.h"
#include "game/ui/kit/ProgressBar.h"
#include "game/ui/kit/StageProgress.h"
#include "game/ui/kit/StarsUI.h"
#include "game/ui/kit/TextFormat.h"
#include "game/ui/panels/LoadingScreen.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiSystem.h"
#include "tests/HostFixture.h"

using namespace Velmar::UI;

namespace {

// Only the path is filled in. The tests read it back as a name to tell which picture a widget has
// put on its image.
host::PictureRef Picture(const std::string& name) {
    auto picture = std::make_shared<host::Picture>();
    picture->path = name;
    return picture;
}

}  // namespace

// Nodes are built in code on the host fixture's world, so each widget is tested without the game's
// content. Only nodes made under the canvas get a screen rectangle; the others are checked through
// their fields.
class WidgetsTest : public HostFixture {
protected:
    WidgetsTest() : canvas(MakeNode("Canvas")) { canvas->AddComponent<host::Canvas>(); }

    host::Label* MakeLabel() { return MakeNode("Label")->AddComponent<host::Label>(); }
    /// Runs one frame at exactly `seconds` since the world started.
    void FrameAt(float seconds) {
        // The time is set by hand and the frame has zero length, so components read exactly this
        // value with no step added on top.
        world.GetClock().time = seconds;
        world.RunFrame(0.0f);
    }

    host::Node* canvas;
};

// Showing and hiding each take a full fadeTime, here 12 frames, wherever they start. The content
// has to be on before a fade-in and stay on until a fade-out is over.
TEST_F(WidgetsTest, PanelFadeResumesFromTheOpacityReachedAndKeepsContentUntilHidden) {
    host::Node* panel = MakeNode("Panel");
    auto* group = panel->AddComponent<host::CanvasGroup>();
    auto* ui = panel->AddComponent<CanvasGroupUI>();
    ui->content = MakeNode("Content", panel);
    ui->hideOnInit = true;
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(ui->content->ActiveSelf());

    ui->Show();
    Frames(12);  // 0.2 s
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    ui->Hide();
    Frames(6);
    EXPECT_TRUE(ui->content->ActiveSelf()) << "content stays on while fading out";
    float halfWay = group->alpha;
    EXPECT_GT(halfWay, 0.3f);
    EXPECT_LT(halfWay, 0.7f);

    ui->Show();  // a show during the hide wins, from the opacity reached
    EXPECT_FLOAT_EQ(group->alpha, halfWay);
    // The fade has only about half the way to go but still takes 12 frames: it is not done after
    // 11 and done with the one below.
    Frames(11);
    EXPECT_LT(group->alpha, 1.0f) << "a full fadeTime, not sooner";
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(ui->content->ActiveSelf());

    ui->Hide();
    // One frame more than the fade itself, which leaves room for the content to be switched off
    // after the opacity has reached zero.
    Frames(13);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(ui->content->ActiveSelf());
}

// The component holds a second set of values for the rectangle. It has to remember the original
// set, swap on a change of screen shape, and put back every field, the pivot included.
TEST_F(WidgetsTest, LandscapePlacementTakesOverWhileTheScreenIsWiderThanTall) {
    host::Node* title = MakeNode("Title", canvas);
    auto* rect = title->AddComponent<host::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->anchoredPosition = {0.0f, -290.0f};
    rect->sizeDelta = {600.0f, 100.0f};
    auto* wide = title->AddComponent<LandscapePlacement>();
    // Anchors from 0 to 1 stretch the node across its parent and a width of 0 adds nothing to
    // that, so on a screen 1280 wide the title must come out 1280 wide.
    wide->anchorMin = {0.0f, 1.0f};
    wide->anchorMax = {1.0f, 1.0f};
    wide->anchoredPosition = {0.0f, -185.0f};
    wide->sizeDelta = {0.0f, 100.0f};
    wide->pivot = {0.5f, 1.0f};
    auto centreY = [&] { return host::UiSystem::ScreenRect(*title)->Center().y; };

    world.SetScreenSize({720.0f, 1280.0f});
    Frames(1);
    EXPECT_EQ(rect->anchoredPosition, host::Vec2(0.0f, -290.0f)) << "its own placement when tall";
    float tall = centreY();
    world.SetScreenSize({1280.0f, 720.0f});
    Frames(1);
    EXPECT_EQ(rect->anchorMin, host::Vec2(0.0f, 1.0f));
    EXPECT_EQ(rect->anchorMax, host::Vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->anchoredPosition, host::Vec2(0.0f, -185.0f));
    EXPECT_EQ(rect->sizeDelta, host::Vec2(0.0f, 100.0f));
    EXPECT_EQ(rect->pivot, host::Vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(host::UiSystem::ScreenRect(*title)->Size().x, 1280.0f) << "laid out so";

    // Turned back while switched off: it is in place again as soon as it is switched on.
    title->SetActive(false);
    // The node is off, so the frame below cannot update its placement and the landscape values are
    // still there when it is switched on.
    world.SetScreenSize({720.0f, 1280.0f});
    Frames(1);
    // No frame runs before the checks, so the original placement has to come back on enabling;
    // waiting for an update would show one frame in the wrong place.
    title->SetActive(true);
    EXPECT_EQ(rect->anchorMin, host::Vec2(0.5f, 1.0f));
    EXPECT_EQ(rect->anchoredPosition, host::Vec2(0.0f, -290.0f));
    EXPECT_EQ(rect->sizeDelta, host::Vec2(600.0f, 100.0f));
    // The test never set this pivot on the rectangle. It is the value from before the landscape
    // one replaced it.
    EXPECT_EQ(rect->pivot, host::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(centreY(), tall);
}

// The dots follow the whole seconds of the clock and start over at four: 0.5 gives none, 2.5 gives
// two, 3.9 gives three, and 4.0 none again.
TEST_F(WidgetsTest, LoadingTextCountsDotsOnTheClock) {
    auto* loading = MakeNode("Loading")->AddComponent<LoadingScreen>();
    loading->loadingTMP = MakeLabel();
    FrameAt(0.5f);
    EXPECT_EQ(loading->loadingTMP->text, "Loading");
    FrameAt(2.5f);
    EXPECT_EQ(loading->loadingTMP->text, "Loading..");
    FrameAt(3.9f);
    EXPECT_EQ(loading->loadingTMP->text, "Loading...");
    FrameAt(4.0f);
    EXPECT_EQ(loading->loadingTMP->text, "Loading");
}

// The label changes only when a stretch of frames adds up to a whole second. 59 frames of 1/60 s
// come to about 0.983 s, so it is still empty.
TEST_F(WidgetsTest, FrameCounterShowsTheFramesOfTheLastSecond) {
    auto* counter = MakeNode("FPS")->AddComponent<FPSCounter>();
    counter->counterText = MakeLabel();
    Frames(59, 1.0f / 60.0f);
    EXPECT_EQ(counter->counterText->text, "");
    Frames(3, 1.0f / 60.0f);
    EXPECT_EQ(counter->counterText->text, "61") << "the first stretch to reach a whole second";
    // 45 frames of 1/30 s last 1.5 s, enough to complete a stretch at the new rate, including the
    // frame left over from the old one.
    Frames(45, 1.0f / 30.0f);
    EXPECT_EQ(counter->counterText->text, "30");
}

// Pictures are told apart by path, so each expected string lists what every image shows, in order.
// A lower star count must also turn stars back to empty.
TEST_F(WidgetsTest, StarsAndStagesShowTheirPictures) {
    auto* stars = MakeNode("Stars")->AddComponent<StarsUI>();
    stars->starIcon = Picture("star");
    stars->starBackgroundIcon = Picture("empty");
    for (int i = 0; i < 5; ++i)
        stars->stars.emplace_back(MakeNode("Star")->AddComponent<host::Image>());
    auto names = [&] {
        std::string shown;
        for (auto& star : stars->stars) shown += star->picture->path + " ";
        return shown;
    };
    stars->SetCount(2);
    EXPECT_EQ(names(), "star star empty empty empty ");
    stars->SetCount(0);
    EXPECT_EQ(names(), "empty empty empty empty empty ");

    auto* progress = MakeNode("Stages")->AddComponent<StageProgress>();
    // The order of the fields matters here: the image, then its pictures for inactive, in progress
    // and done.
    for (int i = 0; i < 3; ++i)
        progress->stages.push_back({MakeNode("Stage")->AddComponent<host::Image>(),
                                    Picture("inactive"), Picture("progress"), Picture("done")});
    auto stages = [&] {
        std::string shown;
        for (auto& stage : progress->stages) shown += stage.image->picture->path + " ";
        return shown;
    };
    progress->ResetStages();
    EXPECT_EQ(stages(), "progress inactive inactive ");
    // Stages are counted from one: ending stage 1 marks the first image done and puts the second
    // in progress.
    progress->EndStage(1);
    EXPECT_EQ(stages(), "done progress inactive ");
    // Stage 2 was never ended and keeps its progress picture, so ending a later stage does not
    // complete the ones before it.
    progress->EndStage(3);
    EXPECT_EQ(stages(), "done progress done ") << "the last stage puts nothing in progress";
}

// The text changes inside SetProgress while the fill moves over the following frames, so the label
// can be checked at once and the bar only after a wait.
TEST_F(WidgetsTest, ProgressBarFillsOverItsDurationAndFormatsTheText) {
    auto* bar = MakeNode("Bar")->AddComponent<ProgressBar>();
    bar->bar = MakeNode("Fill")->AddComponent<host::Image>();
    bar->bar->fillAmount = 0.0f;
    bar->text = MakeLabel();
    bar->SetProgress(0.5f);
    EXPECT_EQ(bar->text->text, "50 %");
    // After 12 frames the fill is on its way, strictly between 0 and 0.5; after 26 it has to rest
    // on the target.
    Frames(12);
    EXPECT_GT(bar->bar->fillAmount, 0.0f);
    EXPECT_LT(bar->bar->fillAmount, 0.5f);
    Frames(14);
    EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0.5f);

    bar->format = "{0} / {1}";
    // The two-argument form takes a value and its maximum: the fill goes to 3 / 4 = 0.75 and the
    // format receives both numbers.
    bar->SetProgress(3, 4);
    EXPECT_EQ(bar->text->text, "3 / 4");
    Frames(30);
    EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0.75f);
    bar->ResetProgress();
    Frames(30);
    EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0.0f);
}

TEST(TextFormatTest, PlaceholdersTakeTheArguments) {
    EXPECT_EQ(FormatText("Level {0}", {"12"}), "Level 12");
    // Placeholders pick arguments by index, in whatever order they appear. One without an
    // argument, {2}, or without a number, {x}, stays in the text as written.
    EXPECT_EQ(FormatText("{1} of {0}, {2} {x}", {"4", "3"}), "3 of 4, {2} {x}");
    EXPECT_EQ(FloatText(50.0f), "50");
    EXPECT_EQ(FloatText(12.5f), "12.5");
    // A third of 100 keeps the digits the float really holds and is not rounded to a fixed number
    // of places, while whole values lose their fraction altogether.
    EXPECT_EQ(FloatText(100.0f / 3.0f), "33.333332");
}
