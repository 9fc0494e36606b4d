/*
 * Draws numbers and points from one engine with a fixed default seed, so an unseeded run repeats
 * too; callers share and advance the same stream.
 */
#include "host/core/Random.h"

#include <random>

namespace host {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine(12345u);
    return engine;
}

// Our own mapping from raw bits, so the sequence does not depend on the standard library.
double Unit53() {
    // 27 high bits and 26 low bits form a 53-bit integer; dividing by 2^53 gives [0, 1).
    std::uint64_t high = Engine()() >> 5;
    std::uint64_t low = Engine()() >> 6;
    return (static_cast<double>(high) * 67108864.0 + static_cast<double>(low)) / 9007199254740992.0;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

float Random::Value() {
    return static_cast<float>(Engine()() / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as max - min can overflow int. For Range(-2, 3) the span is 5, and a draw of
    // 0.5 gives -2 + 2 = 0.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Unit53() * static_cast<double>(span)));
}

Vec2 Random::InsideUnitCircle() {
    // Redraws points that fall in the square's corners, so the number of draws varies.
    for (;;) {
        Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace host
