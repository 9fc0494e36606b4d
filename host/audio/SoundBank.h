#pragma once
// The game's sounds by name, from the description file (see Synth.h for its format):
//   {"effects": {"pickup": {...}, ...}, "music": {"theme": {...}}}
// Reading the file only parses it; the clips are synthesised on Prepare, so runs that play no
// sound never pay for them.  A prepared clip stays where it is until the next Load.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio/SoundClip.h"

namespace host {

class SoundBank {
public:
    /// Reads a description; throws std::runtime_error naming the file and what is wrong.
    void Load(const std::filesystem::path& file);
    /// Reads a description from its text; throws std::runtime_error.
    void Parse(const std::string& text);
    void Clear();

    /// Synthesises every sound not made yet; throws std::runtime_error naming a bad sound.
    void Prepare();
    bool Prepared() const { return _prepared; }

    bool Knows(std::string_view name) const;
    /// The clip of a prepared sound, or nullptr.
    const SoundClip* Find(std::string_view name) const;
    /// Every sound's name, effects then music, each in name order.
    std::vector<std::string> Names() const;
    bool IsMusic(std::string_view name) const;

private:
    struct Entry {
        nlohmann::json description;
        bool music = false;
        std::unique_ptr<SoundClip> clip;
    };
    std::map<std::string, Entry, std::less<>> _sounds;
    bool _prepared = false;
};

}  // namespace host
