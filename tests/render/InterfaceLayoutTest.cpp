// The interface as the shipped game lays it out on phones, tablets and wide screens, at every
// moment a player sees: the level's start with its hint, the settings open, the run, the win
// panel and the lose panel.  Whatever is drawn there (pictures by their rectangles, texts by
// the extent of their glyphs, measured with the interface's own font) either stands apart from
// everything else or wholly inside it (a caption on its button, the switches on their card):
// nothing overlaps a part of anything.  Buttons and texts stay on the screen and each text
// fits in its label.  The labels that grow during play show long values (a three-digit coin
// count, a two-digit level, the largest house).  Runs headless: the layout needs no GL.
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "game/flow/GameC.h"
#include "game/ui/hud/CoinsUI.h"
#include "game/ui/hud/LevelUI.h"
#include "game/ui/panels/SettingsUI.h"
#include "game/ui/panels/WinUI.h"
#include "host/app/Host.h"
#include "host/render/FontFiles.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/UiSystem.h"

namespace {

namespace fs = std::filesystem;
using host::Rect;
using host::Vec2;

constexpr float LineSpacing = 1.15f;  // as the interface draws lines
constexpr float Slack = 1.0f;         // pixels

/// Advances of a font's glyphs, for the width of a line of text.
class FontMetrics {
public:
    explicit FontMetrics(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        _ok = !_data.empty() &&
              stbtt_InitFont(&_info, _data.data(), stbtt_GetFontOffsetForIndex(_data.data(), 0));
    }
    bool Ok() const { return _ok; }
    /// Width of one line at `pixelHeight`, pixels; Latin text only (one byte, one glyph).
    float Width(const std::string& text, float pixelHeight) const {
        int total = 0;
        for (unsigned char c : text) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&_info, c, &advance, &bearing);
            total += advance;
        }
        return total * stbtt_ScaleForPixelHeight(&_info, pixelHeight);
    }

private:
    std::vector<unsigned char> _data;
    stbtt_fontinfo _info{};
    bool _ok = false;
};

struct Element {
    std::string name;
    Rect rect;  ///< screen pixels
    bool keepOnScreen = false;
};

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.min.x >= outer.min.x - Slack && inner.min.y >= outer.min.y - Slack &&
           inner.max.x <= outer.max.x + Slack && inner.max.y <= outer.max.y + Slack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > Slack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > Slack;
}

std::string PathOf(const host::Node& node) {
    std::string path = node.name;
    for (const host::Node* up = node.Parent(); up; up = up->Parent()) path = up->name + "/" + path;
    return path;
}

struct Size {
    const char* name;
    Vec2 pixels;
};

void PrintTo(const Size& size, std::ostream* out) {
    *out << size.pixels.x << " x " << size.pixels.y;
}

class InterfaceLayout : public ::testing::TestWithParam<Size> {
protected:
    InterfaceLayout() : _regular(host::FindFontFile(false)), _bold(host::FindFontFile(true)) {
        host::HostOptions options;
        options.content = fs::path(BRICKRUN_SOURCE_DIR) / "content";
        options.seed = 1;
        options.screen = GetParam().pixels;
        game = std::make_unique<host::Host>(options);
        game->Start();
    }

    void RunUntilLevelLoaded() {
        bool loaded = false;
        game->RunFrame();
        int id = GameC::Instance()->OnLevelLoaded.Add([&](int) { loaded = true; });
        EXPECT_TRUE(game->RunUntil([&] { return loaded; }, 120));
        GameC::Instance()->OnLevelLoaded.Remove(id);
    }

    void Tap(Vec2 point) {
        game->GetWorld().PushPointer({host::PointerAction::Down, point});
        game->RunFrame();
        game->GetWorld().PushPointer({host::PointerAction::Up, point});
        game->RunFrame();
    }
    void Tap(const host::Node& node) { Tap(host::UiSystem::ScreenRect(node)->Center()); }

    template <class T>
    T& Find() {
        T* found = game->GetWorld().FindObjectOfType<T>();
        if (!found) throw std::runtime_error("no such component in the run");
        return *found;
    }

    /// The extent of a label's glyphs as the interface lays them out: lines centred together
    /// in the rectangle, each placed by the label's alignment.
    Rect TextExtent(const host::UiDrawItem& item) const {
        std::vector<std::pair<float, float>> lines(1);  // width, height in pixels
        for (const host::TextRun& run : item.runs) {
            float size = run.size * item.pixelsPerUnit;
            std::size_t start = 0;
            while (true) {
                std::size_t end = run.text.find('\n', start);
                std::string piece =
                    run.text.substr(start, end == std::string::npos ? end : end - start);
                lines.back().first += (run.bold ? _bold : _regular).Width(piece, size);
                lines.back().second = std::max(lines.back().second, size);
                if (end == std::string::npos) break;
                lines.emplace_back();
                start = end + 1;
            }
        }
        float widest = 0.0f, height = 0.0f;
        for (auto [width, size] : lines) {
            widest = std::max(widest, width);
            height += size * LineSpacing;
        }
        const Rect& r = item.rect;
        float left = item.label->alignment == host::TextAlignment::Left ? r.min.x
                     : item.label->alignment == host::TextAlignment::Right
                         ? r.max.x - widest
                         : r.Center().x - widest / 2;
        return {{left, r.Center().y - height / 2}, {left + widest, r.Center().y + height / 2}};
    }

