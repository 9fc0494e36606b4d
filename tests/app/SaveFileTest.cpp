// The brickrun binary on preferences and analytics paths that are not what they seem, and two
// games on one save.  Each row of the table: what is put in a scratch folder, the arguments,
// the exit code, a fragment of the message, and everything the folder holds afterwards, byte
// for byte (a FIFO, a link or a folder by its kind).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fnmatch.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/ProcessRun.h"

namespace {

namespace fs = std::filesystem;

// Both tests play on this one content folder, so a change to these fixtures can change the
// messages expected below as well as the saves.
const fs::path kContent = fs::path(BRICKRUN_SOURCE_DIR) / "tests/fixtures/bad/content";
// The saved state expected wherever a run finds no usable "Data" entry. It is compared byte for
// byte, so the order of the keys and the lack of spaces count as much as the values.
const std::string kFirstRun =
    R"({"Game":{"Level":{"value":0},"CurrentLevel":{"value":0},"MinLevelOffset":{"value":0},)"
    R"("MaxLevelOffset":{"value":4},"Coins":{"value":0},"CurrentHouse":{"value":0},)"
    R"("TutorialShown":{"value":false},"House":{"value":[]}},)"
    R"("Settings":{"SoundEnabled":{"value":true},"VibrationEnabled":{"value":true}}})";

// The level is text rather than an int so that a case can ask for a number no int holds, such as
// 2147483648.
std::string WithLevel(const std::string& level) {
    std::string text = kFirstRun;
    // The 19 characters are the whole of "Level":{"value":0}, quotes included. The opening quote
    // in the pattern keeps the search from stopping inside "CurrentLevel". If kFirstRun loses this
    // entry, find gives npos and replace throws.
    return text.replace(text.find(R"("Level":{"value":0})"), 19,
                        R"("Level":{"value":)" + level + "}");
}

/// A preferences file's text with these entries.
std::string PrefsText(const nlohmann::json& entries) {
    // The library writes an object's keys sorted and without spaces, so the order in which a case
    // lists its entries does not matter. A "Data" value is a string holding JSON, and is therefore
    // escaped here.
    return entries.dump();
}

// A file that is missing or cannot be opened reads as "". The wait for the first game's log relies
// on this, since the log may not exist yet when the polling starts.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Every entry under `dir` by relative name: a regular file's bytes, or "<fifo>", "<folder>",
/// "<link to TARGET>".
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> entries;
    // The iterator does not descend through links to folders by default, so only what lies in the
    // folder itself is listed.
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
         ++it) {
        // The name is worked out from the path's text alone. Resolving it on disk would name a
        // link by its target.
        std::string name = it->path().lexically_relative(dir).string();
        // lstat describes a link itself, where stat would describe its target. The kind has to be
        // known before anything is opened: reading a FIFO waits for a writer, and reading through
        // a link to /dev/zero never ends.
        struct stat info {};
        ::lstat(it->path().c_str(), &info);
        if (S_ISLNK(info.st_mode))
            entries[name] = "<link to " + fs::read_symlink(it->path()).string() + ">";
        else if (S_ISFIFO(info.st_mode))
            entries[name] = "<fifo>";
        else if (S_ISDIR(info.st_mode))
            entries[name] = "<folder>";
        else
            entries[name] = ReadText(it->path());
    }
    return entries;
}

/// How a snapshot differs from the expected one ("" when it does not); expected names may hold
/// '*' (a set-aside time).
std::string Difference(const std::map<std::string, std::string>& actual,
                       const std::map<std::string, std::string>& expected) {
    std::string report;
    // Matched entries are struck off this copy, so whatever is left at the end was not expected.
    std::map<std::string, std::string> left = actual;
    for (const auto& entry : expected) {
        const std::string& pattern = entry.first;
        const std::string& bytes = entry.second;
        // With no flags, '*' also matches a '/'. When several names fit a pattern, the first in
        // sorted order is taken, and the others stay behind to be reported as unexpected or to
        // meet a later pattern.
        auto match = std::find_if(left.begin(), left.end(), [&](const auto& found) {
            return ::fnmatch(pattern.c_str(), found.first.c_str(), 0) == 0;
        });
        if (match == left.end())
            report += "missing " + pattern + "\n";
        else if (match->second != bytes)
            report += match->first + " holds " + match->second.substr(0, 300) + "\n  expected " +
                      bytes.substr(0, 300) + "\n";
        // An entry with the wrong bytes is struck off too, so it is reported once and not again as
        // unexpected. It also means one file cannot satisfy two expected names.
        if (match != left.end()) left.erase(match);
    }
    for (const auto& entry : left) report += "unexpected " + entry.first + "\n";
    return report;
}

