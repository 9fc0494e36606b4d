#include "host/render/PictureTextures.h"

namespace host {

PictureTextures::~PictureTextures() {
    for (auto& [key, entry] : _entries) glDeleteTextures(1, &entry.texture);
}

GLuint PictureTextures::Get(const PictureRef& picture) {
    auto found = _entries.find(picture.get());
    if (found != _entries.end() && !found->second.picture.expired()) return found->second.texture;
    if (found != _entries.end()) {
        glDeleteTextures(1, &found->second.texture);
        _entries.erase(found);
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
    _entries[picture.get()] = {picture, texture};
    return texture;
}

void PictureTextures::DropUnused() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace host
