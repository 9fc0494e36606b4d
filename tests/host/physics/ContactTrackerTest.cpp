#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>

#include "host/physics/ContactTracker.h"

using host::ContactTracker;

namespace {

/// The begin rule written out plainly: each pair's last touching step, by pair.
class PlainContacts {
public:
    explicit PlainContacts(int debounceSteps) : _debounceSteps(debounceSteps) {}
    bool Touch(std::uint64_t a, std::uint64_t b) {
        auto [it, began] = _last.try_emplace({std::min(a, b), std::max(a, b)}, _step);
        it->second = _step;
        return began;
    }
    void EndStep() {
        std::erase_if(_last,
                      [&](const auto& entry) { return _step - entry.second >= _debounceSteps; });
        ++_step;
    }
    void Forget(std::uint64_t collider) {
        std::erase_if(_last, [&](const auto& entry) {
            return entry.first.first == collider || entry.first.second == collider;
        });
    }
    int Count() const { return static_cast<int>(_last.size()); }

private:
    int _debounceSteps;
    long _step = 0;
    std::map<std::pair<std::uint64_t, std::uint64_t>, long> _last;
};

}  // namespace

// Crowds of pairs that come, stay, go quiet and come back, and colliders that leave, so that
// the table grows and contacts leave from the middle of runs of full slots: the tracker answers
// as the plain rule does.
TEST(ContactTrackerTest, AgreesWithThePlainRuleThroughBusyAndQuietSteps) {
    std::mt19937 random(7);
    ContactTracker tracker(3);
    PlainContacts plain(3);
    std::uint64_t nextSerial = 1;
    for (int step = 0; step < 3000; ++step) {
        // Busy stretches with hundreds of pairs (the table grows), then quiet ones.
        int colliders = step % 1000 < 600 ? 40 : 8;
        int touches = static_cast<int>(random() % (step % 1000 < 600 ? 300 : 10));
        for (int i = 0; i < touches; ++i) {
            std::uint64_t a = nextSerial - 1 - random() % colliders;
            std::uint64_t b = nextSerial - 1 - random() % colliders;
            if (a == b || a == 0 || b == 0 || a > nextSerial || b > nextSerial) continue;
            ASSERT_EQ(tracker.Touch(a, b), plain.Touch(a, b))
                << "step " << step << " pair " << a << "," << b;
        }
        if (step % 7 == 0) {  // a collider leaves; a new one comes
            std::uint64_t gone = nextSerial - 1 - random() % colliders;
            tracker.Forget(gone);
            plain.Forget(gone);
        }
        if (step % 3 == 0 || nextSerial < 50) ++nextSerial;
        tracker.EndStep();
        plain.EndStep();
        ASSERT_EQ(tracker.Count(), plain.Count()) << "step " << step;
    }
}
