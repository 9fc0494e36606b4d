#pragma once
// The column the stack is laid into at the finish: two bricks side by side along world x per
// layer, layer upon layer, starting at this node's position.
#include <vector>

#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class Brick;

class ColumnBricks : public host::Behaviour {
public:
    /// Bricks laid in, in order.
    const std::vector<host::Ref<Brick>>& Bricks() const { return _bricks; }
    int QuantityBricks() const { return static_cast<int>(_bricks.size()); }

    /// Puts `brick` at the column's next place (xSize across the width, ySize its height, angle
    /// its yaw in degrees), as if the listed bricks were all there is.
    void PlaceBrick(host::Node& brick, float xSize, float ySize, float angle);
    /// Lists the brick unless it is already listed.
    void AddBrick(Brick& brick);

private:
    host::Vec3 NextPosition(float xSize, float ySize) const;
    host::Vec3 PositionOf(int index) const;

    std::vector<host::Ref<Brick>> _bricks;
};
