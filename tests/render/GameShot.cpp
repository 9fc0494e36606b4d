/*
 * Plays the game for one test and turns its frames into PNG files that can be read back as pixels.
 * The constructor makes a fresh folder and starts the host on it. The tap and level helpers and
 * the shots all advance that same host, so the order of calls is the order of play. A picture is
 * built from the written file alone and needs no running host. Its rows count from the top while
 * screen points count y from the bottom, so the lookups flip y.
 */
#include "tests/render/GameShot.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "game/flow/GameC.h"
#include "host/render/RenderRuns.h"
#include "host/ui/UiSystem.h"

namespace fs = std::filesystem;

GameShot::GameShot(host::Vec2 screen, host::RenderQuality quality) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two suites run at once on one machine out of each other's folders.
    dir = fs::temp_directory_path() / ("brickrun-shot-" + std::string(test->test_suite_name()) +
                                       "-" + test->name() + "-" + std::to_string(getpid()));
    // An earlier process with the same id may have left its folder, and its preferences would leak
    // into this run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    host::HostOptions options;
    options.content = fs::path(BRICKRUN_SOURCE_DIR) / "content";
    options.prefs = dir / "prefs.json";
    options.seed = 1;
    options.screen = screen;
    options.quality = quality;
    game = std::make_unique<host::Host>(options);
    game->Start();
}

GameShot::~GameShot() {
    // The host goes first, while the folder its preferences path points into still exists.
    game.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

void GameShot::RunUntilLevelLoaded() {
    bool loaded = false;
    game->RunFrame();
    // Added after the first frame, so a level loaded during that frame is not noticed.
    int id = GameC::Instance()->OnLevelLoaded.Add([&](int) { loaded = true; });
    EXPECT_TRUE(game->RunUntil([&] { return loaded; }, 60)) << "no level loaded";
    // The listener refers to the local `loaded`, so it must not outlive this call.
    GameC::Instance()->OnLevelLoaded.Remove(id);
}

bool GameShot::Shot(int frames, const fs::path& file) {
    std::string whyNot;
    if (!host::RenderOffscreen(*game, frames, file, whyNot)) {
        // The message's opening words tell a failed write from other reasons, so they must match
        // what RenderOffscreen reports.
        if (whyNot.starts_with("cannot write")) ADD_FAILURE() << whyNot;
        return false;
    }
    if (const char* keep = std::getenv("BRICKRUN_KEEP_SHOTS"))
        fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
    return true;
}

void GameShot::Tap(const host::Node& node) {
    std::optional<host::Rect> rect = host::UiSystem::ScreenRect(node);
    // A failure here leaves only this function; the test goes on without the tap.
    ASSERT_TRUE(rect) << node.name << " is on no canvas";
    TapScreen(rect->Center());
}

void GameShot::TapScreen(host::Vec2 point) {
    game->GetWorld().PushPointer({host::PointerAction::Down, point});
    game->RunFrame();
    game->GetWorld().PushPointer({host::PointerAction::Up, point});
    game->RunFrame();
}

Picture::Picture(const fs::path& file) {
    int channels = 0;
    // Four channels are asked for whatever the file holds, so the size below does not use
    // `channels`.
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (data) rgba.assign(data.get(), data.get() + 4 * width * height);
}

const unsigned char* Picture::AtScreen(float x, float y) const {
    int column = std::clamp(static_cast<int>(x), 0, width - 1);
    // With a height of 1280, y = 0 gives row 1279, and y = 1280 gives -1, clamped to row 0.
    int row = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
    return At(column, row);
}

float Picture::MeanBrightness(const host::Rect& rect) const {
    double sum = 0.0;
    int count = 0;
    // The upper edges are left out: x from 10.0 to 12.9 reads columns 10 and 11. Nothing is
    // clamped, so the rectangle must lie inside the picture.
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
            const unsigned char* p = At(x, height - 1 - y);
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++count;
        }
    return count ? static_cast<float>(sum / count) : 0.0f;
}
