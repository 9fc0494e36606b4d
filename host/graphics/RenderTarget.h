#pragma once
// A render target that textures are drawn into and read back from, kept on the CPU.
// Drawing samples the nearest texel (point filtering).  One target at a time is the active
// one, as drawing code expects; a target that is destroyed stops being active.
#include "host/graphics/Texture.h"

namespace host {

class RenderTarget {
public:
    /// A transparent black target; throws std::invalid_argument unless both sizes are > 0.
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return _pixels.Width(); }
    int Height() const { return _pixels.Height(); }

    /// The active target, or nullptr.
    static RenderTarget* Active();
    static void SetActive(RenderTarget* target);

    /// Draws the whole source stretched over the whole target, nearest texel.
    void Blit(const Texture& source);
    /// Copies width × height texels at (x, y) of the target into `destination` at
    /// (destX, destY); throws std::out_of_range when either block lies outside.
    void ReadPixels(int x, int y, int width, int height, Texture& destination, int destX,
                    int destY) const;

private:
    Texture _pixels;
};

}  // namespace host
