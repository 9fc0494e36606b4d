#pragma once
// The driver refused something the renderer needs (a shader, a framebuffer).
#include <stdexcept>
#include <string>

namespace host {

class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace host
