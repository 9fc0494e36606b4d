#pragma once
// Textured, tinted triangles in screen pixels (x right, y up, origin bottom-left), gathered in
// order and drawn with alpha blending, one call per run of the same texture; runs of the white
// texture are drawn without a texture lookup.
#include <epoxy/gl.h>

#include <span>
#include <vector>

#include "host/math/Math.h"
#include "host/render/ScreenVertices.h"
#include "host/render/Shader.h"

namespace host {

/// A sprite's vertex; its uv has v = 0 at the top row of the picture.
using SpriteVertex = ScreenVertex;

class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Queues triangles (three vertices each) drawn with `texture`.
    void Add(GLuint texture, std::span<const SpriteVertex> triangles);
    /// Queues an axis-aligned rectangle with the given corner texture coordinates.
    void AddRect(GLuint texture, const Vec2& min, const Vec2& max, const Vec2& uvMin,
                 const Vec2& uvMax, const Color& color);
    /// Draws what was queued over a viewport of `pixels` size and empties the queue.
    void Flush(const Vec2& pixels);
    /// A 1 × 1 white texture, for untextured shapes.
    GLuint White() const { return _white; }
    /// A white disc with a soft edge on a clear square, for particles.
    GLuint Disc() const { return _disc; }

private:
    struct Run {
        GLuint texture;
        GLsizei first, count;
    };
    ShaderProgram _shader;
    ShaderProgram _plainShader;  ///< for the white texture's runs
    ScreenVertexBuffer _buffer;
    std::vector<SpriteVertex> _vertices;
    std::vector<Run> _runs;
    GLuint _white = 0;
    GLuint _disc = 0;
};

}  // namespace host
