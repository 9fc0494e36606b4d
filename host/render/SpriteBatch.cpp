/*
 * Collects textured triangles during a frame and draws them together in Flush. Add appends
 * vertices to one shared list and records which stretch of it uses which texture; AddRect builds
 * on Add. Flush uploads the list once, issues one draw call per run in the order added, so later
 * shapes blend over earlier ones, and empties the batch for the next use.
 */
#include "host/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

const char* FragmentSource = R"(
in vec2 uv;
in vec4 tint;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = tint * texture(picture, uv);
}
)";

// Untextured shapes (the white texture's runs) skip the texture lookup.
const char* PlainFragmentSource = R"(
in vec2 uv;
in vec4 tint;
out vec4 fragColor;
void main() {
    fragColor = tint;
}
)";

// The same soft edge as the world's particles: opaque to 0.6 of the radius, clear at 1.
std::vector<unsigned char> DiscPixels(int size) {
    // Everything starts as opaque white and only the alpha byte is written below, so the tint
    // alone decides the colour.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres mapped to -1..1: at size 32, x = 0 gives -0.96875 and x = 31 gives
            // 0.96875.
            float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            // A smoothstep falloff: distance 0.8 gives t of about 0.5 and an alpha near 128; the
            // corners lie beyond 1 and clamp to 0.
            float t = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.6f) / 0.4f, 0.0f, 1.0f);
            float edge = 1.0f - t * t * (3.0f - 2.0f * t);
            pixels[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
                static_cast<unsigned char>(std::lround(edge * 255.0f));
        }
    return pixels;
}

}  // namespace

SpriteBatch::SpriteBatch()
    : _shader(ScreenVertexShader, FragmentSource),
      _plainShader(ScreenVertexShader, PlainFragmentSource) {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    constexpr int DiscSize = 32;
    std::vector<unsigned char> disc = DiscPixels(DiscSize);
    glGenTextures(1, &_disc);
    glBindTexture(GL_TEXTURE_2D, _disc);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, DiscSize, DiscSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 disc.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from mixing in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

SpriteBatch::~SpriteBatch() {
    glDeleteTextures(1, &_white);
    glDeleteTextures(1, &_disc);
}

void SpriteBatch::Add(GLuint texture, std::span<const SpriteVertex> triangles) {
    if (triangles.empty()) return;
    // Taken before the insert, so it is the index of the first new vertex.
    auto first = static_cast<GLsizei>(_vertices.size());
    _vertices.insert(_vertices.end(), triangles.begin(), triangles.end());
    auto count = static_cast<GLsizei>(triangles.size());
    // Only the latest run can grow, which keeps the drawing order: textures A, A, B, A make three
    // runs. Merged runs form one triangle list, so each call should bring whole triangles.
    if (!_runs.empty() && _runs.back().texture == texture)
        _runs.back().count += count;
    else
        _runs.push_back({texture, first, count});
}

void SpriteBatch::AddRect(GLuint texture, const Vec2& min, const Vec2& max, const Vec2& uvMin,
                          const Vec2& uvMax, const Color& color) {
    // Screen y runs up while v runs down the picture, so the bottom corners take uvMax.y and the
    // top ones uvMin.y.
    SpriteVertex a{min, {uvMin.x, uvMax.y}, color}, b{{max.x, min.y}, uvMax, color};
    SpriteVertex c{max, {uvMax.x, uvMin.y}, color}, d{{min.x, max.y}, uvMin, color};
    const SpriteVertex quad[] = {a, b, c, a, c, d};
    Add(texture, quad);
}

void SpriteBatch::Flush(const Vec2& pixels) {
    if (_runs.empty()) return;
    // Uniforms belong to a program and are set on the current one, so the plain shader gets its
    // viewport before Begin switches to the textured shader.
    _plainShader.Use();
    glUniform2f(_plainShader.Uniform("viewport"), pixels.x, pixels.y);
    _buffer.Begin(_shader, pixels, _vertices);
    glUniform1i(_shader.Uniform("picture"), 0);
    const ShaderProgram* inUse = &_shader;
    for (const Run& run : _runs) {
        // The white texture's id marks untextured shapes; programs are switched only where this
        // choice changes between runs.
        const ShaderProgram* wanted = run.texture == _white ? &_plainShader : &_shader;
        if (wanted != inUse) wanted->Use();
        inUse = wanted;
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    _buffer.End();
    // Runs hold offsets into the vertices, so both lists are emptied together.
    _vertices.clear();
    _runs.clear();
}

}  // namespace host
