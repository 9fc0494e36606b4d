// brickrun-shots: the bot plays each block of levels from its first level with an empty house
// until the house is finished, and the moments worth looking at are drawn offscreen to
// OUT/<block>-<moment>.png: "start" (the level's first hint), "settings" (the settings panel
// open), "stack" (30 bricks carried while swerving), "knocked" (bricks just knocked off),
// "column" (the stack laid into the finish zone's column), "flying" (the bricks
// on their way into the house), "house" (the house finished) and "win" (the win panel).  A
// moment the bot's play never reaches is left out and named on the standard error.
// Headless frames of a fixed time and a fixed seed: the same pictures every run.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autoplay.h"
#include "game/flow/GameC.h"
#include "game/house/Finish.h"
#include "game/save/SaveLoadSystem.h"
#include "game/stack/ColumnBricks.h"
#include "game/stack/Inventory.h"
#include "game/ui/panels/SettingsUI.h"
#include "host/app/Host.h"
#include "host/core/Log.h"
#include "host/render/OffscreenContext.h"
#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"

namespace {

namespace fs = std::filesystem;

constexpr int LevelsPerBlock = Finish::LevelsPerHouse;
constexpr int StackToShow = 30;
constexpr int FramesPerSecond = 60;

struct ShotOptions {
    fs::path content = "content";
    fs::path out = "shots";
    host::Vec2 size{720.0f, 1280.0f};
    host::RenderQuality quality = host::RenderQuality::High;
    int blocks = 3;
};

const char* Usage =
    "usage: brickrun-shots [--content DIR] [--out DIR] [--size WxH] [--quality low|high]\n"
    "                      [--blocks N]\n";

std::optional<ShotOptions> Parse(int argc, char** argv) {
    ShotOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        std::string value = argv[++i];
        if (name == "--content") {
            options.content = value;
        } else if (name == "--out") {
            options.out = value;
        } else if (name == "--size") {
            int width = 0, height = 0;
            if (std::sscanf(value.c_str(), "%dx%d", &width, &height) != 2 || width < 16 ||
                height < 16 || width > 8192 || height > 8192)
                return std::nullopt;
            options.size = {static_cast<float>(width), static_cast<float>(height)};
        } else if (name == "--quality") {
            auto quality = host::ParseRenderQuality(value);
            if (!quality) return std::nullopt;
            options.quality = *quality;
        } else if (name == "--blocks") {
            options.blocks = std::atoi(value.c_str());
            if (options.blocks < 1 || options.blocks > 100) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

/// One block's play, drawn at its moments.
class BlockShots {
public:
    BlockShots(const ShotOptions& options, int block, host::OffscreenContext& context,
               host::Renderer& renderer)
        : _options(options), _block(block), _context(context), _renderer(renderer) {}

    /// Plays the block, drawing its moments.
    void Run() {
        host::HostOptions hostOptions;
        hostOptions.content = _options.content;
        hostOptions.seed = 1;
        hostOptions.screen = _options.size;
        hostOptions.music = false;
        host::Host game(hostOptions);
        _game = &game;
        game.Start();
        StartInBlock();
        Watch();
        Autoplay bot(game.GetWorld());
        const int frameLimit = FramesPerSecond * 180 * (LevelsPerBlock + 2);
        for (int frame = 0; frame < frameLimit && !_done; ++frame) {
            if (_playing && !_finished) bot.BeforeFrame();
            game.RunFrame();
            AfterFrame();
        }
        GameC* controller = GameC::Instance();
        if (controller) {
            controller->OnLevelLoaded.Remove(_loadedId);
            controller->OnLevelEnd.Remove(_endId);
        }
        _game = nullptr;
    }

    /// The moments of the fixed set not drawn.
    std::set<std::string> Missing() const {
        std::set<std::string> missing;
        for (const char* moment :
             {"start", "settings", "stack", "knocked", "column", "flying", "house", "win"})
            if (!Taken(moment)) missing.insert(moment);
        return missing;
    }

private:
    /// The saved document as at the start of the block: its first level, its house empty, the
    /// hints not yet seen.
    void StartInBlock() {
        GameData& data = SLS::Data().Game;
        data.MinLevelOffset.SetValue(_block * LevelsPerBlock);
        data.MaxLevelOffset.SetValue((_block + 1) * LevelsPerBlock);
        data.CurrentLevel.SetValue(0);
        data.Level.SetValue(_block * LevelsPerBlock);
        data.TutorialShown.SetValue(false);
    }

    void Watch() {
        // GameC raises its start-up one frame after the main scene; its events exist already.
        _game->RunFrame();
        GameC* controller = GameC::Instance();
        _loadedId = controller->OnLevelLoaded.Add([this](int) { OnLevelLoaded(); });
        _endId = controller->OnLevelEnd.Add([this](bool) { OnLevelEnd(); });
    }

    void OnLevelLoaded() {
        _levelFrames = 0;
        _levels += 1;
        _playing = false;
        _lastCount = 0;
        _laid = _laidSteady = 0;
        _lastX.reset();
    }

    void OnLevelEnd() {
        // A finished house moves the game on to the next block's levels.
        bool finished = SLS::Data().Game.MinLevelOffset.Value() != _block * LevelsPerBlock;
        if (!finished) return;
        // The bot stops, so the win panel stays up over the finished house.
        _finished = true;
        Later(FramesPerSecond, "house");
        Later(FramesPerSecond * 3, "win", [this] { _done = true; });
    }

    /// Draws `moment` `frames` frames from now, then runs `after`.
    void Later(int frames, std::string moment, std::function<void()> after = {}) {
        _pending.push_back({_frame + frames, std::move(moment), std::move(after)});
    }

    void AfterFrame() {
        _frame += 1;
        _levelFrames += 1;
        for (std::size_t i = 0; i < _pending.size();) {
            if (_pending[i].frame > _frame) {
                ++i;
                continue;
            }
            Pending due = std::move(_pending[i]);
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
            Draw(due.moment);
            if (due.after) due.after();
        }
        if (_levels == 0 || _finished) return;
        if (!_playing) return FirstMoments();
        WatchPlay();
    }

    /// The level's start: its hint, then the settings panel, then the bot takes over.
    void FirstMoments() {
        constexpr int HintShown = FramesPerSecond * 4;  // after the camera's flight over the house
        if (_levels > 1 || _levelFrames < HintShown) {
            if (_levels > 1 || _levelFrames >= HintShown) _playing = true;
            return;
        }
        Draw("start");
        auto* settings = _game->GetWorld().FindObjectOfType<Velmar::UI::SettingsUI>();
        if (!settings) {
            _playing = true;
            return;
        }
        settings->OnClickOnSettings();
        Later(FramesPerSecond, "settings", [this, settings] {
            settings->OnClickOnSettings();
            Later(FramesPerSecond / 2, "", [this] { _playing = true; });
        });
        _levelFrames = -1'000'000;  // until the bot plays
    }

    void WatchPlay() {
        host::World& world = _game->GetWorld();
        Inventory* runner = world.FindObjectOfType<Inventory>();
        if (!runner) return;
        int count = runner->QuantityBricks();
        float x = runner->GetNode().Position().x;
        float sideways = _lastX ? std::abs(x - *_lastX) * FramesPerSecond : 0.0f;
        _lastX = x;
        if (!Taken("stack") && count >= StackToShow && sideways > 1.5f) Draw("stack");
        if (!Taken("knocked") && count < _lastCount - 2) Later(10, "knocked");
        _lastCount = count;
        // The column, once the stack is laid into it (its height has held for a moment).
        ColumnBricks* column = world.FindObjectOfType<ColumnBricks>();
        int laid = column ? column->QuantityBricks() : 0;
        _laidSteady = laid == _laid ? _laidSteady + 1 : 0;
        _laid = laid;
        Finish* finish = world.FindObjectOfType<Finish>();
        bool building = finish && finish->BuildStarted();
        if (!Taken("column") && laid > 0 && (_laidSteady >= 10 || building)) Draw("column");
        if (building && !_buildSeen && !Taken("flying")) Later(FramesPerSecond * 3 / 2, "flying");
        _buildSeen = building;
    }

    bool Taken(const std::string& moment) const { return _taken.count(moment) > 0; }

    void Draw(const std::string& moment) {
        if (moment.empty() || Taken(moment)) return;
        _taken.insert(moment);
        _context.Target().Bind();
        _renderer.Render(_game->GetWorld(), _options.size);
        host::Pixels pixels = host::ReadFramebuffer(static_cast<int>(_options.size.x),
                                                    static_cast<int>(_options.size.y));
        fs::path file = _options.out / (std::to_string(_block + 1) + "-" + moment + ".png");
        if (!host::WritePng(file, pixels))
            std::fprintf(stderr, "brickrun-shots: cannot write %s\n", file.string().c_str());
        else
            std::printf("%s\n", file.string().c_str());
    }

    struct Pending {
        int frame;
        std::string moment;
        std::function<void()> after;
    };

    const ShotOptions& _options;
    int _block;
    host::OffscreenContext& _context;
    host::Renderer& _renderer;
    host::Host* _game = nullptr;
    int _loadedId = 0, _endId = 0;
    int _frame = 0, _levelFrames = 0, _levels = 0, _lastCount = 0, _laid = 0, _laidSteady = 0;
    std::optional<float> _lastX;
    bool _playing = false, _buildSeen = false, _finished = false, _done = false;
    std::vector<Pending> _pending;
    std::set<std::string> _taken;
};

}  // namespace

int main(int argc, char** argv) {
    std::optional<ShotOptions> options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "%s", Usage);
        return 2;
    }
    host::Log::SetEcho(false);
    std::error_code error;
    fs::create_directories(options->out, error);
    if (error) {
        std::fprintf(stderr, "brickrun-shots: cannot make %s\n", options->out.string().c_str());
        return 1;
    }
    std::string whyNot;
    auto context = host::OffscreenContext::Create(static_cast<int>(options->size.x),
                                                  static_cast<int>(options->size.y), whyNot);
    if (!context) {
        std::fprintf(stderr, "brickrun-shots: no offscreen GL: %s\n", whyNot.c_str());
        return 1;
    }
    host::Renderer renderer(options->quality);
    int exitCode = 0;
    for (int block = 0; block < options->blocks; ++block) {
        BlockShots shots(*options, block, *context, renderer);
        shots.Run();
        for (const std::string& moment : shots.Missing()) {
            std::fprintf(stderr, "brickrun-shots: block %d: no \"%s\" moment\n", block + 1,
                         moment.c_str());
            exitCode = 1;
        }
    }
    return exitCode;
}
