#pragma once
// Base of everything a reference can point at (nodes and behaviours), and Ref<T>, the
// reference that turns empty once its target has been destroyed.
#include <atomic>
#include <memory>
#include <string>
#include <type_traits>

#include "host/core/Errors.h"

namespace host {

class Object {
public:
    Object() : _alive(std::make_shared<char>(0)), _instanceId(NextInstanceId()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// False once the object has been destroyed (it may still be in memory until frame end).
    bool IsAlive() const { return _alive != nullptr; }
    std::weak_ptr<char> AliveToken() const { return _alive; }
    /// Identifier unique to this object for the whole run (never reused, unlike addresses).
    int InstanceId() const { return _instanceId; }

private:
    friend class World;
    static int NextInstanceId() {
        static std::atomic<int> next{1};
        return next++;
    }
    void MarkDestroyed() { _alive.reset(); }
    std::shared_ptr<char> _alive;
    int _instanceId;
};

/// A reference to a node or behaviour that reads as empty once its target is destroyed.
/// Dereferencing an empty reference raises MissingReferenceError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (const Object* object = AsObject(target)) _alive = object->AliveToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _alive.expired() ? nullptr : _target; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { *this = Ref(); }

    /// The object behind a pointer to T (T may be an interface that an Object implements).
    static const Object* AsObject(const T* target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return target;
        else
            return dynamic_cast<const Object*>(target);
    }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) throw MissingReferenceError("The referenced object is missing or destroyed");
        return *target;
    }

    T* _target = nullptr;
    std::weak_ptr<char> _alive;
};

}  // namespace host
