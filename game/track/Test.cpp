/*
 * Turns sampler output into world positions on each edit and draws them every late update, so the
 * drawing uses stored points and never samples again.
 */
#include "game/track/Test.h"

#include "game/track/PoissonDiscSampling.h"
#include "host/content/Registry.h"
#include "host/graphics/Gizmos.h"

HOST_COMPONENT(Test, "Test")

void Test::OnEdit() {
    host::Vec3 pos = GetNode().Position();
    // Half the width is taken off x only: with the node at x 0 and a region 10 wide, a sample at x
    // 3 lands at -2.
    for (const host::Vec2& p :
         PoissonDiscSampling::GeneratePoints(radius, regionSize, rejectionSamples))
        _points.push_back({pos.x - regionSize.x * 0.5f + p.x, pos.y, pos.z + p.y});
}

namespace {

// Draws 12 edges, four along each axis; the two bits of corner choose the low or high side on the
// other two axes.
void WireBox(const host::Vec3& centre, const host::Vec3& size) {
    host::Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        int a = (axis + 1) % 3, b = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            host::Vec3 from = centre - h;
            if (corner & 1) from[a] += size[a];
            if (corner & 2) from[b] += size[b];
            host::Vec3 to = from;
            to[axis] += size[axis];
            host::Gizmos::DrawLine(from, to);
        }
    }
}

}  // namespace

void Test::DrawGizmos() const {
    host::Vec3 pos = GetNode().Position();
    WireBox({pos.x, pos.y, pos.z + regionSize.y * 0.5f}, {regionSize.x, pos.y, regionSize.y});
    for (const host::Vec3& p : _points) WireBox(p, host::Vec3(displayRadius * 2.0f));
}
