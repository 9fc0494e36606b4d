#pragma once
// A GL context with no window: EGL on Mesa's surfaceless platform, drawing into a framebuffer
// object.  Lets the game be rendered and looked at on a machine without a display.
// The EGL display is one per process and stays initialised: terminating it unloads Mesa's
// driver, which loses memory, and a later context would initialise it again anyway.
#include <memory>
#include <string>

#include <epoxy/egl.h>

#include "host/render/Framebuffer.h"

namespace host {

class OffscreenContext {
public:
    /// A current OpenGL 3.3 core context drawing into a `width` × `height` framebuffer, or
    /// nullptr with the reason in `whyNot` when the platform offers none.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string& whyNot);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    Framebuffer& Target() { return *_framebuffer; }

private:
    OffscreenContext(EGLDisplay display, EGLContext context);

    EGLDisplay _display;
    EGLContext _context;
    std::unique_ptr<Framebuffer> _framebuffer;
};

}  // namespace host
