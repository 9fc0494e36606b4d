#pragma once
// Takes the preferences file's durable writes (WriteDurably) off the frame.  With a writer
// thread, Submit hands the text over and returns; a text submitted while an older one still
// waits replaces it (the disk only ever gets whole documents, the newest first).  Without
// threads (BRICKRUN_SAVE_THREAD off, as in the browser build) Submit writes at once.
// Messages of failed writes are collected for the main thread to log (the log is not
// thread-safe).
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/prefs/PrefsFile.h"

#ifndef BRICKRUN_SAVE_THREAD  // set by the build; a browser build without pthreads has no thread
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define BRICKRUN_SAVE_THREAD 0
#else
#define BRICKRUN_SAVE_THREAD 1
#endif
#endif

namespace host {

class PrefsWriter {
public:
    /// Whether a writer of this build uses a thread unless told otherwise.
    static constexpr bool ThreadedByDefault = BRICKRUN_SAVE_THREAD != 0;

    PrefsWriter(std::filesystem::path file, bool threaded);
    /// Waits for the last write.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    /// Replaces the file with `text`, now or on the writer thread.
    void Submit(std::string text);
    /// Blocks until every submitted text is on disk (or has failed).
    void Wait();
    /// The failure messages since the last call, oldest first.
    std::vector<std::string> TakeFailures();
    /// Writes that replaced the file so far.
    int CompletedWrites();
    /// Replaces the system calls of later writes (a test seam).
    void SetSteps(const WriteSteps& steps);

private:
    void Run();
    void Write(const std::string& text);

    const std::filesystem::path _file;
    const bool _threaded;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<std::string> _pending;
    bool _busy = false;
    bool _stop = false;
    int _completed = 0;
    std::vector<std::string> _failures;
    WriteSteps _steps = WriteSteps::System();
    std::thread _thread;  // started with the first threaded write
};

}  // namespace host
