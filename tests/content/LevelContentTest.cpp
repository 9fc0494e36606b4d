// The shipped levels: each scene of the build loads and runs its first second without an
// error or a warning, and holds what a level needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/camera/CameraController.h"
#include "game/house/Finish.h"
#include "game/house/House.h"
#include "game/stack/Brick.h"
#include "game/stack/Inventory.h"
#include "game/stack/TypeOfPlace.h"
#include "host/app/Host.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/graphics/Mesh.h"
#include "host/physics/Collider.h"
#include "tests/ProcessRun.h"

namespace {

// Collects root by root, in the scene's own order. The pointers are borrowed from the scene and
// must not be used after it is unloaded.
template <class T>
std::vector<T*> InScene(host::Scene& scene) {
    std::vector<T*> found;
    for (int i = 0; i < scene.RootCount(); ++i)
        for (T* item : scene.Root(i)->GetComponentsInChildren<T>(true)) found.push_back(item);
    return found;
}

// Looks at the roots only, not below them, and gives the first of that name or null. The caller
// has to check for null.
host::Node* RootNamed(host::Scene& scene, const std::string& name) {
    for (int i = 0; i < scene.RootCount(); ++i)
        if (scene.Root(i)->name == name) return scene.Root(i);
    return nullptr;
}

// The scenery around the track is drawn only (meshes, nothing that takes part in physics or
// runs a hook), and no prop reaches over the track: the box of the ground pieces, from their
// surface up to well above the runner's head.
void ExpectSceneryDrawnOnlyAndOffTheTrack(host::Scene& level) {
    // A failed ASSERT leaves this helper only; the calling test goes on with the next level.
    host::Node* scenery = RootNamed(level, "Scenery");
    ASSERT_NE(scenery, nullptr);
    std::vector<host::Behaviour*> behaviours =
        scenery->GetComponentsInChildren<host::Behaviour>(true);
    // Without this, an empty list would let the loop below pass having checked nothing.
    EXPECT_FALSE(behaviours.empty());
    for (host::Behaviour* behaviour : behaviours) {
        bool drawn = dynamic_cast<host::MeshFilter*>(behaviour) ||
                     dynamic_cast<host::MeshRenderer*>(behaviour);
        EXPECT_TRUE(drawn) << behaviour->GetNode().name << " carries more than a mesh";
    }
    host::Bounds track;
    bool first = true;
    for (host::Collider* ground : InScene<host::Collider>(level)) {
        if (ground->GetNode().tag != "Ground") continue;
        // The box starts from the first ground piece rather than from a default Bounds, whose own
        // extent would otherwise be counted in the track.
        if (first) track = ground->WorldBounds();
        track.Encapsulate(ground->WorldBounds());
        first = false;
    }
    // Still true means that no collider was tagged "Ground", and there is no box to compare with.
    ASSERT_FALSE(first) << "a track";
    // Starts 0.01 above the ground's top, so a prop part that only comes level with the surface
    // does not count as over the track.
    host::Vec3 low(track.Min().x, track.Max().y + 0.01f, track.Min().z);
    // The space kept clear ends 5 above the surface; a part wholly higher than that may hang over
    // the track.
    host::Vec3 high(track.Max().x, track.Max().y + 5.0f, track.Max().z);
    host::Node* props = scenery->Find("Props");
    ASSERT_NE(props, nullptr);
    for (host::MeshRenderer* part : props->GetComponentsInChildren<host::MeshRenderer>(true)) {
        host::Bounds box = part->WorldBounds();
        // Two boxes overlap only when they do so on all three axes. Across the track 1e-3 is
        // allowed, so a part that just touches the edge is accepted despite rounding.
        bool overlaps = box.Min().x < high.x - 1e-3f && box.Max().x > low.x + 1e-3f &&
                        box.Min().y < high.y && box.Max().y > low.y && box.Min().z < high.z &&
                        box.Max().z > low.z;
        EXPECT_FALSE(overlaps) << part->GetNode().Parent()->name << " reaches over the track";
    }
}

}  // namespace

