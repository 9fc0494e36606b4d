// make-sounds: synthesises every sound of the description (content/sounds/sounds.json) the way
// the game does at start-up, and writes each into a WAV file to listen to, with a line per
// sound giving its length, peak and loudness.  The music is written twice over, to hear the loop's
// seam.  Exits 1 when a sound cannot be made or reaches full scale.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/audio/SoundBank.h"
#include "host/audio/WavFile.h"

namespace {

double Decibels(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -999.0;
}

/// Interleaved stereo frames of a clip, repeated `times`.
std::vector<float> Stereo(const host::SoundClip& clip, int times) {
    std::vector<float> out;
    for (int t = 0; t < times; ++t)
        for (int i = 0; i < clip.Frames(); ++i) {
            float left = clip.samples[static_cast<std::size_t>(i * clip.channels)];
            float right =
                clip.channels == 2 ? clip.samples[static_cast<std::size_t>(2 * i + 1)] : left;
            out.push_back(left);
            out.push_back(right);
        }
    return out;
}

int Usage() {
    std::fprintf(stderr, "usage: make-sounds --description FILE [--out DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path description, out = "build/sounds";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--description" || arg == "--out") && i + 1 < argc)
            (arg == "--out" ? out : description) = argv[++i];
        else
            return Usage();
    }
    if (description.empty()) return Usage();
    host::SoundBank bank;
    try {
        bank.Load(description);
        bank.Prepare();
        std::filesystem::create_directories(out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-sounds: %s\n", error.what());
        return 1;
    }
    int status = 0;
    std::printf("%-12s %8s %9s %9s\n", "sound", "seconds", "peak dB", "rms dB");
    for (const std::string& name : bank.Names()) {
        const host::SoundClip& clip = *bank.Find(name);
        double peak = 0.0, sum = 0.0;
        for (float sample : clip.samples) {
            peak = std::max(peak, static_cast<double>(std::fabs(sample)));
            sum += static_cast<double>(sample) * sample;
        }
        double rms =
            std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, clip.samples.size())));
        std::printf("%-12s %8.2f %9.1f %9.1f\n", name.c_str(),
                    static_cast<double>(clip.Frames()) / host::AudioSampleRate, Decibels(peak),
                    Decibels(rms));
        if (peak >= 1.0) {
            std::fprintf(stderr, "make-sounds: %s reaches full scale\n", name.c_str());
            status = 1;
        }
        std::vector<float> frames = Stereo(clip, bank.IsMusic(name) ? 2 : 1);
        try {
            host::WavFile wav(out / (name + ".wav"));
            wav.Write(frames.data(), static_cast<int>(frames.size() / 2));
        } catch (const host::AudioOutError& error) {
            std::fprintf(stderr, "make-sounds: %s\n", error.what());
            return 1;
        }
    }
    std::printf("written to %s\n", out.string().c_str());
    return status;
}
