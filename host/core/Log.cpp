/*
 * Turns each logged message into one entry, prints it to stderr when echo and level allow, then
 * hands it to the registered sinks. Echo, verbosity and the sinks live in one process-wide state.
 * The file writer and the capture are themselves sinks, registered on construction and removed on
 * destruction.
 */
#include "host/core/Log.h"

#include <cstdio>
#include <map>

#include "host/scene/Node.h"

namespace host {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
    bool verbose = false;
};

// Built on first use, so logging also works while other files' static objects are being
// initialised.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}

}  // namespace

void Log::Debug(const std::string& message, const Node* context) {
    Write(LogLevel::Debug, message, context);
}
void Log::Info(const std::string& message, const Node* context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(const std::string& message, const Node* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(const std::string& message, const Node* context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, const std::string& message, const Node* context) {
    // The node's name is copied, so a stored entry stays readable after the node is gone.
    LogEntry entry{level, message, context ? context->name : std::string()};
    LogState& state = State();
    if (state.echo && (level != LogLevel::Debug || state.verbose))
        std::fprintf(stderr, "%s\n", Format(entry).c_str());
    // Because the loop walks a copy, a sink added during it first sees the next line.
    auto sinks = state.sinks;  // a sink may remove itself
    for (auto& [id, sink] : sinks) sink(entry);
}

std::string Log::Format(const LogEntry& entry) {
    std::string line = std::string("[") + LevelName(entry.level) + "] " + entry.message;
    if (!entry.context.empty()) line += " (" + entry.context + ")";
    return line;
}

LogFile::LogFile(const std::filesystem::path& file) {
    // Taking the error code keeps a failed folder creation from throwing; the failure then shows
    // as a null _out.
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    _out = std::fopen(file.c_str(), "a");
    if (!_out) return;
    _sinkId = Log::AddSink([out = _out](const LogEntry& entry) {
        if (entry.level == LogLevel::Debug && !Log::Verbose()) return;
        std::fprintf(out, "%s\n", Log::Format(entry).c_str());
        std::fflush(out);
    });
}

LogFile::~LogFile() {
    if (!_out) return;
    // The sink holds the raw file pointer, so it must go before the file is closed.
    Log::RemoveSink(_sinkId);
    std::fclose(_out);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    int id = state.nextId++;
    state.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

void Log::SetVerbose(bool verbose) {
    State().verbose = verbose;
}

bool Log::Verbose() {
    return State().verbose;
}

// Repeats the echo test in Write, so change both together. With any sink registered even a debug
// line counts as heard, though LogFile drops it unless verbose.
bool Log::Heard(LogLevel level) {
    const LogState& state = State();
    return !state.sinks.empty() || (state.echo && (level != LogLevel::Debug || state.verbose));
}

// The old echo setting is read before SetEcho overwrites it, so nested captures restore correctly
// when destroyed in reverse order.
LogCapture::LogCapture(bool echo) : _previousEcho(State().echo) {
    _sinkId = Log::AddSink([this](const LogEntry& entry) { _entries.push_back(entry); });
    Log::SetEcho(echo);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sinkId);
    Log::SetEcho(_previousEcho);
}

int LogCapture::Count(LogLevel level, const std::string& text) const {
    int count = 0;
    for (const LogEntry& entry : _entries)
        if (entry.level == level && entry.message.find(text) != std::string::npos) ++count;
    return count;
}

bool LogCapture::Contains(const std::string& text) const {
    for (const LogEntry& entry : _entries)
        if (entry.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace host
