#pragma once
// The brain on the main camera: shows the enabled virtual camera of highest priority and, when
// that changes, blends from what was shown to the new camera over `defaultBlendTime` seconds
// (0 cuts), easing in and out.  Camera impulses shake the shown pose.
#include "host/camera/VirtualCamera.h"
#include "host/math/Math.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

namespace host {

class ImpulseSystem;
class VirtualCameraSystem;

class CameraBrain : public Behaviour {
public:
    float defaultBlendTime = 2.0f;  ///< seconds; 0 cuts
    /// Whether the shown camera's lens is written to the main camera; off leaves the field of
    /// view and orthographic size to another component (a screen-width keeper, say).
    bool applyLens = true;

    ~CameraBrain() override;

    /// The camera shown (the blend's destination while blending), or nullptr.
    VirtualCamera* ActiveCamera() const { return _active.Get(); }
    bool IsBlending() const { return _blendDuration > 0.0f && _blendElapsed < _blendDuration; }

    /// Picks the camera to show and writes the pose and lens to the main camera.
    void UpdateShot(float dt);

    template <class B>
    static void Reflect(B& t) {
        t.Field("defaultBlendTime", &CameraBrain::defaultBlendTime);
        t.Field("applyLens", &CameraBrain::applyLens);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Shot {
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        Lens lens;
    };

    static Shot ShotOf(const VirtualCamera& camera);
    Shot CurrentOutput() const;
    void Apply(const Shot& shot);

    Ref<VirtualCamera> _active;
    Shot _blendFrom;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    VirtualCameraSystem* _system = nullptr;  // set while registered
    // The world's impulses once they exist: a world keeps its systems until it ends.
    ImpulseSystem* _impulses = nullptr;
};

}  // namespace host
