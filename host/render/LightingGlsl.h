#pragma once
// GLSL shared by the passes that light the world: the conversions between sRGB colours (what
// materials, the palette and the screen hold) and linear light (what lighting adds up).
namespace host {

inline constexpr const char* ColourSpaceGlsl = R"(
vec3 SrgbToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
// The sRGB curve from three square roots (within 2/255 of it over 0..1): a software rasteriser
// runs pow per pixel at several times the cost of sqrt.
vec3 LinearToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 s1 = sqrt(c);
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    return 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c;
}
)";

}  // namespace host
