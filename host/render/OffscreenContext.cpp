/*
 * Builds the GL context in stages that each need the one before: display, extension and API check,
 * current context, then the framebuffer, whose GL calls need that context. The helpers report
 * failure through EGL's null handles; Create turns each failure into a reason in whyNot and
 * returns nullptr. The destructor undoes the stages in reverse, except for the display.
 */
#include "host/render/OffscreenContext.h"

#include "host/render/RenderError.h"

namespace host {
namespace {

/// The surfaceless display.  The EXT entry point is used on purpose: the core
/// eglGetPlatformDisplay resolved through libepoxy aborts on EGL 1.4 client libraries.
EGLDisplay SurfacelessDisplay() {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return EGL_NO_DISPLAY;
    return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

EGLContext CoreContext(EGLDisplay display) {
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // With no matching config the context is requested with a null one, which EGL accepts where
    // the display supports contexts without a config; elsewhere creation fails and Create reports
    // it.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0)
        config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    return eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height,
                                                           std::string& whyNot) {
    EGLDisplay display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        whyNot = "no EGL surfaceless platform";
        return nullptr;
    }
    // Without eglBindAPI, EGL would create an OpenGL ES context, its default for each thread.
    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context") ||
        !eglBindAPI(EGL_OPENGL_API)) {
        whyNot = "EGL offers no surfaceless OpenGL";
        return nullptr;
    }
    EGLContext context = CoreContext(display);
    if (context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        whyNot = "EGL cannot make an OpenGL 3.3 core context";
        return nullptr;
    }
    // From here the object owns the context, so the failure return below destroys it through the
    // destructor.
    std::unique_ptr<OffscreenContext> offscreen(new OffscreenContext(display, context));
    try {
        offscreen->_framebuffer = std::make_unique<Framebuffer>(width, height);
    } catch (const RenderError& error) {
        whyNot = error.what();
        return nullptr;
    }
    offscreen->_framebuffer->Bind();
    return offscreen;
}

OffscreenContext::OffscreenContext(EGLDisplay display, EGLContext context)
    : _display(display), _context(context) {}

OffscreenContext::~OffscreenContext() {
    // The framebuffer goes first, while its context is still current. The context is then
    // released, because EGL puts off destroying one that is current.
    _framebuffer.reset();
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
}

}  // namespace host
