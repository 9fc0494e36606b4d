#pragma once
// A six-axis joint from this node's body to a connected body (or to the world).
//
// The joint frame sits at `anchor` on this body, with x along `axis`, y along `secondaryAxis`
// (made square to x) and z = x × y; the connected side sits at the connected anchor in the
// connected body's local space.  Each linear and angular axis of that frame is Locked,
// Limited (±linearLimit metres, ±angularLimit degrees) or Free.  The x, y and z drives pull
// the linear offset towards `targetPosition` with a spring and a damper.  The rest rotation is
// the relative rotation of the two bodies when the joint is first simulated with its connected
// body.
//
// Bullet mapping: a btGeneric6DofSpring2Constraint; lower = upper locks an axis, lower > upper
// frees it.  Drives of two-way joints use the uncapped spring (setStiffness(axis, k, false))
// with the spring and damper turned into their implicit-Euler equivalents for the fixed step
// and the effective mass, so stiff drives (20000 N/m on light bodies) stay stable.  A drive's
// maximum force is not enforced (Bullet's spring has no force cap).
//
// Connected mass scale 0 (one-way joint): the constraint is attached not to the connected
// body but to a hidden kinematic proxy body that takes part in no collision.  Before every
// step the proxy is put at the connected body's pose with its velocities, so the solver sees
// the connected side as infinitely heavy and never moves the connected body.  Because the
// proxy only knows the connected body's motion at the start of the step, a long chain of such
// joints would pass errors down the chain with growing size; so after the step each follower,
// leaders first, is put back exactly on its locked axes (pose and velocity of the connected
// anchor), and its drives are applied there as one backward-Euler step towards the leader's
// final pose, with the damper on the follower's own velocity and the driven mass capped at
// d²/2k (unless limitDrivenMass is off).  Each link then passes on no more sideways motion than
// it receives: a chain of 150 bricks swings out on its free axis and settles back, its locked
// axes exact.  Links with the whole mass driven may ring; a few of them at a chain's head make
// it sway, and the capped links behind smooth what they pass on.
// Any other scale attaches the constraint to the connected body itself (a two-way joint in
// which both masses count as they are).
//
// Destroying the joint (World::Destroy) takes effect at the end of the frame.
#include <limits>

#include "host/content/FieldCodec.h"
#include "host/math/Math.h"
#include "host/physics/PhysicsMember.h"
#include "host/scene/Object.h"

namespace host {

class PhysicsWorld;
class RigidBody;

enum class JointMotion { Locked, Limited, Free };

template <>
struct EnumNames<JointMotion> {
    static constexpr const char* names[] = {"Locked", "Limited", "Free"};
};

struct JointDrive {
    float positionSpring = 0.0f;                             ///< N/m
    float positionDamper = 0.0f;                             ///< N·s/m
    float maximumForce = std::numeric_limits<float>::max();  ///< N

    template <class B>
    static void Reflect(B& t) {
        t.Field("positionSpring", &JointDrive::positionSpring);
        t.Field("positionDamper", &JointDrive::positionDamper);
        t.Field("maximumForce", &JointDrive::maximumForce);
    }
};

class ConfigurableJoint : public PhysicsMember<ConfigurableJoint> {
public:
    // Read-only: set through the setters below, which let the physics know the joint changed
    // (an unchanged joint costs its world nothing before a step).
    const Vec3& anchor = _anchor;  ///< this body's local space
    const Vec3& axis = _axis;
    const Vec3& secondaryAxis = _secondaryAxis;
    const JointMotion& xMotion = _xMotion;
    const JointMotion& yMotion = _yMotion;
    const JointMotion& zMotion = _zMotion;
    const JointMotion& angularXMotion = _angularXMotion;
    const JointMotion& angularYMotion = _angularYMotion;
    const JointMotion& angularZMotion = _angularZMotion;
    const float& linearLimit = _linearLimit;    ///< metres, for Limited linear axes
    const float& angularLimit = _angularLimit;  ///< degrees, for Limited angular axes
    const JointDrive& xDrive = _xDrive;
    const JointDrive& yDrive = _yDrive;
    const JointDrive& zDrive = _zDrive;
    const Vec3& targetPosition = _targetPosition;           ///< joint frame, metres
    const float& connectedMassScale = _connectedMassScale;  ///< 0: never moves the connected body
    /// One-way joints: the drives move at most d²/2k of the body's mass, so that the link is
    /// never underdamped and passes on no more sideways motion than it receives (true); or the
    /// whole mass, so that a soft drive lets the body swing past its rest and back (false).
    const bool& limitDrivenMass = _limitDrivenMass;

