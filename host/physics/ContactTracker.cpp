#include "host/physics/ContactTracker.h"

#include <bit>

namespace host {

namespace {

/// Slots of a new table: grown (doubled) whenever the contacts would fill more than half.
constexpr std::size_t FirstSlots = 256;

}  // namespace

ContactTracker::ContactTracker(int debounceSteps) : _debounceSteps(debounceSteps) {
    Rehash(FirstSlots);
}

void ContactTracker::EndStep() {
    for (std::size_t place = 0; place < _contacts.size();) {
        std::int64_t quiet = _step - _contacts[place].lastTouch;  // steps without a touch
        if (quiet >= _debounceSteps)
            Remove(place);  // the last contact moves here: looked at next
        else
            ++place;
    }
    ++_step;
}

void ContactTracker::Forget(std::uint64_t collider) {
    for (std::size_t place = 0; place < _contacts.size();) {
        const Pair& pair = _contacts[place].pair;
        if (pair.first == collider || pair.second == collider)
            Remove(place);
        else
            ++place;
    }
}

void ContactTracker::Remove(std::size_t place) {
    FreeSlot(_contacts[place].slot);
    if (place + 1 != _contacts.size()) {
        _contacts[place] = _contacts.back();
        _slots[_contacts[place].slot] = static_cast<std::uint32_t>(place);
    }
    _contacts.pop_back();
}

void ContactTracker::FreeSlot(std::uint32_t hole) {
    // A contact is found by looking from its home slot on to the first empty one, so a contact
    // in the run after the hole whose way from its home passes the hole moves into it.
    for (std::uint32_t next = (hole + 1) & _mask; _slots[next] != Empty;
         next = (next + 1) & _mask) {
        Contact& contact = _contacts[_slots[next]];
        std::uint32_t fromHome = (next - Home(contact.pair)) & _mask;
        if (fromHome < ((next - hole) & _mask)) continue;  // its home is after the hole
        _slots[hole] = _slots[next];
        contact.slot = hole;
        hole = next;
    }
    _slots[hole] = Empty;
}

void ContactTracker::Rehash(std::size_t size) {
    _slots.assign(size, Empty);
    _mask = static_cast<std::uint32_t>(size - 1);
    _shift = 64 - std::countr_zero(size);
    for (std::size_t place = 0; place < _contacts.size(); ++place) {
        std::uint32_t slot = Home(_contacts[place].pair);
        while (_slots[slot] != Empty) slot = (slot + 1) & _mask;
        _slots[slot] = static_cast<std::uint32_t>(place);
        _contacts[place].slot = slot;
    }
}

}  // namespace host
