/*
 * Runs a routine on an owner, alone or as part of a chain. A chain item starts a wrapper that
 * awaits its routine and then starts whatever link is set by then.
 */
#include "game/support/CoroutineItem.h"

CoroutineItem::CoroutineItem(host::Behaviour& owner, host::Routine routine, bool start)
    : owner(&owner), routine(std::move(routine)) {
    if (start) CoroutineItem::Start();
}

CoroutineItem::CoroutineItem(const CoroutineItem& other)
    : owner(other.owner), routine(other.routine) {}

void CoroutineItem::Start() {
    coroutine = owner->StartRoutine(routine);
}

void CoroutineItem::Stop() const {
    // A destroyed owner has already stopped every routine it ran.
    if (coroutine.IsValid() && owner) owner->StopRoutine(coroutine);
}

CoroutineChainItem::CoroutineChainItem(host::Behaviour& owner, host::Routine routine,
                                       ChainRole role)
    : CoroutineItem(owner, std::move(routine), false) {
    // Started here, not by the base constructor, where the wrapper's Start and the link do not
    // exist yet.
    if (role == ChainRole::Head) Start();
}

CoroutineChainItem::CoroutineChainItem(const CoroutineItem& other) : CoroutineItem(other) {}

void CoroutineChainItem::Start() {
    coroutine = owner->StartRoutine(Enumerator(routine, _nextCoroutine));
}

host::Routine CoroutineChainItem::Enumerator(host::Routine routine, std::shared_ptr<Link> link) {
    co_await routine;
    if (link->next) link->next->Start();
}

std::shared_ptr<CoroutineChainItem> CoroutineChainItem::Then(const CoroutineItem& next) {
    // The item may already be running by itself; without the stop its routine would also run
    // outside the chain.
    next.Stop();
    auto link = std::make_shared<CoroutineChainItem>(next);
    _nextCoroutine->next = link;
    // lock() gives null, without throwing, when no shared_ptr owns this item.
    link->Inherit(weak_from_this().lock());
    return link;
}
