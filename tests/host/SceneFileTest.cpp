/*
 * Checks how scene text becomes nodes and components, which messages bad text gives, and how
 * scenes load and unload in a running world. A test component with one field of each supported
 * kind is registered under a type name that the JSON uses. The first tests parse strings directly,
 * with no world involved. The later ones go through the scene manager, whose loads finish only
 * when a frame runs, so they advance frames before they look at the result.
 */
#include <gtest/gtest.h>

#include "host/content/Registry.h"
#include "host/content/SceneFile.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "tests/HostFixture.h"

using namespace host;

namespace {

class Spinner : public Behaviour {
public:
    float speed = 1.0f;
    int turns = 0;
    std::string label;
    Vec3 axis{0, 1, 0};
    Ref<Node> target;
    Ref<Spinner> partner;
    std::vector<Ref<Node>> targets;
    // Not listed in Reflect, so only OnEdit sets it.
    bool edited = false;

    void OnEdit() override { edited = true; }

    // Ties each key in the JSON to a member. A key that is not listed here is refused as an
    // unknown field, so a new member needs a line here before a scene can set it.
    template <class B>
    static void Reflect(B& t) {
        t.Field("speed", &Spinner::speed);
        t.Field("turns", &Spinner::turns);
        t.Field("label", &Spinner::label);
        t.Field("axis", &Spinner::axis);
        t.Field("target", &Spinner::target);
        t.Field("partner", &Spinner::partner);
        t.Field("targets", &Spinner::targets);
    }
};

}  // namespace

// This string, not the class name, is what a scene puts in "type".
HOST_COMPONENT(Spinner, "TestSpinner")

namespace {

std::vector<std::unique_ptr<Node>> Parse(const std::string& text) {
    // The file name only appears in error messages; the text itself is what gets parsed.
    return SceneFile::ParseScene(text, "test.json", nullptr);
}

}  // namespace

TEST(SceneFile, BuildsNodesComponentsAndForwardReferences) {
    // Node A refers to "b" before B appears in the text, so references can be resolved only after
    // the nodes have been built.
    auto roots = Parse(R"({"nodes": [
        {"name": "A", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "TestSpinner", "speed": 2.5, "turns": 3, "label": "x", "axis": [1, 0, 0],
                         "target": {"ref": "b"}, "partner": {"ref": "b"}, "targets": [{"ref": "b"}, null]}]},
        {"name": "B", "id": "b", "active": false, "components": [{"type": "TestSpinner", "enabled": false}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    Node& a = *roots[0];
    auto* spinner = a.GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(a.tag, "Player");
    EXPECT_EQ(a.LocalPosition(), Vec3(1, 2, 3));
    // The angle is stored as a rotation and converted back, so it is compared with a tolerance.
    EXPECT_NEAR(a.LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->turns, 3);
    EXPECT_EQ(spinner->target.Get(), roots[1].get());
    // The same reference gives the node for a Ref<Node> field and the node's component for a
    // Ref<Spinner> field: the type of the field decides.
    EXPECT_EQ(spinner->partner.Get(), roots[1]->GetComponent<Spinner>());
    // The null entry keeps its place in the list and is not dropped.
    EXPECT_EQ(spinner->targets.size(), 2u);
    EXPECT_EQ(spinner->targets[0].Get(), roots[1].get());
    EXPECT_TRUE(spinner->edited) << "values applied from a file count as an edit";
    EXPECT_FALSE(roots[1]->ActiveSelf());
    EXPECT_FALSE(roots[1]->GetComponent<Spinner>()->Enabled());
}

TEST(SceneFile, ErrorsNameTheFileTheNodeAndTheField) {
    // Expected texts are matched as part of the message, which leaves room for details such as the
    // parser's own. For a nested node the message names the node itself, C, and not its parent A.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"nodes": [ {"name": "A",] })", "test.json: not valid JSON"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "test.json: node 'A': field 'components': unknown component type 'Nope'"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "TestSpinner", "sped": 1}]}]})",
         "test.json: node 'A': field 'TestSpinner.sped': unknown field"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "TestSpinner", "turns": 1.5}]}]})",
         "test.json: node 'A': field 'TestSpinner.turns': expected a whole number"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "TestSpinner", "label": 4}]}]})",
         "test.json: node 'A': field 'TestSpinner.label': expected a string"},
        {R"({"nodes": [{"name": "A", "children": [{"name": "C", "components": [{"type": "TestSpinner", "target": {"ref": "zz"}}]}]}]})",
         "test.json: node 'C': field 'TestSpinner.target': reference 'zz' leads nowhere"},
        {R"({"nodes": [{"name": "A", "position": [1, 2]}]})",
         "test.json: node 'A': field 'position': expected an array of 3"},
        {R"({"nodes": [{"name": "A", "colour": 1}]})",
         "test.json: node 'A': field 'colour': unknown key"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.text);
            // Runs only if the parse accepts the bad text, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const SceneLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

class SceneLoadingTest : public HostFixture {
protected:
    SceneLoadingTest() {
        world.GetSceneManager().SetContentRoot(std::filesystem::path(BRICKRUN_SOURCE_DIR) /
                                               "tests/fixtures/scenes");
        // Loads name a scene by its position in this list: 1 is a good scene and 2 the broken one.
        world.GetSceneManager().SetBuildList({"Good.json", "Good.json", "Broken.json"});
    }
};

TEST_F(SceneLoadingTest, AFailedLoadLeavesNothingBehind) {
    LogCapture log;
    AsyncOperation operation = world.GetSceneManager().LoadAdditiveAsync(2);
    Frames(1);
    // A failed load also counts as done, so IsDone alone does not tell that the scene is there.
    EXPECT_TRUE(operation.IsDone());
    // The one scene is the one the world had before the load.
    EXPECT_EQ(world.LoadedSceneCount(), 1);
    EXPECT_EQ(world.FindNode("Partial"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Broken.json: node 'Bad': field 'TestSpinner.speed'"), 1);
}

TEST_F(SceneLoadingTest, LoadsCompleteOnALaterFrameAndTemplatesCopyWithInnerReferences) {
    AsyncOperation operation = world.GetSceneManager().LoadAdditiveAsync(1);
    // Even a good load is not finished within the call; callers have to wait for a later frame.
    EXPECT_FALSE(operation.IsDone());
    Frames(1);
    ASSERT_TRUE(operation.IsDone());
    ASSERT_EQ(world.LoadedSceneCount(), 2);
    Node* copy = world.FindNode("Brick");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->LocalPosition(), Vec3(0, 0, 5))
        << "the instance's own position overrides the template's";
    auto* spinner = copy->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(spinner->speed, 9.0f) << "override applied";
    EXPECT_EQ(spinner->target.Get(), copy->Find("Handle"))
        << "the template's inner reference points into the copy";

    Node* again = world.Instantiate(*copy);
    // Copying a copy moves the inner reference once more, so it points to the new node's own
    // Handle and not to the one in the source.
    EXPECT_EQ(again->GetComponent<Spinner>()->target.Get(), again->Find("Handle"));
    EXPECT_FLOAT_EQ(again->GetComponent<Spinner>()->speed, 9.0f);

    world.GetSceneManager().UnloadAsync(1);
    Frames(1);
    EXPECT_EQ(world.LoadedSceneCount(), 1);
    // The first Brick went away with its scene. The second has the same name and is found now
    // because it belongs to the scene that stayed.
    EXPECT_EQ(world.FindNode("Brick"), again)
        << "a copy made without a parent lives in the active scene";
}
