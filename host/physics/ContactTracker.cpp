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
    const Pair pair{std::min(a, b), std::max(a, b)};
    // Most pairs touch step after step, and a pair's place in the list moves only by the
    // contacts that began or ended before it since: looked for first where it was last found,
    // and beside that, before the search down the whole list.
    std::uint16_t& hint = _hints[HintSlot(pair.first, pair.second)];
    std::size_t first = Near(pair, hint);
    if (first == _contacts.size()) first = Search(pair);
    hint =
        static_cast<std::uint16_t>(std::min<std::size_t>(first, 0xFFFF));  // farther: searched for
    auto it = _contacts.begin() + static_cast<std::ptrdiff_t>(first);
    if (it != _contacts.end() && it->pair == pair) {
        it->lastTouch = _step;
        return false;
    }
    _contacts.insert(it, {pair, _step});
    return true;
}

std::size_t ContactTracker::HintSlot(std::uint64_t first, std::uint64_t second) {
    // Serials count up from 1: odd multipliers spread neighbours over the slots.
    std::uint64_t mixed = first * 0x9E3779B97F4A7C15ull ^ second * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(mixed >> 53);  // the top 11 bits: one of 2048 slots
}

std::size_t ContactTracker::Near(const Pair& pair, std::size_t hint) const {
    const std::size_t count = _contacts.size();
    for (std::size_t place : {hint, hint - 1, hint + 1})  // hint - 1 may wrap: then past the end
        if (place < count && _contacts[place].pair == pair) return place;
    return count;
}

std::size_t ContactTracker::Search(const Pair& pair) const {
    // std::lower_bound's answer, halving without a branch: which half a pair lies in is
    // anyone's guess, and each wrong guess stalls the step's walk over its touching pairs.  The
    // answer stays within [base, base + count]; the step is an addition of 0 or half.
    if (_contacts.empty()) return 0;
    const unsigned __int128 key = Key(pair);
    const Contact* base = _contacts.data();
    for (std::size_t count = _contacts.size(); count > 1;) {
        std::size_t half = count / 2;
        base += half * static_cast<std::size_t>(Key(base[half].pair) < key);
        count -= half;
    }
    return static_cast<std::size_t>(base - _contacts.data()) +
           static_cast<std::size_t>(Key(base->pair) < key);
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
