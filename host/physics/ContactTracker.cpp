/*
 * Keeps touching pairs in a sorted list, so that Touch finds a pair, or the place to insert it, by
 * binary search.
 */
#include "host/physics/ContactTracker.h"

#include <algorithm>

namespace host {

bool ContactTracker::Touch(std::uint64_t a, std::uint64_t b) {
    std::pair<std::uint64_t, std::uint64_t> pair{std::min(a, b), std::max(a, b)};
    auto it = std::lower_bound(
        _contacts.begin(), _contacts.end(), pair,
        [](const Contact& contact, const auto& key) { return contact.pair < key; });
    if (it != _contacts.end() && it->pair == pair) {
        it->lastTouch = _step;
        return false;
    }
    _contacts.insert(it, {pair, _step});
    return true;
}

void ContactTracker::EndStep() {
    std::erase_if(_contacts, [&](const Contact& contact) {
        // With a debounce of 2, a pair last touched in step 5 survives the end of step 6 and is
        // dropped at the end of step 7.
        return _step - contact.lastTouch >= _debounceSteps;
    });
    ++_step;
}

void ContactTracker::Forget(std::uint64_t collider) {
    std::erase_if(_contacts, [&](const Contact& contact) {
        return contact.pair.first == collider || contact.pair.second == collider;
    });
}

}  // namespace host
