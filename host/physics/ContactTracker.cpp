#include "host/physics/ContactTracker.h"

#include <algorithm>

namespace host {

namespace {

/// A pair as one number, in the pairs' order.
unsigned __int128 Key(const std::pair<std::uint64_t, std::uint64_t>& pair) {
    return static_cast<unsigned __int128>(pair.first) << 64 | pair.second;
}

}  // namespace

bool ContactTracker::Touch(std::uint64_t a, std::uint64_t b) {
    std::pair<std::uint64_t, std::uint64_t> pair{std::min(a, b), std::max(a, b)};
    // std::lower_bound's answer, halving without a branch: which half a pair lies in is
    // anyone's guess, and each wrong guess stalls the step's walk over its touching pairs.
    const unsigned __int128 key = Key(pair);
    std::size_t first = 0, count = _contacts.size();
    while (count > 0) {
        std::size_t half = count / 2;
        bool below = Key(_contacts[first + half].pair) < key;
        first = below ? first + half + 1 : first;
        count = below ? count - half - 1 : half;
    }
    auto it = _contacts.begin() + static_cast<std::ptrdiff_t>(first);
    if (it != _contacts.end() && it->pair == pair) {
        it->lastTouch = _step;
        return false;
    }
    _contacts.insert(it, {pair, _step});
    return true;
}

void ContactTracker::EndStep() {
    std::erase_if(_contacts, [&](const Contact& contact) {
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
