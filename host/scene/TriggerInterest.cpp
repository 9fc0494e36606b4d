/*
 * Keeps one process-wide list of interest tests behind a mutex and asks them in turn whether a
 * node matters. The version is atomic, so reading it takes no lock.
 */
#include "host/scene/TriggerInterest.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace host {

namespace {

struct Interests {
    std::mutex lock;
    std::vector<TriggerInterestTest> tests;
    std::atomic<unsigned> version = 0;
};

Interests& Declared() {
    static Interests interests;
    return interests;
}

}  // namespace

void DeclareTriggerInterest(TriggerInterestTest test) {
    Interests& interests = Declared();
    std::lock_guard guard(interests.lock);
    // Tests are compared by function address; a repeat leaves list and version unchanged.
    if (std::find(interests.tests.begin(), interests.tests.end(), test) != interests.tests.end())
        return;
    interests.tests.push_back(test);
    ++interests.version;
}

bool AnyTriggerInterestIn(const Node& other) {
    Interests& interests = Declared();
    // The lock is held while the tests run, so a test must not declare an interest itself: the
    // mutex is not recursive.
    std::lock_guard guard(interests.lock);
    for (TriggerInterestTest test : interests.tests)
        if (test(other)) return true;
    return false;
}

unsigned TriggerInterestVersion() {
    return Declared().version.load();
}

}  // namespace host
