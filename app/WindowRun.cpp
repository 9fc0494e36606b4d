#include "WindowRun.h"

#include <cstdio>
#include <string>

#include "host/render/RenderError.h"
#include "host/render/RenderRuns.h"

namespace {

constexpr int ScreenshotFramesByDefault = 60;

int RunWindowed(const Options& options, host::GameWindow& window,
                const std::function<void(host::World&)>& started) {
    host::Host game(options.host);
    game.GetWorld().SetScreenSize(window.DrawableSize());
    game.Start();
    started(game.GetWorld());
    host::WindowRunLimits limits{options.frames, options.screenshot};
    if (!options.screenshot.empty() && !limits.frames) limits.frames = ScreenshotFramesByDefault;
    return host::RunInWindow(game, window, limits);
}

int RunOffscreen(const Options& options, const std::function<void(host::World&)>& started) {
    host::Host game(options.host);
    game.Start();
    started(game.GetWorld());
    std::string whyNot;
    if (!host::RenderOffscreen(game, options.frames.value_or(ScreenshotFramesByDefault),
                               options.screenshot, whyNot)) {
        std::fprintf(stderr, "brickrun: no screenshot: %s\n", whyNot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

std::optional<int> RunWithPicture(const Options& options,
                                  const std::function<void(host::World&)>& started) {
    if (!options.headless) {
        std::string whyNot = "no display";
        std::unique_ptr<host::GameWindow> window;
        if (host::DisplayNamed())
            window = host::GameWindow::Open("brickrun", options.host.screen, whyNot);
        if (window) {
            try {
                return RunWindowed(options, *window, started);
            } catch (const host::RenderError& error) {
                std::fprintf(stderr, "brickrun: cannot draw: %s\n", error.what());
                return 1;
            }
        }
        std::fprintf(stderr, "brickrun: %s, running headless\n", whyNot.c_str());
    }
    if (options.screenshot.empty()) return std::nullopt;
    try {
        return RunOffscreen(options, started);
    } catch (const host::RenderError& error) {
        std::fprintf(stderr, "brickrun: no screenshot: %s\n", error.what());
        return 1;
    }
}
