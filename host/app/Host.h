#pragma once
// The headless driver: one world over a content folder and a preferences file, run frame by
// frame with a fixed frame time so that runs repeat exactly.  It reads the content's sound
// description and, when asked, records the mix of every frame into a WAV file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "host/audio/AudioRecorder.h"
#include "host/audio/WavFile.h"
#include "host/graphics/RenderQuality.h"
#include "host/prefs/Prefs.h"
#include "host/scene/World.h"

namespace host {

struct HostOptions {
    std::filesystem::path content = "content";
    std::filesystem::path prefs;        ///< empty: preferences kept in memory only
    std::optional<std::uint32_t> seed;  ///< seeds the shared random generator
    float frameSeconds = 1.0f / 60.0f;  ///< length of one headless frame
    Vec2 screen{720.0f, 1280.0f};       ///< headless screen size in pixels
    std::filesystem::path audioOut;     ///< WAV file of the mix, in lock-step with the frames
    bool music = true;                  ///< false: the music is left out of the mix
    double clockStart = 0.0;            ///< seconds the world clock reads before the first frame
    /// tier of a renderer drawing this run (headless runs draw nothing)
    RenderQuality quality = RenderQuality::Automatic;
    /// false: the preferences are written at the end of the frame, as without threads
    bool prefsWriterThread = Prefs::DefaultWriterThread();
};

class Host {
public:
    /// Opens the preferences file; throws PrefsError when it cannot be used.
    explicit Host(HostOptions options);
    ~Host();

    /// Reads the build list and loads the main scene (build index 0); throws SceneLoadError.
    void Start();
    /// Runs one frame of the fixed frame time, then commits the preferences set in it.
    void RunFrame();
    /// Runs one frame of `seconds` (a window's real time), commits the preferences set in it
    /// and records its audio when asked.
    void RunFrame(float seconds);
    void RunFrames(int count);
    /// Runs frames until `done` is true or `maxFrames` ran; returns whether `done` became true.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    World& GetWorld() { return *_world; }
    Prefs& GetPrefs() { return *_prefs; }
    const HostOptions& Options() const { return _options; }

private:
    HostOptions _options;
    std::unique_ptr<Prefs> _prefs;
    std::unique_ptr<World> _world;
    std::unique_ptr<WavFile> _wav;
    std::unique_ptr<AudioRecorder> _recorder;
};

}  // namespace host
