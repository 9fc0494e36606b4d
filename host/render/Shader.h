#pragma once
// Shader programs.  Sources are written once in the common subset of GLSL 3.30 core and
// GLSL ES 3.00 (the phone target); the version line is prepended here.
#include <epoxy/gl.h>

#include <string>

namespace host {

class ShaderProgram {
public:
    /// Compiles and links, with `prelude` (#define lines, shared functions) ahead of both sources;
    /// throws RenderError with the driver's log on failure.
    ShaderProgram(const char* vertexSource, const char* fragmentSource,
                  const std::string& prelude = "");
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

}  // namespace host
