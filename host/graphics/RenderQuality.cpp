/*
 * Maps a quality setting from its text name to the numbers the renderer draws with. An automatic
 * choice must be resolved against the renderer's name before its tier is looked up, as the tier
 * lookup treats anything but low as high.
 */
#include "host/graphics/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace host {

// The match is exact and case-sensitive, so "Low" gives nullopt.
std::optional<RenderQuality> ParseRenderQuality(std::string_view name) {
    if (name == "low") return RenderQuality::Low;
    if (name == "high") return RenderQuality::High;
    if (name == "auto") return RenderQuality::Automatic;
    return std::nullopt;
}

std::string_view RenderQualityName(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return "low";
        case RenderQuality::High:
            return "high";
        case RenderQuality::Automatic:
            break;
    }
    return "auto";
}

bool IsSoftwareRenderer(std::string_view rendererName) {
    std::string lower(rendererName);
    // Passing unsigned char matters, as tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A substring is enough, so extra text around the name does no harm.
    for (std::string_view software : {"llvmpipe", "softpipe", "swiftshader", "swrast"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

RenderQuality ResolveQuality(RenderQuality asked, std::string_view rendererName) {
    if (asked != RenderQuality::Automatic) return asked;
    return IsSoftwareRenderer(rendererName) ? RenderQuality::Low : RenderQuality::High;
}

float WorldScale(const QualityTier& tier, float pixelRatio) {
    if (tier.resolutionScale >= 1.0f) return 1.0f;
    // A scale of 0.5 gives 0.25 at pixel ratio 2; ratios below 1 count as 1.
    return std::min(tier.resolutionScale / std::max(pixelRatio, 1.0f), 1.0f);
}

QualityTier TierOf(RenderQuality quality) {
    if (quality == RenderQuality::Low) return {false, 0.5f, 0};
    return {true, 1.0f, 2048};
}

}  // namespace host
