/*
 * Runs the preference store against real files in a temporary folder and checks what is left on
 * disk. Each PrefsTest case runs twice, once with a writer thread and once without, so the tests
 * wait or flush before they look at a file. Values go in through the setters, reach the file on a
 * commit, a flush or the end of the store, and are read back by a new store on the same path. The
 * lock and the default path have plain tests of their own.
 */
#include "host/prefs/Prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "host/core/Log.h"
#include "host/prefs/PrefsLock.h"

using host::Prefs;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is closed and its text is in the file before the function
// returns and a store opens it.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// The names in a folder, to see that no temporary file is left behind.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before the tests
    // compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The parameter is true for a store with a writer thread. Each test and mode gets its own folder,
// named after the running test, so the two modes never share files.
class PrefsTest : public ::testing::TestWithParam<bool> {
protected:
    PrefsTest() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The name of a parameterised test contains a slash, as in "Name/OnAThread", which would
        // otherwise be taken as a folder within a folder.
        std::replace(name.begin(), name.end(), '/', '-');
        dir = fs::temp_directory_path() / ("brickrun-prefs-" + name);
        // An earlier run that was cut short may have left files that would change the result.
        fs::remove_all(dir);
        // The "nested" folder is not created here, so a store that writes first has to make it
        // itself.
        file = dir / "nested" / "prefs.json";
    }
    ~PrefsTest() override { fs::remove_all(dir); }

    bool Threaded() const { return GetParam(); }

    fs::path dir;
    fs::path file;
};

INSTANTIATE_TEST_SUITE_P(Writer, PrefsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OnAThread" : "AtTheCommit"; });

TEST_P(PrefsTest, SetsReachTheDiskTogetherAtTheCommit) {
    {
        Prefs prefs(file, Threaded());
        prefs.SetString("Data", "{\"a\":1}");
        prefs.SetInt("AH_GA_Level", 3);
        prefs.SetString("Data", "{\"a\":2}");
        EXPECT_FALSE(fs::exists(file)) << "nothing is written before the commit";
        prefs.Commit();
        // With a writer thread the write may still be under way when the commit returns, so the
        // count and the file are read only after this wait.
        prefs.WaitForWrites();
        EXPECT_EQ(prefs.CompletedWrites(), 1) << "the three sets are one write";
        Prefs reader(file);  // as a process that started after the writes
        EXPECT_EQ(reader.GetString("Data"), "{\"a\":2}");
        prefs.SetInt("AH_GA_Level", 3);
        prefs.Flush();
        EXPECT_EQ(prefs.CompletedWrites(), 1) << "setting the value it has is no change";
        // No commit or flush follows, so the 4 read below can only come from the write made as the
        // store is destroyed.
        prefs.SetInt("AH_GA_Level", 4);
    }  // the store writes what is pending when it ends
    Prefs prefs(file);
    EXPECT_EQ(prefs.GetInt("AH_GA_Level", 1), 4);
    EXPECT_EQ(prefs.GetInt("Data", 7), 7) << "a string read as an int gives the default";
    EXPECT_EQ(prefs.GetString("missing", "none"), "none");
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"prefs.json"})
        << "no temporary file is left";
}

TEST_P(PrefsTest, AFailedWriteStepKeepsTheOldFileRemovesTheTemporaryOneAndSaysWhy) {
    // Each case replaces one of the four system calls and keeps the real ones for the rest. The
    // comma expression sets errno and then yields -1, just as a failed call does. The failing
    // close still closes the descriptor first, so none leaks. The reasons are the error texts of
    // the C library on Linux.
    struct Case {
        const char* name;
        host::WriteSteps steps;
        const char* step;    ///< what the message says failed
        const char* reason;  ///< the system's error text
    } cases[] = {
        {"fsync fails",
         {::write, [](int) { return errno = EIO, -1; }, ::close, ::rename},
         "cannot flush",
         "Input/output error"},
        {"the disk is full",
         {[](int, const void*, std::size_t) -> ssize_t { return errno = ENOSPC, -1; }, ::fsync,
          ::close, ::rename},
         "cannot write",
         "No space left on device"},
        {"close fails",
         {::write, ::fsync, [](int fd) { return ::close(fd), errno = EIO, -1; }, ::rename},
         "cannot close",
         "Input/output error"},
        {"rename fails",
         {::write, ::fsync, ::close, [](const char*, const char*) { return errno = EXDEV, -1; }},
         "cannot rename",
         "Invalid cross-device link"},
    };
    const std::string good = R"({"Data":"good"})";
    for (const Case& c : cases) {
        // Every case starts from the same good file, since the one before it removed the file at
        // its end.
        WriteText(file, good);
        // Declared outside the inner block so that it outlives the store, which may still log
        // while it is being destroyed.
        host::LogCapture log;
        {
            Prefs prefs(file, Threaded());
            // Has to come before the first write, or the real steps would replace the good file.
            prefs.SetWriteSteps(c.steps);
            prefs.SetString("Data", "new");
            prefs.Flush();
            // Only writes that succeed are counted, so a flush that failed leaves the count at 0.
            EXPECT_EQ(prefs.CompletedWrites(), 0) << c.name;
            EXPECT_EQ(ReadText(file), good) << c.name << ": the old file is kept byte for byte";
            EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"prefs.json"})
                << c.name << ": the temporary file is removed";
            EXPECT_EQ(log.Count(host::LogLevel::Error, c.step), 1) << c.name;
            EXPECT_EQ(log.Count(host::LogLevel::Error, c.reason), 1)
                << c.name << ": the system's reason";
            EXPECT_EQ(log.Count(host::LogLevel::Error, file.string()), 1)
                << c.name << ": the message names the file";
            // The value "new" is still pending after the failed flush. Without the real steps the
            // final write would fail as well and the file would keep "good".
            prefs.SetWriteSteps(host::WriteSteps::System());
        }  // at the end the store tries once more, and with working steps the write lands
        EXPECT_EQ(Prefs(file).GetString("Data"), "new") << c.name;
        fs::remove(file);
    }
}

