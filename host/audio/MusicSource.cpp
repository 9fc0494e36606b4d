/*
 * Starts and stops the scene's music through Audio, with _playing naming the source that started
 * last.
 */
#include "host/audio/MusicSource.h"

#include "host/audio/Audio.h"
#include "host/content/Registry.h"

HOST_COMPONENT(host::MusicSource, "MusicSource")

namespace host {

void MusicSource::Duck(bool ducked) {
    if (_playing) Audio::DuckMusic(ducked, _playing->duckedVolume, _playing->duckSeconds);
}

MusicSource::~MusicSource() {
    OnDisable();
}

void MusicSource::OnStart() {
    _started = true;
    Start();
}

void MusicSource::OnEnable() {
    if (_started) Start();
}

void MusicSource::Start() {
    _playing = this;
    // Lifts a duck left from before at once, so the new track is not held down by it.
    Audio::DuckMusic(false, 1.0f, 0.0f);
    Audio::PlayMusic(sound, volume, fadeIn);
}

void MusicSource::OnDisable() {
    // Another source may have started since; stopping here would fade out its music.
    if (_playing != this) return;
    _playing = nullptr;
    Audio::StopMusic(fadeOut);
}

}  // namespace host
