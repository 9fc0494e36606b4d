#include "game/stack/StackCons.h"

#include <algorithm>
#include <vector>

#include "game/camera/CameraController.h"
#include "game/services/VibratorWrapper.h"
#include "game/stack/Brick.h"
#include "game/stack/BrickEffect.h"
#include "game/stack/ColumnBricks.h"
#include "game/stack/Inventory.h"
#include "game/support/EffectBurst.h"
#include "game/support/SoundCues.h"
#include "game/support/StringContainer.h"
#include "host/audio/SoundEffect.h"
#include "host/camera/ImpulseSource.h"
#include "host/content/Registry.h"
#include "host/graphics/Camera.h"
#include "host/physics/Collider.h"
#include "host/scene/Require.h"
#include "host/tween/Tween.h"

HOST_COMPONENT(StackCons, "StackCons")

namespace {

constexpr float kColumnAngle = 90.0f;
constexpr float kLayOutDelay = 0.1f;
// A brick is measured by its mesh when it is placed.
const char* const kNoMesh = "The brick has no mesh filter to measure";

/// The column on the first child of the finish zone's node, or nullptr.
ColumnBricks* ColumnOf(const host::Node& finishZone) {
    host::Node* first = finishZone.ChildCount() > 0 ? finishZone.Child(0) : nullptr;
    return first ? first->GetComponent<ColumnBricks>() : nullptr;
}

}  // namespace

void StackCons::OnStart() {
    _brick = GetComponent<Brick>();
    _brickEffect = GetComponent<BrickEffect>();
    _sourseImpulse = GetComponent<host::ImpulseSource>();
}

void StackCons::PickUp(Inventory& pickUpObj) {
    VibratorWrapper::Vibrate(10);
    host::SoundEffect::Raise(GetNode(), SoundCues::PickUp);
    pickUpObj.ChooseMethod(GetNode(), host::Require(_brick->ThisMesh(), kNoMesh));
    pickUpObj.ConnectedBrick(*_brick->Joint());
    pickUpObj.AddBrick(*_brick);
}

bool StackCons::TriggerMatters(const host::Node& other) {
    return other.tag == StringContainer::obstacle ||
           other.GetComponent<CameraController>() != nullptr;
}

void StackCons::OnTriggerEnter(host::Collider& other) {
    host::Node& otherNode = other.GetNode();
    CameraController* finishZone = otherNode.GetComponent<CameraController>();
    if (otherNode.tag == StringContainer::obstacle && _brick->isPickUp) {
        host::Camera* camera = host::Camera::Main();
        if (_sourseImpulse && camera) _sourseImpulse->GenerateImpulse(camera->GetNode().Right());
        VibratorWrapper::Vibrate(50);
        host::SoundEffect::Raise(GetNode(), SoundCues::KnockOff);
        PlayBurst(GetWorld(), GetNode().Position(), BurstLooks::Dust());
        if (Inventory::Exists()) Inventory::Instance()->JumpBrick(*_brick);
        return;
    }
    if (finishZone) LayOutWithTail(ColumnOf(otherNode));
}

void StackCons::LayOutWithTail(ColumnBricks* column) {
    // Only a carried brick is laid in: a thrown one (no longer listed) may cross the zone in
    // its arc, and one already laid in stays where the column put it.
    if (!column || _brick->isFinish || !Inventory::Exists()) return;
    const std::vector<host::Ref<Brick>>& bricks = Inventory::Instance()->Bricks();
    auto self = std::find(bricks.begin(), bricks.end(), _brick.Get());
    if (self == bricks.end()) return;
    // The bricks behind this one hang on it and would be dragged off with it to the column:
    // they go in right after it, in stack order.
    std::vector<host::Ref<Brick>> order(self, bricks.end());
    for (const host::Ref<Brick>& brick : order) {
        if (!brick || brick->isFinish) continue;
        if (StackCons* cons = brick->GetComponent<StackCons>())
            cons->StartRoutine(cons->LayerOutBrick(column));
    }
}

host::Routine StackCons::LayerOutBrick(host::Ref<ColumnBricks> columnBricks) {
    Brick& brick = *_brick;
    brick.Delete();
    host::Tweens::Kill(GetNode());  // nothing but the column moves a brick laid into it
    if (Inventory::Exists()) Inventory::Instance()->isCanPickUp = false;
    VibratorWrapper::Vibrate(20);
    brick.MarkFinish();
    _brickEffect->PlaySmoke();
    co_await host::WaitSeconds{kLayOutDelay};
    if (!columnBricks) co_return;

    host::Node& node = GetNode();
    const host::MeshFilter& mesh = host::Require(brick.ThisMesh(), kNoMesh);
    host::Vec3 size = mesh.LocalBounds().size;
    float xSize = node.LocalScale().z * size.z;
    float ySize = node.LocalScale().y * size.y;
    columnBricks->PlaceBrick(node, xSize, ySize, kColumnAngle);
    columnBricks->AddBrick(brick);
    _brickEffect->PlaySpark();
}