TEST_P(PrefsTest, OneUnreadableEntryIsKeptAsideAndTheRestIsRead) {
    // Four entries cannot be used: a fraction, an array, and numbers one past each end of the int
    // range. Max and Min sit exactly on the ends and must be accepted. "Big.corrupt" is already
    // taken, so the bad Big has to go under another name.
    WriteText(file,
              R"({"Data":"{\"Game\":{}}","AH_GA_Level":1.5,"Big":2147483648,"Small":-2147483649,)"
              R"("Max":2147483647,"Min":-2147483648,"List":[1],"Big.corrupt":"earlier"})");
    host::LogCapture log;
    Prefs prefs(file, Threaded());
    EXPECT_TRUE(prefs.SetAside().empty()) << "the file is not set aside for one entry";
    EXPECT_EQ(prefs.GetString("Data"), "{\"Game\":{}}") << "the save is kept";
    EXPECT_EQ(prefs.GetInt("Max"), 2147483647);
    EXPECT_EQ(prefs.GetInt("Min"), -2147483648);
    EXPECT_FALSE(prefs.HasKey("AH_GA_Level"));
    EXPECT_EQ(prefs.GetString("AH_GA_Level.corrupt"), "1.5");
    EXPECT_EQ(prefs.GetString("Small.corrupt"), "-2147483649")
        << "out of the int range, not narrowed";
    EXPECT_EQ(prefs.GetString("List.corrupt"), "[1]");
    EXPECT_EQ(prefs.GetString("Big.corrupt"), "earlier")
        << "an earlier kept entry is not overwritten";
    EXPECT_EQ(prefs.GetString("Big.corrupt-2"), "2147483648");
    EXPECT_EQ(log.Count(host::LogLevel::Warning, "kept as 'AH_GA_Level.corrupt'"), 1);
    // One warning for each of AH_GA_Level, Big, Small and List; the good entries cause none.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 4);
}

TEST_P(PrefsTest, DamagedFilesAreMovedAsideWithoutOverwritingEarlierCopies) {
    // The first text is cut off, the second is valid JSON of the wrong kind, and the third is a
    // valid empty object behind so many spaces that its size alone is the reason to refuse it.
    const std::string damaged[] = {"{\"Data\": tru", "[1, 2, 3]",
                                   std::string(Prefs::MaxFileBytes + 1, ' ') + "{}"};
    const char* reasons[] = {"parse error", "not a JSON object", "more than the 1 MB"};
    std::vector<fs::path> kept;
    for (int i = 0; i < 3; ++i) {
        WriteText(file, damaged[i]);
        host::LogCapture log;
        Prefs prefs(file, Threaded());
        EXPECT_FALSE(prefs.HasKey("Data"));
        ASSERT_FALSE(prefs.SetAside().empty());
        kept.push_back(prefs.SetAside());
        EXPECT_EQ(log.Count(host::LogLevel::Warning, prefs.SetAside().string()), 1)
            << "the warning says where";
        EXPECT_EQ(log.Count(host::LogLevel::Warning, reasons[i]), 1) << "and why";
        // The damaged file is moved, not copied, so its old path is free and the flush below can
        // start a new file there.
        EXPECT_FALSE(fs::exists(file));
        prefs.SetInt("x", 1);
        prefs.Flush();
        EXPECT_TRUE(fs::exists(file));
        fs::remove(file);
    }
    // The copies are compared only after all three rounds, so a later one that replaced an earlier
    // one would show up here.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadText(kept[static_cast<std::size_t>(i)]), damaged[i]) << "copy " << i;
}

