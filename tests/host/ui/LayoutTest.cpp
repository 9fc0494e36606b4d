/*
 * Checks where UI rectangles land on the screen and what a canvas hands over for drawing. Nodes
 * are laid out under the fixture's canvas, designed for 720 x 1280 with y pointing up, and read
 * back either as screen rectangles or as draw lists whose items carry final pixels and colours.
 * The draw list tests run a frame after their changes and before reading the list.
 */
#include <gtest/gtest.h>

#include "host/particles/ParticleSystem.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Label.h"
#include "tests/host/ui/UiFixture.h"

using namespace host;

namespace {

// Uses non-fatal checks, so every wrong edge is reported. Failures name these lines and not the
// caller's.
void ExpectRect(const Rect& rect, Vec2 min, Vec2 max) {
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f);
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f);
    EXPECT_NEAR(rect.max.x, max.x, 1e-3f);
    EXPECT_NEAR(rect.max.y, max.y, 1e-3f);
}

}  // namespace

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsOffsetsAndPivotPlaceTheRectangle) {
    Node* panel = MakeNode("Panel", canvasNode);
    auto* layout = panel->AddComponent<RectTransform>();
    layout->anchorMin = {0.0f, 1.0f};  // stretched along the top edge
    layout->anchorMax = {1.0f, 1.0f};
    // Both vertical anchors lie on the top edge, y = 1280, so top and bottom are insets from that
    // one line: 1280 - 10 = 1270 and 1280 - 110 = 1170. Sideways the insets leave 20 to 720 - 30 =
    // 690.
    layout->SetLeft(20).SetRight(30).SetTop(10).SetBottom(-110);
    ExpectRect(*UiSystem::ScreenRect(*panel), {20, 1170}, {690, 1270});

    Node* icon = MakeNode("Icon", panel);
    auto* iconLayout = icon->AddComponent<RectTransform>();
    iconLayout->sizeDelta = {40, 20};
    // With default anchors and pivot the icon is centred on the panel's middle, (355, 1220), and
    // reaches 20 and 10 to each side.
    ExpectRect(*UiSystem::ScreenRect(*icon), {335, 1210}, {375, 1230});

    iconLayout->pivot = {0.0f, 0.5f};  // a pivot change moves the box about its anchored point
    ExpectRect(*UiSystem::ScreenRect(*icon), {355, 1210}, {395, 1230});

    icon->SetLocalScale({0.5f, 0.5f, 1.0f});  // scales about the pivot
    icon->SetLocalPosition({5, 0, 0});
    // The pivot sits at (355, 1220). Half scale leaves 20 x 10 around it, from x 355 to 375, and
    // the local position then shifts that by 5.
    ExpectRect(*UiSystem::ScreenRect(*icon), {360, 1215}, {380, 1225});

    EXPECT_FALSE(UiSystem::ScreenRect(*MakeNode("Off canvas")).has_value());
}

TEST_F(LayoutTest, CanvasScalesTheDesignResolutionToTheScreen) {
    Node* box = Box("Box", {360, 640}, {720, 1280});
    world.SetScreenSize({1440, 2560});
    // No frame runs between the size change and these reads, so the scale must follow the screen
    // at once: 1440 / 720 = 2.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    ExpectRect(*UiSystem::ScreenRect(*box), {720, 1280}, {1440, 2560});

    world.SetScreenSize({720, 1600});  // a taller phone: the blend keeps the design readable
    // At 0 the width alone decides: 720 / 720 = 1, where the height would give 1600 / 1280 = 1.25.
    // The extra height goes to the canvas rectangle.
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    ExpectRect(canvas->CanvasRect(), {0, 0}, {720, 1600});
}

TEST_F(LayoutTest, DrawListFollowsTreeOrderWithGroupAlpha) {
    Image* back = ImageBox("Back", {0, 0}, {720, 1280});
    Node* panel = Box("Panel", {100, 100}, {300, 300});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    auto* label = Box("Text", {0, 0}, {200, 50}, panel)->AddComponent<Label>();
    label->text = "a<color=#FF000080>b</color>";
    label->color = {1, 1, 1, 0.8f};
    Box("Hidden", {0, 0}, {10, 10}, panel)->AddComponent<Image>()->GetNode().SetActive(false);
    Frames(1);

    std::vector<UiDrawItem> items = Ui().DrawList(*canvas);
    // Two items only: the panel has no graphic of its own and the inactive image is left out.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].image, back);
    EXPECT_EQ(items[1].label, label);
    ExpectRect(items[1].rect, {100, 100}, {300, 150});
    EXPECT_FLOAT_EQ(items[1].color.a, 0.4f);
    ASSERT_EQ(items[1].runs.size(), 2u);
    EXPECT_FLOAT_EQ(items[1].runs[0].color.a, 0.4f);
    // Group, label and tag alpha multiply. The tag's 80 is hexadecimal for 128, so the run gets
    // 0.5 * 0.8 * 128 / 255, about 0.2.
    EXPECT_NEAR(items[1].runs[1].color.a, 0.5f * 0.8f * 128 / 255.0f, 1e-4f);
    ASSERT_EQ(Ui().Canvases().size(), 1u);
}

