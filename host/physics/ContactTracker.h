#pragma once
// Which pairs of colliders are in contact, with the begin rule of the physics world: a pair
// begins when it touches while not in contact, and ends after `debounceSteps` steps in a row
// without touching.  Colliders are identified by serial numbers that are never reused.
#include <cstdint>
#include <map>
#include <utility>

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
    int Count() const { return static_cast<int>(_lastTouch.size()); }

private:
    int _debounceSteps;
    long _step = 0;
    std::map<std::pair<std::uint64_t, std::uint64_t>, long> _lastTouch;
};

}  // namespace host
