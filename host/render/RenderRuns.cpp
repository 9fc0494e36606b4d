/*
 * Drives the host either live in a window or for a set number of frames offscreen, and saves the
 * last picture. The window loop handles events, draws, waits, captures and presents, then stores
 * the window's place when it ends. The offscreen run advances all its frames first and calls the
 * renderer once.
 */
#include "host/render/RenderRuns.h"

#include <SDL.h>

#include "host/core/Log.h"
#include "host/render/OffscreenContext.h"
#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"
#include "host/render/WindowLoop.h"

namespace host {
namespace {

bool SaveShot(const std::filesystem::path& file, const Vec2& size, std::string& whyNot) {
    Pixels pixels = ReadFramebuffer(static_cast<int>(size.x), static_cast<int>(size.y));
    if (WritePng(file, pixels)) return true;
    whyNot = "cannot write " + file.string();
    return false;
}

}  // namespace

int RunInWindow(Host& host, GameWindow& window, const WindowRunLimits& limits) {
    WindowLoop loop(host, window);
    int exitCode = 0;
    // Paused rounds do not advance frame, so they do not use up the limit.
    for (int frame = 0; !limits.frames || frame < *limits.frames;) {
        if (!loop.PumpEvents()) break;
        if (loop.Paused()) {
            SDL_WaitEventTimeout(nullptr, 100);  // a paused game sleeps until something happens
            continue;
        }
        if (limits.beforeFrame && !limits.beforeFrame()) break;
        loop.Frame();
        loop.WaitForTargetRate();
        // The shot is read before Present, since swapping leaves the back buffer undefined.
        // Without a limit the comparison is false and no shot is written.
        if (++frame == limits.frames && !limits.screenshot.empty()) {
            std::string whyNot;
            if (!SaveShot(limits.screenshot, window.DrawableSize(), whyNot)) {
                Log::Error(whyNot);
                exitCode = 1;
            }
        }
        window.Present();
    }
    WindowPlacement::Store(host.GetPrefs(), window.WindowedRect());
    host.GetPrefs().Flush();
    return exitCode;
}

bool RenderOffscreen(Host& host, int frames, const std::filesystem::path& screenshot,
                     std::string& whyNot) {
    Vec2 size = host.GetWorld().ScreenSize();
    auto context =
        OffscreenContext::Create(static_cast<int>(size.x), static_cast<int>(size.y), whyNot);
    if (!context) return false;
    // Declared after the context, the renderer is destroyed while that context still exists.
    Renderer renderer(host.Options().quality);
    host.RunFrames(frames);
    context->Target().Bind();
    renderer.Render(host.GetWorld(), size);
    return SaveShot(screenshot, size, whyNot);
}

}  // namespace host
