#pragma once
// The stack's test track (tests/fixtures/stack/scenes/Track.json) in a headless world with the
// real physics and tweens: a kinematic runner with the stack and a drop point, nine loose
// bricks off to the side (A to I), an obstacle parked out of the way and a main camera.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/stack/Brick.h"
#include "game/stack/Inventory.h"
#include "game/track/DropPoint.h"
#include "host/content/Registry.h"
#include "host/content/SceneManager.h"
#include "host/physics/ConfigurableJoint.h"
#include "tests/HostFixture.h"

class StackFixture : public HostFixture {
protected:
    explicit StackFixture(const std::string& scenePath = "scenes/Track.json") {
        host::SceneManager& scenes = world.GetSceneManager();
        scenes.SetContentRoot(std::string(BRICKRUN_SOURCE_DIR) + "/tests/fixtures/stack");
        scenes.SetBuildList({scenePath});
        track = &scenes.LoadNow(0);
        world.SetActiveScene(track);
        Frames(1);
    }

    host::Node& NodeNamed(const std::string& name) {
        host::Node* node = world.FindNode(name);
        if (!node) throw std::runtime_error("no node " + name);
        return *node;
    }
    Brick& BrickNamed(const std::string& name) { return *NodeNamed(name).GetComponent<Brick>(); }
    host::Node& Runner() { return NodeNamed("Runner"); }
    host::Node& Obstacle() { return NodeNamed("Obstacle"); }
    Inventory& Stack() { return *Runner().GetComponent<Inventory>(); }
    DropPoint& Drop() { return *Runner().GetComponent<DropPoint>(); }
    host::Vec3 StartPlace() { return NodeNamed("StartPlace").Position(); }

    /// Sets an editor field of a behaviour, as an edit in the editor would.
    static void SetField(host::Behaviour& behaviour, const std::string& field,
                         const nlohmann::json& value) {
        const host::TypeInfo* info = host::Registry::Find(behaviour.TypeName());
        host::LoadContext context;
        info->fields.Find(field)->read(behaviour, value, context);
    }
    void SetArrangement(const std::string& name) { SetField(Stack(), "typePlace", name); }

    /// Puts the loose brick, unturned, at `position` and runs frames until it is collected (at most
    /// 10).
    void PutAt(Brick& brick, const host::Vec3& position) {
        brick.GetNode().SetPositionAndRotation(position, host::Quat(1, 0, 0, 0));
        for (int i = 0; i < 10 && !Stack().Contains(brick); ++i) Frames(1);
    }
    /// Collects a loose brick by putting it against the runner's back, away from the carried
    /// bricks.
    void CollectByRunner(Brick& brick) {
        PutAt(brick, Runner().Position() + host::Vec3(0, 0, -0.8f));
    }
    /// Runs frames for about `seconds`.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static void ExpectNear(const host::Vec3& actual, const host::Vec3& expected,
                           float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    /// Turn about world up of a rotation, in degrees, in [0, 360).
    static float Yaw(const host::Quat& rotation) { return host::Math::ToEuler(rotation).y; }

    host::Scene* track = nullptr;
};
