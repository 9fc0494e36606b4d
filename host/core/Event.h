#pragma once
// Multicast callback list.  Callbacks run synchronously in the order they were added.
// A member callback is identified by (object, method), so Remove(this, &T::F) undoes
// Add(this, &T::F); a free callback is identified by the id Add returned.
// Removing a callback while the event is being raised is safe: it is not called again.
// A callback that throws is logged as an error and the others still run: one failing
// listener must not keep the rest (a screen fader, say) from hearing the event.
#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Log.h"

namespace host {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        AddEntry(object, MethodKey(method),
                 [object, method](Args... args) { (object->*method)(args...); });
    }

    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        const Key key = MethodKey(method);
        RemoveWhere([&](const Entry& e) { return e.object == object && e.method == key; });
    }

    /// Adds a free callback; returns the id that removes it.
    int Add(Callback callback) { return AddEntry(nullptr, {}, std::move(callback)); }
    void Remove(int id) {
        RemoveWhere([&](const Entry& e) { return e.id == id; });
    }

    /// Calls every callback in order; what one throws is logged and does not stop the rest.
    void Raise(Args... args) {
        // The walk is over a copy (a callback may add or remove callbacks, or end the event's
        // owner), kept on the stack when the list is short, so that raising allocates nothing.
        std::size_t count = _entries.size();
        if (count <= InlineEntries) {
            std::array<std::shared_ptr<Entry>, InlineEntries> snapshot;
            std::copy(_entries.begin(), _entries.end(), snapshot.begin());
            for (std::size_t i = 0; i < count; ++i) Call(*snapshot[i], args...);
            return;
        }
        auto snapshot = _entries;
        for (const auto& entry : snapshot) Call(*entry, args...);
    }

    std::size_t Count() const { return _entries.size(); }
    void Clear() {
        for (auto& entry : _entries) entry->removed = true;
        _entries.clear();
    }

private:
    static constexpr std::size_t InlineEntries = 8;

    // The bytes of a member function pointer, kept without the heap (a string of them did not
    // fit the short-string buffer, so every Remove allocated).
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        int id;
        const void* object;
        Key method;
        Callback callback;
        bool removed = false;
    };

    template <class... Passed>
    static void Call(Entry& entry, Passed&... args) {
        if (entry.removed) return;
        try {
            entry.callback(args...);
        } catch (const std::exception& error) {
            Log::Error(std::string("An event handler failed: ") + error.what());
        }
    }

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(method) <= sizeof(Key), "a member function pointer fits the key");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }

    int AddEntry(const void* object, Key method, Callback callback) {
        int id = ++_nextId;
        _entries.push_back(
            std::make_shared<Entry>(Entry{id, object, std::move(method), std::move(callback)}));
        return id;
    }

    template <class Pred>
    void RemoveWhere(Pred pred) {
        // The most recent matching subscription goes, as with a repeated Add.
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (pred(**it)) {
                (*it)->removed = true;
                _entries.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<std::shared_ptr<Entry>> _entries;
    int _nextId = 0;
};

}  // namespace host
