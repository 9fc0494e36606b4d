#include "host/prefs/PrefsLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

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
    _path = target;
    _path += ".lock";
    std::error_code folderError;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), folderError);
    if (folderError)
        throw PrefsError("cannot create the folder " + target.parent_path().string() +
                         " of the preferences file (" + folderError.message() + ")");
    std::string error;
    _fd = OpenRegularFile(_path, O_RDWR | O_CREAT | O_NOFOLLOW, 0644, error);
    if (!_fd.Valid()) throw PrefsError("cannot use the lock file " + error);
    if (::flock(_fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            throw PrefsError(
                "the save " + target.string() +
                " is in use by another brickrun that is running; close it first (lock file " +
                _path.string() + ")");
        throw PrefsError("cannot lock " + _path.string() + " (" + SystemError(errno) + ")");
    }
}

}  // namespace host
