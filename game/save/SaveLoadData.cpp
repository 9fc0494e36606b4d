/*
 * Turns the saved document into JSON text and back. Each value is wrapped in an object with a
 * "value" member, inside a Game or a Settings section. Reading goes through a Plain struct first
 * and fills the caller's data only when the whole text has been accepted, so a failed read changes
 * nothing there. Absent sections and members keep the defaults of Plain, while a member of the
 * wrong type rejects the whole document.
 */
#include "game/save/SaveLoadData.h"

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

template <class T>
Json Stored(const StoredValue<T>& stored) {
    // A BoolList is a pointer to a list, so it is followed here to write the flags themselves.
    if constexpr (std::is_same_v<T, BoolList>)
        return Json{{"value", *stored.Value()}};
    else
        return Json{{"value", stored.Value()}};
}

// Reads {"value": v} into a plain value; absent members keep the default.
template <class T>
void Read(const Json& parent, const char* name, T& out) {
    if (!parent.contains(name)) return;
    const Json& member = parent.at(name);
    if (!member.is_object()) throw std::runtime_error(std::string(name) + " is not an object");
    if (!member.contains("value")) return;
    const Json& value = member.at("value");
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            throw std::runtime_error(std::string(name) + " is not true or false");
    } else if constexpr (std::is_same_v<T, int>) {
        // A number written as 3.0 is parsed as floating point and is refused here, even though it
        // has no fraction.
        if (!value.is_number_integer())
            throw std::runtime_error(std::string(name) + " is not a whole number");
        // The parser keeps non-negative integers as unsigned, so they are compared as unsigned.
        // Read as signed, 18446744073709551615 would turn into -1 and pass the range test.
        // 3000000000 is refused because it is above INT_MAX.
        bool fits =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
        if (!fits) throw std::runtime_error(std::string(name) + " does not fit in an int");
        out = static_cast<int>(value.get<std::int64_t>());
        return;
    } else {
        if (!value.is_array()) throw std::runtime_error(std::string(name) + " is not a list");
        // Checking the entries first gives an error that names the member, before the list is
        // converted as a whole.
        for (const Json& entry : value)
            if (!entry.is_boolean())
                throw std::runtime_error(std::string(name) + " holds a non-boolean entry");
    }
    out = value.get<T>();
}

const Json& Section(const Json& doc, const char* name) {
    static const Json empty = Json::object();
    if (!doc.contains(name)) return empty;
    const Json& section = doc.at(name);
    if (!section.is_object()) throw std::runtime_error(std::string(name) + " is not an object");
    return section;
}

// Holds the values while they are read, and its initial values are the defaults for absent
// members. The upper offset of 4 is the first block of Finish::LevelsPerHouse levels, written here
// separately, so the two must change together.
struct Plain {
    int level = 0, currentLevel = 0, minLevelOffset = 0, maxLevelOffset = 4, coins = 0,
        currentHouse = 0;
    bool tutorialShown = false, soundEnabled = true, vibrationEnabled = true;
    std::vector<bool> house;
};

}  // namespace

// The names written here must match those in FromJson. A name changed on one side only raises no
// error: the value just comes back as its default.
std::string SaveLoadData::ToJson() const {
    Json game;
    game["Level"] = Stored(Game.Level);
    game["CurrentLevel"] = Stored(Game.CurrentLevel);
    game["MinLevelOffset"] = Stored(Game.MinLevelOffset);
    game["MaxLevelOffset"] = Stored(Game.MaxLevelOffset);
    game["Coins"] = Stored(Game.Coins);
    game["CurrentHouse"] = Stored(Game.CurrentHouse);
    game["TutorialShown"] = Stored(Game.TutorialShown);
    game["House"] = Stored(Game.House);
    Json settings;
    settings["SoundEnabled"] = Stored(Settings.SoundEnabled);
    settings["VibrationEnabled"] = Stored(Settings.VibrationEnabled);
    Json doc;
    doc["Game"] = game;
    doc["Settings"] = settings;
    return doc.dump();
}

// Returns false with the reason in error when the text is refused. A Coins value of "5" in quotes,
// for example, gives "Coins is not a whole number".
bool SaveLoadData::FromJson(const std::string& text, SaveLoadData& data, std::string& error) {
    Plain p;
    try {
        Json doc = Json::parse(text);
        // A list or a bare number is valid JSON too, and looking up a section in it would find
        // nothing, so without this check it would be read as a document full of defaults.
        if (!doc.is_object()) throw std::runtime_error("the document is not a JSON object");
        const Json& game = Section(doc, "Game");
        Read(game, "Level", p.level);
        Read(game, "CurrentLevel", p.currentLevel);
        Read(game, "MinLevelOffset", p.minLevelOffset);
        Read(game, "MaxLevelOffset", p.maxLevelOffset);
        Read(game, "Coins", p.coins);
        Read(game, "CurrentHouse", p.currentHouse);
        Read(game, "TutorialShown", p.tutorialShown);
        Read(game, "House", p.house);
        const Json& settings = Section(doc, "Settings");
        Read(settings, "SoundEnabled", p.soundEnabled);
        Read(settings, "VibrationEnabled", p.vibrationEnabled);
    } catch (const std::exception& e) {
        // Syntax errors from the JSON library and the errors thrown above both derive from
        // std::exception and end here.
        error = e.what();
        return false;
    }
    // Fresh holders: a document read at start-up has no listeners and requests no save.
    data.Game.Level = StoredValue<int>(p.level);
    data.Game.CurrentLevel = StoredValue<int>(p.currentLevel);
    data.Game.MinLevelOffset = StoredValue<int>(p.minLevelOffset);
    data.Game.MaxLevelOffset = StoredValue<int>(p.maxLevelOffset);
    data.Game.Coins = StoredValue<int>(p.coins);
    data.Game.CurrentHouse = StoredValue<int>(p.currentHouse);
    data.Game.TutorialShown = StoredValue<bool>(p.tutorialShown);
    // An absent House still gives an empty list, not a null pointer; ToJson and the house code
    // follow this pointer directly.
    data.Game.House = StoredValue<BoolList>(std::make_shared<std::vector<bool>>(p.house));
    data.Settings.SoundEnabled = StoredValue<bool>(p.soundEnabled);
    data.Settings.VibrationEnabled = StoredValue<bool>(p.vibrationEnabled);
    return true;
}
