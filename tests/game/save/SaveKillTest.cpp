// Kills the real game, played by the bot over the real levels, at random moments (many of them
// while the finish runs: the bricks fly, the house completes, the win panel waits), and after
// every kill checks the document on disk: it parses, the level range is a whole block of the
// build (MaxLevelOffset = MinLevelOffset + 4, MinLevelOffset a multiple of 4 inside the
// build), 0 <= CurrentLevel < 4, the slot list is empty or as long as that block's house, and
// the level counter is not behind the last level whose end the game reported.  The next
// child goes on from what the kill left, so the run spans several levels and houses.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "app/Autoplay.h"
#include "game/flow/GameC.h"
#include "game/flow/LevelsController.h"
#include "game/house/Finish.h"
#include "game/house/House.h"
#include "game/save/SaveLoadSystem.h"
#include "host/app/Host.h"
#include "host/core/Log.h"

namespace {

#if defined(BRICKRUN_SANITIZED)
constexpr int kKills = 6;  // a level costs some 13 s under the sanitizers
#else
constexpr int kKills = 100;
#endif

/// What the child says after each frame.
struct FrameReport {
    char phase;      ///< 'p' playing (or loading), 'f' the finish runs, 'e' the level has ended
    int endedLevel;  ///< Level of a level that ended in this frame, else -1
    int blockMin;    ///< MinLevelOffset of the loaded level, -1 before the first
    int blockSlots;  ///< slots of that block's house
    int levelsInBuild;
};

Finish* TheFinish(host::World& world) {
    Finish* found = nullptr;
    world.ForEachLiveNode([&](host::Node& node) {
        if (!found) found = node.GetComponent<Finish>();
    });
    return found;
}

/// The child: plays for ever from the saved progress, reporting every frame.
[[noreturn]] void Play(const std::filesystem::path& prefs, std::uint32_t seed, int reportFd) {
    host::Log::SetEcho(false);
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
    options.prefs = prefs;
    options.seed = seed;
    host::Host game(options);
    // A busy disk: every flush takes 20 ms, so that kills can land between two writes.
    game.GetPrefs().SetWriteSteps({::write,
                                   [](int fd) {
                                       std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                       return ::fsync(fd);
                                   },
                                   ::close, ::rename});
    game.Start();
    Autoplay bot(game.GetWorld());
    int ended = -1, blockMin = -1, blockSlots = 0;
    bool levelOver = false;
    host::Ref<Finish> finish;
    GameC::Instance()->OnLevelEnd.Add([&](bool) {
        ended = SLS::Data().Game.Level.Value();
        levelOver = true;
    });
    GameC::Instance()->OnLevelLoaded.Add([&](int) {
        levelOver = false;
        blockMin = SLS::Data().Game.MinLevelOffset.Value();
        blockSlots = -1;  // counted once the finish has chosen its house
        finish = TheFinish(game.GetWorld());
    });
    int levels = LevelsController::Instance()->LevelsCount();
    for (;;) {
        bot.BeforeFrame();
        game.RunFrame();
        if (blockSlots < 0 && finish && finish->CurrentHouse())
            blockSlots = static_cast<int>(finish->CurrentHouse()->Bricks().size());
        char phase = levelOver ? 'e' : finish && finish->BuildStarted() ? 'f' : 'p';
        FrameReport report{phase, ended, blockMin, blockSlots, levels};
        ended = -1;
        if (::write(reportFd, &report, sizeof report) != sizeof report) ::_exit(1);
    }
}

struct KillRun {
    int lastEnded = -1;               // over all children
    std::map<int, int> slotsOfBlock;  // MinLevelOffset -> slots of its house
    int levelsInBuild = 0;
    char phase = 'p';  // of the child's last reported frame
    std::chrono::steady_clock::time_point buildStart;
    int buildMs =
        100;  // how long the last building sequence took, from the crossing to the level end
};

/// Reads the reports that are there, waiting up to `waitMs` for the first.
void ReadReports(int fd, KillRun& run, int waitMs) {
    pollfd poller{fd, POLLIN, 0};
    while (::poll(&poller, 1, waitMs) > 0) {
        FrameReport report;
        if (::read(fd, &report, sizeof report) != sizeof report) return;  // the child has ended
        auto now = std::chrono::steady_clock::now();
        if (report.phase == 'f' && run.phase == 'p') run.buildStart = now;
        if (report.phase == 'e' && run.phase == 'f')
            run.buildMs = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(now - run.buildStart)
                    .count());
        run.phase = report.phase;
        if (report.endedLevel >= 0) run.lastEnded = std::max(run.lastEnded, report.endedLevel);
        if (report.blockMin >= 0 && report.blockSlots > 0)
            run.slotsOfBlock[report.blockMin] = report.blockSlots;
        run.levelsInBuild = report.levelsInBuild;
        waitMs = 0;
    }
}

