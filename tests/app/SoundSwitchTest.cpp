// The sound switch across processes: switched off in the settings panel of one run, the next
// run's recorded sound (--audio-out) is silence from its first frame; switched on again, runs
// from the same saved state record the same sound, sample for sample, well below full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/save/SaveLoadSystem.h"
#include "game/ui/panels/SettingsUI.h"
#include "tests/ProcessRun.h"
#include "tests/WavSamples.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

namespace fs = std::filesystem;

class SoundSwitchAcrossRuns : public InterfaceFixture {
protected:
    SoundSwitchAcrossRuns() : dir(fs::temp_directory_path() / "brickrun-sound-switch") {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SoundSwitchAcrossRuns() override { fs::remove_all(dir); }

    /// Flips the sound switch through the panel in a run of its own, which then ends.
    void FlipTheSoundSwitch() {
        StartRun();
        Velmar::UI::SettingsUI& settings = Find<Velmar::UI::SettingsUI>();
        Tap(*settings.settings);
        Seconds(0.3f);
        Tap(*settings.soundButton);
        Seconds(1.0f);  // past the save cooldown
        game.reset();
    }

    /// The game played by the bot for one level in another process, from a copy of the saved
    /// state, recording its sound.
    WavSamples PlayElsewhere(const std::string& name) {
        fs::path prefs = dir / (name + ".json"), wav = dir / (name + ".wav");
        fs::copy_file(prefsFile, prefs, fs::copy_options::overwrite_existing);
        ProcessResult run = Brickrun("--headless --autoplay --levels 1 --seed 2 --content " +
                                     std::string(BRICKRUN_SOURCE_DIR) + "/content --prefs " +
                                     prefs.string() + " --audio-out " + wav.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        return ReadWav(wav);
    }

    fs::path dir;
};

bool Silent(const WavSamples& wav) {
    return std::all_of(wav.samples.begin(), wav.samples.end(),
                       [](std::int16_t s) { return s == 0; });
}

}  // namespace

TEST_F(SoundSwitchAcrossRuns, OffIsSilenceFromTheFirstFrameOfTheNextRunAndOnSoundsTheSameEachTime) {
    FlipTheSoundSwitch();
    WavSamples off = PlayElsewhere("off");
    ASSERT_TRUE(off.valid);
    EXPECT_EQ(off.channels, 2);
    EXPECT_EQ(off.rate, 48000);
    EXPECT_EQ(off.bits, 16);
    EXPECT_GT(off.Frames(), 10u * 48000) << "a level's worth of sound";
    EXPECT_TRUE(Silent(off));

    FlipTheSoundSwitch();
    WavSamples on = PlayElsewhere("on"), again = PlayElsewhere("again");
    ASSERT_TRUE(on.valid);
    EXPECT_FALSE(Silent(on));
    EXPECT_EQ(on.samples, again.samples) << "the same seed and state give the same sound";
    auto loudest =
        *std::max_element(on.samples.begin(), on.samples.end(),
                          [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_LT(std::abs(loudest), 32000) << "no clipping";
}
