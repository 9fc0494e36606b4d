#pragma once
// The runner's steering: each drag shifts the runner along its own right axis by the drag's
// share of the screen width times the width of the ground piece it last touched.
#include "host/math/Math.h"
#include "host/physics/Collision.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class InputSystem;
class Movement;

class MoveSideways : public host::Behaviour {
public:
    ~MoveSideways() override;
    /// Screen width in pixels.
    float ScreenWidth() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(host::Collision& collision) override;

private:
    /// Handler of the input's drag event; distance in pixels.
    void OnDrag(host::Vec2 distance);

    host::Ref<Movement> _movement;
    host::Ref<InputSystem> _input;  // the input this listens to while enabled
    float _floorWidth = 0.0f;
};
