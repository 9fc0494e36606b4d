// Where joining bricks are put in each of the four arrangements, on an unswaying stack.
#include <array>
#include <cmath>

#include "tests/game/stack/StackFixture.h"

namespace {

// Fixture bricks are scaled (2, 0.5, 1) on a unit box: 2 long turned, 1 long unturned, 0.5 high.
constexpr float kTurnedLength = 2.0f;
constexpr float kUnturnedLength = 1.0f;
constexpr float kHeight = 0.5f;

struct PlacementCase {
    const char* arrangement;
    float yaw;
    std::array<host::Vec3, 9> offsets;  // from the start place, for n = 0..8
};

std::array<host::Vec3, 9> OneRow(float s) {
    std::array<host::Vec3, 9> offsets;
    for (int n = 0; n < 9; ++n) offsets[n] = {0, 0, n * s};
    return offsets;
}

std::array<host::Vec3, 9> TwoCourses(float s) {
    const float z[9] = {0, 1, 0.5f, 2, 1.5f, 3, 2.5f, 4, 3.5f};
    std::array<host::Vec3, 9> offsets;
    for (int n = 0; n < 9; ++n) offsets[n] = {0, (n >= 2 && n % 2 == 0) ? kHeight : 0.0f, z[n] * s};
    return offsets;
}

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.arrangement;
}

class StackPlacementTest : public StackFixture,
                           public ::testing::WithParamInterface<PlacementCase> {};

}  // namespace

TEST_P(StackPlacementTest, PutsBrickNAtItsPlaceWithTheArrangementsYaw) {
    const PlacementCase& c = GetParam();
    SetArrangement(c.arrangement);
    const char* names[9] = {"Brick A", "Brick B", "Brick C", "Brick D", "Brick E",
                            "Brick F", "Brick G", "Brick H", "Brick I"};
    // Placed and listed the way a pickup does it, with no physics step in between.
    for (int n = 0; n < 9; ++n) {
        Brick& brick = BrickNamed(names[n]);
        Stack().ChooseMethod(brick.GetNode(), *brick.ThisMesh());
        Stack().AddBrick(brick);
        SCOPED_TRACE(n);
        ExpectNear(brick.GetNode().Position(), StartPlace() + c.offsets[n]);
        EXPECT_NEAR(std::fmod(Yaw(brick.GetNode().Rotation()) + 1.0f, 360.0f) - 1.0f, c.yaw, 1e-3f);
    }
    EXPECT_EQ(Stack().QuantityBricks(), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, StackPlacementTest,
    ::testing::Values(PlacementCase{"VericalPlace", 90.0f, OneRow(kTurnedLength)},
                      PlacementCase{"HorizontalPlace", 0.0f, OneRow(kUnturnedLength)},
                      PlacementCase{"PyramidalVericalPlace", 90.0f, TwoCourses(kTurnedLength)},
                      PlacementCase{"PyramidalHorizontalPlace", 0.0f, TwoCourses(kUnturnedLength)}),
    [](const auto& info) { return std::string(info.param.arrangement); });
