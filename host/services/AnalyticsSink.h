#pragma once
// The analytics SDK layer: progression events and other reports, each kept as one JSON line
// and, when a file is set, appended to it and flushed at once so a crash loses none.
//   {"time":1797983401.125,"status":"start","progression":["Game","Level_1"]}
// "time" is seconds since the Unix epoch.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace host {

enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsSink {
public:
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

    /// The lines recorded by this sink, oldest first.
    const std::vector<nlohmann::ordered_json>& Lines() const { return _lines; }
    const std::filesystem::path& Path() const { return _file; }

private:
    std::filesystem::path _file;
    std::ofstream _out;
    std::vector<nlohmann::ordered_json> _lines;
    bool _initialized = false;
};

}  // namespace host
