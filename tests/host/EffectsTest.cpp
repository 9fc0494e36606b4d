/*
 * Feedbacks, particles and impulses are played in a small world and sampled at chosen moments of
 * their timelines, mostly the middle, just past the end and after a replay. The expected numbers
 * follow from the settings made in each test, so changing a duration moves the sampling times with
 * it. Two further tests cover the error raised for an effect that was not assigned and the loading
 * of these components from scene text.
 */
#include <gtest/gtest.h>

#include "host/camera/ImpulseSource.h"
#include "host/content/SceneFile.h"
#include "host/core/Log.h"
#include "host/feedback/RotationFeedback.h"
#include "host/feedback/ScaleFeedback.h"
#include "host/particles/ParticleSystem.h"
#include "host/scene/Require.h"
#include "host/text/TextLabel.h"
#include "tests/HostFixture.h"

using namespace host;

namespace {

using EffectsTest = HostFixture;

// Plays its spark the way game code does: one line that fails with the designer's message.
class SparkUser : public Behaviour {
public:
    Ref<ParticleSystem> spark;
    void OnStart() override {
        // Require throws on an empty reference, so neither Play nor the line after it runs and
        // started stays false.
        Require(spark, "Haven`t spark effect").Play();
        started = true;
    }
    bool started = false;
};

}  // namespace

TEST_F(EffectsTest, ScalePunchPeaksWithItsIntensityAndReturnsToRest) {
    Node* brick = MakeNode("Brick");
    brick->SetLocalScale({2, 3, 4});
    auto* punch = brick->AddComponent<ScaleFeedback>();
    punch->duration = 0.5f;
    punch->remapZero = 2.0f;  // what game code does: rest at the node's own scale
    punch->remapOne = 4.0f;
    punch->animateZ = false;

    // The second argument is the intensity, which scales the excursion and not the rest value: at
    // the peak 2 + (4 - 2) * 0.5 = 3.
    punch->PlayFeedbacks(brick->Position(), 0.5f);
    EXPECT_TRUE(punch->IsPlaying());
    Seconds(0.25f);
    EXPECT_NEAR(brick->LocalScale().x, 3.0f, 1e-3f);  // half the excursion at half intensity
    EXPECT_NEAR(brick->LocalScale().y, 3.0f, 1e-3f);
    EXPECT_EQ(brick->LocalScale().z, 4.0f);
    Seconds(0.3f);
    EXPECT_FALSE(punch->IsPlaying());
    // The animated axes are set to the remapped value itself, not to a multiple of their old
    // scale: y began at 3 and rests at 2. The z axis is switched off and keeps its 4.
    EXPECT_EQ(brick->LocalScale(), Vec3(2, 2, 4));

    Seconds(0.2f);  // at rest a while, then played again
    // The replay has to count its time from this call. If the pause were included, the sample
    // would miss the peak.
    punch->PlayFeedbacks(brick->Position(), 0.5f);
    Seconds(0.25f);
    EXPECT_NEAR(brick->LocalScale().x, 3.0f, 1e-3f);
}

TEST_F(EffectsTest, FeedbackPlayerPlaysRotationAndScaleOnItsTarget) {
    Node* camera = MakeNode("Observer");
    Node* pivot = MakeNode("Pivot", camera);
    pivot->SetLocalEulerAngles({0, 40, 0});
    auto* turn = camera->AddComponent<RotationFeedback>();
    turn->animateTarget = pivot;
    turn->axis = {0, 1, 0};
    turn->duration = 0.4f;
    auto* scale = camera->AddComponent<ScaleFeedback>();
    // No target is set, so this one scales the node it sits on, while the rotation turns the
    // pivot.
    scale->duration = 0.2f;
    auto* player = camera->AddComponent<FeedbackPlayer>();

    player->PlayFeedbacks();
    Seconds(0.1f);
    // A tenth of a second is the middle of the scale's 0.2 s, and the next sample is the middle of
    // the turn's 0.4 s.
    EXPECT_NEAR(camera->LocalScale().x, 1.5f, 1e-3f);
    Seconds(0.1f);
    EXPECT_NEAR(pivot->LocalEulerAngles().y, 70.0f, 0.01f);  // rest 40 + full 30 at the middle
    player->PlayFeedbacks();  // again while turning: the rest pose stays that of the first play
    Seconds(0.5f);
    EXPECT_FALSE(player->IsPlaying());
    // Had the second play taken the pose of that moment as its rest, the pivot would end at 70.
    EXPECT_NEAR(pivot->LocalEulerAngles().y, 40.0f, 0.01f);
    EXPECT_EQ(camera->LocalScale(), Vec3(1.0f));
}

