#pragma once
// A mesh on the GPU with room for per-instance data: a model matrix, a colour and an emission
// for each copy drawn.
#include <epoxy/gl.h>

#include <vector>

#include "host/render/PrimitiveMesh.h"

namespace host {

struct MeshInstance {
    Mat4 model{1.0f};
    Color color{1.0f};
    Color emission{0.0f};
    glm::mat3 normalMatrix{1.0f};  ///< inverse transpose of the model's 3 × 3 part
};

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Draws one copy per instance with the program in use.
    void DrawInstanced(const std::vector<MeshInstance>& instances);

private:
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _instanceBuffer = 0;
    GLsizei _indexCount = 0;
    GLsizeiptr _instanceCapacity = 0;  // bytes
};

}  // namespace host
