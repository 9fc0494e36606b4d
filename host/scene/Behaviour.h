#pragma once
// A behaviour attached to a node, with the hooks the frame loop calls:
//   OnCreate      once, when its node is first active in a live scene
//   OnEnable      each time it becomes enabled and its node active
//   OnStart       once, before its first frame update
//   OnUpdate      every frame            OnLateUpdate  after every frame's updates
//   OnFixedUpdate every physics step     OnTriggerEnter / OnCollisionEnter  contact begins
//   OnDisable     when disabled or its node deactivated
//   OnDestroy     when destroyed (only if OnCreate ran)
//   OnEdit        after values were applied from a scene file (an edit)
// An exception thrown by a hook is logged and abandons only that hook.
//
// Which per-frame hooks (OnUpdate, OnLateUpdate, OnFixedUpdate) the frame loop calls is decided
// from the behaviour's type when it is made (Behaviour::Make, Node::AddComponent<T>, the
// registry's factories): a type that does not override a hook is never called for it, and one
// that overrides it is called every frame, whatever the hook does, except while the behaviour
// has marked the hook idle (SetUpdateIdle, SetLateUpdateIdle).
//
// A type that overrides OnTriggerEnter may declare what it reacts to on the other side with a
// static `bool TriggerMatters(const host::Node& other)`: true for every node whose trigger
// notice could make the behaviour do anything (by the node's tag or components, which the
// physics reads again when they change).  The physics skips pairs that no behaviour on either
// side would react to (TriggerInterest.h); a type without the declaration reacts to everything.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "host/scene/KnownCasts.h"
#include "host/scene/Node.h"
#include "host/scene/Object.h"
#include "host/scene/TriggerInterest.h"

namespace host {

class Collider;
struct Collision;
class Routine;
class World;

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    Node& GetNode() const { return *_node; }
    World& GetWorld() const;
    /// Registered type name, or "Behaviour" for an unregistered type.
    std::string TypeName() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// Whether OnStart has run (once, before the behaviour's first frame update).
    bool Started() const { return _started; }

    template <class T>
    T* GetComponent() const {
        return _node->GetComponent<T>();
    }

    // Routines owned by this behaviour; they end when its node is deactivated or it is destroyed.
    Routine StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    /// A new T whose per-frame hooks are the ones T overrides.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        made->_frameHooks = FrameHooksOf<T>();
        made->_triggerListening = TriggerListeningOf<T>();
        made->_collisionListening = CollisionListeningOf<T>();
        return made;
    }

    /// How this behaviour's OnTriggerEnter listens (see TriggerInterest.h).
    TriggerListening Listening() const { return _triggerListening; }
    /// Whether this behaviour's type overrides OnCollisionEnter (a notice to one that does not
    /// would do nothing).
    bool ListensToCollisions() const { return _collisionListening; }
    /// How T's OnTriggerEnter listens; a declared interest is made known to the physics.
    template <class T>
    static TriggerListening TriggerListeningOf() {
        using Inherited = void (Behaviour::*)(Collider&);
        if (std::is_same_v<decltype(&HookProbe<T>::OnTriggerEnter), Inherited>)
            return TriggerListening::None;
        if constexpr (requires(const Node& other) {
                          { T::TriggerMatters(other) } -> std::same_as<bool>;
                      }) {
            static const bool declared = (DeclareTriggerInterest(&T::TriggerMatters), true);
            (void)declared;
            return TriggerListening::Declared;
        }
        return TriggerListening::Everything;
    }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnEdit() {}

    /// Whether OnUpdate has nothing to do until this behaviour says otherwise: the frame loop
    /// then passes it by, keeping its place (an effect that is not playing).
    void SetUpdateIdle(bool idle);
    /// The same for OnLateUpdate (a brick lying loose, which has nothing to check).
    void SetLateUpdateIdle(bool idle);

private:
    friend class Node;
    friend class World;

    enum Hook : std::uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4 };
    // Bit positions of the hooks above, for the world's per-hook lists.
    enum HookIndex : int {
        FixedUpdateIndex = 0,
        UpdateIndex = 1,
        LateUpdateIndex = 2,
        HookCount = 3
    };
    static constexpr std::uint8_t AllFrameHooks = FixedUpdateHook | UpdateHook | LateUpdateHook;

    void SetHookIdle(Hook hook, bool idle);

    // Whether T overrides a hook: &T::OnUpdate names Behaviour's own when no class between
    // Behaviour and T overrides it.  The probe lifts protected overrides into view.
    template <class T>
    struct HookProbe : T {
        using T::OnCollisionEnter;
        using T::OnFixedUpdate;
        using T::OnLateUpdate;
        using T::OnTriggerEnter;
        using T::OnUpdate;
    };
    template <class T>
    static constexpr bool CollisionListeningOf() {
        using Inherited = void (Behaviour::*)(Collision&);
        return !std::is_same_v<decltype(&HookProbe<T>::OnCollisionEnter), Inherited>;
    }
    template <class T>
    static constexpr std::uint8_t FrameHooksOf() {
        using Inherited = void (Behaviour::*)();
        using Probe = HookProbe<T>;
        std::uint8_t hooks = 0;
        if (!std::is_same_v<decltype(&Probe::OnFixedUpdate), Inherited>) hooks |= FixedUpdateHook;
        if (!std::is_same_v<decltype(&Probe::OnUpdate), Inherited>) hooks |= UpdateHook;
        if (!std::is_same_v<decltype(&Probe::OnLateUpdate), Inherited>) hooks |= LateUpdateHook;
        return hooks;
    }

    Node* _node = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _registered = false;
    // How it listens to contact notices, beside `_enabled`: a notice reads both.  A behaviour
    // made without Make listens to everything.
    TriggerListening _triggerListening = TriggerListening::Everything;
    bool _collisionListening = true;
    std::size_t _slot = 0;  // index in the world's list of behaviours while registered
    std::size_t _hookSlots[HookCount] = {};  // index in the world's list of each hook it has
    std::size_t _handlerSlot = 0;            // index in the world's pointer handlers, if it is one
    // Per-frame hooks the frame loop calls; a behaviour made without Make gets them all.
    std::uint8_t _frameHooks = AllFrameHooks;
    std::uint8_t _idleHooks = 0;  // frame hooks passed by while they have nothing to do
};

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(Behaviour::Make<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = CastTo<T>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&found](T& t) { found.push_back(&t); });
    return found;
}

template <class T, class F>
void Node::ForEachComponent(F&& visit) const {
    // By index: a visit that adds a component must not leave the loop on a moved list.
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (auto* t = CastTo<T>(_components[i].get()); t && _components[i]->IsAlive()) visit(*t);
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachComponentInChildren<T>([&found](T& t) { found.push_back(&t); }, includeInactive);
    return found;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->_parent)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T, class F>
void Node::ForEachComponentInChildren(F&& visit, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
        if (auto* t = CastTo<T>(c.get()); t && c->IsAlive()) visit(*t);
    for (const auto& child : _children)
        child->ForEachComponentInChildren<T>(visit, includeInactive);
}

}  // namespace host
