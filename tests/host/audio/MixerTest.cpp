// The mixer on buffers: gain and pan, pitch, the voice limit, the music loop and its duck, and
// fades that never jump from one sample to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/audio/Mixer.h"

namespace {

using host::Mixer;
using host::SoundClip;
using host::VoiceParams;

/// A clip holding `value` in every sample: the harshest case for a fade.
SoundClip Constant(float value, int frames) {
    SoundClip clip;
    clip.samples.assign(static_cast<std::size_t>(frames), value);
    return clip;
}

SoundClip Sine(float hertz, int frames, float amplitude = 0.5f) {
    SoundClip clip;
    for (int i = 0; i < frames; ++i)
        clip.samples.push_back(amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hertz *
                                                    static_cast<float>(i) / host::AudioSampleRate));
    return clip;
}

/// `frames` stereo frames of the mix.
std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

/// The largest step between neighbouring samples of one channel.
float LargestStep(const std::vector<float>& stereo, int channel) {
    float largest = 0.0f;
    for (std::size_t i = 2 + channel; i < stereo.size(); i += 2)
        largest = std::max(largest, std::fabs(stereo[i] - stereo[i - 2]));
    return largest;
}

/// Rising zero crossings of the left channel per second.
float Frequency(const std::vector<float>& stereo) {
    int crossings = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2)
        if (stereo[i - 2] < 0.0f && stereo[i] >= 0.0f) ++crossings;
    return static_cast<float>(crossings) * host::AudioSampleRate /
           static_cast<float>(stereo.size() / 2);
}

struct GainCase {
    float volume, pan, left, right;
};

class MixerGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(MixerGain, ASteadyVoiceComesOutAtItsVolumeOnEachSide) {
    const GainCase& c = GetParam();
    SoundClip clip = Constant(0.5f, 4800);
    Mixer mixer;
    ASSERT_TRUE(mixer.Play(clip, {c.volume, 1.0f, c.pan}));
    std::vector<float> out = Render(mixer, 1000);
    // Past the fade-in, a sample in the middle.
    EXPECT_NEAR(out[2 * 500], 0.5f * c.left, 1e-5f);
    EXPECT_NEAR(out[2 * 500 + 1], 0.5f * c.right, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    VolumeAndPan, MixerGain,
    ::testing::Values(GainCase{1.0f, 0.0f, 1.0f, 1.0f}, GainCase{0.5f, 0.0f, 0.5f, 0.5f},
                      GainCase{1.0f, -1.0f, 1.0f, 0.0f}, GainCase{1.0f, 1.0f, 0.0f, 1.0f},
                      GainCase{0.8f, 0.5f, 0.4f, 0.8f}, GainCase{0.8f, -0.25f, 0.8f, 0.6f}));

TEST(Mixer, VoicesAddUpAndTheMasterVolumeScalesTheSum) {
    SoundClip a = Constant(0.2f, 48000), b = Constant(0.3f, 48000);
    Mixer mixer;
    mixer.Play(a, {});
    mixer.Play(b, {0.5f, 1.0f, 0.0f});
    EXPECT_NEAR(Render(mixer, 500)[2 * 400], 0.2f + 0.15f, 1e-5f);
    mixer.SetMasterVolume(0.5f);
    EXPECT_NEAR(Render(mixer, 500)[2 * 400], 0.175f, 1e-5f);
    mixer.SetMasterVolume(0.0f);
    std::vector<float> silent = Render(mixer, 500);
    EXPECT_TRUE(std::all_of(silent.begin() + 200, silent.end(), [](float s) { return s == 0.0f; }));
}

TEST(Mixer, LoudSumsBendBelowFullScaleInsteadOfClipping) {
    std::vector<SoundClip> loud(15, Constant(0.2f, 4800));
    Mixer mixer;
    for (int i = 0; i < 5; ++i) mixer.Play(loud[i], {});  // a sum of exactly full scale
    EXPECT_NEAR(Render(mixer, 1000)[1000], 0.976f, 0.001f);
    for (int i = 5; i < 15; ++i) mixer.Play(loud[i], {});  // three times full scale
    std::vector<float> out = Render(mixer, 1000);
    EXPECT_GT(out[1000], 0.99f);
    EXPECT_LE(*std::max_element(out.begin(), out.end()), 1.0f);
}

class MixerPitch : public ::testing::TestWithParam<float> {};

TEST_P(MixerPitch, PitchScalesTheFrequencyAndShortensTheSound) {
    float pitch = GetParam();
    constexpr int ClipFrames = 24000;
    SoundClip clip = Sine(500.0f, ClipFrames);
    Mixer mixer;
    mixer.Play(clip, {1.0f, pitch, 0.0f});
    auto sounding = static_cast<int>(ClipFrames / pitch);
    std::vector<float> out = Render(mixer, sounding - 200);
    EXPECT_NEAR(Frequency(out), 500.0f * pitch, 500.0f * pitch * 0.02f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    Render(mixer, 400);
    EXPECT_EQ(mixer.ActiveVoices(), 0) << "the voice ends with its clip";
}

INSTANTIATE_TEST_SUITE_P(Rates, MixerPitch, ::testing::Values(0.5f, 1.0f, 1.5f, 2.0f));

TEST(Mixer, AtTheVoiceLimitTheQuietestSoundIsDropped) {
    SoundClip clip = Constant(0.1f, 48000);
    Mixer mixer(4);
    for (float volume : {0.8f, 0.2f, 0.6f, 0.4f}) {
        ASSERT_TRUE(mixer.Play(clip, {volume, 1.0f, 0.0f}));
        Render(mixer, Mixer::MergeFrames);  // apart, so that each has a voice
    }

    EXPECT_TRUE(mixer.Play(clip, {0.5f, 1.0f, 0.0f})) << "louder than the 0.2 voice";
    std::vector<float> out = Render(mixer, Mixer::MergeFrames);
    EXPECT_NEAR(out[2 * 300], 0.1f * (0.8f + 0.6f + 0.4f + 0.5f), 1e-5f) << "the 0.2 voice is gone";
    EXPECT_EQ(mixer.ActiveVoices(), 4);

    EXPECT_FALSE(mixer.Play(clip, {0.3f, 1.0f, 0.0f})) << "quieter than every voice";
    EXPECT_NEAR(Render(mixer, 10)[0], 0.1f * 2.3f, 1e-5f);
}

TEST(Mixer, TheSameSoundStartedManyTimesAtOnceIsNoLouderThanItsLoudestStart) {
    SoundClip clip = Constant(0.1f, 48000);
    Mixer mixer;
    for (float volume : {0.5f, 1.0f, 0.7f}) EXPECT_TRUE(mixer.Play(clip, {volume, 1.0f, 0.0f}));
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    EXPECT_NEAR(Render(mixer, 600)[2 * 300], 0.1f, 1e-5f);
    EXPECT_TRUE(mixer.Play(clip, {}));  // 12.5 ms after the first: a voice of its own
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    EXPECT_NEAR(Render(mixer, 600)[2 * 300], 0.2f, 1e-5f);
}

TEST(Mixer, ThirtyTwoVoicesSoundTogether) {
    std::vector<SoundClip> clips;
    for (int i = 0; i < 32; ++i) clips.push_back(Constant(0.01f, 4800));
    Mixer mixer;
    EXPECT_EQ(mixer.MaxVoices(), 32);
    for (const SoundClip& clip : clips) ASSERT_TRUE(mixer.Play(clip, {}));
    EXPECT_NEAR(Render(mixer, 300)[2 * 200], 0.32f, 1e-4f);
    EXPECT_EQ(mixer.ActiveVoices(), 32);
}

TEST(Mixer, MusicLoopsWithoutAGapAndDucks) {
    SoundClip music = Constant(0.4f, 1000);
    Mixer mixer;
    mixer.PlayMusic(music, 0.5f, 0.0f);
    std::vector<float> out = Render(mixer, 3000);
    EXPECT_TRUE(std::all_of(out.begin() + 2 * 200, out.end(), [](float s) {
        return std::fabs(s - 0.2f) < 1e-5f;
    })) << "steady across the loop's seams";

    mixer.SetMusicDuck(0.25f, 0.01f);
    EXPECT_NEAR(Render(mixer, 1000).back(), 0.05f, 1e-5f);
    mixer.SetMusicDuck(1.0f, 0.01f);
    EXPECT_NEAR(Render(mixer, 1000).back(), 0.2f, 1e-5f);

    mixer.StopMusic(0.01f);
    Render(mixer, 1000);
    EXPECT_FALSE(mixer.MusicPlaying());
}

TEST(Mixer, EveryChangeOfGainIsAFadeWithoutAJump) {
    // Full-scale steady sounds: any change made at once would jump by their whole level.
    SoundClip steady = Constant(0.8f, 9600);
    SoundClip music = Constant(0.6f, 4800);
    Mixer mixer(1);
    std::vector<float> all;
    auto keep = [&](int frames) {
        std::vector<float> out = Render(mixer, frames);
        all.insert(all.end(), out.begin(), out.end());
    };
    mixer.Play(steady, {0.5f, 1.0f, 0.0f});  // starts
    keep(600);
    mixer.Play(steady, {0.9f, 1.0f, 0.0f});  // steals the only voice
    keep(300);
    mixer.SetMasterVolume(0.0f);  // the sound switch
    keep(300);
    mixer.SetMasterVolume(1.0f);
    keep(300);
    mixer.PlayMusic(music, 1.0f, 0.0f);  // music asked to start at once
    keep(300);
    mixer.SetMusicDuck(0.0f, 0.0f);
    keep(300);
    mixer.SetMusicDuck(1.0f, 0.0f);
    keep(300);
    mixer.StopMusic(0.0f);
    keep(10000);                // the voice runs to its clip's abrupt end
    const float bound = 0.02f;  // the steepest fade moves a 0.9 sum by under 0.01 a sample
    EXPECT_LT(LargestStep(all, 0), bound);
    EXPECT_LT(LargestStep(all, 1), bound);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

}  // namespace
