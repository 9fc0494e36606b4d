/*
 * Keeps a drawing surface in a CPU texture, filled by stretching a source over it and copied out
 * in blocks. A single file-wide pointer, shared by all targets, records the active one.
 */
#include "host/graphics/RenderTarget.h"

#include <algorithm>

namespace host {

namespace {
// Does not own the target; the destructor clears it so that it cannot dangle.
RenderTarget* activeTarget = nullptr;

/// The source texel whose footprint holds the centre of target texel `index`.
int NearestTexel(int index, int targetSize, int sourceSize) {
    // This is (index + 0.5) * source / target in whole numbers: shrinking 4 texels to 2 picks
    // texels 1 and 3. The long long keeps the product from overflowing int.
    int texel =
        static_cast<int>((static_cast<long long>(index) * 2 + 1) * sourceSize / (2LL * targetSize));
    return std::min(texel, sourceSize - 1);
}
}  // namespace

RenderTarget::RenderTarget(int width, int height) : _pixels(width, height) {}

RenderTarget::~RenderTarget() {
    if (activeTarget == this) activeTarget = nullptr;
}

RenderTarget* RenderTarget::Active() {
    return activeTarget;
}

void RenderTarget::SetActive(RenderTarget* target) {
    activeTarget = target;
}

void RenderTarget::Blit(const Texture& source) {
    for (int y = 0; y < Height(); ++y) {
        int sourceY = NearestTexel(y, Height(), source.Height());
        for (int x = 0; x < Width(); ++x)
            _pixels.SetPixel(x, y,
                             source.GetPixel(NearestTexel(x, Width(), source.Width()), sourceY));
    }
}

void RenderTarget::ReadPixels(int x, int y, int width, int height, Texture& destination, int destX,
                              int destY) const {
    // The source block is read first, so a bad one throws before the destination changes.
    destination.SetPixels(destX, destY, width, height, _pixels.GetPixels(x, y, width, height));
}

}  // namespace host
