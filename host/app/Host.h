#pragma once
// The headless driver: one world over a content folder and a preferences file, run frame by
// frame with a fixed frame time so that runs repeat exactly.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "host/prefs/Prefs.h"
#include "host/scene/World.h"

namespace host {

struct HostOptions {
    std::filesystem::path content = "content";
    std::filesystem::path prefs;        ///< empty: preferences kept in memory only
    std::optional<std::uint32_t> seed;  ///< seeds the shared random generator
    float frameSeconds = 1.0f / 60.0f;  ///< length of one headless frame
    Vec2 screen{720.0f, 1280.0f};       ///< headless screen size in pixels
    double clockStart = 0.0;            ///< seconds the world clock reads before the first frame
};

class Host {
public:
    explicit Host(HostOptions options);
    ~Host();

    /// Reads the build list and loads the main scene (build index 0); throws SceneLoadError.
    void Start();
    void RunFrame();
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
};

}  // namespace host
