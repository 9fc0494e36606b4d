// The synthesiser and the sound description: every shipped sound is made, starts and ends in
// silence, stays below full scale and comes out the same every time; a bad description is
// refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "host/audio/SoundBank.h"
#include "host/audio/Synth.h"

namespace {

// Built from the source directory set at compile time, so the file is found whatever directory the
// tests run in.
const std::filesystem::path Description =
    std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content" / "sounds" / "sounds.json";

// The largest distance from 0 on either side; 0 for a clip with no samples.
float Peak(const host::SoundClip& clip) {
    float peak = 0.0f;
    for (float sample : clip.samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

}  // namespace

TEST(Synth, EveryShippedSoundIsMadeAudibleBelowFullScaleAndRepeatable) {
    // Two banks load and prepare on their own, so the comparison below sets one synthesis against
    // another, not a clip against itself.
    host::SoundBank bank, again;
    bank.Load(Description);
    again.Load(Description);
    bank.Prepare();
    again.Prepare();
    std::vector<std::string> names = bank.Names();
    // With no names the loop would check nothing and still pass.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const host::SoundClip* clip = bank.Find(name);
        ASSERT_NE(clip, nullptr);
        // An assertion that stops the test, since the first and last samples are read below.
        ASSERT_GT(clip->Frames(), 100);
        EXPECT_GT(Peak(*clip), 0.05f) << "audible";
        EXPECT_LT(Peak(*clip), 0.95f) << "room below full scale";
        // Exact equality of the floats: noise from a generator with a varying seed would fail
        // here.
        EXPECT_EQ(clip->samples, again.Find(name)->samples) << "the same every time";
        if (bank.IsMusic(name)) {
            EXPECT_EQ(clip->channels, 2);
            EXPECT_GE(clip->Frames(), 4 * host::AudioSampleRate) << "a loop of a few seconds";
        } else {
            EXPECT_EQ(clip->channels, 1);
            EXPECT_LT(clip->Frames(), 2 * host::AudioSampleRate) << "effects are short";
            EXPECT_LT(std::fabs(clip->samples.front()), 0.01f) << "starts from silence";
            // Playback stops after the last sample, so one far from 0 would be heard as a click.
            EXPECT_LT(std::fabs(clip->samples.back()), 0.001f) << "ends in silence";
        }
    }
}

TEST(Synth, NotesAndSweepsHaveTheirFrequencies) {
    EXPECT_FLOAT_EQ(host::NoteFrequency("A4"), 440.0f);
    // Equal temperament from A4: C4 is 9 semitones lower, 440 * 2^(-9/12) = 261.63. F#3 is 15
    // lower and Bb2 is 23 lower.
    EXPECT_NEAR(host::NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(host::NoteFrequency("F#3"), 185.0f, 0.01f);
    EXPECT_NEAR(host::NoteFrequency("Bb2"), 116.54f, 0.01f);

    // An octave up through the frequency scale: twice the rising zero crossings.
    nlohmann::json tone = {{"layers", {{{"wave", "sine"}, {"freq", 300}, {"length", 0.5}}}}};
    // A sine rises through 0 once a cycle, so the count is the frequency times the length.
    // Neighbouring samples are compared directly, which suits a clip of one channel.
    auto crossings = [](const host::SoundClip& clip) {
        int count = 0;
        for (std::size_t i = 1; i < clip.samples.size(); ++i)
            if (clip.samples[i - 1] < 0.0f && clip.samples[i] >= 0.0f) ++count;
        return count;
    };
    int base = crossings(host::SynthesiseEffect(tone));
    // 300 Hz for 0.5 s is 150 cycles; the margin of 2 allows for the ends of the clip.
    EXPECT_NEAR(base, 150, 2);
    // Doubling the count also needs the length to stay the same: a clip half as long at twice the
    // frequency would give `base` again.
    EXPECT_NEAR(crossings(host::SynthesiseEffect(tone, 2.0f)), 2 * base, 2);
}

// `message` is only a part of the expected error text, so the wording around it may change.
struct BadDescription {
    const char* json;
    const char* message;
};

class SynthRefuses : public ::testing::TestWithParam<BadDescription> {};

TEST_P(SynthRefuses, ABadDescriptionWithAMessage) {
    host::SoundBank bank;
    // Some faults may show on parsing and others only when the sounds are made, so both calls are
    // inside the try and either may throw.
    try {
        bank.Parse(GetParam().json);
        bank.Prepare();
        FAIL() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

// Each description breaks one rule, so its message can only come from that rule. In the last,
// three entries do not divide the 4 steps; "C4 . H2 ." has four, so there the note name is the
// only fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, SynthRefuses,
    ::testing::Values(
        BadDescription{"[1, 2]", "not a JSON object"},
        BadDescription{R"({"effects": []})", "'effects' must be an object"},
        BadDescription{R"({"effects": {"a": {"layers": []}}})", "sound 'a': an effect needs"},
        BadDescription{R"({"effects": {"a": {"layers": [{"wave": "bell", "length": 1}]}}})",
                       "unknown wave 'bell'"},
        BadDescription{R"({"effects": {"a": {"layers": [{"wave": "sine", "freq": 1}]}}})",
                       "'length' must be more than 0"},
        BadDescription{R"({"effects": {"a": {"layers": [{"wave": "saw", "length": 1}]}}})",
                       "needs 'freq'"},
        BadDescription{R"({"music": {"m": {"steps": 4, "tracks": [{"voice": {"layers": [
            {"wave": "sine", "freq": 440, "length": 0.1}]}, "notes": "C4 . H2 ."}]}}})",
                       "'H2' is not a note"},
        BadDescription{R"({"music": {"m": {"steps": 4, "tracks": [{"voice": {"layers": [
            {"wave": "sine", "freq": 440, "length": 0.1}]}, "notes": "x . ."}]}}})",
                       "whole fraction"}));
