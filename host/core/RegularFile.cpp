/*
 * Reads a whole file into memory after checking the opened descriptor, not the path, so the file
 * that was checked is the one that is read. ReadRegularFile reports failure through the result's
 * status and reason, with the text left empty. SpecialFileKind asks the same question by path
 * without opening anything.
 */
#include "host/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {

std::string FileKindName(unsigned mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

namespace {

// 16777216 gives "16 MB"; 1500000 is no whole number of megabytes and gives "1500000 bytes".
std::string Limit(std::size_t bytes) {
    constexpr std::size_t Megabyte = 1 << 20;
    if (bytes >= Megabyte && bytes % Megabyte == 0) return std::to_string(bytes / Megabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

/// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileRead result;
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one.
    Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) {
        result.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Refused;
        result.why = std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) {
        // The status keeps its default, Refused, here and on the later failure paths.
        result.why = std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        std::string kind = FileKindName(info.st_mode);
        // The fallback name already begins with "not", so the suffix would say it twice.
        result.why = "it is " + kind + (kind.starts_with("not") ? "" : ", not a regular file");
        return result;
    }
    auto size = static_cast<std::size_t>(info.st_size);
    if (size > maxBytes) {
        result.why = "it is " + std::to_string(size) + " bytes, more than the " + Limit(maxBytes) +
                     " allowed";
        return result;
    }
    // Read to the end, which may differ from the size seen if the file changes meanwhile.
    result.text.resize(size + 1);
    // The spare byte lets the end show without growing: for 10 bytes the buffer is 11, the first
    // read can return 10 and the next 0.
    std::size_t done = 0;
    while (true) {
        if (done == result.text.size()) {
            // A full buffer larger than maxBytes means the limit is already passed. With a limit
            // of 100 and a size of 60, the buffer goes from 61 to 101, and filling that is
            // refused.
            if (result.text.size() > maxBytes) {
                result.why = "it grew past the " + Limit(maxBytes) + " allowed while being read";
                result.text.clear();
                return result;
            }
            result.text.resize(std::min(result.text.size() * 2, maxBytes + 1));
        }
        ssize_t got = ::read(in.fd, result.text.data() + done, result.text.size() - done);
        // A signal interrupted the read before any byte arrived, so it is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.why = std::strerror(errno);
            result.text.clear();
            return result;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    result.text.resize(done);
    result.status = FileRead::Status::Read;
    return result;
}

std::string SpecialFileKind(const std::filesystem::path& file) {
    struct stat info {};
    // A failed stat of any kind, not just a missing file, also gives "".
    if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
    return FileKindName(info.st_mode);
}

}  // namespace host
