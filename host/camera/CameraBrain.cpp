/*
 * Turns the virtual camera of highest priority into the pose and lens of this node. While enabled,
 * the brain is registered with the world's VirtualCameraSystem, whose late update moves the
 * cameras before the brains show their shots. UpdateShot detects a switch, freezes the current
 * output as the blend's start, and hands Apply either the target or a mix of the two.
 */
#include "host/camera/CameraBrain.h"

#include "host/camera/ImpulseSource.h"
#include "host/camera/VirtualCameraSystem.h"
#include "host/content/Registry.h"
#include "host/graphics/Camera.h"
#include "host/scene/World.h"

HOST_COMPONENT(host::CameraBrain, "CameraBrain")

namespace host {
namespace {

float EaseInOut(float t) {
    // Smoothstep: its slope is zero at both ends, so a blend starts and stops gently; t = 0.25
    // gives 0.0625 × 2.5 = 0.156.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

CameraBrain::~CameraBrain() {
    if (_system) _system->Remove(*this);
}

void CameraBrain::OnEnable() {
    _system = &GetWorld().System<VirtualCameraSystem>();
    _system->Add(*this);
}

void CameraBrain::OnDisable() {
    if (_system) _system->Remove(*this);
    _system = nullptr;
}

CameraBrain::Shot CameraBrain::ShotOf(const VirtualCamera& camera) {
    return {camera.GetNode().Position(), camera.GetNode().Rotation(), camera.lens};
}

CameraBrain::Shot CameraBrain::CurrentOutput() const {
    const Node& node = GetNode();
    Shot shot{node.Position(), node.Rotation(), {}};
    if (const auto* camera = GetComponent<Camera>())
        shot.lens = {camera->fieldOfView, camera->orthographicSize};
    return shot;
}

void CameraBrain::UpdateShot(float dt) {
    VirtualCamera* best = _system ? _system->Highest() : nullptr;
    // With no camera enabled, the node keeps its last pose and lens.
    if (!best) return;
    if (best != _active.Get()) {
        // A switch blends from what is on screen now, even from the middle of another blend;
        // the first camera ever shown is cut to.
        _blendDuration = _active ? defaultBlendTime : 0.0f;
        _blendFrom = CurrentOutput();
        _blendElapsed = 0.0f;
        // Assigned last, because the duration above depends on whether a camera was already
        // active.
        _active = best;
    } else {
        _blendElapsed += dt;
    }
    // Read afresh on each update, so a blend follows a target camera that is itself moving.
    Shot target = ShotOf(*best);
    if (!IsBlending()) {
        Apply(target);
        return;
    }
    float k = EaseInOut(_blendElapsed / _blendDuration);
    Apply(
        {Math::LerpUnclamped(_blendFrom.position, target.position, k),
         Math::Slerp(_blendFrom.rotation, target.rotation, k),
         {Math::LerpUnclamped(_blendFrom.lens.fieldOfView, target.lens.fieldOfView, k),
          Math::LerpUnclamped(_blendFrom.lens.orthographicSize, target.lens.orthographicSize, k)}});
}

void CameraBrain::Apply(const Shot& shot) {
    // Listens to the world's camera impulses: their shake is added to the shot shown.
    Vec3 shake{0.0f};
    // The lookup repeats until a system is found, then the pointer is kept.
    if (!_impulses) _impulses = GetWorld().FindSystem<ImpulseSystem>();
    if (_impulses) shake = _impulses->ShakeOffset();
    GetNode().SetPositionAndRotation(shot.position + shake, shot.rotation);
    if (auto* camera = GetComponent<Camera>(); camera && applyLens) {
        camera->fieldOfView = shot.lens.fieldOfView;
        camera->orthographicSize = shot.lens.orthographicSize;
    }
}

}  // namespace host
