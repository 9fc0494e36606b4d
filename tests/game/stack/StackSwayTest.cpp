// The carried stack sways: after one swerve of the runner at cruising speed on a straight
// track, the stack's tail swings out past the runner's new line and comes back, and a very long
// stack stays whole.
#include <cmath>

#include "tests/game/stack/ShippedLevelFixture.h"

namespace {

constexpr float kSwerve = 1.7f;         // metres sideways
constexpr float kSwerveSeconds = 0.3f;  // over this long
constexpr float kBack = 0.05f;          // metres from the line that count as back

struct Sway {
    float peak = 0.0f;         // largest excursion of the tail past the new line, metres
    float settle = 0.0f;       // seconds from the swerve's end to the tail's last time out
    float lockedError = 0.0f;  // largest error of a brick's locked axes, metres
    bool finite = true;
    float speedBefore = 0.0f, speedAfter = 0.0f;
};

}  // namespace

class StackSway : public ShippedLevelFixture {
protected:
    /// Carries `count` copies of one level brick in a single row, runs at cruising speed and
    /// swerves once, watching for `watch` seconds after the swerve.
    Sway Measure(int count, float watch) {
        Load(1);  // one row, bricks turned: each lies 1.2 m behind the one in front
        Zone().SetActive(false);
        std::vector<Brick*> kept = KeepBricks(1);
        host::Node& original = kept.front()->GetNode();
        std::vector<Brick*> bricks{kept.front()};
        for (int i = 1; i < count; ++i)
            bricks.push_back(
                World().Instantiate(original, original.Parent())->GetComponent<Brick>());
        game->RunFrames(1);
        for (Brick* brick : bricks) {
            // Against the runner's back: it joins in the next physics step.
            brick->GetNode().SetPositionAndRotation(Runner().Position() + host::Vec3(0, 0, -0.3f),
                                                    host::Quat(1, 0, 0, 0));
            for (int i = 0; i < 5 && !Stack().Contains(*brick); ++i) game->RunFrames(1);
        }
        EXPECT_EQ(Stack().QuantityBricks(), count);
        StartRun();
        Run(1.5f);  // cruising

        Sway sway;
        sway.speedBefore = Runner().GetComponent<host::RigidBody>()->Velocity().z;
        float line = Runner().Position().x + kSwerve;
        Swerve();
        float swerveEnd = World().GetClock().time;
        host::Node& tail = Stack().Bricks().back()->GetNode();
        float length = TemplateScale().x;
        Run(watch, [&] {
            float off = tail.Position().x - line;
            sway.peak = std::max(sway.peak, off);
            if (std::abs(off) > kBack) sway.settle = World().GetClock().time - swerveEnd;
            const auto& listed = Stack().Bricks();
            for (std::size_t i = 1; i < listed.size(); ++i) {
                host::Vec3 p = listed[i]->GetNode().Position(),
                           front = listed[i - 1]->GetNode().Position();
                sway.finite = sway.finite && std::isfinite(p.x + p.y + p.z);
                sway.lockedError = std::max(
                    {sway.lockedError, std::abs(p.y - front.y), std::abs(p.z - front.z - length)});
            }
        });
        EXPECT_NEAR(Runner().Position().x, line, 0.05f) << "the swerve moved the runner";
        sway.speedAfter = Runner().GetComponent<host::RigidBody>()->Velocity().z;
        return sway;
    }

    /// Drags the finger so that the runner moves kSwerve to the right over kSwerveSeconds.
    void Swerve() {
        float frame = World().GetClock().deltaTime;
        int frames = static_cast<int>(kSwerveSeconds / frame + 0.5f);
        // A drag across the whole screen moves the runner one floor width per physics step.
        float floorWidth = 6.0f;
        float metresPerPixel =
            floorWidth / World().ScreenSize().x * (frame / World().GetClock().fixedDeltaTime);
        host::Vec2 finger{World().ScreenSize().x * 0.3f, World().ScreenSize().y * 0.7f};
        World().PushPointer({host::PointerAction::Down, finger});
        for (int i = 0; i < frames; ++i) {
            finger.x += kSwerve / frames / metresPerPixel;
            World().PushPointer({host::PointerAction::Move, finger});
            game->RunFrames(1);
        }
        World().PushPointer({host::PointerAction::Up, finger});
    }
};

TEST_F(StackSway, ThirtyBricksSwingOutAndBack) {
    Sway sway = Measure(30, 3.0f);
    std::printf("30 bricks: peak %.3f m (%.0f %%), back after %.2f s\n", sway.peak,
                100 * sway.peak / kSwerve, sway.settle);
    EXPECT_GE(sway.peak, 0.1f * kSwerve);
    EXPECT_LE(sway.peak, 0.6f * kSwerve);
    EXPECT_LT(sway.settle, 1.5f);
}

TEST_F(StackSway, AHundredAndFiftyBricksComeBackWithinFourSeconds) {
    Sway sway = Measure(150, 6.0f);
    std::printf("150 bricks: peak %.3f m (%.0f %%), back after %.2f s\n", sway.peak,
                100 * sway.peak / kSwerve, sway.settle);
    EXPECT_LE(sway.peak, 0.6f * kSwerve);
    EXPECT_LT(sway.settle, 4.0f);
}

TEST_F(StackSway, ThreeHundredBricksHoldTogether) {
    Sway sway = Measure(300, 3.0f);
    EXPECT_TRUE(sway.finite);
    EXPECT_LT(sway.lockedError, 0.001f);
    EXPECT_NEAR(sway.speedAfter, sway.speedBefore, 0.01f);
}
