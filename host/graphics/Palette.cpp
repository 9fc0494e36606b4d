/*
 * Turns palette JSON into checked looks and picks one for a level. Loading a file hands its text
 * to the parser, which reads the blocks one by one through a small reader that overwrites only the
 * defaults an entry names. Any bad value throws with the source and block in its message, so a
 * palette is returned whole or not at all. The checks made while parsing also keep the later level
 * lookup from dividing by zero.
 */
#include "host/graphics/Palette.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "host/core/RegularFile.h"

namespace host {
namespace {

using nlohmann::json;

constexpr std::size_t MaxPaletteBytes = 1 << 20;

// Being noreturn, this lets callers use a value straight after the check that guards it, as Colour
// does with its optional.
[[noreturn]] void Refuse(const std::string& source, const std::string& what) {
    throw PaletteError(source + ": " + what);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// "#rrggbb" as a colour of components 0..1, or nullopt when the text is not one.
std::optional<Color> HexColour(const std::string& text) {
    // The exact length makes the indices 1 to 6 used below valid.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    Color colour(1.0f);
    for (int component = 0; component < 3; ++component) {
        // Component 1 reads characters 3 and 4, so "#ff8000" gives 1, 128/255 (about 0.502) and 0;
        // alpha stays at the 1 set above.
        int high = HexDigit(text[1 + 2 * component]), low = HexDigit(text[2 + 2 * component]);
        if (high < 0 || low < 0) return std::nullopt;
        colour[component] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return colour;
}

/// Reads the entries of one block that are present; the others keep their defaults.
class BlockReader {
public:
    // The entry is held by reference and must outlive the reader.
    BlockReader(const json& entry, std::string where) : _entry(entry), _where(std::move(where)) {}

    // A key that is present but null is refused, not treated as absent.
    void Colour(const char* key, Color& colour) const {
        if (!_entry.contains(key)) return;
        // Indexing a const json needs an existing key, which the contains test above ensures.
        const json& value = _entry[key];
        std::optional<Color> read =
            value.is_string() ? HexColour(value.get<std::string>()) : std::nullopt;
        if (!read) Refuse(_where, std::string(key) + " is not a colour '#rrggbb'");
        colour = *read;
    }
    void Number(const char* key, float& number, float least, float most) const {
        if (!_entry.contains(key)) return;
        const json& value = _entry[key];
        // Both limits are allowed. The type test comes first because get<double> throws the
        // library's own exception on a value that is not a number.
        if (!value.is_number() || value.get<double>() < least || value.get<double>() > most)
            Refuse(_where, std::string(key) + " is not a number from " + std::to_string(least) +
                               " to " + std::to_string(most));
        number = value.get<float>();
    }
    void Direction(const char* key, Vec3& direction) const {
        if (!_entry.contains(key)) return;
        const json& value = _entry[key];
        bool three =
            value.is_array() && value.size() == 3 &&
            std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); });
        // The zero vector only stands in for a malformed value, which the test below refuses.
        Vec3 read = three
                        ? Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>())
                        : Vec3(0.0f);
        // The sun shines from above: a light travelling upwards lights nothing on the track.
        if (!three || read.y >= 0.0f)
            Refuse(_where, std::string(key) + " is not a downward direction [x, y, z]");
        // The strictly negative y already required rules out the zero vector, which has no
        // direction to normalise. [0, -2, 0] becomes (0, -1, 0).
        direction = glm::normalize(read);
    }

private:
    const json& _entry;
    std::string _where;
};

BlockLook ReadBlock(const json& entry, const std::string& where) {
    if (!entry.is_object()) Refuse(where, "is not an object");
    BlockLook look;
    if (entry.contains("name")) {
        if (!entry["name"].is_string()) Refuse(where, "name is not text");
        look.name = entry["name"].get<std::string>();
    }
    BlockReader read(entry, where);
    read.Colour("skyTop", look.skyTop);
    read.Colour("skyHorizon", look.skyHorizon);
    read.Colour("fog", look.fog);
    read.Number("fogStart", look.fogStart, 0.0f, 10000.0f);
    read.Number("fogEnd", look.fogEnd, 0.0f, 10000.0f);
    // Compared after both reads, so defaults count too: an entry giving only fogStart 200 is
    // refused, because fogEnd is still 140.
    if (look.fogEnd <= look.fogStart) Refuse(where, "fogEnd is not beyond fogStart");
    read.Colour("sun", look.sun);
    read.Number("sunIntensity", look.sunIntensity, 0.0f, 10.0f);
    read.Direction("sunDirection", look.sunDirection);
    read.Colour("ambientSky", look.ambientSky);
    read.Colour("ambientGround", look.ambientGround);
    read.Colour("ground", look.ground);
    read.Colour("track", look.track);
    read.Colour("trackEdge", look.trackEdge);
    return look;
}

}  // namespace

std::optional<Palette> Palette::Load(const std::filesystem::path& file) {
    FileRead read = ReadRegularFile(file, MaxPaletteBytes);
    // Only a missing file counts as having no palette; every other failed read throws.
    if (read.status == FileRead::Status::Missing) return std::nullopt;
    if (read.status != FileRead::Status::Read) Refuse(file.string(), "cannot read: " + read.why);
    return Parse(read.text, file.string());
}

Palette Palette::Parse(const std::string& text, const std::string& source) {
    // With exceptions turned off, bad syntax yields a discarded value, so it is reported as a
    // PaletteError like other faults.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) Refuse(source, "is not a JSON object");
    Palette palette;
    if (doc.contains("levelsPerBlock")) {
        const json& value = doc["levelsPerBlock"];
        // A value written as 4.0 is refused, being a floating-point number in JSON. The minimum of
        // 1 protects the division in ForLevel.
        if (!value.is_number_integer() || value.get<int>() < 1)
            Refuse(source, "levelsPerBlock is not a whole number of at least 1");
        palette.levelsPerBlock = value.get<int>();
    }
    // An empty list is refused because ForLevel takes a remainder by the number of blocks.
    if (!doc.contains("blocks") || !doc["blocks"].is_array() || doc["blocks"].empty())
        Refuse(source, "has no list of blocks");
    const json& blocks = doc["blocks"];
    for (std::size_t index = 0; index < blocks.size(); ++index)
        palette.blocks.push_back(
            ReadBlock(blocks[index], source + ": block " + std::to_string(index)));
    return palette;
}

// With 4 levels per block and 3 blocks, level 13 gives block 3, which wraps to block 0. The
// reference points into this palette's vector, so it lasts no longer than that.
const BlockLook& Palette::ForLevel(int level) const {
    int block = level < 0 ? 0 : level / levelsPerBlock;
    return blocks[static_cast<std::size_t>(block) % blocks.size()];
}

// Small values follow a straight line and the rest a power curve; 0.5 becomes about 0.214.
float SrgbToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

Color SrgbToLinear(const Color& color) {
    return {SrgbToLinear(color.r), SrgbToLinear(color.g), SrgbToLinear(color.b), color.a};
}

}  // namespace host
