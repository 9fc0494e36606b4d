#include "game/stack/Inventory.h"

#include <algorithm>

#include "game/stack/Brick.h"
#include "game/track/DropPoint.h"
#include "host/content/Registry.h"

HOST_COMPONENT(Inventory, "Inventory")

void Inventory::OnStart() {
    _rb = GetComponent<host::RigidBody>();
    _drop = GetComponent<DropPoint>();
    isCanPickUp = true;
}

void Inventory::AddBrick(Brick& brick) {
    if (Contains(brick)) return;
    OnAddBricks.Raise();
    _bricks.emplace_back(&brick);
}

void Inventory::ChooseMethod(host::Node& brick, const host::MeshFilter& sizeMesh) {
    // Rest dimensions: the brick node's own scale, which no pulse touches, times the mesh.
    host::Vec3 scale = brick.LocalScale();
    host::Vec3 size = sizeMesh.LocalBounds().size;
    // A turned brick lies with its own x along the stack, an unturned one with its z.
    switch (typePlace) {
        case TypeOfPlace::VericalPlace:
            PlaceBrick(brick, scale.x * size.x, _verticalAngle);
            break;
        case TypeOfPlace::HorizontalPlace:
            PlaceBrick(brick, scale.z * size.z, _horizontalAngle);
            break;
        case TypeOfPlace::PyramidalVericalPlace:
            PyramidalPlaceBrick(brick, scale.x * size.x, scale.y * size.y, _verticalAngle);
            break;
        case TypeOfPlace::PyramidalHorizontalPlace:
            PyramidalPlaceBrick(brick, scale.z * size.z, scale.y * size.y, _horizontalAngle);
            break;
    }
}

void Inventory::PlaceBrick(host::Node& brick, float sizeCollider, float angle) {
    // Grows from where the last brick really is, so a swaying stack stays connected.
    int n = QuantityBricks();
    host::Vec3 position =
        n == 0 ? _startPlace->Position() : PositionOf(n - 1) + host::Vec3(0, 0, sizeCollider);
    brick.SetPositionAndRotation(position, host::Math::Euler(brick.Up() * angle));
}

void Inventory::PyramidalPlaceBrick(host::Node& brick, float xOrZSize, float ySize, float angle) {
    // Odd counts extend the bottom course; even ones sit on top between the two newest bottom
    // bricks.
    int n = QuantityBricks();
    host::Vec3 position;
    if (n == 0) {
        position = _startPlace->Position();
    } else if (n % 2 == 1) {
        host::Vec3 reference = PositionOf(n >= 3 ? n - 2 : 0);
        position = reference + host::Vec3(0, 0, xOrZSize);
    } else {
        host::Vec3 last = PositionOf(n - 1);
        host::Vec3 other = PositionOf(n >= 3 ? n - 3 : 0);
        position = {last.x, last.y + ySize, host::Math::Lerp(last.z, other.z, 0.5f)};
    }
    brick.SetPositionAndRotation(position, host::Math::Euler(0.0f, angle, 0.0f));
}

void Inventory::ConnectedBrick(host::ConfigurableJoint& joint) {
    int n = QuantityBricks();
    if (n == 0) {
        joint.SetConnectedBody(_rb.Get());
        return;
    }
    joint.SetConnectedBody(_bricks[n - 1]->ThisRigidbody());
    ConnectedAncor(joint);
}

void Inventory::ConnectedAncor(host::ConfigurableJoint& joint) {
    // Zero the sideways component in the connected brick's frame, so that the brick rests
    // straight behind the one it hangs on.
    joint.SetAutoConfigureConnectedAnchor(false);
    host::Vec3 anchor = joint.ConnectedAnchor();
    if (joint.GetNode().Rotation().y != 0.0f)
        anchor.z = 0.0f;
    else
        anchor.x = 0.0f;
    joint.SetConnectedAnchor(anchor);
}

void Inventory::JumpBrick(Brick& brick) {
    int k = IndexOf(brick);
    if (k < 0) return;
    host::Vec3 hitPosition = brick.GetNode().Position();
    std::vector<host::Vec3> noPoints;
    if (_drop) _drop->FindPoints(hitPosition, QuantityBricks() - 1);
    const std::vector<host::Vec3>& points = _drop ? _drop->Points() : noPoints;

    // Bricks already laid into the column (the list's tail, laid from the far end) stay there:
    // only the carried bricks from k up to them are thrown.
    int end = k;
    while (end < QuantityBricks() && !(_bricks[end] && _bricks[end]->isFinish)) ++end;
    for (int i = end - 1; i >= k && !_bricks.empty(); --i) {
        OnSubtractBricks.Raise();
        int index = std::clamp(i, 0, QuantityBricks() - 1);
        if (Brick* thrown = _bricks[index].Get()) {
            thrown->Delete();
            if (points.empty())
                thrown->SetPickUp(false);  // nowhere to land: loose where it stands
            else
                StartRoutine(
                    thrown->Jump(points[std::clamp(i, 0, static_cast<int>(points.size()) - 1)]));
        }
        _bricks.erase(_bricks.begin() + index);
    }
    if (_drop) _drop->Points().clear();
}

void Inventory::DeleteBrick(Brick& brick) {
    int k = IndexOf(brick);
    if (k < 0) return;
    for (int i = QuantityBricks() - 1; i >= k; --i) {
        if (Brick* released = _bricks[i].Get()) released->Delete();
        _bricks.erase(_bricks.begin() + i);
    }
}

void Inventory::Forget(const Brick& brick) {
    int index = IndexOf(brick);
    if (index >= 0) _bricks.erase(_bricks.begin() + index);
}

int Inventory::IndexOf(const Brick& brick) const {
    auto it = std::find(_bricks.begin(), _bricks.end(), &brick);
    return it == _bricks.end() ? -1 : static_cast<int>(it - _bricks.begin());
}

host::Vec3 Inventory::PositionOf(int index) const {
    return _bricks[index]->GetNode().Position();
}
