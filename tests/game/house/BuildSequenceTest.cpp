// The flight of the carried bricks into the house, timed from the runner's crossing.
#include <optional>

#include "host/content/Registry.h"
#include "tests/game/house/HouseFixture.h"

namespace {

double g_entryTime = -1.0;

// Notes when the runner's collider enters the finish line.
class EntryProbe : public host::Behaviour {
public:
    void OnTriggerEnter(host::Collider& other) override {
        if (other.GetNode().GetComponent<Inventory>() && g_entryTime < 0.0)
            g_entryTime = GetWorld().GetClock().time;
    }
};

}  // namespace

HOST_COMPONENT(EntryProbe, "EntryProbe")

class BuildSequenceTest : public HouseFixture {
protected:
    // Short frames, so that the waits of the timeline land close to their nominal times.
    BuildSequenceTest() {
        g_entryTime = -1.0;
        frameSeconds = 1.0f / 240.0f;
    }

    /// Crosses the line and runs for 1.2 s, noting when each event was first seen, in
    /// seconds after the crossing.
    void CrossAndWatch(const std::vector<std::pair<std::string, std::function<bool()>>>& events) {
        NodeNamed("Finish").AddComponent<EntryProbe>();
        seen.assign(events.size(), std::nullopt);
        NodeNamed("Finish").GetComponent<host::Collider>()->SetEnabled(true);
        for (int frame = 0; frame < FramesIn(1.2f); ++frame) {
            host->RunFrame();
            for (std::size_t i = 0; i < events.size(); ++i)
                if (!seen[i] && g_entryTime >= 0.0 && events[i].second())
                    seen[i] = World().GetClock().time - g_entryTime;
        }
        ASSERT_GE(g_entryTime, 0.0) << "the runner never crossed the line";
    }

    void ExpectSeenAt(std::size_t event, double seconds, double within = 0.02) {
        ASSERT_TRUE(seen[event].has_value()) << "event " << event << " never happened";
        EXPECT_NEAR(*seen[event], seconds, within) << "event " << event;
    }

    double EndAfterEntry() const { return ends.at(0).time - g_entryTime; }

    std::vector<std::optional<double>> seen;
};

TEST_F(BuildSequenceTest, ThreeBricksTwoSlotsFollowTheTimeline) {
    SaveProgress(0, 0, Filled(10));
    StartHost();
    Carry(3);
    host::Node& a = LooseBrick('A').GetNode();
    host::Node& b = LooseBrick('B').GetNode();
    host::Node& c = LooseBrick('C').GetNode();
    CrossAndWatch(
        {{"released", [&] { return !Stack().Contains(LooseBrick('C')); }},
         {"brick 1 jumps", [&] { return !Slot(10).isEmpty; }},
         {"brick 1 lands", [&] { return !a.ActiveSelf() && Slot(10).BrickRenderer()->Enabled(); }},
         {"brick 2 jumps", [&] { return !Slot(11).isEmpty; }},
         {"brick 2 lands", [&] { return !b.ActiveSelf() && Slot(11).BrickRenderer()->Enabled(); }},
         {"brick 3 shrinks", [&] { return c.LocalScale().x < 1.999f; }},
         {"level ends", [&] { return !ends.empty(); }}});
    for (auto [event, at] : std::vector<std::pair<int, float>>{
             {0, 0.3f}, {1, 0.3f}, {2, 0.4f}, {3, 0.4f}, {4, 0.5f}, {5, 0.5f}, {6, 0.5f}})
        ExpectSeenAt(static_cast<std::size_t>(event), at);
    EXPECT_TRUE(c.ActiveSelf()) << "a brick without a slot stays, shrunk";
    EXPECT_NEAR(c.LocalScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(NodeNamed("Roof").ActiveSelf()) << "the two bricks completed the house";
    EXPECT_EQ(Game().MinLevelOffset.Value(), 4);
    EXPECT_NEAR(glm::distance(a.Position(), Slot(10).GetNode().Position()), 0.0f, 1e-3f);
}

TEST_F(BuildSequenceTest, SurplusBricksAllShrinkTogether) {
    SaveProgress(0, 0, Filled(11));
    StartHost();
    Carry(3);
    host::Node& b = LooseBrick('B').GetNode();
    host::Node& c = LooseBrick('C').GetNode();
    CrossAndWatch({{"brick 2 shrinks", [&] { return b.LocalScale().x < 1.999f; }},
                   {"brick 3 shrinks", [&] { return c.LocalScale().x < 1.999f; }}});
    ExpectSeenAt(0, 0.4f);
    ExpectSeenAt(1, 0.4f);
    EXPECT_EQ(*seen[0], *seen[1]);
    EXPECT_NEAR(EndAfterEntry(), 0.4, 0.02);
}

TEST_F(BuildSequenceTest, AnEmptyStackEndsTheLevelInTheFrameOfTheCrossing) {
    SaveProgress(0, 2, Filled(3));
    StartHost();
    CrossAndWatch({});
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(EndAfterEntry(), 0.0);
    EXPECT_EQ(Game().CurrentLevel.Value(), 3);
    EXPECT_EQ(SavedSlots(), Filled(3));
}

TEST_F(BuildSequenceTest, BricksLaidIntoTheColumnStillFlyIntoTheHouse) {
    SaveProgress(0, 0, Filled(0));
    StartHost();
    Carry(2);
    // The finish zone comes over the runner and its stack, as if the runner ran into it.
    NodeNamed("Director").SetPosition(Runner().Position() + host::Vec3(0, 0, 1));
    host->RunFrames(FramesIn(0.5f));
    EXPECT_TRUE(LooseBrick('A').isFinish && LooseBrick('B').isFinish) << "laid into the column";
    EXPECT_FALSE(Stack().isCanPickUp);

    host::Node& b = LooseBrick('B').GetNode();
    CrossAndWatch({{"brick 2 lands", [&] { return !Slot(1).isEmpty && !b.ActiveSelf(); }}});
    ExpectSeenAt(0, 0.5f);
    EXPECT_EQ(SavedSlots(), Filled(2));
}

// Three hours into a session, at the game's 60 frames per second, every wait of the sequence
// still ends in the frame where its time is reached: five flights at 0.3 + 0.1 i s after the
// crossing and the level's end at 0.8 s, each within one frame.
TEST_F(BuildSequenceTest, KeepsItsTimelineThreeHoursIntoASession) {
    frameSeconds = 1.0f / 60.0f;
    clockStart = 3 * 60 * 60;
    SaveProgress(0, 0, Filled(0));
    StartHost();
    Carry(5);
    std::vector<std::pair<std::string, std::function<bool()>>> events;
    for (int i = 0; i < 5; ++i)
        events.push_back(
            {"brick " + std::to_string(i + 1) + " jumps", [this, i] { return !Slot(i).isEmpty; }});
    events.push_back({"level ends", [&] { return !ends.empty(); }});
    CrossAndWatch(events);
    const double frame = 1.0 / 60.0;
    for (std::size_t i = 0; i < 5; ++i) ExpectSeenAt(i, 0.3 + 0.1 * static_cast<double>(i), frame);
    ExpectSeenAt(5, 0.8, frame);
}
