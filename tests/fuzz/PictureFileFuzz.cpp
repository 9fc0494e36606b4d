// Fuzz target: the picture reader.  Any bytes must either decode to a picture within the size
// limit, with four bytes per pixel, or be refused with std::runtime_error; any other exception,
// or a crash, is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "host/ui/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        host::PictureRef picture = host::Picture::Decode(bytes, "fuzz.png");
        bool sane =
            picture->width > 0 && picture->height > 0 && picture->width <= host::Picture::MaxSide &&
            picture->height <= host::Picture::MaxSide &&
            picture->rgba.size() == static_cast<std::size_t>(picture->width) * picture->height * 4;
        if (!sane) std::abort();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
