#pragma once
// Where the game's content is: the folder given with --content, else the installed one
// (../share/brickrun beside the executable's folder: /usr/bin → /usr/share/brickrun, and in a
// build tree build/app → build/share/brickrun), else "content" in the working folder (a source
// tree).
#include <filesystem>
#include <vector>

/// The folders looked at, in order, when none is given; `executable` is the program's own path.
std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& executable);
/// The first candidate that is a folder, or an empty path.
std::filesystem::path FindContentFolder(const std::filesystem::path& executable);
/// The running program's path (/proc/self/exe), else `argv0`.
std::filesystem::path ExecutablePath(const char* argv0);
