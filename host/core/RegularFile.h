#pragma once
// Opening files that must be regular files.  A path given by the user may name a FIFO (opening
// it would block), a device (reading /dev/zero never ends) or a folder; these helpers open
// without blocking, look at what was opened and refuse anything but a regular file, before a
// single byte is read.  Errors say what the path is, in words a user can act on:
//   "/tmp/p is a FIFO, not a regular file"
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace host {

/// A file descriptor closed when it goes out of scope.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : _fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : _fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd();
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return _fd; }
    bool Valid() const { return _fd >= 0; }
    /// Gives up ownership; returns the descriptor.
    int Release();

private:
    int _fd = -1;
};

/// "a FIFO", "a character device", "a folder", ... for a file type of st_mode.
std::string FileKindName(mode_t mode);
/// The system's text for an errno value ("No space left on device").
std::string SystemError(int error);

/// Why `path` (followed through links) cannot be used as a regular file: empty when it is a
/// regular file, or when it is missing and `missingIsFine`.
std::string RegularFileProblem(const std::filesystem::path& path, bool missingIsFine);

/// Opens `path` with open(2) `flags` (O_NONBLOCK is added for the open and cleared after) and
/// checks that it is a regular file.  On failure returns an invalid descriptor and sets
/// `error`; a missing file sets `missing` when the caller passes it, and no error.
UniqueFd OpenRegularFile(const std::filesystem::path& path, int flags, mode_t mode,
                         std::string& error, bool* missing = nullptr);

/// Reads a whole regular file of at most `maxBytes`.  Returns nothing, with `error` set, when
/// the path is missing, not a regular file, larger than `maxBytes` or unreadable.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

}  // namespace host
