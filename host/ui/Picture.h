#pragma once
// Pictures for the interface: RGBA images read from PNG files under the content folder.
// A picture field in a scene file is the path of the image inside the content folder
// ("ui/star.png") or null; a file that cannot be read, is not a regular file, is not a PNG
// (by its signature) or lies outside the content folder fails the scene load.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/content/FieldCodec.h"

namespace host {

struct Picture {
    static constexpr int MaxSide = 4096;                    ///< pixels; larger pictures are refused
    static constexpr std::size_t MaxFileBytes = 64u << 20;  ///< larger files are refused unread

    std::string path;  ///< as written in the scene file, relative to the content folder
    int width = 0;     ///< pixels
    int height = 0;    ///< pixels
    std::vector<unsigned char> rgba;  ///< width × height × 4 bytes, top row first

    /// Reads the PNG file `root`/`path`, shared with earlier loads of the same file; throws
    /// std::runtime_error naming the file and the reason.
    static std::shared_ptr<const Picture> Load(const std::filesystem::path& root,
                                               const std::string& path);
    /// Decodes the bytes of a PNG file; `path` names it in errors (std::runtime_error).
    static std::shared_ptr<const Picture> Decode(std::string_view bytes, const std::string& path);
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
