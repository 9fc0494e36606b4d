#pragma once
// Editor-style line gizmos: coloured world-space lines collected during a frame for the
// renderer to show.  Lines of an earlier frame are dropped when the first line of a new frame
// is drawn, and the renderer may clear them itself after showing them.
#include <vector>

#include "host/graphics/Camera.h"
#include "host/math/Math.h"
#include "host/scene/Object.h"

namespace host {

struct GizmoLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color color{1.0f};
};

class Gizmos {
public:
    /// The colour of the lines drawn next.
    static inline Color color{1.0f, 1.0f, 1.0f, 1.0f};

    /// Adds a line in world units, in the current colour.
    static void DrawLine(const Vec3& from, const Vec3& to);
    /// The lines of the current frame.
    static const std::vector<GizmoLine>& Lines();
    static void Clear();

    /// The camera gizmos are being drawn for, or nullptr outside gizmo drawing.
    static Camera* DrawingCamera() { return _drawingCamera.Get(); }
    static void SetDrawingCamera(Camera* camera) { _drawingCamera = camera; }

private:
    static inline Ref<Camera> _drawingCamera;
};

}  // namespace host
