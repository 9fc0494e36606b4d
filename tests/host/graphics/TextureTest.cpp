/*
 * Exercises pixel storage and bounds checks in Texture, then draws a texture into a smaller
 * RenderTarget with Blit and copies it back through ReadPixels, so texels can be compared.
 */
#include <gtest/gtest.h>

#include "host/graphics/RenderTarget.h"
#include "host/graphics/Texture.h"

using host::Color;
using host::RenderTarget;
using host::Texture;

TEST(Texture, PixelsRoundTripAndOutsideAccessThrows) {
    Texture texture(3, 2);
    EXPECT_EQ(texture.GetPixel(2, 1), Color(0, 0, 0, 0));
    texture.SetPixel(2, 1, Color(1, 0.5f, 2, -1));
    Color read = texture.GetPixel(2, 1);
    EXPECT_FLOAT_EQ(read.r, 1.0f);
    EXPECT_NEAR(read.g, 0.5f, 1.0f / 255);
    EXPECT_FLOAT_EQ(read.b, 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(read.a, 0.0f);
    EXPECT_EQ(texture.Rgba().size(), 24u);
    // With four bytes per pixel and three pixels per row, (2, 1) starts at byte (1 * 3 + 2) * 4 =
    // 20, its red channel.
    EXPECT_EQ(texture.Rgba()[(1 * 3 + 2) * 4], 255) << "rows from the bottom";

    EXPECT_THROW(texture.GetPixel(3, 0), std::out_of_range);
    EXPECT_THROW(texture.GetPixels(1, 0, 3, 1), std::out_of_range);
    EXPECT_THROW(texture.SetPixels(0, 0, 2, 1, {Color(1)}), std::invalid_argument);
    EXPECT_THROW(Texture(0, 4), std::invalid_argument);
}

TEST(RenderTarget, BlitSamplesTheNearestTexelAndReadsBack) {
    Texture source(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) source.SetPixel(x, y, Color(x / 4.0f, y / 4.0f, 0, 1));
    RenderTarget small(2, 2);
    small.Blit(source);
    Texture read(2, 2);
    small.ReadPixels(0, 0, 2, 2, read, 0, 0);
    // Target pixel 0 has its centre at 0.5 / 2 = 0.25, which is 0.25 * 4 = 1 in source texels;
    // pixel 1 gives 0.75 * 4 = 3.
    EXPECT_EQ(read.GetPixel(0, 0), source.GetPixel(1, 1)) << "the texel under each target centre";
    EXPECT_EQ(read.GetPixel(1, 1), source.GetPixel(3, 3));
    EXPECT_THROW(small.ReadPixels(1, 1, 2, 2, read, 0, 0), std::out_of_range);

    {
        RenderTarget temporary(1, 1);
        RenderTarget::SetActive(&temporary);
    }
    EXPECT_EQ(RenderTarget::Active(), nullptr) << "a released target stops being active";
}