TEST_F(EffectsTest, ParticleBurstLivesForItsLifetime) {
    Node* spark = MakeNode("Spark");
    spark->SetPosition({1, 2, 3});
    auto* system = spark->AddComponent<ParticleSystem>();
    system->burstCount = 12;
    system->startLifetime = 0.5f;
    system->duration = 0.2f;
    system->startSpeed = 2.0f;
    system->gravityModifier = 1.0f;
    system->startColor = {1, 0, 0, 1};
    system->endColor = {1, 0, 0, 0};
    auto* child = MakeNode("Glow", spark)->AddComponent<ParticleSystem>();
    child->burstCount = 3;

    system->Play();
    // The burst comes out within Play, before a frame has run, and the child system is started
    // along with its parent.
    EXPECT_EQ(system->ParticleCount(), 12);
    EXPECT_EQ(child->ParticleCount(), 3);
    EXPECT_EQ(system->Particles()[0].position, Vec3(1, 2, 3));
    EXPECT_NEAR(glm::length(system->Particles()[0].velocity), 2.0f, 1e-4f);
    Seconds(0.25f);
    EXPECT_EQ(system->ParticleCount(), 12);
    // 0.25 s is past the 0.2 s of emission but within the 0.5 s lifetime, so the system counts as
    // playing for as long as it has live particles.
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());
    // Halfway through its life a particle is halfway between the start alpha of 1 and the end
    // alpha of 0.
    EXPECT_NEAR(system->Particles()[0].color.a, 0.5f, 1e-3f);
    Seconds(0.25f);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    Seconds(0.2f);  // idle a while before it plays again

    system->rateOverTime = 20.0f;
    system->burstCount = 0;
    system->duration = 1.0f;
    system->startLifetime = 5.0f;
    system->Play(false);
    Seconds(1.5f);
    // 20 a second for 1 s gives 20, where emission over the full 1.5 s would give 30. The 5 s
    // lifetime keeps any from dying before the count.
    EXPECT_EQ(system->ParticleCount(), 20);  // emits only during its duration
    // This stop also removes live particles at once, although the oldest had about 3.5 s left.
    system->Stop(true, true);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(EffectsTest, AMissingEffectRaisesTheDesignersMessage) {
    LogCapture log;
    auto* user = MakeNode("Brick")->AddComponent<SparkUser>();
    Frames(1);
    EXPECT_FALSE(user->started);
    EXPECT_EQ(log.Count(LogLevel::Error, "Haven`t spark effect"), 1);

    Node* effect = MakeNode("Spark");
    Ref<ParticleSystem> spark = effect->AddComponent<ParticleSystem>();
    // A filled reference comes back as the object itself, so the addresses match.
    EXPECT_EQ(&Require(spark, "Haven`t smoke effect"), spark.Get());
    world.Destroy(effect);
    Frames(1);
    EXPECT_THROW(Require(spark, "Haven`t smoke effect"), MissingReferenceError);
}

