#pragma once
// File steps of the preferences store:
//  - ResolveLinks: the file a (possibly symlinked) path finally names, so that writes go
//    through a link to its target instead of replacing the link;
//  - WriteDurably: temporary file (O_CREAT | O_EXCL, unique name in the target's folder),
//    write, fsync, close, rename over the target, fsync of the folder.  Every step is checked;
//    on a failure the old file is kept, the temporary one removed, and the error says why;
//  - MoveAside: renames a damaged file to "<name>.corrupt-<time>" (with "-2", "-3", ... when
//    that name is taken), never replacing an earlier kept copy.
// WriteSteps is the seam through which tests make one system call fail.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace host {

/// The system calls of a durable write; each returns what its POSIX namesake returns.
struct WriteSteps {
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    /// The calls of the system.
    static WriteSteps System();
};

/// `path` with every symbolic link of its last component followed (the target may be missing);
/// throws std::runtime_error on a loop of links.
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

/// Replaces `file` with `text` durably.  Returns false, with `error` set to one line saying
/// which step failed and why, when the old file (if any) was kept unchanged.  `file` must be
/// a regular file or missing; anything else is left alone.
bool WriteDurably(const std::filesystem::path& file, const std::string& text,
                  const WriteSteps& steps, std::string& error);

/// Moves `file` aside; returns the kept copy's path, or an empty path with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace host
