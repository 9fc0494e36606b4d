// Bad command lines and environments, one table row each: numbers out of range are bad usage
// (exit 2); a run that cannot do what it was asked (give up before its levels end, write its
// report) fails with exit 1 and says why; a surprising environment is named in a warning.
#include <gtest/gtest.h>

#include "tests/app/BadInputTable.h"

TEST(BadRunInput, NumbersOutOfRangeAreBadUsage) {
    RunBadInputRows({
        {"a level count that overflowed the frame budget",
         {},
         "{run} --levels 200000",
         2,
         "--levels expects a whole number from 1 to 100000, got '200000'"},
        {"a pace so slow a frame never comes",
         {},
         "{run} --speed 1e-30",
         2,
         "--speed expects 0 (as fast as it can) or a factor from 0.01 to 1000, got '1e-30'"},
        {"an endless pace", {}, "{run} --speed inf", 2, "--speed expects 0"},
        {"a frame count beyond an int",
         {},
         "{run} --frames 40000000000",
         2,
         "--frames expects a whole number from 0 to 100000000, got '40000000000'"},
        {"a seed with a sign",
         {},
         "{run} --seed -1",
         2,
         "--seed expects a whole number from 0 to 4294967295, got '-1'"},
    });
}

TEST(BadRunInput, ARunThatCannotDoItsJobExitsOneAndSaysWhy) {
    RunBadInputRows({
        {"a report in a folder that is not there",
         {},
         "{run} --levels 1 --report {dir}/no-folder/report.jsonl",
         1,
         "cannot open the report {dir}/no-folder/report.jsonl: No such file or directory",
         {{"no-folder/report.jsonl", std::nullopt}}},
        {"a report path that is a folder",
         {{"report", "", Planted::Kind::Folder}},
         "{run} --report {dir}/report",
         1,
         "cannot open the report"},
        // Nobody plays, so the level never ends and the run gives up after its frame budget.
        {"levels that never end",
         {},
         "--headless --seed 1 --content {content} --prefs "
         "{dir}/prefs.json --analytics {dir}/analytics.jsonl --levels 1",
         1,
         "Stopped after 10800 frames: 0 of 1 levels ended"},
    });
}

TEST(BadRunInput, ASurprisingEnvironmentIsNamedAndTheRunGoesOn) {
    RunBadInputRows({
        {"no home folder",
         {},
         "--headless --frames 5 --content {content} --analytics {dir}/analytics.jsonl",
         0,
         "$HOME is not set: the save goes to {dir}/.local/share/brickrun/prefs.json",
         {},
         "env -u HOME -u XDG_DATA_HOME -u BRICKRUN_PREFS"},
        {"a probe address that is never used",
         {},
         "{run}",
         0,
         "Level loaded",
         {},
         "env BRICKRUN_PROBE_URL=ftp://example.org/"},
    });
}
