// The look of real play, drawn offscreen at the high tier: the sun's shadow of the carried
// stack darkens the track under it against the lit track beside it, and the sky the build
// camera shows above the horizon is a blue gradient, unlike the ground below.  Points are chosen by
// geometry (rays to the sun and to the camera against the boxes of everything standing on the
// track), then looked up in the picture.  Skips where no offscreen GL is available.
// BRICKRUN_KEEP_SHOTS=DIR keeps the picture there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/Autoplay.h"
#include "game/house/Finish.h"
#include "game/stack/Brick.h"
#include "game/stack/Inventory.h"
#include "host/app/Host.h"
#include "host/graphics/Camera.h"
#include "host/graphics/Mesh.h"
#include "host/graphics/Palette.h"
#include "tests/render/GameShot.h"

namespace {

namespace fs = std::filesystem;
using host::Bounds;
using host::Vec3;

/// Brightness 0..255 of a picture at a screen point (pixels, y up from the bottom).
float Brightness(const Picture& picture, const Vec3& screen) {
    const unsigned char* p = picture.AtScreen(screen.x, screen.y);
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
}

/// Whether the ray from `from` along `direction` passes through the box (beyond a small gap).
bool Hits(const Bounds& box, const Vec3& from, const Vec3& direction, float length) {
    float enter = 0.02f, leave = length;
    for (int axis = 0; axis < 3; ++axis) {
        float lo = box.Min()[axis], hi = box.Max()[axis];
        if (std::abs(direction[axis]) < 1e-6f) {
            if (from[axis] < lo || from[axis] > hi) return false;
            continue;
        }
        float a = (lo - from[axis]) / direction[axis], b = (hi - from[axis]) / direction[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter < leave;
}

bool HitsAny(const std::vector<Bounds>& boxes, const Vec3& from, const Vec3& direction,
             float length) {
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const Bounds& box) { return Hits(box, from, direction, length); });
}

class LookShot : public GameShot {
protected:
    LookShot() : GameShot({360.0f, 640.0f}, host::RenderQuality::High) {}

    /// Plays with the bot until the runner carries `bricks` bricks (or time runs out).
    void PlayUntilCarrying(int bricks) {
        Autoplay bot(game->GetWorld());
        for (int frame = 0; frame < 60 * 40; ++frame) {
            bot.BeforeFrame();
            game->RunFrame();
            Inventory* runner = game->GetWorld().FindObjectOfType<Inventory>();
            if (runner && runner->QuantityBricks() >= bricks) return;
        }
        FAIL() << "the bot never carried " << bricks << " bricks";
    }

