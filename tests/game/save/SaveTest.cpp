/*
 * Checks when a changed stored value reaches the preferences as a document under "Data", and how
 * such a document is read back. Tests add a save system to a node, change values through its
 * Data() and look at the text in an in-memory Prefs. That Prefs is made current first, because a
 * save system reads the stored text as it is created. With no delay a change is written within
 * SetValue itself; otherwise a cooldown that runs with the world's frames, or the system's
 * destruction, brings the write.
 */
#include <gtest/gtest.h>

#include "game/save/SaveLoadSystem.h"
#include "host/core/Log.h"
#include "host/prefs/Prefs.h"
#include "tests/HostFixture.h"

class SaveTest : public HostFixture {
protected:
    SaveTest() { host::Prefs::SetCurrent(&prefs); }
    // Runs before the prefs member is destroyed, so the current pointer is not left dangling.
    ~SaveTest() override { host::Prefs::SetCurrent(nullptr); }

    SaveLoadSystem* MakeSaveSystem(float saveDelay) {
        auto* system = MakeNode("Save")->AddComponent<SaveLoadSystem>();
        system->saveDelay = saveDelay;
        return system;
    }

    host::Prefs prefs;  // in memory
};

TEST_F(SaveTest, WritesOnceAtTheFirstChangeAndThenAtEachCooldownsEnd) {
    SaveLoadSystem* system = MakeSaveSystem(2.0f);
    StoredValue<int>& coins = system->Data().Game.Coins;
    std::vector<std::pair<float, std::string>> writes;
    std::string last;
    // Sees a write only by its changed text, and notes the time at which it looked.
    auto watch = [&] {
        std::string now = prefs.GetString("Data");
        if (now != last) writes.push_back({host::Time::TimeSinceStart(), now});
        last = now;
    };
    const float frame = 0.1f;
    for (int i = 0; i < 60; ++i) {
        if (i == 0) coins.SetValue(1);   // t = 0: written at once
        if (i == 5) coins.SetValue(2);   // t = 0.5: inside the cooldown, waits for its end
        if (i == 25) coins.SetValue(3);  // t = 2.5: inside the second cooldown
        // Looking before the frame runs catches the immediate write at time 0; a write made during
        // a frame is seen on the next pass.
        watch();
        world.RunFrame(frame);
    }
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_NEAR(writes[0].first, 0.0f, 1e-4f);
    // One frame of lateness is allowed here and two for the next write, since the second cooldown
    // starts from a write that may itself be late.
    EXPECT_NEAR(writes[1].first, 2.0f, 0.11f);
    EXPECT_NEAR(writes[2].first, 4.0f, 0.21f);
    EXPECT_NE(writes[2].second.find(R"("Coins":{"value":3})"), std::string::npos);
}

TEST_F(SaveTest, AnUnchangedValueNeitherSavesNorNotifies) {
    SaveLoadSystem* system = MakeSaveSystem(0.0f);
    StoredValue<bool>& sound = system->Data().Settings.SoundEnabled;
    int notified = 0;
    sound.OnValueChanged.Add([&](bool) { ++notified; });
    // Sound is on by default, so this sets the value it already has.
    sound.SetValue(true);
    BoolList sameList = system->Data().Game.House.Value();
    system->Data().Game.House.SetValue(sameList);
    EXPECT_EQ(notified, 0);
    // With a zero delay even one save would have left the key by now, as the real change below
    // does without a frame being run.
    EXPECT_FALSE(prefs.HasKey("Data"));
    sound.SetValue(false);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(prefs.HasKey("Data"));
}

TEST_F(SaveTest, AnUnreadableDocumentIsKeptAsideAndTheDefaultsStart) {
    // Each one is kept under a key of its own: a later damaged document never replaces an earlier
    // one.
    struct Case {
        const char* stored;
        const char* keptAs;
    } cases[] = {{"{not json", "Data.corrupt"},
                 {R"({"Game":{"Level":{"value":"three"}}})", "Data.corrupt-2"},
                 {"[1,2]", "Data.corrupt-3"},
                 {R"({"Game":{"Level":{"value":2147483648}}})", "Data.corrupt-4"}};
    // The preferences last through the whole loop, so the numbered names depend on the order of
    // the cases. The last number is one more than a 32-bit int can hold.
    for (const auto& [stored, keptAs] : cases) {
        prefs.SetString("Data", stored);
        host::LogCapture log;
        SaveLoadSystem* system = MakeSaveSystem(0.0f);
        // The quotes are part of the search, so "Data.corrupt" does not also match
        // "Data.corrupt-2".
        EXPECT_EQ(log.Count(host::LogLevel::Warning, "\"" + std::string(keptAs) + "\""), 1)
            << stored;
        EXPECT_EQ(prefs.GetString(keptAs), stored);
        EXPECT_EQ(prefs.GetString("Data"), stored) << "nothing is written at creation";
        EXPECT_EQ(system->Data().Game.MaxLevelOffset.Value(), 4);
        // The next pass needs a new system, as the text is read at creation.
        world.DestroyImmediate(&system->GetNode());
    }
}

TEST_F(SaveTest, AnOlderDocumentKeepsDefaultsForMissingMembersAndIgnoresUnknownOnes) {
    prefs.SetString("Data", R"({"Game":{"Level":{"value":7},"Extra":{"value":1}},"Other":1})");
    SaveLoadSystem* system = MakeSaveSystem(0.0f);
    EXPECT_EQ(system->Data().Game.Level.Value(), 7);
    EXPECT_EQ(system->Data().Game.MaxLevelOffset.Value(), 4);
    EXPECT_TRUE(system->Data().Settings.VibrationEnabled.Value());
    EXPECT_FALSE(prefs.HasKey("Data.corrupt"));
}

TEST_F(SaveTest, WithoutASaveSystemAChangeStillNotifies) {
    host::LogCapture log;
    StoredValue<int> level(0);
    int seen = -1;
    level.OnValueChanged.Add([&](int v) { seen = v; });
    level.SetValue(5);
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(log.Count(host::LogLevel::Info, "SaveLoadSystem MonoSingletons is null"), 1);
}

TEST_F(SaveTest, ASaveWaitingForItsCooldownIsWrittenWhenTheGameCloses) {
    SaveLoadSystem* system = MakeSaveSystem(5.0f);
    system->Data().Game.Coins.SetValue(1);
    // The first change was written at once and began the 5 s cooldown. No frame runs after this
    // one, so only the destruction can write it.
    system->Data().Game.Coins.SetValue(2);
    EXPECT_NE(prefs.GetString("Data").find(R"("Coins":{"value":1})"), std::string::npos);
    world.DestroyImmediate(&system->GetNode());  // the world destroys it at exit too
    EXPECT_NE(prefs.GetString("Data").find(R"("Coins":{"value":2})"), std::string::npos);
}
