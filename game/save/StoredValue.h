#pragma once
// A persisted value: setting a different value stores it, asks the save system for a delayed
// write and raises OnValueChanged.  Lists are held by shared pointer and compare by identity,
// so changing a list in place does not count as a change.
#include <memory>
#include <utility>
#include <vector>

#include "host/core/Event.h"

/// Asks the live save system for its delayed write (dropped, after a log line, when none is alive).
void RequestDelayedSave();

using BoolList = std::shared_ptr<std::vector<bool>>;

template <class T>
class StoredValue {
public:
    StoredValue() : _value(Default()) {}
    explicit StoredValue(T initial) : _value(std::move(initial)) {}

    const T& Value() const { return _value; }
    void SetValue(T value) {
        if (value == _value) return;
        _value = std::move(value);
        RequestDelayedSave();
        OnValueChanged.Raise(_value);
    }

    host::Event<T> OnValueChanged;

private:
    static T Default() {
        if constexpr (std::is_same_v<T, BoolList>)
            return std::make_shared<std::vector<bool>>();
        else
            return T{};
    }

    T _value;
};
