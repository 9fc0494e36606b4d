#pragma once
// Base of everything a reference can point at (nodes and behaviours), and Ref<T>, the
// reference that turns empty once its target has been destroyed.
#include <atomic>
#include <string>
#include <type_traits>
#include <vector>

#include "host/core/Errors.h"

namespace host {

/// Whether each object is alive, for references: one generation per slot, in one array, so that
/// a reference checks its target without touching memory of its own (a frame checks thousands).
/// A slot's generation moves on when its object is destroyed; the slot is then reused.  Objects
/// are made and destroyed on the main thread only.
struct LiveSlots {
    std::vector<unsigned> generations;
    std::vector<unsigned> free;

    /// The slots of the process, made with its first object and never freed (objects may
    /// outlive static destruction).
    static LiveSlots& Get() {
        if (!instance) instance = new LiveSlots;
        return *instance;
    }
    /// A slot for a new object.
    static unsigned Take();
    /// Ends the generation of `slot` if it is still `generation`.
    static void End(unsigned slot, unsigned generation) {
        unsigned& current = instance->generations[slot];
        if (current == generation) ++current;
    }
    /// Ends the slot's generation (if not ended yet) and gives the slot back.
    static void Release(unsigned slot, unsigned generation);
    static bool Live(unsigned slot, unsigned generation) {
        return instance->generations[slot] == generation;
    }

    static inline LiveSlots* instance = nullptr;
};

class Object {
public:
    Object()
        : _instanceId(NextInstanceId()),
          _liveSlot(LiveSlots::Take()),
          _liveGeneration(LiveSlots::Get().generations[_liveSlot]) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { LiveSlots::Release(_liveSlot, _liveGeneration); }

    /// False once the object has been destroyed (it may still be in memory until frame end).
    bool IsAlive() const { return LiveSlots::Live(_liveSlot, _liveGeneration); }
    /// Identifier unique to this object for the whole run (never reused, unlike addresses).
    int InstanceId() const { return _instanceId; }

private:
    friend class World;
    template <class>
    friend class Ref;
    static int NextInstanceId() {
        static std::atomic<int> next{1};
        return next++;
    }
    void MarkDestroyed() { LiveSlots::End(_liveSlot, _liveGeneration); }
    int _instanceId;
    unsigned _liveSlot, _liveGeneration;  // in LiveSlots
};

/// A reference to a node or behaviour that reads as empty once its target is destroyed.
/// Dereferencing an empty reference raises MissingReferenceError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        // A target that is not an object, or already destroyed, reads as empty.
        const Object* object = AsObject(target);
        if (!object || !object->IsAlive()) return;
        _target = target;
        _slot = object->_liveSlot;
        _generation = object->_liveGeneration;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _target && LiveSlots::Live(_slot, _generation) ? _target : nullptr; }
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
    unsigned _slot = 0, _generation = 0;  // the target's in LiveSlots
};

}  // namespace host
