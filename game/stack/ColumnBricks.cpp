#include "game/stack/ColumnBricks.h"

#include <algorithm>

#include "game/stack/Brick.h"
#include "host/content/Registry.h"

HOST_COMPONENT(ColumnBricks, "ColumnBricks")

void ColumnBricks::PlaceBrick(host::Node& brick, float xSize, float ySize, float angle) {
    brick.SetPositionAndRotation(NextPosition(xSize, ySize), host::Math::Euler(0.0f, angle, 0.0f));
}

void ColumnBricks::AddBrick(Brick& brick) {
    if (std::find(_bricks.begin(), _bricks.end(), &brick) != _bricks.end()) return;
    _bricks.emplace_back(&brick);
}

host::Vec3 ColumnBricks::NextPosition(float xSize, float ySize) const {
    int n = QuantityBricks();
    if (n == 0) return GetNode().Position();
    host::Vec3 last = PositionOf(n - 1);
    // An odd count completes the layer to the right of its partner; an even one starts a new
    // layer above the left brick of the layer below.
    if (n % 2 == 1) return {last.x + xSize, last.y, GetNode().Position().z};
    return {PositionOf(n - 2).x, last.y + ySize, last.z};
}

host::Vec3 ColumnBricks::PositionOf(int index) const {
    return _bricks[index]->GetNode().Position();
}
