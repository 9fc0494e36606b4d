// brickrun: the game.  Headless runs play frames with a fixed frame time.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "app/ContentFolder.h"
#include "app/LevelLog.h"
#include "app/Options.h"
#include "app/PlaySession.h"
#include "app/Version.h"
#include "game/flow/QAConsole.h"
#include "host/app/Host.h"
#include "host/content/FieldCodec.h"
#include "host/core/Log.h"
#include "host/core/RegularFile.h"
#include "host/net/ConnectionProbe.h"
#include "host/prefs/PrefsLock.h"
#include "host/services/AnalyticsSink.h"
#ifdef BRICKRUN_HAS_RENDER
#include "app/WindowRun.h"
#endif

namespace {

/// The analytics file: as given, else beside the preferences file; none (memory only) when
/// switched off with "none" or when the preferences are kept in memory.
std::filesystem::path AnalyticsPath(const Options& options) {
    // Must come before the next test, which would take "none" for a file name.
    if (options.analytics == "none") return {};
    if (!options.analytics.empty()) return options.analytics;
    if (options.host.prefs.empty()) return {};
    return host::AnalyticsSink::PathBeside(options.host.prefs);
}

/// Throws PrefsError when `path` is neither missing nor (through its links) a regular file:
/// a FIFO would block the game, a device would be read for ever or replaced.
void CheckRegularOrMissing(const char* what, const std::filesystem::path& path, const char* hint) {
    // An empty path stands for no file at all, so it is not looked up.
    std::string kind = path.empty() ? "" : host::SpecialFileKind(path);
    if (kind.empty()) return;
    std::string name = path.string();
    std::error_code noTarget;
    // The error_code overloads report failure without throwing, so a link that cannot be resolved
    // does not replace the PrefsError below with a filesystem error.
    if (std::filesystem::is_symlink(path, noTarget))
        name += " (a link to " + std::filesystem::canonical(path, noTarget).string() + ")";
    throw host::PrefsError(std::string(what) + " " + name + " is " + kind +
                           ", not a regular file (" + hint + ")");
}

int RunHeadless(const Options& options) {
    host::Host game(options.host);
    game.Start();
    LogLevelLoads(game.GetWorld());
    // With a session, BeforeFrame alone decides when the loop ends, and --frames is applied there.
    if (auto session = MakePlaySession(game.GetWorld(), options)) {
        while (session->BeforeFrame()) game.RunFrame();
        return session->ExitCode();
    }
    // Without a session only the frame count can end the run, hence a default of 600.
    game.RunFrames(options.frames.value_or(600));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Lives until main returns, as the play session keeps a reference to it.
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "brickrun: %s\n%s", error.what(), Usage().c_str());
        // Exit code 2 stands for trouble with the options or the files they name, 1 for a run that
        // failed.
        return 2;
    }
    // Help and version are answered before the content lookup, so they work without a content
    // folder; help wins when both are given.
    if (options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", VersionLine().c_str());
        return 0;
    }
    if (!options.contentGiven) {
        auto executable = ExecutablePath(argc > 0 ? argv[0] : nullptr);
        // An empty result means that no candidate would do; the message then lists the places
        // tried, joined by commas.
        options.host.content = FindContentFolder(executable);
        if (options.host.content.empty()) {
            std::string looked;
            for (const auto& candidate : ContentCandidates(executable))
                looked += (looked.empty() ? "" : ", ") + candidate.string();
            std::fprintf(stderr, "brickrun: no content folder (looked in %s; use --content DIR)\n",
                         looked.c_str());
            return 2;
        }
    }
    for (const std::string& warning : options.warnings)
        std::fprintf(stderr, "brickrun: %s\n", warning.c_str());
    // Needed for a folder given with --content, which skipped the lookup above.
    if (!std::filesystem::is_directory(options.host.content)) {
        std::fprintf(stderr, "brickrun: no content folder at %s (use --content DIR)\n",
                     options.host.content.string().c_str());
        return 2;
    }
    // Declared outside the try block so that the lock is held for the whole run, not just for
    // these checks.
    std::optional<host::PrefsLock> saveLock;
    try {
        // Both paths are checked before the lock is taken and the analytics sink is made, so a
        // special file is refused before either one gets its path.
        CheckRegularOrMissing("the preferences file", options.host.prefs,
                              "--prefs none runs with an in-memory save");
        CheckRegularOrMissing("the analytics file", AnalyticsPath(options),
                              "--analytics FILE names another");
        // An in-memory save has no file that another run could share, so there is nothing to lock.
        if (!options.host.prefs.empty()) saveLock.emplace(options.host.prefs);
    } catch (const host::PrefsError& error) {
        std::fprintf(stderr, "brickrun: %s\n", error.what());
        return 2;
    }
    // Kept at this level for the same reason as the lock: the log file has to stay open while the
    // game runs.
    std::optional<host::LogFile> logFile;
    if (!options.log.empty()) {
        logFile.emplace(options.log);
        if (!logFile->IsOpen()) {
            std::fprintf(stderr, "brickrun: cannot write the log file %s\n",
                         options.log.string().c_str());
            return 2;
        }
    }
    host::Log::SetVerbose(options.verbose);
    // Caught here, a folder given by mistake is reported before any scene is loaded.
    if (!options.host.audioOut.empty() && std::filesystem::is_directory(options.host.audioOut)) {
        std::fprintf(stderr, "brickrun: the audio output %s is a folder (use --audio-out FILE)\n",
                     options.host.audioOut.string().c_str());
        return 2;
    }
    // This and the QA switch are static settings, made before a host is built so that they hold
    // from the game's start.
    if (!options.probeUrl.empty()) host::ConnectionProbe::SetDefaultUrl(options.probeUrl);
    QAConsole::SetAvailable(options.qa);
    host::AnalyticsSink analytics(AnalyticsPath(options));
    // The sink is registered by address. It outlives the hosts, which are locals of the functions
    // called below.
    host::AnalyticsSink::SetCurrent(&analytics);
    try {
#ifdef BRICKRUN_HAS_RENDER
        // Tests whether an exit code came back, not its value: a 0 from a finished window run
        // returns here too, and only an empty result goes on to the headless run.
        if (auto exitCode = RunWithPicture(options, LogLevelLoads)) return *exitCode;
#else
        if (!options.screenshot.empty())
            std::fprintf(stderr, "brickrun: built without a renderer, no screenshot\n");
#endif
        return RunHeadless(options);
    } catch (const host::SceneLoadError& error) {
        std::fprintf(stderr, "brickrun: %s\n", error.what());
        return 1;
    } catch (const host::PrefsError& error) {
        // Preferences trouble that shows up only during the run gets the same code 2 as the checks
        // made before it.
        std::fprintf(stderr, "brickrun: %s\n", error.what());
        return 2;
    } catch (const host::AudioOutError& error) {
        std::fprintf(stderr, "brickrun: %s\n", error.what());
        return 1;
    }
}
