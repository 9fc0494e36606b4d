#pragma once
// Which pairs of colliders are in contact, with the begin rule of the physics world: a pair
// begins when it touches while not in contact, and ends after `debounceSteps` steps in a row
// without touching.  Colliders are identified by serial numbers that are never reused.  The
// contacts are a sorted list that keeps its memory, so steady play allocates nothing here; a
// small table of hints remembers where each pair was last found in it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace host {

class ContactTracker {
public:
    explicit ContactTracker(int debounceSteps) : _debounceSteps(debounceSteps) {}

    /// Records that the pair touches in the current step; true when that begins a contact.
    bool Touch(std::uint64_t a, std::uint64_t b);
    /// Ends the contacts that have not touched for the debounce period; starts the next step.
    void EndStep();
    /// Drops every contact of a collider that left the world.
    void Forget(std::uint64_t collider);
    int Count() const { return static_cast<int>(_contacts.size()); }

private:
    struct Contact {
        std::pair<std::uint64_t, std::uint64_t> pair;  // lower serial first
        long lastTouch;
    };

    /// Which hint a pair keeps (pairs may share one: a hint is only where to look first).
    static std::size_t HintSlot(std::uint64_t first, std::uint64_t second);
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    /// The place of `pair` if it is at `hint` or next to it, else the list's size.
    std::size_t Near(const Pair& pair, std::size_t hint) const;
    /// The place of the first pair not below `pair`, by halving the whole list.
    std::size_t Search(const Pair& pair) const;

    int _debounceSteps;
    long _step = 0;
    std::vector<Contact> _contacts;            // by pair
    std::array<std::uint16_t, 2048> _hints{};  // a place in _contacts, by HintSlot
};

}  // namespace host
