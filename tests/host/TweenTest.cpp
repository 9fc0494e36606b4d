/*
 * Steps a test world through simulated time and compares what the tweens leave on nodes,
 * components and plain values with numbers worked out by hand. The usual test starts a tween,
 * advances with Seconds or Frames, then reads the value part way, where the ease shows, and again
 * at the end. Callbacks record into locals of the test, and the world's tween system is asked
 * whether anything still plays. Two small behaviours start tweens from inside an update and a
 * routine, where the order of work within a frame decides the result.
 */
#include <gtest/gtest.h>

#include "host/text/TextLabel.h"
#include "host/tween/Tween.h"
#include "host/tween/TweenSystem.h"
#include "tests/HostFixture.h"

using namespace host;

namespace {

constexpr float Frame = 1.0f / 60.0f;

class TweenTest : public HostFixture {
protected:
    // Counts the tweens of the whole world, not those of `node` alone, so a check for 0 needs
    // every tween the test started to have ended.
    int Playing() { return world.System<TweenSystem>().ActiveCount(); }
    // Reads the turn back from the rotation, which keeps no count of full turns: 720 degrees reads
    // like 0. Callers that may land on either side of 0 compare through DeltaAngle.
    float Yaw(Node* n) { return Math::ToEuler(n->Rotation()).y; }

    // The base fixture is fully constructed before this initialiser runs, so MakeNode can be
    // called here.
    Node* node = MakeNode("Target");
};

// An image-like component: the fill tween needs only `fillAmount`.
class Gauge : public Behaviour {
public:
    float fillAmount = 0.0f;
};

// Starts a move from inside a behaviour's update.
class Starter : public Behaviour {
public:
    void OnUpdate() override {
        // The update runs again in later frames; without this guard each would start another move
        // from wherever the node had got to.
        if (started) return;
        started = true;
        // 0.1 s is 6 frames of 1/60 s at full speed, or 12 at a time scale of 0.5.
        Tweens::Move(GetNode(), {6, 0, 0}, 0.1f).SetEase(Ease::Linear);
    }
    bool started = false;
};

// Waits for its jump in a routine, the way game code throws a brick.
class Thrower : public Behaviour {
public:
    void OnStart() override { StartRoutine(Throw(this)); }
    // Static, with the component passed in, so the coroutine keeps `self` as its own parameter
    // across the wait. The component has to be alive when the routine resumes, as the lines after
    // the wait write through it.
    static Routine Throw(Thrower* self) {
        // Suspends here until the jump ends; 0.2 s is 12 frames of 1/60 s.
        co_await Tweens::Jump(self->GetNode(), {0, 0, 3}, 1.0f, 1, 0.2f).WaitForCompletion();
        self->landedAt = self->GetNode().Position();
        self->landedFrame = Time::FrameCount();
    }
    // Differs from the landing point, so the test cannot pass on a value the routine never wrote.
    Vec3 landedAt{-1.0f};
    // 0 means not landed yet; the test reads it as such one frame before the landing.
    int landedFrame = 0;
};

}  // namespace

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Goes by the table of names, so an ease added there is covered without a change here. It
    // relies on the enumerators counting up from 0 in the table's order.
    for (int i = 0; i < static_cast<int>(std::size(EnumNames<Ease>::names)); ++i) {
        SCOPED_TRACE(EnumNames<Ease>::names[i]);
        // The bound is tight enough to catch a curve that only comes near its ends: 2^(10(t - 1))
        // alone gives about 0.00098 at t = 0.
        EXPECT_NEAR(EaseValue(static_cast<Ease>(i), 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(i), 1.0f), 1.0f, 1e-5f);
    }
    // Worked from the standard curves: OutQuad at 0.5 is 1 - 0.5^2 = 0.75, InOutQuint at 0.25 is
    // 0.5 * (2 * 0.25)^5, and InExpo at 0.5 is 2^-5. InBack goes below 0, so eased values must not
    // be clamped to 0..1.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {{Ease::Linear, 0.3f, 0.3f},
                 {Ease::InQuad, 0.5f, 0.25f},
                 {Ease::OutQuad, 0.5f, 0.75f},
                 {Ease::InCubic, 0.5f, 0.125f},
                 {Ease::InOutQuint, 0.25f, 0.5f * 0.03125f},
                 {Ease::InOutSine, 0.5f, 0.5f},
                 {Ease::OutSine, 1.0f / 3.0f, 0.5f},
                 {Ease::InExpo, 0.5f, 0.03125f},
                 {Ease::OutBounce, 0.5f, 0.765625f},
                 {Ease::InBack, 0.5f, -0.0876975f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames<Ease>::names[static_cast<int>(c.ease)]);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(Ease, ReadsByNameFromSceneFiles) {
    LoadContext context{"level.json", "Prop", "_rotateEaseType", {}, {}, {}};
    Ease ease = Ease::Linear;
    FieldCodec<Ease>::Read(nlohmann::json("InOutQuad"), ease, context);
    EXPECT_EQ(ease, Ease::InOutQuad);
    // An unknown name has to stop the read with an error, not pass silently with the ease read
    // before.
    EXPECT_THROW(FieldCodec<Ease>::Read(nlohmann::json("Wobbly"), ease, context), SceneLoadError);
}

