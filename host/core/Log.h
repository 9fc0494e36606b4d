#pragma once
// The debug log: debug, info, warning and error lines with an optional context node.
// Lines go to stderr unless a capture is installed (tests read them back); debug lines (one per
// event, such as each vibration) only when the log is verbose.  Sinks see every line.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace host {

class Node;

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  ///< name of the context node, empty when none
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    /// A line per event, for tracing a run; printed only when verbose.
    static void Debug(const std::string& message, const Node* context = nullptr);
    static void Info(const std::string& message, const Node* context = nullptr);
    static void Warning(const std::string& message, const Node* context = nullptr);
    static void Error(const std::string& message, const Node* context = nullptr);
    static void Write(LogLevel level, const std::string& message, const Node* context = nullptr);

    /// Adds a listener that sees every line; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Whether lines are also printed to stderr (on by default).
    static void SetEcho(bool echo);
    /// Whether debug lines are printed too (off by default).
    static void SetVerbose(bool verbose);
    static bool Verbose();
    /// Whether a line at `level` would go anywhere now (printed, or seen by a sink): a caller
    /// may skip building a line nobody would see.
    static bool Heard(LogLevel level);
    /// One line as printed: "[info] message", with " (context)" when there is one.
    static std::string Format(const LogEntry& entry);
};

/// Appends the log's lines to a file while alive (debug lines only when verbose, as on stderr),
/// flushed line by line so a crash keeps them.
class LogFile {
public:
    /// Opens `file` for appending (its folder is created); check IsOpen.
    explicit LogFile(const std::filesystem::path& file);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    bool IsOpen() const { return _out != nullptr; }

private:
    std::FILE* _out = nullptr;
    int _sinkId = 0;
};

/// Collects every log line while alive; stops the stderr echo unless told otherwise.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    /// Number of lines of this level whose message contains the text.
    int Count(LogLevel level, const std::string& text = "") const;
    bool Contains(const std::string& text) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _sinkId;
    bool _previousEcho;
};

}  // namespace host