// Gives each test an empty folder named after the test, so the tests of this fixture do not meet
// in one place even when run side by side.
class SaveFile : public ::testing::Test {
protected:
    SaveFile() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / (std::string("brickrun-savefile-") + info->name());
        // Clears what a run that ended before its destructor may have left.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // remove_all deletes links and not what they point to, so the link to /dev/zero is harmless
    // here.
    ~SaveFile() override { fs::remove_all(root); }

    fs::path root;
};

}  // namespace

TEST_F(SaveFile, PathsThatAreNotRegularFilesAndDamagedContent) {
    // One byte over 1 MB in spaces. Spaces before "{}" are valid JSON, so size is the only ground
    // for setting the file aside.
    const std::string big(1024 * 1024 + 1, ' ');
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> setUp;
        std::string prefs;  ///< --prefs, relative to the case's folder unless absolute or "none"
        std::string analytics;
        int exitCode;
        std::string message;
        std::map<std::string, std::string> after;
    } cases[] = {
        {"a FIFO",
         [](const fs::path& d) { ::mkfifo((d / "prefs.json").c_str(), 0600); },
         "prefs.json",
         "",
         2,
         "prefs.json is a FIFO, not a regular file (--prefs none runs with an in-memory save)",
         {{"prefs.json", "<fifo>"}}},
        {"a link to /dev/zero",
         [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "prefs.json"); },
         "prefs.json",
         "",
         2,
         "prefs.json (a link to /dev/zero) is a character device, not a regular file",
         {{"prefs.json", "<link to /dev/zero>"}}},
        {"/dev/null",
         [](const fs::path&) {},
         "/dev/null",
         "",
         2,
         "the preferences file /dev/null is a character device, not a regular file",
         {}},
        {"a folder",
         [](const fs::path& d) { fs::create_directory(d / "prefs.json"); },
         "prefs.json",
         "",
         2,
         "prefs.json is a folder, not a regular file",
         {{"prefs.json", "<folder>"}}},
        {"an empty path",
         [](const fs::path&) {},
         "\"\"",
         "",
         2,
         "--prefs expects a file; use --prefs none for an in-memory save",
         {}},
        {"none", [](const fs::path&) {}, "none", "", 0, "Level loaded", {}},
        {"an analytics FIFO",
         [](const fs::path& d) { ::mkfifo((d / "events").c_str(), 0600); },
         "prefs.json",
         "events",
         2,
         "the analytics file",
         {{"events", "<fifo>"}}},
        {"a file over 1 MB",
         [&](const fs::path& d) { std::ofstream(d / "prefs.json") << big << "{}"; },
         "prefs.json",
         "",
         0,
         "more than the 1 MB allowed",
         {{"prefs.json", PrefsText({{"Data", kFirstRun}})},
          {"prefs.json.corrupt-*", big + "{}"},
          {"prefs.json.lock", ""}}},
        {"one stray entry",
         [](const fs::path& d) {
             // The stray value is a bare number where the expected file holds the string "1.5".
             // Streaming the json object quotes and escapes the inner save text.
             std::ofstream(d / "prefs.json")
                 << R"({"AH_GA_Level":1.5,"Data":)" << nlohmann::json(WithLevel("5")) << "}";
         },
         "prefs.json",
         "",
         0,
         "it was kept as 'AH_GA_Level.corrupt'",
         {{"prefs.json", PrefsText({{"AH_GA_Level.corrupt", "1.5"}, {"Data", WithLevel("5")}})},
          {"prefs.json.lock", ""}}},
        {"a number past the int range",
         [](const fs::path& d) {
             // One more than 2147483647, the largest 32-bit int.
             std::ofstream(d / "prefs.json") << PrefsText({{"Data", WithLevel("2147483648")}});
         },
         "prefs.json",
         "",
         0,
         "Level does not fit in an int",
         {{"prefs.json",
           PrefsText({{"Data", kFirstRun}, {"Data.corrupt", WithLevel("2147483648")}})},
          {"prefs.json.lock", ""}}},
        {"a link to the save",
         [](const fs::path& d) {
             // The folder must exist before the stream can create a file in it. The link's target
             // is relative to the folder the link is in. Afterwards the link must still be a link,
             // with the lock beside the real file.
             fs::create_directory(d / "real");
             std::ofstream(d / "real" / "save.json") << PrefsText({{"Data", WithLevel("3")}});
             fs::create_symlink("real/save.json", d / "prefs.json");
         },
         "prefs.json",
         "",
         0,
         "Level loaded: level 3",
         {{"prefs.json", "<link to real/save.json>"},
          {"real", "<folder>"},
          {"real/save.json", PrefsText({{"Data", WithLevel("3")}})},
          {"real/save.json.lock", ""}}},
        {"a planted temporary link",
         [](const fs::path& d) {
             // Had the game written through this link, "victim" would no longer hold "precious".
             std::ofstream(d / "victim") << "precious";
             fs::create_symlink("victim", d / "prefs.json.tmp");
         },
         "prefs.json",
         "",
         0,
         "Level loaded",
         {{"victim", "precious"},
          {"prefs.json.tmp", "<link to victim>"},
          {"prefs.json", PrefsText({{"Data", kFirstRun}})},
          {"prefs.json.lock", ""}}},
    };
    int number = 0;
    for (const Case& c : cases) {
        // A folder for each case, so that its snapshot shows nothing from the cases before it.
        fs::path dir = root / ("case-" + std::to_string(++number));
        fs::create_directories(dir);
        c.setUp(dir);
        // Leaves alone what is not a relative file name: nothing at all, the word none, a pair of
        // quotes standing for an empty argument, and absolute paths. The test for an empty string
        // comes first because path[0] is looked at last.
        auto inDir = [&](const std::string& path) {
            return path.empty() || path == "none" || path == "\"\"" || path[0] == '/'
                       ? path
                       : (dir / path).string();
        };
        // The default analytics file lies beside the case folders and so stays out of their
        // snapshots.
        std::string analytics =
            c.analytics.empty() ? (root / "analytics.jsonl").string() : inDir(c.analytics);
        ProcessResult run =
            Brickrun("--headless --frames 30 --seed 1 --content " + kContent.string() +
                     " --prefs " + inDir(c.prefs) + " --analytics " + analytics);
        EXPECT_FALSE(run.signalled) << c.name << "\n" << run.output;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos)
            << c.name << ": no '" << c.message << "' in\n"
            << run.output;
        // For the rows that exit with 2 this also demands that no lock file was left behind.
        EXPECT_EQ(Difference(Snapshot(dir), c.after), "") << c.name;
    }
    struct stat info {};
    // The mode is only looked at when stat succeeded. Saving by putting a new file in place of the
    // path would have left a regular file here.
    EXPECT_TRUE(::stat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode))
        << "/dev/null is still the device";
}

