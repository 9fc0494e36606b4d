#include "host/physics/ContactTracker.h"

#include <algorithm>

namespace host {

bool ContactTracker::Touch(std::uint64_t a, std::uint64_t b) {
    auto [it, began] = _lastTouch.try_emplace({std::min(a, b), std::max(a, b)}, _step);
    it->second = _step;
    return began;
}

void ContactTracker::EndStep() {
    std::erase_if(_lastTouch,
                  [&](const auto& entry) { return _step - entry.second >= _debounceSteps; });
    ++_step;
}

void ContactTracker::Forget(std::uint64_t collider) {
    std::erase_if(_lastTouch, [&](const auto& entry) {
        return entry.first.first == collider || entry.first.second == collider;
    });
}

}  // namespace host