TEST_F(EffectsTest, ImpulsesAreRecordedAndShakeAlongTheirVelocity) {
    auto* source = MakeNode("Brick")->AddComponent<ImpulseSource>();
    source->amplitudeGain = 2.0f;
    source->duration = 0.2f;
    // Moves the clock off zero, so that a start time left at its default could not pass the check
    // below.
    Frames(3);
    source->GenerateImpulse({1, 0, 0});
    auto& impulses = world.System<ImpulseSystem>();
    ASSERT_EQ(impulses.Active().size(), 1u);
    // Refers to an entry of the active list, so it is read only before the frames below, which
    // drop the impulse.
    const Impulse& impulse = impulses.Active()[0];
    EXPECT_EQ(impulse.velocity, Vec3(2, 0, 0));
    EXPECT_FLOAT_EQ(impulse.startTime, world.GetClock().time);
    EXPECT_FLOAT_EQ(impulse.duration, 0.2f);

    Vec3 shake = impulses.ShakeOffset(impulse.startTime + 0.01f);
    EXPECT_GT(std::abs(shake.x), 0.0f);
    // The velocity has no y part, so a shake along it leaves y at exactly zero.
    EXPECT_EQ(shake.y, 0.0f);
    // No frame has run since, so the impulse is still listed. Its 0.2 s have passed at the asked
    // time, and that alone ends the shake.
    EXPECT_EQ(impulses.ShakeOffset(impulse.startTime + 0.25f), Vec3(0.0f));
    Seconds(0.25f);
    EXPECT_TRUE(impulses.Active().empty());
    EXPECT_EQ(impulses.GeneratedCount(), 1);
}

TEST_F(EffectsTest, SceneFilesSetEveryEffectComponent) {
    auto roots = SceneFile::ParseScene(R"({"nodes": [
        {"name": "Brick", "components": [
            {"type": "ScaleFeedback", "duration": 0.4, "remapZero": 1, "remapOne": 2, "animateY": false,
             "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]},
            {"type": "RotationFeedback", "axis": [1, 0, 0], "animateTarget": {"ref": "label"}},
            {"type": "FeedbackPlayer"},
            {"type": "ImpulseSource", "amplitudeGain": 0.5, "frequency": 10, "duration": 0.3},
            {"type": "ParticleSystem", "burstCount": 7, "startLifetime": 0.3, "renderPriority": 50,
             "startColor": [1, 0.5, 0, 1], "looping": true}]},
        {"name": "Label", "id": "label", "components": [
            {"type": "TextLabel", "text": "+3", "color": [1, 1, 1, 0.25], "fontSize": 2}]}
    ]})",
                                       "effects.json", nullptr);
    ASSERT_EQ(roots.size(), 2u);
    Node& brick = *roots[0];
    auto* scale = brick.GetComponent<ScaleFeedback>();
    ASSERT_NE(scale, nullptr);
    EXPECT_FLOAT_EQ(scale->duration, 0.4f);
    EXPECT_FALSE(scale->animateY);
    // The curve climbs from 0 to 1 with flat ends, so its middle is 0.5, which the remap from 1 to
    // 2 turns into 1.5.
    EXPECT_FLOAT_EQ(scale->ValueAt(0.5f), 1.5f);
    // The reference goes by the id "label", not the name, and points to a node that comes later in
    // the text, so it can be filled only once that node exists.
    EXPECT_EQ(brick.GetComponent<RotationFeedback>()->animateTarget.Get(), roots[1].get());
    EXPECT_NE(brick.GetComponent<FeedbackPlayer>(), nullptr);
    EXPECT_FLOAT_EQ(brick.GetComponent<ImpulseSource>()->frequency, 10.0f);
    auto* particles = brick.GetComponent<ParticleSystem>();
    EXPECT_EQ(particles->burstCount, 7);
    EXPECT_EQ(particles->renderPriority, 50);
    EXPECT_TRUE(particles->looping);
    auto* label = roots[1]->GetComponent<TextLabel>();
    EXPECT_EQ(label->GetText(), "+3");
    // The alpha is the fourth number of the label's colour.
    EXPECT_FLOAT_EQ(label->Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(label->fontSize, 2.0f);
}
