// Listening to the game: a run records its mix (as --audio-out does) while the test notes the
// frames where bricks are picked up and land in the house, and checks that sounds start there;
// before the first touch only the tutorial hint is heard; the sound switch silences the mix at
// once and brings it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "app/Autoplay.h"
#include "game/house/HouseBrick.h"
#include "game/save/SaveLoadSystem.h"
#include "game/stack/Inventory.h"
#include "game/ui/panels/SettingsUI.h"
#include "game/ui/panels/WinUI.h"
#include "game/ui/tutorial/TutorialController.h"
#include "tests/WavSamples.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

using Velmar::UI::SettingsUI;
using Velmar::UI::TutorialController;

constexpr int FrameSamples = host::AudioSampleRate / 60;
constexpr int Blocks = 4;  // onsets are looked for in quarters of a frame
constexpr int BlockSamples = FrameSamples / Blocks;

/// Loudness of each quarter frame (root mean square of both channels, full scale 1).
std::vector<double> BlockLevels(const WavSamples& wav) {
    std::vector<double> levels;
    for (std::size_t start = 0; start + BlockSamples <= wav.Frames(); start += BlockSamples) {
        double sum = 0.0;
        for (std::size_t i = 2 * start; i < 2 * (start + BlockSamples); ++i)
            sum += static_cast<double>(wav.samples[i]) * wav.samples[i];
        levels.push_back(std::sqrt(sum / (2.0 * BlockSamples)) / 32768.0);
    }
    return levels;
}

/// Frames in which a sound starts: a quarter frame much louder than the two before it.
std::set<int> OnsetFrames(const WavSamples& wav) {
    std::vector<double> levels = BlockLevels(wav);
    std::set<int> frames;
    for (std::size_t b = 0; b < levels.size(); ++b) {
        double before = std::max(b >= 1 ? levels[b - 1] : 0.0, b >= 2 ? levels[b - 2] : 0.0);
        if (levels[b] > 0.003 && levels[b] > 1.6 * before)
            frames.insert(static_cast<int>(b / Blocks));
    }
    return frames;
}

bool OnsetWithin(const std::set<int>& onsets, int frame, int frames) {
    auto it = onsets.lower_bound(frame);
    return it != onsets.end() && *it <= frame + frames;
}

double Share(const std::vector<int>& frames, const std::set<int>& onsets) {
    auto heard = std::count_if(frames.begin(), frames.end(),
                               [&](int frame) { return OnsetWithin(onsets, frame, 2); });
    return frames.empty() ? 0.0 : static_cast<double>(heard) / static_cast<double>(frames.size());
}

class GameSound : public InterfaceFixture {
protected:
    GameSound() {
        audioFile =
            std::filesystem::temp_directory_path() /
            ("brickrun-sound-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".wav");
        baseOptions.audioOut = audioFile;
    }
    ~GameSound() override { std::filesystem::remove(audioFile); }

    /// Ends the run and reads what it recorded.
    WavSamples Recorded() {
        game.reset();
        return ReadWav(audioFile);
    }

    std::filesystem::path audioFile;
};

/// What happened in which frame of a run that the bot plays.
struct Moments {
    std::vector<int> pickups, landings, hints;
    int firstTouch = -1;
    int levelEnd = -1;
};

}  // namespace

