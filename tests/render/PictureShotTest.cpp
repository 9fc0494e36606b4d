// Interface pictures drawn offscreen: a picture of one colour (drawn without its texture) shows
// that colour times the image's tint, as a picture of several colours shows each of them.
// Fixture: three bands over a black background, top to bottom: a rose picture of one colour, the
// same tinted half red, and a picture whose top half is blue and bottom half yellow.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>

#include "host/app/Host.h"
#include "host/render/RenderRuns.h"

namespace {

struct Expected {
    const char* what;
    int y;  ///< pixel row, from the top
    int red, green, blue;
};

TEST(PictureShot, PicturesShowTheirColoursTimesTheTint) {
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "tests/fixtures/pictures";
    options.screen = {180.0f, 320.0f};
    host::Host game(options);
    game.Start();
    auto file = std::filesystem::temp_directory_path() / "brickrun-picture-test.png";
    std::string whyNot;
    if (!host::RenderOffscreen(game, 2, file, whyNot)) {
        if (whyNot.starts_with("cannot write")) FAIL() << whyNot;
        GTEST_SKIP() << "no offscreen GL here: " << whyNot;
    }
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    std::filesystem::remove(file);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(height, 320);
    for (const Expected& e : std::initializer_list<Expected>{
             {"one colour", 50, 200, 60, 60},
             {"one colour, tinted", 160, 100, 60, 60},
             {"top half", 230, 40, 80, 220},
             {"bottom half", 300, 240, 200, 40},
         }) {
        const unsigned char* p = pixels.get() + 4 * (e.y * width + width / 2);
        EXPECT_NEAR(p[0], e.red, 2) << e.what;
        EXPECT_NEAR(p[1], e.green, 2) << e.what;
        EXPECT_NEAR(p[2], e.blue, 2) << e.what;
    }
}

}  // namespace
