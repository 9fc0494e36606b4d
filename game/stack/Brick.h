#pragma once
// One collectable brick: its state, its pickup into the runner's stack, its release and its
// throw off the stack.  Sits beside StackCons, MoveCons and BrickEffect on the brick's node;
// the mesh, its renderer and the pickup pulse may sit on a child node, so that the pulse
// animates the look and never the node that carries the body, the collider and the scale by
// which the stack measures the brick.
#include "game/stack/TypeOfPlace.h"
#include "host/graphics/Mesh.h"
#include "host/math/Math.h"
#include "host/physics/ConfigurableJoint.h"
#include "host/physics/RigidBody.h"
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

namespace host {
class Collider;
class ScaleFeedback;
}  // namespace host

class BrickEffect;
class Inventory;
class MoveCons;
class StackCons;

class Brick : public host::Behaviour {
public:
    host::Node* thisTransform = nullptr;
    /// Carried, being thrown off, or lying in the finish column (read-only: set through
    /// SetPickUp, which also starts or stops the loose brick's spin).
    const bool& isPickUp = _isPickUp;
    /// Laid into the finish column; never cleared (read-only: set through MarkFinish).
    const bool& isFinish = _isFinish;

    /// Marks the brick carried (thrown, laid) or loose; a loose brick spins in place.
    void SetPickUp(bool pickUp);
    /// Marks the brick laid into the finish column.
    void MarkFinish();
    host::MeshFilter* ThisMesh() const { return _mesh.Get(); }
    /// The joint to the brick in front (or the runner); nullptr while loose.
    host::ConfigurableJoint* Joint() const { return _joint.Get(); }
    host::RigidBody* ThisRigidbody() const { return _rb.Get(); }
    host::MeshRenderer* ThisRenderer() const { return _thisRenderer.Get(); }
    void SetThisRenderer(host::MeshRenderer* renderer) { _thisRenderer = renderer; }

    /// Takes the joint out of the physics at once and destroys it, stops the body and untags
    /// the brick.
    void Delete();
    /// The throw to a world point; run by the stack after Delete.
    host::Routine Jump(host::Vec3 target);
    /// Plays the scale feedback at the brick with intensity 1, when the brick has one.
    void PlayFeedbacks();
    void PlaySparkEffect();
    /// Adds the configurable joint of a pickup.
    void InstantiateJoint();

    void OnStart() override;
    void OnLateUpdate() override;
    void OnTriggerEnter(host::Collider& other) override;
    /// A brick reacts only to the runner's trigger (tagged "Player").
    static bool TriggerMatters(const host::Node& other);

private:
    void PickUp();
    void ConfigurateJoint(const Inventory& stack);
    void ChooseAxis(TypeOfPlace methodPlace);
    void Release(Inventory& stack);
    /// Lets the frame loop pass OnLateUpdate by while it has nothing to check.
    void RefreshLateUpdateIdle();

    bool _isPickUp = false;
    bool _isFinish = false;
    host::Ref<host::ScaleFeedback> _feedbackScale;
    host::Ref<host::MeshFilter> _mesh;
    host::Ref<host::ConfigurableJoint> _joint;
    host::Ref<host::RigidBody> _rb;
    host::Ref<StackCons> _stack;
    host::Ref<MoveCons> _move;
    host::Ref<host::MeshRenderer> _thisRenderer;
    host::Ref<BrickEffect> _takeEffect;
};
