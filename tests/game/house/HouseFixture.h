#pragma once
// The house test build (tests/fixtures/house) run by the headless host over a preferences
// file: a main scene with the game controller and the save system, and ten copies of a level
// with a kinematic runner, five loose bricks, the camera director (its zone parked behind the
// start) and a finish whose house has twelve slots and a roof.  The finish's trigger starts
// disabled around the runner; enabling it is the runner crossing the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameC.h"
#include "game/house/Finish.h"
#include "game/house/House.h"
#include "game/house/HouseBrick.h"
#include "game/save/SaveLoadSystem.h"
#include "game/stack/Brick.h"
#include "game/stack/Inventory.h"
#include "host/app/Host.h"
#include "host/physics/Collider.h"
#include "host/scene/World.h"

class HouseFixture : public ::testing::Test {
protected:
    HouseFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        prefsFile = std::filesystem::temp_directory_path() /
                    (std::string("brickrun-house-") + info->test_suite_name() + "-" + info->name() +
                     ".json");
        std::filesystem::remove(prefsFile);
    }
    ~HouseFixture() override {
        host.reset();
        std::filesystem::remove(prefsFile);
    }

    /// Stores a document with this progress before the host starts.
    void SaveProgress(int minLevelOffset, int currentLevel, const std::vector<bool>& slots,
                      int currentHouse = 0) {
        std::string list;
        for (bool empty : slots)
            list += std::string(list.empty() ? "" : ",") + (empty ? "true" : "false");
        host::Prefs prefs(prefsFile);
        prefs.SetString("Data",
                        R"({"Game":{"CurrentLevel":{"value":)" + std::to_string(currentLevel) +
                            R"(},"MinLevelOffset":{"value":)" + std::to_string(minLevelOffset) +
                            R"(},"MaxLevelOffset":{"value":)" + std::to_string(minLevelOffset + 4) +
                            R"(},"CurrentHouse":{"value":)" + std::to_string(currentHouse) +
                            R"(},"House":{"value":[)" + list + "]}}}");
    }

    /// Starts the host (or starts it again, as a new process would) and runs until the level is in.
    void StartHost() {
        host.reset();
        host::HostOptions options;
        options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "tests/fixtures/house";
        options.prefs = prefsFile;
        options.frameSeconds = frameSeconds;
        options.prefsWriterThread = writerThread;
        options.clockStart = clockStart;
        host = std::make_unique<host::Host>(options);
        host->Start();
        GameC::Instance()->OnLevelLoaded.Add([this](int) {
            OnLoaded();
            ++loads;
        });
        GameC::Instance()->OnLevelEnd.Add([this](bool win) {
            ends.push_back({host->GetWorld().GetClock().time, win});
        });
        RunUntilLoaded();
    }

    /// Called inside the level-loaded event, before the level's own listeners.
    virtual void OnLoaded() {}

    void RunUntilLoaded() {
        int before = loads;
        ASSERT_TRUE(host->RunUntil([&] { return loads > before; }, 30)) << "the level did not load";
    }

    /// Ends the level won and loads the next one.
    void NextLevel() {
        GameC::Instance()->NextLevel();
        RunUntilLoaded();
    }

    int FramesIn(float seconds) const { return static_cast<int>(seconds / frameSeconds + 0.5f); }
    host::World& World() { return host->GetWorld(); }
    host::Node& NodeNamed(const std::string& name) {
        host::Node* node = World().FindNode(name);
        if (!node) throw std::runtime_error("no node " + name);
        return *node;
    }
    host::Node& Runner() { return NodeNamed("Runner"); }
    Inventory& Stack() { return *Runner().GetComponent<Inventory>(); }
    Finish& TheFinish() { return *NodeNamed("Finish").GetComponent<Finish>(); }
    House& TheHouse() { return *NodeNamed("House").GetComponent<House>(); }
    HouseBrick& Slot(int i) {
        return *NodeNamed("Slot " + std::to_string(i)).GetComponent<HouseBrick>();
    }
    Brick& LooseBrick(char letter) {
        return *NodeNamed(std::string("Brick ") + letter).GetComponent<Brick>();
    }
    GameData& Game() { return SLS::Data().Game; }

    /// Collects `count` loose bricks (A, B, ...) by putting each against the runner's back.
    void Carry(int count) {
        for (int i = 0; i < count; ++i) {
            Brick& brick = LooseBrick(static_cast<char>('A' + i));
            brick.GetNode().SetPositionAndRotation(Runner().Position() + host::Vec3(0, 0, -0.8f),
                                                   host::Quat(1, 0, 0, 0));
            ASSERT_TRUE(host->RunUntil([&] { return Stack().Contains(brick); }, 10))
                << "brick " << i;
        }
        host->RunFrames(5);
    }

    /// The runner crosses the finish line: runs until the finish's trigger reports it.
    void CrossFinish() {
        NodeNamed("Finish").GetComponent<host::Collider>()->SetEnabled(true);
        host->RunFrames(FramesIn(0.05f));
    }

    /// Slot flags of the house, true while empty.
    std::vector<bool> SlotFlags() {
        std::vector<bool> flags;
        for (const auto& slot : TheHouse().Bricks()) flags.push_back(slot->isEmpty);
        return flags;
    }
    std::vector<bool> SavedSlots() { return *Game().House.Value(); }
    /// The document as it is on disk.
    std::string StoredDocument() {
        if (host) host->GetPrefs().WaitForWrites();
        return host::Prefs(prefsFile).GetString("Data");
    }

    struct End {
        double time;
        bool win;
    };

    std::filesystem::path prefsFile;
    float frameSeconds = 1.0f / 60.0f;  ///< of one headless frame
    double clockStart = 0.0;            ///< seconds on the world clock at start
    bool writerThread = host::Prefs::DefaultWriterThread();  ///< how the store writes the disk
    std::unique_ptr<host::Host> host;
    int loads = 0;
    std::vector<End> ends;
};

/// `filled` slots filled (false) out of twelve, the rest empty.
inline std::vector<bool> Filled(int filled) {
    std::vector<bool> slots(12, true);
    for (int i = 0; i < filled; ++i) slots[static_cast<std::size_t>(i)] = false;
    return slots;
}
