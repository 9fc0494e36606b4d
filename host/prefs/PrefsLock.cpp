/*
 * Turns the preferences path into its final target, makes sure the target's folder exists, then
 * opens and locks a file beside it. The constructor ends either holding the descriptor or throwing
 * PrefsError with it closed, because the destructor does not run for an object whose constructor
 * threw. Closing the descriptor is what gives up the lock.
 */
#include "host/prefs/PrefsLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/core/RegularFile.h"
#include "host/prefs/Prefs.h"
#include "host/prefs/PrefsFile.h"

namespace host {

PrefsLock::PrefsLock(const std::filesystem::path& prefsFile) {
    std::filesystem::path target;
    try {
        target = ResolveLinks(prefsFile);
    } catch (const std::runtime_error& error) {
        throw PrefsError("the preferences file " + std::string(error.what()));
    }
    // Named after the resolved target, so games that reach one save through different links still
    // meet at one lock file.
    _path = target;
    _path += ".lock";
    std::error_code folderError;
    // A bare file name has no folder to create; otherwise the folder must exist first, as O_CREAT
    // makes just the file.
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), folderError);
    if (folderError)
        throw PrefsError("cannot create the folder " + target.parent_path().string() +
                         " of the preferences file (" + folderError.message() + ")");
    // O_NOFOLLOW and O_NONBLOCK: a planted link is not followed, a planted FIFO does not block.
    _fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                 0644);
    if (_fd < 0)
        throw PrefsError("cannot use the lock file " + _path.string() + " (" +
                         std::strerror(errno) + ")");
    struct stat info {};
    if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(_fd);
        throw PrefsError("cannot use the lock file " + _path.string() + ": it is " +
                         FileKindName(info.st_mode) + ", not a regular file");
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // game to end.
    if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        int code = errno;
        ::close(_fd);
        if (code == EWOULDBLOCK)
            throw PrefsError(
                "the save " + target.string() +
                " is in use by another brickrun that is running; close it first (lock file " +
                _path.string() + ")");
        throw PrefsError("cannot lock " + _path.string() + " (" + std::strerror(code) + ")");
    }
}

PrefsLock::~PrefsLock() {
    ::close(_fd);
}

}  // namespace host
