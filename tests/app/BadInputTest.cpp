// Runs the brickrun binary on bad input of every kind it reads: command-line options, content
// folders with one broken file each, and damaged preferences files.  Every run must end with a
// clear message, never by a signal.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include "tests/ProcessRun.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// content/ holds the good files, and broken/ holds one folder per fault with just the files to lay
// over them.
const fs::path kFixtures = fs::path(BRICKRUN_SOURCE_DIR) / "tests/fixtures/bad";

/// A scratch folder named after the running test, removed at the end.
class BadInput : public ::testing::Test {
protected:
    // The test's name keeps the tests' folders apart. Clearing the folder first removes what an
    // interrupted run may have left, as the destructor would not have run then.
    BadInput()
        : dir(fs::temp_directory_path() /
              ("brickrun-bad-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~BadInput() override { fs::remove_all(dir); }

    /// The good fixture content with the files of broken/`overlay` copied over it.
    fs::path ContentWith(const std::string& overlay) {
        // Calling this again with the same overlay deletes and rebuilds the same folder, so a path
        // returned earlier then points at the new copy. An empty overlay gives the unbroken
        // content in "content-". The overlay copy needs overwrite_existing, as copying onto an
        // existing file is otherwise an error.
        fs::path content = dir / ("content-" + overlay);
        fs::remove_all(content);
        fs::copy(kFixtures / "content", content, fs::copy_options::recursive);
        if (!overlay.empty())
            fs::copy(kFixtures / "broken" / overlay, content,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return content;
    }

    // Preferences and analytics go to paths chosen by the test, away from the user's own. The
    // paths are not quoted, so they must hold no spaces or other characters special to the shell.
    std::string Headless(const fs::path& content, const fs::path& prefs) {
        return "--headless --frames 30 --seed 1 --content " + content.string() + " --prefs " +
               prefs.string() + " --analytics " + (dir / "analytics.jsonl").string();
    }

    fs::path dir;
};

// `what` names the case in a failure. The checks are not fatal, so a loop over cases goes on to
// the next one.
void ExpectCleanEnd(const ProcessResult& run, int exitCode, const std::string& message,
                    const std::string& what) {
    EXPECT_FALSE(run.signalled) << what << ": crashed\n" << run.output;
    EXPECT_EQ(run.exitCode, exitCode) << what << "\n" << run.output;
    EXPECT_NE(run.output.find(message), std::string::npos)
        << what << ": no '" << message << "' in\n"
        << run.output;
}

}  // namespace

TEST_F(BadInput, OptionsTheProgramCannotUseStopItWithAMessage) {
    std::ofstream(dir / "a-file") << "x";
    // The numbers probe the parser from different sides: -1 is below the range, 99999999999 is
    // above both limits, and 1e3 would pass as 1 if parsing stopped at the first character that is
    // not a digit. The rows with paths give a file where a folder is needed, or a folder where a
    // file is.
    struct Case {
        std::string arguments;
        const char* message;
    } cases[] = {
        {"--frames -1", "--frames expects a whole number from 0 to 100000000, got '-1'"},
        {"--frames 1e3", "--frames expects a whole number from 0 to 100000000, got '1e3'"},
        {"--frames 99999999999", "--frames expects a whole number from 0"},
        {"--seed 99999999999", "--seed expects a whole number from 0 to 4294967295"},
        {"--prefs", "--prefs needs a value"},
        {"--probe-url ftp://example.org",
         "--probe-url expects an http:// or https:// address, got"},
        {"--headless --content " + (dir / "a-file").string(), "no content folder at"},
        {"--headless --content " + ContentWith("").string() + " --prefs " + dir.string(),
         "is a folder"},
        {"--audio-out", "--audio-out needs a value"},
        {"--headless --content " + ContentWith("").string() + " --audio-out " + dir.string(),
         "is a folder (use --audio-out FILE)"},
    };
    // The table is complete before the first run starts, so the second ContentWith(""), which
    // rebuilds the folder named by the first, disturbs no run.
    for (const Case& c : cases) ExpectCleanEnd(Brickrun(c.arguments), 2, c.message, c.arguments);
    // Here the option is well formed and only the writing fails, so the exit code is 1 and not the
    // 2 of an unusable option.
    ExpectCleanEnd(Brickrun(Headless(ContentWith(""), dir / "prefs.json") + " --audio-out " +
                            (dir / "no-such-folder" / "a.wav").string()),
                   1, "cannot write the audio output", "an audio output in a missing folder");
}

TEST_F(BadInput, AContentFolderWithOneBrokenFileSaysWhichFileAndWhy) {
    // The unbroken content has to load first; otherwise the failures below could come from the
    // fixture itself and not from the overlay.
    ExpectCleanEnd(Brickrun(Headless(ContentWith(""), dir / "good.json")), 0, "Level loaded",
                   "the good fixture");

    // The 4097 x 1 picture is one pixel over the limit on one side only, so its side length is
    // what counts and not its area.
    struct Case {
        const char* overlay;
        int exitCode;  ///< 0 where the game goes on without the broken part
        const char* message;
    } cases[] = {
        {"build-list", 1, "build.json: not valid JSON"},
        {"main-scene", 1,
         "scenes/Main.json: node 'Game': field 'components': unknown component type "
         "'NoSuchComponent'"},
        {"template", 1,
         "templates/Panel.json: node 'Panel': field 'Image.fillAmount': expected a number"},
        {"picture", 1, "cannot load picture"},
        {"truncated-picture", 1, "cannot load picture"},
        {"huge-picture", 1, "it is 4097 x 1 pixels, larger than 4096 on a side"},
        {"level-scene", 0, "scenes/Level.json: not valid JSON"},
        {"sounds", 0, "sounds/sounds.json: not a JSON object; the game runs silent"},
    };
    for (const Case& c : cases) {
        // A preferences file per case keeps what one run saves from reaching the next.
        fs::path prefs = dir / (std::string(c.overlay) + ".json");
        ExpectCleanEnd(Brickrun(Headless(ContentWith(c.overlay), prefs)), c.exitCode, c.message,
                       c.overlay);
    }
}

TEST_F(BadInput, AMissingFileOfTheContentIsNamed) {
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"build.json", "build.json: cannot read the file"},
        {"scenes/Main.json", "scenes/Main.json: cannot read the file"},
        {"templates/Panel.json", "templates/Panel.json: cannot read the file"},
        {"ui/pixel.png", "cannot load picture"},
    };
    for (const Case& c : cases) {
        // A new copy each time brings back the file removed in the round before, so just one is
        // missing in each run.
        fs::path content = ContentWith("");
        fs::remove(content / c.file);
        ExpectCleanEnd(Brickrun(Headless(content, dir / "prefs.json")), 1, c.message, c.file);
    }
}

