#pragma once
// The analytics SDK layer: progression events and other reports, each one JSON line, appended
// to a file and flushed at once so a crash loses none.
//   {"time":1797983401.125,"status":"start","progression":["Game","Level_1"]}
// "time" is seconds since the Unix epoch.  A file that would grow past MaxFileBytes is first
// renamed to "<name>.1" (replacing the older one) and a new file is started.  Lines that have
// been written are not kept; lines with no file to go to (no file set, or it cannot be written)
// are kept in memory, the last MaxKeptLines of them.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace host {

enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsSink {
public:
    static constexpr std::uintmax_t MaxFileBytes = 1u << 20;
    static constexpr std::size_t MaxKeptLines = 1000;

    /// A sink that keeps its lines in memory only.
    AnalyticsSink() = default;
    /// A sink that also appends to `file` (created with its folder when missing); an empty
    /// path keeps the lines in memory only.
    explicit AnalyticsSink(std::filesystem::path file);
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    /// "analytics.jsonl" in the folder of the preferences file.
    static std::filesystem::path PathBeside(const std::filesystem::path& prefsFile);
    /// The sink the game reports to; an in-memory sink until one is installed.
    static AnalyticsSink& Current();
    /// Installs the sink the game reports to (nullptr: back to the in-memory one).
    static void SetCurrent(AnalyticsSink* sink);

    /// Starts the SDK; events are accepted before it too.
    void Initialize() { _initialized = true; }
    bool Initialized() const { return _initialized; }
    /// Reports a progression event with its two progression levels.
    void AddProgressionEvent(ProgressionStatus status, const std::string& first,
                             const std::string& second);
    /// Appends one event, stamped with the current time.
    void Record(const nlohmann::ordered_json& event);

    /// The lines recorded but not written to the file, oldest first (at most MaxKeptLines).
    const std::deque<nlohmann::ordered_json>& Lines() const { return _lines; }
    const std::filesystem::path& Path() const { return _file; }

private:
    std::filesystem::path _file;
    std::ofstream _out;
    void RotateIfFull(std::size_t nextBytes);
    void Keep(nlohmann::ordered_json line);

    std::uintmax_t _fileBytes = 0;  ///< size of the file being appended to
    std::deque<nlohmann::ordered_json> _lines;
    bool _initialized = false;
};

}  // namespace host
