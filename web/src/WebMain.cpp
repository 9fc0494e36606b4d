// brickrun in the browser.  The page passes the program's options (the save and content folders,
// and the bot's when the address asks for it), then the browser calls one frame per animation
// frame.  A player's frames take the real time since the last one; the bot's take the fixed
// 1/60 s of the headless driver, as many as are due, so that its levels go exactly as on the
// desktop.  After each frame whose end wrote the preferences file, the page copies the save
// folder into IndexedDB.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/LevelLog.h"
#include "app/Options.h"
#include "app/PlaySession.h"
#include "host/app/Host.h"
#include "host/core/Log.h"
#include "host/render/RenderError.h"
#include "host/render/WindowLoop.h"
#include "host/services/AnalyticsSink.h"
#include "host/services/Haptics.h"

namespace {

/// Asks the page to copy the save folder into IndexedDB after every durable write of the
/// preferences file (without threads, the store writes at the end of the frame that set values).
class SaveSync {
public:
    explicit SaveSync(const host::Prefs& prefs) : _prefs(prefs) {}

    void AfterFrame() {
        int writes = _prefs.CompletedWrites();
        if (writes == _writes) return;
        _writes = writes;
        EM_ASM({ Module.brickrunSyncSave(); });
    }

private:
    const host::Prefs& _prefs;
    int _writes = 0;
};

class WebGame {
public:
    WebGame(const Options& options)
        : _options(options),
          _analytics(options.analytics),
          _host(options.host),
          _saveSync(_host.GetPrefs()) {
        host::AnalyticsSink::SetCurrent(&_analytics);
        std::string whyNot;
        _window = host::GameWindow::Open("brickrun", options.host.screen, {}, whyNot);
        if (!_window) throw host::RenderError("no WebGL 2 context: " + whyNot);
        _host.GetWorld().SetScreenSize(_window->DrawableSize());
        _host.Start();
        LogLevelLoads(_host.GetWorld());
        _loop = std::make_unique<host::WindowLoop>(_host, *_window);
        _session = MakePlaySession(_host.GetWorld(), _options);
        host::Haptics::SetDevice([](std::int64_t milliseconds) {
            if (!host::Haptics::Enabled()) return;
            // Browsers refuse vibration before the first touch (and say so on the console).
            EM_ASM(
                {
                    var touched =
                        !navigator.userActivation || navigator.userActivation.hasBeenActive;
                    if (navigator.vibrate && touched) navigator.vibrate($0);
                },
                static_cast<int>(milliseconds));
        });
    }

    /// One animation frame; false once a bot's run is over.
    bool Step() {
        _loop->PumpEvents();
        if (_window->DrawableSize() != _host.GetWorld().ScreenSize()) _loop->Resize();
        if (_loop->Paused()) return true;
        if (_options.autoplay) {
            if (!RunBotFrames()) return false;
            _loop->Draw();
        } else {
            if (_session && !_session->BeforeFrame()) return false;
            _loop->Frame();
        }
        _saveSync.AfterFrame();
        if (++_frames == 1) EM_ASM({ performance.mark('brickrun-first-frame'); });
        return true;
    }

private:
    static constexpr int MostBotFramesPerDraw = 4;

    /// The bot's fixed frames due since the last animation frame, so that it plays in real time
    /// on a slow screen too: one at least, a few at most (a longer stall slows the game down).
    bool RunBotFrames() {
        double now = emscripten_get_now();
        double due = _lastBotMs < 0
                         ? 1.0
                         : _botCarry + (now - _lastBotMs) / 1000.0 /
                                           static_cast<double>(_options.host.frameSeconds);
        _lastBotMs = now;
        int frames = std::clamp(static_cast<int>(due), 1, MostBotFramesPerDraw);
        _botCarry = std::clamp(due - frames, 0.0, 1.0);
        for (int i = 0; i < frames; ++i) {
            if (_session && !_session->BeforeFrame()) return false;
            _host.RunFrame();
        }
        return true;
    }

    Options _options;
    host::AnalyticsSink _analytics;
    host::Host _host;
    SaveSync _saveSync;
    std::unique_ptr<host::GameWindow> _window;
    std::unique_ptr<host::WindowLoop> _loop;
    std::unique_ptr<PlaySession> _session;
    int _frames = 0;
    double _lastBotMs = -1.0;  ///< when the bot's last frames ran, ms; -1 before the first
    double _botCarry = 0.0;    ///< part of a frame due but not yet run
};

WebGame* game = nullptr;

void Step() {
    if (game->Step()) return;
    emscripten_cancel_main_loop();
    host::Log::Info("Run ended");
    EM_ASM({ Module.brickrunSyncSave(); });
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options options = ParseOptions(argc, argv);
        // A phone's browser draws the lower tier unless the page asks for another.
        if (options.host.quality == host::RenderQuality::Automatic)
            options.host.quality = host::RenderQuality::Low;
        game = new WebGame(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brickrun: %s\n", error.what());
        EM_ASM({ Module.brickrunFailed(UTF8ToString($0)); }, error.what());
        return 1;
    }
    emscripten_set_main_loop(Step, 0, false);
    return 0;
}
