#pragma once
// Command-line options of brickrun.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/app/Host.h"

struct Options {
    static constexpr int MaxFrames = 100'000'000;  ///< some 19 days of frames at 60 a second
    static constexpr int MaxLevels = 100'000;
    static constexpr double MinSpeed = 0.01;  ///< slowest pace: a frame every 1.7 s
    static constexpr double MaxSpeed = 1000.0;
    static constexpr double MinFrameSeconds = 0.004;  ///< 250 frames a second
    static constexpr double MaxFrameSeconds = 0.25;   ///< 4 frames a second
    static constexpr int MinSide = 16;                ///< smallest --size side, pixels
    static constexpr int MaxSide = 8192;              ///< largest --size side, pixels

    host::HostOptions host;
    bool headless = false;
    bool help = false;
    bool version = false;
    bool contentGiven = false;  ///< --content was given; otherwise the content folder is looked up
    bool fullscreen = false;    ///< start the window full screen (F11 switches)
    bool sizeGiven = false;     ///< --size set host.screen: the window opens at that size
    std::filesystem::path log;  ///< the log is also appended to this file, when set
    std::optional<int> frames;  ///< stop after this many frames
    /// Analytics event file; empty: beside the prefs file; "none": no file.
    std::filesystem::path analytics;
    std::filesystem::path screenshot;  ///< PNG written after the last frame, when set
    std::string probeUrl;            ///< default address of the connectivity probe; empty: built-in
    bool qa = false;                 ///< testers' run: the QA console can be opened
    bool autoplay = false;           ///< the bot plays
    std::optional<double> botSkill;  ///< how well the bot plays, 0 to 1; unset: 1, its best
    std::optional<int> levels;       ///< stop after this many level ends
    float speed = 0.0f;              ///< headless pace, times real time; 0: as fast as it can
    bool frameTimeGiven = false;     ///< --frame-time set host.frameSeconds (headless only)
    std::filesystem::path report;    ///< level report (JSON lines), when set
    bool verbose = false;            ///< also print the per-event debug lines
    std::vector<std::string> warnings;  ///< to tell the user before the run starts
};

/// Parses argv; throws std::invalid_argument with a message for the user on a bad option or a
/// number out of its range.
Options ParseOptions(int argc, char** argv);
/// The --help text.
std::string Usage();
