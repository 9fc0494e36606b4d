// The palette file: the content's own file reads, every block has its look, levels map to
// blocks of levelsPerBlock wrapping round, and a bad file is refused with the entry named.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/graphics/Palette.h"
#include "host/graphics/RenderQuality.h"

namespace {

using host::Palette;
using host::PaletteError;

TEST(Palette, TheContentsPaletteHasADifferentLookForEachBlock) {
    std::optional<Palette> palette =
        Palette::Load(std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content/palette.json");
    // The optional is dereferenced from here on, so an empty one has to end the test.
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->levelsPerBlock, 4);
    ASSERT_GE(palette->blocks.size(), 3u);
    for (std::size_t a = 0; a < palette->blocks.size(); ++a) {
        const host::BlockLook& look = palette->blocks[a];
        EXPECT_FALSE(look.name.empty());
        // The direction is the way the light travels, so a sun above the ground has a negative y.
        EXPECT_LT(look.sunDirection.y, 0.0f) << look.name;
        EXPECT_NE(look.skyTop, look.skyHorizon) << look.name << ": the sky is one flat colour";
        // Starting at a + 1 compares each pair once and never a block with itself: three blocks
        // make three pairs.
        for (std::size_t b = a + 1; b < palette->blocks.size(); ++b)
            EXPECT_NE(look.ground, palette->blocks[b].ground)
                << look.name << " and " << palette->blocks[b].name << " share their ground";
    }
}

TEST(Palette, LevelsPlayInBlocksThatWrapRound) {
    // The second argument names the source of the text; error messages begin with it.
    Palette palette = Palette::Parse(
        R"({"levelsPerBlock": 2, "blocks": [{"name": "a"}, {"name": "b"}, {"name": "c"}]})", "t");
    // With 2 levels a block and 3 blocks, level 5 is block 5 / 2 = 2, "c". Level 6 gives 3, which
    // wraps to "a", and 13 gives 6, which wraps there too. A level below 0 gets the first block.
    struct Case {
        int level;
        const char* block;
    } cases[] = {{-1, "a"}, {0, "a"}, {1, "a"}, {2, "b"}, {5, "c"}, {6, "a"}, {13, "a"}};
    for (const Case& c : cases) EXPECT_EQ(palette.ForLevel(c.level).name, c.block) << c.level;
}

TEST(Palette, ColoursReadAsSrgbHexAndUnknownKeysAreLeftForTheTools) {
    // "props" is a key the palette does not use itself; it must be passed over without an error.
    Palette palette = Palette::Parse(
        R"({"blocks": [{"skyTop": "#ff8000", "fogStart": 10, "fogEnd": 20,
                         "sunDirection": [0, -2, 0], "props": {"tree": "#00ff00"}}]})",
        "t");
    const host::BlockLook& look = palette.blocks[0];
    EXPECT_FLOAT_EQ(look.skyTop.r, 1.0f);
    // Hex 80 is 128 of 255. The value stays as written in the file, in sRGB; turning it into
    // linear light is a separate step.
    EXPECT_NEAR(look.skyTop.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(look.skyTop.b, 0.0f);
    EXPECT_FLOAT_EQ(look.fogStart, 10.0f);
    // The file gives a length of 2; a reader of the look can count on a unit vector.
    EXPECT_FLOAT_EQ(look.sunDirection.y, -1.0f) << "the direction is normalised";
    EXPECT_EQ(palette.levelsPerBlock, 4) << "four levels a block unless the file says";
    // 0.5 is on the curved part of sRGB: ((0.5 + 0.055) / 1.055)^2.4 = 0.214.
    EXPECT_NEAR(host::SrgbToLinear(0.5f), 0.214f, 1e-3f);
}

