#pragma once
// The program's version: the project version of the build, and the git description of the
// source tree it was built from when there was one.
#include <string>

/// "brickrun 0.1.0 (git v0.1.0-3-gabc1234)", or "brickrun 0.1.0" when built without git.
std::string VersionLine();
