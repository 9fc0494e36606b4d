/*
 * Carries a table row from its description to a finished check. Expand fills the placeholders in
 * arguments, messages and link targets, so a row can name paths that depend on the scratch folder.
 * Plant creates the row's files before the run; afterwards AsPlanted and Now describe the expected
 * and the actual state in the same form, so one string comparison covers files, links, FIFOs and
 * folders. Rows run one after another and reuse one folder name, so they must not run in parallel
 * within the same temporary folder.
 */
#include "tests/app/BadInputTable.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/ProcessRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int HangSeconds = 60;
constexpr int TimedOut = 124;  // timeout(1)'s exit code

// The order of the three replacements matters: {run} brings in {content} and {dir}, so it goes
// first. With dir /tmp/r, "{content}/a" becomes "/tmp/r/content/a".
std::string Expand(std::string text, const fs::path& dir) {
    auto replace = [&text](const std::string& from, const std::string& to) {
        // Each search starts again at the beginning, so `to` must never contain `from`, or the
        // loop would not end.
        for (std::size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, from.size(), to);
    };
    replace("{run}",
            "--headless --frames 30 --seed 1 --content {content} --prefs {dir}/prefs.json "
            "--analytics {dir}/analytics.jsonl");
    replace("{content}", (dir / "content").string());
    replace("{dir}", dir.string());
    return text;
}

void Plant(const fs::path& dir, const Planted& planted) {
    fs::path path = dir / planted.path;
    fs::create_directories(path.parent_path());
    // Clears the fixture's copy first: mkfifo and create_symlink fail on an existing path. A
    // folder that still has entries makes remove throw.
    fs::remove(path);
    switch (planted.kind) {
        case Planted::Kind::File:
            std::ofstream(path, std::ios::binary) << planted.bytes;
            break;
        case Planted::Kind::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
            break;
        case Planted::Kind::Link:
            fs::create_symlink(Expand(planted.bytes, dir), path);
            break;
        case Planted::Kind::Folder:
            fs::create_directories(path);
            break;
    }
}

// The row's environment prefix stands before timeout, so its settings pass down to the program.
// Input from /dev/null gives end of file at once where a read could otherwise wait. A program that
// ignores the first signal is killed 5 seconds later.
ProcessResult Start(const std::string& environment, const std::string& arguments,
                    const fs::path& dir) {
    return RunCommand("cd '" + dir.string() + "' && " + environment + " timeout -k 5 " +
                      std::to_string(HangSeconds) + " " + BRICKRUN_BINARY + " " + arguments +
                      " </dev/null");
}

/// What is at `path` now, as the planted kind would show it: the bytes of a regular file,
/// or a marker for anything else.
std::optional<std::string> Now(const fs::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still shows as a link.
    // The type is settled before anything is opened, because opening a FIFO to read would block.
    auto status = fs::symlink_status(path, error);
    if (error || status.type() == fs::file_type::not_found) return std::nullopt;
    if (status.type() == fs::file_type::symlink)
        return "<link to " + fs::read_symlink(path).string() + ">";
    if (status.type() == fs::file_type::fifo) return std::string("<fifo>");
    if (status.type() == fs::file_type::directory) return std::string("<folder>");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The markers must match those of Now letter for letter, since the two results are compared as
// strings.
std::optional<std::string> AsPlanted(const Planted& planted, const fs::path& dir) {
    switch (planted.kind) {
        case Planted::Kind::File:
            return planted.bytes;
        case Planted::Kind::Fifo:
            return std::string("<fifo>");
        case Planted::Kind::Link:
            return "<link to " + Expand(planted.bytes, dir) + ">";
        case Planted::Kind::Folder:
            return std::string("<folder>");
    }
    return std::nullopt;
}

std::string Shown(const std::optional<std::string>& bytes) {
    if (!bytes) return "nothing";
    // The cut keeps a planted file of 16 MB from flooding the failure message.
    return bytes->size() > 200 ? "'" + bytes->substr(0, 200) + "...'" : "'" + *bytes + "'";
}

void RunRow(const BadInputRow& row) {
    SCOPED_TRACE(row.name);
    fs::path dir = fs::temp_directory_path() / "brickrun-bad-input-row";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(BRICKRUN_SOURCE_DIR) / "tests/fixtures/bad/content", dir / "content",
             fs::copy_options::recursive);
    for (const Planted& planted : row.plant) Plant(dir, planted);

    std::string arguments = Expand(row.arguments, dir);
    ProcessResult run = Start(row.environment, arguments, dir);
    // These checks do not stop the row, so one run reports every mismatch and still reaches the
    // cleanup at the end.
    EXPECT_NE(run.exitCode, TimedOut) << arguments << ": hung\n" << run.output;
    EXPECT_FALSE(run.signalled) << arguments << ": crashed\n" << run.output;
    EXPECT_EQ(run.exitCode, row.exitCode) << arguments << "\n" << run.output;
    std::string message = Expand(row.message, dir);
    EXPECT_NE(run.output.find(message), std::string::npos)
        << arguments << ": no '" << message << "' in\n"
        << run.output;

    std::vector<LeftOnDisk> expected;
    for (const Planted& planted : row.plant)
        expected.push_back({planted.path, AsPlanted(planted, dir)});
    for (const LeftOnDisk& left : row.after) {
        // Paths are matched as the row writes them, before expansion, so an override must spell
        // the path just as the planted file does. A path that matches none is simply one more
        // thing to check.
        std::erase_if(expected, [&](const LeftOnDisk& e) { return e.path == left.path; });
        expected.push_back({Expand(left.path, dir), left.bytes});
    }
    // An expanded path that is absolute replaces `dir` when joined to it, so both forms work.
    for (const LeftOnDisk& left : expected)
        EXPECT_EQ(Now(dir / left.path), left.bytes)
            << left.path << " should hold " << Shown(left.bytes) << ", holds "
            << Shown(Now(dir / left.path));
    fs::remove_all(dir);
}

}  // namespace

void RunBadInputRows(const std::vector<BadInputRow>& rows) {
    for (const BadInputRow& row : rows) RunRow(row);
}
