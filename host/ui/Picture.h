#pragma once
// Pictures for the interface: RGBA images read from files under the content folder.
// A picture field in a scene file is the path of the image inside the content folder
// ("ui/star.png") or null; a file that cannot be read fails the scene load.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/content/FieldCodec.h"

namespace host {

struct Picture {
    static constexpr int MaxSide = 4096;  ///< pixels; larger pictures are refused

    std::string path;  ///< as written in the scene file, relative to the content folder
    int width = 0;     ///< pixels
    int height = 0;    ///< pixels
    std::vector<unsigned char> rgba;  ///< width × height × 4 bytes, top row first

    /// Reads `root`/`path` (PNG, JPEG, ...), shared with earlier loads of the same file;
    /// throws std::runtime_error naming the file and the reason.
    static std::shared_ptr<const Picture> Load(const std::filesystem::path& root,
                                               const std::string& path);
};

using PictureRef = std::shared_ptr<const Picture>;

/// Pictures as content paths; loaded from the content folder of the current world.
template <>
struct FieldCodec<PictureRef> {
    static void Read(const nlohmann::json& v, PictureRef& out, LoadContext& c);
    static nlohmann::json Write(const PictureRef& in) {
        return in ? nlohmann::json(in->path) : nlohmann::json(nullptr);
    }
    static void Copy(PictureRef& dst, const PictureRef& src, const CloneMap&) { dst = src; }
};

}  // namespace host
