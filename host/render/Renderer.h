#pragma once
// Draws a world into the bound framebuffer: clears to the main camera's background colour and
// runs the drawing passes in order (meshes first, overlays last).  Needs a current GL context.
#include <memory>
#include <vector>

#include "host/render/RenderPass.h"

namespace host {

class FontAtlas;
class GizmoPass;
class LogOverlayPass;

class Renderer {
public:
    /// Builds the standard passes; throws RenderError when a shader fails.
    Renderer();
    ~Renderer();

    /// Draws one frame of `world` into a framebuffer of `pixels` size.
    void Render(World& world, const Vec2& pixels);
    /// Appends a pass drawn after the standard ones.
    void AddPass(std::unique_ptr<RenderPass> pass) { _passes.push_back(std::move(pass)); }
    /// Shows or hides the debug log overlay.
    void ToggleLogOverlay();
    /// Shows or hides the gizmo lines.
    void ToggleGizmos();

private:
    // Null when the fonts cannot be read: then no text and no interface is drawn.
    std::unique_ptr<FontAtlas> _font;
    std::unique_ptr<FontAtlas> _boldFont;
    std::vector<std::unique_ptr<RenderPass>> _passes;
    LogOverlayPass* _logOverlay = nullptr;
    GizmoPass* _gizmos = nullptr;
};

}  // namespace host
