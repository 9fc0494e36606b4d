// Inputs the fuzz targets found to break a reader; each must now be refused with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/content/SceneFile.h"
#include "host/content/SceneManager.h"
#include "host/scene/World.h"

namespace {

/// The message of the SceneLoadError that `load` throws, or "" when it throws none.
template <class Load>
std::string LoadError(Load load) {
    try {
        load();
    } catch (const host::SceneLoadError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

// A number too large for a double made the JSON parser throw an error other than a parse error,
// which escaped every handler.
TEST(FuzzFindings, ANumberTooLargeForADoubleIsRefusedAsInvalidJson) {
    const std::string huge = "1" + std::string(400, '0');
    for (const std::string& text : {huge, "{\"nodes\": [{\"position\": [" + huge + ", 0, 0]}]}"}) {
        std::string error =
            LoadError([&] { host::SceneFile::ParseScene(text, "scenes/Huge.json", nullptr); });
        EXPECT_NE(error.find("scenes/Huge.json: not valid JSON"), std::string::npos) << error;
    }

    auto root = std::filesystem::temp_directory_path() / "brickrun-fuzz-findings";
    std::filesystem::create_directories(root);
    std::ofstream(root / "build.json") << "{\"scenes\": [" << huge << "]}";
    host::World world;
    world.GetSceneManager().SetContentRoot(root);
    std::string error = LoadError([&] { world.GetSceneManager().LoadBuildList(); });
    EXPECT_NE(error.find("build.json: not valid JSON"), std::string::npos) << error;
    std::filesystem::remove_all(root);
}
