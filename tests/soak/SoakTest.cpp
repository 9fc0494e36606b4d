// Soak: the bot plays level after level of the real game while seeded random drags pull the
// finger about, and every frame the stack must hold together (each listed brick carried and
// jointed to the one before it, or laid in the finish column), no transform may hold a NaN,
// and over a long run resident memory must stay flat.  A short run (ten levels, three under
// the sanitizers) is part of the normal suite; the 200-level run only with SOAK=1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "bench/ResidentMemory.h"
#include "game/flow/LevelsController.h"
#include "game/stack/Brick.h"
#include "game/stack/Inventory.h"
#include "host/app/Host.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"

namespace {

constexpr int kMaxFramesPerLevel = 60 * 60 * 3;  // three minutes of game time
// Only the long run, which the sanitizer builds leave out, checks the resident size.
[[maybe_unused]] constexpr double kMegabyte = 1024.0 * 1024.0;
[[maybe_unused]] constexpr double kMaxGrowthMegabytes = 4.0;
#if defined(BRICKRUN_SANITIZED)
constexpr int kShortRunLevels = 3;  // a level costs some 13 s under the sanitizers
#else
constexpr int kShortRunLevels = 10;
#endif

bool Finite(const host::Vec3& v) {
    return std::isfinite(v.x + v.y + v.z);
}
bool Finite(const host::Quat& q) {
    return std::isfinite(q.w + q.x + q.y + q.z);
}

std::string Text(const host::Vec3& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}
std::string Text(const host::Quat& q) {
    std::ostringstream text;
    text << "(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
    return text.str();
}

void Walk(host::Node& node, const std::function<void(host::Node&)>& visit) {
    visit(node);
    for (int i = 0; i < node.ChildCount(); ++i) Walk(*node.Child(i), visit);
}

/// Which body a joint holds on to, for messages: the runner, a listed brick, or another.
std::string Describe(const host::RigidBody* body, const Inventory& stack) {
    if (!body) return "nothing";
    if (body == stack.GetComponent<host::RigidBody>()) return "the runner";
    const auto& bricks = stack.Bricks();
    for (std::size_t i = 0; i < bricks.size(); ++i)
        if (bricks[i] && bricks[i]->ThisRigidbody() == body)
            return "listed brick " + std::to_string(i);
    return "an unlisted body";
}

/// The first broken rule of the runner's stack, or "".
std::string StackFault() {
    if (!Inventory::Exists()) return "";
    const Inventory& stack = *Inventory::Instance();
    const host::RigidBody* front = stack.GetComponent<host::RigidBody>();
    const auto& bricks = stack.Bricks();
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        std::string at =
            "listed brick " + std::to_string(i) + " of " + std::to_string(bricks.size());
        const Brick* brick = bricks[i].Get();
        if (!brick) return at + " is destroyed";
        const host::RigidBody* before = front;
        front = brick->ThisRigidbody();
        if (brick->isFinish) continue;  // laid in the column; the next may still hang on it
        if (!brick->isPickUp) return at + " is not carried";
        if (!brick->Joint()) return at + " has no joint";
        if (brick->Joint()->ConnectedBody() != before)
            return at + " is jointed to " + Describe(brick->Joint()->ConnectedBody(), stack) +
                   ", not to the one before it";
    }
    return "";
}

/// The first node of a loaded scene with a NaN or infinity in its transform, or "".
std::string TransformFault(host::World& world) {
    std::string fault;
    for (int s = 0; s < world.LoadedSceneCount() && fault.empty(); ++s) {
        host::Scene& scene = *world.LoadedScene(s);
        for (int r = 0; r < scene.RootCount() && fault.empty(); ++r)
            Walk(*scene.Root(r), [&](host::Node& node) {
                if (fault.empty() && !(Finite(node.Position()) && Finite(node.Rotation()) &&
                                       Finite(node.LocalScale()))) {
                    std::ostringstream text;
                    text << "node \"" << node.name << "\" has a non-finite transform: position "
                         << Text(node.Position()) << ", rotation " << Text(node.Rotation())
                         << ", scale " << Text(node.LocalScale());
                    if (auto* brick = node.GetComponent<Brick>())
                        text << "; brick carried " << brick->isPickUp << ", laid "
                             << brick->isFinish << ", jointed " << (brick->Joint() != nullptr);
                    fault = text.str();
                }
            });
    }
    return fault;
}

