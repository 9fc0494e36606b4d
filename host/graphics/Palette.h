#pragma once
// The colours of the world around the track, one look per block of levels, read from the
// content's palette file (`content/palette.json`; its format is written at the top of that
// file).  A look holds the sky gradient, the fog, the sun and the sky/ground ambient the
// renderer lights with, and the ground and track colours the level tool paints with.  Colours
// are kept as the file gives them, in sRGB; the renderer converts them to linear light.
// Level n (0-based) plays in block n / levelsPerBlock, wrapped round the blocks.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/math/Math.h"

namespace host {

struct PaletteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct BlockLook {
    std::string name;
    Color skyTop{0.24f, 0.56f, 0.88f, 1.0f};
    Color skyHorizon{0.81f, 0.91f, 0.96f, 1.0f};
    Color fog{0.85f, 0.93f, 0.96f, 1.0f};
    float fogStart = 45.0f;  ///< metres from the camera where the fog begins
    float fogEnd = 140.0f;   ///< metres from the camera where only fog is seen
    Color sun{1.0f, 0.95f, 0.85f, 1.0f};
    float sunIntensity = 1.0f;
    Vec3 sunDirection = glm::normalize(Vec3(0.45f, -0.8f, 0.4f));  ///< the way the light travels
    Color ambientSky{0.62f, 0.75f, 0.88f, 1.0f};
    Color ambientGround{0.49f, 0.54f, 0.36f, 1.0f};
    Color ground{0.44f, 0.75f, 0.31f, 1.0f};
    Color track{0.94f, 0.89f, 0.78f, 1.0f};
    Color trackEdge{0.78f, 0.66f, 0.47f, 1.0f};
};

struct Palette {
    int levelsPerBlock = 4;
    std::vector<BlockLook> blocks;  ///< never empty once read

    /// Reads a palette file, or nullopt when there is none; throws PaletteError naming the
    /// file and the bad entry when it cannot be read or is not a palette.
    static std::optional<Palette> Load(const std::filesystem::path& file);
    /// Reads palette text; throws PaletteError naming `source` and the bad entry.
    static Palette Parse(const std::string& text, const std::string& source);
    /// The look of the 0-based level `level` (negative levels play in the first block).
    const BlockLook& ForLevel(int level) const;
};

/// One sRGB colour component (0..1) in linear light.
float SrgbToLinear(float value);
/// An sRGB colour in linear light (alpha kept).
Color SrgbToLinear(const Color& color);

}  // namespace host
