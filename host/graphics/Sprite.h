#pragma once
// A sprite: a rectangle of a texture, in texels from the texture's bottom-left corner.
#include <memory>

#include "host/graphics/Texture.h"

namespace host {

struct Sprite {
    std::shared_ptr<const Texture> texture;
    Vec2 rectPosition{0.0f};  ///< bottom-left corner, texels
    Vec2 rectSize{0.0f};      ///< width and height, texels
};

}  // namespace host
