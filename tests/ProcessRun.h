#pragma once
// Runs a command line through /bin/sh, collecting what it printed and how it ended, so that a
// test can tell a crash (the process ended by a signal) from an exit with a code.
#include <string>

struct ProcessResult {
    bool signalled;      ///< ended by a signal (a crash), not by exiting
    int exitCode;        ///< the exit status; -1 when the process itself was killed
    std::string output;  ///< stdout and stderr together
};

/// Runs `command` in /bin/sh with stderr joined to stdout.  A shell reports a child killed by
/// signal N as exit code 128 + N, so such codes count as signalled too (no program run here
/// exits with a code over 128 on purpose).
ProcessResult RunCommand(const std::string& command);

/// Runs this build's brickrun with `arguments` (shell words), after `environment` (assignments
/// such as "HOME=/tmp/x", or empty).
ProcessResult Brickrun(const std::string& arguments, const std::string& environment = "");