    /// Draws the next frame; empty (test skipped) without offscreen GL.
    std::optional<Picture> Look() {
        fs::path file = dir / "look.png";
        if (!Shot(1, file)) return std::nullopt;
        return Picture(file);
    }
};

TEST_F(LookShot, TheStacksShadowDarkensTheTrackBesideIt) {
    PlayUntilCarrying(12);
    std::optional<Picture> shot = Look();
    if (!shot) GTEST_SKIP() << "no offscreen GL here";
    const Picture& picture = *shot;
    ASSERT_FALSE(picture.Empty());
    host::World& world = game->GetWorld();
    const host::Camera* camera = host::Camera::Main();
    Inventory* runner = world.FindObjectOfType<Inventory>();
    ASSERT_TRUE(camera && runner);

    // The track is the floor the carried bricks stand on; everything above it casts and hides.
    float floor = 1e9f;
    Bounds stack = runner->Bricks()
                       .front()
                       ->GetNode()
                       .GetComponentInChildren<host::MeshRenderer>()
                       ->WorldBounds();
    for (const auto& brick : runner->Bricks()) {
        Bounds box = brick->GetNode().GetComponentInChildren<host::MeshRenderer>()->WorldBounds();
        floor = std::min(floor, box.Min().y);
        stack.Encapsulate(box);
    }
    std::vector<Bounds> standing;
    std::vector<Bounds> grounds;
    world.ForEachLiveNode([&](host::Node& node) {
        auto* mesh = node.GetComponent<host::MeshRenderer>();
        if (!node.ActiveInHierarchy() || !mesh || !mesh->Enabled()) return;
        Bounds box = mesh->WorldBounds();
        if (box.Max().y > floor + 0.05f) standing.push_back(box);
        if (node.tag == "Ground") grounds.push_back(box);
    });
    auto onTrack = [&](const Vec3& point) {
        return std::any_of(grounds.begin(), grounds.end(), [&](const Bounds& box) {
            return point.x > box.Min().x + 0.2f && point.x < box.Max().x - 0.2f &&
                   point.z > box.Min().z && point.z < box.Max().z;
        });
    };

    // Points on the track around the stack, in the sun's shadow or clear of it by a margin.
    std::optional<host::Palette> palette =
        host::Palette::Load(fs::path(BRICKRUN_SOURCE_DIR) / "content/palette.json");
    ASSERT_TRUE(palette);
    Vec3 towardSun = -palette->ForLevel(0).sunDirection;
    Vec3 eye = camera->GetNode().Position();
    // Only what a ray from the sampled patch can reach is tested: towards the eye, the boxes
    // between the patch and the eye; towards the sun, the boxes the rays sweep past before they
    // climb above the highest top (the scenery beside the track is many boxes, and a sanitizer
    // build tests every ray against every box slowly).
    Vec3 patchLow(stack.Min().x - 2.4f, floor, stack.Min().z - 2.4f);
    Vec3 patchHigh(stack.Max().x + 2.4f, floor + 0.01f, stack.Max().z + 2.4f);
    float highest = floor;
    for (const Bounds& box : standing) highest = std::max(highest, box.Max().y);
    Vec3 sweep = towardSun * ((highest - floor) / std::max(towardSun.y, 1e-3f));
    auto within = [](const std::vector<Bounds>& boxes, Vec3 low, Vec3 high) {
        std::vector<Bounds> found;
        for (const Bounds& box : boxes)
            if (glm::all(glm::lessThanEqual(box.Min(), high)) &&
                glm::all(glm::greaterThanEqual(box.Max(), low)))
                found.push_back(box);
        return found;
    };
    std::vector<Bounds> towardsEye =
        within(standing, glm::min(patchLow, eye), glm::max(patchHigh, eye));
    std::vector<Bounds> towardsSun = within(standing, glm::min(patchLow, patchLow + sweep),
                                            glm::max(patchHigh, patchHigh + sweep));
    std::vector<float> shaded, lit;
    for (float x = stack.Min().x - 2.0f; x <= stack.Max().x + 2.0f; x += 0.04f)
        for (float z = stack.Min().z - 2.0f; z <= stack.Max().z + 2.0f; z += 0.04f) {
            Vec3 point(x, floor + 0.01f, z);
            if (!onTrack(point)) continue;
            Vec3 toEye = eye - point;
            if (HitsAny(towardsEye, point, glm::normalize(toEye), glm::length(toEye))) continue;
            Vec3 screen = camera->WorldToScreenPoint(point);
            if (screen.z <= 0.0f || screen.x < 2 || screen.y < 2 || screen.x > picture.width - 3 ||
                screen.y > picture.height - 3)
                continue;
            auto inShadow = [&](const Vec3& p) { return HitsAny(towardsSun, p, towardSun, 30.0f); };
            // Deep in a shadow or clear of every one by more than a soft edge.
            auto around = [&](float reach, bool shadowed) {
                for (Vec3 step :
                     {Vec3(reach, 0, 0), Vec3(-reach, 0, 0), Vec3(0, 0, reach), Vec3(0, 0, -reach)})
                    if (inShadow(point + step) != shadowed) return false;
                return inShadow(point) == shadowed;
            };
            if (around(0.04f, true))
                shaded.push_back(Brightness(picture, screen));
            else if (around(0.3f, false))
                lit.push_back(Brightness(picture, screen));
        }
    ASSERT_GT(shaded.size(), 4u) << "no shadowed track seen beside the stack";
    ASSERT_GT(lit.size(), 4u) << "no lit track seen beside the stack";
    auto middle = [](std::vector<float> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    EXPECT_LT(middle(shaded), 0.85f * middle(lit))
        << "shadowed " << middle(shaded) << " against lit " << middle(lit);
}

TEST_F(LookShot, TheSkyAboveTheHorizonIsAGradientUnlikeTheGround) {
    // The build camera at the finish looks over the house to the sky.
    Autoplay bot(game->GetWorld());
    auto building = [&] {
        Finish* finish = game->GetWorld().FindObjectOfType<Finish>();
        return finish && finish->BuildStarted();
    };
    for (int frame = 0; frame < 60 * 120 && !building(); ++frame) {
        bot.BeforeFrame();
        game->RunFrame();
    }
    ASSERT_TRUE(building()) << "the bot never reached the finish";
    game->RunFrames(20);  // before the win panel dims the view
    std::optional<Picture> shot = Look();
    if (!shot) GTEST_SKIP() << "no offscreen GL here";
    const Picture& picture = *shot;
    ASSERT_FALSE(picture.Empty());
    const host::Camera* camera = host::Camera::Main();
    ASSERT_TRUE(camera);
    Vec3 eye = camera->GetNode().Position();
    // Down the middle column: how high each pixel looks, and its colour.
    struct Sample {
        float up;
        const unsigned char* pixel;
    };
    std::vector<Sample> sky, ground;
    for (int y = 0; y < picture.height; y += 2) {
        Vec3 far = camera->ScreenToWorldPoint(
            Vec3(picture.width / 2.0f, picture.height - 1.0f - y, 100.0f));
        float up = glm::normalize(far - eye).y;
        if (up > 0.03f) sky.push_back({up, picture.At(picture.width / 2, y)});
        if (up < -0.3f) ground.push_back({up, picture.At(picture.width / 2, y)});
    }
    ASSERT_GT(sky.size(), 4u) << "the build camera shows no sky";
    ASSERT_FALSE(ground.empty());
    auto distance = [](const unsigned char* a, const unsigned char* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    const Sample& highest = *std::max_element(
        sky.begin(), sky.end(), [](const Sample& a, const Sample& b) { return a.up < b.up; });
    const Sample& lowest = *std::min_element(
        sky.begin(), sky.end(), [](const Sample& a, const Sample& b) { return a.up < b.up; });
    EXPECT_GT(highest.pixel[2], highest.pixel[0]) << "the sky is not blue";
    EXPECT_GT(distance(highest.pixel, lowest.pixel), 12) << "the sky is one flat colour";
    EXPECT_GT(distance(highest.pixel, ground.back().pixel), 60) << "sky and ground look alike";
}

}  // namespace