TEST_F(TweenTest, MoveEndsExactlyAtItsDurationWithItsEase) {
    int completions = 0;
    Tween move = Tweens::Move(*node, {10, 0, 0}, 1.0f).SetEase(Ease::InQuad).OnComplete([&] {
        ++completions;
    });
    // Half the time under InQuad is 0.5^2 = 0.25 of the way, so x is 2.5 of 10.
    Seconds(0.5f);
    EXPECT_NEAR(node->Position().x, 2.5f, 1e-3f);
    // 29 frames more make 0.5 + 29/60 = 0.983 s, one frame short of the end: the move must neither
    // arrive nor complete early.
    Frames(29, Frame);
    EXPECT_LT(node->Position().x, 10.0f);
    EXPECT_TRUE(move.IsActive());
    Frames(1, Frame);
    // Compared exactly: the last step has to write the target itself, not a sum of rounded steps.
    EXPECT_EQ(node->Position(), Vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(move.IsComplete());
    // Time past the end shows that the callback does not run a second time.
    Seconds(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(TweenTest, RunsOnScaledTimeFromTheFrameAfterItStarts) {
    node->AddComponent<Starter>();
    world.GetClock().timeScale = 0.5f;
    Frames(1, Frame);  // the move starts during this frame's update and waits for the next
    EXPECT_EQ(node->Position().x, 0.0f);
    Frames(6, Frame);  // 0.05 scaled seconds: half way
    EXPECT_NEAR(node->Position().x, 3.0f, 1e-3f);
    // Twelve frames at half speed add up to the full 0.1 s, and the end value is again exact.
    Frames(6, Frame);
    EXPECT_EQ(node->Position().x, 6.0f);
}

TEST_F(TweenTest, JumpArcsToItsPowerAndLandsOnTheTarget) {
    node->SetPosition({0, 1, 0});
    // Linear, so the height depends on progress p alone: 4p(1 - p) of the power above the start.
    // At p = 0.25 that is 0.75, so y = 1 + 3 * 0.75 = 3.25.
    Tweens::Jump(*node, {4, 1, 2}, 3.0f, 1, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_NEAR(node->Position().y, 1.0f + 3.0f * 0.75f, 1e-3f);
    Seconds(0.25f);
    EXPECT_NEAR(node->Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(node->Position().y, 4.0f, 1e-3f);  // the top of the arc
    Seconds(0.5f);
    EXPECT_EQ(node->Position(), Vec3(4, 1, 2));

    Node* hopper = MakeNode("Hopper");
    // Two jumps share the one second, so each lasts 0.5 s. At 0.25 s x is a quarter of 8 and the
    // first jump is at its full height of 2.
    Tweens::Jump(*hopper, {8, 0, 0}, 2.0f, 2, 1.0f, true).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_EQ(hopper->Position(), Vec3(2, 2, 0));  // top of the first of two jumps, snapped
    Seconds(0.25f);
    EXPECT_EQ(hopper->Position(), Vec3(4, 0, 0));  // between the jumps
}

TEST_F(TweenTest, RotateTakesTheShortestWayOrTurnsBeyond360) {
    // From 0, Fast reaches 270 by turning back 90, so half way is -45, which is 315. FastBeyond360
    // turns the whole 270 and passes 135; for 720 half way is 360, which reads as 0.
    struct Case {
        RotateMode mode;
        float to, halfWay;
    } cases[] = {{RotateMode::Fast, 270.0f, 315.0f},
                 {RotateMode::FastBeyond360, 270.0f, 135.0f},
                 {RotateMode::FastBeyond360, 720.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Node* n = MakeNode("Turner");
        Tweens::Rotate(*n, {0, c.to, 0}, 1.0f, c.mode).SetEase(Ease::Linear);
        Seconds(0.25f);
        // At half way and at the end a turn of 720 looks the same as no turn at all; only the
        // quarter point, 180, proves that the node moves.
        if (c.to == 720.0f) {
            EXPECT_NEAR(Yaw(n), 180.0f, 0.01f);
        }
        Seconds(0.25f);
        // The difference is taken round the circle, so 359.99 counts as close to 0.
        EXPECT_NEAR(Math::DeltaAngle(Yaw(n), c.halfWay), 0.0f, 0.01f);
        Seconds(0.5f);
        EXPECT_NEAR(Math::DeltaAngle(Yaw(n), c.to), 0.0f, 0.01f);
    }
}

TEST_F(TweenTest, BlendableRotateByAddsToOtherRotations) {
    Tweens::BlendableRotateBy(*node, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    // Starts while the first turn is half done. Both then run together, each adding only its own
    // share of the turn.
    Tweens::BlendableRotateBy(*node, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(Yaw(node), 135.0f, 0.01f);                    // 90 of the first, 45 of the second
    node->SetRotation(Math::Euler(0, Yaw(node) + 10.0f, 0));  // code turns it meanwhile
    Seconds(0.5f);
    // 135 plus the 10 added by hand plus the second turn's remaining 45. A tween that wrote
    // absolute angles would lose the 10.
    EXPECT_NEAR(Yaw(node), 190.0f, 0.01f);
}

TEST_F(TweenTest, SequencePlaysItsTweensOneAfterAnother) {
    std::vector<std::string> order;
    Sequence sequence = Tweens::NewSequence(world);
    // Each Append starts where the last tween ends, so three of 0.5 s make 1.5 s. The checks at
    // 0.25, 0.75 and 1.25 s fall in the middle of one tween each.
    sequence
        .Append(Tweens::Move(*node, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            order.push_back("a");
        }))
        .Append(Tweens::Move(*node, {1, 2, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            order.push_back("b");
        }))
        .Append(Tweens::Scale(*node, {3, 3, 3}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            order.push_back("c");
        }));
    sequence.OnComplete([&] { order.push_back("sequence"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);

    Seconds(0.25f);
    EXPECT_NEAR(node->Position().x, 0.5f, 1e-3f);
    // Exactly 0: the second move must not touch the node before its turn.
    EXPECT_EQ(node->Position().y, 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(node->Position().y, 1.0f, 1e-3f);  // the second starts where the first ended
    EXPECT_EQ(node->LocalScale(), Vec3(1.0f));
    Seconds(0.5f);
    EXPECT_NEAR(node->LocalScale().x, 2.0f, 1e-3f);
    Seconds(0.25f);
    EXPECT_EQ(node->Position(), Vec3(1, 2, 0));
    EXPECT_EQ(node->LocalScale(), Vec3(3.0f));
    // The sequence's own callback comes after that of its last tween.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "sequence"}));
    EXPECT_EQ(Playing(), 0);
}

TEST_F(TweenTest, LoopsRestartYoyoOrRunWithoutEndUntilKilled) {
    // One run lasts 1 s. Restart at 1.5 s is half way through the second run, x = 0.5; Yoyo at
    // 1.25 s is a quarter of the way back, x = 0.75. An even count of Yoyo runs ends at the start,
    // an odd one at the target.
    struct Case {
        int loops;
        LoopType type;
        float at, x;
    } cases[] = {{3, LoopType::Restart, 1.5f, 0.5f},
                 {3, LoopType::Restart, 3.0f, 1.0f},
                 {2, LoopType::Yoyo, 1.25f, 0.75f},
                 {2, LoopType::Yoyo, 2.0f, 0.0f},
                 {3, LoopType::Yoyo, 3.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, at " << c.at);
        Node* n = MakeNode("Looper");
        bool done = false;
        Tweens::Move(*n, {1, 0, 0}, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { done = true; });
        Seconds(c.at);
        EXPECT_NEAR(n->Position().x, c.x, 1e-3f);
        EXPECT_EQ(done, c.at == static_cast<float>(c.loops));
        Seconds(1.0f);  // leaves `done` referenced by no running tween
    }

    bool finished = false;
    Tween endless = Tweens::Move(*node, {1, 0, 0}, 1.0f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { finished = true; });
    // Ten whole runs and a half; half way is x = 0.5 in either direction.
    Seconds(10.5f);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_NEAR(node->Position().x, 0.5f, 1e-3f);
    // Without an argument Kill leaves the node where it is and does not run OnComplete.
    endless.Kill();
    Seconds(0.5f);
    EXPECT_NEAR(node->Position().x, 0.5f, 1e-3f);  // stays where it was killed
    EXPECT_FALSE(endless.IsActive());
    EXPECT_FALSE(finished);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(TweenTest, EndlessSequenceOfABlendableTurnKeepsTurning) {
    Sequence spin = Tweens::NewSequence(world);
    // 360 degrees in 2 s is 180 a second, so 2.5 s makes 450, which reads as 90, and 3 s makes
    // 540, which reads as 180.
    spin.Append(Tweens::BlendableRotateBy(*node, {0, 360, 0}, 2.0f).SetEase(Ease::Linear));
    spin.SetLoops(-1);
    Seconds(0.5f);
    EXPECT_NEAR(Yaw(node), 90.0f, 0.01f);
    Seconds(2.0f);
    EXPECT_NEAR(Yaw(node), 90.0f, 0.01f);  // one full turn later
    Seconds(0.5f);
    EXPECT_NEAR(Yaw(node), 180.0f, 0.01f);
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    bool done = false;
    Tween move = Tweens::Move(*node, {4, 0, 0}, 1.0f).OnComplete([&] { done = true; });
    Seconds(0.25f);
    // Takes effect inside the call: the end value and the callback are checked with no frame run
    // in between.
    move.Kill(true);
    EXPECT_EQ(node->Position(), Vec3(4, 0, 0));
    EXPECT_TRUE(done);

    Node* other = MakeNode("Other");
    Tweens::Move(*other, {4, 0, 0}, 1.0f);
    Tweens::Scale(*other, {2, 2, 2}, 1.0f);
    // Ends both the move and the scale of the node without finishing them. No frame has run yet,
    // so the position is still the start.
    Tweens::Kill(*other);
    Seconds(0.5f);
    EXPECT_EQ(other->Position(), Vec3(0.0f));
    EXPECT_EQ(Playing(), 0);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsNode) {
    Node* doomed = MakeNode("Doomed");
    bool done = false;
    Tweens::Move(*doomed, {5, 0, 0}, 1.0f).OnComplete([&] { done = true; });
    Sequence sequence = Tweens::NewSequence(world);
    sequence.Append(Tweens::Jump(*doomed, {0, 0, 5}, 1.0f, 1, 1.0f));
    Seconds(0.25f);
    world.Destroy(doomed);
    // Longer than either tween had left, so one that outlived the node would have finished and set
    // `done`.
    Seconds(1.5f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Playing(), 0);
}

TEST_F(TweenTest, ARoutineWaitsForATweenToEnd) {
    auto* thrower = node->AddComponent<Thrower>();
    // The jump starts in frame 1 and has had 11 advances by frame 12: 11/60 = 0.183 s of its 0.2
    // s.
    Frames(12, Frame);
    EXPECT_EQ(thrower->landedFrame, 0);
    Frames(1, Frame);
    EXPECT_EQ(thrower->landedFrame, 13);  // started in frame 1, advanced from frame 2, 12 frames
    EXPECT_EQ(thrower->landedAt, Vec3(0, 0, 3));
}

TEST_F(TweenTest, FillFadeAndFloatTweens) {
    auto* gauge = node->AddComponent<Gauge>();
    Tweens::FillAmount(*gauge, 0.8f, 0.5f).SetEase(Ease::Linear);
    auto* label = node->AddComponent<TextLabel>();
    Tweens::Fade(*label, 0.0f, 0.5f).SetEase(Ease::Linear);
    float value = 10.0f;
    // Works on a plain value through a getter and a setter. With no node or component to go by, it
    // is handed the world to run in.
    Tweens::To(
        world, [&] { return value; }, [&](float v) { value = v; }, 20.0f, 1.0f)
        .SetEase(Ease::Linear);
    // Half of the 0.5 s fill and fade, but only a quarter of the 1 s float tween: 10 + 0.25 * 10 =
    // 12.5.
    Seconds(0.25f);
    EXPECT_NEAR(gauge->fillAmount, 0.4f, 1e-4f);
    EXPECT_NEAR(label->Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(value, 12.5f, 1e-3f);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.8f);
    EXPECT_EQ(label->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(value, 20.0f);
}

TEST_F(TweenTest, SequenceLoopsShowTheStartValuesAgain) {
    // At 1.25 s Restart is 0.25 s into a new run, half way through the first move. Yoyo is 0.25 s
    // back from the end, half way through the second move, y = 1.5.
    struct Case {
        LoopType type;
        Vec3 at1250, atEnd;
    } cases[] = {{LoopType::Restart, {0.5f, 1, 0}, {1, 2, 0}},
                 {LoopType::Yoyo, {1, 1.5f, 0}, {0, 1, 0}}};
    for (const Case& c : cases) {
        Node* n = MakeNode("Looper");
        // Starting away from the origin tells a return to the real start values from a reset to
        // zero.
        n->SetPosition({0, 1, 0});
        Sequence s = Tweens::NewSequence(world);
        s.Append(Tweens::Move(*n, {1, 1, 0}, 0.5f).SetEase(Ease::Linear))
            .Append(Tweens::Move(*n, {1, 2, 0}, 0.5f).SetEase(Ease::Linear));
        s.SetLoops(2, c.type);
        Seconds(1.25f);
        EXPECT_NEAR(glm::length(n->Position() - c.at1250), 0.0f, 1e-3f);
        Seconds(0.75f);
        EXPECT_NEAR(glm::length(n->Position() - c.atEnd), 0.0f, 1e-3f);
        EXPECT_TRUE(s.IsComplete());
    }
}
