// The heads-up display's text drawn over real play offscreen at phone size: each label's fill
// stands out from its outline by a contrast ratio of at least 4.5 : 1 (the WCAG measure of
// relative luminance), whatever frame of the track is behind it.  The fill is found by its
// colour inside the label's rectangle; the outline is measured on the ring of pixels two
// pixels out from the fill.  Skips where no offscreen GL is available; BRICKRUN_KEEP_SHOTS=DIR
// keeps the pictures there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/hud/CoinsUI.h"
#include "game/ui/hud/LevelUI.h"
#include "host/ui/Label.h"
#include "host/ui/UiSystem.h"
#include "tests/render/GameShot.h"

namespace {

namespace fs = std::filesystem;

float Linear(unsigned char value) {
    float c = value / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const unsigned char* p) {
    return 0.2126f * Linear(p[0]) + 0.7152f * Linear(p[1]) + 0.0722f * Linear(p[2]);
}

float Median(std::vector<float> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Contrast {
    int fillPixels = 0, ringPixels = 0;
    float ratio = 0.0f;  ///< fill against outline
};

/// The contrast of the text of colour `fill` inside `rect` (pixels, y up) against the ring two
/// pixels out from it.
Contrast MeasureText(const Picture& picture, const host::Rect& rect, const host::Color& fill) {
    int x0 = std::max(0, static_cast<int>(rect.min.x) - 4);
    int x1 = std::min(picture.width, static_cast<int>(rect.max.x) + 4);
    int y0 = std::max(0, picture.height - static_cast<int>(rect.max.y) - 4);
    int y1 = std::min(picture.height, picture.height - static_cast<int>(rect.min.y) + 4);
    int w = x1 - x0, h = y1 - y0;
    std::vector<char> isFill(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = picture.At(x0 + x, y0 + y);
            bool close = true;
            for (int c = 0; c < 3; ++c) close = close && std::abs(p[c] - fill[c] * 255.0f) <= 24.0f;
            isFill[y * w + x] = close;
        }
    // Distance (in the max norm) from each pixel to the nearest fill pixel, up to 2.
    auto nearFill = [&](int x, int y, int reach) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && isFill[ny * w + nx]) return true;
            }
        return false;
    };
    std::vector<float> fills, ring;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float l = Luminance(picture.At(x0 + x, y0 + y));
            if (isFill[y * w + x])
                fills.push_back(l);
            else if (nearFill(x, y, 2) && !nearFill(x, y, 1))
                ring.push_back(l);
        }
    Contrast result{static_cast<int>(fills.size()), static_cast<int>(ring.size())};
    if (fills.empty() || ring.empty()) return result;
    float a = Median(fills), b = Median(ring);
    result.ratio = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
    return result;
}

class HudContrastShot : public GameShot {};

TEST_F(HudContrastShot, LabelsStandOutFromTheirOutlinesOverPlay) {
    RunUntilLevelLoaded();
    host::World& world = game->GetWorld();
    host::Vec2 middle = world.ScreenSize() * 0.5f;
    TapScreen(middle);
    // Two moments of the run: the track behind the labels changes as the runner goes on.
    for (int frames : {60, 120}) {
        SCOPED_TRACE(std::to_string(frames) + " frames on");
        fs::path shot = dir / ("hud-" + std::to_string(frames) + ".png");
        if (!Shot(frames, shot)) GTEST_SKIP() << "no offscreen GL here";
        Picture picture(shot);
        ASSERT_FALSE(picture.Empty());
        const host::Label* labels[] = {Find<Velmar::UI::LevelUI>().levelText.Get(),
                                       Find<Velmar::UI::CoinsUI>().coinsText.Get()};
        for (const host::Label* label : labels) {
            SCOPED_TRACE(label->GetNode().name + " \"" + label->text + "\"");
            std::optional<host::Rect> rect = host::UiSystem::ScreenRect(label->GetNode());
            ASSERT_TRUE(rect);
            Contrast contrast = MeasureText(picture, *rect, label->color);
            EXPECT_GT(contrast.fillPixels, 50) << "the text's fill is found";
            EXPECT_GT(contrast.ringPixels, 50);
            EXPECT_GE(contrast.ratio, 4.5f) << "fill against outline";
        }
    }
}

}  // namespace
