// Loose bricks of a shipped level are shaded a little differently from each other, within a
// few percent of the template's colour, and the same level always gets the same shades.
#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "game/stack/Brick.h"
#include "host/graphics/Mesh.h"
#include "tests/game/stack/ShippedLevelFixture.h"

class ShadeVariationTest : public ShippedLevelFixture {
protected:
    std::vector<host::Color> BrickColours() {
        std::vector<host::Color> colours;
        for (Brick* brick : InLevel<Brick>())
            colours.push_back(brick->ThisRenderer()->material.color);
        return colours;
    }
};

TEST_F(ShadeVariationTest, BricksDifferALittleAndTheSameLevelRepeatsItsShades) {
    const host::Color base{0.78f, 0.27f, 0.16f, 1.0f};  // templates/Brick.json
    Load(1);
    std::vector<host::Color> first = BrickColours();
    ASSERT_FALSE(first.empty());
    std::set<std::tuple<float, float, float>> distinct;
    for (const host::Color& c : first) {
        distinct.insert({c.r, c.g, c.b});
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(c[channel], base[channel], 0.1f) << "channel " << channel;
        EXPECT_EQ(c.a, 1.0f);
    }
    EXPECT_GT(distinct.size(), first.size() / 2) << "most bricks have a shade of their own";

    Load(1);
    EXPECT_EQ(BrickColours(), first);
}
