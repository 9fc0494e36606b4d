#include "host/ui/Picture.h"

#include <stb_image.h>

#include <map>
#include <stdexcept>
#include <string>

#include "host/content/SceneManager.h"
#include "host/scene/World.h"

namespace host {

PictureRef Picture::Load(const std::filesystem::path& root, const std::string& path) {
    // Loaded pictures are shared for the whole run; a picture is small and read-only.
    static std::map<std::filesystem::path, std::weak_ptr<const Picture>> cache;
    std::filesystem::path file = root / path;
    if (auto it = cache.find(file); it != cache.end())
        if (PictureRef shared = it->second.lock()) return shared;

    int width = 0, height = 0, channels = 0;
    // Checked before decoding: a small compressed file can unpack to gigabytes.
    if (stbi_info(file.string().c_str(), &width, &height, &channels) &&
        (width > Picture::MaxSide || height > Picture::MaxSide))
        throw std::runtime_error("cannot load picture '" + file.string() + "': it is " +
                                 std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels, larger than " + std::to_string(Picture::MaxSide) +
                                 " on a side");
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        throw std::runtime_error("cannot load picture '" + file.string() +
                                 "': " + (reason ? reason : "unknown error"));
    }
    auto picture = std::make_shared<Picture>();
    picture->path = path;
    picture->width = width;
    picture->height = height;
    picture->rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    cache[file] = picture;
    return picture;
}

void FieldCodec<PictureRef>::Read(const nlohmann::json& v, PictureRef& out, LoadContext& c) {
    out.reset();
    if (v.is_null()) return;
    if (!v.is_string()) c.Fail("expected a picture path or null, got " + detail::JsonKind(v));
    World* world = World::Current();
    std::filesystem::path root = world ? world->GetSceneManager().ContentRoot() : "content";
    try {
        out = Picture::Load(root, v.get<std::string>());
    } catch (const std::runtime_error& error) {
        c.Fail(error.what());
    }
}

}  // namespace host
