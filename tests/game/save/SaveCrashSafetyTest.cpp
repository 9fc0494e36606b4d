// Kills a process that keeps saving the document at random moments and checks, after every kill,
// that the preferences file still parses and holds one of the two latest documents.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "game/save/SaveLoadData.h"
#include "game/save/SaveLoadSystem.h"
#include "host/prefs/Prefs.h"

namespace {

constexpr int kKills = 300;
constexpr int kHouseSlots = 300;  // a large house, as the biggest document the game writes

/// The stored document's coin count, which numbers the writes; -1 when nothing is stored.
int StoredNumber(const std::filesystem::path& file, std::string& problem) {
    host::Prefs prefs(file);
    if (!prefs.SetAside().empty()) {
        problem = "the preferences file did not parse";
        return -1;
    }
    std::string text = prefs.GetString(SaveLoadSystem::DataKey);
    if (text.empty()) return -1;
    SaveLoadData document;
    if (!SaveLoadData::FromJson(text, document, problem)) return -1;
    if (document.Game.House.Value()->size() != kHouseSlots) problem = "the house list is cut short";
    return document.Game.Coins.Value();
}

/// The child: writes documents numbered from `first` on, reporting each completed write.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int first, int reportFd) {
    host::Prefs prefs(file);
    SaveLoadData document;
    document.Game.House =
        StoredValue<BoolList>(std::make_shared<std::vector<bool>>(kHouseSlots, true));
    for (int number = first;; ++number) {
        document.Game.Coins = StoredValue<int>(number);
        prefs.SetString(SaveLoadSystem::DataKey, document.ToJson());
        prefs.Flush();
        if (::write(reportFd, &number, sizeof number) != sizeof number) ::_exit(1);
    }
}

/// Starts a saving child, kills it after its first write plus `delay`, and returns the number
/// of the last write it reported (`before` when it reported none).
int SaveAndKill(const std::filesystem::path& file, int before, std::chrono::microseconds delay) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        SaveForever(file, before + 1, fds[1]);
    }
    ::close(fds[1]);
    int last = before;
    int number = 0;
    if (::read(fds[0], &number, sizeof number) == sizeof number) last = number;
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    while (::read(fds[0], &number, sizeof number) == sizeof number) last = number;
    ::close(fds[0]);
    return last;
}

}  // namespace

TEST(SaveCrashSafety, AKilledSaverAlwaysLeavesOneOfTheTwoLatestDocuments) {
    auto dir =
        std::filesystem::temp_directory_path() / ("brickrun-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto file = dir / "prefs.json";
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);

    int reported = -1;
    for (int kill = 0; kill < kKills; ++kill) {
        reported =
            SaveAndKill(file, reported, std::chrono::microseconds(delayMicroseconds(random)));
        std::string problem;
        int stored = StoredNumber(file, problem);
        ASSERT_EQ(problem, "") << "after kill " << kill;
        // The write after the last reported one may have landed before its report got out.
        ASSERT_TRUE(stored == reported || stored == reported + 1)
            << "after kill " << kill << ": stored " << stored << ", last reported " << reported;
        reported = stored;
    }
    EXPECT_GE(reported, kKills - 1) << "every child completes at least its first write";
    std::filesystem::remove_all(dir);
}
