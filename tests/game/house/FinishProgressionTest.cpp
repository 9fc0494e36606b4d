// The finish's house progression through whole levels of the real build.
#include "host/core/Log.h"
#include "tests/game/house/HouseFixture.h"

namespace {

// The expected level range. A block covers the levels from min up to but not including max, and
// current counts from min, so {4, 8, 0} stands for level 4.
struct Progress {
    int min, max, current;
};

void ExpectProgress(GameData& game, Progress expected, const std::string& when) {
    EXPECT_EQ(game.MinLevelOffset.Value(), expected.min) << when;
    EXPECT_EQ(game.MaxLevelOffset.Value(), expected.max) << when;
    EXPECT_EQ(game.CurrentLevel.Value(), expected.current) << when;
}

}  // namespace

using FinishProgressionTest = HouseFixture;

TEST_F(FinishProgressionTest, FourLevelsWithoutCompletingReplayTheBlockAndKeepTheSlots) {
    StartHost();
    // Each pass carries one brick, so four passes fill 4 of the 12 slots. The house stays
    // unfinished, and current goes from 3 back to 0 while the range stays at 0 to 4.
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(Game().CurrentLevel.Value(), level);
        EXPECT_EQ(World().LoadedScene(1)->buildIndex, level + 1) << "the block's level " << level;
        Carry(1);
        CrossFinish();
        // About 0.67 s at 60 frames per second, enough for one brick's flight and the level's end,
        // which comes about 0.4 s after the crossing.
        host->RunFrames(40);
        ASSERT_EQ(ends.size(), static_cast<std::size_t>(level + 1));
        EXPECT_TRUE(ends.back().win);
        EXPECT_EQ(SavedSlots(), Filled(level + 1)) << "after level " << level;
        NextLevel();
        EXPECT_EQ(SlotFlags(), Filled(level + 1)) << "the next level's house shows the slots";
    }
    ExpectProgress(Game(), {0, 4, 0}, "after four levels");
}

TEST_F(FinishProgressionTest, CompletingTheHouseMovesToTheNextBlockAtOnce) {
    // Eleven of twelve slots are filled, so a single brick completes the house on the block's
    // second level. The two levels left in the block are skipped.
    SaveProgress(0, 1, Filled(11));
    StartHost();
    Carry(1);
    CrossFinish();
    host->RunFrames(40);
    ASSERT_EQ(ends.size(), 1u);
    ExpectProgress(Game(), {4, 8, 0}, "after completing on the block's level 1");
    EXPECT_TRUE(SavedSlots().empty()) << "the next house starts with no progress";
    EXPECT_TRUE(NodeNamed("Roof").ActiveSelf());
    NextLevel();
    EXPECT_EQ(World().LoadedScene(1)->buildIndex, 5) << "level 4, the first of the next block";
    // The saved list is empty at this point, and the new house reads that as twelve empty slots.
    EXPECT_EQ(SlotFlags(), Filled(0));
}

TEST_F(FinishProgressionTest, CompletingTheLastWholeBlockWrapsToTheFirst) {
    // The block after levels 4 to 7 would need levels 8 to 11, but the build has only 10, so the
    // range returns to the first block.
    SaveProgress(4, 3, Filled(11));
    StartHost();
    Carry(1);
    CrossFinish();
    host->RunFrames(40);
    ExpectProgress(Game(), {0, 4, 0}, "(8, 12) does not fit 10 levels");
}

TEST_F(FinishProgressionTest, WhatIsOnDiskMatchesTheHouseTheWinPanelShows) {
    SaveProgress(0, 0, Filled(2));
    StartHost();
    Carry(2);
    CrossFinish();
    host->RunFrames(40);
    ASSERT_EQ(ends.size(), 1u);
    // Closing the game on the win panel: a new process reads what is on disk.
    StartHost();
    EXPECT_EQ(Game().CurrentLevel.Value(), 1);
    EXPECT_EQ(SavedSlots(), Filled(4)) << "the bricks just built were written with the level";
    host->RunFrames(10);
    EXPECT_EQ(SlotFlags(), Filled(4));
}

TEST_F(FinishProgressionTest, ASecondCrossingBuildsNothingMore) {
    StartHost();
    CrossFinish();
    // With no bricks carried the level ends in the frame of the crossing, so no further frames are
    // needed here.
    ASSERT_EQ(ends.size(), 1u);
    host::Collider* line = NodeNamed("Finish").GetComponent<host::Collider>();
    // Switching the trigger off for two frames lets the runner leave it, so that switching it on
    // again counts as a new entry.
    line->SetEnabled(false);
    host->RunFrames(2);
    CrossFinish();
    host->RunFrames(10);
    EXPECT_EQ(ends.size(), 1u) << "the level ends once";
    EXPECT_EQ(Game().CurrentLevel.Value(), 1) << "the level range advances once";
}

TEST_F(FinishProgressionTest, AFinishWithoutTheSavedHouseStillEndsTheLevelAsWon) {
    // The last argument asks for house 2, while this finish has only one. The range falls back
    // from 4 to 8 to the first block, but the current level of 1 is kept.
    SaveProgress(4, 1, Filled(3), 2);
    host::LogCapture log;
    StartHost();
    EXPECT_EQ(log.Count(host::LogLevel::Error, "The finish has no house 2 (it has 1)"), 1);
    EXPECT_FALSE(NodeNamed("Finish").Find("House")->ActiveSelf()) << "no house is shown";
    ExpectProgress(Game(), {0, 4, 1}, "the level range starts again");
    Carry(2);
    CrossFinish();
    host->RunFrames(60);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].win);
    EXPECT_EQ(LooseBrick('A').GetNode().LocalScale(), host::Vec3(0))
        << "bricks without a slot shrink";
    // The win still advances the current level from 1 to 2, even though nothing was built.
    EXPECT_EQ(Game().CurrentLevel.Value(), 2);
    EXPECT_EQ(SavedSlots(), Filled(3)) << "the saved slots are left alone";
}
