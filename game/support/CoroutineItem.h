#pragma once
// Handles of started routines: CoroutineItem runs one routine on its owner and can stop it;
// CoroutineChainItem runs routines one after another:
//
//   auto head = CoroutineTemplate::MoveTo(*this, ChainRole::Head, target, 1.0f);
//   head->Then(*CoroutineTemplate::ScaleTo(*this, ChainRole::Link, big, 0.5f))
//       ->Then(*CoroutineTemplate::WaitAndDoCoroutine(*this, 1.0f, done, ChainRole::Link));
#include <memory>

#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class CoroutineItem {
public:
    /// An empty item: Stop does nothing.
    CoroutineItem() = default;
    /// Keeps `routine` for `owner` to run; runs it at once when `start` is true.
    CoroutineItem(host::Behaviour& owner, host::Routine routine, bool start);
    /// Copies other's owner and routine, not its running handle; the copy is not started.
    explicit CoroutineItem(const CoroutineItem& other);
    CoroutineItem(CoroutineItem&&) = default;
    CoroutineItem& operator=(CoroutineItem&&) = default;
    CoroutineItem& operator=(const CoroutineItem&) = delete;
    virtual ~CoroutineItem() = default;

    /// Asks the owner to run the routine and keeps the returned handle.
    virtual void Start();
    /// Stops the started routine (it can be resumed where it stopped); nothing if never started.
    void Stop() const;
    /// The handle of the started routine; empty until Start.
    const host::Routine& Coroutine() const { return coroutine; }

protected:
    host::Ref<host::Behaviour> owner;
    host::Routine coroutine;
    host::Routine routine;
};

/// A chain's head starts at once; a link waits until Then puts it after another item.
enum class ChainRole { Head, Link };

class CoroutineChainItem : public CoroutineItem,
                           public std::enable_shared_from_this<CoroutineChainItem> {
public:
    /// Keeps `routine` for `owner`; a chain head starts at once.
    CoroutineChainItem(host::Behaviour& owner, host::Routine routine, ChainRole role);
    /// Copies other's owner and routine, not its running handle; the copy is not started.
    explicit CoroutineChainItem(const CoroutineItem& other);
    // A plain copy would share this item's link to the next one.
    CoroutineChainItem(const CoroutineChainItem&) = delete;

    /// Runs the chain wrapper: this item's routine, then the next link.
    void Start() override;
    /// Stops `next` and links an unstarted copy of it after this item; returns the copy, so
    /// that links read head->Then(b)->Then(c).
    std::shared_ptr<CoroutineChainItem> Then(const CoroutineItem& next);
    /// The item before this one in its chain; empty for a head.
    std::shared_ptr<CoroutineChainItem> ParrentCoroutine() const {
        return _parrentCoroutine.lock();
    }
    void Inherit(const std::shared_ptr<CoroutineChainItem>& parent) { _parrentCoroutine = parent; }

private:
    // Shared by the item and its running wrapper, so a link set by Then after the start is seen.
    struct Link {
        std::shared_ptr<CoroutineChainItem> next;
    };
    static host::Routine Enumerator(host::Routine routine, std::shared_ptr<Link> link);

    std::shared_ptr<Link> _nextCoroutine = std::make_shared<Link>();
    std::weak_ptr<CoroutineChainItem> _parrentCoroutine;
};
