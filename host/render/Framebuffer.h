#pragma once
// An offscreen framebuffer of a fixed size: an RGBA8 colour texture (linearly filtered, so it can
// be drawn stretched over a larger target) and a depth buffer.
#include <epoxy/gl.h>

#include "host/math/Math.h"

namespace host {

class Framebuffer {
public:
    /// Needs a current GL context; throws RenderError when the driver refuses the buffer.
    Framebuffer(int width, int height);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    /// Makes it the target of drawing and of reading pixels.
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer); }
    GLuint Id() const { return _framebuffer; }
    /// The colour texture, for drawing what was drawn here.
    GLuint ColorTexture() const { return _color; }
    Vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

private:
    void Release();

    int _width, _height;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
};

}  // namespace host
