/*
 * Opens the SDL device on a background thread and lets the game thread start playback later. The
 * opener fills in the plain members first and then stores _state with release order; Poll's
 * acquire load makes them visible, so they need no lock.
 */
#include "host/render/AudioDevice.h"

#include "host/audio/Audio.h"
#include "host/audio/SoundClip.h"
#include "host/core/Log.h"

namespace host {
namespace {

constexpr Uint16 BufferFrames = 512;  // about 11 ms at 48 kHz

}  // namespace

AudioDevice::AudioDevice() : _opener([this] { OpenInBackground(); }) {}

AudioDevice::~AudioDevice() {
    // The opener writes _device and _subsystem, so it must have finished before they are read
    // here.
    if (_opener.joinable()) _opener.join();
    // Closed before Audio's output, so that no callback can still be rendering when that goes
    // away.
    if (_device) SDL_CloseAudioDevice(_device);  // waits for a callback under way
    if (_playing) Audio::CloseOutput();
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::OpenInBackground() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _whyNot = SDL_GetError();
        _state.store(Failed, std::memory_order_release);
        return;
    }
    _subsystem = true;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = BufferFrames;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // SDL opens devices paused: the callback stays quiet until Poll has opened Audio's output and
    // unpauses.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (!_device) {
        _whyNot = SDL_GetError();
        _state.store(Failed, std::memory_order_release);
        return;
    }
    Audio::PrepareSounds();
    _state.store(Open, std::memory_order_release);
}

void AudioDevice::Poll() {
    if (_playing) return;
    State state = _state.load(std::memory_order_acquire);
    if (state == Failed && !_warned) {
        _warned = true;
        Log::Warning("No audio device (" + _whyNot + "); the game runs silent");
    }
    if (state != Open) return;
    Audio::OpenOutput();
    _playing = true;
    SDL_PauseAudioDevice(_device, 0);
}

void AudioDevice::Callback(void*, Uint8* stream, int bytes) {
    // A frame is two floats, 8 bytes: 4096 bytes make 512 frames.
    auto frames = bytes / static_cast<int>(2 * sizeof(float));
    Audio::Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace host
