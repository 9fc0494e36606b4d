/*
 * Chooses how a run gets its picture and carries it out. RunWithPicture tries a window first, then
 * an offscreen render if a screenshot is asked for, and otherwise returns nothing so that the
 * caller plays headless. Both kinds of run start the host, call started, and only then make the
 * play session, which needs the main scene loaded.
 */
#include "app/WindowRun.h"

#include <cstdio>
#include <string>

#include "app/PlaySession.h"
#include "host/render/RenderError.h"
#include "host/render/RenderRuns.h"

namespace {

constexpr int ScreenshotFramesByDefault = 60;

int RunWindowed(host::Host& game, const Options& options, host::GameWindow& window,
                const std::function<void(host::World&)>& started) {
    window.SetIcon(options.host.content / "ui" / "icon.png");
    // Set before Start, so the main scene starts with the window's real drawable size.
    game.GetWorld().SetScreenSize(window.DrawableSize());
    game.Start();
    started(game.GetWorld());
    auto session = MakePlaySession(game.GetWorld(), options);
    host::WindowRunLimits limits{options.frames, options.screenshot, {}};
    // The picture is taken after the last frame, so the run needs an end even when --frames gives
    // none.
    if (!options.screenshot.empty() && !limits.frames) limits.frames = ScreenshotFramesByDefault;
    // Capturing the local session by reference works because RunInWindow returns before the
    // session is destroyed.
    if (session) limits.beforeFrame = [&session] { return session->BeforeFrame(); };
    int exitCode = host::RunInWindow(game, window, limits);
    // A failed session outranks the window's own exit code.
    return session && session->ExitCode() ? session->ExitCode() : exitCode;
}

int RunOffscreen(const Options& options, const std::function<void(host::World&)>& started) {
    host::Host game(options.host);
    game.Start();
    started(game.GetWorld());
    int frames = options.frames.value_or(ScreenshotFramesByDefault);
    auto session = MakePlaySession(game.GetWorld(), options);
    if (session) {
        // The session decides when to stop; the picture is of the frame after.
        while (session->BeforeFrame()) game.RunFrame();
        // The loop has already used up the frame count: with --frames 100 it plays 100 frames, and
        // one more is left to render.
        frames = 1;
    }
    std::string whyNot;
    if (!host::RenderOffscreen(game, frames, options.screenshot, whyNot)) {
        std::fprintf(stderr, "brickrun: no screenshot: %s\n", whyNot.c_str());
        return 1;
    }
    return session ? session->ExitCode() : 0;
}

}  // namespace

std::optional<int> RunWithPicture(const Options& options,
                                  const std::function<void(host::World&)>& started) {
    if (!options.headless) {
        std::string whyNot = "no display";
        // If no window opens, the host made in this block is destroyed before the offscreen or
        // headless run builds its own from the same options.
        if (host::DisplayNamed()) {
            // The game's preferences say where the window was last.
            host::Host game(options.host);
            auto placement = host::WindowPlacement::FromPrefs(game.GetPrefs());
            placement.fullscreen = options.fullscreen;
            if (options.sizeGiven) placement.size = options.host.screen;
            auto window =
                host::GameWindow::Open("brickrun", options.host.screen, placement, whyNot);
            if (window) {
                try {
                    return RunWindowed(game, options, *window, started);
                } catch (const host::RenderError& error) {
                    std::fprintf(stderr, "brickrun: cannot draw: %s\n", error.what());
                    return 1;
                }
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
