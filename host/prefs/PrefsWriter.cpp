/*
 * Hands texts to a writer thread through a single pending slot, or writes them in the caller when
 * not threaded. _mutex guards the slot, flags, counters and steps, and _changed signals both new
 * work and finished work. Run empties the slot, writes with the mutex released, then reports back
 * to Wait.
 */
#include "host/prefs/PrefsWriter.h"

namespace host {

PrefsWriter::PrefsWriter(std::filesystem::path file, bool threaded)
    : _file(std::move(file)), _threaded(threaded) {}

PrefsWriter::~PrefsWriter() {
    if (!_thread.joinable()) return;
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _changed.notify_all();
    _thread.join();  // the thread writes what is pending before it stops
}

void PrefsWriter::Submit(std::string text) {
    if (!_threaded) {
        Write(text);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _pending = std::move(text);
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _changed.notify_all();
}

void PrefsWriter::Wait() {
    std::unique_lock lock(_mutex);
    // An empty slot is not enough: during a write the slot is already empty and _busy alone shows
    // the work.
    _changed.wait(lock, [this] { return !_pending && !_busy; });
}

std::vector<std::string> PrefsWriter::TakeFailures() {
    std::lock_guard lock(_mutex);
    return std::exchange(_failures, {});
}

int PrefsWriter::CompletedWrites() {
    std::lock_guard lock(_mutex);
    return _completed;
}

void PrefsWriter::SetSteps(const WriteSteps& steps) {
    Wait();
    std::lock_guard lock(_mutex);
    _steps = steps;
}

void PrefsWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _pending || _stop; });
        // Testing the slot rather than _stop lets a text submitted just before destruction still
        // be written.
        if (!_pending) return;
        std::string text = std::move(*_pending);
        _pending.reset();
        _busy = true;
        // Write locks the mutex itself, and Submit must not wait for the disk.
        lock.unlock();
        Write(text);
        lock.lock();
        _busy = false;
        _changed.notify_all();
    }
}

void PrefsWriter::Write(const std::string& text) {
    WriteSteps steps;
    {
        std::lock_guard lock(_mutex);
        steps = _steps;
    }
    std::string error;
    bool written = WriteDurably(_file, text, steps, error);
    std::lock_guard lock(_mutex);
    if (written) ++_completed;
    if (!error.empty()) _failures.push_back(error);
}

}  // namespace host
