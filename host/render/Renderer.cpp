#include "host/render/Renderer.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include "host/graphics/Camera.h"
#include "host/render/FontAtlas.h"
#include "host/render/FontFiles.h"
#include "host/render/GizmoPass.h"
#include "host/render/LogOverlayPass.h"
#include "host/render/MeshPass.h"
#include "host/render/ParticlePass.h"
#include "host/render/RenderError.h"
#include "host/render/UiPass.h"
#include "host/render/WorldLabelPass.h"

namespace host {
namespace {

/// The first enabled camera on an active node tagged "MainCamera" of this world.
const Camera* MainCameraOf(const World& world) {
    for (Node* node : world.FindAllWithTag("MainCamera"))
        if (auto* camera = node->GetComponent<Camera>(); camera && camera->Enabled()) return camera;
    return nullptr;
}

}  // namespace

Renderer::Renderer() {
    _passes.push_back(std::make_unique<MeshPass>());
    _passes.push_back(std::make_unique<ParticlePass>());
    auto gizmos = std::make_unique<GizmoPass>();
    _gizmos = gizmos.get();
    _passes.push_back(std::move(gizmos));
    // Without its font the interface (buttons included) would not be drawn: that is an error.
    try {
        _font = std::make_unique<FontAtlas>(FontAtlas::DefaultFontPath());
        _boldFont = std::make_unique<FontAtlas>(FontAtlas::DefaultBoldFontPath());
    } catch (const RenderError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw RenderError(std::string(error.what()) + ": install the " + FontPackage + " package");
    }
    _passes.push_back(std::make_unique<WorldLabelPass>(*_font));
    _passes.push_back(std::make_unique<UiPass>(*_font, *_boldFont));
    auto overlay = std::make_unique<LogOverlayPass>(*_font);
    _logOverlay = overlay.get();
    _passes.push_back(std::move(overlay));
}

void Renderer::ToggleGizmos() {
    _gizmos->visible = !_gizmos->visible;
}

void Renderer::ToggleLogOverlay() {
    if (_logOverlay) _logOverlay->visible = !_logOverlay->visible;
}

Renderer::~Renderer() = default;

void Renderer::Render(World& world, const Vec2& pixels) {
    FrameContext frame{world};
    frame.viewport = pixels;
    frame.camera = MainCameraOf(world);
    Color background(0.1f, 0.1f, 0.12f, 1.0f);
    if (frame.camera) {
        frame.view = frame.camera->ViewMatrix();
        frame.projection = frame.camera->ProjectionMatrix();
        frame.cameraPosition = frame.camera->GetNode().Position();
        background = frame.camera->backgroundColor;
    }
    glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (auto& pass : _passes)
        if (frame.camera || pass->DrawsWithoutCamera()) pass->Draw(frame);
}

}  // namespace host
