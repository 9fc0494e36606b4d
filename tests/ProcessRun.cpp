/*
 * RunCommand reads a command's output through a pipe until it ends, then decodes the wait status;
 * Brickrun only builds the command line for it.
 */
#include "tests/ProcessRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

ProcessResult RunCommand(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {false, -1, "popen failed for: " + command};
    std::string output;
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    // Closing after end of file spares the command a SIGPIPE, and pclose waits for its status.
    int status = ::pclose(pipe);
    bool signalled = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 128);
    return {signalled, WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

ProcessResult Brickrun(const std::string& arguments, const std::string& environment) {
    std::string prefix = environment.empty() ? "" : "env " + environment + " ";
    return RunCommand(prefix + BRICKRUN_BINARY + " " + arguments);
}
