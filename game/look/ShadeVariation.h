#pragma once
// Gives each copy of a mesh a slightly different shade of its material, so a wall of bricks
// does not look printed: before its first frame the node's renderer colour is scaled in
// brightness by up to ±`brightness` and warmed or cooled by up to ±`warmth`, by amounts drawn
// from a hash of where the node stands (world position, to the centimetre) and its name.  The
// same scene always gets the same shades; the shared random generator is not touched.
#include <cstdint>
#include <string>

#include "host/math/Math.h"
#include "host/scene/Behaviour.h"

class ShadeVariation : public host::Behaviour {
public:
    float brightness = 0.08f;  ///< fraction of the colour, either way
    float warmth = 0.04f;      ///< shift between red and blue, either way

    /// Two amounts in [-1, 1] from a position (metres) and a name.
    static host::Vec2 Amounts(const host::Vec3& position, const std::string& name);

    template <class B>
    static void Reflect(B& t) {
        t.Field("brightness", &ShadeVariation::brightness);
        t.Field("warmth", &ShadeVariation::warmth);
    }

protected:
    void OnStart() override;
};
