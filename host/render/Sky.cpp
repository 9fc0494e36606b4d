#include "host/render/Sky.h"

#include <glm/gtc/type_ptr.hpp>

#include "host/graphics/Palette.h"
#include "host/render/LightingGlsl.h"

namespace host {
namespace {

// A grid of cells over the screen at the far plane; each corner works out its colour from the
// direction it looks in and the pixels between blend it (a software rasteriser shades a
// full-screen pass per pixel at a real cost; this one costs the grid's corners).  Corners come
// from the vertex id: cell = id / 6, two triangles per cell.
const char* VertexSource = R"(
const int Columns = 8;
const int Rows = 48;
uniform mat4 screenToWorld;
uniform vec3 cameraPosition;
uniform vec3 skyTop;
uniform vec3 skyHorizon;
uniform vec3 fogColor;
out vec3 colour;
void main() {
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 grid = vec2(float(cell - (cell / Columns) * Columns + dx), float(cell / Columns + dy));
    vec2 screen = grid / vec2(float(Columns), float(Rows)) * 2.0 - 1.0;
    vec4 far = screenToWorld * vec4(screen, 1.0, 1.0);
    float up = normalize(far.xyz / far.w - cameraPosition).y;
    vec3 sky = mix(skyHorizon, skyTop, sqrt(clamp(up, 0.0, 1.0)));
    colour = LinearToSrgb(mix(fogColor, sky, smoothstep(-0.02, 0.12, up)));
    gl_Position = vec4(screen, 1.0, 1.0);
}
)";

const char* FragmentSource = R"(
in vec3 colour;
out vec4 fragColor;
void main() {
    fragColor = vec4(colour, 1.0);
}
)";

constexpr GLsizei GridVertices = 8 * 48 * 6;

Vec3 Linear(const Color& srgb) {
    return Vec3(SrgbToLinear(srgb));
}

}  // namespace

Sky::Sky() : _shader(VertexSource, FragmentSource, ColourSpaceGlsl) {
    glGenVertexArrays(1, &_vertexArray);
}

Sky::~Sky() {
    glDeleteVertexArrays(1, &_vertexArray);
}

void Sky::Draw(const FrameContext& frame, const BlockLook& look) {
    _shader.Use();
    Mat4 screenToWorld = glm::inverse(frame.projection * frame.view);
    glUniformMatrix4fv(_shader.Uniform("screenToWorld"), 1, GL_FALSE,
                       glm::value_ptr(screenToWorld));
    glUniform3fv(_shader.Uniform("cameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(_shader.Uniform("skyTop"), 1, glm::value_ptr(Linear(look.skyTop)));
    glUniform3fv(_shader.Uniform("skyHorizon"), 1, glm::value_ptr(Linear(look.skyHorizon)));
    glUniform3fv(_shader.Uniform("fogColor"), 1, glm::value_ptr(Linear(look.fog)));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, GridVertices);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace host
