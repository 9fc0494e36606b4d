#pragma once
// The runner's shared movement state: whether the player controls it, the lateral band it
// must stay in (measured on the ground piece it last touched) and the world axis it travels
// along; with the two motion helpers the drive and the steering use.  It waits for the
// tutorial's start event and stops being driven when it enters the finish.
#include "host/graphics/Mesh.h"
#include "host/math/Math.h"
#include "host/physics/Collider.h"
#include "host/physics/Collision.h"
#include "host/physics/RigidBody.h"
#include "host/scene/Behaviour.h"

class Movement : public host::Behaviour {
public:
    host::Node* thisTransform = nullptr;  ///< the runner's own node, taken at creation

    ~Movement() override;

    bool IsHorizontal() const { return _isHorizontal; }
    void SetIsHorizontal(bool isHorizontal) { _isHorizontal = isHorizontal; }
    bool IsPlayerControll() const { return _isPlayerControll; }
    /// Switches the forward drive and the drag steering on or off.
    void SetIsPlayerControll(bool isControll) { _isPlayerControll = isControll; }
    host::RigidBody* Rb() const { return _rb.Get(); }
    void SetRb(host::RigidBody* rb) { _rb = rb; }

    /// Adds diraction × speed × physics step to the body, in the given force mode.
    void Move(host::RigidBody& rb, const host::Vec3& diraction, float speed, host::ForceMode mode);
    /// Translates the node by direction (in its own axes) × speed × frame time.
    void Move(host::Node& thisTrans, const host::Vec3& direction, float speed);
    /// Puts the runner back inside [minPos, maxPos] (world x, or world z when it travels along
    /// world x).
    void ClampMagnitude(float minPos, float maxPos, bool isHorizontal);

    template <class B>
    static void Reflect(B& t) {
        t.Field("_minClamp", &Movement::_minClamp);
        t.Field("_maxClamp", &Movement::_maxClamp);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnCollisionEnter(host::Collision& collision) override;
    void OnTriggerEnter(host::Collider& other) override;

private:
    void Unsubscribe();
    /// Band from a ground piece: its width across, less the runner's width, in world x (or z for
    /// a piece turned a quarter turn), whichever way the piece faces.
    void MeasureGround(const host::Collider& ground);

    float _minClamp = 0.0f;
    float _maxClamp = 0.0f;
    bool _isHorizontal = false;
    bool _isPlayerControll = false;
    bool _subscribed = false;
    host::Ref<host::RigidBody> _rb;
    host::Ref<host::MeshFilter> _thisMesh;
};
