/*
 * Finds the interface font's file in one of two ways chosen at build time: by asking fontconfig
 * for the closest match, or by looking for a fixed name in BRICKRUN_FONT_DIR. Both end in NoFont,
 * which throws, when nothing is found, so a returned path is never empty.
 */
#include "host/render/FontFiles.h"

#include "host/render/RenderError.h"

#ifdef BRICKRUN_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace host {
namespace {

[[noreturn]] void NoFont(const std::string& what) {
    throw RenderError("no font for the interface (" + what + "): install the " +
                      std::string(FontPackage) + " package");
}

}  // namespace

#ifdef BRICKRUN_HAS_FONTCONFIG
std::filesystem::path FindFontFile(bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) NoFont("fontconfig did not start");
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(
        bold ? "DejaVu Sans:weight=bold:fontformat=TrueType" : "DejaVu Sans:fontformat=TrueType"));
    // FcFontMatch expects a pattern that has been through both substitutions.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::filesystem::path file;
    FcChar8* name = nullptr;
    // name points into match, so the path is copied out before match is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch)
        file = reinterpret_cast<const char*>(name);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    // Checked last, so that the throw comes after every fontconfig object is freed.
    if (file.empty()) NoFont("fontconfig knows no font");
    return file;
}
#else
std::filesystem::path FindFontFile(bool bold) {
    std::filesystem::path file = std::filesystem::path(BRICKRUN_FONT_DIR) /
                                 (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    std::error_code error;
    // With the error code this does not throw; a folder that cannot be examined counts as a
    // missing font.
    if (!std::filesystem::is_regular_file(file, error)) NoFont(file.string() + " is missing");
    return file;
}
#endif

}  // namespace host
