#pragma once
// A host world with one owner behaviour and a frame time of a quarter second (exact in binary,
// so timelines land on whole frames).
#include <string>
#include <vector>

#include "host/scene/Time.h"
#include "tests/HostFixture.h"

class RoutineFixture : public HostFixture {
protected:
    static constexpr float kFrame = 0.25f;

    class Owner : public host::Behaviour {};

    RoutineFixture() {
        owner = MakeNode("owner")->AddComponent<Owner>();
        Step(1);  // makes this world the running one, as it is for every behaviour hook
        startFrame = host::Time::FrameCount();
    }

    void Step(int count) { Frames(count, kFrame); }

    /// Frames since the fixture was ready.
    int Frame() const { return host::Time::FrameCount() - startFrame; }
    /// Appends "frame:what" to the log.
    void Note(const std::string& what) { log.push_back(std::to_string(Frame()) + ":" + what); }

    Owner* owner = nullptr;
    int startFrame = 0;
    std::vector<std::string> log;
};
