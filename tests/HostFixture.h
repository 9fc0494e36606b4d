#pragma once
// A world with one live scene and a fixed frame time, for tests of behaviours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/scene/World.h"

class HostFixture : public ::testing::Test {
protected:
    HostFixture() : scene(world.CreateScene("Test")) {}

    /// Runs `count` frames of `seconds` each.
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) world.RunFrame(seconds);
    }
    /// Runs 1/60 s frames for `seconds` of frame time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    host::Node* MakeNode(const std::string& name, host::Node* parent = nullptr) {
        return world.CreateNode(name, parent);
    }

    host::World world;
    host::Scene& scene;
};
