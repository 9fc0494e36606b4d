// Houses and their slots on a small scene: restoring saved slots, the checks, the roof.
#include <gtest/gtest.h>

#include "game/house/House.h"
#include "game/house/HouseBrick.h"
#include "game/save/SaveLoadSystem.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/particles/ParticleSystem.h"
#include "tests/HostFixture.h"

class HouseTest : public HostFixture {
protected:
    // A quarter of the 0.02 s between two reveals, so slots that come on one after another do so
    // in different frames and their times can be told apart.
    static constexpr float FrameSeconds = 0.005f;

    /// Loads the house scene with `saved` as the saved slot list and runs its first frame.
    void LoadHouse(const std::vector<bool>& saved) {
        host::SceneManager& scenes = world.GetSceneManager();
        scenes.SetContentRoot(std::string(BRICKRUN_SOURCE_DIR) + "/tests/fixtures/house");
        scenes.SetBuildList({"scenes/Houses.json"});
        world.SetActiveScene(&scenes.LoadNow(0));
        // The list goes in before the first frame runs, so house code that restores its slots in
        // that frame already finds it.
        SLS::Data().Game.House.SetValue(std::make_shared<std::vector<bool>>(saved));
        Frames(1, FrameSeconds);
    }

    void ExpectStaysEmpty(std::size_t savedSize);
    House& HouseNamed(const std::string& name) {
        return *world.FindNode(name)->GetComponent<House>();
    }
    House& Big() { return HouseNamed("House"); }

    /// Runs `seconds` and returns, per slot of the big house, when its renderer came on (-1:
    /// never).
    std::vector<float> RevealTimes(float seconds) {
        // Clock times are not negative, so -1 cannot be mistaken for a reveal.
        std::vector<float> times(12, -1.0f);
        for (int frame = 0; frame * FrameSeconds < seconds; ++frame) {
            Frames(1, FrameSeconds);
            // Only the first frame in which a renderer is found enabled counts; the time is read
            // after that frame has run.
            for (std::size_t i = 0; i < 12; ++i)
                if (times[i] < 0.0f && Big().Bricks()[i]->BrickRenderer()->Enabled())
                    times[i] = world.GetClock().time;
        }
        return times;
    }
};

TEST_F(HouseTest, SavedSlotsAreRestoredAndRevealedOneAfterAnother) {
    std::vector<bool> saved(12, true);
    // In the saved list true means empty, the same sense as isEmpty, so these four slots are the
    // filled ones.
    for (int filled : {0, 3, 4, 11}) saved[static_cast<std::size_t>(filled)] = false;
    LoadHouse(saved);
    std::vector<float> times = RevealTimes(0.3f);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(Big().Bricks()[i]->isEmpty, saved[i]) << i;
        EXPECT_EQ(times[i] >= 0.0f, !saved[i]) << "only filled slots are shown: " << i;
    }
    // Each wait ends in the first frame at or after its end: up to one frame late.
    const float late = FrameSeconds + 1e-4f;
    // Slots 1 and 2 lie between these two. If each cost a wait, the gap would be 0.06 s, far
    // outside the tolerance of about one frame.
    EXPECT_NEAR(times[3] - times[0], 0.02f, late);
    EXPECT_NEAR(times[4] - times[3], 0.02f, late);
    EXPECT_NEAR(times[11] - times[4], 0.02f, late) << "empty slots are skipped without a wait";
    // The reveal begins 0.02 s after the first physics step of the house's life.
    EXPECT_GT(times[0], 0.02f);
    EXPECT_LE(times[0], 0.02f + world.GetClock().fixedDeltaTime + late);
    // The slot's scale differs on every axis, so a pop that ended at a uniform scale would fail
    // here.
    EXPECT_NEAR(glm::distance(Big().Bricks()[0]->GetNode().LocalScale(), host::Vec3(2, 0.5f, 1)),
                0.0f, 1e-4f)
        << "the pop ends at the slot's own scale";
}

