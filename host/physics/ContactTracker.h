#pragma once
// Which pairs of colliders are in contact, with the begin rule of the physics world: a pair
// begins when it touches while not in contact, and ends after `debounceSteps` steps in a row
// without touching.  Colliders are identified by serial numbers that are never reused.  The
// contacts are a sorted list that keeps its memory, so steady play allocates nothing here.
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

    int _debounceSteps;
    long _step = 0;
    std::vector<Contact> _contacts;  // by pair
};

}  // namespace host
