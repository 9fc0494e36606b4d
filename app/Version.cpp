/*
 * Builds the version line from build-time strings; an empty git description drops the parenthesis.
 */
#include "app/Version.h"

#include "BuildVersion.h"

std::string VersionLine() {
    std::string line = "brickrun " BRICKRUN_VERSION;
    std::string describe = BRICKRUN_GIT_DESCRIBE;
    if (!describe.empty()) line += " (git " + describe + ")";
    return line;
}