/// What is wrong with the document on disk, or "".
std::string DocumentFault(const std::filesystem::path& file, const KillRun& run) {
    std::ifstream in(file);
    if (!in) return "";  // no write yet
    nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    if (!prefs.is_object()) return "the preferences file does not parse";
    if (!prefs.contains("Data")) return "";
    SaveLoadData document;
    std::string error;
    if (!SaveLoadData::FromJson(prefs["Data"].get<std::string>(), document, error)) return error;
    const GameData& game = document.Game;
    int min = game.MinLevelOffset.Value(), max = game.MaxLevelOffset.Value(),
        at = game.CurrentLevel.Value();
    std::string text = ": " + document.ToJson();
    if (max != min + 4) return "MaxLevelOffset is not MinLevelOffset + 4" + text;
    if (min % 4 != 0 || min < 0 || min + 4 > run.levelsInBuild)
        return "the block is not one of the build" + text;
    if (at < 0 || at >= 4) return "CurrentLevel is outside the block" + text;
    std::size_t slots = game.House.Value()->size();
    auto house = run.slotsOfBlock.find(min);
    if (slots != 0 &&
        (house == run.slotsOfBlock.end() || slots != static_cast<std::size_t>(house->second)))
        return "the slot list is not as long as the block's house" + text;
    if (game.Level.Value() < run.lastEnded)
        return "the level counter is behind level " + std::to_string(run.lastEnded) +
               ", whose end was reported" + text;
    return "";
}

}  // namespace

TEST(SaveKill, EveryDocumentAKillLeavesIsOneTheGameWasIn) {
    auto dir =
        std::filesystem::temp_directory_path() / ("brickrun-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.json";
    std::mt19937 random(20261224);
    KillRun run;
    int finishKills = 0, houses = 0, lastMin = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            Play(file, static_cast<std::uint32_t>(kill), fds[1]);
        }
        ::close(fds[1]);
        run.phase = 'p';
        ReadReports(fds[0], run, 20000);
        // One kill in four lands anywhere from the start-up on, two inside the building sequence
        // (up to a little after the level's end), and one after the level's end, while its
        // document is written or the win panel waits (which also moves the run on).
        int mode = kill % 4;
        char waitFor = mode == 0 ? 0 : mode == 3 ? 'e' : 'f';
        for (auto start = std::chrono::steady_clock::now(); waitFor && run.phase != waitFor;) {
            ReadReports(fds[0], run, 100);
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(2))
                << "no finish";
        }
        int range = mode == 0 ? 600 : mode == 3 ? 300 : run.buildMs + 30;
        auto delay =
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, range)(random));
        for (auto until = std::chrono::steady_clock::now() + delay;
             std::chrono::steady_clock::now() < until;)
            ReadReports(fds[0], run, 1);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ReadReports(fds[0], run, 0);
        ::close(fds[0]);
        if (run.phase != 'p') ++finishKills;

        ASSERT_EQ(DocumentFault(file, run), "") << "after kill " << kill;
        std::ifstream in(file);
        if (in) {
            auto data = nlohmann::json::parse(nlohmann::json::parse(in)["Data"].get<std::string>());
            int min = data["Game"]["MinLevelOffset"]["value"];
            if (min != lastMin) ++houses;
            lastMin = min;
        }
    }
    std::printf("%d kills, %d inside the finish, %d house changes, last level ended %d\n", kKills,
                finishKills, houses, run.lastEnded);
    EXPECT_GE(finishKills, kKills / 3) << "kills land inside the finish";
#if !defined(BRICKRUN_SANITIZED)
    EXPECT_GE(houses, 2) << "the run spans more than one house";
#endif
    std::filesystem::remove_all(dir);
}
