#pragma once
// A table of bad inputs run through the brickrun binary.  Each row plants files in a fresh
// scratch folder (which holds a copy of the good fixture content in content/), runs the program
// there with its arguments, and checks the exit code, a fragment of the output, and what is
// left on disk byte for byte: every planted file stays exactly as planted unless the row says
// otherwise in `after`.  A run that has not ended after a minute counts as a hang.
//
// Placeholders in `arguments`, `message` and link targets:
//   {dir}      the scratch folder
//   {content}  {dir}/content, the good fixture content with the row's planted files over it
//   {run}      a short headless run of that content: --headless --frames 30 --seed 1
//              --content {content} --prefs {dir}/prefs.json --analytics {dir}/analytics.jsonl
#include <optional>
#include <string>
#include <vector>

struct Planted {
    enum class Kind { File, Fifo, Link, Folder };
    std::string path;   ///< relative to the scratch folder
    std::string bytes;  ///< File: its contents; Link: the link's target
    Kind kind = Kind::File;
};

struct LeftOnDisk {
    std::string path;                  ///< relative to the scratch folder
    std::optional<std::string> bytes;  ///< the exact contents; none: nothing may be there
};

struct BadInputRow {
    std::string name;
    std::vector<Planted> plant;
    std::string arguments;
    int exitCode;
    std::string message;                 ///< must appear in stdout or stderr
    std::vector<LeftOnDisk> after = {};  ///< overrides the planted file of the same path
    std::string environment = {};        ///< prefix of the command, such as "env -u HOME"
};

/// Runs every row, each in its own scratch folder, reporting failures under the row's name.
void RunBadInputRows(const std::vector<BadInputRow>& rows);
