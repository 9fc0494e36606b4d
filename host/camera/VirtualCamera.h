#pragma once
// A virtual camera: a pose and a lens that the main camera's brain shows when this is the
// enabled virtual camera of highest priority.  Without targets the node's own pose is the shot;
// with a follow target the node keeps `followOffset` (world axes) from it, with a look-at
// target it turns towards it.  Damping values are seconds of exponential lag; 0 is rigid.
#include "host/math/Math.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

namespace host {

class VirtualCameraSystem;

/// What the camera sees through: a vertical field of view (perspective) or an orthographic size.
struct Lens {
    float fieldOfView = 60.0f;      ///< vertical, degrees
    float orthographicSize = 5.0f;  ///< half of the view height, world units

    template <class B>
    static void Reflect(B& t) {
        t.Field("fieldOfView", &Lens::fieldOfView);
        t.Field("orthographicSize", &Lens::orthographicSize);
    }
};

class VirtualCamera : public Behaviour {
public:
    Ref<Node> follow;
    Vec3 followOffset{0.0f};
    float followDamping = 0.0f;  ///< seconds
    Ref<Node> lookAt;
    Vec3 lookAtOffset{0.0f};
    float lookAtDamping = 0.0f;  ///< seconds
    Lens lens;

    ~VirtualCamera() override;

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    /// Order in which cameras were last enabled; among equal priorities the latest wins.
    long long ActivationOrder() const { return _activationOrder; }

    /// Moves the node after its targets; `dt` seconds of damping (the first update snaps).
    void UpdatePose(float dt);

    template <class B>
    static void Reflect(B& t) {
        t.Field("priority", &VirtualCamera::_priority);
        t.Field("follow", &VirtualCamera::follow);
        t.Field("followOffset", &VirtualCamera::followOffset);
        t.Field("followDamping", &VirtualCamera::followDamping);
        t.Field("lookAt", &VirtualCamera::lookAt);
        t.Field("lookAtOffset", &VirtualCamera::lookAtOffset);
        t.Field("lookAtDamping", &VirtualCamera::lookAtDamping);
        t.Field("lens", &VirtualCamera::lens);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The share of the remaining way covered in `dt` seconds with a lag of `damping` seconds,
    /// worked out again only when either changes (the frame time seldom does).
    struct Damping {
        float damping = 0.0f, dt = 0.0f, factor = 1.0f;
        float Factor(float lag, float seconds);
    };

    int _priority = 10;
    long long _activationOrder = 0;
    bool _snap = true;
    VirtualCameraSystem* _system = nullptr;  // set while registered
    Damping _followDamping, _lookAtDamping;
};

}  // namespace host