TEST_F(SaveFile, ASecondGameOnTheSameSaveRefusesToStartAndTheFirstGoesOn) {
    fs::path prefs = root / "prefs.json";
    // A second name for the same save. The lock has to hold for the file and not for the path it
    // was reached by.
    fs::create_symlink("prefs.json", root / "link.json");
    // Ends in "--prefs " so that each run appends its own path first and then its other options.
    std::string common = "--headless --seed 1 --content " + kContent.string() + " --analytics " +
                         (root / "analytics.jsonl").string() + " --prefs ";
    // The first game plays in real time until it is stopped.
    std::string firstArguments = common + prefs.string() + " --frames 100000 --speed 1 --report " +
                                 (root / "report.jsonl").string();
    std::string log = (root / "first.log").string();
    pid_t first = 0;
    const char* argv[] = {"/bin/sh", "-c", nullptr, nullptr};
    // exec makes the game take the shell's place, so the process id in `first` is the game's own.
    // Without it, the signal and the waits below could concern the shell instead.
    std::string command =
        "exec " + std::string(BRICKRUN_BINARY) + " " + firstArguments + " > " + log + " 2>&1";
    argv[2] = command.c_str();
    // posix_spawn returns the error number itself, with 0 for success.
    ASSERT_EQ(::posix_spawn(&first, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ),
              0);
    // Waits up to 10 seconds, 200 times 50 ms, and stops as soon as the level is loaded.
    for (int i = 0; i < 200 && ReadText(log).find("Level loaded") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(ReadText(log).find("Level loaded"), std::string::npos) << ReadText(log);
    // With WNOHANG, 0 means the child is still running; a child that had ended would give its
    // process id.
    ASSERT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the first game runs";
    auto before = Snapshot(root);
    // The log belongs to the running first game and may grow at any moment, so it is left out of
    // both snapshots.
    before.erase("first.log");

    for (const fs::path& path : {prefs, root / "link.json"}) {
        ProcessResult second = Brickrun(common + path.string() + " --frames 30");
        EXPECT_EQ(second.exitCode, 2) << path << "\n" << second.output;
        EXPECT_NE(second.output.find("is in use by another brickrun that is running"),
                  std::string::npos)
            << second.output;
        EXPECT_EQ(second.output.find("Level loaded"), std::string::npos)
            << "the second game did not start";
        auto after = Snapshot(root);
        after.erase("first.log");
        // The earlier snapshot serves as the expected one, so files added, removed or rewritten
        // all show up.
        EXPECT_EQ(Difference(after, before), "") << "the second game changed nothing";
    }

    EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the first game goes on";
    ::kill(first, SIGTERM);
    ::waitpid(first, nullptr, 0);
    // SIGTERM only asks the first game to end. The wait without WNOHANG returns once it has ended,
    // so this run cannot meet it still holding the save.
    ProcessResult next = Brickrun(common + prefs.string() + " --frames 30");
    EXPECT_EQ(next.exitCode, 0) << "once the first game has ended, the save is free\n"
                                << next.output;
}
