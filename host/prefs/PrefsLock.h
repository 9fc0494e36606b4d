#pragma once
// One running game per save: the lock file "<prefs file>.lock" beside the preferences file (a
// symlink's target), held with flock(2) for the whole run.  The save file itself is replaced
// by rename at every write, so a lock on it would not last.  The lock file stays on disk when
// the game ends (removing it would let a third game lock a new file while a second still
// holds the old one); the kernel releases the lock when the process ends, even by a crash.
#include <filesystem>

namespace host {

class PrefsLock {
public:
    /// Takes the lock of the preferences file `prefsFile`; throws PrefsError when another
    /// game holds it or the lock file cannot be used.
    explicit PrefsLock(const std::filesystem::path& prefsFile);
    /// Releases the lock.
    ~PrefsLock();
    PrefsLock(const PrefsLock&) = delete;
    PrefsLock& operator=(const PrefsLock&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    int _fd = -1;
};

}  // namespace host