TEST_P(PrefsTest, ALinkIsWrittenThroughAndAPlantedTemporaryLinkIsNotFollowed) {
    fs::create_directories(dir / "real");
    WriteText(dir / "victim", "do not touch");
    fs::create_directories(file.parent_path());
    // In the first run the target does not exist yet and must be created through the link; in the
    // second it exists and must be replaced without harming the link.
    fs::create_symlink(dir / "real" / "save.json", file);                // dangling at first
    // The link occupies the temporary file's name. A writer that opened that name and followed the
    // link would overwrite the victim file.
    fs::create_symlink(dir / "victim", dir / "real" / "save.json.tmp");  // a planted link
    for (int run = 1; run <= 2; ++run) {
        Prefs prefs(file, Threaded());
        EXPECT_EQ(prefs.Path(), dir / "real" / "save.json");
        prefs.SetInt("run", run);
        prefs.Flush();
    }
    EXPECT_TRUE(fs::is_symlink(file)) << "the link stays a link";
    EXPECT_EQ(nlohmann::json::parse(ReadText(dir / "real" / "save.json"))["run"], 2)
        << "its target is updated";
    EXPECT_EQ(ReadText(dir / "victim"), "do not touch");
}

TEST_P(PrefsTest, SpecialFilesAreRefusedBeforeAnyReadAndLeftAsTheyAre) {
    fs::create_directories(dir);
    // Opening a FIFO for reading blocks until a writer appears, and none does here, so a store
    // that opened it in the plain way would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // This device never reaches an end of file, so reading it whole would not finish.
    fs::create_symlink("/dev/zero", dir / "zero");
    struct Case {
        fs::path path;
        const char* message;
    } cases[] = {
        {dir / "fifo", "is a FIFO, not a regular file"},
        {dir / "zero", "/dev/zero: it is a character device, not a regular file"},
        {"/dev/null", "/dev/null: it is a character device, not a regular file"},
        {dir, "is a folder, not a regular file"},
    };
    for (const Case& c : cases) {
        try {
            Prefs prefs(c.path, Threaded());
            // Reached only when the constructor does not throw.
            ADD_FAILURE() << c.path << " was opened";
        } catch (const host::PrefsError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // lstat looks at the entry itself without following a link, so it shows whether the FIFO was
    // replaced.
    struct stat info {};
    EXPECT_TRUE(::lstat((dir / "fifo").c_str(), &info) == 0 && S_ISFIFO(info.st_mode))
        << "the FIFO is still there";
    EXPECT_TRUE(fs::is_symlink(dir / "zero"));
    // A save that renamed its temporary file over /dev/null, which root may do, would leave a
    // regular file in place of the device.
    EXPECT_TRUE(::stat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"fifo", "zero"}))
        << "nothing was created or moved";
}

TEST(PrefsLock, ASecondLockOnTheSameSaveIsRefusedUntilTheFirstEnds) {
    // The process id keeps test runs at the same time from locking each other's files.
    fs::path dir = fs::temp_directory_path() / ("brickrun-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The target is never created: the lock has to resolve the link to the path prefs.json, so
    // that both names share one lock file.
    fs::create_symlink(dir / "prefs.json", dir / "link.json");
    {
        host::PrefsLock first(dir / "prefs.json");
        EXPECT_EQ(first.Path(), dir / "prefs.json.lock");
        for (const char* name : {"prefs.json", "link.json"}) {
            try {
                // Both locks are requested by the same process. POSIX record locks belong to a
                // process and would grant the second one, so that kind of lock would fail here.
                host::PrefsLock second(dir / name);
                ADD_FAILURE() << name << ": a second lock was taken";
            } catch (const host::PrefsError& error) {
                EXPECT_NE(std::string(error.what()).find("is in use by another brickrun"),
                          std::string::npos)
                    << error.what();
            }
        }
    }
    EXPECT_NO_THROW(host::PrefsLock again(dir / "prefs.json")) << "the lock ends with its holder";
    fs::remove_all(dir);
}

// The order is BRICKRUN_PREFS, then XDG_DATA_HOME, then HOME. Each of the first two is unset after
// its check so that the next one decides.
TEST(PrefsPath, TheDefaultPathFollowsTheEnvironment) {
    ::setenv("BRICKRUN_PREFS", "/tmp/explicit.json", 1);
    EXPECT_EQ(Prefs::DefaultPath(), "/tmp/explicit.json");
    ::unsetenv("BRICKRUN_PREFS");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Prefs::DefaultPath(), "/tmp/xdg/brickrun/prefs.json");
    ::unsetenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Prefs::DefaultPath(), "/home/player/.local/share/brickrun/prefs.json");
    ::setenv("HOME", home.c_str(), 1);
}
