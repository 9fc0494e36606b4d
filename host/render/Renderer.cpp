/*
 * Draws one frame in two layers: world passes first, then screen passes, each in the order the
 * constructor pushed them. Render finds the main camera and the palette look, packs them into a
 * FrameContext and hands it to the passes. When the tier asks for fewer pixels, the world passes
 * get a second context aimed at the smaller framebuffer, whose picture is stretched over the
 * target before the screen passes run. Framebuffer and palette are kept between frames and rebuilt
 * only when the size or the content folder changes.
 */
#include "host/render/Renderer.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/graphics/Camera.h"
#include "host/render/FontAtlas.h"
#include "host/render/FontFiles.h"
#include "host/render/Framebuffer.h"
#include "host/render/GizmoPass.h"
#include "host/render/LogOverlayPass.h"
#include "host/render/MeshPass.h"
#include "host/render/ParticlePass.h"
#include "host/render/RenderError.h"
#include "host/render/Stretch.h"
#include "host/render/UiPass.h"
#include "host/render/WorldLabelPass.h"
#include "host/scene/Scene.h"

namespace host {
namespace {

/// The first enabled camera on an active node tagged "MainCamera" of this world.
const Camera* MainCameraOf(const World& world) {
    // A walk rather than FindAllWithTag, whose list would be an allocation every frame.
    const Camera* found = nullptr;
    // The callback cannot stop the walk, so once a camera is found the remaining nodes just
    // return. A tagged node whose camera is missing or disabled leaves `found` null and the search
    // goes on.
    world.ForEachLiveNode([&found](Node& node) {
        if (found || !node.ActiveInHierarchy() || node.tag != "MainCamera") return;
        if (auto* camera = node.GetComponent<Camera>(); camera && camera->Enabled()) found = camera;
    });
    return found;
}

/// The 0-based level of the loaded level scene with the highest build index (level n is the
/// scene at build index n + 1), or -1 while only the main scene is loaded.
int PlayedLevel(const World& world) {
    // Build index 0 never counts. With scenes 0, 2 and 4 loaded the result is max(1, 3) = 3.
    int level = -1;
    for (int index = 0; index < world.LoadedSceneCount(); ++index)
        if (const Scene* scene = world.LoadedScene(index); scene && scene->buildIndex > 0)
            level = std::max(level, scene->buildIndex - 1);
    return level;
}

std::string RendererName() {
    // glGetString gives null on failure, and building a std::string from null is undefined, hence
    // the empty fallback.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace

// `_quality` is declared before `_tier`, so it is already resolved when TierOf reads it.
Renderer::Renderer(RenderQuality quality)
    : _quality(ResolveQuality(quality, RendererName())), _tier(TierOf(_quality)) {
    Log::Info("Drawing with " + RendererName() + ", quality " +
              std::string(RenderQualityName(_quality)));
    _worldPasses.push_back(std::make_unique<MeshPass>(_tier));
    _worldPasses.push_back(std::make_unique<ParticlePass>());
    auto gizmos = std::make_unique<GizmoPass>();
    // The plain pointer stays good after the move: the vector takes over ownership, the pass
    // itself stays at its address.
    _gizmos = gizmos.get();
    _worldPasses.push_back(std::move(gizmos));
    // Without its font the interface (buttons included) would not be drawn: that is an error.
    try {
        _font = std::make_unique<FontAtlas>(FontAtlas::DefaultFontPath());
        _boldFont = std::make_unique<FontAtlas>(FontAtlas::DefaultBoldFontPath());
    } catch (const RenderError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw RenderError(std::string(error.what()) + ": install the " + FontPackage + " package");
    }
    // The passes get the atlases by reference. The fonts are declared before the pass lists, so
    // they are destroyed after them.
    _screenPasses.push_back(std::make_unique<WorldLabelPass>(*_font));
    _screenPasses.push_back(std::make_unique<UiPass>(*_font, *_boldFont));
    auto overlay = std::make_unique<LogOverlayPass>(*_font);
    _logOverlay = overlay.get();
    _screenPasses.push_back(std::move(overlay));
}

void Renderer::ToggleGizmos() {
    _gizmos->visible = !_gizmos->visible;
}

void Renderer::ToggleLogOverlay() {
    if (_logOverlay) _logOverlay->visible = !_logOverlay->visible;
}

// Defaulted here, where the types the header only forward-declares are complete, as unique_ptr
// needs to delete them.
Renderer::~Renderer() = default;

const BlockLook* Renderer::LookOf(World& world) {
    const std::filesystem::path& root = world.GetSceneManager().ContentRoot();
    if (_paletteRoot != root) {
        // Stored before loading, so a palette that fails is logged once per content folder and not
        // retried every frame.
        _paletteRoot = root;
        try {
            _palette = Palette::Load(root / "palette.json");
        } catch (const PaletteError& error) {
            Log::Error(std::string(error.what()) + "; the world is drawn without its palette");
            _palette.reset();
        }
    }
    return _palette ? &_palette->ForLevel(PlayedLevel(world)) : nullptr;
}

Framebuffer* Renderer::WorldTarget(const Vec2& pixels) {
    // A scale of 1 or more needs no intermediate framebuffer.
    float scale = WorldScale(_tier, _pixelRatio);
    if (scale >= 1.0f) return nullptr;
    // Each side stays at least one pixel: a side of 1 at scale 0.4 rounds to 0 and is raised to 1.
    Vec2 size = glm::max(glm::round(pixels * scale), Vec2(1.0f));
    // Made before any framebuffer is returned, so Render can use `_stretch` whenever this result
    // is not null.
    if (!_stretch) _stretch = std::make_unique<Stretch>();
    if (!_scaled || _scaled->Size() != size)
        _scaled = std::make_unique<Framebuffer>(static_cast<int>(size.x), static_cast<int>(size.y));
    return _scaled.get();
}

void Renderer::Render(World& world, const Vec2& pixels) {
    GLint target = 0;
    // The caller may have bound a framebuffer other than 0, so its id is remembered for the return
    // from the scaled one.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    FrameContext frame{world};
    frame.viewport = pixels;
    frame.framebuffer = static_cast<unsigned>(target);
    frame.camera = MainCameraOf(world);
    frame.look = LookOf(world);
    Color background(0.1f, 0.1f, 0.12f, 1.0f);
    if (frame.camera) {
        frame.view = frame.camera->ViewMatrix();
        frame.projection = frame.camera->ProjectionMatrix();
        frame.cameraPosition = frame.camera->GetNode().Position();
        background = frame.camera->backgroundColor;
    }

    Framebuffer* scaled = frame.camera ? WorldTarget(pixels) : nullptr;
    // A copy, so that the smaller viewport and framebuffer id reach only the world passes; the
    // screen passes keep the full-size `frame`.
    FrameContext worldFrame = frame;
    if (scaled) {
        scaled->Bind();
        worldFrame.viewport = scaled->Size();
        worldFrame.framebuffer = scaled->Id();
    }
    glViewport(0, 0, static_cast<GLsizei>(worldFrame.viewport.x),
               static_cast<GLsizei>(worldFrame.viewport.y));
    glClearColor(background.r, background.g, background.b, 1.0f);
    // With a look the sky paints every pixel the meshes leave, so only depth needs clearing.
    glClear((frame.look && frame.camera ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);
    if (frame.camera)
        for (auto& pass : _worldPasses) pass->Draw(worldFrame);

    if (scaled) {
        // Target and full viewport must be back before the stretch, which would otherwise draw
        // into the framebuffer it reads from.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
        _stretch->Draw(scaled->ColorTexture());
    }
    for (auto& pass : _screenPasses)
        if (frame.camera || pass->DrawsWithoutCamera()) pass->Draw(frame);
}

}  // namespace host
