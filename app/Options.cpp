#include "Options.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

template <class T>
T ParseNumber(std::string_view option, std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(std::string(option) + " expects a number, got '" + std::string(text) + "'");
    return value;
}

}  // namespace

std::string Usage() {
    return "usage: brickrun [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the last frame as a PNG (after 60 frames unless\n"
           "                      --frames says); offscreen when headless or without a display\n"
           "  --prefs PATH        preferences file (default: $BRICKRUN_PREFS or\n"
           "                      $XDG_DATA_HOME/brickrun/prefs.json)\n"
           "  --content DIR       content folder (default: ../share/brickrun beside the\n"
           "                      program's folder, else ./content)\n"
           "  --analytics PATH    analytics event file (default: analytics.jsonl beside\n"
           "                      the preferences file; none: no file)\n"
           "  --log FILE          also append the log to FILE\n"
           "  --fullscreen        start the window full screen (F11 switches)\n"
           "  --probe-url URL     http(s) address the connectivity probe asks (default:\n"
           "                      $BRICKRUN_PROBE_URL or a public home page)\n"
           "  --seed N            seed of the shared random generator\n"
           "  --qa                show the testers' QA console button\n"
           "  --autoplay          let the bot play (drags toward bricks, presses continue)\n"
           "  --levels N          stop after N level ends\n"
           "  --speed X           headless frames at X times real time (default 0: as fast\n"
           "                      as it can)\n"
           "  --report FILE       append one JSON line per level end to FILE\n"
           "  --version           the version and the git description it was built from\n"
           "  --help              this text\n";
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    options.host.prefs = host::Prefs::DefaultPath();
    if (const char* probeUrl = std::getenv("BRICKRUN_PROBE_URL")) options.probeUrl = probeUrl;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--log") {
            options.log = std::string(value());
        } else if (arg == "--frames") {
            int frames = ParseNumber<int>(arg, value());
            if (frames < 0) throw std::invalid_argument("--frames expects a count of 0 or more");
            options.frames = frames;
        } else if (arg == "--screenshot") {
            options.screenshot = std::string(value());
        } else if (arg == "--prefs") {
            options.host.prefs = std::string(value());
        } else if (arg == "--analytics") {
            options.analytics = std::string(value());
        } else if (arg == "--content") {
            options.host.content = std::string(value());
            options.contentGiven = true;
        } else if (arg == "--probe-url") {
            options.probeUrl = std::string(value());
        } else if (arg == "--qa") {
            options.qa = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--levels") {
            int levels = ParseNumber<int>(arg, value());
            if (levels < 1) throw std::invalid_argument("--levels expects a count of 1 or more");
            options.levels = levels;
        } else if (arg == "--speed") {
            float speed = ParseNumber<float>(arg, value());
            if (!(speed >= 0.0f)) throw std::invalid_argument("--speed expects 0 or more");
            options.speed = speed;
        } else if (arg == "--report") {
            options.report = std::string(value());
        } else if (arg == "--seed") {
            options.host.seed = ParseNumber<std::uint32_t>(arg, value());
        } else {
            throw std::invalid_argument("unknown option '" + std::string(arg) + "'");
        }
    }
    bool web = options.probeUrl.starts_with("http://") || options.probeUrl.starts_with("https://");
    if (!options.probeUrl.empty() && !web)
        throw std::invalid_argument(
            "--probe-url (or $BRICKRUN_PROBE_URL) expects an http:// or https:// address");
    return options;
}
