/*
 * Checks that an event calls its subscribers in order, that removal works by callback or by id
 * even in the middle of a raise, and that one throwing handler does not stop the rest. Handlers
 * append to a shared vector, so its final content shows both who ran and in what order.
 */
#include <gtest/gtest.h>

#include "host/core/Event.h"

using host::Event;

namespace {

struct Listener {
    std::vector<int>* calls;
    Event<int>* event = nullptr;
    int id;
    // The sum tells the listener and the value apart: 207 means listener 2 heard 7.
    void Hear(int value) { calls->push_back(id * 100 + value); }
    void HearAndLeave(int value) {
        calls->push_back(id * 100 + value);
        event->Remove(this, &Listener::HearAndLeave);
    }
};

}  // namespace

TEST(Event, RunsInSubscriptionOrderAndRemovesByTheSameCallback) {
    std::vector<int> calls;
    Event<int> event;
    Listener a{&calls, &event, 1}, b{&calls, &event, 2};
    event.Add(&a, &Listener::Hear);
    event.Add(&b, &Listener::Hear);
    event.Raise(7);
    event.Remove(&a, &Listener::Hear);
    event.Raise(8);
    EXPECT_EQ(calls, (std::vector<int>{107, 207, 208}));
}

TEST(Event, RemovalDuringTheRaiseIsSafe) {
    std::vector<int> calls;
    Event<int> event;
    Listener a{&calls, &event, 1}, b{&calls, &event, 2};
    event.Add(&a, &Listener::HearAndLeave);
    event.Add(&b, &Listener::Hear);
    int id = event.Add([&](int) { event.Remove(&b, &Listener::Hear); });
    event.Add(&b, &Listener::Hear);
    event.Raise(1);
    event.Raise(2);
    event.Remove(id);
    // The lambda removes the most recent b subscription, which is then skipped in that raise.
    EXPECT_EQ(calls, (std::vector<int>{101, 201, 202}));
    // Raise 1 drops a and the later b, raise 2 drops the remaining b after it has logged 202, and
    // the id drops the lambda.
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    host::LogCapture log;
    std::vector<int> calls;
    Event<int> event;
    event.Add([&](int v) { calls.push_back(v); });
    event.Add([](int) { throw std::out_of_range("stoul"); });
    event.Add([&](int v) { calls.push_back(v * 10); });
    event.Raise(3);
    event.Raise(4);
    EXPECT_EQ(calls, (std::vector<int>{3, 30, 4, 40}));
    EXPECT_EQ(log.Count(host::LogLevel::Error, "stoul"), 2);
}
