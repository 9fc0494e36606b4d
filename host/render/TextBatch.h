#pragma once
// Screen-space text: lines of glyph quads gathered over a frame and drawn in one call.
// Positions are pixels, x right, y up, origin bottom-left (the world's screen convention).
#include <functional>
#include <string_view>
#include <vector>

#include "host/render/FontAtlas.h"
#include "host/render/ScreenVertices.h"
#include "host/render/Shader.h"

namespace host {

class TextBatch {
public:
    explicit TextBatch(const FontAtlas& font);
    TextBatch(const TextBatch&) = delete;
    TextBatch& operator=(const TextBatch&) = delete;

    /// Queues one line of UTF-8 text with its baseline starting at `baseline`.
    void Add(std::string_view text, const Vec2& baseline, float pixelHeight, const Color& color);
    /// Queues one line laid out as Add does and then moved point by point by `place` (text
    /// laid out in another plane, then projected to the screen).
    void Add(std::string_view text, const Vec2& baseline, float pixelHeight, const Color& color,
             const std::function<Vec2(const Vec2&)>& place);
    /// Queues the outline of one line laid out as Add does: copies of it in `color` shifted
    /// `radius` (in the line's own units, pixels unless `place` maps them) all around, to be
    /// drawn before the line itself. Nothing is queued for a radius of 0 or a clear colour.
    void AddOutline(std::string_view text, const Vec2& baseline, float pixelHeight,
                    const Color& color, float radius,
                    const std::function<Vec2(const Vec2&)>& place = {});
    /// Width of one line of UTF-8 text, pixels.
    float Width(std::string_view text, float pixelHeight) const;
    /// Draws what was queued over a viewport of `pixels` size, with alpha blending, and empties.
    void Flush(const Vec2& pixels);

private:
    const FontAtlas& _font;
    ShaderProgram _shader;
    ScreenVertexBuffer _buffer;
    std::vector<ScreenVertex> _vertices;
};

}  // namespace host
