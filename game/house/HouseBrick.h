#pragma once
// One brick slot of a house: hidden while empty, shown with a smoke puff and a short bounce
// when a brick lands in it, or with a pop when a slot filled in an earlier level is restored.
#include "host/graphics/Mesh.h"
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

namespace host {
class ParticleSystem;
class ScaleFeedback;
}  // namespace host

class HouseBrick : public host::Behaviour {
public:
    /// True until a brick has been placed in the slot.
    bool isEmpty = true;

    const host::Material& BrickMaterial() const { return _brickMaterial; }
    void SetBrickMaterial(const host::Material& material) { _brickMaterial = material; }
    host::MeshRenderer* BrickRenderer() const { return _brickRenderer.Get(); }
    void SetBrickRenderer(host::MeshRenderer* renderer) { _brickRenderer = renderer; }

    /// Plays the slot's smoke puff; throws MissingReferenceError without a smoke instance.
    void PlaySmoke();
    /// Plays the pop of a restored slot, when the slot has a scale feedback.
    void PlayFeedbacks();
    /// The landing bounce: up to 1.2 times the scale in 0.05 s, then back in 0.05 s.
    host::Routine ScaleEffect();

    void OnStart() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("isEmpty", &HouseBrick::isEmpty);
        t.Field("_smokePrefab", &HouseBrick::_smokePrefab);
    }

private:
    void ConfigureFeedback();
    void InstantiateSmoke();

    host::Ref<host::ParticleSystem> _smokePrefab;
    host::Material _brickMaterial;
    host::Ref<host::MeshRenderer> _brickRenderer;
    host::Ref<host::ParticleSystem> _smoke;
    host::Ref<host::ScaleFeedback> _feedbackScale;
};