/// The bot, with a seeded share of its frames given an extra random drag of the finger.
class RandomDragPlayer {
public:
    RandomDragPlayer(host::World& world, std::uint32_t seed)
        : _world(world), _bot(world), _random(seed) {}

    void BeforeFrame() {
        _bot.BeforeFrame();
        if (std::uniform_real_distribution<float>(0, 1)(_random) > kDragShare) return;
        host::Vec2 screen = _world.ScreenSize();
        host::Vec2 at = _world.PointerPosition();
        at.x = std::clamp(
            at.x + std::uniform_real_distribution<float>(-kDragPixels, kDragPixels)(_random), 0.0f,
            screen.x);
        _world.PushPointer({host::PointerAction::Move, at});
    }

private:
    static constexpr float kDragShare = 0.3f;    // frames with a random drag
    static constexpr float kDragPixels = 80.0f;  // largest random drag
    host::World& _world;
    Autoplay _bot;
    std::mt19937 _random;
};

struct SoakResult {
    int levels = 0;
    int frames = 0;
    std::string fault;
    double warmResident = 0;  ///< bytes once every level has been loaded once
    double peakResident = 0;  ///< bytes, largest at a level load after that
};

/// Plays until `levels` levels have been loaded after the first, checking every frame.
SoakResult Soak(int levels, std::uint32_t seed) {
    host::Log::SetEcho(false);
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
    options.seed = seed;
    host::Host game(options);
    game.Start();
    host::World& world = game.GetWorld();
    RandomDragPlayer player(world, seed);
    SoakResult result;
    int levelsInBuild = world.GetSceneManager().SceneCountInBuild() - 1;
    int loads = 0, framesThisLevel = 0;
    host::Ref<LevelsController> controller = LevelsController::Instance();
    int subscription = controller->OnLevelLoaded.Add([&] {
        ++loads;
        framesThisLevel = 0;
        double resident = ResidentBytes();
        if (loads == levelsInBuild + 1) result.warmResident = resident;
        if (loads > levelsInBuild + 1)
            result.peakResident = std::max(result.peakResident, resident);
    });
    while (result.levels < levels && result.fault.empty()) {
        player.BeforeFrame();
        game.RunFrame();
        ++result.frames;
        result.levels = std::max(0, loads - 1);
        result.fault = StackFault();
        if (result.fault.empty()) result.fault = TransformFault(world);
        if (result.fault.empty() && ++framesThisLevel > kMaxFramesPerLevel)
            result.fault =
                "a level did not end within " + std::to_string(kMaxFramesPerLevel) + " frames";
        if (!result.fault.empty())
            result.fault += " (frame " + std::to_string(result.frames) + ", level " +
                            std::to_string(loads) + ")";
    }
    if (controller) controller->OnLevelLoaded.Remove(subscription);
    return result;
}

TEST(SoakTest, ShortRunKeepsTheStackAndTransformsSound) {
    SoakResult result = Soak(kShortRunLevels, 11);
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.levels, kShortRunLevels);
}

TEST(SoakTest, TwoHundredLevelsWithFlatMemory) {
    if (!std::getenv("SOAK")) GTEST_SKIP() << "the 200-level soak runs with SOAK=1";
    SoakResult result = Soak(200, 200);
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.levels, 200);
#if !defined(BRICKRUN_SANITIZED)  // the sanitizer's quarantine grows on purpose
    EXPECT_LT((result.peakResident - result.warmResident) / kMegabyte, kMaxGrowthMegabytes)
        << "resident " << result.warmResident / kMegabyte << " MB once warm, peak "
        << result.peakResident / kMegabyte << " MB";
#endif
}

}  // namespace
