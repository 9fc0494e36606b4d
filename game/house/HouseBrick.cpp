/*
 * Looks after the visuals of one slot: its renderer, its smoke and its two scale animations.
 * OnStart finds the components before ConfigureFeedback uses them, and creates the smoke last, so
 * a missing prefab throws only after the rest is set up. The slot never changes isEmpty itself;
 * House and Finish do.
 */
#include "game/house/HouseBrick.h"

#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"
#include "host/core/Errors.h"
#include "host/feedback/ScaleFeedback.h"
#include "host/particles/ParticleSystem.h"
#include "host/scene/World.h"

HOST_COMPONENT(HouseBrick, "HouseBrick")

namespace {

constexpr float BounceScale = 1.2f;
constexpr float BounceSeconds = 0.05f;
// Drawn over the house's bricks.
constexpr int SmokeRenderPriority = 50;
const host::Vec3 SmokeScale{5.0f, 5.0f, 5.0f};

}  // namespace

void HouseBrick::OnStart() {
    _brickRenderer = GetComponent<host::MeshRenderer>();
    if (_brickRenderer) _brickMaterial = _brickRenderer->material;
    _feedbackScale = GetComponent<host::ScaleFeedback>();
    ConfigureFeedback();
    InstantiateSmoke();
}

void HouseBrick::ConfigureFeedback() {
    if (!_feedbackScale) return;
    float scale = GetNode().LocalScale().x;
    _feedbackScale->animateTarget = &GetNode();
    // The pop runs between the slot's own scale and twice that, so a slot scaled 0.5 ranges from
    // 0.5 to 1. Only x is read, which assumes a uniform scale.
    _feedbackScale->remapZero = scale;
    _feedbackScale->remapOne = 2.0f * scale;
}

void HouseBrick::InstantiateSmoke() {
    if (!_smokePrefab) throw host::MissingReferenceError("Haven`t smoke prefab effect");
    host::ParticleSystem* smoke = GetWorld().Instantiate(*_smokePrefab, &GetNode());
    smoke->renderPriority = SmokeRenderPriority;
    smoke->GetNode().SetLocalScale(SmokeScale);
    _smoke = smoke;
}

void HouseBrick::PlaySmoke() {
    if (!_smoke) throw host::MissingReferenceError("Haven`t smoke effect");
    _smoke->Play();
}

void HouseBrick::PlayFeedbacks() {
    if (_feedbackScale) _feedbackScale->PlayFeedbacks(GetNode().Position(), 1.0f);
}

host::Routine HouseBrick::ScaleEffect() {
    host::Node& node = GetNode();
    CoroutineItem up =
        CoroutineTemplate::ScaleTo(*this, node.LocalScale() * BounceScale, BounceSeconds);
    // The way back divides the scale the node has by then, so the growth must finish first: 1
    // becomes 1.2, and 1.2 / 1.2 is 1 again.
    co_await up.Coroutine();
    CoroutineTemplate::ScaleTo(*this, node.LocalScale() / BounceScale, BounceSeconds);
}
