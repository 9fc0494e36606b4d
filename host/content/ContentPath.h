#pragma once
// Content paths: the files that scene files, templates and the build list name ("ui/star.png",
// "templates/Brick.json") are relative paths inside the content folder.  A path that is
// absolute, climbs out with "..", or leads out through a link is refused, so content can never
// make the game read an arbitrary file.
#include <filesystem>
#include <string>

namespace host {

/// Why `path` may not name a file of the content folder `root`, or "" when it may.  With an
/// empty `root` only the text of the path is checked (no links are followed).
std::string ContentPathProblem(const std::filesystem::path& root, const std::string& path);

/// `root`/`path`; throws SceneLoadError "`name`: <problem>" when the path is refused.
std::filesystem::path ContentFile(const std::filesystem::path& root, const std::string& path,
                                  const std::string& name);

}  // namespace host
