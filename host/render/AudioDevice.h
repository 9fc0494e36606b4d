#pragma once
// The sound card: an SDL2 audio device whose callback renders Audio's mix on SDL's audio
// thread (48 kHz float stereo; where the device wants another format, SDL converts through its
// own audio stream).  SDL2_mixer is not used: the mixer lives in host/audio, free of any
// platform, so that the browser build can drive the same mix through its own device.
//
// Reaching a sound server can take a while, so the device is opened (and the sounds are
// synthesised) on a thread of its own while the first frames run; the game thread starts
// playback on the first Poll after that.  The callback only pops Audio's lock-free command ring
// and mixes: it never waits on the game thread.  Without a device the game logs one warning and
// runs silent.
#include <SDL.h>

#include <atomic>
#include <string>
#include <thread>

namespace host {

class AudioDevice {
public:
    /// Starts opening the default device in the background.
    AudioDevice();
    /// Stops playback, closes the device and Audio's output.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Game thread, once a frame: starts playback once the device is open; warns once when
    /// there is none.
    void Poll();
    /// Whether sound is being played.
    bool Playing() const { return _playing; }

private:
    enum State { Opening, Open, Failed };
    void OpenInBackground();
    static void Callback(void* self, Uint8* stream, int bytes);

    std::atomic<State> _state{Opening};
    SDL_AudioDeviceID _device = 0;
    bool _subsystem = false;
    std::string _whyNot;
    bool _playing = false;
    bool _warned = false;
    std::thread _opener;
};

}  // namespace host
