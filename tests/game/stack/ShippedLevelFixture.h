#pragma once
// A shipped level (content/scenes) in the headless host with the real brick template: load a
// level by its build index, keep only some of its loose bricks, collect them against the
// runner's back, start the run, and read the stack's expected places.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/camera/CameraController.h"
#include "game/stack/Brick.h"
#include "game/stack/ColumnBricks.h"
#include "game/stack/Inventory.h"
#include "game/stack/TypeOfPlace.h"
#include "game/ui/tutorial/TutorialController.h"
#include "host/app/Host.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

class ShippedLevelFixture : public ::testing::Test {
public:
    explicit ShippedLevelFixture(float frameSeconds = 1.0f / 60.0f) {
        host::Log::SetEcho(false);
        host::HostOptions options;
        options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
        options.seed = 1;
        options.frameSeconds = frameSeconds;
        game = std::make_unique<host::Host>(options);
        game->Start();
        game->RunFrames(10);  // the saved level is in
    }

    host::World& World() { return game->GetWorld(); }

    /// Replaces the loaded level with the level scene at `buildIndex` and lets it start.
    void Load(int buildIndex) {
        while (host::Scene* loaded = World().LoadedScene(1)) World().UnloadScene(*loaded);
        level = &World().GetSceneManager().LoadNow(buildIndex);
        game->RunFrames(3);
    }

    template <class T>
    std::vector<T*> InLevel() {
        std::vector<T*> found;
        for (int i = 0; i < level->RootCount(); ++i)
            for (T* item : level->Root(i)->GetComponentsInChildren<T>(true)) found.push_back(item);
        return found;
    }

    Inventory& Stack() { return *InLevel<Inventory>().front(); }
    host::Node& Runner() { return Stack().GetNode(); }
    ColumnBricks& Column() { return *InLevel<ColumnBricks>().front(); }
    host::Node& Zone() { return InLevel<CameraController>().front()->GetNode(); }
    host::Vec3 StartPlace() { return Runner().Child(0)->Position(); }

    /// The first `count` loose bricks of the level; every other brick and obstacle is put away.
    std::vector<Brick*> KeepBricks(int count) {
        std::vector<Brick*> all = InLevel<Brick>(), kept(all.begin(), all.begin() + count);
        for (std::size_t i = kept.size(); i < all.size(); ++i) all[i]->GetNode().SetActive(false);
        for (int i = 0; i < level->RootCount(); ++i)
            if (level->Root(i)->name == "Obstacles") level->Root(i)->SetActive(false);
        return kept;
    }

    /// Puts a loose brick, unturned, against the runner's back and runs frames until it joins.
    void Collect(Brick& brick) {
        brick.GetNode().SetPositionAndRotation(Runner().Position() + host::Vec3(0, 0, -0.3f),
                                               host::Quat(1, 0, 0, 0));
        for (int i = 0; i < 10 && !Stack().Contains(brick); ++i) game->RunFrames(1);
        ASSERT_TRUE(Stack().Contains(brick)) << brick.GetNode().name << " was not collected";
        game->RunFrames(2);
    }

    /// Play starts: the runner is driven forward.
    void StartRun() { Velmar::UI::TutorialController::StartPlayingEvent.Raise(true); }

    /// Seconds of frames, calling `check` after each.
    template <class F>
    void Run(float seconds, F&& check) {
        float end = World().GetClock().time + seconds;
        while (World().GetClock().time < end - 1e-4f) {
            game->RunFrames(1);
            check();
        }
    }
    void Run(float seconds) {
        Run(seconds, [] {});
    }

    /// The brick template's own scale.
    static host::Vec3 TemplateScale() {
        std::ifstream in(std::filesystem::path(BRICKRUN_SOURCE_DIR) /
                         "content/templates/Brick.json");
        auto scale = nlohmann::json::parse(in)["scale"];
        return {scale[0].get<float>(), scale[1].get<float>(), scale[2].get<float>()};
    }

    /// Where brick i of an unswaying stack lies, from the stack's start place (metres), for
    /// bricks of the template's size (a unit mesh).
    static host::Vec3 StackOffset(TypeOfPlace arrangement, int i) {
        host::Vec3 scale = TemplateScale();
        bool turned = arrangement == TypeOfPlace::VericalPlace ||
                      arrangement == TypeOfPlace::PyramidalVericalPlace;
        float s = turned ? scale.x : scale.z;
        bool courses = arrangement == TypeOfPlace::PyramidalVericalPlace ||
                       arrangement == TypeOfPlace::PyramidalHorizontalPlace;
        if (!courses) return {0, 0, i * s};
        if (i == 0) return {0, 0, 0};
        if (i % 2 == 1) return {0, 0, (i + 1) / 2 * s};
        return {0, scale.y, (i / 2 - 0.5f) * s};
    }

    /// Where brick i of the column lies, from the column's node: two across world x per layer.
    static host::Vec3 ColumnOffset(int i) {
        host::Vec3 scale = TemplateScale();
        return {(i % 2) * scale.z, (i / 2) * scale.y, 0};
    }

    static float Distance(const host::Vec3& a, const host::Vec3& b) { return glm::distance(a, b); }

    std::unique_ptr<host::Host> game;
    host::Scene* level = nullptr;
};
