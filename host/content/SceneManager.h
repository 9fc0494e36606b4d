#pragma once
// The build's scenes: the build list (content/build.json: {"scenes": [path, ...]}, the main
// scene at build index 0, levels from 1 on), loading and unloading scenes by build index, and
// the template files, loaded once and shared.  Asynchronous operations complete on a later
// frame, at the start of the frame loop.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/routine/AsyncOperation.h"
#include "host/scene/Scene.h"

namespace host {

class World;

class SceneManager {
public:
    explicit SceneManager(World& world) : _world(world) {}

    void SetContentRoot(const std::filesystem::path& root) { _root = root; }
    const std::filesystem::path& ContentRoot() const { return _root; }
    /// Reads the build list; throws SceneLoadError when it is missing or malformed.
    void LoadBuildList(const std::string& file = "build.json");
    void SetBuildList(std::vector<std::string> scenePaths) { _build = std::move(scenePaths); }
    int SceneCountInBuild() const { return static_cast<int>(_build.size()); }
    const std::string& ScenePath(int buildIndex) const {
        return _build.at(static_cast<std::size_t>(buildIndex));
    }

    /// Loads a scene of the build now and appends it to the loaded scenes; throws SceneLoadError.
    Scene& LoadNow(int buildIndex);
    /// Loads a scene beside the loaded ones; completes on a later frame.  A scene that fails to
    /// load is logged as an error and the operation still completes.
    AsyncOperation LoadAdditiveAsync(int buildIndex);
    /// Unloads the first loaded scene with that build index; completes on a later frame.
    AsyncOperation UnloadAsync(int buildIndex);
    AsyncOperation UnloadAsync(Scene& scene);

    /// The root of a template file, loaded on first use; throws SceneLoadError.
    Node* Template(const std::string& path);

    /// Runs the operations requested in earlier frames (the frame loop calls it).
    void CompletePending();

private:
    struct Pending {
        enum class Kind { Load, UnloadIndex, UnloadScene } kind;
        int buildIndex;
        Scene* scene;
        AsyncOperation operation;
        int requestedFrame;
    };

    void Run(const Pending& pending);

    World& _world;
    std::filesystem::path _root = "content";
    std::vector<std::string> _build;
    std::vector<Pending> _pending;
    std::map<std::string, Node*> _templates;
    std::vector<std::string> _loadingTemplates;
};

}  // namespace host
