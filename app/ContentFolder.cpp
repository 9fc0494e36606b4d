/*
 * Builds an ordered list of places and takes the first that is a folder. The executable's path,
 * read from the system or made from argv[0], decides whether the installed place is among them.
 */
#include "app/ContentFolder.h"

#include <system_error>

std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& executable) {
    std::vector<std::filesystem::path> candidates;
    if (!executable.empty())
        candidates.push_back(
            (executable.parent_path() / ".." / "share" / "brickrun").lexically_normal());
    candidates.emplace_back("content");
    return candidates;
}

std::filesystem::path FindContentFolder(const std::filesystem::path& executable) {
    std::error_code error;
    // With the error_code overload, a candidate that is missing or cannot be examined counts as no
    // folder instead of throwing.
    for (const auto& candidate : ContentCandidates(executable))
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    return {};
}

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self;
    if (!argv0) return {};
    auto given = std::filesystem::absolute(argv0, error);
    return error ? std::filesystem::path() : given;
}
