#pragma once
// The renderer's quality tiers.  High draws the sun's shadows at the full resolution; low
// leaves the shadows out and draws the world at a lower resolution, counted in screen points
// rather than pixels (the interface stays sharp), for software rasterisers and the browser.
// Automatic picks low for a software renderer (by the GL renderer's name) and high otherwise.
#include <optional>
#include <string_view>

namespace host {

enum class RenderQuality { Automatic, Low, High };

struct QualityTier {
    bool shadows = true;
    float resolutionScale =
        1.0f;                  ///< world pixels per screen point, each way (at most one per pixel)
    int shadowMapSize = 2048;  ///< texels each way
};

/// "low", "high" or "auto", or nullopt for anything else.
std::optional<RenderQuality> ParseRenderQuality(std::string_view name);
/// The name ParseRenderQuality reads.
std::string_view RenderQualityName(RenderQuality quality);
/// Whether a GL renderer string names a software rasteriser (llvmpipe, softpipe, SwiftShader).
bool IsSoftwareRenderer(std::string_view rendererName);
/// The tier `asked` means on the renderer named `rendererName` (Automatic resolved).
RenderQuality ResolveQuality(RenderQuality asked, std::string_view rendererName);
/// What a resolved tier draws.
QualityTier TierOf(RenderQuality quality);
/// World pixels per output pixel, each way, of `tier` on a screen of `pixelRatio` pixels per
/// point (2 on a phone's dense screen): a lower tier's world follows the points, so a denser
/// screen draws no more world pixels, only a sharper interface.
float WorldScale(const QualityTier& tier, float pixelRatio);

}  // namespace host
