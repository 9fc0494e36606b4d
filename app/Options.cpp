/*
 * Turns the command line into an Options value by way of one table. A row pairs an option's name
 * and help with a function that stores its value, so parsing and the usage text read the same
 * list. ParseOptions takes defaults from the environment first, lets the arguments overwrite them
 * from left to right, and then checks the combinations that depend on the full set. A value that
 * does not fit is refused with std::invalid_argument, which leaves the caller without a
 * half-filled result.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace {

/// One command-line option: its name, the name of its value (empty for a switch), its help
/// lines, and what it does to the options.  Usage() is built from this table, in its order.
struct OptionRow {
    std::string_view name;
    std::string_view value;
    std::string_view help;  ///< lines separated by '\n'
    // Gets an empty text for a switch; whether the row names a value is what makes ParseOptions
    // take the next argument.
    std::function<void(Options&, std::string_view value)> apply;
};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

/// A whole number from `least` to `most`; anything else is refused with the range.
template <class T>
T WholeNumber(std::string_view option, std::string_view text, std::int64_t least,
              std::int64_t most) {
    // Parsed in 64 bits so that the range test comes before the narrowing cast: 4294967296 for
    // --seed is seen as too large instead of wrapping to 0.
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so
    // comparing `end` is what refuses "12abc".
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        throw std::invalid_argument(std::string(option) + " expects a whole number from " +
                                    std::to_string(least) + " to " + std::to_string(most) +
                                    ", got " + Quoted(text));
    return static_cast<T>(value);
}

/// A finite number, or nullopt when the text is not one.
std::optional<double> FiniteNumber(std::string_view text) {
    double value = 0.0;
#if defined(__cpp_lib_to_chars)
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool whole = error == std::errc() && end == text.data() + text.size();
#else
    // A library without floating-point from_chars (libc++ 13): strtod, refusing what it takes
    // and from_chars does not (leading blanks, a '+' sign, hexadecimal).
    std::string copy(text);
    char* end = nullptr;
    // Works on the copy because strtod needs a terminating zero, which a string_view does not
    // promise.
    value = std::strtod(copy.c_str(), &end);
    bool whole = !copy.empty() && end == copy.c_str() + copy.size() &&
                 copy.find_first_of(" \t\n\v\f\r+xX") == std::string::npos;
#endif
    // "inf" and "nan" are read whole by both branches, so isfinite has to turn them away.
    if (!whole || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// The shortest text that reads back as `value` ("0.01", "1000").
std::string NumberText(double value) {
    // Holds the longest shortest form of a double, such as -2.2250738585072014e-308 with its 24
    // characters, and a terminating zero.
    char text[32];
#if defined(__cpp_lib_to_chars)
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
#else
    // Adds a digit until the text reads back equal: 0.12 gives "0.1", which differs, then "0.12".
    // 17 significant digits tell any two doubles apart, so the loop can end there.
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (digits >= 17 || std::strtod(text, nullptr) == value) return text;
    }
#endif
}

/// 0, or a factor of real time that keeps a frame's wait within seconds or so.
float Speed(std::string_view option, std::string_view text) {
    std::optional<double> speed = FiniteNumber(text);
    // 0 is let in beside the range because it means no pacing rather than a factor. The optional
    // is tested first, so it is not read when the text was no number.
    bool fits =
        speed && (*speed == 0.0 || (*speed >= Options::MinSpeed && *speed <= Options::MaxSpeed));
    if (!fits)
        throw std::invalid_argument(std::string(option) +
                                    " expects 0 (as fast as it can) or a factor from " +
                                    NumberText(Options::MinSpeed) + " to " +
                                    NumberText(Options::MaxSpeed) + ", got " + Quoted(text));
    return static_cast<float>(*speed);
}

/// Seconds of one headless frame, within the range a run plays the same at.
float FrameSeconds(std::string_view option, std::string_view text) {
    std::optional<double> seconds = FiniteNumber(text);
    if (!seconds || *seconds < Options::MinFrameSeconds || *seconds > Options::MaxFrameSeconds)
        throw std::invalid_argument(std::string(option) + " expects seconds from " +
                                    NumberText(Options::MinFrameSeconds) + " to " +
                                    NumberText(Options::MaxFrameSeconds) + ", got " + Quoted(text));
    return static_cast<float>(*seconds);
}

/// "WxH" in whole pixels, each side from MinSide to MaxSide.
host::Vec2 ScreenSize(std::string_view option, std::string_view text) {
    // Splits at the first 'x': "720x1280" gives "720" and "1280", while "720x1280x2" leaves
    // "1280x2" for the second side, which refuses it.
    std::size_t cross = text.find('x');
    // Makes the exception and leaves the throwing to its callers, so a missing 'x' and a bad side
    // share one message that quotes the whole text.
    auto refuse = [&] {
        return std::invalid_argument(std::string(option) +
                                     " expects WIDTHxHEIGHT in pixels, each " +
                                     std::to_string(Options::MinSide) + " to " +
                                     std::to_string(Options::MaxSide) + ", got " + Quoted(text));
    };
    if (cross == std::string_view::npos) throw refuse();
    auto side = [&](std::string_view digits) {
        int value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // An empty side, as in "x720", is caught by the error code, since from_chars finds no
        // digits.
        if (error != std::errc() || end != digits.data() + digits.size() ||
            value < Options::MinSide || value > Options::MaxSide)
            throw refuse();
        return static_cast<float>(value);
    };
    return {side(text.substr(0, cross)), side(text.substr(cross + 1))};
}

host::RenderQuality Quality(std::string_view option, std::string_view text) {
    std::optional<host::RenderQuality> quality = host::ParseRenderQuality(text);
    if (!quality)
        throw std::invalid_argument(std::string(option) + " expects low, high or auto, got " +
                                    Quoted(text));
    return *quality;
}

/// The bot's skill: a number from 0 (worst) to 1 (best).
double Skill(std::string_view option, std::string_view text) {
    std::optional<double> skill = FiniteNumber(text);
    // The two comparisons alone would let a NaN through, as both are false for it; FiniteNumber
    // has made it an empty result by now.
    if (!skill || *skill < 0.0 || *skill > 1.0)
        throw std::invalid_argument(std::string(option) + " expects a number from 0 to 1, got " +
                                    Quoted(text));
    return *skill;
}

std::string WebAddress(std::string_view option, std::string_view text) {
    if (!text.starts_with("http://") && !text.starts_with("https://"))
        throw std::invalid_argument(std::string(option) +
                                    " expects an http:// or https:// address, got " + Quoted(text));
    return std::string(text);
}

// Built on the first call and kept as a static, so the row pointers that Find returns stay valid
// between calls.
const std::vector<OptionRow>& Table() {
    static const std::vector<OptionRow> table = {
        {"--headless", "", "run without a window", [](Options& o, auto) { o.headless = true; }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, std::string_view v) {
             o.frames = WholeNumber<int>("--frames", v, 0, Options::MaxFrames);
         }},
        {"--screenshot", "FILE",
         "write the last frame as a PNG (after 60 frames unless\n"
         "--frames says); offscreen when headless or without a display",
         [](Options& o, std::string_view v) { o.screenshot = std::string(v); }},
        {"--prefs", "PATH",
         "preferences file (default: $BRICKRUN_PREFS or\n$XDG_DATA_HOME/brickrun/prefs.json);\n"
         "none: keep the save in memory only",
         [](Options& o, std::string_view v) {
             // The empty path stands for the in-memory save, so an empty argument, such as a
             // quoted shell variable that is not set, must not turn into one unnoticed.
             if (v.empty())
                 throw std::invalid_argument(
                     "--prefs expects a file; use --prefs none for an in-memory save");
             // The word none is taken before it can be a path; a file of that name is still
             // reached as "./none".
             o.host.prefs = v == "none" ? std::filesystem::path() : std::filesystem::path(v);
         }},
        {"--content", "DIR",
         "content folder (default: ../share/brickrun beside the\nprogram's folder, else ./content)",
         [](Options& o, std::string_view v) {
             o.host.content = std::string(v);
             o.contentGiven = true;
         }},
        {"--analytics", "PATH",
         "analytics event file (default: analytics.jsonl beside\nthe preferences file; none: no "
         "file)",
         [](Options& o, std::string_view v) { o.analytics = std::string(v); }},
        {"--log", "FILE", "also append the log to FILE",
         [](Options& o, std::string_view v) { o.log = std::string(v); }},
        {"--size", "WxH",
         "window and screenshot size in pixels, exactly (default:\n"
         "720x1280, a window shrunk to fit the desktop); wins over\nthe window size kept from "
         "the last run",
         [](Options& o, std::string_view v) {
             o.host.screen = ScreenSize("--size", v);
             // Remembers that a size was asked for, which the value alone cannot show when it
             // equals the default.
             o.sizeGiven = true;
         }},
        {"--quality", "TIER",
         "drawing tier: high (sun shadows), low (no shadows, the\nworld at 3/5 resolution) or "
         "auto (default: low on a\nsoftware renderer such as llvmpipe, else high)",
         [](Options& o, std::string_view v) { o.host.quality = Quality("--quality", v); }},
        {"--fullscreen", "", "start the window full screen (F11 switches)",
         [](Options& o, auto) { o.fullscreen = true; }},
        {"--probe-url", "URL",
         "http(s) address the connectivity probe asks (default:\n$BRICKRUN_PROBE_URL or a public "
         "home page)",
         [](Options& o, std::string_view v) { o.probeUrl = WebAddress("--probe-url", v); }},
        {"--seed", "N", "seed of the shared random generator",
         [](Options& o, std::string_view v) {
             o.host.seed = WholeNumber<std::uint32_t>("--seed", v, 0, UINT32_MAX);
         }},
        {"--qa", "", "show the testers' QA console button", [](Options& o, auto) { o.qa = true; }},
        {"--autoplay", "", "let the bot play (drags toward bricks, presses continue)",
         [](Options& o, auto) { o.autoplay = true; }},
        {"--bot-skill", "S",
         "with --autoplay: how well the bot plays, from 0 (reacts\nlate, aims loosely) to 1 "
         "(the default, its best)",
         [](Options& o, std::string_view v) { o.botSkill = Skill("--bot-skill", v); }},
        {"--levels", "N", "stop after N level ends",
         [](Options& o, std::string_view v) {
             // Starts at 1, whereas --frames also takes 0.
             o.levels = WholeNumber<int>("--levels", v, 1, Options::MaxLevels);
         }},
        {"--speed", "X", "headless frames at X times real time (default 0: as fast\nas it can)",
         [](Options& o, std::string_view v) { o.speed = Speed("--speed", v); }},
        {"--frame-time", "SECONDS",
         "with --headless: every frame lasts exactly SECONDS of\ngame time, 0.004 to 0.25 "
         "(default 1/60)",
         [](Options& o, std::string_view v) {
             o.host.frameSeconds = FrameSeconds("--frame-time", v);
             // ParseOptions refuses this option without --headless, even when its value repeats
             // the default, so it needs the flag and not the value.
             o.frameTimeGiven = true;
         }},
        {"--report", "FILE", "append one JSON line per level end to FILE",
         [](Options& o, std::string_view v) { o.report = std::string(v); }},
        {"--audio-out", "FILE",
         "write the game's sound as a 16-bit 48 kHz WAV, in step\nwith the frames (instead of "
         "playing it)",
         [](Options& o, std::string_view v) { o.host.audioOut = std::string(v); }},
        {"--no-music", "", "leave the music out", [](Options& o, auto) { o.host.music = false; }},
        {"--version", "", "the version and the git description it was built from",
         [](Options& o, auto) { o.version = true; }},
        {"--verbose", "", "also print a line per event (each vibration, ...)",
         [](Options& o, auto) { o.verbose = true; }},
        {"--help", "", "this text", [](Options& o, auto) { o.help = true; }},
    };
    return table;
}

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to an empty text counts as not set.
    return value && *value;
}

const OptionRow* Find(std::string_view name) {
    // The short form has no row of its own, so Usage does not list it.
    if (name == "-h") name = "--help";
    // Names have to match in full: "--seed=5" finds no row and ends as an unknown option in
    // ParseOptions.
    for (const OptionRow& row : Table())
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace

std::string Usage() {
    constexpr std::size_t HelpColumn = 22;
    std::string text = "usage: brickrun [options]\n";
    for (const OptionRow& row : Table()) {
        std::string line = "  " + std::string(row.name);
        if (!row.value.empty()) line += " " + std::string(row.value);
        // The added 1 keeps a blank between name and help. "  --frames N" has 12 characters and
        // shares its line; "  --frame-time SECONDS" has 22, and 23 is over the column, so its help
        // starts on the next line.
        if (line.size() + 1 > HelpColumn) {  // too long to share a line with its help
            text += line + "\n";
            line.clear();
        }
        std::string_view help = row.help;
        while (true) {
            // Pads the name, or the empty start of a continuation line, so that the help begins at
            // one column. It cannot cut anything off, as `line` has at most 21 characters here.
            line.resize(HelpColumn, ' ');
            std::size_t cut = help.find('\n');
            // With no newline left, `cut` is npos and substr takes the rest, so the last line goes
            // through the same path before the loop ends.
            text += line + std::string(help.substr(0, cut)) + "\n";
            if (cut == std::string_view::npos) break;
            help.remove_prefix(cut + 1);
            line.clear();
        }
    }
    return text;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    options.host.prefs = host::Prefs::DefaultPath();
    // Without these the default save path is under the current folder, which a user should hear.
    bool homeless = !Set("HOME") && !Set("BRICKRUN_PREFS") && !Set("XDG_DATA_HOME");
    // Checked only when the probe is used: a bad address in the environment must not stop a game
    // that never asks.
    if (const char* probeUrl = std::getenv("BRICKRUN_PROBE_URL")) options.probeUrl = probeUrl;
    // Starts past the program's name. The rows assign rather than add, so when an option is
    // repeated the later value wins.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const OptionRow* row = Find(arg);
        if (!row) throw std::invalid_argument("unknown option " + Quoted(arg));
        std::string_view value;
        if (!row->value.empty()) {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
            // Steps over the value so that the loop does not read it as an option. It is taken
            // whatever it looks like: after --log, "--qa" is a file name.
            value = argv[++i];
        }
        row->apply(options, value);
        // Naming a place, or none, settles where the save goes, so the warning below no longer
        // applies.
        if (row->name == "--prefs") homeless = false;
    }
    // This check and the next wait for the end of the loop because the option they depend on may
    // come later on the command line.
    if (options.frameTimeGiven && !options.headless)
        throw std::invalid_argument(
            "--frame-time needs --headless: a window's frames last as long as they take");
    if (options.botSkill && !options.autoplay)
        throw std::invalid_argument("--bot-skill needs --autoplay: it says how the bot plays");
    // Kept in the result for the caller to show rather than printed here. The path is made
    // absolute because a relative one would not tell the user which folder the save lands in.
    if (homeless)
        options.warnings.push_back(
            "$HOME is not set: the save goes to " +
            std::filesystem::absolute(options.host.prefs).lexically_normal().string() +
            " (use --prefs FILE to choose)");
    return options;
}
