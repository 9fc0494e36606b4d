// The finish column's layout: two bricks per layer along world x, layer upon layer.
#include "game/stack/ColumnBricks.h"
#include "tests/game/stack/StackFixture.h"

namespace {

class ColumnBricksTest : public StackFixture {};

}  // namespace

TEST_F(ColumnBricksTest, FiveBricksMakeTwoFullLayersAndOneOnTheLeft) {
    host::Node* columnNode = MakeNode("Column");
    columnNode->SetPosition({5, 0.25f, 60});
    ColumnBricks* column = columnNode->AddComponent<ColumnBricks>();
    const float xSize = 1.0f, ySize = 0.5f;
    const host::Vec3 expected[5] = {
        {0, 0, 0}, {xSize, 0, 0}, {0, ySize, 0}, {xSize, ySize, 0}, {0, 2 * ySize, 0}};
    const char* names[5] = {"Brick A", "Brick B", "Brick C", "Brick D", "Brick E"};
    for (int n = 0; n < 5; ++n) {
        Brick& brick = BrickNamed(names[n]);
        column->PlaceBrick(brick.GetNode(), xSize, ySize, 90.0f);
        column->AddBrick(brick);
        SCOPED_TRACE(n);
        ExpectNear(brick.GetNode().Position(), columnNode->Position() + expected[n]);
        EXPECT_NEAR(Yaw(brick.GetNode().Rotation()), 90.0f, 1e-3f);
    }
    EXPECT_EQ(column->QuantityBricks(), 5);

    // Laying a listed brick again places it again but lists it once.
    Brick& again = BrickNamed("Brick E");
    column->PlaceBrick(again.GetNode(), xSize, ySize, 90.0f);
    column->AddBrick(again);
    EXPECT_EQ(column->QuantityBricks(), 5);
    ExpectNear(again.GetNode().Position(),
               columnNode->Position() + host::Vec3(xSize, 2 * ySize, 0));
}
