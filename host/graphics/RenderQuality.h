#pragma once
// The renderer's quality tiers.  High draws the sun's shadows at the full resolution; low
// leaves the shadows out and draws the world at a lower resolution (the interface stays
// sharp), for software rasterisers and the browser.  Automatic picks low for a software
// renderer (by the GL renderer's name) and high otherwise.
#include <optional>
#include <string_view>

namespace host {

enum class RenderQuality { Automatic, Low, High };

struct QualityTier {
    bool shadows = true;
    float resolutionScale = 1.0f;  ///< world pixels per output pixel, each way
    int shadowMapSize = 2048;      ///< texels each way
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

}  // namespace host
