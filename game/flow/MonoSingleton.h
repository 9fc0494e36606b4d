#pragma once
// One registered, globally reachable instance per behaviour type.  The first instance created
// registers; later ones are neither registered nor destroyed.  A destroyed instance counts as
// absent, and asking for an absent instance logs "<type> MonoSingletons is null".
#include <string>

#include "host/content/Registry.h"
#include "host/core/Log.h"
#include "host/scene/Behaviour.h"

template <class T>
class MonoSingleton : public host::Behaviour {
public:
    /// The registered instance, or nullptr (after logging) when there is none alive.
    static T* Instance() {
        T* instance = _instance.Get();
        if (!instance) host::Log::Info(TypeName() + " MonoSingletons is null");
        return instance;
    }

    /// Whether a live instance is registered; does not log.
    static bool Exists() { return static_cast<bool>(_instance); }

protected:
    /// Registers this instance unless a live one is already registered.  Derived types that
    /// override OnCreate call this first.
    void OnCreate() override {
        if (_instance) return;
        _instance = static_cast<T*>(this);
    }

private:
    static std::string TypeName() {
        const host::TypeInfo* info = host::Registry::Find(typeid(T));
        return info ? info->name : typeid(T).name();
    }

    static inline host::Ref<T> _instance;
};
