/*
 * Hashes a node's position and name into two amounts and uses them once, at start, to tint the
 * colour of its renderer. A node without a renderer is left alone.
 */
#include "game/look/ShadeVariation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/content/Registry.h"
#include "host/graphics/Mesh.h"

HOST_COMPONENT(ShadeVariation, "ShadeVariation")

namespace {

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

float Signed(std::uint64_t bits) {
    // The top 24 bits fit a float exactly: 0 gives -1, 2^23 gives 0 and the largest value falls
    // just short of 1.
    return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

}  // namespace

host::Vec2 ShadeVariation::Amounts(const host::Vec3& position, const std::string& name) {
    std::uint64_t h = 0;
    for (int axis = 0; axis < 3; ++axis)
        h = Mix(h ^ static_cast<std::uint64_t>(std::llround(position[axis] * 100.0f)));
    for (unsigned char c : name) h = Mix(h ^ c);
    return {Signed(h), Signed(Mix(h))};
}

void ShadeVariation::OnStart() {
    auto* renderer = GetComponent<host::MeshRenderer>();
    if (!renderer) return;
    host::Vec2 amounts = Amounts(GetNode().Position(), GetNode().name);
    host::Color& color = renderer->material.color;
    // An amount of 0.5 at the default brightness scales the colour by 1.04. The warmth shift is
    // added to red and taken from blue, while green only scales.
    float scale = 1.0f + brightness * amounts.x;
    float shift = warmth * amounts.y;
    color.r = std::clamp(color.r * scale + shift, 0.0f, 1.0f);
    color.g = std::clamp(color.g * scale, 0.0f, 1.0f);
    color.b = std::clamp(color.b * scale - shift, 0.0f, 1.0f);
}
