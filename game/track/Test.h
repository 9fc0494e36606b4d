#pragma once
// Preview of the Poisson disc sampler: each edit appends a fresh sample, laid on the horizontal
// plane at the node's height, centred on it in x and reaching forward in z; the samples and
// their region are drawn as gizmos.
#include <vector>

#include "host/math/Math.h"
#include "host/scene/Behaviour.h"

class Test : public host::Behaviour {
public:
    float radius = 1.0f;
    host::Vec2 regionSize{1.0f, 1.0f};
    int rejectionSamples = 30;
    float displayRadius = 1.0f;

    void OnEdit() override;
    /// Draws the region's wire box and a marker of displayRadius at every sample.
    void DrawGizmos() const;
    void OnLateUpdate() override { DrawGizmos(); }
    const std::vector<host::Vec3>& Points() const { return _points; }

    template <class B>
    static void Reflect(B& t) {
        t.Field("radius", &Test::radius);
        t.Field("regionSize", &Test::regionSize);
        t.Field("rejectionSamples", &Test::rejectionSamples);
        t.Field("displayRadius", &Test::displayRadius);
        t.Field("_points", &Test::_points);
    }

private:
    std::vector<host::Vec3> _points;
};