TEST_F(GameSound, PickupsAndLandingsAreHeardAndBeforeTheFirstTouchOnlyTheHint) {
    baseOptions.music = false;
    baseOptions.seed = 3;
    StartGame();
    Autoplay bot(World());
    Moments moments;
    int frame = 0;
    int touchId = TutorialController::StartPlayingEvent.Add([&](bool) {
        if (moments.firstTouch < 0) moments.firstTouch = frame;
    });
    bool won = false;

    host::Ref<Inventory> runner;
    bool picked = false;
    const host::Scene* level = nullptr;
    std::vector<host::Ref<HouseBrick>> slots;
    long filled = 0;
    bool hintShown = false;
    for (; frame < 60 * 120 && moments.levelEnd < 0; ++frame) {
        bot.BeforeFrame();
        game->RunFrame();
        if (frame == 0) GameC::Instance()->OnLevelEnd.Add([&](bool win) { won = win; });
        if (won) moments.levelEnd = frame;
        if (Inventory::Exists() && runner.Get() != Inventory::Instance()) {
            runner = Inventory::Instance();
            runner->OnAddBricks.Add([&] { picked = true; });
        }
        if (picked) moments.pickups.push_back(frame);
        picked = false;
        if (host::Scene* loaded = World().LoadedScene(1); loaded && loaded != level) {
            level = loaded;
            slots.clear();
            for (int i = 0; i < loaded->RootCount(); ++i)
                for (HouseBrick* slot : loaded->Root(i)->GetComponentsInChildren<HouseBrick>())
                    slots.emplace_back(slot);
            filled = -1;
        }
        long now = std::count_if(slots.begin(), slots.end(), [](const host::Ref<HouseBrick>& s) {
            return s && s->BrickRenderer() && s->BrickRenderer()->Enabled();
        });
        if (filled >= 0 && now > filled) moments.landings.push_back(frame);
        filled = now;
        bool hint = Find<TutorialController>().tutorialItems[0]->GetNode().ActiveSelf();
        if (hint && !hintShown) moments.hints.push_back(frame);
        hintShown = hint;
    }
    TutorialController::StartPlayingEvent.Remove(touchId);
    WavSamples wav = Recorded();
    ASSERT_TRUE(wav.valid);
    ASSERT_GE(moments.levelEnd, 0) << "the bot won the level";
    ASSERT_FALSE(moments.hints.empty());
    ASSERT_GT(moments.pickups.size(), 10u);
    ASSERT_GT(moments.landings.size(), 5u);

    std::set<int> onsets = OnsetFrames(wav);
    EXPECT_GE(Share(moments.pickups, onsets), 0.8) << moments.pickups.size() << " pickup frames";
    EXPECT_GE(Share(moments.landings, onsets), 0.8) << moments.landings.size() << " landing frames";

    // Before the first touch: silence, then the hint's cue, and nothing else starts.
    ASSERT_GT(moments.firstTouch, moments.hints.front());
    int hint = moments.hints.front();
    auto beforeHint = wav.samples.begin() + 2 * FrameSamples * hint;
    EXPECT_TRUE(std::all_of(wav.samples.begin(), beforeHint, [](std::int16_t s) { return s == 0; }))
        << "silent until the hint";
    EXPECT_TRUE(OnsetWithin(onsets, hint, 2)) << "the hint is heard";
    for (int onset : onsets) {
        if (onset >= moments.firstTouch) break;
        EXPECT_LE(onset, hint + 2) << "a sound before the first touch that is not the hint";
    }
}

TEST_F(GameSound, TheSoundSwitchSilencesTheMixAtOnceAndBringsItBack) {
    StartRun();
    Seconds(2.0f);  // the music has faded in
    SettingsUI& settings = Find<SettingsUI>();
    Tap(*settings.settings);
    Seconds(0.3f);
    int offAt = World().GetClock().frameCount;
    Tap(*settings.soundButton);  // two frames: down, up (the switch acts on the up)
    Seconds(1.0f);
    int onAt = World().GetClock().frameCount;
    Tap(*settings.soundButton);
    Seconds(1.0f);
    EXPECT_TRUE(SLS::Data().Settings.SoundEnabled.Value());
    WavSamples wav = Recorded();
    ASSERT_TRUE(wav.valid);

    auto level = [&](int firstFrame, int frames) {
        double peak = 0.0;
        for (std::size_t i = 2 * FrameSamples * static_cast<std::size_t>(firstFrame);
             i < 2 * FrameSamples * static_cast<std::size_t>(firstFrame + frames); ++i)
            peak = std::max(peak, std::fabs(wav.samples[i] / 32768.0));
        return peak;
    };
    EXPECT_GT(level(offAt - 30, 30), 0.01) << "music under play";
    // The frame counter names the frame about to run: the up is frame offAt + 1.
    EXPECT_EQ(level(offAt + 2, onAt - offAt - 2), 0.0) << "silent from the frame after the switch";
    EXPECT_GT(level(onAt + 2, 30), 0.01) << "the music is back at once";
}

TEST_F(GameSound, TheMusicDucksUnderTheWinPanelAndComesBackAfter) {
    StartRun();
    Seconds(3.0f);  // the music has faded in
    auto loudness = [](const WavSamples& wav, int firstFrame) {
        // Over two seconds: one bar of the music, so that bars of different weight compare.
        double sum = 0.0;
        std::size_t first = 2 * FrameSamples * static_cast<std::size_t>(firstFrame);
        std::size_t count = 2 * FrameSamples * 120;
        for (std::size_t i = first; i < first + count; ++i)
            sum += static_cast<double>(wav.samples[i]) * wav.samples[i];
        return std::sqrt(sum / static_cast<double>(count));
    };
    int before = World().GetClock().frameCount;
    Seconds(2.0f);
    Find<Velmar::UI::WinUI>().Show();
    Seconds(1.0f);  // the win's own sound is over
    int ducked = World().GetClock().frameCount;
    Seconds(2.0f);
    Find<Velmar::UI::WinUI>().Hide();
    Seconds(1.0f);
    int after = World().GetClock().frameCount;
    Seconds(2.0f);
    WavSamples wav = Recorded();
    ASSERT_TRUE(wav.valid);
    double full = loudness(wav, before);
    ASSERT_GT(full, 100.0);
    EXPECT_NEAR(loudness(wav, ducked) / full, 0.3, 0.1) << "ducked to the music's ducked volume";
    EXPECT_NEAR(loudness(wav, after) / full, 1.0, 0.25) << "back to full";
}
