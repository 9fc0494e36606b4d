// The renderer's GL header in the browser: WebGL 2 is OpenGL ES 3.0, whose functions emscripten
// links directly, so no loader is needed.
#pragma once
#include <GLES3/gl3.h>

/// The context is never desktop OpenGL here; shaders use the ES preamble.
inline bool epoxy_is_desktop_gl() {
    return false;
}