TEST_F(LayoutTest, ParticleSystemsOnTheCanvasDrawFromTheirNodesPivotInCanvasUnits) {
    Node* sparks = Box("Sparks", {100, 100}, {200, 200});
    auto* system = sparks->AddComponent<ParticleSystem>();
    system->startSize = 10.0f;
    // Without speed the particle stays at its starting point through the frame, so its centre
    // shows the node's pivot exactly.
    system->startSpeed = 0.0f;
    system->Emit(1);
    // Resized after the emission: the particle's size of 10 units must be scaled when drawn,
    // giving 20 pixels.
    world.SetScreenSize({1440, 2560});
    Frames(1);

    std::vector<UiDrawItem> items = Ui().DrawList(*canvas);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].particleSystem, system);
    ASSERT_EQ(items[0].particles.size(), 1u);
    // Box puts the pivot at the lower-left corner: (100, 100) units, twice that in pixels.
    EXPECT_NEAR(items[0].particles[0].center.x, 200.0f, 1e-3f);
    EXPECT_NEAR(items[0].particles[0].center.y, 200.0f, 1e-3f);
    EXPECT_FLOAT_EQ(items[0].particles[0].size, 20.0f);
    EXPECT_TRUE(UiSystem::IsOnCanvas(*sparks));
}

TEST_F(LayoutTest, AKeptDrawListFilledAgainShowsOnlyWhatIsDrawnNow) {
    // A renderer keeps one list between frames: each fill must match a fresh DrawList, however
    // the slots were used before, and a label's text and colour changes must show.
    auto* label = Box("Text", {0, 0}, {200, 50})->AddComponent<Label>();
    label->text = "<b>one</b> two";
    Image* image = ImageBox("Back", {0, 0}, {720, 1280});
    std::vector<UiDrawItem> kept;
    auto expectLikeFresh = [&](const char* when) {
        SCOPED_TRACE(when);
        Frames(1);
        // The returned count says how many slots are valid. The kept list may be longer, with
        // slots left from an earlier fill, so the loop stops at the count and never at the list's
        // size.
        std::size_t count = Ui().DrawList(*canvas, kept);
        std::vector<UiDrawItem> fresh = Ui().DrawList(*canvas);
        // A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_EQ(count, fresh.size());
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(kept[i].graphic, fresh[i].graphic);
            EXPECT_EQ(kept[i].label, fresh[i].label);
            EXPECT_EQ(kept[i].image, fresh[i].image);
            EXPECT_EQ(kept[i].runs, fresh[i].runs);
            EXPECT_EQ(kept[i].color, fresh[i].color);
            EXPECT_EQ(kept[i].outlineWidth, fresh[i].outlineWidth);
        }
    };
    expectLikeFresh("first fill");
    // The label was created before the image, so it takes slot 0. Its bold and plain parts make
    // two runs, which the next fill has to cut down to one.
    ASSERT_EQ(kept[0].runs.size(), 2u);

    label->text = "three";
    expectLikeFresh("the text changed");
    ASSERT_EQ(kept[0].runs.size(), 1u);
    EXPECT_EQ(kept[0].runs[0].text, "three");
    label->color = {1, 0, 0, 1};
    expectLikeFresh("the colour changed");
    ASSERT_EQ(kept[0].runs.size(), 1u);
    EXPECT_EQ(kept[0].runs[0].color, Color(1, 0, 0, 1));

    label->GetNode().SetActive(false);  // the image moves into the label's slot
    expectLikeFresh("the label hidden");
    EXPECT_EQ(kept[0].image, image);
    // The slot held a label's run in the last fill; none of it may remain on the image.
    EXPECT_TRUE(kept[0].runs.empty());
}
