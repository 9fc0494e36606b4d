#pragma once
// Draws a world into the bound framebuffer: the world passes (meshes and sky, particles, gizmos)
// and then the screen passes (world labels, the interface, overlays).  Needs a current GL
// context.
// The look of the world (sky, fog, sun, ambient) is the content's palette entry for the block
// of the level being played (`palette.json` in the content folder, read on the first frame;
// without one the camera's background colour is the sky).  The quality tier is fixed when the
// renderer is made: a lower tier draws the world passes into a smaller framebuffer (its size
// follows the window's points, see WorldScale) and stretches it over the target, the screen
// passes stay at full resolution.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "host/graphics/Palette.h"
#include "host/graphics/RenderQuality.h"
#include "host/render/RenderPass.h"

namespace host {

class FontAtlas;
class Framebuffer;
class GizmoPass;
class LogOverlayPass;
class Stretch;

class Renderer {
public:
    /// Builds the passes of the tier `quality` means on the current GL renderer (logged);
    /// throws RenderError when a shader fails.
    explicit Renderer(RenderQuality quality = RenderQuality::Automatic);
    ~Renderer();

    /// Draws one frame of `world` into a framebuffer of `pixels` size.
    void Render(World& world, const Vec2& pixels);
    /// Sets the target's pixels per point of the window (the lower tier's world follows points).
    void SetPixelRatio(float pixelsPerPoint) { _pixelRatio = pixelsPerPoint; }
    /// Shows or hides the debug log overlay.
    void ToggleLogOverlay();
    /// Shows or hides the gizmo lines.
    void ToggleGizmos();
    /// The tier in use (never Automatic).
    RenderQuality Quality() const { return _quality; }

private:
    /// The look of the level `world` plays, or nullptr without a palette.
    const BlockLook* LookOf(World& world);
    /// The framebuffer the world passes draw into at `pixels` output size, or nullptr when they
    /// draw straight into the target.
    Framebuffer* WorldTarget(const Vec2& pixels);

    RenderQuality _quality;
    QualityTier _tier;
    float _pixelRatio = 1.0f;
    // Null when the fonts cannot be read: then no text and no interface is drawn.
    std::unique_ptr<FontAtlas> _font;
    std::unique_ptr<FontAtlas> _boldFont;
    std::vector<std::unique_ptr<RenderPass>> _worldPasses;
    std::vector<std::unique_ptr<RenderPass>> _screenPasses;
    LogOverlayPass* _logOverlay = nullptr;
    GizmoPass* _gizmos = nullptr;
    std::unique_ptr<Framebuffer> _scaled;               ///< the lower tier's world framebuffer
    std::unique_ptr<Stretch> _stretch;                  ///< draws it over the target
    std::optional<std::filesystem::path> _paletteRoot;  ///< content folder the palette came from
    std::optional<Palette> _palette;
};

}  // namespace host
