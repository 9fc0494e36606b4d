#pragma once
// Errors a hook may raise.  The frame loop logs them and abandons only the hook that raised.
#include <stdexcept>
#include <string>

namespace host {

/// A reference that a behaviour needs is missing (a template, an instance, a destroyed node).
class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace host
