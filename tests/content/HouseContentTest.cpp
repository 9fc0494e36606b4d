// The shipped houses are laid as a bricklayer would: each course closes the four walls round
// the same footprint without a gap or two bricks in one place, the corners interlock (each
// corner brick belongs to the other wall in the course above), and no joint between two bricks
// of a wall stands over a joint of the course below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/house/House.h"
#include "game/house/HouseBrick.h"
#include "host/app/Host.h"
#include "host/content/SceneManager.h"
#include "host/graphics/Mesh.h"

namespace {

constexpr float Tolerance = 1e-3f;

/// A brick's footprint on the ground plane: x and z extents.
struct Footprint {
    float x0, x1, z0, z1;
    float Area() const { return (x1 - x0) * (z1 - z0); }
    bool Overlaps(const Footprint& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > Tolerance &&
               std::min(z1, o.z1) - std::max(z0, o.z0) > Tolerance;
    }
    bool AlongX() const { return x1 - x0 > z1 - z0; }
};

/// The courses of a house from the bottom up, each the footprints of its slots.
std::vector<std::vector<Footprint>> Courses(const House& house) {
    std::map<int, std::vector<Footprint>> byHeight;
    for (HouseBrick* slot : house.GetNode().GetComponentsInChildren<HouseBrick>(true)) {
        host::Bounds box = slot->GetComponent<host::MeshRenderer>()->WorldBounds();
        int level = static_cast<int>(std::lround(box.center.y * 100.0f));
        byHeight[level].push_back({box.Min().x, box.Max().x, box.Min().z, box.Max().z});
    }
    std::vector<std::vector<Footprint>> courses;
    for (auto& [height, course] : byHeight) courses.push_back(course);
    return courses;
}

Footprint Outline(const std::vector<Footprint>& course) {
    Footprint outline = course.front();
    for (const Footprint& brick : course)
        outline = {std::min(outline.x0, brick.x0), std::max(outline.x1, brick.x1),
                   std::min(outline.z0, brick.z0), std::max(outline.z1, brick.z1)};
    return outline;
}

/// Where the bricks of the front wall (the one at the lowest z) meet, not counting its ends.
std::vector<float> FrontJoints(const std::vector<Footprint>& course, const Footprint& outline) {
    std::vector<float> ends;
    for (const Footprint& brick : course)
        if (brick.AlongX() && std::abs(brick.z0 - outline.z0) < Tolerance)
            ends.insert(ends.end(), {brick.x0, brick.x1});
    std::sort(ends.begin(), ends.end());
    std::vector<float> joints;
    for (std::size_t i = 1; i + 1 < ends.size(); i += 2)
        joints.push_back((ends[i] + ends[i + 1]) / 2);
    return joints;
}

/// Which wall's brick fills the front left corner: true for the front wall's.
bool FrontWallHoldsTheCorner(const std::vector<Footprint>& course, const Footprint& outline) {
    for (const Footprint& brick : course)
        if (std::abs(brick.x0 - outline.x0) < Tolerance &&
            std::abs(brick.z0 - outline.z0) < Tolerance)
            return brick.AlongX();
    ADD_FAILURE() << "nothing in the front left corner";
    return false;
}

void ExpectLaidNeatly(const House& house) {
    std::vector<std::vector<Footprint>> courses = Courses(house);
    ASSERT_GT(courses.size(), 2u);
    Footprint first = Outline(courses.front());
    float wall = std::min(first.x1 - first.x0, first.z1 - first.z0);
    for (const Footprint& brick : courses.front())
        wall = std::min({wall, brick.x1 - brick.x0, brick.z1 - brick.z0});
    float ring = first.Area() - (first.x1 - first.x0 - 2 * wall) * (first.z1 - first.z0 - 2 * wall);
    for (std::size_t c = 0; c < courses.size(); ++c) {
        SCOPED_TRACE("course " + std::to_string(c));
        const std::vector<Footprint>& course = courses[c];
        Footprint outline = Outline(course);
        EXPECT_NEAR(outline.x0, first.x0, Tolerance) << "every course on the same footprint";
        EXPECT_NEAR(outline.x1, first.x1, Tolerance);
        EXPECT_NEAR(outline.z0, first.z0, Tolerance);
        EXPECT_NEAR(outline.z1, first.z1, Tolerance);
        float area = 0.0f;
        for (std::size_t i = 0; i < course.size(); ++i) {
            area += course[i].Area();
            for (std::size_t j = i + 1; j < course.size(); ++j)
                EXPECT_FALSE(course[i].Overlaps(course[j])) << "bricks " << i << " and " << j;
        }
        EXPECT_NEAR(area, ring, 0.01f) << "the bricks close the walls: no gap";
        if (c == 0) continue;
        const std::vector<Footprint>& below = courses[c - 1];
        EXPECT_NE(FrontWallHoldsTheCorner(course, outline), FrontWallHoldsTheCorner(below, first))
            << "the corner changes walls from course to course";
        float nearest = 1e9f;
        for (float joint : FrontJoints(course, outline))
            for (float under : FrontJoints(below, first))
                nearest = std::min(nearest, std::abs(joint - under));
        EXPECT_GT(nearest, wall / 2) << "a joint over a joint";
    }
}

}  // namespace

TEST(HouseContent, EveryHouseIsLaidInClosedInterlockingCourses) {
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
    options.seed = 1;
    host::Host game(options);
    game.Start();
    game.RunFrames(2);
    host::World& world = game.GetWorld();
    host::SceneManager& scenes = world.GetSceneManager();
    std::set<std::string> seen;
    for (int index = 1; index < scenes.SceneCountInBuild(); ++index) {
        while (host::Scene* loaded = world.LoadedScene(1)) world.UnloadScene(*loaded);
        scenes.LoadNow(index);
        House* house = world.FindObjectOfType<House>();
        ASSERT_NE(house, nullptr) << scenes.ScenePath(index);
        if (!seen.insert(house->GetNode().name).second) continue;
        SCOPED_TRACE(house->GetNode().name);
        ExpectLaidNeatly(*house);
    }
    EXPECT_FALSE(seen.empty());
}