    /// This body's local space, metres.
    void SetAnchor(const Vec3& value) { Change(_anchor, value); }
    /// The joint frame's x axis, this body's local space (any length).
    void SetAxis(const Vec3& value) { Change(_axis, value); }
    /// The joint frame's y axis before it is made square to x, this body's local space.
    void SetSecondaryAxis(const Vec3& value) { Change(_secondaryAxis, value); }
    /// Motion along the joint frame's x, y and z axes.
    void SetXMotion(JointMotion motion) { Change(_xMotion, motion); }
    void SetYMotion(JointMotion motion) { Change(_yMotion, motion); }
    void SetZMotion(JointMotion motion) { Change(_zMotion, motion); }
    /// Motion about the joint frame's x, y and z axes.
    void SetAngularXMotion(JointMotion motion) { Change(_angularXMotion, motion); }
    void SetAngularYMotion(JointMotion motion) { Change(_angularYMotion, motion); }
    void SetAngularZMotion(JointMotion motion) { Change(_angularZMotion, motion); }
    /// Metres, for Limited linear axes.
    void SetLinearLimit(float limit) { Change(_linearLimit, limit); }
    /// Degrees, for Limited angular axes.
    void SetAngularLimit(float limit) { Change(_angularLimit, limit); }
    /// Drives along the joint frame's x, y and z axes (N/m, N·s/m, N).
    void SetXDrive(const JointDrive& drive) { Change(_xDrive, drive); }
    void SetYDrive(const JointDrive& drive) { Change(_yDrive, drive); }
    void SetZDrive(const JointDrive& drive) { Change(_zDrive, drive); }
    /// Joint frame, metres.
    void SetTargetPosition(const Vec3& target) { Change(_targetPosition, target); }
    /// 0 makes the joint one-way; any other scale two-way.
    void SetConnectedMassScale(float scale) { Change(_connectedMassScale, scale); }
    void SetLimitDrivenMass(bool limit) { Change(_limitDrivenMass, limit); }

    ~ConfigurableJoint() override;

    /// The connected body, or nullptr when the joint holds to the world.
    RigidBody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(RigidBody* body);
    bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    /// Switching it off keeps the anchor derived so far as the connected anchor.
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    /// Connected body's local space (world space without one); while automatic, derived when
    /// the connected body is set (or the anchor changes) so that the anchor points coincide.
    Vec3 ConnectedAnchor() const;
    /// Sets the connected anchor (meaningful with automatic configuration off).
    void SetConnectedAnchor(const Vec3& connectedAnchor);

    template <class B>
    static void Reflect(B& t) {
        t.Field("connectedBody", &ConfigurableJoint::_connectedBody);
        t.Field("anchor", &ConfigurableJoint::_anchor);
        t.Field("autoConfigureConnectedAnchor", &ConfigurableJoint::_autoConfigureConnectedAnchor);
        t.Field("connectedAnchor", &ConfigurableJoint::_connectedAnchor);
        t.Field("axis", &ConfigurableJoint::_axis);
        t.Field("secondaryAxis", &ConfigurableJoint::_secondaryAxis);
        t.Field("xMotion", &ConfigurableJoint::_xMotion);
        t.Field("yMotion", &ConfigurableJoint::_yMotion);
        t.Field("zMotion", &ConfigurableJoint::_zMotion);
        t.Field("angularXMotion", &ConfigurableJoint::_angularXMotion);
        t.Field("angularYMotion", &ConfigurableJoint::_angularYMotion);
        t.Field("angularZMotion", &ConfigurableJoint::_angularZMotion);
        t.Field("linearLimit", &ConfigurableJoint::_linearLimit);
        t.Field("angularLimit", &ConfigurableJoint::_angularLimit);
        t.Field("xDrive", &ConfigurableJoint::_xDrive);
        t.Field("yDrive", &ConfigurableJoint::_yDrive);
        t.Field("zDrive", &ConfigurableJoint::_zDrive);
        t.Field("targetPosition", &ConfigurableJoint::_targetPosition);
        t.Field("connectedMassScale", &ConfigurableJoint::_connectedMassScale);
        t.Field("limitDrivenMass", &ConfigurableJoint::_limitDrivenMass);
    }

protected:
    /// Values applied from a scene file change the joint.
    void OnEdit() override;

private:
    friend class PhysicsWorld;

    /// Sets `field` to `value` and lets the physics know the joint changed.
    template <class T>
    void Change(T& field, const T& value) {
        field = value;
        MarkChanged();
    }
    /// Lets the physics know that the joint's settings or connection changed.
    void MarkChanged();

    /// The connected anchor that puts both anchor points together in the current poses.
    Vec3 DerivedConnectedAnchor() const;
    /// Keeps the derived connected anchor and the rest rotation for the current poses.
    void CaptureConnection();
    /// Before the joint is simulated: captures what a new connection or anchor needs.
    void PrepareConnection();

    Vec3 _anchor{0.0f};
    Vec3 _axis{1.0f, 0.0f, 0.0f};
    Vec3 _secondaryAxis{0.0f, 1.0f, 0.0f};
    JointMotion _xMotion = JointMotion::Free;
    JointMotion _yMotion = JointMotion::Free;
    JointMotion _zMotion = JointMotion::Free;
    JointMotion _angularXMotion = JointMotion::Free;
    JointMotion _angularYMotion = JointMotion::Free;
    JointMotion _angularZMotion = JointMotion::Free;
    float _linearLimit = 0.0f;
    float _angularLimit = 0.0f;
    JointDrive _xDrive;
    JointDrive _yDrive;
    JointDrive _zDrive;
    Vec3 _targetPosition{0.0f};
    float _connectedMassScale = 1.0f;
    bool _limitDrivenMass = true;
    Ref<RigidBody> _connectedBody;
    bool _autoConfigureConnectedAnchor = true;
    Vec3 _connectedAnchor{0.0f};
    bool _changed = true;    // since the physics last looked at the joint
    bool _captured = false;  // the connection's anchor and rest rotation are kept
    Vec3 _capturedAnchor{0.0f};
    const RigidBody* _capturedFor = nullptr;
    Quat _restRotation{1, 0, 0, 0};  // connected⁻¹ × this body, at connection
};

}  // namespace host
