#pragma once
// PNG decoding for pictures: stb_image built here for PNG only, its functions private to this
// module, instead of the system library's build of every format's decoder.
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct DecodedPng {
    int width = 0;                    ///< pixels
    int height = 0;                   ///< pixels
    std::vector<unsigned char> rgba;  ///< width × height × 4 bytes, top row first
};

/// Decodes the bytes of a PNG file to RGBA.  Returns false with the reason in `why` when they
/// are not a PNG (by the signature), cannot be decoded, or a side is larger than `maxSide`
/// pixels (checked before decoding).
bool DecodePng(std::string_view bytes, int maxSide, DecodedPng& out, std::string& why);

}  // namespace host
