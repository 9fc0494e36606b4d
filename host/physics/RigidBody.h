#pragma once
// A simulated body on a node.  Its colliders are the solid colliders on its node and below
// (down to the next body); it is simulated while it is enabled and its node is active.
//
// The node and the body stay in step both ways: a node whose transform was written since the
// physics last wrote it is teleported (a kinematic body is moved) before the next step, and a
// dynamic body writes its node's world position and rotation after every step.
#include "host/math/Math.h"
#include "host/physics/PhysicsMember.h"

namespace host {

class PhysicsWorld;

/// How AddForce and AddTorque treat their vector.
enum class ForceMode {
    Force,           ///< newtons, spread over the next step
    Acceleration,    ///< m/s², spread over the next step, mass ignored
    Impulse,         ///< N·s, changes the velocity at once
    VelocityChange,  ///< m/s, changes the velocity at once, mass ignored
};

/// Freezes along or about world axes (combine with |).
enum RigidBodyConstraints : unsigned {
    FreezeNone = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// Aligned so that what the physics walks touch of most bodies every step is one cache line.
class alignas(64) RigidBody : public PhysicsMember<RigidBody> {
public:
    ~RigidBody() override;

    float Mass() const { return _mass; }
    /// Kilograms, at least a small positive value.
    void SetMass(float mass);
    /// Per second: each step scales the velocity by 1 / (1 + damping · step).
    float LinearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    /// A kinematic body is moved by its node or MovePosition/MoveRotation, never by forces.
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    unsigned Constraints() const { return _constraints; }
    void SetConstraints(unsigned constraints);

    /// World velocity, m/s.
    Vec3 Velocity() const { return _velocity; }
    void SetVelocity(const Vec3& velocity);
    /// World angular velocity, radians per second.
    Vec3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vec3& angularVelocity);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Torques act at the next step, whatever the mode.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    /// World pose of the body (its node's pose, as of the last step or teleport).
    Vec3 Position() const;
    Quat Rotation() const;
    /// Moves the body to a world position at the next step (kinematic: with the velocity
    /// that gets it there; dynamic: a teleport that keeps the velocity).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    /// Degrees per second about the body's own axes, applied before every step exactly as
    /// MoveRotation(Rotation() * Math::Euler(degreesPerSecond * step)) would; zero stops it.
    void SetSpin(const Vec3& degreesPerSecond) { _spin = degreesPerSecond; }
    Vec3 Spin() const { return _spin; }
    /// Asks the processor for the line every physics walk reads of the body.
    void PrefetchStep() const { __builtin_prefetch(&_isKinematic); }
    /// Asks for the line the spin's step and the pushes are kept in.
    void PrefetchSpin() const { __builtin_prefetch(&_force); }

    template <class B>
    static void Reflect(B& t) {
        t.Field("mass", &RigidBody::_mass);
        t.Field("linearDamping", &RigidBody::_linearDamping);
        t.Field("angularDamping", &RigidBody::_angularDamping);
        t.Field("useGravity", &RigidBody::_useGravity);
        t.Field("isKinematic", &RigidBody::_isKinematic);
        t.Field("constraints", &RigidBody::_constraints);
    }

protected:
    void OnEdit() override;

private:
    friend class PhysicsWorld;

    void MarkSettingsChanged();
    /// Velocity change of a linear impulse, zero on frozen axes and for kinematic bodies.
    Vec3 VelocityChangeOf(const Vec3& impulse) const;
    /// One step of the spin: sets the rotate target for a step of `dt` seconds.  `node` is the
    /// body's own, handed in so that the turn does not read the line holding the pointer to it.
    void TurnBySpin(float dt, const Node& node);

    // Read when the body is built or game code asks, and the rare move target: the line the
    // base class ends in.
    bool _useGravity = true;
    bool _settingsChanged = true;
    float _mass = 1.0f;
    unsigned _constraints = FreezeNone;
    Vec3 _moveTarget{0.0f};

    // What every physics walk reads or writes of a body that no force pushes, in one line:
    // the flags, the turn asked for, the damping, the motion and the spin.
    alignas(64) bool _isKinematic = false;
    bool _hasMoveTarget = false;
    bool _hasRotateTarget = false;
    bool _forcesPending = false;  // AddForce or AddTorque added to the three sums below
    Quat _rotateTarget{1, 0, 0, 0};
    float _linearDamping = 0.0f;
    float _angularDamping = 0.05f;
    Vec3 _velocity{0.0f};
    Vec3 _angularVelocity{0.0f};
    Vec3 _spin{0.0f};  // degrees per second

    // Read by the steps of a pushed or spinning body, in the next line.
    alignas(64) Vec3 _force{0.0f};  // newtons to apply over the next step
    Vec3 _torque{0.0f};             // newton-metres to apply over the next step
    Vec3 _angularImpulse{0.0f};     // N·m·s to apply at the next step
    // One step's turn of the spin, in degrees and as a rotation, kept for the next step: a
    // spinning body mostly turns by the same step every time.
    Vec3 _spinStepDegrees{0.0f};
    Quat _spinStep{1, 0, 0, 0};
};

}  // namespace host
