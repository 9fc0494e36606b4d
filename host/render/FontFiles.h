#pragma once
// Finding the interface's font files through fontconfig (DejaVu Sans, Debian's
// fonts-dejavu-core; any sans font fontconfig offers in its place).  Builds without fontconfig
// look in the folder BRICKRUN_FONT_DIR.
#include <filesystem>
#include <string>

namespace host {

/// The package that provides the font the interface is laid out for.
inline constexpr const char* FontPackage = "fonts-dejavu-core";

/// The file of the best font for `bold` or regular DejaVu Sans; throws RenderError saying what
/// to install when there is none.
std::filesystem::path FindFontFile(bool bold);

}  // namespace host
