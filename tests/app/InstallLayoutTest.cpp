// The program as a user starts it: its version, its content found from any working folder (in
// the build tree and in an installed layout), the log file, analytics switched off, and a clear
// error when the interface's font is missing.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/ProcessRun.h"

namespace {

namespace fs = std::filesystem;

/// A fresh folder under this test process's temporary folder, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& name) : _path(fs::temp_directory_path() / name) {
        // The folder name is fixed, so files left by a run that never reached the destructor are
        // cleared first. Tests that could run side by side need different names.
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~TempDir() {
        // The overload taking an error code does not throw; an exception leaving a destructor
        // would end the whole test program.
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// search and not as an exception.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The spaces at both ends let this be joined directly between a program path and the next option.
const std::string Headless = " --headless --frames 5 --analytics none ";

}  // namespace

TEST(InstallLayout, VersionIsTheProjectVersionAndItsGitDescription) {
    ProcessResult run = Brickrun("--version");
    EXPECT_EQ(run.exitCode, 0);
    // The git part is optional: both "brickrun 1.2.3" and "brickrun 1.2.3 (git abc)" match, each
    // followed by a newline.
    EXPECT_TRUE(std::regex_search(
        run.output, std::regex("^brickrun [0-9]+\\.[0-9]+\\.[0-9]+( \\(git [^)]+\\))?\n$")))
        << run.output;
}

TEST(InstallLayout, ContentIsFoundFromAnyFolderBesideTheProgramOrInTheWorkingFolder) {
    TempDir dir("brickrun-layout");
    // Every run below names this file, which keeps the test away from the save of whoever runs it.
    fs::path prefs = dir.Path() / "prefs.json";
    // The build tree: build/app/brickrun finds build/share/brickrun, started from "/".
    ProcessResult fromRoot = RunCommand("cd / && " + std::string(BRICKRUN_BINARY) + Headless +
                                        "--prefs " + prefs.string());
    EXPECT_EQ(fromRoot.exitCode, 0) << fromRoot.output;
    EXPECT_NE(fromRoot.output.find("Level loaded: level 0"), std::string::npos) << fromRoot.output;

    // An installed layout: prefix/bin/brickrun and prefix/share/brickrun.
    fs::path prefix = dir.Path() / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share");
    // The program is copied, not linked, so that its own location really is prefix/bin and the
    // build tree's content is not beside it.
    fs::copy_file(BRICKRUN_BINARY, prefix / "bin" / "brickrun");
    // A link is enough for the content, and removing it later deletes the link alone, leaving the
    // source folder untouched.
    fs::create_directory_symlink(fs::path(BRICKRUN_SOURCE_DIR) / "content",
                                 prefix / "share" / "brickrun");
    std::string installed = (prefix / "bin" / "brickrun").string();
    ProcessResult run = RunCommand("cd / && " + installed + Headless + "--prefs " + prefs.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;

    // Without share/brickrun: the content folder of the working folder, else a clear error.
    fs::remove(prefix / "share" / "brickrun");
    // With the share folder gone, the working folder is the one thing that differs between this
    // run and the next: here it holds a content folder.
    ProcessResult inSource = RunCommand("cd " + std::string(BRICKRUN_SOURCE_DIR) + " && " +
                                        installed + Headless + "--prefs " + prefs.string());
    EXPECT_EQ(inSource.exitCode, 0) << inSource.output;
    // Started from "/", the same program finds neither place, and the message has to list both in
    // the order they were tried.
    ProcessResult nowhere =
        RunCommand("cd / && " + installed + Headless + "--prefs " + prefs.string());
    EXPECT_EQ(nowhere.exitCode, 2);
    EXPECT_NE(nowhere.output.find("no content folder (looked in " +
                                  (prefix / "share" / "brickrun").string() +
                                  ", content; use --content DIR)"),
              std::string::npos)
        << nowhere.output;
}

TEST(InstallLayout, LogFileKeepsTheLogAndAnalyticsNoneWritesNoFile) {
    TempDir dir("brickrun-log");
    // The test does not create the logs folder, so finding the line below also shows that the run
    // made it.
    fs::path log = dir.Path() / "logs" / "brickrun.log";
    std::string arguments = "--headless --frames 5 --content " + std::string(BRICKRUN_SOURCE_DIR) +
                            "/content --prefs " + (dir.Path() / "prefs.json").string() +
                            " --analytics none --log " + log.string();
    ProcessResult run = Brickrun(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(Read(log).find("[info] Level loaded: level 0, build index 1\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.Path() / "analytics.jsonl"));
    ASSERT_EQ(Brickrun(arguments).exitCode, 0);
    std::string twice = Read(log);
    // The first and last positions differ when the text occurs at least twice, once per run. A log
    // that was overwritten would give the same position for both.
    EXPECT_NE(twice.find("Level loaded"), twice.rfind("Level loaded")) << "appended, not replaced";

    // A folder cannot be opened for writing as a file, which makes this a log path that fails on
    // any machine.
    ProcessResult folder = Brickrun("--headless --log " + dir.Path().string());
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_NE(folder.output.find("cannot write the log file"), std::string::npos) << folder.output;
}

TEST(InstallLayout, AMissingFontIsAnErrorThatNamesThePackage) {
    TempDir dir("brickrun-nofont");
    fs::path config = dir.Path() / "fonts.conf";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the program reads it. The one font folder it lists holds no fonts, and the cache goes
    // there too.
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << dir.Path().string()
                          << "</dir><cachedir>" << dir.Path().string()
                          << "</cachedir></fontconfig>\n";
    // The variable is set for this one command, so other tests keep the system's fonts.
    ProcessResult run = RunCommand("FONTCONFIG_FILE=" + config.string() + " " + BRICKRUN_BINARY +
                                   " --headless --frames 2 --analytics none --prefs " +
                                   (dir.Path() / "prefs.json").string() + " --screenshot " +
                                   (dir.Path() / "shot.png").string());
    // A machine that cannot draw offscreen never gets as far as the font, so the test is skipped
    // there. If the output mentions a font at all, the checks below still apply.
    if (run.output.find("no screenshot") != std::string::npos &&
        run.output.find("font") == std::string::npos)
        GTEST_SKIP() << "no offscreen drawing here: " << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("install the fonts-dejavu-core package"), std::string::npos)
        << run.output;
    // A failed run must not leave an image that could be taken for a good one.
    EXPECT_FALSE(fs::exists(dir.Path() / "shot.png"));
}
