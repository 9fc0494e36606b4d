// Mixing cost: one frame's share of the mix (800 stereo frames at 48 kHz, 60 frames a second)
// with 32 voices of the shipped sounds at assorted pitches and pans, and the music under them.
// frame_pct is the share of a 1/60 s frame that mixing takes on one core; voices shows that
// every voice was sounding.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/audio/Mixer.h"
#include "host/audio/SoundBank.h"

namespace {

constexpr int FrameSamples = host::AudioSampleRate / 60;

void BM_Mix32Voices(benchmark::State& state) {
    host::SoundBank bank;
    bank.Load(std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content/sounds/sounds.json");
    bank.Prepare();
    std::vector<const host::SoundClip*> effects;
    const host::SoundClip* music = nullptr;
    for (const std::string& name : bank.Names())
        (bank.IsMusic(name) ? music : effects.emplace_back()) = bank.Find(name);
    // A clip of its own per voice: the mixer merges a sound started twice at once.
    std::vector<host::SoundClip> clips;
    for (std::size_t i = 0; i < host::Mixer::DefaultVoices; ++i)
        clips.push_back(*effects[i % effects.size()]);

    host::Mixer mixer;
    mixer.PlayMusic(*music, 0.5f, 0.0f);
    std::vector<float> out(2 * FrameSamples);
    int next = 0;
    double voices = 0.0;
    for (auto _ : state) {
        // Keep every voice busy: restart ended ones, as a busy moment of play would.
        while (mixer.ActiveVoices() < mixer.MaxVoices()) {
            const host::SoundClip& clip = clips[next % clips.size()];
            float pitch = 0.25f + 0.05f * static_cast<float>(next % 16);  // long, varied
            mixer.Play(clip, {0.5f, pitch, static_cast<float>(next % 5) / 2.0f - 1.0f});
            ++next;
        }
        voices += mixer.ActiveVoices();
        mixer.Mix(out.data(), FrameSamples);
        benchmark::DoNotOptimize(out.data());
    }
    auto iterations = static_cast<double>(state.iterations());
    state.counters["voices"] = voices / iterations;
    // Seconds per mix over 1/60 s, in per cent: an inverted rate of iterations / 6000.
    state.counters["frame_pct"] = benchmark::Counter(
        iterations / 6000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMicrosecond);
