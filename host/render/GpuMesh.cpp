/*
 * Uploads a mesh's vertices and indices once, then draws many copies of it from per-instance data
 * sent at each draw. Each stream's vertex array ties the shared mesh buffers to that stream's own
 * instance buffer. The constructor therefore creates the mesh buffers before it sets up the
 * streams, and DrawInstanced only has to bind one vertex array, refill its instance buffer and
 * draw.
 */
#include "host/render/GpuMesh.h"

#include <algorithm>
#include <cstddef>

namespace host {
namespace {

// Attribute locations shared with the mesh shader.
constexpr GLuint PositionSlot = 0;
constexpr GLuint NormalSlot = 1;
constexpr GLuint ModelSlot = 2;  // four columns: 2..5
constexpr GLuint ColorSlot = 6;
constexpr GLuint EmissionSlot = 7;
constexpr GLuint NormalMatrixSlot = 8;  // three columns: 8..10

// Reads from the buffer bound to GL_ARRAY_BUFFER at the time of the call. The divisor of 1 moves
// the attribute on once per copy instead of once per vertex.
void InstanceAttribute(GLuint slot, std::size_t offset, GLint size = 4) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(slot, 1);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : _indexCount(static_cast<GLsizei>(data.indices.size())) {
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (InstanceStream& stream : _streams) SetUpStream(stream);
}

void GpuMesh::SetUpStream(InstanceStream& stream) {
    glGenVertexArrays(1, &stream.vertexArray);
    glGenBuffers(1, &stream.buffer);
    glBindVertexArray(stream.vertexArray);

    // An attribute pointer remembers the buffer bound when it is set, so the mesh buffer must be
    // bound here and the instance buffer before the instance attributes below.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(PositionSlot);
    glVertexAttribPointer(PositionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(NormalSlot);
    glVertexAttribPointer(NormalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The vertex array keeps this binding, so it has to be made while the array is bound; draws
    // then find their indices without binding them again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);

    glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
    // A matrix attribute fills one slot per column: column 2 of the model goes to slot 4, two Vec4
    // past the start of the matrix.
    for (GLuint column = 0; column < 4; ++column)
        InstanceAttribute(ModelSlot + column,
                          offsetof(MeshInstance, model) + column * sizeof(Vec4));
    InstanceAttribute(ColorSlot, offsetof(MeshInstance, color));
    InstanceAttribute(EmissionSlot, offsetof(MeshInstance, emission));
    for (GLuint column = 0; column < 3; ++column)
        InstanceAttribute(NormalMatrixSlot + column,
                          offsetof(MeshInstance, normalMatrix) + column * sizeof(Vec3), 3);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    for (InstanceStream& stream : _streams) {
        glDeleteBuffers(1, &stream.buffer);
        glDeleteVertexArrays(1, &stream.vertexArray);
    }
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
}

// The stream index must be from 0 to StreamCount - 1.
void GpuMesh::DrawInstanced(const std::vector<MeshInstance>& instances, int streamIndex) {
    if (instances.empty()) return;
    InstanceStream& stream = _streams[streamIndex];
    glBindVertexArray(stream.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
    // The buffer keeps its storage from frame to frame and grows only when it must.
    auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    if (bytes > stream.capacity) {
        // At least doubling keeps reallocations rare: with room for 100 copies, 101 make room for
        // 200, while 250 make room for exactly 250.
        stream.capacity = std::max(bytes, 2 * stream.capacity);
        glBufferData(GL_ARRAY_BUFFER, stream.capacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

}  // namespace host
