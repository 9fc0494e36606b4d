#include "game/look/RunnerLook.h"

#include <algorithm>
#include <cmath>

#include "host/content/Registry.h"
#include "host/scene/Time.h"

HOST_COMPONENT(RunnerLook, "RunnerLook")

namespace {

constexpr float kStrideMetres = 1.3f;    // ground covered by one full stride (two steps)
constexpr float kRunSpeed = 8.0f;        // m/s at which the stride is full
constexpr float kBobMetres = 0.07f;      // rise of the body at each step
constexpr float kLegSwing = 38.0f;       // degrees either way at a full stride
constexpr float kArmSwing = 22.0f;       // degrees either way at a full stride
constexpr float kArmsForward = -30.0f;   // degrees: arms held out towards the stack
constexpr float kLeanPerSpeed = 3.5f;    // degrees of roll per m/s across the track
constexpr float kMaxLean = 22.0f;        // degrees
constexpr float kSmoothingRate = 10.0f;  // per second: how fast the smoothed speeds follow
constexpr float kCelebrationSeconds = 1.6f;
constexpr float kHopSeconds = 0.4f;
constexpr float kHopMetres = 0.45f;
constexpr float kPi = 3.14159265f;

float Approach(float current, float target, float seconds) {
    return current + (target - current) * (1.0f - std::exp(-kSmoothingRate * seconds));
}

void Pose(host::Ref<host::Node>& node, float pitch, float roll) {
    if (node) node->SetLocalEulerAngles(host::Vec3(pitch, 0.0f, roll));
}

}  // namespace

void RunnerLook::OnCreate() {
    _movement = GetComponent<Movement>();
    _rigidBody = GetComponent<host::RigidBody>();
    _lastPosition = GetNode().Position();
}

void RunnerLook::OnUpdate() {
    float seconds = host::Time::DeltaTime();
    if (seconds <= 0.0f || !_figure) return;
    Track(seconds);
    bool driven = _movement && _movement->IsPlayerControll();
    if (_wasDriven && !driven && _celebration < 0.0f) _celebration = 0.0f;
    _wasDriven = driven;
    if (_celebration >= 0.0f) {
        _celebration += seconds;
        Celebrate(_celebration);
        return;
    }
    float pace = std::clamp(_forward / kRunSpeed, 0.0f, 1.0f);
    _phase = std::fmod(_phase + 2.0f * kPi * std::max(_forward, 0.0f) * seconds / kStrideMetres,
                       2.0f * kPi);
    Stride(_phase, pace);
    float lean = std::clamp(-_lateral * kLeanPerSpeed, -kMaxLean, kMaxLean);
    _figure->SetLocalPosition(host::Vec3(0.0f, -0.5f, 0.0f));
    _figure->SetLocalEulerAngles(host::Vec3(6.0f * pace, 0.0f, lean));
    if (_body)
        _body->SetLocalPosition(
            host::Vec3(0.0f, kBobMetres * pace * std::abs(std::sin(_phase)), 0.0f));
}

void RunnerLook::Track(float seconds) {
    host::Vec3 position = GetNode().Position();
    host::Vec3 moved = position - _lastPosition;
    _lastPosition = position;
    float forward = _rigidBody ? glm::dot(_rigidBody->Velocity(), GetNode().Forward())
                               : glm::dot(moved, GetNode().Forward()) / seconds;
    _forward = Approach(_forward, forward, seconds);
    _lateral = Approach(_lateral, glm::dot(moved, GetNode().Right()) / seconds, seconds);
}

void RunnerLook::Stride(float phase, float pace) {
    float swing = std::sin(phase);
    Pose(_leftLeg, kLegSwing * pace * swing, 0.0f);
    Pose(_rightLeg, -kLegSwing * pace * swing, 0.0f);
    Pose(_leftArm, kArmsForward - kArmSwing * pace * swing, 10.0f);
    Pose(_rightArm, kArmsForward + kArmSwing * pace * swing, -10.0f);
}

void RunnerLook::Celebrate(float seconds) {
    float t = std::min(seconds, kCelebrationSeconds);
    // Hops one after the other while the celebration lasts, a full turn over the first two.
    float hop = std::fmod(t, kHopSeconds) / kHopSeconds;
    float height = t < kCelebrationSeconds ? kHopMetres * 4.0f * hop * (1.0f - hop) : 0.0f;
    float turn = 360.0f * std::min(t / (2.0f * kHopSeconds), 1.0f);
    _figure->SetLocalPosition(host::Vec3(0.0f, -0.5f + height, 0.0f));
    _figure->SetLocalEulerAngles(host::Vec3(0.0f, turn, 0.0f));
    if (_body) _body->SetLocalPosition(host::Vec3(0.0f));
    // Arms up and waving, legs together.
    float wave = 12.0f * std::sin(t * 14.0f);
    Pose(_leftArm, 0.0f, -160.0f + wave);
    Pose(_rightArm, 0.0f, 160.0f - wave);
    Pose(_leftLeg, 0.0f, 0.0f);
    Pose(_rightLeg, 0.0f, 0.0f);
}
