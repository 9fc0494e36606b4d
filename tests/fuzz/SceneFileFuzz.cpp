// Fuzz target: the scene-file loader with every registered component of the game.  Any text
// must either build its nodes or be refused with a SceneLoadError; any other exception, or a
// crash, is a finding.  Templates come from the real content folder, and only the template
// files found there may be named (a loader that reads arbitrary paths could block on devices).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "host/content/SceneFile.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

namespace {

const std::filesystem::path kContent = BRICKRUN_SOURCE_DIR "/content";

std::set<std::string> TemplateFiles() {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / "templates"))
        if (entry.is_regular_file())
            files.insert(entry.path().lexically_relative(kContent).generic_string());
    return files;
}

host::World& TemplateWorld() {
    static host::World* world = [] {
        host::Log::SetEcho(false);
        auto* created = new host::World();
        created->GetSceneManager().SetContentRoot(kContent);
        return created;
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::set<std::string> templateFiles = TemplateFiles();
    host::World& world = TemplateWorld();
    auto templates = [&world](const std::string& path) -> host::Node* {
        if (!templateFiles.count(path)) throw host::SceneLoadError(path + ": no such template");
        return world.GetSceneManager().Template(path);
    };
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        host::SceneFile::ParseScene(text, "fuzz.json", templates);
    } catch (const host::SceneLoadError&) {
    }
    return 0;
}
