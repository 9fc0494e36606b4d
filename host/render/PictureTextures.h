#pragma once
// GL textures of the interface's pictures, uploaded on first use and dropped once the picture
// itself is gone.
#include <epoxy/gl.h>

#include <map>
#include <memory>

#include "host/ui/Picture.h"

namespace host {

class PictureTextures {
public:
    PictureTextures() = default;
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    /// The texture of a picture (uploaded now if new).
    GLuint Get(const PictureRef& picture);
    /// Frees the textures of pictures no longer alive.
    void DropUnused();

private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        GLuint texture = 0;
    };
    std::map<const Picture*, Entry> _entries;
};

}  // namespace host
