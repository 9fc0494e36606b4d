/*
 * Stores a behaviour's enabled and idle flags, reporting real changes to its world, and hands its
 * routine calls to that world's scheduler.
 */
#include "host/scene/Behaviour.h"

#include "host/content/Registry.h"
#include "host/routine/Routine.h"
#include "host/scene/World.h"

namespace host {

World& Behaviour::GetWorld() const {
    // The node's world wins; the current world serves only a behaviour without a node or whose
    // node has no world.
    if (World* world = _node ? _node->GetWorld() : nullptr) return *world;
    if (World* current = World::Current()) return *current;
    throw MissingReferenceError("The behaviour is not in a world");
}

std::string Behaviour::TypeName() const {
    const TypeInfo* info = Registry::Find(typeid(*this));
    return info ? info->name : "Behaviour";
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Scene* scene = _node ? _node->GetScene() : nullptr;
    if (scene && scene->IsLive()) scene->GetWorld().OnBehaviourEnabledChanged(*this);
}

void Behaviour::SetUpdateIdle(bool idle) {
    SetHookIdle(UpdateHook, idle);
}

void Behaviour::SetLateUpdateIdle(bool idle) {
    SetHookIdle(LateUpdateHook, idle);
}

void Behaviour::SetHookIdle(Hook hook, bool idle) {
    // With OnUpdate idle (2), idling OnLateUpdate gives 2 | 4 = 6; waking OnUpdate then leaves 4.
    std::uint8_t hooks = idle ? (_idleHooks | hook) : (_idleHooks & ~hook);
    if (hooks == _idleHooks) return;
    _idleHooks = hooks;
    if (_registered) GetWorld().HooksChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && _node && _node->ActiveInHierarchy();
}

Routine Behaviour::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const Routine& routine) {
    // Goes by the routine alone, so one owned by another behaviour stops too.
    GetWorld().Routines().Stop(routine);
}

void Behaviour::StopAllRoutines() {
    // Also drops routines whose owner is gone.
    GetWorld().Routines().StopAll(*this);
}

}  // namespace host
