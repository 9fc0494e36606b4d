#pragma once
// A sound ready to mix: float samples at the mixer's rate, mono or interleaved stereo.
#include <vector>

namespace host {

/// Frames per second of every clip and of the mix.
constexpr int AudioSampleRate = 48000;

struct SoundClip {
    int channels = 1;            ///< 1: mono, 2: interleaved left, right
    std::vector<float> samples;  ///< -1 .. 1

    /// Length in frames (one sample per channel each).
    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

}  // namespace host