TEST_F(BadInput, ADamagedPreferencesFileIsSetAsideAndTheGameStartsFresh) {
    // The first three texts spoil the file as a whole. The last two are valid JSON objects with
    // one bad value: a fraction under Volume, and a Data string that is itself a JSON document.
    // With its escapes removed, that document reads {"Game": {"Coins": {"value": "many"}}}, so the
    // outer file parses and only the inner one is refused.
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"torn", "{\"Data\": \"{\\\"Game\\\"", "could not be read"},
        {"binary", "\x89PNG\r\n\x1a\n\x01\x02", "could not be read"},
        {"not-an-object", "[1, 2, 3]", "not a JSON object"},
        {"float-value", "{\"Volume\": 0.5}", "it was kept as 'Volume.corrupt'"},
        {"bad-document",
         "{\"Data\": \"{\\\"Game\\\": {\\\"Coins\\\": {\\\"value\\\": \\\"many\\\"}}}\"}",
         "The saved document could not be read (Coins is not a whole number)"},
    };
    // One copy of the content serves every case, since only the preferences differ.
    fs::path content = ContentWith("");
    for (const Case& c : cases) {
        fs::path prefs = dir / (std::string(c.name) + ".json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the program starts. The text is written as a C string and would end at a zero byte.
        std::ofstream(prefs, std::ios::binary) << c.text;
        ExpectCleanEnd(Brickrun(Headless(content, prefs)), 0, c.message, c.name);
        EXPECT_TRUE(fs::exists(prefs)) << c.name << ": a fresh file is written";
    }
}
