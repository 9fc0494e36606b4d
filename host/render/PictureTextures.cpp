/*
 * Caches one entry per picture, keyed by address, with either a GL texture or the single colour to
 * draw instead. The weak reference in an entry keeps no picture alive and tells whether the
 * address still belongs to the picture that was cached. Get fills entries on demand and DropUnused
 * sweeps out expired ones; both may delete textures, as the destructor does, so they need the GL
 * context current.
 */
#include "host/render/PictureTextures.h"

#include <optional>

namespace host {
namespace {

/// The colour of every pixel of `picture`, or nothing when they differ (or there are none).
std::optional<Color> OneColour(const Picture& picture) {
    const std::vector<unsigned char>& rgba = picture.rgba;
    if (rgba.size() < 4) return std::nullopt;
    // i % 4 is the same channel in the first pixel: byte 6 is compared with byte 2.
    for (std::size_t i = 4; i < rgba.size(); ++i)
        if (rgba[i] != rgba[i % 4]) return std::nullopt;
    return Color(rgba[0], rgba[1], rgba[2], rgba[3]) / 255.0f;
}

}  // namespace

PictureTextures::~PictureTextures() {
    for (auto& [key, entry] : _entries) glDeleteTextures(1, &entry.drawn.texture);
}

PictureTexture PictureTextures::Get(const PictureRef& picture) {
    auto found = _entries.find(picture.get());
    if (found != _entries.end() && !found->second.picture.expired()) return found->second.drawn;
    if (found != _entries.end()) {
        // A new picture can reuse a dead one's address, so the expired entry must not answer for
        // it. glDeleteTextures ignores the 0 of one-colour entries.
        glDeleteTextures(1, &found->second.drawn.texture);
        _entries.erase(found);
    }
    if (std::optional<Color> colour = OneColour(*picture)) {
        _entries[picture.get()] = {picture, {0, *colour}};
        return {0, *colour};
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture->rgba.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _entries[picture.get()] = {picture, {texture}};
    return {texture};
}

void PictureTextures::DropUnused() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.drawn.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace host