TEST(Palette, ABadFileIsRefusedNamingTheEntry) {
    // Blocks are counted from 0, so a fault in the second is reported as block 1. "#12345g" has
    // the right length but a digit that is not hex, and a fog range or a sun direction is refused
    // for its values even when its numbers are well formed.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"not json", "t: is not a JSON object"},
        {R"({"blocks": []})", "t: has no list of blocks"},
        {R"({"levelsPerBlock": 0, "blocks": [{}]})", "levelsPerBlock is not a whole number"},
        {R"({"blocks": [{}, {"fog": "red"}]})", "t: block 1: fog is not a colour '#rrggbb'"},
        {R"({"blocks": [{"sky": 1, "skyTop": "#12345g"}]})", "skyTop is not a colour"},
        {R"({"blocks": [{"fogStart": 50, "fogEnd": 40}]})", "fogEnd is not beyond fogStart"},
        {R"({"blocks": [{"sunDirection": [0, 1, 0]}]})", "sunDirection is not a downward"},
        {R"({"blocks": [{"sunDirection": [0, -1]}]})", "sunDirection is not a downward"},
        {R"({"blocks": [{"sunIntensity": "bright"}]})", "sunIntensity is not a number"},
    };
    for (const Case& c : cases) {
        try {
            Palette::Parse(c.text, "t");
            // Records the failure and goes on, so one accepted text does not hide the results of
            // the cases after it.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const PaletteError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(Palette, AMissingFileIsNoPalette) {
    // A missing file gives an empty optional, while a file that is there but wrong throws; callers
    // can tell the two apart.
    EXPECT_FALSE(Palette::Load("/nonexistent/palette.json"));
}

TEST(RenderQuality, SoftwareRenderersGetTheLowTier) {
    // The renderer's name decides only when Automatic is asked for. An explicit High stays High
    // even on llvmpipe, and an explicit Low stays Low on a hardware renderer.
    struct Case {
        const char* renderer;
        host::RenderQuality asked, drawn;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", host::RenderQuality::Automatic,
         host::RenderQuality::Low},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)",
         host::RenderQuality::Automatic, host::RenderQuality::Low},
        {"Mesa Intel(R) UHD Graphics 620", host::RenderQuality::Automatic,
         host::RenderQuality::High},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", host::RenderQuality::High, host::RenderQuality::High},
        {"Mesa Intel(R) UHD Graphics 620", host::RenderQuality::Low, host::RenderQuality::Low},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::ResolveQuality(c.asked, c.renderer), c.drawn) << c.renderer;
    EXPECT_TRUE(host::TierOf(host::RenderQuality::High).shadows);
    EXPECT_FALSE(host::TierOf(host::RenderQuality::Low).shadows);
    EXPECT_LT(host::TierOf(host::RenderQuality::Low).resolutionScale, 1.0f);
    // Goes from name to value and back, so the two functions must agree on each spelling.
    for (const char* name : {"low", "high", "auto"})
        EXPECT_EQ(host::RenderQualityName(*host::ParseRenderQuality(name)), name);
    EXPECT_FALSE(host::ParseRenderQuality("medium"));
}

TEST(RenderQuality, TheLowTiersWorldFollowsPointsAndTheHighTierDrawsEveryPixel) {
    const host::QualityTier low = host::TierOf(host::RenderQuality::Low);
    const host::QualityTier high = host::TierOf(host::RenderQuality::High);
    // The low tier divides its scale by the pixel ratio, but only when the ratio is above 1: at 2
    // the scale halves, while at 0.5 it stays as it is and does not double. The high tier ignores
    // the ratio.
    struct Case {
        // A reference, so the tiers have to outlive the table; `low` and `high` are locals of the
        // test for that.
        const host::QualityTier& tier;
        float pixelRatio, scale;
    } cases[] = {
        {low, 1.0f, low.resolutionScale},         // a desktop window or an offscreen frame
        {low, 2.0f, low.resolutionScale / 2.0f},  // a phone's dense screen: the same world pixels
        {low, 0.5f, low.resolutionScale},         // fewer pixels than points: never above one
        {high, 2.0f, 1.0f},                       // the high tier draws every pixel
        {high, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(host::WorldScale(c.tier, c.pixelRatio), c.scale) << c.pixelRatio;
}

}  // namespace
