// Many games run one after another in one process (tests, the soak): each starts clean.
#include <gtest/gtest.h>

#include "game/services/AnalyticsHelper.h"
#include "game/ui/tutorial/TutorialController.h"
#include "tests/game/ui/InterfaceFixture.h"

using SecondWorldTest = InterfaceFixture;

TEST_F(SecondWorldTest, AGameThatEndsLeavesNoSubscriberOrStartedLevelBehind) {
    using Velmar::UI::TutorialController;
    StartRun();
    const std::size_t subscribers = TutorialController::StartPlayingEvent.Count();
    EXPECT_GT(subscribers, 0u);
    EXPECT_TRUE(AnalyticsHelper::LevelWasStarted());

    game.reset();
    EXPECT_EQ(TutorialController::StartPlayingEvent.Count(), 0u);
    EXPECT_FALSE(AnalyticsHelper::LevelWasStarted());
    EXPECT_EQ(host::World::Current(), nullptr);

    StartRun();
    EXPECT_EQ(TutorialController::StartPlayingEvent.Count(), subscribers);
    TutorialController::StartPlayingEvent.Raise(true);  // reaches only this world's runner
    game->RunFrame();
}
