/*
 * Checks a set of helpers for text, random choice, numbers, textures, debug lines and the node
 * tree, along with a component that sheds its children. The first tests call the helpers directly
 * on values. The texture tests paint each texel with its own coordinates, so reading a result back
 * tells which source texel it came from. The last group needs a live world: it builds nodes
 * through the fixture and steps frames, because some effects only show once a frame has ended.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/support/Extensions.h"
#include "game/support/Spliter.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/graphics/Camera.h"
#include "host/graphics/Gizmos.h"
#include "host/graphics/RenderTarget.h"
#include "tests/HostFixture.h"

using namespace std::chrono_literals;
using host::Color;
using host::Texture;

// Minutes and seconds are always shown, hours only when they or the days are not zero. The seconds
// always have two digits, the minutes only when hours stand before them: 3:04, but 1:00:05. Hours
// are not padded even after days, so 26 h 3 min 4 s gives 1:2:03:04.
TEST(Extensions, FormatedDateTimeDropsLeadingZerosOnlyWhereItShould) {
    struct Case {
        std::chrono::seconds span;
        const char* spliter;
        const char* expected;
    } cases[] = {
        {59s, ":", "0:59"},
        {3min + 4s, ":", "3:04"},
        {1h + 5s, ":", "1:00:05"},
        {2h + 3min + 4s, ":", "2:03:04"},
        {24h + 2h + 3min + 4s, ":", "1:2:03:04"},
        {24h + 2h + 3min + 4s, "-", "1-2-03-04"},
        {24h, ":", "1:0:00:00"},
        {59min + 59s, ":", "59:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Extensions::FormatedDateTime(c.span, c.spliter), c.expected)
            << c.span.count() << " s";
    EXPECT_EQ(Extensions::FormatedDateTime(65s), "1:05") << "the separator defaults to a colon";
}

// The last two digits decide first: 11 to 14 take the "many" form, which is why 111 and 112 do.
// Otherwise a last digit of 1 takes "one", 2 to 4 "few" and the rest "many", so 121 takes "one".
// The sign is ignored when choosing, but still printed.
TEST(Extensions, DeclOfNumPicksOneFewOrMany) {
    struct Case {
        long long number;
        const char* expected;
    } cases[] = {
        {0, "0 many"},   {1, "1 one"},      {2, "2 few"},      {4, "4 few"},     {5, "5 many"},
        {11, "11 many"}, {14, "14 many"},   {19, "19 many"},   {21, "21 one"},   {22, "22 few"},
        {25, "25 many"}, {111, "111 many"}, {112, "112 many"}, {121, "121 one"}, {-1, "-1 one"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Extensions::DeclOfNum(c.number, "one", "few", "many"), c.expected);
    // In the pattern {0} is the number and {1} the chosen word, so a caller can swap their order.
    EXPECT_EQ(Extensions::DeclOfNum(3, "кирпич", "кирпича", "кирпичей", "{1}: {0}"), "кирпича: 3");
}

// Only the first letter of the text and letters right after a space change. Tabs and hyphens do
// not start a word, and capitals elsewhere are not lowered. The Cyrillic and accented rows take
// more than one byte per letter in UTF-8, so changing single bytes would fail them.
TEST(Extensions, UppercaseWordsOnlyAfterASpace) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"hello world", "Hello World"},
        {"two  spaces", "Two  Spaces"},
        {"well-known\ttab", "Well-known\ttab"},
        {" lead", " Lead"},
        {"1st place", "1st Place"},
        {"ALREADY Up", "ALREADY Up"},
        {"новый уровень", "Новый Уровень"},
        {"ёлка éte", "Ёлка Éte"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Extensions::UppercaseWords(c.text), c.expected);
}

TEST(Extensions, RandomRangeWithoutNeverDrawsTheExclusion) {
    // A fixed seed makes the draws repeatable, and 300 rounds are plenty for each of the two or
    // three possible values to turn up.
    host::Random::Seed(7);
    std::set<int> inside, outside, onlyOne;
    for (int i = 0; i < 300; ++i) {
        // The upper bound is exclusive: 0 to 3 without 1 leaves 0 and 2. An exclusion outside the
        // range, such as 3 in the next line, removes nothing.
        inside.insert(Extensions::RandomRangeWithout(0, 3, 1));
        outside.insert(Extensions::RandomRangeWithout(0, 3, 3));
        onlyOne.insert(Extensions::RandomRangeWithout(4, 5, 4));
    }
    EXPECT_EQ(inside, (std::set<int>{0, 2}));
    EXPECT_EQ(outside, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(onlyOne, (std::set<int>{4})) << "nothing else is left: the range's only value";

    // The index helpers report an empty list with -1, which callers must test before indexing.
    // GetRandom has no such spare value to return and throws instead.
    std::vector<int> empty, one{9};
    EXPECT_EQ(Extensions::GetRandomIndexWithout(empty, 0), -1);
    EXPECT_EQ(Extensions::GetRandomIndex(empty), -1);
    EXPECT_EQ(Extensions::GetRandomIndexWithout(one, 0), 0) << "a valid index, never past the end";
    EXPECT_THROW(Extensions::GetRandom(empty), std::out_of_range);
}

TEST(Extensions, ShuffleKeepsEveryElement) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    Extensions::Shuffle(list);
    // A multiset ignores order but counts duplicates, so lost or doubled elements are noticed. The
    // new order is not checked, since a shuffle may also return the old one.
    std::multiset<int> kept(list.begin(), list.end());
    EXPECT_EQ(kept, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Extensions, SmallTextAndVectorHelpers) {
    EXPECT_EQ(Extensions::Print(std::vector<int>{}), "[  ]");
    EXPECT_EQ(Extensions::Print(std::vector<int>{1, 2, 3}), "[ 1, 2, 3 ]");
    // Only the first match is removed; the second "bc" stays.
    EXPECT_EQ(Extensions::Remove("abcabc", "bc"), "aabc");
    EXPECT_EQ(Extensions::Remove("abc", "x"), "abc");
    EXPECT_EQ(Extensions::InSeconds(std::chrono::system_clock::time_point{}), 62135596800LL);
    // The extra 1500 ms add one second: the fraction is dropped, not rounded.
    EXPECT_EQ(Extensions::InSeconds(std::chrono::system_clock::time_point{} + 1500ms),
              62135596801LL);
    // The second argument is a bit index counted from 0: 0b1010 has bits 1 and 3 set. Index 32
    // gives false even for -1, where all bits are set, because shifting a 32-bit int that far is
    // undefined.
    EXPECT_TRUE(Extensions::Contains(0b1010, 3));
    EXPECT_FALSE(Extensions::Contains(0b1010, 2));
    EXPECT_FALSE(Extensions::Contains(-1, 32));
    EXPECT_EQ(Extensions::RoundToInt(host::Vec3(1.5f, -1.5f, 0.4f)), glm::ivec3(2, -2, 0));
    // Flooring goes towards minus infinity, so -0.5 becomes -1, where a plain cast would give 0.
    EXPECT_EQ(Extensions::FloorToInt(host::Vec2(-0.5f, 1.9f)), glm::ivec2(-1, 1));
    EXPECT_EQ(Extensions::WithY(host::Vec3(1, 2, 3), 9), host::Vec3(1, 9, 3));
    EXPECT_FALSE(Extensions::RandomBool(0.0f));
    EXPECT_EQ(Extensions::RandomSign(-3.0f), -1) << "the probability is clamped to 0";
}

namespace {

/// A texture whose texel (x, y) encodes x in red and y in green (in 1/255 steps).
Texture Coordinates(int width, int height) {
    Texture texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture.SetPixel(x, y, Color(x / 255.0f, y / 255.0f, 0, 1));
    return texture;
}

// Reverses the encoding. Rounding absorbs the small error of the division by 255, where truncating
// could land one too low. Coordinates have to stay at or below 255 to keep the channels within 0
// to 1.
glm::ivec2 CoordinatesAt(const Texture& texture, int x, int y) {
    Color c = texture.GetPixel(x, y);
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255))};
}

}  // namespace

// The crop is the largest centred area with the target's shape. From 200x100 to a square it is 100
// wide and starts at (200 - 100) / 2 = 50.
TEST(Extensions, MyResizeCropsTheCentreAtTheTargetAspectThenScales) {
    Texture wide = Coordinates(200, 100);
    Texture square = Extensions::MyResize(wide, 100, 100);
    ASSERT_EQ(square.Width(), 100);
    ASSERT_EQ(square.Height(), 100);
    EXPECT_EQ(CoordinatesAt(square, 0, 0), glm::ivec2(50, 0)) << "the crop starts at x = 50";
    EXPECT_EQ(CoordinatesAt(square, 99, 99), glm::ivec2(149, 99));

    Texture tall = Coordinates(100, 200);
    Texture half = Extensions::MyResize(tall, 50, 50);
    ASSERT_EQ(half.Width(), 50);
    // Each target pixel samples at its centre: pixel 0 lies at (0 + 0.5) * 2 = 1 in the crop,
    // hence texel 1 across and 50 + 1 = 51 up.
    EXPECT_EQ(CoordinatesAt(half, 0, 0), glm::ivec2(1, 51))
        << "band from y = 50, every second texel";
    EXPECT_EQ(CoordinatesAt(half, 49, 49), glm::ivec2(99, 149));

    Texture up = Extensions::MyResize(Coordinates(2, 2), 4, 4);
    EXPECT_EQ(CoordinatesAt(up, 1, 2), glm::ivec2(0, 1)) << "point sampling repeats texels";
    EXPECT_EQ(CoordinatesAt(up, 2, 1), glm::ivec2(1, 0));

    // A 100:1 shape cut from 10 columns is only 0.1 texel high, which would round down to nothing
    // without a minimum of one row.
    Texture strip = Extensions::MyResize(Coordinates(10, 10), 100, 1);
    EXPECT_EQ(strip.Width(), 100) << "a crop thinner than a texel keeps one row";
    EXPECT_THROW(Extensions::MyResize(wide, 0, 10), std::invalid_argument);
    // Resizing must not leave a render target active, as later drawing would go there.
    EXPECT_EQ(host::RenderTarget::Active(), nullptr);
}

TEST(Extensions, CreateReadableTextureCopiesTheSpriteRectangle) {
    auto sheet = std::make_shared<Texture>(Coordinates(6, 4));
    // The fractional width of 3.7 is cut to 3 whole texels. The copy therefore covers columns 2 to
    // 4 and rows 1 to 2 of the sheet.
    host::Sprite sprite{sheet, host::Vec2(2, 1), host::Vec2(3.7f, 2)};
    Texture readable = Extensions::CreateReadableTexture(sprite);
    ASSERT_EQ(readable.Width(), 3);
    ASSERT_EQ(readable.Height(), 2);
    EXPECT_EQ(CoordinatesAt(readable, 0, 0), glm::ivec2(2, 1));
    EXPECT_EQ(CoordinatesAt(readable, 2, 1), glm::ivec2(4, 2));
}

class ExtensionsNodeTest : public HostFixture {};

TEST_F(ExtensionsNodeTest, DrawLineSpreadsThickLinesAcrossTheScreen) {
    host::LogCapture log;
    // The camera and the recorded lines are global state, so both are reset before counting.
    host::Gizmos::SetDrawingCamera(nullptr);
    host::Gizmos::Clear();
    Extensions::DrawLine(host::Vec3(0), host::Vec3(1, 0, 0), 0.0f);
    EXPECT_TRUE(host::Gizmos::Lines().empty());
    Extensions::DrawLine(host::Vec3(0), host::Vec3(1, 0, 0), 0.5f);
    EXPECT_EQ(host::Gizmos::Lines().size(), 1u);
    // Above one pixel the line needs a camera to find the direction across the screen. Without one
    // it logs an error and adds nothing, so the count stays at 1.
    Extensions::DrawLine(host::Vec3(0), host::Vec3(1, 0, 0), 3.0f);
    EXPECT_EQ(host::Gizmos::Lines().size(), 1u);
    EXPECT_EQ(log.Count(host::LogLevel::Error, "Camera.current is null"), 1);

    host::Node* eye = MakeNode("Eye");
    eye->SetPosition(host::Vec3(0, 0, -10));
    auto* camera = eye->AddComponent<host::Camera>();
    host::Gizmos::SetDrawingCamera(camera);
    host::Gizmos::Clear();
    // A width of 3 becomes three parallel lines, the outer two at equal distances from the middle
    // one.
    Extensions::DrawLine(host::Vec3(-1, 0, 0), host::Vec3(1, 0, 0), 3.0f);
    // Reset before the first assertion that could leave the test early, so the camera does not
    // stay set for later tests.
    host::Gizmos::SetDrawingCamera(nullptr);
    const auto& lines = host::Gizmos::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[1].from.y, 0.0f, 1e-3f) << "the middle line is the line itself";
    EXPECT_NEAR(lines[1].from.x, -1.0f, 1e-3f);
    EXPECT_GT(lines[0].from.y, 0.0f) << "a horizontal line is thickened vertically";
    EXPECT_LT(lines[2].from.y, 0.0f);
    EXPECT_NEAR(lines[0].from.y, -lines[2].from.y, 1e-4f);
    Frames(1);
    EXPECT_TRUE(host::Gizmos::Lines().empty()) << "lines last one frame";
}

TEST_F(ExtensionsNodeTest, HierarchyHelpers) {
    host::Node* root = MakeNode("Root");
    host::Node* a = MakeNode("A", root);
    host::Node* b = MakeNode("B", a);
    EXPECT_EQ(Extensions::GetParentsCount(*root), 0);
    EXPECT_EQ(Extensions::GetParentsCount(*b), 2);

    b->SetPosition(host::Vec3(4, 5, 6));
    // Besides changing the parent, this clears the local position, so the node jumps from (4, 5,
    // 6) to its new parent's origin. The root now has two direct children, A and B.
    Extensions::SetToParent(*b, root);
    EXPECT_EQ(b->Parent(), root);
    EXPECT_EQ(b->LocalPosition(), host::Vec3(0));

    Extensions::DestroyAllChild(*root);
    EXPECT_EQ(root->ChildCount(), 2) << "removed at the end of the frame";
    Frames(1);
    EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(ExtensionsNodeTest, RectEdgesSetTheOffsets) {
    auto* rect = MakeNode("Panel")->AddComponent<host::RectTransform>();
    // The setters return the rectangle, which allows nesting and chaining. Left and bottom are
    // stored as given in the minimum offset; right and top are insets and go negated into the
    // maximum offset, so 30 and 20 become -30 and -20.
    Extensions::SetTop(Extensions::SetLeft(*Extensions::GetRectTransform(*rect), 10), 20);
    Extensions::SetRight(*rect, 30).SetBottom(40);
    EXPECT_EQ(rect->OffsetMin(), host::Vec2(10, 40));
    EXPECT_EQ(rect->OffsetMax(), host::Vec2(-30, -20));
}

TEST_F(ExtensionsNodeTest, ASpliterKeepsNoChildrenAndLeavesThemInItsScene) {
    host::Node* separator = MakeNode("----");
    separator->AddComponent<Spliter>();
    host::Node* child = MakeNode("Child", separator);
    child->SetPosition(host::Vec3(1, 2, 3));
    // Another scene is made active so that a child detached into the active scene, rather than its
    // own, would be caught. The world position must survive the detaching as well.
    world.SetActiveScene(&world.CreateScene("Other"));
    Frames(1);
    EXPECT_EQ(separator->ChildCount(), 0);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->GetScene(), &scene);
    EXPECT_EQ(child->Position(), host::Vec3(1, 2, 3));
    EXPECT_EQ(world.ActiveScene()->name, "Other");
}
