/*
 * Gathers the frame's particles into one instanced draw. The constructor sets up a static quad and
 * a per-instance buffer; each Draw collects the systems, flattens their particles into _billboards
 * and uploads that list, and the vertex shader spreads one quad per entry along the camera's axes.
 * The order of the list is the blending order, so both sorts must be finished before the upload. A
 * GL context must be current from construction to destruction.
 */
#include "host/render/ParticlePass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "host/particles/ParticleSystem.h"
#include "host/ui/UiSystem.h"

namespace host {
namespace {

// Corners run from -0.5 to 0.5, so the size is the full width: size 2 puts each side 1 from the
// centre. Doubling them makes the disc's rim lie at length 1 of offset.
const char* VertexSource = R"(
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 centreAndSize;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
uniform vec3 cameraRight;
uniform vec3 cameraUp;
out vec2 offset;
out vec4 tint;
void main() {
    offset = corner * 2.0;
    tint = color;
    vec3 world = centreAndSize.xyz + (cameraRight * corner.x + cameraUp * corner.y) * centreAndSize.w;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// Alpha is whole out to 0.6 of the radius, half at 0.8 and zero from 1.0, which leaves the quad's
// corners (length about 1.41) invisible.
const char* FragmentSource = R"(
in vec2 offset;
in vec4 tint;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, length(offset));
    fragColor = vec4(tint.rgb, tint.a * edge);
}
)";

}  // namespace

ParticlePass::ParticlePass() : _shader(VertexSource, FragmentSource) {
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                             -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_cornerBuffer);
    glGenBuffers(1, &_instanceBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // An attribute pointer records the buffer bound when it is set, so this binding must come
    // before the instanced slots.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    auto instanced = [](GLuint slot, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                              reinterpret_cast<const void*>(offset));
        // Steps once per instance; otherwise the six vertices of a quad would read different
        // billboards.
        glVertexAttribDivisor(slot, 1);
    };
    instanced(1, offsetof(Billboard, centreAndSize));
    instanced(2, offsetof(Billboard, color));
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_cornerBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void ParticlePass::Draw(const FrameContext& frame) {
    std::vector<const ParticleSystem*>& systems = _systems;  // kept between frames
    systems.clear();
    frame.world.ForEachLiveNode([&](Node& node) {
        if (!node.ActiveInHierarchy()) return;
        node.ForEachComponent<ParticleSystem>([&](const ParticleSystem& system) {
            if (system.Enabled() && system.ParticleCount() > 0) systems.push_back(&system);
        });
    });
    // Systems on a canvas work in canvas units; the interface pass draws them.
    std::erase_if(systems, [](const ParticleSystem* system) {
        return UiSystem::IsOnCanvas(system->GetNode());
    });
    // Leaves before any GL state is touched.
    if (systems.empty()) return;
    // By priority, ties in the order found: an insertion sort, stable without a buffer.
    for (std::size_t i = 1; i < systems.size(); ++i)
        for (std::size_t j = i;
             j > 0 && systems[j]->renderPriority < systems[j - 1]->renderPriority; --j)
            std::swap(systems[j], systems[j - 1]);

    _billboards.clear();
    for (const ParticleSystem* system : systems) {
        // An index, since push_back may move the storage and invalidate an iterator. Sorting from
        // here keeps each system's particles together, so priority outranks distance between
        // systems.
        auto first = static_cast<std::ptrdiff_t>(_billboards.size());
        for (const Particle& p : system->Particles())
            _billboards.push_back({Vec4(p.position, p.size), p.color});
        std::sort(_billboards.begin() + first, _billboards.end(),
                  [&](const Billboard& a, const Billboard& b) {
                      return glm::distance(Vec3(a.centreAndSize), frame.cameraPosition) >
                             glm::distance(Vec3(b.centreAndSize), frame.cameraPosition);
                  });
    }

    // The view's first two rows are the camera's right and up axes in world space.
    Vec3 right(frame.view[0][0], frame.view[1][0], frame.view[2][0]);
    // Matrices are indexed column first, so a row is picked out across three columns.
    Vec3 up(frame.view[0][1], frame.view[1][1], frame.view[2][1]);
    Mat4 viewProjection = frame.projection * frame.view;
    _shader.Use();
    glUniformMatrix4fv(_shader.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(_shader.Uniform("cameraRight"), 1, glm::value_ptr(right));
    glUniform3fv(_shader.Uniform("cameraUp"), 1, glm::value_ptr(up));
    glEnable(GL_DEPTH_TEST);
    // Without this, a near disc's transparent rim would hide particles drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Fresh storage each frame spares waiting for a draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_billboards.size() * sizeof(Billboard)),
                 _billboards.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_billboards.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // The mask also governs depth clears, so it must be on again before the next one.
    glDepthMask(GL_TRUE);
}

}  // namespace host
