#include "host/graphics/Gizmos.h"

#include "host/scene/World.h"

namespace host {

namespace {
std::vector<GizmoLine> lines;
int linesFrame = -1;

/// Forgets the lines of an earlier frame of the running world.
void DropStaleLines() {
    World* world = World::Current();
    int frame = world ? world->GetClock().frameCount : -1;
    if (frame == linesFrame) return;
    lines.clear();
    linesFrame = frame;
}
}  // namespace

void Gizmos::DrawLine(const Vec3& from, const Vec3& to) {
    DropStaleLines();
    lines.push_back({from, to, color});
}

const std::vector<GizmoLine>& Gizmos::Lines() {
    DropStaleLines();
    return lines;
}

void Gizmos::Clear() {
    lines.clear();
}

}  // namespace host