// Plays through the build in one host, loading one level at a time beside the main scene. The two
// sets grow over the whole loop, since houses and stack arrangements are judged across levels.
TEST(LevelContent, EveryLevelLoadsCleanAndHoldsATrackAFinishAndAHouse) {
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
    options.seed = 1;
    host::Host game(options);
    game.Start();
    game.RunFrames(5);
    host::World& world = game.GetWorld();
    host::SceneManager& scenes = world.GetSceneManager();
    // The main scene is index 0, so 13 scenes make twelve levels.
    ASSERT_GE(scenes.SceneCountInBuild(), 13) << "the main scene and at least twelve levels";

    std::set<int> arrangements;
    std::set<std::string> houses;
    // Starts past the main scene, which stays loaded. Unloading moves later scenes down, so
    // position 1 is emptied again and again until nothing is there.
    for (int index = 1; index < scenes.SceneCountInBuild(); ++index) {
        SCOPED_TRACE(scenes.ScenePath(index));
        while (host::Scene* loaded = world.LoadedScene(1)) world.UnloadScene(*loaded);
        // Made anew for each level, after the old one is unloaded and before the next is loaded,
        // so the counts cover this level's loading and its 60 frames only.
        host::LogCapture log;
        host::Scene& level = scenes.LoadNow(index);
        game.RunFrames(60);
        EXPECT_EQ(log.Count(host::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 0);

        // An ASSERT, because the next line takes the first element.
        ASSERT_EQ(InScene<Inventory>(level).size(), 1u);
        arrangements.insert(static_cast<int>(InScene<Inventory>(level)[0]->MethodPlace()));
        EXPECT_EQ(InScene<CameraController>(level).size(), 1u);
        auto bricks = InScene<Brick>(level);
        EXPECT_GE(bricks.size(), 60u);
        EXPECT_LE(bricks.size(), 150u);
        auto finishes = InScene<Finish>(level);
        ASSERT_EQ(finishes.size(), 1u);
        // The house is reached through the finish, which checks that the two are linked as well as
        // that the house is there.
        House* house = finishes[0]->CurrentHouse();
        ASSERT_NE(house, nullptr);
        EXPECT_GE(house->Bricks().size(), 24u);
        houses.insert(house->GetNode().name);
        int block = (index - 1) / Finish::LevelsPerHouse;
        // With four levels to a house, indices 1 to 4 give block 0 and one name, and index 5 gives
        // block 1 and two. The running count catches both a house that changes within a block and
        // a block that repeats an earlier house.
        EXPECT_EQ(houses.size(), static_cast<std::size_t>(block + 1))
            << "one house per block of four";
        ExpectSceneryDrawnOnlyAndOffTheTrack(level);
    }
    EXPECT_EQ(arrangements.size(), 4u) << "every stack arrangement appears";
}

// Runs the tool in its checking mode, so a scene edited by hand or a tool changed without its
// scenes being made again fails here.
TEST(LevelContent, CommittedScenesAreWhatTheLevelToolMakes) {
    // A nonzero result means the shell could not run python3; the test is then skipped rather than
    // failed.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
    std::string command =
        "python3 " + std::string(BRICKRUN_SOURCE_DIR) + "/tools/make_levels.py --check 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/make-levels and commit what it writes";
}

// Feeds small level descriptions straight to the tool's check, two on each side of the limit,
// without making any scene.
TEST(LevelContent, TheLevelToolRefusesObstaclesCloseBeforeTheFinishZone) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
    // A track 100 long: the zone's front edge is at z 85.5, so obstacles must stand at 60.5 or
    // before.
    struct Case {
        // Inside a group, dz is added to the group's z: 50 + 12 = 62 is past 60.5 and refused,
        // while 50 + 10 = 60 passes.
        const char* obstacles;
        bool refused;
    } cases[] = {
        {R"([{"x": 0, "z": 60}])", false},
        {R"([{"x": 0, "z": 70}])", true},
        {R"([{"z": 50, "group": [{"x": -2}, {"x": 2, "dz": 12}]}])", true},
        {R"([{"z": 50, "group": [{"x": -2}, {"x": 2, "dz": 10}]}])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacles);
        std::string level = R"({"name": "LevelNear", "length": 100, "obstacles": )" +
                            std::string(c.obstacles) + "}";
        // Three layers of quoting: single quotes for the shell, tripled double quotes for Python,
        // and plain double quotes in the JSON. A single quote in a case would end the shell's
        // argument. Changing to the tools folder lets Python find the module.
        std::string command = "cd " + std::string(BRICKRUN_SOURCE_DIR) +
                              "/tools && python3 -c 'import json, make_levels; "
                              "make_levels.check_obstacle_clearance(json.loads(\"\"\"" +
                              level + "\"\"\"))'";
        ProcessResult run = RunCommand(command);
        EXPECT_FALSE(run.signalled) << run.output;
        // Python ends with a nonzero code on any uncaught exception, so the code alone does not
        // tell a refusal from another failure. The search for the level's name below narrows it
        // down.
        EXPECT_EQ(run.exitCode != 0, c.refused) << run.output;
        if (c.refused) {
            EXPECT_NE(run.output.find("LevelNear"), std::string::npos) << run.output;
        }
    }
}

// Each row changes one thing about an otherwise plain level and expects the message to name the
// very brick or prop at fault, with its position.
TEST(LevelContent, TheLevelToolRefusesBricksOffTheTrackAndPropsInEachOthersWay) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
    // A track 100 long, 3 either side of the middle: a loose brick (1.2 long along x) may lie at
    // x up to 2.4 either side, from z 1.5 to the finish zone's front edge at z 85.5.
    struct Case {
        // In the rows of five, the outer bricks stand two spacings from the middle: 2.4 at a
        // spacing of 1.2, just allowed, and 3.2 at 1.6. The line from z 80 in steps of 2 reaches
        // 80, 82, 84 and then 86, the first past 85.5.
        const char* what;
        const char* level;    ///< members beside the name and the length
        const char* refusal;  ///< a part of the message, or empty when the level passes
    } cases[] = {
        {"bricks within the track",
         R"("bricks": [{"pattern": "row", "z": 10, "count": 5, "spacing": 1.2}])", ""},
        {"a row wider than the track",
         R"("bricks": [{"pattern": "row", "z": 10, "count": 5, "spacing": 1.6}])",
         "brick 0 of pattern 0 (row) at x -3.20"},
        {"an arrow whose arms reach off the track",
         R"("bricks": [{"pattern": "arrow", "z": 10, "count": 9}])", "(arrow) at x -3.20"},
        {"a file running into the finish zone",
         R"("bricks": [{"pattern": "line", "z": 80, "count": 5, "spacing": 2}])", "z 86.00"},
        {"a brick under the runner's start",
         R"("bricks": [{"pattern": "line", "z": 0, "count": 3}])", "z 0.00"},
        {"props beside and over the track",
         R"("props": {"cement": [{"x": -5, "z": 30}], "taps": [{"x": 0, "z": 30}], "rotators": [{"x": 5, "z": 30}]})",
         ""},
        {"a cement patch on the track's edge", R"("props": {"cement": [{"x": 3.5, "z": 30}]})",
         "Cement 0 at x 3.5, z 30 overlaps the track"},
        {"a rotator whose blades sweep the track", R"("props": {"rotators": [{"x": -4, "z": 30}]})",
         "Rotator 0 at x -4, z 30 overlaps the track"},
        {"a tap hanging past the track's edge", R"("props": {"taps": [{"x": 2.5, "z": 30}]})",
         "Tap 0 at x 2.5, z 30 reaches past the edge"},
        {"two props on one spot",
         R"("props": {"cement": [{"x": 5, "z": 40}], "rotators": [{"x": 5, "z": 40.5}]})",
         "Cement 0 at x 5, z 40 overlaps Rotator 0 at x 5, z 40.5"},
        {"two taps side by side", R"("props": {"taps": [{"x": 0, "z": 40}, {"x": 0, "z": 40.8}]})",
         "Tap 0 at x 0, z 40 overlaps Tap 1"},
        {"a prop the tool does not know", R"("props": {"fountains": [{"x": 5, "z": 40}]})",
         "unknown prop kind fountains"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string level =
            R"({"name": "LevelCheck", "length": 100, )" + std::string(c.level) + "}";
        // Calls check_level, so bricks and props go through the same entry point, and a row must
        // break no other rule that it checks.
        ProcessResult run = RunCommand("cd " + std::string(BRICKRUN_SOURCE_DIR) +
                                       "/tools && python3 -c 'import json, make_levels; "
                                       "make_levels.check_level(json.loads(\"\"\"" +
                                       level + "\"\"\"))'");
        EXPECT_FALSE(run.signalled) << run.output;
        // An empty refusal marks a level that has to pass.
        bool refused = *c.refusal != '\0';
        EXPECT_EQ(run.exitCode != 0, refused) << run.output;
        if (refused) {
            // The level's name must lead the message, so that whoever runs the tool on many levels
            // can tell which one to mend.
            EXPECT_NE(run.output.find("LevelCheck: "), std::string::npos) << run.output;
            EXPECT_NE(run.output.find(c.refusal), std::string::npos) << run.output;
        }
    }
}

// The limit lies 3 + 1.2 = 4.2 m from the middle. A tree at 9 reaches in to 7.7 and passes; one at
// 4.5 reaches in to 3.2 and is refused. Both signs are tried, so a check that looks at one side
// only would fail.
TEST(LevelContent, TheLevelToolRefusesScenesWhosePropsReachIntoTheTrack) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
    // One tree of crown 2 m (reach 1.3 m from its trunk, turned any way) beside a track 3 m
    // wide each side of its middle, which keeps 1.2 m of margin.
    struct Case {
        // Kept as text because it is pasted into the JSON as it stands.
        const char* x;
        bool refused;
    } cases[] = {{"9", false}, {"-9", false}, {"4.5", true}, {"-4.5", true}, {"0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The tree is turned by 30 degrees and its mesh sits on a child, so the check has to take
        // in the child's scale and not only the prop's position.
        std::string prop = std::string(R"({"name": "Tree 0", "position": [)") + c.x +
                           R"(, 0, 10], "rotation": [0, 30, 0], "children": [)"
                           R"({"name": "Crown", "position": [0, 2, 0], "scale": [2, 1.8, 2],)"
                           R"( "components": [{"type": "MeshFilter", "mesh": "LowSphere"}]}]})";
        // The same nesting, Props under Scenery, that the check on loaded levels above looks for.
        std::string root =
            R"({"name": "Scenery", "children": [{"name": "Props", "children": [)" + prop + "]}]}";
        std::string command = "cd " + std::string(BRICKRUN_SOURCE_DIR) +
                              "/tools && python3 -c 'import json, scenery; "
                              "scenery.check_scenery({\"name\": \"LevelNear\"}, json.loads(\"\"\"" +
                              root + "\"\"\"))'";
        ProcessResult run = RunCommand(command);
        EXPECT_FALSE(run.signalled) << run.output;
        EXPECT_EQ(run.exitCode != 0, c.refused) << run.output;
        if (c.refused) {
            // The message has to name both the level and the prop.
            EXPECT_NE(run.output.find("LevelNear: Tree 0"), std::string::npos) << run.output;
        }
    }
}

// Covers both kinds of clash: scenery against scenery, and scenery against the props that belong
// to the track.
TEST(LevelContent, TheLevelToolRefusesSceneryPropsOnEachOtherOrOnTheTracksProps) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
    // Scenery props as the scenery maker places them: a bush turned about the vertical reaches
    // 1.41 m round its foot (a sphere of 2 m), a fence section is 2 m long along z.
    const std::string setup = R"(
leaf = {"name": "Leaf", "position": [0, 1, 0], "scale": [2, 2, 2], "components": [{"type": "MeshFilter", "mesh": "Sphere"}]}
rail = {"name": "Rail", "position": [0, 0.5, 0], "scale": [0.1, 0.2, 2], "components": [{"type": "MeshFilter", "mesh": "Box"}]}
def bush(i, x, z): return {"name": "Bush %d" % i, "position": [x, 0, z], "rotation": [0, 30, 0], "children": [leaf]}
def fence(i, x, z): return {"name": "Fence %d" % i, "position": [x, 0, z], "children": [rail]}
)";
    struct Case {
        const char* what;
        // Fence sections at z 10 and 12 cover 9 to 11 and 11 to 13. They touch without
        // overlapping, which has to pass or no run of fence could be built.
        const char* scenery;  ///< a Python list of props
        const char* track;    ///< the level's own props, JSON
        const char* refusal;  ///< a part of the message, or empty when the level passes
    } cases[] = {
        {"two bushes apart", "[bush(0, 6, 10), bush(1, 6, 14)]", "{}", ""},
        {"two bushes on one spot", "[bush(0, 6, 10), bush(1, 6, 11)]", "{}",
         "Bush 0 at x 6, z 10 overlaps Bush 1 at x 6, z 11"},
        {"a bush on a cement patch", "[bush(0, -6.5, 30.5)]", R"({"cement": [{"x": -5, "z": 30}]})",
         "Cement 0 at x -5, z 30 overlaps Bush 0 at x -6.5, z 30.5"},
        {"a fence run, its sections end to end", "[fence(0, 5.5, 10), fence(1, 5.5, 12)]", "{}",
         ""},
        {"a bush in a fence", "[fence(0, 5.5, 20), bush(0, 5.5, 20.5)]", "{}",
         "Fence 0 at x 5.5, z 20 overlaps Bush 0 at x 5.5, z 20.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The track's props are parsed as JSON out of a Python string in single quotes, so they
        // must hold no single quote. The scenery is pasted in as code, because it calls bush and
        // fence.
        std::string script =
            setup + "import json, make_levels\nmake_levels.check_props_apart(" +
            R"({"name": "LevelCheck", "length": 100, "props": json.loads(')" + c.track +
            "')}, {'children': [{'name': 'Props', 'children': " + c.scenery + "}]})\n";
        std::filesystem::path file =
            std::filesystem::temp_directory_path() / "brickrun-scenery-check.py";
        // The unnamed stream is closed at the end of this statement, so the whole script is on
        // disk before Python opens it.
        std::ofstream(file) << script;
        // The script lies in the temporary folder, which is where Python would look for modules,
        // so the tools folder has to be named.
        ProcessResult run = RunCommand("PYTHONPATH=" + std::string(BRICKRUN_SOURCE_DIR) +
                                       "/tools python3 " + file.string());
        std::filesystem::remove(file);
        EXPECT_FALSE(run.signalled) << run.output;
        bool refused = *c.refusal != '\0';
        EXPECT_EQ(run.exitCode != 0, refused) << run.output;
        if (refused) {
            // The refusal must follow the level's name directly, which also fixes which of the two
            // props is named first.
            EXPECT_NE(run.output.find(std::string("LevelCheck: ") + c.refusal), std::string::npos)
                << run.output;
        }
    }
}
