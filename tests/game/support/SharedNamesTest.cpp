// The shared name constants are what scenes and materials spell: a typo here breaks content.
#include <gtest/gtest.h>

#include <type_traits>

#include "game/support/Animations.h"
#include "game/support/GameResources.h"
#include "game/support/MaterialProperties.h"
#include "game/support/ObjectsTags.h"

TEST(SharedNamesTest, NamesMatchWhatContentSpells) {
    EXPECT_EQ(ObjectsTags::Player, "Player");
    EXPECT_EQ(Animations::Idle, "Idle");
    EXPECT_EQ(MaterialProperties::Emission, "_EmissionColor");
    EXPECT_TRUE(std::is_empty_v<GameResources>);
}
