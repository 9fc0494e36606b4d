/*
 * Holds the game's document in memory and writes it whole, as JSON text, to one preferences entry.
 * Changes reach Save through RequestDelayedSave; Save writes at once or, during a cooldown, just
 * sets needSave. SaveData writes and starts SaveTimer, which calls SaveData again at the end if
 * needSave was set meanwhile.
 */
#include "game/save/SaveLoadSystem.h"

#include "host/prefs/Prefs.h"
#include "host/scene/Time.h"
#include "host/scene/World.h"

HOST_COMPONENT(SaveLoadSystem, "SaveLoadSystem")

void RequestDelayedSave() {
    if (SaveLoadSystem* system = SaveLoadSystem::Instance()) system->Save();
}

void SaveLoadSystem::OnCreate() {
    MonoSingleton::OnCreate();
    ReadDocument();
    GetWorld().KeepAlive(GetNode());
}

SaveLoadSystem::~SaveLoadSystem() {
    // Writes straight to the preferences, because SaveData would also start a routine on an object
    // that is being destroyed.
    if (needSave && _data) host::Prefs::Current().SetString(DataKey, _data->ToJson());
}

void SaveLoadSystem::ReadDocument() {
    host::Prefs& prefs = host::Prefs::Current();
    std::string text = prefs.GetString(DataKey, "");
    _data = std::make_unique<SaveLoadData>();
    if (text.empty()) return;
    std::string error;
    if (!SaveLoadData::FromJson(text, *_data, error)) {
        std::string kept = prefs.KeepAside(DataKey, text);
        host::Log::Warning("The saved document could not be read (" + error +
                               "); it was kept under \"" + kept +
                               "\" and the game starts from the defaults",
                           &GetNode());
    }
}

void SaveLoadSystem::Save() {
    if (delay > 0.0f) {
        needSave = true;
        return;
    }
    SaveData();
}

void SaveLoadSystem::ForceSave() {
    SaveData();
}

void SaveLoadSystem::SaveData() {
    if (!_data) return;
    host::Prefs::Current().SetString(DataKey, _data->ToJson());
    // Cleared before the timer starts: with saveDelay 0 the timer gets to its needSave test
    // without waiting and would call SaveData again.
    needSave = false;
    StartRoutine(SaveTimer());
}

// With saveDelay 2, saves asked for at 0, 0.5 and 1.5 seconds make two writes: one at once and one
// at about 2 seconds with the latest values. With saveDelay 0 the loop is skipped.
host::Routine SaveLoadSystem::SaveTimer() {
    delay = saveDelay;
    while (delay > 0.0f) {
        co_await host::WaitFrame{};
        delay -= host::Time::DeltaTime();
    }
    delay = 0.0f;
    if (needSave) SaveData();
}

SaveLoadData& SLS::Data() {
    SaveLoadSystem* system = SaveLoadSystem::Instance();
    if (!system) throw host::MissingReferenceError("SaveLoadSystem is missing");
    return system->Data();
}

void SLS::Save() {
    // A level load begins here: the document of the level's end is on disk before it does.
    WaitUntilStored();
    if (SaveLoadSystem* system = SaveLoadSystem::Instance()) system->ForceSave();
}

void SLS::WaitUntilStored() {
    host::Prefs::Current().WaitForWrites();
}
