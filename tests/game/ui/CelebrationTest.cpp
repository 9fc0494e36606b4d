// The moments of play that the interface celebrates, on the game's own content, headless: the
// vibrations of the win panel and of the roof follow the settings' switch, the roof flashes
// the screen, the win panel shows how far the house is built, and the frame-rate counter is
// only there for testers.
#include <algorithm>

#include "game/flow/QAConsole.h"
#include "game/house/Finish.h"
#include "game/house/House.h"
#include "game/house/HouseBrick.h"
#include "game/stack/Inventory.h"
#include "game/ui/hud/FPSCounter.h"
#include "game/ui/kit/ProgressBar.h"
#include "game/ui/kit/ScreenFlash.h"
#include "game/ui/panels/SettingsUI.h"
#include "game/ui/panels/WinUI.h"
#include "host/particles/ParticleSystem.h"
#include "host/ui/Canvas.h"
#include "tests/game/ui/InterfaceFixture.h"

using namespace Velmar::UI;

namespace {

// Looks through the whole list, because other parts of the game may have asked for vibrations of
// their own in the meantime.
bool Requested(std::int64_t milliseconds) {
    const std::vector<std::int64_t>& requests = host::Haptics::Requests();
    return std::find(requests.begin(), requests.end(), milliseconds) != requests.end();
}

struct SwitchCase {
    const char* name;
    bool vibrationOn;
};

// GoogleTest finds this overload by the argument's type and uses it in failure messages, where it
// would otherwise print the struct's raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << "vibration " << c.name;
}

class CelebrationTest : public InterfaceFixture, public ::testing::WithParamInterface<SwitchCase> {
protected:
    /// Starts a run with the vibration switch as the case has it, flipped through the panel.
    void StartWithSwitch() {
        StartRun();
        // The "On" case touches nothing and relies on the switch being on after StartRun. The
        // "Off" case goes through the panel's buttons, so the path from the setting to the haptics
        // is tested too.
        if (!GetParam().vibrationOn) {
            SettingsUI& settings = Find<SettingsUI>();
            Tap(*settings.settings);
            Seconds(0.25f);
            Tap(*settings.vibrationButton);
            ASSERT_FALSE(host::Haptics::Enabled());
        }
        // Cleared last, so vibrations from starting the run or tapping the buttons are not
        // mistaken for those of the celebration.
        host::Haptics::ClearRequests();
    }
};

}  // namespace

TEST_P(CelebrationTest, WinPanelBuzzesOnlyWhenVibrationIsOn) {
    StartWithSwitch();
    GameC::Instance()->LevelEnd(true);
    Seconds(0.1f);
    // One comparison serves both cases: the request must be there with the switch on and absent
    // with it off.
    EXPECT_EQ(Requested(30), GetParam().vibrationOn);
}

TEST_P(CelebrationTest, RoofFlashesTheScreenAndBuzzesOnlyWhenVibrationIsOn) {
    StartWithSwitch();
    House* house = Find<Finish>().CurrentHouse();
    ASSERT_NE(house, nullptr);
    host::Image& flash = *Find<ScreenFlash>().GetComponent<host::Image>();
    house->InstallationRoof();
    Seconds(0.8f);
    // The flash is sampled at three moments: 0.8 s, while the roof is still coming down, 1.0 s,
    // just after it lands, and 1.7 s, when the flash has faded. The vibration belongs to the
    // landing as well, so it must not be there at the first sample.
    EXPECT_EQ(flash.color.a, 0.0f) << "no flash before the roof has come down";
    EXPECT_FALSE(Requested(150));
    Seconds(0.2f);
    EXPECT_GT(flash.color.a, 0.3f) << "the flash as the roof lands";
    EXPECT_EQ(Requested(150), GetParam().vibrationOn);
    // Adds up the live particles of each visible node named "Burst" and of the systems below it,
    // so the effect may be split over several systems. Hidden ones are skipped.
    int burst = 0;
    World().ForEachLiveNode([&](host::Node& node) {
        if (node.name != "Burst" || !node.ActiveInHierarchy()) return;
        for (auto* system : node.GetComponentsInChildren<host::ParticleSystem>())
            burst += system->ParticleCount();
    });
    EXPECT_GT(burst, 20) << "a burst over the house";
    Seconds(0.7f);
    EXPECT_EQ(flash.color.a, 0.0f) << "and it is gone again";
}

// The last argument names the two instances "On" and "Off". GoogleTest requires such names to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Switch, CelebrationTest,
                         ::testing::Values(SwitchCase{"On", true}, SwitchCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceFixture, WinPanelShowsTheHouseSlotsFilledOfAll) {
    StartRun();
    Finish& finish = Find<Finish>();
    House* house = finish.CurrentHouse();
    ASSERT_NE(house, nullptr);
    const auto& slots = house->Bricks();
    // More than three slots are needed so that the indices below are valid and the house is still
    // unfinished with three filled.
    ASSERT_GT(slots.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) slots[i]->isEmpty = false;
    // The runner, carrying nothing, crosses the line: the level ends with three slots filled.
    Find<Inventory>().GetNode().SetPosition(finish.GetNode().Position());
    WinUI& win = Find<WinUI>();
    // The panel opens some time after the line is crossed, so the test waits for it for a limited
    // time instead of a fixed delay.
    ASSERT_TRUE(game->RunUntil([&] { return win.content->ActiveSelf(); }, 60));
    ASSERT_TRUE(win.houseProgress);
    // Gives the bar time to reach its final value. With 12 slots, for example, the text would read
    // "3 / 12" and the fill would be 0.25.
    Seconds(0.8f);
    EXPECT_TRUE(win.houseProgress->GetNode().ActiveInHierarchy());
    EXPECT_EQ(win.houseProgress->text->text, "3 / " + std::to_string(slots.size()));
    EXPECT_NEAR(win.houseProgress->bar->fillAmount, 3.0f / static_cast<float>(slots.size()), 1e-3f);
}

TEST_F(InterfaceFixture, FrameRateCounterIsShownOnlyInTestersRuns) {
    for (bool qa : {false, true}) {
        SCOPED_TRACE(qa ? "with the QA console" : "without it");
        // The flag is set before the run starts, since the run is built with it in force.
        QAConsole::SetAvailable(qa);
        StartRun();
        // The counter reports the frames of the last second, so more than one second has to pass
        // before its text means anything.
        Seconds(1.2f);
        FPSCounter* counter = nullptr;
        // The counter exists in both runs. Only the draw lists below tell whether a player would
        // see it.
        World().ForEachLiveNode([&](host::Node& node) {
            if (!counter) counter = node.GetComponent<FPSCounter>();
        });
        ASSERT_NE(counter, nullptr);
        bool drawn = false;
        auto* ui = World().FindSystem<host::UiSystem>();
        for (const host::Canvas* canvas : ui->Canvases())
            for (const host::UiDrawItem& item : ui->DrawList(*canvas))
                drawn = drawn || item.label == counter->counterText.Get();
        EXPECT_EQ(drawn, qa);
        if (qa) {
            const std::string& shown = counter->counterText->text;
            // Either value is right, depending on whether the frame on the edge of the one-second
            // window is counted.
            EXPECT_TRUE(shown == "60" || shown == "61") << "frames of the last second: " << shown;
        }
    }
    // The flag is static and would otherwise carry over into the tests that run afterwards.
    QAConsole::SetAvailable(false);
}
