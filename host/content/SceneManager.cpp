/*
 * Loads build scenes into the world, either at once or through a queue. A queued request records
 * its frame, and CompletePending later passes it to Run, which loads or unloads and reports failed
 * loads to the log. Loading a scene may call Template, which calls itself again for nested
 * templates and caches each finished root for later use.
 */
#include "host/content/SceneManager.h"

#include <algorithm>

#include "host/content/ContentPath.h"
#include "host/content/SceneFile.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

namespace host {

void SceneManager::LoadBuildList(const std::string& file) {
    std::string text = SceneFile::ReadText(_root / file, file);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // bad syntax, or a number beyond a double
        throw SceneLoadError(file + ": not valid JSON: " + error.what());
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() ||
        doc["scenes"].empty())
        throw SceneLoadError(file + ": expected {\"scenes\": [main scene, levels...]}");
    std::vector<std::string> scenes;
    for (const auto& entry : doc["scenes"]) {
        if (!entry.is_string()) throw SceneLoadError(file + ": every scene must be a path string");
        std::string problem = ContentPathProblem(_root, entry.get<std::string>());
        // The size of the list so far is the index of the bad entry: a faulty third path is
        // reported as scene 2.
        if (!problem.empty())
            throw SceneLoadError(file + ": scene " + std::to_string(scenes.size()) + ": " +
                                 problem);
        scenes.push_back(entry.get<std::string>());
    }
    // Replaced only after every entry has passed, so a failed read keeps the previous list.
    _build = std::move(scenes);
}

Scene& SceneManager::LoadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild())
        throw SceneLoadError("the build has no scene at index " + std::to_string(buildIndex) +
                             " (it has " + std::to_string(SceneCountInBuild()) + ")");
    const std::string& path = ScenePath(buildIndex);
    // The file is built completely before the Scene is created, so a load error does not leave an
    // empty scene in the world.
    auto roots =
        SceneFile::LoadScene(_root, path, [this](const std::string& t) { return Template(t); });
    Scene& scene = _world.CreateScene(std::filesystem::path(path).stem().string());
    scene.path = path;
    scene.buildIndex = buildIndex;
    for (auto& root : roots) _world.Adopt(std::move(root), nullptr, &scene);
    return scene;
}

AsyncOperation SceneManager::LoadAdditiveAsync(int buildIndex) {
    AsyncOperation operation;
    _pending.push_back(
        {Pending::Kind::Load, buildIndex, nullptr, operation, _world.GetClock().frameCount});
    return operation;
}

AsyncOperation SceneManager::UnloadAsync(int buildIndex) {
    AsyncOperation operation;
    _pending.push_back(
        {Pending::Kind::UnloadIndex, buildIndex, nullptr, operation, _world.GetClock().frameCount});
    return operation;
}

AsyncOperation SceneManager::UnloadAsync(Scene& scene) {
    AsyncOperation operation;
    _pending.push_back(
        {Pending::Kind::UnloadScene, -1, &scene, operation, _world.GetClock().frameCount});
    return operation;
}

void SceneManager::CompletePending() {
    int frame = _world.GetClock().frameCount;
    std::vector<Pending> due;
    std::vector<Pending> later;
    // A request made in frame 10 is kept while the frame count is 10 and runs once it reaches 11.
    // Both lists keep the request order.
    for (auto& pending : _pending)
        (pending.requestedFrame < frame ? due : later).push_back(pending);
    // Stored before anything runs, so requests made during a load or unload join the new list
    // without disturbing the loop below.
    _pending = std::move(later);
    for (const Pending& pending : due) {
        Run(pending);
        pending.operation.Complete();
    }
}

void SceneManager::Run(const Pending& pending) {
    switch (pending.kind) {
        case Pending::Kind::Load:
            try {
                LoadNow(pending.buildIndex);
            } catch (const SceneLoadError& error) {
                Log::Error(error.what());
            }
            break;
        case Pending::Kind::UnloadIndex:
            // Stops at the first match, so a scene loaded twice needs two requests. Without a
            // match nothing is unloaded, yet the operation still completes.
            for (int i = 0; i < _world.LoadedSceneCount(); ++i)
                if (Scene* scene = _world.LoadedScene(i); scene->buildIndex == pending.buildIndex) {
                    _world.UnloadScene(*scene);
                    break;
                }
            break;
        case Pending::Kind::UnloadScene:
            // The scene may already be gone by now, so its pointer is only compared until it is
            // found among the loaded ones.
            for (int i = 0; i < _world.LoadedSceneCount(); ++i)
                if (_world.LoadedScene(i) == pending.scene) {
                    _world.UnloadScene(*pending.scene);
                    break;
                }
            break;
    }
}

Node* SceneManager::Template(const std::string& path) {
    if (auto it = _templates.find(path); it != _templates.end()) return it->second;
    // If a.json uses b.json and b.json uses a.json, the list holds both when a.json is asked for
    // again, and this throws instead of recursing without end.
    if (std::find(_loadingTemplates.begin(), _loadingTemplates.end(), path) !=
        _loadingTemplates.end())
        throw SceneLoadError(path + ": the template includes itself");
    _loadingTemplates.push_back(path);
    std::unique_ptr<Node> root;
    try {
        root = SceneFile::LoadTemplate(_root, path,
                                       [this](const std::string& t) { return Template(t); });
    } catch (...) {
        // Without this, the next attempt at the path would be reported as including itself.
        _loadingTemplates.pop_back();
        throw;
    }
    _loadingTemplates.pop_back();
    Node* stored = _world.Adopt(std::move(root), nullptr, &_world.TemplateScene());
    _templates[path] = stored;
    return stored;
}

}  // namespace host
