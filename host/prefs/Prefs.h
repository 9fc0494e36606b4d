#pragma once
// The preferences store: string and int values by key, kept in one JSON object file.
// Every set is written durably at once (temporary file, flushed, renamed over the old one), so a
// crash never loses a completed write and never leaves a torn file.  A file that cannot be
// read or parsed is moved aside under a timestamped name and the store starts empty.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace host {

class Prefs {
public:
    /// A store kept only in memory.
    Prefs() = default;
    /// A store backed by `file` (created on the first set).
    explicit Prefs(std::filesystem::path file);

    /// $BRICKRUN_PREFS, else $XDG_DATA_HOME/brickrun/prefs.json, else ~/.local/share/brickrun/prefs.json.
    static std::filesystem::path DefaultPath();
    /// The store the game uses; an in-memory store until one is installed.
    static Prefs& Current();
    /// Installs the store the game uses (nullptr: back to the in-memory one).
    static void SetCurrent(Prefs* prefs);

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return _values.count(key) > 0; }
    void DeleteKey(const std::string& key);
    /// Writes are already durable; kept for callers that flush explicitly.
    void Flush() {}
    const std::filesystem::path& Path() const { return _file; }
    /// Where a damaged file was moved at load, empty when none was.
    const std::filesystem::path& SetAside() const { return _setAside; }

private:
    using Value = std::variant<std::string, int>;
    void Load();
    void Persist() const;

    std::filesystem::path _file;
    std::filesystem::path _setAside;
    std::map<std::string, Value> _values;
};

}  // namespace host
