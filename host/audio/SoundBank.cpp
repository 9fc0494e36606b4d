/*
 * Turns a JSON description into named clips in two stages. Load reads the file and passes its text
 * to Parse, which files each sound as an Entry without a clip; Prepare later synthesises the
 * clips, and Find hands out pointers to them. Effects and music share one map, so a name may
 * appear only once across both groups.
 */
#include "host/audio/SoundBank.h"

#include <stdexcept>

#include "host/audio/Synth.h"
#include "host/core/RegularFile.h"

namespace host {
namespace {

constexpr std::size_t MaxDescriptionBytes = 1 << 20;

}  // namespace

void SoundBank::Load(const std::filesystem::path& file) {
    FileRead read = ReadRegularFile(file, MaxDescriptionBytes);
    if (read.status != FileRead::Status::Read)
        throw std::runtime_error("cannot read " + file.string() + ": " + read.why);
    try {
        Parse(read.text);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

void SoundBank::Parse(const std::string& text) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) throw std::runtime_error("not a JSON object");
    // Cleared only after the text has proved to be a JSON object, so unparsable text leaves the
    // earlier sounds and their clips in place.
    Clear();
    for (const char* group : {"effects", "music"}) {
        if (!document.contains(group)) continue;
        const nlohmann::json& sounds = document[group];
        if (!sounds.is_object())
            throw std::runtime_error(std::string("'") + group + "' must be an object of sounds");
        for (auto it = sounds.begin(); it != sounds.end(); ++it) {
            if (_sounds.count(it.key()))
                throw std::runtime_error("two sounds named '" + it.key() + "'");
            _sounds[it.key()] = Entry{it.value(), std::string_view(group) == "music", nullptr};
        }
    }
}

void SoundBank::Clear() {
    _sounds.clear();
    _prepared = false;
}

void SoundBank::Prepare() {
    for (auto& [name, entry] : _sounds) {
        // Clips made by an earlier call are kept, so a call after a failure resumes with the
        // sounds still lacking one; _prepared turns true only when the loop gets through them all.
        if (entry.clip) continue;
        try {
            entry.clip =
                std::make_unique<SoundClip>(entry.music ? SynthesiseMusic(entry.description)
                                                        : SynthesiseEffect(entry.description));
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error("sound '" + name + "': " + error.what());
        }
    }
    _prepared = true;
}

bool SoundBank::Knows(std::string_view name) const {
    return _sounds.find(name) != _sounds.end();
}

const SoundClip* SoundBank::Find(std::string_view name) const {
    auto it = _sounds.find(name);
    // A known sound that has no clip yet also gives nullptr, so use Knows to test a name.
    return it == _sounds.end() ? nullptr : it->second.clip.get();
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    for (bool music : {false, true})
        for (const auto& [name, entry] : _sounds)
            if (entry.music == music) names.push_back(name);
    return names;
}

bool SoundBank::IsMusic(std::string_view name) const {
    auto it = _sounds.find(name);
    return it != _sounds.end() && it->second.music;
}

}  // namespace host
