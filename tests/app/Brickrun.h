#pragma once
// Runs the brickrun binary of this build with arguments and collects what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ProcessResult {
    bool signalled;      ///< ended by a signal (a crash), not by exiting
    int exitCode;        ///< -1 when signalled
    std::string output;  ///< stdout and stderr together
};

inline ProcessResult Brickrun(const std::string& arguments) {
    std::string command = std::string(BRICKRUN_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = ::pclose(pipe);
    // popen runs a shell, which reports a child killed by signal N as exit code 128 + N.
    bool signalled = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 128);
    return {signalled, WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
