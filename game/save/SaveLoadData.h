#pragma once
// The saved document: progress (GameData) and settings (SettingsData), stored as compact JSON
// with members in declaration order, each value as {"value": ...}.
#include <optional>
#include <string>

#include "game/save/StoredValue.h"

struct GameData {
    StoredValue<int> Level{0};
    StoredValue<int> CurrentLevel{0};
    StoredValue<int> MinLevelOffset{0};
    StoredValue<int> MaxLevelOffset{4};
    StoredValue<int> Coins{0};
    StoredValue<int> CurrentHouse{0};
    StoredValue<bool> TutorialShown{false};
    StoredValue<BoolList> House;  ///< one entry per slot of the current house, true while empty
};

struct SettingsData {
    StoredValue<bool> SoundEnabled{true};
    StoredValue<bool> VibrationEnabled{true};
};

struct SaveLoadData {
    GameData Game;
    SettingsData Settings;

    /// The compact JSON text of the document.
    std::string ToJson() const;
    /// Reads a stored text: members missing from it keep their defaults, unknown ones are
    /// ignored.  Returns false, with `error` set, when the text is not such a document; `data`
    /// is then left as it was.
    static bool FromJson(const std::string& text, SaveLoadData& data, std::string& error);
};
