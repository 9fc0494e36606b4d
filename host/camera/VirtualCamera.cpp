/*
 * Registers an enabled virtual camera with its world's system and moves its node after its
 * targets. UpdatePose places the node first and turns it second, so the aim starts from the new
 * position; both steps share the snap flag set on enabling.
 */
#include "host/camera/VirtualCamera.h"

#include <cmath>

#include "host/camera/VirtualCameraSystem.h"
#include "host/content/Registry.h"
#include "host/scene/World.h"

HOST_COMPONENT(host::VirtualCamera, "VirtualCamera")

namespace host {
float VirtualCamera::Damping::Factor(float lag, float seconds) {
    if (lag <= 0.0f) return 1.0f;
    if (lag != damping || seconds != dt) {
        damping = lag;
        dt = seconds;
        // Exponential decay makes the lag independent of frame rate: seconds = 0.1 with lag = 0.5
        // covers 1 − e^−0.2 = 0.18 of the way.
        factor = 1.0f - std::exp(-seconds / lag);
    }
    return factor;
}

// The world destroys scenes before its systems, so a registered system is still there.
VirtualCamera::~VirtualCamera() {
    if (_system) _system->Remove(*this);
}

void VirtualCamera::OnEnable() {
    _system = &GetWorld().System<VirtualCameraSystem>();
    _system->Add(*this);
    _activationOrder = _system->NextActivation();
    _snap = true;
}

void VirtualCamera::OnDisable() {
    if (_system) _system->Remove(*this);
    _system = nullptr;
}

void VirtualCamera::UpdatePose(float dt) {
    Node& node = GetNode();
    if (Node* target = follow.Get()) {
        Vec3 wanted = target->Position() + followOffset;
        float k = _snap ? 1.0f : _followDamping.Factor(followDamping, dt);
        node.SetPosition(node.Position() + (wanted - node.Position()) * k);
    }
    if (Node* target = lookAt.Get()) {
        Vec3 direction = target->Position() + lookAtOffset - node.Position();
        // A target at the camera's own position gives no direction to normalise, so the rotation
        // stays.
        if (glm::length(direction) > 1e-6f) {
            Quat wanted = Math::LookRotation(glm::normalize(direction));
            float k = _snap ? 1.0f : _lookAtDamping.Factor(lookAtDamping, dt);
            node.SetRotation(Math::Slerp(node.Rotation(), wanted, k));
        }
    }
    _snap = false;
}

}  // namespace host
