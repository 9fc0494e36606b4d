/*
 * Checks that UI components described in scene JSON come out working, with their pictures loaded
 * and their click actions bound, and that bad references stop the load with a SceneLoadError.
 * Parse wraps a list of components in a one-node scene, and the tests use the nodes it returns.
 * The last test builds its nodes in code and checks the debug log overlay, which reads the static
 * DebugLogWindow, cleared before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "host/content/Registry.h"
#include "host/content/SceneFile.h"
#include "host/content/SceneManager.h"
#include "host/scene/World.h"
#include "host/services/DebugLogWindow.h"
#include "host/ui/Button.h"
#include "host/ui/DebugLogOverlay.h"
#include "host/ui/Image.h"

using namespace host;

namespace {

// A component with a click action, as a game component declares one.
class Counter : public Behaviour {
public:
    int count = 0;
    void Increment() { ++count; }
};

}  // namespace

// These strings are what scene JSON uses: the type name creates the component, and the method name
// binds a click action.
HOST_COMPONENT(Counter, "UiContentTest.Counter")
HOST_UI_ACTION(Counter, "UiContentTest.Counter", Increment)

namespace {

// Takes one or more JSON objects separated by commas, without the brackets. The node's id is "ui",
// so a component can refer to its own node.
std::vector<std::unique_ptr<Node>> Parse(World& world, const std::string& components) {
    world.GetSceneManager().SetContentRoot(std::filesystem::path(BRICKRUN_SOURCE_DIR) /
                                           "tests/fixtures");
    return SceneFile::ParseScene(
        R"({"nodes": [{"name": "Ui", "id": "ui", "components": [)" + components + "]}]}",
        "test.json", nullptr);
}

}  // namespace

TEST(UiContentTest, PicturesLoadFromTheContentFolder) {
    World world;
    auto nodes =
        Parse(world, R"({"type": "Image", "picture": "ui/two-by-one.png", "fillAmount": 0.25})");
    auto* image = nodes[0]->GetComponent<Image>();
    ASSERT_TRUE(image->picture);
    EXPECT_EQ(image->picture->width, 2);
    EXPECT_EQ(image->picture->height, 1);
    // Four bytes a pixel: opaque red, then blue with alpha 128.
    EXPECT_EQ(image->picture->rgba, (std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 255, 128}));
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);

    try {
        Parse(world, R"({"type": "Image", "picture": "ui/missing.png"})");
        FAIL() << "a missing picture must fail the load";
    } catch (const SceneLoadError& error) {
        // The message must name both the file and the property that asked for it, so that the
        // faulty entry can be found.
        EXPECT_NE(std::string(error.what()).find("ui/missing.png"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("Image.picture"), std::string::npos)
            << error.what();
    }
}

TEST(UiContentTest, ClickActionsCallTheNamedMethod) {
    World world;
    auto nodes = Parse(world, R"({"type": "UiContentTest.Counter"},
        {"type": "Button", "clickActions": [{"target": {"ref": "ui"}, "component": "UiContentTest.Counter", "method": "Increment"}]})");
    nodes[0]->GetComponent<Button>()->Click();
    EXPECT_EQ(nodes[0]->GetComponent<Counter>()->count, 1);

    // The failure comes while loading, not at the first click.
    EXPECT_THROW(
        Parse(
            world,
            R"({"type": "Button", "clickActions": [{"target": {"ref": "ui"}, "component": "UiContentTest.Counter", "method": "Decrement"}]})"),
        SceneLoadError);
}

TEST(DebugLogOverlayTest, ListsTheLatestEntriesInTheirColoursWhenToggled) {
    DebugLogWindow::Clear();
    World world;
    world.CreateScene("Test");
    Node* overlay = world.CreateNode("Overlay");
    auto* log = overlay->AddComponent<DebugLogOverlay>();
    // The label has its own node, so hiding it leaves the overlay active to see the next key.
    log->text = world.CreateNode("Lines", overlay)->AddComponent<Label>();
    log->maxEntries = 2;
    DebugLogWindow::AddEntry("Init", "", "Analytics", DebugLogColor::Green);
    DebugLogWindow::AddEntry("StartLevel", "Level_1", "Analytics", DebugLogColor::Green);
    DebugLogWindow::AddEntry("Oops", "x", "Net", DebugLogColor::Red);
    world.RunFrame(0.016f);
    EXPECT_FALSE(log->text->GetNode().ActiveSelf()) << "hidden until toggled";

    world.PushKey(log->toggleKey, true);
    world.RunFrame(0.016f);
    ASSERT_TRUE(log->text->GetNode().ActiveSelf());
    // Two entries fit, so Init, the oldest, is left out.
    EXPECT_EQ(log->text->text,
              "<color=#5BE06A>[Analytics] StartLevel: Level_1</color>\n<color=#F25555>[Net] Oops: "
              "x</color>");
    EXPECT_EQ(log->text->Runs().back().color,
              Color(0xF2 / 255.0f, 0x55 / 255.0f, 0x55 / 255.0f, 1.0f));

    world.PushKey(log->toggleKey, true);
    world.RunFrame(0.016f);
    EXPECT_FALSE(log->text->GetNode().ActiveSelf());
    DebugLogWindow::Clear();
}
