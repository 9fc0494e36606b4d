#include "host/ui/Picture.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/content/ContentPath.h"
#include "host/content/SceneManager.h"
#include "host/core/RegularFile.h"
#include "host/scene/World.h"
#include "host/ui/PngDecoder.h"

namespace host {
namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw std::runtime_error("cannot load picture '" + path + "': " + why);
}

}  // namespace

PictureRef Picture::Decode(std::string_view bytes, const std::string& path) {
    DecodedPng png;
    std::string why;
    if (bytes.size() > MaxFileBytes)
        Refuse(path, "larger than " + std::to_string(MaxFileBytes) + " bytes");
    if (!DecodePng(bytes, MaxSide, png, why)) Refuse(path, why);
    auto picture = std::make_shared<Picture>();
    picture->path = path;
    picture->width = png.width;
    picture->height = png.height;
    picture->rgba = std::move(png.rgba);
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
