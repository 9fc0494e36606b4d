#include "game/stack/Brick.h"

#include "game/stack/BrickEffect.h"
#include "game/stack/Counter.h"
#include "game/stack/Inventory.h"
#include "game/stack/MoveCons.h"
#include "game/stack/PickupPopup.h"
#include "game/stack/StackCons.h"
#include "game/support/StringContainer.h"
#include "host/content/Registry.h"
#include "host/feedback/ScaleFeedback.h"
#include "host/physics/Collider.h"
#include "host/scene/World.h"

HOST_COMPONENT(Brick, "Brick")

namespace {

// Drives of the joint's sideways axis (N/m, N·s/m).  The first brick hangs stiffly on the
// runner.  The next ones, up to kSwayingBricks, hang on a soft, lightly damped drive that moves
// the brick's whole mass: they swing out past the runner's new line after a swerve and come
// back.  The bricks behind them hang on a drive whose driven mass the physics caps so that it
// never rings: they follow without passing on more sway than they get, so a stack of any
// length settles and a long tail is back within a few seconds.
constexpr float kFirstSpring = 20000.0f;
constexpr float kFirstDamper = 200.0f;
constexpr int kSwayingBricks = 25;
constexpr float kSwaySpring = 1500.0f;
constexpr float kSwayDamper = 30.0f;
constexpr float kSpring = 2000.0f;
constexpr float kDamper = 30.0f;

// Seconds a thrown brick stays uncollectable.
constexpr float kThrowSeconds = 0.5f;

}  // namespace

void Brick::OnStart() {
    thisTransform = &GetNode();
    // The mesh, its renderer and the pickup pulse may sit on a child, so that the pulse never
    // changes the scale of the node that carries the body and the collider.
    host::Node& node = GetNode();
    _feedbackScale = node.GetComponentInChildren<host::ScaleFeedback>();
    _mesh = node.GetComponentInChildren<host::MeshFilter>();
    _rb = GetComponent<host::RigidBody>();
    _stack = GetComponent<StackCons>();
    _move = GetComponent<MoveCons>();
    _thisRenderer = node.GetComponentInChildren<host::MeshRenderer>();
    _takeEffect = GetComponent<BrickEffect>();
    RefreshLateUpdateIdle();
}

bool Brick::TriggerMatters(const host::Node& other) {
    return other.tag == StringContainer::player;
}

void Brick::OnTriggerEnter(host::Collider& other) {
    if (other.GetNode().tag != StringContainer::player || isPickUp) return;
    if (!Inventory::Exists() || !Inventory::Instance()->isCanPickUp) return;
    PickUp();
}

void Brick::OnLateUpdate() {
    // A listed brick whose joint has gone becomes loose where it stands.  Only a carried brick
    // not laid into the column is called (RefreshLateUpdateIdle).
    if (!isPickUp || _joint || isFinish || !Inventory::Exists()) return;
    Inventory& stack = *Inventory::Instance();
    if (stack.Contains(*this)) Release(stack);
}

void Brick::Release(Inventory& stack) {
    stack.Forget(*this);
    SetPickUp(false);
    GetNode().tag = StringContainer::untagged;
}

void Brick::PickUp() {
    if (_joint) return;
    Inventory& stack = *Inventory::Instance();
    SetPickUp(true);
    InstantiateJoint();
    ConfigurateJoint(stack);
    ChooseAxis(stack.MethodPlace());
    GetNode().tag = StringContainer::player;
    _stack->PickUp(stack);
    PlayFeedbacks();
    _takeEffect->PlaySpark();
    if (Counter* counter = stack.GetNode().GetComponentInChildren<Counter>())
        PickupPopup::Launch(GetNode().Position(), *counter);
}

void Brick::SetPickUp(bool pickUp) {
    _isPickUp = pickUp;
    RefreshLateUpdateIdle();
    if (_move) _move->FollowBrick();
}

void Brick::MarkFinish() {
    _isFinish = true;
    RefreshLateUpdateIdle();
}

void Brick::RefreshLateUpdateIdle() {
    // OnLateUpdate returns at once for a loose brick and for one laid into the column, which
    // are most of the bricks of a level.
    SetLateUpdateIdle(!_isPickUp || _isFinish);
}

void Brick::InstantiateJoint() {
    _joint = GetNode().AddComponent<host::ConfigurableJoint>();
}

void Brick::ConfigurateJoint(const Inventory& stack) {
    int index = stack.QuantityBricks();  // the new brick is not listed yet
    bool sways = index > 0 && index < kSwayingBricks;
    host::JointDrive drive = _joint->xDrive;
    drive.positionSpring = index <= 0 ? kFirstSpring : sways ? kSwaySpring : kSpring;
    drive.positionDamper = index <= 0 ? kFirstDamper : sways ? kSwayDamper : kDamper;
    _joint->SetXDrive(drive);
    _joint->SetZDrive(drive);
    _joint->SetConnectedMassScale(0.0f);
    _joint->SetLimitDrivenMass(!sways);
}

void Brick::ChooseAxis(TypeOfPlace methodPlace) {
    // With the yaw each arrangement gives, the one free axis is world x in every case.
    host::ConfigurableJoint& joint = *_joint;
    joint.SetAngularXMotion(host::JointMotion::Locked);
    joint.SetAngularYMotion(host::JointMotion::Locked);
    joint.SetAngularZMotion(host::JointMotion::Locked);
    switch (methodPlace) {
        case TypeOfPlace::VericalPlace:
        case TypeOfPlace::PyramidalVericalPlace:
            joint.SetXMotion(host::JointMotion::Locked);
            joint.SetYMotion(host::JointMotion::Locked);
            joint.SetZMotion(host::JointMotion::Free);
            break;
        case TypeOfPlace::HorizontalPlace:
        case TypeOfPlace::PyramidalHorizontalPlace:
            joint.SetXMotion(host::JointMotion::Free);
            joint.SetYMotion(host::JointMotion::Locked);
            joint.SetZMotion(host::JointMotion::Locked);
            break;
    }
}

void Brick::Delete() {
    if (host::ConfigurableJoint* joint = _joint.Get()) {
        // Out of the solver at once: a frame may run further physics steps before the
        // destruction at its end, and the joint would drive the brick on in them.
        joint->SetEnabled(false);
        GetWorld().Destroy(joint);
    }
    _joint.Reset();
    if (_rb) _rb->SetVelocity(host::Vec3(0.0f));
    GetNode().tag = StringContainer::untagged;
}

host::Routine Brick::Jump(host::Vec3 target) {
    if (!_move) co_return;
    host::Ref<Brick> self(this);
    _move->DropOut(target);
    PlayFeedbacks();
    co_await host::WaitSeconds{kThrowSeconds};
    if (self) self->SetPickUp(false);
}

void Brick::PlayFeedbacks() {
    if (_feedbackScale) _feedbackScale->PlayFeedbacks(GetNode().Position(), 1.0f);
}

void Brick::PlaySparkEffect() {
    _takeEffect->PlaySpark();
}
