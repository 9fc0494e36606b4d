#include "host/ui/Picture.h"

// The decoder is built here, for PNG only and with its functions private to this file: the
// pictures are the game's own content, and every other format's decoder is code no picture
// needs (the system library's binary PNM reader crashed on a 38-byte file).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/content/ContentPath.h"
#include "host/content/SceneManager.h"
#include "host/core/RegularFile.h"
#include "host/scene/World.h"

namespace host {
namespace {

constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw std::runtime_error("cannot load picture '" + path + "': " + why);
}

}  // namespace

PictureRef Picture::Decode(std::string_view bytes, const std::string& path) {
    if (!bytes.starts_with(PngSignature)) Refuse(path, "not a PNG file (pictures must be PNG)");
    if (bytes.size() > MaxFileBytes)
        Refuse(path, "larger than " + std::to_string(MaxFileBytes) + " bytes");
    auto data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Checked before decoding: a small compressed file can unpack to gigabytes.
    if (stbi_info_from_memory(data, length, &width, &height, &channels) &&
        (width > MaxSide || height > MaxSide))
        Refuse(path, "it is " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels, larger than " + std::to_string(MaxSide) + " on a side");
    unsigned char* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        Refuse(path, reason ? reason : "unknown error");
    }
    auto picture = std::make_shared<Picture>();
    picture->path = path;
    picture->width = width;
    picture->height = height;
    picture->rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return picture;
}

PictureRef Picture::Load(const std::filesystem::path& root, const std::string& path) {
    // Loaded pictures are shared for the whole run; a picture is small and read-only.
    static std::map<std::filesystem::path, std::weak_ptr<const Picture>> cache;
    std::filesystem::path file = root / path;
    if (auto it = cache.find(file); it != cache.end())
        if (PictureRef shared = it->second.lock()) return shared;

    if (std::string problem = ContentPathProblem(root, path); !problem.empty())
        Refuse(path, problem);
    FileRead read = ReadRegularFile(file, MaxFileBytes);
    if (read.status != FileRead::Status::Read) Refuse(file.string(), read.why);
    PictureRef picture = Decode(read.text, path);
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
