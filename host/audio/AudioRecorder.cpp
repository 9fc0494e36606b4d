/*
 * Turns frame times into audio: each call renders the sample frames that have become due and
 * passes them to the sink.
 */
#include "host/audio/AudioRecorder.h"

#include <cmath>

#include "host/audio/Audio.h"

namespace host {

AudioRecorder::AudioRecorder(Sink sink) : _sink(std::move(sink)) {
    Audio::OpenOutput();
}

AudioRecorder::~AudioRecorder() {
    Audio::CloseOutput();
}

void AudioRecorder::AfterFrame(float seconds) {
    _seconds += seconds;
    // Rounds the running total, not each frame: at 800.4 per call the totals 800, 1601 and 2401
    // give 800, 801 and 800.
    auto due = static_cast<long long>(std::llround(_seconds * AudioSampleRate));
    auto frames = static_cast<int>(due - _frames);
    if (frames <= 0) return;
    _buffer.resize(static_cast<std::size_t>(frames) * 2);
    Audio::Render(_buffer.data(), frames);
    _frames = due;
    _sink(_buffer.data(), frames);
}

}  // namespace host
