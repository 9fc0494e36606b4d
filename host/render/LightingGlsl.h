#pragma once
// GLSL shared by the passes that light the world: the conversions between sRGB colours (what
// materials, the palette and the screen hold) and linear light (what lighting adds up).
namespace host {

inline constexpr const char* ColourSpaceGlsl = R"(
vec3 SrgbToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
vec3 LinearToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
)";

}  // namespace host
