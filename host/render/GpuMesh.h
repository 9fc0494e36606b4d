#pragma once
// A mesh on the GPU with room for per-instance data: a model matrix, a colour and an emission
// for each copy drawn.  It has two instance streams, each with its own buffer, so the copies
// drawn into the shadow map and those drawn on screen in one frame never share a buffer
// (rewriting a buffer that a draw of the same frame still reads makes the driver wait).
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

    static constexpr int StreamCount = 2;

    /// Draws one copy per instance with the program in use, through instance stream `stream`.
    void DrawInstanced(const std::vector<MeshInstance>& instances, int stream = 0);

private:
    struct InstanceStream {
        GLuint vertexArray = 0;
        GLuint buffer = 0;
        GLsizeiptr capacity = 0;  // bytes
    };
    void SetUpStream(InstanceStream& stream);

    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLsizei _indexCount = 0;
    InstanceStream _streams[StreamCount];
};

}  // namespace host
