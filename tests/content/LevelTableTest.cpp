// The difficulty table tool on the shipped content, kept small: the first level alone at two
// skills and one seed.  It prints the table, writes it as CSV and (with matplotlib) as a chart,
// and its figures are the bot's own: the same as the level report of a run that starts there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ProcessRun.h"

namespace {

namespace fs = std::filesystem;

/// The rows of a CSV file as field lists, the header first.
std::vector<std::vector<std::string>> ReadCsv(const fs::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

/// The value of column `name` in `row`.
std::string Field(const std::vector<std::vector<std::string>>& rows, std::size_t row,
                  const std::string& name) {
    for (std::size_t i = 0; i < rows[0].size(); ++i)
        if (rows[0][i] == name) return rows[row].at(i);
    ADD_FAILURE() << "no column " << name;
    return "";
}

}  // namespace

TEST(LevelTable, TheFirstLevelAtTwoSkillsGivesTheTableItsCsvAndChart) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
    fs::path out = fs::temp_directory_path() / "brickrun-level-table";
    fs::remove_all(out);
    std::string source = BRICKRUN_SOURCE_DIR;
    ProcessResult run = RunCommand(source + "/tools/level-table --brickrun " + BRICKRUN_BINARY +
                                   " --content " + source +
                                   "/content --levels 1 --blocks none --skills 0.5,1 --seeds 1 "
                                   "--jobs 2 --out " +
                                   out.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("collected"), std::string::npos) << run.output;

    auto rows = ReadCsv(out / "levels.csv");
    ASSERT_EQ(rows.size(), 3u) << "a header and a row per skill";
    for (std::size_t row = 1; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Field(rows, row, "level"), "1");
        EXPECT_EQ(Field(rows, row, "house"), "1");
        double collected = std::stod(Field(rows, row, "collected"));
        double atFinish = std::stod(Field(rows, row, "at_finish"));
        EXPECT_GT(atFinish, 0.0);
        EXPECT_LE(atFinish, collected) << "every brick at the finish was collected";
    }
    EXPECT_EQ(std::stod(Field(rows, 1, "skill")), 0.5);
    EXPECT_EQ(std::stod(Field(rows, 2, "skill")), 1.0);

    // The tool's figure at skill 1 is the report of the bot's own run from a fresh save.
    fs::path dir = out / "run";
    fs::create_directories(dir);
    ProcessResult bot = Brickrun("--headless --autoplay --seed 1 --levels 1 --content " + source +
                                 "/content --prefs " + (dir / "prefs.json").string() +
                                 " --analytics none --report " + (dir / "report.jsonl").string());
    ASSERT_EQ(bot.exitCode, 0) << bot.output;
    std::ifstream report(dir / "report.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(report, line));
    auto level = nlohmann::json::parse(line);
    EXPECT_EQ(std::stod(Field(rows, 2, "at_finish")), level["bricks_at_finish"].get<double>());
    EXPECT_EQ(std::stod(Field(rows, 2, "collected")), level["bricks_collected"].get<double>());

    // Debian's matplotlib draws the chart; without it the tool says what to install.
    if (std::system("/usr/bin/python3 -c 'import matplotlib' > /dev/null 2>&1") == 0) {
        EXPECT_TRUE(fs::exists(out / "table.png"));
        EXPECT_GT(fs::file_size(out / "table.png"), 1000u);
    } else {
        EXPECT_NE(run.output.find("python3-matplotlib"), std::string::npos) << run.output;
    }
    fs::remove_all(out);
}
