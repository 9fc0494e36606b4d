/*
 * Builds a GL program from two sources: each stage is joined from version line, prelude and body
 * and compiled, then the constructor links the two. A failure at either step frees the GL objects
 * made so far and throws the driver's log.
 */
#include "host/render/Shader.h"

#include <string>
#include "host/render/RenderError.h"

namespace host {
namespace {

/// Version line and default precision for the running context (desktop core or ES).
std::string Preamble() {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    // ES has no default precision for floats in fragment shaders or for shadow samplers, so both
    // are set.
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

GLuint Compile(GLenum stage, const char* source, const std::string& prelude) {
    // GLSL wants #version ahead of any other code, so the prelude comes after it.
    std::string text = Preamble() + prelude + source;
    const char* sources[] = {text.c_str()};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw RenderError(std::string("shader does not compile: ") + log);
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource,
                             const std::string& prelude) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, prelude);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, prelude);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader is freed
        // here.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion and go with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return;
    char log[2048] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    glDeleteProgram(_program);
    throw RenderError(std::string("shader program does not link: ") + log);
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(_program);
}

}  // namespace host
