#pragma once
// Owns the saved document for the whole run: reads it from the preferences key "Data" at
// creation and writes it, at once or after a cooldown of saveDelay seconds.  A write sets the
// preferences entry; the store puts the frame's last document on disk after the frame.  An
// unreadable stored document is kept under "Data.corrupt" and the defaults start.
#include <memory>

#include "game/flow/MonoSingleton.h"
#include "game/save/SaveLoadData.h"
#include "host/routine/Routine.h"

class SaveLoadSystem : public MonoSingleton<SaveLoadSystem> {
public:
    static constexpr const char* DataKey = "Data";

    float saveDelay = 0.0f;  ///< seconds of cooldown after each write
    float delay = 0.0f;      ///< seconds left of the running cooldown
    bool needSave = false;   ///< a save was asked for during the cooldown

    SaveLoadData& Data() { return *_data; }
    /// The delayed write: at once unless a cooldown runs, else at the cooldown's end.
    void Save();
    /// The immediate write, whatever the cooldown.
    void ForceSave();

    void OnCreate() override;
    /// Writes a save still waiting for its cooldown, so closing the game loses nothing.
    ~SaveLoadSystem() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("saveDelay", &SaveLoadSystem::saveDelay);
    }

private:
    void SaveData();
    host::Routine SaveTimer();
    void ReadDocument();

    std::unique_ptr<SaveLoadData> _data = std::make_unique<SaveLoadData>();
};

/// Shortcuts to the live save system.
class SLS {
public:
    /// The live document; throws MissingReferenceError when no save system is alive.
    static SaveLoadData& Data();
    /// The immediate write of a level load, once the writes of earlier frames are on disk.
    static void Save();
    /// Blocks until the documents of earlier frames are on disk.
    static void WaitUntilStored();
};
