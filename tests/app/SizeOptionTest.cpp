// --size: offscreen pictures come out at the size asked, portrait or landscape, and a window
// (under a virtual X server, where one is installed) opens at that size even when the
// preferences remember another.  Skips where there is no offscreen GL or no xvfb-run.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/ProcessRun.h"

namespace {

namespace fs = std::filesystem;

struct Size {
    int width = 0, height = 0;
};

Size PictureSize(const fs::path& file) {
    Size size;
    int channels = 0;
    if (!stbi_info(file.string().c_str(), &size.width, &size.height, &channels)) return {};
    return size;
}

class SizeOption : public ::testing::Test {
protected:
    SizeOption() {
        dir = fs::temp_directory_path() / "brickrun-size-option";
        fs::remove_all(dir);
        fs::create_directories(dir);
        common = "--seed 1 --frames 5 --content " + std::string(BRICKRUN_SOURCE_DIR) +
                 "/content --analytics none --prefs " + (dir / "prefs.json").string();
    }
    ~SizeOption() override { fs::remove_all(dir); }

    fs::path dir;
    std::string common;
};

TEST_F(SizeOption, OffscreenPicturesHaveTheSizeAskedPortraitOrLandscape) {
    for (Size asked : {Size{360, 640}, Size{640, 360}}) {
        std::string size = std::to_string(asked.width) + "x" + std::to_string(asked.height);
        fs::path shot = dir / (size + ".png");
        ProcessResult run =
            Brickrun("--headless " + common + " --size " + size + " --screenshot " + shot.string());
        if (run.output.find("no screenshot") != std::string::npos)
            GTEST_SKIP() << "no offscreen GL here: " << run.output;
        ASSERT_EQ(run.exitCode, 0) << run.output;
        Size drawn = PictureSize(shot);
        EXPECT_EQ(drawn.width, asked.width) << size;
        EXPECT_EQ(drawn.height, asked.height) << size;
    }
}

TEST_F(SizeOption, AWindowOpensAtTheSizeAskedOverTheRememberedOne) {
    if (RunCommand("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "no xvfb-run";
    std::ofstream(dir / "prefs.json")
        << R"({"WindowX": 10, "WindowY": 10, "WindowWidth": 300, "WindowHeight": 500})";
    fs::path shot = dir / "window.png";
    // The X and sound client libraries a window loads at run time keep memory the leak checker
    // of a sanitizer build cannot name, so the windowed run is not leak-checked.
    ProcessResult run =
        RunCommand("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' " +
                   std::string(BRICKRUN_BINARY) + " " + common +
                   " --no-music --size 480x400 --screenshot " + shot.string());
    if (run.output.find("running headless") != std::string::npos)
        GTEST_SKIP() << "no window here: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Size drawn = PictureSize(shot);
    EXPECT_EQ(drawn.width, 480) << run.output;
    EXPECT_EQ(drawn.height, 400) << run.output;
}

}  // namespace