    /// What the interface draws now, visibly: not clear, not covering the whole screen (the
    /// fader, the flash, the panels' press blockers), no particles.
    std::vector<Element> Drawn() const {
        std::vector<Element> drawn;
        Vec2 screen = game->GetWorld().ScreenSize();
        auto* ui = game->GetWorld().FindSystem<host::UiSystem>();
        for (const host::Canvas* canvas : ui->Canvases())
            for (const host::UiDrawItem& item : ui->DrawList(*canvas)) {
                if (!item.graphic) continue;
                const Rect& r = item.rect;
                if (r.min.x <= Slack && r.min.y <= Slack && r.max.x >= screen.x - Slack &&
                    r.max.y >= screen.y - Slack)
                    continue;
                Element element{PathOf(item.graphic->GetNode()), r};
                if (item.label) {
                    float alpha = 0.0f;
                    bool text = false;
                    for (const host::TextRun& run : item.runs) {
                        alpha = std::max(alpha, run.color.a);
                        text = text || run.text.find_first_not_of(" \n") != std::string::npos;
                    }
                    if (!text || alpha < 0.05f) continue;
                    element.rect = TextExtent(item);
                    element.keepOnScreen = true;
                    EXPECT_TRUE(element.rect.min.x >= r.min.x - Slack &&
                                element.rect.max.x <= r.max.x + Slack)
                        << element.name << ": the text is wider than its label";
                } else {
                    if (item.color.a < 0.05f) continue;
                    element.keepOnScreen = item.graphic->GetComponent<host::Button>() != nullptr;
                }
                drawn.push_back(element);
            }
        return drawn;
    }

    void ExpectApartOrNested(const std::string& moment) const {
        SCOPED_TRACE(moment);
        std::vector<Element> drawn = Drawn();
        EXPECT_FALSE(drawn.empty());
        Rect screen{{0.0f, 0.0f}, game->GetWorld().ScreenSize()};
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Element& a = drawn[i];
            if (a.keepOnScreen) {
                EXPECT_TRUE(Contains(screen, a.rect)) << a.name << " is off the screen";
            }
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const Element& b = drawn[j];
                bool apart = !Overlap(a.rect, b.rect);
                bool nested = Contains(a.rect, b.rect) || Contains(b.rect, a.rect);
                EXPECT_TRUE(apart || nested) << a.name << " overlaps " << b.name;
            }
        }
    }

    /// The labels that change in play, at long values.
    void ShowLongValues() {
        Find<Velmar::UI::LevelUI>().levelText->SetText("Level 99");
        Find<Velmar::UI::CoinsUI>().coinsText->SetText("999");
    }

    std::unique_ptr<host::Host> game;

private:
    FontMetrics _regular, _bold;
};

TEST_P(InterfaceLayout, NothingOverlapsAPartOfAnythingElse) {
    RunUntilLevelLoaded();
    game->RunFrames(30);
    ShowLongValues();
    ExpectApartOrNested("the level's start");

    auto& settings = Find<Velmar::UI::SettingsUI>();
    Tap(settings.settings->GetNode());
    game->RunFrames(30);
    ShowLongValues();
    ExpectApartOrNested("the settings open");
    Tap(settings.settings->GetNode());
    game->RunFrames(30);

    Tap(game->GetWorld().ScreenSize() * 0.5f);
    game->RunFrames(60);
    ShowLongValues();
    ExpectApartOrNested("the run");

    // The bot plays on to the finish, so that the win panel shows the house's progress.
    Autoplay bot(game->GetWorld());
    auto& win = Find<Velmar::UI::WinUI>();
    for (int frame = 0; frame < 60 * 60 && !win.content->ActiveSelf(); ++frame) {
        bot.BeforeFrame();
        game->RunFrame();
    }
    ASSERT_TRUE(win.content->ActiveSelf()) << "the bot never won the level";
    game->RunFrames(60);
    ShowLongValues();
    win.houseProgress->text->SetText("260 / 260");
    ExpectApartOrNested("the win panel");

    Tap(win.continueButton->GetNode());
    RunUntilLevelLoaded();
    game->RunFrames(30);
    Tap(game->GetWorld().ScreenSize() * 0.5f);  // a level is lost in play, after its hint
    game->RunFrames(30);
    GameC::Instance()->LevelEnd(false);
    game->RunFrames(60);
    ShowLongValues();
    ExpectApartOrNested("the lose panel");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, InterfaceLayout,
    ::testing::Values(Size{"Phone", {720, 1280}}, Size{"SmallPhone", {360, 640}},
                      Size{"TallPhone", {1080, 2400}}, Size{"Tablet", {768, 1024}},
                      Size{"Landscape", {1280, 720}}, Size{"WideLandscape", {2400, 1080}},
                      Size{"LandscapeTablet", {1024, 768}}),
    [](const ::testing::TestParamInfo<Size>& info) { return info.param.name; });

}  // namespace
