#pragma once
// Which pairs of colliders are in contact, with the begin rule of the physics world: a pair
// begins when it touches while not in contact, and ends after `debounceSteps` steps in a row
// without touching.  Colliders are identified by serial numbers that are never reused.  The
// contacts are a list in no particular order with a table of where each pair is in it (open
// addressing), so that a touch costs one look in the table; both keep their memory, so steady
// play allocates nothing here.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace host {

class ContactTracker {
public:
    explicit ContactTracker(int debounceSteps);

    /// Records that the pair touches in the current step; true when that begins a contact.
    bool Touch(std::uint64_t a, std::uint64_t b);
    /// Ends the contacts that have not touched for the debounce period; starts the next step.
    void EndStep();
    /// Drops every contact of a collider that left the world.
    void Forget(std::uint64_t collider);
    int Count() const { return static_cast<int>(_contacts.size()); }

private:
    using Pair = std::pair<std::uint64_t, std::uint64_t>;  // lower serial first
    struct Contact {
        Pair pair;
        // The step it last touched in, modulo 2^32: a contact ends long before the count could
        // come round to it again.
        std::uint32_t lastTouch;
        std::uint32_t slot;  // its place in _slots
    };
    static constexpr std::uint32_t Empty = ~0u;

    /// The slot where the search for `pair` starts.
    std::uint32_t Home(const Pair& pair) const;
    /// Takes the contact at `place` out of the list and the table.
    void Remove(std::size_t place);
    /// Frees `slot`, moving later contacts of its run of full slots up so none is cut off.
    void FreeSlot(std::uint32_t slot);
    /// Makes a table of `size` slots (a power of two) and enters every contact in it.
    void Rehash(std::size_t size);

    int _debounceSteps;
    std::uint32_t _step = 0;
    std::vector<Contact> _contacts;
    std::vector<std::uint32_t> _slots;  // a place in _contacts, or Empty
    std::uint32_t _mask = 0;            // _slots.size() - 1
    int _shift = 64;                    // 64 - log2(_slots.size())
};

// In the header: the contact walk calls it for every touching pair of a step.
inline bool ContactTracker::Touch(std::uint64_t a, std::uint64_t b) {
    const Pair pair{std::min(a, b), std::max(a, b)};
    std::uint32_t slot = Home(pair);
    for (; _slots[slot] != Empty; slot = (slot + 1) & _mask) {
        Contact& contact = _contacts[_slots[slot]];
        if (contact.pair == pair) {
            contact.lastTouch = _step;
            return false;
        }
    }
    _slots[slot] = static_cast<std::uint32_t>(_contacts.size());
    _contacts.push_back({pair, _step, slot});
    if (2 * _contacts.size() > _slots.size()) Rehash(2 * _slots.size());
    return true;
}

inline std::uint32_t ContactTracker::Home(const Pair& pair) const {
    // Serials count up from 1: odd multipliers spread neighbours over the slots, and the top
    // bits of the mix are the best mixed.
    std::uint64_t mixed = pair.first * 0x9E3779B97F4A7C15ull ^ pair.second * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::uint32_t>(mixed >> _shift);
}

}  // namespace host
