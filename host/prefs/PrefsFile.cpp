/*
 * Handles the preferences file at the level of system calls: it follows symlinks, replaces a file
 * in one step and moves a damaged one out of the way. WriteDurably fills a temporary file beside
 * the target, flushes it, renames it over the target and then flushes the folder; that order means
 * a crash leaves either the old content or the new. WriteDurably and MoveAside report problems
 * through an error string, while ResolveLinks throws.
 */
#include "host/prefs/PrefsFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "host/core/RegularFile.h"

namespace host {
namespace {

constexpr int MaxLinkHops = 40;  // as the kernel's own limit for a path
// Names carry the time to the second, so this limits the numbered copies tried for one timestamp.
constexpr int MaxKeptCopiesPerSecond = 10000;

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

/// rename(2) that fails with EEXIST instead of replacing `to`.
int RenameWithoutReplacing(const char* from, const char* to) {
#if defined(RENAME_NOREPLACE) && !defined(__EMSCRIPTEN__)
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // EINVAL means the file system does not know the flag, ENOSYS that the kernel lacks the call.
    // Both fall through to the next method; other errors, EEXIST among them, are final.
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // link fails when the target name exists, so it cannot replace a file. The old name is removed
    // once the new one is in place.
    if (::link(from, to) == 0) return ::unlink(from);
    if (errno == EEXIST) return -1;
    // A file system without hard links: look, then rename.
    struct stat taken {};
    if (::lstat(to, &taken) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

/// "…/prefs.json is a FIFO, not a regular file": empty when `file` is regular or missing.
std::string NotReplaceable(const std::filesystem::path& file, mode_t* mode) {
    struct stat info {};
    // lstat does not follow links, so a symlink at this path is refused too. Any lstat failure
    // counts as nothing in the way, and mode then keeps the caller's value.
    if (::lstat(file.c_str(), &info) != 0) return "";
    if (!S_ISREG(info.st_mode))
        return file.string() + " is " + FileKindName(info.st_mode) + ", not a regular file";
    if (mode) *mode = info.st_mode & 07777;
    return "";
}

}  // namespace

WriteSteps WriteSteps::System() {
    return {::write, ::fsync, ::close, ::rename};
}

std::filesystem::path ResolveLinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        // A path that does not exist ends the walk, so a dangling link yields its target, where
        // the file can then be created.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        // Some file systems report a link size of 0, hence the fallback of 255. readlink adds no
        // terminating zero, so the string is built from the returned length.
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) +
                                 2);
        ssize_t length = ::readlink(current.c_str(), target.data(), target.size() - 1);
        if (length < 0) return current;
        std::filesystem::path next(std::string(target.data(), static_cast<std::size_t>(length)));
        // A relative target counts from the link's own folder: /a/prefs.json pointing to
        // ../b/p.json gives /b/p.json.
        current = next.is_absolute() ? next : (current.parent_path() / next).lexically_normal();
    }
    throw std::runtime_error(path.string() + ": too many levels of symbolic links");
}

bool WriteDurably(const std::filesystem::path& file, const std::string& text,
                  const WriteSteps& steps, std::string& error) {
    // Used for a new file; an existing file's permission bits take its place. They are set
    // explicitly because mkostemp creates its file with mode 0600.
    mode_t mode = 0644;
    if (std::string problem = NotReplaceable(file, &mode); !problem.empty()) {
        error = problem + "; it was left as it is";
        return false;
    }
    std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    // In the target's own folder, because rename cannot cross file systems.
    std::string pattern = (dir / (file.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);  // O_CREAT | O_EXCL: never follows a planted link
    if (fd < 0) {
        error =
            "cannot create a temporary file in " + dir.string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    const std::string temporary = name.data();
    auto fail = [&](const std::string& what, int code) {
        ::unlink(temporary.c_str());
        error = what + (code ? " (" + std::string(std::strerror(code)) + ")" : "");
        return false;
    };
    ::fchmod(fd, mode);
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An
    // interrupted call is repeated, and a result of 0 is treated as an I/O error so that the loop
    // cannot spin forever.
    for (std::size_t done = 0; done < text.size();) {
        ssize_t written = steps.write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // Saved first, since close and unlink can overwrite errno.
            int code = written < 0 ? errno : EIO;
            ::close(fd);
            return fail("cannot write " + temporary, code);
        }
        done += static_cast<std::size_t>(written);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (steps.fsync(fd) != 0) {
        int code = errno;
        ::close(fd);
        return fail("cannot flush " + temporary + " to disk", code);
    }
    if (steps.close(fd) != 0) return fail("cannot close " + temporary, errno);
    // Looks again because something else may have appeared at the path during the write. Code 0
    // leaves the system error text out of the message.
    if (std::string problem = NotReplaceable(file, nullptr); !problem.empty())
        return fail(problem + "; it was left as it is", 0);
    if (steps.rename(temporary.c_str(), file.c_str()) != 0)
        return fail("cannot rename " + temporary + " to " + file.string(), errno);
    // The rename is an entry in the folder and lasts through a crash once the folder is flushed. A
    // failure here returns false although the new content is already in place.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || steps.fsync(dirFd) != 0) {
        error = file.string() + " was replaced, but its folder could not be flushed to disk (" +
                std::strerror(errno) + ")";
        if (dirFd >= 0) ::close(dirFd);
        return false;
    }
    ::close(dirFd);
    return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    // Tries the plain name, then "-2", "-3" and so on. Only a name already taken leads to another
    // try; other errors end the search with an empty path.
    for (int copy = 1; copy <= MaxKeptCopiesPerSecond; ++copy) {
        std::string kept = copy == 1 ? base : base + "-" + std::to_string(copy);
        if (RenameWithoutReplacing(file.c_str(), kept.c_str()) == 0) return kept;
        if (errno != EEXIST) {
            error = "cannot move it to " + kept + " (" + std::strerror(errno) + ")";
            return {};
        }
    }
    error = "too many kept copies named " + base;
    return {};
}

}  // namespace host