// Every entry says "filled", so applying even part of a list of the wrong length would show: with
// 5 entries, slots 0 to 4 would lose their empty flag.
void HouseTest::ExpectStaysEmpty(std::size_t savedSize) {
    // Capturing starts before the load because the warning may come while the house restores its
    // slots.
    host::LogCapture log;
    LoadHouse(std::vector<bool>(savedSize, false));
    std::vector<float> times = RevealTimes(0.2f);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_TRUE(Big().Bricks()[i]->isEmpty) << i;
        EXPECT_LT(times[i], 0.0f) << i;
    }
    EXPECT_EQ(log.Count(host::LogLevel::Warning, "saved house has 5 slots but this house has 12"),
              savedSize == 5 ? 1 : 0);
}

TEST_F(HouseTest, AnEmptySavedListStartsNoReveal) {
    ExpectStaysEmpty(0);
}

TEST_F(HouseTest, ASavedListOfAnotherLengthIsIgnoredWithAWarning) {
    ExpectStaysEmpty(5);
}

TEST_F(HouseTest, CheckWinAndFindEmptyReadTheSlotFlags) {
    LoadHouse({});
    House& house = Big();
    host::Material anyMaterial;
    EXPECT_FALSE(house.CheckWin());
    EXPECT_EQ(house.FindEmpty(anyMaterial), 0);
    // The flags are written directly, with no reveal, as both checks depend on them alone. With 0
    // to 10 filled, the one empty index left is 11.
    for (std::size_t i = 0; i < 11; ++i) house.Bricks()[i]->isEmpty = false;
    EXPECT_FALSE(house.CheckWin()) << "one empty slot left";
    EXPECT_EQ(house.FindEmpty(anyMaterial), 11);
    house.Bricks()[11]->isEmpty = false;
    EXPECT_TRUE(house.CheckWin());
    EXPECT_EQ(house.FindEmpty(anyMaterial), -1);
    // This has to be the last step, since it takes away the slots that the lines above index.
    house.SetBricks({});
    EXPECT_TRUE(house.CheckWin()) << "a house without slots counts as complete";
}

TEST_F(HouseTest, InstallingTheRoofRaisesEachDecorationToItsMarker) {
    LoadHouse({});
    host::Node& roof = *world.FindNode("House")->Find("Roof");
    // Taken before the rise: the marker sits below the roof node and would move along with it.
    host::Vec3 marker = roof.Find("Roof Place")->Position();
    Big().InstallationRoof();
    EXPECT_TRUE(roof.ActiveSelf());
    EXPECT_TRUE(roof.Find("Dust")->GetComponent<host::ParticleSystem>()->IsPlaying());
    // 100 frames of 0.005 s make 0.5 s of a 1 s rise, so the roof should be midway between its
    // starting height of 10 and the marker. The 120 frames that follow bring the total to 1.1 s,
    // just past the end.
    Frames(100, FrameSeconds);  // half the rise
    EXPECT_NEAR(roof.Position().y, (marker.y + 10.0f) / 2.0f, 0.1f) << "a linear rise";
    Frames(120, FrameSeconds);
    EXPECT_NEAR(glm::distance(roof.Position(), marker), 0.0f, 1e-4f);

    House& bare = HouseNamed("Bare House");
    bare.InstallationRoof();  // no decorations: nothing to do
    Frames(1, FrameSeconds);
    EXPECT_EQ(bare.GetNode().ChildCount(), 2);
}

TEST_F(HouseTest, ALandingBouncesTheSlotAndAMissingSmokeTemplateIsReported) {
    // Opened before the load, so the single error expected at the end covers the load as well as
    // PlaySmoke on the big house's slot, which must add none.
    host::LogCapture log;
    LoadHouse({});
    HouseBrick& slot = *Big().Bricks()[0];
    host::Vec3 rest = slot.GetNode().LocalScale();
    slot.PlaySmoke();
    slot.StartRoutine(slot.ScaleEffect());
    // 10 frames are 0.05 s, the end of the way up; 14 more leave 0.07 s for the way back, with a
    // few frames to spare.
    Frames(10, FrameSeconds);
    EXPECT_NEAR(slot.GetNode().LocalScale().x, rest.x * 1.2f, 1e-3f) << "up in 0.05 s";
    Frames(14, FrameSeconds);  // the way back starts in the frame after the way up ended
    EXPECT_NEAR(glm::distance(slot.GetNode().LocalScale(), rest), 0.0f, 1e-3f) << "and back";
    EXPECT_EQ(log.Count(host::LogLevel::Error, "Haven`t smoke prefab effect"), 1)
        << "the bare house's first slot has no smoke template";
}
