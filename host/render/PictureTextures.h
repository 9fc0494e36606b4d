#pragma once
// GL textures of the interface's pictures, uploaded on first use and dropped once the picture
// itself is gone.  A picture of one colour gets no texture: it is drawn as that colour, which a
// software rasteriser fills at a fraction of the cost of sampling a texture.
#include <epoxy/gl.h>

#include <map>
#include <memory>

#include "host/math/Math.h"
#include "host/ui/Picture.h"

namespace host {

/// How a picture is drawn: its texture, or 0 for a picture of one colour, `color`.
struct PictureTexture {
    GLuint texture = 0;
    Color color{1.0f};  ///< the colour of a picture without texture, sRGB
};

class PictureTextures {
public:
    PictureTextures() = default;
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    /// The texture of a picture (uploaded now if new), or its one colour.
    PictureTexture Get(const PictureRef& picture);
    /// Frees the textures of pictures no longer alive.
    void DropUnused();

private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        PictureTexture drawn;
    };
    std::map<const Picture*, Entry> _entries;
};

}  // namespace host
