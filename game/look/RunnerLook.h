#pragma once
// Gives the runner's figure a little life, moving only the figure's own nodes (the runner's
// node, body and collider are left alone): a bob and a swing of arms and legs in step with the
// forward speed, a lean into the steering, and a hop with a spin and raised arms once the
// runner has crossed the finish line (its movement stops being driven).
#include "game/control/Movement.h"
#include "host/math/Math.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class RunnerLook : public host::Behaviour {
public:
    template <class B>
    static void Reflect(B& t) {
        t.Field("_figure", &RunnerLook::_figure);
        t.Field("_body", &RunnerLook::_body);
        t.Field("_leftLeg", &RunnerLook::_leftLeg);
        t.Field("_rightLeg", &RunnerLook::_rightLeg);
        t.Field("_leftArm", &RunnerLook::_leftArm);
        t.Field("_rightArm", &RunnerLook::_rightArm);
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// Speeds in m/s along the track and across it, smoothed over the last frames.
    void Track(float seconds);
    /// Poses the limbs for a stride `phase` (radians) at `pace` (0 standing, 1 full run).
    void Stride(float phase, float pace);
    /// Poses the figure `seconds` into the celebration.
    void Celebrate(float seconds);

    host::Ref<host::Node> _figure;
    host::Ref<host::Node> _body;
    host::Ref<host::Node> _leftLeg;
    host::Ref<host::Node> _rightLeg;
    host::Ref<host::Node> _leftArm;
    host::Ref<host::Node> _rightArm;
    host::Ref<Movement> _movement;
    host::Ref<host::RigidBody> _rigidBody;
    host::Vec3 _lastPosition{0.0f};
    float _forward = 0.0f;  ///< m/s, smoothed
    float _lateral = 0.0f;  ///< m/s, smoothed
    float _phase = 0.0f;    ///< radians of the stride
    bool _wasDriven = false;
    float _celebration = -1.0f;  ///< seconds since the finish, or negative before it
};
