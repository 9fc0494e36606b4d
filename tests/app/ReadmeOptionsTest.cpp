// The README's option table lists exactly the options of --help, so the two cannot drift.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/ProcessRun.h"

namespace {

/// The option names (--name) that begin the lines matching `line`, one per line.
std::set<std::string> OptionNames(const std::string& text, const std::regex& line) {
    std::set<std::string> names;
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);) {
        std::smatch match;
        if (std::regex_search(row, match, line)) names.insert(match[1]);
    }
    return names;
}

std::string Missing(const std::set<std::string>& from, const std::set<std::string>& in) {
    std::string missing;
    for (const std::string& name : from)
        if (!in.count(name)) missing += " " + name;
    return missing;
}

}  // namespace

TEST(ReadmeOptions, TheOptionTableMatchesHelp) {
    ProcessResult help = Brickrun("--help");
    ASSERT_EQ(help.exitCode, 0);
    std::ifstream readme(std::string(BRICKRUN_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << readme.rdbuf();

    auto inHelp = OptionNames(help.output, std::regex("^  (--[a-z][a-z-]*)"));
    auto inReadme = OptionNames(text.str(), std::regex("^\\| `(--[a-z][a-z-]*)"));
    ASSERT_GT(inHelp.size(), 5u) << help.output;
    EXPECT_EQ(Missing(inHelp, inReadme), "") << "options of --help missing from the README's table";
    EXPECT_EQ(Missing(inReadme, inHelp), "") << "options of the README's table missing from --help";
}
