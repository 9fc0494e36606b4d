#include "host/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = other.Release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (_fd >= 0) ::close(_fd);
}

int UniqueFd::Release() {
    int fd = _fd;
    _fd = -1;
    return fd;
}

std::string FileKindName(mode_t mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "a special file";
}

std::string SystemError(int error) {
    return std::strerror(error);
}

std::string RegularFileProblem(const std::filesystem::path& path, bool missingIsFine) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT && missingIsFine) return "";
        return path.string() + ": " + SystemError(errno);
    }
    if (S_ISREG(info.st_mode)) return "";
    std::string name = path.string();
    std::error_code noTarget;
    if (std::filesystem::is_symlink(path, noTarget))
        name += " (a link to " + std::filesystem::canonical(path, noTarget).string() + ")";
    return name + " is " + FileKindName(info.st_mode) + ", not a regular file";
}

UniqueFd OpenRegularFile(const std::filesystem::path& path, int flags, mode_t mode,
                         std::string& error, bool* missing) {
    if (missing) *missing = false;
    UniqueFd fd(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
    if (!fd.Valid()) {
        int code = errno;
        if (code == ENOENT && missing) {
            *missing = true;
            return {};
        }
        // A FIFO without a reader refuses a non-blocking open for writing: name it as a FIFO.
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            error = path.string() + " is " + FileKindName(info.st_mode) + ", not a regular file";
        else
            error = path.string() + ": " + SystemError(code);
        return {};
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = path.string() + ": " + SystemError(errno);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        error = path.string() + " is " + FileKindName(info.st_mode) + ", not a regular file";
        return {};
    }
    int status = ::fcntl(fd.Get(), F_GETFL);
    if (status >= 0) ::fcntl(fd.Get(), F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error) {
    UniqueFd fd = OpenRegularFile(path, O_RDONLY, 0, error);
    if (!fd.Valid()) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = path.string() + ": " + SystemError(errno);
        return std::nullopt;
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        error = path.string() + " is " + std::to_string(info.st_size) + " bytes, more than the " +
                std::to_string(maxBytes) + " bytes allowed";
        return std::nullopt;
    }
    // Reads in chunks and stops past the limit, so a file that grew since fstat is still caught.
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = path.string() + ": " + SystemError(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > maxBytes) {
            error =
                path.string() + " is more than the " + std::to_string(maxBytes) + " bytes allowed";
            return std::nullopt;
        }
    }
    return text;
}

}  // namespace host
