/*
 * While enabled, turns its node every frame to match the main camera's forward direction, and
 * offers fades and a scale pulse for the label as routines that a caller must start. OnCreate
 * finds the label and, if it already exists, the camera. The facing routine is kept in
 * _lookAtCoroutine so that disabling can stop it and enabling can start a new one.
 */
#include "game/stack/Billboard.h"

#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"
#include "host/graphics/Camera.h"

HOST_COMPONENT(Billboard, "Billboard")

namespace {

constexpr float kAlphaStep = 0.05f;
constexpr float kPulseSeconds = 0.2f;
const host::Vec3 kPulsePeak{0.75f, 0.75f, 0.75f};
const host::Vec3 kPulseRest{0.5f, 0.5f, 0.5f};

}  // namespace

void Billboard::OnCreate() {
    thisTransform = &GetNode();
    host::Node* label = GetNode().ChildCount() > 0 ? GetNode().Child(0) : nullptr;
    // The fades and the pulse need this label; turning towards the camera works without it.
    _text = label ? label->GetComponent<host::TextLabel>() : nullptr;
    if (host::Camera* camera = host::Camera::Main()) _camera = &camera->GetNode();
}

void Billboard::OnEnable() {
    _lookAtCoroutine = StartRoutine(LookAtPlayer());
}

void Billboard::OnDisable() {
    if (_lookAtCoroutine.IsValid()) StopRoutine(_lookAtCoroutine);
    _lookAtCoroutine = host::Routine();
}

host::Routine Billboard::LookAtPlayer() {
    for (;;) {
        // The camera may come into the scene after this node.
        if (!_camera)
            if (host::Camera* camera = host::Camera::Main()) _camera = &camera->GetNode();
        // Parallel to the camera's forward axis: the label faces the screen squarely.
        if (_camera) GetNode().SetRotation(host::Math::LookRotation(_camera->Forward()));
        co_await host::WaitEndOfFrame{};
    }
}

host::Routine Billboard::EmergenceText() {
    return FadeText(kAlphaStep);
}

host::Routine Billboard::DisappearanceText() {
    return FadeText(-kAlphaStep);
}

host::Routine Billboard::FadeText(float step) {
    host::Ref<host::TextLabel> text = _text;
    // Read once and written back whole, so a colour set elsewhere during the fade is overwritten
    // on its next step.
    host::Color color = text->color;
    while (step > 0.0f ? text->color.a < 1.0f : text->color.a > 0.0f) {
        // The clamp lands alpha exactly on 0 or 1, which ends the loop. A full fade takes about 20
        // frames, so its duration follows the frame rate.
        color.a = host::Math::Clamp01(color.a + step);
        text->color = color;
        co_await host::WaitEndOfFrame{};
    }
}

host::Routine Billboard::ScaleText() {
    // The billboard or the label may be destroyed during the wait, so both are held as references
    // and tested before the second scaling.
    host::Ref<Billboard> self(this);
    host::Ref<host::Node> label(&_text->GetNode());
    co_await CoroutineTemplate::ScaleTo(*this, *label, kPulsePeak, kPulseSeconds).Coroutine();
    if (self && label) CoroutineTemplate::ScaleTo(*self, *label, kPulseRest, kPulseSeconds);
}
