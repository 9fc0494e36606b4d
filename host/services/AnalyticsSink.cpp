/*
 * Turns reported events into time-stamped JSON objects and appends them to a file, one per line,
 * while its stream is open. Progression events are shaped into JSON first and then take the same
 * recording path as others. The constructor opens the stream once; a failed write closes it, and
 * nothing here opens it again. Game code reaches a sink through a process-wide pointer that does
 * not own it.
 */
#include "host/services/AnalyticsSink.h"

#include <chrono>
#include <system_error>

#include "host/core/Log.h"
#include "host/core/RegularFile.h"

namespace host {

namespace {
AnalyticsSink* installed = nullptr;

double SecondsSinceEpoch() {
    using namespace std::chrono;
    // Whole milliseconds are counted first, so the fraction has three places: 1797983401125
    // becomes 1797983401.125.
    auto milliseconds =
        duration_cast<std::chrono::milliseconds>(system_clock::now().time_since_epoch());
    return static_cast<double>(milliseconds.count()) / 1000.0;
}

const char* StatusText(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "start";
}
}  // namespace

AnalyticsSink::AnalyticsSink(std::filesystem::path file) : _file(std::move(file)) {
    if (_file.empty()) return;
    std::error_code ignored;
    // A FIFO would block the open and a device is no place for events: regular files only.
    if (std::string kind = SpecialFileKind(_file); !kind.empty()) {
        Log::Warning("Analytics: " + _file.string() + " is " + kind +
                     ", not a regular file; events kept in memory only");
        return;
    }
    // A failure here does not throw; it surfaces as the failed open below.
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ignored);
    _out.open(_file, std::ios::app);
    if (!_out)
        Log::Warning("Analytics: cannot open " + _file.string() + "; events kept in memory only");
}

AnalyticsSink::~AnalyticsSink() {
    // Keeps Current() from returning a destroyed sink; destroying one that is not installed
    // changes nothing.
    if (installed == this) installed = nullptr;
}

std::filesystem::path AnalyticsSink::PathBeside(const std::filesystem::path& prefsFile) {
    return prefsFile.parent_path() / "analytics.jsonl";
}

AnalyticsSink& AnalyticsSink::Current() {
    static AnalyticsSink inMemory;
    return installed ? *installed : inMemory;
}

void AnalyticsSink::SetCurrent(AnalyticsSink* sink) {
    installed = sink;
}

void AnalyticsSink::AddProgressionEvent(ProgressionStatus status, const std::string& first,
                                        const std::string& second) {
    Record({{"status", StatusText(status)},
            {"progression", nlohmann::ordered_json::array({first, second})}});
}

void AnalyticsSink::Record(const nlohmann::ordered_json& event) {
    nlohmann::ordered_json line = {{"time", SecondsSinceEpoch()}};
    // Keys in the event win, so an event with its own "time" replaces the stamp.
    line.update(event);
    if (_out.is_open()) {
        _out << line.dump() << '\n' << std::flush;
        if (!_out) {
            Log::Warning("Analytics: writing " + _file.string() +
                         " failed; events kept in memory only");
            // Once closed, later events skip the file, so the warning is not repeated for each.
            _out.close();
        }
    }
    _lines.push_back(std::move(line));
}

}  // namespace host
