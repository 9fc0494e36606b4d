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
    Vec3 anchor{0.0f};  ///< this body's local space
    Vec3 axis{1.0f, 0.0f, 0.0f};
    Vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
    JointMotion xMotion = JointMotion::Free;
    JointMotion yMotion = JointMotion::Free;
    JointMotion zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Free;
    float linearLimit = 0.0f;   ///< metres, for Limited linear axes
    float angularLimit = 0.0f;  ///< degrees, for Limited angular axes
    JointDrive xDrive;
    JointDrive yDrive;
    JointDrive zDrive;
    Vec3 targetPosition{0.0f};        ///< joint frame, metres
    float connectedMassScale = 1.0f;  ///< 0: the joint never moves the connected body
    /// One-way joints: the drives move at most d²/2k of the body's mass, so that the link is
    /// never underdamped and passes on no more sideways motion than it receives (true); or the
    /// whole mass, so that a soft drive lets the body swing past its rest and back (false).
    bool limitDrivenMass = true;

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
        t.Field("anchor", &ConfigurableJoint::anchor);
        t.Field("autoConfigureConnectedAnchor", &ConfigurableJoint::_autoConfigureConnectedAnchor);
        t.Field("connectedAnchor", &ConfigurableJoint::_connectedAnchor);
        t.Field("axis", &ConfigurableJoint::axis);
        t.Field("secondaryAxis", &ConfigurableJoint::secondaryAxis);
        t.Field("xMotion", &ConfigurableJoint::xMotion);
        t.Field("yMotion", &ConfigurableJoint::yMotion);
        t.Field("zMotion", &ConfigurableJoint::zMotion);
        t.Field("angularXMotion", &ConfigurableJoint::angularXMotion);
        t.Field("angularYMotion", &ConfigurableJoint::angularYMotion);
        t.Field("angularZMotion", &ConfigurableJoint::angularZMotion);
        t.Field("linearLimit", &ConfigurableJoint::linearLimit);
        t.Field("angularLimit", &ConfigurableJoint::angularLimit);
        t.Field("xDrive", &ConfigurableJoint::xDrive);
        t.Field("yDrive", &ConfigurableJoint::yDrive);
        t.Field("zDrive", &ConfigurableJoint::zDrive);
        t.Field("targetPosition", &ConfigurableJoint::targetPosition);
        t.Field("connectedMassScale", &ConfigurableJoint::connectedMassScale);
        t.Field("limitDrivenMass", &ConfigurableJoint::limitDrivenMass);
    }

protected:
private:
    friend class PhysicsWorld;

    /// The connected anchor that puts both anchor points together in the current poses.
    Vec3 DerivedConnectedAnchor() const;
    /// Keeps the derived connected anchor and the rest rotation for the current poses.
    void CaptureConnection();
    /// Before the joint is simulated: captures what a new connection or anchor needs.
    void PrepareConnection();

    Ref<RigidBody> _connectedBody;
    bool _autoConfigureConnectedAnchor = true;
    Vec3 _connectedAnchor{0.0f};
    bool _captured = false;  // the connection's anchor and rest rotation are kept
    Vec3 _capturedAnchor{0.0f};
    const RigidBody* _capturedFor = nullptr;
    Quat _restRotation{1, 0, 0, 0};  // connected⁻¹ × this body, at connection
};

}  // namespace host
