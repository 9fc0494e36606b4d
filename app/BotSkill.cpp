#include "app/BotSkill.h"

#include <algorithm>
#include <cmath>

namespace {

/// A well-mixed 64-bit value of `x` (the splitmix64 finaliser).
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

BotSkill::BotSkill(float skill, std::uint32_t seed)
    : _skill(std::clamp(std::isfinite(skill) ? skill : 1.0f, 0.0f, 1.0f)), _seed(seed) {}

float BotSkill::Knot(std::int64_t index) const {
    std::uint64_t bits =
        Mix((static_cast<std::uint64_t>(_seed) << 32) ^ static_cast<std::uint64_t>(index));
    return static_cast<float>(bits >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

float BotSkill::AimError(double seconds) const {
    if (IsPerfect()) return 0.0f;
    // Value noise: a seeded value every AimDriftSeconds, eased from one to the next.
    double knots = seconds / AimDriftSeconds;
    double whole = std::floor(knots);
    float t = static_cast<float>(knots - whole);
    float ease = t * t * (3.0f - 2.0f * t);
    auto index = static_cast<std::int64_t>(whole);
    float value = Knot(index) + (Knot(index + 1) - Knot(index)) * ease;
    return (1.0f - _skill) * MaxAimMetres * value;
}
