#pragma once
// The preferences store: string and int values by key, kept in one JSON object file.
// Sets change the values in memory at once; the disk sees them at Commit, which the frame loop
// calls after each frame's hooks: everything set within one frame reaches the disk as one
// durable write (PrefsWriter: temporary file, fsync, rename, folder fsync; on a thread unless
// the build has none).  The disk thus only ever holds a state the game was in between frames.
//
// The file must be a regular file or missing; a symlink is followed and its target written.
// Loading: a file over 1 MB, or one that is not a JSON object, is damaged: it is moved aside
// (MoveAside, never over an earlier copy) and the store starts empty.  A single entry that is
// neither a string nor a number in the int range is kept as the string "<key>.corrupt" (its
// JSON text) and the other entries are read as usual.  A path that is not a regular file, or
// a damaged file that cannot be moved aside, throws PrefsError before anything is changed.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "host/prefs/PrefsFile.h"

namespace host {

class PrefsWriter;

/// The preferences file cannot be used; the message names the file and says why.
class PrefsError : public std::runtime_error {
public:
    explicit PrefsError(const std::string& message) : std::runtime_error(message) {}
};

class Prefs {
public:
    /// Files larger than this are handled as damaged.
    static constexpr std::size_t MaxFileBytes = 1 << 20;

    /// A store kept only in memory.
    Prefs();
    /// A store backed by `file` (created on the first commit); throws PrefsError.
    explicit Prefs(const std::filesystem::path& file, bool writerThread = DefaultWriterThread());
    /// Commits what is pending and waits for the last write.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// $BRICKRUN_PREFS, else $XDG_DATA_HOME/brickrun/prefs.json, else
    /// ~/.local/share/brickrun/prefs.json.
    static std::filesystem::path DefaultPath();
    /// The store the game uses; an in-memory store until one is installed.
    static Prefs& Current();
    /// Installs the store the game uses (nullptr: back to the in-memory one).
    static void SetCurrent(Prefs* prefs);
    /// Whether stores of this build write on a thread by default.
    static bool DefaultWriterThread();

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return _values.count(key) > 0; }
    void DeleteKey(const std::string& key);
    /// Stores `text` under "<key>.corrupt" (or "<key>.corrupt-2", ... when taken); returns that
    /// key.
    std::string KeepAside(const std::string& key, const std::string& text);

    /// Hands the values set since the last commit to the disk as one write (the frame loop
    /// calls it after each frame's hooks) and logs the failures of earlier writes.
    void Commit();
    /// Blocks until every committed write is on disk or has failed.
    void WaitForWrites();
    /// Commit and WaitForWrites.
    void Flush();

    /// The file written (a symlink's target), empty for an in-memory store.
    const std::filesystem::path& Path() const { return _file; }
    /// Where a damaged file was moved at load, empty when none was.
    const std::filesystem::path& SetAside() const { return _setAside; }
    /// Writes that have replaced the file so far.
    int CompletedWrites() const;
    /// Replaces the system calls of later writes (tests inject failures through it).
    void SetWriteSteps(const WriteSteps& steps);

private:
    using Value = std::variant<std::string, int>;
    void Load();
    void ReadEntries(const std::string& text);
    void SetValue(const std::string& key, Value value);
    void LogFailures();

    std::filesystem::path _file;
    std::filesystem::path _setAside;
    std::map<std::string, Value> _values;
    bool _dirty = false;
    bool _lastWriteFailed = false;
    std::unique_ptr<PrefsWriter> _writer;
};

}  // namespace host
