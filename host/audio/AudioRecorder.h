#pragma once
// The output of runs without a device: after every frame it renders that frame's share of the
// mix (frame seconds × AudioSampleRate, the remainders carried so that no sample is lost) on
// the game thread and hands it to a sink, a WAV file for --audio-out.  In lock-step with the
// frames, so a run with a fixed frame time and seed always gives the same samples.
#include <functional>
#include <vector>

namespace host {

class AudioRecorder {
public:
    /// Receives interleaved stereo frames.
    using Sink = std::function<void(const float* stereo, int frames)>;

    /// Opens the audio output; only one output may be open.
    explicit AudioRecorder(Sink sink);
    /// Closes the output.
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    /// Renders the audio of a frame that took `seconds`.
    void AfterFrame(float seconds);

private:
    Sink _sink;
    double _seconds = 0.0;
    long long _frames = 0;
    std::vector<float> _buffer;
};

}  // namespace host
