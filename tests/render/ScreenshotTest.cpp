// Offscreen drawing of a small fixture scene: a red box in front of the camera on a green
// ground under a blue sky, with a yellow bar across the top that is filled half way round
// clockwise (so only its right half shows) and a label at the bottom.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <set>

#include "host/app/Host.h"
#include "host/render/RenderRuns.h"

namespace {

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};

    const unsigned char* At(int x, int y) const { return data.get() + 4 * (y * width + x); }
};

Image LoadPng(const std::filesystem::path& file) {
    Image image;
    int channels = 0;
    image.data.reset(stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 4));
    return image;
}

host::HostOptions FixtureOptions() {
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "tests/fixtures/render";
    options.screen = {180.0f, 320.0f};
    return options;
}

TEST(RenderScreenshot, OffscreenShotShowsTheBoxWhereTheCameraLooks) {
    host::Host game(FixtureOptions());
    game.Start();
    auto file = std::filesystem::temp_directory_path() / "brickrun-render-test.png";
    std::string whyNot;
    if (!host::RenderOffscreen(game, 3, file, whyNot)) {
        if (whyNot.starts_with("cannot write")) FAIL() << whyNot;
        GTEST_SKIP() << "no offscreen GL here: " << whyNot;
    }
    Image image = LoadPng(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(image.data);
    EXPECT_EQ(image.width, 180);
    EXPECT_EQ(image.height, 320);

    std::set<int> colours;
    for (int y = 0; y < image.height; y += 8)
        for (int x = 0; x < image.width; x += 8) {
            const unsigned char* p = image.At(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 3u) << "the picture is blank";

    const unsigned char* centre = image.At(90, 160);
    EXPECT_GT(centre[0], 120) << "centre pixel is not the red box";
    EXPECT_LT(centre[1], 60);
    EXPECT_LT(centre[2], 60);

    const unsigned char* sky = image.At(45, 10);
    EXPECT_NEAR(sky[0], 51, 2);  // background 0.2, 0.4, 0.8
    EXPECT_NEAR(sky[1], 102, 2);
    EXPECT_NEAR(sky[2], 204, 2);
    const unsigned char* ground = image.At(90, 260);
    EXPECT_GT(ground[1], ground[0]) << "the ground below the box is not green";

    const unsigned char* bar = image.At(135, 10);
    EXPECT_EQ(bar[0], 255) << "the right half of the top bar is not yellow";
    EXPECT_EQ(bar[1], 217);
    EXPECT_EQ(bar[2], 0);
}

}  // namespace
